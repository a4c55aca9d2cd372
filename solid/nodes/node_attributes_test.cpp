// Line and fill attributes, their value checks and the direction codes.
#include "solid/nodes/node_attributes.h"

#include <gtest/gtest.h>

#include <memory>

#include "solid/base/direction_code.h"

namespace {

// Checks that attribute values above their limits are cut on construction and in the setters, that
// copies carry the values over, and that null sources are accepted. Objects are often changed step
// by step, so later expectations rest on earlier calls. The last case covers the direction codes,
// their quarter turns and their components.
TEST(NodeAttributes, ValueChecks) {
    EXPECT_EQ(CheckValueOfLineWidth(12), 9);
    EXPECT_EQ(CheckValueOfLineWidth(3), 3);
    EXPECT_EQ(CheckValueOfColor(0x1000000), 0xFFFFFFu);
    EXPECT_EQ(CheckValueOfColor(0x123456), 0x123456u);
    EXPECT_EQ(CheckValueOfTransparency(0), 0);
    EXPECT_EQ(CheckValueOfTransparency(250), 100);
    EXPECT_EQ(CheckValueOfLineType(6), 5);
    EXPECT_EQ(CheckValueOfLineType(0), 0);
    // Indexed by line type; the seventh entry is for 6, the first type without a case of its own.
    const int styles[] = {5, 0, 2, 1, 3, 4, 0};
    for (int t = 0; t <= 6; ++t) EXPECT_EQ(getPenStyle(static_cast<unsigned char>(t)), styles[t]) << t;
    EXPECT_EQ(getPenStyle(255), 0);
}

TEST(NodeAttributes, Border) {
    CBorder b;
    EXPECT_EQ(b.GetColor(), 0u);
    EXPECT_EQ(b.GetWidth(), 1);
    EXPECT_EQ(b.GetPattern(), 1);
    b.SetIndivisual();
    EXPECT_EQ(b.GetColor(), 0xFFFFFFu);
    EXPECT_EQ(b.GetWidth(), 0);
    EXPECT_EQ(b.GetPattern(), 0);
    b.SetVisual();
    EXPECT_EQ(b.GetPattern(), 1);
    // The order is pattern, width, colour: 9 is cut to 5, 20 to 9, and the colour to white.
    const CBorder c(9, 20, 0x2000000);
    EXPECT_EQ(c.GetPattern(), 5);
    EXPECT_EQ(c.GetWidth(), 9);
    EXPECT_EQ(c.GetColor(), 0xFFFFFFu);
    b.SetSameDataAs(&c);
    EXPECT_EQ(b.GetWidth(), 9);
    b.SetSameDataAs(nullptr);
    // Still the 9 taken from c, since a null source changes nothing.
    EXPECT_EQ(b.GetWidth(), 9);
    b.SetAll(2, 3, 0x10);
    const CBorder copy(b);
    EXPECT_EQ(copy.GetPattern(), 2);
    EXPECT_EQ(copy.GetColor(), 0x10u);
    // The function returns a new object, which unique_ptr releases even when an assertion ends the
    // test early.
    std::unique_ptr<CBorder> made(ConstructionBorder(&copy));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetWidth(), 3);
    EXPECT_EQ(ConstructionBorder(nullptr), nullptr);
}

TEST(NodeAttributes, FillIn) {
    CFillIn f;
    EXPECT_EQ(f.GetColor(), 0xFFFFFFu);
    EXPECT_EQ(f.GetTransparency(), 100);
    f.SetIndivisual();
    EXPECT_EQ(f.GetTransparency(), 0);
    f.SetTransparency(200);
    EXPECT_EQ(f.GetTransparency(), 100);
    f.SetColor(0x7FFFFFFF);
    EXPECT_EQ(f.GetColor(), 0xFFFFFFu);
    const CFillIn g(50, 0x123);
    f.SetSameDataAs(&g);
    EXPECT_EQ(f.GetTransparency(), 50);
    std::unique_ptr<CFillIn> made(ConstructionFillIn(&g));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetColor(), 0x123u);
    EXPECT_EQ(ConstructionFillIn(nullptr), nullptr);
}

TEST(DirectionCode, TurnsAndComponents) {
    using namespace Direction;
    // The position is the number of the code turned: 1 to 4 are PlusX, PlusY, MinusX, MinusY, so
    // ccw[1] is PlusY. Turns leave the z codes as they are.
    const Code ccw[] = {None, PlusY, MinusX, MinusY, PlusX, PlusZ, MinusZ};
    const Code cw[] = {None, MinusY, PlusX, PlusY, MinusX, PlusZ, MinusZ};
    for (int c = 0; c <= 6; ++c) {
        EXPECT_EQ(CCW(static_cast<Code>(c)), ccw[c]) << c;
        EXPECT_EQ(CW(static_cast<Code>(c)), cw[c]) << c;
        EXPECT_EQ(CW(CCW(static_cast<Code>(c))), static_cast<Code>(c)) << c;
    }
    // 9 lies outside the codes 0 to 6.
    EXPECT_EQ(CCW(static_cast<Code>(9)), None);
    EXPECT_EQ(GetX(PlusX), 1);
    EXPECT_EQ(GetX(MinusX), -1);
    EXPECT_EQ(GetX(PlusY), 0);
    EXPECT_EQ(GetY(MinusY), -1);
    EXPECT_EQ(GetZ(PlusZ), 1);
    EXPECT_EQ(GetZ(MinusZ), -1);
    EXPECT_EQ(GetXY(MinusY).y, -1.0);
    EXPECT_EQ(GetXY(MinusY).x, 0.0);
}

}  // namespace
