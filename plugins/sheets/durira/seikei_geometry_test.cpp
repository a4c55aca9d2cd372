// The squaring geometry: direction classes at the limits, turns within a
// quarter turn, sides turned onto the main line's directions and corners
// where turned sides meet.
#include <gtest/gtest.h>

#include <cmath>

#include "plugins/sheets/durira/seikei_geometry.h"

namespace {

using durira::Vec;
constexpr double kSeikeiTestPi = 3.14159265358979323846;

TEST(SeikeiGeometry, ClassesByTheAcuteAngleToTheMainLine)
{
    struct Case {
        double angle, main, limit;
        durira::SeikeiClass c;
    };
    const Case cases[] = {
        {10, 0, 15, durira::kSeikeiParallel},      {190, 0, 15, durira::kSeikeiParallel},
        {350, 0, 15, durira::kSeikeiParallel},     {15, 0, 15, durira::kSeikeiOblique},
        {20, 0, 15, durira::kSeikeiOblique},       {74.9, 0, 15, durira::kSeikeiOblique},
        {75, 0, 15, durira::kSeikeiPerpendicular}, {100, 0, 15, durira::kSeikeiPerpendicular},
        {265, 0, 15, durira::kSeikeiPerpendicular}, {40, 30, 15, durira::kSeikeiParallel},
        {125, 30, 15, durira::kSeikeiPerpendicular}, {45, 0, 45, durira::kSeikeiPerpendicular},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.angle);
        EXPECT_EQ(durira::seikei_class(k.angle, k.main, k.limit), k.c);
    }
}

TEST(SeikeiGeometry, TurnsStayWithinAQuarterTurn)
{
    EXPECT_DOUBLE_EQ(durira::seikei_turn(0, 10), -10);
    EXPECT_DOUBLE_EQ(durira::seikei_turn(0, 170), 10);
    EXPECT_DOUBLE_EQ(durira::seikei_turn(90, 80), 10);
    EXPECT_DOUBLE_EQ(durira::seikei_turn(0, 270), 90);
    EXPECT_DOUBLE_EQ(durira::seikei_turn(0, 90), 90);
}

TEST(SeikeiGeometry, SlantedSidesOfARectangleMeetAtRightAngles)
{
    // The main line along x; a side 5 degrees off the normal and a top
    // side 3 degrees off the main line, turned about their middles.
    const double main = durira::seikei_angle({0, 0}, {1000, 0});
    const durira::SeikeiTurned right =
        durira::seikei_turned_side({1000, 0}, {1000 + 600 * std::tan(5 * kSeikeiTestPi / 180), 600}, durira::kSeikeiPerpendicular, main);
    EXPECT_NEAR(right.end.x, right.middle.x, 1e-9);
    const durira::SeikeiTurned top =
        durira::seikei_turned_side({1050, 600}, {0, 600 + 1050 * std::tan(3 * kSeikeiTestPi / 180)}, durira::kSeikeiParallel, main);
    EXPECT_NEAR(top.end.y, top.middle.y, 1e-9);
    Vec corner;
    ASSERT_TRUE(durira::line_intersection(right.middle, right.end, top.middle, top.end, corner));
    EXPECT_NEAR(corner.x, right.middle.x, 1e-9);
    EXPECT_NEAR(corner.y, top.middle.y, 1e-9);
    // An oblique side keeps its direction; two parallel sides meet nowhere.
    const durira::SeikeiTurned oblique = durira::seikei_turned_side({0, 0}, {100, 50}, durira::kSeikeiOblique, main);
    EXPECT_NEAR(oblique.end.x, 100, 1e-9);
    EXPECT_NEAR(oblique.end.y, 50, 1e-9);
    EXPECT_FALSE(durira::line_intersection({0, 0}, {100, 50}, {0, 10}, {200, 110}, corner));
}

}  // namespace
