// LINEPAN as a user runs it: clicks on lines jump the view along them, a
// right click right after a jump centres the view, any other right click
// ends.
#include <gtest/gtest.h>

#include "main/drawlib/display/view_window.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "plugins/sheets/durira/durira_test_support.h"

namespace {

using durira_test::DuriraTest;
using plugin_test::seen;

class LinePan : public DuriraTest {
protected:
    void SetUp() override
    {
        DuriraTest::SetUp();
        xtov_line_set(z, 0, 100, 240, 1100, 240);
    }
    // The world point under a pixel of the view, the pixel of a world
    // point, and the world length of 10 pixels.
    double world_x(double px) const { return xtov_fn_gcx(z, px); }
    double pixel_x(double wx) const { return xtov_fn_mcxr(z, wx); }
    double ten_pixels() const { return 10 / z->disp_bscale; }
    double centre_px() const { return (z->dvxmin + z->dvxmax) / 2; }
};

// The click's world point is the host's point for the clicked pixel, so
// the end lands under the click within about a pixel.
constexpr double kPanPixel = 1.5;

TEST_F(LinePan, AClickNearOneEndPutsTheOtherUnderTheCursor)
{
    const std::string before = s.dump();
    const double px = pixel_x(110), step = ten_pixels();
    // Near end A (100, 240): end B comes under the click, 10 pixels on.
    s.click(110, 240).right_click(300, 300);
    run("LINEPAN", "durira.DLL");
    EXPECT_NEAR(world_x(px), 1100 - step, kPanPixel);
    EXPECT_NEAR(ten_pixels(), step, 1e-9);  // the zoom stays
    EXPECT_EQ(s.dump(), before);
    EXPECT_EQ(seen().warnings, 0);
    EXPECT_EQ(seen().hook_draws, 0);
}

TEST_F(LinePan, AClickAtTheMiddleGoesToTheFirstEnd)
{
    const double px = pixel_x(600), step = ten_pixels();
    s.click(600, 240).right_click(300, 300);
    run("LINEPAN", "durira.DLL");
    // The far end is A; it lies 10 pixels beyond the click, towards A.
    EXPECT_NEAR(world_x(px), 100 + step, kPanPixel);
}

TEST_F(LinePan, ARightClickWithoutAMoveCentresTheViewThenASecondEnds)
{
    const double px = pixel_x(110), py = xtov_fn_mcyr(z, 240), step = ten_pixels();
    s.click(110, 240);
    // The pixel of the click, unmoved: the view centres on the point under
    // it; the next right click ends (a click after it would only beep).
    s.input().click_pixel(static_cast<int>(std::lround(px)), static_cast<int>(std::lround(py)), 2);
    s.input().click_pixel(200, 200, 2);
    s.click(300, 300);
    run("LINEPAN", "durira.DLL");
    EXPECT_NEAR(world_x(centre_px()), 1100 - step, 2 * kPanPixel);
    EXPECT_EQ(seen().warnings, 0);
}

TEST_F(LinePan, ARightClickAfterAMoveEndsAtOnce)
{
    const double px = pixel_x(110), step = ten_pixels();
    s.click(110, 240);
    s.input().click_pixel(static_cast<int>(std::lround(px)) + 40, 240, 2);
    s.click(300, 300);
    run("LINEPAN", "durira.DLL");
    EXPECT_NEAR(world_x(px), 1100 - step, kPanPixel);
    EXPECT_EQ(seen().warnings, 0);
}

TEST_F(LinePan, NoLineOrALineWithoutLengthOnlyBeeps)
{
    xtov_line_set_d(z, nullptr, 0, 0, 1, 1, 1, 400, 400, 400, 400, 0);
    const double before = world_x(110);
    s.click(300, 50).click(400, 400).right_click(20, 20);
    run("LINEPAN", "durira.DLL");
    EXPECT_EQ(seen().warnings, 2);
    EXPECT_EQ(world_x(110), before);
}

}  // namespace
