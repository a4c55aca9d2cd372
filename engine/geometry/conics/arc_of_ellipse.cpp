/*
 * Restricts an ellipse to a range of its parametric angle, and provides membership tests,
 * tangents, arc length and point filtering on that range. SetAngles wraps angles into the stored
 * range that Span and IsAngleWithin depend on. Queries from outside pass through ContainsAngle,
 * which wraps its argument the same way before the test. Length integrates the speeds that
 * SampleSpeeds tabulates along the span.
 */
#include "engine/geometry/conics/arc_of_ellipse.h"

#include <climits>
#include <cmath>

#include "engine/geometry/numeric/newton_cotes.h"
#include "engine/geometry/numeric/numeric_constants.h"
#include "engine/geometry/numeric/numeric_errors.h"
#include "engine/geometry/numeric/scalar_functions.h"

CArcOfEllipse::CArcOfEllipse(const CEllipseTT& ellipse, double start, double end) : CEllipseTT(ellipse)
{
    SetAngles(start, end);
}

CArcOfEllipse::CArcOfEllipse(const CArcOfEllipse& other) : CEllipseTT(other)
{
    SetAngles(other.StartAngle(), other.EndAngle());
}

CArcOfEllipse& CArcOfEllipse::operator=(const CArcOfEllipse& other)
{
    if (this != &other) {
        Assign(other);
        m_start = other.m_start;
        m_end = other.m_end;
    }
    return *this;
}

double CArcOfEllipse::Span() const
{
    // From 3pi/4 to -3pi/4 the difference is -3pi/2, so adding 2 pi gives the true span pi/2.
    return m_start < m_end ? m_end - m_start : m_end - m_start + kNumericTwoPi;
}

void CArcOfEllipse::SetAngles(double start, double end)
{
    // Tested before fmod, which would make the two ends of a full turn equal and raise the
    // zero-length error.
    if (SignTol(end - start - kNumericTwoPi, Epsilon) == 0) {
        m_start = -kNumericPi;
        m_end = kNumericPi;
        return;
    }
    double s = std::fmod(start, kNumericTwoPi), e = std::fmod(end, kNumericTwoPi);
    if (SignTol(e - s, Epsilon) == 0) ThrowNumeric(NumericError::ArcBecomesZero);
    if (s > kNumericPi) s -= kNumericTwoPi;
    if (s < -kNumericPi) s += kNumericTwoPi;
    if (e > kNumericPi) e -= kNumericTwoPi;
    if (e < -kNumericPi) e += kNumericTwoPi;
    // Ends can coincide only after wrapping: 3pi/2 and -pi/2 pass the test above, then both become
    // -pi/2 and are stored as the whole ellipse.
    if (SignTol(e - s, Epsilon) == 0) {
        m_start = -kNumericPi;
        m_end = kNumericPi;
    } else {
        m_start = s;
        m_end = e;
    }
}

// Expects t already in [-pi, pi] and compares the ends without a tolerance.
int CArcOfEllipse::IsAngleWithin(double t) const
{
    if (m_start < m_end) return m_start <= t && t <= m_end;
    return t >= m_start || t <= m_end;
}

int CArcOfEllipse::ContainsAngle(double t) const
{
    double r = std::fmod(t, kNumericTwoPi);
    if (r > kNumericPi) r -= kNumericTwoPi;
    if (r < -kNumericPi) r += kNumericTwoPi;
    return IsAngleWithin(r);
}

C2DV CArcOfEllipse::PointAtAngle(double t, int* on_arc) const
{
    if (on_arc) *on_arc = ContainsAngle(t);
    return PointAt(t);
}

// Rotates the derivative (-a sin t, b cos t) into world axes, so the result points towards
// increasing t.
C2DV CArcOfEllipse::UnitTangentAt(double t) const
{
    const double c = std::cos(Rotation()), s = std::sin(Rotation());
    const double x = -m_a * std::sin(t), y = m_b * std::cos(t);
    return C2DV(c * x - s * y, s * x + c * y).Unit();
}

C2DV CArcOfEllipse::TangentAtAngle(double t, int* on_arc) const
{
    if (on_arc) *on_arc = ContainsAngle(t);
    return UnitTangentAt(t);
}

double CArcOfEllipse::AngleOfPoint(const C2DV& point, int* on_arc) const
{
    const double t = ParamOfPoint(point);
    if (on_arc) *on_arc = ContainsAngle(t);
    return t;
}

double CArcOfEllipse::Length(int panels, int order) const
{
    if (panels < 1) ThrowNumeric(NumericError::ArcLengthPanels);
    // Only the low byte counts: 256 is rejected as 0, and 257 acts as 1.
    const int order_byte = static_cast<unsigned char>(order);
    if (order_byte == 0) ThrowNumeric(NumericError::ArcLengthOrder);
    // Sample counts that do not fit an int are as wrong as panels below 1.
    const long long count = static_cast<long long>(panels) * order_byte + 1;
    if (count > INT_MAX) ThrowNumeric(NumericError::ArcLengthPanels);
    CStatic1D<double> samples(static_cast<int>(count), 0.0);
    SampleSpeeds(samples);
    return CNewton_Cotes(order_byte).Integrate(samples);
}

void CArcOfEllipse::SampleSpeeds(CStatic1D<double>& samples) const
{
    const int n = samples.GetSize();
    if (n < 2) ThrowNumeric(NumericError::ArcLengthSamples);
    const double h = Span() / (n - 1);
    for (int i = 0; i < n; ++i) {
        // May run beyond pi on an arc that passes through it, which is harmless because sine and
        // cosine are periodic.
        const double t = m_start + i * h;
        const double c = std::cos(t), s = std::sin(t);
        samples.At(i) = h * std::sqrt(m_b * m_b * c * c + m_a * m_a * s * s);
    }
}

int CArcOfEllipse::IsOnArc(const C2DV& point) const
{
    // Classify comes first because ParamOfPoint answers for a point off the curve with the angle
    // of its nearest curve point.
    return Classify(point) == 0 && IsAngleWithin(ParamOfPoint(point));
}

void CArcOfEllipse::RemovePointsOffArc(C2DVList& list) const
{
    int i = 0;
    while (i < list.GetSize()) {
        if (IsOnArc(list.At(i))) {
            ++i;
            continue;
        }
        // The index stays put so that the point moved in is tested next; list order is not
        // preserved.
        list.At(i) = list.At(list.GetSize() - 1);
        list.SetSize(list.GetSize() - 1, C2DV(0, 0));
    }
}

void SetRotationKeepingArc(CArcOfEllipse& arc, double r)
{
    const double reduced = CEllipseTT::ReducedRotation(r);
    arc.SetRotation(reduced);
    // Exact comparison works since SetAngles stores these very constants for a whole ellipse.
    if (!std::isfinite(r) || (arc.StartAngle() == -kNumericPi && arc.EndAngle() == kNumericPi)) return;
    // The reduction moves the ellipse by a multiple of pi; an odd multiple
    // maps every parametric angle t to t + pi.
    const double turns = std::fabs(std::remainder((r - reduced) / kNumericPi, 2.0));
    // With r = 3pi/4 reduced to -pi/4, turns is 1 and an arc 0 to pi/2 becomes pi to -pi/2.
    if (turns > 0.5) arc.SetAngles(arc.StartAngle() + kNumericPi, arc.EndAngle() + kNumericPi);
}
