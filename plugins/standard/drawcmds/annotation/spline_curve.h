// The smooth curve through given points: a uniform cubic B-spline whose
// control points are solved so that the curve passes through every point,
// open (with directions at both ends) or closed, cut into spans of lines
// of about a given length.
#pragma once

#include <vector>

#include "plugins/standard/common/state_fields.h"

namespace drawcmds {

constexpr int kMaxSplinePoints = 36;
// The sweeps that solve the control points stop once no point moves by
// more than one coordinate unit, or after this many sweeps.
constexpr int kMaxSplineSweeps = 10000;

struct SplineCurve {
    // Index k as the curve's own numbering: c[k] for k = 1 .. n + 3,
    // divisions[k] for the spans k = 2 .. n (open) or n + 1 (closed).
    std::vector<stdcmd::Point> c;
    std::vector<int> divisions;
    int first_span = 2, last_span = 1;
    int sweeps = 0;
};

// Solves the curve through the points d (d.size() >= 2) for lines of
// length `span` (coordinate units).
SplineCurve solve_spline(const std::vector<stdcmd::Point>& d, bool closed, stdcmd::Point start_direction,
                         stdcmd::Point end_direction, double span);

// The point of span k at the parameter t (0 .. 1).
stdcmd::Point spline_point(const SplineCurve& curve, int k, double t);

}  // namespace drawcmds
