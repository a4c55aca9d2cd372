/*
 * Paints a drawing of two horizontal lines into a 100 x 60 view and judges the pass by the pixels
 * it leaves and the drawing values found afterwards. Each test starts from the fixture's white
 * window, changes the settings it is about, paints and reads the window back. The window is
 * refilled between paints, because a pass without a background colour draws over what is already
 * there.
 */
#include "main/shell/view/paint_with_options.h"

#include <gtest/gtest.h>

#include <vector>

#include "main/drawlib/store/drawlib_test_support.h"
#include "main/shell/view/shell_test_support.h"

namespace {

using shell_test::count_color;

constexpr uint32_t kPaintWithOptionsWhite = 0xFFFFFF;

// Every drawing value the pass replaces, as numbers.
std::vector<double> saved_values(const ZumenRecord* z)
{
    // The fixed order leads from an index in a failed comparison back to its field: 0 to 47 are
    // the pens in threes, 48 to 559 the layers in pairs, then the single values. Index 53 is
    // lock_layer[2], from 48 + 2 x 2 + 1. A value the pass newly replaces must be added here, or
    // the test cannot see it left changed.
    std::vector<double> v;
    for (int k = 0; k < 16; ++k) {
        v.push_back(z->pen_color[k]);
        v.push_back(z->pen_width[k]);
        v.push_back(z->pen_width_mili[k]);
    }
    for (int l = 0; l < 256; ++l) {
        v.push_back(z->disp_layer[l]);
        v.push_back(z->lock_layer[l]);
    }
    for (double d : {double(z->disp_pen_width), double(z->real_draw), double(z->back_color), z->crt_dpi,
                     z->trans_dx, z->trans_dy, z->trans_cx, z->trans_cy, z->trans_sx, z->trans_sy,
                     z->trans_angle, z->trans_sin, z->trans_cos, double(z->arc_polyline_sw),
                     double(z->last_win_dot_sw), double(z->paint_flame_sw),
                     double(z->disp_moji_max_size), double(z->lf_height_type), double(z->ext_pen_sw),
                     double(z->ext_pen_endcap), double(z->ext_pen_join), double(z->layer_order_paint),
                     double(z->layer_order_up), double(z->text_orgin_disp_sw),
                     double(z->link_line_disp_sw), double(z->disp_mode)})
        v.push_back(d);
    return v;
}

struct PaintTest : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(host.ok);
        host.window().fill(kPaintWithOptionsWhite);
        ZumenRecord* z = host.z();
        // One world unit is one pixel in this view, so these coordinates are also the pixels the
        // tests read.
        drawlib_test::line(z, 10, 10, 90, 10, 1, 1, 2);  // layer 1, red
        drawlib_test::line(z, 10, 30, 90, 30, 2, 1, 2);  // layer 2
        z->print_pen_color[2] = 0x00FF00;
    }
    shell_test::ViewHost host{100, 60};
};

TEST_F(PaintTest, EveryValueItReplacesIsPutBack)
{
    ZumenRecord* z = host.z();
    Xval* x = host.x();
    for (int k = 0; k < 16; ++k) {
        z->pen_width[k] = k % 3;               // some below 1
        z->pen_width_mili[k] = k % 3 - 1.0;    // some 0 or less
    }
    z->lock_layer[2] = 1;
    z->disp_layer[7] = 0;
    z->disp_pen_width = 1;
    z->real_draw = 0;
    z->back_color = 0x123456;
    z->crt_dpi = 77;
    z->trans_dx = 1, z->trans_dy = 2, z->trans_cx = 3, z->trans_cy = 4;
    // Sine 8 and cosine 9 do not belong to angle 7, so both must be saved themselves; working them
    // out again from the angle would give other numbers.
    z->trans_sx = 5, z->trans_sy = 6, z->trans_angle = 7, z->trans_sin = 8, z->trans_cos = 9;
    z->arc_polyline_sw = 1;
    z->text_orgin_disp_sw = 1;
    z->link_line_disp_sw = 1;
    z->layer_order_up = 1;
    x->print_lock_sw = 2;
    x->arc_by_line = 0;
    x->ext_pen_sw = 1;
    const std::vector<double> before = saved_values(z);
    EXPECT_EQ(paint_drawing_with_options(nullptr, nullptr, 0, 0, 0, 1, 1, 0, 0, 0, -1), 1);
    EXPECT_EQ(saved_values(z), before);
    // The cached pens made for the pass are gone.
    for (auto& row : z->pen_cache)
        for (void* pen : row) EXPECT_EQ(pen, nullptr);
}

TEST_F(PaintTest, LinesTakeThePrintColoursAndLockedLayersFollowTheSetting)
{
    ZumenRecord* z = host.z();
    Xval* x = host.x();
    z->lock_layer[2] = 1;
    const struct {
        int lock_setting;
        bool locked_drawn;
    } cases[] = {{0, false}, {1, true}, {2, true}};
    for (const auto& c : cases) {
        x->print_lock_sw = c.lock_setting;
        // Without the refill the second line painted for setting 1 would still be there for
        // setting 2, and that case would pass with nothing drawn.
        host.window().fill(kPaintWithOptionsWhite);
        paint_drawing_with_options(z, nullptr, 0, 0, 0, 1, 1, 0, 0, 0, -1);
        EXPECT_EQ(host.window().get_pixel(50, 10), 0x00FF00u) << c.lock_setting;
        EXPECT_EQ(host.window().get_pixel(50, 30) != kPaintWithOptionsWhite, c.locked_drawn) << c.lock_setting;
        EXPECT_EQ(z->lock_layer[2], 1);
        EXPECT_EQ(z->disp_layer[2], 1);
    }
}

TEST_F(PaintTest, ABackgroundColourFillsTheScreenRectangleFirst)
{
    ZumenRecord* z = host.z();
    // The far edges are filled too: 94 - 5 + 1 = 90 columns and 54 - 5 + 1 = 50 rows. count_color
    // stops before its right and bottom, hence 95 and 55 below.
    z->dvxmin = 5, z->dvymin = 5, z->dvxmax = 94, z->dvymax = 54;
    z->disp_layer[1] = z->disp_layer[2] = 0;  // nothing but the background
    paint_drawing_with_options(z, nullptr, 0, 0, 0, 1, 1, 0, 0, 0, 0xFF0000);
    EXPECT_EQ(count_color(&host.window(), 0xFF0000, 0, 0, 100, 60), 90 * 50);
    EXPECT_EQ(count_color(&host.window(), 0xFF0000, 5, 5, 95, 55), 90 * 50);

    host.window().fill(kPaintWithOptionsWhite);
    EXPECT_EQ(paint_drawing_with_options(z, nullptr, -1, 0, 0, 1, 1, 0, 0, 0, 0xFF0000), 0);
    EXPECT_EQ(count_color(&host.window(), kPaintWithOptionsWhite, 0, 0, 100, 60), 6000);
}

TEST_F(PaintTest, TheTransformMovesScalesAndTurnsAboutTheCentre)
{
    ZumenRecord* z = host.z();
    // The second line already lies on row 30, where the shifted first line has to show up, so its
    // layer is hidden.
    z->disp_layer[2] = 0;
    // Offset (0, 20): the first line lands on y = 30.
    paint_drawing_with_options(z, nullptr, 0, 0, 20, 1, 1, 0, 0, 0, -1);
    EXPECT_EQ(host.window().get_pixel(50, 30), 0x00FF00u);
    EXPECT_EQ(host.window().get_pixel(50, 10), kPaintWithOptionsWhite);
    // Turned 90 degrees about (50, 30): the line stands upright 20 pixels
    // to one side of the centre.
    host.window().fill(kPaintWithOptionsWhite);
    // Seen from the centre the line runs from (-40, -20) to (40, -20). The quarter turn puts it at
    // x = 30 or x = 70, from y = -10 to 70, so about 60 rows of it are in view.
    paint_drawing_with_options(z, nullptr, 0, 0, 0, 1, 1, 90, 50, 30, -1);
    EXPECT_EQ(host.window().get_pixel(50, 10), kPaintWithOptionsWhite);
    const int upright = count_color(&host.window(), 0x00FF00, 28, 0, 33, 60) +
                        count_color(&host.window(), 0x00FF00, 68, 0, 73, 60);
    EXPECT_GT(upright, 50);
}

TEST_F(PaintTest, RepaintAsPrintedPaintsOnWhite)
{
    ZumenRecord* z = host.z();
    // Black first, so the white at (50, 20), between the two lines, can only come from the
    // repaint.
    host.window().fill(0);
    repaint_as_printed(nullptr);
    EXPECT_EQ(host.window().get_pixel(50, 10), 0x00FF00u);
    EXPECT_EQ(host.window().get_pixel(50, 20), kPaintWithOptionsWhite);
    host.x()->drawing_locked = 1;
    host.window().fill(0);
    repaint_as_printed(z);
    EXPECT_EQ(count_color(&host.window(), 0, 0, 0, 100, 60), 6000);
    host.x()->drawing_locked = 0;
}

}  // namespace
