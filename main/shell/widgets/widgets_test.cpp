/*
 * Tests widgets through their public functions: button defaults, list scrolling and choosing, hit
 * order, folder scans and erasing. The fixture builds on a panel session that supplies the host
 * state and the view, and frees the widgets after each test. Some expected numbers depend on that
 * session's view width, row height and cell width.
 */
#include "main/shell/widgets/widgets.h"

#include <filesystem>
#include <fstream>

#include "main/shell/panels/panels_test_support.h"
#include "main/shell/widgets/widget_lists.h"
#include "platform/files/win_paths.h"

namespace panels_test {
namespace {

class Widgets : public PanelSession {
protected:
    void TearDown() override
    {
        // The array outlives a test while its count sits in the host state, so the widgets are
        // freed before the base class tears down.
        widgets_free_all();
        PanelSession::TearDown();
    }
};

TEST_F(Widgets, DefaultButtonEndsAtTheRightEdge)
{
    Widget* w = widget_create_button(nullptr, 0, nullptr, -990000, 10, 0, 0, -1, -1);
    ASSERT_NE(w, nullptr);
    // The default caption is four bytes in CP932, so 48 means a cell of 12 pixels; a height of 0
    // gives the panel row of 24.
    EXPECT_EQ(w->width, 48);
    EXPECT_EQ(w->left, 640 - 48 - 1);
    EXPECT_EQ(w->height, 24);
    EXPECT_EQ(w->anchor_mode, 1);
    EXPECT_EQ(w->anchor_x, -990000);
    EXPECT_STREQ(w->caption, "\x8f\x49\x97\xb9");  // 終了
}

TEST_F(Widgets, ListScrollStopsAtItsLimits)
{
    // The height of 90 leaves exactly four rows of 22 after the 2-pixel margin.
    Widget* w = widget_create(nullptr, 10, 10, 200, 4 * 22 + 2, 7, 1, -1);
    ASSERT_NE(w, nullptr);
    for (int i = 0; i < 10; ++i) widget_list_add(w, "e");
    EXPECT_EQ(w->style, -1);
    EXPECT_EQ(w->text_height, 22);
    x->input_result = 1;
    // The click lands at 190, 88 inside the widget, right of the scroll edge at 176 and below the
    // track, so it hits the down button. Twenty clicks go well past the limit of 10 - 4 + 1 = 7.
    for (int k = 0; k < 20; ++k) widget_handle_click(w, 10 + 190, 10 + w->height - 2, 0);
    EXPECT_EQ(w->list_position, 7);
    // Button 2 on the same arrow scrolls back up, and stops at 0.
    x->input_result = 2;
    for (int k = 0; k < 20; ++k) widget_handle_click(w, 10 + 190, 10 + w->height - 2, 0);
    EXPECT_EQ(w->list_position, 0);
    // A click below the last entry chooses nothing.
    widget_list_clear(w);
    widget_list_add(w, "only");
    x->input_result = 1;
    widget_handle_click(w, 20, 10 + 2 + 22 * 2 + 5, 0);
    EXPECT_EQ(w->selection, -1);
    EXPECT_EQ(w->chosen, 0);
    widget_handle_click(w, 20, 10 + 5, 0);
    EXPECT_EQ(w->selection, 0);
    EXPECT_STREQ(w->chosen_text, "only");
}

TEST_F(Widgets, NewestWidgetIsHitFirstAndUnlinkKeepsTheOrder)
{
    Widget* a = widget_create(nullptr, 0, 0, 50, 50, 0, 1, -1);
    Widget* b = widget_create(nullptr, 20, 20, 50, 50, 0, 1, -1);
    Widget* c = widget_create(nullptr, 300, 300, 10, 10, 0, 1, -1);
    // The point lies in both a and b, and b was created later.
    EXPECT_EQ(host_find_widget_at(30, 30, 1), b);
    EXPECT_EQ(host_find_widget_at(5, 5, 1), a);
    EXPECT_EQ(widget_unlink(b), nullptr);
    EXPECT_EQ(widget_at_index(1), c);
    // This widget is on the stack and not in the list, so unlinking has to give it back without
    // freeing it.
    Widget stranger{};
    EXPECT_EQ(widget_unlink(&stranger), &stranger);
    EXPECT_EQ(widget_list_count(), 2);
    EXPECT_EQ(host_find_widget_at(30, 30, 1), a);
}

TEST_F(Widgets, FindFileSortsIgnoringCaseDropsDuplicatesAndScrollsToTheSelection)
{
    namespace fs = std::filesystem;
    // The process number in the name keeps test runs at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("qv_widgets_" + std::to_string(::getpid()));
    fs::create_directories(dir / "sub");
    for (const char* n : {"b.gyw", "A.gyw", "d.GYW", "c.gyw", "e.txt"}) std::ofstream(dir / n) << "x";
    Widget* w = widget_create(nullptr, 0, 0, 200, 200, 7, 1, -1);
    // The slash at the end is needed because the scan joins folder and mask without adding one.
    const std::string folder = platform::to_stored_path(dir.string() + "/");
    EXPECT_EQ(host_widget_list_command(w, "find.file", folder.c_str(), "*.gyw"), 4);
    EXPECT_STREQ(w->entries[0], "A.gyw");
    EXPECT_STREQ(w->entries[3], "d.GYW");
    // Adding the same mask again drops the duplicates.
    EXPECT_EQ(widget_list_fill_files(w, folder.c_str(), "*.GYW", "D.gyw"), 4);
    EXPECT_EQ(w->selection, 3);
    // The selected entry 3 belongs on the third row, so the list starts at 3 - 2 = 1.
    EXPECT_EQ(w->list_position, 1);
    EXPECT_EQ(host_widget_list_command(w, "FIND.DIR", folder.c_str(), "*.*"), 2);  // "..", "sub"
    EXPECT_EQ(host_widget_list_command(w, "add", "x", nullptr), 3);
    EXPECT_EQ(host_widget_list_command(w, "CLEAR", nullptr, nullptr), 0);
    Widget* button = widget_create(nullptr, 0, 0, 10, 10, 0, 1, -1);
    EXPECT_EQ(host_widget_list_command(button, "FIND.FILE", folder.c_str(), "*.gyw"), -1);
    fs::remove_all(dir);
}

TEST_F(Widgets, EraseWithoutSavedScreenFillsTheBackground)
{
    z->back_color = 0x112233;
    view().set_pixel(105, 105, 0x445566);
    Widget* w = widget_create(nullptr, 100, 100, 30, 20, 0, 1, -1);
    // Mode 0 saves nothing, so erasing has to fall back to the background colour.
    widget_draw(w, 0);
    EXPECT_EQ(screen_pixel(100, 100), kLight);
    widget_erase(w);
    EXPECT_EQ(screen_pixel(105, 105), 0x112233u);
    EXPECT_EQ(w->shown, 0);
    // With a saved screen the pixels under it come back.
    view().set_pixel(105, 105, 0x445566);
    // The widget was erased above, so mode 1 saves the bare view with the new pixel and not the
    // widget.
    widget_draw(w, 1);
    widget_erase(w);
    EXPECT_EQ(screen_pixel(105, 105), 0x445566u);
}

}  // namespace
}  // namespace panels_test
