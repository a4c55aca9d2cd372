// Moving, rotating and scaling engine records in place, with every
// coordinate, height, angle and size their type carries (record_fields.h
// lists where), over single records and whole arrays; reversing paths.
//
// Angles are degrees, counter-clockwise, and every angle that changes is
// normalised to 0..360.  Overlays (24) change only while the application's
// overlay editing is on.  Array walks act on drawable heads (types 1..63),
// stop at the end marker or after the given cells, and step by the cell
// count (continuation cells and a count of 0 step by one).
#pragma once

#include "engine/records/record_cell.h"

void PrimMove(Cgyz* rec, double dx, double dy, double dz);
// About (cx, cy); cz is not used; c and s are the angle's cosine and sine.
void PrimRotate(Cgyz* rec, double cx, double cy, double cz, double angle, double c, double s);
// About the axes through the centre parallel to x, y and z.
void PrimRotate3DX(Cgyz* rec, double cx, double cy, double cz, double angle, double c, double s);
void PrimRotate3DY(Cgyz* rec, double cx, double cy, double cz, double angle, double c, double s);
void PrimRotate3DZ(Cgyz* rec, double cx, double cy, double cz, double angle, double c, double s);
// About (cx, cy, cz).  keep: texts, dimension texts and arrowheads with
// paper sizes keep their sizes.  exact: circles and arcs under unequal
// factors become ellipses and elliptic arcs.
void PrimScale(Cgyz* rec, double cx, double cy, double cz, double sx, double sy, double sz, int keep, int exact);

void PrimArrayMove(Cgyz* cells, int count, double dx, double dy, double dz);
void PrimArrayRotate(Cgyz* cells, int count, double cx, double cy, double cz, double angle, double c, double s);
void PrimArrayRotateDeg(Cgyz* cells, int count, double cx, double cy, double cz, double angle);
void PrimArrayRotateX(Cgyz* cells, int count, double cx, double cy, double cz, double angle, double c, double s);
void PrimArrayRotateY(Cgyz* cells, int count, double cx, double cy, double cz, double angle, double c, double s);
void PrimArrayRotateZ(Cgyz* cells, int count, double cx, double cy, double cz, double angle, double c, double s);
void PrimArrayScale(Cgyz* cells, int count, double cx, double cy, double cz, double sx, double sy, double sz, int keep,
                    int exact);

// Reverses a polyline (10), 3D polyline (18) or path form (58): members in
// the opposite order, each running the other way; members of other kinds
// are dropped and the freed cells become deleted cells.  Extended polygons
// (12, 59) and 3D faces (22) reverse each of their paths.  1 when done; 0
// for other types or when memory is short (the record then unchanged).
int PrimReverse(Cgyz* rec);

// Sets (on) or clears the bits in byte 1 of every head of the array; 0.
int PrimArraySetFlags(Cgyz* cells, int count, int bits, int on);
int PrimHasFlag(const Cgyz* rec, int bits);
// The nearest package head before the index whose cells reach past it; -1
// when none or the index is negative.
int FindEnclosingPackage(const Cgyz* cells, int index);

// The curve forms of PrimScale about (cx, cy); each returns 1.
int ScaleCircleRecord(Cgyz* rec, double cx, double cy, double sx, double sy);
int ScaleArcRecord(Cgyz* rec, double cx, double cy, double sx, double sy);
int ScaleEllipseRecord(Cgyz* rec, double cx, double cy, double sx, double sy);
int ScaleEllipticArcRecord(Cgyz* rec, double cx, double cy, double sx, double sy);
// Texts scaled with their frames and fit boxes, mirrored texts keeping
// their reading direction; returns 1.
int ScaleTextRecord(Cgyz* rec, double cx, double cy, double sx, double sy, int keep);
// The radii and rotation of an ellipse after scaling by (sx, sy).
void ScaleEllipseAxes(double* rx, double* ry, double* rotation, double sx, double sy);
// The ellipse inscribed in the parallelogram with edges (a, 0) and (c, b):
// its radii and the direction of the first; 0 when a^2 + b^2 + c^2 is below
// 1e-7, else 1.
int EllipseFromParallelogram(double a, double b, double c, double* r1, double* r2, double* angle);
