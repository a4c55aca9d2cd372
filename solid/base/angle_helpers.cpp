// Angles, hour angles, grid steps and arc chord counts.
#include "solid/base/angle_helpers.h"

#include <climits>
#include <cmath>

#include "solid/base/engine_exception.h"
#include "solid/base/engine_messages.h"
#include "solid/base/tolerance.h"

double TranslateRadian(double degrees) { return degrees * 0.017453292519444445; }

double TranslateDegree(double radians) { return radians * 57.29577951471995; }

double MakeDegreeFromOclock(int h, int m, int s) { return (s / 3600.0 + m / 60.0 + h - 12) * 15.0; }

double MakeDegreeFromOclock(double hours) { return (hours - 12.0) * 15.0; }

double MakeOclockFromDegree(double degrees) { return degrees / 15.0 + 12.0; }

double GetGauge(double length) {
    double p = std::pow(10.0, std::floor(std::log10(length)));
    if (length / p < 5.0) p /= 2.0;
    if (length / p < 5.0) p *= 0.2;
    return p;
}

double GetCentralAngle(double radius, double tolerance) {
    if (!(tolerance > 0.0)) SOLID_RAISE(SolidText::kToleranceTooSmall);
    if (tolerance > radius) SOLID_RAISE(SolidText::kRadiusBelowTolerance);
    return 2.0 * std::acos((radius - tolerance) / radius);
}

int GetArcFrequency(double radius, double angle, double tolerance, unsigned char mode) {
    const double r = mode == 0x41 ? radius + tolerance : radius;
    const double n = std::ceil(angle / GetCentralAngle(r, tolerance));
    // A tolerance far below the radius's precision gives a zero central
    // angle; no chord count fits then.
    if (!(n >= static_cast<double>(INT_MIN) && n <= static_cast<double>(INT_MAX)))
        SOLID_RAISE(SolidText::kToleranceTooSmall);
    return static_cast<int>(n);
}

int GetArcFrequency(double radius, double tolerance, unsigned char mode) {
    const long long n = GetArcFrequency(radius, SolidTwoPi, tolerance, mode);
    const long long rounded = (n + 3) / 4 * 4;
    if (rounded > INT_MAX) SOLID_RAISE(SolidText::kToleranceTooSmall);
    return static_cast<int>(rounded);
}

double GetElementRadian(double a, double b) {
    const double d = 2.0 * b - a;
    if (getSign(d, 1e-6) == 1) return std::atan(2.0 * std::sqrt(a * d) / (b - a));
    return SolidFifteenDegrees;
}

char CheckPointOnCircle(double angle, double start, double end, double tolerance) {
    if (getSign(angle - start, tolerance) == 0) return 1;
    if (getSign(angle - end, tolerance) == 0) return 2;
    if (getSign(end - start, tolerance) == -1) {
        // The arc passes 0: tested as start .. 2 pi, then as 0 .. end.  A
        // start beyond a full turn or a negative end would make a part wrap
        // again and test itself for ever; such a part holds nothing.
        char first = 8;
        if (getSign(SolidTwoPi - start, tolerance) != -1)
            first = CheckPointOnCircle(angle, start, SolidTwoPi, tolerance);
        if (first != 8) return first;
        if (getSign(end, tolerance) == -1) return 8;
        return CheckPointOnCircle(angle, 0.0, end, tolerance);
    }
    if (getSign(start - end, tolerance) == 0) return 4;
    if (getSign(angle - start, tolerance) == -1 || getSign(angle - end, tolerance) == 1) return 8;
    return 4;
}

double getHeightOfOtherSite(double a, double b) {
    const double d = a - b - 1.0;
    return d > 1e-6 ? b + d / 2.0 : b;
}
