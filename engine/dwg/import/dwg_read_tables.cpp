// The kit's layer, line type and text style tables read into the
// converter's entries, and their mapping onto the engine document's
// tables: the colour map, the line types (the five standard kinds by name,
// others as new entries), the layers 0..256 (a name that starts with a
// number keeps it), the text-style fonts and the width table.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/records/engine_neighbours.h"
#include "engine/support/engine_settings.h"
#include "engine/text/text_fonts.h"
#include "engine/records/style_tables.h"
#include "engine/document/tovwin_doc.h"
#include "engine/dwg/common/index_colours.h"
#include "engine/dwg/common/layer_colours.h"
#include "engine/dwg/common/line_type_families.h"
#include "engine/dwg/import/dwg_read.h"
#include "engine/exchange/kit_palette.h"
#include "engine/exchange/od_error.h"
#include "engine/support/mbcs_strings.h"
#include "platform/text/ascii_case.h"

namespace {

// Turns the drawing database's layer, line type and text style records into plain entries, then
// gives these entries numbers, colours and fonts in the engine document. ReadTables comes first:
// it fills the entry lists and name indexes and marks every layer and line type number as free.
// ConvertTables then hands the numbers out, line types before layers because a layer stores its
// line type's engine number. Both steps share the layerTaken_ and lineTypeTaken_ arrays, which
// keep one number from going to two entries. NameNumberedLayers, ApplyVerticalFonts and
// MapNearestColors build on what ConvertTables leaves, and MatchLineWeight on the table that
// BuildWidthTable sorts.
std::string dwgtables_fold(const std::string& name) { return platform::to_ascii_lower(name); }

// A kit string as CP932 text of at most n bytes (no double-byte character
// split).
// The FontWidth definition of a TrueType typeface.  A typeface has two
// definitions, its upright face and its vertical-writing "@" face (both
// name the same file and typeface); the one whose form matches the style
// is taken, so that an upright style keeps the face the file names.
const DwgFontWidth* dwgtables_face_width(const DwgFontWidthList& list, const std::string& typeface, bool vertical)
{
    const DwgFontWidth* first = nullptr;
    for (int i = 0; i < list.count(); ++i) {
        const DwgFontWidth& fw = list.at(i);
        if (!platform::equal_ascii_nocase(fw.Typeface, typeface)) continue;
        if ((!fw.TrueType.empty() && fw.TrueType[0] == '@') == vertical) return &fw;
        if (!first) first = &fw;
    }
    return first;
}

// The face of a style that names its TrueType font only by the font's file
// (R12 files keep no extended data in their tables, older programs write
// none): the face a FontWidth definition gives that file (the vertical form
// for a vertical style, as above), else the file's name without its folder
// and extension; empty for a file of no TrueType kind.
std::string dwgtables_face_of_file(const DwgFontWidthList& list, const std::string& file, bool vertical)
{
    const size_t cut = file.find_last_of("\\/");
    const std::string name = cut == std::string::npos ? file : file.substr(cut + 1);
    const size_t dot = name.rfind('.');
    // A name without a dot, or with nothing before its only dot, has no face name to offer. For
    // "fonts\abc.ttc" the name is "abc.ttc", the extension ".ttc", and "abc" is the result when no
    // definition fits.
    if (dot == std::string::npos || dot == 0) return {};
    const std::string ext = name.substr(dot);
    if (!platform::equal_ascii_nocase(ext, ".ttf") && !platform::equal_ascii_nocase(ext, ".ttc") &&
        !platform::equal_ascii_nocase(ext, ".otf"))
        return {};
    const DwgFontWidth* first = nullptr;
    for (int i = 0; i < list.count(); ++i) {
        const DwgFontWidth& fw = list.at(i);
        // Definitions without a typeface are passed over: returning their empty name would tell
        // ResolveStyleFont that the file is no TrueType font.
        if (fw.Typeface.empty() || !platform::equal_ascii_nocase(fw.FontFile, name)) continue;
        if ((!fw.TrueType.empty() && fw.TrueType[0] == '@') == vertical) return fw.Typeface;
        if (!first) first = &fw;
    }
    return first ? first->Typeface : name.substr(0, dot);
}

std::string dwgtables_text(const OdString& s, int n)
{
    std::string cp = kitCp932(s);
    if (static_cast<int>(cp.size()) <= n) return cp;
    // The buffer is one byte longer than n and starts as zeros, so strlen finds an end even when
    // the copy fills all n bytes. The resize then drops the unused tail, for example the byte left
    // over when a double-byte character would not fit.
    std::string out(static_cast<size_t>(n) + 1, '\0');
    CopyMbcsString(out.data(), cp.c_str(), n);
    out.resize(std::strlen(out.c_str()));
    return out;
}


// A dash length as the line type table keeps it: in hundredths, the
// nearest (1 at least: a 0 ends the dashes).
uint16_t dwgtables_hundredths(double length)
{
    // The sign is dropped here, so a gap of -0.25 is stored as 25. The clamp comes before the cast
    // because a double outside the 16-bit range has no defined conversion: 0.001 gives 1, and 1000
    // gives 65535 rather than 100000.
    const double h = std::round(std::fabs(length) * 100.0);
    return static_cast<uint16_t>(std::clamp(h, 1.0, 65535.0));
}

void dwgtables_put_name(uint8_t* field, int bytes, const std::string& name)
{
    // The whole field is cleared first so that a short name leaves no tail of a longer one, and
    // the copy stops one byte early to keep a terminating zero.
    std::memset(field, 0, static_cast<size_t>(bytes));
    CopyMbcsString(reinterpret_cast<char*>(field), name.c_str(), bytes - 1);
}

// ReadTables copies these 28 values and sets nLineWeights to a literal 28, so a change in the
// length of the list has to be made there too.
const int kDwgLineWeights[28] = {0,  0,  5,  9,  13,  15,  18,  20,  25,  30,  35,  40,  50, 53,
                                 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211, -1, -2, -3};

}  // namespace

int CDwgRead::FindStandardLineType(const std::string& name) { return DwgStandardLineTypeOf(name); }

// The database is checked before anything is cleared, so a call that throws leaves the earlier
// entries as they were. Erased records are skipped, which means that an entry's position is not
// its record's position in the drawing's table.
int CDwgRead::ReadTables()
{
    OdDbDatabase* db = pDwgDoc ? pDwgDoc->database() : nullptr;
    if (!db) throw OdError(eInvalidInput);
    ForgetKitNames();
    pLayers.clear();
    if (const auto* table = kitCast<OdDbSymbolTable>(db->getLayerTableId().openObject())) {
        for (const OdDbSymbolTableRecord* r : table->records()) {
            const auto* layer = kitCast<OdDbLayerTableRecord>(r);
            if (!layer || layer->isErased()) continue;
            DwgReadLayer e;
            // -1 marks a layer without an engine number. The second layer pass of ConvertTables
            // picks out its work by this value.
            e.engineLayer = -1;
            e.layerId = layer->objectId();
            e.name = dwgtables_text(layer->getName(), 255);
            const int flags = static_cast<int>(layer->integer(70));
            // ConvertTables acts on two of the bits kept: 1 hides and freezes the layer, 4 locks
            // it.
            e.flags = static_cast<uint8_t>(flags & (1 | 4 | 16 | 32));
            const int index = std::clamp(layer->colorIndex(), 0, 256);
            // A layer that is switched off carries that in the sign of its colour: index 3 becomes
            // -3, and ConvertTables hides layers with a negative index.
            e.colorIndex = static_cast<int16_t>(layer->isOff() ? -index : index);
            e.trueColor = layer->trueColor();
            e.lineTypeName = dwgtables_text(layer->linetype(), 1023);
            e.lineWeight = layer->lineWeight();
            pLayers.push_back(std::move(e));
        }
    }
    nLayers = static_cast<int>(pLayers.size());
    layerIndex_.clear();
    // emplace keeps the first of two names that differ only in ASCII case. The stored value is a
    // position in pLayers, so the list must not be reordered while the index is in use.
    for (int i = 0; i < nLayers; ++i) layerIndex_.emplace(dwgtables_fold(pLayers[static_cast<size_t>(i)].name), i);
    std::memset(layerTaken_, 0, sizeof layerTaken_);
    // There is an entry for index 256 too, but the loops over the colour map stop at nColors and
    // leave it at its default.
    pColors.assign(257, DwgReadColor{});
    nColors = 256;
    pLinetypes.clear();
    if (const auto* table = kitCast<OdDbSymbolTable>(db->getLinetypeTableId().openObject())) {
        for (const OdDbSymbolTableRecord* r : table->records()) {
            const auto* lt = kitCast<OdDbLinetypeTableRecord>(r);
            if (!lt || lt->isErased()) continue;
            DwgReadLinetype e;
            e.name = dwgtables_text(lt->getName(), 255);
            e.flags = static_cast<uint8_t>(lt->integer(70) & (16 | 32));
            // A count beyond the dashes the record holds never reads past them.
            int n = std::clamp(lt->numDashes(), 0, 0x7FFF);
            int held = 0;
            while (held < n && lt->find(49, held)) ++held;
            // dashCount is the number of lengths really present: a record that declares 4 dashes
            // and holds 3 values gets 3. ConvertLineType and LineTypeNumberOf index the dashes
            // vector by this count, so the two must agree.
            e.dashCount = held;
            for (int i = 0; i < held; ++i) {
                const double d = lt->dashLengthAt(i);
                // The sign stays on the stored dash because ConvertLineType counts the negative
                // lengths as gaps; only the pattern length is summed without it.
                e.dashes.push_back(d);
                e.patternLength += std::fabs(d);
            }
            pLinetypes.push_back(std::move(e));
        }
    }
    nLinetypes = static_cast<int>(pLinetypes.size());
    linetypeIndex_.clear();
    for (int i = 0; i < nLinetypes; ++i)
        linetypeIndex_.emplace(dwgtables_fold(pLinetypes[static_cast<size_t>(i)].name), i);
    std::memset(lineTypeTaken_, 0, sizeof lineTypeTaken_);
    pLineWeights.assign(std::begin(kDwgLineWeights), std::end(kDwgLineWeights));
    nLineWeights = 28;
    pTextStyles.clear();
    if (const auto* table = kitCast<OdDbSymbolTable>(db->getTextStyleTableId().openObject())) {
        for (const OdDbSymbolTableRecord* r : table->records()) {
            const auto* st = kitCast<OdDbTextStyleTableRecord>(r);
            if (!st || st->isErased()) continue;
            DwgReadTextStyle e;
            e.name = dwgtables_text(st->getName(), 255);
            e.flags = static_cast<uint8_t>(st->integer(70) & (1 | 4 | 16 | 32));
            e.generation = static_cast<uint8_t>(st->integer(71) & (2 | 4));
            e.fontFile = dwgtables_text(st->fileName(), 511);
            e.bigFontFile = dwgtables_text(st->bigFontFileName(), 511);
            if (const KitGroup* face = st->find(1000)) e.typeface = dwgtables_text(st->text(*face), 511);
            // One number packs four properties. 0x03008031, for example, gives character set 0x80
            // (128), pitch and family 0x31 (49), and both italic and bold.
            const int64_t fontFlags = st->integer(1071);
            e.charSet = static_cast<int>((fontFlags >> 8) & 0xFF);
            e.pitchAndFamily = static_cast<int>(fontFlags & 0xFF);
            e.italic = (fontFlags & 0x1000000) ? 1 : 0;
            e.bold = (fontFlags & 0x2000000) ? 1 : 0;
            // The setting overrides the file's character set; 128 is the Windows number for
            // Shift-JIS.
            if (bFontShiftJIS) e.charSet = 128;
            e.oblique = st->real(50) * 3.14159265358979323846 / 180.0;
            e.textSize = st->textSize();
            e.widthFactor = st->xScale();
            // The angle was just turned into radians, so it is turned back for the comparison in
            // degrees. A style slanted by 15 degrees becomes italic even when its font flags do
            // not say so; a backward slant does not.
            if (e.oblique / 3.14159265358979323846 * 180.0 > 5) e.italic = 1;
            pTextStyles.push_back(std::move(e));
        }
    }
    nTextStyles = static_cast<int>(pTextStyles.size());
    return 1;
}

// The counts go to zero together with the lists, since the loops elsewhere run on the counts and
// index the lists without a further check. The arrays of taken numbers are not touched here;
// ReadTables resets them.
int CDwgRead::FreeTables()
{
    pLayers.clear();
    pColors.clear();
    pLinetypes.clear();
    pLineWeights.clear();
    pTextStyles.clear();
    documentStyleOf_.clear();
    documentStylesDoc_ = nullptr;
    nLayers = nColors = nLinetypes = nLineWeights = nTextStyles = 0;
    layerIndex_.clear();
    linetypeIndex_.clear();
    ForgetKitNames();
    return 1;
}

int CDwgRead::FreeBlockIds()
{
    pBlockIds.clear();
    nBlockIds = 0;
    return 1;
}

int CDwgRead::FindLayer(const std::string& name) const
{
    // The name must be folded the same way as when ReadTables built the index, or names in another
    // case would not be found.
    const auto it = layerIndex_.find(dwgtables_fold(name));
    return it == layerIndex_.end() ? -1 : it->second;
}

int CDwgRead::FindLinetype(const std::string& name) const
{
    const auto it = linetypeIndex_.find(dwgtables_fold(name));
    return it == linetypeIndex_.end() ? -1 : it->second;
}

int CDwgRead::FindTextStyle(const std::string& name) const
{
    // Styles have no index, so this is a linear search that gives the first of several equal
    // names, ignoring ASCII case.
    for (int i = 0; i < nTextStyles; ++i)
        if (platform::equal_ascii_nocase(pTextStyles[static_cast<size_t>(i)].name, name)) return i;
    return -1;
}

int CDwgRead::FindFreeLineTypeNumber() const
{
    // Numbers 1 to 5 belong to the standard line types and are never handed out here. -1 means
    // that 6 to 32 are all in use.
    for (int n = 6; n <= 32; ++n)
        if (!lineTypeTaken_[n]) return n;
    return -1;
}

int CDwgRead::ConvertLineType(DwgReadLinetype& lt)
{
    // A pattern needs at least a dash and a gap; anything shorter is drawn as the continuous type
    // 1 and uses up no number.
    if (lt.dashCount <= 1) {
        lt.engineLineType = 1;
        return 1;
    }
    int gaps = 0;
    for (double d : lt.dashes)
        if (d < 0) ++gaps;
    // The number of gaps decides the kind: one gives 1, two give 3, three give 4, any other count
    // gives 0. Dashes of 12.7, -6.35, 0, -6.35 have two gaps and so kind 3, and their stored
    // lengths are 1270, 635, 10 and 635.
    const int kind = gaps == 1 ? 1 : gaps == 2 ? 3 : gaps == 3 ? 4 : 0;
    const int n = FindFreeLineTypeNumber();
    if (n > 0) {
        lt.engineLineType = n;
        lineTypeTaken_[n] = 1;
        uint8_t* e = pDocument->LineTypeEntry(n);
        dwgtables_put_name(e + line_type_entry::kName, 256, lt.name);
        StoreU16LE(e + line_type_entry::kKind, static_cast<uint16_t>(kind));
        // At most 13 lengths are kept and later dashes are dropped. The slot after them is written
        // as zero, so a reader finds the end of the list even when all 13 are used.
        for (int i = 0; i < 13; ++i) {
            uint16_t v = 0;
            if (i < lt.dashCount) {
                double d = lt.dashes[static_cast<size_t>(i)];
                // A zero length is a dot in the drawing. It gets a short dash of 0.1, stored as
                // 10, because a stored zero would end the list.
                if (d == 0) d = 0.1;
                v = dwgtables_hundredths(d);
            }
            StoreU16LE(e + line_type_entry::kLengths + 2 * i, v);
        }
        StoreU16LE(e + line_type_entry::kLengths + 2 * 13, 0);
        return 1;
    }
    // With no number left, the type shares the standard number nearest to its kind: 2 for one gap,
    // 4 for two or three, otherwise 1.
    lt.engineLineType = kind == 1 ? 2 : (kind == 3 || kind == 4) ? 4 : 1;
    return 1;
}

// Several names can map to one standard number, and this settles which of them owns the entry when
// a type is first used. Type 1 and the numbers from 6 up are returned as they are, and an entry
// outside the list counts as type 1.
int CDwgRead::LineTypeNumberOf(int entry)
{
    if (entry < 0 || entry >= static_cast<int>(pLinetypes.size())) return 1;
    DwgReadLinetype& lt = pLinetypes[static_cast<size_t>(entry)];
    const int n = lt.engineLineType;
    if (lt.numberFixed || n < 2 || n > 5) return n;
    // Set before the choice is made, so that later calls return the settled number at once and do
    // not claim another one.
    lt.numberFixed = true;
    uint8_t* e = pDocument->LineTypeEntry(n);
    const std::string held(FixedText(e + line_type_entry::kName, 256));
    if (platform::equal_ascii_nocase(held, lt.name)) return n;
    // If two names both map to 2 and the first is already in entry 2, the second finds a name
    // there that also maps to 2. ConvertLineType then gives it its own number, such as 6 when that
    // is free.
    if (DwgStandardLineTypeOf(held) == n) {
        // Another name of the family has the number: this one its own.
        ConvertLineType(lt);
        return lt.engineLineType;
    }
    // The family's number takes the name, and the dashes it came with.
    dwgtables_put_name(e + line_type_entry::kName, 256, lt.name);
    // A type without a real pattern leaves the entry's lengths alone. Otherwise all slots are
    // written, with zeros after the last dash, so nothing of the former pattern remains.
    if (lt.dashCount > 1) {
        for (int i = 0; i < line_type_entry::kMaxLengths; ++i) {
            const double d = i < lt.dashCount && i < 13 ? lt.dashes[static_cast<size_t>(i)] : 0.0;
            const uint16_t v = i < lt.dashCount && i < 13 ? dwgtables_hundredths(d == 0 ? 0.1 : d) : 0;
            StoreU16LE(e + line_type_entry::kLengths + 2 * i, v);
        }
    }
    return n;
}

// Gives a number whose pattern is the base pattern times scale, making a new entry only when no
// earlier one fits. leftOut is set to true when the numbers run out and is otherwise not written,
// so the caller must initialise it.
int CDwgRead::ScaledLineType(int number, double scale, bool* leftOut)
{
    // Written as a negated comparison so that a NaN scale is turned away along with zero and
    // negative ones.
    if (!(scale > 0) || scale == 1 || number < 1 || number > 32) return number;
    const uint8_t* base = pDocument->LineTypeEntry(number);
    if (LoadU16LE(base + line_type_entry::kKind) == 0 || LoadU16LE(base + line_type_entry::kLengths) == 0)
        return number;
    const std::string name(FixedText(base + line_type_entry::kName, 256));
    for (int k = 6; k <= 32; ++k) {
        const uint8_t* e = pDocument->LineTypeEntry(k);
        // A scaled copy keeps the name of its base, so name and scale together identify it. The
        // scales are compared exactly: only the same double finds the earlier copy.
        if (lineTypeTaken_[k] && LoadF64LE(e + line_type_entry::kFigureScale) == scale &&
            FixedText(e + line_type_entry::kName, 256) == name)
            return k;
    }
    const int k = FindFreeLineTypeNumber();
    if (k < 0) {
        *leftOut = true;
        return number;
    }
    lineTypeTaken_[k] = 1;
    uint8_t* e = pDocument->LineTypeEntry(k);
    std::memcpy(e, base, kLineTypeEntryBytes);
    for (int i = 0; i < line_type_entry::kMaxLengths; ++i) {
        const uint16_t v = LoadU16LE(e + line_type_entry::kLengths + 2 * i);
        // Zero ends the lengths. Because dwgtables_hundredths never gives less than 1, a dash that
        // shrinks to almost nothing cannot turn into an end mark: 10 at scale 0.01 is stored as 1.
        // At scale 0.5, 1270 becomes 635.
        if (v == 0) break;
        StoreU16LE(e + line_type_entry::kLengths + 2 * i, dwgtables_hundredths(v / 100.0 * scale));
    }
    StoreF64LE(e + line_type_entry::kFigureScale, scale);
    return k;
}

int CDwgRead::IsLayerNumberFree(int n) const
{
    // The array covers 0 to 256; for other numbers the layers themselves are searched.
    if (n >= 0 && n <= 256) return layerTaken_[n] ? 0 : 1;
    for (int i = 0; i < nLayers; ++i)
        if (pLayers[static_cast<size_t>(i)].engineLayer == n) return 0;
    return 1;
}

int CDwgRead::FindFreeLayerNumber() const
{
    // The search starts at 1 because number 0 is kept for the layer named "0".
    for (int n = 1; n <= 256; ++n)
        if (!layerTaken_[n]) return n;
    return -1;
}

void CDwgRead::TakeLayerNumber(DwgReadLayer& e, int n)
{
    e.engineLayer = n;
    if (n >= 0 && n <= 256) layerTaken_[n] = 1;
}

int CDwgRead::ConvertTables()
{
    // 1. The colour map.
    for (int i = 0; i < nColors && i < static_cast<int>(pColors.size()); ++i)
        pColors[static_cast<size_t>(i)].engineColor = DwgDefaultColorMap(i);
    // 2. Line types.
    for (int i = 0; i < nLinetypes; ++i) {
        DwgReadLinetype& lt = pLinetypes[static_cast<size_t>(i)];
        const int standard = FindStandardLineType(lt.name);
        // Standard numbers are not entered in lineTypeTaken_, as several names may hold the same
        // one until LineTypeNumberOf settles it.
        if (standard >= 1) lt.engineLineType = standard;
        else ConvertLineType(lt);
    }
    // 3. Layers: the numbered ones first, then the others.
    auto states = [&](const DwgReadLayer& e) {
        // A frozen layer is hidden as well, not only marked as frozen.
        if (e.colorIndex < 0 || (e.flags & 1)) pDocument->SetLayerVisible(e.engineLayer, 0);
        if (e.flags & 1) pDocument->LayerEntry(e.engineLayer)[layer_entry::kFlags] |= kLayerFrozen;
        if (e.flags & 4) pDocument->SetLayerLocked(e.engineLayer, 1, 0);
    };
    auto colourAndType = [&](DwgReadLayer& e) {
        // A layer whose line type name is not in the table gets type 1.
        const int lt = FindLinetype(e.lineTypeName);
        e.engineLineType = lt >= 0 ? LineTypeNumberOf(lt) : 1;
        uint8_t* entry = pDocument->LayerEntry(e.engineLayer);
        // The layer keeps the file's colour as it stands (the export writes
        // it so, and the program sets DWG colour numbers there): through
        // the colour map to the engine's colours and back a colour would
        // change (3, green, is the engine's 4, which is 4, cyan, again).
        const int index = DwgLayerColourIndex(e.colorIndex);
        StoreI16LE(entry + layer_entry::kColor, static_cast<int16_t>(index));
        DwgSetLayerTrueColour(entry, index, e.trueColor);
        StoreI16LE(entry + layer_entry::kLineType, static_cast<int16_t>(e.engineLineType));
    };
    // Layers whose names begin with a number claim it before the others take the lowest free ones.
    // With "WALL" and then "1" in the file, "1" gets number 1 and "WALL" gets 2; in a single pass
    // "WALL" would have taken 1.
    for (int i = 0; i < nLayers; ++i) {
        DwgReadLayer& e = pLayers[static_cast<size_t>(i)];
        if (e.name == "0") {
            TakeLayerNumber(e, 0);
            e.secondName = e.name;
            states(e);
        } else if (!e.name.empty() && e.name[0] >= '0' && e.name[0] <= '9') {
            long n = 0;
            // "12_WALL" gives 12. Reading stops once the value passes 100000, so a long run of
            // digits cannot overflow.
            for (size_t k = 0; k < e.name.size() && e.name[k] >= '0' && e.name[k] <= '9' && n <= 100000; ++k)
                n = n * 10 + (e.name[k] - '0');
            // A second layer starting with 12 finds the number taken and waits for the next pass,
            // as does one whose number lies outside 1 to 256. Its secondName stays empty, so
            // NameNumberedLayers later leaves it alone.
            if (n >= 1 && n <= 256 && IsLayerNumberFree(static_cast<int>(n))) {
                TakeLayerNumber(e, static_cast<int>(n));
                e.secondName = e.name;
                // The flags are cleared before states runs, since states only adds to them.
                pDocument->LayerEntry(e.engineLayer)[layer_entry::kFlags] = 0;
                states(e);
            }
        }
        if (e.engineLayer >= 0) colourAndType(e);
    }
    for (int i = 0; i < nLayers; ++i) {
        DwgReadLayer& e = pLayers[static_cast<size_t>(i)];
        if (e.engineLayer >= 0) continue;
        const int n = FindFreeLayerNumber();
        if (n < 1) {
            // With all numbers used up, the layer shares 256 without claiming it; the name and the
            // visibility there remain those of the layer that took the number.
            e.engineLayer = 256;
        } else {
            TakeLayerNumber(e, n);
            uint8_t* entry = pDocument->LayerEntry(n);
            dwgtables_put_name(entry + layer_entry::kName, layer_entry::kNameBytes, e.name);
            entry[layer_entry::kFlags] = 0;
            states(e);
        }
        colourAndType(e);
    }
    // 4. Text-style fonts.
    for (int i = 0; i < nTextStyles; ++i) {
        DwgReadTextStyle& st = pTextStyles[static_cast<size_t>(i)];
        // Looks for a font under the key "Shape:" plus the style's name in the DWGRead settings.
        // The vector font name selects the vector font, and an installed font is taken over with
        // its description. An empty value, or a font the system lacks, leaves the style unchanged.
        auto byShapeKey = [&](const std::string& fallback) {
            const std::string v =
                EngineProfileString("DWGRead", ("Shape:" + st.name).c_str(), fallback);
            if (v.empty()) return;
            if (platform::equal_ascii_nocase(v, kVectorFontName)) {
                st.bVectorFont = 1;
                st.face = v.substr(0, 31);
                return;
            }
            platform::LogFont lf;
            if (FindSystemFont(v.c_str(), &lf)) {
                st.bVectorFont = 0;
                // strnlen bounds the read to the array, in case the name fills it without a
                // terminating zero.
                st.face = std::string(lf.face_name, strnlen(lf.face_name, sizeof lf.face_name));
                st.logFont = lf;
            }
        };
        // When fonts are not to come from the styles, each style gets the vector font unless its
        // settings key names another.
        if (!bFontFromStyle) {
            st.bVectorFont = 1;
            st.face.clear();
            byShapeKey("");
            continue;
        }
        int trueType = 0, pitch = 0, charSet = 0, bold = 0, italic = 0;
        std::string face;
        platform::LogFont lf;
        if (ResolveStyleFont(st, &trueType, &face, &pitch, &charSet, &bold, &italic, &lf)) {
            st.bVectorFont = 1 - trueType;
            st.face = face.substr(0, 31);
            st.charSet = charSet;
            st.pitchAndFamily = pitch;
            st.bold = bold;
            st.italic = italic;
            st.logFont = lf;
        } else {
            byShapeKey(st.face);
        }
    }
    return 1;
}

// Returns 1 when the font is decided and 0 when no typeface can be found, in which case
// ConvertTables turns to the settings key.
int CDwgRead::ResolveStyleFont(DwgReadTextStyle& st, int* trueType, std::string* face, int* pitch, int* charSet,
                               int* bold, int* italic, platform::LogFont* logFont)
{
    // A shape style has no typeface. The outputs after face are not written on this path, so the
    // caller must give them values first, as ConvertTables does with zeros.
    if (st.flags & 1) {
        face->clear();
        *trueType = 0;
        return 1;
    }
    // The face found from the file name is stored in the style itself, so later users of the entry
    // see it as well.
    if (st.typeface.empty()) st.typeface = dwgtables_face_of_file(fontWidths, st.fontFile, (st.flags & 4) != 0);
    if (st.typeface.empty()) return 0;
    *face = st.typeface;
    *trueType = 1;
    platform::LogFont lf;
    // For an installed font the system supplies character set and pitch, while bold and italic
    // still come from the style.
    if (FindSystemFont(st.typeface.c_str(), &lf)) {
        *charSet = lf.char_set;
        *pitch = lf.pitch_and_family;
        *bold = st.bold;
        *italic = st.italic;
        if (logFont) *logFont = lf;
        return 1;
    }
    // The font is not installed, so the TrueType name from its width definition is used instead,
    // in upright or vertical form to suit the style.
    if (const DwgFontWidth* fw = dwgtables_face_width(fontWidths, st.typeface, (st.flags & 4) != 0))
        *face = fw->TrueType;
    *charSet = st.charSet;
    *pitch = st.pitchAndFamily;
    *bold = st.bold;
    *italic = st.italic;
    if (logFont) {
        *logFont = platform::LogFont{};
        // The structure was just zeroed, and copying at most 31 bytes leaves room for the
        // terminating zero in the face name.
        CopyMbcsString(logFont->face_name, face->c_str(), 31);
        logFont->char_set = static_cast<uint8_t>(st.charSet);
        logFont->pitch_and_family = static_cast<uint8_t>(st.pitchAndFamily);
        logFont->italic = static_cast<uint8_t>(st.italic ? 1 : 0);
        logFont->weight = st.bold ? 700 : 400;
    }
    return 1;
}

int CDwgRead::FindNearestColor(int red, int green, int blue, int lowest, int highest) const
{
    return DwgNearestEngineColor(*pDocument, red, green, blue, lowest, highest);
}

int CDwgRead::MapNearestColors()
{
    // Replaces the default colours that ConvertTables sets, so it has to run after it. Index 0 is
    // left out, and an index without a positive match keeps its default.
    for (int i = 1; i < nColors && i < static_cast<int>(pColors.size()); ++i) {
        const int c = DwgNearestColorOfIndex(*pDocument, i);
        if (c > 0) pColors[static_cast<size_t>(i)].engineColor = c;
    }
    return 1;
}

int CDwgRead::BuildWidthTable()
{
    for (int i = 0; i <= 16; ++i) {
        widthNumbers[i] = i;
        widthValues[i] = i >= 1 ? LoadU16LE(pDocument->WidthEntry(i) + width_entry::kValue) / 100.0 : 0.0;
    }
    // A selection sort by width over entries 1 to 15, with each number moving along with its
    // value. Widths of 0.5 for number 1 and 0.25 for number 2 end up as 0.25, 0.5 with the numbers
    // 2, 1. Entry 16 stays in its place, outside the sorted range.
    for (int i = 1; i <= 15; ++i) {
        int m = i;
        for (int j = i + 1; j <= 15; ++j)
            if (widthValues[j] < widthValues[m]) m = j;
        std::swap(widthValues[i], widthValues[m]);
        std::swap(widthNumbers[i], widthNumbers[m]);
    }
    return -1;
}

int CDwgRead::MatchLineWeight(double x) const
{
    // Table widths are divided by the document's scale before they are compared with x; without a
    // document or a positive scale they are used as they are. BuildWidthTable must have run
    // before.
    const double s = pDocument && pDocument->m_dScale > 0 ? pDocument->m_dScale : 1.0;
    for (int i = 1; i <= 15; ++i)
        if (widthValues[i] / s == x) return widthNumbers[i];
    // The values are sorted, so anything up to the first one belongs to the narrowest entry.
    if (x <= widthValues[1] / s) return widthNumbers[1];
    // Between two entries, and past the sorted ones: the nearest entry of
    // 1..16 (the later one of two equally near).
    int best = widthNumbers[1];
    double bestDistance = std::fabs(widthValues[1] / s - x);
    for (int i = 2; i <= 16; ++i) {
        const double d = std::fabs(widthValues[i] / s - x);
        // Accepting an equal distance lets the later entry win: with neighbours 0.25 and 0.5 at
        // scale 1, x = 0.375 gets the number of 0.5.
        if (d <= bestDistance) {
            bestDistance = d;
            best = widthNumbers[i];
        }
    }
    return best;
}

int CDwgRead::NameNumberedLayers()
{
    for (int i = 0; i < nLayers; ++i) {
        const DwgReadLayer& e = pLayers[static_cast<size_t>(i)];
        // secondName is filled only for layers that ConvertTables placed by the number in their
        // name; the others already had their names written there.
        if (e.secondName.empty() || e.secondName[0] < '0' || e.secondName[0] > '9') continue;
        if (e.engineLayer < 0 || e.engineLayer > 256) continue;
        std::string name = e.secondName;
        // With this setting the leading number and one underscore after it are removed: "12_WALL"
        // becomes "WALL", and a name of digits alone becomes empty.
        if (bLayerNum == 1) {
            size_t k = 0;
            while (k < name.size() && name[k] >= '0' && name[k] <= '9') ++k;
            if (k < name.size() && name[k] == '_') ++k;
            name = name.substr(k);
        }
        dwgtables_put_name(pDocument->LayerEntry(e.engineLayer) + layer_entry::kName, layer_entry::kNameBytes, name);
    }
    return 1;
}

int CDwgRead::ApplyVerticalFonts()
{
    for (int i = 0; i < nTextStyles; ++i) {
        DwgReadTextStyle& st = pTextStyles[static_cast<size_t>(i)];
        // Only styles with the vertical flag and a TrueType face are looked at, so the faces must
        // already have been chosen by ConvertTables.
        if (st.name.empty() || st.face.empty() || !(st.flags & 4) || st.bVectorFont) continue;
        platform::LogFont lf;
        const std::string vertical = "@" + st.face;
        // Windows lists the vertical form of a font under its name with '@' in front. Where the
        // system has no such form, the style keeps its upright face.
        if (FindSystemFont(vertical.c_str(), &lf)) {
            st.face = std::string(lf.face_name, strnlen(lf.face_name, sizeof lf.face_name));
            st.logFont = lf;
        }
    }
    return 1;
}

const DwgFontWidth* CDwgRead::FindStyleFontWidth(int style, const std::string& engineFace) const
{
    if (style < 0 || style >= nTextStyles) return nullptr;
    const DwgReadTextStyle& st = pTextStyles[static_cast<size_t>(style)];
    // The style's font file takes precedence; the engine's face is tried only when the file is not
    // named or has no definition.
    if (!st.fontFile.empty())
        if (const DwgFontWidth* f = fontWidths.FindByFontFile(st.fontFile)) return f;
    if (!engineFace.empty()) return fontWidths.FindByTrueType(engineFace);
    return nullptr;
}

const DwgFontWidth* CDwgRead::FindBigFontWidth(int style) const
{
    if (style < 0 || style >= nTextStyles) return nullptr;
    const DwgReadTextStyle& st = pTextStyles[static_cast<size_t>(style)];
    // A big font is looked up by its file alone, and a style without one gives null.
    return st.bigFontFile.empty() ? nullptr : fontWidths.FindByFontFile(st.bigFontFile);
}
