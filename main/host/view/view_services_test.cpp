/*
 * Drives the view services through a scripted session and checks the window, the history and the
 * prompts they leave behind. The fixture puts a counter in place of the repaint hook, so most
 * tests see that a repaint was asked for without painting anything. History recording still runs,
 * because host_redraw_view does it after the hook. One test removes the hook to look at real
 * pixels.
 */
#include "main/host/view/view_services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "main/drawlib/primitives/primitive_write.h"
#include "main/host/state/host_texts.h"
#include "main/host/input/scripted_session_fixture.h"

namespace {

struct ViewServicesSeen {
    int redraws = 0;
    std::vector<std::string> prompts;
};
// Global because the hooks are lambdas without captures and can reach only static or global data.
ViewServicesSeen g_view_services_seen;

class View : public host_test::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        // Reset for each test, or the counts of one would carry over into the next.
        g_view_services_seen = ViewServicesSeen{};
        host_neighbours().view_redraw_all = [] { ++g_view_services_seen.redraws; };
    }
    // A window of the view's size with its left edge at k * 1000.
    void window(int k) { host_set_view_window(z, k * 1000, 0, k * 1000 + 639, 479, 0); }
    int left(int entry) const { return x->view_history_x1[entry]; }
};

TEST_F(View, ElevenRecordingsDropTheOldest)
{
    // Eleven windows go into ten entries, so the last push wraps onto the entry that held the
    // first, left edge 1000.
    for (int k = 1; k <= 11; ++k) {
        window(k);
        host_redraw_view();
    }
    std::vector<int> lefts;
    for (int i = 0; i < 10; ++i) lefts.push_back(left(i));
    EXPECT_EQ(std::count(lefts.begin(), lefts.end(), 1000), 0);  // the first is gone
    const int newest = x->view_history_index;
    EXPECT_EQ(left(newest), 11000);
    // Nine steps back from 11000 pass through the other entries and end at the oldest one left,
    // 2000.
    for (int step = 1; step <= 9; ++step) host_step_view_history(-1);
    EXPECT_NEAR(z->dwxmin, 2000, 1);
    host_step_view_history(-1);  // the tenth step back wraps round to the newest
    EXPECT_EQ(x->view_history_index, newest);
    EXPECT_NEAR(z->dwxmin, 11000, 1);
    // Steps repaint without recording.
    EXPECT_EQ(left(newest), 11000);
    EXPECT_EQ(x->view_history_stepping, 0);
}

TEST_F(View, ARepaintOfTheSameWindowRecordsNothing)
{
    window(3);
    host_redraw_view();
    const int index = x->view_history_index;
    // The window equals the current entry, so the push returns before the index moves, though the
    // repaint itself is still counted.
    host_redraw_view();
    EXPECT_EQ(x->view_history_index, index);
    EXPECT_EQ(g_view_services_seen.redraws, 2);
}

TEST_F(View, TheHistoryButtonStepsBackOnTheLeftAndForwardOnTheRight)
{
    for (int k = 1; k <= 3; ++k) {
        window(k);
        host_redraw_view();
    }
    const int newest = x->view_history_index;
    x->input_result = 1;
    host_view_history_by_button();
    // Adding 9 modulo 10 is one step back in the ring without going negative: 0 becomes 9 and 3
    // becomes 2.
    EXPECT_EQ(x->view_history_index, (newest + 9) % 10);
    EXPECT_EQ(x->popup_bar->shown, 1);
    x->input_result = 2;
    host_view_history_by_button();
    EXPECT_EQ(x->view_history_index, newest);
    EXPECT_NEAR(z->dwxmin, 3000, 1);
}

TEST_F(View, FittingAnEmptyDrawing)
{
    z->plot_scale = 0.001;
    x->setbl[12] = 1.1;
    host_fit_view_to_drawing();
    // The square of half-size 1.1 x 50000 / 0.001 fills the height.
    EXPECT_NEAR(z->dwymin, -55e6, 1e3);
    EXPECT_NEAR(z->dwymax, 55e6, 1e3);
    EXPECT_NEAR(z->dwxmin + z->dwxmax, 0, 1e3);
    EXPECT_EQ(g_view_services_seen.redraws, 0);  // nothing repainted here
}

TEST_F(View, TheFitMarginIsKeptWithin1And2)
{
    // The kept margin is written back to the setting, so the clamped value can be read there: 0.5
    // rises to 1, 3 drops to 2, and 1.5 passes unchanged.
    for (auto [given, kept] : {std::pair{0.5, 1.0}, std::pair{3.0, 2.0}, std::pair{1.5, 1.5}}) {
        x->setbl[12] = given;
        host_fit_view_to_drawing();
        EXPECT_EQ(x->setbl[12], kept);
    }
}

TEST_F(View, FittingADrawingCentresItsExtents)
{
    // The extents are ten times 639 x 479, the proportions of the view, so with margin 1 the
    // fitted window adds no border at the left or right.
    xtov_line_set(z, 0, 0, 0, 6390, 4790);
    x->setbl[12] = 1.0;
    host_view_whole_drawing();
    EXPECT_NEAR(z->dwxmin, 0, 2);
    EXPECT_NEAR(z->dwxmax, 6390, 2);
    EXPECT_EQ(g_view_services_seen.redraws, 1);
}

TEST_F(View, TheZoomBoxIsTheSameWhateverTheDragDirection)
{
    s.click(100, 50).click(300, 200);
    host_zoom_by_box();
    const double a[4] = {z->dwxmin, z->dwymin, z->dwxmax, z->dwymax};
    // The first zoom changed the window. It is put back so that the same pixels stand for the same
    // world points in the second drag.
    window(0);
    s.click(300, 200).click(100, 50);
    host_zoom_by_box();
    EXPECT_DOUBLE_EQ(z->dwxmin, a[0]);
    EXPECT_DOUBLE_EQ(z->dwymin, a[1]);
    EXPECT_DOUBLE_EQ(z->dwxmax, a[2]);
    EXPECT_DOUBLE_EQ(z->dwymax, a[3]);
    // At one unit a pixel the corners (100, 50) and (300, 200) have their centre at (200, 125).
    EXPECT_NEAR((a[1] + a[3]) / 2, 125, 1);
    EXPECT_NEAR((a[0] + a[2]) / 2, 200, 1);
    // One repaint for each of the two zooms.
    EXPECT_EQ(g_view_services_seen.redraws, 2);
}

TEST_F(View, TheZoomBoxCancelledAtTheFirstCornerChangesNothing)
{
    window(0);
    x->click_x = 7;
    x->click_y = 8;
    s.right_click(30, 40);
    host_zoom_by_box();
    EXPECT_EQ(z->dwxmin, 0);
    EXPECT_EQ(g_view_services_seen.redraws, 0);
    EXPECT_EQ(x->input_result, 2);
}

TEST_F(View, ARightClickAtTheSecondCornerAsksForTheFirstAgain)
{
    // The right click drops the corner at (10, 10), and the next two clicks form the box. Its
    // centre is therefore x = 200 and its anchor 100, not 10.
    s.click(10, 10).right_click(20, 20).click(100, 50).click(300, 200);
    host_zoom_by_box();
    EXPECT_NEAR((z->dwxmin + z->dwxmax) / 2, 200, 1);
    EXPECT_DOUBLE_EQ(x->zoom_anchor_x, 100);
}

TEST_F(View, ALockedDrawingIsNotRepainted)
{
    // A lock of 1 stops host_redraw_view before the hook, leaving only the warning sound.
    x->drawing_locked = 1;
    host_redraw_view();
    EXPECT_EQ(warnings(), 1);
    EXPECT_EQ(g_view_services_seen.redraws, 0);
    x->drawing_locked = 2;  // the whole-drawing view refuses any lock
    host_view_whole_drawing();
    EXPECT_EQ(warnings(), 2);
}

TEST_F(View, PaintingTheDrawingIntoTheView)
{
    // With the hook empty, host_redraw_view falls back to host_paint_drawing_view.
    host_neighbours().view_redraw_all = nullptr;  // the host's own painting
    z->back_color = 0xFFFFFF;
    // The view starts black, so a white pixel at (5, 5) afterwards can only come from the clear
    // with the back colour.
    s.view().fill(0);
    xtov_line_set_d(z, nullptr, 0, 1, 1, 2, 1, 10, 100, 300, 100, 0);
    host_redraw_view();
    int ink = 0;
    // The line runs from x = 10 to 300 on row 100, about 290 pixels. The limit of 250 leaves some
    // room for how its ends and pixels are drawn.
    for (int px = 0; px < 400; ++px) ink += s.view().get_pixel(px, 100) != 0xFFFFFF;
    EXPECT_GT(ink, 250);
    EXPECT_EQ(s.view().get_pixel(5, 5), 0xFFFFFFu);  // the background
}

TEST_F(View, TheAttributesOfAPickedPrimitive)
{
    // Static so that the lambda below can read it without a capture, and so that the second half
    // of the test can point it at another primitive.
    static int picked = -1;
    picked = xtov_set_arc(z, nullptr, 0, 0, 100, 100, 50, 0, 360, 7, 12, 4, 2);
    // The prompt is expected to show 3, the low byte of this word.
    z->slot_array[6][picked] = 0x0203;
    host_xproc()->snap_pick_any = [] {
        host_xval()->last_written = picked;
        return picked;
    };
    // Stands in for the wait: it stores the prompt as it is at that moment and answers with input
    // 1 so that the command goes on.
    host_xproc()->prompt_wait_current = [] {
        g_view_services_seen.prompts.push_back(host_xval()->prompt_text);
        host_xval()->input_result = 1;
        return 1;
    };
    xval_set_text(x->prompt_text, "kept");
    s.click(100, 50);
    host_show_primitive_attributes();
    ASSERT_EQ(g_view_services_seen.prompts.size(), 1u);
    EXPECT_EQ(g_view_services_seen.prompts[0], host_text("/ﾚｲﾔ   7/ｸﾞﾙｰﾌﾟ    12/ｶﾗｰ 4/ｽﾀｲﾙ 2/PaintCode 3"));
    // The picked primitive's layer, group, colour and style have become the active ones.
    EXPECT_EQ(z->active_layer, 7);
    EXPECT_EQ(z->active_group, 12);
    EXPECT_EQ(z->active_color, 4);
    EXPECT_EQ(z->active_style, 2);

    // A line with the same word 6 shows no paint code.
    picked = xtov_line_set_d(z, nullptr, 0, 8, 1, 3, 1, 0, 0, 10, 0x0203, 0);
    s.click(100, 50);
    host_show_primitive_attributes();
    ASSERT_EQ(g_view_services_seen.prompts.size(), 2u);
    EXPECT_EQ(g_view_services_seen.prompts[1], host_text("/ﾚｲﾔ   8/ｸﾞﾙｰﾌﾟ     1/ｶﾗｰ 3/ｽﾀｲﾙ 1"));
}

TEST_F(View, TheZoomToTheRubberBox)
{
    x->rubber_x1 = 1000;
    // The y corners are given in descending order. The box is 639 x 479 units, the same size as
    // the fixture's windows, so its left edge stays at 1000.
    x->rubber_y1 = 479;
    x->rubber_x2 = 1639;
    x->rubber_y2 = 0;
    host_zoom_to_rubber_box();
    EXPECT_NEAR(z->dwxmin, 1000, 1);
    EXPECT_EQ(x->last_window_result, 1);
    // Zooming to the box sets the window only; the repaint is left to the caller.
    EXPECT_EQ(g_view_services_seen.redraws, 0);
}

}  // namespace
