// The true colour of a record's outline, beside its colour number: a DXF
// or DWG figure's true colour where the record has a field for it (circles,
// arcs, ellipses and elliptic arcs in their second cell, polylines and 3D
// polylines in the head; a line's one cell has no room).  The colour number
// keeps the nearest index colour, which every reader of the records draws;
// the DXF and DWG export writes the true colour beside it.  The field holds
// 0x01BBGGRR (the byte order of the fill colours with a mark above it), 0
// for none, and the colour byte the true colour came with: a colour set
// afterwards no longer matches it, and the record then goes out in its
// colour number alone.
#pragma once

#include <cstdint>

#include "engine/records/layouts/circle_record_layout.h"
#include "engine/records/layouts/ellipse_record_layout.h"
#include "engine/records/layouts/polyline_record_layout.h"

inline constexpr int32_t kOutlineRgbHeld = 0x01000000;

// The field of the record's outline colour (its colour byte follows it at
// the next word), or -1 for a type without one (or a record cut shorter
// than its cells).
inline int OutlineRgbOffset(const Cgyz* rec)
{
    static_assert(circle_record::kOutlineRgbColor == circle_record::kOutlineRgb + 4 &&
                  ellipse_record::kOutlineRgbColor == ellipse_record::kOutlineRgb + 4 &&
                  polyline_record::kOutlineRgbColor == polyline_record::kOutlineRgb + 4);
    switch (PrimType(rec)) {
    case kPrimCircle:
    case kPrimArc:
        return PrimCellCount(rec) >= circle_record::kCells ? static_cast<int>(circle_record::kOutlineRgb) : -1;
    case kPrimEllipse:
    case kPrimEArc:
        return PrimCellCount(rec) >= ellipse_record::kCells ? static_cast<int>(ellipse_record::kOutlineRgb) : -1;
    case kPrimPolyline:
        return polyline_record::kOutlineRgb;
    case kPrimPolyline3D:
        return polyline3d_record::kOutlineRgb;
    default:
        return -1;
    }
}

// The outline's true colour as 0x00BBGGRR; false when the record holds none
// or its colour is no longer the one the true colour came with.
inline bool RecordOutlineRgb(const Cgyz* rec, int32_t* bgr)
{
    const int at = OutlineRgbOffset(rec);
    if (at < 0) return false;
    const int32_t v = CellI32(rec, at);
    if ((v & kOutlineRgbHeld) == 0 || CellU8(rec, at + 4) != CellU8(rec, kCellColor)) return false;
    *bgr = v & 0xFFFFFF;
    return true;
}

// Keeps the true colour (0x00BBGGRR) beside the record's colour as it is;
// false when the record has no place.
inline bool SetRecordOutlineRgb(Cgyz* rec, int32_t bgr)
{
    const int at = OutlineRgbOffset(rec);
    if (at < 0) return false;
    SetCellI32(rec, at, kOutlineRgbHeld | (bgr & 0xFFFFFF));
    SetCellU8(rec, at + 4, CellU8(rec, kCellColor));
    return true;
}
