// The six tables of the export, built from the document before anything
// is written: line types, layers, the colour map, the width map, text
// styles and block names; then completed once the names are final.
#include <algorithm>
#include <cstring>

#include "engine/dwg/common/layer_colours.h"
#include "engine/dwg/common/line_type_families.h"
#include "engine/dwg/common/shape_font_spec.h"
#include "engine/records/layouts/record_layouts.h"
#include "engine/records/text_record_strings.h"
#include "engine/text/text_fonts.h"
#include "engine/records/record_cell.h"
#include "engine/records/record_walk.h"
#include "engine/records/style_tables.h"
#include "engine/document/tovwin_doc.h"
#include "engine/dwg/export/dwg_write.h"
#include "engine/support/engine_settings.h"
#include "engine/support/long_name_table.h"
#include "engine/support/mbcs_strings.h"
#include "platform/text/ascii_case.h"

namespace {

struct DwgStandardLineType {
    const char* name;
    const char* description;
};

// The standard line types the engine's line types start from.
const DwgStandardLineType kDwgWriteStandardLineTypes[10] = {
    {"CONTINUOUS", "Solid Line"},
    {"DASHED", "__ __ __ __ __ __ __ __ __ __ __ __ __ __ __ __"},
    {"HIDDEN", "__ __ __ __ __ __ __ __ __ __ __ __ __ __ __ __"},
    {"DOT", ". . . . . . . . . . . . . . . . . . . . . . . ."},
    {"DASHDOT", "__ . __ . __ . __ . __ . __ . __ . __ . __ . __"},
    {"CENTER", "____ _ ____ _ ____ _ ____ _ ____ _ ____ _ ____ "},
    {"BORDER", "__ __ . __ __ . __ __ . __ __ . __ __ . __ __ ."},
    {"DIVIDE", "____ . . ____ . . ____ . . ____ . . ____ . . __"},
    {"PHANTOM", "_____ _ _ _____ _ _ _____ _ _ _____ _ _ _____ _"},
    {"", ""},
};
const int kDwgLineTypeStandard[6] = {0, 0, 2, 3, 5, 7};
const char* const kDwgBigFonts[4] = {"", "bigfont", "extfont", "extfont2"};

std::string dwgtables_fixed(const uint8_t* p, int n) { return std::string(FixedText(p, n)); }

std::string dwgtables_numbered(const char* prefix, int n)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, n < 10 ? "%s0%d" : "%s%d", prefix, n);
    return buffer;
}

void dwgtables_add_once(std::vector<std::string>& list, const std::string& name)
{
    for (const std::string& s : list)
        if (s == name) return;
    list.push_back(name);
}

}  // namespace

int CDwgWrite::PrepareExportTables()
{
    CTovwinDoc& doc = *pDocument;
    // 1. Line types.
    pLineTypes.assign(33, DwgLineTypeEntry());
    for (int k = 0; k <= 32; ++k) {
        DwgLineTypeEntry& e = pLineTypes[static_cast<size_t>(k)];
        e.standardIndex = k < 6 ? kDwgLineTypeStandard[k] : 0;
        const std::string docName = dwgtables_fixed(doc.LineTypeEntry(k) + line_type_entry::kName, 256);
        e.engineName = docName;
        const double scale = LoadF64LE(doc.LineTypeEntry(k) + line_type_entry::kFigureScale);
        e.figureScale = scale > 0 ? scale : 1;
        e.description = docName;
        e.workName = dwgtables_numbered("TOVCAD", k);
        std::string candidate = docName;
        if (!candidate.empty() && CleanName(candidate) == 0) e.workName = candidate;
        // A standard line type goes out under its standard name, or under
        // the name of its family a drawing's figures came in (DASHED stays
        // DASHED, HIDDEN HIDDEN).
        if (k <= 5 && DwgStandardLineTypeOf(docName) != k) e.workName = kDwgWriteStandardLineTypes[e.standardIndex].name;
    }
    // 2. Layers.
    pLayers.assign(257, DwgLayerEntry());
    for (int i = 0; i <= 256; ++i) {
        DwgLayerEntry& e = pLayers[static_cast<size_t>(i)];
        e.engineIndex = i;
        e.engineName = dwgtables_fixed(doc.LayerEntry(i) + layer_entry::kName, layer_entry::kNameBytes);
        char number[16];
        if (bLayer3Digit) FormatZeroPadded(number, i, 3);
        else std::snprintf(number, sizeof number, "%d", i);
        e.dwgName = number;
        std::string candidate;
        if (nLayerName == 1 && !e.engineName.empty()) candidate = e.engineName;
        else if (nLayerName == 2 && !e.engineName.empty()) candidate = std::string(number) + "_" + e.engineName;
        else candidate = number;
        if (CleanName(candidate) == 0 && !candidate.empty()) e.dwgName = candidate;
        else if (nLayerName != 0) NoteNameReplaced(e.engineName, e.dwgName);
    }
    // 3. Colour map.
    pColors.assign(257, DwgColorMapEntry());
    for (int n = 0; n <= 256; ++n) {
        const int c = DwgExportDefaultColor(n);
        pColors[static_cast<size_t>(n)] = {c, c};
    }
    // 4. Width map.
    pWidths.assign(258, DwgWidthMapEntry());
    const int last = doc.m_bWidthByColor ? 256 : 16;
    for (int i = 1; i <= last; ++i) {
        const int value = doc.m_bWidthByColor ? LoadU16LE(doc.ColorEntry(i) + color_entry::kPenWidth)
                                              : LoadU16LE(doc.WidthEntry(i) + width_entry::kValue);
        pWidths[static_cast<size_t>(i)].engineWidth = value;
        pWidths[static_cast<size_t>(i)].lineWeight = DwgNearestLineWeight(value);
    }
    // 5. The fonts texts use: document styles (list A), shape fonts (list B),
    // the shape font files a stroke-font text came in among them (the
    // texts of dimensions and leaders too); which of those files write
    // double-byte characters.
    std::vector<std::string> styles, shapes = {"TOVCAD", "VIZUVIRIDE"}, shapesWithKanji, systemFaces;
    auto collect = [&](const Cgyz* t) {
        TEXT_STYLE style;
        const int number = CellU8(t, text_record::kStyle);
        if (number != 0 && doc.GetTextStyle(number, &style) > 0) {
            dwgtables_add_once(styles, std::string(TextStyleName(style)));
            // Its texts are written in it (FindTextStyleEntry): no style of
            // their font is needed beside it.
            if (bTextStyle) return;
        }
        if (PrimCellCount(t) <= 2) return;
        const std::string font = dwgtables_fixed(CellBytes(t) + text_record::kFontName, text_record::kFontName.Bytes());
        if (CellU8(t, text_record::kFontType) == 1 && !font.empty()) {
            dwgtables_add_once(shapes, font);
            dwgtables_add_once(systemFaces, font);
        }
        if (CellU8(t, text_record::kFontType) == 0 && SplitShapeFontSpec(font, fontWidths, nullptr, nullptr)) {
            dwgtables_add_once(shapes, font);
            std::string shown;
            GetTextRecordDisplayString(t, shown, nullptr);
            if (TextHoldsDoubleByte(shown)) dwgtables_add_once(shapesWithKanji, font);
        }
    };
    WalkLayouts([&](Cgyz* a, int used) {
        // Packages are entered, other records stepped over.
        for (auto& r : WalkRecords(a, used).Into(PrimStep::IntoAll).AtPastEnd(PastEnd::MeetLast)) {
            const int t = r.type();
            if (t == kPrimText || t == kPrimNumText) collect(r.rec);
            if (t == kPrimDimension || t == kPrimLeader) {
                const int n = std::min(r.cells, used - r.at);
                for (auto& c : WalkContinuation(r.rec, n).AtPastEnd(PastEnd::MeetLast)) {
                    const int ct = c.type();
                    if (ct == kPrimText || ct == kPrimNumText) collect(c.rec);
                }
            }
        }
    });
    // 6. Text styles.
    pTextStyles.clear();
    const std::string bigFont = nLanguageCode == 1 ? "whgtxt" : kDwgBigFonts[nBigFont >= 0 && nBigFont <= 3 ? nBigFont : 0];
    int n = 0;
    for (const std::string& name : styles) {
        ++n;
        TEXT_STYLE style;
        const int number = doc.FindTextStyle(name.c_str());
        if (number < 0 || doc.GetTextStyle(number, &style) < 0) continue;
        DwgTextStyleEntry e;
        e.engineStyleName = name;
        e.engineFontName = dwgtables_fixed(style.bytes + text_style::kFaceName, text_style::kFaceNameBytes);
        e.fromEngineStyle = 1;
        e.flags = 1;
        e.vertical = style.bytes[text_style::kTateFlag] ? 1 : 0;
        e.dwgName = dwgtables_numbered("STYLE", n);
        std::string candidate = name;
        if (CleanName(candidate) == 0 && !candidate.empty()) e.dwgName = candidate;
        e.height = 0;
        e.bigFont = bigFont;
        // A style whose face names shape font files (a drawing's style the
        // import kept) writes those files again, and they size its texts.
        std::string font, big;
        if (style.bytes[text_style::kFontType] == 0 && SplitShapeFontSpec(e.engineFontName, fontWidths, &font, &big)) {
            e.shapeFont = font;
            e.bigFont = big;
            e.fromShapeSpec = 1;
        }
        e.systemFace = style.bytes[text_style::kFontType] == 1 ? 1 : 0;
        // The style's width factor (its character width against its
        // height, as its texts take it) and slant.
        const double h = TextStyleF64(style, text_style::kHeight), w = TextStyleF64(style, text_style::kWidth);
        e.widthFactor = h > 0 && w > 0 ? w / h : 1.0;
        e.oblique = TextStyleF64(style, text_style::kSlant) * 3.14159265358979323846 / 180.0;
        pTextStyles.push_back(e);
    }
    nTextStyleDoc = static_cast<int>(pTextStyles.size());
    nTextStyleDoc1 = nTextStyleDoc + 1;
    int m = 0;
    for (const std::string& name : shapes) {
        ++m;
        DwgTextStyleEntry e;
        e.engineFontName = name;
        e.flags = 1;
        e.vertical = (name[0] == '@' || name == "VIZUVIRIDE") ? 1 : 0;
        e.dwgName = dwgtables_numbered("TOVCAD", m);
        std::string candidate = name;
        e.height = 0;
        e.bigFont = bigFont;
        e.systemFace = std::find(systemFaces.begin(), systemFaces.end(), name) != systemFaces.end() ? 1 : 0;
        std::string font, big;
        if (m > 2 && !e.systemFace && SplitShapeFontSpec(name, fontWidths, &font, &big)) {
            // The files a text came in, written again: the style is named
            // after its font; a big font is added only where double-byte
            // characters need one, and the files alone size the texts (as
            // they did when the texts came in).
            e.shapeFont = font;
            const bool kanji = std::find(shapesWithKanji.begin(), shapesWithKanji.end(), name) != shapesWithKanji.end();
            e.bigFont = !big.empty() ? big : (kanji ? bigFont : std::string());
            e.bigFontAdded = big.empty() && kanji ? 1 : 0;
            e.vertical = 0;
            e.fromShapeSpec = 1;
            const std::size_t dot = font.find_last_of('.');
            candidate = dot == std::string::npos ? font : font.substr(0, dot);
        }
        if (CleanName(candidate) == 0 && !candidate.empty()) e.dwgName = candidate;
        pTextStyles.push_back(e);
    }
    // 7. TrueType faces from the FontWidth files.
    if (bFontFromStyle) {
        for (DwgTextStyleEntry& e : pTextStyles) {
            const DwgFontWidth* fw = e.engineFontName.empty() ? nullptr : fontWidths.FindByTrueType(e.engineFontName);
            // A system face the definitions do not know is a TrueType
            // style of that face too (its file named after it, as a style
            // of a font file names its face): no definition sizes its
            // texts, as none did when they came in.
            const bool unknownFace = !fw && e.systemFace && !platform::equal_ascii_nocase(e.engineFontName, kVectorFontName);
            if (!fw && !unknownFace) continue;
            if (fw) {
                e.trueTypeFace = fw->Typeface;
                e.trueTypeFile = fw->FontFile;
            } else {
                const std::string upright = e.engineFontName[0] == '@' ? e.engineFontName.substr(1) : e.engineFontName;
                e.trueTypeFace = upright;
                e.trueTypeFile = upright + ".ttf";
            }
            e.fontWidthFace = e.engineFontName.substr(0, 63);
            e.flags = static_cast<uint8_t>(e.flags & ~1);
            // The face's character set, pitch and family, weight and slant
            // as the system's font list has them; a face the system lacks
            // keeps the Japanese defaults.
            platform::LogFont lf;
            if (FindSystemFont(e.engineFontName.c_str(), &lf)) {
                e.charSet = lf.char_set;
                e.pitchAndFamily = lf.pitch_and_family;
                e.bold = lf.weight >= 700 ? 1 : 0;
                e.italic = lf.italic != 0 ? 1 : 0;
            }
        }
    }
    // 9. Block names.
    pBlockNames.assign(static_cast<size_t>(doc.m_nBlocks), DwgBlockNameEntry());
    NameNewBlocks(0);
    // 10. Blanks.
    if (bRemoveSpace) RemoveNameBlanks();
    return 1;
}

int CDwgWrite::CompleteExportTables()
{
    CTovwinDoc& doc = *pDocument;
    for (int k = 0; k <= 32; ++k) {
        DwgLineTypeEntry& e = pLineTypes[static_cast<size_t>(k)];
        const std::string kept = e.description;
        const DwgStandardLineType& st = kDwgWriteStandardLineTypes[e.standardIndex];
        e.name = e.workName;
        e.description = e.standardIndex == 0 && !kept.empty() ? kept : st.description;
        e.engineName.clear();
        e.dashCount = 0;
        e.patternLength = 0;
        for (double& d : e.dashes) d = 0;
        if (k == 0) continue;
        if (k >= 6 && e.name.empty()) e.name = dwgtables_numbered("TOVCAD", k);
        const uint8_t* lt = doc.LineTypeEntry(k);
        for (int j = 0; j < 13; ++j) {
            const int word = LoadU16LE(lt + line_type_entry::kLengths + 2 * j);
            if (word == 0) break;
            const double v = word / 100.0;
            e.dashes[j] = j % 2 == 0 ? v : -v;
            e.patternLength += v;
            ++e.dashCount;
        }
    }
    for (int i = 0; i <= 256; ++i) {
        DwgLayerEntry& e = pLayers[static_cast<size_t>(i)];
        const uint8_t* l = doc.LayerEntry(i);
        const int c = LoadI16LE(l + layer_entry::kColor);
        e.color = c >= 1 && c <= 256 ? c : 7;
        e.trueColor = DwgLayerTrueColour(l);
        if (l[layer_entry::kFlags] & kLayerHidden) e.color = -e.color;
        if (l[layer_entry::kFlags] & kLayerLocked) e.flags |= 4;
        if ((l[layer_entry::kFlags] & kLayerFrozen) && (l[layer_entry::kFlags] & kLayerHidden)) e.flags |= 1;
        // A layer the program asks for so (its settings layer): frozen and
        // not plotted, whatever it holds.
        if (doc.m_LayerExportFrozen[i] != 0) e.flags |= 1 | 8;
    }
    for (DwgTextStyleEntry& e : pTextStyles) {
        // A style of the files a text came in keeps its big font (the
        // default one it was given is this one already).
        if (nLanguageCode == 1 && !e.fromShapeSpec) e.bigFont = "whgtxt";
        if (e.vertical == 1 && (e.flags & 1)) e.flags |= 4;
        else e.flags = static_cast<uint8_t>(e.flags & ~4);
        // A style of the files a text came in is the drawing's style again:
        // its texts carry their own factors, and a dimension's text, which
        // takes the style's, keeps the width it had.
        if (e.fromEngineStyle || !e.fromShapeSpec) e.widthFactor *= m_TextMagFactor;
        if (bTextHeightFromTable) {
            const DwgFontWidth* fw = nullptr;
            if ((e.flags & 1) && !e.shapeFont.empty()) fw = fontWidths.FindByFontFile(e.shapeFont);
            else if (!e.fontWidthFace.empty()) fw = fontWidths.FindByTrueType(e.fontWidthFace);
            if (fw && fw->Height > 0) e.height /= fw->Height;
        }
    }
    return 1;
}

int CDwgWrite::ReleaseTables()
{
    pLayers.clear();
    pLineTypes.clear();
    pColors.clear();
    pWidths.clear();
    pTextStyles.clear();
    pBlockNames.clear();
    return 1;
}

int CDwgWrite::FindBlockId(const std::string& name, OdDbObjectId* out) const
{
    // The entries stand in the order of the document's blocks, so the
    // document's index of its blocks by long name finds the entry.
    const int b = pDocument ? pDocument->FindBlockDefinition(name.c_str()) : -1;
    if (b < 0 || static_cast<size_t>(b) >= pBlockNames.size()) return 0;
    const DwgBlockNameEntry& e = pBlockNames[static_cast<size_t>(b)];
    if (!platform::equal_ascii_nocase(e.longName, name)) return 0;
    if (out) *out = e.id;
    return 1;
}
