// CCone: cones and their sections with the ground plane.
#include "solid/geometry/cone.h"

#include <cmath>

#include "solid/base/angle_helpers.h"
#include "solid/base/engine_exception.h"
#include "solid/base/engine_messages.h"

CCone::CCone() : conic_type(ConicUnclassified), cone_angle(45.0), cos_angle(0.0), sin_angle(0.0) {
    cos_angle = std::cos(TranslateRadian(cone_angle));
    sin_angle = std::sin(TranslateRadian(cone_angle));
}

// Delegating first gives the angle, sine and cosine matching values, so they stay consistent if
// setConeAngle refuses the angle.
CCone::CCone(const CCoodinate& frame, double angle) : CCone() {
    CCoodinate::operator=(frame);
    setConeAngle(angle);
}

CCone::~CCone() = default;

int CCone::setConeAngle(double angle) {
    // The negated range test also refuses NaN, for which both comparisons are false.
    if (!(angle >= 0.0 && angle <= 90.0)) return 0;
    cone_angle = angle;
    cos_angle = std::cos(TranslateRadian(angle));
    sin_angle = std::sin(TranslateRadian(angle));
    // The section depends on the sine of the angle as well as on the frame, so a stored
    // classification no longer holds.
    conic_type = ConicUnclassified;
    return 1;
}

// The frame changers from here to the last Rotate share one pattern: reset the type, then forward.
// The qualified call is essential, as an unqualified one would call the same function again. The
// reset is unconditional, even for a move that could not alter the section, such as one parallel
// to the ground.
void CCone::setOrigin(const CVector& p) {
    conic_type = ConicUnclassified;
    CCoodinate::setOrigin(p);
}

void CCone::setOrigin(int mask, double value) {
    conic_type = ConicUnclassified;
    CCoodinate::setOrigin(mask, value);
}

void CCone::setX_Axis(const CVector& v) {
    conic_type = ConicUnclassified;
    CCoodinate::setX_Axis(v);
}

void CCone::setY_Axis(const CVector& v) {
    conic_type = ConicUnclassified;
    CCoodinate::setY_Axis(v);
}

void CCone::setZ_Axis(const CVector& v) {
    conic_type = ConicUnclassified;
    CCoodinate::setZ_Axis(v);
}

void CCone::setAxis(const CVector& x, const CVector& y, const CVector& z) {
    conic_type = ConicUnclassified;
    CCoodinate::setAxis(x, y, z);
}

void CCone::setCoodinate(const CVector& o, const CVector& x, const CVector& y, const CVector& z) {
    conic_type = ConicUnclassified;
    CCoodinate::setCoodinate(o, x, y, z);
}

void CCone::moveOrigin(int mode, CVector v) {
    conic_type = ConicUnclassified;
    CCoodinate::moveOrigin(mode, v);
}

void CCone::Rotate(const CVector& axis, double cos_a, double sin_a) {
    conic_type = ConicUnclassified;
    CCoodinate::Rotate(axis, cos_a, sin_a);
}

void CCone::Rotate(const CVector& axis, double degrees) {
    conic_type = ConicUnclassified;
    CCoodinate::Rotate(axis, degrees);
}

void CCone::Rotate(int which, double cos_a, double sin_a) {
    conic_type = ConicUnclassified;
    CCoodinate::Rotate(which, cos_a, sin_a);
}

void CCone::Rotate(int which, double degrees) {
    conic_type = ConicUnclassified;
    CCoodinate::Rotate(which, degrees);
}

int CCone::Rotate(int which, const CVector& target) {
    conic_type = ConicUnclassified;
    return CCoodinate::Rotate(which, target);
}

// Tilts the axis by the cone angle towards x at azimuth 0 and towards y at 90. The length is 1 as
// long as the frame's axes are orthonormal; getPosition relies on this to use t as a distance.
CVector CCone::getVector(double azimuth) const {
    const double a = TranslateRadian(azimuth);
    return z_axis * cos_angle + x_axis * (std::cos(a) * sin_angle) + y_axis * (std::sin(a) * sin_angle);
}

CVector CCone::getPosition(double azimuth, double t) const { return origin + getVector(azimuth) * t; }

CVector CCone::getPosition(double azimuth) const {
    const CVector v = getVector(azimuth);
    // Must come before the division: a horizontal generator has no single ground point.
    if (getSign(v.z, 1e-6) == 0) SOLID_RAISE(SolidText::kGeneratorHorizontal);
    // Solves origin.z + t * v.z = 0. An apex at (0, 0, -1) with 45 degrees and azimuth 0 gives t =
    // 1 / 0.7071 = 1.414 and the point (1, 0, 0).
    const double t = -origin.z / v.z;
    // A negative t would lie behind the apex. Values within 1e-6 of zero pass, so an apex on the
    // ground is its own ground point.
    if (getSign(t, 1e-6) == -1) SOLID_RAISE(SolidText::kGeneratorOutside);
    return origin + v * t;
}

int CCone::getPosition(const CVector& p, double* azimuth, double* distance) const {
    const double r = (p - origin).GetAbsolute();
    const CVector l = translateIntoThis(p);
    // On the surface, the height along the axis equals r times the cosine. With the apex at (0, 0,
    // -1) and 45 degrees, (0, 1, 0) gives 1.414 * 0.7071 = 1 and passes, while (0, 2, 0) gives
    // 1.58 against 1 and fails. On failure the outputs are left untouched; either pointer may be
    // null.
    if (getSign(r * cos_angle - l.z, 1e-6) != 0) return 0;
    if (distance) *distance = r;
    if (azimuth) *azimuth = TranslateDegree(std::atan2(l.y, l.x));
    return 1;
}

unsigned short CCone::checkConicType() {
    const double A = z_axis.z;
    const double s = sin_angle;
    // Positive when the apex is below the ground, because the sign is that of the ground's height
    // seen from the apex.
    const short g = getSign(-origin.z, 1e-6);
    unsigned short type = ConicUnclassified;
    // Picks by the sign of G: below, on, above the ground.
    auto by_g = [g](unsigned short below, unsigned short on, unsigned short above) {
        return g < 0 ? below : (g == 0 ? on : above);
    };
    if (getSign(A - 1.0, 1e-6) == 0)
        type = by_g(ConicNone, ConicApex, ConicCircle);
    else if (getSign(A - s, 1e-6) == 1)
        type = by_g(ConicNone, ConicApex, ConicEllipse);
    else if (getSign(A - s, 1e-6) == 0)
        type = by_g(ConicNone, ConicOneGenerator, ConicParabola);
    else if (getSign(A, 1e-6) >= 0 || getSign(A + s, 1e-6) == 1)
        type = g == 0 ? ConicTwoGenerators : ConicHyperbola;
    else if (getSign(A + s, 1e-6) == 0)
        type = by_g(ConicParabola, ConicOneGenerator, ConicNone);
    else if (getSign(A + 1.0, 1e-6) == 1)
        type = by_g(ConicEllipse, ConicApex, ConicNone);
    else
        type = by_g(ConicCircle, ConicApex, ConicNone);
    conic_type = type;
    return type;
}

// Looks for local vectors (X, Y, k) of unit length whose world z is zero. The outputs are cleared
// first, so a return of 0 or 1 leaves the unused ones as zero vectors.
int CCone::getAsymptote(CVector* first, CVector* second) const {
    if (first) *first = CVector();
    if (second) *second = CVector();
    const double a = x_axis.z;
    const double b = y_axis.z;
    const double c = z_axis.z;
    const double s = sin_angle;
    const double k = cos_angle;
    const double P = (a * a + b * b) * s;
    // P is the divisor below; it vanishes for a vertical axis or a cone angle of 0.
    if (getSign(P, 1e-6) == 0) return 0;
    // With orthonormal axes this equals s * s - c * c, so two solutions exist while the axis' rise
    // is smaller than s in size. A tilt of 60 with 45 degrees gives 0.5 - 0.25 = 0.25.
    const double D = s * s * (a * a + b * b) - k * k * c * c;
    const short sd = getSign(D, 1e-6);
    if (sd == -1) return 0;
    const double U = -c * k * a;
    const double V = -c * k * b;
    const CVector zero;
    if (sd == 1) {
        const double h = std::sqrt(D);
        // The zero origin makes these two results pure directions.
        if (first) *first = translateIntoWorld(CVector(s * (U - h * b) / P, s * (V + h * a) / P, k), zero);
        if (second) *second = translateIntoWorld(CVector(s * (U + h * b) / P, s * (V - h * a) / P, k), zero);
        return 2;
    }
    // Here the cone's origin is passed, so the single result is a point one unit from the apex,
    // not a direction.
    if (first) *first = translateIntoWorld(CVector(s * U / P, s * V / P, k), origin);
    return 1;
}
