// The per-name keys of section "DWGWrite" ("Color%d", "LType:%s",
// "Style:%s", "StyleFont:%s", "Shape:%s", "ShapeFont:%s"), font
// specifications, and the ByLayer conversion file "ByLayerConvert.ini".
#include <cstdlib>

#include "engine/records/engine_neighbours.h"
#include "engine/support/engine_settings.h"
#include "engine/records/style_tables.h"
#include "engine/document/tovwin_doc.h"
#include "engine/dwg/export/dwg_write.h"
#include "engine/support/mbcs_strings.h"
#include "platform/files/ini_file.h"
#include "platform/files/regular_file_read.h"
#include "platform/files/user_folders.h"
#include "platform/files/win_paths.h"
#include "platform/text/cp932.h"

namespace {

// Applies the settings made for single colours, line types and text styles to the tables the
// converter has already filled, and lets a conversion file change layers by number. Profile values
// replace a table entry only where they are set. The conversion file goes through three arrays of
// 257 numbers: ApplyByLayerConvert resets them, fills them from the first file found and applies
// them to the layers. It reads the DWG indexes in pColors, so colour keys count there only if
// ReadPerNameOptions ran before.
constexpr const char* kDwgPerNameSection = "DWGWrite";

// Cut to n bytes, never inside a double-byte character.
std::string dwgpername_cut(const std::string& s, size_t n)
{
    // Steps by whole characters and stops before the one that would pass n. With n = 511 and a
    // double-byte character at offset 510, i + w is 512, so the result has 510 bytes.
    size_t i = 0;
    while (i < s.size()) {
        const size_t w = platform::cp932_is_lead(static_cast<unsigned char>(s[i])) ? 2 : 1;
        if (i + w > n) break;
        i += w;
    }
    return s.substr(0, i);
}

// The export name is read with the present name as default. The font key is looked at only when
// bFontFromStyle is 0, and an empty specification leaves the entry's fonts as they are.
void dwgpername_style_keys(CDwgWrite& w, DwgTextStyleEntry& e, const char* nameKey, const char* fontKey,
                           const std::string& name)
{
    const std::string key = std::string(nameKey) + name;
    const std::string value = EngineProfileString(kDwgPerNameSection, key.c_str(), e.dwgName);
    if (!value.empty()) e.dwgName = dwgpername_cut(value, 511);
    if (w.bFontFromStyle == 0) {
        const std::string fkey = std::string(fontKey) + name;
        const std::string spec = EngineProfileString(kDwgPerNameSection, fkey.c_str(), "");
        if (!spec.empty()) CDwgWrite::ParseFontSpec(spec, e);
    }
}

bool dwgpername_is_file(const std::string& path)
{
    return !path.empty() && platform::is_regular_file(path);
}

}  // namespace

// Expects pColors, pLineTypes and pTextStyles to be filled. Colours and line types start at index
// 1, so entry 0 is not read from the profile, and the loops end early when a table is shorter than
// its limit.
int CDwgWrite::ReadPerNameOptions()
{
    for (int n = 1; n <= 256 && n < static_cast<int>(pColors.size()); ++n) {
        char key[32];
        std::snprintf(key, sizeof key, "Color%d", n);
        DwgColorMapEntry& e = pColors[static_cast<size_t>(n)];
        const int before = e.dwgIndex;
        e.dwgIndex = EngineProfileInt(kDwgPerNameSection, key, before);
        // An entry counts as named only if the setting differs from the index it had; a key that
        // repeats the same index does not mark it.
        if (e.dwgIndex != before) e.named = true;
    }
    for (int k = 1; k <= 32 && k < static_cast<int>(pLineTypes.size()); ++k) {
        DwgLineTypeEntry& e = pLineTypes[static_cast<size_t>(k)];
        // A line type without an engine name is addressed by its number, so entry 3 has the key
        // "LType:3".
        const std::string key = e.engineName.empty() ? "LType:" + std::to_string(k) : "LType:" + e.engineName;
        const std::string value = EngineProfileString(kDwgPerNameSection, key.c_str(), e.workName);
        if (!value.empty()) e.workName = dwgpername_cut(value, 511);
    }
    for (DwgTextStyleEntry& e : pTextStyles) {
        // An entry marked as an engine style but without a style name falls through to the font
        // name keys. One with neither name keeps its values.
        if (e.fromEngineStyle && !e.engineStyleName.empty())
            dwgpername_style_keys(*this, e, "Style:", "StyleFont:", e.engineStyleName);
        else if (!e.engineFontName.empty())
            dwgpername_style_keys(*this, e, "Shape:", "ShapeFont:", e.engineFontName);
    }
    return 1;
}

// Takes the first field off text and returns it, leaving what follows the separator: "a,b" gives
// "a" and leaves "b". Without a separator the whole text is returned and text becomes empty.
// Callers therefore loop until text is empty, and a separator at the very end yields no further
// field.
std::string CDwgWrite::SplitAtChar(std::string& text, char separator)
{
    // Only a single-byte separator counts: the trail byte of a double-byte
    // character never splits.
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (platform::cp932_is_lead(c) && i + 1 < text.size()) {
            i += 2;
            continue;
        }
        if (text[i] == separator) {
            std::string part = text.substr(0, i);
            text.erase(0, i + 1);
            return part;
        }
        ++i;
    }
    std::string part;
    part.swap(text);
    return part;
}

// Reads up to seven fields parted by backslashes: flags, kind, then the five font names. An empty
// field keeps the value the entry had. The result is the number of the last field reached: 1\0\txt
// sets flags to 1, kind to 0 and shapeFont to txt, and returns 3.
int CDwgWrite::ParseFontSpec(const std::string& spec, DwgTextStyleEntry& e)
{
    if (spec.empty()) return 0;
    std::string rest = spec;
    std::string field = SplitAtChar(rest, '\\');
    if (!field.empty()) e.flags = static_cast<uint8_t>(std::atoi(field.c_str()));
    if (rest.empty()) return 1;
    field = SplitAtChar(rest, '\\');
    if (!field.empty()) e.kind = static_cast<uint8_t>(std::atoi(field.c_str()));
    if (rest.empty()) return 2;
    std::string* const targets[5] = {&e.shapeFont, &e.bigFont, &e.fontWidthFace, &e.trueTypeFace, &e.trueTypeFile};
    // The limits are in bytes and stand in the order of targets; the two arrays must be changed
    // together.
    const size_t limits[5] = {511, 511, 63, 511, 511};
    for (int f = 0; f < 5; ++f) {
        field = SplitAtChar(rest, '\\');
        if (!field.empty()) *targets[f] = dwgpername_cut(field, limits[f]);
        if (rest.empty() || f == 4) return 3 + f;
    }
    return 7;
}

int CDwgWrite::ResetByLayerTables()
{
    for (int i = 0; i < 257; ++i) byLayerColor[i] = byLayerLineType[i] = byLayerWidth[i] = -1;
    return 1;
}

// The user's own file comes before the one in the engine folder, and the two are not merged. File
// names are matched without regard to case. An empty result means there is none, which
// ReadByLayerTable answers with 0.
std::string CDwgWrite::FindByLayerFile()
{
    std::string own = platform::user_config_folder();
    if (!own.empty() && own.back() != '/') own += '/';
    if (!own.empty()) {
        const std::string p = platform::find_existing_nocase(own + "ByLayerConvert.ini");
        if (dwgpername_is_file(p)) return p;
    }
    if (!engineSettings.m_strEngineFolder.empty()) {
        const std::string p = platform::find_existing_nocase(engineSettings.m_strEngineFolder + "/ByLayerConvert.ini");
        if (dwgpername_is_file(p)) return p;
    }
    return {};
}

// Fills only the entries the file names and leaves the others as they are, so the tables must be
// reset before.
int CDwgWrite::ReadByLayerTable(const std::string& path)
{
    if (!dwgpername_is_file(path)) return 0;
    platform::IniFile file;
    file.load(path);
    for (int i = 0; i <= 256; ++i) {
        char key[8];
        FormatZeroPadded(key, i, 4);
        std::string value = file.get("ByLayerTable", key, "");
        if (value.empty()) continue;
        if (value.size() > 1024) value.resize(1024);
        // Consecutive commas collapse: an empty field shifts the next left.
        std::vector<std::string> tokens;
        // For example, "3,,5" gives the tokens 3 and 5: colour 3 and line type 5, while the width
        // stays -1. Tokens after the third are not read.
        for (std::string rest = value; !rest.empty() && tokens.size() < 3;) {
            std::string t = SplitAtChar(rest, ',');
            if (!t.empty()) tokens.push_back(t);
        }
        if (tokens.size() > 0) byLayerColor[i] = std::atoi(tokens[0].c_str());
        if (tokens.size() > 1) byLayerLineType[i] = std::atoi(tokens[1].c_str());
        if (tokens.size() > 2) byLayerWidth[i] = std::atoi(tokens[2].c_str());
    }
    return 1;
}

// The index i means the same layer in the tables, in pLayers and in the document. Values out of
// range, among them the -1 of an absent entry, change nothing.
int CDwgWrite::ApplyByLayerTables()
{
    CTovwinDoc& doc = *pDocument;
    for (int i = 0; i <= 256 && i < static_cast<int>(pLayers.size()); ++i) {
        uint8_t* l = doc.LayerEntry(i);
        const int c = byLayerColor[i];
        if (c >= 1 && c <= 256) {
            if (bByLayerConvertColorAutoCAD) {
                // A DWG index: 256 has no layer form and changes nothing.
                if (c <= 255) {
                    // Here the document's layer record keeps its colour; the index goes only into
                    // the export table. The true colour is reset with it so that no earlier one
                    // stays beside the new index.
                    pLayers[static_cast<size_t>(i)].color = c;
                    pLayers[static_cast<size_t>(i)].trueColor = -1;
                }
            } else {
                // An engine colour: the layer takes its DWG index, in the
                // document as in the file, so that records of that colour
                // follow the layer.
                const int index = pColors[static_cast<size_t>(c)].dwgIndex;
                StoreI16LE(l + layer_entry::kColor, static_cast<int16_t>(index));
                pLayers[static_cast<size_t>(i)].color = index;
                pLayers[static_cast<size_t>(i)].trueColor = -1;
            }
        }
        const int t = byLayerLineType[i];
        // The line type goes into the document's layer record, not into pLayers, so it takes
        // effect where layers are read from the document afterwards.
        if (t >= 1 && t <= 32) StoreI16LE(l + layer_entry::kLineType, static_cast<int16_t>(t));
    }
    return 1;
}

// The reset comes first so that entries of an earlier file do not remain where the new one is
// silent. Returns 0, with no layer changed, when no file is found.
int CDwgWrite::ApplyByLayerConvert()
{
    ResetByLayerTables();
    if (!ReadByLayerTable(FindByLayerFile())) return 0;
    return ApplyByLayerTables();
}
