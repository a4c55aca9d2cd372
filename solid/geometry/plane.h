// CPlane: a plane, the XY plane of a coordinate frame; its normal is the
// frame's Z axis.
#pragma once

#include "solid/geometry/coordinate_frame.h"
#include "solid/geometry/line3.h"
#include "solid/base/solid_export.h"

class SOLIDCORE_API CPlane : public CCoodinate {
public:
    // Position codes of CheckPosition.
    static constexpr int kOnPlane = 1;
    static constexpr int kFront = 2;
    static constexpr int kBehind = 4;
    // Points (or parts) on both sides, see CombinePosition.
    static constexpr int kBothSides = 6;

    CPlane();  // the world XY plane
    CPlane(const CVector& o, const CCoodinate& frame);
    // Through three points, X along p1->p2, the points counter-clockwise
    // seen from the normal; raises "３点は一直線上" for points on one line.
    CPlane(const CVector& p1, const CVector& p2, const CVector& p3);
    CPlane(const CVector& o, const CVector& x, const CVector& y, const CVector& z);
    CPlane(const CCoodinate& frame);
    CPlane(const CPlane& other) = default;
    CPlane& operator=(const CPlane& other) = default;
    ~CPlane() override;

    const CVector& GetNormal() const { return z_axis; }
    // The local coordinates of p with z = 0 (mode 1), or the projected point
    // in world coordinates (any other mode).
    CVector projectOnThis(const CVector& p, int mode) const;
    // 2 in front (signed distance > 0.0005), 4 behind (< -0.0005), else 1.
    int CheckPosition(const CVector& p, double* distance) const;
    // Where the (unbounded) line meets the plane; raises "直線は平面に平行".
    CVector GetCrossingPoint(const CLine& l) const;
    // The common point of three planes; raises "２平面以上が平行".
    CVector getTripleCrossingPoint(const CPlane& b, const CPlane& c) const;
    // The line where two planes meet; raises "２平面が平行".
    CLine getIntersection(const CPlane& b) const;
};

// Folds the position code of one more part into the code of the whole:
// on the plane is neutral, equal codes stay, different ones give both sides.
inline int CombinePosition(int running, int code) {
    if (code == CPlane::kOnPlane) return running;
    if (running == CPlane::kOnPlane || running == code) return code;
    return CPlane::kBothSides;
}
