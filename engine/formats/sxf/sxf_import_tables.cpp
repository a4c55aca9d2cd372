// The import's code tables: the built-in SXF line types and colours, the
// file's seven tables into the code tables and the document's tables, the
// substitute font and the attributes of the records built.
#include <cmath>
#include <cstring>
#include <new>

#include "engine/records/style_tables.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/sxf/step_doc.h"
#include "platform/text/cp932.h"

namespace {

// One row of the built-in line type table. engine is the document's own number for the type.
// lengths holds millimetres, of which the first count values are meaningful.
struct SxfImpLineType {
    const char* name;
    int engine;
    uint16_t kind;
    int count;
    double lengths[10];
};
// The row index is the SXF code, so the order of the rows must not change; row 0 is a placeholder
// that InitPredefinedTables skips. The engine numbers 1 to 15 each occur once but not in code
// order: code 3, "dashed spaced", is document line type 6.
const SxfImpLineType kSxfImpLineTypes[16] = {
    {"", 0, 0, 0, {}},
    {"continuous", 1, 0, 0, {}},
    {"dashed", 2, 1, 2, {6, 1.5}},
    {"dashed spaced", 6, 1, 2, {6, 6}},
    {"long dashed dotted", 7, 3, 4, {12, 1.5, 0.25, 1.5}},
    {"long dashed double-dotted", 8, 4, 6, {12, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {"long dashed triplicate-dotted", 9, 4, 8, {12, 1.5, 0.25, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {"dotted", 3, 2, 2, {0.25, 1.5}},
    {"chain", 4, 3, 4, {12, 1.5, 3.5, 1.5}},
    {"chain double dash", 5, 4, 6, {12, 1.5, 3.5, 1.5, 3.5, 1.5}},
    {"dashed dotted", 10, 3, 4, {6, 1.5, 0.25, 1.5}},
    {"double-dashed dotted", 11, 3, 6, {6, 1.5, 6, 1.5, 0.25, 1.5}},
    {"dashed double-dotted", 12, 4, 6, {6, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {"double-dashed double-dotted", 13, 4, 8, {6, 1.5, 6, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {"dashed triplicate-dotted", 14, 4, 8, {6, 1.5, 0.25, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {"double-dashed triplicate-dotted", 15, 4, 10, {6, 1.5, 6, 1.5, 0.25, 1.5, 0.25, 1.5, 0.25, 1.5}},
};

// One row of the built-in colour table, again indexed by SXF code with row 0 unused. engine is the
// document's colour number, so code 1, black, goes to document colour 16.
struct SxfImpColour {
    const char* name;
    int engine;
    int r, g, b;
};
// The colours as the drawing shows them (yellow 255, 255, 0).
const SxfImpColour kSxfImpColours[17] = {
    {"", 0, 0, 0, 0},
    {"black", 16, 0, 0, 0},         {"red", 2, 255, 0, 0},         {"green", 4, 0, 255, 0},
    {"blue", 1, 0, 0, 255},         {"yellow", 6, 255, 255, 0},    {"magenta", 3, 255, 0, 255},
    {"cyan", 5, 0, 255, 255},       {"white", 7, 255, 255, 255},   {"deeppink", 9, 192, 0, 128},
    {"brown", 10, 192, 128, 64},    {"orange", 11, 255, 128, 0},   {"lightgreen", 12, 128, 192, 128},
    {"lightblue", 13, 0, 128, 255}, {"lavender", 14, 128, 64, 255}, {"lightgray", 8, 192, 192, 192},
    {"darkgray", 15, 128, 128, 128},
};

// Millimetres -> hundredths as the document keeps them: rounded half away
// from zero, at most 65535, at least 1.
uint16_t SxfImpHundredths(double mm)
{
    // 0.25 mm gives 25, and 0.125 mm gives 12.5, which rounds up to 13.
    double v = mm * 100.0;
    v = v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5);
    // Written as a negated comparison so that a NaN, for which every comparison is false, also
    // ends up as 65535 instead of reaching the integer cast.
    if (!(v < 65535.0)) v = 65535.0;
    // Zero and negative lengths become 1, so a stored length of 0 can only mean an unused slot.
    if (v < 1.0) v = 1.0;
    return static_cast<uint16_t>(v);
}

// Writes one line type into the document, and does nothing without a document or for a number
// outside 1 to kLineTypeCount - 1. A null name leaves the entry's present name alone.
void SxfImpSetDocLineType(CTovwinDoc* doc, int number, const char* name, uint16_t kind, const double* lengths, int count)
{
    if (!doc || number < 1 || number >= kLineTypeCount) return;
    uint8_t* e = doc->LineTypeEntry(number);
    if (name) {
        std::memset(e + line_type_entry::kName, 0, 256);
        CStepDoc::CopyNameLimited(name, reinterpret_cast<char*>(e + line_type_entry::kName), 256);
    }
    StoreU16LE(e + line_type_entry::kKind, kind);
    // Thirteen lengths are written whatever the count is, so a shorter pattern leaves nothing of a
    // longer one behind. lengths is read only below count.
    for (int k = 0; k < 13; ++k)
        StoreU16LE(e + line_type_entry::kLengths + 2 * k, k < count ? SxfImpHundredths(lengths[k]) : 0);
}

}  // namespace

// Sizes the code tables one larger than the highest code, so that a code from the file is used
// directly as the index and slot 0 stays spare. On failed allocation it returns 0, possibly with
// some tables already sized; ReadTables checks every size itself before it uses them.
int CStepDoc::AllocImportTables()
{
    try {
        m_Layers.assign(257, SxfLayerCode{});
        m_LineTypes.assign(33, SxfLineTypeCode{});
        m_Colours.assign(257, SxfColourCode{});
        m_Widths.assign(17, SxfWidthCode{});
        m_Fonts.assign(1025, SxfFontCode{});
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return 1;
}

// Fills the code tables, not the document, and needs AllocImportTables first: on empty tables both
// loops do nothing. It must run before ReadTables, which takes the document numbers of predefined
// line types and colours from here, and it wipes user entries from an earlier read.
void CStepDoc::InitPredefinedTables()
{
    for (SxfLineTypeCode& e : m_LineTypes) e = SxfLineTypeCode{};
    for (SxfColourCode& e : m_Colours) e = SxfColourCode{};
    for (int c = 1; c <= 15 && c < static_cast<int>(m_LineTypes.size()); ++c) {
        SxfLineTypeCode& e = m_LineTypes[c];
        e.engine = kSxfImpLineTypes[c].engine;
        e.kind = kSxfImpLineTypes[c].kind;
        e.segments = kSxfImpLineTypes[c].count;
        for (int k = 0; k < e.segments; ++k) e.lengths[k] = kSxfImpLineTypes[c].lengths[k];
        CopyNameLimited(kSxfImpLineTypes[c].name, e.name, 257);
    }
    for (int c = 1; c <= 16 && c < static_cast<int>(m_Colours.size()); ++c) {
        SxfColourCode& e = m_Colours[c];
        e.engine = kSxfImpColours[c].engine;
        // Red sits in the low byte: orange, 255, 128, 0, becomes 255 + 128 * 256 = 33023.
        e.rgb = static_cast<uint32_t>(kSxfImpColours[c].r | (kSxfImpColours[c].g << 8) | (kSxfImpColours[c].b << 16));
        CopyNameLimited(kSxfImpColours[c].name, e.name, 257);
    }
}

// Gives the document its starting palette and widths. ReadTables later overwrites the slots that
// the file defines, so calling this after it would undo the file's own widths and some user
// colours.
void CStepDoc::InitDocumentColorsAndWidths()
{
    CTovwinDoc* doc = m_pTargetDoc;
    if (!doc) return;
    for (int c = 1; c <= 16; ++c) {
        const SxfImpColour& p = kSxfImpColours[c];
        // The same byte order as the code table, plus kPaletteFlag; user colours are stored by
        // ReadTables without that flag.
        const int32_t word = kPaletteFlag | (p.b << 16) | (p.g << 8) | p.r;
        StoreI32LE(doc->ColorEntry(p.engine) + color_entry::kDisplay, word);
        StoreI32LE(doc->ColorEntry(p.engine) + color_entry::kOwn, word);
    }
    // Hundredths of a millimetre, so 13 is 0.13 mm. Width numbers 10 to 16 are set to 0 until the
    // file gives them a value.
    const uint16_t widths[9] = {13, 18, 25, 35, 50, 70, 100, 140, 200};
    for (int w = 1; w <= 16; ++w) StoreU16LE(doc->WidthEntry(w) + width_entry::kValue, w <= 9 ? widths[w - 1] : 0);
}

// Fills m_SubstituteFont, which ReadTables copies from when a font of the file is not installed,
// so this has to run before the fonts are read.
void CStepDoc::PrepareSubstituteFont()
{
    // The finder and the face name field work with CP932 bytes, so the UTF-8 literal is converted,
    // once for the life of the program.
    static const std::string face = platform::utf8_to_cp932("ＭＳ ゴシック");
    platform::LogFont lf;
    if (s_findSystemFont && s_findSystemFont(face.c_str(), &lf) == 1) {
        m_SubstituteFont = lf;
        return;
    }
    // Without a finder, or when it does not report the face, a description is built by hand so
    // that the substitute still has a name, character set and pitch.
    m_SubstituteFont = platform::LogFont{};
    CopyNameLimited(face.c_str(), m_SubstituteFont.face_name, 32);
    m_SubstituteFont.char_set = 128;
    m_SubstituteFont.pitch_and_family = 49;
}

// Reads the seven tables in turn and returns how many entries were accepted. A null document is
// allowed: the code tables are still filled, though predefined colours are then skipped. A return
// of 0 means either undersized tables or nothing accepted.
int CStepDoc::ReadTables()
{
    CTovwinDoc* doc = m_pTargetDoc;
    if (m_Layers.size() < 257 || m_LineTypes.size() < 33 || m_Colours.size() < 257 || m_Widths.size() < 17 || m_Fonts.size() < 1025)
        return 0;
    int stored = 0;
    m_nLayerZeroCode = 0;
    // Predefined types come before user ones, so a user entry that shares a document slot wins:
    // predefined line type 3 writes document entry 6, and a user line type with code 6 then
    // replaces it.
    static const int order[7] = {kSxfLayer, kSxfPredefinedLineType, kSxfUserLineType, kSxfPredefinedColour, kSxfUserColour,
                                 kSxfLineWidth, kSxfTextFont};
    for (int type : order) {
        // The guard bounds the loop should the reader never report the end of a table.
        for (int guard = 0; guard < 100000; ++guard) {
            SxfTableEntry e;
            // Preset to 1 so that a reader which leaves it untouched ends the table after one
            // call.
            int end = 1;
            const int d = SxfReadTable(type, &e, &end);
            if (d >= 1) {
                switch (type) {
                case kSxfLayer:
                    if (d <= 256) {
                        SxfLayerCode& l = m_Layers[d];
                        // Marks the slot as read; PlaceReadLayers skips slots whose code differs
                        // from their index.
                        l.code = d;
                        CopyNameLimited(e.layer.name, l.name, 257);
                        l.display = e.layer.lflag;
                        ++stored;
                    }
                    break;
                case kSxfPredefinedLineType:
                    if (d <= 32) {
                        // Only the name comes from the file here; number, kind and lengths are the
                        // built-in ones.
                        const SxfLineTypeCode& l = m_LineTypes[d];
                        SxfImpSetDocLineType(doc, l.engine, e.predefinedLineType.name, l.kind, l.lengths, l.segments);
                        ++stored;
                    }
                    break;
                case kSxfUserLineType:
                    if (d <= 32) {
                        SxfLineTypeCode& l = m_LineTypes[d];
                        // A user line type keeps its file code as its document number, unlike the
                        // predefined ones.
                        l.engine = d;
                        CopyNameLimited(e.userLineType.name, l.name, 257);
                        // A segment count outside 0 to 8 is clamped, so 12 becomes 8; the slots
                        // after it are zeroed below.
                        l.segments = e.userLineType.segment < 0 ? 0 : e.userLineType.segment > 8 ? 8 : e.userLineType.segment;
                        for (int k = 0; k < 16; ++k) l.lengths[k] = k < l.segments ? e.userLineType.pitch[k] : 0.0;
                        const std::string_view name(l.name);
                        // The first match decides, and the underscore is part of the test. "chain
                        // double dash_1" does not contain "chain_", since a space follows "chain",
                        // and so reaches kind 4. A name that matches nothing is treated as
                        // continuous.
                        if (name.find("continuous_") != std::string_view::npos) l.kind = 0;
                        else if (name.find("dashed_") != std::string_view::npos) l.kind = 1;
                        else if (name.find("dotted_") != std::string_view::npos) l.kind = 2;
                        else if (name.find("chain_") != std::string_view::npos) l.kind = 3;
                        else if (name.find("chain double dash_") != std::string_view::npos ||
                                 name.find("chain triple dash_") != std::string_view::npos)
                            l.kind = 4;
                        else l.kind = 0;
                        SxfImpSetDocLineType(doc, d, l.name, l.kind, l.lengths, l.segments);
                        ++stored;
                    }
                    break;
                case kSxfPredefinedColour:
                    if (d <= 256 && doc) {
                        // Only the name is written; the colour values in this slot come from
                        // InitDocumentColorsAndWidths.
                        const int engine = m_Colours[d].engine;
                        if (engine >= 0 && engine <= 256) {
                            uint8_t* entry = doc->ColorEntry(engine);
                            std::memset(entry + color_entry::kName, 0, 32);
                            CopyNameLimited(e.predefinedColour.name, reinterpret_cast<char*>(entry + color_entry::kName), 32);
                            ++stored;
                        }
                    }
                    break;
                case kSxfUserColour:
                    if (d <= 256) {
                        SxfColourCode& c = m_Colours[d];
                        c.engine = d;
                        // The masks keep each channel within its own byte, so a red of 300 becomes
                        // 44 and does not spill into green.
                        c.rgb = static_cast<uint32_t>((e.userColour.red & 0xFF) + 256 * (e.userColour.green & 0xFF) +
                                                      65536 * (e.userColour.blue & 0xFF));
                        if (doc) {
                            StoreI32LE(doc->ColorEntry(d) + color_entry::kDisplay, static_cast<int32_t>(c.rgb));
                            StoreI32LE(doc->ColorEntry(d) + color_entry::kOwn, static_cast<int32_t>(c.rgb));
                        }
                        ++stored;
                    }
                    break;
                case kSxfLineWidth:
                    if (d <= 16) {
                        m_Widths[d].code = d;
                        m_Widths[d].width = e.width.width;
                        // The code table keeps the width in millimetres while the document gets
                        // hundredths, at least 1 even for a zero width.
                        if (doc) StoreU16LE(doc->WidthEntry(d) + width_entry::kValue, SxfImpHundredths(e.width.width));
                        ++stored;
                    }
                    break;
                case kSxfTextFont:
                    if (d <= 1024) {
                        SxfFontCode& f = m_Fonts[d];
                        // Reset first, so a repeated code does not inherit fields from the earlier
                        // font.
                        f = SxfFontCode{};
                        f.code = d;
                        CopyNameLimited(e.font.name, f.name, 257);
                        platform::LogFont lf;
                        if (s_findSystemFont && s_findSystemFont(f.name, &lf) == 1) {
                            f.found = 1;
                            f.charSet = lf.char_set;
                            f.pitchAndFamily = lf.pitch_and_family;
                        } else if (std::strcmp(f.name, "TOV-CAD") == 0) {
                            f.found = 0;
                        } else if (m_nFontReplace == 0) {
                            // With replacement mode 0 the missing font takes the fixed name tested
                            // just above and stays marked as not found.
                            f.found = 0;
                            CopyNameLimited("TOV-CAD", f.name, 257);
                        } else if (m_nFontReplace == 1) {
                            f.found = 1;
                            // Mode 1 swaps in the substitute's face as well as its character set
                            // and pitch.
                            CopyNameLimited(m_SubstituteFont.face_name, f.name, 32);
                            f.charSet = m_SubstituteFont.char_set;
                            f.pitchAndFamily = m_SubstituteFont.pitch_and_family;
                        } else {
                            // Any other mode keeps the file's face name and borrows only the
                            // character set and pitch.
                            f.found = 1;
                            f.charSet = m_SubstituteFont.char_set;
                            f.pitchAndFamily = m_SubstituteFont.pitch_and_family;
                        }
                        ++stored;
                    }
                    break;
                }
            }
            // Tested after the entry is stored, because the last entry may arrive together with
            // the end mark. A result below 1 is skipped without ending the table.
            if (end) break;
        }
    }
    // Has to wait until all layers are read, since a later layer's name can claim the number of an
    // earlier one.
    PlaceReadLayers();
    return stored;
}

namespace {

// The number a layer name spells in plain decimal (the name the export
// gives a layer without one), or -1.
int SxfImpLayerNumberName(const char* name)
{
    // Names with a leading zero, such as "07", are refused because they are not the plain spelling
    // of a number; "0" itself passes here but fails the range test at the end.
    if (!name[0] || (name[0] == '0' && name[1])) return -1;
    int n = 0;
    for (const char* p = name; *p; ++p) {
        // Checking n before it grows keeps it at 2569 or less, so a long row of digits cannot
        // overflow.
        if (*p < '0' || *p > '9' || n > 256) return -1;
        n = n * 10 + (*p - '0');
    }
    return n >= 1 && n <= 256 ? n : -1;
}

}  // namespace

// Works in three passes: names that claim a layer, then the remaining layers, then the document's
// entries. m_LayerTargets holds the document layer plus one, so that 0 can mean not placed.
void CStepDoc::PlaceReadLayers()
{
    // Each layer of the file is a layer of the document.  The layer named
    // "0" is the document's layer 0 (the export writes that layer last, so
    // its code follows the others'): a drawing's layer 0 keeps its place
    // and its name through the file.  A layer named by a plain number is
    // the export's name for a layer without one: it is that layer again,
    // without a name.  The others keep their names, at their own codes
    // when those are free.
    CTovwinDoc* doc = m_pTargetDoc;
    bool taken[257] = {};
    std::memset(m_LayerTargets, 0, sizeof m_LayerTargets);
    for (int d = 1; d <= 256; ++d) {
        const SxfLayerCode& l = m_Layers[d];
        if (l.code != d) continue;
        // Only the first layer named "0" gets layer 0; another one is placed in the second pass
        // like any named layer.
        if (m_nLayerZeroCode == 0 && std::strcmp(l.name, "0") == 0) {
            m_nLayerZeroCode = d;
            m_LayerTargets[d] = 1;
            taken[0] = true;
            continue;
        }
        const int n = SxfImpLayerNumberName(l.name);
        // When two layers are both named "5", the first takes layer 5 and the second is left for
        // the next pass.
        if (n > 0 && !taken[n]) {
            m_LayerTargets[d] = n + 1;
            taken[n] = true;
        }
    }
    // If code 9 is named "5" and code 5 is named "Walls", layer 5 is already taken, so "Walls"
    // moves to the lowest free number from 1.
    for (int d = 1; d <= 256; ++d) {
        if (m_Layers[d].code != d || m_LayerTargets[d] > 0) continue;
        int target = d;
        // A free number is always found: at most 255 other layers can hold the 256 places.
        for (int k = 1; taken[target] && k <= 256; ++k) target = k;
        m_LayerTargets[d] = target + 1;
        taken[target] = true;
    }
    // The targets are worked out even without a document, as ApplyAttributes reads them.
    if (!doc) return;
    for (int d = 1; d <= 256; ++d) {
        const SxfLayerCode& l = m_Layers[d];
        const int target = m_LayerTargets[d] - 1;
        if (l.code != d || target < 0) continue;
        uint8_t* entry = doc->LayerEntry(target);
        std::memset(entry + layer_entry::kName, 0, layer_entry::kNameBytes);
        // The name stays blank only when it spells the layer's own number. A second "5" that was
        // moved to layer 1 keeps its name, or it would be lost.
        if (target == 0 || SxfImpLayerNumberName(l.name) != target)
            CopyNameLimited(l.name, reinterpret_cast<char*>(entry + layer_entry::kName), layer_entry::kNameBytes);
        // The hidden flag is only ever set here; a displayed layer leaves the entry's flags as
        // they were.
        if (l.display == 0) entry[layer_entry::kFlags] |= kLayerHidden;
    }
}

// Translates file codes into document numbers and stores them in the record. Negative codes fall
// back to layer 0 and colour, line type and width 1.
void CStepDoc::ApplyAttributes(Cgyz* rec, int layer, int colour, int lineType, int width)
{
    if (!rec) return;
    int l = 0, c = 1, t = 1, w = 1;
    // A layer code that the file's table never defined is used as the layer number unchanged.
    if (layer >= 0 && layer <= 256) l = layer;
    if (layer >= 1 && layer <= 256 && m_LayerTargets[layer] > 0) l = m_LayerTargets[layer] - 1;
    if (m_nLayerZeroCode > 0 && layer == m_nLayerZeroCode) l = 0;
    if (colour >= 0) {
        c = colour < static_cast<int>(m_Colours.size()) ? m_Colours[colour].engine : 0;
        // A code without a usable document number falls back to 1, as does one beyond the table.
        if (c < 1 || c > 256) c = 1;
    }
    if (lineType >= 0) {
        t = lineType < static_cast<int>(m_LineTypes.size()) ? m_LineTypes[lineType].engine : 0;
        if (t < 1 || t > 32) t = 1;
    }
    // Widths need no translation, because ReadTables stores each one in the document under its own
    // code.
    if (width > 0) w = width;
    PrimSetLayer(l, rec);
    PrimSetColor(c, rec);
    PrimSetLineType(t, rec);
    PrimSetLineWidth(w, rec);
    // The values are read back from the record, so the document's current attributes follow what
    // the record actually holds.
    SetCurrentAttribute(PrimGetLayer(rec), PrimGetColor(rec), PrimGetLineType(rec), PrimGetLineWidth(rec));
}

void CStepDoc::SetCurrentAttribute(int layer, int colour, int lineType, int width)
{
    CTovwinDoc* doc = m_pTargetDoc;
    if (!doc) return;
    // Layer 0 is a real layer and is accepted, whereas 0 for the other three leaves the current
    // value in place.
    if (layer >= 0) doc->m_CurAttr.layer = static_cast<uint16_t>(layer);
    if (colour > 0) doc->m_CurAttr.color = static_cast<uint16_t>(colour);
    if (lineType > 0) doc->m_CurAttr.ltype = static_cast<uint8_t>(lineType);
    if (width > 0) doc->m_CurAttr.width = static_cast<uint8_t>(width);
}
