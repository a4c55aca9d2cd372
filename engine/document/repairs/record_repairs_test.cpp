/*
 * Lays out small runs of record cells by hand, passes them to the document's repair methods and
 * checks which cells stay, move down or turn into deleted markers. A record is a head cell whose
 * count includes itself and the cells behind it, so a removal shows in the head's count and in the
 * cells that closed up. Repairs of single records run on plain vectors; the passes over packages
 * and the whole array run on cells appended to a document and are read back through Records().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/api/app/engine_app.h"
#include "engine/document/record_test_support.h"

namespace {

using engine_test::Cell;
using engine_test::NewDoc;

Cgyz RecordRepairsLine(double x1, double y1, double x2, double y2)
{
    Cgyz c = Cell(kPrimLine);
    SetCellF64(&c, 16, x1);
    SetCellF64(&c, 24, y1);
    SetCellF64(&c, 32, x2);
    SetCellF64(&c, 40, y2);
    return c;
}

// An arc takes two cells, so this appends instead of returning one. The centre is in the head,
// radius and angles (degrees) in the cell behind. Offsets may also count from the head: with cells
// of 64 bytes the start angle is at 64 + 24 = 88.
void RecordRepairsArc(std::vector<Cgyz>& cells, double cx, double cy, double r, double start, double end)
{
    Cgyz head = Cell(kPrimArc, 2);
    SetCellF64(&head, 16, cx);
    SetCellF64(&head, 24, cy);
    Cgyz second = Cell(kKindContinue);
    SetCellF64(&second, 16, r);
    SetCellF64(&second, 24, start);
    SetCellF64(&second, 32, end);
    cells.push_back(head);
    cells.push_back(second);
}

// The count is taken from the cells handed in, not from the shapes they form: one line and one
// two-cell arc give 1 + 1 + 2 = 4.
std::vector<Cgyz> Polyline(int kind, std::vector<Cgyz> members)
{
    std::vector<Cgyz> cells = {Cell(kPrimPolyline, static_cast<int>(members.size()) + 1)};
    SetCellU8(&cells[0], 16, static_cast<uint8_t>(kind));
    cells.insert(cells.end(), members.begin(), members.end());
    return cells;
}

// The count of 1 matters: a freed cell must be a record of its own, so that a walk stepping by
// counts does not run over what stands behind it.
bool RecordRepairsIsDeletedCell(const Cgyz& c) { return PrimType(&c) == kPrimDeleted && PrimCellCount(&c) == 1; }

TEST(RecordRepairs, PolylineDropsZeroLinesOnlyInPlainKinds)
{
    auto doc = NewDoc();
    auto plain = Polyline(kPolyPlain, {RecordRepairsLine(1, 1, 1, 1), RecordRepairsLine(0, 0, 5, 0)});
    // Head, zero line and good line go in. The good line moves from cell 2 to cell 1, the head's
    // count falls from 3 to 2, and the freed last cell is marked deleted.
    EXPECT_EQ(doc->RepairPolyline(plain.data()), 1);
    EXPECT_EQ(PrimCellCount(&plain[0]), 2);
    EXPECT_EQ(CellF64(&plain[1], 32), 5);
    EXPECT_EQ(CellU8(&plain[1], kCellFlag) & kFlagChild, kFlagChild);
    EXPECT_TRUE(RecordRepairsIsDeletedCell(plain[2]));

    // A spline's control polygon may repeat a point.
    auto spline = Polyline(kPolyCubicSpline, {RecordRepairsLine(0, 0, 0, 0), RecordRepairsLine(0, 0, 5, 0), RecordRepairsLine(5, 0, 9, 9)});
    EXPECT_EQ(doc->RepairPolyline(spline.data()), 0);
    EXPECT_EQ(PrimCellCount(&spline[0]), 4);
    EXPECT_EQ(CellU8(&spline[0], 16), kPolyCubicSpline);

    // Nothing left: the polyline goes (kind 0).
    auto empty = Polyline(kPolyGenerated, {RecordRepairsLine(2, 2, 2, 2)});
    doc->RepairPolyline(empty.data());
    // The head had a count of 2. It must shrink to 1 as well as change type, or the deleted head
    // would still span the cell behind it.
    EXPECT_TRUE(RecordRepairsIsDeletedCell(empty[0]));
    EXPECT_EQ(CellU8(&empty[0], 16), 0);

    // A curve definition left with two cells becomes a plain polyline.
    auto shortCurve = Polyline(kPolyBezier, {RecordRepairsLine(0, 0, 1, 0), Cell(kPrimPoint)});
    // The point is no polyline member and goes, which leaves the head and one line.
    EXPECT_EQ(doc->RepairPolyline(shortCurve.data()), 1);
    EXPECT_EQ(CellU8(&shortCurve[0], 16), kPolyPlain);
}

// The repairs write only what changes a byte, compared as stored: a height
// of -0 (equal to 0 as a number) still becomes 0.
TEST(RecordRepairs, WritesOnlyWhatChangesTheStoredBytes)
{
    auto doc = NewDoc();
    std::vector<Cgyz> line = {RecordRepairsLine(0, 0, 10, 0)};
    SetCellF64(&line[0], 48, -0.0);
    const Cgyz before = line[0];
    doc->RepairRecord(0, line.data(), 1, 0);
    // The sign bit is tested because -0.0 == 0.0 holds for doubles, so an equality check would
    // pass even without the write. PutF64 likewise compares bit patterns.
    EXPECT_FALSE(std::signbit(CellF64(&line[0], 48)));
    // Nothing else to mend: every other byte as it was.
    SetCellF64(&line[0], 48, -0.0);
    EXPECT_EQ(std::memcmp(&line[0], &before, sizeof(Cgyz)), 0);
}

TEST(RecordRepairs, FlatArcBecomesTheLineBetweenItsEnds)
{
    ScopedEngineSettings settings;
    engineSettings.m_dAngleTolerance = 1e-3;
    auto doc = NewDoc();
    // Radius r, sweep s with chord 2 r sin(s / 2) = 3.
    const double sweep = 1e-4;  // degrees
    // Solved for r with half the sweep in radians: 1.5 / sin(8.73e-7) is about 1.72e6. The sweep
    // is below the angle tolerance, yet the ends are 3 apart, so the arc has to leave a line
    // behind.
    const double r = 1.5 / std::sin(sweep * M_PI / 360.0);
    std::vector<Cgyz> members = {RecordRepairsLine(-5, r, 0, r)};
    RecordRepairsArc(members, 0, 0, r, 90 - sweep, 90);
    members.push_back(RecordRepairsLine(0, 0, 0, 1e-9));  // no length
    auto poly = Polyline(kPolyPlain, members);
    // Cell 0 is the head, 1 the first line, 2 and 3 the arc, 4 the short line.
    SetCellU8(&poly[2], kCellFlag, kFlagReversed);
    // One cell is freed by the arc shrinking from two cells to one, the other by the short line.
    // Its 1e-9 is not zero, so length is judged with a tolerance.
    EXPECT_EQ(doc->RepairPolyline(poly.data()), 2);
    ASSERT_EQ(PrimCellCount(&poly[0]), 3);
    const Cgyz& line = poly[2];
    EXPECT_EQ(PrimType(&line), kPrimLine);
    EXPECT_EQ(PrimCellCount(&line), 1);
    // The direction now lies in the order of the ends, so the bit must be gone.
    EXPECT_EQ(CellU8(&line, kCellFlag) & kFlagReversed, 0);
    const double length = std::hypot(CellF64(&line, 32) - CellF64(&line, 16), CellF64(&line, 40) - CellF64(&line, 24));
    EXPECT_NEAR(length, 3, 1e-6);
    // The direction bit exchanged the ends: it starts at the 90 degree point.
    EXPECT_NEAR(CellF64(&line, 16), 0, 1e-6);
    EXPECT_NEAR(CellF64(&line, 24), r, 1e-6);
    EXPECT_TRUE(RecordRepairsIsDeletedCell(poly[3]));
    EXPECT_TRUE(RecordRepairsIsDeletedCell(poly[4]));
}

TEST(RecordRepairs, BrokenArcsAndStrangersAreRemovedCellByCell)
{
    auto doc = NewDoc();
    std::vector<Cgyz> members = {RecordRepairsLine(0, 0, 10, 0)};
    RecordRepairsArc(members, 10, 5, 5, 270, 270);  // no sweep
    members.push_back(Cell(kPrimPoint));
    RecordRepairsArc(members, 10, 5, 5, 270, 90);   // kept
    auto poly = Polyline(kPolyPlain, members);
    // Two cells of the first arc and one of the point go, so the second arc moves with both its
    // cells from 5 and 6 to 2 and 3.
    EXPECT_EQ(doc->RepairPolyline(poly.data()), 3);
    EXPECT_EQ(PrimCellCount(&poly[0]), 4);
    EXPECT_EQ(PrimType(&poly[2]), kPrimArc);
    EXPECT_EQ(CellF64(&poly[2], 88), 270);
    // Set from the line before it: the arc starts at (10, 0), its 270 point.
    EXPECT_EQ(CellU8(&poly[2], kCellFlag) & kFlagReversed, 0);
    EXPECT_EQ(doc->RepairPolyline(members.data()), 0);  // not a polyline
}

TEST(RecordRepairs, ExtendedPolygonClosesUpAfterItsPolylines)
{
    auto doc = NewDoc();
    auto outline = Polyline(kPolyPlain, {RecordRepairsLine(0, 0, 9, 0), RecordRepairsLine(9, 0, 9, 0), RecordRepairsLine(9, 0, 0, 0)});
    auto hole = Polyline(kPolyPlain, {RecordRepairsLine(1, 1, 1, 1)});
    std::vector<Cgyz> cells = {Cell(kPrimExtPoly)};
    cells.insert(cells.end(), outline.begin(), outline.end());
    cells.push_back(Cell(87));  // unknown polygon cell: kept
    cells.push_back(Cell(kPrimCircle, 2));
    cells.push_back(Cell(kKindContinue));
    cells.insert(cells.end(), hole.begin(), hole.end());
    cells.push_back(Cell(kPrimLine));  // next record
    // Leaves out the line pushed last, which is the next record. The polygon's ten cells are head
    // 0, outline 1 to 4, cell 87 at 5, circle 6 and 7, hole 8 and 9.
    const int n = static_cast<int>(cells.size()) - 1;
    PrimSetCellCount(&cells[0], n);
    // Freed are the outline's zero line, the circle's two cells and both cells of the hole, whose
    // one line has no length: 1 + 2 + 2 = 5. Cell 87 moves from 5 to 4.
    EXPECT_EQ(doc->RepairExtPoly(cells.data()), 5);
    EXPECT_EQ(PrimCellCount(&cells[0]), n - 5);
    EXPECT_EQ(PrimType(&cells[1]), kPrimPolyline);
    EXPECT_EQ(PrimCellCount(&cells[1]), 3);
    EXPECT_EQ(PrimType(&cells[4]), 87);
    // Cells 5 to 9 become deleted markers, and the next record keeps its index 10.
    for (int i = n - 5; i < n; ++i) EXPECT_TRUE(RecordRepairsIsDeletedCell(cells[static_cast<std::size_t>(i)]));
    EXPECT_EQ(PrimType(&cells[static_cast<std::size_t>(n)]), kPrimLine);

    // Without a polyline the polygon goes.
    std::vector<Cgyz> bare = {Cell(kPrimExtPoly, 3), Cell(86), Cell(kPrimPoint)};
    doc->RepairExtPoly(bare.data());
    EXPECT_TRUE(RecordRepairsIsDeletedCell(bare[0]));
}

TEST(RecordRepairs, APolylineRunningPastItsPolygonIsCutToIt)
{
    // The polygon ends the array; its hole claims 40 cells of which two
    // are there.  The repair keeps to the array (the sanitizers watch).
    auto doc = NewDoc();
    auto outline = Polyline(kPolyPlain, {RecordRepairsLine(0, 0, 9, 0), RecordRepairsLine(9, 0, 9, 9),
                                         RecordRepairsLine(9, 9, 0, 0)});
    auto hole = Polyline(kPolyPlain, {RecordRepairsLine(1, 1, 2, 1)});
    // The hole stands at cells 5 and 6 of seven, so a count of 40 would reach up to cell 44.
    PrimSetCellCount(&hole[0], 40);
    std::vector<Cgyz> cells = {Cell(kPrimExtPoly)};
    cells.insert(cells.end(), outline.begin(), outline.end());
    cells.insert(cells.end(), hole.begin(), hole.end());
    const int n = static_cast<int>(cells.size());
    PrimSetCellCount(&cells[0], n);
    // Rebuilt so that the block holds just the n cells: a read past the last one then leaves the
    // block, where spare capacity could have hidden it.
    std::vector<Cgyz> exact(cells.begin(), cells.end());
    exact.shrink_to_fit();
    // Cutting the hole's count removes no cell, so the answer is 0 and the polygon keeps its 7.
    // The hole gets what is left from its head on: 7 - 5 = 2.
    EXPECT_EQ(doc->RepairExtPoly(exact.data()), 0);
    EXPECT_EQ(PrimCellCount(&exact[0]), n);
    EXPECT_EQ(PrimCellCount(&exact[5]), 2);
    EXPECT_EQ(PrimType(&exact[6]), kPrimLine);
}

TEST(RecordRepairs, HatchesNeedParametersAndTheirPolygon)
{
    ScopedEngineSettings settings;
    engineSettings.m_dAngleTolerance = 1e-6;
    auto doc = NewDoc();
    // Five cells: a package of two holding the polygon, then a three-cell hatch outside it. Hatch
    // and polygon are joined by number, offset 18 in the hatch against 28 in the polygon, so key 4
    // finds it and key 5 does not.
    auto build = [&](int kind, int key, double dir1, double dir2) {
        Cgyz polygon = Cell(kPrimExtPoly);
        SetCellU16(&polygon, 28, 4);
        std::vector<Cgyz> cells = {engine_test::Package(kPackagePlain, 2), polygon, Cell(kPrimHatch, 3),
                                   Cell(kKindHatchFirst), Cell(kKindContinue)};
        Cgyz* h = &cells[2];
        SetCellU8(h, 16, static_cast<uint8_t>(kind));
        SetCellU16(h, 18, static_cast<uint16_t>(key));
        // Offsets run on from the hatch's head: 96 to 120 lie in its second cell, 144 and 152 in
        // the third. Usable values here let what a case changes decide the outcome.
        for (int off : {96, 112, 144, 152}) SetCellF64(h, off, 10);
        SetCellF64(h, 104, dir1);
        SetCellF64(h, 120, dir2);
        return cells;
    };
    auto good = build(1, 4, 0, 90);
    EXPECT_EQ(doc->RepairHatch(good.data(), 5, 2), 0);
    EXPECT_EQ(PrimType(&good[2]), kPrimHatch);
    EXPECT_EQ(CellU16(&good[1], 28), 4);

    auto sameDirections = build(1, 4, 45, 45);
    // Dropping the hatch also clears the number of the polygon it found, which would otherwise
    // refer to a hatch that is gone. The orphan below found none, so there the number stays.
    EXPECT_EQ(doc->RepairHatch(sameDirections.data(), 5, 2), 1);
    EXPECT_EQ(PrimType(&sameDirections[2]), kPrimDeleted);
    EXPECT_EQ(CellU16(&sameDirections[1], 28), 0);

    auto orphan = build(1, 5, 0, 90);
    EXPECT_EQ(doc->RepairHatch(orphan.data(), 5, 2), 1);
    EXPECT_EQ(CellU16(&orphan[1], 28), 4);

    // Kind 0: families of no spacing go; the last one takes the hatch.
    auto lines = build(0, 4, 0, 0);
    // Offset 32 of cell 3 is offset 96 of the hatch, which build set to 10.
    SetCellF64(&lines[3], 32, 0);
    EXPECT_EQ(doc->RepairHatch(lines.data(), 5, 2), 1);
    EXPECT_EQ(CellU16(&lines[1], 28), 0);
    EXPECT_EQ(PrimCellCount(&lines[2]), 2);

    auto image = build(3, 4, 0, 0);
    EXPECT_EQ(doc->RepairHatch(image.data(), 5, 2), 1);  // 104 is 0
}

TEST(RecordRepairs, GeneratedPolylinesLeavePackagesAndCountersDrop)
{
    auto doc = NewDoc();
    Cgyz curve = Cell(kPrimPolyline, 1);
    SetCellU8(&curve, 16, kPolyQuadSpline);
    SetCellU16(&curve, kCellKey, 6);
    auto generated = Polyline(kPolyGenerated, {RecordRepairsLine(0, 0, 1, 1), RecordRepairsLine(1, 1, 2, 0)});
    SetCellU16(&generated[0], kCellKey, 6);
    // The count of 9 covers the package cell, the curve, a polyline of 3, the inner package cell
    // and another polyline of 3. The point stands behind it and must survive.
    std::vector<Cgyz> records = {engine_test::Package(kPackagePlain, 9), curve};
    records.insert(records.end(), generated.begin(), generated.end());
    records.push_back(engine_test::Package(kPackagePlain, 4));
    records.insert(records.end(), generated.begin(), generated.end());
    records.push_back(Cell(kPrimPoint));
    const int first = engine_test::Append(*doc, records);
    const int used = doc->m_nUsedCells;
    const int visible = doc->m_nRecordCount;
    // One call also reaches into the inner package. The result and both counters go by cells, 3 +
    // 3, not by polylines.
    EXPECT_EQ(doc->RemoveCurveApproximationsInPackage(first), 6);
    EXPECT_EQ(doc->m_nUsedCells, used - 6);
    EXPECT_EQ(doc->m_nRecordCount, visible - 6);
    const Cgyz* r = doc->Records() + first;
    EXPECT_EQ(PrimCellCount(r), 3);
    EXPECT_EQ(CellU16(r + 1, kCellKey), 0);  // the definition is unlinked
    EXPECT_EQ(PrimType(r + 2), kPrimPackage);
    EXPECT_EQ(PrimCellCount(r + 2), 1);
    EXPECT_EQ(PrimType(r + 3), kPrimPoint);
    // The end marker must move down with the records, or a walk would run on into stale cells.
    EXPECT_EQ(PrimType(r + 4), kPrimEnd);
}

// Over the whole array: generated polylines in packages (nested too) go and
// the records behind move down, one outside any package is only marked
// deleted, curve polylines lose their key; a package whose last member runs
// past it is worked polyline by polyline as it always was (its count drops
// by all of the polyline's cells).
TEST(RecordRepairs, StrippingApproximationsOverTheArrayMovesEachRecordOnce)
{
    auto tagged = [](int tag) {
        Cgyz c = Cell(kPrimPoint);
        SetCellU16(&c, 16, static_cast<uint16_t>(tag));
        return c;
    };
    auto generated = [] { return Polyline(kPolyGenerated, {RecordRepairsLine(0, 0, 1, 1), RecordRepairsLine(1, 1, 2, 0)}); };
    auto append = [](std::vector<Cgyz>& to, const std::vector<Cgyz>& cells) { to.insert(to.end(), cells.begin(), cells.end()); };
    {
        auto doc = NewDoc();
        Cgyz curve = Cell(kPrimPolyline, 1);
        SetCellU8(&curve, 16, kPolyCubicSpline);
        SetCellU16(&curve, kCellKey, 6);
        // Layout by index: package 0 to 5 with polyline 1 to 3, curve 4 and empty package 5; loose
        // polyline 6 to 8; package 9 to 14 with tag 1 at 10 and a block package at 11 holding
        // polyline 12 to 14; tag 2 at 15.
        std::vector<Cgyz> records = {engine_test::Package(kPackagePlain, 6)};
        append(records, generated());
        records.push_back(curve);
        records.push_back(engine_test::Package(kPackagePlain, 1));
        append(records, generated());
        records.push_back(engine_test::Package(kPackagePlain, 6));
        records.push_back(tagged(1));
        records.push_back(engine_test::Package(kPackageBlock, 4));
        append(records, generated());
        records.push_back(tagged(2));
        const int first = engine_test::Append(*doc, records);
        const int used = doc->m_nUsedCells;
        const int visible = doc->m_nRecordCount;
        doc->StripCurveApproximations(first);
        // The polylines at 1 and 12 free their cells. The loose one keeps its three, so the
        // counters fall by 6 and not 9.
        EXPECT_EQ(doc->m_nUsedCells, used - 6);
        EXPECT_EQ(doc->m_nRecordCount, visible - 6);
        const Cgyz* r = doc->Records() + first;
        EXPECT_EQ(PrimCellCount(r), 3);
        EXPECT_EQ(CellU16(r + 1, kCellKey), 0);
        EXPECT_EQ(PrimCellCount(r + 2), 1);
        EXPECT_EQ(PrimType(r + 3), kPrimDeleted);  // outside any package
        // The deleted record keeps its count of 3, so a walk still steps over it to the package at
        // 6.
        EXPECT_EQ(PrimCellCount(r + 3), 3);
        EXPECT_EQ(PrimCellCount(r + 6), 3);
        EXPECT_EQ(CellU16(r + 7, 16), 1);
        EXPECT_EQ(PrimType(r + 8), kPrimPackage);
        EXPECT_EQ(PrimCellCount(r + 8), 1);
        EXPECT_EQ(CellU16(r + 9, 16), 2);
        EXPECT_EQ(PrimType(r + 10), kPrimEnd);
    }
    {
        auto doc = NewDoc();
        // The package covers cells 0 to 3 while the polyline fills 2 to 4, one cell beyond it.
        std::vector<Cgyz> records = {engine_test::Package(kPackagePlain, 4), tagged(1)};
        append(records, generated());
        records.push_back(tagged(2));
        records.push_back(tagged(3));
        const int first = engine_test::Append(*doc, records);
        const int used = doc->m_nUsedCells;
        doc->StripCurveApproximations(first);
        EXPECT_EQ(doc->m_nUsedCells, used - 3);
        const Cgyz* r = doc->Records() + first;
        // All three cells come off the count, 4 - 3 = 1, though two of them lay within it. Tag 1
        // therefore stands behind the package afterwards.
        EXPECT_EQ(PrimCellCount(r), 1);
        EXPECT_EQ(CellU16(r + 1, 16), 1);
        EXPECT_EQ(CellU16(r + 2, 16), 2);
        EXPECT_EQ(CellU16(r + 3, 16), 3);
        EXPECT_EQ(PrimType(r + 4), kPrimEnd);
    }
}

// The repair pass over whole arrays: each hatch finds the first polygon of
// its number the walk from the start meets (up to the end of the package it
// stands in), as the pass has left the array so far.  Which hatches stay
// and which polygons keep their number, case by case.
TEST(RecordRepairs, HatchesFindTheirPolygonsAsThePassLeavesTheArray)
{
    // A polygon of one closed polyline (4 cells) numbered for hatch key.
    auto polygon = [](int key) {
        Cgyz head = Cell(kPrimExtPoly, 4);
        SetCellU16(&head, 28, static_cast<uint16_t>(key));
        std::vector<Cgyz> cells = {head};
        auto ring = Polyline(kPolyPlain, {RecordRepairsLine(0, 0, 10, 0), RecordRepairsLine(10, 0, 0, 0)});
        cells.insert(cells.end(), ring.begin(), ring.end());
        return cells;
    };
    // A pattern hatch of 3 cells; a bad one has both directions the same.
    auto hatch = [](int key, bool good) {
        std::vector<Cgyz> cells = {Cell(kPrimHatch, 3), Cell(kKindHatchFirst), Cell(kKindContinue)};
        Cgyz* h = &cells[0];
        SetCellU8(h, 16, 1);
        SetCellU16(h, 18, static_cast<uint16_t>(key));
        for (int off : {96, 112, 144, 152}) SetCellF64(h, off, 10);
        SetCellF64(h, 120, good ? 90 : 0);
        return cells;
    };
    using Cells = std::vector<Cgyz>;
    auto join = [](std::initializer_list<Cells> parts) {
        Cells all;
        for (const Cells& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    auto package = [](int members) { return Cells{engine_test::Package(kPackagePlain, members + 1)}; };
    // Indexes count from the first appended cell and hold for the array after the pass. A dropped
    // hatch leaves its cells in place here, so what stands behind keeps its index.
    struct Case {
        const char* what;
        Cells cells;
        std::vector<int> hatches;   // the hatches' indexes
        std::vector<bool> kept;     // whether each stays
        std::vector<int> polygons;  // the polygons' indexes
        // First case: the hatch at 4 finds the polygon at 0, is dropped and sets that number to 0.
        // The hatch at 11 also asks for 5, walks past the cleared polygon and takes the one at 7.
        // Third case: the package has a count of 4 and ends before cell 4, so the polygon there is
        // not reached and keeps its 7.
        std::vector<int> numbers;   // their numbers after
    } cases[] = {
        {"two polygons of one number: the bad hatch lets the first go, the next finds the second",
         join({polygon(5), hatch(5, false), polygon(5), hatch(5, true)}), {4, 11}, {false, true}, {0, 7}, {0, 5}},
        {"the polygon after its hatch", join({hatch(6, true), polygon(6)}), {0}, {true}, {3}, {6}},
        {"the polygon after the package the hatch stands in", join({package(3), hatch(7, true), polygon(7)}), {1}, {false}, {4}, {7}},
        {"a polygon moved down when its package is compacted, between two hatches that find it",
         join({hatch(8, true), package(6), Cells{Cell(kPrimDeleted)}, Cells{Cell(kPrimDeleted)}, polygon(8), hatch(8, true)}),
         {0, 10}, {true, true}, {4}, {8}},
        {"no polygon of the number", join({polygon(9), hatch(3, true)}), {4}, {false}, {0}, {9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto doc = NewDoc();
        const int first = engine_test::Append(*doc, c.cells);
        doc->RepairRecords(0, first);
        const Cgyz* a = doc->Records() + first;
        for (std::size_t k = 0; k < c.hatches.size(); ++k)
            EXPECT_EQ(PrimType(a + c.hatches[k]) == kPrimHatch, c.kept[k]) << "hatch " << k;
        // In the compaction case the polygon starts at 6, behind two deleted cells, and is found
        // by the hatch at 0. Compacting the package moves it to 4, where the hatch at 10 must find
        // it; an index remembered from before the move would be stale.
        for (std::size_t k = 0; k < c.polygons.size(); ++k) {
            EXPECT_EQ(PrimType(a + c.polygons[k]), kPrimExtPoly) << "polygon " << k;
            EXPECT_EQ(CellU16(a + c.polygons[k], 28), c.numbers[k]) << "polygon " << k;
        }
    }
}

}  // namespace
