/*
 * Checks trial drawing on a white 100 by 80 view that holds one horizontal line from (10, 10) to
 * (60, 10). Each test draws it moved or scaled and probes pixels where it should then lie, or
 * compares the whole view before and after. The drawing record is checked as well, since its
 * transform and display mode are only borrowed during a call.
 */
#include "main/shell/surface/temp_drawing.h"

#include <gtest/gtest.h>

#include "main/drawlib/store/drawlib_test_support.h"
#include "main/shell/view/shell_test_support.h"

namespace {

using shell_test::pixels_of;

constexpr uint32_t kWhite = 0xFFFFFF;

struct TempDrawingTest : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(host.ok);
        host.window().fill(kWhite);
        index = drawlib_test::line(host.z(), 10, 10, 60, 10, 1, 1, 2);  // colour 2: red
    }
    shell_test::ViewHost host{100, 80};
    int index = -1;
};

TEST_F(TempDrawingTest, ExclusiveOrTwiceLeavesTheViewAndTheTransformAsTheyWere)
{
    ZumenRecord* z = host.z();
    // Values unlike the defaults, so that a transform that was merely reset would not pass for one
    // that was restored.
    z->trans_dx = 3;
    z->trans_sx = 2;
    z->trans_angle = 5;
    const auto before = pixels_of(&host.window());
    EXPECT_EQ(draw_primitive_temp(nullptr, nullptr, 0, 7, 0, 0, 0, 1, 1, 0, 0, 30), 1);
    // The line's y of 10 plus the offset 30 gives 40, while its stored place at y 10 stays blank:
    // the fixture adds the line without drawing it.
    EXPECT_NE(host.window().get_pixel(30, 40), kWhite);  // moved down by 30
    EXPECT_EQ(host.window().get_pixel(30, 10), kWhite);
    EXPECT_EQ(z->trans_dx, 3);
    EXPECT_EQ(z->trans_sx, 2);
    EXPECT_EQ(z->trans_angle, 5);
    draw_primitive_temp(nullptr, nullptr, 0, 7, 0, 0, 0, 1, 1, 0, 0, 30);
    EXPECT_EQ(pixels_of(&host.window()), before);

    // Scaled twice about (10, 10): the line reaches x = 110, beyond the view.
    draw_primitive_temp(nullptr, nullptr, 0, 13, 0, 10, 10, 2, 2, 0, 0, 0);
    // x = 95 lies beyond the line's own end at 60, so only the scaled figure can colour it.
    EXPECT_NE(host.window().get_pixel(95, 10), kWhite);
}

TEST_F(TempDrawingTest, ANegativeFirstIndexDrawsNothing)
{
    const auto before = pixels_of(&host.window());
    EXPECT_EQ(draw_primitive_temp(nullptr, nullptr, -1, 13, 0, 0, 0, 1, 1, 0, 0, 0), 0);
    EXPECT_EQ(pixels_of(&host.window()), before);
}

TEST_F(TempDrawingTest, TheCurrentPrimitiveIsDrawnAtTheTemporaryOffset)
{
    Xval* x = host.x();
    x->last_written = index;
    x->draw_mode_index = 1;  // exclusive or
    x->temp_offset_x = 0;
    x->temp_offset_y = 50;
    const auto before = pixels_of(&host.window());
    draw_current_primitive_temp();
    EXPECT_NE(host.window().get_pixel(30, 60), kWhite);
    draw_current_primitive_temp();
    EXPECT_EQ(pixels_of(&host.window()), before);
}

TEST_F(TempDrawingTest, OnPaperTheTrialIsPaintedAsPrinted)
{
    ZumenRecord* z = host.z();
    host.x()->paper_view = 1;
    z->print_pen_color[2] = 0x00FF00;
    z->disp_mode = 15;
    draw_primitive_temp(nullptr, nullptr, 0, 13, 0, 0, 0, 1, 1, 0, 0, 20);
    // The line uses colour 2, so green here proves that the print colour table was used, at y 10 +
    // 20 = 30.
    EXPECT_EQ(host.window().get_pixel(30, 30), 0x00FF00u);
    EXPECT_EQ(z->disp_mode, 15);
    // The screen colour table must come through the paper painting unchanged.
    EXPECT_EQ(z->pen_color[2], 0x0000FF);
    // Exclusive or is drawn as on the screen even on paper.
    draw_primitive_temp(nullptr, nullptr, 0, 7, 0, 0, 0, 1, 1, 0, 0, 40);
    EXPECT_NE(host.window().get_pixel(30, 50), kWhite);
}

TEST_F(TempDrawingTest, TheValueRegisterChoosesTheDisplayColour)
{
    ZumenRecord* z = host.z();
    Xval* x = host.x();
    // Cleared first, so that the 1 found below must come from the call.
    z->pen_flush_sw = 0;
    x->snap_value = 3;
    apply_display_colour();
    EXPECT_EQ(z->disp_line_color, z->pen_color[3]);
    EXPECT_EQ(z->disp_text_color, z->pen_color[3]);
    EXPECT_EQ(z->pen_flush_sw, 1);
    x->snap_value = 255;
    apply_display_colour();
    EXPECT_EQ(z->disp_line_color, -1);
    EXPECT_EQ(z->disp_text_color, -1);
    x->snap_value = 40;  // no colour of that number
    apply_display_colour();
    // The number 40 is neither 0..15 nor 255, so the call leaves the -1 of the step before in
    // place.
    EXPECT_EQ(z->disp_line_color, -1);
}

}  // namespace
