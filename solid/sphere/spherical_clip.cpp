// Figures on the unit sphere: clipping by the plane of a circle.
#include <utility>

#include "solid/base/angle_helpers.h"
#include "solid/sphere/sphere_rotation.h"
#include "solid/sphere/spherical.h"

namespace {

// -1, 0 or 1 from a side code of Include (2 negative, 4 on, 1 positive).
int SignOfSide(int side) { return side == 1 ? 1 : (side == 2 ? -1 : 0); }

// Strictly less by more than 1e-6, so a crossing that falls on the arc's end, ratio 1 up to
// rounding, does not count as one before it.
bool Below(double ratio, double limit) { return getSign(ratio - limit, 1e-6) < 0; }

}  // namespace

int CSpherical::Include(const CVector& v) const {
    if (!HasCircle()) return 0;
    // The plane passes through Stt with BiNormal as its normal, so the product is the signed
    // distance of v from it.
    switch (getSign(BiNormal.GetInnerProduct(v - Stt), 1e-6)) {
    case 1: return 1;
    case -1: return 2;
    default: return 4;
    }
}

int CSpherical::Include(const CSpherical& f) const {
    if (f.Type == kEmpty) return 0;
    if (f.Type == kPoint) return Include(f.BiNormal);
    const int side = Include(f.Stt);
    if (side != 4) return side;
    // With Stt on the plane, the opposite point of the figure's circle decides. This speaks for
    // the whole figure only if its circle does not cross the plane, which the clippers check
    // first.
    return Include(SphereRotation::Turn(f.Stt, f.BiNormal, SolidPi));
}

// The members are set directly because SetMember would read coinciding ends as a whole circle.
CSpherical CSpherical::MakeArcPart(const CSpherical& a, const CVector& p, const CVector& q) {
    CSpherical part;
    part.Stt = p;
    part.End = q;
    part.BiNormal = a.BiNormal;
    part.SetType();
    return part;
}

int CSpherical::Clip(const CSpherical& a, CSpherical* b, CSpherical* c) const {
    const CSpherical figure(a);  // a may be *b or *c
    CSpherical ignored;
    // A caller may pass null for a part it does not want; the returned count still includes that
    // part.
    if (!b) b = &ignored;
    if (!c) c = &ignored;
    *b = CSpherical();
    *c = CSpherical();
    if (!HasCircle()) return 0;
    switch (figure.Type) {
    case kPoint: return ClipPointOf(figure, b);
    case kCircle:
    case kCircle + kGreat: return ClipCircleOf(figure, b);
    case kArc:
    case kArc + kGreat: return ClipArcOf(figure, b, c);
    default: return 0;
    }
}

int CSpherical::ClipPointOf(const CSpherical& a, CSpherical* b) const {
    if (Include(a) != 1) return 0;
    *b = a;
    return 1;
}

int CSpherical::ClipCircleOf(const CSpherical& a, CSpherical* b) const {
    CVector c1;
    CVector c2;
    if (a.GetCrossPoint(*this, &c1, &c2) != 2) {
        if (Include(a) != 1) return 0;
        *b = a;
        return 1;
    }
    double r1 = 0.0;
    double r2 = 0.0;
    a.GetRatio(c1, &r1);
    a.GetRatio(c2, &r2);
    if (r1 > r2) {
        std::swap(r1, r2);
        std::swap(c1, c2);
    }
    // The point halfway between the crossings tells which half to keep. For the equator started at
    // longitude 0 and the side x > 0, the ratios are 0.25 and 0.75; the middle, at 180 degrees, is
    // outside, so the part runs from 270 to 90.
    CVector middle;
    a.GetPoint((r1 + r2) / 2.0, &middle);
    *b = Include(middle) == 1 ? MakeArcPart(a, c1, c2) : MakeArcPart(a, c2, c1);
    return 1;
}

int CSpherical::ClipArcOf(const CSpherical& a, CSpherical* b, CSpherical* c) const {
    CVector c1;
    CVector c2;
    if (a.GetCrossPoint(*this, &c1, &c2) != 2) {
        if (Include(a) != 1) return 0;
        *b = a;
        return 1;
    }
    double r1 = 0.0;
    double r2 = 0.0;
    // Ratios are fractions of the arc's own length and exceed 1 for crossings beyond its end: on
    // the arc from 30 to 60 the crossing at 90 has ratio 60 / 30 = 2.
    a.GetRatio(c1, &r1);
    a.GetRatio(c2, &r2);
    if (r1 > r2) {
        std::swap(r1, r2);
        std::swap(c1, c2);
    }
    // These refer into a, so a must not be the object behind b or c; Clip passes its own copy.
    const CVector& start = a.Stt;
    const CVector& end = a.GetEndPoint();
    const int s1 = SignOfSide(Include(start));
    const int s2 = SignOfSide(Include(end));
    // Each pair of sides gets its own value from -4 to 4; inside then outside is 3 - 1 = 2.
    switch (s1 * 3 + s2) {
    case 0: {  // both ends on the plane
        CVector middle;
        a.GetPoint((r1 + r2) / 2.0, &middle);
        if (Include(middle) != 1) return 0;
        *b = a;
        return 1;
    }
    case 1:  // start on the plane, end inside
        *b = Below(r2, 1.0) ? MakeArcPart(a, c2, end) : a;
        return 1;
    case 2:  // start inside, end outside
        *b = MakeArcPart(a, start, c1);
        return 1;
    case 3:  // start inside, end on the plane
        *b = Below(r1, 1.0) ? MakeArcPart(a, start, c1) : a;
        return 1;
    case 4:  // both inside
        // As r1 <= r2, an r1 not below 1 means that neither crossing comes before the end. From 60
        // to 30, 330 degrees long, the ratios are 30 / 330 and 210 / 330, which leaves 60 to 90
        // and 270 to 30.
        if (!Below(r1, 1.0)) {
            *b = a;
            return 1;
        }
        *b = MakeArcPart(a, start, c1);
        *c = MakeArcPart(a, c2, end);
        return 2;
    case -1:  // start on the plane, end outside
        if (!Below(r2, 1.0)) return 0;
        *b = MakeArcPart(a, start, c2);
        return 1;
    case -2:  // start outside, end inside
        *b = MakeArcPart(a, c1, end);
        return 1;
    case -3:  // start outside, end on the plane
        if (!Below(r1, 1.0)) return 0;
        *b = MakeArcPart(a, c1, end);
        return 1;
    case -4:  // both outside
        if (!Below(r1, 1.0)) return 0;
        *b = MakeArcPart(a, c1, c2);
        return 1;
    default: return 0;
    }
}
