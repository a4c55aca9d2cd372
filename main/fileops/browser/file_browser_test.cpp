// The file browser's folders, sizes, switches and settings, and how the
// file manager J37 starts.
#include <string>
#include <vector>

#include "main/fileops/browser/drawing_list.h"
#include "main/fileops/browser/file_browser.h"
#include "main/fileops/browser/file_manager.h"
#include "main/fileops/open_save/open_save_test_support.h"
#include "main/host/table/xval_fields.h"
#include "main/shell/panels/panel_controls.h"
#include "platform/text/cp932.h"

namespace files_test {
namespace {

using Browser = FilesSession;

TEST_F(Browser, ParentFolderRemembersTheFolderLeft)
{
    std::string left;
    EXPECT_EQ(browser_parent_folder("Z:\\a\\b\\c\\", &left), "Z:\\a\\b\\");
    EXPECT_EQ(left, "c");
    // A CP932 name whose trail byte is a backslash.
    EXPECT_EQ(browser_parent_folder("Z:\\a\\\x95\x5C\\", &left), "Z:\\a\\");
    EXPECT_EQ(left, "\x95\x5C");
    EXPECT_EQ(browser_parent_folder("Z:\\", &left), "Z:\\");
    EXPECT_EQ(left, "");
}

TEST_F(Browser, MakesFoldersAndDeletesOnlyEmptyOnes)
{
    const std::string made = browser_make_folder(stored(""), "new");
    EXPECT_EQ(made, stored("new") + "\\");
    EXPECT_TRUE(platform::is_directory(posix("new")));
    EXPECT_EQ(browser_make_folder(stored(""), "new"), "");  // exists
    EXPECT_EQ(browser_make_folder(stored(""), "a/b"), "");  // not a name
    platform::test::write_text(posix("new/x.gyw"), "x");
    EXPECT_FALSE(browser_remove_empty_folder(made));
    EXPECT_TRUE(platform::is_directory(posix("new")));
    std::remove(posix("new/x.gyw").c_str());
    EXPECT_TRUE(browser_remove_empty_folder(made));
    EXPECT_FALSE(platform::is_directory(posix("new")));
}

TEST_F(Browser, ResizingKeepsTheMinimumSizes)
{
    BrowserSettings s;
    browser_resize(s, 5, 5);
    EXPECT_EQ(browser_columns(s), 30);
    EXPECT_EQ(browser_rows(s), 14);  // 13 rows need a 7-row file list at least
    s.preview = 1;
    s.wide_left = 0;
    browser_resize(s, 5, 5);
    EXPECT_EQ(browser_columns(s), 26);
    EXPECT_EQ(browser_rows(s), 18);
    browser_resize(s, 40, 30);
    EXPECT_EQ(browser_columns(s), 40);
    EXPECT_EQ(browser_rows(s), 30);
}

TEST_F(Browser, TheMoveHandleKeepsThePanelWhereItWasDragged)
{
    xval_set_text(x->ini_path, stored("C37.INI"));
    xval_set_text(x->command_name, "C37");
    // 30 columns of 14 rows at (100, 50), cells from (102, 52); the free
    // end of the first row (columns 26-29) is a move handle.
    s.press(432, 64).move(482, 104).release(482, 104);
    s.click(154 + 2 * 12 + 6, 94 + 11 * 24 + 12);  // "←" after the move: built again
    s.right_click(630, 20);
    file_browse(100, 50, stored("").c_str(), "", "*.GYP", "*.GYW", "t", nullptr, nullptr);
    EXPECT_EQ(x->panel_rect[0], 152);
    EXPECT_EQ(x->panel_rect[1], 92);
}

// The path field shows the folder as it is on this system; the folder
// chosen comes back in the stored form.
TEST_F(Browser, ThePathFieldShowsThePathOfThisSystem)
{
    xval_set_text(x->ini_path, stored("C37.INI"));
    xval_set_text(x->command_name, "C37");
    static std::string field;
    field = "(no wait)";
    // The first wait reads the field and leaves with a left click outside.
    host_xproc()->prompt_wait_confirm = [](const char*) {
        const PanelControl* c = panel_find_control(201, 1);
        field = c != nullptr && c->text_var != nullptr && *c->text_var != nullptr ? *c->text_var : "(no field)";
        Xval* xv = host_xval();
        xv->input_result = 1;
        xv->cursor_x = 630;
        xv->cursor_y = 20;
        return 1;
    };
    file_browse(100, 50, stored("").c_str(), "", "*.GYP", "*.GYW", "t", nullptr, nullptr);
    EXPECT_EQ(field, posix(""));
    EXPECT_EQ(std::string(x->sel_folder), stored(""));
}

// No row of drive letters: the first row holds the folder memories and
// the move handle only, and no control is labelled with a drive.
TEST_F(Browser, TheFirstRowHasNoDriveLetters)
{
    xval_set_text(x->ini_path, stored("C37.INI"));
    xval_set_text(x->command_name, "C37");
    static std::vector<std::string> first_row;
    first_row.clear();
    host_xproc()->prompt_wait_confirm = [](const char*) {
        const PanelControl* c = panel_control_table();
        for (int i = 0; i < panel_control_count(); ++i)
            if (c[i].row == 0 && c[i].state != 0)
                first_row.push_back(c[i].label != nullptr ? platform::cp932_to_utf8(c[i].label) : "");
        Xval* xv = host_xval();
        xv->input_result = 1;
        xv->cursor_x = 630;
        xv->cursor_y = 20;
        return 1;
    };
    file_browse(100, 50, stored("").c_str(), "", "*.GYP", "*.GYW", "t", nullptr, nullptr);
    EXPECT_EQ(first_row, (std::vector<std::string>{"<Ｍ>", " "}));
}

TEST_F(Browser, SettingsRoundTripWithTheTypeBits)
{
    const std::string ini = stored("B.INI");
    BrowserSettings s;
    s.type_bits = 8 | 2;
    s.any_pattern = "*.txt";
    s.foreign[1] = 1;
    s.wide_left = 0;
    s.full_name = "Z:\\w\\plan.gyw";
    s.folder_rows = 99;  // brought into 3..32 on reading
    browser_write_settings(s, ini.c_str(), "C37");
    const BrowserSettings back = browser_read_settings(ini.c_str(), "C37");
    EXPECT_EQ(back.type_bits, 10);
    EXPECT_EQ(back.any_pattern, "*.txt");
    EXPECT_EQ(back.foreign[1], 1);
    EXPECT_EQ(back.wide_left, 0);
    EXPECT_EQ(back.full_name, "Z:\\w\\plan.gyw");
    EXPECT_EQ(back.folder_rows, 32);
    EXPECT_NE(bytes("B.INI").find("file_type_sw"), std::string::npos);
}

TEST_F(Browser, TheNarrowColumnListsNoForeignFiles)
{
    BrowserSettings s;
    s.type_bits = 1 | 4;
    s.foreign[0] = s.foreign[4] = 1;
    EXPECT_EQ(browser_patterns(s, "*.GYP", "*.GYW"),
              (std::vector<std::string>{"*.GYP", "*.*", "*.gyx", "*.gyz", "*.dxf"}));
    s.wide_left = 0;
    EXPECT_EQ(browser_patterns(s, "*.GYP", "*.GYW"), (std::vector<std::string>{"*.GYP", "*.*"}));
}

class FileManager : public FilesSession {
protected:
    void SetUp() override
    {
        FilesSession::SetUp();
        // Every wait is a right click in a corner of the view, outside any panel.
        host_xproc()->prompt_wait_confirm = [](const char*) {
            Xval* xv = host_xval();
            ++waits();
            xv->input_result = 2;
            xv->cursor_x = 1;
            xv->cursor_y = 1;
            return 0;
        };
        waits() = 0;
        xval_set_text(x->ini_path, stored("C37.INI"));
        xval_set_text(x->command_name, "C37");
        write_line_drawing("plan.gyw", 100);
        ASSERT_EQ(file_open_drawing(z, stored("plan.gyw").c_str(), 0, 0), 1);
    }
    void TearDown() override
    {
        drawing_list_first_switch() = 0;
        FilesSession::TearDown();
    }
    static int& waits()
    {
        static int n = 0;
        return n;
    }
};

TEST_F(FileManager, ARightClickInTheBrowserEnds)
{
    EXPECT_EQ(cmd_manage_files(), 0);
    EXPECT_EQ(waits(), 1);
    // The browser kept its path.
    EXPECT_EQ(browser_last_path(), stored("plan.gyw"));
}

TEST_F(FileManager, TheListFirstSwitchGoesStraightToTheList)
{
    drawing_list_first_switch() = 1;
    EXPECT_EQ(cmd_manage_files(), 1);
    EXPECT_EQ(waits(), 1);  // only the list waited
    EXPECT_EQ(xval_text(x->sel_folder), stored(""));
    EXPECT_EQ(xval_text(x->sel_ext), ".GYW");
}

}  // namespace
}  // namespace files_test
