// The lines of a sun chart on the sky: directions, altitudes and the hours
// of the sun's path.
#include <cmath>

#include "solid/base/angle_helpers.h"
#include "solid/sphere/sphere_rotation.h"
#include "solid/sun/solar.h"

namespace {

// More lines than a chart could show are refused (the count of a tiny
// step would not even fit the memory).
constexpr double kMaxLines = 100000.0;

// floor(range / step) as a line count, 0 when it is not a usable one.
int CountOf(double range, double step) {
    if (!(step > 0.0)) return 0;
    const double n = std::floor(range / step);
    if (!(n >= 1.0) || n > kMaxLines) return 0;
    return static_cast<int>(n);
}

}  // namespace

int CSolar::MakeDirectionLines(CSpherical** lines, double step) const {
    if (lines) *lines = nullptr;
    const int n = CountOf(360.0, step);
    if (n < 1 || !lines) return 0;
    const CCoodinate frame = MakeCelestialCoodinate(Solar::kHorizon);
    const CVector zenith = frame.GetZ_Axis();
    const CVector nadir = zenith.GetReverse();
    const CVector west = frame.GetX_Axis().GetReverse();
    CSpherical* out = new CSpherical[static_cast<std::size_t>(n)];
    for (int i = 0; i < n; ++i) {
        // Turning about the nadir goes clockwise seen from above.
        const CVector axis = SphereRotation::Turn(west, nadir, TranslateRadian(i * step));
        out[i].SetMember(&nadir, &zenith, &axis);
    }
    *lines = out;
    return n;
}

int CSolar::MakeAltitudeLines(CSpherical** lines, double step) const {
    if (lines) *lines = nullptr;
    const int m = CountOf(90.0, step);
    if (m < 1 || !lines) return 0;
    const CCoodinate frame = MakeCelestialCoodinate(Solar::kHorizon);
    const CVector& east = frame.GetX_Axis();
    const CVector& north = frame.GetY_Axis();
    const CVector& zenith = frame.GetZ_Axis();
    const int n = 2 * m - 1;
    CSpherical* out = new CSpherical[static_cast<std::size_t>(n)];
    for (int i = 0; i < n; ++i) {
        const double altitude = (i - m + 1) * step;
        const CVector point = SphereRotation::Turn(north, east, TranslateRadian(altitude));
        out[i].SetMember(&point, nullptr, &zenith);
    }
    *lines = out;
    return n;
}

int CSolar::MakeEclipticLines(CSpherical** lines, int from, int to) const {
    if (lines) *lines = nullptr;
    const long long count = static_cast<long long>(to) - from;
    if (count <= 0 || count > static_cast<long long>(kMaxLines) || !lines) return 0;
    const int n = static_cast<int>(count);
    const CVector axis = MakePositionVector(Solar::kEquator, 4);
    CSpherical* out = new CSpherical[static_cast<std::size_t>(n)];
    for (int k = 1; k <= n; ++k) {
        const CVector a = MakeSolarVector(static_cast<double>(from) + k - 1);
        const CVector b = MakeSolarVector(static_cast<double>(from) + k);
        out[k - 1].SetMember(&a, &b, &axis);
    }
    *lines = out;
    return n;
}
