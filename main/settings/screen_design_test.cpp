/*
 * Checks the screen design settings at two levels: directly through the functions that write and
 * read a design file, and through the settings menu run as command 96 with scripted clicks. A test
 * of the menu queues its clicks first and then calls run(96), which plays them against the page.
 * Such a script finishes with a click outside the panel, because that is what makes the page
 * return 0 and the menu stop. The results are then read from the shared Xval record, the panel
 * bar, the message list or pixels sampled during the page's waits.
 */
#include "main/settings/screen_design_file.h"

#include <random>

#include "main/base/host_strings.h"
#include "main/fileops/undo/undo_install.h"
#include "main/host/table/float_bar_record.h"
#include "main/host/view/offscreen_bitmap.h"
#include "main/settings/screen_design_preview.h"
#include "main/settings/settings_test_support.h"
#include "platform/system/file_dialog.h"
#include "platform/text/cp932.h"
#include "platform/text/numeric_locale.h"

namespace {

using namespace qv_settings;

// Fixture that opens the menu on the screen design page, with file dialogs answered from a queue
// and an optional probe on the preview picture.
class ScreenDesignTest : public settings_test::SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        files_undo_fill_slots(host_xproc());
        platform::set_file_dialog_backend(&dialog);
        // The menu picks its first page from this stored number. Without it page 3 would open, and
        // the clicks below would land on other controls.
        write_main_setting("C96", "c96tag", "0");
        // A stub that does nothing, so a rebuild of the pop-up menu still finds the slot filled
        // but changes no zoom.
        host_xproc()->host_set_panel_zoom = [](double) {};
        // The list is a function static and outlives the fixture, so samples from an earlier test
        // must go.
        pixels().clear();
    }
    void TearDown() override
    {
        // The dialog is a member of this fixture. The backend pointer has to be dropped before the
        // member is destroyed.
        platform::set_file_dialog_backend(nullptr);
        SettingsTest::TearDown();
    }
    void click(double column, int row)
    {
        // 23 and 50 are the rows and columns of the settings panel, so column and row count its
        // cells, with row 0 holding the page buttons.
        const auto p = commands_test::panel_cell(23, column, row, 0, 0, 50);
        s.click(p.x, p.y);
    }
    void click_outside() { s.click(s.view().width() - 3, s.view().height() - 3); }
    // The pixel of the panel picture at the preview's screen, taken at every
    // wait of the page.
    static std::vector<int>& pixels()
    {
        // Static storage because the hook in watch_preview is a lambda without captures, the only
        // kind that converts to a plain function pointer.
        static std::vector<int> p;
        return p;
    }
    static int (*&original_wait())(const char*)
    {
        static int (*w)(const char*) = nullptr;
        return w;
    }
    // Puts a probe in front of the wait slot: at each wait it samples one pixel, then calls the
    // former function. Call it once per test; a second call would save the probe as its own
    // original and recurse without end.
    void watch_preview()
    {
        // The panel's picture as the shell gives it to commands.
        host_neighbours().offscreen_dc = offscreen_dc;
        original_wait() = host_xproc()->prompt_wait_confirm;
        host_xproc()->prompt_wait_confirm = [](const char* text) {
            Xval* xv = host_xval();
            const PreviewRect r = screen_design_preview_screen(host_current_drawing());
            // Samples two pixels in from the lower right corner of the preview's screen, so the
            // probe follows the rectangle when the drawing window's proportions change.
            pixels().push_back(host_xproc()->host_get_pixel(xv->panel_bar->image_dc, r.x + r.width - 2,
                                                            r.y + r.height - 2));
            return original_wait()(text);
        };
    }
    std::string text_of(const char* s) { return s != nullptr ? s : ""; }
    platform::RecordingFileDialog dialog;
};

TEST_F(ScreenDesignTest, EveryFieldSurvivesAWriteAndARead)
{
    // A fixed seed repeats the same values on each run, so a failure can be reproduced.
    std::mt19937 random(122);
    auto any = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    ScreenDesign d;
    for (int k = 0; k < 3; ++k) {
        d.text_height[k] = any(8, 64);
        d.text_bold[k] = any(0, 1);
        d.text_colour[k] = any(0, 0xFFFFFF);
        d.text_back_mode[k] = any(0, 1);
        d.text_back_colour[k] = any(0, 0xFFFFFF);
        // Face 1 holds full-width characters and a comma, so it survives only if the name is
        // quoted in the file and converted as CP932. The strings are allocated here and released
        // by screen_design_free.
        d.text_face[k] = host_string_assign(nullptr, platform::utf8_to_cp932(k == 1 ? "ＭＳ 明朝, 等幅" : "Sans Bold").c_str(),
                                            nullptr, 0);
    }
    // Tenths from 0.1 to 10.0, and below hundredths from 0.01 to 50.00, which few decimals can
    // write exactly enough for the 1e-6 comparison.
    d.pop_bairitu = any(1, 100) / 10.0;
    d.yubi_bairitu = any(1, 5000) / 100.0;
    d.screen_back_color = any(0, 0xFFFFFF);
    d.lock_layer_color = any(0, 0xFFFFFF);
    d.big_light = any(0, 0xFFFFFF);
    d.big_color = any(0, 0xFFFFFF);
    d.big_shadow = any(0, 0xFFFFFF);
    d.small_color = any(0, 0xFFFFFF);
    d.sel_text_color = any(0, 0xFFFFFF);
    d.win_cursor_show = 1;
    d.btn_width = 1;
    // These two values live in Xval and not in ScreenDesign, which is why the writer and the
    // reader both take x.
    x->submenu_base_type = 2;
    x->submenu_base_col = 0x345678;
    const std::string path = stored("look.GMN");
    ASSERT_EQ(write_screen_design(d, x, path.c_str()), 1);
    const std::string first = read(posix("look.GMN"));
    // rfind with start position 0 can match only at the beginning, so a result of 0 means the file
    // starts with this text.
    EXPECT_EQ(first.rfind(platform::utf8_to_cp932("画面文字属性 0:Message 1:KeyInChar 2:SUBMENU") +
                              "\r\nNum,HDIST,Color,Bold,BkMode,BkColor,Font\r\ntext_style,0,",
                          0),
              0u);
    EXPECT_NE(first.find("\r\nbig_color," + platform::format_c("%12.0f", static_cast<double>(d.big_color)) + "\r\n"),
              std::string::npos);

    ScreenDesign back;
    // A null path returns 0 and resets to the defaults, the Xval value included. The 2 expected
    // after the next read can therefore come only from the file.
    ASSERT_EQ(read_screen_design(back, x, nullptr), 0);
    EXPECT_EQ(x->submenu_base_type, 0);
    ASSERT_EQ(read_screen_design(back, x, path.c_str()), 1);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(back.text_height[k], d.text_height[k]);
        EXPECT_EQ(back.text_bold[k], d.text_bold[k]);
        EXPECT_EQ(back.text_colour[k], d.text_colour[k]);
        EXPECT_EQ(back.text_back_mode[k], d.text_back_mode[k]);
        EXPECT_EQ(back.text_back_colour[k], d.text_back_colour[k]);
        EXPECT_EQ(text_of(back.text_face[k]), text_of(d.text_face[k]));
    }
    EXPECT_NEAR(back.pop_bairitu, d.pop_bairitu, 1e-6);
    EXPECT_NEAR(back.yubi_bairitu, d.yubi_bairitu, 1e-6);
    EXPECT_EQ(back.screen_back_color, d.screen_back_color);
    EXPECT_EQ(back.lock_layer_color, d.lock_layer_color);
    EXPECT_EQ(back.big_light, d.big_light);
    EXPECT_EQ(back.big_color, d.big_color);
    EXPECT_EQ(back.big_shadow, d.big_shadow);
    EXPECT_EQ(back.small_color, d.small_color);
    EXPECT_EQ(back.sel_text_color, d.sel_text_color);
    EXPECT_EQ(back.win_cursor_show, 1);
    EXPECT_EQ(back.btn_width, 1);
    EXPECT_EQ(x->submenu_base_type, 2);
    EXPECT_EQ(x->submenu_base_col, 0x345678);
    // Writing the values read back must give the same bytes, which also catches fields not
    // compared one by one above.
    EXPECT_EQ(screen_design_text(back, x), first);
    screen_design_free(d);
    screen_design_free(back);
}

TEST_F(ScreenDesignTest, ReaderSkipsHeadingsAndBadKindsAndKeepsRanges)
{
    ScreenDesign d;
    read_screen_design(d, x, nullptr);
    // The file's own defaults differ from the start-up ones (24, white, 2).
    EXPECT_EQ(d.text_height[1], 20);
    EXPECT_EQ(d.text_colour[1], 65535);
    EXPECT_EQ(d.pop_bairitu, 1.0);
    // Each row tries one rule: kind 3 lies outside 0 to 2, an upper-case keyword is still
    // recognised, height 200 exceeds the limit of 64, and nan, 1e300 and 99999999999 must end
    // inside their ranges. The last row is a heading and sets nothing.
    write(posix("odd.GMN"),
          "text_style,3,30,1,1,1,1,\"X\"\r\n"
          "TEXT_STYLE,1,200,255,1,0,0,\"Serif\"\r\n"
          "pop_bairitu,nan\r\n"
          "yubi_bairitu,1e300\r\n"
          "big_color,99999999999\r\n"
          "Num,HDIST,Color\r\n");
    ASSERT_EQ(read_screen_design(d, x, stored("odd.GMN").c_str()), 1);
    EXPECT_EQ(d.text_height[1], 64);
    EXPECT_EQ(d.text_colour[1], 255);
    EXPECT_EQ(text_of(d.text_face[1]), "Serif");
    // Still the default, so the row of kind 3 did not spill into the last style.
    EXPECT_EQ(d.text_height[2], 20);
    // nan ends at the lower limit 0.1, while 1e300 ends at the upper limit 50.
    EXPECT_EQ(d.pop_bairitu, 0.1);
    EXPECT_EQ(d.yubi_bairitu, 50);
    EXPECT_EQ(d.big_color, 0xFFFFFF);
    screen_design_free(d);
}

TEST_F(ScreenDesignTest, PreviewFollowsItsSwitch)
{
    // Pure green serves as a marker colour: the sampled pixel has it only while the preview is
    // drawn.
    z->back_color = 0x00FF00;
    watch_preview();
    x->c96_gamen_disp_sw = 1;
    click_outside();
    run(96);
    ASSERT_FALSE(pixels().empty());
    EXPECT_EQ(pixels().front(), 0x00FF00);
    // Emptied so that front() below is the first wait of the second run.
    pixels().clear();
    x->c96_gamen_disp_sw = 0;
    click_outside();
    run(96);
    ASSERT_FALSE(pixels().empty());
    EXPECT_NE(pixels().front(), 0x00FF00);
}

// After inputs on the page a click outside still ends the menu; the host
// takes the page's values then.
TEST_F(ScreenDesignTest, ClickOutsideAfterChangesEndsTheMenu)
{
    // A known start value: two steps of 1 give 26, and the character width follows as half of it,
    // 13.
    x->txm_hdist[0] = 24;
    click(3, 1);  // the message size steps up
    click(3, 1);
    click_outside();
    run(96);
    EXPECT_EQ(x->panel_active, 0);
    EXPECT_EQ(x->txm_hdist[0], 26);
    EXPECT_EQ(x->txm_char_width[0], 13);
    // The menu did not wait for more input than the script holds.
    EXPECT_FALSE(s.ran_out());
}

TEST_F(ScreenDesignTest, BaseColourModeOneGivesPanelsTheDrawingBackground)
{
    z->back_color = 0x202020;
    click(39, 4);  // ｶﾞﾒﾝ
    click_outside();
    run(96);
    EXPECT_EQ(x->submenu_base_type, 1);
    // With type 1 the panel takes the drawing's own background, not a colour stored for panels.
    EXPECT_EQ(x->panel_bar->back_colour, 0x202020);
}

TEST_F(ScreenDesignTest, LoadingAFileRebuildsThePageWithItsValues)
{
    write(posix("big.GMN"), "text_style,0,30,255,0,0,0,\"Mono\"\r\nsubmenu_base_type,2\r\n");
    // The answer must be queued before the run, since the dialog opens inside it.
    dialog.queue_choice({posix("big.GMN")});
    const int before = x->txm_hdist[0];
    click(2, 14);  // 呼出
    // One click outside is enough. After the load the page returns 1, the menu builds it again,
    // and the rebuilt page receives this click.
    click_outside();
    run(96);
    // Guards the test itself: had the size been 30 already, the next check would prove nothing.
    EXPECT_NE(before, 30);
    EXPECT_EQ(x->txm_hdist[0], 30);
    EXPECT_EQ(x->txm_char_width[0], 15);
    EXPECT_EQ(x->txm_font_height[0], 26);
    EXPECT_EQ(text_of(x->txm_font[0]), "Mono");
    EXPECT_EQ(x->submenu_base_type, 2);
    // A file that cannot be read is reported and changes nothing.
    dialog.queue_choice({posix("none.GMN")});
    // Counted before the run so that exactly one new message can be expected.
    const size_t shown = s.install().messages.shown.size();
    click(2, 14);
    click_outside();
    run(96);
    EXPECT_EQ(s.install().messages.shown.size(), shown + 1);
    EXPECT_EQ(x->txm_hdist[0], 30);
}

}  // namespace
