// Figures on the unit sphere: distances, angles, points and tangents.
#include "solid/base/angle_helpers.h"
#include "solid/sphere/spherical.h"
#include "solid/sphere/sphere_rotation.h"

// Returns 0 on success and 1 on failure, as do the other measures here. The distance is taken
// along the axis from the sphere's centre, not from the circle's plane.
int CSpherical::GetDistance(const CVector& v, double* out) const {
    double d = 0.0;
    const int failed = HasCircle() ? 0 : 1;
    if (!failed) d = BiNormal.GetInnerProduct(v);
    if (out) *out = d;
    return failed;
}

int CSpherical::GetDistance(double* out) const { return GetDistance(Stt, out); }

int CSpherical::GetDistanceFromOsculatingPlane(const CVector& v, double* out) const {
    return GetDistance(v - Stt, out);
}

int CSpherical::GetCenter(CVector* out) const {
    double d = 0.0;
    const int failed = GetDistance(&d);
    if (out) *out = failed ? CVector() : BiNormal * d;
    return failed;
}

// The vector from v straight to the axis, not normalised: for axis z and v = (0.6, 0, 0.8) it is
// (-0.6, 0, 0).
int CSpherical::GetPrincipalNormal(const CVector& v, CVector* out) const {
    const int failed = HasCircle() ? 0 : 1;
    if (out) *out = failed ? CVector() : BiNormal * BiNormal.GetInnerProduct(v) - v;
    return failed;
}

int CSpherical::GetRadian(const CVector& v, double* out) const {
    double a = 0.0;
    int failed = HasCircle() ? 0 : 1;
    if (!failed && v.GetAbsolute() <= CVector::Tolerance.Get(2)) failed = 1;
    if (!failed) {
        CVector from;
        CVector to;
        GetPrincipalNormal(Stt, &from);
        GetPrincipalNormal(v, &to);
        from.GetAngle(to, &a, BiNormal);
        // Angles count counter-clockwise from Stt, so -90 degrees becomes 270.
        if (a < 0.0) a += SolidTwoPi;
    }
    if (out) *out = a;
    return failed;
}

int CSpherical::GetRadian(double* out) const {
    if (!HasCircle()) {
        if (out) *out = 0.0;
        return 1;
    }
    // A circle's End is either null, on which GetRadian(v) fails, or a copy of Stt, which would
    // measure as no turn instead of a full one.
    if (IsWholeCircle()) {
        if (out) *out = SolidTwoPi;
        return 0;
    }
    return GetRadian(End, out);
}

// The result is not limited to 1: on an arc from 0 to 90 degrees the point at 270 has ratio 3.
// Clip relies on this to recognise crossings beyond the end.
int CSpherical::GetRatio(const CVector& v, double* out) const {
    double a = 0.0;
    double full = 0.0;
    if (GetRadian(v, &a) || GetRadian(&full)) {
        if (out) *out = 0.0;
        return 1;
    }
    if (out) *out = full > 0.0 ? a / full : 0.0;
    return 0;
}

int CSpherical::GetPoint(double ratio, CVector* out) const {
    double full = 0.0;
    if (GetRadian(&full)) {
        if (out) *out = CVector();
        return 1;
    }
    if (out) *out = SphereRotation::Turn(Stt, BiNormal, ratio * full);
    return 0;
}

int CSpherical::GetTangent(double ratio, CVector* out) const {
    CVector p;
    if (GetPoint(ratio, &p)) {
        if (out) *out = CVector();
        return 1;
    }
    const CVector t = BiNormal * p;
    // The product is as long as the circle's radius, hence the normalising; a point on the axis
    // has no tangent and gives the null vector.
    if (out) *out = t.GetAbsolute() > CVector::Tolerance.Get(2) ? t.GetUnit() : CVector();
    return 0;
}

// Only the angle about the axis is checked, not whether v lies in the circle's plane; GetPosition
// tests that with Include first.
int CSpherical::IncludePointOf(const CVector& v, double* ratio) const {
    double a = 0.0;
    double full = 0.0;
    if (GetRadian(v, &a) || GetRadian(&full)) {
        if (ratio) *ratio = 0.0;
        return 8;
    }
    if (ratio) *ratio = full > 0.0 ? a / full : 0.0;
    return CheckPointOnCircle(a, 0.0, full, Tolerance.Get());
}
