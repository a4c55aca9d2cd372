/*
 * Checks the grid through the pixels it leaves on the session's view and the pitch and mesh values
 * it stores in the host state, then checks how switching the grid replaces a spacing and a scale
 * it cannot use.
 */
#include "main/host/view/grid_display.h"

#include <gtest/gtest.h>

#include "main/host/input/scripted_session_fixture.h"

namespace {

using Grid = host_test::SessionTest;

TEST_F(Grid, DotsAreMoreThanTenPixelsApart)
{
    z->plot_scale = 0.001;
    z->header_values[2] = z->header_values[3] = 0;  // grid origin
    z->header_values[4] = z->header_values[5] = 1;  // spacing 1 mm
    z->back_color = 0;
    x->MESH_COLOR = 0x00FFFF;
    x->mesh_size = 1;
    // Ten pixels span 35 mm (3500 stored units a pixel).
    host_set_view_window(z, 0, 0, 639 * 3500.0, 479 * 3500.0, 0);
    s.view().fill(0);
    EXPECT_EQ(host_draw_grid(1, nullptr), 1);
    // Ten pixels are 35000 units, or 35 mm at scale 0.001, so of the multiples of 1 mm, 36 is the
    // first beyond that.
    EXPECT_DOUBLE_EQ(x->grid_pitch[0], 36);
    EXPECT_DOUBLE_EQ(x->grid_pitch[1], 36);
    EXPECT_EQ(s.view().get_pixel(0, 0), 0x00FFFFu);
    EXPECT_EQ(s.view().get_pixel(5, 0), 0u);
    EXPECT_EQ(s.view().get_pixel(10, 10), 0x00FFFFu);  // 36000 / 3500 = 10.3 pixels
    // Erasing draws the same dots in the background colour.
    host_draw_grid(0, nullptr);
    EXPECT_EQ(s.view().get_pixel(10, 10), 0u);
    EXPECT_EQ(x->mesh_size_in_use, 1);
}

TEST_F(Grid, ToggleAndUnusableSpacings)
{
    z->header_values[4] = 0;
    z->plot_scale = -1;
    host_toggle_grid();
    EXPECT_EQ(x->grid_on, 1);
    // The zero spacing becomes 1 and the negative scale 0.001, written back into the drawing.
    EXPECT_EQ(z->header_values[4], 1);
    EXPECT_EQ(z->plot_scale, 0.001);
    host_toggle_grid();
    EXPECT_EQ(x->grid_on, 0);
}

}  // namespace
