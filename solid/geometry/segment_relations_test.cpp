// Relations of 2D points and segments: crossing codes and correlation bits.
#include "solid/geometry/segment_relations.h"

#include <gtest/gtest.h>

namespace {

TEST(SegmentRelations, CrossingCodes) {
    struct Case {
        const char* what;
        XY a1, a2, b1, b2;
        unsigned short code;
        XY out;
    };
    const Case cases[] = {
        {"proper crossing", {0, 0}, {2, 0}, {1, -1}, {1, 1}, 0, {1, 0}},
        {"crossing beyond a2", {0, 0}, {2, 0}, {3, -1}, {3, 1}, 0x60, {3, 0}},
        {"crossing before a1", {0, 0}, {2, 0}, {-1, -1}, {-1, 1}, 0x50, {-1, 0}},
        {"crossing beyond b2", {1, -3}, {1, 3}, {0, 0}, {0.5, 0}, 6, {1, 0}},
        {"crossing before b1", {1, -3}, {1, 3}, {2, 0}, {3, 0}, 5, {1, 0}},
        {"outside both", {0, 0}, {2, 0}, {3, 1}, {3, 2}, 0x65, {3, 0}},
        {"touching at a1", {0, 0}, {2, 0}, {0, -1}, {0, 1}, 0x10, {0, 0}},
        {"touching at a2", {0, 0}, {2, 0}, {2, -1}, {2, 1}, 0x20, {2, 0}},
        {"touching at b1", {0, 0}, {2, 0}, {1, 0}, {1, 1}, 1, {1, 0}},
        {"touching at b2", {0, 0}, {2, 0}, {1, 1}, {1, 0}, 2, {1, 0}},
        {"end to end", {0, 0}, {2, 0}, {2, 0}, {3, 1}, 0x21, {2, 0}},
        {"collinear overlapping", {0, 0}, {2, 0}, {1, 0}, {3, 0}, 8, {0, 0}},
        {"collinear apart", {0, 0}, {2, 0}, {5, 0}, {7, 0}, 8, {0, 0}},
        {"parallel", {0, 0}, {2, 0}, {0, 1}, {2, 1}, 0x80, {0, 0}},
        {"within the tolerance of the line", {0, 0}, {2, 0}, {1, 0.0004}, {1, 1}, 1, {1, 0.0004}},
    };
    for (const Case& c : cases) {
        XY out{-99, -99};
        EXPECT_EQ(XYgetCrossXY(c.a1, c.a2, c.b1, c.b2, &out), c.code) << c.what;
        EXPECT_NEAR(out.x, c.out.x, 1e-12) << c.what;
        EXPECT_NEAR(out.y, c.out.y, 1e-12) << c.what;
    }
}

TEST(SegmentRelations, CorrelationOfTwoDirections) {
    struct Case {
        XY u, v;
        double tol;
        unsigned short code;
    };
    const Case cases[] = {
        {{1, 0}, {0, 1}, 1e-6, 8},     {{1, 0}, {0, -1}, 1e-6, 4},    {{1, 0}, {5, 0}, 1e-6, 0},
        {{1, 0}, {-1, 0}, 1e-6, 12},   {{10, 0}, {1, 0.0001}, 0.0005, 0}, {{10, 0}, {1, 0.001}, 0.0005, 8},
        {{1, 0}, {-1, -0.0001}, 0.0005, 12}, {{1, 1}, {-1, 1}, 1e-6, 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(XYGetCorrelation(c.u, c.v, c.tol), c.code) << c.u.x << "," << c.u.y << " / " << c.v.x << "," << c.v.y;
}

TEST(SegmentRelations, CorrelationOfThreeDirections) {
    const XY a{1, 0}, b{0, 1};
    struct Case {
        XY c;
        unsigned short high;
    };
    const Case cases[] = {
        {{1, 1}, 0x80},    // inside the counter-clockwise turn from a to b
        {{1, -1}, 0x40},   // inside the clockwise turn
        {{0, 2}, 0xC0},    // along b
        {{3, 0}, 0x00},    // along a
        {{-1, 1}, 0x40},   // beyond b, counter-clockwise from a
        {{-1, 0}, 0x40},   // opposite a, counter-clockwise from b
        {{-1, -1}, 0x40},
    };
    for (const Case& c : cases) EXPECT_EQ(XYGetCorrelation(a, b, c.c, 1e-6) & 0xC0, c.high) << c.c.x << "," << c.c.y;
    // The low bits: D | C | B * 4 for c = (1, 1): B 8, C 8, D 1.
    EXPECT_EQ(XYGetCorrelation(a, b, XY{1, 1}, 1e-6), 0x80 | 1 | 8 | 32);
    // With b' = (0, -1) the short way from a is clockwise: c = (1, -1) lies
    // inside it, c = (-1, 1) inside the long counter-clockwise turn.
    EXPECT_EQ(XYGetCorrelation(a, XY{0, -1}, XY{1, -1}, 1e-6) & 0xC0, 0x40);
    EXPECT_EQ(XYGetCorrelation(a, XY{0, -1}, XY{-1, 1}, 1e-6) & 0xC0, 0x80);
}

TEST(SegmentRelations, SerialPosition) {
    const XY a{0, 0}, b{10, 0};
    struct Case {
        XY p;
        unsigned short code;
    };
    const Case cases[] = {{{5, 3}, 0}, {{10, 0}, 0x10}, {{-1, 0}, 3}, {{11, 0}, 0x30}, {{0.0005, 0}, 1}, {{9.9995, 2}, 0x10}};
    for (const Case& c : cases) EXPECT_EQ(XYGetSerialPosition(a, b, c.p, 0.001), c.code) << c.p.x;
}

TEST(SegmentRelations, DistancesAndSides) {
    EXPECT_DOUBLE_EQ(XYDistanceFromLine(XY{0, 0}, XY{10, 0}, XY{5, 3}), 3.0);
    EXPECT_DOUBLE_EQ(XYDistanceFromLine(XY{0, 0}, XY{10, 0}, XY{13, 4}), 5.0);
    EXPECT_DOUBLE_EQ(XYDistanceFromLine(XY{0, 0}, XY{10, 0}, XY{-3, -4}), 5.0);
    EXPECT_DOUBLE_EQ(XYDistanceFromLine(XY{0, 0}, XY{0, 0}, XY{3, 4}), 5.0);
    EXPECT_EQ(XYisOnLine(XY{1, 0}, XY{5, 0.5}, 0.1), 1);
    EXPECT_EQ(XYisOnLine(XY{1, 0}, XY{5, -0.5}, 0.1), -1);
    EXPECT_EQ(XYisOnLine(XY{1, 0}, XY{5, 0.05}, 0.1), 0);
    EXPECT_DOUBLE_EQ(XYgetXYDistance(XY{10, 0}, XY{3, 2}), 2.0);
    EXPECT_DOUBLE_EQ(XYgetXYDistance(XY{0, 1}, XY{4, 0}), -1.0);
}

TEST(SegmentRelations, TransVectorTouchesBothCircles) {
    const XY v{10, 0};
    for (int side : {1, 0}) {
        const XY n = XYmakeTransVector(v, 1.0, 3.0, side);
        EXPECT_NEAR(XYGetAbsolute(n), 1.0, 1e-12);
        EXPECT_NEAR(XYGetInnerProduct(n, v), 1.0 - 3.0, 1e-12);
    }
    EXPECT_NE(XYmakeTransVector(v, 1.0, 3.0, 1).y, XYmakeTransVector(v, 1.0, 3.0, 0).y);
    const XY none = XYmakeTransVector(XY{1, 0}, 1.0, 5.0, 1);  // one circle inside the other
    EXPECT_EQ(none.x, 0.0);
    EXPECT_EQ(none.y, 0.0);
    EXPECT_EQ(XYmakeTransVector(v, 0.00001, 3.0, 1).x, 0.0);
}

}  // namespace
