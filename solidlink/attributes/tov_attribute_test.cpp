/*
 * Checks how attribute carriers share, copy and give up the static defaults, and how attributes
 * pass from a record into a carrier and on into another record. Several cases start from Record,
 * whose header values all differ, so a swapped field shows up as a wrong number. The carriers and
 * the tests share the statics Default and DefaultLayer: a test that expects colour 1 or layer 1
 * relies on finding their starting values.
 */
#include "solidlink/attributes/tov_attribute.h"

#include <gtest/gtest.h>

#include "solidlink/testing/tov_test_records.h"

namespace {

using tov_test::Cell;
using tov_test::Cells;

// googletest builds a new fixture for each test, so keep lives from before the body until after
// it.
struct AttributeTest : ::testing::Test {
    tov_test::KeepSettings keep;
};

// A record of the type with the header values layer 0x8205, colour 7,
// line type 2, width 3, material 4, group 9 and fill byte 5 at 18 and 112.
Cells Record(std::uint8_t type) {
    Cells r{Cell(type), Cell(kKindContinue), Cell(kPrimEnd)};
    tov_test::SetAttr(&r[0], {0x8205, 7, 2, 3, 4, 9});
    PrimSetCellCount(&r[0], 2);
    // The two fill bytes differ, 5 at byte 18 and 6 at byte 112, so the value read back tells
    // which of them was used.
    SetCellU8(&r[0], 18, 5);
    SetCellU8(&r[0], 112, 6);
    return r;
}

TEST_F(AttributeTest, ANewCarrierSharesTheDefaults) {
    const CTovAttribute a;
    EXPECT_EQ(a.IsDefault(), 1);
    EXPECT_EQ(a.GetNewLayer(), 1);
    EXPECT_EQ(a.GetGroup(), 0);
    EXPECT_EQ(a.GetColor(), 1);
    EXPECT_EQ(a.GetLineType(), 1);
    EXPECT_EQ(a.GetWidth(), 1);
    EXPECT_EQ(a.GetMaterial(), 0);
    EXPECT_EQ(a.GetFillIn(), 0);
    // The addresses must match, not only the values: pointing to the statics themselves is what
    // lets a carrier follow later changes.
    EXPECT_EQ(&a.GetData(), &CTovAttribute::Default);
    EXPECT_EQ(&a.GetLayer(), &CTovAttribute::DefaultLayer);
}

TEST_F(AttributeTest, ASetterCopiesTheDefaultsOfThatMomentOnce) {
    CTovAttribute a;
    // The defaults change after a is built but before its first setter. The copy is made inside
    // SetColor, so it holds layer 12 and width 4.
    CTovAttribute::SetDefaultLayer(static_cast<unsigned short>(12));
    CTovAttribute::SetDefaultWidth(4);
    a.SetColor(5);
    EXPECT_EQ(a.IsDefault(), 0);
    EXPECT_EQ(a.GetColor(), 5);
    EXPECT_EQ(a.GetNewLayer(), 12);
    EXPECT_EQ(a.GetWidth(), 4);
    // Later changes of the defaults are not seen by a carrier with data.
    CTovAttribute::SetDefaultWidth(8);
    EXPECT_EQ(a.GetWidth(), 4);
    // SetColor wrote 5 into the carrier's copy, so the shared colour is still 1.
    EXPECT_EQ(CTovAttribute::Default.color, 1);
}

TEST_F(AttributeTest, LayerReadingsKeepTwelveBitsOrTheLowByte) {
    CTovLayer layer;
    // 0xF123 & 0x0FFF leaves 0x123; the top four bits are dropped on the way in.
    layer.SetNewLayer(0xF123);
    EXPECT_EQ(layer.GetNewLayer(), 0x123);
    EXPECT_EQ(layer.layer, 0x123);
    layer.SetNewLayer(0x3CD);
    // The old setter replaces the whole word, not just its low byte: 0x3CD followed by 0xAB gives
    // 0x0AB, not 0x3AB.
    layer.SetOldLayer(0xAB);
    EXPECT_EQ(layer.GetNewLayer(), 0x0AB);
    layer.SetNewLayer(0x3AB);
    EXPECT_EQ(layer.GetOldLayer(), 0xAB);
    EXPECT_EQ(CTovLayer(0xFFFF).layer, 0x0FFF);

    CTovAttribute a;
    // The casts pick the overload; a plain int literal would be ambiguous between the two SetLayer
    // forms.
    a.SetLayer(static_cast<unsigned short>(0x9123));
    EXPECT_EQ(a.GetLayerWord(), 0x123);
    a.SetLayer(static_cast<unsigned char>(0x45));
    EXPECT_EQ(a.GetLayerWord(), 0x45);
    EXPECT_EQ(a.GetOldLayer(), 0x45);
}

TEST_F(AttributeTest, ARecordsLayerWordComesBackWhole) {
    const Cells line = Record(kPrimLine);
    const CTovAttribute a(line.data());
    // 0x8205 & 0x0FFF is 0x205, while the stored word keeps its top bit for the way back.
    EXPECT_EQ(a.GetNewLayer(), 0x205);
    EXPECT_EQ(a.GetLayerWord(), 0x8205);

    Cells other = Record(kPrimLine);
    // The target starts with cleared attributes, its own flag byte and a count of 1, so the values
    // found later come from GetData, and the flag and count show what it must leave alone.
    SetCellU8(&other[0], kCellFlag, 0x09);
    tov_test::SetAttr(&other[0], {});
    PrimSetCellCount(&other[0], 1);
    a.GetData(other.data());
    EXPECT_EQ(CellU16(&other[0], kCellLayerWord), 0x8205);  // layout 64 stays layout 64
    EXPECT_EQ(PrimGetColor(&other[0]), 7);
    EXPECT_EQ(PrimGetLineType(&other[0]), 2);
    EXPECT_EQ(PrimGetLineWidth(&other[0]), 3);
    EXPECT_EQ(PrimGetMaterial(&other[0]), 4);
    EXPECT_EQ(PrimGetGroup(&other[0]), 9);
    EXPECT_EQ(CellU8(&other[0], kCellFlag), 0x09);
    EXPECT_EQ(CellU16(&other[0], kCellCount), 1);

    // Copies keep the whole word as well.
    const CTovAttribute copy(a);
    EXPECT_EQ(copy.GetLayerWord(), 0x8205);
}

TEST_F(AttributeTest, FillInByRecordType) {
    struct Case {
        std::uint8_t type;
        int read;   // fill read back by SetData (-1: the default's)
        int offset; // where GetData writes it (-1: nowhere)
    };
    const Case cases[] = {
        {kPrimCircle, 6, 112}, {kPrimEllipse, 6, 112}, {kPrimPolyline, 5, 18}, {kPrimExtPoly, 5, 18},
        {kPrimPolyline3D, 5, 18}, {kPrimLine, -1, -1}, {kPrimPackage, -1, -1},
    };
    // Default fill 3 differs from both record bytes, so a type that bears no fill shows up as 3.
    CTovAttribute::SetDefaultFillIn(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        const Cells source = Record(c.type);
        const CTovAttribute a(source.data());
        EXPECT_EQ(a.GetFillIn(), c.read < 0 ? 3 : c.read);
        EXPECT_EQ(a.GetColor(), 7);

        CTovAttribute b;
        b.SetFillIn(77);
        Cells target{Cell(c.type), Cell(kKindContinue), Cell(kPrimEnd)};
        b.GetData(target.data());
        for (int off : {18, 112}) EXPECT_EQ(CellU8(target.data(), off), off == c.offset ? 77 : 0) << off;
    }
}

TEST_F(AttributeTest, RecordsWithoutAttributesPutTheCarrierBackOnTheDefaults) {
    for (std::uint8_t type : {std::uint8_t{0}, kPrimHatch, std::uint8_t{9}, kPrimArrowhead, kKindContinue}) {
        SCOPED_TRACE(static_cast<int>(type));
        CTovAttribute a;
        // Gives the carrier data of its own first; otherwise IsDefault would be 1 even if SetData
        // did nothing.
        a.SetColor(5);
        const Cells r = Record(type);
        a.SetData(r.data());
        EXPECT_EQ(a.IsDefault(), 1);

        // Writing into such a record leaves it untouched.
        Cells target = Record(type);
        CTovAttribute own;
        own.SetColor(99);
        own.GetData(target.data());
        EXPECT_EQ(CellU8(target.data(), kCellColor), 7);
    }
}

TEST_F(AttributeTest, Hole3dReadsItsSecondCellAndWritesItsFirst) {
    Cells face = tov_test::Hole3D({{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}}, {0x10, 3, 1, 1, 0, 0});
    face.push_back(Cell(kPrimEnd));
    // The first cell gets colour 9 and layer 0x20, so the colour 3 and layer 0x10 read below can
    // come only from the second cell.
    tov_test::SetAttr(&face[0], {0x20, 9, 9, 9, 9, 9});
    const CTovAttribute a(face.data());
    EXPECT_EQ(a.GetColor(), 3);
    EXPECT_EQ(a.GetNewLayer(), 0x10);

    CTovAttribute b;
    b.SetColor(44);
    b.GetData(face.data());
    EXPECT_EQ(CellU8(&face[0], kCellColor), 44);
    EXPECT_EQ(CellU8(&face[1], kCellColor), 3);
}

TEST_F(AttributeTest, AssignmentCopiesOrReturnsToTheDefaults) {
    CTovAttribute own;
    own.SetGroup(300);
    CTovAttribute a;
    a = own;
    EXPECT_EQ(a.IsDefault(), 0);
    EXPECT_EQ(a.GetGroup(), 300);
    // Equal values at different addresses: each carrier owns its copy, and a later setter on one
    // cannot reach the other.
    EXPECT_NE(&a.GetData(), &own.GetData());

    // Assigning a sharing carrier makes a give up its own data instead of copying the default
    // values.
    a = CTovAttribute();
    EXPECT_EQ(a.IsDefault(), 1);
    a.SetData(nullptr);
    EXPECT_EQ(a.IsDefault(), 1);
}

TEST_F(AttributeTest, SetDefaultDataIsSeenBySharingCarriersOnly) {
    const CTovAttribute sharing;
    CTovAttribute owning;
    owning.SetColor(2);

    CTovAttribute::SetDefaultData(sharing);  // nothing
    EXPECT_EQ(CTovAttribute::Default.color, 1);

    CTovAttribute source;
    source.SetColor(6);
    source.SetMaterial(8);
    source.SetLayer(static_cast<unsigned short>(33));
    CTovAttribute::SetDefaultData(source);
    EXPECT_EQ(sharing.GetColor(), 6);
    EXPECT_EQ(sharing.GetMaterial(), 8);
    EXPECT_EQ(sharing.GetNewLayer(), 33);
    EXPECT_EQ(owning.GetColor(), 2);
    // Its copy was made by SetColor(2), when the default layer was still 1, so layer 33 does not
    // reach it.
    EXPECT_EQ(owning.GetNewLayer(), 1);
}

}  // namespace
