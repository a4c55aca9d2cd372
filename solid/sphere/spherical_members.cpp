// Figures on the unit sphere: construction and classification.
#include "solid/geometry/coordinate_frame.h"
#include "solid/sphere/spherical.h"

// Shared by all figures and changeable at run time; GetHiddenPart sets it through a guard for the
// length of its call.
constinit Dif::CError CSpherical::Tolerance{6};

namespace {

double VectorTolerance() { return CVector::Tolerance.Get(2); }

bool Usable(const CVector& v) { return v.GetAbsolute() > VectorTolerance(); }

// Also true for opposite vectors and when either one is null.
bool Parallel(const CVector& a, const CVector& b) { return (a * b).GetAbsolute() <= VectorTolerance(); }

}  // namespace

CSpherical::CSpherical() : Type(kEmpty) {}

CSpherical::CSpherical(const CVector* start, const CVector* end, const CVector* axis) : Type(kEmpty) {
    SetMember(start, end, axis);
}

CSpherical::CSpherical(const CVector& start, const CVector& end, const CVector& axis) : Type(kEmpty) {
    SetMember(&start, &end, &axis);
}

// The copy of a whole circle gets End equal to Stt. Type is therefore copied, not derived: SetType
// would take such a copy for an arc.
CSpherical::CSpherical(const CSpherical& other)
    : Stt(other.Stt), End(other.IsWholeCircle() ? other.Stt : other.End), BiNormal(other.BiNormal),
      Type(other.Type) {}

CSpherical& CSpherical::operator=(const CSpherical& other) = default;

CSpherical::~CSpherical() = default;

// Null vectors stand for absent members, and the usable ones decide the figure. An argument that
// is missing or too short leaves the member as it was, so a second call on the same object builds
// on its old values.
void CSpherical::SetMember(const CVector* start, const CVector* end, const CVector* axis) {
    const double t = VectorTolerance();
    auto take = [t](CVector& member, const CVector* given) {
        if (given && given->GetAbsolute() > t) member = given->GetUnit();
    };
    take(Stt, start);
    take(End, end);
    take(BiNormal, axis);
    const bool s = Usable(Stt);
    const bool e = Usable(End);
    const bool a = Usable(BiNormal);
    const CVector zero;

    // The great arc from Stt to End, or a point when they are parallel.
    auto greatArc = [&]() {
        // Equal or opposite ends determine no plane, so only the point Stt is kept.
        if (Parallel(Stt, End)) {
            BiNormal = Stt;
            Stt = zero;
            End = zero;
        } else {
            BiNormal = (Stt * End).GetUnit();
        }
    };
    // The whole circle about BiNormal through p, or a point at p.
    auto circleThrough = [&](const CVector& p) {
        if (Parallel(BiNormal, p)) {
            BiNormal = p;
            Stt = zero;
        } else {
            Stt = p;
        }
        End = zero;
    };

    const int usable = (s ? 1 : 0) + (e ? 1 : 0) + (a ? 1 : 0);
    if (usable == 0) {
        Stt = End = BiNormal = zero;
    } else if (usable == 1) {
        // Just one of the three is not null, so the sum picks it; a point is stored in BiNormal.
        BiNormal = Stt + End + BiNormal;
        Stt = End = zero;
    } else if (s && e && !a) {
        greatArc();
    } else if (a && !(s && e)) {
        circleThrough(Stt + End);
    } else if ((End - Stt).GetAbsolute() <= t) {
        // Coinciding ends with an axis mean the full turn, not an arc of no length.
        circleThrough(Stt);
    } else if (getSign(BiNormal.GetInnerProduct(End - Stt), 1e-6) != 0) {
        // Both ends must lie in one plane square to the axis. An axis that does not fit is
        // replaced: for Stt = x, End = y and axis x the product is -1, and the great arc about z
        // results.
        greatArc();
    }
    SetType();
}

int CSpherical::SetType() {
    const int previous = Type;
    const double t = VectorTolerance();
    if (BiNormal.GetAbsolute() <= t) {
        Type = kEmpty;
    } else if (Stt.GetAbsolute() <= t) {
        Type = kPoint;
    } else {
        Type = End.GetAbsolute() <= t ? kCircle : kArc;
        // The plane passes through the sphere's centre, so the circle is a great one.
        if (getSign(BiNormal.GetInnerProduct(Stt), 1e-6) == 0) Type += kGreat;
    }
    return previous;
}

const CVector& CSpherical::GetEndPoint() const { return IsWholeCircle() ? Stt : End; }

// Type is not derived again, which holds as long as the change of frame keeps lengths and angles.
void CSpherical::IsTranslatedInto(const CCoodinate& frame) {
    const CVector zero;
    Stt = frame.translateIntoThis(Stt, zero);
    End = frame.translateIntoThis(End, zero);
    BiNormal = frame.translateIntoThis(BiNormal, zero);
}
