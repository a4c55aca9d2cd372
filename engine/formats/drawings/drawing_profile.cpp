/*
 * Builds the Gyw and Gyp conversion settings by laying the keys of one profile section over a set
 * of starting values. The public loaders pick the section and key names and pass them to one
 * shared reader or one shared writer loader, which returns the start unchanged when the file does
 * not load. The overloads without a start begin from the format's defaults. The engine-wide
 * settings are one shared object that begins with the defaults; none of the loaders here stores
 * into it, so a caller assigns what it loaded.
 */
#include "engine/formats/drawings/drawing_profile.h"

#include <cstdio>
#include <cstdlib>

#include "platform/files/ini_file.h"

namespace {

// The fallback stands for a missing key only. A key that is there but holds no number gives 0, as
// strtod does.
double ReadDouble(const platform::IniFile& ini, const char* section, const char* key, double fallback)
{
    const std::string* v = ini.find(section, key);
    if (!v) return fallback;
    return std::strtod(v->c_str(), nullptr);
}

// The pattern must hold exactly one %d; the result is cut at 63 characters.
std::string Key(const char* pattern, int n)
{
    char key[64];
    std::snprintf(key, sizeof key, pattern, n);
    return key;
}

DrawingWriteSettings WriteDefaults(int colorCycle, double arcClip)
{
    DrawingWriteSettings s;
    s.arcClip = arcClip;
    // Colours repeat over the cycle: with 6, colour 7 becomes 1 and colour 256 becomes 4. Entry 0
    // is not touched and stays 0.
    for (int c = 1; c <= 256; ++c) s.colors[c] = (c - 1) % colorCycle + 1;
    // Line types 0 to 5 keep their number, and 6 to 32 fall back to 1.
    for (int t = 0; t <= 32; ++t) s.lineTypes[t] = t <= 5 ? t : 1;
    return s;
}

DrawingReadSettings LoadRead(const std::string& profile, const char* section, const char* orgPaste,
                             const char* ankKanji, bool gyw, DrawingReadSettings s)
{
    platform::IniFile ini;
    if (!ini.load(profile)) return s;
    // The stored scale is the reciprocal of the key's value (when positive).
    const double current = s.plotScale > 0 ? 1.0 / s.plotScale : s.plotScale;
    const double plot = ReadDouble(ini, section, "PlotScale", current);
    s.plotScale = plot > 0 ? 1.0 / plot : plot;
    s.paperType = ini.get_int(section, "PaperType", s.paperType);
    s.paperDirection = ini.get_int(section, "PaperDirection", s.paperDirection);
    s.readOrgPaste = ini.get_int(section, orgPaste, s.readOrgPaste);
    s.ankKanji = ini.get_int(section, ankKanji, s.ankKanji);
    if (gyw) s.readAsTateMoji = ini.get_int(section, "bReadGywAsQuorvelTateMoji", s.readAsTateMoji);
    // Each key falls back by itself, so a section naming only FaceName3 changes that face and
    // leaves the other values of font 3 alone.
    for (int k = 0; k < 20; ++k) {
        DrawingFontEntry& f = s.fonts[k];
        f.faceName = ini.get(section, Key("FaceName%d", k), f.faceName);
        f.charSet = ini.get_int(section, Key("CharSet%d", k), f.charSet);
        f.pitchAndFamily = ini.get_int(section, Key("PitchAndFamily%d", k), f.pitchAndFamily);
        f.bold = ini.get_int(section, Key("bBold%d", k), f.bold);
        f.italic = ini.get_int(section, Key("bItalic%d", k), f.italic);
        f.vectorFont = ini.get_int(section, Key("bTovFont%d", k), f.vectorFont);
        f.width0 = ini.get_int(section, Key("bWidth0%d", k), f.width0);
        f.proportional = ini.get_int(section, Key("bProportional%d", k), f.proportional);
    }
    return s;
}

DrawingWriteSettings LoadWrite(const std::string& profile, const char* section, DrawingWriteSettings s,
                               const char* arcClipKey, const char* textWidthKey, bool gyw)
{
    platform::IniFile ini;
    if (!ini.load(profile)) return s;
    s.arcClip = ReadDouble(ini, section, arcClipKey, s.arcClip);
    s.textWidth = ini.get_int(section, textWidthKey, s.textWidth);
    // The loop starts at 0, unlike the one for the defaults, so a Color0 key can replace the 0
    // left there. The bounds match the arrays of 257 and 33 entries.
    for (int c = 0; c <= 256; ++c) s.colors[c] = ini.get_int(section, Key("Color%d", c), s.colors[c]);
    for (int t = 0; t <= 32; ++t) s.lineTypes[t] = ini.get_int(section, Key("LType%d", t), s.lineTypes[t]);
    if (gyw) {
        s.writeAsTateMoji = ini.get_int(section, "bWriteGywAsQuorvelTateMoji", s.writeAsTateMoji);
        s.writeLayer200 = ini.get_int(section, "bWriteGywAsQuorvelLayer200", s.writeLayer200);
        s.writeDimObject = ini.get_int(section, "bWriteGywAsQuorvelDimObject", s.writeDimObject);
    }
    return s;
}

}  // namespace

DrawingReadSettings DefaultGywReadSettings() { return DrawingReadSettings{}; }
DrawingReadSettings DefaultGypReadSettings() { return DrawingReadSettings{}; }
// The formats differ in the length of their colour cycle, 16 against 6, and in the arc clip.
DrawingWriteSettings DefaultGywWriteSettings() { return WriteDefaults(16, 10.0); }
DrawingWriteSettings DefaultGypWriteSettings() { return WriteDefaults(6, 5.0); }

DrawingReadSettings LoadGywReadSettings(const std::string& profile, const DrawingReadSettings& start)
{
    return LoadRead(profile, "GywRead", "bReadGywOrgPaste", "bAnkKanjiGyw", true, start);
}
DrawingReadSettings LoadGypReadSettings(const std::string& profile, const DrawingReadSettings& start)
{
    return LoadRead(profile, "GypRead", "bReadGypOrgPaste", "bAnkKanjiGyp", false, start);
}
DrawingWriteSettings LoadGywWriteSettings(const std::string& profile, const DrawingWriteSettings& start)
{
    return LoadWrite(profile, "GywWrite", start, "m_ArcClipGYW", "bTextWidthGyw", true);
}
DrawingWriteSettings LoadGypWriteSettings(const std::string& profile, const DrawingWriteSettings& start)
{
    return LoadWrite(profile, "GypWrite", start, "ArcClipGYP", "bTextWidthGyp", false);
}
DrawingReadSettings LoadGywReadSettings(const std::string& profile)
{
    return LoadGywReadSettings(profile, DefaultGywReadSettings());
}
DrawingReadSettings LoadGypReadSettings(const std::string& profile)
{
    return LoadGypReadSettings(profile, DefaultGypReadSettings());
}
DrawingWriteSettings LoadGywWriteSettings(const std::string& profile)
{
    return LoadGywWriteSettings(profile, DefaultGywWriteSettings());
}
DrawingWriteSettings LoadGypWriteSettings(const std::string& profile)
{
    return LoadGypWriteSettings(profile, DefaultGypWriteSettings());
}

DrawingExchangeSettings& drawing_exchange_settings()
{
    // Built on the first call and shared from then on: a change made through the reference is seen
    // by every later caller. Its construction is thread-safe in C++, later reads and writes are
    // not.
    static DrawingExchangeSettings settings;
    return settings;
}
