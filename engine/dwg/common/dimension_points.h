// The definition points of DWG and DXF dimensions and the engine's
// dimension records, both ways.
//
// The import makes a record of the points; the record fixes what the
// dimension measures and shows, but not every point the file gave: where
// along its dimension line a rotated dimension's point 10 lies, where along
// its arc an angle's arc point lies, where along their lines a two-line
// angle's four line ends lie, and which of a three-point angle's points
// came first.  Those are kept in spare words of the record's own cells
// (the arrow cell and the two extension cells), as numbers measured on the
// record's points (a fraction of the dimension line, of the arc's sweep, of
// an arm), so that a move, turn or scale of the record keeps them true.
// The export takes them only where the points they give make the record's
// points again; a record made or changed otherwise goes out by its own
// points.
#pragma once

#include "engine/records/record_cell.h"

struct DwgDimPoint {
    double x = 0, y = 0;
};

// The engine's shape of an angle: the arc from A to B (counter-clockwise)
// about E, the extension lines' origins C and D, and the extension lines
// the arc's ends need none of (dimension_flags::kNoExt1, kNoExt2).
struct DwgAngleShape {
    DwgDimPoint A, B, C, D, E;
    int extFlags = 0;
};

// The two rays of two lines (each given twice, both ways, from its start
// and from its end) between which the direction from the centre (cx, cy)
// to (ax, ay) lies: their arc ends at the radius of (ax, ay), the lines
// rewritten as those rays (base, tip).  0 when no pair of rays holds it.
int DwgOrderAngularRays(double cx, double cy, double ax, double ay, double line1[4], double line2[4], double* sx,
                        double* sy, double* ex, double* ey);
// The points p1, p2 seen from the centre at the radius of (ax, ay) as q1, q2,
// p1 and p2 (with q1 and q2) exchanged when (ax, ay) does not lie on the
// counter-clockwise arc from p1 to p2.  0 for a point at the centre.
int DwgOrderArcPoints(double cx, double cy, double ax, double ay, double* p1x, double* p1y, double* p2x, double* p2y,
                      double* q1x, double* q1y, double* q2x, double* q2y);

// A two-line angle of the lines 13-14 and 15-10 at the arc through 16.
// False when the lines do not meet or the rays cannot be ordered.
bool DwgTwoLineAngle(DwgDimPoint p13, DwgDimPoint p14, DwgDimPoint p15, DwgDimPoint p10, DwgDimPoint p16,
                     DwgAngleShape* shape);
// A three-point angle at the vertex 15 between 13 and 14, its arc through
// 10 (*exchanged: 13 and 14 became D and C).  False for a point at the
// vertex.
bool DwgThreePointAngle(DwgDimPoint p13, DwgDimPoint p14, DwgDimPoint p15, DwgDimPoint p10, DwgAngleShape* shape,
                        bool* exchanged);

// The definition points of a dimension as its file gave them.
struct DwgDimDefinition {
    DwgDimPoint p10, p13, p14, p15, p16;
};

// Keeps what the record of a dimension of the kind (the record's kind 1
// aligned, 2 rotated, 3 an angle with form 2 two lines or 5 three points)
// does not fix of its definition points, in the record's cells.
void DwgKeepDimensionPoints(Cgyz* dim, int form, const DwgDimDefinition& points);
// The definition points kept with the record, where they still give the
// record's points: a rotated or aligned dimension's 10, a two-line angle's
// 13, 14, 15, 10 and 16, a three-point angle's 13, 14, 15 and 10.  False
// when none are kept or they no longer fit the record.
bool DwgKeptDimensionPoints(const Cgyz* dim, int form, DwgDimDefinition* points);
