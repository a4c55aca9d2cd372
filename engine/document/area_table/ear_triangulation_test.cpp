#include "engine/document/area_table/ear_triangulation.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

using Triple = std::array<int, 3>;

// Triangulates the corners given in order as vertex numbers 1..n (slot 0
// of the point array is unused, as in the area table).
std::vector<Triple> Triangulate(const std::vector<EarPoint>& corners)
{
    std::vector<EarPoint> points{{0, 0}};
    points.insert(points.end(), corners.begin(), corners.end());
    const int n = static_cast<int>(corners.size());
    std::vector<int> ring(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) ring[i] = i + 1;
    std::vector<int> out(static_cast<std::size_t>(3 * n), -1);
    const int written = TriangulateByEars(points.data(), ring.data(), n, out.data());
    std::vector<Triple> triples;
    for (int i = 0; i + 2 < written; i += 3) triples.push_back({out[i], out[i + 1], out[i + 2]});
    return triples;
}

double TriangleArea(const std::vector<EarPoint>& c, const Triple& t)
{
    const EarPoint &a = c[t[0] - 1], &b = c[t[1] - 1], &d = c[t[2] - 1];
    return 0.5 * ((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y));
}

TEST(EarTriangulation, SquareCutsTheFirstEarOnTies)
{
    const std::vector<Triple> expected{{4, 1, 2}, {4, 2, 3}};
    EXPECT_EQ(Triangulate({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), expected);
}

TEST(EarTriangulation, ThreeCornersGiveOneTriangleAtPositionZero)
{
    const std::vector<Triple> expected{{3, 1, 2}};
    EXPECT_EQ(Triangulate({{0, 0}, {4, 0}, {0, 3}}), expected);
}

TEST(EarTriangulation, NotchIsNeverCutAndBlocksItsNeighbour)
{
    const std::vector<EarPoint> notch{{0, 0}, {10, 0}, {10, 10}, {5, 1}, {0, 10}};
    const std::vector<Triple> triangles = Triangulate(notch);
    ASSERT_EQ(triangles.size(), 3u);
    double sum = 0;
    for (const Triple& t : triangles) {
        EXPECT_NE(t[1], 4) << "the reflex corner is cut";
        EXPECT_GT(TriangleArea(notch, t), 0);
        sum += TriangleArea(notch, t);
    }
    // Shoelace area of the notched square: 100 less the notch 45.
    EXPECT_NEAR(sum, 55.0, 1e-9);
    // (10,0) is no ear while (5,1) lies inside its triangle: it cannot be
    // the first cut.
    EXPECT_NE(triangles[0][1], 2);
}

TEST(EarTriangulation, CollinearCornerServesOthersButIsNeverCut)
{
    const std::vector<Triple> expected{{5, 1, 2}, {2, 3, 4}, {5, 2, 4}};
    EXPECT_EQ(Triangulate({{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}), expected);
}

TEST(EarTriangulation, PointOnAnEarEdgeDoesNotBlockIt)
{
    // Corner 4 at (2, 2) lies on the edge (0,0)-(4,4) of the ear at corner 1
    // ... and strictly inside nothing: the ear at (4,0) is still usable.
    const std::vector<EarPoint> ring{{0, 0}, {4, 0}, {4, 4}, {2, 2}, {0, 4}};
    std::vector<EarPoint> points{{0, 0}};
    points.insert(points.end(), ring.begin(), ring.end());
    const int r[5] = {1, 2, 3, 4, 5};
    EXPECT_GT(EarCircumradius(points.data(), r, 5, 1), 0.0);
    // A point strictly inside blocks it.
    points[4] = {3.5, 1};
    EXPECT_EQ(EarCircumradius(points.data(), r, 5, 1), 0.0);
}

TEST(EarTriangulation, ClockwiseCornersAreNoEars)
{
    const std::vector<EarPoint> points{{0, 0}, {0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const int ring[4] = {1, 2, 3, 4};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(EarCircumradius(points.data(), ring, 4, i), 0.0) << i;
    EXPECT_EQ(EarCircumradius(points.data(), ring, 2, 0), 0.0);
    EXPECT_EQ(EarCircumradius(points.data(), ring, 4, 4), 0.0);
}

TEST(EarTriangulation, CircleAndMatrixHelpers)
{
    double cx = 7, cy = 7, r = 7;
    ASSERT_EQ(Circumcircle2D(0, 0, 4, 0, 0, 3, &cx, &cy, &r, 1e-6), 1);
    EXPECT_NEAR(cx, 2, 1e-12);
    EXPECT_NEAR(cy, 1.5, 1e-12);
    EXPECT_NEAR(r, 2.5, 1e-12);
    EXPECT_EQ(Circumcircle2D(0, 0, 1, 1, 2, 2, &cx, &cy, &r, 1e-6), 0);
    EXPECT_EQ(r, 2.5);  // untouched

    double m[9], inv[9] = {9, 9, 9, 9, 9, 9, 9, 9, 9};
    ASSERT_EQ(TriangleBarycentricMatrix(0, 0, 4, 0, 0, 3, m), 1);
    EXPECT_EQ(BarycentricOutsideBits(1, 1, m, -1e-6), 0);
    EXPECT_EQ(BarycentricOutsideBits(2, 0, m, -1e-6), 1);    // on the edge V1V2: third coordinate 0
    EXPECT_EQ(BarycentricOutsideBits(-1, -1, m, -1e-6), 3);  // beyond V1 in both directions
    EXPECT_EQ(BarycentricOutsideBits(5, 5, m, -1e-6), 4);
    const double singular[9] = {1, 2, 3, 2, 4, 6, 1, 1, 1};
    EXPECT_EQ(Invert3x3(singular, inv), 0);
    EXPECT_EQ(inv[0], 9);
    const double a[9] = {2, 0, 0, 0, 3, 0, 0, 0, 4};
    ASSERT_EQ(Invert3x3(a, inv), 1);
    EXPECT_DOUBLE_EQ(inv[0], 0.5);
    EXPECT_DOUBLE_EQ(inv[4], 1.0 / 3);
    EXPECT_DOUBLE_EQ(inv[8], 0.25);
    const double b[9] = {1, 2, 3, 4, 5, 6, 7, 8, 10};
    EXPECT_DOUBLE_EQ(Cofactor3x3(b, 1, 1), 5 * 10 - 6 * 8);
    EXPECT_DOUBLE_EQ(Cofactor3x3(b, 1, 2), -(4 * 10 - 6 * 7));
}

}  // namespace
