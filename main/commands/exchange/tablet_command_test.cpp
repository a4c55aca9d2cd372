#include "main/commands/exchange/tablet_command.h"

#include <cmath>
#include <deque>
#include <vector>

#include "main/commands/commands_test_support.h"
#include "main/shell/panels/panel_controls.h"
#include "main/shell/input/input_wait.h"
#include "main/shell/input/view_input.h"
#include "main/shell/view/screen_coordinates.h"
#include "platform/system/message_box.h"
#include "platform/text/cp932.h"
#include "platform/widgets/tablet_context.h"

namespace {

using commands_test::CommandTest;
using commands_test::panel_cell;
using commands_test::sounds;

// Tablet presses that arrive while the command waits at a tablet prompt:
// the script's click there stands for the moment of the press, which goes
// through the tablet context and the view's packet handler as a real one.
struct TabletPress {
    double x, y;
    int button;
};
std::deque<TabletPress>& tablet_presses()
{
    static std::deque<TabletPress> presses;
    return presses;
}
void (*g_tablet_test_get_point)() = nullptr;
void tablet_test_get_point()
{
    g_tablet_test_get_point();
    Xval* x = host_xval();
    const std::string prompt = xval_text(x->prompt_text);
    if (x->input_result != 1 || prompt.rfind(platform::utf8_to_cp932("タブレット"), 0) != 0) return;
    if (tablet_presses().empty()) return;
    const TabletPress p = tablet_presses().front();
    tablet_presses().pop_front();
    if (platform::tablet_deliver_press(p.x, p.y, p.button)) take_tablet_point();
}

class Tablet : public CommandTest {
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        platform::set_message_box_backend(&messages);
        platform::set_tablet_presence(1);
        tablet_presses().clear();
        Xproc* t = host_xproc();
        g_tablet_test_get_point = t->host_get_point;
        t->host_get_point = tablet_test_get_point;
        x->tablet_work = 0;
    }
    void TearDown() override
    {
        view_tablet_close();
        platform::set_tablet_presence(-1);
        platform::set_message_box_backend(nullptr);
        CommandTest::TearDown();
    }
    // The option row of the panel (rows 1..3: modes 0..2), then a left
    // click outside it.
    void choose(int mode)
    {
        const auto cell = panel_cell(9, 5, 1 + mode);
        s.click(cell.x, cell.y).click(500, 400);
    }
    platform::RecordingMessageBox messages;
};

TEST_F(Tablet, CalibratesFromTwoDrawingPointsAndTwoTouches)
{
    choose(2);
    // The drawing runs along x from (100, 100) to (200, 100); the tablet
    // was touched at the same places, turned by 90 degrees, half as far apart.
    s.click(100, 100).click(200, 100).click(5, 5).click(5, 5);
    tablet_presses() = {{1000, 1000, 0}, {1000, 1050, 2}};
    run(30);
    const double* c = z->header_extra;
    EXPECT_NEAR(c[4], 1, 1e-12);  // sine
    EXPECT_NEAR(c[5], 0, 1e-12);  // cosine
    EXPECT_DOUBLE_EQ(c[6], 2);    // drawing units per tablet unit
    EXPECT_DOUBLE_EQ(c[0], 100);
    EXPECT_DOUBLE_EQ(c[1], 100);
    EXPECT_DOUBLE_EQ(c[2], 1000);
    EXPECT_DOUBLE_EQ(c[3], 1000);
    EXPECT_EQ(x->tablet_work, 1);
    // The tablet stays on; the last press's button code was 3.
    EXPECT_EQ(x->tablet_open, 1);
    EXPECT_TRUE(platform::tablet_is_open());
    EXPECT_EQ(x->click_action, 3);

    // Touches become drawing points through the calibration: the second
    // touch is the second drawing point, a touch 20 units left of the first
    // lies 40 units above the first drawing point.
    struct Case {
        double tx, ty, wx, wy;
    } cases[] = {{1000, 1000, 100, 100}, {1000, 1050, 200, 100}, {980, 1000, 100, 140}};
    for (const Case& k : cases) {
        x->tablet_point[0] = k.tx;
        x->tablet_point[1] = k.ty;
        tablet_point_to_world();
        EXPECT_NEAR(x->click_x, k.wx, 1e-9) << k.tx << "," << k.ty;
        EXPECT_NEAR(x->click_y, k.wy, 1e-9) << k.tx << "," << k.ty;
    }
}

TEST_F(Tablet, CoincidingTouchesAreAskedAgain)
{
    choose(2);
    s.click(0, 0).click(0, 300).click(5, 5).click(5, 5).click(5, 5);
    tablet_presses() = {{10, 10, 0}, {10, 10, 0}, {10, 110, 1}};
    run(30);
    EXPECT_EQ(sounds().warnings, 1);
    EXPECT_DOUBLE_EQ(z->header_extra[6], 3);
    EXPECT_NEAR(z->header_extra[5], 1, 1e-12);  // not turned
    EXPECT_EQ(x->tablet_work, 1);
}

TEST_F(Tablet, MouseClicksAtATabletPromptDoNotCount)
{
    choose(2);
    // The first click at "タブレット第一点" comes with no press: asked again.
    s.click(0, 0).click(0, 300).click(5, 5).click(5, 5).click(5, 5);
    tablet_presses() = {};
    run(30);
    EXPECT_EQ(z->header_extra[6], 0);
    EXPECT_NE(x->tablet_work, 1);
}

TEST_F(Tablet, TheSwitchOpensAndClosesTheTablet)
{
    // Calibrated before: "古い設定で使う" opens the context.
    z->header_extra[6] = 1;
    z->header_extra[5] = 1;
    choose(1);
    run(30);
    EXPECT_EQ(x->tablet_work, 1);
    EXPECT_EQ(x->tablet_open, 1);
    ASSERT_TRUE(platform::tablet_is_open());
    // A press is posted with its button code (1 .. 4).
    ASSERT_TRUE(platform::tablet_deliver_press(12.5, 40, 3));
    ASSERT_EQ(take_tablet_point(), 1);
    EXPECT_EQ(x->tablet_input, 1);
    EXPECT_DOUBLE_EQ(x->tablet_point[0], 12.5);
    EXPECT_DOUBLE_EQ(x->tablet_point[1], 40);
    EXPECT_EQ(x->click_action, 4);
    // The view's deactivation disables it, activation enables it again.
    view_tablet_activate(false);
    EXPECT_FALSE(platform::tablet_deliver_press(1, 1, 0));
    view_tablet_activate(true);

    // "使わない" closes it: presses reach nothing.
    choose(0);
    run(30);
    EXPECT_EQ(x->tablet_work, 0);
    EXPECT_EQ(x->tablet_open, 0);
    EXPECT_FALSE(platform::tablet_is_open());
    EXPECT_FALSE(platform::tablet_deliver_press(1, 1, 0));
    EXPECT_EQ(take_tablet_point(), 0);
    // The drawing keeps its calibration.
    EXPECT_DOUBLE_EQ(z->header_extra[6], 1);
}

TEST_F(Tablet, AnUncalibratedDrawingStartsWithCalibrating)
{
    x->tablet_work = 1;
    z->header_extra[6] = 0;
    s.right_click();
    run(30);
    EXPECT_EQ(x->tablet_work, 2);
    // "古い設定で使う" is greyed: a click on it changes nothing.
    x->tablet_work = 0;
    const auto old = panel_cell(9, 5, 2);
    s.click(old.x, old.y).right_click();
    run(30);
    EXPECT_EQ(x->tablet_work, 0);
}

TEST_F(Tablet, WithoutATabletTheMessageShowsAndThePanelStays)
{
    platform::set_tablet_presence(0);
    choose(2);
    s.right_click();
    run(30);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              platform::utf8_to_cp932("ウィンドウズに「ウィンタブ」が\nインストールされていないか\n機能していません。"));
    EXPECT_EQ(messages.shown[0].caption, platform::utf8_to_cp932("警告"));
    EXPECT_EQ(sounds().warnings, 1);
    EXPECT_EQ(x->tablet_open, 0);
    EXPECT_EQ(z->header_extra[6], 0);
}

// Which of the panel's keys 100 ("古い設定で使う"), 101 (the standard
// layout) and 102 (the custom layout) had a live control at each wait.
struct TabletPanelLive {
    bool old_calibration, standard, custom;
};
std::vector<TabletPanelLive>& tablet_panel_polls()
{
    static std::vector<TabletPanelLive> polls;
    return polls;
}
int (*g_tablet_panel_poll_kept)() = nullptr;
int tablet_watch_panel_poll()
{
    tablet_panel_polls().push_back({panel_find_control(100, 1) != nullptr, panel_find_control(101, 1) != nullptr,
                                    panel_find_control(102, 1) != nullptr});
    return g_tablet_panel_poll_kept();
}

TEST_F(Tablet, TheLayoutChoiceGreysTheOtherLayout)
{
    Xproc* t = host_xproc();
    g_tablet_panel_poll_kept = t->panel_poll;
    t->panel_poll = &tablet_watch_panel_poll;
    tablet_panel_polls().clear();
    const auto custom = panel_cell(9, 10, 4);  // "カスタム"
    s.click(custom.x, custom.y).right_click();
    run(30);
    t->panel_poll = g_tablet_panel_poll_kept;
    ASSERT_EQ(tablet_panel_polls().size(), 2u);
    // Never calibrated: "古い設定で使う" greyed; the standard layout first.
    EXPECT_FALSE(tablet_panel_polls()[0].old_calibration);
    EXPECT_TRUE(tablet_panel_polls()[0].standard);
    EXPECT_FALSE(tablet_panel_polls()[0].custom);
    EXPECT_FALSE(tablet_panel_polls()[1].standard);
    EXPECT_TRUE(tablet_panel_polls()[1].custom);
}

}  // namespace
