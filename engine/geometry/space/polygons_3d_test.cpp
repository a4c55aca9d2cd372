// Inside tests and the concavity test of 3D polygons.
#include "engine/geometry/space/polygons_3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/geometry/space/space_test_support.h"

namespace {

using space_test::V3;

// An L-shaped hexagon in the xy plane, counter-clockwise.
const std::vector<V3> kL = {{0, 0, 0}, {4, 0, 0}, {4, 1, 0}, {1, 1, 0}, {1, 3, 0}, {0, 3, 0}};

// The point of the xy plane (u, v) carried into the tilted plane through
// (5, -2, 1) spanned by two orthonormal directions.
V3 Tilted(double u, double v)
{
    // e1 and e2 are orthogonal unit vectors, so the mapping keeps lengths and angles, and an
    // inside answer in the plane carries over unchanged.
    const double s = 1 / std::sqrt(2.0);
    const V3 e1{s, 0, s}, e2{0, 1, 0};
    return {5 + u * e1.x + v * e2.x, -2 + u * e1.y + v * e2.y, 1 + u * e1.z + v * e2.z};
}

// The flat answer is checked against a plain formula, then serves as the reference for the same
// polygon tilted, upright and with the point lifted off its plane.
TEST(Polygons3D, InsideInATiltedPlaneAgreesWithTheFlatImage)
{
    std::vector<V3> tilted, standing;
    for (const V3& p : kL) {
        tilted.push_back(Tilted(p.x, p.y));
        standing.push_back({p.x, 7, p.y});  // upright in the plane y = 7
    }
    const auto flat_rec = space_test::Polygon3D(kL);
    const auto tilted_rec = space_test::Polygon3D(tilted);
    const auto standing_rec = space_test::Polygon3D(standing);
    // The fixed seed repeats the same points on each run.
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> u(-1, 5), off(-2, 2);
    int inside = 0;
    for (int n = 0; n < 400; ++n) {
        const double x = u(rng), y = u(rng);
        const int flat = PointInClosedPolyline3D(x, y, 0, flat_rec.data(), 1);
        // The L is the 4 by 3 box without the part where both x and y reach 1 or more.
        const bool expected = x > 0 && y > 0 && x < 4 && y < 3 && (x < 1 || y < 1);
        EXPECT_EQ(flat, expected ? 1 : 0) << x << ", " << y;
        inside += flat;
        // Off the plane by some distance along its normal: projected first.
        const V3 p = Tilted(x, y);
        const double s = 1 / std::sqrt(2.0), d = off(rng);
        // (-s, 0, s) is e1 x e2, the unit normal of the tilted plane, so moving by d along it must
        // not change the answer.
        EXPECT_EQ(PointInClosedPolyline3D(p.x - s * d, p.y, p.z + s * d, tilted_rec.data(), 0), flat) << x << ", " << y;
        // Here the vertex order gives a normal along -y, which shows that the answer does not hang
        // on the normal's direction.
        EXPECT_EQ(PointInClosedPolyline3D(x, 7 + d, y, standing_rec.data(), 0), flat) << x << ", " << y;
        EXPECT_EQ(PointInClosedPolyline3D(x, y, d, flat_rec.data(), 0), flat) << x << ", " << y;
    }
    // The L covers 6 of the 36 square units sampled, so about 67 of 400 points fall inside; the
    // check keeps the loop from passing on outside points alone.
    EXPECT_GT(inside, 50);
}

TEST(Polygons3D, OnlyClosedPolylines3DHaveAnInside)
{
    const std::vector<V3> square = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    EXPECT_EQ(PointInClosedPolyline3D(1, 1, 0, space_test::Polygon3D(square).data(), 0), 1);
    // Left open, the polygon lacks both the closed flag and its last edge.
    EXPECT_EQ(PointInClosedPolyline3D(1, 1, 0, space_test::Polygon3D(square, false).data(), 0), 0);
    // The head is now a hole3d, so the type check rejects the record although a closed square
    // follows it.
    const auto holder = space_test::Holder(kPrimHole3D, {space_test::Polygon3D(square)});
    EXPECT_EQ(PointInClosedPolyline3D(1, 1, 0, holder.data(), 0), 0);
    // A degenerate polygon has no normal.
    const auto flat_line = space_test::Polygon3D({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}});
    EXPECT_EQ(PointInClosedPolyline3D(1, 1, 1, flat_line.data(), 0), 0);
}

TEST(Polygons3D, Concavity)
{
    // The clockwise case stays convex because the normal turns over with the order. The L fails at
    // (1,1), where going from (4,1) to (1,3) turns right. The dented one fails only at its first
    // vertex, (2,1), which the check after the loop must catch.
    struct Case {
        const char* name;
        std::vector<V3> v;
        int expected;
    } cases[] = {
        {"convex quadrilateral", {{0, 0, 0}, {3, 0, 0}, {4, 2, 0}, {1, 3, 0}}, 0},
        {"the same clockwise", {{1, 3, 0}, {4, 2, 0}, {3, 0, 0}, {0, 0, 0}}, 0},
        {"L-shaped hexagon", kL, 1},
        {"dented at the closing vertex", {{2, 1, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {0, 0, 0}}, 1},
        {"triangle", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsConcavePolygon3D(space_test::Polygon3D(c.v).data()), c.expected) << c.name;
        std::vector<V3> tilted;
        for (const V3& p : c.v) tilted.push_back(Tilted(p.x, p.y));
        EXPECT_EQ(IsConcavePolygon3D(space_test::Polygon3D(tilted).data()), c.expected) << c.name << " tilted";
    }
    const Cgyz line = engine_test::Cell(kPrimLine);
    EXPECT_EQ(IsConcavePolygon3D(&line), 0);
}

}  // namespace
