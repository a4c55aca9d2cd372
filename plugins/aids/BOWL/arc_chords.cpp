#include "plugins/aids/BOWL/arc_chords.h"

#include <cmath>

namespace bowl {

namespace {

constexpr double kChordPi = 3.141592653589793;
// Cut angles needed at most (a step of a millionth of a turn).
constexpr double kChordMostSteps = 1000000;

}  // namespace

std::vector<double> chord_angles(double a0, double a1, double r, ChordStep mode, double value)
{
    std::vector<double> out;
    if (!std::isfinite(a0) || !std::isfinite(a1) || !std::isfinite(value)) return out;
    if (a1 <= a0) a1 += 2 * kChordPi;
    const double sweep = a1 - a0;
    double s = 0;
    switch (mode) {
    case ChordStep::Angle: s = value * kChordPi / 180; break;
    case ChordStep::Parts: s = value != 0 ? sweep / value : 0; break;
    case ChordStep::Length: {
        const double h = value / 2;
        s = h < r ? 2 * std::atan2(h, std::sqrt(r * r - h * h)) : sweep;
        if (s > sweep / 2) s = sweep;
        break;
    }
    }
    if (!(s > 0)) s = sweep / 12;
    // A step too small to walk the arc in a sane number of chords.
    if (sweep / s > kChordMostSteps) s = sweep / kChordMostSteps;
    out.push_back(a0);
    for (double a = a0;;) {
        double b = a + s;
        if (b - a1 > -0.000001) b = a1;
        out.push_back(b);
        if (b >= a1) break;
        a = b;
    }
    return out;
}

}  // namespace bowl
