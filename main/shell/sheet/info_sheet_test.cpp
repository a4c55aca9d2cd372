#include "main/shell/sheet/info_sheet.h"

#include "main/shell/input/command_loop.h"
#include "main/shell/input/screen_zones.h"
#include "main/shell/panels/panels_test_support.h"
#include "main/shell/sheet/sheet_sizes.h"
#include "main/shell/sheet/sheet_slots.h"
#include "main/shell/surface/message_line.h"
#include "platform/system/edit_box.h"
#include "platform/text/cp932.h"

namespace panels_test {
namespace {

// The sheet over the scripted view, driven by clicks through the command
// loop (the loop finds the sheet's zone and calls its click slot).  Cells
// are 12 x 24 pixels.
class Sheet : public PanelSession {
protected:
    void SetUp() override
    {
        PanelSession::SetUp();
        sheet_install_hooks();
        host_neighbours().screen_zone_at = screen_zone_at;
        // The edit box clears the view's pending button when it ends.
        host_neighbours().clear_pending_mouse = [] {
            HostPointerState& p = host_pointer_state();
            p.buttons = p.left_held = p.right_held = 0;
        };
        platform::set_edit_box_backend(&boxes);
        sheet = x->infosheet_bar;
        ASSERT_NE(sheet, nullptr);
        z->active_color = 2;
        z->active_style = 1;
        z->active_group = 10;
        z->active_layer = 3;
    }
    void TearDown() override
    {
        platform::set_edit_box_backend(nullptr);
        infosheet_hide();
        PanelSession::TearDown();
    }
    // Opens the sheet in a mode with its right edge and top.
    void open(int mode, int right = 472, int top = 100)
    {
        infosheet_set_mode(mode);
        sheet->x = right - sheet->width;
        sheet->y = top;
        infosheet_show();
    }
    // The screen point of a cell of the sheet (its centre).
    double cx(int column) const { return sheet->x + column * 12 + 6; }
    double cy(int row) const { return sheet->y + row * 24 + 12; }
    // The sheet's icon: the last two cells of the title row.
    double icon_x() const { return sheet->x + sheet->width - 6; }
    void run()
    {
        host_clear_exit_request();
        command_loop_body();
    }

    FloatBar* sheet = nullptr;
    platform::ScriptedEditBoxes boxes;
};

TEST_F(Sheet, GrowsAndShrinksToTheLeftKeepingItsRightEdge)
{
    open(3);
    EXPECT_EQ(sheet->width, 72);
    EXPECT_EQ(sheet->height, 48);
    EXPECT_EQ(sheet->x, 400);
    infosheet_set_mode(0);
    infosheet_draw(0);
    EXPECT_EQ(sheet->width, 168);
    EXPECT_EQ(sheet->height, 144);
    EXPECT_EQ(sheet->x + sheet->width, 472);
    EXPECT_EQ(sheet->y, 100);
    // The title row reaches the view in the panel's face colour, left of
    // the text's end and of the icon.
    EXPECT_EQ(screen_pixel(sheet->x + 140, sheet->y + 1), kFace);
    // Every size of the table, and back to the smallest.
    for (int mode : {1, 2, 4}) {
        infosheet_set_mode(mode);
        infosheet_draw(0);
        EXPECT_EQ(sheet->width, kInfoSheetSizes[mode].columns * 12) << mode;
        EXPECT_EQ(sheet->height, kInfoSheetSizes[mode].rows * 24) << mode;
        EXPECT_EQ(sheet->x + sheet->width, 472) << mode;
    }
}

TEST_F(Sheet, TheIconStepsTheSizeModeWithTheButton)
{
    struct Case {
        int mode, button, expected;
    } cases[] = {{4, 1, 0}, {0, 2, 4}, {2, 1, 3}, {1, 2, 0}};
    for (const Case& c : cases) {
        open(c.mode);
        if (c.button == 1) s.click(icon_x(), cy(0));
        else s.right_click(icon_x(), cy(0));
        run();
        EXPECT_EQ(infosheet_mode(), c.expected) << c.mode << " button " << c.button;
        // The message line says what the sheet shows now.
        EXPECT_EQ(platform::cp932_to_utf8(message_line_remembered()).rfind("情報ｼｰﾄ: ", 0), 0u) << message_line_remembered();
        EXPECT_EQ(sheet->width, kInfoSheetSizes[c.expected].columns * 12);
        EXPECT_EQ(sheet->x + sheet->width, 472);
    }
}

TEST_F(Sheet, TheTitleMovesTheSheetAndShiftMovesItEvenOnTheIcon)
{
    open(3);
    // Shift on the icon: the sheet follows to the next click, the size
    // stays.
    const double grab_x = icon_x(), grab_y = cy(0);
    const int left = sheet->x, top = sheet->y;
    s.click(grab_x, grab_y, true).click(200, 300);
    run();
    EXPECT_EQ(infosheet_mode(), 3);
    EXPECT_EQ(sheet->x, static_cast<int>(200 - (grab_x - left)));
    EXPECT_EQ(sheet->y, static_cast<int>(300 - (grab_y - top)));
    EXPECT_EQ(sheet->shown, 1);
    EXPECT_EQ(sheet->on_screen, 1);
    // The title away from the icon, then a right click: back where it was.
    const int now_x = sheet->x, now_y = sheet->y;
    s.click(cx(1), cy(0)).right_click(50, 50);
    run();
    EXPECT_EQ(sheet->x, now_x);
    EXPECT_EQ(sheet->y, now_y);
    EXPECT_EQ(sheet->shown, 1);
}

TEST_F(Sheet, TypedGroupsAndLayersAreKeptInTheirRanges)
{
    struct Case {
        int row;             // 2 group, 3 layer
        const char* typed;
        int end_key;         // 1 Enter, 2 Esc
        int expected;
    } cases[] = {
        {2, "40000", 1, 32000}, {2, "0", 1, 1}, {2, "", 1, 1}, {2, "-5", 1, 1}, {2, "2+3*4", 1, 20},
        {2, "77", 2, 20},  // Esc keeps the value
        {3, "300", 1, 255}, {3, "0", 1, 1}, {3, "42", 1, 42},
    };
    open(2);
    for (const Case& c : cases) {
        boxes.queue(c.typed, c.end_key);
        s.click(cx(c.row == 2 ? 4 : 3), cy(c.row));
        run();
        EXPECT_EQ(c.row == 2 ? z->active_group : z->active_layer, c.expected) << c.typed;
        ASSERT_FALSE(boxes.made.empty());
        // The box lies over the value cells.
        EXPECT_EQ(boxes.made.back().x, sheet->x + 24);
        EXPECT_EQ(boxes.made.back().width, c.row == 2 ? 72 : 48);
    }
    EXPECT_EQ(boxes.remaining(), 0u);
}

TEST_F(Sheet, GroupAndLayerLabelsTakeTheNextFreeNumber)
{
    for (int g : {9, 10, 11}) xtov_set_line(z, nullptr, 0, 0, 10, 10, 20, 20, 5, g, 1, 1);
    for (int l : {3, 4}) xtov_set_line(z, nullptr, 0, 0, 10, 10, 20, 20, l, 1, 1, 1);
    open(2);
    s.click(cx(0), cy(2));  // "G*" up from 10
    run();
    EXPECT_EQ(z->active_group, 12);
    z->active_group = 10;
    s.right_click(cx(1), cy(2));  // down from 10
    run();
    EXPECT_EQ(z->active_group, 8);
    s.click(cx(0), cy(3));  // "L*" up from 3
    run();
    EXPECT_EQ(z->active_layer, 6);
}

TEST_F(Sheet, PickersChangeTheActiveValues)
{
    open(3);
    // The pickers open at the pointer + 1 with cells of one row height.
    const double colour_x = cx(2), style_x = cx(4), row1 = cy(1);
    const double px = static_cast<int>(colour_x) + 1, py = static_cast<int>(row1) + 1;
    s.click(colour_x, row1).click(px + 5 * 24 + 12, py + 12);  // colour 5
    run();
    EXPECT_EQ(z->active_color, 5);
    s.click(colour_x, row1).click(px + 4 * 24 + 12, py + 24 + 12);  // colour 12
    run();
    EXPECT_EQ(z->active_color, 12);
    s.click(colour_x, row1).click(20, 400);  // outside: kept
    run();
    EXPECT_EQ(z->active_color, 12);
    const double sx = static_cast<int>(style_x) + 1;
    s.click(style_x, row1).click(sx + 2 * 24 + 12, py + 24 + 12);  // style 7
    run();
    EXPECT_EQ(z->active_style, 7);
    // Snap modes: 7 to a row; outside keeps the mode.
    const double snap_x = static_cast<int>(cx(0)) + 1;
    s.click(cx(0), row1).click(snap_x + 1 * 24 + 12, py + 24 + 12);  // mode 8
    run();
    EXPECT_EQ(x->snap_mode, 8);
    s.click(cx(0), row1).click(20, 400);
    run();
    EXPECT_EQ(x->snap_mode, 8);
    // The view shows no picker afterwards: the colour field holds the
    // new pen colour.
    EXPECT_EQ(screen_pixel(static_cast<int>(colour_x), static_cast<int>(row1)), z->pen_color[12] & 0xFFFFFFu);
}

TEST_F(Sheet, TheBuiltInCommandShowsAndHidesTheSheet)
{
    open(3);
    const int left = sheet->x, top = sheet->y;
    s.run_builtin(17);
    EXPECT_EQ(sheet->shown, 0);
    EXPECT_EQ(sheet->on_screen, 0);
    // Hidden, the sheet takes no clicks: the drawing gets them.
    EXPECT_EQ(screen_zone_at(left + 5, top + 5), ZONE_DRAWING);
    s.run_builtin(17);
    EXPECT_EQ(sheet->shown, 1);
    EXPECT_EQ(sheet->on_screen, 1);
    EXPECT_EQ(sheet->x, left);
    EXPECT_EQ(sheet->y, top);
    EXPECT_EQ(screen_pixel(left + 30, top + 1), kFace);
}

TEST_F(Sheet, AMoveWithNothingChangedCopiesNothing)
{
    open(3);
    // A mark on the view inside the colour field.
    const int mx = sheet->x + 2 * 12 + 4, my = sheet->y + 24 + 4;
    view().set_pixel(mx, my, 0x123456);
    x->view_bitmap->dc->set_pixel(mx, my, 0x123456);
    s.move(100, 100).move(120, 130).move(300, 200);
    run();
    EXPECT_EQ(screen_pixel(mx, my), 0x123456u);
    // A changed value copies the sheet again.
    z->active_color = 4;
    infosheet_draw(0);
    EXPECT_NE(screen_pixel(mx, my), 0x123456u);
    // In the coordinate size every move shows the pointer.
    infosheet_set_mode(0);
    infosheet_draw(0);
    const int gx = sheet->x + 100, gy = sheet->y + 3 * 24 + 12;
    x->view_bitmap->dc->set_pixel(gx, gy, 0x123456);
    s.move(10, 10).move(400, 50);
    run();
    EXPECT_NE(x->view_bitmap->dc->get_pixel(gx, gy) & 0xFFFFFF, 0x123456u);
}

}  // namespace
}  // namespace panels_test
