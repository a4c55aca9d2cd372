/*
 * Plays recorded clicks into the text settings page and checks what reaches the drawing and the
 * settings block. A test queues its clicks first, ending with one outside the panel to leave the
 * page, and only then calls run(96), which consumes them. The fixture stands in for the file
 * dialog and gives the sixteen ANK faces different names, so that a copied face can be told from
 * an untouched one.
 */
#include "main/settings/settings_pages.h"

#include <set>

#include "main/base/host_strings.h"
#include "main/fileops/undo/undo_install.h"
#include "main/settings/drawing_settings_block.h"
#include "main/settings/settings_test_support.h"
#include "platform/system/file_dialog.h"

namespace {

class TextPage : public settings_test::SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        files_undo_fill_slots(host_xproc());
        platform::set_file_dialog_backend(&dialog);
        write_main_setting("C96", "c96tag", "2");
        for (int n = 0; n < 16; ++n) std::snprintf(z->ank_font_name[n], 32, "Face %d", n);
    }
    void TearDown() override
    {
        // The backend points at a member of this fixture, so it is taken out before the fixture
        // goes away.
        platform::set_file_dialog_backend(nullptr);
        SettingsTest::TearDown();
    }
    void click(double column, int row, bool right = false)
    {
        const auto p = commands_test::panel_cell(23, column, row, 0, 0, 50);
        if (right) s.right_click(p.x, p.y);
        else s.click(p.x, p.y);
    }
    void click_outside() { s.click(s.view().width() - 3, s.view().height() - 3); }
    platform::RecordingFileDialog dialog;
};

TEST_F(TextPage, AllOverTheAnkFacesGivesSixteenSeparateStrings)
{
    click(20, 3);     // ALL over the ANK faces
    s.right_click();  // refused: nothing changes
    click_outside();
    run(96);
    EXPECT_STREQ(z->ank_font_name[5], "Face 5");
    click(20, 3);
    // A left click anywhere accepts the question.
    s.click(5, 5);
    click_outside();
    run(96);
    // The set compares addresses, not texts, so sixteen entries mean sixteen separate strings.
    std::set<const char*> strings;
    for (int n = 0; n < 16; ++n) {
        EXPECT_STREQ(z->ank_font_name[n], "Face 0") << n;
        EXPECT_STREQ(qv_settings::ank_face(x, n), "Face 0") << n;
        strings.insert(qv_settings::ank_face(x, n));
    }
    EXPECT_EQ(strings.size(), 16u);
    qv_settings::ank_face(x, 3) = host_string_assign(qv_settings::ank_face(x, 3), "Other", nullptr, 0);
    EXPECT_STREQ(qv_settings::ank_face(x, 4), "Face 0");
}

TEST_F(TextPage, AZmnLoadedHereBringsItsLineStylesAndPensWhenThePageIsLeft)
{
    write(posix("styles.ZMN"), "LineStyle,3,2,5\r\nPenColor,6,65535,255,2,0.25,1\r\nKanjiFont,6,1,0,\"Serif\"\r\n");
    dialog.queue_choice({posix("styles.ZMN")});
    // Column 2 on row 21 lies in the load button's columns 0..5.
    click(2, 21);  // 呼出
    click_outside();
    run(96);
    EXPECT_EQ(z->line_style_data[3][0], 2);
    // The third number of the LineStyle line, 5, arrives with its sign turned.
    EXPECT_EQ(z->line_style_data[3][1], -5);
    EXPECT_EQ(z->print_pen_color[6], 65535);
    EXPECT_EQ(z->pen_color[6], 255);
    EXPECT_EQ(z->pen_bold[6], 1);
    EXPECT_STREQ(z->kanji_font_name[6], "Serif");
    EXPECT_EQ(z->text_res[6], 1);
}

}  // namespace
