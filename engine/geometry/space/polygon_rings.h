// Reading the rings of polygon records (used by the routines of this room):
// which record holds the ring, its end points and its vertices.
#pragma once

#include "engine/records/record_cell.h"

namespace polygon_rings {

// The ring a polygon record stands for: a 3D polygon with holes its first
// 3D polyline, an extended polygon its first polyline, any other record
// itself.  Null when that is not a polyline or 3D polyline.
const Cgyz* ChooseRing(const Cgyz* record);
// The ring is closed (bit 0 of byte 17 of its head).
inline bool IsClosed(const Cgyz* ring) { return (CellU8(ring, 17) & 0x01) != 0; }

struct Point3 {
    double x, y, z;
};
inline Point3 Line3DStart(const Cgyz* cell) { return {CellF64(cell, 16), CellF64(cell, 24), CellF64(cell, 32)}; }
inline Point3 Line3DEnd(const Cgyz* cell) { return {CellF64(cell, 40), CellF64(cell, 48), CellF64(cell, 56)}; }

// Cells of the record (0 read as 1).
inline int Cells(const Cgyz* record) { return PrimCellCount(record); }

// The first line3d cell among cells 1 .. count - 1 of the record; null
// when there is none.
const Cgyz* FirstLine3D(const Cgyz* record);

}  // namespace polygon_rings
