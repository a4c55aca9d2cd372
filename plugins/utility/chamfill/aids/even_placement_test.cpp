// The counts and positions of FIGDIV, apart from a host.
#include <gtest/gtest.h>

#include <vector>

#include "plugins/utility/chamfill/aids/even_placement.h"

namespace {

using chamfill::EvenCount;

// Runs both ways of counting through one table. The limit applies to copies: 1000002 positions
// with both ends off make exactly 1000000 copies and pass, while 1000001 with both ends on are
// refused. The tiny interval gives about 1e303 steps, still finite, so it is the copy limit that
// refuses it and not the check for infinity.
TEST(EvenPlacement, CountsByNumberAndByInterval)
{
    // Far above kEvenPlacementMostCopies, so the smaller of the two limits is the fixed one in the
    // whole table.
    constexpr double kRoom = 1e9;  // no limit from the drawing
    struct Case {
        const char* what;
        bool by_interval;
        double value, distance, unit_factor;
        bool first_on, last_on;
        EvenCount result;
        // Compared only when the result is ok; the 0 in the refused rows is a filler.
        int n;
    } cases[] = {
        {"two", false, 2, 0, 1, true, true, EvenCount::ok, 2},
        {"rounded half away", false, 4.5, 0, 1, true, true, EvenCount::ok, 5},
        {"below two", false, 1.99, 0, 1, true, true, EvenCount::too_small, 0},
        {"negative", false, -3, 0, 1, true, true, EvenCount::too_small, 0},
        {"the largest count", false, 2147483647, 0, 1, true, true, EvenCount::too_many, 0},
        {"a million with both ends off", false, 1000002, 0, 1, false, false, EvenCount::ok, 1000002},
        {"a million and one", false, 1000001, 0, 1, true, true, EvenCount::too_many, 0},
        {"interval 0", true, 0, 1000, 1, true, true, EvenCount::ok, 2},
        {"1000 units at 0.001, interval 0.3", true, 0.3, 1000, 0.001, true, true, EvenCount::ok, 5},
        {"an exact interval", true, 250, 1000, 1, true, true, EvenCount::ok, 5},
        {"one position", true, 1e6, 0.0005, 1, true, true, EvenCount::ok, 1},
        {"a tiny interval", true, 1e-300, 1000, 1, true, true, EvenCount::too_many, 0},
        {"a negative interval", true, -1, 1000, 1, true, true, EvenCount::too_small, 0},
    };
    for (const Case& c : cases) {
        // Set afresh for each case, so a count left by the case before cannot pass for this one's.
        int n = 0;
        const EvenCount got =
            c.by_interval
                ? chamfill::even_count_by_interval(c.distance, c.unit_factor, c.value, c.first_on, c.last_on, kRoom, n)
                : chamfill::even_count_by_number(c.value, c.first_on, c.last_on, kRoom, n);
        EXPECT_EQ(got, c.result) << c.what;
        if (got == EvenCount::ok) {
            EXPECT_EQ(n, c.n) << c.what;
        }
    }
    // The drawing's own room limits the copies too.
    int n = 0;
    // Eleven positions with both ends on need 11 copies, one above the room of 10; without the
    // last end they need 10, which just fits.
    EXPECT_EQ(chamfill::even_count_by_number(11, true, true, 10, n), EvenCount::too_many);
    EXPECT_EQ(chamfill::even_count_by_number(11, true, false, 10, n), EvenCount::ok);
}

// The copies of a placement from (0, 0) to (300, 150).
std::vector<std::pair<double, double>> even_copies(int n, bool first_on, bool last_on)
{
    std::vector<std::pair<double, double>> at;
    for (int i = 0; i < n; ++i) {
        // Skipped positions leave no gap in the result, so the expected lists hold the copies in
        // order from the start point.
        if (!chamfill::even_position_placed(i, n, first_on, last_on)) continue;
        double x = 0, y = 0;
        chamfill::even_position(0, 0, 300, 150, n, i, x, y);
        at.emplace_back(x, y);
    }
    return at;
}

TEST(EvenPlacement, CopiesStandAtEvenStepsWithTheEndsAsAsked)
{
    using At = std::vector<std::pair<double, double>>;
    // Exact comparison of doubles works here because the steps, 100 and 50 for four positions, are
    // whole numbers.
    EXPECT_EQ(even_copies(2, true, true), (At{{0, 0}, {300, 150}}));
    EXPECT_TRUE(even_copies(2, false, false).empty());
    EXPECT_EQ(even_copies(4, true, true), (At{{0, 0}, {100, 50}, {200, 100}, {300, 150}}));
    EXPECT_EQ(even_copies(4, false, true), (At{{100, 50}, {200, 100}, {300, 150}}));
    EXPECT_EQ(even_copies(4, true, false), (At{{0, 0}, {100, 50}, {200, 100}}));
    // A single position stands at the start point, with no division by zero.
    EXPECT_EQ(even_copies(1, true, true), (At{{0, 0}}));
    // A single position is both the first and the last, so it counts as a copy only with both ends
    // on.
    EXPECT_EQ(chamfill::even_placement_copies(1, true, true), 1);
    EXPECT_EQ(chamfill::even_placement_copies(4, false, false), 2);
}

// The angles are measured with y growing downward: a line to y = -10 stands at 90 degrees.
TEST(EvenPlacement, AnglesAndTheShiftHold)
{
    EXPECT_DOUBLE_EQ(chamfill::even_line_angle(0, 0, 10, 0), 0);
    EXPECT_DOUBLE_EQ(chamfill::even_line_angle(0, 0, 0, -10), 90);
    EXPECT_DOUBLE_EQ(chamfill::even_line_angle(0, 0, -10, 0), 180);
    EXPECT_DOUBLE_EQ(chamfill::even_line_angle(5, 5, 5, 5), 0);
    struct Case {
        double x, y, want_x, want_y;
    } cases[] = {
        {110, 30, 110, 10},  // nearer the horizontal
        {30, 110, 10, 110},  // nearer the vertical
        {60, 60, 60, 10},    // a tie keeps the horizontal
        {-90, -20, -90, 10},
    };
    // The start is (10, 10), so (110, 30) has dx 100 and dy 20 and falls back to y = 10. The last
    // row checks that the differences are compared without their signs.
    for (const Case& c : cases) {
        double x = c.x, y = c.y;
        chamfill::even_shift_hold(10, 10, x, y);
        EXPECT_EQ(x, c.want_x);
        EXPECT_EQ(y, c.want_y);
    }
}

}  // namespace
