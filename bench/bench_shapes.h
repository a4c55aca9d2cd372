// Shapes shared by the benchmarks and their twins in other libraries, so
// that both sides of a comparison work on exactly the same input.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

#include "solid/testing/planar_benchmark_figures.h"

namespace bench_shapes {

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

// A prism over a rim (counter-clockwise) from z0 to z1.
struct PrismShape {
    std::vector<Point2> rim;
    double z0, z1;
};

// The scenes of the visibility benchmarks: the box grid above (600 faces)
// and a grid of side x side 64-sided prisms of radius 1, 2.5 apart and 2
// high (6,600 faces).
constexpr int kPrismSides = 64;
constexpr double kPrismGridStep = 2.5;

inline std::vector<PrismShape> BoxGridShapes() {
    std::vector<PrismShape> out;
    for (int i = 0; i < kGridSide; ++i)
        for (int j = 0; j < kGridSide; ++j) {
            const double x = i * kGridStep, y = j * kGridStep;
            out.push_back({{{x, y}, {x + 1, y}, {x + 1, y + 1}, {x, y + 1}}, 0.0, 1.0});
        }
    return out;
}

inline std::vector<PrismShape> PrismGridShapes() {
    std::vector<PrismShape> out;
    for (int i = 0; i < kGridSide; ++i)
        for (int j = 0; j < kGridSide; ++j)
            out.push_back({RegularPolygon(i * kPrismGridStep, j * kPrismGridStep, 1.0, kPrismSides), 0.0, 2.0});
    return out;
}

// The eye of the visibility benchmarks: a parallel view of the scene's
// middle from the south-west, above.
struct View {
    double gaze[3];
    double eye[3];
};

inline View VisibilityView(const std::vector<PrismShape>& shapes) {
    double lo_x = 1e300, lo_y = 1e300, hi_x = -1e300, hi_y = -1e300;
    for (const PrismShape& s : shapes)
        for (const Point2& p : s.rim) {
            lo_x = std::min(lo_x, p.x), lo_y = std::min(lo_y, p.y);
            hi_x = std::max(hi_x, p.x), hi_y = std::max(hi_y, p.y);
        }
    const double cx = (lo_x + hi_x) / 2, cy = (lo_y + hi_y) / 2;
    return View{{cx, cy, 0.5}, {cx - 30.0, cy - 45.0, 35.0}};
}

// The shadow-chart scene: the box grid above (unit boxes standing on the
// ground) and, north of it, a kShadowGridSide x kShadowGridSide grid of
// points just above the ground, under the winter-solstice sun of latitude
// 35 degrees with north along +y.
constexpr int kShadowGridSide = 50;
constexpr double kShadowLatitude = 35.0;
constexpr double kShadowDeclination = -23.45;
inline Point2 ShadowPoint(int i, int j) {
    return Point2{-1.0 + (GridWidth() + 2.0) * i / (kShadowGridSide - 1),
                  GridWidth() + 0.3 + 3.0 * j / (kShadowGridSide - 1)};
}
constexpr double kShadowPointHeight = 0.01;

// The sun at true solar time t hours for a latitude and a declination
// (degrees), by the closed form: x east, y north, z up.
struct Vector3 {
    double x, y, z;
};
inline Vector3 SunDirection(double latitude, double declination, double t) {
    const double rad = 3.141592653589793 / 180.0;
    const double H = 15.0 * (t - 12.0) * rad;
    const double d = declination * rad;
    const double p = latitude * rad;
    return Vector3{-std::cos(d) * std::sin(H), std::sin(d) * std::cos(p) - std::cos(d) * std::cos(H) * std::sin(p),
                   std::sin(d) * std::sin(p) + std::cos(d) * std::cos(H) * std::cos(p)};
}

}  // namespace bench_shapes
