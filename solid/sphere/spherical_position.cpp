// Figures on the unit sphere: a point against a closed outline, and turns
// between neighbouring figures of a path.
#include <cmath>

#include "solid/base/angle_helpers.h"
#include "solid/sphere/spherical.h"

namespace {

bool IsArc(int type) { return type == CSpherical::kArc || type == CSpherical::kArc + CSpherical::kGreat; }

bool IsWhole(int type) {
    return type == CSpherical::kCircle || type == CSpherical::kCircle + CSpherical::kGreat;
}

// The angle about the unit direction p from a to b, in [0, 2 pi).
double AngleAbout(const CVector& p, const CVector& a, const CVector& b) {
    // Removing the part along p leaves the directions as seen from p; p must be a unit vector.
    const CVector u = a - p * p.GetInnerProduct(a);
    const CVector w = b - p * p.GetInnerProduct(b);
    double angle = 0.0;
    u.GetAngle(w, &angle, p);
    if (angle < 0.0) angle += SolidTwoPi;
    return angle;
}

}  // namespace

// Tests the point held in BiNormal against a list ended by a kEmpty figure, which must be there
// because nothing else bounds the loop. The result 0 covers unusable lists as well as points the
// outline does not wind around.
int CSpherical::GetPosition(const CSpherical* list) const {
    if (!list) return 0;
    const CVector& p = BiNormal;
    if (IsWhole(list[0].Type)) return list[0].Include(p);
    int n = 0;
    for (; list[n].Type != kEmpty; ++n)
        if (!IsArc(list[n].Type)) return 0;
    if (n < 2) return 0;
    // Points on the outline are settled first, because at a corner the direction from p to that
    // corner is undefined.
    for (int k = 0; k < n; ++k) {
        if (list[k].Include(p) == 4 && list[k].IncludePointOf(p, nullptr) != 8) return 4;
    }
    double sum = 0.0;
    for (int k = 0; k < n; ++k) {
        const CSpherical& arc = list[k];
        double angle = AngleAbout(p, arc.Stt, arc.GetEndPoint());
        // Seen from its negative side an arc sweeps clockwise. Around the centre of a square of
        // great arcs each angle is then 270 - 360 = -90 degrees, and the sum of -360 gives 2.
        if (arc.Include(p) == 2) angle -= SolidTwoPi;
        sum += angle;
    }
    switch (getSign(sum, 1e-6)) {
    case 1: return 1;
    case -1: return 2;
    default: return 0;
    }
}

int CSpherical::GetTurnDirection(const CSpherical& next) const {
    if (!HasCircle() || !next.HasCircle()) return 0;
    const CVector& p = GetEndPoint();
    if (p != next.Stt) return 0;
    CVector t1;
    CVector t2;
    GetTangent(1.0, &t1);
    next.GetTangent(0.0, &t2);
    // Positive is a left turn seen from outside: at p = x, going from y to z, the product is 1.
    switch (getSign(p.GetInnerProduct(t1 * t2), 1e-6)) {
    case 1: return 1;
    case -1: return 2;
    default: break;
    }
    // The tangents are parallel here; with parallel axes too, the path either reverses (3) or runs
    // straight on (4).
    if ((BiNormal * next.BiNormal).GetAbsolute() <= CVector::Tolerance.Get(2))
        return getSign(t1.GetInnerProduct(t2), 1e-6) < 0 ? 3 : 4;
    const double axes = std::fabs(BiNormal.GetInnerProduct(next.BiNormal));
    const double there = std::fabs(p.GetInnerProduct(next.BiNormal));
    const double here = std::fabs(BiNormal.GetInnerProduct(p));
    return (getSign(axes - here, 1e-6) > 0 && getSign(there - here, 1e-6) > 0) ? 2 : 1;
}
