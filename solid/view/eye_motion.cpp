// CEye: turning and moving the eye and the gaze point by keyboard-sized
// steps, and placing both points.
#include <cmath>

#include "solid/base/angle_helpers.h"
#include "solid/base/tolerance.h"
#include "solid/view/view_eye.h"

namespace {

// Lengths below this count as zero: eye and gaze point must stay apart.
double ZeroLength() { return CVector::Tolerance.Get(2); }

// True when the direction has no horizontal part to take an azimuth from.
bool Vertical(const CVector& r) {
    // The unit vector makes this a test of direction, not length: (0, 0, 5) and (0, 0, 0.1) both
    // count as vertical, while (0.001, 0, 1) does not.
    const CVector u = r.GetUnit();
    return std::sqrt(u.x * u.x + u.y * u.y) <= 1e-6;
}

}  // namespace

void CEye::rotateOriginPoint(int a, int b, int c) {
    const double step = AngleIncrement();
    setEyePolerCoodinate(Azimuth + a * step, Incline + b * step, Bank + c * step);
}

// The angle setter swings the eye about the gaze point. Hence the negated steps, and the shift
// that carries both points back until the eye is where it started; the offset between them, and so
// the distance, is untouched.
void CEye::rotateGazingPoint(int a, int b, int c) {
    const double step = AngleIncrement();
    // Must be read before the angles are set, which overwrites origin.
    const CVector eye = origin;
    setEyePolerCoodinate(Azimuth - a * step, Incline - b * step, Bank - c * step);
    const CVector shift = eye - origin;
    Gazing += shift;
    origin += shift;
}

// Here r runs from the gaze point to the eye. A central eye takes over its length as the distance;
// a parallel eye uses only its direction, so r = (3, -10, 0) with distance 10 leaves the distance
// at 10, not 10.44.
void CEye::RebuildFromDirection(const CVector& r, bool central) {
    double azimuth = 0.0;
    double elevation = 0.0;
    r.MakePolarData(nullptr, &azimuth, &elevation, 1);
    double azimuth_degrees = TranslateDegree(azimuth);
    if (central) {
        Distance = r.GetAbsolute();
        // Straight above or below the gaze point the direction has no
        // azimuth of its own: keep the eye's.
        if (Vertical(r)) azimuth_degrees = Azimuth;
    }
    setEyePolerCoodinate(azimuth_degrees, TranslateDegree(elevation), Bank);
}

// The step counts are along the picture's own axes: a sideways, b upwards, c along the axis that
// points from the gaze point to the eye.
void CEye::MoveOriginPointBy(int a, int b, int c, bool central) {
    const double step = LengthIncrement();
    const CVector eye = origin + PictureDirection(CVector(a * step, b * step, c * step));
    const CVector r = eye - Gazing;
    // Leaves before any member changes, so a refused step has no partial effect.
    if (r.GetAbsolute() <= ZeroLength()) return;
    RebuildFromDirection(r, central);
}

void CEye::MoveGazingPointBy(int a, int b, int c, bool central) {
    const double step = LengthIncrement();
    const CVector gaze = Gazing + PictureDirection(CVector(a * step, b * step, c * step));
    const CVector r = origin - gaze;
    if (r.GetAbsolute() <= ZeroLength()) return;
    // Has to precede the rebuild, which places the eye relative to Gazing. A central eye then
    // lands on its old point, while a parallel eye is put at its kept distance from the new gaze.
    Gazing = gaze;
    RebuildFromDirection(r, central);
}

void CEye::moveOriginPoint(int a, int b, int c) { MoveOriginPointBy(a, b, c, false); }

void CEye::moveGazingPoint(int a, int b, int c) { MoveGazingPointBy(a, b, c, false); }

void CEye::moveBothPoint(const CVector& v) {
    Gazing += v;
    origin += v;
}

void CEye::moveBothPoint(int a, int b, int c) {
    const double step = LengthIncrement();
    moveBothPoint(PictureDirection(CVector(a * step, b * step, c * step)));
}

// The length of v matters only for the zero test; the eye orbits to that direction from the gaze
// point at the present distance.
void CEye::rotateOriginPoint(const CVector& v) {
    if (v.GetAbsolute() <= ZeroLength()) return;
    double azimuth = 0.0;
    double elevation = 0.0;
    v.MakePolarData(nullptr, &azimuth, &elevation, 1);
    const double azimuth_degrees = Vertical(v) ? Azimuth : TranslateDegree(azimuth);
    setEyePolerCoodinate(azimuth_degrees, TranslateDegree(elevation), Bank);
}

void CEye::setEyeViewAndGaze(const CVector& eye, const CVector& gaze) {
    const CVector r = eye - gaze;
    const double tol = ZeroLength();
    if (r.GetAbsolute() <= tol) return;
    Gazing = gaze;
    Distance = r.GetAbsolute();
    // The cross product with +Z is as long as the horizontal part of r. When that vanishes the
    // stored azimuth stays and only the sign of r.z picks 90 or -90.
    if ((CVector(0.0, 0.0, 1.0) * r).GetAbsolute() > tol) {
        Azimuth = TranslateDegree(std::atan2(r.y, r.x));
        Incline = TranslateDegree(std::atan2(r.z, std::sqrt(r.x * r.x + r.y * r.y)));
    } else {
        Incline = r.z > 1e-6 ? 90.0 : -90.0;
    }
    setEyePolerCoodinate(Azimuth, Incline, Bank);
}

void CEye::moveBothPointByGaze(double azimuth, double incline, double magnification, CVector gaze) {
    // Shifts by the difference to the wanted gaze, so that the angles set next turn the eye about
    // the new point.
    moveBothPoint(gaze - Gazing);
    setEyePolerCoodinate(azimuth, incline, 0.0);
    setMagnification(magnification);
}
