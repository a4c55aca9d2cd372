// Wide texts of jww files (UTF-16LE, as the newer JW-CAD writes every
// text) converted to the CP932 bytes the engine keeps.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/formats/jww/jww_archive.h"
#include "platform/text/cp932.h"

namespace {

void JwwWideAppendUtf8(std::string& out, std::uint32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | cp >> 6);
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | cp >> 12);
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | cp >> 18);
        out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void JwwWideAppendCode(std::string& out, std::uint16_t unit)
{
    char code[16];
    std::snprintf(code, sizeof code, "{\\uni\"%04X\"}", static_cast<unsigned>(unit));
    out += code;
}

}  // namespace

std::string JwwWideToCp932(const std::uint8_t* utf16le, std::size_t units)
{
    auto unit = [&](std::size_t i) { return static_cast<std::uint16_t>(utf16le[2 * i] | utf16le[2 * i + 1] << 8); };
    std::string out;
    // An empty text leaves this true and returns an empty string below.
    bool ascii = true;
    for (std::size_t i = 0; i < units && ascii; ++i) ascii = unit(i) < 0x80;
    if (ascii) {
        out.reserve(units);
        for (std::size_t i = 0; i < units; ++i) out += static_cast<char>(unit(i));
        return out;
    }
    // Surrogate pairs joined; a lone surrogate has no character.
    struct Char {
        std::uint32_t cp;
        // The position and number (1 or 2) of the source units, kept so that the fallback can
        // write the original units.
        std::size_t at, taken;
    };
    std::vector<Char> chars;
    chars.reserve(units);
    bool lone = false;
    for (std::size_t i = 0; i < units; ++i) {
        const std::uint16_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units && unit(i + 1) >= 0xDC00 && unit(i + 1) <= 0xDFFF) {
            // For D83D DE00 this is 0x10000 + 0xF400 + 0x200 = 0x1F600.
            chars.push_back({0x10000 + ((u - 0xD800u) << 10) + (unit(i + 1) - 0xDC00u), i, 2});
            ++i;
        } else {
            // A surrogate that gets here has no partner and no valid UTF-8 form, so the conversion
            // as a whole is not tried.
            if (u >= 0xD800 && u <= 0xDFFF) lone = true;
            chars.push_back({u, i, 1});
        }
    }
    std::string utf8;
    if (!lone) {
        for (const Char& c : chars) JwwWideAppendUtf8(utf8, c.cp);
        if (platform::utf8_to_cp932(utf8, out).ok) return out;
    }
    // Character by character, so that one without a CP932 form is kept as
    // its code and the others convert.
    out.clear();
    std::string cp932;
    for (const Char& c : chars) {
        if (c.cp < 0x80) {
            out += static_cast<char>(c.cp);
            continue;
        }
        cp932.clear();
        utf8.clear();
        // A lone surrogate leaves utf8 empty, which sends it to the code branch.
        if (!(c.cp >= 0xD800 && c.cp <= 0xDFFF)) JwwWideAppendUtf8(utf8, c.cp);
        if (!utf8.empty() && platform::utf8_to_cp932(utf8, cp932).ok) {
            out += cp932;
        } else {
            for (std::size_t k = 0; k < c.taken; ++k) JwwWideAppendCode(out, unit(c.at + k));
        }
    }
    return out;
}
