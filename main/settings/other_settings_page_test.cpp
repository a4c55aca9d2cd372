/*
 * Drives the settings menu through simulated clicks and checks what the page leaves in the
 * settings, the drawing, the pop-up record and the converter's file. Each test scripts its clicks
 * and box answers first and then calls run(96), which consumes them. A script ends with a click
 * outside, because the page's input loop goes on until that or a change of page. Several tests run
 * the menu twice to see that a value survives closing and reopening.
 */
#include "main/settings/settings_pages.h"

#include <sys/stat.h>

#include "main/settings/jwc_options.h"
#include "main/settings/settings_test_support.h"
#include "main/host/state/name_list.h"
#include "main/shell/panels/panel_controls.h"
#include "platform/files/ini_file.h"
#include "platform/files/jw_bridge_options.h"
#include "platform/system/test_support.h"

namespace {

class SettingsMenu : public settings_test::SettingsTest {
protected:
    // The counter is shared by all tests in the process, so it is cleared here. Replacing the zoom
    // function makes a rebuild of the pop-up menu countable.
    void SetUp() override
    {
        SettingsTest::SetUp();
        zooms() = 0;
        host_xproc()->host_set_panel_zoom = [](double) { ++zooms(); };
    }
    // Static, because the lambda stored as a host function captures nothing and so can't reach a
    // member of the fixture.
    static int& zooms()
    {
        static int n = 0;
        return n;
    }
    // A cell of the settings panel (23 rows of 50 columns).
    void click(double column, int row, bool right = false)
    {
        const auto p = commands_test::panel_cell(23, column, row, 0, 0, 50);
        if (right) s.right_click(p.x, p.y);
        else s.click(p.x, p.y);
    }
    // Three pixels in from the far corner of the view, which lies beyond the panel and so makes
    // the page report Outside.
    void click_outside() { s.click(s.view().width() - 3, s.view().height() - 3); }
    // The page tabs stand 12.5 columns apart in row 0, so page(1) clicks at column 14.5.
    void page(int n) { click(2 + 12.5 * n, 0); }
    double c96tag() { return main_setting("C96", "c96tag", -1); }
    // The options file as the converter library finds it when it converts.
    double jwc(const char* key)
    {
        // Loads the file anew at each call, so the checks see what is really on disk. A missing
        // file or key gives -1, which none of the expected values equals.
        platform::IniFile ini;
        if (!ini.load(platform::jw_bridge_options_file())) return -1;
        const std::string* v = ini.find("JWC", key);
        return v != nullptr ? std::atof(v->c_str()) : -1;
    }
};

// The first time on その他設定; a click outside ends the menu and keeps the
// page for the next time.
TEST_F(SettingsMenu, ClickOutsideEndsTheMenuAndRemembersThePage)
{
    click_outside();
    run(96);
    EXPECT_EQ(c96tag(), 3);
    EXPECT_EQ(x->panel_active, 0);
    page(1);
    click_outside();
    run(96);
    EXPECT_EQ(c96tag(), 1);
}

TEST_F(SettingsMenu, SnapDistanceIsKeptNegated)
{
    // The first run changes nothing and proves that the two negations cancel out; the second
    // proves that a new value gets the sign as well.
    x->SEARCH_DIST = -32;
    click_outside();
    run(96);
    EXPECT_EQ(x->SEARCH_DIST, -32);
    click(13, 5);  // the button that sets 16
    click_outside();
    run(96);
    EXPECT_EQ(x->SEARCH_DIST, -16);
}

TEST_F(SettingsMenu, ArcEndSnapOffGivesTheDrawingNinetyDegrees)
{
    // The angle in x stays 30 through the first run although the drawing gets 90, which is why
    // switching on again brings 30 back without entering it.
    x->arc_snap_angle_sw = 0;
    x->arc_snap_angle_deg = 30;
    z->arc_snap_angle_deg = 30;
    click_outside();
    run(96);
    EXPECT_EQ(z->arc_snap_angle_deg, 90);
    x->arc_snap_angle_sw = 1;
    click_outside();
    run(96);
    EXPECT_EQ(z->arc_snap_angle_deg, 30);
}

TEST_F(SettingsMenu, PaperB5GoesToTheConverterOptionsTheConverterReads)
{
    struct stat before {};
    // Noted beforehand, since a file that was already in the shared folder would make the later
    // check fail without the page having written it.
    const bool shared_existed = ::stat("/tmp/Jwbridge32.INI", &before) == 0;
    // From A1 (code 2) down through Free to B9 and on to B5 (code 16).
    for (int i = 0; i < 7; ++i) click(3, 17, true);
    click_outside();
    run(96);
    EXPECT_EQ(jwc("m_paper_code"), 16);
    EXPECT_EQ(jwc("m_paper_size"), 257);
    EXPECT_EQ(jwc("m_hojyo_line"), 1);
    if (!shared_existed) {
        EXPECT_FALSE(platform::file_exists("/tmp/Jwbridge32.INI"));
    }
    // Free keeps the size the file holds.
    for (int i = 0; i < 5; ++i) click(3, 17);  // 16 -> 20 -> 0
    click_outside();
    run(96);
    EXPECT_EQ(jwc("m_paper_code"), 0);
    EXPECT_EQ(jwc("m_paper_size"), 257);
}

TEST_F(SettingsMenu, DirectionLabelClickedTwiceRestoresTheDirection)
{
    // Column 22 of row 17 lies on the label, not on the two choices, so this reaches the branch
    // that flips the value.
    x->layer_junn_disp_direction = 0;
    click(22, 17);
    click_outside();
    run(96);
    EXPECT_EQ(x->layer_junn_disp_direction, 1);
    EXPECT_EQ(z->layer_order_up, 1);
    click(22, 17);
    click(22, 17);
    click_outside();
    run(96);
    EXPECT_EQ(x->layer_junn_disp_direction, 1);
}

TEST_F(SettingsMenu, PopupIsRebuiltOnlyWhenItsColumnsChange)
{
    ASSERT_NE(x->popup_bar, nullptr);
    x->popup_bar->page_count = 12;
    x->popup_bar->extend_show_page = 2;
    x->popup_bar->extend_size = 2;
    x->popup_bar->extend_on = 1;
    // Answers the entry box opened by the click on the number. The page counts from 1, so 5 is
    // stored as 4, and the menu is not rebuilt for it.
    boxes.queue("5");
    click(16, 13);  // the shown page
    click_outside();
    run(96);
    EXPECT_EQ(x->popup_bar->extend_show_page, 4);
    EXPECT_EQ(zooms(), 0);
    boxes.queue("3");
    click(10, 14);  // the columns
    click_outside();
    run(96);
    EXPECT_EQ(x->popup_bar->extend_size, 3);
    EXPECT_EQ(zooms(), 1);
}

TEST_F(SettingsMenu, ClearingTheAdditionalDrawingListAsksFirst)
{
    // Puts one entry in the list, so that a count of 1 after Cancel and 0 after the second run
    // tells the two answers apart.
    host_name_list_index("UDRAW_A", -1);
    s.install().messages.queue_answer(platform::ID_CANCEL);
    click(40, 19);
    click_outside();
    run(96);
    EXPECT_EQ(x->name_list_count, 1);
    click(40, 19);
    click_outside();
    run(96);
    EXPECT_EQ(x->name_list_count, 0);
}

}  // namespace
