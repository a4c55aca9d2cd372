// MIRU: the list of a folder's drawings (sizes as slot counts, the row
// texts, the three orders), and the command as a user runs it: a click on
// a row opens that drawing at once, shown as the view mode says.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "main/drawlib/display/view_window.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/files/format/drawing_file_dispatch.h"
#include "main/fileops/open_save/open_save.h"
#include "main/shell/bars/icon_pages.h"
#include "main/shell/panels/panel_controls.h"
#include "platform/files/win_paths.h"
#include "platform/system/test_support.h"
#include "plugins/sheets/durira/drawing_list.h"
#include "plugins/sheets/durira/durira_test_support.h"

namespace {

using durira::ListedFile;
using durira_test::DuriraTest;
using plugin_test::seen;

TEST(DrawingList, SizesRowsKindsAndOrders)
{
    EXPECT_EQ(durira::listed_size(1, 4096), -1);
    EXPECT_EQ(durira::listed_size(1, 4124), 0);
    EXPECT_EQ(durira::listed_size(0, 1024 + 14 * 3), 2);
    EXPECT_EQ(durira::listed_size(4, 5000), 5000);
    EXPECT_EQ(durira::drawing_file_kind(".gyw"), 1);
    EXPECT_EQ(durira::drawing_file_kind(".JWC"), 5);
    EXPECT_EQ(durira::drawing_file_kind(".GYX"), -1);
    EXPECT_EQ(durira::drawing_file_kind(""), -1);
    ListedFile f{"NEW.GYW", 20261219, 0, ""};
    EXPECT_EQ(durira::listed_row(1, f), "  1                NEW.GYW(      0)20261219");
    // A long name is never cut.
    f.name = std::string(40, 'A') + ".GYW";
    EXPECT_EQ(durira::listed_row(12, f).substr(0, 48), " 12 " + f.name);

    // Listed by name; sorted by size, then by name again: the name order
    // is back and every row keeps its number; the selected file follows.
    std::vector<ListedFile> files = {{"a.gyw", 3, 5, ""}, {"B.GYW", 1, 9, ""}, {"c.gyw", 2, 1, ""}};
    for (size_t i = 0; i < files.size(); ++i) files[i].row = durira::listed_row(static_cast<int>(i) + 1, files[i]);
    const std::vector<ListedFile> by_name = files;
    int selected = 1;  // B.GYW
    durira::sort_listed(files, durira::ListOrder::Size, selected);
    EXPECT_EQ(files[0].name, "c.gyw");
    EXPECT_EQ(files[2].name, "B.GYW");
    EXPECT_EQ(selected, 2);
    durira::sort_listed(files, durira::ListOrder::Date, selected);
    EXPECT_EQ(files[0].name, "B.GYW");
    EXPECT_EQ(selected, 0);
    durira::sort_listed(files, durira::ListOrder::Name, selected);
    for (size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ(files[i].name, by_name[i].name);
        EXPECT_EQ(files[i].row, by_name[i].row);
    }
    EXPECT_EQ(selected, 1);
}

class DrawingBrowser : public DuriraTest {
protected:
    // The open and save services of the program in the callback table.
    DrawingBrowser()
    {
        host_add_table_filler(open_save_fill_slots);
        open_save_fill_slots(host_xproc());
    }
    ~DrawingBrowser() override { host_remove_table_filler(open_save_fill_slots); }
    void SetUp() override
    {
        DuriraTest::SetUp();
        // The list by name: AAA.GYW (the current drawing, empty), B1.GYW
        // one line, B2.GYW two, BAD.GYW no drawing at all.
        write("AAA.GYW");
        xtov_line_set(z, 0, 10, 10, 110, 10);
        write("B1.GYW");
        xtov_line_set(z, 0, 10, 50, 110, 50);
        // B2.GYW records the window it was saved with: x from 100 to 500.
        xtov_make_window_d(z, 0, 100, 200, 500, 500, z->dvxmin, z->dvymin, z->dvxmax, z->dvymax);
        write("B2.GYW");
        z->slot_array[0][0] = 0xFFFF;
        platform::test::write_text(dir.path() + "BAD.GYW", "not a drawing");
        ASSERT_EQ(file_open_drawing(z, stored("AAA.GYW").c_str(), 0, 0), 1);
        z = s.drawing();
    }
    void write(const char* name) { ASSERT_EQ(xtov_write(z, stored(name).c_str(), 0, -1.0), 1) << name; }
    std::string stored(const std::string& name) const { return platform::to_stored_path(dir.path() + name); }
    // Where the panel of `rows` list rows stands (it is asked for far to
    // the lower right and kept inside the view), and the middle of list
    // row k.
    plugin_test::PanelPoint list_row(int rows, int k) const
    {
        int left = 5002, top = 5002;
        screen_rect_clamp_to_view(&left, &top, 45 * ::panel_cell_width(), (rows + 1) * ::panel_row_height());
        return {left + 10.0 * ::panel_cell_width(), top + 2 + (k + 0.5) * (::panel_row_height() - 2)};
    }
    void run_miru(const char* settings)
    {
        write_settings("durira", std::string("[MIRU]\r\n") + settings + "\r\n");
        run("MIRU", "durira.DLL");
    }
    platform::test::ScratchFolder dir;
};

TEST_F(DrawingBrowser, AClickOnARowOpensThatDrawingAtOnce)
{
    const auto b_row = list_row(5, 2);
    s.input().click_pixel(static_cast<int>(b_row.x), static_cast<int>(b_row.y));
    s.right_click(5, 5);
    run_miru("h_size=5\nread_view_mode=0");
    const auto lines = durira_test::dump_lines(s.dump());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].y1, 50);
    EXPECT_EQ(seen().warnings, 0);
    EXPECT_EQ(setting("durira", "MIRU", "h_size", 0), 5);
}

TEST_F(DrawingBrowser, AFileThatDoesNotOpenIsReportedWithItsPath)
{
    const auto bad = list_row(5, 3);
    s.input().click_pixel(static_cast<int>(bad.x), static_cast<int>(bad.y));
    s.right_click(5, 5);
    run_miru("h_size=5\nread_view_mode=0");
    EXPECT_EQ(seen().warnings, 1);
    ASSERT_FALSE(durira_test::prompts_waited().empty());
    EXPECT_EQ(platform::cp932_to_utf8(durira_test::prompts_waited().back()),
              "[" + dir.path() + "BAD.GYW]の呼び出しに失敗しました。");
    EXPECT_EQ(durira_test::dump_lines(s.dump()).size(), 0u);
}

TEST_F(DrawingBrowser, TheViewModesKeepTheWindowOrTakeTheRecordedOne)
{
    // 現在: the window stays as it was.
    xtov_make_window_d(z, 5, 1000, 1000, 1640, 1480, z->dvxmin, z->dvymin, z->dvxmax, z->dvymax);
    const double kept[2] = {z->dwxmin, z->dwxmax};
    auto a = list_row(5, 1);
    s.input().click_pixel(static_cast<int>(a.x), static_cast<int>(a.y));
    s.right_click(5, 5);
    run_miru("h_size=5\nread_view_mode=1");
    EXPECT_NEAR(z->dwxmin, kept[0], 0.5);
    EXPECT_NEAR(z->dwxmax, kept[1], 0.5);
    // 記録: B2.GYW's window from x 100 to 500.
    const auto b = list_row(5, 2);
    s.input().click_pixel(static_cast<int>(b.x), static_cast<int>(b.y));
    s.right_click(5, 5);
    run_miru("h_size=5\nread_view_mode=2");
    EXPECT_NEAR(z->dwxmin, 100, 1);
    EXPECT_NEAR(z->dwxmax - z->dwxmin, 400, 1);
    // 最大: the whole drawing (its two lines from x 10 to 110) fills the
    // view.
    s.input().click_pixel(static_cast<int>(b.x), static_cast<int>(b.y));
    s.right_click(5, 5);
    write_settings("durira", "[MIRU]\r\nh_size=5\r\nread_view_mode=0\r\n");
    ASSERT_EQ(file_open_drawing(s.drawing(), stored("AAA.GYW").c_str(), 0, 0), 1);
    run("MIRU", "durira.DLL");
    z = s.drawing();
    EXPECT_LT(z->dwxmin, 10);
    EXPECT_GT(z->dwxmax, 110);
    EXPECT_LT(z->dwxmax - z->dwxmin, 400);
}

TEST_F(DrawingBrowser, TheListStartsWithTheCurrentDrawingSelected)
{
    // B1.GYW is the current drawing, with a line added since it was
    // opened: a click on its own row (already selected) opens nothing.
    ASSERT_EQ(file_open_drawing(z, stored("B1.GYW").c_str(), 0, 0), 1);
    z = s.drawing();
    xtov_line_set(z, 0, 0, 300, 200, 300);
    const auto own = list_row(5, 1);
    s.input().click_pixel(static_cast<int>(own.x), static_cast<int>(own.y));
    s.right_click(5, 5);
    run_miru("h_size=5\nread_view_mode=0");
    EXPECT_EQ(durira_test::dump_lines(s.dump()).size(), 2u);
    // The panel's number field counts the four files.
    ASSERT_FALSE(seen().panel_polls.empty());
    EXPECT_NE(seen().panel_polls.back().values.find("r5 c21 4"), std::string::npos) << seen().panel_polls.back().values;
}

TEST_F(DrawingBrowser, AnExtensionOfNoDrawingListsNothing)
{
    z->slot_array[0][0] = 0xFFFF;
    std::snprintf(z->file_ext, sizeof z->file_ext, ".GYX");
    const auto a = list_row(5, 1);
    s.input().click_pixel(static_cast<int>(a.x), static_cast<int>(a.y));
    s.right_click(5, 5);
    run_miru("h_size=500\nread_view_mode=0");
    EXPECT_EQ(durira_test::dump_lines(s.dump()).size(), 0u);
    EXPECT_EQ(seen().warnings, 0);
    // A row count out of range is brought back to 5.
    EXPECT_EQ(setting("durira", "MIRU", "h_size", 0), 5);
}

}  // namespace
