// Shapes shared by the benchmarks and their twins in other libraries, so
// that both sides of a comparison work on exactly the same input.
#pragma once

#include <cmath>
#include <vector>

namespace bench_shapes {

struct Point2 {
    double x, y;
};

// A regular n-gon of radius r around (cx, cy), counter-clockwise.
inline std::vector<Point2> RegularPolygon(double cx, double cy, double r, int n) {
    std::vector<Point2> out;
    for (int i = 0; i < n; ++i) {
        const double a = 6.283185307179586 * i / n;
        out.push_back(Point2{cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return out;
}

// The unit-box grid of the union-total benchmark: side x side boxes of
// edge 1, step apart (step < 1 makes each overlap its four neighbours).
constexpr int kGridSide = 10;
constexpr double kGridStep = 0.8;
inline double GridWidth() { return kGridStep * (kGridSide - 1) + 1.0; }

}  // namespace bench_shapes
