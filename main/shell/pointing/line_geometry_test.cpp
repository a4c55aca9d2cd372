/*
 * Checks the line computations through the host state's registers, and beside them the small
 * services for angles, wrapping steps, type words and modifier keys. The fixture starts a
 * temporary installation for each of its tests, and set loads the four points that the state
 * functions read. Tables of cases keep input and expected result together. Computed crossings and
 * projections are compared with a tolerance.
 */
#include "main/shell/pointing/line_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "main/host/input/input_source.h"
#include "main/host/state/host_state.h"
#include "main/host/state/host_test_support.h"
#include "main/shell/prompts/small_host_services.h"

namespace {

class LineRegisters : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so x is not used while null.
        ASSERT_EQ(install.start(), 1);
        x = host_xval();
    }
    void set(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4)
    {
        x->rubber_x1 = x1;
        x->rubber_y1 = y1;
        x->rubber_x2 = x2;
        x->rubber_y2 = y2;
        x->line2_start[0] = x3;
        x->line2_start[1] = y3;
        x->line2_end[0] = x4;
        x->line2_end[1] = y4;
    }
    host_test::TempInstall install;
    Xval* x = nullptr;
};

TEST_F(LineRegisters, SegmentsCrossOnlyThroughEachOther)
{
    struct Case {
        const char* what;
        double p[8];
        int cross;
    } cases[] = {
        {"horizontal touched by a vertical", {0, 0, 10, 0, 5, -5, 5, 0}, 1},
        {"vertical touched by a horizontal", {5, -5, 5, 0, 0, 0, 10, 0}, 1},
        {"horizontal and vertical apart", {0, 0, 10, 0, 11, -5, 11, 5}, 0},
        {"ends touching", {0, 0, 10, 10, 10, 10, 20, 0}, 0},
        {"collinear overlap", {0, 0, 10, 10, 5, 5, 15, 15}, 0},
        {"the same segment", {0, 0, 10, 10, 0, 0, 10, 10}, 0},
        {"the same segment reversed", {0, 0, 10, 10, 10, 10, 0, 0}, 0},
        {"a plain crossing", {0, 0, 10, 10, 0, 10, 10, 0}, 1},
        {"an end on the other segment", {0, 0, 10, 10, 5, 5, 10, 0}, 0},
    };
    // The first three cases take the axis-parallel path, where touching is enough; the others
    // reach the check for equal segments or the sign test, where only a true crossing gives 1.
    for (const Case& c : cases) {
        set(c.p[0], c.p[1], c.p[2], c.p[3], c.p[4], c.p[5], c.p[6], c.p[7]);
        EXPECT_EQ(state_segments_cross(), c.cross) << c.what;
    }
}

TEST_F(LineRegisters, CrossingCoordinatesAndParallels)
{
    // A vertical and a horizontal line.
    set(0, 0, 0, 10, -5, 3, 5, 3);
    // Axis-parallel lines return one of the given coordinates without a division, so the
    // comparison can be exact.
    EXPECT_EQ(state_lines_cross_x(), 0.0);
    EXPECT_EQ(state_lines_cross_y(), 3.0);
    // Two slanted lines crossing at (2, 4).
    set(0, 0, 1, 2, 0, 6, 1, 5);
    EXPECT_NEAR(state_lines_cross_x(), 2.0, 1e-12);
    EXPECT_NEAR(state_lines_cross_y(), 4.0, 1e-12);
    EXPECT_EQ(state_lines_parallel(), 0);
    // Parallel lines give 0.0 and are told apart by the threshold of the
    // cross product.
    EXPECT_EQ(line_cross_coord(0, 0, 1, 1, 0, 1, 1, 2), 0.0);
    set(0, 0, 1000, 0, 0, 5, 1000, 5.0009);
    EXPECT_EQ(state_lines_parallel(), 1);
    set(0, 0, 1000, 0, 0, 5, 1000, 6);
    EXPECT_EQ(state_lines_parallel(), 0);
}

TEST_F(LineRegisters, ProjectionsOntoALine)
{
    struct Case {
        double px, py, xa, ya, xb, yb;
        int result;
        double ox, oy;
    } cases[] = {
        {3, 7, 5, 0, 5, 10, 1, 5, 7},          // vertical: keeps y
        {3, 7, 0, 2, 10, 2, 1, 3, 2},          // horizontal: keeps x
        {0, 10, 0, 0, 10, 10, 1, 5, 5},        // slanted: the foot
        {4, 4, 1, 1, 1.0005, 1.0005, 0, 1, 1}, // too short: the first end
    };
    for (const Case& c : cases) {
        // Start values that no case expects, so an output left unwritten shows up.
        double ox = -1, oy = -1;
        EXPECT_EQ(project_point_on_line(c.px, c.py, c.xa, c.ya, c.xb, c.yb, &ox, &oy), c.result);
        EXPECT_NEAR(ox, c.ox, 1e-9);
        EXPECT_NEAR(oy, c.oy, 1e-9);
    }
    set(0, 0, 10, 10, 0, 0, 0, 0);
    // P1-P2 is the diagonal, so (0, 10) must come back as (5, 5) in the very fields it was read
    // from.
    x->snap_x = 0;
    x->snap_y = 10;
    project_point_on_rubber_line();
    EXPECT_NEAR(x->snap_x, 5, 1e-9);
    EXPECT_NEAR(x->snap_y, 5, 1e-9);
}

TEST_F(LineRegisters, DirectionAngle)
{
    struct Case {
        double dx, dy, angle;
    } cases[] = {{0, -1, 3 * M_PI / 2}, {0, 0, 0}, {1, 0, 0}, {-1, 0, M_PI}, {1, 1, M_PI / 4}};
    for (const Case& c : cases) {
        x->work_point[0] = c.dx;
        x->work_point[1] = c.dy;
        // The direction (0, -1) is expected as 3/2 pi, not as a negative angle, and a zero vector
        // as 0. The state must hold the same angle as the return value.
        EXPECT_NEAR(rubber_band_angle(), c.angle, 1e-12);
        EXPECT_NEAR(x->rubber_angle, c.angle, 1e-12);
    }
}

TEST(SmallServices, StepsWrapAndTypeWordsPack)
{
    // Step 1 goes up and wraps from 5 to 1, step 2 goes down and wraps from 1 to 5; a fraction
    // such as 1.49 acts like 1.
    EXPECT_EQ(wrap_step_int(5, 1, 1, 5), 1);
    EXPECT_EQ(wrap_step_int(1, 2, 1, 5), 5);
    EXPECT_EQ(wrap_step_int(3, 0, 1, 5), 3);
    EXPECT_EQ(wrap_step_int(3, -0.5, 1, 5), 2);
    EXPECT_EQ(wrap_step_int(3, 1.49, 1, 5), 4);
    EXPECT_EQ(make_type_word(2, 7), 0x207);
    EXPECT_EQ(type_word_kind(0x207), 2);
    EXPECT_EQ(type_word_layer(0x207), 7);
    // Only bits 8 to 15 are the kind, so 0x12F03 gives 0x2F. Building a word drops the higher bits
    // too: kind 0x1000002 becomes 2.
    EXPECT_EQ(type_word_kind(0x12F03), 0x2F);
    EXPECT_EQ(make_type_word(0x1000002, 1), 0x201);
    int v = 0;
    EXPECT_EQ(identity_ptr(&v), &v);
}

TEST(SmallServices, ModifierKeysAsBits)
{
    host_pointer_state() = HostPointerState{};
    platform::test_keys_set_down(platform::VKEY_CONTROL, true);
    platform::test_keys_set_down(platform::VKEY_ESCAPE, true);
    // Control and Escape make 10; Menu and Shift add the remaining 5 to reach 15.
    EXPECT_EQ(get_modifier_keys(), 10);
    platform::test_keys_set_down(platform::VKEY_MENU, true);
    platform::test_keys_set_down(platform::VKEY_SHIFT, true);
    EXPECT_EQ(get_modifier_keys(), 15);
    platform::clear_key_state_source();
    EXPECT_EQ(get_modifier_keys(), 0);
}

}  // namespace
