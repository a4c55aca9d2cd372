// The triangle-method area table: a polygon divided into labelled
// triangles measured by base and height, drawn into the area-table
// workspace, and the table listing each triangle's formula and area in
// square metres, tsubo and jo with the total.
#pragma once

#include <string>
#include <vector>

#include "engine/records/record_cell.h"

class CTovwinDoc;
class SansyaWorkspace;
struct SANSYA_PARAM;

// Divides the closed polygon (count points, the last repeating the first;
// an open one is closed) into triangles, keeps those with an area, numbers
// their labels from work.m_nSansyaNumber and draws them.  The caller's
// arrays are not changed.  Returns the triangles kept; count below 3 (or
// a ring of fewer than three corners) gives none.
int MakeSansyaTriangles(SansyaWorkspace& work, CTovwinDoc& doc, const double* xs, const double* ys, int count,
                        const SANSYA_PARAM& param);

// The table as the cell text of the table builder (row 0 of empty width
// cells, the headings, one row per triangle, the total row); the total in
// square metres as shown goes into *total.  *columns receives the
// column count.
std::string BuildSansyaTableText(const SansyaWorkspace& work, const SANSYA_PARAM& param, int* columns,
                                 double* total);

// The whole run: resets the workspace, numbers from start_number, draws
// the triangles and builds the table as one package.  The drawing records
// stay owned by the workspace until the next run; the table records are a
// new block the caller frees with engine::FreeBlock.  Returns 0; a count
// below 3 is refused with -1 and nothing written.
int MakeSansyaKyuuseki(CTovwinDoc* doc, const double* xs, const double* ys, int count, const SANSYA_PARAM* param,
                       Cgyz** drawing, Cgyz** table, int* drawing_cells, int* table_cells, double* total);
