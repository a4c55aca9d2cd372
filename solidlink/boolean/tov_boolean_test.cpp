/*
 * Runs the boolean entry points on small squares and boxes whose areas and volumes can be worked
 * out by hand, and checks the records that come back. The two operands carry different attributes,
 * so each result record can be traced to its source. Some tests go from records to records through
 * MakeBoolean; others build the node trees themselves, to look at result nodes or to change the
 * current attributes before the boolean. The last ones cover refused operands, exceptions and the
 * union of a group in itself.
 */
#include "solidlink/boolean/tov_boolean.h"

#include <gtest/gtest.h>

#include <vector>

#include "solid/base/engine_messages.h"
#include "solid/nodes/wng_walk.h"
#include "solidlink/base/tov_exception.h"
#include "solidlink/from_records/tov_records_to_nodes.h"
#include "solidlink/testing/tov_test_records.h"
#include "solidlink/to_records/tov_record_area.h"

namespace {

using tov_test::Cells;

// Some tests below change static settings (the default attributes, the chord tolerance), so keep
// spans the whole body of each test.
struct BooleanTest : ::testing::Test {
    tov_test::KeepSettings keep;
};

// The two sets differ in every field, so a record that mixes fields of both matches neither in
// HasAttr.
const tov_test::Attr kFirst{0x0203, 3, 2, 2, 1, 10};
const tov_test::Attr kSecond{0x0405, 5, 4, 4, 2, 20};

Cells UnitSquare(double x, double y, const tov_test::Attr& attr) {
    return tov_test::Run(tov_test::Polyline(tov_test::Square(x, y, 1), true, attr));
}

Cells UnitBox(double x, const tov_test::Attr& attr) {
    return tov_test::Run(tov_test::Box({x, 0, 0}, {x + 1, 1, 1}, attr));
}

bool HasAttr(const Cgyz* c, const tov_test::Attr& a) {
    // Compares the whole layer word, not the 12-bit reading, so a lost layout number fails as
    // well.
    return CellU16(c, kCellLayerWord) == a.layer && PrimGetColor(c) == a.color && PrimGetLineType(c) == a.ltype &&
           PrimGetLineWidth(c) == a.width && PrimGetMaterial(c) == a.material && PrimGetGroup(c) == a.group;
}

// Every record head and line cell of an area.
std::vector<const Cgyz*> AllRecords(const Cgyz* area) {
    // Steps cell by cell, not record by record, so records nested in a package or an extpoly are
    // found too. The pointers lead into the area and are valid only while it lives.
    std::vector<const Cgyz*> out;
    for (long i = 0; i < GetDataSize(area); ++i)
        if (PrimIsDrawable(area + i)) out.push_back(area + i);
    return out;
}

TEST_F(BooleanTest, SquaresOffsetByHalfAUnit) {
    const Cells a = UnitSquare(0, 0, kFirst);
    const Cells b = UnitSquare(0.5, 0.5, kSecond);
    // The squares overlap in 0.5 x 0.5 = 0.25, so the union is 1 + 1 - 0.25 = 1.75 and first minus
    // second is 1 - 0.25 = 0.75. The index is the kind: union, intersection, difference.
    const double expected[] = {1.75, 0.25, 0.75};
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        const TovAreaPtr area(MakeBoolean(a.data(), kind, b.data()));
        ASSERT_NE(area, nullptr);
        const long n = GetDataSize(area.get());
        EXPECT_NEAR(tov_test::PlanarArea(area.get(), n), expected[kind], 1e-9);
        // One region: one closed polyline, every level above it collapsed.
        EXPECT_EQ(PrimType(area.get()), kPrimPolyline);
        // The first record's cell count equals the size of the area, so no second record follows
        // it.
        EXPECT_EQ(CellU16(area.get(), kCellCount), n);
        for (const Cgyz* r : AllRecords(area.get())) EXPECT_TRUE(HasAttr(r, kFirst) || HasAttr(r, kSecond));
    }
    // Disjoint squares have no intersection.
    const Cells far = UnitSquare(5, 5, kSecond);
    // An empty result is a null pointer, not an area without records.
    EXPECT_EQ(MakeBoolean(a.data(), 1, far.data()), nullptr);
    const TovAreaPtr both(MakeBoolean(a.data(), 0, far.data()));
    EXPECT_NEAR(tov_test::PlanarArea(both.get(), GetDataSize(both.get())), 2.0, 1e-9);
    // Two separate regions remain, so the group has two children and is not collapsed; it is
    // written as a package.
    EXPECT_EQ(PrimType(both.get()), kPrimPackage);
}

TEST_F(BooleanTest, ARegionWithAHoleComesBackAsAnExtpoly) {
    const Cells outer = tov_test::Run(tov_test::Polyline(tov_test::Square(0, 0, 4), true, kFirst));
    const Cells inner = tov_test::Run(tov_test::Polyline(tov_test::Square(1, 1, 2), true, kSecond));
    // The 2 x 2 square lies wholly inside the 4 x 4 one, so the difference is a single region of
    // 16 - 4 = 12 with a hole.
    const TovAreaPtr area(MakeBoolean(outer.data(), 2, inner.data()));
    ASSERT_NE(area, nullptr);
    const Cgyz* c = area.get();
    EXPECT_EQ(PrimType(c), kPrimExtPoly);
    EXPECT_EQ(CellU16(c, 30), 1);
    // One polyline for the outline and one for the border of the hole.
    EXPECT_EQ(tov_test::Heads(c, GetDataSize(c), kPrimPolyline).size(), 2u);
    EXPECT_NEAR(tov_test::PlanarArea(c, GetDataSize(c)), 12.0, 1e-9);
}

TEST_F(BooleanTest, UnitBoxesOffsetByHalfAUnit) {
    const Cells a = UnitBox(0, kFirst);
    const Cells b = UnitBox(0.5, kSecond);
    // The boxes share the slab from x = 0.5 to 1, volume 0.5: the union is 1 + 1 - 0.5 = 1.5, and
    // both the intersection and the difference are 0.5.
    const double expected[] = {1.5, 0.5, 0.5};
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        const TovAreaPtr area(MakeBoolean(a.data(), kind, b.data()));
        ASSERT_NE(area, nullptr);
        const long n = GetDataSize(area.get());
        EXPECT_NEAR(tov_test::Volume(area.get(), n), expected[kind], 1e-9);
        EXPECT_EQ(PrimType(area.get()), kPrimPackage);
        EXPECT_EQ(CellU8(area.get(), 17), 3);  // one closed body: its group collapsed
        for (const Cgyz* r : AllRecords(area.get())) EXPECT_TRUE(HasAttr(r, kFirst) || HasAttr(r, kSecond));
    }
}

// Every node of a result, faces' figures included, is of the interface's
// classes and carries the attribute of one operand.
void ExpectFamily(const CWNGFoundation* node, int* count) {
    ++*count;
    const CTovAttribute* a = GetTovAttribute(node);
    // ASSERT_NE returns from this helper only, which keeps the next line from reading through a
    // null; the caller goes on with its other nodes.
    ASSERT_NE(a, nullptr) << std::hex << node->getFoundation();
    EXPECT_TRUE(a->GetColor() == kFirst.color || a->GetColor() == kSecond.color) << int{a->GetColor()};
    // A face holds its figure apart from its children, so the figure needs a call of its own.
    if (const auto* face = dynamic_cast<const CWNGFace*>(node))
        if (face->GetDrawing()) ExpectFamily(face->GetDrawing(), count);
    for (const CWNGFoundation* c : wng_walk::Children<const CWNGFoundation>(node)) ExpectFamily(c, count);
}

TEST_F(BooleanTest, ResultNodesBelongToTheFamilyAndKeepTheirOperandsAttributes) {
    for (bool solid : {false, true}) {
        SCOPED_TRACE(solid);
        const Cells a = solid ? UnitBox(0, kFirst) : UnitSquare(0, 0, kFirst);
        const Cells b = solid ? UnitBox(0.5, kSecond) : UnitSquare(0.5, 0.5, kSecond);
        // The operand trees are built once and serve all three kinds, so this also relies on a
        // boolean leaving its operands fit for use.
        const TovNodePtr<> na(MakeWingedEdge(a.data()));
        const TovNodePtr<> nb(MakeWingedEdge(b.data()));
        for (int kind = 0; kind < 3; ++kind) {
            const TovNodePtr<> result(na->BooleanOperation(static_cast<Boolean>(kind), nb.get(), 1));
            ASSERT_NE(result, nullptr);
            int count = 0;
            ExpectFamily(result.get(), &count);
            // Shows that the walk went down into the tree; a lone top node would otherwise pass.
            EXPECT_GT(count, 4);
        }
    }
}

TEST_F(BooleanTest, TheCurrentAttributesReachEveryRecordAfterSetAttrAll) {
    for (bool solid : {false, true}) {
        SCOPED_TRACE(solid);
        const Cells a = solid ? UnitBox(0, kFirst) : UnitSquare(0, 0, kFirst);
        const Cells b = solid ? UnitBox(0.5, kSecond) : UnitSquare(0.5, 0.5, kSecond);
        TovNodePtr<> na(MakeWingedEdge(a.data()));
        TovNodePtr<> nb(MakeWingedEdge(b.data()));
        // na owns data because it was made from a record; a carrier on the defaults would change
        // nothing here. Both defaults must be set before SetAttrAll runs on the trees.
        CTovAttribute::SetDefaultData(*GetTovAttribute(na.get()));
        // Colour 33 belongs to neither operand (3 and 5), so it can come only from the defaults.
        CTovAttribute::Default.color = 33;
        for (CWNGFoundation* n : {na.get(), nb.get()}) {
            // Planar and solid trees have different node classes, so both casts are tried on each
            // operand.
            if (auto* f = dynamic_cast<CWNGDrawingTov*>(n)) f->SetAttrAll();
            if (auto* b = dynamic_cast<CWNGBodyTov*>(n)) b->SetAttrAll();
        }
        const TovAreaPtr area(MakeBoolean2(na.get(), 0, nb.get()));
        ASSERT_NE(area, nullptr);
        const std::vector<const Cgyz*> records = AllRecords(area.get());
        EXPECT_GT(records.size(), 4u);
        for (const Cgyz* r : records) {
            EXPECT_EQ(PrimGetColor(r), 33);
            // Layer and group are the first operand's even on pieces cut from the second, since
            // both trees took the current attributes.
            EXPECT_EQ(CellU16(r, kCellLayerWord), kFirst.layer);
            EXPECT_EQ(PrimGetGroup(r), kFirst.group);
        }
    }
}

TEST_F(BooleanTest, UnsupportedOperandsGiveNothing) {
    Cells text{tov_test::Cell(kPrimText), tov_test::Cell(kKindContinue), tov_test::Cell(kKindContinue),
               tov_test::Cell(kKindContinue), tov_test::Cell(kPrimEnd)};
    // The count covers the head and its three continuation cells, so the record ends right at the
    // end cell.
    PrimSetCellCount(&text[0], 4);
    const Cells square = UnitSquare(0, 0, kFirst);
    const Cells box = UnitBox(0, kFirst);
    EXPECT_EQ(MakeBoolean(text.data(), 0, square.data()), nullptr);
    EXPECT_EQ(MakeBoolean(square.data(), 0, box.data()), nullptr);  // a figure with a body
    EXPECT_EQ(MakeBoolean2(nullptr, 0, nullptr), nullptr);
}

TEST_F(BooleanTest, ErrorsReachTheCallerAsCExcept) {
    const Cells bad = tov_test::Run(tov_test::Package(5, tov_test::Box({0, 0, 0}, {1, 1, 1})));
    const Cells box = UnitBox(0, kFirst);
    try {
        MakeBoolean(bad.data(), 0, box.data());
        FAIL() << "no exception";
    } catch (const CExcept& e) {
        // 578 is kLineShikiByFlag, the fixed line for a package whose flag byte is refused. The
        // handler names CExcept, the base class, as callers do.
        EXPECT_EQ(e.GetLine(), 578);
    }
    // The solid engine's own exceptions pass unchanged.
    CWNGDrawingTov::SetChordTolerance(-1.0);
    const Cells circle = tov_test::Run(tov_test::Circle({0, 0}, 5));
    try {
        MakeBoolean(circle.data(), 0, circle.data());
        FAIL() << "no exception";
    } catch (const CExcept& e) {
        EXPECT_STREQ(e.GetMessage(), SolidText::kToleranceTooSmall);
        // The failed cast shows that the exception arrives as the engine threw it, not turned into
        // the interface's own class.
        EXPECT_EQ(dynamic_cast<const CExceptTovToWing*>(&e), nullptr);
    }
}

TEST_F(BooleanTest, MakeBoolean3UnitesAGroupInItself) {
    const Cells group = tov_test::Run(tov_test::Package(
        0, tov_test::Join({tov_test::Polyline(tov_test::Square(0, 0, 1), true, kFirst),
                           tov_test::Polyline(tov_test::Square(0.5, 0.5, 1), true, kFirst),
                           tov_test::Polyline(tov_test::Square(5, 5, 1), true, kFirst)}),
        kFirst));
    const TovNodePtr<> node(MakeWingedEdge(group.data()));
    const TovAreaPtr area(MakeBoolean3(node.get()));
    ASSERT_NE(area, nullptr);
    const long n = GetDataSize(area.get());
    EXPECT_EQ(tov_test::Heads(area.get(), n, kPrimPolyline).size(), 2u);
    // The two overlapping squares unite to 1.75 and the distant one adds 1, giving 2.75 in two
    // polylines.
    EXPECT_NEAR(tov_test::PlanarArea(area.get(), n), 2.75, 1e-9);
    EXPECT_NE(node->getChld(), nullptr);  // the node stays with the caller

    const Cells boxes = tov_test::Run(tov_test::Package(
        1, tov_test::Join({tov_test::Box({0, 0, 0}, {1, 1, 1}), tov_test::Box({0.5, 0, 0}, {1.5, 1, 1})})));
    const TovNodePtr<> solids(MakeWingedEdge(boxes.data()));
    const TovAreaPtr united(MakeBoolean3(solids.get()));
    EXPECT_NEAR(tov_test::Volume(united.get(), GetDataSize(united.get())), 1.5, 1e-9);
    // The union works on the node itself: the caller's group now holds one united body where it
    // held two boxes.
    EXPECT_EQ(wng_walk::ChildCount(solids.get()), 1);
}

}  // namespace
