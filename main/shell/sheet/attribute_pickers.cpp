/*
 * Lets the user choose a colour, line style or snap mode from a small grid of pictures that pops
 * up at a given point. The three pick functions share run_picker, which builds the grid, waits for
 * one input and turns the click into a cell number. Each supplies the painting of its cells and
 * translates the cell into its own range of values.
 */
#include "main/shell/sheet/attribute_pickers.h"

#include <algorithm>

#include "main/host/drawing/current_drawing.h"
#include "main/host/state/host_state.h"
#include "main/host/view/dc_fill.h"
#include "main/host/view/offscreen_bitmap.h"
#include "main/shell/bars/icon_pages.h"
#include "main/shell/panels/panel_controls.h"
#include "main/shell/panels/panel_drawing.h"
#include "main/shell/prompts/prompts.h"
#include "main/shell/widgets/widgets.h"

namespace {

constexpr int kAttributePickersWhite = 0xFFFFFF, kBlack = 0;

int big_colour()
{
    const Xval* x = host_xval();
    // Light grey stands in when there is no panel bar to take the colour from.
    return x != nullptr && x->panel_bar != nullptr ? x->panel_bar->submenu_big : 0xC0C0C0;
}

int small_colour()
{
    const Xval* x = host_xval();
    return x != nullptr && x->panel_bar != nullptr ? x->panel_bar->submenu_small : 0x808080;
}

// Shows a picker of columns x rows cells of side r at (x, y) (kept inside
// the view), drawn by `paint` into its picture; waits for one input and
// returns the cell clicked (column + columns x row), or -1 outside.
template <typename Paint>
int run_picker(int x, int y, int columns, int rows, int r, Paint paint)
{
    const int w = columns * r, h = rows * r;
    // The position is adjusted before the widget is made, so a grid opened near the edge still
    // shows all its cells.
    screen_rect_clamp_to_view(&x, &y, w, h);
    Widget* widget = widget_create(nullptr, x, y, w, h, 0, 98, -1);
    if (widget == nullptr) return -1;
    widget->anchor_mode = 1;
    widget->anchor_x = widget->anchor_y = 0;
    widget->picture = offscreen_create(nullptr, w, h, big_colour(), OFFSCREEN_SAME_SIZE);
    // Painting happens before the first draw, and without a picture the grid still opens and takes
    // a click.
    if (widget->picture != nullptr) paint(widget->picture->dc);
    widget_draw(widget, 1);
    prompt_wait_confirm(nullptr);
    int cell = -1;
    const Xval* xv = host_xval();
    if (xv != nullptr && widget_handle_click(widget, xv->cursor_x, xv->cursor_y, 1) == 1) {
        // Clamping keeps a click on the far edge inside the grid: with r = 20 and 8 columns,
        // click_x = 160 gives 8 and becomes column 7.
        const int column = std::clamp(widget->click_x / r, 0, columns - 1);
        const int row = std::clamp(widget->click_y / r, 0, rows - 1);
        cell = column + columns * row;
    }
    widget_erase(widget);
    widget_unlink(widget);
    return cell;
}

int picker_cell() { return panel_row_height(); }

}  // namespace

void draw_snap_mode_picture(platform::DeviceContext* dc, int mode, int x, int y, int width, int height)
{
    const Xval* xv = host_xval();
    const FloatBar* bar = xv != nullptr ? xv->snap_bar : nullptr;
    // A mode without a page in the bar's image draws nothing, so the source rectangle stays within
    // the pages.
    if (dc == nullptr || bar == nullptr || bar->image == nullptr || mode < 0 || mode >= bar->page_count) return;
    // The pages lie side by side, and a 16 x 16 picture starts 2 pixels into each. With a page
    // width of 20, mode 3 is taken from x = 62 and stretched to the requested size.
    dc->stretch_blt(x, y, width, height, bar->image->dc, mode * bar->page_width + 2, 2, 16, 16,
                    platform::BLT_SRCCOPY);
}

int colour_pick(int x, int y, int current)
{
    const int r = picker_cell();
    const ZumenRecord* z = host_current_drawing();
    const int cell = run_picker(x, y, 8, 2, r, [&](platform::DeviceContext* dc) {
        for (int i = 0; i < 16; ++i) {
            // Cells run left to right, then down: colour 10 lies in column 2 of row 1.
            const int cx = (i % 8) * r, cy = (i / 8) * r;
            dc_fill_rect(dc, cx, cy, cx + r, cy + 1, kAttributePickersWhite);
            dc_fill_rect(dc, cx, cy + r - 1, cx + r, cy + r, kAttributePickersWhite);
            dc_fill_rect(dc, cx, cy, cx + 1, cy + r, kAttributePickersWhite);
            dc_fill_rect(dc, cx + r - 1, cy, cx + r, cy + r, kAttributePickersWhite);
            const int pen = z != nullptr ? z->pen_color[i] & 0xFFFFFF : kBlack;
            // The inset of 2 leaves one pixel of background between the white frame and the
            // colour, so even a white pen stands out from its frame.
            dc_fill_rect(dc, cx + 2, cy + 2, cx + r - 2, cy + r - 2, static_cast<platform::ColorRef>(pen));
            if (i == current) {
                const int mx = cx + r / 2, my = cy + r / 2;
                // The right and bottom edges are exclusive, so the mark for the current colour is
                // 5 x 5 pixels around the centre.
                dc_fill_rect(dc, mx - 2, my - 2, mx + 3, my + 3, kBlack);
            }
        }
    });
    return cell < 0 ? -1 : std::clamp(cell, 0, 15);
}

int line_style_pick(int x, int y, int current)
{
    const int r = picker_cell();
    const Xval* xv = host_xval();
    const int text = xv != nullptr ? xv->txm_color[2] : kAttributePickersWhite;
    const int selected = xv != nullptr ? xv->SEL_TEXT_COLOR : kBlack;
    const int cell = run_picker(x, y, 4, 2, r, [&](platform::DeviceContext* dc) {
        for (int i = 0; i < 8; ++i) {
            const int cx = (i % 4) * r, cy = (i / 4) * r;
            // Styles count from 1 and cells from 0, so cell 0 shows style 1; the return value adds
            // the same 1.
            const bool now = i + 1 == current;
            draw_line_style_sample(dc, i + 1, cx + 1, cy + 3, r - 2, r - 6, now ? selected : text,
                                   now ? small_colour() : big_colour(), 98);
        }
    });
    return cell < 0 ? -1 : std::clamp(cell + 1, 1, 8);
}

int snap_mode_pick(int x, int y, int current)
{
    const int r = picker_cell();
    const int cell = run_picker(x, y, 7, 2, r, [&](platform::DeviceContext* dc) {
        // The 7 x 2 grid has 14 cells for 13 modes, so the last cell stays blank.
        for (int i = 0; i <= 12; ++i) draw_snap_mode_picture(dc, i, (i % 7) * r, (i / 7) * r, r, r);
    });
    // A click outside keeps the current mode, where the other two pickers return -1. A click on
    // the blank cell 13 counts as mode 12.
    return cell < 0 ? current : std::clamp(cell, 0, 12);
}
