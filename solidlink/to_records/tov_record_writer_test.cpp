/*
 * Writes small node trees as records and checks the resulting cells: types, counts, coordinates,
 * attributes and the zero cells before the end cell. Trees are either put together by Polygon and
 * SetAsChild or read from test records by MakeWingedEdge and MakeRootForTov, which makes those
 * cases round trips. They are then written through TranslateIntoTov or a node's own member, and
 * the area is held in a TovAreaPtr so that the library frees it. Other cases cover areas by
 * themselves, the two exceptions of the writer and the separate path for plants.
 */
#include <gtest/gtest.h>

#include <vector>

#include "solid/base/engine_messages.h"
#include "solid/nodes/wng_walk.h"
#include "solid/plants/plant.h"
#include "solidlink/base/tov_texts.h"
#include "solidlink/from_records/tov_records_to_nodes.h"
#include "solidlink/testing/tov_test_records.h"
#include "solidlink/to_records/tov_record_area.h"
#include "solidlink/to_records/tov_translate.h"

namespace {

using tov_test::Cells;

// googletest builds a new fixture for each case, so keep is made before the body of a case runs
// and destroyed after it.
struct RecordWriterTest : ::testing::Test {
    tov_test::KeepSettings keep;
};

// The caller owns the result and must put it in a TovNodePtr or hand it to a parent with
// SetAsChild. The points become children in the given order; kind decides how they are written.
CWNGDrawingTov* Polygon(const std::vector<XY>& points, unsigned short kind = WNGKind::kPolygon) {
    auto* p = new CWNGDrawingTov(kind);
    for (const XY& q : points) p->AddNode(q);
    return p;
}

const std::vector<XY> kSquare = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};

// Gives the raw area an owner at once, so a failing ASSERT, which returns from the case, does not
// leak it.
TovAreaPtr Write(const CWNGFoundation* node) { return TovAreaPtr(TranslateIntoTov(node)); }

TEST_F(RecordWriterTest, AClosedSquareIsAPolylineOfFourChainedLines) {
    const TovNodePtr<CWNGDrawingTov> square(Polygon(kSquare));
    square->SetAttrAll(CTovAttribute());
    CTovAttribute attr;
    attr.SetColor(6);
    attr.SetFillIn(12);
    square->SetAttr(attr);
    const TovAreaPtr area = Write(square.get());
    ASSERT_NE(area, nullptr);
    const Cgyz* c = area.get();
    // One head, four lines and the end cell make 6; GetDataSize stops before the end cell and
    // gives 5.
    EXPECT_EQ(GetTovAreaCapacity(c), 6);
    EXPECT_EQ(GetDataSize(c), 5);
    EXPECT_EQ(PrimType(c), kPrimPolyline);
    EXPECT_EQ(CellU16(c, kCellCount), 5);
    EXPECT_EQ(CellU8(c, 17), 1);
    EXPECT_EQ(CellU8(c, 18), 12);
    EXPECT_EQ(PrimGetColor(c), 6);
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(PrimType(c + i), kPrimLine);
        EXPECT_EQ(CellU16(c + i, kCellCount), 1);
        EXPECT_EQ(CellU8(c + i, kCellFlag), 0);
        const int next = i == 4 ? 1 : i + 1;
        EXPECT_EQ(CellF64(c + i, 32), CellF64(c + next, 16));
        EXPECT_EQ(CellF64(c + i, 40), CellF64(c + next, 24));
    }
    EXPECT_EQ(PrimType(c + 5), kPrimEnd);
}

TEST_F(RecordWriterTest, AnOpenSquareLeavesOneZeroCellBeforeTheEnd) {
    const TovNodePtr<CWNGDrawingTov> path(Polygon(kSquare, WNGKind::kPolyline));
    // The area is sized for 4 points and a head, 5 cells plus the end cell, but an open path
    // writes only 3 lines.
    const TovAreaPtr area = Write(path.get());
    const Cgyz* c = area.get();
    EXPECT_EQ(GetTovAreaCapacity(c), 6);
    EXPECT_EQ(CellU16(c, kCellCount), 4);
    EXPECT_EQ(CellU8(c, 17), 0);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(PrimType(c + i), kPrimLine);
    // The unused cell is all zero, and type 0 reads as a deleted record, so a reader can step over
    // it to the end cell.
    EXPECT_EQ(PrimType(c + 4), kPrimDeleted);
    EXPECT_EQ(PrimType(c + 5), kPrimEnd);
}

TEST_F(RecordWriterTest, PolygonsWithHolesAreExtpolysUnlessTheyHaveOneRim) {
    const TovNodePtr<CWNGDrawingTov> one(new CWNGDrawingTov(WNGKind::kAnnulus));
    // A single rim: the polyline comes out with no extpoly head around it, 5 cells in all.
    one->SetAsChild(Polygon(kSquare));
    const TovAreaPtr plain = Write(one.get());
    EXPECT_EQ(PrimType(plain.get()), kPrimPolyline);
    EXPECT_EQ(GetDataSize(plain.get()), 5);

    const TovNodePtr<CWNGDrawingTov> holed(new CWNGDrawingTov(WNGKind::kAnnulus));
    holed->SetAsChild(Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    holed->SetAsChild(Polygon({{1, 1}, {1, 2}, {2, 2}, {2, 1}}));
    holed->SetAsChild(Polygon({{5, 5}, {5, 6}, {6, 6}}));
    const TovAreaPtr area = Write(holed.get());
    const Cgyz* c = area.get();
    EXPECT_EQ(PrimType(c), kPrimExtPoly);
    // Three rims, of which two are holes.
    EXPECT_EQ(CellU16(c, 30), 2);
    // The head, the outer square, the square hole and the triangular hole, each rim with a head of
    // its own: 15 cells.
    EXPECT_EQ(CellU16(c, kCellCount), 1 + 5 + 5 + 4);
    EXPECT_EQ(GetDataSize(c), 15);
    const std::vector<const Cgyz*> rims = tov_test::Heads(c, 15, kPrimPolyline);
    ASSERT_EQ(rims.size(), 3u);
    for (const Cgyz* r : rims) EXPECT_EQ(CellU8(r, 17), 1);
}

TEST_F(RecordWriterTest, BodiesAreClosedPackagesWhileTheyStayClosed) {
    for (bool whole : {true, false}) {
        SCOPED_TRACE(whole);
        Cells box = tov_test::Box({0, 0, 0}, {1, 1, 1}, {1, 7});
        if (!whole) {
            // A face of the box is a head and four edges, so 5 cells go and 31 become 26.
            box.resize(box.size() - 5);  // the last face gone
            // The package head must state the shorter length, or it would claim cells that are no
            // longer there.
            PrimSetCellCount(&box[0], static_cast<int>(box.size()));
        }
        const Cells run = tov_test::Run(box);
        const TovNodePtr<> body(MakeWingedEdge(run.data()));
        const TovAreaPtr area = Write(body.get());
        const Cgyz* c = area.get();
        EXPECT_EQ(PrimType(c), kPrimPackage);
        EXPECT_EQ(CellU8(c, 16), 0);
        // Without its sixth face the box has open edges, the body is no longer closed and byte 17
        // falls from 3 to 1.
        EXPECT_EQ(CellU8(c, 17), whole ? 3 : 1);
        EXPECT_EQ(PrimGetColor(c), 7);
        EXPECT_EQ(CellU16(c, kCellCount), GetDataSize(c));
        EXPECT_EQ(tov_test::Heads(c, GetDataSize(c), kPrimPolyline3D).size(), whole ? 6u : 5u);
        if (whole) {
            EXPECT_NEAR(tov_test::Volume(c, GetDataSize(c)), 1.0, 1e-9);
        }
    }
}

TEST_F(RecordWriterTest, AFaceOfOneLoopWritesItsOwnAttributes) {
    // The loop and its edges start with colour 2; the face is given 11 below, so the two sources
    // can be told apart.
    Cells face = tov_test::Polyline3D({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, {1, 2});
    const Cells run = tov_test::Run(face);
    const TovNodePtr<CWNGBodyTov> body(dynamic_cast<CWNGBodyTov*>(MakeWingedEdge(run.data())));
    auto* f = dynamic_cast<CWNGFaceTov*>(body->getChldFace());
    ASSERT_NE(f, nullptr);
    CTovAttribute attr;
    attr.SetColor(11);
    f->SetAttr(attr);

    Cgyz* area = nullptr;
    long index = 5;  // ignored: a first writer starts at 0
    f->TranslateIntoTov(&area, &index);
    // Takes over the area only after the call, because the member needs the address of a raw
    // pointer.
    const TovAreaPtr held(area);
    // The index was set to 0 and advanced by the 5 cells written. Had the starting 5 been kept, it
    // would be 10.
    EXPECT_EQ(index, 5);
    EXPECT_EQ(PrimType(area), kPrimPolyline3D);
    EXPECT_EQ(PrimGetColor(area), 11);
    EXPECT_EQ(PrimGetColor(area + 1), 2);  // the edges keep theirs
    EXPECT_EQ(CellU16(area, kCellCount), 5);
    // The fourth edge ends at the x where the first one starts.
    EXPECT_EQ(CellF64(area + 4, 40), CellF64(area + 1, 16));
}

TEST_F(RecordWriterTest, MembersAppendAtTheIndexWithinTheArea) {
    const TovNodePtr<CWNGDrawingTov> a(Polygon(kSquare));
    const TovNodePtr<CWNGDrawingTov> b(Polygon({{9, 9}, {10, 9}, {10, 10}}));
    // A null node has size 0, so this is 0 + 9 + 0 cells and the end cell, just enough for a
    // square (5) and a triangle (4).
    const TovAreaPtr area(MakeTovDataArea(nullptr, 9, 0));
    ASSERT_EQ(GetTovAreaCapacity(area.get()), 10);
    Cgyz* p = area.get();
    long index = 0;
    a->TranslateIntoTov(&p, &index);
    EXPECT_EQ(index, 5);
    // The area exists now, so the index is honoured: the triangle takes cells 5 to 8.
    b->TranslateIntoTov(&p, &index);
    EXPECT_EQ(index, 9);
    EXPECT_EQ(GetDataSize(area.get()), 9);
    // No room for more: the end cell is never written over.
    try {
        // The head would need cell 9, which is the end cell, so the first Take throws.
        b->TranslateIntoTov(&p, &index);
        FAIL() << "no exception";
    } catch (const CExcept& e) {
        EXPECT_STREQ(e.GetMessage(), TovText::kNoAreaMemory);
        EXPECT_EQ(e.GetLine(), 339);
    }
    EXPECT_EQ(PrimType(area.get() + 9), kPrimEnd);
}

TEST_F(RecordWriterTest, AreasAndTheirCells) {
    EXPECT_EQ(GetDataSize(static_cast<const Cgyz*>(nullptr)), 0);
    EXPECT_EQ(GetDataSize(static_cast<const CWNGFoundation*>(nullptr)), 0);
    // The casts choose between the two overloads; a plain nullptr would be ambiguous.
    DeleteOnSolidlink00(static_cast<CWNGFoundation*>(nullptr));
    DeleteOnSolidlink00(static_cast<Cgyz*>(nullptr));

    const TovNodePtr<CWNGDrawingTov> square(Polygon(kSquare));
    const TovAreaPtr area(MakeTovDataArea(square.get(), 1, 2));
    EXPECT_EQ(GetTovAreaCapacity(area.get()), 4 + 1 + 2 + 1);
    // 4 - 10 is below 0, so only the end cell remains.
    const TovAreaPtr none(MakeTovDataArea(square.get(), -10, 0));
    EXPECT_EQ(GetTovAreaCapacity(none.get()), 1);
    EXPECT_EQ(PrimType(none.get()), kPrimEnd);

    Cgyz record = tov_test::Cell(kPrimPoint);
    SetCellF64(&record, 16, 2.5);
    SetTovData(area.get(), 1, record);
    EXPECT_EQ(PrimType(area.get()), kPrimPoint);
    EXPECT_EQ(CellF64(area.get(), 16), 2.5);
    // Of 8 cells the last is the end cell, so 7 is the highest index allowed and lands in cell 6.
    SetTovData(area.get(), 7, record);
    EXPECT_EQ(PrimType(area.get() + 6), kPrimPoint);
    // 0 lies below the first index, 8 would hit the end cell, and -1 is negative.
    for (long bad : {0L, 8L, -1L}) {
        try {
            SetTovData(area.get(), bad, record);
            FAIL() << bad;
        } catch (const char* text) {
            // The error is a plain text, not a CExcept, so it has to be caught as const char*.
            EXPECT_STREQ(text, SolidText::kBadArgument);
        }
    }
}

TEST_F(RecordWriterTest, NodesThatWriteNothingGiveNoArea) {
    const TovNodePtr<CWNGDrawingTov> empty(new CWNGDrawingTov(WNGKind::kFigureGroup));
    // The count comes to 0, so no area is allocated, not even one with just an end cell.
    EXPECT_EQ(TranslateIntoTov(empty.get()), nullptr);
    const TovNodePtr<CWNGDrawingTov> points(Polygon(kSquare, WNGKind::kPointFigure));
    EXPECT_EQ(TranslateIntoTov(points.get()), nullptr);
    const TovNodePtr<CWNGShikiTov> group(new CWNGShikiTov());
    EXPECT_EQ(TranslateIntoTov(group.get()), nullptr);
    // Loops and faces are written only as members.
    CWNGLoopTov loop;
    // The entry point refuses this kind before anything is counted.
    EXPECT_EQ(TranslateIntoTov(&loop), nullptr);
}

// A group of figures holding a group with an open polyline, then a square:
// every head counts exactly its record's cells, so a walk by counts finds
// the square.
TEST_F(RecordWriterTest, HeadCountsCoverTheirRecordsExactly) {
    const TovNodePtr<CWNGDrawingTov> outer(new CWNGDrawingTov(WNGKind::kFigureGroup));
    auto* inner = new CWNGDrawingTov(WNGKind::kFigureGroup);
    outer->SetAsChild(inner);
    // Three points, open: a head and two lines, 3 cells. With the head of inner that makes 4.
    inner->SetAsChild(Polygon({{0, 0}, {1, 0}, {1, 1}}, WNGKind::kPolyline));
    // Writes nothing and so must not add to the count of inner.
    inner->SetAsChild(new CWNGDrawingTov(WNGKind::kPointFigure));
    outer->SetAsChild(Polygon(kSquare));
    const TovAreaPtr area = Write(outer.get());
    const Cgyz* c = area.get();
    EXPECT_EQ(CellU16(c, kCellCount), 1 + 4 + 5);
    EXPECT_EQ(CellU16(c + 1, kCellCount), 4);
    // Steps over the inner group by its own count: 1 + 4 puts the square at cell 5. A count one
    // too large or too small would miss its head.
    const Cgyz* square = c + 1 + PrimCellCount(c + 1);
    EXPECT_EQ(PrimType(square), kPrimPolyline);
    EXPECT_EQ(CellU8(square, 17), 1);
    EXPECT_EQ(PrimType(c + CellU16(c, kCellCount)), kPrimDeleted);  // padding, then the end
}

TEST_F(RecordWriterTest, RecordsOfMoreThan65535CellsAreRefused) {
    std::vector<XY> ring;
    // 70000 points would give a record of 70001 cells. The writer finds this while counting,
    // before it allocates.
    for (int i = 0; i < 70000; ++i) ring.push_back({std::cos(i * 1e-4) * 1e4, std::sin(i * 1e-4) * 1e4});
    const TovNodePtr<CWNGDrawingTov> big(Polygon(ring));
    try {
        Write(big.get());
        FAIL() << "no exception";
    } catch (const CExcept& e) {
        EXPECT_STREQ(e.GetMessage(), TovText::kTooManyCells);
    }
}

TEST_F(RecordWriterTest, ARootTreeWritesItsPartsWithoutHeads) {
    Cells square = tov_test::Polyline(tov_test::Square(0, 0, 1), true, {1, 4});
    Cells box = tov_test::Box({0, 0, 0}, {1, 1, 1}, {1, 5});
    SetCellU8(&square[0], kCellFlag, kFlagSelected);
    SetCellU8(&box[0], kCellFlag, kFlagSelected);
    // The box comes first in the input but second in the output, because the parts decide the
    // order, not the records.
    const Cells run = tov_test::Run(tov_test::Join({box, square}));
    const TovNodePtr<CWNGShikiTov> root(MakeRootForTov(run.data(), 10));
    const TovAreaPtr area = Write(root.get());
    const Cgyz* c = area.get();
    // The 2D part's square, then the box's package; two zero cells before
    // the end.
    EXPECT_EQ(PrimType(c), kPrimPolyline);
    EXPECT_EQ(PrimGetColor(c), 4);
    EXPECT_EQ(CellU16(c, kCellCount), 5);
    EXPECT_EQ(PrimType(c + 5), kPrimPackage);
    EXPECT_EQ(CellU8(c + 5, 17), 3);
    // The package head and six faces of 5 cells each: 1 + 6 * 5.
    EXPECT_EQ(CellU16(c + 5, kCellCount), 31);
    // Cells 0 to 4 hold the square, 5 to 35 the box, 36 and 37 stay zero and 38 is the end cell.
    EXPECT_EQ(GetTovAreaCapacity(c), 31 + 5 + 2 + 1);
    EXPECT_EQ(PrimType(c + 36), kPrimDeleted);
    EXPECT_EQ(PrimType(c + 37), kPrimDeleted);
    EXPECT_EQ(PrimType(c + 38), kPrimEnd);
}

TEST_F(RecordWriterTest, RecordsComeBackWithTheirAttributes) {
    // The six values are the layer word, colour, line type, line width, material and group, each
    // different, so that a swapped field would show.
    const Cells run = tov_test::Run(tov_test::Polyline(tov_test::Square(0, 0, 3), true, {0x1205, 9, 3, 2, 6, 44}));
    const TovNodePtr<> figure(MakeWingedEdge(run.data()));
    const TovAreaPtr area = Write(figure.get());
    // Covers the head and its four lines; the attributes have to survive on each of them.
    for (long i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const Cgyz* c = area.get() + i;
        EXPECT_EQ(CellU16(c, kCellLayerWord), 0x1205);
        EXPECT_EQ(PrimGetColor(c), 9);
        EXPECT_EQ(PrimGetLineType(c), 3);
        EXPECT_EQ(PrimGetLineWidth(c), 2);
        EXPECT_EQ(PrimGetMaterial(c), 6);
        EXPECT_EQ(PrimGetGroup(c), 44);
    }
}

TEST_F(RecordWriterTest, PlantsTakeAttributesBySegmentAndWriteALinePerFrame) {
    CPlant plant;
    CWNGShikiTov root;
    plant.Make(root, 10.0, 1.0);
    CTovAttribute trunk, branch, leaf;
    trunk.SetColor(1);
    branch.SetColor(2);
    leaf.SetColor(3);
    root.SetAttributeForPlant(trunk, branch, leaf);
    EXPECT_EQ(root.GetAttr().GetColor(), 1);

    // Plants have a writer member of their own, which returns the area instead of filling one
    // passed in.
    const TovAreaPtr area(root.TranslateIntoTovForPlant());
    const Cgyz* c = area.get();
    EXPECT_EQ(PrimType(c), kPrimPackage);
    EXPECT_EQ(CellU8(c, 17), 1);
    const long n = GetDataSize(c);
    EXPECT_EQ(CellU16(c, kCellCount), n);
    EXPECT_GE(n, 2);
    const CWNGArray<CWNGShiki> frames(&root, WNGKind::kShiki);
    int segments = 0;
    for (int i = 0; i < frames.count; ++i) {
        const int code = frames.items[i]->getFlag();
        // Only frames with one of these three flags count as segments; other frames are expected
        // to give no line.
        if (code == 0x1000 || code == 0x2000 || code == 0x3000) ++segments;
    }
    // One line3d per segment and the package head.
    EXPECT_EQ(n, segments + 1);
    for (long i = 1; i < n; ++i) {
        EXPECT_EQ(PrimType(c + i), kPrimLine3D);
        const int color = PrimGetColor(c + i);
        // The three colours set above are 1, 2 and 3, so a line outside that range missed its
        // attributes.
        EXPECT_TRUE(color >= 1 && color <= 3) << color;
    }
    EXPECT_DOUBLE_EQ(CellF64(c + 1, 16), root.GetDirection().GetOrigin().x);
}

}  // namespace
