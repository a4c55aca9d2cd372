/*
 * Turns the texts of the options file into a JwBridgeOptions and hands each conversion direction
 * the fields it takes. Loading and the plain defaults both end by matching the paper, so paperSize
 * and paperCode agree before toJwc() copies them. A missing key is replaced by its default as text
 * and parsed like a value from the file.
 */
#include "jwbridge/entries/jwbridge_options.h"

#include "platform/files/ini_file.h"
#include "platform/text/numeric_locale.h"

namespace {

// A value as the profile reader gives it: at most 511 characters.
std::string JwbOptionText(const platform::IniFile& ini, const char* key, const char* fallback)
{
    std::string v = ini.get("JWC", key, fallback);
    if (v.size() > 511) v.resize(511);
    return v;
}

// paperSize is both input and output: 419 comes back as 420 with code 3, and 148 as 841 with code
// 1.
void JwbMatchPaper(JwBridgeOptions& o) { MatchJwcPaper(o.paperSize, &o.paperCode, &o.paperSize); }

}  // namespace

GywToJwcOptions JwBridgeOptions::toJwc() const
{
    GywToJwcOptions o;
    o.auxiliaryLines = auxiliaryLines;
    o.paperSize = paperSize;
    o.paperCode = paperCode;
    return o;
}

JwcToGywOptions JwBridgeOptions::toGyw() const
{
    JwcToGywOptions o;
    o.pointRadius = pointRadius;
    return o;
}

JwBridgeOptions DefaultJwBridgeOptions()
{
    JwBridgeOptions o;
    JwbMatchPaper(o);
    return o;
}

JwBridgeOptions LoadJwBridgeOptions(const std::string& path)
{
    JwBridgeOptions o;
    platform::IniFile ini;
    ini.load(path);  // a missing file reads as empty
    // The settings page writes "m_hojyo_line"; the library's own key wins
    // when both are there.
    const std::string aux = ini.find("JWC", "m_hojyo_line_sw") ? JwbOptionText(ini, "m_hojyo_line_sw", "1")
                                                                : JwbOptionText(ini, "m_hojyo_line", "1");
    // Parsed as a double and then cut toward zero, so "1.9" gives 1.
    o.auxiliaryLines = static_cast<int>(platform::parse_double_c(aux.c_str()));
    o.paperSize = platform::parse_double_c(JwbOptionText(ini, "m_paper_size", "841.0").c_str());
    o.pointRadius = platform::parse_double_c(JwbOptionText(ini, "m_jitten_hankei", "0.3").c_str());
    o.pointColor = static_cast<int>(platform::parse_double_c(JwbOptionText(ini, "m_jitten_color", "3").c_str()));
    JwbMatchPaper(o);
    return o;
}
