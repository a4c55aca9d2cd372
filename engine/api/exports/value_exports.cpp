// The value exports: document values read and changed by number.  One table
// holds every id with its storage, type and index kind, so each id's
// conversion rule is written once.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/api/app/engine_environ.h"
#include "engine/api/exports/export_guard.h"
#include "engine/view/mapping/tovwin_view.h"
#include "engine/records/style_tables.h"

namespace {

// Says how the caller's index is read and which limit it is checked against. None ignores the
// index; LineSegment packs two numbers into one, line type * 1000 + segment.
enum class GyzValueIndex { None, Layer, Color, LineType, LineSegment, Width };
// Fixes both the stored width and the conversion to and from double. A new type needs a case in
// GyzValueRead and in GyzValueWrite; without one it reads as 0 and writes nothing.
enum class GyzValueType {
    Double,
    DoubleFromInt, // a double that takes whole numbers
    Int32,
    Int16,
    UInt32,
    UInt16,
    Hundredths16,  // unsigned 16-bit, stored x 100, read / 100
    LayerShown,    // bit 0 of the state byte, inverted
    LayerLocked,   // bit 1 of the state byte
    Flag,          // a byte 0 or 1
    StateByte,     // the whole state byte
};

// One value id. Everything the getter and setter need to know about it is here, so adding a plain
// document value takes one more row and no new code.
struct GyzValueRow {
    int id;
    GyzValueIndex index;
    GyzValueType type;
    // False for values that are only read. Setting such an id changes nothing yet still returns 1.
    bool settable;
    // Gives the address of the stored field. It does no range check, so GyzValueIndexOk has to
    // accept the index first. The three header rows give null when the header is too short to hold
    // them.
    void* (*at)(CTovwinDoc& doc, int index);
};

// The table entries an index names (already checked against its table).
uint8_t* GyzValueLayer(CTovwinDoc& d, int i) { return d.LayerEntry(i); }
// The entries are raw bytes. A row adds the field's offset to the entry's start, and the row's
// type then tells how many bytes are read or written there.
uint8_t* GyzValueColor(CTovwinDoc& d, int i) { return d.ColorEntry(i); }
uint8_t* GyzValueLineType(CTovwinDoc& d, int i) { return d.LineTypeEntry(i); }
uint8_t* GyzValueWidth(CTovwinDoc& d, int i) { return d.WidthEntry(i); }

// Searched from the top, so an id must appear once; the order is free, and 150 stands before 145.
// Rows with ids from 27 to 97 are reached through the view functions, which pass index 0 and check
// neither index nor address. Such a row must therefore use index kind None and a field that exists
// in each document.
const GyzValueRow kGyzValueRows[] = {
    {1, GyzValueIndex::None, GyzValueType::Double, true, [](CTovwinDoc& d, int) -> void* { return &d.m_dScale; }},
    {2, GyzValueIndex::None, GyzValueType::Double, true, [](CTovwinDoc& d, int) -> void* { return &d.m_dPaperExtra[0]; }},
    {3, GyzValueIndex::None, GyzValueType::Double, true, [](CTovwinDoc& d, int) -> void* { return &d.m_dPaperExtra[1]; }},
    {4, GyzValueIndex::None, GyzValueType::Int32, true, [](CTovwinDoc& d, int) -> void* { return &d.m_nPaperType; }},
    {5, GyzValueIndex::None, GyzValueType::Int32, true, [](CTovwinDoc& d, int) -> void* { return &d.m_nPaperDir; }},
    {6, GyzValueIndex::None, GyzValueType::Double, true, [](CTovwinDoc& d, int) -> void* { return &d.m_dPaperWidth; }},
    {7, GyzValueIndex::None, GyzValueType::Double, true, [](CTovwinDoc& d, int) -> void* { return &d.m_dPaperHeight; }},
    {8, GyzValueIndex::None, GyzValueType::Double, true, [](CTovwinDoc& d, int) -> void* { return &d.m_dPaperLeft; }},
    {9, GyzValueIndex::None, GyzValueType::Double, true, [](CTovwinDoc& d, int) -> void* { return &d.m_dPaperTop; }},
    {10, GyzValueIndex::Layer, GyzValueType::LayerShown, true,
     [](CTovwinDoc& d, int i) -> void* { return GyzValueLayer(d, i) + layer_entry::kFlags; }},
    {11, GyzValueIndex::Layer, GyzValueType::LayerLocked, true,
     [](CTovwinDoc& d, int i) -> void* { return GyzValueLayer(d, i) + layer_entry::kFlags; }},
    {12, GyzValueIndex::Color, GyzValueType::UInt32, true,
     [](CTovwinDoc& d, int i) -> void* { return GyzValueColor(d, i) + color_entry::kDisplay; }},
    {13, GyzValueIndex::Color, GyzValueType::UInt32, true,
     [](CTovwinDoc& d, int i) -> void* { return GyzValueColor(d, i) + color_entry::kOwn; }},
    {14, GyzValueIndex::Color, GyzValueType::Hundredths16, true,
     [](CTovwinDoc& d, int i) -> void* { return GyzValueColor(d, i) + color_entry::kPenWidth; }},
    {15, GyzValueIndex::LineType, GyzValueType::Int16, true,
     [](CTovwinDoc& d, int i) -> void* { return GyzValueLineType(d, i) + line_type_entry::kKind; }},
    {16, GyzValueIndex::LineSegment, GyzValueType::Hundredths16, true,
     [](CTovwinDoc& d, int i) -> void* {
         // Lengths are two bytes each. Index 3002 means line type 3 and length 2, which is 4 bytes
         // past the start of that entry's lengths.
         return GyzValueLineType(d, i / 1000) + line_type_entry::kLengths + 2 * (i % 1000);
     }},
    {17, GyzValueIndex::Width, GyzValueType::Hundredths16, true,
     [](CTovwinDoc& d, int i) -> void* { return GyzValueWidth(d, i) + width_entry::kValue; }},
    {18, GyzValueIndex::None, GyzValueType::Int32, false, [](CTovwinDoc& d, int) -> void* { return &d.m_nRecordCount; }},
    {19, GyzValueIndex::None, GyzValueType::Double, false, [](CTovwinDoc& d, int) -> void* { return &d.m_dExtents[3]; }},
    {20, GyzValueIndex::None, GyzValueType::Double, false, [](CTovwinDoc& d, int) -> void* { return &d.m_dExtents[4]; }},
    {21, GyzValueIndex::None, GyzValueType::Double, false, [](CTovwinDoc& d, int) -> void* { return &d.m_dExtents[0]; }},
    {22, GyzValueIndex::None, GyzValueType::Double, false, [](CTovwinDoc& d, int) -> void* { return &d.m_dExtents[1]; }},
    {23, GyzValueIndex::None, GyzValueType::Double, true, [](CTovwinDoc& d, int) -> void* { return &d.m_dGridSpacing[0]; }},
    {24, GyzValueIndex::None, GyzValueType::Double, true, [](CTovwinDoc& d, int) -> void* { return &d.m_dGridSpacing[1]; }},
    {25, GyzValueIndex::None, GyzValueType::Double, true, [](CTovwinDoc& d, int) -> void* { return &d.m_dWorkOrigin[0]; }},
    {26, GyzValueIndex::None, GyzValueType::Double, true, [](CTovwinDoc& d, int) -> void* { return &d.m_dWorkOrigin[1]; }},
    {29, GyzValueIndex::None, GyzValueType::Int32, false, [](CTovwinDoc& d, int) -> void* { return &d.m_nBlocks; }},
    {30, GyzValueIndex::None, GyzValueType::Int32, true, [](CTovwinDoc& d, int) -> void* { return &d.m_nPrintMode; }},
    {31, GyzValueIndex::None, GyzValueType::Int32, true, [](CTovwinDoc& d, int) -> void* { return &d.m_bWidthByColor; }},
    {32, GyzValueIndex::None, GyzValueType::Double, true, [](CTovwinDoc& d, int) -> void* { return &d.m_dPrintScale; }},
    {53, GyzValueIndex::None, GyzValueType::Double, false, [](CTovwinDoc& d, int) -> void* { return &d.m_dExtents[5]; }},
    {54, GyzValueIndex::None, GyzValueType::Double, false, [](CTovwinDoc& d, int) -> void* { return &d.m_dExtents[2]; }},
    {71, GyzValueIndex::None, GyzValueType::Int32, false, [](CTovwinDoc& d, int) -> void* { return &d.m_nUsedCells; }},
    {73, GyzValueIndex::None, GyzValueType::Int32, true, [](CTovwinDoc& d, int) -> void* { return &d.m_bPlotScaleFollowsPrint; }},
    {74, GyzValueIndex::None, GyzValueType::Int32, true, [](CTovwinDoc& d, int) -> void* { return &d.m_nPrintScaleMode; }},
    {75, GyzValueIndex::None, GyzValueType::Int32, true, [](CTovwinDoc& d, int) -> void* { return &d.m_bFitToMargins; }},
    {76, GyzValueIndex::None, GyzValueType::Int32, true, [](CTovwinDoc& d, int) -> void* { return &d.m_nPrintAlignment; }},
    {77, GyzValueIndex::None, GyzValueType::Int32, true, [](CTovwinDoc& d, int) -> void* { return &d.m_bMarginsOn; }},
    {78, GyzValueIndex::None, GyzValueType::DoubleFromInt, true, [](CTovwinDoc& d, int) -> void* { return &d.m_dPrintMargins[0]; }},
    {79, GyzValueIndex::None, GyzValueType::DoubleFromInt, true, [](CTovwinDoc& d, int) -> void* { return &d.m_dPrintMargins[1]; }},
    {80, GyzValueIndex::None, GyzValueType::DoubleFromInt, true, [](CTovwinDoc& d, int) -> void* { return &d.m_dPrintMargins[2]; }},
    {81, GyzValueIndex::None, GyzValueType::DoubleFromInt, true, [](CTovwinDoc& d, int) -> void* { return &d.m_dPrintMargins[3]; }},
    {83, GyzValueIndex::None, GyzValueType::Int32, true, [](CTovwinDoc& d, int) -> void* { return &d.m_bPrintAreaDefined; }},
    {84, GyzValueIndex::None, GyzValueType::Double, true, [](CTovwinDoc& d, int) -> void* { return &d.m_PaperRect[0]; }},
    {85, GyzValueIndex::None, GyzValueType::Double, true, [](CTovwinDoc& d, int) -> void* { return &d.m_PaperRect[1]; }},
    {86, GyzValueIndex::None, GyzValueType::Double, true, [](CTovwinDoc& d, int) -> void* { return &d.m_PaperRect[2]; }},
    {87, GyzValueIndex::None, GyzValueType::Double, true, [](CTovwinDoc& d, int) -> void* { return &d.m_PaperRect[3]; }},
    {88, GyzValueIndex::None, GyzValueType::Int32, true, [](CTovwinDoc& d, int) -> void* { return &d.m_nDrawingValue88; }},
    {89, GyzValueIndex::None, GyzValueType::Double, true, [](CTovwinDoc& d, int) -> void* { return &d.m_dDrawingValue89; }},
    {90, GyzValueIndex::None, GyzValueType::Int32, true, [](CTovwinDoc& d, int) -> void* { return &d.m_bPaperRotated; }},
    {91, GyzValueIndex::None, GyzValueType::Int32, true, [](CTovwinDoc& d, int) -> void* { return &d.m_nDrawingValue91; }},
    {92, GyzValueIndex::None, GyzValueType::Int32, true, [](CTovwinDoc& d, int) -> void* { return &d.m_bWhiteNotPrinted; }},
    {93, GyzValueIndex::None, GyzValueType::Int32, true,
     [](CTovwinDoc& d, int) -> void* { return &d.m_bZeroWidthNotPrinted; }},
    {94, GyzValueIndex::None, GyzValueType::Double, true, [](CTovwinDoc& d, int) -> void* { return &d.m_dDrawingValue94; }},
    {95, GyzValueIndex::None, GyzValueType::Int32, true, [](CTovwinDoc& d, int) -> void* { return &d.m_nDrawingValue95; }},
    {96, GyzValueIndex::None, GyzValueType::Int32, true, [](CTovwinDoc& d, int) -> void* { return &d.m_nDrawingValue96; }},
    {141, GyzValueIndex::Layer, GyzValueType::StateByte, true,
     [](CTovwinDoc& d, int i) -> void* { return GyzValueLayer(d, i) + layer_entry::kFlags; }},
    {142, GyzValueIndex::Layer, GyzValueType::Int16, true,
     [](CTovwinDoc& d, int i) -> void* { return GyzValueLayer(d, i) + layer_entry::kColor; }},
    {143, GyzValueIndex::Layer, GyzValueType::Int16, true,
     [](CTovwinDoc& d, int i) -> void* { return GyzValueLayer(d, i) + layer_entry::kLineType; }},
    {144, GyzValueIndex::Layer, GyzValueType::Int16, true,
     [](CTovwinDoc& d, int i) -> void* { return GyzValueLayer(d, i) + layer_entry::kWidth; }},
    // Whether DWG and DXF saves write the layer frozen and not plotted.
    {150, GyzValueIndex::Layer, GyzValueType::Flag, true,
     [](CTovwinDoc& d, int i) -> void* { return &d.m_LayerExportFrozen[i]; }},
    // The archive header's version word, the word before it and the offset
    // of the record section after it.
    {145, GyzValueIndex::None, GyzValueType::UInt16, false,
     [](CTovwinDoc& d, int) -> void* { return d.m_Header.empty() ? nullptr : d.m_Header.data() + 34; }},
    {146, GyzValueIndex::None, GyzValueType::UInt16, false,
     [](CTovwinDoc& d, int) -> void* { return d.m_Header.empty() ? nullptr : d.m_Header.data() + 32; }},
    {147, GyzValueIndex::None, GyzValueType::Int32, false,
     [](CTovwinDoc& d, int) -> void* { return d.m_Header.size() < 40 ? nullptr : d.m_Header.data() + 36; }},
    {148, GyzValueIndex::None, GyzValueType::Int32, true, [](CTovwinDoc& d, int) -> void* { return &d.m_bEmbedFiles; }},
    {149, GyzValueIndex::None, GyzValueType::Int32, true, [](CTovwinDoc& d, int) -> void* { return &d.m_bEmbedExtData; }},
    // Whether the next protected save takes the open and the edit password
    // (given with GyzSetString 201 and 202; a flag set without its password
    // fails that save) and refuses printing while the drawing is locked.
    {201, GyzValueIndex::None, GyzValueType::Int16, true,
     [](CTovwinDoc& d, int) -> void* { return &d.m_Secure.openPassword; }},
    {202, GyzValueIndex::None, GyzValueType::Int16, true,
     [](CTovwinDoc& d, int) -> void* { return &d.m_Secure.editPassword; }},
    // Whether a protected save compresses its chunks (1 in a new document).
    {203, GyzValueIndex::None, GyzValueType::Int16, true, [](CTovwinDoc& d, int) -> void* { return &d.m_Secure.compress; }},
    {204, GyzValueIndex::None, GyzValueType::Int16, true,
     [](CTovwinDoc& d, int) -> void* { return &d.m_Secure.printProtect; }},
};

// Null means that no row has the id. The result points into the constant table, so it stays valid
// and nobody frees it.
const GyzValueRow* GyzValueFind(int id)
{
    for (const GyzValueRow& row : kGyzValueRows)
        if (row.id == id) return &row;
    return nullptr;
}

// Must pass before a row's address function is called, because those functions index their tables
// unchecked. A negative index fails for each kind except None.
bool GyzValueIndexOk(GyzValueIndex kind, int i)
{
    switch (kind) {
    case GyzValueIndex::None: return true;
    case GyzValueIndex::Layer: return i >= 0 && i < kLayerCount;
    case GyzValueIndex::Color: return i >= 0 && i < kColorCount;
    case GyzValueIndex::LineType: return i >= 0 && i < 32;
    // Both halves are checked: 3002 is split into type 3 and length 2, while 32000 gives type 32
    // and is refused.
    case GyzValueIndex::LineSegment: return i >= 0 && i / 1000 < 32 && i % 1000 < line_type_entry::kMaxLengths;
    case GyzValueIndex::Width: return i >= 0 && i < 16;
    }
    return false;
}

// Copies bytes instead of casting the pointer, since a field inside a raw entry or the header need
// not be aligned for T. The caller names T, which must have the width of the stored field.
template <class T>
T GyzValueLoad(const void* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// T comes from the argument, and that many bytes are written. Each caller therefore casts to the
// stored width first; passing the 64-bit whole number as it is would overwrite the fields that
// follow.
template <class T>
void GyzValueStore(void* p, T v)
{
    std::memcpy(p, &v, sizeof v);
}

// A double truncated toward zero into 64 bits (NaN and the far ends clamp).
int64_t GyzValueWhole(double v)
{
    // Has to come first: comparisons with NaN are false, so it would get past both limits below
    // and reach a cast that is undefined for it.
    if (std::isnan(v)) return 0;
    // The limit lies just under 2^63, about 9.223e18, so whatever reaches the cast fits.
    // Infinities end here or on the next line.
    if (v >= 9.2e18) return INT64_MAX;
    if (v <= -9.2e18) return INT64_MIN;
    return static_cast<int64_t>(v);
}

// Turns the stored field into the double callers get. The 8, 16 and 32-bit integers all fit a
// double exactly, so nothing is lost on the way. The address must not be null, because a byte is
// loaded before the type is looked at.
double GyzValueRead(const GyzValueRow& row, const void* p)
{
    // Loaded for each type but used only by the layer and flag cases; it is the first byte of
    // whatever the address points to.
    const uint8_t state = GyzValueLoad<uint8_t>(p);
    switch (row.type) {
    case GyzValueType::Double:
    case GyzValueType::DoubleFromInt: return GyzValueLoad<double>(p);
    case GyzValueType::Int32: return GyzValueLoad<int32_t>(p);
    case GyzValueType::Int16: return GyzValueLoad<int16_t>(p);
    case GyzValueType::UInt32: return GyzValueLoad<uint32_t>(p);
    case GyzValueType::UInt16: return GyzValueLoad<uint16_t>(p);
    // A stored 25 reads as 0.25. The largest value the 16 bits can hold is 65535, which reads as
    // 655.35.
    case GyzValueType::Hundredths16: return GyzValueLoad<uint16_t>(p) / 100.0;
    // The stored bit means hidden while the value means shown, so a set bit reads as 0.
    case GyzValueType::LayerShown: return (state & kLayerHidden) ? 0.0 : 1.0;
    case GyzValueType::LayerLocked: return (state & kLayerLocked) ? 1.0 : 0.0;
    case GyzValueType::Flag: return state != 0 ? 1.0 : 0.0;
    case GyzValueType::StateByte: return state;
    }
    return 0.0;
}

// The reverse of GyzValueRead. It checks neither the settable mark nor the address; both are the
// caller's task.
void GyzValueWrite(const GyzValueRow& row, void* p, double v)
{
    // Fractions are dropped, so 1.9 is stored as 1. The casts to narrower types below keep only
    // the low bits: 70000 written to an Int16 field becomes 70000 - 65536 = 4464.
    const int64_t whole = GyzValueWhole(v);
    // The old byte is needed because the two layer cases change one bit and must keep the others.
    uint8_t state = GyzValueLoad<uint8_t>(p);
    switch (row.type) {
    case GyzValueType::Double: GyzValueStore(p, v); break;
    // Goes through a 32-bit integer and back, so the field stays a double but only ever receives
    // whole numbers from here: 12.7 is kept as 12.0.
    case GyzValueType::DoubleFromInt: GyzValueStore(p, static_cast<double>(static_cast<int32_t>(whole))); break;
    case GyzValueType::Int32: GyzValueStore(p, static_cast<int32_t>(whole)); break;
    case GyzValueType::Int16: GyzValueStore(p, static_cast<int16_t>(whole)); break;
    case GyzValueType::UInt32: GyzValueStore(p, static_cast<uint32_t>(whole)); break;
    case GyzValueType::UInt16: GyzValueStore(p, static_cast<uint16_t>(whole)); break;
    case GyzValueType::Hundredths16:
        // Hundredths are rounded: 0.29 x 100 is 28.999... in doubles.
        GyzValueStore(p, static_cast<uint16_t>(GyzValueWhole(std::round(v * 100.0))));
        break;
    case GyzValueType::LayerShown:
        // Any nonzero whole number shows the layer by clearing the hidden bit. The test is on the
        // truncated value, so 0.5 counts as 0 and hides it.
        state = whole != 0 ? static_cast<uint8_t>(state & ~kLayerHidden) : static_cast<uint8_t>(state | kLayerHidden);
        GyzValueStore(p, state);
        break;
    case GyzValueType::LayerLocked:
        // Opposite sense to the case above: here nonzero sets the bit.
        state = whole != 0 ? static_cast<uint8_t>(state | kLayerLocked) : static_cast<uint8_t>(state & ~kLayerLocked);
        GyzValueStore(p, state);
        break;
    case GyzValueType::Flag: GyzValueStore(p, static_cast<uint8_t>(whole != 0 ? 1 : 0)); break;
    // Replaces all eight bits at once, including the hidden and locked bits that ids 10 and 11
    // change one at a time in the same byte.
    case GyzValueType::StateByte: GyzValueStore(p, static_cast<uint8_t>(whole)); break;
    }
}

// ---- Values of the document's view ----
constexpr int kGyzViewIdFirst = 27;
constexpr int kGyzViewIdLast = 97;

// Maps an id to a double inside the view, for reading and writing alike. Null means the id is not
// such a field. Writing through the pointer changes that one number and calculates nothing else
// from it.
double* GyzValueViewDouble(CTovwinView& v, int id)
{
    switch (id) {
    case 33: return &v.m_dWinLeft;
    case 34: return &v.m_dWinRight;
    case 35: return &v.m_dWinBottom;
    case 36: return &v.m_dWinTop;
    case 37: return &v.m_dWinCenterX;
    case 38: return &v.m_dWinCenterY;
    case 39: return &v.m_dWinWidth;
    case 40: return &v.m_dWinHeight;
    case 41: return &v.m_dDevLeft;
    case 42: return &v.m_dDevRight;
    case 43: return &v.m_dDevTop;
    case 44: return &v.m_dDevBottom;
    case 45: return &v.m_dDevCenterX;
    case 46: return &v.m_dDevCenterY;
    case 47: return &v.m_dDevWidth;
    case 48: return &v.m_dDevHeight;
    case 49: return &v.m_dScaleX;
    case 50: return &v.m_dScaleY;
    case 51: return &v.m_dInvScaleX;
    case 52: return &v.m_dInvScaleY;
    // The camera: eye point, target point, and azimuth, elevation and twist.
    case 56: case 57: case 58: case 59: case 60: case 61: case 62: case 63: case 64:
        // Id 56 gives element 1 and id 64 element 9, three for each group of three ids. Element 0
        // is left out here because id 82 names it.
        return &v.m_Camera[id - 55];
    // The perspective factor (the focal length the perspective view takes).
    case 82: return &v.m_Camera[0];
    default: return nullptr;
    }
}

// The drawing extents as the view projects them: 65..67 the maxima of x,
// y and depth, 68..70 the minima.
double GyzValueProjectedExtent(const CTovwinDoc& d, const CTovwinView& v, int id)
{
    const double* e = d.m_dExtents;  // min x, y, z, max x, y, z
    double maxX, minX, maxY, minY, maxDepth, minDepth;
    // The maximum of each axis is passed before its minimum, while the extents array keeps the
    // three minima first; hence the crossed indexes.
    v.GetProjectedExtents(e[3], e[0], e[4], e[1], e[5], e[2], &maxX, &minX, &maxY, &minY, &maxDepth, &minDepth);
    // Arranged in id order, so subtracting 65 picks the value: id 65 gives the maximum x and id 68
    // the minimum x.
    const double out[6] = {maxX, maxY, maxDepth, minX, minY, minDepth};
    // The id must lie between 65 and 70, which the caller tests before it calls.
    return out[id - 65];
}

// 27, 28, 33..70, 82 and 97 (the view); other ids of the range are the
// document's.
double GyzValueViewGet(CTovwinDoc& d, int id)
{
    CTovwinView* v = d.GetView();
    // Without a view each id that gets here reads 0, those of the document's own rows included.
    if (v == nullptr) return 0.0;
    if (id >= 65 && id <= 70) return GyzValueProjectedExtent(d, *v, id);
    if (id == 27) return v->m_dViewRotation;
    if (id == 28) return v->m_bRotationSuspended;
    if (id == 97) return v->m_bViewRotation;
    if (id == 55) return v->m_nViewKind;
    // The table is asked before the view's doubles. No id is in both, so the order does not change
    // a result.
    const GyzValueRow* row = GyzValueFind(id);
    // Index 0 is only a filler, as the rows in this range ignore it, and their fields are plain
    // document members, so the address is never null.
    if (row != nullptr) return GyzValueRead(*row, row->at(d, 0));
    const double* field = GyzValueViewDouble(*v, id);
    return field != nullptr ? *field : 0.0;
}

// Returns 0 only when a view value is set and there is no view. An id that is computed, read-only
// or unknown returns 1 with nothing changed.
int GyzValueViewSet(CTovwinDoc& d, int id, double value)
{
    // Comes before the view is fetched, so document values of the range can be set even when there
    // is no view.
    const GyzValueRow* row = GyzValueFind(id);
    if (row != nullptr) {
        // The read-only rows here, such as 53 and 71, drop the value and still report 1.
        if (row->settable) GyzValueWrite(*row, row->at(d, 0), value);
        return 1;
    }
    if (id >= 65 && id <= 70) return 1;  // computed: nothing to set
    CTovwinView* v = d.GetView();
    if (v == nullptr) return 0;          // a view value without a view is not kept
    if (id == 27) {
        // The angle with its cosine and sine, and the document's copy.
        v->SetViewRotation(v->m_bViewRotation, value);
        d.m_dViewRotation = value;
    } else if (id == 28) {
        // The suppression value itself (the view's and the document's),
        // never the angle of id 27.
        v->m_bRotationSuspended = TruncateToInt32(value);
        // Copied from the view after truncation, so both hold the same whole number.
        d.m_nViewRotationSwitch = v->m_bRotationSuspended;
    } else if (id == 55) {
        v->m_nViewKind = TruncateToInt32(value);
    } else if (id == 97) {
        // The new switch goes in with the angle already stored, so turning the rotation off and on
        // again brings back the same angle.
        v->SetViewRotation(TruncateToInt32(value), v->m_dViewRotation);
    } else if (double* field = GyzValueViewDouble(*v, id)) {
        *field = value;
    }
    // Ids of the range that name nothing have no setter.
    return 1;
}

}  // namespace

extern "C" {

// Sources are tried in a fixed order: engine settings, the record address, the snap reference, the
// view range, then the table. A result of 0 may be the value itself or mean a null document, an
// unknown id or a bad index; callers cannot tell these apart.
double GyzGetValue(GyzDocument* doc, int32_t id, int32_t index)
{
    // The lambda's return type is deduced, so each return has to be a double. A plain 0 among them
    // would not compile.
    return GyzGuarded<double>(0.0, 0, [&] {
        CTovwinDoc* d = GyzDocOf(doc);
        if (d == nullptr) return 0.0;
        double engineValue = 0.0;
        // Engine-wide values come first. If the engine does not deliver one, the search goes on
        // among the document's values.
        if (EngineEnvironIsValueId(id) && EngineEnvironGet(id, &engineValue)) return engineValue;
        // Has to stand before the view range test below, because 72 lies between 27 and 97 and
        // would be treated as a view value there.
        if (id == 72) {
            // The record array's address as a number (exact below 2^53);
            // a protected document's records are not handed out.
            if (d->m_bSecured || d->Records() == nullptr) return 0.0;
            return static_cast<double>(reinterpret_cast<uintptr_t>(d->Records()));
        }
        // The snaps' reference point.
        if (id >= 102 && id <= 104) return d->m_dSnapReference[id - 102];
        // The index argument is not used for ids in this range.
        if (id >= kGyzViewIdFirst && id <= kGyzViewIdLast) return GyzValueViewGet(*d, id);
        const GyzValueRow* row = GyzValueFind(id);
        // The index is checked before the next line uses it to form an address.
        if (d == nullptr || row == nullptr || !GyzValueIndexOk(row->index, index)) return 0.0;
        const void* field = row->at(*d, index);
        // A null field comes from the header ids 145 to 147 when the document has no header to
        // read from; they then read as 0.
        return field != nullptr ? GyzValueRead(*row, field) : 0.0;
    });
}

// Follows the getter's order, without the record address. Returns 0 for a null or secured
// document, a bad index or a missing view, and otherwise 1. A 1 does not prove that something
// changed, since read-only rows give it as well.
int32_t GyzSetValue(GyzDocument* doc, int32_t id, int32_t index, double value)
{
    return GyzGuarded<int32_t>(0, 0, [&] {
        CTovwinDoc* d = GyzDocOf(doc);
        // A secured document refuses each set, even of engine-wide values that are not stored in
        // it.
        if (d == nullptr || d->m_bSecured) return 0;
        if (EngineEnvironIsValueId(id) && EngineEnvironSet(id, value)) {
            // A new aperture gives the document's view its pick tolerance.
            CTovwinView* view = d->GetView();
            // Takes the aperture from the settings after the set, not from the argument. An
            // aperture of 5 with an inverse scale of 0.5 gives a tolerance of 2.5. This is worked
            // out once, with the scale the view has now.
            if (id == 101 && view != nullptr) view->m_dPickTolerance = engineSettings.m_nAperture * view->m_dInvScaleX;
            return 1;
        }
        if (id >= 102 && id <= 104) {
            // Both arrays get the value so that they agree; the getter reads only the first.
            d->m_dSnapReference[id - 102] = d->m_dSnapReferenceCopy[id - 102] = value;
            return 1;
        }
        // Must come before the table lookup below, since most view values have no row and would be
        // counted as done without being stored.
        if (id >= kGyzViewIdFirst && id <= kGyzViewIdLast) return GyzValueViewSet(*d, id, value);
        const GyzValueRow* row = GyzValueFind(id);
        // Stands before the index check, so a read-only row such as 18 gives 1 whatever the index
        // is.
        if (row == nullptr || !row->settable) return 1;  // nothing to set: callers count it done
        // For a settable value a bad index is a real failure: layer -1, for example, returns 0 and
        // nothing is written.
        if (!GyzValueIndexOk(row->index, index)) return 0;
        void* field = row->at(*d, index);
        if (field == nullptr) return 0;  // nowhere to keep it
        GyzValueWrite(*row, field, value);
        return 1;
    });
}

}  // extern "C"
