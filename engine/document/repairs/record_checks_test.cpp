/*
 * Runs the per-type record checks of the document on small hand-built cell arrays and compares
 * cell types, counts and fields afterwards. Most tests call one check directly on a vector whose
 * first cell is the record's head, so offsets in the vector are offsets in the record; a further
 * plain record behind it shows that a check stays within its own cells. The compound-curve tests
 * append to the document's own array instead, because the mark is looked up against the polygons
 * there, and one of them goes through a written file and an open. Many fields are given as plain
 * byte offsets, so a change of record layout has to be carried over here by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/api/app/engine_app.h"
#include "engine/document/record_test_support.h"
#include "engine/formats/archive/gyz_files.h"
#include "engine/records/layouts/record_layouts.h"
#include "engine/records/record_walk.h"
#include "engine/records/property_set.h"
#include "engine/records/record_walk.h"
#include "platform/system/test_support.h"

namespace {

using engine_test::Cell;
using engine_test::NewDoc;

// Six doubles from byte 16: start x, y, z at 16, 24, 32 and end x, y, z at 40, 48, 56. The tests
// below read the edges back by these offsets.
Cgyz Line3D(double x1, double y1, double z1, double x2, double y2, double z2)
{
    Cgyz c = Cell(kPrimLine3D);
    const double v[] = {x1, y1, z1, x2, y2, z2};
    for (int k = 0; k < 6; ++k) SetCellF64(&c, 16 + 8 * k, v[k]);
    return c;
}

// Both conditions matter: freed cells must each be a record of their own with count 1, or a walk
// would step over live cells behind them.
bool IsDeletedCell(const Cgyz& c) { return PrimType(&c) == kPrimDeleted && PrimCellCount(&c) == 1; }

TEST(RecordChecks, Polyline3DLosesZeroEdgesAndKeepsItsLength)
{
    auto doc = NewDoc();
    // Only edge shorter than the tolerance: the record goes.
    std::vector<Cgyz> lone = {Cell(kPrimPolyline3D, 2), Line3D(1, 1, 1, 1, 1, 1 + 1e-9)};
    // The result is the one edge taken out; the deletion of the polyline that follows is not
    // counted.
    EXPECT_EQ(doc->CleanPolyline3D(lone.data()), 1);
    EXPECT_TRUE(IsDeletedCell(lone[0]));
    EXPECT_TRUE(IsDeletedCell(lone[1]));

    // Five cells, one zero edge and a stray point: 4 cells, then deleted cells.
    std::vector<Cgyz> five = {Cell(kPrimPolyline3D, 6), Line3D(0, 0, 0, 1, 0, 0), Line3D(1, 0, 0, 1, 0, 0),
                              Line3D(1, 0, 0, 1, 1, 0), Line3D(1, 1, 0, 0, 1, 5), Cell(kPrimPoint),
                              Cell(kPrimLine)};
    // The zero edge at 2 and the point at 5 go, so the count falls from 6 to 4.
    EXPECT_EQ(doc->CleanPolyline3D(five.data()), 2);
    EXPECT_EQ(PrimType(&five[0]), kPrimPolyline3D);
    EXPECT_EQ(PrimCellCount(&five[0]), 4);
    // The edge from (1,0,0) to (1,1,0) has moved from cell 3 to cell 2, and the one ending at
    // height 5 from cell 4 to cell 3.
    EXPECT_EQ(CellF64(&five[2], 16), 1);
    EXPECT_EQ(CellF64(&five[2], 48), 1);
    EXPECT_EQ(CellF64(&five[3], 56), 5);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(CellU8(&five[i], kCellFlag) & kFlagChild, kFlagChild);
    // The two cells freed are at the end of the old record, not at the places where the children
    // were removed.
    EXPECT_TRUE(IsDeletedCell(five[4]));
    EXPECT_TRUE(IsDeletedCell(five[5]));
    EXPECT_EQ(PrimType(&five[6]), kPrimLine);  // the next record is untouched
}

// A removal inside a nested ring has to shorten both the ring and the face around it, and move the
// later rings down.
TEST(RecordChecks, FaceClosesUpTheCellsItsPathsLost)
{
    auto doc = NewDoc();
    std::vector<Cgyz> face = {Cell(kPrimHole3D, 8),
                              Cell(kPrimPolyline3D, 3),  // outline with one zero edge
                              Line3D(0, 0, 0, 4, 0, 0),
                              Line3D(4, 0, 0, 4, 0, 0),
                              Cell(kPrimPoint),           // not a path: removed
                              Cell(kPrimPolyline3D, 3),   // a hole
                              Line3D(1, 1, 0, 2, 1, 0),
                              Line3D(2, 1, 0, 2, 2, 0),
                              Cell(kPrimLine)};
    // One cell goes from the outline and one for the stray point: the face falls from 8 to 6 cells
    // and the outline from 3 to 2.
    EXPECT_EQ(doc->CleanHole3D(face.data()), 2);
    EXPECT_EQ(PrimCellCount(&face[0]), 6);
    EXPECT_EQ(PrimCellCount(&face[1]), 2);
    EXPECT_EQ(CellF64(&face[2], 40), 4);
    // The second ring was at cell 5 and is now at 3 with its count unchanged, its last edge at
    // cell 5.
    EXPECT_EQ(PrimType(&face[3]), kPrimPolyline3D);
    EXPECT_EQ(PrimCellCount(&face[3]), 3);
    EXPECT_EQ(CellF64(&face[5], 48), 2);
    EXPECT_TRUE(IsDeletedCell(face[6]));
    EXPECT_TRUE(IsDeletedCell(face[7]));
    EXPECT_EQ(PrimType(&face[8]), kPrimLine);

    // The only edge has no length, so the ring is emptied, taken out of the face, and the face
    // goes in turn.
    std::vector<Cgyz> empty = {Cell(kPrimHole3D, 3), Cell(kPrimPolyline3D, 2), Line3D(0, 0, 0, 0, 0, 0)};
    doc->CleanHole3D(empty.data());
    EXPECT_TRUE(IsDeletedCell(empty[0]));
}

TEST(RecordChecks, PackageDropsHolesAtEveryLevel)
{
    auto doc = NewDoc();
    Cgyz text = Cell(kPrimText, 4);
    std::vector<Cgyz> pkg = {engine_test::Package(kPackagePlain, 10),
                             Cell(kPrimLine),
                             Cell(kPrimDeleted, 2),
                             Cell(kKindContinue),
                             Cell(kKindContinue),  // stray continuation cell
                             engine_test::Package(kPackagePlain, 3),
                             Cell(kPrimDeleted),
                             Cell(kPrimPoint),
                             text,
                             Cell(kKindContinue),
                             Cell(kKindContinue),
                             Cell(kKindContinue)};
    // The head is written again with count 12 to take in the whole vector; with 10 the text at
    // cell 8 would be cut to 2 cells.
    pkg[0] = engine_test::Package(kPackagePlain, 12);
    // Byte 193 of the text falls in its fourth cell, which is why the text is built with 4 cells;
    // the check must set it to 0.
    SetCellU8(&pkg[8], 193, 0x40);
    // Dropped are the deleted record of 2 cells, the stray continuation and the hole in the nested
    // package: 4 cells, leaving 8.
    EXPECT_EQ(doc->CleanPackage(pkg.data()), 4);
    EXPECT_EQ(PrimCellCount(&pkg[0]), 8);
    EXPECT_EQ(PrimType(&pkg[1]), kPrimLine);
    // The nested package moved from cell 5 to 2 and shrank from 3 to 2 cells, so the text lands at
    // cell 4.
    EXPECT_EQ(PrimType(&pkg[2]), kPrimPackage);
    EXPECT_EQ(PrimCellCount(&pkg[2]), 2);
    EXPECT_EQ(PrimType(&pkg[3]), kPrimPoint);
    EXPECT_EQ(PrimType(&pkg[4]), kPrimText);
    EXPECT_EQ(CellU8(&pkg[4], 193), 0);
    for (int i = 8; i < 12; ++i) EXPECT_TRUE(IsDeletedCell(pkg[i]));

    // With no live child left, the package goes as well. The result is 2, the cells behind the
    // head, and the kind at byte 16 is reset.
    std::vector<Cgyz> hollow = {engine_test::Package(kPackageBlock, 3, 7), Cell(kPrimDeleted), Cell(kKindContinue)};
    EXPECT_EQ(doc->CleanPackage(hollow.data()), 2);
    EXPECT_TRUE(IsDeletedCell(hollow[0]));
    EXPECT_EQ(CellU8(&hollow[0], 16), 0);
}

TEST(RecordChecks, LeaderFrameCellsFollowTheLeaderKind)
{
    ScopedEngineSettings settings;
    auto doc = NewDoc();
    doc->m_dScale = 0.01;
    // wantResult is 1 just where a frame cell is taken out; the last case changes the kind yet
    // returns 0, as the cells stay.
    struct Case {
        int kind, frameKind, wantKind, wantResult, wantCells;
    } cases[] = {
        {1, kKindLeaderRect, 1, 1, 2},     // kind 1 loses its frame
        {0, kKindLeaderEllipse, 1, 1, 2},  // so does any other kind
        {2, kKindLeaderRect, 2, 0, 3},     // a rectangle frame stays
        {3, kKindLeaderEllipse, 3, 0, 3},
        {2, 0, 1, 0, 2},                   // a framed kind without frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind * 1000 + c.frameKind);
        // With no frame kind the count is 2, so the point in the third place lies outside the
        // leader and must not be taken for part of it.
        std::vector<Cgyz> cells = {Cell(kPrimLeader, c.frameKind ? 3 : 2), Cell(kKindLeaderLine),
                                   Cell(c.frameKind ? c.frameKind : kPrimPoint)};
        SetCellU8(&cells[0], 16, static_cast<uint8_t>(c.kind));
        SetCellF64(&cells[0], 48, 300);
        SetCellF64(&cells[0], 56, 200);
        EXPECT_EQ(doc->SyncLeaderArrow(cells.data(), 0, 0), c.wantResult);
        EXPECT_EQ(CellU8(&cells[0], 16), c.wantKind);
        EXPECT_EQ(PrimCellCount(&cells[0]), c.wantCells);
        EXPECT_EQ(CellU8(&cells[1], kCellType), kKindLeaderLine);
        // Only a removal turns the third cell into a deleted one.
        if (c.wantResult) {
            EXPECT_TRUE(IsDeletedCell(cells[2]));
        }
        EXPECT_DOUBLE_EQ(CellF64(&cells[0], 32), 3);  // paper sizes follow the drawing sizes
        EXPECT_DOUBLE_EQ(CellF64(&cells[0], 40), 2);
    }
    // The other direction: byte 17 says the sizes are on paper, so at scale 0.01 the paper sizes
    // 2.5 and 1 become 250 and 100 in the drawing.
    std::vector<Cgyz> paper = {Cell(kPrimLeader, 2), Cell(kKindLeaderLine)};
    SetCellU8(&paper[0], 17, 0x80);
    SetCellF64(&paper[0], 32, 2.5);
    SetCellF64(&paper[0], 40, 1);
    doc->SyncLeaderArrow(paper.data(), 0, 0);
    EXPECT_DOUBLE_EQ(CellF64(&paper[0], 48), 250);
    EXPECT_DOUBLE_EQ(CellF64(&paper[0], 56), 100);
}

TEST(RecordChecks, DimensionArrowsAgainstTheirPaperForm)
{
    auto doc = NewDoc();
    doc->m_dScale = 0.02;
    // Builds a head, a line cell and an arrow cell with sizes 100, 200, 300, 400, and on request a
    // paper cell with 1, 2, 3, 4. Byte 17 of the head holds the flags, bytes 19 and 21 the two
    // arrow kinds.
    auto dimension = [](bool paperCell, uint8_t flags) {
        std::vector<Cgyz> cells = {Cell(kPrimDimension, paperCell ? 4 : 3), Cell(kKindDimLine), Cell(kKindDimArrow)};
        if (paperCell) cells.push_back(Cell(kKindDimArrowD));
        SetCellU8(&cells[0], 17, flags);
        SetCellU8(&cells[0], 19, 3);
        SetCellU8(&cells[0], 21, 3);
        for (int k = 0; k < 4; ++k) SetCellF64(&cells[2], 16 + 8 * k, 100.0 * (k + 1));
        if (paperCell)
            for (int k = 0; k < 4; ++k) SetCellF64(&cells[3], 16 + 8 * k, 1.0 + k);
        return cells;
    };
    // The paper flag is set but there is no paper cell: the flag is dropped, bit 0x01 survives and
    // the drawing sizes are left as they were.
    auto noPaper = dimension(false, 0x80 | 0x01);
    EXPECT_EQ(doc->SyncDimensionArrows(noPaper.data(), 0, 0), 0);
    EXPECT_EQ(CellU8(&noPaper[0], 17), 0x01);
    EXPECT_EQ(CellF64(&noPaper[2], 16), 100);

    // Paper leads: 1 / 0.02 = 50 for the first size and 4 / 0.02 = 200 for the fourth.
    auto onPaper = dimension(true, 0x80);
    doc->SyncDimensionArrows(onPaper.data(), 0, 0);
    EXPECT_DOUBLE_EQ(CellF64(&onPaper[2], 16), 50);
    EXPECT_DOUBLE_EQ(CellF64(&onPaper[2], 40), 200);

    // Drawing leads: 100 * 0.02 = 2 and 400 * 0.02 = 8 go to the paper cell.
    auto inDrawing = dimension(true, 0);
    doc->SyncDimensionArrows(inDrawing.data(), 0, 0);
    EXPECT_DOUBLE_EQ(CellF64(&inDrawing[3], 16), 2);
    EXPECT_DOUBLE_EQ(CellF64(&inDrawing[3], 40), 8);

    auto zeroArrows = dimension(false, 0);
    // Width and length of the first arrow only, so byte 19 is cleared while byte 21 keeps its 3.
    for (int k = 0; k < 2; ++k) SetCellF64(&zeroArrows[2], 16 + 8 * k, 0);
    doc->SyncDimensionArrows(zeroArrows.data(), 0, 0);
    EXPECT_EQ(CellU8(&zeroArrows[0], 19), 0);
    EXPECT_EQ(CellU8(&zeroArrows[0], 21), 3);
}

TEST(RecordChecks, ViewportsNeedAUsableOutline)
{
    ScopedEngineSettings settings;
    auto doc = NewDoc();
    Cgyz rect = Cell(kKindViewportRect);
    // Bytes 32 and 40 are the width and height tested against the tolerance; the flat copy differs
    // only in its height of 0.
    SetCellF64(&rect, 32, 10);
    SetCellF64(&rect, 40, 5);
    Cgyz flat = rect;
    SetCellF64(&flat, 40, 0);
    Cgyz outline = Cell(kKindViewportOutline);
    struct Case {
        int kind;
        std::vector<Cgyz> tail;
        // The value the check returns: 0 for a viewport that stays, otherwise its whole cell
        // count, 3 cells plus the tail.
        int result;
    } cases[] = {
        {0, {rect}, 0},
        {1, {rect}, 0},
        {0, {flat}, 4},
        {1, {}, 3},
        {2, {outline, outline, outline}, 0},
        {2, {outline, outline}, 5},
        {5, {}, 0},  // other kinds are kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind * 100 + static_cast<int>(c.tail.size()));
        // Two continuation cells stand between the head and the tail, so an outline begins at cell
        // 3 and needs a count of at least 6.
        const int n = 3 + static_cast<int>(c.tail.size());
        std::vector<Cgyz> cells = {Cell(kPrimViewport, n), Cell(kKindContinue), Cell(kKindContinue)};
        cells.insert(cells.end(), c.tail.begin(), c.tail.end());
        SetCellU8(&cells[0], 16, static_cast<uint8_t>(c.kind));
        EXPECT_EQ(doc->CheckViewport(cells.data(), 0, 0), c.result);
        EXPECT_EQ(PrimType(&cells[0]), c.result ? kPrimDeleted : kPrimViewport);
        EXPECT_EQ(PrimCellCount(&cells[0]), n);  // a deleted viewport keeps its cells
    }
}

// The compound-curve mark of the polygon of the given property number.
std::vector<Cgyz> RecordChecksCurveMark(CTovwinDoc& doc, int number)
{
    CPropertySet set;
    set.m_strName = "TOVCAD_SYSTEM_COMPOUND_CURVE";
    std::vector<Cgyz> mark(8);
    const int markCells = doc.MakeObjPropertyRecord(mark.data(), set);
    EXPECT_GT(markCells, 0);
    // Keeps at least one cell, so the write to mark[0] stays within the vector even when no record
    // could be made.
    mark.resize(static_cast<std::size_t>(std::max(markCells, 1)));
    SetCellU16(&mark[0], property_record::kKey, static_cast<uint16_t>(number));
    return mark;
}

TEST(RecordChecks, CompoundCurveMarkStaysOnlyWithItsPolygon)
{
    auto doc = NewDoc();
    const std::vector<Cgyz> mark = RecordChecksCurveMark(*doc, 9);
    Cgyz polygon = Cell(kPrimExtPoly);
    SetCellU16(&polygon, 32, 9);
    // The polygon sits inside a package: the search steps into it.
    std::vector<Cgyz> records = {engine_test::Package(kPackagePlain, 2), polygon};
    records.insert(records.end(), mark.begin(), mark.end());
    const int first = engine_test::Append(*doc, records);
    // The package with its polygon takes 2 cells, so the mark begins right after it.
    const int at = first + 2;
    EXPECT_EQ(doc->CheckCompoundCurveMark(doc->Records(), 0, at), 0);
    EXPECT_EQ(PrimType(doc->Records() + at), kPrimObjProperty);

    // The polygon now has number 8 while the mark still asks for 9, so the same call deletes the
    // mark.
    SetCellU16(doc->Records() + first + 1, 32, 8);
    EXPECT_EQ(doc->CheckCompoundCurveMark(doc->Records(), 0, at), 1);
    EXPECT_EQ(PrimType(doc->Records() + at), kPrimDeleted);

    // Other property sets are not looked at.
    CPropertySet other;
    other.m_strName = "ROOMS";
    std::vector<Cgyz> plain(8);
    doc->MakeObjPropertyRecord(plain.data(), other);
    // A different name ends the check before the number is looked at, so no polygon is needed for
    // this record to stay.
    EXPECT_EQ(doc->CheckCompoundCurveMark(plain.data(), 0, 0), 0);
    EXPECT_EQ(PrimType(&plain[0]), kPrimObjProperty);
}

// The mark's number is the polygon's 16-bit property number: a drawing of
// more than 255 compound curves keeps the marks past the 255th when opened.
TEST(RecordChecks, CompoundCurveMarksPastTheByteStayThroughAnOpen)
{
    platform::test::ScratchFolder dir;
    auto doc = NewDoc();
    std::vector<Cgyz> records;
    // 255 is the last number that fits a byte. Cut to 8 bits, 256 would turn into 0 and 300 into
    // 44, so their polygons would not be found and the marks would go.
    for (const int number : {255, 256, 300}) {
        // A closed triangle as the polygon's outline.
        Cgyz polygon = Cell(kPrimExtPoly, 5);
        // The counts nest: 5 cells for the polygon are its head and the outline's 4, which are the
        // outline's head and three sides.
        SetCellU16(&polygon, extpoly_record::kPropertyNo, static_cast<uint16_t>(number));
        Cgyz outline = Cell(kPrimPolyline, 4);
        SetCellU8(&outline, polyline_record::kFlags, kPolyClosed);
        records.push_back(polygon);
        records.push_back(outline);
        const double xs[] = {0, 10, 10, 0}, ys[] = {0, 0, 10, 0};
        // Side k runs from corner k to corner k + 1; the fourth corner repeats the first, so the
        // third side closes the triangle.
        for (int k = 0; k < 3; ++k) {
            Cgyz side = Cell(kPrimLine);
            SetCellU8(&side, kCellFlag, kFlagChild);
            SetCellF64(&side, line_record::kStartX, xs[k] + number);
            SetCellF64(&side, line_record::kStartY, ys[k]);
            SetCellF64(&side, line_record::kEndX, xs[k + 1] + number);
            SetCellF64(&side, line_record::kEndY, ys[k + 1]);
            records.push_back(side);
        }
        const std::vector<Cgyz> mark = RecordChecksCurveMark(*doc, number);
        records.insert(records.end(), mark.begin(), mark.end());
    }
    engine_test::Append(*doc, records);
    std::vector<uint8_t> contents;
    ASSERT_TRUE(GyzContentsBytes(*doc, contents));
    const std::string path = dir / "curves.gyz";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(contents.data()), static_cast<std::streamsize>(contents.size()));

    auto back = CTovwinDoc::CreateObject();
    ASSERT_EQ(back->OnOpenDocument(path.c_str()), 1);
    std::vector<int> kept;
    // Steps over whole records, which is enough as the marks were appended at the top level. The
    // numbers are gathered in array order, so the comparison also covers their order.
    PrimWalk(back->Records(), 0, back->m_nUsedCells, PrimStep::Over, [&](int i) {
        const Cgyz* r = back->Records() + i;
        if (PrimType(r) == kPrimObjProperty) kept.push_back(CellU16(r, property_record::kKey));
        return true;
    });
    EXPECT_EQ(kept, (std::vector<int>{255, 256, 300}));
}

// Start x, y at bytes 16 and 24, end x, y at 32 and 40.
Cgyz RecordChecksLine(double x1, double y1, double x2, double y2)
{
    Cgyz c = Cell(kPrimLine);
    SetCellF64(&c, 16, x1);
    SetCellF64(&c, 24, y1);
    SetCellF64(&c, 32, x2);
    SetCellF64(&c, 40, y2);
    return c;
}

// An arc takes two cells. Radius and angles are at bytes 80, 88 and 96 of the record, so within
// the second cell 64 is taken off. Angles are in degrees, running anticlockwise from start to end.
void Arc(std::vector<Cgyz>& cells, double cx, double cy, double r, double start, double end, bool reversed = false)
{
    Cgyz head = Cell(kPrimArc, 2);
    SetCellF64(&head, 16, cx);
    SetCellF64(&head, 24, cy);
    if (reversed) SetCellU8(&head, kCellFlag, kFlagReversed);
    Cgyz second = Cell(kKindContinue);
    SetCellF64(&second, 80 - 64, r);
    SetCellF64(&second, 88 - 64, start);
    SetCellF64(&second, 96 - 64, end);
    cells.push_back(head);
    cells.push_back(second);
}

bool Reversed(const Cgyz& c) { return (CellU8(&c, kCellFlag) & kFlagReversed) != 0; }

TEST(RecordChecks, ArcDirectionsFollowTheLines)
{
    auto doc = NewDoc();
    // Path: arc from (0,10) round to (10,0) clockwise, a line to (20, 0),
    // then an arc leaving (20,0) anticlockwise, one leaving clockwise.
    std::vector<Cgyz> cells = {Cell(kPrimPolyline, 8)};
    Arc(cells, 0, 0, 10, 0, 90);  // stored 0..90; the path runs 90 -> 0
    cells.push_back(RecordChecksLine(10, 0, 20, 0));
    Arc(cells, 25, 0, 5, 180, 360, true);  // runs from 180 (at (20,0)): anticlockwise
    Arc(cells, 35, 0, 5, 0, 180);          // from (30,0) at 180 -> clockwise
    // The head's count is taken from the vector, as each arc added two cells and the line one: 8
    // in all.
    PrimSetCellCount(&cells[0], static_cast<int>(cells.size()));
    doc->OrientPolylineArcs(cells.data());
    // The first arc is settled backwards from the line's start at (10,0), the other two forwards
    // from its end at (20,0).
    EXPECT_TRUE(Reversed(cells[1]));
    // This arc was given the reversed flag beforehand. It begins at 180 degrees, which is (20,0),
    // so the flag has to be taken off.
    EXPECT_FALSE(Reversed(cells[4]));
    // The arc before it ends at (30,0), which is this arc's stored end at 180 degrees, so the path
    // runs through it from end to start.
    EXPECT_TRUE(Reversed(cells[6]));

    // Without a line nothing changes.
    std::vector<Cgyz> arcs = {Cell(kPrimPolyline, 5)};
    Arc(arcs, 0, 0, 10, 0, 90, true);
    Arc(arcs, 0, 20, 10, 180, 270);
    doc->OrientPolylineArcs(arcs.data());
    // With no line to start from, both arcs keep the flag they came with, set or not.
    EXPECT_TRUE(Reversed(arcs[1]));
    EXPECT_FALSE(Reversed(arcs[3]));
}

}  // namespace
