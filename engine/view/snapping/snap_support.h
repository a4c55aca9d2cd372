// What the snap finders share: the record type masks of the modes, the
// overlay clip test and the centroid of a 3D face.
#pragma once

#include <cstdint>

#include "engine/records/record_cell.h"

// Type masks of the nearest-record search (lines, circles, arcs, ellipses,
// elliptic arcs, polylines, 3D polylines, 3D lines, 3D holes; with texts).
constexpr int kSnapLineSet = 0x8601CE;
constexpr int kSnapLineSetTexts = 0x8E01DE;
// Circles, arcs, ellipses, elliptic arcs, polylines (with texts).
constexpr int kSnapCurveSet = 0x1CC;
constexpr int kSnapCurveSetTexts = 0x801DC;
// The line set without circles (the nearer end).
constexpr int kSnapLineSetNoCircles = 0x8601CA;
// 3D polylines and 3D holes (the face finders).
constexpr int kSnapFaces = 0x820000;

// A filter compared with 3 by its low 16 bits.
inline bool SnapFilterIsBoth(int filter) { return static_cast<int16_t>(filter) == 3; }

// Whether a point lies inside the closed five-point outline of a clipped
// overlay.
bool PointInOutline5(double x, double y, const double xs[5], const double ys[5]);

// The closed 3D polyline a face finder works on: the record itself, the
// child at the part offset of a package, the first child of a 3D hole;
// null for anything else or an open polyline.  count bounds the cells
// that may be read from rec.
const Cgyz* SnapFacePolyline(const Cgyz* rec, int sub);

// The centroid of a closed 3D polyline's face, computed in the coordinate
// plane its normal leans to most: 0 for a face without a normal or with no
// area in that plane.
int FaceCentroid(const Cgyz* face, double* x, double* y, double* z);
