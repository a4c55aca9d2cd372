/*
 * Draws the layer list and its scroll bar into the panel's image and turns pointer positions back
 * into list places. place_list has to run first, as it sets the cell sizes and edges that drawing
 * and hit tests work with. v.top and v.selected count places in the current order, and v.order
 * turns a place into a layer number. draw_list paints the rows and the bar and then asks the host
 * to refresh the panel rows; scroll_bar_click moves v.top and redraws through it.
 */
#include "plugins/aids/tierbook/list_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "main/host/table/float_bar_record.h"
#include "main/host/table/offscreen_record.h"
#include "plugins/common/plugin_core.h"
#include "plugins/common/prompts.h"
#include "plugins/common/state_fields.h"

namespace tierbook {

namespace {

using plugkit::host;

HostDC list_dc()
{
    const FloatBar* bar = plugkit::xv()->panel_bar;
    // draw_list stops on this null, which is why list_row and list_scroll_bar use panel_bar
    // unchecked.
    if (bar == nullptr) return nullptr;
    return bar->image_dc != nullptr ? bar->image_dc : offscreen_bitmap_dc(bar->image);
}

void list_box(HostDC dc, double x1, double y1, double x2, double y2, int colour, bool filled)
{
    host<&Xproc::host_draw_line_or_box>(dc, x1, y1, x2, y2, colour, filled ? "BF" : "B", colour, -1);
}

// The text cut to the whole characters that fit `room` columns.
std::string list_fit(const std::string& text, double room)
{
    const int fit = static_cast<int>(std::floor(room));
    if (fit <= 0) return "";
    size_t n = 0;
    while (n < text.size()) {
        const size_t step = plugkit::cp932_lead_byte(static_cast<unsigned char>(text[n])) && n + 1 < text.size() ? 2 : 1;
        // One byte counts as one column, and a pair that would be halved is left out: 3.9 columns
        // show one double-byte character, not one and a half.
        if (n + step > static_cast<size_t>(fit)) break;
        n += step;
    }
    return text.substr(0, n);
}

void list_text(const ListView& v, HostDC dc, double column, double row_y, const std::string& text, int colour)
{
    if (column < 0) return;
    const std::string shown = list_fit(text, (v.width - column * v.w) / v.w);
    if (shown.empty()) return;
    host<&Xproc::host_draw_text_on_dc>(dc, shown.c_str(), static_cast<const char*>(nullptr), v.x + column * v.w,
                                       row_y + 2, colour, -1.0, v.h - 4, 0.0, -1, 0,
                                       static_cast<const char*>(nullptr), -1, -1, 0, 0, 0, 0, 128, 0, 0, 0, 0);
}

// The sample of a line style: a bar in the text colour with gaps in the
// face colour as the style's pattern has them.
void list_style_sample(HostDC dc, int style, double x, double y, double width, int pen, int face)
{
    const int length = static_cast<int>(width);
    if (length <= 2) return;
    const int u = std::max(length / 12, 1), middle = static_cast<int>(x) + length / 2;
    auto bar = [&](double a, double b, int colour) { list_box(dc, a, y, b, y + 1, colour, true); };
    bar(x, x + length - 1, pen);
    // A negative `count` repeats the gaps up to the end of the sample; a gap is cut at the last
    // pixel so that it does not run past the bar.
    auto gaps = [&](int first, int gap, int every, int count) {
        for (int k = 0, s = first; count < 0 ? s < x + length : k < count; ++k, s += every)
            bar(s, std::min<double>(s + gap - 1, x + length - 1), face);
    };
    const int x0 = static_cast<int>(x);
    switch (style) {
    case 2: gaps(x0 + 2 * u, 2 * u, 4 * u, -1); break;
    case 3: gaps(x0 + u, u, 2 * u, -1); break;
    case 4:
    case 5:
    case 6: {
        // n dashes stand between n + 1 gaps, centred as a group. For style 5 and length 60, u is 5
        // and n is 2, so 25 pixels start at 17 with gaps at 17, 27 and 37.
        const int n = style - 3, gw = style == 4 ? u + 1 : u;
        gaps(x0 + (length - (2 * n + 1) * gw) / 2, gw, 2 * gw, n + 1);
        break;
    }
    case 7: bar(middle - length / 6, middle + length / 6, face); break;
    case 8: bar(middle - length / 4, middle + length / 4, face); break;
    default: break;
    }
}

void list_row(const ListView& v, HostDC dc, const LayerNameTable& table, const ZumenRecord* z, int row)
{
    const FloatBar* bar = plugkit::xv()->panel_bar;
    const int place = v.top + row;
    const double y = v.y + row * v.h;
    const bool selected = place == v.selected;
    const int face = selected ? bar->submenu_small : bar->submenu_big;
    const int pen = selected ? plugkit::xv()->SEL_TEXT_COLOR : plugkit::xv()->txm_color[2];
    // Painted before the range check so that rows past the last layer are cleared too.
    list_box(dc, v.x, y, v.x + v.width - 1, y + v.h - 1, face, true);
    if (place < 0 || place >= kNamedLayers) return;
    const int layer = v.order[place];
    const LayerName& e = table.layers[layer];
    char number[16];
    std::snprintf(number, sizeof number, "%03d", place);
    list_text(v, dc, 0, y, number, pen);
    // "*" for a layer holding primitives, in a column of its own.
    if (z->layer_exist[layer] != 0) list_text(v, dc, v.columns.layer, y, "*", pen);
    std::snprintf(number, sizeof number, "%03d", layer);
    list_text(v, dc, v.columns.layer + 1, y, number, pen);
    list_text(v, dc, v.columns.group, y, e.group, pen);
    const double swatch_right = v.x + (v.columns.colour - 0.2) * v.w;
    // Colours above 15 get no swatch but still show their number below; the swatch is also left
    // out when its right edge would reach the list's.
    if (e.colour >= 0 && e.colour <= 15 && swatch_right < v.x + v.width) {
        const double left = v.x + v.columns.swatch * v.w;
        list_box(dc, left, y + 2, swatch_right, y + v.h - 3, z->pen_color[e.colour] & 0xFFFFFF, true);
        list_box(dc, left, y + 2, swatch_right, y + v.h - 3, pen, false);
    }
    if (e.colour >= 0) {
        std::snprintf(number, sizeof number, "%02d", e.colour);
        list_text(v, dc, v.columns.colour, y, number, pen);
    }
    const double sample_right = v.x + (v.columns.style - 0.2) * v.w;
    if (e.style >= 1 && e.style <= 8 && sample_right < v.x + v.width) {
        const double left = v.x + v.columns.sample * v.w;
        list_style_sample(dc, e.style, left, y + v.h / 2 - 1, sample_right - left, pen, face);
    }
    if (e.style >= 0) {
        std::snprintf(number, sizeof number, "%02d", e.style);
        list_text(v, dc, v.columns.style, y, number, pen);
    }
    list_text(v, dc, v.columns.name, y, e.name, pen);
}

void list_scroll_bar(const ListView& v, HostDC dc)
{
    const FloatBar* bar = plugkit::xv()->panel_bar;
    const int face = bar->submenu_big, light = bar->submenu_big_light, shadow = bar->submenu_big_shadow;
    const int pen = plugkit::xv()->txm_color[2];
    const double x1 = v.bar_x, x2 = v.bar_x + v.bar_width - 1;
    const double top = v.bar.top, bottom = v.bar.top + v.bar.height - 1;
    // The whole bar is filled first; what the arrows and thumb leave uncovered is the track.
    list_box(dc, x1, top, x2, bottom, shadow, true);
    // The arrows: a button each with a triangle.
    for (int end = 0; end < 2; ++end) {
        const double a = end == 0 ? top : bottom - v.bar.arrow + 1, b = a + v.bar.arrow - 1;
        list_box(dc, x1, a, x2, b, face, true);
        list_box(dc, x1, a, x2, b, pen, false);
        const double cx = (x1 + x2) / 2, half = std::max(2.0, (x2 - x1) / 4);
        // Horizontal lines widen by a pixel on either side from the tip; k runs downwards for the
        // upper arrow and upwards for the lower one.
        for (int k = 0; k <= static_cast<int>(half); ++k) {
            const double yy = end == 0 ? (a + b) / 2 - half / 2 + k : (a + b) / 2 + half / 2 - k;
            host<&Xproc::host_draw_line_or_box>(dc, cx - k, yy, cx + k + 1, yy, pen, static_cast<const char*>(nullptr),
                                                0, -1);
        }
    }
    double thumb_top = 0, thumb_height = 0;
    // The same call as in scroll_bar_click, so the thumb is hit where it is drawn.
    thumb_of(v.bar, v.top, thumb_top, thumb_height);
    list_box(dc, x1 + 1, thumb_top, x2 - 1, thumb_top + thumb_height - 1, light, true);
    list_box(dc, x1 + 1, thumb_top, x2 - 1, thumb_top + thumb_height - 1, pen, false);
}

}  // namespace

void place_list(ListView& v, int first_row, int rows, int columns)
{
    // The fallback sizes also keep w and h above zero for the divisions in list_text and row_at.
    v.w = plugkit::panel_cell_width() > 0 ? plugkit::panel_cell_width() : 8;
    v.h = plugkit::panel_row_height() > 0 ? plugkit::panel_row_height() : 16;
    v.first_panel_row = first_row;
    v.rows = std::max(1, rows);
    v.x = 0;
    v.y = first_row * v.h;
    v.bar_width = 2 * v.w;
    v.width = std::max(v.w, columns * v.w - v.bar_width);
    v.bar_x = v.x + v.width;
    v.bar.top = v.y;
    v.bar.height = v.rows * v.h;
    // Limited to a third so that a short bar keeps room for a track between the arrows.
    v.bar.arrow = std::min(v.h, v.bar.height / 3);
    v.bar.rows = v.rows;
    // The row count may differ from the one v.top was set for, so it is brought back into range
    // here.
    v.top = clamped_first_row(v.top, v.rows);
}

void draw_list(const ListView& v, const LayerNameTable& table, const ZumenRecord* z)
{
    HostDC dc = list_dc();
    if (dc == nullptr || z == nullptr) return;
    for (int row = 0; row < v.rows; ++row) list_row(v, dc, table, z, row);
    list_scroll_bar(v, dc);
    for (int row = 0; row < v.rows; ++row) host<&Xproc::panel_refresh_row>(v.first_panel_row + row);
}

int row_at(const ListView& v, double y)
{
    // floor, not a plain cast, since a cast would turn a position just above the list into row 0:
    // with v.y 32 and rows of 16, y 30 gives -0.125 and so -1.
    const int row = static_cast<int>(std::floor((y - v.y) / v.h));
    if (row < 0 || row >= v.rows) return -1;
    const int place = v.top + row;
    return place >= 0 && place < kNamedLayers ? place : -1;
}

int selected_layer(const ListView& v)
{
    // The selection is a place, so a new order may put another layer under it; place_of finds
    // where a layer stands now.
    return v.selected >= 0 && v.selected < kNamedLayers ? v.order[v.selected] : -1;
}

int place_of(const ListView& v, int layer)
{
    for (int i = 0; i < kNamedLayers; ++i)
        if (v.order[i] == layer) return i;
    return -1;
}

void scroll_bar_click(ListView& v, const LayerNameTable& table, const ZumenRecord* z, double y, bool left)
{
    double thumb_top = 0, thumb_height = 0;
    thumb_of(v.bar, v.top, thumb_top, thumb_height);
    const bool on_thumb = left && y >= thumb_top && y < thumb_top + thumb_height;
    if (on_thumb) {
        // Dragged while held: the first row follows the pointer's place
        // along the bar.
        Xval* x = plugkit::xv();
        bool moved = false;
        x->nonblocking_wait = 2;
        for (;;) {
            host<&Xproc::host_wait_input_loop>();
            const double now = x->cursor_y - x->panel_rect[1];
            // A release with less than a pixel of travel leaves v.top untouched and leads to the
            // paging below. Once `moved` is set it stays set, so dragging back to the start does
            // not page.
            if (plugkit::input_result() == 0 && !moved && std::fabs(now - y) < 1) break;
            if (std::fabs(now - y) >= 1) moved = true;
            const int top = dragged_first_row(v.bar, now);
            if (moved && top != v.top) {
                v.top = top;
                draw_list(v, table, z);
            }
            // Tested after the move is applied, so the position at release still counts.
            if (plugkit::input_result() == 0) break;
        }
        // Reached from both breaks and placed before the early return, so the setting does not
        // outlast the drag.
        x->nonblocking_wait = 0;
        if (moved) return;
    }
    // A press on the thumb that did not move it pages like a click beside it.
    v.top = scrolled_first_row(v.bar, v.top, y, left);
    draw_list(v, table, z);
}

}  // namespace tierbook
