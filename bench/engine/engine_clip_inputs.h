// Inputs of the engine's clip, join and triangulation benchmarks, shared by
// the engine's own runs and the twins in other libraries: random lines and
// arcs around the clip rectangle (0, 0)-(100, 100), chains of lines, and
// star polygons.
#pragma once

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace engine_clip_inputs {

struct Segment {
    double x1, y1, x2, y2;
};
struct ArcShape {
    double cx, cy, r, start, end;
};

constexpr double kRectMin = 0, kRectMax = 100;

inline std::vector<Segment> Segments(int n)
{
    std::mt19937 rng(1);
    std::uniform_real_distribution<double> c(-50, 150);
    std::vector<Segment> s(static_cast<std::size_t>(n));
    for (auto& x : s) x = {c(rng), c(rng), c(rng), c(rng)};
    return s;
}

inline std::vector<ArcShape> Arcs(int n)
{
    std::mt19937 rng(2);
    std::uniform_real_distribution<double> c(-50, 150), r(1, 60), a(0, 360);
    std::vector<ArcShape> s(static_cast<std::size_t>(n));
    for (auto& x : s) x = {c(rng), c(rng), r(rng), a(rng), a(rng)};
    return s;
}

// The arc as a polyline of about one point per degree (the twins' input).
inline std::vector<std::pair<double, double>> ArcPoints(const ArcShape& a)
{
    const double sweep = a.end > a.start ? a.end - a.start : a.end + 360 - a.start;
    const int n = std::max(2, static_cast<int>(sweep));
    std::vector<std::pair<double, double>> p;
    for (int i = 0; i <= n; ++i) {
        const double t = (a.start + sweep * i / n) / 180 * M_PI;
        p.push_back({a.cx + a.r * std::cos(t), a.cy + a.r * std::sin(t)});
    }
    return p;
}

// Chains of 100 lines each, shuffled, every other line reversed.
inline std::vector<Segment> ShuffledChains(int n)
{
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> step(1, 2), turn(-0.5, 0.5);
    std::vector<Segment> s;
    double x = 0, y = 0, dir = 0;
    for (int i = 0; i < n; ++i) {
        if (i % 100 == 0) x = (i / 100) % 300 * 1000.0, y = (i / 100) / 300 * 1000.0, dir = 0;
        dir += turn(rng);
        const double nx = x + step(rng) * std::cos(dir), ny = y + step(rng) * std::sin(dir);
        s.push_back(i % 2 ? Segment{nx, ny, x, y} : Segment{x, y, nx, ny});
        x = nx, y = ny;
    }
    std::shuffle(s.begin(), s.end(), rng);
    return s;
}

inline std::vector<std::pair<double, double>> Star(int n)
{
    std::mt19937 rng(4);
    std::uniform_real_distribution<double> r(60, 100);
    std::vector<std::pair<double, double>> p;
    for (int i = 0; i < n; ++i) {
        const double t = 2 * M_PI * i / n, rr = r(rng);
        p.push_back({rr * std::cos(t), rr * std::sin(t)});
    }
    return p;
}

}  // namespace engine_clip_inputs
