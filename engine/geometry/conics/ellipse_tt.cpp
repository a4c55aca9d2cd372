/*
 * Holds an ellipse as two semi-axes, a reduced rotation and a centre, and answers questions of
 * position and extent through the ellipse's own frame. SetAxes refuses tiny axes before storing
 * them, which the divisions by the axes elsewhere depend on. World points enter the frame by
 * ToLocal and curve points leave it by ToWorld. The corners, and the diagonals built on them,
 * evaluate PointAt at angles found by ParamOfTangentDirection, while Length is passed to an arc
 * running from -pi to pi.
 */
#include "engine/geometry/conics/ellipse_tt.h"

#include <algorithm>
#include <cmath>

#include "engine/geometry/conics/arc_of_ellipse.h"
#include "engine/geometry/numeric/numeric_constants.h"
#include "engine/geometry/numeric/numeric_errors.h"
#include "engine/geometry/numeric/scalar_functions.h"

CEllipseTT::CEllipseTT(double a, double b, double rotation, const C2DV& centre) : m_a(0.0), m_b(0.0)
{
    SetRotation(rotation);
    SetAxes(a, b);
    m_centre = centre;
}

// The rotation is read through the virtual Rotation(), so a derived source gives the value it
// reports, not the raw member.
CEllipseTT::CEllipseTT(const CEllipseTT& other)
    : m_a(other.m_a), m_b(other.m_b), m_rotation(other.Rotation()), m_centre(other.m_centre)
{
}

CEllipseTT& CEllipseTT::operator=(const CEllipseTT& other)
{
    Assign(other);
    return *this;
}

void CEllipseTT::Assign(const CEllipseTT& other)
{
    m_a = other.m_a;
    m_b = other.m_b;
    m_rotation = other.Rotation();
    m_centre = other.m_centre;
}

double CEllipseTT::Length(int panels, int order) const
{
    const CArcOfEllipse whole(*this, -kNumericPi, kNumericPi);
    return whole.Length(panels, order);
}

void CEllipseTT::SetAxes(double a, double b)
{
    if (a <= Epsilon8) ThrowNumeric(NumericError::MajorAxisZero);
    if (b <= Epsilon8) ThrowNumeric(NumericError::MinorAxisZero);
    m_a = a;
    m_b = b;
    // The value is already reduced and stays the same for this class; both calls are virtual, so
    // overrides take part when the axes change.
    SetRotation(Rotation());
}

double CEllipseTT::ReducedRotation(double r)
{
    // The remainder keeps the sign of r and lies within (-pi, pi), so one step of pi is enough: 3
    // pi/4 becomes -pi/4.
    double t = std::fmod(r, kNumericPi);
    if (t > kNumericHalfPi) t -= kNumericPi;
    if (t <= -kNumericHalfPi) t += kNumericPi;
    return t;
}

void CEllipseTT::SetRotation(double r) { m_rotation = ReducedRotation(r); }

void CEllipseTT::ToLocal(C2DV& point) const
{
    const double c = std::cos(Rotation()), s = std::sin(Rotation());
    // Both offsets are taken first, because point.x is overwritten before point.y is computed.
    const double x = point.x - m_centre.x, y = point.y - m_centre.y;
    point.x = c * x + s * y;
    point.y = -s * x + c * y;
}

void CEllipseTT::ToWorld(C2DV& point) const
{
    const double c = std::cos(Rotation()), s = std::sin(Rotation());
    const double x = point.x, y = point.y;
    point.x = c * x - s * y + m_centre.x;
    point.y = s * x + c * y + m_centre.y;
}

C2DV CEllipseTT::LocalOf(const C2DV& point) const
{
    C2DV p(point);
    ToLocal(p);
    return p;
}

C2DV CEllipseTT::WorldOf(const C2DV& point) const
{
    C2DV p(point);
    ToWorld(p);
    return p;
}

C2DV CEllipseTT::PointAt(double t) const { return WorldOf(C2DV(m_a * std::cos(t), m_b * std::sin(t))); }

double CEllipseTT::ParamOfTangentDirection(const C2DV& d) const
{
    const double c = std::cos(Rotation()), s = std::sin(Rotation());
    // In the local frame P'(t) is (-a sin t, b cos t). Setting it along the turned d makes sin t
    // proportional to -dx/a and cos t to dy/b; the length of d drops out.
    return std::atan2(-(c * d.x + s * d.y) / m_a, (c * d.y - s * d.x) / m_b);
}

C2DV CEllipseTT::MinCorner() const
{
    // With t running counter-clockwise, the tangent points down at the leftmost point and right at
    // the lowest one.
    return C2DV(PointAt(ParamOfTangentDirection(C2DV(0, -1))).x, PointAt(ParamOfTangentDirection(C2DV(1, 0))).y);
}

C2DV CEllipseTT::MaxCorner() const
{
    return C2DV(PointAt(ParamOfTangentDirection(C2DV(0, 1))).x, PointAt(ParamOfTangentDirection(C2DV(-1, 0))).y);
}

double CEllipseTT::ExtentDiagonalWith(const C2DV& point) const
{
    const C2DV lo = MinCorner(), hi = MaxCorner();
    const double dx = std::max(hi.x, point.x) - std::min(lo.x, point.x);
    const double dy = std::max(hi.y, point.y) - std::min(lo.y, point.y);
    return std::sqrt(dx * dx + dy * dy);
}

double CEllipseTT::ExtentDiagonalUnion(const CEllipseTT& other) const
{
    const C2DV lo = MinCorner(), hi = MaxCorner();
    const C2DV olo = other.MinCorner(), ohi = other.MaxCorner();
    const double dx = std::max(hi.x, ohi.x) - std::min(lo.x, olo.x);
    const double dy = std::max(hi.y, ohi.y) - std::min(lo.y, olo.y);
    return std::sqrt(dx * dx + dy * dy);
}

int CEllipseTT::Classify(const C2DV& point) const
{
    const C2DV p = LocalOf(point);
    // The tolerance applies to the equation's value, not to a distance: on a circle of radius 1000
    // it allows about 5e-6 either way.
    return SignTol(p.x * p.x / (m_a * m_a) - 1.0 + p.y * p.y / (m_b * m_b), Epsilon8);
}
