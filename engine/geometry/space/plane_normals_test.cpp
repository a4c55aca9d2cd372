// Newell normals, plane normals of polygon records, projection and the
// crossing of a line with a plane.
#include "engine/geometry/space/plane_normals.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/geometry/space/space_test_support.h"

namespace {

using space_test::V3;

TEST(PlaneNormals, NewellAndThreePointNormals)
{
    const double xs[] = {0, 1, 1, 0, 0}, ys[] = {0, 0, 1, 1, 0}, zs[] = {0, 0, 0, 0, 0};
    double nx, ny, nz;
    EXPECT_EQ(NewellNormal(5, xs, ys, zs, &nx, &ny, &nz), 1);
    EXPECT_EQ(nx, 0);
    EXPECT_EQ(ny, 0);
    EXPECT_EQ(nz, 2);
    // The same square stood up in the xz plane, walked from +y: normal -y.
    EXPECT_EQ(NewellNormal(5, xs, zs, ys, &nx, &ny, &nz), 1);
    EXPECT_EQ(nx, 0);
    EXPECT_EQ(ny, -2);
    EXPECT_EQ(nz, 0);
    EXPECT_EQ(NewellNormal(1, xs, ys, zs, &nx, &ny, &nz), 1);
    EXPECT_EQ(nz, 0);

    EXPECT_EQ(PlaneNormal3D(0, 0, 0, 1, 0, 0, 1, 1, 0, &nx, &ny, &nz), 1);  // a left turn in xy
    EXPECT_EQ(nx, 0);
    EXPECT_EQ(ny, 0);
    EXPECT_EQ(nz, 1);
}

// A closed polyline of a line along the x axis from (-1, 0) to (1, 0) and
// the upper half of the unit circle back, as the record stores it.
std::vector<Cgyz> LineAndHalfCircle(bool reversed)
{
    // Forward: head, line, arc (two cells); reversed: head, arc, line.
    const int line_at = reversed ? 3 : 1, arc_at = reversed ? 1 : 2;
    std::vector<Cgyz> cells(4, engine_test::Cell(kKindContinue));
    cells[0] = engine_test::Cell(kPrimPolyline, 4);
    SetCellU8(&cells[0], 17, 1);
    cells[line_at] = engine_test::Cell(kPrimLine);
    cells[arc_at] = engine_test::Cell(kPrimArc, 2);
    Cgyz* arc = &cells[arc_at];
    SetCellF64(arc, 80, 1.0);  // radius, in the arc's second cell
    SetCellF64(arc, 88, 0.0);
    SetCellF64(arc, 96, 180.0);
    if (reversed) SetCellU8(arc, kCellFlag, kFlagReversed);
    SetCellF64(&cells[line_at], 16, reversed ? 1 : -1);
    SetCellF64(&cells[line_at], 32, reversed ? -1 : 1);
    return cells;
}

TEST(PlaneNormals, PolylineNormalOfRecords)
{
    double nx, ny, nz;
    auto ccw = LineAndHalfCircle(false);
    ASSERT_EQ(PolylineNormal(ccw.data(), &nx, &ny, &nz), 1);
    EXPECT_NEAR(nx, 0, 1e-15);
    EXPECT_NEAR(ny, 0, 1e-15);
    EXPECT_NEAR(nz, 2 * 1.0, 1e-12);  // twice the triangle (-1,0) (1,0) (0,1)
    auto cw = LineAndHalfCircle(true);
    ASSERT_EQ(PolylineNormal(cw.data(), &nx, &ny, &nz), 1);
    EXPECT_NEAR(nz, -2.0, 1e-12);

    // A 3D polyline in the plane x = 3, its hole3d and a package of it.
    const auto square = space_test::Polygon3D({{3, 0, 0}, {3, 2, 0}, {3, 2, 2}, {3, 0, 2}});
    ASSERT_EQ(PolylineNormal(square.data(), &nx, &ny, &nz), 1);
    EXPECT_EQ(nx, 8);
    EXPECT_EQ(ny, 0);
    EXPECT_EQ(nz, 0);
    const auto hole = space_test::Polygon3D({{3, 0.5, 0.5}, {3, 0.5, 1}, {3, 1, 1}});
    const auto holed = space_test::Holder(kPrimHole3D, {square, hole});
    ASSERT_EQ(PolylineNormal(holed.data(), &nx, &ny, &nz), 1);
    EXPECT_EQ(nx, 8);

    // Records without a ring.
    const Cgyz line = engine_test::Cell(kPrimLine);
    EXPECT_EQ(PolylineNormal(&line, &nx, &ny, &nz), 0);
    const auto package = space_test::Holder(kPrimPackage, {square});
    EXPECT_EQ(PolylineNormal(package.data(), &nx, &ny, &nz), 0);
    const auto empty_holes = space_test::Holder(kPrimHole3D, {});
    EXPECT_EQ(PolylineNormal(empty_holes.data(), &nx, &ny, &nz), 0);

    // Memory short for the point arrays.
    engine_test::FailingAllocation fail(1);
    EXPECT_EQ(PolylineNormal(square.data(), &nx, &ny, &nz), 0);
}

TEST(PlaneNormals, ProjectionAndLineCrossings)
{
    double x = 1, y = 2, z = 7;
    EXPECT_EQ(ProjectPointOnPlane(&x, &y, &z, 0, 0, 3, 0, 0, 1), 1);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 2);
    EXPECT_EQ(z, 3);

    // The plane z = 3 met by the line through (1, 1, 0) along (1, 0, 1).
    double ox = -7, oy = -7, oz = -7;
    EXPECT_EQ(IntersectLinePlane3D(0, 0, 3, 0, 0, 2, 1, 1, 0, 1, 0, 1, &ox, &oy, &oz), 1);
    EXPECT_DOUBLE_EQ(ox, 4);
    EXPECT_DOUBLE_EQ(oy, 1);
    EXPECT_DOUBLE_EQ(oz, 3);
    // A line parallel to the plane: nothing written.
    ox = oy = oz = -7;
    EXPECT_EQ(IntersectLinePlane3D(0, 0, 3, 0, 0, 1, 1, 1, 5, 1, 2, 0, &ox, &oy, &oz), 0);
    EXPECT_EQ(ox, -7);
    EXPECT_EQ(oy, -7);
    EXPECT_EQ(oz, -7);

    EXPECT_DOUBLE_EQ(DistancePointLine3D(0, 3, 4, 5, 0, 0, 2, 0, 0), 5);
    EXPECT_DOUBLE_EQ(DistancePointLine3D(1, 1, 1, 0, 0, 0, 1, 1, 1), 0);
    EXPECT_EQ(DistancePointLine3D(1, 2, 3, 0, 0, 0, 0, 0, 0), 0);
}

}  // namespace
