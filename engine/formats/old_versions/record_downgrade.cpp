// Records brought down to the form of an older archive version before it
// is written: the layer and colour maps of the version, then every record.
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/document/tovwin_doc.h"
#include "engine/formats/old_versions/old_version_records.h"
#include "engine/records/layouts/record_layouts.h"
#include "engine/records/record_walk.h"

namespace {

constexpr double kOldVersionJpegPixelsPerMetre = 2834.645669291339;  // 72 dots per inch

// Reads the flag that BuildOldLayerMap has refreshed through MarkUsedLayers; before that call the
// answer may be stale.
bool downgrade_layer_used(const CTovwinDoc& doc, int layer)
{
    return (doc.LayerEntry(layer)[layer_entry::kFlags] & kLayerInUse) != 0;
}

// The whole entry is copied, flags included, so copying a layer in use also marks the target as in
// use.
void downgrade_copy_layer(CTovwinDoc& doc, int from, int to)
{
    std::memcpy(doc.LayerEntry(to), doc.LayerEntry(from), kLayerEntryBytes);
}

void downgrade_mark_layer(CTovwinDoc& doc, int layer)
{
    doc.LayerEntry(layer)[layer_entry::kFlags] |= kLayerInUse;
}

// Packs the table bytes with the first one lowest: 255, 128, 0 gives 255 + 128 * 256 = 33023. An
// index outside the table gives 0, not an error.
int downgrade_colour_rgb(const CTovwinDoc& doc, int colour)
{
    if (colour < 0 || colour >= kColorTableEntries) return 0;
    const uint8_t* e = doc.ColorEntry(colour);
    return e[0] | (e[1] << 8) | (e[2] << 16);
}

// The fill rules at the record's fill fields.
void downgrade_fill(const CTovwinDoc& doc, int kind, const OldVersionMaps& maps, Cgyz* rec, int flagsOffset,
                    int indexOffset, int rgbOffset)
{
    // Taken once, before any write, because the branches below overwrite the index and RGB fields
    // and the last line clears the flags.
    const int f = PrimGetFillColor(rec);
    // Kind 3 keeps its fill codes and flags except for 258, which becomes index 253 with a white
    // RGB value.
    if (kind == 3) {
        if (f == 258) {
            SetCellU8(rec, flagsOffset,
                      static_cast<uint8_t>((CellU8(rec, flagsOffset) | 0x0C) & ~kFillSpecial));
            SetCellU8(rec, indexOffset, 253);
            SetCellI32(rec, rgbOffset, 0xFFFFFF);
        }
        return;
    }
    // Colours above the limit are kept as RGB instead of being mapped to a near index. With kind
    // 1, fill 40 becomes index 253 plus the table's RGB for 40, while fill 20 stays index 20.
    const int limit = kind == 1 ? 32 : 252;
    if (f == 0) {
        SetCellU8(rec, indexOffset, 0);
    } else if (f == 257) {
        SetCellU8(rec, indexOffset, 253);
    } else if (f == 258) {
        SetCellU8(rec, indexOffset, 253);
        SetCellI32(rec, rgbOffset, 0xFFFFFF);
    } else if (f > limit) {
        SetCellU8(rec, indexOffset, 253);
        SetCellI32(rec, rgbOffset, downgrade_colour_rgb(doc, f));
    } else {
        SetCellU8(rec, indexOffset, static_cast<uint8_t>(maps.colour[static_cast<std::size_t>(f)]));
    }
    // After this the index byte alone tells the fill, with 253 pointing to the RGB field, which is
    // the form upgrade_fill reads back.
    SetCellU8(rec, flagsOffset, static_cast<uint8_t>(CellU8(rec, flagsOffset) & ~(kFillOn | kFillRgb | kFillSpecial)));
}

void downgrade_attributes(int kind, const OldVersionMaps& maps, Cgyz* rec)
{
    // Kind 3 keeps its layers and colours.
    if (kind != 1 && kind != 2) return;
    PrimSetLayer(maps.layer[static_cast<std::size_t>(PrimGetLayer(rec))], rec);
    PrimSetColor(maps.colour[static_cast<std::size_t>(PrimGetColor(rec))], rec);
}

void downgrade_inner_cells(int kind, const OldVersionMaps& maps, Cgyz* cells, int index, int used)
{
    // Clamped to the used cells, since the count comes from the record and may run past them.
    const int end = std::min(index + PrimCellCount(cells + index), used);
    for (int j = index + 1; j < end; ++j) {
        const uint8_t t = PrimType(cells + j);
        // Cells with a type outside 1 to 63 are not heads and hold no layer or colour to map.
        if (t >= 1 && t <= 63) downgrade_attributes(kind, maps, cells + j);
    }
}

// A spline definition's control values written into its cells as
// consecutive segments.
void downgrade_spline(CTovwinDoc& doc, Cgyz* cells, int index, int used)
{
    Cgyz* rec = cells + index;
    // The solver walks the record's own cells: a count that runs past the
    // array is not solved.
    const int count = PrimCellCount(rec);
    if (count > used - index) return;
    std::vector<double> xs(static_cast<std::size_t>(count) + 10), ys(xs.size());
    int n = 0;
    doc.SolveSplineControls(rec, &n, xs.data(), ys.data());
    // The arrays have ten entries more than the record has cells; n is held to that size before it
    // serves as a bound.
    n = std::min(n, static_cast<int>(xs.size()));
    // Each segment joins point i to point i + 1, so 5 points fill 4 cells, and no cell past the
    // record's own count is written.
    for (int i = 0; i + 1 < n && 1 + i < count; ++i) {
        Cgyz* c = rec + 1 + i;
        SetCellF64(c, 16, xs[static_cast<std::size_t>(i)]);
        SetCellF64(c, 24, ys[static_cast<std::size_t>(i)]);
        SetCellF64(c, 32, xs[static_cast<std::size_t>(i) + 1]);
        SetCellF64(c, 40, ys[static_cast<std::size_t>(i) + 1]);
    }
    // With this bit cleared, the test in DowngradeOldRecord no longer takes the polyline for an
    // unsolved spline.
    SetCellU8(rec, 17, static_cast<uint8_t>(CellU8(rec, 17) & ~0x10));
}

// The highest layer of hi..lo (downwards) not in use, or -1.
int downgrade_free_down(const CTovwinDoc& doc, int hi, int lo)
{
    for (int l = hi; l >= lo; --l)
        if (!downgrade_layer_used(doc, l)) return l;
    return -1;
}

}  // namespace

void BuildOldLayerMap(CTovwinDoc& doc, int kind, OldVersionMaps& maps)
{
    for (int l = 0; l < 512; ++l) maps.layer[static_cast<std::size_t>(l)] = l;
    doc.MarkUsedLayers(1);
    if (kind == 1) {
        // Layer 0 moves to the highest free layer: with 200 and 199 in use it goes to 198. When
        // none is free it shares 200, whose entry is left as it was.
        int target = downgrade_free_down(doc, 200, 1);
        if (target > 0) {
            if (downgrade_layer_used(doc, 0)) downgrade_copy_layer(doc, 0, target);
        } else {
            target = 200;
        }
        maps.layer[0] = target;
        // Needed when layer 0 is unused: nothing was copied then, and the loop below could hand
        // the same target to another layer.
        downgrade_mark_layer(doc, target);
        for (int from = 201; from <= 256; ++from) {
            if (!downgrade_layer_used(doc, from)) continue;
            int to = -1;
            for (int l = 1; l <= 200; ++l)
                if (!downgrade_layer_used(doc, l)) {
                    to = l;
                    break;
                }
            // With 1 to 200 all taken, the remaining high layers merge into 199 and their own
            // entries are not carried over.
            if (to < 0) {
                maps.layer[static_cast<std::size_t>(from)] = 199;
                continue;
            }
            maps.layer[static_cast<std::size_t>(from)] = to;
            // The copied in-use flag keeps the next search from choosing this layer again.
            downgrade_copy_layer(doc, from, to);
        }
    } else if (kind == 2) {
        int zero = downgrade_free_down(doc, 255, 1);
        if (zero > 0) {
            if (downgrade_layer_used(doc, 0)) downgrade_copy_layer(doc, 0, zero);
        } else {
            zero = 255;
        }
        maps.layer[0] = zero;
        // Starts below zero's layer, which may still look free if layer 0 was unused. With zero at
        // 254, the search for layer 256 begins at 253.
        int top = zero > 1 ? downgrade_free_down(doc, zero - 1, 1) : -1;
        if (top > 0) {
            if (downgrade_layer_used(doc, 256)) downgrade_copy_layer(doc, 256, top);
        } else {
            top = 255;
        }
        maps.layer[256] = top;
    }
}

void BuildOldColourMap(const CTovwinDoc& doc, int kind, OldVersionMaps& maps)
{
    for (int c = 0; c < 258; ++c) maps.colour[static_cast<std::size_t>(c)] = c;
    if (kind == 1) {
        // Colours 0 to 32 and 257 keep their numbers.
        for (int c = 33; c <= 256; ++c)
            maps.colour[static_cast<std::size_t>(c)] =
                NearestColour(doc, static_cast<uint32_t>(downgrade_colour_rgb(doc, c)), 1, 32);
    } else if (kind == 2) {
        // 253 to 256 fold onto 249 to 252, so two colours can end up sharing an index.
        for (int c = 253; c <= 256; ++c) maps.colour[static_cast<std::size_t>(c)] = c - 4;
    }
}

// Converts one record in place and calls itself for package members. Types outside 1 to 63 are
// left untouched.
void DowngradeOldRecord(CTovwinDoc& doc, int kind, const OldVersionMaps& maps, Cgyz* cells, int index, int used)
{
    Cgyz* rec = cells + index;
    const uint8_t type = PrimType(rec);
    if (type < 1 || type > 63) return;
    downgrade_attributes(kind, maps, rec);
    switch (type) {
    case kPrimCircle:
    case kPrimEllipse:
        if (index + 1 < used) downgrade_fill(doc, kind, maps, rec, 115, 112, 116);
        break;
    case kPrimPolyline:
        // These offsets lie in the head cell, so no following cell is required here.
        downgrade_fill(doc, kind, maps, rec, 17, 18, 24);
        if ((kind == 1 || kind == 2) && CellU8(rec, polyline_record::kKind) == 3 &&
            (CellU8(rec, polyline_record::kFlags) & 0x10))
            downgrade_spline(doc, cells, index, used);
        downgrade_inner_cells(kind, maps, cells, index, used);
        break;
    case kPrimExtPoly:
    case kPrimPolyline3D:
    case kPrimHole3D:
    case kPrimDimension:
    case kPrimLeader: downgrade_inner_cells(kind, maps, cells, index, used); break;
    case kPrimImage: {
        // A picture whose cells run past the used ones is not whole: its
        // paths are not read from beyond them.
        if ((kind != 1 && kind != 2) || index + 2 >= used || PrimCellCount(rec) > used - index) break;
        int w = 0, h = 0, xres = 0, yres = 0;
        if (!OldVersionJpegBitmap(doc, rec, &w, &h, &xres, &yres)) break;
        // The file's resolution only decides whether a scale is written; the value assumes 72 dots
        // per inch. Width 100 over 1000 pixels at m_dScale 1 gives 0.1 * 2834.65 / 1000, about
        // 0.283.
        const double width = CellF64(rec, image_record::kWidth), height = CellF64(rec, image_record::kHeight);
        if (width != 0 && xres > 0)
            SetCellF64(rec, image_record::kScaleX, width / w * doc.m_dScale * kOldVersionJpegPixelsPerMetre / 1000.0);
        if (height != 0 && yres > 0)
            SetCellF64(rec, image_record::kScaleY, height / h * doc.m_dScale * kOldVersionJpegPixelsPerMetre / 1000.0);
        break;
    }
    case kPrimPackage: {
        // Each member stepped over by the count its conversion left it.
        const int end = std::min(index + PrimCellCount(rec), used);
        // Members get the package's end as their limit, so a nested count cannot reach past the
        // package.
        for (auto& r : WalkLive(cells, index + 1, end).AtPastEnd(PastEnd::MeetLast))
            DowngradeOldRecord(doc, kind, maps, cells, r.at, end);
        break;
    }
    default: break;
    }
}

// Works on the open document itself: its layer table, records and block definitions are changed,
// not a copy.
int ConvertForSaveVersion(CTovwinDoc& doc, int kind)
{
    OldVersionMaps maps;
    // Both maps must be complete before the first record is converted; the blocks then share them,
    // so a layer gets the same number everywhere.
    BuildOldLayerMap(doc, kind, maps);
    BuildOldColourMap(doc, kind, maps);
    Cgyz* a = doc.Records();
    const int used = doc.m_nUsedCells;
    for (auto& r : WalkLive(a, 0, used).AtPastEnd(PastEnd::MeetLast))
        DowngradeOldRecord(doc, kind, maps, a, r.at, used);
    for (int b = 0; b < doc.m_nBlocks; ++b) {
        BlockDefinition& def = doc.m_Blocks[b];
        Cgyz* cells = def.Records();
        const int n = std::min(def.Used(), def.Capacity());
        for (auto& r : WalkLive(cells, 0, n).AtPastEnd(PastEnd::MeetLast))
            DowngradeOldRecord(doc, kind, maps, cells, r.at, n);
    }
    return 1;
}
