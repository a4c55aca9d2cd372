/*
 * Tests how a document turns hatches into hatch packages: patterns are registered and deleted,
 * hatches are generated against polygons, and the results are linked by key. The helpers build raw
 * records at fixed byte offsets; the tests append them to a new document, run the relinking or
 * generating methods and read the cells back. Two numbers must be kept apart: the u16 at byte 28
 * of a polygon names its hatch (byte 18 of the hatch), while kCellKey ties the polygon to its
 * generated package. Relinking and compacting can move cells, so positions are held as indices and
 * looked up again where they may have shifted.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/document/record_test_support.h"
#include "engine/document/tovwin_doc.h"
#include "engine/geometry/gyz_buf.h"
#include "engine/geometry/regions/hatch_fills.h"
#include "engine/records/record_walk.h"
#include "engine/records/reference_paths.h"
#include "engine/geometry/regions/regions_test_support.h"
#include "platform/files/regular_file_read.h"
#include "platform/files/memory_blocks.h"
#include "platform/files/win_paths.h"
#include "platform/imaging/kit_image.h"
#include "platform/imaging/kit_writers.h"
#include "platform/system/test_support.h"

namespace {

using engine_test::Append;
using engine_test::Cell;
using engine_test::NewDoc;
using Points = std::vector<std::pair<double, double>>;

// An extended polygon of an outline and holes carrying a hatch key.
std::vector<Cgyz> HatchedPolygon(const Points& outer, const std::vector<Points>& holes, int hatchKey)
{
    std::vector<Cgyz> p = {Cell(kPrimExtPoly, 1)};
    regions_test::Emplace(p, regions_test::PolygonLoop(outer));
    for (const auto& h : holes) regions_test::Emplace(p, regions_test::PolygonLoop(h));
    // The head must count the outline and the holes as its own cells, because loops over the
    // records step by this count. With the initial 1 left in place, the outline would be taken for
    // a separate record.
    PrimSetCellCount(p.data(), static_cast<int>(p.size()));
    // Byte 17 holds flags: the outline test later ORs kPolyOutlineOff into it and leaves this
    // value standing.
    SetCellU8(p.data(), 17, 1);
    SetCellU16(p.data(), 28, static_cast<uint16_t>(hatchKey));
    return p;
}

// A hatch of line families (origin, pitch, direction).
std::vector<Cgyz> LineHatch(int key, std::vector<std::vector<double>> families)
{
    std::vector<Cgyz> h = {Cell(kPrimHatch, 1)};
    SetCellU16(h.data(), 18, static_cast<uint16_t>(key));
    for (const auto& f : families) {
        Cgyz c = Cell(75);
        SetCellF64(&c, 16, f[0]);
        SetCellF64(&c, 24, f[1]);
        SetCellF64(&c, 32, f[2]);
        SetCellF64(&c, 40, f[3]);
        h.push_back(c);
    }
    PrimSetCellCount(h.data(), static_cast<int>(h.size()));
    return h;
}

// A pattern hatch as the program makes one: tiles of the named pattern
// `pitch` apart in both directions.
std::vector<Cgyz> PatternHatch(int key, const char* name, double pitch)
{
    std::vector<Cgyz> h = {Cell(kPrimHatch, 4), Cell(76), Cell(77), Cell(78)};
    // Byte 16 holds the kind of hatch: 1 for a pattern here, 3 for a picture in PictureHatch.
    SetCellU8(h.data(), 16, 1);
    SetCellU16(h.data(), 18, static_cast<uint16_t>(key));
    // The generated lines take this color; the re-registering test looks for the 5 in the finished
    // packages.
    SetCellU8(&h[1], kCellColor, 5);
    SetCellF64(&h[1], 32, pitch);
    SetCellF64(&h[1], 48, pitch);
    SetCellF64(&h[1], 56, 90);
    SetCellF64(&h[2], 16, 1);
    SetCellF64(&h[2], 24, 1);
    // Only the characters are copied, without the closing zero. The name must fit into the rest of
    // this cell, the last one of the vector.
    std::memcpy(CellBytes(&h[3]) + 16, name, std::strlen(name));
    return h;
}

const Points kSquare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};

// The line takes up a single cell, which is why callers can register the result as a pattern with
// a cell count of 1.
std::vector<Cgyz> OneLine(double x1, double y1, double x2, double y2)
{
    return regions_test::Line(x1, y1, x2, y2);
}

TEST(HatchPatterns, RegistrationKeepsCirclesAndArcsAndTurnsEllipsesIntoLines)
{
    auto doc = NewDoc();
    std::vector<Cgyz> cells(2);
    doc->MakeCircle(cells.data(), 5, 5, 2, 0, 0);
    // A fill that registration has to clear: the same byte is expected to be 0 in the stored copy.
    SetCellU8(&cells[1], 48, 7);  // a fill in the second cell
    std::vector<Cgyz> earc(2);
    doc->MakeEllipticArc(earc.data(), 20, 0, 4, 2, 0, 0, 90, 0, 0);
    cells.insert(cells.end(), earc.begin(), earc.end());
    // The polyline head counts 5 cells: itself and two arcs of 2 cells. Registration is expected
    // to drop the head and keep the arcs as records of their own.
    std::vector<Cgyz> poly = {Cell(kPrimPolyline, 5)};
    for (double c : {0.0, 10.0}) {
        std::vector<Cgyz> a(2);
        doc->MakeArc(a.data(), c, 30, 3, 0, 180, 0, 0);
        poly.insert(poly.end(), a.begin(), a.end());
    }
    cells.insert(cells.end(), poly.begin(), poly.end());
    cells.push_back(Cell(kPrimSymbol, 1));  // not usable: skipped
    // The last two arguments are the base point (1, 1), which is subtracted from the coordinates:
    // the circle's center x goes from 5 to 4, the second arc's from 10 to 9.
    ASSERT_EQ(doc->RegisterHatchPatternDef(static_cast<int>(cells.size()), cells.data(), "Mix", 1, 1), 1);
    ASSERT_EQ(doc->m_nHatchPatterns, 1);
    // Registered as "Mix" and looked up as "MIX": names match without regard to case.
    const HatchPatternEntry* e = doc->GetHatchPattern("MIX");
    ASSERT_NE(e, nullptr);
    const Cgyz* r = e->Records();
    EXPECT_EQ(PrimType(r), kPrimCircle);
    EXPECT_EQ(PrimCellCount(r), 2);
    EXPECT_DOUBLE_EQ(CellF64(r, 16), 4);  // moved by minus the base
    EXPECT_DOUBLE_EQ(CellF64(r + 1, 48), 0);
    // The stored order is the circle (2 cells), the lines made from the elliptic arc, then the two
    // arcs. How many lines there are is left open; only more than 4 is asked for, and i ends up at
    // the first arc.
    int i = 2, lines = 0;
    while (i < e->Count() && PrimType(r + i) == kPrimLine) ++lines, ++i;
    EXPECT_GT(lines, 4);
    // Exactly the 4 cells of the two arcs remain, so neither the polyline head nor the symbol was
    // stored.
    ASSERT_EQ(i + 4, e->Count());
    EXPECT_EQ(PrimType(r + i), kPrimArc);
    EXPECT_EQ(PrimType(r + i + 2), kPrimArc);
    EXPECT_DOUBLE_EQ(CellF64(r + i + 2, 16), 9);
    EXPECT_DOUBLE_EQ(LoadF64LE(e->header + 360), -4);    // minimum x: the arc about 0 of radius 3, moved
    // The upper half circles of radius 3 stand on y = 30, so the top is 30 + 3 = 33, less the base
    // 1.
    EXPECT_DOUBLE_EQ(LoadF64LE(e->header + 336 + 8), 32);  // maximum y

    // Nothing usable: refused, the table as it was.
    Cgyz symbol = Cell(kPrimSymbol, 1);
    EXPECT_EQ(doc->RegisterHatchPatternDef(1, &symbol, "Mix", 0, 0), 0);
    EXPECT_EQ(doc->GetHatchPattern("Mix")->Count(), e->Count());
    EXPECT_EQ(doc->RegisterHatchPatternDef(1, &symbol, "", 0, 0), 0);
}

TEST(HatchPatterns, DeletingAllKeepsThePatternsInUseInTheirOrder)
{
    auto doc = NewDoc();
    auto line = OneLine(0, 0, 1, 0);
    for (const char* n : {"P1", "P2", "P3", "P4", "P5"})
        ASSERT_EQ(doc->RegisterHatchPatternDef(1, line.data(), n, 0, 0), 1);
    Append(*doc, HatchedPolygon(kSquare, {}, 1));
    // Written in lower case on purpose: the pattern P2 must count as used by this hatch all the
    // same.
    Append(*doc, PatternHatch(1, "p2", 2));
    Append(*doc, PatternHatch(2, "P4", 2));  // no polygon, still a user
    // 0 means nothing was deleted, here because the pattern is in use; "P9" below gives 0 because
    // no such pattern exists.
    EXPECT_EQ(doc->DeleteHatchPatternDef("P2"), 0);
    // Of the five patterns P1, P3 and P5 are unused, hence 3. The survivors close up in the table:
    // P2 moves from index 1 to 0 and P4 from 3 to 1.
    EXPECT_EQ(doc->DeleteAllHatchPatternDefs(), 3);
    ASSERT_EQ(doc->m_nHatchPatterns, 2);
    EXPECT_EQ(doc->m_HatchPatterns[0].Name(), "P2");
    EXPECT_EQ(doc->m_HatchPatterns[1].Name(), "P4");
    EXPECT_EQ(doc->DeleteHatchPatternDef("P9"), 0);
}

// The hatch package of the polygon at the index, or -1.
int PackageOf(CTovwinDoc& doc, int poly)
{
    // Key 0 stands for a polygon without a package, so it is not searched for. For a fill split
    // over several packages the search from 0 gives the first of the run.
    const int key = CellU16(doc.Records() + poly, kCellKey);
    return key ? doc.FindHatchPackage(key, 0) : -1;
}

// The polygons of the records (packages entered), in order.
std::vector<int> Polygons(CTovwinDoc& doc)
{
    std::vector<int> found;
    // IntoAll makes the walk enter packages, so nested polygons are found too; returning true
    // keeps it going. The indices hold only until the records are next moved.
    PrimWalk(doc.Records(), 0, doc.m_nUsedCells, PrimStep::IntoAll, [&](int i) {
        if (PrimType(doc.Records() + i) == kPrimExtPoly) found.push_back(i);
        return true;
    });
    return found;
}

TEST(HatchPackages, ReRegisteringAPatternRenewsEveryPackageThatShowsIt)
{
    auto doc = NewDoc();
    auto line = OneLine(0, 0, 1, 0);
    ASSERT_EQ(doc->RegisterHatchPatternDef(1, line.data(), "Brick", 0, 0), 1);
    Append(*doc, HatchedPolygon(kSquare, {}, 1));
    Append(*doc, PatternHatch(1, "Brick", 2));
    Append(*doc, HatchedPolygon({{20, 0}, {30, 0}, {30, 10}}, {}, 2));
    Append(*doc, PatternHatch(2, "BRICK", 2));
    // The third polygon and its hatch lie inside a plain package, so its hatch package has to be
    // inserted there and the enclosing count corrected, instead of being appended at the end.
    std::vector<Cgyz> inner = {engine_test::Package(kPackagePlain, 1)};
    regions_test::Emplace(inner, HatchedPolygon({{40, 0}, {50, 0}, {50, 10}, {40, 10}}, {}, 3));
    regions_test::Emplace(inner, PatternHatch(3, "Brick", 2));
    PrimSetCellCount(inner.data(), static_cast<int>(inner.size()));
    Append(*doc, inner);
    ASSERT_EQ(doc->RelinkHatchPackages(0, 0), 1);
    doc->CompactRecords();
    // All three polygons must be linked before the pattern changes, or the checks below could pass
    // without any package having been renewed.
    for (int p : Polygons(*doc)) ASSERT_GE(PackageOf(*doc, p), 0) << p;

    // The pattern becomes a vertical stroke: every package shows it.
    auto stroke = OneLine(0, 0, 0, 1);
    ASSERT_EQ(doc->RegisterHatchPatternDef(1, stroke.data(), "brick", 0, 0), 1);
    doc->CompactRecords();
    // The indices are collected again, as renewing and compacting may have shifted the polygons.
    const std::vector<int> polys = Polygons(*doc);
    ASSERT_EQ(polys.size(), 3u);
    for (int p : polys) {
        SCOPED_TRACE(p);
        const int package = PackageOf(*doc, p);
        ASSERT_GE(package, 0);
        const Cgyz* first = doc->Records() + package + 1;
        ASSERT_EQ(PrimType(first), kPrimLine);
        // Equal x at both ends proves the new stroke is shown, since the first pattern was a
        // horizontal line.
        EXPECT_NEAR(CellF64(first, 16), CellF64(first, 32), 1e-9);  // vertical now
        EXPECT_EQ(CellU8(first, kCellColor), 5);                    // the pattern's pen
    }
    // Inside the plain package the package sits right behind its polygon,
    // and the plain package counts it.
    const int plain = polys[2] - 1;
    ASSERT_EQ(PrimType(doc->Records() + plain), kPrimPackage);
    const int package = PackageOf(*doc, polys[2]);
    EXPECT_EQ(package, polys[2] + PrimCellCount(doc->Records() + polys[2]));
    // The sum is the package's own head, the polygon, the new hatch package and the 4 cells of the
    // pattern hatch.
    EXPECT_EQ(PrimCellCount(doc->Records() + plain),
              1 + PrimCellCount(doc->Records() + polys[2]) + PrimCellCount(doc->Records() + package) + 4);
}

TEST(HatchPackages, PackagesCarryOutlinesAndTextsUnlessThePolygonSaysNo)
{
    auto doc = NewDoc();
    std::vector<Cgyz> poly = HatchedPolygon(kSquare, {{{3, 3}, {7, 3}, {7, 7}, {3, 7}}}, 1);
    const int polyCells = static_cast<int>(poly.size());
    // The outline gets a fill of its own, so that the check further down can show that the copy in
    // the package has lost it.
    PrimSetFillColor(poly.data() + 1, 257, 0x123456);
    const int p = Append(*doc, poly);
    const int h = Append(*doc, LineHatch(1, {{0, 0.5, 1, 0}}));
    RecordArea full = doc->BuildHatchPackage(doc->Records() + p, doc->Records() + h);
    ASSERT_TRUE(full);
    const Cgyz* head = full.data();
    EXPECT_EQ(PrimType(head), kPrimPackage);
    EXPECT_EQ(CellU8(head, 16), kPackageHatch);
    EXPECT_EQ(PrimCellCount(head), full.count());
    // Takes off the package head and the outline and hole, which are copied without the polygon's
    // head. What is left are the cells of the hatch lines, and these come before the outlines.
    const int generated = full.count() - 1 - (polyCells - 1);
    EXPECT_GT(generated, 0);
    const Cgyz* outline = full.data() + 1 + generated;
    EXPECT_EQ(PrimType(outline), kPrimPolyline);
    EXPECT_EQ(PrimGetFillColor(outline), 0);
    EXPECT_EQ(CellI32(outline, 24), 0);

    SetCellU8(doc->m_Records.data() + p, 17, CellU8(doc->Records() + p, 17) | kPolyOutlineOff);
    RecordArea bare = doc->BuildHatchPackage(doc->Records() + p, doc->Records() + h);
    ASSERT_TRUE(bare);
    // With the outlines off only the head and the same hatch lines remain.
    EXPECT_EQ(bare.count(), 1 + generated);

    // Append, link and find it; a polygon without a hatch gets none.
    EXPECT_EQ(doc->AppendHatchPackageFor(h), -5);
    const int at = doc->RelinkHatchPackage(p);
    ASSERT_GE(at, 0);
    EXPECT_EQ(CellU16(doc->Records() + at, kCellKey), CellU16(doc->Records() + p, kCellKey));
    // No hatch has key 9, so the polygon now refers to nothing and the call returns -3.
    SetCellU16(doc->m_Records.data() + p, 28, 9);
    EXPECT_EQ(doc->AppendHatchPackageFor(p), -3);
}

#ifdef QV_HAVE_GEOS
TEST(HatchPackages, LineFamiliesAreCutToTheOutlineAndOutOfTheHoleAsGeosCutsThem)
{
    const Points outer = {{0, 0}, {12, -1}, {15, 6}, {7, 12}, {-2, 8}};
    const Points hole = {{4, 3}, {8, 3}, {8, 7}, {4, 7}};
    auto doc = NewDoc();
    const int p = Append(*doc, HatchedPolygon(outer, {hole}, 1));
    const int h = Append(*doc, LineHatch(1, {{0.25, 0.1, 0.7, 30}, {0, 0, 1.3, 100}}));
    CGyzBuf cut;
    ASSERT_EQ(doc->GenerateHatchAt(p, h, cut), 1);
    // Two checks work together: no piece may stick out of the region, and the summed length must
    // equal that of GEOS. The first alone would also pass if pieces were missing.
    double total = 0;
    regions_test::Geos g;
    GEOSGeometry* region = g.Polygon(outer, {hole});
    for (int i = 0; i < cut.m_nCount; ++i) {
        const Cgyz* l = cut.m_pRec + i;
        ASSERT_EQ(PrimType(l), kPrimLine);
        const double x1 = CellF64(l, 16), y1 = CellF64(l, 24), x2 = CellF64(l, 32), y2 = CellF64(l, 40);
        total += std::hypot(x2 - x1, y2 - y1);
        // Nothing of a piece lies outside the region.
        GEOSGeometry* piece = g.Line({{x1, y1}, {x2, y2}});
        EXPECT_NEAR(g.Length(g.Keep(GEOSDifference_r(g.h(), piece, region))), 0, 1e-6);
    }
    // The uncut families, as GEOS cuts them.
    double x0, y0, z0, x1, y1, z1;
    // The uncut lines are made for the polygon's bounding box, so they cover the whole region
    // before GEOS intersects them with it.
    doc->GetRecordExtents(doc->Records() + p, &x0, &y0, &z0, &x1, &y1, &z1, 0, 0, 0);
    // Three cells: the head of the hatch and its two families.
    std::vector<Cgyz> hatch(doc->Records() + h, doc->Records() + h + 3);
    CGyzBuf uncut;
    ASSERT_EQ(FillHatchLines(&uncut, hatch.data(), x0, y0, x1, y1), 1);
    double expected = 0;
    for (int i = 0; i < uncut.m_nCount; ++i) {
        const Cgyz* l = uncut.m_pRec + i;
        GEOSGeometry* line = g.Line({{CellF64(l, 16), CellF64(l, 24)}, {CellF64(l, 32), CellF64(l, 40)}});
        expected += g.Length(g.Keep(GEOSIntersection_r(g.h(), line, region)));
    }
    // Guards against an empty comparison, where both totals would be 0 and agree.
    EXPECT_GT(expected, 50);
    EXPECT_NEAR(total, expected, 1e-6);
}
#endif

TEST(HatchPackages, RelinkingGivesEveryHatchedPolygonItsPackageInsideAndOutsidePackages)
{
    auto doc = NewDoc();
    const int top = Append(*doc, HatchedPolygon(kSquare, {}, 1));
    Append(*doc, LineHatch(1, {{0, 0.5, 1, 0}}));
    // Two nested plain packages. The polygon lies in the inner one, its hatch only in the outer
    // one, so relinking has to find the hatch beyond the package that directly holds the polygon.
    std::vector<Cgyz> outer = {engine_test::Package(kPackagePlain, 1), engine_test::Package(kPackagePlain, 1)};
    regions_test::Emplace(outer, HatchedPolygon({{20, 0}, {30, 0}, {25, 8}}, {}, 2));
    // The inner count leaves out the outer head and is set before the hatch is added, so the inner
    // package ends with the polygon.
    PrimSetCellCount(&outer[1], static_cast<int>(outer.size()) - 1);
    regions_test::Emplace(outer, LineHatch(2, {{0, 0.5, 1, 45}}));
    PrimSetCellCount(&outer[0], static_cast<int>(outer.size()));
    const int plain = Append(*doc, outer);
    ASSERT_EQ(doc->RelinkHatchPackages(0, 0), 1);
    doc->CompactRecords();
    const std::vector<int> polys = Polygons(*doc);
    ASSERT_EQ(polys.size(), 2u);
    const int k1 = CellU16(doc->Records() + polys[0], kCellKey), k2 = CellU16(doc->Records() + polys[1], kCellKey);
    EXPECT_EQ(k1 == 0 || k2 == 0, false);
    EXPECT_NE(k1, k2);
    const int inner = PackageOf(*doc, polys[1]);
    ASSERT_EQ(inner, polys[1] + PrimCellCount(doc->Records() + polys[1]));
    // Both plain packages count it.
    const int innerCells = PrimCellCount(doc->Records() + inner);
    // The index taken before relinking is still used here, so the package of the top polygon must
    // not have been put in front of the plain package. Both enclosing counts grow by the cells of
    // the inserted package.
    EXPECT_EQ(PrimCellCount(doc->Records() + plain), static_cast<int>(outer.size()) + innerCells);
    EXPECT_EQ(PrimCellCount(doc->Records() + plain + 1),
              1 + PrimCellCount(doc->Records() + polys[1]) + innerCells);
    EXPECT_EQ(PrimType(doc->Records() + top), kPrimExtPoly);

    // Only the missing ones: a kept package keeps its key.
    const int used = doc->m_nUsedCells;
    // With 1 as second argument only missing packages are made. Nothing is missing here, so cell
    // count and key stay as they are.
    ASSERT_EQ(doc->RelinkHatchPackages(0, 1), 1);
    EXPECT_EQ(doc->m_nUsedCells, used);
    EXPECT_EQ(CellU16(doc->Records() + polys[0], kCellKey), k1);
}

TEST(HatchPackages, RunningKeysPastTheLastTakeTheLowestFreeOnes)
{
    auto doc = NewDoc();
    // A linked pair already holds key 65533.
    const int kept = Append(*doc, HatchedPolygon(kSquare, {}, 1));
    Append(*doc, LineHatch(1, {{0, 0.5, 1, 0}}));
    std::vector<Cgyz> package = {engine_test::Package(kPackageHatch, 1, 65533)};
    Append(*doc, package);
    // Links the polygon to the package by hand; relinking with "only missing" must then leave the
    // pair alone.
    SetCellU16(doc->m_Records.data() + kept, kCellKey, 65533);
    const int a = Append(*doc, HatchedPolygon({{20, 0}, {30, 0}, {30, 10}}, {}, 2));
    Append(*doc, LineHatch(2, {{0, 0.5, 1, 0}}));
    const int b = Append(*doc, HatchedPolygon({{40, 0}, {50, 0}, {50, 10}}, {}, 3));
    Append(*doc, LineHatch(3, {{0, 0.5, 1, 0}}));
    ASSERT_EQ(doc->RelinkHatchPackages(0, 1), 1);
    EXPECT_EQ(CellU16(doc->Records() + kept, kCellKey), 65533);
    // After 65533 the numbering starts over at the lowest free keys, 1 and 2. The hatches numbered
    // 1 to 3 do not block them, because hatch keys and package keys are counted apart.
    EXPECT_EQ(CellU16(doc->Records() + a, kCellKey), 1);
    EXPECT_EQ(CellU16(doc->Records() + b, kCellKey), 2);
    EXPECT_GE(PackageOf(*doc, a), 0);
    EXPECT_GE(PackageOf(*doc, b), 0);
}

TEST(HatchPackages, AFillTooLongForOnePackageIsARunUnderOneKey)
{
    auto doc = NewDoc();
    auto line = OneLine(0, 0, 0.15, 0);
    ASSERT_EQ(doc->RegisterHatchPatternDef(1, line.data(), "Dense", 0, 0), 1);
    const int poly = Append(*doc, HatchedPolygon({{0, 0}, {60, 0}, {60, 60}, {0, 60}}, {}, 1));
    // 60 / 0.2 gives 300 tiles in each direction, and 300 x 300 = 90,000 lines of one cell exceed
    // the 65535 cells a package can count. At least two packages are needed.
    Append(*doc, PatternHatch(1, "Dense", 0.2));  // about 90,000 tiles
    Append(*doc, HatchedPolygon({{100, 0}, {110, 0}, {110, 10}}, {}, 2));
    Append(*doc, LineHatch(2, {{0, 0.5, 1, 0}}));
    auto livePackages = [&](int key) {
        int n = 0, cells = 0;
        // Steps over whole records, so only packages at the top level are counted, and the members
        // of a run are summed under their common key.
        for (int i = 0; i < doc->m_nUsedCells; i += PrimCellCount(doc->Records() + i)) {
            const Cgyz* r = doc->Records() + i;
            if (PrimType(r) == kPrimPackage && CellU8(r, 16) == kPackageHatch && CellU16(r, kCellKey) == key) {
                ++n;
                cells += PrimCellCount(r);
                EXPECT_LE(PrimCellCount(r), 65535);
            }
        }
        return std::make_pair(n, cells);
    };
    ASSERT_EQ(doc->RelinkHatchPackages(0, 0), 1);
    doc->CompactRecords();
    const int key = CellU16(doc->Records() + poly, kCellKey);
    ASSERT_NE(key, 0);
    const auto [runs, cells] = livePackages(key);
    EXPECT_GE(runs, 2);
    EXPECT_GT(cells, 65535);
    // The outline closes the last package of the run.
    const int first = doc->FindHatchPackage(key, 0);
    ASSERT_GE(first, 0);
    // The packages of the run lie directly behind each other, so first + cells is one past its
    // end. Stepping back by the polygon's cells without its head lands on the copied outline.
    const int lastAt = first + cells - PrimCellCount(doc->Records() + poly) + 1;
    EXPECT_EQ(PrimType(doc->Records() + lastAt), kPrimPolyline);

    // Relinking again replaces the whole run; only missing keeps it.
    ASSERT_EQ(doc->RelinkHatchPackages(0, 1), 1);
    EXPECT_EQ(livePackages(key).first, runs);
    ASSERT_EQ(doc->RelinkHatchPackages(0, 0), 1);
    doc->CompactRecords();
    // A rebuilt run may get another key, so it is read from the polygon again.
    int key2 = CellU16(doc->Records() + poly, kCellKey);
    EXPECT_EQ(livePackages(key2).first, runs);
    int hatchPackages = 0;
    for (int i = 0; i < doc->m_nUsedCells; i += PrimCellCount(doc->Records() + i))
        if (PrimType(doc->Records() + i) == kPrimPackage) ++hatchPackages;
    // Counts packages of any key: the run and the one of the triangle. A leftover of the old run
    // would show up here.
    EXPECT_EQ(hatchPackages, runs + 1);

    // Renumbering keeps the run together under the polygon's new key.
    doc->RenumberHatchPackageKeys(0);
    const int renumbered = CellU16(doc->Records() + poly, kCellKey);
    ASSERT_NE(renumbered, 0);
    EXPECT_EQ(livePackages(renumbered).first, runs);
    key2 = renumbered;

    // Dropping the pattern's packages takes the whole run.
    ASSERT_EQ(doc->DropHatchPackagesForPattern("dense"), 1);
    doc->CompactRecords();
    EXPECT_EQ(livePackages(key2).first, 0);
    EXPECT_EQ(CellU16(doc->Records() + poly, kCellKey), 0);
    ASSERT_EQ(doc->RebuildHatchPackagesForPattern("Dense"), 1);
    const int key3 = CellU16(doc->Records() + poly, kCellKey);
    ASSERT_NE(key3, 0);
    EXPECT_EQ(livePackages(key3).first, runs);
}

// A picture hatch (kind 3) with tiles of w x h from (0, 0) of the file.
std::vector<Cgyz> PictureHatch(int key, const std::string& posixFile, bool produced, double w, double h)
{
    const std::string stored = platform::to_stored_path(posixFile);
    // Head and second cell come first, then as many cells as the stored path needs; the count has
    // to be known before the paths are written from cell 2 on.
    std::vector<Cgyz> cells(2 + ReferencePathCellCount(stored.c_str(), ""));
    cells[0] = Cell(kPrimHatch, static_cast<int>(cells.size()));
    cells[1] = Cell(79);
    SetCellU8(cells.data(), 16, 3);
    SetCellU16(cells.data(), 18, static_cast<uint16_t>(key));
    // This flag picks the form of the output: with 1 the picture is written to a new file, with 0
    // the records refer to the picture inside a package.
    SetCellU8(cells.data(), 65, produced ? 1 : 0);
    SetCellF64(cells.data(), 96, w);
    SetCellF64(cells.data(), 104, h);
    SetReferencePaths(cells.data() + 2, stored.c_str(), "");
    return cells;
}

TEST(HatchPackages, PictureHatchesBringTheirImagesAndAClippingRegion)
{
    platform::test::ScratchFolder dir;
    const std::string tile = dir / "tile.png";
    platform::MemHandle image = platform::kit_create_image(4, 3, 24, 200, 10, 10);
    ASSERT_TRUE(platform::kit_save_image(image, tile, platform::KitFormat::Png));
    platform::kit_free_image(image);
    for (bool produced : {true, false}) {
        SCOPED_TRACE(produced ? "produced picture" : "referenced picture");
        auto doc = NewDoc();
        const int p = Append(*doc, HatchedPolygon(kSquare, {}, 1));
        const int h = Append(*doc, PictureHatch(1, tile, produced, 4, 3));
        CGyzBuf out;
        ASSERT_EQ(doc->GenerateHatchAt(p, h, out), 1);
        ASSERT_GT(out.m_nCount, 0);
        const Cgyz* first = out.m_pRec;
        // The polygon's copy closes the records: a region of a fresh number.
        int last = 0;
        // Steps only one cell at a package, to enter it, and over the whole record otherwise. That
        // leaves the start of the last record in `last`.
        for (int i = 0; i < out.m_nCount; i += PrimType(out.m_pRec + i) == kPrimPackage ? 1 : PrimCellCount(out.m_pRec + i))
            last = i;
        const Cgyz* region = out.m_pRec + last;
        ASSERT_EQ(PrimType(region), kPrimExtPoly);
        EXPECT_EQ(CellU8(region, 16), 2);
        // The region's number at byte 34 is what the pictures refer to: byte 28 of an image and
        // byte 22 of a package must hold the same 1.
        EXPECT_EQ(CellU16(region, 34), 1);
        EXPECT_EQ(last + PrimCellCount(region), out.m_nCount);
        if (produced) {
            ASSERT_EQ(PrimType(first), kPrimImage);
            EXPECT_EQ(CellU16(first, 28), 1);
            char absolute[kPathBufferBytes * 2] = {}, relative[kPathBufferBytes * 2] = {};
            ASSERT_EQ(GetReferencePaths(first, absolute, relative), 1);
            const std::string written = platform::resolve_stored_path(absolute);
            const std::string folder = platform::resolve_stored_path(doc->m_szOutputFolder);
            // rfind from position 0 can only match at the start, so 0 means that the written
            // file's path begins with the output folder.
            EXPECT_EQ(written.rfind(folder, 0), 0u) << written;
            const std::string name = written.substr(written.rfind('/') + 1);
            EXPECT_EQ(name.rfind("@H@", 0), 0u) << name;
            EXPECT_EQ(name.substr(name.size() - 4), ".PNG");
            EXPECT_TRUE(platform::is_regular_file(written));
            EXPECT_GT(CellF64(first, 144), 0);  // its drawing width
        } else {
            ASSERT_EQ(PrimType(first), kPrimPackage);
            EXPECT_EQ(CellU16(first, 22), 1);
            EXPECT_EQ(CellU8(first, 17) & 0x08, 0x08);
            EXPECT_EQ(PrimType(first + 1), kPrimImage);
        }
        doc->OnCloseDocument();
    }
}

}  // namespace
