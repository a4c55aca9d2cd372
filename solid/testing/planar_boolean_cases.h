// Test helper (used by the *_test.cpp files only): a fixed set of planar
// booleans on random figures and a digest of each result, so that a test can
// hold the digests the booleans gave once and see that they still give them
// (every coordinate bit, the order of members, rims and nodes, the direction
// words and the status word).
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "solid/base/engine_exception.h"
#include "solid/nodes/winged_edge.h"
#include "solid/nodes/wng_walk.h"
#include "solid/testing/planar_benchmark_figures.h"

namespace planar_cases {

// FNV-1a over the canonical form of a figure.
class Digest {
public:
    void Add(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            h_ ^= p[i];
            h_ *= 0x100000001b3ull;
        }
    }
    template <class T>
    void Add(T v) {
        Add(&v, sizeof v);
    }
    void AddFigure(const CWNGDrawing* d) {
        Add(d->getFoundation());
        const unsigned short k = d->getFoundation();
        if (k == 0x881) {
            const XY p = d->getXY();
            Add(p.x);
            Add(p.y);
            return;
        }
        if (k == 0x884) Add(d->GetDirection());
        Add(wng_walk::ChildCount(d));
        for (const CWNGDrawing* c : wng_walk::Children<CWNGDrawing>(d)) AddFigure(c);
    }
    std::uint64_t Value() const { return h_; }

private:
    std::uint64_t h_ = 0xcbf29ce484222325ull;
};

// Random integers and lattice points drawn the same way on every platform
// (the standard distributions are not fixed by the language).
class Draw {
public:
    explicit Draw(std::uint32_t seed) : rng_(seed) {}
    int Int(int lo, int hi) { return lo + static_cast<int>(rng_() % static_cast<std::uint32_t>(hi - lo + 1)); }

    // A star-shaped polygon of n corners around (cx, cy), radii from r0 to
    // r1, on a lattice of step.
    std::vector<XY> Star(int n, double cx, double cy, int r0, int r1, double step) {
        std::vector<XY> out;
        for (int i = 0; i < n; ++i) {
            const double a = 6.283185307179586 * i / n;
            const double r = Int(r0, r1);
            out.push_back(XY{std::round((cx + r * std::cos(a)) / step) * step, std::round((cy + r * std::sin(a)) / step) * step});
        }
        return out;
    }
    std::vector<XY> Square(int field, int side, double step) {
        const double x = Int(0, field) * step, y = Int(0, field) * step, s = side * step;
        return {{x, y}, {x + s, y}, {x + s, y + s}, {x, y + s}};
    }

private:
    std::mt19937 rng_;
};

// The points of one of the benchmarks' figures as engine points.
inline std::vector<XY> PointsOf(const std::vector<bench_shapes::Point2>& points) {
    std::vector<XY> out;
    out.reserve(points.size());
    for (const bench_shapes::Point2& p : points) out.push_back(XY{p.x, p.y});
    return out;
}

inline CWNGDrawing* PolygonOf(const std::vector<XY>& points, CWNGDrawing* parent = nullptr) {
    CWNGDrawing* p = parent ? parent->NewObject(0x884) : new CWNGDrawing(0x884);
    if (parent) parent->SetAsChild(p);
    for (const XY& q : points) p->AddNode(q);
    p->SetDirection();
    return p;
}

// A star with a hole: the same star shrunk to a third, reversed.
inline CWNGDrawing* HoledStar(const std::vector<XY>& star, double cx, double cy) {
    CWNGDrawing* a = new CWNGDrawing(0x885);
    PolygonOf(star, a);
    std::vector<XY> hole;
    for (auto it = star.rbegin(); it != star.rend(); ++it)
        hole.push_back(XY{std::round((cx + (it->x - cx) / 3) * 10) / 10, std::round((cy + (it->y - cy) / 3) * 10) / 10});
    PolygonOf(hole, a);
    return a;
}

struct Case {
    std::string name;
    std::function<std::uint64_t()> run;
};

// The digest of a case; a case refused with the engine's exception gives the
// digest of the message.
inline std::uint64_t Run(const Case& c) {
    try {
        return c.run();
    } catch (const CExcept& e) {
        Digest d;
        d.Add(e.GetMessage(), std::strlen(e.GetMessage()));
        return d.Value();
    }
}

// The digest of a boolean of a with b (status word included).
inline std::uint64_t BooleanDigest(CWNGDrawing* a, CWNGDrawing* b, int kind) {
    unsigned short status = 0;
    const std::unique_ptr<CWNGDrawing> r(a->MakeBoolean(static_cast<Boolean>(kind), b, 0, 0, &status));
    Digest d;
    d.Add(status);
    d.AddFigure(r.get());
    return d.Value();
}

// The booleans: star pairs of growing size (few crossings to many), stars
// with holes and groups of squares.  (The union total unites by halves and
// is checked against GEOS by the figures it makes, in
// planar_union_total_test.cpp, on the same squares.)
inline std::vector<Case> Cases() {
    std::vector<Case> cases;
    static const char* kKind[3] = {"union", "intersection", "difference"};
    struct Stars {
        int n;
        std::uint32_t seed;
        int pairs;
    };
    for (const Stars s : {Stars{12, 1, 12}, Stars{60, 2, 6}, Stars{250, 3, 2}, Stars{700, 4, 1}}) {
        for (int pair = 0; pair < s.pairs; ++pair)
            for (int k = 0; k < 3; ++k)
                cases.push_back({"stars " + std::to_string(s.n) + " pair " + std::to_string(pair) + " " + kKind[k], [=] {
                                     Draw draw(s.seed * 1000 + static_cast<std::uint32_t>(pair));
                                     const double bx = draw.Int(0, 600), by = draw.Int(0, 600);
                                     const std::unique_ptr<CWNGDrawing> a(PolygonOf(draw.Star(s.n, 0, 0, 300, 1000, 0.1)));
                                     const std::unique_ptr<CWNGDrawing> b(PolygonOf(draw.Star(s.n, bx, by, 300, 1000, 0.1)));
                                     return BooleanDigest(a.get(), b.get(), k);
                                 }});
    }
    for (int pair = 0; pair < 4; ++pair)
        for (int k = 0; k < 3; ++k)
            cases.push_back({"holed stars pair " + std::to_string(pair) + " " + kKind[k], [=] {
                                 Draw draw(77 + static_cast<std::uint32_t>(pair));
                                 const double bx = draw.Int(100, 700), by = draw.Int(100, 700);
                                 const std::unique_ptr<CWNGDrawing> a(HoledStar(draw.Star(40, 0, 0, 500, 1000, 0.1), 0, 0));
                                 const std::unique_ptr<CWNGDrawing> b(
                                     pair % 2 ? HoledStar(draw.Star(40, bx, by, 500, 1000, 0.1), bx, by)
                                              : PolygonOf(draw.Star(40, bx, by, 300, 1000, 0.1)));
                                 return BooleanDigest(a.get(), b.get(), k);
                             }});
    struct Groups {
        int count, field, side;
        std::uint32_t seed;
    };
    for (const Groups g : {Groups{120, 400, 30, 5}, Groups{400, 1500, 40, 6}, Groups{60, 60, 12, 7}})
        for (int k = 0; k < 3; ++k)
            cases.push_back({"squares " + std::to_string(g.count) + " " + kKind[k], [=] {
                                 Draw draw(g.seed);
                                 CWNGDrawing a(0x886), b(0x886);
                                 for (int i = 0; i < g.count; ++i) PolygonOf(draw.Square(g.field, g.side, 0.5), i % 2 ? &b : &a);
                                 return BooleanDigest(&a, &b, k);
                             }});
    return cases;
}

}  // namespace planar_cases
