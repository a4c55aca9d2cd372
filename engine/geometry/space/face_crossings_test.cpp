// Snapping edge ends to the points where two records' edges pierce each
// other's faces.
#include "engine/geometry/space/face_crossings.h"

#include <gtest/gtest.h>

#include "engine/geometry/space/space_test_support.h"

namespace {

using space_test::V3;

V3 Start(const Cgyz* cell) { return {CellF64(cell, 16), CellF64(cell, 24), CellF64(cell, 32)}; }
V3 End(const Cgyz* cell) { return {CellF64(cell, 40), CellF64(cell, 48), CellF64(cell, 56)}; }

void ExpectAt(V3 got, V3 want, const char* what)
{
    EXPECT_NEAR(got.x, want.x, 1e-12) << what;
    EXPECT_NEAR(got.y, want.y, 1e-12) << what;
    EXPECT_NEAR(got.z, want.z, 1e-12) << what;
}

// A: a horizontal square at z = 1 over 0..4 x 0..4.  B: a triangle standing
// in the plane x = 2 whose edges from (2, 1, 0) to (2, 3, 2) and on to
// (2, 3, 0) pierce A at (2, 2, 1) and (2, 3, 1); A's edges pass B's plane
// at (2, 0, 1) and (2, 4, 1), outside the triangle.
const std::vector<V3> kA = {{0, 0, 1}, {4, 0, 1}, {4, 4, 1}, {0, 4, 1}};
const std::vector<V3> kB = {{2, 1, 0}, {2, 3, 2}, {2, 3, 0}};

std::vector<Cgyz> EdgesNear(V3 crossing, double miss)
{
    return space_test::Polygon3D({{crossing.x + miss, crossing.y, crossing.z}, {9, 9, 9}, {crossing.x, crossing.y - miss, crossing.z}}, false);
}

TEST(FaceCrossings, EdgeEndsMoveToTheCrossingWithinTheTolerance)
{
    const auto a = space_test::Polygon3D(kA), b = space_test::Polygon3D(kB);
    auto c = EdgesNear({2, 2, 1}, 0.01);
    ASSERT_EQ(SnapEdgesToFaceCrossings3D(a.data(), b.data(), c.data(), 0.05), 0);
    ExpectAt(Start(&c[1]), {2, 2, 1}, "first start");
    ExpectAt(End(&c[2]), {2, 2, 1}, "last end");
    ExpectAt(End(&c[1]), {9, 9, 9}, "far end stays");

    // Too far for the tolerance.
    auto far = EdgesNear({2, 2, 1}, 0.1);
    const auto before = far;
    ASSERT_EQ(SnapEdgesToFaceCrossings3D(a.data(), b.data(), far.data(), 0.05), 0);
    EXPECT_EQ(engine_test::Hex(far.data(), far.size() * sizeof(Cgyz)),
              engine_test::Hex(before.data(), before.size() * sizeof(Cgyz)));

    // Vertices of A and B are collected too; A's crossings of B's plane
    // outside the triangle are not.
    auto at_vertex = space_test::Polygon3D({{4.001, 4, 1}, {2, 0.001, 1}}, false);
    ASSERT_EQ(SnapEdgesToFaceCrossings3D(a.data(), b.data(), at_vertex.data(), 0.01), 0);
    ExpectAt(Start(&at_vertex[1]), {4, 4, 1}, "vertex of A");
    ExpectAt(End(&at_vertex[1]), {2, 0.001, 1}, "A's edge outside the triangle");
}

TEST(FaceCrossings, ToleranceZeroSnapsOnlyExactPoints)
{
    const auto a = space_test::Polygon3D(kA), b = space_test::Polygon3D(kB);
    // A vertex of A met exactly, and a hair away from it.
    auto c = space_test::Polygon3D({{4, 4, 1}, {4, 4, 1 + 1e-12}}, false);
    ASSERT_EQ(SnapEdgesToFaceCrossings3D(a.data(), b.data(), c.data(), 0), 0);
    ExpectAt(Start(&c[1]), {4, 4, 1}, "exact");
    EXPECT_EQ(CellF64(&c[1], 56), 1 + 1e-12);
}

TEST(FaceCrossings, HolesAndShortMemory)
{
    // B as a hole3d with a hole around the crossing: no crossing through
    // A's edges there, and B's edge still pierces A (A has no hole).
    const auto a = space_test::Polygon3D(kA);
    const auto outer = space_test::Polygon3D({{0, 0, 1}, {4, 0, 1}, {4, 4, 1}, {0, 4, 1}});
    const auto hole = space_test::Polygon3D({{1, 1, 1}, {1, 3, 1}, {3, 3, 1}, {3, 1, 1}});
    const auto holed = space_test::Holder(kPrimHole3D, {outer, hole});
    // An upright segment through the hole and one through the face.
    const auto posts = space_test::Holder(kPrimPackage, {space_test::Polygon3D({{2, 2, 0}, {2, 2, 2}}, false),
                                                       space_test::Polygon3D({{0.5, 0.5, 0}, {0.5, 0.5, 2}}, false)});
    auto c = space_test::Polygon3D({{2, 2, 1.001}, {0.5, 0.5, 1.001}}, false);
    ASSERT_EQ(SnapEdgesToFaceCrossings3D(posts.data(), holed.data(), c.data(), 0.01), 0);
    ExpectAt(Start(&c[1]), {2, 2, 1.001}, "through the hole");
    ExpectAt(End(&c[1]), {0.5, 0.5, 1}, "through the face");

    const auto b = space_test::Polygon3D(kB);
    auto d = EdgesNear({2, 2, 1}, 0.01);
    const auto before = d;
    {
        engine_test::FailingAllocation fail(1);
        EXPECT_EQ(SnapEdgesToFaceCrossings3D(a.data(), b.data(), d.data(), 0.05), -1);
    }
    EXPECT_EQ(engine_test::Hex(d.data(), d.size() * sizeof(Cgyz)),
              engine_test::Hex(before.data(), before.size() * sizeof(Cgyz)));
}

}  // namespace
