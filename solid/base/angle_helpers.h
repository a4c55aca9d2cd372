// Angles, o'clock hour angles, grid steps and arc chord counts.
//
// The engine's pi is 3.1415926535 (cut to ten decimals) and a full turn
// 6.283185307; every degree-taking operation converts through
// TranslateRadian / TranslateDegree with these, so results differ from the
// exact pi by about 1e-11 relative.  Keep these constants.
#pragma once

#include "solid/base/solid_export.h"

inline constexpr double SolidPi = 3.1415926535;
inline constexpr double SolidTwoPi = 6.283185307;
// 15 degrees with the engine's pi.
inline constexpr double SolidFifteenDegrees = 0.26179938779166667;

// degrees * (3.1415926535 / 180)
SOLIDCORE_API double TranslateRadian(double degrees);
// radians * (180 / 3.1415926535)
SOLIDCORE_API double TranslateDegree(double radians);

// Hour angle of the sun code: 12 o'clock is 0 degrees, 15 degrees an hour.
SOLIDCORE_API double MakeDegreeFromOclock(int h, int m, int s);
SOLIDCORE_API double MakeDegreeFromOclock(double hours);
SOLIDCORE_API double MakeOclockFromDegree(double degrees);

// Grid step for a length: 10^k for [5, 10) x 10^k, 5 x 10^(k-1) for
// [2.5, 5) x 10^k, 10^(k-1) for [1, 2.5) x 10^k.
SOLIDCORE_API double GetGauge(double length);

// Central angle (radians) of a chord whose sagitta equals the tolerance.
// Raises "誤差が小さすぎる" for a tolerance <= 0 and "半径が誤差より小さい"
// for a tolerance larger than the radius.
SOLIDCORE_API double GetCentralAngle(double radius, double tolerance);
// Number of chords for an arc of angle radians; mode 0x41 ('A') measures on
// radius + tolerance.  Raises "誤差が小さすぎる" as well when the count would
// not fit an int.
SOLIDCORE_API int GetArcFrequency(double radius, double angle, double tolerance, unsigned char mode);
// The count for a full circle, rounded up to a multiple of 4.
SOLIDCORE_API int GetArcFrequency(double radius, double tolerance, unsigned char mode);
// Angle step of an arc corner: atan(2 sqrt(a (2b - a)) / (b - a)) when
// 2b - a > 1e-6, else 15 degrees.
SOLIDCORE_API double GetElementRadian(double a, double b);
// Where angle lies on the arc from start to end (radians): 1 at start, 2 at
// end, 4 inside (also for a full circle), 8 outside.
SOLIDCORE_API char CheckPointOnCircle(double angle, double start, double end, double tolerance);
// With d = a - b - 1: b + d / 2 when d > 1e-6, else b.
SOLIDCORE_API double getHeightOfOtherSite(double a, double b);
