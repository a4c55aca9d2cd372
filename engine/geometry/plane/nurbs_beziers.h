// A B-spline of a drawing file (any degree, its knots, rational or not) as
// a chain of cubic Bezier spans, the curve the engine's Bezier curve
// definitions hold (kind 4): exactly for a non-rational spline of degree 1
// to 3 (its spans split at the knots and raised to degree 3), and within a
// tolerance for the others (spans fitted to the curve's points and
// tangents, halved until every span keeps within it).
#pragma once

#include <vector>

struct NurbsPoint {
    double x = 0, y = 0, z = 0;
};

// The spline's curve over its knots' domain (knot p to knot n, p the
// degree and n the control points) as 3k + 1 points: the start, then for
// each of the k spans its two inner control points and its end.  Weights
// may be empty (non-rational).  False when the data do not make a curve
// (too few points, knots of the wrong count or decreasing, a domain of no
// length, weights that are not positive) or would take more than
// maxSpans spans.
bool NurbsToCubicBeziers(int degree, const std::vector<double>& knots, const std::vector<NurbsPoint>& controls,
                         const std::vector<double>& weights, double tolerance, std::vector<NurbsPoint>* beziers,
                         int maxSpans = 20000);

// The point of the spline at parameter u (clamped to its domain); the
// data as above, already found to make a curve.
NurbsPoint NurbsPointAt(int degree, const std::vector<double>& knots, const std::vector<NurbsPoint>& controls,
                        const std::vector<double>& weights, double u);
