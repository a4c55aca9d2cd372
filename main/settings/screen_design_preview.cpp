/*
 * Paints a small model of the program's screen into the panel image: a frame with a title strip, a
 * miniature screen with two sample lines, and a column of buttons. The two rectangle functions
 * work out the places from the panel's cell size and the drawing's proportions, and the painting
 * function uses their results. Painting goes from back to front through the host's drawing
 * functions and changes neither the record nor the host state.
 */
#include "main/settings/screen_design_preview.h"

#include <algorithm>
#include <string>

#include "main/commands/command_support.h"
#include "main/host/table/float_bar_record.h"
#include "main/shell/panels/panel_controls.h"

namespace qv_settings {

namespace {

void preview_box(HostDC dc, int x1, int y1, int x2, int y2, int colour)
{
    builtin_cmd::t()->host_draw_line_or_box(dc, x1, y1, x2, y2, colour, "BF", colour, 0);
}

void preview_line(HostDC dc, int x1, int y1, int x2, int y2, int colour)
{
    builtin_cmd::t()->host_draw_line_or_box(dc, x1, y1, x2, y2, colour, "L", 1, 0);
}

void preview_text(HostDC dc, const std::string& cp932, int x, int y, int colour, int height, int back, int opaque,
                  const char* face, int bold)
{
    builtin_cmd::t()->host_draw_text_on_dc(dc, cp932.c_str(), nullptr, x, y, colour, 0, height, 0, back, opaque, face,
                                           0, bold, 0, 0, 0, 0, 128, 0, 0, 0, 0);
}

// A raised button: light top and left edges, shadow bottom and right.
void preview_button(HostDC dc, int x1, int y1, int x2, int y2, int light, int face, int shadow)
{
    // The face is filled first because it would cover the edges. The shadow lines come after the
    // light ones and win where they meet.
    preview_box(dc, x1, y1, x2, y2, face);
    preview_line(dc, x1, y1, x2, y1, light);
    preview_line(dc, x1, y1, x1, y2, light);
    preview_line(dc, x1, y2, x2, y2, shadow);
    preview_line(dc, x2, y1, x2, y2, shadow);
}

}  // namespace

PreviewRect screen_design_preview_rect()
{
    const int cw = panel_cell_width(), rh = panel_row_height();
    // Starts at row 15, directly below the page's last row of buttons. Cells 8 wide and rows 16
    // high give a rectangle at 0,240 of 200 by 128.
    return {0, 15 * rh, 25 * cw, 8 * rh};
}

PreviewRect screen_design_preview_screen(const ZumenRecord* z)
{
    const PreviewRect r = screen_design_preview_rect();
    const int strip = std::max(8, r.height / 10);
    const int left = r.x + 4, top = r.y + strip + 6;
    // The screen may use three fifths of the width. In a rectangle at 0,240 of 200 by 128 the
    // strip is 12, top is 258, and the space is 120 by 105.
    const int area_width = r.width * 3 / 5, area_height = r.y + r.height - 1 - 4 - top;
    double w = z != nullptr ? z->dv_width : 0, h = z != nullptr ? z->dv_height : 0;
    // A missing drawing or a size of zero or less counts as 100, which keeps the divisions below
    // valid.
    if (w <= 0) w = 100;
    if (h <= 0) h = 100;
    // The full width is tried first. In a space of 120 by 105, a 400 by 300 window gives 120 by
    // 90; a 300 by 400 one would be 160 high, so it becomes 78 by 105.
    int sw = area_width, sh = static_cast<int>(area_width * h / w);
    if (sh > area_height) {
        sh = area_height;
        sw = static_cast<int>(area_height * w / h);
    }
    return {left, top, sw, sh};
}

void draw_screen_design_preview(const ScreenDesign& d, const Xval* x, const ZumenRecord* z)
{
    Xproc* t = builtin_cmd::t();
    if (x == nullptr || z == nullptr || x->panel_bar == nullptr || t == nullptr ||
        t->host_draw_line_or_box == nullptr || t->host_draw_text_on_dc == nullptr)
        return;
    HostDC dc = x->panel_bar->image_dc;
    if (dc == nullptr) return;
    const PreviewRect r = screen_design_preview_rect();
    const int right = r.x + r.width - 1, bottom = r.y + r.height - 1;
    // The frame and its title strip.
    preview_box(dc, r.x, r.y, right, bottom, d.big_color);
    // The same formula is used in screen_design_preview_screen; the two must agree or the strip
    // and the screen would overlap.
    const int strip = std::max(8, r.height / 10);
    preview_box(dc, r.x + 2, r.y + 2, right - 2, r.y + 2 + strip, d.big_shadow);

    // The screen in the drawing window's proportions, left of the buttons.
    const PreviewRect screen = screen_design_preview_screen(z);
    // The buttons are placed from the full three fifths, not from sw, so they stay put when the
    // screen is narrower.
    const int area_left = screen.x, area_top = screen.y, area_width = r.width * 3 / 5;
    const int sw = screen.width, sh = screen.height;
    preview_box(dc, area_left, area_top, area_left + sw, area_top + sh, d.screen_back_color);
    // The sample size follows the miniature screen, not the record's heights: 90 high gives 14, 40
    // high gives 10.
    const int sample = std::max(8, std::min(14, sh / 4));
    const char* face0 = d.text_face[0] != nullptr ? d.text_face[0] : "";
    const char* face1 = d.text_face[1] != nullptr ? d.text_face[1] : "";
    preview_text(dc, builtin_cmd::sj("Message > メッセージ"), area_left + 2, area_top + 2, d.text_colour[0], sample,
                 d.text_back_colour[0], d.text_back_mode[0], face0, d.text_bold[0]);
    preview_text(dc, builtin_cmd::sj("Command = コマンドー"), area_left + 2, area_top + 4 + sample, d.text_colour[1],
                 sample, d.text_back_colour[1], d.text_back_mode[1], face1, d.text_bold[1]);

    // Six pop-up button rows, scaled by the pop-up magnification.
    const int buttons_left = area_left + area_width + 6, buttons_right = right - 4;
    // Ten pixels times the magnification, at most a sixth of the free height and at least 6. With
    // 105 pixels free, 1.5 gives 15, while 3.0 would give 30 and is held to 17.
    const int row_height = std::max(6, std::min((bottom - 4 - area_top) / 6, static_cast<int>(10 * d.pop_bairitu)));
    const char* face2 = d.text_face[2] != nullptr ? d.text_face[2] : "";
    for (int i = 0; i < 6; ++i) {
        // Ending two short of the next row leaves a gap between the buttons.
        const int top = area_top + i * row_height, low = top + row_height - 2;
        // The first row is halved to show a selected button beside a normal one; the selected half
        // uses small_color with sel_text_color.
        if (i == 0) {
            const int middle = (buttons_left + buttons_right) / 2;
            preview_button(dc, buttons_left, top, middle - 1, low, d.big_light, d.small_color, d.big_shadow);
            preview_text(dc, "SEL1", buttons_left + 2, top + 1, d.sel_text_color, row_height - 3, 0, 0, face2, 0);
            preview_button(dc, middle, top, buttons_right, low, d.big_light, d.big_color, d.big_shadow);
            preview_text(dc, "SEL2", middle + 2, top + 1, d.text_colour[2], row_height - 3, 0, 0, face2, 0);
        } else {
            preview_button(dc, buttons_left, top, buttons_right, low, d.big_light, d.big_color, d.big_shadow);
            preview_text(dc, builtin_cmd::sj("○|XXXX|ＸＸＸＸＸＸ|"), buttons_left + 2, top + 1, d.text_colour[2],
                         row_height - 3, 0, 0, face2, 0);
        }
    }
}

}  // namespace qv_settings
