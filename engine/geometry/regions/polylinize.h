// Joining loose lines, arcs and polylines into polyline records: elements
// whose end points meet within a tolerance are chained (reversed where
// needed), every chain is wrapped in a new polyline head, closed chains are
// marked and the new polylines can be given a fill.
//
// Flag bits (byte 1): 3 member of a polyline, 4 reversed arc, 5 taken (the
// work mark while chaining).
#pragma once

#include "engine/records/cell_array.h"
#include "engine/records/record_cell.h"

// Replaces the records of the array (count cells, an end cell may close
// them) by the polylines made of them: 1.  0 when a record is not a usable
// line, arc or polyline, when a chain's ends are not lines, circles or arcs,
// when a chain needs more cells than a head can count, or when memory is
// short; the array and its count are then exactly as they were.  Every
// element goes into exactly one polyline; chains start at free ends first.
int PolyLinizeRecords(CellArray* array, int* count, double tol, int fill_code, int fill_rgb, int store_closed);
// Chains untaken elements of the array from the point, nearest first, into
// out; the cells written (0 when none), -1 when the chain's first or last
// element is not a line, circle or arc.  Taken elements get bit 5.
int ChainRecordsFrom(Cgyz* cells, int count, double x, double y, double tol, uint8_t* closed, Cgyz* out);
// End points of a usable line, arc or polyline (validating it): 1, else 0.
int RecordEndPoints(Cgyz* rec, double* sx, double* sy, double* ex, double* ey);
// 0 open; 1 closed starting with a line; 2 closed starting with an arc; -1
// when the first or last element is not a line, circle or arc.
int ChainClosureKind(const Cgyz* cells, int first, int last, double tol);
int ReverseRecord(Cgyz* rec);
int ReversePolylineRecord(Cgyz* rec);
int SwapLineEnds(Cgyz* rec);
int ToggleArcDirection(Cgyz* rec);
int ValidateLineRecord(Cgyz* rec, int member);
int ValidateArcRecord(Cgyz* rec, int member);
int ValidatePolylineRecord(Cgyz* rec);
