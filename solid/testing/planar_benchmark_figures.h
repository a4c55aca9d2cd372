// The planar figures the benchmarks time (random stars, long wiggly
// outlines, regions sharing a boundary, groups of random squares, combs and
// rectangles on whole numbers, a rim doubling back on itself), here so that
// the solid engine's tests can check its booleans on exactly the same
// figures; bench/bench_shapes.h hands them to the benchmarks and their
// twins in other libraries.
#pragma once

#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

namespace bench_shapes {

struct Point2 {
    double x, y;
};

// n vertices around (cx, cy) at equal angles, radii drawn from rng between
// r0 and r1, rounded to a lattice of 1 / per_unit.
inline std::vector<Point2> RandomRadii(std::mt19937& rng, int n, double cx, double cy, double r0, double r1,
                                       double per_unit) {
    std::uniform_real_distribution<double> radius(r0, r1);
    std::vector<Point2> out;
    for (int i = 0; i < n; ++i) {
        const double a = 6.283185307179586 * i / n;
        const double r = radius(rng);
        out.push_back(Point2{std::round((cx + r * std::cos(a)) * per_unit) / per_unit,
                             std::round((cy + r * std::sin(a)) * per_unit) / per_unit});
    }
    return out;
}

// A star-shaped simple polygon of n vertices around (cx, cy), radii drawn
// from rng between 300 and 1000, on a 0.1 lattice.  The planar benchmarks
// draw two from one generator seeded 1: at (0, 0), then at (400, 300).
inline std::vector<Point2> Star(std::mt19937& rng, int n, double cx, double cy) {
    return RandomRadii(rng, n, cx, cy, 300.0, 1000.0, 10);
}

// A long wiggly outline of n vertices around (cx, cy), as a surveyed site
// boundary or a traced curve: radii drawn from rng between 280 and 300, on
// a 0.01 lattice.  The outline sweeps draw two from one generator seeded 1:
// at (0, 0), then at (150, 40); they cross where their wiggles meet, a few
// times per hundred vertices.
inline std::vector<Point2> Outline(std::mt19937& rng, int n, double cx, double cy) {
    return RandomRadii(rng, n, cx, cy, 280.0, 300.0, 100);
}

// A rim that doubles back on itself: round the square (0, 0)-(10, 10)
// `turns` times, every other time the other way round, with a vertex at its
// own fraction along every side each time (turn t of n, counted from 1, at
// t / (n + 1)).  The booleans knit its runs along itself round and round
// until they refuse it.
inline std::vector<Point2> SquareThereAndBack(int turns) {
    const Point2 corner[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    std::vector<Point2> out;
    for (int t = 0; t < turns; ++t) {
        const double f = (t + 1.0) / (turns + 1.0);
        const bool back = t % 2 == 1;
        for (int i = 0; i < 4; ++i) {
            const Point2& a = corner[back ? (4 - i) % 4 : i];
            const Point2& b = corner[back ? 3 - i : (i + 1) % 4];
            out.push_back(a);
            out.push_back(Point2{a.x + f * (b.x - a.x), a.y + f * (b.y - a.y)});
        }
    }
    return out;
}

// Two regions on either side of one boundary of n segments, as two plots
// or rooms that share a surveyed edge: the boundary runs from (0, 0) to
// (n, 0) in steps of 1 with heights drawn from rng between -3 and 3 on a
// 0.1 lattice; region a lies below it down to y = -100 (counter-clockwise,
// so it runs along the boundary from right to left), region b above it up
// to y = 100 (running along it from left to right).  The sweeps draw from a
// generator seeded 3.
struct Pair {
    std::vector<Point2> a, b;
};
inline Pair SharedBoundary(std::mt19937& rng, int n) {
    std::uniform_real_distribution<double> height(-3.0, 3.0);
    std::vector<Point2> line;
    for (int i = 0; i <= n; ++i) line.push_back(Point2{static_cast<double>(i), std::round(10.0 * height(rng)) / 10});
    Pair p;
    p.a = {{0, -100}, {static_cast<double>(n), -100}};
    for (int i = n; i >= 0; --i) p.a.push_back(line[static_cast<std::size_t>(i)]);
    p.b = line;
    p.b.push_back(Point2{static_cast<double>(n), 100});
    p.b.push_back(Point2{0, 100});
    return p;
}

// Two combs on whole numbers, as a drawing in millimetres holds its walls:
// comb a's `teeth` teeth of width 1 and height 10 stand at even x on a base
// strip (0, 0)-(2 * teeth, 1), comb b's between them at odd x on the same
// strip.  Their bases run along each other edge for edge, and every side
// of a tooth, corners and all, is a side of a tooth of the other comb: the
// union is the rectangle (0, 0)-(2 * teeth, 11), the intersection the base
// strip.  Each comb has 4 * teeth + 2 corners.
inline Pair Combs(int teeth) {
    const double right = 2.0 * teeth;
    Pair p;
    p.a = {{0, 0}, {right, 0}, {right, 1}};
    for (int i = teeth - 1; i >= 0; --i) {
        const double x = 2.0 * i;
        p.a.push_back(Point2{x + 1, 1});
        p.a.push_back(Point2{x + 1, 11});
        p.a.push_back(Point2{x, 11});
        if (i > 0) p.a.push_back(Point2{x, 1});
    }
    p.b = {{0, 0}, {right, 0}};
    for (int i = teeth - 1; i >= 0; --i) {
        const double x = 2.0 * i + 1;
        p.b.push_back(Point2{x + 1, 11});
        p.b.push_back(Point2{x, 11});
        p.b.push_back(Point2{x, 1});
        p.b.push_back(Point2{x - 1, 1});
    }
    return p;
}

// `count` rectangles on whole numbers, as the rooms and columns of a plan
// in millimetres: corners drawn from a generator seeded 7 in a square
// field, sides of 1 to 20, about as dense as the random squares.
inline std::vector<std::vector<Point2>> WholeNumberRectangles(int count) {
    std::mt19937 rng(7);
    const int field = static_cast<int>(std::lround(1000.0 * std::sqrt(count / 10000.0)));
    std::uniform_int_distribution<int> pos(0, field), side(1, 20);
    std::vector<std::vector<Point2>> out;
    for (int i = 0; i < count; ++i) {
        const double x = pos(rng), y = pos(rng), w = side(rng), h = side(rng);
        out.push_back({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
    }
    return out;
}

// `count` squares of side 10 at random in a square field, on a 0.1
// lattice, dealt alternately into two groups a and b.  The field grows with
// the count so that the squares lie as densely as 10,000 of them in 1,000 x
// 1,000 (the default).
struct Squares {
    std::vector<std::vector<Point2>> a, b;
};

inline Squares RandomSquares(int count = 10000) {
    std::mt19937 rng(5);
    const int field = static_cast<int>(std::lround(10000.0 * std::sqrt(count / 10000.0)));
    std::uniform_int_distribution<int> pos(0, field - 100);
    Squares s;
    for (int i = 0; i < count; ++i) {
        const double x = pos(rng) / 10.0, y = pos(rng) / 10.0;
        std::vector<Point2> sq = {{x, y}, {x + 10, y}, {x + 10, y + 10}, {x, y + 10}};
        (i % 2 ? s.b : s.a).push_back(sq);
    }
    return s;
}

}  // namespace bench_shapes
