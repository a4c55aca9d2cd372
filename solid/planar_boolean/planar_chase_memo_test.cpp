// Walks along shared runs that go on from remembered steps end as the walks
// themselves do: with the memo checked every answer it gives is compared
// with the walk made anyway, and the booleans give the same figures, bit
// for bit, whether the memo is checked or trusted.  The figures are those
// where walks along shared runs are asked again and again: regions that
// share a long boundary (with the same vertices on both sides, or with
// vertices only on one side), groups of lattice squares that share sides,
// a rim that winds twice round the same points, a rim that doubles back on
// itself, and equal stars.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "solid/planar_boolean/planar_chase_memo.h"
#include "solid/testing/planar_boolean_cases.h"

namespace {

struct Figures {
    std::string name;
    std::function<std::unique_ptr<CWNGDrawing>()> a, b;
};

std::unique_ptr<CWNGDrawing> PlanarChaseMemoPolygon(const std::vector<XY>& points) {
    return std::unique_ptr<CWNGDrawing>(planar_cases::PolygonOf(points));
}

std::vector<Figures> PlanarChaseMemoCases() {
    std::vector<Figures> out;
    for (int n : {60, 400}) {
        out.push_back({"shared boundary " + std::to_string(n),
                       [n] {
                           std::mt19937 rng(3);
                           return PlanarChaseMemoPolygon(planar_cases::PointsOf(bench_shapes::SharedBoundary(rng, n).a));
                       },
                       [n] {
                           std::mt19937 rng(3);
                           return PlanarChaseMemoPolygon(planar_cases::PointsOf(bench_shapes::SharedBoundary(rng, n).b));
                       }});
    }
    // The upper region has a vertex half way along every other segment of
    // the boundary: walks along it put matching vertices into the lower.
    out.push_back({"boundary with vertices on one side",
                   [] {
                       std::mt19937 rng(3);
                       return PlanarChaseMemoPolygon(planar_cases::PointsOf(bench_shapes::SharedBoundary(rng, 300).a));
                   },
                   [] {
                       std::mt19937 rng(3);
                       const std::vector<bench_shapes::Point2> b = bench_shapes::SharedBoundary(rng, 300).b;
                       std::vector<XY> more;
                       for (std::size_t i = 0; i < b.size(); ++i) {
                           more.push_back(XY{b[i].x, b[i].y});
                           if (i + 1 < 301 && i % 2 == 0)
                               more.push_back(XY{(b[i].x + b[i + 1].x) / 2, (b[i].y + b[i + 1].y) / 2});
                       }
                       return PlanarChaseMemoPolygon(more);
                   }});
    // Two groups of squares of side 4 on a lattice of 2: they share sides
    // and overlap in halves and quarters.
    out.push_back({"lattice squares",
                   [] {
                       auto g = std::make_unique<CWNGDrawing>(0x886);
                       planar_cases::Draw draw(11);
                       for (int i = 0; i < 60; ++i) planar_cases::PolygonOf(draw.Square(20, 2, 2.0), g.get());
                       return g;
                   },
                   [] {
                       auto g = std::make_unique<CWNGDrawing>(0x886);
                       planar_cases::Draw draw(12);
                       for (int i = 0; i < 60; ++i) planar_cases::PolygonOf(draw.Square(20, 2, 2.0), g.get());
                       return g;
                   }});
    // A rim round the same 48 points twice, against a square across it.
    out.push_back({"rim winding twice",
                   [] {
                       std::vector<XY> twice;
                       for (int t = 0; t < 2; ++t)
                           for (int i = 0; i < 48; ++i) {
                               const double a = 6.283185307179586 * i / 48;
                               twice.push_back(XY{std::round(100 * std::cos(a)) / 10, std::round(100 * std::sin(a)) / 10});
                           }
                       return PlanarChaseMemoPolygon(twice);
                   },
                   [] { return PlanarChaseMemoPolygon({{5, 5}, {15, 5}, {15, 15}, {5, 15}}); }});
    // A rim doubling back on itself with itself: refused after walk after
    // walk along the same runs, more than the memo keeps.
    out.push_back({"rim doubling back",
                   [] { return PlanarChaseMemoPolygon(planar_cases::PointsOf(bench_shapes::SquareThereAndBack(5))); },
                   [] { return PlanarChaseMemoPolygon(planar_cases::PointsOf(bench_shapes::SquareThereAndBack(5))); }});
    out.push_back({"equal stars",
                   [] {
                       planar_cases::Draw draw(21);
                       return PlanarChaseMemoPolygon(draw.Star(300, 0, 0, 300, 1000, 0.1));
                   },
                   [] {
                       planar_cases::Draw draw(21);
                       return PlanarChaseMemoPolygon(draw.Star(300, 0, 0, 300, 1000, 0.1));
                   }});
    return out;
}

// The digest of the boolean of kind k, or of the engine's refusal.
std::uint64_t Digest(const Figures& f, int k) {
    return planar_cases::Run(planar_cases::Case{f.name, [&] {
                                                    const std::unique_ptr<CWNGDrawing> a = f.a(), b = f.b();
                                                    return planar_cases::BooleanDigest(a.get(), b.get(), k);
                                                }});
}

TEST(PlanarChaseMemo, RememberedStepsGoOnAsTheWalkDoes) {
    for (const Figures& f : PlanarChaseMemoCases())
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(f.name + " kind " + std::to_string(k));
            const std::size_t answers = planar::ChaseMemoAnswers();
            const std::size_t mismatches = planar::ChaseMemoMismatches();
            planar::SetChaseMemoCheck(true);
            const std::uint64_t walked = Digest(f, k);
            planar::SetChaseMemoCheck(false);
            EXPECT_EQ(planar::ChaseMemoMismatches(), mismatches);
            const std::size_t checked = planar::ChaseMemoAnswers() - answers;
            EXPECT_EQ(Digest(f, k), walked);
            // The long boundaries are where the walks are asked again.
            if (f.name == "shared boundary 400") {
                EXPECT_GT(checked, 300u);
            }
        }
}

}  // namespace
