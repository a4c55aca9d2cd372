/*
 * Builds extended polygons by hand, extrudes them through ExtrudeRecords and reads the resulting
 * cells back. The loop and polygon helpers lay out the input; the face, normal and volume helpers
 * reduce the package to numbers a test can compare. Volume serves as the overall check, since a
 * loop that is misplaced or turned the wrong way changes the sum. The expected cell positions
 * follow from the package order: its head, five cells for each side face, then the top cap and the
 * bottom cap.
 */
#include "engine/view/extrusion/polygon_extrusion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/api/app/engine_app.h"
#include "engine/document/record_dump.h"
#include "engine/document/record_test_support.h"
#include "engine/geometry/records/curve_approximation.h"
#include "engine/geometry/space/plane_normals.h"
#include "solidlink/from_records/tov_records_to_nodes.h"
#include "solidlink/to_records/tov_record_area.h"

#if QV_HAVE_GEOS
#include <geos_c.h>
#endif

namespace {

using engine_test::Cell;
using Loop = std::vector<std::pair<double, double>>;

// Of length 1, so the height passed alongside is the real offset in z: a loop at 50 extruded by
// 200 ends at 250.
const double kUp[3] = {0, 0, 1};

// A closed polyline of lines through the points at elevation z.
std::vector<Cgyz> ExtrudeTestLoop(const Loop& pts, double z = 0)
{
    const int n = static_cast<int>(pts.size());
    // The head counts itself as well as its lines, so four points give a polyline of 5 cells.
    std::vector<Cgyz> c = {Cell(kPrimPolyline, n + 1)};
    SetCellU8(c.data(), 17, kPolyClosed);
    SetCellU8(c.data(), kCellColor, 3);
    for (int i = 0; i < n; ++i) {
        Cgyz l = Cell(kPrimLine);
        SetCellU8(&l, kCellFlag, kFlagChild);
        SetCellU8(&l, kCellColor, 3);
        SetCellF64(&l, 16, pts[i].first);
        SetCellF64(&l, 24, pts[i].second);
        // The remainder takes the last line back to the first point, so the outline really closes
        // and does not rely on the closed flag alone.
        SetCellF64(&l, 32, pts[(i + 1) % n].first);
        SetCellF64(&l, 40, pts[(i + 1) % n].second);
        SetCellF64(&l, 48, z);
        c.push_back(l);
    }
    return c;
}

// The first loop is the outline and the rest are holes. There must be at least one loop, because
// the hole count stored at byte 30 is the number of loops less one.
std::vector<Cgyz> ExtrudeTestPolygon(const std::vector<std::vector<Cgyz>>& loops)
{
    std::vector<Cgyz> p = {Cell(kPrimExtPoly)};
    SetCellU8(p.data(), kCellColor, 4);
    for (const auto& l : loops) p.insert(p.end(), l.begin(), l.end());
    // Set only after the loops are in, as the head's count covers every cell behind it: a square
    // alone gives 1 + 5 = 6.
    PrimSetCellCount(p.data(), static_cast<int>(p.size()));
    SetCellU16(p.data(), 30, static_cast<uint16_t>(loops.size() - 1));
    return p;
}

// The square runs counter-clockwise and the hole clockwise, which are the turns the extrusion
// keeps on the top cap.
const Loop kSquare = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
const Loop kHole = {{20, 20}, {20, 40}, {40, 40}, {40, 20}};

// The faces (type 18 records) of the package.
int ExtrudeTestFaces(const RecordArea& a)
{
    int n = 0;
    // Steps from record to record, so a cap is passed over as one and the polylines inside it are
    // not counted as side faces.
    for (int i = 1; i < a.count(); i += PrimCellCount(a.data() + i))
        if (PrimType(a.data() + i) == kPrimPolyline3D) ++n;
    return n;
}

double ExtrudeTestNormalZ(const Cgyz* loop)
{
    // Only the sign matters to the callers: above 0 the loop runs counter-clockwise seen from
    // above, below 0 clockwise.
    double nx = 0, ny = 0, nz = 0;
    PolylineNormal(loop, &nx, &ny, &nz);
    return nz;
}

// The slab's volume by the divergence theorem: a third of the sum over
// every loop of a point of it times its area vector (half its Newell
// normal); holes in the caps count with their own turn.
double ExtrudeTestVolume(const RecordArea& a)
{
    double v = 0;
    // Steps cell by cell, unlike the face count, so that the loops inside the caps are reached
    // too. For the square from z 50 to 250 the top gives 250 * 20000 / 6, the bottom -50 * 20000 /
    // 6, and the sides at x = 100 and y = 100 each 100 * 40000 / 6, together 2000000. The two
    // sides through the origin add nothing.
    for (int i = 1; i < a.count(); ++i) {
        const Cgyz* c = a.data() + i;
        if (PrimType(c) != kPrimPolyline3D) continue;
        double nx = 0, ny = 0, nz = 0;
        PolylineNormal(c, &nx, &ny, &nz);
        const Cgyz* first = c + 1;
        v += (CellF64(first, 16) * nx + CellF64(first, 24) * ny + CellF64(first, 32) * nz) / 2.0 / 3.0;
    }
    return v;
}

// The 33 cells are the head, 4 side faces of 5 cells and 2 caps of 6, which puts the top cap at 21
// and the bottom cap at 27.
TEST(PolygonExtrusion, SquareOfFourLinesGivesThirtyThreeCells)
{
    const std::vector<Cgyz> poly = ExtrudeTestPolygon({ExtrudeTestLoop(kSquare, 50)});
    int count = 0;
    RecordArea a = ExtrudeRecords(poly.data(), &count, 200, kUp, 1);
    ASSERT_TRUE(a);
    EXPECT_EQ(count, 33);
    ASSERT_EQ(a.count(), 33);
    const Cgyz* head = a.data();
    EXPECT_EQ(PrimType(head), kPrimPackage);
    EXPECT_EQ(PrimCellCount(head), 33);
    // Byte 17 reads 3 with caps; the arc test further down expects 1 without them.
    EXPECT_EQ(CellU8(head, 17), 3);
    EXPECT_EQ(CellU8(head, kCellColor), 4);
    for (int f = 0; f < 4; ++f) {
        const Cgyz* face = head + 1 + 5 * f;
        EXPECT_EQ(PrimType(face), kPrimPolyline3D);
        EXPECT_EQ(PrimCellCount(face), 5);
        EXPECT_EQ(CellU8(face, 17), 1);
        EXPECT_EQ(CellU8(face, kCellColor), 3);  // the line's attributes
        EXPECT_EQ(PrimType(face + 1), kPrimLine3D);
        EXPECT_EQ(CellU8(face + 1, kCellFlag), kFlagChild);
        // Up the second edge by the height.
        EXPECT_EQ(CellF64(face + 2, 32), 50.0);
        EXPECT_EQ(CellF64(face + 2, 56), 250.0);
    }
    const Cgyz* top = head + 21;
    const Cgyz* bottom = head + 27;
    EXPECT_EQ(PrimType(top), kPrimHole3D);
    EXPECT_EQ(PrimCellCount(top), 6);
    EXPECT_EQ(CellU16(top, 16), 0);
    EXPECT_EQ(PrimType(top + 1), kPrimPolyline3D);
    EXPECT_EQ(PrimCellCount(top + 1), 5);
    EXPECT_EQ(CellU8(top + 1, 17) & 1, 1);
    // Cell 0 of a cap is its own head and cell 1 the head of the loop, so the four lines are cells
    // 2 to 5.
    for (int k = 2; k < 6; ++k) EXPECT_EQ(CellF64(top + k, 32), 250.0);
    for (int k = 2; k < 6; ++k) EXPECT_EQ(CellF64(bottom + k, 32), 50.0);
    EXPECT_GT(ExtrudeTestNormalZ(top + 1), 0);
    EXPECT_LT(ExtrudeTestNormalZ(bottom + 1), 0);
    EXPECT_NEAR(ExtrudeTestVolume(a), 100.0 * 100.0 * 200.0, 1e-6);
}

TEST(PolygonExtrusion, HoleRunsClockwiseOnTopAndBothAreReversedBelow)
{
    // The hole is drawn counter-clockwise: it is turned.
    Loop hole = kHole;
    std::reverse(hole.begin(), hole.end());
    const std::vector<Cgyz> poly = ExtrudeTestPolygon({ExtrudeTestLoop(kSquare), ExtrudeTestLoop(hole)});
    int count = 0;
    RecordArea a = ExtrudeRecords(poly.data(), &count, 200, kUp, 1);
    ASSERT_TRUE(a);
    EXPECT_EQ(ExtrudeTestFaces(a), 8);
    // Past the package head and 8 side faces of 5 cells. Each cap has 11 cells: its head, the
    // outline of 5 at offset 1 and the hole of 5 at offset 6.
    const Cgyz* top = a.data() + 1 + 8 * 5;
    ASSERT_EQ(PrimType(top), kPrimHole3D);
    EXPECT_EQ(CellU16(top, 16), 1);
    EXPECT_EQ(PrimCellCount(top), 11);
    const Cgyz* bottom = top + 11;
    ASSERT_EQ(PrimType(bottom), kPrimHole3D);
    EXPECT_GT(ExtrudeTestNormalZ(top + 1), 0);
    EXPECT_LT(ExtrudeTestNormalZ(top + 6), 0);
    EXPECT_LT(ExtrudeTestNormalZ(bottom + 1), 0);
    EXPECT_GT(ExtrudeTestNormalZ(bottom + 6), 0);
    EXPECT_EQ(count, 1 + 8 * 5 + 2 * 11);

    const double volume = ExtrudeTestVolume(a);
    // 10000 - 400 = 9600, or 1920000 after the height of 200. With GEOS built in, the area is
    // computed independently and replaces this value.
    double area = 100.0 * 100.0 - 20.0 * 20.0;
#if QV_HAVE_GEOS
    GEOSContextHandle_t g = GEOS_init_r();
    GEOSWKTReader* reader = GEOSWKTReader_create_r(g);
    GEOSGeometry* geom = GEOSWKTReader_read_r(
        g, reader, "POLYGON((0 0,100 0,100 100,0 100,0 0),(20 20,20 40,40 40,40 20,20 20))");
    ASSERT_NE(geom, nullptr);
    ASSERT_EQ(GEOSArea_r(g, geom, &area), 1);
    GEOSGeom_destroy_r(g, geom);
    GEOSWKTReader_destroy_r(g, reader);
    GEOS_finish_r(g);
#endif
    EXPECT_NEAR(volume, area * 200.0, 1e-6 * area * 200.0);

    // The solid engine finds the same volume in the body of the package.
    std::vector<Cgyz> cells(a.data(), a.data() + a.count());
    // MakeWingedEdge is given no length, so the copied cells are closed with an end record.
    Cgyz end{};
    SetCellU8(&end, kCellType, kPrimEnd);
    cells.push_back(end);
    TovNodePtr<> node(MakeWingedEdge(cells.data()));
    const auto* body = dynamic_cast<const CWNGBody*>(node.get());
    ASSERT_NE(body, nullptr);
    EXPECT_NEAR(body->GetCapacity(), volume, 1e-9 * volume);
}

TEST(PolygonExtrusion, ClockwiseOutlineGivesTheSameCells)
{
    // Starts at the same corner as the square and runs the other way, so equal dumps show that the
    // turned outline also keeps its starting point and the order of its faces.
    Loop cw = {{0, 0}, {0, 100}, {100, 100}, {100, 0}};
    const std::vector<Cgyz> a = ExtrudeTestPolygon({ExtrudeTestLoop(kSquare)});
    const std::vector<Cgyz> b = ExtrudeTestPolygon({ExtrudeTestLoop(cw)});
    int na = 0, nb = 0;
    RecordArea ea = ExtrudeRecords(a.data(), &na, 200, kUp, 1);
    RecordArea eb = ExtrudeRecords(b.data(), &nb, 200, kUp, 1);
    ASSERT_TRUE(ea);
    ASSERT_TRUE(eb);
    EXPECT_EQ(record_dump(ea.data(), na), record_dump(eb.data(), nb));
}

TEST(PolygonExtrusion, ArcsBecomeAsManyFacesAsTheirLines)
{
    // A half disc: a line across and an arc back over the top.
    std::vector<Cgyz> loop = {Cell(kPrimPolyline, 4)};
    SetCellU8(loop.data(), 17, kPolyClosed);
    Cgyz l = Cell(kPrimLine);
    SetCellU8(&l, kCellFlag, kFlagChild);
    SetCellF64(&l, 16, -50);
    SetCellF64(&l, 32, 50);
    loop.push_back(l);
    // The arc takes two cells, which with the head and the line makes the 4 counted above. With
    // radius 50 from 0 to 180 degrees it goes from (50, 0) back to (-50, 0), where the line
    // begins.
    Cgyz arc[2] = {Cell(kPrimArc, 2), Cell(kKindContinue)};
    SetCellU8(arc, kCellFlag, kFlagChild);
    SetCellF64(arc, 80, 50);
    SetCellF64(arc, 88, 0);
    SetCellF64(arc, 96, 180);
    loop.push_back(arc[0]);
    loop.push_back(arc[1]);
    // Split with the engine's own division setting, so the expected number of faces follows that
    // setting and is not fixed here.
    RecordArea lines = PolylineArcsToLines(loop.data(), engineSettings.m_nDivision);
    ASSERT_TRUE(lines);
    int expected = 0;
    for (int i = 1; i < lines.count(); ++i)
        if (PrimType(lines.data() + i) == kPrimLine) ++expected;
    // Guards the test itself: an arc left as one or two lines would prove little.
    ASSERT_GT(expected, 3);
    const std::vector<Cgyz> poly = ExtrudeTestPolygon({loop});
    // The count pointer may be null; the area still tells its own count.
    RecordArea a = ExtrudeRecords(poly.data(), nullptr, 10, kUp, 0);
    ASSERT_TRUE(a);
    EXPECT_EQ(ExtrudeTestFaces(a), expected);
    EXPECT_EQ(a.count(), 1 + 5 * expected);
    EXPECT_EQ(CellU8(a.data(), 17), 1);  // no caps
}

TEST(PolygonExtrusion, TextMembersGiveNoFace)
{
    std::vector<Cgyz> loop = ExtrudeTestLoop(kSquare);
    // The text stands behind the loop as a member of its own: the polygon grows to 10 cells while
    // the polyline's count stays 5. The result must match the plain square's 33 cells.
    std::vector<Cgyz> text = {Cell(kPrimText, 4), Cell(kKindContinue), Cell(kKindContinue), Cell(kKindContinue)};
    loop.insert(loop.end(), text.begin(), text.end());
    std::vector<Cgyz> poly = {Cell(kPrimExtPoly)};
    poly.insert(poly.end(), loop.begin(), loop.end());
    PrimSetCellCount(poly.data(), static_cast<int>(poly.size()));
    int count = 0;
    RecordArea a = ExtrudeRecords(poly.data(), &count, 10, kUp, 1);
    ASSERT_TRUE(a);
    EXPECT_EQ(count, 33);
}

TEST(PolygonExtrusion, PassingTheCellLimitGivesNothing)
{
    Loop many;
    // 13001 side faces of 5 cells are 65005 cells, so the sides pass the limit of 65000 even
    // before the caps.
    for (int i = 0; i < 13001; ++i) {
        const double t = 2 * 3.14159265358979323846 * i / 13001;
        many.push_back({1000 * std::cos(t), 1000 * std::sin(t)});
    }
    const std::vector<Cgyz> poly = ExtrudeTestPolygon({ExtrudeTestLoop(many)});
    // Starts at -1 so that the 0 checked below must have been written by the failing call.
    int count = -1;
    EXPECT_FALSE(ExtrudeRecords(poly.data(), &count, 10, kUp, 1));
    EXPECT_EQ(count, 0);
    // Others than polygons and lines have no extrusion.
    Cgyz circle = Cell(kPrimCircle, 2);
    EXPECT_FALSE(ExtrudeRecords(&circle, &count, 10, kUp, 1));
}

}  // namespace
