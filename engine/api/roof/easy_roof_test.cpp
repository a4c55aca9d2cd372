/*
 * Checks the roof generator by building roofs over known and random footprints and measuring the
 * result with geometry worked out separately in the tests. A typical test gives corners and
 * parameters to a fresh engine and document, builds the cells, parses them back into faces, and
 * compares heights, areas, volumes or cell counts with figures that follow from the pitch of 4 in
 * 10. Other tests run single stages by hand, where the edges must be made before the skeleton,
 * vault or dome is asked for. The solid engine is replaced through a function pointer when a test
 * needs it to fail or to return shifted corners. Random footprints come from fixed seeds, so a
 * failing trial can be repeated.
 */
#include "engine/api/roof/easy_roof.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/api/app/engine_app.h"
#include "engine/document/record_test_support.h"
#include "platform/files/file_system.h"
#include "platform/files/owned_files.h"
#include "solidlink/boolean/tov_boolean.h"
#include "solidlink/from_records/tov_records_to_nodes.h"
#include "solidlink/to_records/tov_record_area.h"

#ifdef QV_HAVE_GEOS
#include <geos_c.h>
#endif

namespace {

// A face as read back from its line cells. For a closed face the end of the last cell falls on the
// first point again, so the points alone are the polygon. A gable's rake path is open: its two
// cells give two points, and the third corner is found only in the last end.
struct RoofTestFace {
    std::vector<RoofPoint> points;  // the start of each boundary cell
    RoofPoint last;                 // the end of the last cell
    bool closed = true;             // each cell starts where the one before ended
};

// What the parser found behind one package head. A face with a hole is only counted; its outer and
// inner rings arrive in the face list as two ordinary faces, so sums over the list take in both.
// Once the well-formed mark is false the list may have stopped short, so tests check the mark
// before they trust the faces.
struct RoofTestBlock {
    int packageCells = 0;
    int packageByte17 = 0;
    int holeFaces = 0;
    std::vector<RoofTestFace> faces;
    bool wellFormed = true;
};

// The package and its faces; with childFlags every line cell must be marked
// as a child of its face (what the solid engine writes before the roof's
// boolean marks it is not).
RoofTestBlock RoofTestParse(const std::vector<Cgyz>& cells, bool childFlags = true)
{
    RoofTestBlock b;
    if (cells.empty() || PrimType(&cells[0]) != kPrimPackage) {
        b.wellFormed = false;
        return b;
    }
    // The count is taken from the head but does not bound the walk below, which runs to the end of
    // the vector. That lets a test put a borrowed package head before wall records and parse them,
    // although the head's count belongs to another roof.
    b.packageCells = PrimCellCount(&cells[0]);
    b.packageByte17 = CellU8(&cells[0], 17);
    std::size_t k = 1;
    while (k < cells.size()) {
        if (PrimType(&cells[k]) == kPrimHole3D) {
            // A face with a hole: its two rings follow as faces.
            ++b.holeFaces;
            // Only the head of the holed face is stepped over, not its whole cell count, so that
            // the loop meets the two ring heads behind it and reads each as a polyline.
            ++k;
            continue;
        }
        if (PrimType(&cells[k]) != kPrimPolyline3D) {
            b.wellFormed = false;
            return b;
        }
        // The count includes the head itself: a four-cornered face has n = 5, its lines are cells
        // 1 to 4, and the next record starts 5 cells on.
        const int n = PrimCellCount(&cells[k]);
        RoofTestFace f;
        for (int c = 1; c < n; ++c) {
            const Cgyz* cell = &cells[k + static_cast<std::size_t>(c)];
            if (PrimType(cell) != kPrimLine3D || (childFlags && CellU8(cell, kCellFlag) != kFlagChild)) b.wellFormed = false;
            f.points.push_back({CellF64(cell, 16), CellF64(cell, 24), CellF64(cell, 32)});
            f.last = {CellF64(cell, 40), CellF64(cell, 48), CellF64(cell, 56)};
            const Cgyz* nextCell = &cells[k + static_cast<std::size_t>(c == n - 1 ? 1 : c + 1)];
            if (std::fabs(CellF64(cell, 40) - CellF64(nextCell, 16)) > 1e-6 ||
                std::fabs(CellF64(cell, 48) - CellF64(nextCell, 24)) > 1e-6 ||
                std::fabs(CellF64(cell, 56) - CellF64(nextCell, 32)) > 1e-6)
                f.closed = false;
        }
        b.faces.push_back(f);
        k += static_cast<std::size_t>(n);
    }
    return b;
}

// The area of a planar 3D polygon (half the Newell normal's length).
double RoofTestArea3D(const std::vector<RoofPoint>& p)
{
    // Each component gathers twice the area of the polygon's shadow on one coordinate plane, so
    // the length of the vector is twice the true area whatever the tilt. For the 2000 by 1000
    // rectangle at height 0 only the edge from (2000, 1000) to (0, 1000) adds anything, 2000 x
    // 2000 = 4,000,000 in nz, and half of that is 2,000,000.
    double nx = 0, ny = 0, nz = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const RoofPoint& a = p[i];
        const RoofPoint& b = p[(i + 1) % p.size()];
        nx += (a.y - b.y) * (a.z + b.z);
        ny += (a.z - b.z) * (a.x + b.x);
        nz += (a.x - b.x) * (a.y + b.y);
    }
    return 0.5 * std::sqrt(nx * nx + ny * ny + nz * nz);
}

// The area of the polygon seen from above, with a sign: positive when the corners run
// counter-clockwise, negative when clockwise, and zero for an upright face. Tests that add up plan
// areas depend on the sign, since a face turned the wrong way then lowers the sum instead of
// hiding in it.
double RoofTestPlanArea(const std::vector<RoofPoint>& p)
{
    double s = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const RoofPoint& a = p[i];
        const RoofPoint& b = p[(i + 1) % p.size()];
        s += a.x * b.y - b.x * a.y;
    }
    return 0.5 * s;
}

// An engine bound to its own document. The document is declared first, so it exists before the
// constructor attaches it and is destroyed only after the roof, which keeps a plain pointer to it.
struct RoofTestSetup {
    std::unique_ptr<CTovwinDoc> doc = engine_test::NewDoc(20000);
    CEasyRoof roof;
    RoofTestSetup() { roof.Attach(doc.get()); }
    // Stores the corners and expects them to be accepted, even for footprints no roof can be built
    // on, such as two corners or a coordinate that is not a number. Those are turned down by the
    // build, not here.
    void Corners(const std::vector<RoofPoint>& corners)
    {
        std::vector<double> xs, ys, zs;
        for (const RoofPoint& p : corners) xs.push_back(p.x), ys.push_back(p.y), zs.push_back(p.z);
        ASSERT_EQ(roof.SetRoofPoint(static_cast<int>(xs.size()), xs.data(), ys.data(), zs.data()), 1);
    }
};

// The footprint most tests work from, counter-clockwise with edge 0 along y = 0. At the default
// pitch the slopes from the long walls meet 500 in, so the ridge lies at y = 500 and 500 x 0.4 =
// 200 high; on a hip roof it runs from x = 500 to x = 1500.
const std::vector<RoofPoint> kRoofTestRectangle = {{0, 0, 0}, {2000, 0, 0}, {2000, 1000, 0}, {0, 1000, 0}};

TEST(EasyRoof, HipRoofOnTheRectangle)
{
    RoofTestSetup s;
    s.Corners(kRoofTestRectangle);
    s.roof.RoofMode = roof_kind::kHip;
    s.roof.Thec = 0, s.roof.bThec = 0;
    const std::vector<Cgyz> cells = s.roof.BuildRoofCells();
    ASSERT_FALSE(cells.empty());
    const RoofTestBlock b = RoofTestParse(cells);
    ASSERT_TRUE(b.wellFormed);
    // One package head, two triangular hip ends of a head and three lines, and two trapezoids of a
    // head and four lines: 1 + 8 + 10 = 19 cells.
    EXPECT_EQ(b.packageCells, 1 + 2 * 4 + 2 * 5);
    EXPECT_EQ(static_cast<int>(cells.size()), b.packageCells);
    EXPECT_EQ(b.packageByte17, 3);
    ASSERT_EQ(b.faces.size(), 4u);
    double sloped = 0;
    int tops = 0;
    for (const RoofTestFace& f : b.faces) {
        EXPECT_TRUE(f.closed);
        sloped += RoofTestArea3D(f.points);
        for (const RoofPoint& p : f.points) {
            // Points at height 0 are eaves corners; whatever remains must be one of the two ridge
            // ends.
            if (p.z == 0) continue;
            EXPECT_NEAR(p.z, 200, 1e-9);
            EXPECT_NEAR(p.y, 500, 1e-9);
            EXPECT_TRUE(std::fabs(p.x - 500) < 1e-9 || std::fabs(p.x - 1500) < 1e-9) << p.x;
            ++tops;
        }
    }
    // Each ridge end is counted once per face that touches it: one in each triangle and two in
    // each trapezoid, 6 in all.
    EXPECT_EQ(tops, 2 * 1 + 2 * 2);
    // With one pitch everywhere the sloped area is the plan area stretched by the same factor,
    // here 2,000,000 x 1.0770, whatever the division into faces.
    EXPECT_NEAR(sloped, 2000000.0 * std::sqrt(1 + 0.4 * 0.4), 1e-6);
    // One ridge between the tops, four hips.
    int ridges = 0, hips = 0;
    // The build leaves its roof lines in the engine, so they can be read after the cells have been
    // returned. A ridge is told from a hip by having both ends at the full height.
    for (const RoofLine& l : s.roof.Line) {
        if (l.start.z == 200 && l.end.z == 200) ++ridges;
        else ++hips;
    }
    EXPECT_EQ(ridges, 1);
    EXPECT_EQ(hips, 4);
}

// The height a uniform pitch gives over a convex footprint: the rise times
// the smallest distance to the lines of its edges.
double RoofTestConvexHeight(const std::vector<RoofPoint>& poly, double x, double y, double rise)
{
    // Distances are taken to the endless lines through the edges and without sign, which gives the
    // roof height only for points inside a convex outline. At (300, 500) in the reference
    // rectangle the distances are 500, 1700, 500 and 300, so the smallest, 300, gives a height of
    // 120.
    double best = 1e300;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const RoofPoint& a = poly[i];
        const RoofPoint& b = poly[(i + 1) % poly.size()];
        const double d = std::fabs((b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x)) / std::hypot(b.x - a.x, b.y - a.y);
        best = std::min(best, d);
    }
    return rise * best;
}

// Over axis-parallel edges: the rise times the L-infinity distance to the
// footprint's outside.
double RoofTestOrthoHeight(const std::vector<RoofPoint>& poly, double x, double y, double rise)
{
    // At an inward corner each slope runs on past the end of its edge until it meets the other on
    // the diagonal. The larger of the two axis distances follows that; a straight-line distance
    // would round the corner off. A point 200 to one side of the corner and 100 below it lies 200
    // away here, not 223.6, and the roof there is 80 high.
    double best = 1e300;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const RoofPoint& a = poly[i];
        const RoofPoint& b = poly[(i + 1) % poly.size()];
        double dx, dy;
        if (a.y == b.y) {
            dx = std::max({0.0, std::min(a.x, b.x) - x, x - std::max(a.x, b.x)});
            dy = std::fabs(y - a.y);
        } else {
            dy = std::max({0.0, std::min(a.y, b.y) - y, y - std::max(a.y, b.y)});
            dx = std::fabs(x - a.x);
        }
        best = std::min(best, std::max(dx, dy));
    }
    return rise * best;
}

// Counts the edges that a ray towards greater x crosses; an odd number means inside. An edge
// counts only if its ends lie on different sides of y, which treats a shared corner as part of one
// side and also keeps level edges away from the division by the difference in y. The index j
// trails i by one, starting at the last corner so that the closing edge is included.
bool RoofTestInsidePlan(const std::vector<RoofPoint>& p, double x, double y)
{
    bool inside = false;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        if ((p[i].y > y) != (p[j].y > y) && x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
            inside = !inside;
    return inside;
}

// Checks every vertex of every face against the independent heights, and
// the face's plane (its Newell normal through its vertices' mean) at
// sampled points inside its plan.
template <class Height>
void RoofTestCheckHeights(const RoofTestBlock& b, Height height, const std::string& name)
{
    for (const RoofTestFace& f : b.faces) {
        EXPECT_TRUE(f.closed) << name;
        // The expected height is a function of x and y alone, so a corner shared by several faces
        // has to have the same height in each of them.
        for (const RoofPoint& p : f.points) EXPECT_NEAR(p.z, height(p.x, p.y), 1e-6) << name << " at " << p.x << ", " << p.y;
        double nx = 0, ny = 0, nz = 0, mx = 0, my = 0, mz = 0;
        for (std::size_t i = 0; i < f.points.size(); ++i) {
            const RoofPoint& a = f.points[i];
            const RoofPoint& c = f.points[(i + 1) % f.points.size()];
            nx += (a.y - c.y) * (a.z + c.z);
            ny += (a.z - c.z) * (a.x + c.x);
            nz += (a.x - c.x) * (a.y + c.y);
            mx += a.x, my += a.y, mz += a.z;
        }
        const double k = static_cast<double>(f.points.size());
        mx /= k, my /= k, mz /= k;
        // A vertical face covers nothing in plan, and the height solved for further down divides
        // by nz. The limit is relative to the length of the normal, so it does not depend on the
        // size of the face.
        if (std::fabs(nz) < 1e-9 * std::sqrt(nx * nx + ny * ny + nz * nz)) continue;  // a vertical face
        for (const RoofPoint& p : f.points)
            EXPECT_NEAR((p.x - mx) * nx + (p.y - my) * ny + (p.z - mz) * nz, 0, 1e-6 * std::sqrt(nx * nx + ny * ny + nz * nz))
                << name << ": a face that is not plane";
        // The corners alone would not show a face assigned to the wrong region, so the centroids
        // of the triangles fanned out from corner 0 are tested as well. On a face with inward
        // corners such a centroid can fall outside the outline, where the face has no height to
        // compare, and is then passed over.
        for (std::size_t i = 1; i + 1 < f.points.size(); ++i) {
            const RoofPoint& a = f.points[0];
            const RoofPoint& c = f.points[i];
            const RoofPoint& d = f.points[i + 1];
            const double cx = (a.x + c.x + d.x) / 3, cy = (a.y + c.y + d.y) / 3;
            if (!RoofTestInsidePlan(f.points, cx, cy)) continue;
            // The plane holds the points whose offset from the mean is perpendicular to the
            // normal; solved for z, that gives the height of the face at the centroid.
            const double cz = mz - ((cx - mx) * nx + (cy - my) * ny) / nz;
            EXPECT_NEAR(cz, height(cx, cy), 1e-6) << name << " inside at " << cx << ", " << cy;
        }
    }
}

TEST(EasyRoof, HipHeightsOnRandomConvexFootprints)
{
    std::mt19937 rng(20261219);
    std::uniform_real_distribution<double> angle(0, 2 * M_PI), radius(1500, 6000);
    std::uniform_int_distribution<int> count(3, 12);
    int built = 0;
    std::vector<std::string> refused;
    for (int trial = 0; trial < 60; ++trial) {
        const int n = count(rng);
        std::vector<double> angles;
        for (int i = 0; i < n; ++i) angles.push_back(angle(rng));
        // Sorting puts the points in counter-clockwise order round the ellipse. Unsorted angles
        // would give an outline that crosses itself.
        std::sort(angles.begin(), angles.end());
        const double rx = radius(rng), ry = radius(rng);
        std::vector<RoofPoint> poly;
        for (double a : angles) poly.push_back({std::round(rx * std::cos(a)), std::round(ry * std::sin(a)), 0});
        RoofTestSetup s;
        s.Corners(poly);
        s.roof.RoofMode = roof_kind::kHip;
        s.roof.bThec = 0;
        const std::vector<Cgyz> cells = s.roof.BuildRoofCells();
        const std::string name = "convex " + std::to_string(trial) + " (" + std::to_string(n) + " corners)";
        if (cells.empty()) {
            refused.push_back(name);
            continue;
        }
        ++built;
        const RoofTestBlock b = RoofTestParse(cells);
        ASSERT_TRUE(b.wellFormed) << name;
        // On a hip roof over a convex footprint every edge keeps a face of its own, so faces and
        // corners are equal in number.
        EXPECT_EQ(b.faces.size(), s.roof.Point.size()) << name;
        double plan = 0;
        for (const RoofTestFace& f : b.faces) plan += RoofTestPlanArea(f.points);
        double footprint = 0;
        // Areas and heights are measured against the corners the engine stored, not the list
        // passed in, because the engine may reorder them.
        footprint = RoofTestPlanArea(s.roof.Point);
        EXPECT_NEAR(plan, footprint, 1e-6 * footprint) << name;
        RoofTestCheckHeights(b, [&](double x, double y) { return RoofTestConvexHeight(s.roof.Point, x, y, 0.4); }, name);
    }
    for (const std::string& r : refused) std::printf("refused: %s\n", r.c_str());
    // A refused footprint is noted and skipped inside the loop, so that all of them are printed
    // before this count fails the test.
    EXPECT_EQ(built, 60);
}

// Makes a footprint with edges parallel to the axes, counter-clockwise, in lengths that are
// multiples of 100 between 400 and 4000 before sums and limits. Whole hundreds are exact in a
// double, which matters because the height function decides an edge's direction by testing y for
// exact equality.
std::vector<RoofPoint> RoofTestOrthogonal(int shape, std::mt19937& rng)
{
    std::uniform_int_distribution<int> len(4, 40);
    auto l = [&] { return 100.0 * len(rng); };
    switch (shape) {
    case 0: {  // L
        const double a = l() + 1000, b = l(), c = l(), d = l() + b;
        // Keeps the upper arm at least 100 narrower than the base, so the inward corner stays a
        // corner. With a base of 1400 and a drawn width of 4000 the arm becomes 1300 wide.
        const double cc = std::min(c, a - 100);
        return {{0, 0, 0}, {a, 0, 0}, {a, b, 0}, {cc, b, 0}, {cc, d, 0}, {0, d, 0}};
    }
    case 1: {  // T
        // The stem is at least 200 narrower than the bar, and centred, which leaves a shoulder of
        // 100 or more on either side.
        const double w = l() + 2000, h = l(), stem = l(), sw = std::min(l(), w - 200);
        const double x0 = (w - sw) / 2;
        return {{x0, 0, 0}, {x0 + sw, 0, 0}, {x0 + sw, stem, 0}, {w, stem, 0},
                {w, stem + h, 0}, {0, stem + h, 0}, {0, stem, 0}, {x0, stem, 0}};
    }
    case 2: {  // U
        const double arm = l(), gap = l(), base = l(), h = l() + base;
        const double w = 2 * arm + gap;
        return {{0, 0, 0}, {w, 0, 0}, {w, h, 0}, {arm + gap, h, 0}, {arm + gap, base, 0},
                {arm, base, 0}, {arm, h, 0}, {0, h, 0}};
    }
    default: {  // a staircase of 2..5 steps
        // With k steps the outline has 2 + 2k corners, so 6 to 12. The steps climb from the far
        // end of the base back towards x = 0.
        std::uniform_int_distribution<int> steps(2, 5);
        const int k = steps(rng);
        std::vector<RoofPoint> p;
        double x = 0, y = 0;
        p.push_back({0, 0, 0});
        std::vector<double> w, h;
        double totalW = 0;
        for (int i = 0; i < k; ++i) w.push_back(l()), h.push_back(l()), totalW += w.back();
        p.push_back({totalW, 0, 0});
        x = totalW;
        for (int i = 0; i < k; ++i) {
            y += h[static_cast<std::size_t>(i)];
            p.push_back({x, y, 0});
            // The step widths add up to the length of the base, so the last corner lands on x = 0
            // exactly and the closing edge down to the origin is parallel to the y axis.
            x -= w[static_cast<std::size_t>(i)];
            p.push_back({x, y, 0});
        }
        return p;
    }
    }
}

TEST(EasyRoof, HipHeightsOnRandomOrthogonalFootprints)
{
    std::mt19937 rng(88);
    int built = 0, tried = 0;
    std::vector<std::string> refused;
    for (int trial = 0; trial < 80; ++trial) {
        // The shapes take turns, which gives 20 trials each of the L, T, U and staircase.
        const int shape = trial % 4;
        const std::vector<RoofPoint> poly = RoofTestOrthogonal(shape, rng);
        RoofTestSetup s;
        s.Corners(poly);
        s.roof.RoofMode = roof_kind::kHip;
        s.roof.bThec = 0;
        ++tried;
        const std::vector<Cgyz> cells = s.roof.BuildRoofCells();
        std::string name = "orthogonal " + std::to_string(trial) + ":";
        // The corners go into the name so that a failing footprint can be rebuilt by hand without
        // running the random sequence again.
        for (const RoofPoint& p : poly) name += " (" + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + ")";
        if (cells.empty()) {
            refused.push_back(name);
            continue;
        }
        ++built;
        const RoofTestBlock b = RoofTestParse(cells);
        ASSERT_TRUE(b.wellFormed) << name;
        double plan = 0;
        for (const RoofTestFace& f : b.faces) plan += RoofTestPlanArea(f.points);
        const double footprint = RoofTestPlanArea(s.roof.Point);
        EXPECT_NEAR(plan, footprint, 1e-6 * footprint) << name;
        RoofTestCheckHeights(b, [&](double x, double y) { return RoofTestOrthoHeight(s.roof.Point, x, y, 0.4); }, name);
    }
    for (const std::string& r : refused) std::printf("refused: %s\n", r.c_str());
    EXPECT_EQ(built, tried);
}

// A random star-shaped footprint: inward corners of every angle.
std::vector<RoofPoint> RoofTestStar(std::mt19937& rng)
{
    // One corner in each of n equal sectors (gaps below 180 degrees keep
    // the origin inside, so the outline is simple), at random distances.
    std::uniform_int_distribution<int> count(5, 16);
    // The margins of 0.1 and 0.9 bound the angle between neighbouring corners at 1.8 sectors. The
    // worst case is five corners: sectors of 72 degrees, hence a gap of at most 129.6. At the
    // other end two corners stay at least 0.2 of a sector apart.
    std::uniform_real_distribution<double> within(0.1, 0.9), radius(800, 6000);
    const int n = count(rng);
    std::vector<RoofPoint> poly;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * (i + within(rng)) / n;
        const double r = radius(rng);
        poly.push_back({std::round(r * std::cos(a)), std::round(r * std::sin(a)), 0});
    }
    return poly;
}

TEST(EasyRoof, HipFacesOnRandomStarShapedFootprints)
{
    // Over any footprint each face of a hip roof is the plane of uniform
    // pitch rising from its own eaves edge, and the faces together cover
    // the footprint.
    std::mt19937 rng(1219);
    for (int trial = 0; trial < 60; ++trial) {
        const std::vector<RoofPoint> poly = RoofTestStar(rng);
        RoofTestSetup s;
        s.Corners(poly);
        s.roof.RoofMode = roof_kind::kHip;
        s.roof.bThec = 0;
        std::string name = "star " + std::to_string(trial) + ":";
        for (const RoofPoint& p : poly) name += " (" + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + ")";
        const std::vector<Cgyz> cells = s.roof.BuildRoofCells();
        ASSERT_FALSE(cells.empty()) << name;
        const RoofTestBlock b = RoofTestParse(cells);
        ASSERT_TRUE(b.wellFormed) << name;
        const std::vector<RoofPoint>& corners = s.roof.Point;
        ASSERT_EQ(b.faces.size(), corners.size()) << name;
        double plan = 0;
        // Face i is taken to belong to the edge from corner i to corner i + 1, so this also pins
        // the order in which the faces are written.
        for (std::size_t i = 0; i < b.faces.size(); ++i) {
            const RoofTestFace& f = b.faces[i];
            EXPECT_TRUE(f.closed) << name;
            const RoofPoint& a = corners[i];
            const RoofPoint& c = corners[(i + 1) % corners.size()];
            const double len = std::hypot(c.x - a.x, c.y - a.y);
            for (const RoofPoint& p : f.points) {
                // On the inner side of its edge, at the pitch's height over it.
                const double d = ((c.x - a.x) * (p.y - a.y) - (c.y - a.y) * (p.x - a.x)) / len;
                // With inward corners the nearest edge line is no longer the one that sets the
                // height, so each face is measured against its own edge only. The distance is
                // signed, positive on the inner side. The plan area added up below supplies what
                // this cannot show: that the faces fill the footprint.
                EXPECT_GE(d, -1e-6) << name << " face " << i;
                EXPECT_NEAR(p.z, 0.4 * d, 1e-6) << name << " face " << i << " at " << p.x << ", " << p.y;
            }
            plan += RoofTestPlanArea(f.points);
        }
        const double footprint = RoofTestPlanArea(corners);
        EXPECT_NEAR(plan, footprint, 1e-6 * footprint) << name;
    }
}

// Reversing the order must not change which wall is edge 0, since the reference edge is kept as an
// index. Here edge 0 ran from (0, 0) to (0, 1000) and is stored from (0, 1000) to (0, 0): the same
// wall, walked the other way. A footprint that is already counter-clockwise keeps its order.
TEST(EasyRoof, ClockwiseFootprintIsStoredCounterClockwise)
{
    RoofTestSetup s;
    s.Corners({{0, 0, 0}, {0, 1000, 0}, {2000, 1000, 0}, {2000, 0, 0}});
    ASSERT_EQ(s.roof.Point.size(), 4u);
    // Old corner 1, old corner 0, then the rest backwards: edge 0 reversed.
    const RoofPoint want[4] = {{0, 1000, 0}, {0, 0, 0}, {2000, 0, 0}, {2000, 1000, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s.roof.Point[static_cast<std::size_t>(i)].x, want[i].x) << i;
        EXPECT_EQ(s.roof.Point[static_cast<std::size_t>(i)].y, want[i].y) << i;
    }
    RoofTestSetup t;
    t.Corners(kRoofTestRectangle);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(t.roof.Point[i].x, kRoofTestRectangle[i].x);
}

TEST(EasyRoof, ReferenceEdgeByItsEnds)
{
    RoofTestSetup s;
    s.Corners(kRoofTestRectangle);
    EXPECT_EQ(s.roof.SetTumamenPos(2000, 1000, 0, 1000), 1);
    EXPECT_EQ(s.roof.Tumamen, 2);
    // Set back to 0 so that the next match has to find edge 2 again. That call gives the ends in
    // the opposite order and is off by 0.0000005, inside the tolerance of 0.000001.
    s.roof.Tumamen = 0;
    EXPECT_EQ(s.roof.SetTumamenPos(0, 1000, 2000, 1000.0000005), 1);
    EXPECT_EQ(s.roof.Tumamen, 2);
    // The two points are corners of the footprint but lie across its diagonal, so no edge matches
    // and the earlier choice of 2 stays.
    EXPECT_EQ(s.roof.SetTumamenPos(0, 0, 2000, 1000), 0);
    EXPECT_EQ(s.roof.Tumamen, 2);
    EXPECT_EQ(s.roof.SetTumamenPos(0, 0, 0, 1000), 1);  // edge 3 runs from (0, 1000) to (0, 0)
    EXPECT_EQ(s.roof.Tumamen, 3);
}

TEST(EasyRoof, RefusedFootprintsAndKindsAppendNothing)
{
    const double nan = std::nan("");
    struct Case {
        const char* name;
        int kind;
        std::vector<RoofPoint> corners;
    } cases[] = {
        {"kind 8", 8, kRoofTestRectangle},
        {"kind -1", -1, kRoofTestRectangle},
        {"kind 4 with 5 corners", 4, {{0, 0, 0}, {2000, 0, 0}, {2500, 500, 0}, {2000, 1000, 0}, {0, 1000, 0}}},
        {"bow-tie", 1, {{0, 0, 0}, {2000, 1000, 0}, {2000, 0, 0}, {0, 1000, 0}}},
        {"repeated edge", 1, {{0, 0, 0}, {2000, 0, 0}, {2000, 1000, 0}, {0, 0, 0}, {2000, 0, 0}, {0, 1000, 0}}},
        {"repeated corner", 1, {{0, 0, 0}, {2000, 0, 0}, {2000, 0, 0}, {2000, 1000, 0}, {0, 1000, 0}}},
        {"two corners", 1, {{0, 0, 0}, {2000, 0, 0}}},
        {"all on one line", 1, {{0, 0, 0}, {1000, 0, 0}, {2000, 0, 0}}},
        {"not a number", 1, {{0, 0, 0}, {2000, 0, 0}, {2000, nan, 0}, {0, 1000, 0}}},
        {"vault of radius 0", 6, kRoofTestRectangle},
        {"dome of radius 0", 7, kRoofTestRectangle},
    };
    // Each case gets a new document and engine, so nothing left by one refusal can affect the
    // next. The document image is taken after the corners are set and compared after the build,
    // which shows that a refusal adds no records at all. The bow-tie, for instance, has two edges
    // crossing at (1000, 500).
    for (const Case& c : cases) {
        RoofTestSetup s;
        s.Corners(c.corners);
        s.roof.RoofMode = c.kind;
        const auto before = engine_test::Image(*s.doc);
        EXPECT_EQ(s.roof.MakeEasyRoof(0), -1) << c.name;
        EXPECT_EQ(engine_test::Image(*s.doc), before) << c.name;
    }
}

TEST(EasyRoof, SecondBuildAppendsAnIdenticalRoof)
{
    RoofTestSetup s;
    s.Corners(kRoofTestRectangle);
    s.roof.RoofMode = roof_kind::kHip;
    const int first = s.roof.MakeEasyRoof(0);
    ASSERT_GE(first, 0);
    const int cells = PrimCellCount(s.doc->Records() + first);
    const int second = s.roof.MakeEasyRoof(1);  // walls change nothing on a hip roof
    // The second package starts right where the first one's cells end, which shows that the first
    // build appended nothing beyond its package and the second, though asked for walls, put
    // nothing before its own.
    ASSERT_EQ(second, first + cells);
    // A comparison of raw bytes: edges and lines left in the engine by the first build must not
    // leak into the second, and cell bytes that carry no coordinates have to agree as well.
    EXPECT_EQ(std::memcmp(s.doc->Records() + first, s.doc->Records() + second, sizeof(Cgyz) * static_cast<std::size_t>(cells)), 0);
    EXPECT_EQ(s.roof.bMakeWall, 1);
}

TEST(EasyRoof, SquareHipsMeetInTheCentre)
{
    for (int kind : {roof_kind::kHip, roof_kind::kFourCornered, roof_kind::kGable, roof_kind::kHipAndGable}) {
        RoofTestSetup s;
        s.Corners({{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {0, 1000, 0}});
        s.roof.RoofMode = kind;
        // The skeleton works on the edge list, so the edges are made and checked first, as no full
        // build runs here.
        ASSERT_TRUE(s.roof.MakeEdges() && s.roof.CheckEdges());
        ASSERT_EQ(s.roof.MakeSkeleton(), 1) << kind;
        int hips = 0, points = 0;
        for (const RoofLine& l : s.roof.Line) {
            EXPECT_EQ(l.open, 0);
            EXPECT_NEAR(l.end.x, 500, 1e-9);
            EXPECT_NEAR(l.end.y, 500, 1e-9);
            EXPECT_NEAR(l.end.z, 200, 1e-9);
            // On a square the ridge shrinks to the centre, (500, 500) at height 200. The gable and
            // the hip-and-gable kinds keep it as a line of no length, giving five lines, while the
            // hip and four-cornered kinds leave the four hips only.
            if (l.start.x == l.end.x && l.start.y == l.end.y) ++points;
            else ++hips;
        }
        EXPECT_EQ(hips, 4) << kind;
        const bool keepsPoint = kind == roof_kind::kGable || kind == roof_kind::kHipAndGable;
        EXPECT_EQ(points, keepsPoint ? 1 : 0) << kind;
    }
}

// A positive distance moves the edges outwards and a negative one inwards: with -300 the corners
// become (300, 300), (1700, 300), (1700, 700) and (300, 700). The eaves height is left alone, and
// each edge must end where the next begins.
TEST(EasyRoof, OffsetMovesEveryEdgeLine)
{
    for (double d : {300.0, -300.0}) {
        RoofTestSetup s;
        s.Corners(kRoofTestRectangle);
        ASSERT_EQ(s.roof.MakeEdges(), 1);
        ASSERT_EQ(s.roof.OffsetEdges(d), 1);
        const RoofPoint want[4] = {{-d, -d, 0}, {2000 + d, -d, 0}, {2000 + d, 1000 + d, 0}, {-d, 1000 + d, 0}};
        for (int i = 0; i < 4; ++i) {
            const RoofEdge& e = s.roof.Edge[static_cast<std::size_t>(i)];
            EXPECT_NEAR(e.start.x, want[i].x, 1e-9) << d << " " << i;
            EXPECT_NEAR(e.start.y, want[i].y, 1e-9) << d << " " << i;
            EXPECT_EQ(e.start.z, 0);
            EXPECT_NEAR(e.end.x, want[(i + 1) % 4].x, 1e-9);
            EXPECT_NEAR(e.end.y, want[(i + 1) % 4].y, 1e-9);
        }
    }
}

TEST(EasyRoof, EavesOverhangKeepsTheRoofPlaneOverTheWalls)
{
    RoofTestSetup s;
    s.Corners(kRoofTestRectangle);
    s.roof.RoofMode = roof_kind::kHip;
    s.roof.bThec = 0;
    // The overhang moves the eaves 300 out, and the plane goes on down with them by 300 x 0.4 =
    // 120. Over the wall itself, say at (1000, 0), the height is 120 - 120 = 0, as without an
    // overhang.
    s.roof.Noki = 300;
    const RoofTestBlock b = RoofTestParse(s.roof.BuildRoofCells());
    ASSERT_EQ(b.faces.size(), 4u);
    const std::vector<RoofPoint> grown = {{-300, -300, 0}, {2300, -300, 0}, {2300, 1300, 0}, {-300, 1300, 0}};
    // Every line cell 120 lower than the roof over the grown outline: the
    // plane passes through the top of the walls.
    RoofTestCheckHeights(b, [&](double x, double y) { return RoofTestConvexHeight(grown, x, y, 0.4) - 120; }, "eaves");
    for (const RoofTestFace& f : b.faces) {
        for (const RoofPoint& p : f.points) {
            // The ridge of the grown outline ends at x = 500 and x = 1500, so this test picks out
            // eaves corners only.
            if (std::fabs(p.x) == 300 || std::fabs(p.x - 2000) == 300) {
                EXPECT_NEAR(p.z, -120, 1e-9);
            }
        }
    }
}

// Whether every directed boundary edge of the faces has its reverse in
// another face (a closed surface), and the volume it encloses.
bool RoofTestClosed(const RoofTestBlock& b, double* volume)
{
    // In a closed surface whose faces all turn the same way, neighbours walk their shared edge in
    // opposite directions. So every directed edge needs its reverse in another face; two
    // neighbours with the same turn fail the test even though their corners match.
    struct Seg { RoofPoint a, c; std::size_t face; };
    std::vector<Seg> segs;
    for (std::size_t f = 0; f < b.faces.size(); ++f) {
        const auto& p = b.faces[f].points;
        for (std::size_t i = 0; i < p.size(); ++i) segs.push_back({p[i], p[(i + 1) % p.size()], f});
    }
    auto same = [](const RoofPoint& u, const RoofPoint& v) {
        return std::fabs(u.x - v.x) < 1e-6 && std::fabs(u.y - v.y) < 1e-6 && std::fabs(u.z - v.z) < 1e-6;
    };
    bool closed = true;
    for (const Seg& s : segs) {
        // A cell of no length bounds nothing and has no partner to look for.
        if (same(s.a, s.c)) continue;
        bool found = false;
        for (const Seg& t : segs)
            if (t.face != s.face && same(s.a, t.c) && same(s.c, t.a)) found = true;
        if (!found) closed = false;
    }
    // The divergence theorem: the sum of (centroid . normal) / 3 over the faces.
    double v = 0;
    // Each face is cut into triangles from its first corner, and each triangle adds the signed
    // volume of the tetrahedron it forms with the origin. Parts outside the body cancel, so the
    // position of the origin does not matter, and neither do inward corners. The result is a
    // volume only if the surface is closed, and positive only if the faces turn counter-clockwise
    // seen from outside.
    for (const RoofTestFace& f : b.faces) {
        const auto& p = f.points;
        for (std::size_t i = 1; i + 1 < p.size(); ++i) {
            const RoofPoint& a = p[0];
            const RoofPoint& c = p[i];
            const RoofPoint& d = p[i + 1];
            v += (a.x * (c.y * d.z - c.z * d.y) - a.y * (c.x * d.z - c.z * d.x) + a.z * (c.x * d.y - c.y * d.x)) / 6.0;
        }
    }
    *volume = v;
    return closed;
}

// The volume the solid engine finds in the body made from the package.
double RoofTestSolidVolume(std::vector<Cgyz> cells)
{
    // The node builder is given a bare pointer without a length, so an end record is added behind
    // the last cell. The cells are passed by value, which leaves the caller's block without it.
    Cgyz end{};
    SetCellU8(&end, kCellType, kPrimEnd);
    cells.push_back(end);
    TovNodePtr<> node(MakeWingedEdge(cells.data()));
    const auto* body = dynamic_cast<const CWNGBody*>(node.get());
    // The negative value stands for a result that is not a body. It cannot pass for a real volume,
    // so the comparison in the calling test fails.
    return body ? body->GetCapacity() : -1.0;
}

TEST(EasyRoof, ThickHipRoofIsAClosedSlab)
{
    for (double noki : {0.0, 300.0}) {
        RoofTestSetup s;
        s.Corners(kRoofTestRectangle);
        s.roof.RoofMode = roof_kind::kHip;
        s.roof.Thec = 300;
        s.roof.Noki = noki;
        const RoofTestBlock b = RoofTestParse(s.roof.BuildRoofCells());
        ASSERT_TRUE(b.wellFormed);
        // Lower and upper face of each of the four faces, and four fascias.
        ASSERT_EQ(b.faces.size(), 12u);
        double volume = 0;
        EXPECT_TRUE(RoofTestClosed(b, &volume)) << noki;
        // The thickness is measured straight up, not across the slope, so the volume is the plan
        // area times 300 at any pitch: 600,000,000 without the overhang, and 2600 x 1600 x 300 =
        // 1,248,000,000 with it. The next check asks the solid engine for the same figure, which
        // shows that it accepts the package as a body.
        EXPECT_NEAR(volume, (2000 + 2 * noki) * (1000 + 2 * noki) * 300.0, 1e-3) << noki;
        EXPECT_NEAR(RoofTestSolidVolume(s.roof.BuildRoofCells()), volume, 1e-6 * volume) << noki;
    }
}

TEST(EasyRoof, GableRoofOnTheRectangle)
{
    RoofTestSetup s;
    s.Corners(kRoofTestRectangle);
    s.roof.RoofMode = roof_kind::kGable;
    s.roof.bThec = 0;
    const RoofTestBlock b = RoofTestParse(s.roof.BuildRoofCells());
    ASSERT_TRUE(b.wellFormed);
    ASSERT_EQ(b.faces.size(), 4u);
    int gables = 0, slopes = 0;
    for (const RoofTestFace& f : b.faces) {
        if (!f.closed) {
            // A rake path of two cells from one corner up to the ridge end
            // at the edge's midpoint and down to the other corner.
            ++gables;
            ASSERT_EQ(f.points.size(), 2u);
            const double x = f.points[0].x;
            EXPECT_TRUE(x == 0 || x == 2000);
            EXPECT_EQ(f.points[1].x, x);
            EXPECT_NEAR(f.points[1].y, 500, 1e-9);
            EXPECT_NEAR(f.points[1].z, 200, 1e-9);
            EXPECT_EQ(f.last.x, x);
            // The path has only two cells, so its end point is added to complete the triangle:
            // 1000 wide and 200 high, an area of 100,000.
            std::vector<RoofPoint> triangle = f.points;
            triangle.push_back(f.last);
            EXPECT_NEAR(RoofTestArea3D(triangle), 100000, 1e-6);
        } else {
            ++slopes;
            ASSERT_EQ(f.points.size(), 4u);
            EXPECT_NEAR(RoofTestArea3D(f.points), 2000 * std::hypot(500, 200), 1e-6);
        }
    }
    EXPECT_EQ(gables, 2);
    EXPECT_EQ(slopes, 2);
}

// The two overhangs act on different walls: one pushes the eaves 300 out, the other the gable ends
// 500 out. The ridge stays at 200, because the slope now runs over 500 + 300 = 800 and starts 120
// lower: 320 - 120 = 200.
TEST(EasyRoof, GableEndsHangOutByTheVerge)
{
    RoofTestSetup s;
    s.Corners(kRoofTestRectangle);
    s.roof.RoofMode = roof_kind::kGable;
    s.roof.bThec = 0;
    s.roof.Noki = 300;
    s.roof.Keraba = 500;
    const RoofTestBlock b = RoofTestParse(s.roof.BuildRoofCells());
    ASSERT_EQ(b.faces.size(), 4u);
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const RoofTestFace& f : b.faces)
        for (const RoofPoint& p : f.points) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
            // The plane still passes through the top of the long walls.
            if (p.z > 100) {
                EXPECT_NEAR(p.y, 500, 1e-9);
                EXPECT_NEAR(p.z, 0.4 * 800 - 120, 1e-9);
            } else {
                EXPECT_NEAR(p.z, -120, 1e-9);
            }
        }
    // The eaves 300 out along the long walls, the gable ends 500 out.
    EXPECT_NEAR(minX, -500, 1e-9);
    EXPECT_NEAR(maxX, 2500, 1e-9);
    EXPECT_NEAR(minY, -300, 1e-9);
    EXPECT_NEAR(maxY, 1300, 1e-9);
}

TEST(EasyRoof, ThickGableRoofIsClosedWithVergeBoards)
{
    RoofTestSetup s;
    s.Corners(kRoofTestRectangle);
    s.roof.RoofMode = roof_kind::kGable;
    s.roof.Thec = 300;
    const RoofTestBlock b = RoofTestParse(s.roof.BuildRoofCells());
    ASSERT_TRUE(b.wellFormed);
    // Two slabs (lower, upper), two verge bands, two fascias.
    ASSERT_EQ(b.faces.size(), 2u * 2u + 2u + 2u);
    int bands = 0;
    for (const RoofTestFace& f : b.faces) {
        EXPECT_TRUE(f.closed);
        // A verge band runs along the rake of the underside and back along that of the top, three
        // corners each. The slabs and fascias of this roof are not six-cornered, so the corner
        // count singles the bands out.
        if (f.points.size() == 6) {
            ++bands;
            double lo = 1e9, hi = -1e9;
            for (const RoofPoint& p : f.points) lo = std::min(lo, p.z), hi = std::max(hi, p.z);
            EXPECT_NEAR(lo, 0, 1e-9);
            EXPECT_NEAR(hi, 500, 1e-9);  // the ridge end 300 above the roof line
        }
    }
    EXPECT_EQ(bands, 2);
}

TEST(EasyRoof, HipAndGableOnTheRectangle)
{
    RoofTestSetup s;
    s.Corners(kRoofTestRectangle);
    s.roof.RoofMode = roof_kind::kHipAndGable;
    s.roof.bThec = 0;
    // For this kind the radius says how far the small gable stands in from the end wall. At 200
    // its base lies 200 x 0.4 = 80 high and reaches from y = 200 to y = 800, which leaves a sloped
    // strip 1000 wide at the eaves and 600 at the top.
    s.roof.Radius = 200;
    const RoofTestBlock b = RoofTestParse(s.roof.BuildRoofCells());
    ASSERT_TRUE(b.wellFormed);
    // Four roof faces and two small gables.
    ASSERT_EQ(b.faces.size(), 6u);
    int trapezoids = 0, gables = 0;
    for (const RoofTestFace& f : b.faces) {
        EXPECT_TRUE(f.closed);
        bool vertical = true;
        for (const RoofPoint& p : f.points) vertical = vertical && (p.x == f.points[0].x);
        if (vertical && f.points.size() == 3) {
            // The small gable: its base 200 in from the short wall at 80
            // high, its peak on the ridge line at the ridge height.
            ++gables;
            const double x = f.points[0].x;
            EXPECT_TRUE(std::fabs(x - 200) < 1e-9 || std::fabs(x - 1800) < 1e-9) << x;
            double peak = 0;
            for (const RoofPoint& p : f.points) {
                if (p.z > 100) {
                    EXPECT_NEAR(p.y, 500, 1e-9);
                    peak = p.z;
                } else {
                    EXPECT_NEAR(p.z, 80, 1e-9);
                }
            }
            EXPECT_NEAR(peak, 200, 1e-9);
            continue;
        }
        // Every roof face lies in the plane of its eaves edge (its first
        // cell) at the pitch.
        const RoofPoint a = f.points[0], c = f.points[1];
        // The first cell of a sloped face is its eaves edge, so every other corner can be measured
        // from that one line.
        for (const RoofPoint& p : f.points) {
            const double d = std::fabs((c.x - a.x) * (p.y - a.y) - (c.y - a.y) * (p.x - a.x)) / std::hypot(c.x - a.x, c.y - a.y);
            EXPECT_NEAR(p.z, 0.4 * d, 1e-9);
        }
        bool left = true, right = true;
        for (const RoofPoint& p : f.points) left = left && p.x < 200 + 1e-9, right = right && p.x > 1800 - 1e-9;
        // A face lying wholly within 200 of an end wall is the strip below a small gable; the two
        // long faces reach across the middle and fail both tests.
        const bool shortSide = left || right;
        if (shortSide) {
            ++trapezoids;

            ASSERT_EQ(f.points.size(), 4u);
            for (const RoofPoint& p : f.points)
                EXPECT_TRUE(p.x == 0 || p.x == 2000 || std::fabs(p.x - 200) < 1e-9 || std::fabs(p.x - 1800) < 1e-9);
        }
    }
    EXPECT_EQ(trapezoids, 2);
    EXPECT_EQ(gables, 2);
}

// The L of an arm 500 wide (its hip end rises 250 x 0.4) on an arm 3300
// wide, started at the narrow arm's corner or at the wide arm's.
const std::vector<RoofPoint> kRoofTestEll = {{0, 0, 0},       {4900, 0, 0},    {4900, 500, 0},
                                             {3300, 500, 0},  {3300, 4300, 0}, {0, 4300, 0}};
// The same outline begun at another corner, which changes only the order of the edges. The end of
// the wide arm is edge 0 here and that of the narrow arm edge 3; in the other list the narrow end
// comes first, as edge 1, and the wide one is edge 4.
const std::vector<RoofPoint> kRoofTestEllWideFirst = {{3300, 4300, 0}, {0, 4300, 0},    {0, 0, 0},
                                                      {4900, 0, 0},    {4900, 500, 0},  {3300, 500, 0}};

// The vertical triangles of a block: its small gables.
int RoofTestGables(const RoofTestBlock& b)
{
    // A triangle with no plan area stands upright. Triangular hip ends have a plan area, and the
    // open rake paths of a full gable have two points, so neither is counted.
    int gables = 0;
    for (const RoofTestFace& f : b.faces)
        if (f.points.size() == 3 && std::fabs(RoofTestPlanArea(f.points)) < 1e-6) ++gables;
    return gables;
}

TEST(EasyRoof, ASmallGableAsDeepAsTheHipEndLeavesAHipEnd)
{
    // Its corners would meet at the hip top, a gable of no size: each end
    // stays a hip end, and the roof is the hip roof.
    RoofTestSetup s, hip;
    s.Corners(kRoofTestRectangle);
    hip.Corners(kRoofTestRectangle);
    s.roof.RoofMode = roof_kind::kHipAndGable;
    hip.roof.RoofMode = roof_kind::kHip;
    s.roof.bThec = hip.roof.bThec = 0;
    s.roof.Radius = 500;
    const RoofTestBlock b = RoofTestParse(s.roof.BuildRoofCells());
    ASSERT_TRUE(b.wellFormed);
    EXPECT_EQ(b.packageCells, 1 + 2 * 4 + 2 * 5);
    EXPECT_EQ(RoofTestGables(b), 0);
    // Comparing the raw cells proves more than equal counts: the roof must be the same hip roof in
    // every coordinate and in the order of its faces.
    const std::vector<Cgyz> cells = s.roof.BuildRoofCells(), hipCells = hip.roof.BuildRoofCells();
    ASSERT_EQ(cells.size(), hipCells.size());
    EXPECT_EQ(std::memcmp(cells.data(), hipCells.data(), cells.size() * sizeof(Cgyz)), 0);
    ASSERT_TRUE(s.roof.MakeEdges() && s.roof.CheckEdges() && s.roof.MakeSkeleton());
    // Run as a single stage, this returns 0 when no small gable could be made. The full build that
    // follows still succeeds, so that 0 must not be taken for a failed roof.
    EXPECT_EQ(s.roof.MakeIrimoya(), 0);
    EXPECT_GE(s.roof.MakeEasyRoof(0), 0);
}

TEST(EasyRoof, ASmallGableThatDoesNotFitStopsTheGablesAtItsEnd)
{
    // A small gable of 300 would put the narrow arm's corners past its hip
    // top, across the ridge: that end and the ends after it stay hip ends,
    // the ends before it keep their gables, and the faces close on them.
    struct Case {
        const std::vector<RoofPoint>* footprint;
        double radius;
        int gables;
    };
    // The narrow arm's hip top lies 250 in, so a depth of 200 fits both ends and 300 fits the wide
    // one only. With 300 the edge order decides: narrow end first gives no gables, wide end first
    // gives one.
    for (const Case& c : {Case{&kRoofTestEll, 300, 0}, Case{&kRoofTestEllWideFirst, 300, 1},
                          Case{&kRoofTestEll, 200, 2}, Case{&kRoofTestEllWideFirst, 200, 2}}) {
        RoofTestSetup s;
        s.Corners(*c.footprint);
        s.roof.RoofMode = roof_kind::kHipAndGable;
        s.roof.bThec = 0;
        s.roof.Radius = c.radius;
        const RoofTestBlock b = RoofTestParse(s.roof.BuildRoofCells());
        ASSERT_TRUE(b.wellFormed) << c.radius;
        EXPECT_EQ(RoofTestGables(b), c.gables) << c.radius << " " << c.gables;
        for (const RoofTestFace& f : b.faces) EXPECT_TRUE(f.closed);
        EXPECT_GE(s.roof.MakeEasyRoof(0), 0);
    }
}

TEST(EasyRoof, ThickHipAndGableBuilds)
{
    RoofTestSetup s;
    s.Corners(kRoofTestRectangle);
    s.roof.RoofMode = roof_kind::kHipAndGable;
    s.roof.Thec = 100;
    s.roof.Radius = 200;
    const RoofTestBlock b = RoofTestParse(s.roof.BuildRoofCells());
    ASSERT_TRUE(b.wellFormed);
    // Two slabs of four faces, two gables with their inner triangles, four fascias.
    EXPECT_EQ(b.faces.size(), 8u + 4u + 4u);
    for (const RoofTestFace& f : b.faces) EXPECT_TRUE(f.closed);
}

TEST(EasyRoof, ShedRoofSlopesFromTheReferenceEdge)
{
    struct Case {
        int vector;
        double noki, thec;
        int cells;
        double zBottom, zTop;  // the plane over y 0 and y 1000
    } cases[] = {
        {1, 0, 0, 1 + 5, 400, 0},
        {0, 0, 0, 1 + 5, 0, 400},
        {-3, 0, 0, 1 + 5, 0, 400},
        {1, 300, 0, 1 + 5, 400, 0},
        {1, 0, 300, 1 + 5 + 5 + 4 * 5, 400, 0},
    };
    // The slope rises 1000 x 0.4 = 400 across the footprint. The value 1 puts the high side on the
    // reference edge, here y = 0; both 0 and -3 put it on the opposite side.
    for (const Case& c : cases) {
        RoofTestSetup s;
        s.Corners(kRoofTestRectangle);
        s.roof.RoofMode = roof_kind::kShed;
        s.roof.Tumamen = 0;
        s.roof.Vector = c.vector;
        s.roof.Noki = c.noki;
        s.roof.Thec = c.thec, s.roof.bThec = c.thec > 0;
        const std::vector<Cgyz> cells = s.roof.BuildRoofCells();
        ASSERT_EQ(static_cast<int>(cells.size()), c.cells) << c.vector << " " << c.noki << " " << c.thec;
        const RoofTestBlock b = RoofTestParse(cells);
        ASSERT_TRUE(b.wellFormed);
        EXPECT_EQ(b.packageCells, c.cells);
        const RoofTestFace& roof = b.faces[0];
        // The plane over the footprint: linear in y through the two heights.
        auto plane = [&](double y) { return c.zBottom + (c.zTop - c.zBottom) * y / 1000.0; };
        // The first face is the one on top: with a thickness it lies 300 above the plane, while
        // the underside keeps to the plane itself.
        for (const RoofPoint& p : roof.points) EXPECT_NEAR(p.z, plane(p.y) + c.thec, 1e-9) << p.y;
        if (c.noki > 0) {
            // The outline 2600 x 1600, the eaves corners at 520 and -120.
            for (const RoofPoint& p : roof.points) {
                EXPECT_TRUE(std::fabs(p.x + 300) < 1e-9 || std::fabs(p.x - 2300) < 1e-9);
                // Each side runs 300 further along the same plane, so the high eaves gain 120 and
                // reach 520, and the low ones drop to -120.
                EXPECT_NEAR(p.z, p.y < 0 ? 520 : -120, 1e-9);
            }
        }
        if (c.thec > 0) {
            double volume = 0;
            EXPECT_TRUE(RoofTestClosed(b, &volume));
            EXPECT_NEAR(volume, 2000.0 * 1000.0 * 300.0, 1e-3);
            EXPECT_NEAR(RoofTestSolidVolume(cells), volume, 1e-6 * volume);
        }
    }
}

TEST(EasyRoof, ShedRoofWithoutItsReferenceEdgeBuildsNothing)
{
    // Four corners allow reference edges 0 to 3; the values tried are one below, one above and one
    // far above that range. The shed has no default to fall back on, so the build fails.
    for (int edge : {-1, 4, 1000}) {
        RoofTestSetup s;
        s.Corners(kRoofTestRectangle);
        s.roof.RoofMode = roof_kind::kShed;
        s.roof.Tumamen = edge;
        EXPECT_EQ(s.roof.MakeEasyRoof(0), -1) << edge;
    }
}

TEST(EasyRoof, FlatRoofWithParapet)
{
    RoofTestSetup s;
    s.Corners(kRoofTestRectangle);
    s.roof.RoofMode = roof_kind::kFlat;
    s.roof.Height = 600;
    s.roof.Thec = 150;
    const std::vector<Cgyz> cells = s.roof.BuildRoofCells();
    // The 11 cells are the top of the parapet, a face with a hole: one head for the whole, then
    // two rings of a head and four lines each. The other groups are four-sided faces of five
    // cells.
    EXPECT_EQ(cells.size(), 1u + 4 * 5 + 5 + 4 * 5 + 11 + 5);
    const RoofTestBlock b = RoofTestParse(cells);
    ASSERT_TRUE(b.wellFormed);
    EXPECT_EQ(b.holeFaces, 1);
    double volume = 0;
    EXPECT_TRUE(RoofTestClosed(b, &volume));
    // The parapet ring 150 thick up to 600 and the slab 150 thick inside it.
    const double inner = 1700.0 * 700.0;
    // The block of 2000 x 1000 x 600 less the hollow above the slab, 1700 x 700 x 450, leaves
    // 664,500,000. The hole's ring enters the sum as a face of its own, so this comes out right
    // only if it turns against the outer ring.
    EXPECT_NEAR(volume, 2000.0 * 1000.0 * 600.0 - inner * (600.0 - 150.0), 1e-3);
    const RoofTestFace& slab = b.faces.back();
    for (const RoofPoint& p : slab.points) {
        EXPECT_NEAR(p.z, 150, 1e-9);
        EXPECT_TRUE(std::fabs(p.x - 150) < 1e-9 || std::fabs(p.x - 1850) < 1e-9);
        EXPECT_TRUE(std::fabs(p.y - 150) < 1e-9 || std::fabs(p.y - 850) < 1e-9);
    }

    RoofTestSetup thin;
    thin.Corners(kRoofTestRectangle);
    thin.roof.RoofMode = roof_kind::kFlat;
    thin.roof.Height = 600;
    thin.roof.bThec = 0;
    const RoofTestBlock w = RoofTestParse(thin.roof.BuildRoofCells());
    // Without a thickness there is no inner side: four upright walls and the base remain, with the
    // base written last.
    ASSERT_EQ(w.faces.size(), 5u);
    EXPECT_EQ(w.packageCells, 1 + 4 * 5 + 5);
    // The base face in edge order.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(w.faces[4].points[i].x, kRoofTestRectangle[i].x);
}

#ifdef QV_HAVE_GEOS
// The plan of every sloped face (vertical faces and open rake paths have
// none) as GEOS polygons: their union must be the footprint and their areas
// must add up to it (no two overlap).
void RoofTestPlanCoverage(const std::vector<RoofPoint>& footprint, int kind, double radius, const std::string& name)
{
    RoofTestSetup s;
    s.Corners(footprint);
    s.roof.RoofMode = kind;
    s.roof.bThec = 0;
    s.roof.Radius = radius;
    const std::vector<Cgyz> cells = s.roof.BuildRoofCells();
    // A footprint that gives no roof is printed and does not fail here; coverage is judged only
    // for roofs that were built.
    if (cells.empty()) {
        std::printf("refused: %s\n", name.c_str());
        return;
    }
    const RoofTestBlock b = RoofTestParse(cells);
    GEOSContextHandle_t h = GEOS_init_r();
    auto polygon = [&](const std::vector<RoofPoint>& p) {
        // GEOS wants a ring to repeat its first point at the end, hence one coordinate more than
        // there are corners and the wrap-around index in the loop.
        GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h, static_cast<unsigned>(p.size() + 1), 2);
        for (std::size_t i = 0; i <= p.size(); ++i) {
            GEOSCoordSeq_setX_r(h, seq, static_cast<unsigned>(i), p[i % p.size()].x);
            GEOSCoordSeq_setY_r(h, seq, static_cast<unsigned>(i), p[i % p.size()].y);
        }
        // The ring takes over the coordinate sequence and the polygon takes over the ring, so
        // destroying the polygon frees all three.
        return GEOSGeom_createPolygon_r(h, GEOSGeom_createLinearRing_r(h, seq), nullptr, 0);
    };
    GEOSGeometry* all = nullptr;
    double sum = 0;
    for (const RoofTestFace& f : b.faces) {
        if (!f.closed || std::fabs(RoofTestPlanArea(f.points)) < 1e-6) continue;
        GEOSGeometry* g = polygon(f.points);
        double a = 0;
        GEOSArea_r(h, g, &a);
        sum += a;
        if (!all) {
            all = g;
        } else {
            // The union is a new geometry and leaves both operands to the caller, so they are
            // destroyed before the result takes their place.
            GEOSGeometry* u = GEOSUnion_r(h, all, g);
            GEOSGeom_destroy_r(h, all);
            GEOSGeom_destroy_r(h, g);
            all = u;
        }
    }
    GEOSGeometry* foot = polygon(s.roof.Point);
    double footArea = 0, unionArea = 0, diffArea = 0;
    GEOSArea_r(h, foot, &footArea);
    ASSERT_NE(all, nullptr) << name;
    GEOSArea_r(h, all, &unionArea);
    // The symmetric difference is what either shape has and the other lacks, so gaps and spill
    // both show up in it. An overlap does not, which is why the separate areas are added up too: a
    // patch covered twice raises the sum above the area of the union.
    GEOSGeometry* diff = GEOSSymDifference_r(h, all, foot);
    GEOSArea_r(h, diff, &diffArea);
    EXPECT_NEAR(unionArea, footArea, 1e-6 * footArea) << name;
    EXPECT_LT(diffArea, 1e-6 * footArea) << name;
    EXPECT_NEAR(sum, footArea, 1e-6 * footArea) << name;
    GEOSGeom_destroy_r(h, diff);
    GEOSGeom_destroy_r(h, foot);
    GEOSGeom_destroy_r(h, all);
    GEOS_finish_r(h);
}

TEST(EasyRoof, SlopedFacesCoverThePlanOnce)
{
    const std::vector<RoofPoint> square = {{0, 0, 0}, {3000, 0, 0}, {3000, 3000, 0}, {0, 3000, 0}};
    const std::vector<RoofPoint> quad = {{0, 0, 0}, {4000, 300, 0}, {3600, 2500, 0}, {-200, 2000, 0}};
    const std::vector<RoofPoint> ell = {{0, 0, 0}, {6000, 0, 0}, {6000, 2000, 0}, {2500, 2000, 0}, {2500, 5000, 0}, {0, 5000, 0}};
    for (int kind : {roof_kind::kGable, roof_kind::kHip, roof_kind::kHipAndGable, roof_kind::kFourCornered}) {
        const std::string k = "kind " + std::to_string(kind);
        RoofTestPlanCoverage(kRoofTestRectangle, kind, 200, k + " rectangle");
        RoofTestPlanCoverage(square, kind, 300, k + " square");
        RoofTestPlanCoverage(quad, kind, 200, k + " quadrilateral");
        // The four-cornered kind refuses a footprint with more corners, so it sits the L out.
        if (kind != roof_kind::kFourCornered) RoofTestPlanCoverage(ell, kind, 300, k + " L");
    }
    // Small gables that stop at an end that cannot carry one.
    RoofTestPlanCoverage(kRoofTestEll, roof_kind::kHipAndGable, 300, "narrow L end first");
    RoofTestPlanCoverage(kRoofTestEllWideFirst, roof_kind::kHipAndGable, 300, "wide L end first");
    std::mt19937 rng(4);
    for (int trial = 0; trial < 20; ++trial) {
        const std::vector<RoofPoint> poly = RoofTestOrthogonal(trial % 4, rng);
        // Even trials use a depth of 300 and odd ones 0. As the shapes go round in fours, the L
        // and U always get the gable depth and the T and staircase always get none.
        for (int kind : {roof_kind::kGable, roof_kind::kHip, roof_kind::kHipAndGable})
            RoofTestPlanCoverage(poly, kind, trial % 2 ? 0 : 300,
                                 "kind " + std::to_string(kind) + " orthogonal " + std::to_string(trial));
    }
    // The stars draw from a generator of their own, so changing the trials above does not alter
    // them.
    std::mt19937 starRng(7);
    for (int trial = 0; trial < 20; ++trial)
        RoofTestPlanCoverage(RoofTestStar(starRng), roof_kind::kHip, 0, "star " + std::to_string(trial));
}
#endif



// The boolean is replaced through a plain function pointer, which can carry no state, so the calls
// are counted in a global. Tests that read it set it to 0 first.
int roof_test_boolean_calls = 0;

// Stands in for a solid engine that fails: it records the call and throws. The thrown value has no
// meaning; the tests look only at what the generator leaves behind.
Cgyz* RoofTestThrowingBoolean(CWNGFoundation*, int, CWNGFoundation*)
{
    ++roof_test_boolean_calls;
    throw 42;
}

TEST(EasyRoof, BooleanRefusesAFirstBlockOfLines)
{
    RoofTestSetup s;
    s.Corners(kRoofTestRectangle);
    s.roof.BooleanEngine = RoofTestThrowingBoolean;
    roof_test_boolean_calls = 0;
    // The first block holds a single line record, which is not a face or package the solid engine
    // takes. The result must be empty without a call, and a call would both raise the count and
    // throw.
    std::vector<Cgyz> lines(1);
    s.doc->MakeLine3D(lines.data(), 0, 0, 0, 1, 1, 1);
    s.roof.RoofMode = roof_kind::kHip;
    const std::vector<Cgyz> roof = s.roof.BuildRoofCells();
    EXPECT_TRUE(s.roof.RoofBoolean(lines, roof, 2).empty());
    EXPECT_EQ(roof_test_boolean_calls, 0);
}

TEST(EasyRoof, SolidEngineErrorsLeaveDocumentAndParameters)
{
    RoofTestSetup s;
    s.Corners(kRoofTestRectangle);
    s.roof.RoofMode = roof_kind::kGable;
    s.roof.bThec = 0;
    // Thickness 250 and its switch off both differ from the defaults of 300 and 1, so the checks
    // at the end would notice a failure path that put back the defaults instead of the caller's
    // values.
    s.roof.Thec = 250;
    s.roof.BooleanEngine = RoofTestThrowingBoolean;
    roof_test_boolean_calls = 0;
    const auto before = engine_test::Image(*s.doc);
    EXPECT_EQ(s.roof.MakeEasyRoof(1), -1);
    // One call proves that the build reached the wall cutting and failed there, not on some
    // earlier check.
    EXPECT_EQ(roof_test_boolean_calls, 1);
    EXPECT_EQ(engine_test::Image(*s.doc), before);
    EXPECT_EQ(s.roof.Thec, 250);
    EXPECT_EQ(s.roof.bThec, 0);
}

TEST(EasyRoof, GableWallsUnderTheGableEnds)
{
    RoofTestSetup s;
    s.Corners(kRoofTestRectangle);
    s.roof.RoofMode = roof_kind::kGable;
    s.roof.bThec = 0;
    const std::vector<Cgyz> roofOnly = s.roof.BuildRoofCells();
    const int first = s.roof.MakeEasyRoof(1);
    ASSERT_GE(first, 0);
    const Cgyz* rec = s.doc->Records() + first;
    const int package = PrimCellCount(rec);
    // The package keeps the roof's cells; the walls follow as records.
    EXPECT_EQ(package, static_cast<int>(roofOnly.size()));
    const Cgyz* end = s.doc->Records() + s.doc->m_nUsedCells;
    std::vector<Cgyz> walls(rec + package, end);
    ASSERT_FALSE(walls.empty());
    // The wall records follow the package without a head of their own, so the roof's head is put
    // in front for the parser.
    walls.insert(walls.begin(), roofOnly[0]);
    const RoofTestBlock b = RoofTestParse(walls);
    ASSERT_TRUE(b.wellFormed);
    const double limit = 1.75 * 100200.0;
    int triangles = 0;
    for (const RoofTestFace& f : b.faces) {
        for (const RoofPoint& p : f.points) EXPECT_LE(p.z, limit);
        const double area = RoofTestArea3D(f.points);
        bool gableWall = true;
        for (const RoofPoint& p : f.points) gableWall = gableWall && (std::fabs(p.x) < 1e-6 || std::fabs(p.x - 2000) < 1e-6);
        // Each end wall is a triangle 1000 wide and 200 high, an area of 100,000.
        if (gableWall && std::fabs(area - 100000) < 1) ++triangles;
    }
    EXPECT_EQ(triangles, 2);
    // The eaves walls have no height under a gable roof: the walls are the
    // two gable triangles and nothing else, corner for corner.
    ASSERT_EQ(b.faces.size(), 2u);
    for (const RoofTestFace& f : b.faces) {
        ASSERT_EQ(f.points.size(), 3u);
        const double x = f.points[0].x;
        const std::vector<RoofPoint> expected = {{x, 0, 0}, {x, 1000, 0}, {x, 500, 200}};
        for (const RoofPoint& e : expected) {
            const bool found = std::any_of(f.points.begin(), f.points.end(), [&](const RoofPoint& p) {
                return std::hypot(p.x - e.x, p.y - e.y, p.z - e.z) < 1e-9;
            });
            EXPECT_TRUE(found) << e.x << " " << e.y << " " << e.z;
        }
    }
    EXPECT_EQ(s.roof.Thec, 300);
    EXPECT_EQ(s.roof.bThec, 0);
}

// The real boolean with every corner of its result moved by 0.02 on each
// axis (0.035 away, inside the default tolerance of 0.05).
Cgyz* RoofTestNudgingBoolean(CWNGFoundation* first, int kind, CWNGFoundation* second)
{
    Cgyz* r = MakeBoolean2(first, kind, second);
    // An empty result is handed on as it is, with no cells to shift.
    if (!r) return r;
    const long n = GetDataSize(r);
    // The six numbers from byte 16 to byte 56 are x, y and z of the line's start and then of its
    // end. All of them move by the same amount, so lines that met before still meet.
    for (long i = 0; i < n; ++i)
        if (PrimType(&r[i]) == kPrimLine3D)
            for (int off = 16; off <= 56; off += 8) SetCellF64(&r[i], off, CellF64(&r[i], off) + 0.02);
    return r;
}

// Gable walls cut by the nudging boolean: how many corners of the walls are
// exactly a corner of an operand, and how many lie near one without being it.
struct RoofTestSnapCount {
    int exact = 0, near = 0;
};

RoofTestSnapCount RoofTestGableWallSnaps()
{
    RoofTestSetup s;
    s.Corners(kRoofTestRectangle);
    s.roof.RoofMode = roof_kind::kGable;
    s.roof.bThec = 0;
    s.roof.BooleanEngine = RoofTestNudgingBoolean;
    const std::vector<Cgyz> roofOnly = s.roof.BuildRoofCells();
    // The operands: the roof's faces and the prism standing on the footprint
    // up to twice the roof's rise (200 here).
    std::vector<RoofPoint> operand;
    for (const Cgyz& c : roofOnly)
        if (PrimType(&c) == kPrimLine3D) {
            operand.push_back({CellF64(&c, 16), CellF64(&c, 24), CellF64(&c, 32)});
            operand.push_back({CellF64(&c, 40), CellF64(&c, 48), CellF64(&c, 56)});
        }
    // The prism's upper corners stand at 400. Leaving them out would make a wall corner that was
    // put back on one of them go uncounted.
    for (const RoofPoint& p : kRoofTestRectangle) operand.push_back(p), operand.push_back({p.x, p.y, 400});
    RoofTestSnapCount count;
    const int first = s.roof.MakeEasyRoof(1);
    // This function returns a value, so the fatal form of the check cannot be used; the failure is
    // recorded and the empty count returned.
    EXPECT_GE(first, 0);
    if (first < 0) return count;
    const Cgyz* rec = s.doc->Records() + first;
    for (const Cgyz* c = rec + PrimCellCount(rec); c < s.doc->Records() + s.doc->m_nUsedCells; ++c) {
        if (PrimType(c) != kPrimLine3D) continue;
        for (int end = 0; end < 2; ++end) {
            const RoofPoint p{CellF64(c, 16 + 24 * end), CellF64(c, 24 + 24 * end), CellF64(c, 32 + 24 * end)};
            for (const RoofPoint& o : operand) {
                const double d = std::hypot(p.x - o.x, p.y - o.y, p.z - o.z);
                // Only an exact match counts as put back: a corner that is merely close goes into
                // the other count. The loop stops at the first hit, so no corner is counted twice.
                if (d == 0) {
                    ++count.exact;
                    break;
                }
                if (d < 0.05) {
                    ++count.near;
                    break;
                }
            }
        }
    }
    return count;
}

TEST(EasyRoof, ResultCornersNearTheOperandsTakeTheirCorners)
{
    // Without the tolerance key the default 0.05 applies: every nudged corner
    // near an operand's corner is put back on it exactly.
    const RoofTestSnapCount snapped = RoofTestGableWallSnaps();
    EXPECT_GT(snapped.exact, 0);
    EXPECT_EQ(snapped.near, 0);

    // The key narrows it: at 0.01 the nudged corners stay where they are.
    ScopedEngineSettings settings;
    const std::string folder = platform::create_unique_folder(platform::private_temp_folder(), "rooftol");
    ASSERT_FALSE(folder.empty());
    theApp.m_strInitPath = folder + "/GYZCAD.INI";
    // The shift of 0.035 is larger than this tolerance of 0.01, so the second run has to leave the
    // corners where the boolean put them.
    ASSERT_TRUE(platform::write_file_atomic(theApp.m_strInitPath, "[VivOzu]\ntoleranceBoolean3D=0.01\n"));
    const RoofTestSnapCount kept = RoofTestGableWallSnaps();
    platform::remove_folder_tree(folder, true, true);
    // The same corners are met in both runs and only change sides: as many are near now as were
    // exact before.
    EXPECT_EQ(kept.near, snapped.exact);
    EXPECT_EQ(kept.exact, 0);
}

TEST(EasyRoof, ShedWallsFillUpToTheRoof)
{
    // The thickness is added above the plane that passes through the wall tops, so the walls under
    // the roof have the same area with and without it.
    for (double thec : {0.0, 300.0}) {
        RoofTestSetup s;
        s.Corners(kRoofTestRectangle);
        s.roof.RoofMode = roof_kind::kShed;
        s.roof.Tumamen = 0;
        s.roof.Thec = thec, s.roof.bThec = thec > 0;
        const int first = s.roof.MakeEasyRoof(1);
        ASSERT_GE(first, 0) << thec;
        const Cgyz* rec = s.doc->Records() + first;
        const int package = PrimCellCount(rec);
        const Cgyz* end = s.doc->Records() + s.doc->m_nUsedCells;
        std::vector<Cgyz> walls(rec + package, end);
        walls.insert(walls.begin(), *rec);
        const RoofTestBlock b = RoofTestParse(walls);
        ASSERT_TRUE(b.wellFormed);
        double area = 0;
        for (const RoofTestFace& f : b.faces) {
            EXPECT_LT(std::fabs(RoofTestPlanArea(f.points)), 1e-6);  // every wall stands upright
            area += RoofTestArea3D(f.points);
        }
        // The high wall 2000 x 400 and the two triangles under the slope.
        EXPECT_NEAR(area, 2000 * 400 + 2 * (1000 * 400 / 2), 1) << thec;
    }
}

TEST(EasyRoof, VaultArchSteps)
{
    struct Case {
        double radius;
        int segments;
    } cases[] = {{1000, 8}, {3000, 20}};
    for (const Case& c : cases) {
        RoofTestSetup s;
        s.Corners(kRoofTestRectangle);
        s.roof.RoofMode = roof_kind::kVault;
        s.roof.Radius = c.radius;
        s.roof.Height = c.radius;
        s.roof.bThec = 0;
        s.roof.TopPos[0] = 1000;
        // The vault is asked for directly here, without a full build, so the test makes the edge
        // list itself.
        ASSERT_TRUE(s.roof.MakeEdges());
        const std::vector<Cgyz> cells = s.roof.MakeVaultRoof(1);
        ASSERT_EQ(static_cast<int>(cells.size()), 1 + c.segments * 5) << c.radius;
        const RoofTestBlock b = RoofTestParse(cells);
        ASSERT_EQ(static_cast<int>(b.faces.size()), c.segments);
        // Half the arch is divided into equal steps no longer than the default limit of 500. A
        // radius of 1000 gives a quarter arc of 1570.8, so 4 steps of 392.7 a side; a radius of
        // 3000 gives 4712.4, so 10 steps of 471.2.
        const double step = c.radius * M_PI / 2 / (c.segments / 2);
        for (int i = 0; i < c.segments; ++i) {
            const RoofTestFace& f = b.faces[static_cast<std::size_t>(i)];
            // Each arch point on the circle about the axis at the springings.
            for (const RoofPoint& p : f.points) EXPECT_NEAR(std::hypot(p.x - 1000, p.z), c.radius, 1e-6);
            const double chord = std::hypot(f.points[1].x - f.points[0].x, f.points[1].z - f.points[0].z);
            // The arc step is the chord from each springing up to the crown's
            // neighbours; the segments at the crown take the rest.
            if (i != c.segments / 2 - 1 && i != c.segments / 2) {
                EXPECT_NEAR(chord, step, 1e-6) << i;
            }
        }
    }
    EXPECT_NEAR(1000 * M_PI / 2 / 4, 392.7, 0.05);
}

TEST(EasyRoof, ThickVaultIsAClosedShell)
{
    RoofTestSetup s;
    s.Corners(kRoofTestRectangle);
    s.roof.RoofMode = roof_kind::kVault;
    s.roof.Radius = 1000;
    s.roof.Height = 1000;
    s.roof.Thec = 100;
    s.roof.TopPos[0] = 1000;
    ASSERT_TRUE(s.roof.MakeEdges());
    const RoofTestBlock b = RoofTestParse(s.roof.MakeVaultRoof(1));
    ASSERT_TRUE(b.wellFormed);
    double volume = 0;
    EXPECT_TRUE(RoofTestClosed(b, &volume));
    // Chords inside a half annulus, 1000 deep.
    const double annulus = M_PI / 2 * (1000.0 * 1000.0 - 900.0 * 900.0) * 1000.0;
    // The flat segments cut inside the round shell, so the volume stays below that of the half
    // ring, 298,451 x 1000. The lower bound of 0.9 catches a shell with a missing or misplaced
    // side.
    EXPECT_LT(std::fabs(volume), annulus);
    EXPECT_GT(std::fabs(volume), 0.9 * annulus);
}

TEST(EasyRoof, ClippedVaultStaysOverTheFootprint)
{
    RoofTestSetup s;
    s.Corners(kRoofTestRectangle);
    s.roof.RoofMode = roof_kind::kVault;
    // A circle of radius 1200 about x = 1000 is wider than the footprint is long, so the limits on
    // x below hold only if the vault has been clipped.
    s.roof.Radius = 1200;
    s.roof.Height = 1000;
    s.roof.Thec = 100;
    s.roof.TopPos[0] = 1000;
    const int first = s.roof.MakeEasyRoof(0);
    ASSERT_GE(first, 0);
    const Cgyz* rec = s.doc->Records() + first;
    std::vector<Cgyz> cells(rec, rec + PrimCellCount(rec));
    const RoofTestBlock b = RoofTestParse(cells);
    ASSERT_TRUE(b.wellFormed);
    ASSERT_FALSE(b.faces.empty());
    for (const RoofTestFace& f : b.faces)
        for (const RoofPoint& p : f.points) {
            EXPECT_GE(p.x, -1e-6);
            EXPECT_LE(p.x, 2000 + 1e-6);
            EXPECT_GE(p.y, -1e-6);
            EXPECT_LE(p.y, 1000 + 1e-6);
            EXPECT_GE(p.z, -1e-6);
            EXPECT_LE(p.z, 1000 + 1e-6);
        }
}

TEST(EasyRoof, DomeShells)
{
    RoofTestSetup s;
    s.Corners(kRoofTestRectangle);
    s.roof.RoofMode = roof_kind::kDome;
    s.roof.Radius = 800;
    s.roof.Height = 500;
    s.roof.TopPos[0] = 1000, s.roof.TopPos[1] = 500;
    s.roof.SideNum = 1;  // built as 2
    ASSERT_TRUE(s.roof.MakeEdges());
    // The centre lies the radius less the height below the corners, 800 - 500 = 300, so that the
    // top reaches 500. The child marks are not required, because these faces come straight from
    // the polyhedron.
    const std::vector<Cgyz> whole = s.roof.MakeGeodesicDome({1000, 500, -300}, 800, 2);
    const RoofTestBlock polyhedron = RoofTestParse(whole, false);
    ASSERT_TRUE(polyhedron.wellFormed);
    ASSERT_GT(polyhedron.faces.size(), 20u);
    double outer = 0;
    EXPECT_TRUE(RoofTestClosed(polyhedron, &outer));
    EXPECT_GT(std::fabs(outer), 0.8 * 4.0 / 3.0 * M_PI * 800 * 800 * 800);

    s.roof.bThec = 0;
    const RoofTestBlock open = RoofTestParse(s.roof.MakeDomeRoof(1), false);
    EXPECT_EQ(open.packageByte17, 1);
    // Without a thickness the dome is open: the same polyhedron with one face left out.
    EXPECT_EQ(open.faces.size() + 1, polyhedron.faces.size());
    for (const RoofTestFace& f : open.faces)
        for (const RoofPoint& p : f.points) EXPECT_NEAR(std::hypot(p.x - 1000, p.y - 500, p.z + 300), 800, 1e-3);

    s.roof.bThec = 1;
    s.roof.Thec = 100;
    const RoofTestBlock shell = RoofTestParse(s.roof.MakeDomeRoof(1), false);
    ASSERT_TRUE(shell.wellFormed);
    EXPECT_EQ(shell.faces.size(), 2 * polyhedron.faces.size());
    double volume = 0;
    EXPECT_TRUE(RoofTestClosed(shell, &volume));
    // The inner skin is the same polyhedron shrunk from 800 to 700, and volume goes with the cube:
    // 0.875 cubed is 0.66992. The shell therefore keeps about a third of the whole.
    const double inner = std::fabs(outer) * std::pow(700.0 / 800.0, 3);
    EXPECT_NEAR(std::fabs(volume), std::fabs(outer) - inner, 1e-6 * std::fabs(outer));
}

TEST(EasyRoof, ClippedDomeStaysOverTheFootprint)
{
    RoofTestSetup s;
    s.Corners(kRoofTestRectangle);
    s.roof.RoofMode = roof_kind::kDome;
    // At wall height the sphere is still about 742 wide on each side of its centre. Across the
    // footprint that passes the walls at y = 0 and y = 1000, so those limits test the clipping;
    // along it the dome ends well inside, and x is not checked.
    s.roof.Radius = 800;
    s.roof.Height = 500;
    s.roof.Thec = 100;
    s.roof.TopPos[0] = 1000, s.roof.TopPos[1] = 500;
    const int first = s.roof.MakeEasyRoof(0);
    ASSERT_GE(first, 0);
    const Cgyz* rec = s.doc->Records() + first;
    const RoofTestBlock b = RoofTestParse(std::vector<Cgyz>(rec, rec + PrimCellCount(rec)));
    ASSERT_TRUE(b.wellFormed);
    ASSERT_FALSE(b.faces.empty());
    double top = -1e9;
    for (const RoofTestFace& f : b.faces)
        for (const RoofPoint& p : f.points) {
            EXPECT_GE(p.y, -1e-6);
            EXPECT_LE(p.y, 1000 + 1e-6);
            EXPECT_GE(p.z, -1e-6);
            top = std::max(top, p.z);
        }
    EXPECT_NEAR(top, 500, 1e-6);  // the sphere's top 500 above corner 0
}

}  // namespace
