// Extended polygons (an outer loop and hole loops of lines and arcs) with a
// thickness shown as solid slabs: one package of 3D faces, a side face for
// every edge of every loop, and a top and a bottom cap.  The outer loop
// runs counter-clockwise and the holes clockwise seen from the extrusion's
// top; the bottom cap faces the other way.
#pragma once

#include "engine/records/cell_array.h"
#include "engine/records/record_cell.h"

class CGyzBuf;

// The most cells an extrusion may hold; beyond it the extrusion fails.
constexpr int kExtrusionCellLimit = 65000;

// The record extruded by height along the direction (caps: a top and a
// bottom cap): an area whose count is its cells, or an empty area when the
// record cannot be extruded, memory is short or the cells would pass the
// limit.  The source is not changed.
RecordArea ExtrudeRecords(const Cgyz* source, int* count, double height, const double direction[3], int caps);

// The per-type step: an extended polygon, or a line as one side face, is
// appended to the area; 1, or 0 on failure.
int ExtrudeRecordDispatch(const Cgyz* source, RecordArea& area, const double vector[3], int caps);
int ExtrudeExtPolygon(const Cgyz* poly, RecordArea& area, const double vector[3], int caps);
// The side face of a line: a closed 3D polyline of four 3D lines from its
// start along the line, up by the vector, back and down.
int ExtrudeLineFace(const Cgyz* line, RecordArea& area, const double vector[3]);
// The two caps of a working polygon (its head, then its loops as polylines
// of lines): the top moved by the vector, the bottom's loops reversed.
int BuildExtrusionCaps(const CGyzBuf& work, const Cgyz* poly, RecordArea& area, const double vector[3]);

// Gives the document's neighbours the region extrusion (the engine view's
// installer calls it).
void InstallViewExtrusionHooks();
