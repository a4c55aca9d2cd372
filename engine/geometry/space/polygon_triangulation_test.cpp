/*
 * Checks the triangulator in three ways: on small shapes with known counts, areas and edge marks,
 * against the plain pair search, and, where GEOS is built in, against an independent geometry
 * library. Records built from vertex lists go through the triangulator, and Triangles unpacks the
 * resulting cells so that Area and the tests can look at points and edge bits. The search
 * comparison skips the unpacking and compares raw cells instead. The current 4 x 4 transform is
 * state shared by the tests, so those that set it reset it before they end. Random shapes come
 * from fixed seeds, so a failing round can be run again.
 */
#include "engine/geometry/space/polygon_triangulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "engine/geometry/matrices.h"
#include "engine/geometry/space/space_test_support.h"

#ifdef QV_HAVE_GEOS
#include <geos_c.h>
#endif

namespace {

using space_test::Holder;
using space_test::Polygon3D;
using space_test::V3;

// bits[k] belongs to the edge that starts at p[k] and ends at p[(k + 1) % 3], so points and bits
// must stay in the same order.
struct Tri {
    V3 p[3];
    uint8_t bits[3];
};

// Steps over the result four cells at a time, a head and then three edges, so n must be a multiple
// of 4. Only the start point of each edge is read, since the end is the next edge's start. The
// checks here are non-fatal: a malformed triangle is reported and still added to the list. With n
// at 0 the cells are not touched and the list is empty.
std::vector<Tri> Triangles(const RecordArea& a, int n)
{
    std::vector<Tri> out;
    for (int i = 0; i < n; i += 4) {
        const Cgyz* h = a.data() + i;
        EXPECT_EQ(PrimType(h), kPrimPolyline3D);
        EXPECT_EQ(PrimCellCount(h), 4);
        EXPECT_EQ(CellU8(h, 17), 1);
        Tri t;
        for (int k = 0; k < 3; ++k) {
            const Cgyz* c = h + 1 + k;
            EXPECT_EQ(PrimType(c), kPrimLine3D);
            t.p[k] = {CellF64(c, 16), CellF64(c, 24), CellF64(c, 32)};
            t.bits[k] = CellU8(c, kCellFlag);
        }
        out.push_back(t);
    }
    return out;
}

// Half the length of the cross product of two sides, which works for a triangle in any plane. The
// result has no sign, so triangles of opposite winding cannot cancel out in a sum.
double Area(const Tri& t)
{
    const double ax = t.p[1].x - t.p[0].x, ay = t.p[1].y - t.p[0].y, az = t.p[1].z - t.p[0].z;
    const double bx = t.p[2].x - t.p[0].x, by = t.p[2].y - t.p[0].y, bz = t.p[2].z - t.p[0].z;
    const double cx = ay * bz - az * by, cy = az * bx - ax * bz, cz = ax * by - ay * bx;
    return std::sqrt(cx * cx + cy * cy + cz * cz) / 2;
}

TEST(PolygonTriangulation, QuadrilateralSplitsOnTheDiagonalFromVertexZero)
{
    auto quad = Polygon3D({{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}});
    // Set on the input head only, so that finding 7 on the first triangle's head at the end shows
    // that the attributes were carried over.
    SetCellU8(&quad[0], kCellColor, 7);
    int n = -1;
    RecordArea a = TriangulatePolygon3D(&n, quad.data(), 0x02, 1);
    ASSERT_TRUE(a);
    ASSERT_EQ(n, 8);
    auto tris = Triangles(a, n);
    int diagonal_cells = 0;
    for (const Tri& t : tris) {
        EXPECT_NEAR(Area(t), 1, 1e-12);
        for (int k = 0; k < 3; ++k) {
            const V3 s = t.p[k], e = t.p[(k + 1) % 3];
            // The diagonal from vertex 0 to vertex 2 is tried before the one from 1 to 3, which
            // would cross it. Both directions are accepted because the two triangles may run along
            // the shared edge in opposite ways. Exact comparison works because the output is
            // expected to hold the input coordinates unchanged.
            const bool on_diagonal = (s.x == 0 && s.y == 0 && e.x == 2 && e.y == 1) ||
                                     (s.x == 2 && s.y == 1 && e.x == 0 && e.y == 0);
            EXPECT_EQ(t.bits[k], on_diagonal ? 0x02 : 0);
            diagonal_cells += on_diagonal;
        }
    }
    // One diagonal borders two triangles, so it turns up once in each.
    EXPECT_EQ(diagonal_cells, 2);
    EXPECT_EQ(CellU8(a.data(), kCellColor), 7);
}

TEST(PolygonTriangulation, SquareWithAHoleCoversItsArea)
{
    auto outer = Polygon3D({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}});
    auto hole = Polygon3D({{3, 3, 0}, {3, 7, 0}, {7, 7, 0}, {7, 3, 0}});
    auto face = Holder(kPrimHole3D, {outer, hole});
    int n = 0;
    RecordArea a = TriangulatePolygon3D(&n, face.data(), 0, 1);
    ASSERT_TRUE(a);
    auto tris = Triangles(a, n);
    EXPECT_EQ(tris.size(), 8u + 2 * 1 - 2 + 0u);  // n - 2 + 2h = 8
    double sum = 0;
    for (const Tri& t : tris) sum += Area(t);
    // The 10 x 10 square less the 4 x 4 hole: 100 - 16 = 84. A triangle laid over the hole would
    // push the sum above this.
    EXPECT_NEAR(sum, 84, 1e-9);
}

TEST(PolygonTriangulation, VerticalPolygonGivesTheTrianglesOfItsPlanImage)
{
    // Five vertices give 5 - 2 = 3 triangles, which is the 12 cells expected below.
    const std::vector<std::pair<double, double>> pts = {{0, 0}, {4, 0}, {4, 3}, {2, 5}, {0, 3}};
    std::vector<V3> flat, upright;
    for (auto [u, v] : pts) {
        flat.push_back({u, v, 0});
        upright.push_back({u, 7, v});  // in the plane y = 7
    }
    auto f = Polygon3D(flat), u = Polygon3D(upright);
    int nf = 0, nu = 0;
    RecordArea af = TriangulatePolygon3D(&nf, f.data(), 0, 0);
    RecordArea au = TriangulatePolygon3D(&nu, u.data(), 0, 0);
    // The counts have to match before the loop below, which indexes both lists by the length of
    // the first.
    ASSERT_EQ(nf, nu);
    ASSERT_EQ(nf, 12);
    auto tf = Triangles(af, nf), tu = Triangles(au, nu);
    for (std::size_t i = 0; i < tf.size(); ++i)
        for (int k = 0; k < 3; ++k) {
            // Plan (u, v) became (u, 7, v), so x must match x and the upright z must match the
            // flat y. Comparing by index also requires the same diagonals and the same order of
            // triangles in both planes.
            EXPECT_EQ(tu[i].p[k].x, tf[i].p[k].x);
            EXPECT_EQ(tu[i].p[k].y, 7);
            EXPECT_EQ(tu[i].p[k].z, tf[i].p[k].y);
        }
}

TEST(PolygonTriangulation, TriangleIsItsOwnTriangleAndTinyTrianglesAreDropped)
{
    // A 3-4-5 right triangle lifted to z = 5, with area 3 * 4 / 2 = 6. All its edges are input
    // edges, so the bits stay 0 although 0x02 is passed in, and the points must come back at z = 5
    // and not in plane coordinates.
    auto tri = Polygon3D({{0, 0, 5}, {3, 0, 5}, {0, 4, 5}});
    int n = 0;
    RecordArea a = TriangulatePolygon3D(&n, tri.data(), 0x02, 1);
    ASSERT_TRUE(a);
    ASSERT_EQ(n, 4);
    auto t = Triangles(a, n);
    EXPECT_NEAR(Area(t[0]), 6, 1e-12);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(t[0].bits[k], 0);
    EXPECT_EQ(t[0].p[0].z, 5);

    // A sliver quadrilateral: one of its two triangles is below 1e-5.
    auto sliver = Polygon3D({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0.5, 1e-6, 0}});
    // Vertex 3 is a reflex corner, so the diagonal runs from vertex 1 to vertex 3. It cuts off the
    // triangle 0, 1, 3 with area 1 * 1e-6 / 2 = 5e-7, below the limit, and leaves 1, 2, 3 with
    // about 0.25. The count goes back to 0 first, because a call that returns an empty area leaves
    // it untouched.
    n = 0;
    a = TriangulatePolygon3D(&n, sliver.data(), 0, 0);
    for (const Tri& x : Triangles(a, n)) EXPECT_GE(Area(x), 1e-5);
}

TEST(PolygonTriangulation, CallersTransformIsKept)
{
    Matrix4 m;
    Matrix4Identity(&m);
    Matrix4SetTranslation(&m, 1, 2, 3);
    // Concatenation builds on whatever transform is current, so it has to start from the reset
    // state for the translation to be exactly 1, 2, 3.
    ResetCurrentMatrix4();
    ConcatCurrentMatrix4(&m);
    // The quadrilateral lies in the tilted plane z = x / 2, so mapping it into its own plane takes
    // a real rotation, not just the identity.
    auto quad = Polygon3D({{0, 0, 0}, {2, 0, 1}, {2, 1, 1}, {0, 1, 0}});
    int n = 0;
    RecordArea a = TriangulatePolygon3D(&n, quad.data(), 0, 0);
    EXPECT_EQ(n, 8);
    double x = 0, y = 0, z = 0;
    // The origin sent through the current transform reads back its translation. Anything other
    // than 1, 2, 3 means the triangulator left its own plane transform in place.
    TransformPlanePoint(&x, &y, &z);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 2);
    EXPECT_EQ(z, 3);
    ResetCurrentMatrix4();
}

TEST(PolygonTriangulation, PlaneTransformTurnsTheNormalOntoZ)
{
    SetPlaneTransform(1, 1, 1, 1, 0, 0);
    double x = 1, y = 1, z = 1;
    TransformPlanePoint(&x, &y, &z);
    EXPECT_NEAR(x, 0, 1e-12);
    EXPECT_NEAR(y, 0, 1e-12);
    EXPECT_NEAR(z, 0, 1e-12);
    // TransformPlanePoint overwrites its arguments, so the point is set afresh for the second
    // call. A z of +1 rather than -1 also fixes which way the normal is turned.
    x = 2, y = 1, z = 1;  // one step along the normal
    TransformPlanePoint(&x, &y, &z);
    EXPECT_NEAR(x, 0, 1e-12);
    EXPECT_NEAR(y, 0, 1e-12);
    EXPECT_NEAR(z, 1, 1e-12);
    ResetCurrentMatrix4();
}

// The indexed diagonal search against the plain pair walk: the same cells
// byte for byte, on random stars with random star-shaped holes, on a comb
// whose straight edges carry extra vertices, on a convex polygon, and on
// rings touching one another (where the search walks every pair).
// The indexed diagonal search gives the plain walk's triangles, byte for
// byte, with and without the retry; with_triangles: the shape has some.
void TriangulationExpectIndexedAsPlain(const std::string& name, const std::vector<Cgyz>& rec, bool with_triangles)
{
    for (int retry = 0; retry <= 1; ++retry) {
        // The two counts start at different values, so a count that neither search writes cannot
        // pass as equal.
        int n_plain = -1, n_indexed = -2;
        RecordArea plain = TriangulatePolygon3DByPlainSearch(&n_plain, rec.data(), 0x02, retry);
        RecordArea indexed = TriangulatePolygon3D(&n_indexed, rec.data(), 0x02, retry);
        ASSERT_EQ(static_cast<bool>(plain), static_cast<bool>(indexed)) << name;
        if (!plain) continue;
        // This has to stop the helper on a mismatch, because n_plain is used below as the length
        // of both areas. A failed assertion leaves only this helper, and the caller goes on with
        // its next shape.
        ASSERT_EQ(n_indexed, n_plain) << name;
        if (with_triangles) {
            EXPECT_GT(n_plain, 0) << name;
        }
        // Equal bytes mean equal triangles in the same order, with the same starting vertices,
        // attributes and edge bits, so a change that merely reorders the output fails too.
        EXPECT_EQ(std::memcmp(plain.data(), indexed.data(), sizeof(Cgyz) * n_plain), 0) << name;
    }
}

TEST(PolygonTriangulation, IndexedSearchMakesTheTrianglesOfThePlainWalk)
{
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> unit(0, 1);
    // The angle moves by one equal step per vertex while only the radius is random, so the outline
    // cannot cross itself. Clockwise rings count the angle down from a full turn.
    auto star = [&](double cx, double cy, int n, double r0, double r1, bool clockwise) {
        std::vector<V3> p;
        for (int i = 0; i < n; ++i) {
            const double t = 2 * M_PI * (clockwise ? n - i : i) / n, r = r0 + (r1 - r0) * unit(rng);
            p.push_back({cx + r * std::cos(t), cy + r * std::sin(t), 0});
        }
        return p;
    };
    std::vector<std::pair<std::string, std::vector<Cgyz>>> cases;
    for (int round = 0; round < 30; ++round) {
        std::vector<std::vector<Cgyz>> rings{Polygon3D(star(0, 0, 12 + static_cast<int>(rng() % 150), 60, 100,
                                                            round % 2 == 1))};
        // The holes fit by construction. The farthest centre is hypot(30, 30), about 42.4, from
        // the middle, plus a radius below 8 makes 50.4, while an outer ring of 12 or more vertices
        // at radius 60 or more stays at least 60 * cos(15 degrees), about 58, away. Centres are 20
        // apart, so two holes cannot meet either. Larger radii or a closer grid would need this
        // worked out again.
        for (int gx = 0; gx < 4; ++gx)
            for (int gy = 0; gy < 4; ++gy)
                if (rng() % 4 == 0)
                    rings.push_back(Polygon3D(
                        star(-30 + 20 * gx, -30 + 20 * gy, 5 + static_cast<int>(rng() % 8), 3, 8, rng() % 2 == 0)));
        // Each cell of the grid gets a hole with a chance of one in four. When none does, the bare
        // ring is passed instead of a holder with one member.
        cases.push_back({"star " + std::to_string(round), rings.size() > 1 ? Holder(kPrimHole3D, rings) : rings[0]});
    }
    // A larger one, so that the grids hold many buckets.
    {
        std::vector<std::vector<Cgyz>> rings{Polygon3D(star(0, 0, 300, 60, 100, false))};
        for (int gx = 0; gx < 4; ++gx) rings.push_back(Polygon3D(star(-30 + 20 * gx, 10, 12, 3, 8, true)));
        cases.push_back({"large", Holder(kPrimHole3D, rings)});
    }
    // A comb: teeth of width 2 with every straight edge cut in unit steps.
    std::vector<V3> comb;
    // Adds the start of the run and its inner points but not its end, which the next run adds as
    // its own start. Runs must therefore follow one another without gaps, and the last one has to
    // lead back to the first point.
    auto run = [&](double x0, double y0, double x1, double y1) {
        const int steps = static_cast<int>(std::lround(std::hypot(x1 - x0, y1 - y0)));
        for (int k = 0; k < steps; ++k) comb.push_back({x0 + (x1 - x0) * k / steps, y0 + (y1 - y0) * k / steps, 0});
    };
    run(0, 0, 40, 0);
    for (int tooth = 9; tooth >= 0; --tooth) {
        const double x = 4.0 * tooth;
        // The rightmost tooth rises straight from the baseline at y = 0, since nothing lies to the
        // right of it. The others start at y = 5, where the gap before them ended.
        run(x + 4, tooth == 9 ? 0 : 5, x + 4, 15);
        run(x + 4, 15, x + 2, 15);
        run(x + 2, 15, x + 2, 5);
        run(x + 2, 5, x, 5);
    }
    run(0, 5, 0, 0);
    cases.push_back({"comb", Polygon3D(comb)});
    // Equal inner and outer radii cancel the random part, which leaves a regular polygon of 120
    // vertices.
    cases.push_back({"convex", Polygon3D(star(0, 0, 120, 50, 50, false))});
    // A square with 40 vertices on each side, starting in the middle of
    // one: vertex 0 sees all three other sides, and its ring neighbours lie
    // straight either side of it.
    {
        std::vector<V3> square;
        // The first corner is repeated at the end so that side + 1 needs no wrapping.
        const double corners[5][2] = {{0, 0}, {40, 0}, {40, 40}, {0, 40}, {0, 0}};
        for (int side = 0; side < 4; ++side)
            for (int k = 0; k < 40; ++k)
                square.push_back({corners[side][0] + (corners[side + 1][0] - corners[side][0]) * k / 40,
                                  corners[side][1] + (corners[side + 1][1] - corners[side][1]) * k / 40, 0});
        std::rotate(square.begin(), square.begin() + 20, square.end());
        cases.push_back({"square", Polygon3D(square)});
    }
    // A hole touching the outer ring at a corner of both.
    cases.push_back({"touching", Holder(kPrimHole3D, {Polygon3D({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}),
                                                      Polygon3D({{0, 0, 0}, {4, 6, 0}, {6, 4, 0}})})});

    for (const auto& [name, rec] : cases) {
        TriangulationExpectIndexedAsPlain(name, rec, true);
    }
}

// Shapes of other kinds for the same comparison: simple polygons untangled
// from random points (also on an integer grid, where many vertices line up
// and edges meet at straight corners), spirals, combs with and without cut
// edges, squares with holes on a grid, and rings that cross or touch.
std::vector<std::pair<std::string, std::vector<Cgyz>>> VariedShapes()
{
    std::mt19937 rng(23);
    std::uniform_real_distribution<double> unit(0, 1);
    // Twice the signed area of the triangle o, p, q: positive when the path turns left at p, zero
    // when the three points are in line.
    auto cross = [](const V3& o, const V3& p, const V3& q) {
        return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x);
    };
    // True only when each segment has its ends strictly on opposite sides of the other. Shared
    // ends, touching and overlap give a zero and do not count, so grid polygons may keep edges
    // that touch.
    auto proper = [&](const V3& a, const V3& b, const V3& c, const V3& d) {
        const double d1 = cross(a, b, c), d2 = cross(a, b, d), d3 = cross(c, d, a), d4 = cross(c, d, b);
        return d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0 && (d1 > 0) != (d2 > 0) && (d3 > 0) != (d4 > 0);
    };
    // Random points joined in an order whose crossing edges are undone by
    // reversing the run between them until none is left.
    auto untangled = [&](int n, bool grid) {
        std::vector<V3> p;
        for (int i = 0; i < n; ++i)
            p.push_back(grid ? V3{static_cast<double>(rng() % 30), static_cast<double>(rng() % 30), 0}
                             : V3{100 * unit(rng), 100 * unit(rng), 0});
        // The sort puts equal points next to each other, which std::unique needs to drop them.
        // Repeats do occur on the 30 x 30 grid, so m can be smaller than n.
        std::sort(p.begin(), p.end(), [](const V3& a, const V3& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
        p.erase(std::unique(p.begin(), p.end(), [](const V3& a, const V3& b) { return a.x == b.x && a.y == b.y; }),
                p.end());
        const int m = static_cast<int>(p.size());
        // A reversal can create new crossings with edges already tested, so passes repeat until
        // one changes nothing. The loop ends because undoing a proper crossing shortens the closed
        // path, so no earlier order can return.
        for (bool changed = true; changed;) {
            changed = false;
            for (int i = 0; i < m; ++i)
                for (int j = i + 2; j < m; ++j) {
                    // The first and the last edge share vertex 0 and are neighbours, just like the
                    // pairs that j = i + 2 leaves out.
                    if (i == 0 && j == m - 1) continue;
                    if (!proper(p[i], p[i + 1], p[j], p[(j + 1) % m])) continue;
                    // Replaces the edges i to i + 1 and j to j + 1 by i to j and i + 1 to j + 1.
                    // With i = 1 and j = 4 the order 0 1 2 3 4 5 becomes 0 1 4 3 2 5.
                    std::reverse(p.begin() + i + 1, p.begin() + j + 1);
                    changed = true;
                }
        }
        return p;
    };
    // The radius grows by 2 * 2 pi, about 12.6, per turn, while the strip is at most 1.5 wide for
    // the calls below, so one turn does not reach the next.
    auto spiral = [&](int n, double width) {
        std::vector<V3> inner, outer;
        for (int i = 0; i < n; ++i) {
            const double t = 0.2 * i, r = 1 + 2 * t;
            inner.push_back({r * std::cos(t), r * std::sin(t), 0});
            outer.push_back({(r + width) * std::cos(t), (r + width) * std::sin(t), 0});
        }
        // The outer side is added backwards, so the outline runs out along one side and returns
        // along the other, with 2n vertices in all.
        inner.insert(inner.end(), outer.rbegin(), outer.rend());
        return inner;
    };
    auto comb = [&](int teeth, bool cut) {
        std::vector<V3> c;
        auto run = [&](double x0, double y0, double x1, double y1) {
            // Without cutting, each run adds just its start, so a comb of 3 teeth has 1 + 4 * 3 +
            // 1 = 14 vertices, all of them corners.
            const int steps = cut ? std::max(1, static_cast<int>(std::lround(std::hypot(x1 - x0, y1 - y0)))) : 1;
            for (int k = 0; k < steps; ++k) c.push_back({x0 + (x1 - x0) * k / steps, y0 + (y1 - y0) * k / steps, 0});
        };
        run(0, 0, 4.0 * teeth, 0);
        for (int t = teeth - 1; t >= 0; --t) {
            const double x = 4.0 * t;
            run(x + 4, t == teeth - 1 ? 0 : 5, x + 4, 15);
            run(x + 4, 15, x + 2, 15);
            run(x + 2, 15, x + 2, 5);
            run(x + 2, 5, x, 5);
        }
        run(0, 5, 0, 0);
        return c;
    };
    std::vector<std::pair<std::string, std::vector<Cgyz>>> cases;
    for (int round = 0; round < 12; ++round) {
        const std::string r = " " + std::to_string(round);
        cases.push_back({"untangled" + r, Polygon3D(untangled(20 + static_cast<int>(rng() % 100), false))});
        std::vector<V3> on_grid = untangled(20 + static_cast<int>(rng() % 100), true);
        // Reversing every other round feeds the search rings of the opposite winding.
        if (round % 2) std::reverse(on_grid.begin(), on_grid.end());
        cases.push_back({"untangled on a grid" + r, Polygon3D(on_grid)});
        cases.push_back({"spiral" + r, Polygon3D(spiral(20 + static_cast<int>(rng() % 80), 0.5 + unit(rng)))});
        cases.push_back({"comb" + r, Polygon3D(comb(3 + static_cast<int>(rng() % 8), round % 2 == 0))});
        std::vector<std::vector<Cgyz>> holed{Polygon3D({{0, 0, 0}, {40, 0, 0}, {40, 40, 0}, {0, 40, 0}})};
        for (int gx = 0; gx < 4; ++gx)
            for (int gy = 0; gy < 4; ++gy)
                if (rng() % 2) {
                    // Holes span 5 to 9, 15 to 19, 25 to 29 and 35 to 39 on each axis, all inside
                    // the 40 x 40 square. Their sides line up across the grid, so many candidate
                    // diagonals pass exactly through other vertices.
                    const double x = 5 + 10 * gx, y = 5 + 10 * gy;
                    holed.push_back(Polygon3D({{x, y, 0}, {x, y + 4, 0}, {x + 4, y + 4, 0}, {x + 4, y, 0}}));
                }
        cases.push_back({"square holes" + r, holed.size() > 1 ? Holder(kPrimHole3D, holed) : holed[0]});
        // The points are joined in the order they are drawn, without untangling, so this outline
        // may cross itself.
        std::vector<V3> tangle;
        for (int k = 0; k < 8 + static_cast<int>(rng() % 30); ++k) tangle.push_back({50 * unit(rng), 50 * unit(rng), 0});
        cases.push_back({"crossing itself" + r, Polygon3D(tangle)});
    }
    // A vertex given twice, and a hole a hair's breadth from the outer ring
    // (vertices that close to other vertices and edges are tried the long
    // way).
    {
        std::vector<V3> twice = untangled(40, false);
        // The copy sits right beside its original, which makes an edge of length zero between
        // vertices 7 and 8.
        twice.insert(twice.begin() + 7, twice[7]);
        cases.push_back({"vertex given twice", Polygon3D(twice)});
        cases.push_back({"hole next to the rim",
                         Holder(kPrimHole3D, {Polygon3D({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}),
                                              Polygon3D({{2, 1e-9, 0}, {4, 3, 0}, {6, 1e-9, 0}})})});
    }
    // A notch vertex a hair beside the diagonal from the first corner, inside
    // the on-segment distance or just outside it, halfway along or near an
    // end, on either side.
    for (double off : {3e-7, -3e-7, 3e-6, -3e-6})
        for (double along : {0.5, 0.9999999, 0.3}) {
            // The first diagonal runs along y = x, so the notch lies |off| / sqrt(2) from it:
            // about 2.1e-7 or 2.1e-6. A positive offset puts it on the side of the corner (0, 10).
            const double x = 10 * along, y = 10 * along + off;
            // std::to_string prints six decimals, so in a failure message 3e-7 shows as 0.000000
            // and 0.9999999 as 1.000000. The sign is still printed, which keeps the names apart.
            cases.push_back({"notch " + std::to_string(off) + " " + std::to_string(along),
                             Polygon3D({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {x, y, 0}, {0, 10, 0}})});
        }
    // A hole that crosses the outer ring.
    cases.push_back({"hole across the rim", Holder(kPrimHole3D, {Polygon3D({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}),
                                                                 Polygon3D({{8, 4, 0}, {8, 6, 0}, {12, 6, 0}, {12, 4, 0}})})});
    return cases;
}

TEST(PolygonTriangulation, IndexedSearchMakesTheTrianglesOfThePlainWalkOnVariedShapes)
{
    for (const auto& [name, rec] : VariedShapes()) {
        // Some of these shapes cross themselves, so no triangles are demanded; the two searches
        // only have to agree.
        TriangulationExpectIndexedAsPlain(name, rec, false);
    }
}

#ifdef QV_HAVE_GEOS
// Random simple polygons (stars) with square holes: n - 2 + 2h triangles
// whose areas add up to the polygon's, whose union is the polygon, without
// overlaps, and as many as GEOS's constrained triangulation makes.
TEST(PolygonTriangulation, RandomPolygonsWithHolesAgreeWithGeos)
{
    std::mt19937 rng(5);
    GEOSContextHandle_t h = GEOS_init_r();
    // GEOS wants a ring closed explicitly, so the loop runs one step past the end and the modulo
    // brings back the first point. The ring takes ownership of the coordinate sequence.
    auto ring = [&](const std::vector<std::pair<double, double>>& p) {
        GEOSCoordSequence* s = GEOSCoordSeq_create_r(h, static_cast<unsigned>(p.size() + 1), 2);
        for (std::size_t i = 0; i <= p.size(); ++i)
            GEOSCoordSeq_setXY_r(h, s, static_cast<unsigned>(i), p[i % p.size()].first, p[i % p.size()].second);
        return GEOSGeom_createLinearRing_r(h, s);
    };
    for (int round = 0; round < 25; ++round) {
        const int n = 6 + static_cast<int>(rng() % 30);
        std::uniform_real_distribution<double> radius(60, 100);
        std::vector<std::pair<double, double>> outer;
        for (int i = 0; i < n; ++i) {
            const double t = 2 * M_PI * i / n, r = radius(rng);
            outer.push_back({r * std::cos(t), r * std::sin(t)});
        }
        const int holes = round % 3;
        std::vector<std::vector<std::pair<double, double>>> hs;
        for (int k = 0; k < holes; ++k) {
            // Squares of side 10 around (-20, -10) and (20, 10). Their farthest corner is about 29
            // from the middle, well within the outer ring, which stays at least 60 * cos(30
            // degrees), about 52, away even with 6 vertices.
            const double cx = -20 + 40.0 * k, cy = (k % 2 ? 10 : -10);
            hs.push_back({{cx - 5, cy - 5}, {cx - 5, cy + 5}, {cx + 5, cy + 5}, {cx + 5, cy - 5}});
        }
        std::vector<V3> ov;
        for (auto [x, y] : outer) ov.push_back({x, y, 0});
        std::vector<std::vector<Cgyz>> rings{Polygon3D(ov)};
        int vertices = n;
        for (const auto& hole : hs) {
            std::vector<V3> hv;
            for (auto [x, y] : hole) hv.push_back({x, y, 0});
            rings.push_back(Polygon3D(hv));
            vertices += 4;
        }
        auto rec = holes ? Holder(kPrimHole3D, rings) : rings[0];
        int count = 0;
        RecordArea a = TriangulatePolygon3D(&count, rec.data(), 0, 1);
        ASSERT_TRUE(a) << round;
        auto tris = Triangles(a, count);
        // Joining a hole to the outer ring by a cut walked both ways repeats two vertices, hence
        // two more triangles per hole. With 10 outer vertices and 2 holes that is 18 - 2 + 4 = 20.
        EXPECT_EQ(static_cast<int>(tris.size()), vertices - 2 + 2 * holes) << round;

        std::vector<GEOSGeometry*> hr;
        for (const auto& hole : hs) hr.push_back(ring(hole));
        // The polygon takes over the outer ring and the hole rings, so they are not destroyed
        // separately; the array holding the pointers stays with the vector.
        GEOSGeometry* poly = GEOSGeom_createPolygon_r(h, ring(outer), hr.data(), static_cast<unsigned>(hr.size()));
        double expected = 0, sum = 0;
        GEOSArea_r(h, poly, &expected);
        std::vector<GEOSGeometry*> parts;
        for (const Tri& t : tris) {
            sum += Area(t);
            parts.push_back(GEOSGeom_createPolygon_r(
                h, ring({{t.p[0].x, t.p[0].y}, {t.p[1].x, t.p[1].y}, {t.p[2].x, t.p[2].y}}), nullptr, 0));
        }
        EXPECT_NEAR(sum, expected, expected * 1e-9) << round;
        // From here on the collection owns the triangles in parts, and destroying it releases
        // them.
        GEOSGeometry* all =
            GEOSGeom_createCollection_r(h, GEOS_GEOMETRYCOLLECTION, parts.data(), static_cast<unsigned>(parts.size()));
        // The sum of areas alone could hide an overlap that makes up for a gap. The union counts
        // shared ground once, so sum and union can both match the polygon only without overlaps,
        // and the symmetric difference then catches an equal area in the wrong place.
        GEOSGeometry* u = GEOSUnaryUnion_r(h, all);
        double union_area = 0, diff_area = 0;
        GEOSArea_r(h, u, &union_area);
        GEOSGeometry* diff = GEOSSymDifference_r(h, u, poly);
        GEOSArea_r(h, diff, &diff_area);
        EXPECT_NEAR(union_area, expected, expected * 1e-9) << round;  // no overlaps
        EXPECT_LT(diff_area, expected * 1e-9) << round;               // the same region
        // The constrained triangulation may choose other diagonals, so only the number of
        // triangles is compared, which is the same for every full triangulation on these vertices.
        GEOSGeometry* cdt = GEOSConstrainedDelaunayTriangulation_r(h, poly);
        EXPECT_EQ(GEOSGetNumGeometries_r(h, cdt), static_cast<int>(tris.size())) << round;
        for (GEOSGeometry* g : {poly, all, u, diff, cdt}) GEOSGeom_destroy_r(h, g);
    }
    // The context goes last, since destroying the geometries still uses it.
    GEOS_finish_r(h);
}
#endif

}  // namespace
