// Shapes shared by the benchmarks and their twins in other libraries, so
// that both sides of a comparison work on exactly the same input.
#pragma once

#include <cmath>
#include <random>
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

// A star-shaped simple polygon of n vertices around (cx, cy), radii drawn
// from rng between 300 and 1000, on a 0.1 lattice.  The planar benchmarks
// draw two from one generator seeded 1: at (0, 0), then at (400, 300).
inline std::vector<Point2> Star(std::mt19937& rng, int n, double cx, double cy) {
    std::uniform_real_distribution<double> radius(300.0, 1000.0);
    std::vector<Point2> out;
    for (int i = 0; i < n; ++i) {
        const double a = 6.283185307179586 * i / n;
        const double r = radius(rng);
        out.push_back(Point2{std::round((cx + r * std::cos(a)) * 10) / 10, std::round((cy + r * std::sin(a)) * 10) / 10});
    }
    return out;
}

// 10,000 squares of side 10 at random in a 1,000 x 1,000 field, on a 0.1
// lattice, dealt alternately into two groups a and b.
struct Squares {
    std::vector<std::vector<Point2>> a, b;
};

inline Squares RandomSquares() {
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> pos(0, 9900);
    Squares s;
    for (int i = 0; i < 10000; ++i) {
        const double x = pos(rng) / 10.0, y = pos(rng) / 10.0;
        std::vector<Point2> sq = {{x, y}, {x + 10, y}, {x + 10, y + 10}, {x, y + 10}};
        (i % 2 ? s.b : s.a).push_back(sq);
    }
    return s;
}

// The unit-box grid of the union-total benchmark: side x side boxes of
// edge 1, step apart (step < 1 makes each overlap its four neighbours).
constexpr int kGridSide = 10;
constexpr double kGridStep = 0.8;
inline double GridWidth() { return kGridStep * (kGridSide - 1) + 1.0; }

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
