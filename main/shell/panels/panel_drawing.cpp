/*
 * Paints the panel's control records into the bitmap of a floating bar and copies finished
 * rectangles to the view. panel_draw_control is the hub: it checks a control's state, picks a look
 * by type, and hands most of the work to panel_draw_cell, which lays down the box first and the
 * text over it. With mode 2 it ends in panel_copy_rect, which blits to the view bitmap and
 * flushes. The records point at the callers' variables, so drawing can also change a value. The
 * bar, the table and the host state are looked up again for each call and may be null, which ends
 * the drawing quietly.
 */
#include "main/shell/panels/panel_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "main/base/basic_utils.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/services/host_services.h"
#include "main/host/state/host_state.h"
#include "main/host/view/dc_fill.h"
#include "main/host/view/float_bar.h"
#include "main/host/view/offscreen_bitmap.h"
#include "main/shell/bars/icon_mask.h"
#include "main/shell/panels/panel_controls.h"
#include "main/shell/panels/panel_lists.h"
#include "main/shell/surface/double_buffer.h"

namespace {

FloatBar* panel_bar()
{
    const Xval* x = host_xval();
    return x != nullptr ? x->panel_bar : nullptr;
}

// Null while there is no host state, bar or bar image, so callers test it before drawing.
platform::DeviceContext* panel_dc()
{
    FloatBar* bar = panel_bar();
    return bar != nullptr && bar->image != nullptr ? bar->image->dc : nullptr;
}

platform::DeviceContext* view_dc()
{
    const Xval* x = host_xval();
    return x != nullptr && x->view_bitmap != nullptr ? x->view_bitmap->dc : nullptr;
}

// -1 stands for "no colour given". Black is 0 and stays usable as a real colour.
int or_default(int value, int fallback) { return value == -1 ? fallback : value; }

// The fill leaves out its right and bottom edges, hence the + 1; min and max let the ends come in
// either order. From x 3 to 7 at y 5 it fills 3..8 by 5..6, five pixels.
void frame_line(platform::DeviceContext* dc, int x1, int y1, int x2, int y2, int color)
{
    // A one-pixel horizontal or vertical line, both ends included.
    dc_fill_rect(dc, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1,
                 static_cast<platform::ColorRef>(color));
}

// The lines stay inside the w by h box, so the far ones lie at x + w - 1 and y + h - 1.
void outline(platform::DeviceContext* dc, int x, int y, int w, int h, int color)
{
    frame_line(dc, x, y, x + w - 1, y, color);
    frame_line(dc, x, y + h - 1, x + w - 1, y + h - 1, color);
    frame_line(dc, x, y, x, y + h - 1, color);
    frame_line(dc, x + w - 1, y, x + w - 1, y + h - 1, color);
}

// An integer format of a value field ("%5d", "%-3ld"): exactly one
// conversion "d" or "i" with flags, a width of at most three digits and an
// optional "l", otherwise plain characters and "%%".  The format without
// the "l" (the value is passed as an int); empty when it is not one.
std::string value_field_int_format(const char* format)
{
    if (format == nullptr) return {};
    std::string out;
    int conversions = 0;
    for (const char* p = format; *p != '\0'; ++p) {
        out += *p;
        if (*p != '%') continue;
        // Steps to the character after the percent sign. "%%" is copied as it is and does not
        // count as a conversion.
        ++p;
        if (*p == '%') {
            out += *p;
            continue;
        }
        while (*p != '\0' && std::strchr("-+ 0", *p) != nullptr) out += *p++;
        // The width is copied digit by digit, and a fourth digit rejects the format.
        for (int n = 0; *p >= '0' && *p <= '9'; ++n) {
            if (n == 3) return {};
            out += *p++;
        }
        // Dropping one "l" turns "%-4ld" into "%-4d", which matches the int passed to snprintf. A
        // second "l" fails the next test.
        if (*p == 'l') ++p;
        // Also catches a format that ends right after "%" or its width: p is then on the
        // terminator, and returning here keeps the loop from stepping past it. "%5.1f" stops at
        // its dot.
        if (*p != 'd' && *p != 'i') return {};
        out += *p;
        ++conversions;
    }
    return conversions == 1 ? out : std::string();
}

std::string shortest(double value)
{
    char text[512];
    return host_format_number_into(value, 0, text);
}

// The text a value field shows, from its bound variable.
std::string value_field_text(PanelControl& c)
{
    // number1 picks the source. 0, 11 and 12 read text; 2 and 3 the double; 4 and 5 the int; 1 the
    // double, or the int when there is no double. Other values, apart from 13, try text, then
    // double, then int.
    const int sub = static_cast<int>(c.number1);
    const bool text_kind = sub == 0 || sub == 11 || sub == 12;
    // Clamps through the pointer, so the caller's variable changes too: 7.5 with limits 0 to 5
    // becomes 5 just by being drawn.
    auto clamp_double = [&](double* v) {
        if (*v < c.low) *v = c.low;
        if (*v > c.high) *v = c.high;
    };
    auto clamp_int = [&](int32_t* v) {
        if (*v < c.low) *v = static_cast<int32_t>(c.low);
        if (*v > c.high) *v = static_cast<int32_t>(c.high);
    };
    auto number_text = [&](double v) {
        if (c.label == nullptr || c.label[0] == '\0') return shortest(v);
        // A field whose format asks for an integer shows the rounded value
        // (a number format of another kind would show "1.000000" cut off).
        const std::string int_format = value_field_int_format(c.label);
        // A format that is not a plain integer one goes to the host's formatter with the unrounded
        // value.
        if (int_format.empty()) return host_format_double(c.label, v);
        // Rounding comes first, then the limit to the int range, because converting a double
        // outside that range to int is undefined. 2.5 shows as 3.
        const double r = std::clamp(std::round(v), -2147483648.0, 2147483647.0);
        // snprintf cuts the result at 63 characters, so a wide field such as "%999d" cannot
        // overrun the buffer.
        char text[64];
        std::snprintf(text, sizeof text, int_format.c_str(), static_cast<int>(r));
        return std::string(text);
    };
    // A password field shows a fixed mask, whatever the password's length.
    if (sub == 13) return c.text_var != nullptr && *c.text_var != nullptr && (*c.text_var)[0] != '\0' ? "********" : "";
    if (text_kind || (sub < 1 || sub > 5)) {
        if (c.text_var != nullptr) return *c.text_var != nullptr ? *c.text_var : "";
        // A text kind without a variable shows nothing and does not fall through to the numbers.
        if (text_kind) return "";
    }
    if ((sub == 1 || sub == 2 || sub == 3 || sub < 1 || sub > 5) && c.double_var != nullptr) {
        clamp_double(c.double_var);
        return number_text(*c.double_var);
    }
    if ((sub == 1 || sub == 4 || sub == 5 || sub < 1 || sub > 5) && c.int_var != nullptr) {
        clamp_int(c.int_var);
        return number_text(*c.int_var);
    }
    return "";
}

// The bound number of a control (int before double for the check-like
// controls), and writing it back.
bool bound_value(const PanelControl& c, double& v)
{
    // With both variables set the int wins. When neither is set, v keeps the caller's value, so
    // the result must be tested before v is used.
    if (c.int_var != nullptr) {
        v = *c.int_var;
        return true;
    }
    if (c.double_var != nullptr) {
        v = *c.double_var;
        return true;
    }
    return false;
}

// Writes both variables where both are set, so the double follows the int that bound_value
// prefers. The int gets the value with its fraction cut off.
void set_bound(PanelControl& c, double v)
{
    if (c.int_var != nullptr) *c.int_var = static_cast<int32_t>(v);
    if (c.double_var != nullptr) *c.double_var = v;
}

void draw_icon(platform::DeviceContext* dc, int x, int y, int w, int h, int icon)
{
    const Xval* xv = host_xval();
    const MaskedImage* strip = xv != nullptr ? xv->ips16_image : nullptr;
    if (strip == nullptr || strip->picture == nullptr) return;
    // The strip is a row of square pictures, so its height is also the width of one, and icon *
    // side is the left edge of the wanted one.
    const int side = strip->picture->height;
    // The icon is as wide as the cell allows but at most square, and in a narrow cell it may grow
    // to twice its width in height. A 40 by 24 cell gives 24 by 24 at x + 8; a 10 by 24 cell gives
    // 10 by 20 at y + 2.
    const int bw = std::min(w, h), bh = std::min(2 * w, h);
    icon_mask_stretch(dc, x + (w - bw) / 2, y + (h - bh) / 2, bw, bh, strip, icon * side, 0, side,
                      side);
}

// Unlike draw_icon it fills the whole target rectangle, so the caller passes a centred square to
// keep the proportions.
void draw_picture(platform::DeviceContext* dc, int x, int y, int w, int h, const MaskedImage* strip,
                  int index)
{
    if (strip == nullptr || strip->picture == nullptr) return;
    const int side = strip->picture->height;
    icon_mask_stretch(dc, x, y, w, h, strip, index * side, 0, side, side);
}

}  // namespace

int panel_update_screen_rect()
{
    Xval* x = host_xval();
    FloatBar* bar = panel_bar();
    if (x == nullptr || bar == nullptr) return 1;
    x->panel_rect[0] = bar->x;
    x->panel_rect[1] = bar->y;
    // The right and bottom are the last pixels inside, not one past them: x 102 with width 200
    // gives 301.
    x->panel_rect[2] = bar->x + bar->width - 1;
    x->panel_rect[3] = bar->y + bar->height - 1;
    x->panel_origin[0] = bar->x / panel_cell_width();
    x->panel_origin[1] = bar->y / panel_row_height();
    return 1;
}

void panel_copy_rect(int x, int y, int width, int height)
{
    FloatBar* bar = panel_bar();
    platform::DeviceContext* view = view_dc();
    platform::DeviceContext* panel = panel_dc();
    // A bar that is off screen or held back gets no copy, but what was drawn stays in its bitmap
    // for a later one.
    if (bar == nullptr || bar->on_screen == 0 || bar->panel_refresh_allowed != 1) return;
    if (view == nullptr || panel == nullptr) return;
    panel_update_screen_rect();
    const int sx = bar->x + x, sy = bar->y + y;
    // The order matters. The panel goes first; the AND with mask_white then clears the pixels
    // where that mask is black, and the OR with mask_black puts the overlay's colour there. White
    // in the first mask and black in the second leave the panel as it is.
    view->bit_blt(sx, sy, width, height, panel, x, y, platform::BLT_SRCCOPY);
    if (bar->mask_black != nullptr && bar->mask_white != nullptr) {
        view->bit_blt(sx, sy, width, height, bar->mask_white->dc, x, y, platform::BLT_SRCAND);
        view->bit_blt(sx, sy, width, height, bar->mask_black->dc, x, y, platform::BLT_SRCPAINT);
    }
    // Flushed last, so the screen gets the panel and its overlay together.
    view_flush_rect(sx, sy, sx + width, sy + height);
}

// With cells of 12 by 24 pixels, column 2, row 1, 3 columns and 1 row become 36 by 24 pixels at
// (24, 24).
void panel_copy_cells(int column, int row, int columns, int rows)
{
    const int cw = panel_cell_width(), rh = panel_row_height();
    panel_copy_rect(column * cw, row * rh, columns * cw, rows * rh);
}

void draw_cell_look(platform::DeviceContext* dc, int x, int y, int w, int h, int style, int light,
                    int face, int shadow)
{
    const FloatBar* bar = panel_bar();
    if (dc == nullptr || w <= 0 || h <= 0) return;
    // Colours not given come from the bar; the fixed values serve when there is no bar.
    light = or_default(light, bar != nullptr ? bar->submenu_big_light : 0xFFFFFF);
    face = or_default(face, bar != nullptr ? bar->submenu_big : 0xC0C0C0);
    shadow = or_default(shadow, bar != nullptr ? bar->submenu_big_shadow : 0x808080);
    switch (style) {
    case 1:
    case -1: {
        const int top_left = style == 1 ? light : shadow;
        const int bottom_right = style == 1 ? shadow : light;
        dc_fill_rect(dc, x, y, x + w, y + h, static_cast<platform::ColorRef>(face));
        // The outline paints all four edges, then the right and bottom are painted over. The top
        // right and bottom left corners therefore take the bottom_right colour.
        outline(dc, x, y, w, h, top_left);
        frame_line(dc, x + w - 1, y, x + w - 1, y + h - 1, bottom_right);
        frame_line(dc, x, y + h - 1, x + w - 1, y + h - 1, bottom_right);
        break;
    }
    case 0:
        dc_fill_rect(dc, x, y, x + w, y + h, static_cast<platform::ColorRef>(face));
        outline(dc, x, y, w, h, shadow);
        break;
    case 98:
        dc_fill_rect(dc, x, y, x + w, y + h, static_cast<platform::ColorRef>(face));
        break;
    default:
        break;
    }
}

void panel_text_out(platform::DeviceContext* dc, int x, int y, const char* text, int length,
                    int color, int height)
{
    const Xval* xv = host_xval();
    if (dc == nullptr || text == nullptr || length <= 0 || height <= 0) return;
    platform::LogFont lf;
    lf.height = height;
    lf.weight = xv != nullptr && xv->txm_bold[2] != 0 ? 700 : 0;
    lf.char_set = 128;
    if (xv != nullptr && xv->txm_font[2] != nullptr)
        std::strncpy(lf.face_name, xv->txm_font[2], sizeof lf.face_name - 1);
    platform::Font* font = platform::create_font(lf);
    platform::Font* old_font = dc->select_font(font);
    const int old_mode = dc->set_bk_mode(platform::BK_TRANSPARENT);
    const platform::ColorRef old_color = dc->set_text_color(static_cast<platform::ColorRef>(color));
    dc->text_out(x, y, text, length);
    dc->set_text_color(old_color);
    dc->set_bk_mode(old_mode);
    // The old font goes back before the new one is deleted, since a font must not be deleted while
    // selected. With the mode and colour restored as well, the caller's context is as it was.
    dc->select_font(old_font);
    platform::delete_object(font);
}

void panel_draw_cell(platform::DeviceContext* dc, int x, int y, int w, int h, int style, int light,
                     int face, int shadow, const char* text, int text_color, int text_height,
                     int centred)
{
    const Xval* xv = host_xval();
    if (dc == nullptr) return;
    // The inset leaves a gap between neighbouring cells: 60 by 24 at (0, 0) draws a box of 58 by
    // 22 at (1, 1). Only the width is tested but the height shrinks too, hence the size check
    // after it.
    if (w > 8) {
        x += 1;
        y += 1;
        w -= 2;
        h -= 2;
    }
    if (w <= 0 || h <= 0) return;
    draw_cell_look(dc, x, y, w, h, style, light, face, shadow);
    if (text == nullptr || text[0] == '\0') return;
    const int panel_height = panel_row_height() - 4;
    int th = text_height > 0 ? text_height : panel_height;
    // The text has to fit the box and one panel row. With rows of 24 and a box of 58 by 22, the
    // default 20 stays 20 and a requested 22 is cut to 20. Taking w into account shrinks the text
    // in narrow cells.
    th = std::min({th, h - 2, panel_height, w, h});
    if (th <= 0) return;
    const int color = or_default(text_color, xv != nullptr ? xv->txm_color[2] : 0xFFFFFF);
    const std::string all(text);
    if (all.find("__") != std::string::npos) {
        // Lines are th apart and start a tenth of th below the top: with th 20 and y 1, "AB__CD"
        // is drawn at 3 and 23. This branch ignores centring. An empty line draws nothing but
        // still moves down.
        int line_y = y + th / 10;
        size_t start = 0;
        for (;;) {
            const size_t end = all.find("__", start);
            const std::string line = all.substr(start, end == std::string::npos ? end : end - start);
            panel_text_out(dc, x + 2, line_y, line.c_str(), static_cast<int>(line.size()), color, th);
            if (end == std::string::npos) break;
            start = end + 2;
            line_y += th;
        }
        return;
    }
    const int n = static_cast<int>(all.size());
    int tx = x + 2;
    // The text width is estimated as half the height per byte: 4 bytes at height 20 count as 40,
    // so in a box 100 wide they start at x + 30. Text too long to centre starts at x + 2.
    if (centred != 0 && centred != -1) tx = std::max(x + 2, x + (w - th * n / 2) / 2);
    panel_text_out(dc, tx, y + (h - th) / 2, text, n, color, th);
}

void draw_line_style_sample(platform::DeviceContext* dc, int style, double xd, double yd, double wd,
                            double hd, int e, int f, int g)
{
    Xval* xv = host_xval();
    // This changes shared host state: rop_index is still 0 after the call.
    if (xv != nullptr) xv->rop_index = 0;
    const int x = static_cast<int>(xd), y = static_cast<int>(yd);
    const int w = static_cast<int>(wd), h = static_cast<int>(hd);
    draw_cell_look(dc, x, y, w, h, g, -1, f, -1);
    // L leaves out one pixel at either side for the cell's edge. The line is two pixels high, and
    // u, a twelfth of L but at least 1, is the unit for the dash patterns.
    const int L = w - 2, x0 = x + 1, ymid = y + h / 2 - 1;
    const int u = std::max(L / 12, 1), xc = x0 + L / 2;
    if (L <= 0) return;
    auto box = [&](int a, int b, int color) {
        dc_fill_rect(dc, a, ymid, b + 1, ymid + 2, static_cast<platform::ColorRef>(color));
    };
    // The full line is drawn first and the gaps are then painted over it in the face colour f.
    box(x0, x0 + L - 1, e);
    auto gaps = [&](int first, int width, int every, int count) {
        for (int k = 0, s = first; (count < 0 ? s < x0 + L : k < count); ++k, s += every)
            box(s, s + width - 1, f);
    };
    switch (style) {
    // For w 26, L is 24 and u is 2: gaps of 4 start at 4, 12 and 20, which leaves
    // "####....####....####....".
    case 2: gaps(x0 + 2 * u, 2 * u, 4 * u, -1); break;
    case 3: gaps(x0 + u, u, 2 * u, -1); break;
    case 4:
    case 5:
    case 6: {
        // Styles 4, 5 and 6 leave 1, 2 or 3 short marks between n + 1 gaps, centred in the line.
        // Style 5 with L 24 has gaps of 2 at 7, 11 and 15, and marks at 9 and 13.
        const int n = style - 3;
        const int gw = style == 4 ? u + 1 : u;
        gaps(x0 + (L - (2 * n + 1) * gw) / 2, gw, 2 * gw, n + 1);
        break;
    }
    // One gap in the middle: with L 24 it covers 8 to 16 here and 6 to 18 in style 8.
    case 7: box(xc - L / 6, xc + L / 6, f); break;
    case 8: box(xc - L / 4, xc + L / 4, f); break;
    default: break;
    }
}

// Ignores the control's state and style. The index must lie within the table, as it is used
// without a range check.
void panel_fill_control_background(int index, bool to_screen)
{
    PanelControl* table = panel_control_table();
    FloatBar* bar = panel_bar();
    platform::DeviceContext* dc = panel_dc();
    if (table == nullptr || bar == nullptr || dc == nullptr) return;
    const PanelControl& c = table[index];
    const int x = static_cast<int>(c.x), y = static_cast<int>(c.y);
    const int w = static_cast<int>(c.width), h = static_cast<int>(c.height);
    dc_fill_rect(dc, x, y, x + w, y + h, static_cast<platform::ColorRef>(bar->back_colour));
    if (to_screen) panel_copy_rect(x, y, w, h);
}

namespace {

// The comparisons are strict, so rectangles that only share an edge do not meet: one ending at x
// 60 and one starting there are apart.
bool panel_rects_meet(const PanelControl& a, const PanelControl& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// A greyed control shows its greyed look unless its set (the controls of
// its key) lies on cells that another set uses too: a command that lays two
// sets of controls on the same cells and greys one shows only the other.
bool panel_greyed_control_shows(int index)
{
    const PanelControl* table = panel_control_table();
    const int n = panel_control_count();
    const PanelControl& c = table[index];
    switch (c.type) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 11: case 13: case 14: case 15: break;
    // The remaining types have no greyed look and are left undrawn while greyed.
    default: return false;
    }
    for (int i = 0; i < n; ++i) {
        const PanelControl& mine = table[i];
        // Walks the control itself and the others with its key that are in use. Key 0 forms no
        // set, so then just the control itself is tested.
        if (i != index && (c.key == 0 || mine.key != c.key || mine.state == 0)) continue;
        for (int j = 0; j < n; ++j) {
            const PanelControl& other = table[j];
            // Unused controls, invisible ones (style 99) and those of the same key do not compete
            // for cells. A greyed control of another key does, so two greyed sets on the same
            // cells hide each other. One overlap is enough to hide the whole set.
            if (other.state == 0 || other.style == 99 || other.key == c.key) continue;
            if (panel_rects_meet(mine, other)) return false;
        }
    }
    return true;
}

}  // namespace

void panel_draw_control(int index, int mode)
{
    PanelControl* table = panel_control_table();
    if (table == nullptr || index < 0 || index >= panel_control_count()) return;
    PanelControl& c = table[index];
    if ((c.state != 1 && c.state != 2) || c.style == 99) return;
    const bool greyed = c.state == 2;
    // Returns before the copy as well, so a hidden greyed control leaves both the bitmap and the
    // screen alone.
    if (greyed && !panel_greyed_control_shows(index)) return;
    const Xval* xv = host_xval();
    FloatBar* bar = panel_bar();
    platform::DeviceContext* dc = panel_dc();
    const int x = static_cast<int>(c.x), y = static_cast<int>(c.y);
    const int w = static_cast<int>(c.width), h = static_cast<int>(c.height);
    if (mode > 0 && dc != nullptr && bar != nullptr && xv != nullptr) {
        const int sel_face = bar->submenu_small;
        const int sel_text = xv->SEL_TEXT_COLOR;
        double v = 0.0;
        const bool has = bound_value(c, v);
        // Greyed: the labels and values in the shadow colour.
        auto cell = [&](int cx, int cy, int cw, int ch, int style, const char* text, int tcolor,
                        int theight, int centred, int face) {
            // Greying overrides whatever text colour the type chose; the box keeps its own
            // colours.
            if (greyed) tcolor = bar->submenu_big_shadow;
            panel_draw_cell(dc, cx, cy, cw, ch, style, -1, face, -1, text, tcolor, theight, centred);
        };
        switch (c.type) {
        case 1:
            if (c.label != nullptr && c.label[0] != '\0') {
                cell(x, y, w, h, c.style, c.label, -1, -1, 0, -1);
            } else {
                cell(x, y, w, h, 1, nullptr, -1, -1, 0, -1);
                draw_icon(dc, x, y, w, h, 0);
            }
            break;
        case 2:
        case 3:
        case 4:
        case 5:
            cell(x, y, w, h, 1, nullptr, -1, -1, 0, -1);
            // Types 2 to 5 take icons 1 to 4; icon 0 belongs to a type 1 control without a label.
            draw_icon(dc, x, y, w, h, c.type - 1);
            break;
        case 6:
            if (c.number1 == 0) {
                const bool label = c.label != nullptr && c.label[0] != '\0';
                // With a label the box takes two cell widths and the label the rest: 48 pixels at
                // 12 per cell split into 24 and 24. The value itself is the index of the picture.
                const int bw = label ? 2 * panel_cell_width() : w;
                cell(x, y, bw, h, c.style, nullptr, -1, -1, 0, -1);
                if (has) {
                    const int side = std::min(bw, h);
                    draw_picture(dc, x + (bw - side) / 2, y + (h - side) / 2, side, side,
                                 xv->check_box_image, static_cast<int>(v));
                }
                if (label) cell(x + bw, y, w - bw, h, c.style, c.label, -1, -1, 0, -1);
            } else {
                // A number1 of 98 keeps the button raised even when its value is 1.
                const bool pressed = has && v == 1 && c.number1 != 98;
                if (pressed) {
                    cell(x, y, w, h, -1, c.label, sel_text, -1, 0, sel_face);
                } else {
                    cell(x, y, w, h, 1, c.label, -1, -1, 0, -1);
                }
            }
            break;
        case 7: {
            const bool label = c.label != nullptr && c.label[0] != '\0';
            const int bw = label ? h : w;
            cell(x, y, bw, h, c.style, nullptr, -1, -1, 0, -1);
            const int side = std::min(bw, h);
            draw_picture(dc, x + (bw - side) / 2, y + (h - side) / 2, side, side,
                         xv->right_button_image, has && v == c.number1 ? 1 : 0);
            if (label) cell(x + bw, y, w - bw, h, 0, c.label, -1, -1, 0, -1);
            break;
        }
        case 8:
            // number1 is the value this button stands for, so among buttons bound to one variable
            // those with its current value look pressed.
            if (has && v == c.number1) {
                cell(x, y, w, h, -1, c.label, sel_text, -1, 0, sel_face);
            } else {
                cell(x, y, w, h, c.style, c.label, -1, -1, 0, -1);
            }
            break;
        case 11: {
            const std::string text = value_field_text(c);
            cell(x, y, w, h, c.style, text.c_str(), -1, h - 2, 0, -1);
            break;
        }
        case 13: {
            const char* text = c.text_var != nullptr ? *c.text_var : nullptr;
            cell(x, y, w, h, c.style, text, -1, -1, 0, -1);
            break;
        }
        case 14: {
            const char* text = nullptr;
            if (has) {
                int i = static_cast<int>(v);
                // Wraps instead of clamping: with limits 2 to 6, 9 becomes 2 and 1 becomes 6. The
                // result is written back before it picks the text.
                if (i < c.low) i = static_cast<int>(c.high);
                if (i > c.high) i = static_cast<int>(c.low);
                set_bound(c, i);
                // Here text_var is an array of entries indexed by the value itself, not counted
                // from low, so it must reach up to index high.
                if (c.text_var != nullptr && i >= 0) text = c.text_var[i];
            }
            cell(x, y, w, h, c.style, text, -1, h - 2, 0, -1);
            break;
        }
        case 15:
            // For this type number1 carries the text colour and a nonzero low asks for centring.
            cell(x, y, w, h, c.style, c.label, static_cast<int>(c.number1), h - 2, c.low != 0, -1);
            break;
        case 16:
        case 17:
        case 18: {
            // Type 18 holds a colour rather than an index, so the limits do not apply to it.
            if (has && c.type != 18) {
                v = std::clamp(v, c.low, c.high);
                set_bound(c, v);
            }
            int face = -1;
            ZumenRecord* z = host_current_drawing();
            if (c.type == 16 && has && z != nullptr) face = z->pen_color[static_cast<int>(v) & 15];
            // The mask keeps a stored -1 from being taken as "default face"; it shows as 0xFFFFFF.
            if (c.type == 18 && has) face = static_cast<int>(v) & 0xFFFFFF;
            cell(x, y, w, h, c.style, nullptr, -1, -1, 0, face);
            if (c.type == 17 && has) {
                // Repeats the inset of panel_draw_cell and then steps in one more pixel, so the
                // sample does not cover the cell's edge. A 60 by 24 cell gets a sample of 56 by 20
                // at (2, 2).
                const int ix = w > 8 ? x + 1 : x, iy = w > 8 ? y + 1 : y;
                const int iw = w > 8 ? w - 2 : w, ih = w > 8 ? h - 2 : h;
                draw_line_style_sample(dc, static_cast<int>(v), ix + 1, iy + 1, iw - 2, ih - 2,
                                       xv->txm_color[2], bar->submenu_big, 98);
            }
            break;
        }
        case 19:
            if (c.number2 != 0) panel_draw_list_control(index);
            break;
        case 20:
            if (c.text_var != nullptr) {
                // For this type text_var is the address of a bitmap pointer, not of a text.
                auto* picture = *reinterpret_cast<OffscreenBitmap**>(c.text_var);
                if (picture != nullptr && picture->dc != nullptr) {
                    // low and high give the drawn size; below 1 the picture's own size is used. A
                    // picture larger than the control is drawn in full in the bitmap, but the copy
                    // below covers just the control's rectangle.
                    const int pw = c.low < 1 ? picture->width : static_cast<int>(c.low);
                    const int ph = c.high < 1 ? picture->height : static_cast<int>(c.high);
                    dc->stretch_blt(x, y, pw, ph, picture->dc, 0, 0, picture->width,
                                    picture->height, platform::BLT_SRCCOPY);
                }
            }
            break;
        default:
            break;
        }
    }
    // Runs for unknown types too, so their cells still reach the screen as the bitmap holds them.
    if (mode == 2) panel_copy_rect(x, y, w, h);
}

int panel_refresh_bound_controls(int* int_var, double* double_var, char** text_var)
{
    PanelControl* table = panel_control_table();
    const int n = panel_control_count();
    if (table == nullptr) return 0;
    for (int i = 0; i < n; ++i) {
        const PanelControl& c = table[i];
        // Greyed controls are skipped, so they keep their old picture until something else redraws
        // them.
        if (c.state != 1 || c.style == 99) continue;
        if (c.type < 6 || c.type > 20 || c.type == 9 || c.type == 10 || c.type == 12 || c.type == 15)
            continue;
        // Compares addresses, not values. A null argument matches nothing, so a caller can pass
        // just the variable it changed.
        const bool bound = (int_var != nullptr && c.int_var == int_var) ||
                           (double_var != nullptr && c.double_var == double_var) ||
                           (text_var != nullptr && c.text_var == text_var);
        if (bound) panel_draw_control(i, 2);
    }
    return n;
}

void panel_draw_cell_box()
{
    const Xval* x = host_xval();
    platform::DeviceContext* dc = panel_dc();
    if (x == nullptr || dc == nullptr) return;
    const int cw = panel_cell_width(), rh = panel_row_height();
    panel_draw_cell(dc, x->panel_item_column * cw, x->panel_item_row * rh, x->panel_item_size[0] * cw,
                    x->panel_item_size[1] * rh, 1, -1, -1, -1, nullptr, -1, -1, 0);
    // Covers the same cells as the drawing above, including the one-pixel margin left by the
    // inset.
    panel_copy_cells(x->panel_item_column, x->panel_item_row, x->panel_item_size[0],
                     x->panel_item_size[1]);
}
