/*
 * Draws the information sheet into the image of a floating bar, copies that image to the view
 * bitmap and turns clicks on it into new active drawing attributes. A draw reads the host state,
 * compares each field with what g_last remembers for the present mode, and copies the sheet only
 * if some field was painted. A click is turned into a cell number, which picks a mode step, a
 * move, a picker, a search or a typed number. Size changes are made while the bar is off the
 * screen, and showing the bar again leads back into a full infosheet_draw.
 */
#include "main/shell/sheet/info_sheet.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <string>

#include "main/base/basic_utils.h"
#include "main/drawlib/primitives/primitive_words.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/input/input_source.h"
#include "main/host/services/small_services.h"
#include "main/host/state/host_state.h"
#include "main/host/state/host_texts.h"
#include "main/host/table/xval_fields.h"
#include "main/host/view/dc_fill.h"
#include "main/host/view/float_bar.h"
#include "main/host/view/offscreen_bitmap.h"
#include "main/shell/bars/icon_pages.h"
#include "main/shell/input/command_loop.h"
#include "main/shell/input/input_wait.h"
#include "main/shell/input/screen_zones.h"
#include "main/shell/panels/panel_controls.h"
#include "main/shell/panels/panel_drawing.h"
#include "main/shell/panels/panel_poll.h"
#include "main/shell/pointing/pick_services.h"
#include "main/shell/prompts/small_host_services.h"
#include "main/shell/sheet/attribute_pickers.h"
#include "main/shell/sheet/sheet_sizes.h"
#include "main/shell/surface/double_buffer.h"
#include "main/shell/surface/message_line.h"
#include "main/shell/values/calculator.h"
#include "main/shell/values/value_input.h"
#include "main/shell/view/screen_coordinates.h"

namespace {

constexpr int kSheetBar = 5;
// Marks a field as not drawn. It differs from the values the fields normally hold, so the first
// changed() after a forget reports true and paints the field.
constexpr double kNothing = DBL_MAX;
// Slots per mode. The rows use 0 to 5 at most, and mode 1 also uses slot 7 as the drawn mark of
// its file row.
constexpr int kInfoSheetFields = 8;

// The values each mode's fields showed last (kNothing: not drawn).
struct Remembered {
    double value[INFO_SHEET_MODES][kInfoSheetFields];
    // The path shown by mode 1, kept apart because the other fields are compared as doubles.
    std::string file;
} g_last;

// Both pictures are made during a full draw and handed back to host_make_command_icon at the next
// one. While one is null, stretch_picture falls back to a marked cell.
OffscreenBitmap* g_sheet_icon = nullptr;
OffscreenBitmap* g_attributes_icon = nullptr;

void forget_mode(int mode)
{
    for (double& v : g_last.value[mode]) v = kNothing;
    if (mode == 1) g_last.file.clear();
}

void forget_all()
{
    for (int m = 0; m < INFO_SHEET_MODES; ++m) forget_mode(m);
}

// Static storage starts at zero, which would pass for a remembered 0 and leave a field with that
// value unpainted. g_init stands after g_last because objects in one source file are constructed
// in order of definition.
struct Init {
    Init() { forget_all(); }
} g_init;

// True when the value differs from the remembered one, which is updated.
bool changed(int mode, int field, double value)
{
    // The comparison is exact, with no tolerance, so the smallest change repaints the field even
    // if its printed digits stay the same. The update happens here, so a caller that gets true
    // must paint; a second call with the same value returns false.
    double& last = g_last.value[mode][field];
    if (last == value) return false;
    last = value;
    return true;
}

FloatBar* sheet_bar()
{
    const Xval* x = host_xval();
    return x != nullptr ? x->infosheet_bar : nullptr;
}

platform::DeviceContext* info_sheet_view_dc()
{
    const Xval* x = host_xval();
    return x != nullptr && x->view_bitmap != nullptr ? x->view_bitmap->dc : nullptr;
}

// The parameter panel's face colour and background colour.
int panel_big()
{
    const Xval* x = host_xval();
    return x != nullptr && x->panel_bar != nullptr ? x->panel_bar->submenu_big : 0xC0C0C0;
}

int panel_back()
{
    const Xval* x = host_xval();
    return x != nullptr && x->panel_bar != nullptr ? x->panel_bar->back_colour : 0x303030;
}

// The text host_text returns is itself the format, so it must keep exactly one conversion for a
// double. Integers such as the group number become doubles through the parameter, and output
// beyond 255 bytes is cut off.
std::string format(const char* utf8_format, double value)
{
    char text[256];
    std::snprintf(text, sizeof text, host_text(utf8_format).c_str(), value);
    return text;
}

void value_cell(platform::DeviceContext* dc, int x, int y, int w, int h, const std::string& text)
{
    panel_draw_cell(dc, x, y, w, h, -1, -1, -1, -1, text.c_str(), -1, 0, 0);
}

// A button picture stretched into a field; without one (the icon pages
// lack the button) a raised cell with a mark.
void stretch_picture(platform::DeviceContext* dc, const OffscreenBitmap* picture, int x, int y, int w, int h,
                     const char* mark)
{
    if (picture == nullptr || picture->dc == nullptr) {
        panel_draw_cell(dc, x, y, w, h, 1, -1, -1, -1, host_text(mark).c_str(), -1, 0, 1);
        return;
    }
    dc->stretch_blt(x, y, w, h, picture->dc, 0, 0, picture->width, picture->height, platform::BLT_SRCCOPY);
}

// The snap mode, colour and line style of row 1 (modes 2 and 3); true when
// something was drawn.
bool draw_attribute_row(platform::DeviceContext* dc, int mode, int c, int r, const Xval* x, const ZumenRecord* z)
{
    bool drawn = false;
    // A tenth of the row height, cut to whole pixels. With 12 x 24 cells it is 2, so the colour
    // patch spans x 26 to 46 and y 26 to 46 inside its field.
    const int inset = static_cast<int>(r * 0.1);
    if (changed(mode, 0, x->snap_mode)) {
        // The cell look goes down first, since the picture is painted over the same rectangle.
        draw_cell_look(dc, 0, r, 2 * c, r, 98, -1, panel_back(), -1);
        draw_snap_mode_picture(dc, x->snap_mode, 0, r, 2 * c, r);
        drawn = true;
    }
    const int colour = z != nullptr ? z->active_color : 0;
    if (changed(mode, 1, colour)) {
        draw_cell_look(dc, 2 * c, r, 2 * c, r, -1, -1, -1, -1);
        // A colour number outside 0..15, or no drawing at all, gives black instead of reading past
        // the pen table. The mask keeps the 24 colour bits.
        const int pen = z != nullptr && colour >= 0 && colour < 16 ? z->pen_color[colour] & 0xFFFFFF : 0;
        dc_fill_rect(dc, 2 * c + inset, r + inset, 4 * c - inset, 2 * r - inset, static_cast<platform::ColorRef>(pen));
        drawn = true;
    }
    const int style = z != nullptr ? z->active_style : 1;
    if (changed(mode, 2, style)) {
        draw_cell_look(dc, 4 * c, r, 2 * c, r, -1, -1, -1, -1);
        draw_line_style_sample(dc, style, 4 * c + 3, r + 3, 2 * c - 6, r - 6, x->txm_color[2], panel_big(), 98);
        drawn = true;
    }
    return drawn;
}

// Row 0 belongs to draw_title, so the rows here start at r. Each field has its own slot in g_last,
// and the result tells infosheet_draw whether a copy to the view is needed. Mode 4 has no rows and
// returns false.
bool draw_rows(platform::DeviceContext* dc, int mode, int columns, int c, int r, Xval* x, ZumenRecord* z)
{
    const int w = columns * c;
    bool drawn = false;
    switch (mode) {
    case 0: {
        // Base point, pointer and the distance between them. The distance is taken in world
        // coordinates and then scaled: a pointer 3 right and 4 up of the base gives 5 times the
        // unit factor.
        const double values[5] = {
            world_to_real_x(x->base_x), world_to_real_y(x->base_y),
            world_to_real_x(screen_to_world_x(x->cursor_x)), world_to_real_y(screen_to_world_y(x->cursor_y)),
            std::hypot(screen_to_world_x(x->cursor_x) - x->base_x, screen_to_world_y(x->cursor_y) - x->base_y) *
                usable_unit_factor(z)};
        static const char* const kFormats[5] = {"Sx%12.3lfmm", "Sy%12.3lfmm", "Gx%12.3lfmm", "Gy%12.3lfmm",
                                                "長%12.3lfmm"};
        for (int k = 0; k < 5; ++k) {
            if (!changed(0, k, values[k])) continue;
            value_cell(dc, 0, (k + 1) * r, w, r, format(kFormats[k], values[k]));
            drawn = true;
        }
        break;
    }
    case 1: {
        const std::string file = z != nullptr ? std::string(xval_text(z->file_dir)) + xval_text(z->file_name) +
                                                    xval_text(z->file_ext)
                                              : std::string();
        // An empty path equals the cleared string, so the comparison alone would leave the row
        // unpainted after a forget. Slot 7 covers that case: kNothing means the row still has to
        // be drawn.
        if (g_last.file != file || g_last.value[1][7] == kNothing) {
            g_last.file = file;
            g_last.value[1][7] = 0;
            value_cell(dc, 0, r, w, r, file);
            drawn = true;
        }
        const double values[3] = {z != nullptr ? static_cast<double>(xtov_find_end(z, 0)) : 0.0,
                                  z != nullptr ? z->plot_scale : 0.0, z != nullptr ? z->print_scale : 0.0};
        static const char* const kFormats[3] = {"本数  %8.0lf", "精度  %lf", "縮尺1/%lf"};
        for (int k = 0; k < 3; ++k) {
            if (!changed(1, k, values[k])) continue;
            value_cell(dc, 0, (k + 2) * r, w, r, format(kFormats[k], values[k]));
            drawn = true;
        }
        break;
    }
    case 2:
        drawn = draw_attribute_row(dc, 2, c, r, x, z);
        // The value is constant, so this picture is painted once after each forget and then left
        // alone.
        if (changed(2, 3, 0)) {
            stretch_picture(dc, g_attributes_icon, 6 * c, r, 2 * c, r, "属");
            drawn = true;
        }
        if (changed(2, 4, z != nullptr ? z->active_group : 0)) {
            panel_draw_cell(dc, 0, 2 * r, 2 * c, r, 1, -1, -1, -1, "G*", -1, 0, 1);
            value_cell(dc, 2 * c, 2 * r, 6 * c, r, format("%6.0f", z != nullptr ? z->active_group : 0));
            drawn = true;
        }
        // The layer's value cell is four columns wide, against six for the group, so the last two
        // columns of this row keep the background.
        if (changed(2, 5, z != nullptr ? z->active_layer : 0)) {
            panel_draw_cell(dc, 0, 3 * r, 2 * c, r, 1, -1, -1, -1, "L*", -1, 0, 1);
            value_cell(dc, 2 * c, 3 * r, 4 * c, r, format("%4.0f", z != nullptr ? z->active_layer : 0));
            drawn = true;
        }
        break;
    case 3: drawn = draw_attribute_row(dc, 3, c, r, x, z); break;
    default: break;
    }
    return drawn;
}

void draw_title(platform::DeviceContext* dc, int mode, int columns, int c, int r, int shown_width)
{
    if (mode != 4) {
        draw_cell_look(dc, 0, 0, columns * c, r, 98, -1, -1, -1);
        // Narrow sheets get smaller letters. With 6 columns of 12 pixels and a row of 24, the
        // factor 4/6 gives height 16; seven letters would need 56 pixels but only 46 are free, so
        // the height becomes 46 * 2 / 7 = 13, which needs 45.
        int height = static_cast<int>(r * std::min(1.0, (columns - 2) / 6.0));
        // The name is kept whole left of the icon (half-width characters
        // are half as wide as high).
        const int room = (columns - 2) * c - 2;
        if (height * 7 / 2 > room) height = room * 2 / 7;
        const Xval* x = host_xval();
        panel_text_out(dc, 2, (r - height) / 2, "Quorvel", 7, x != nullptr ? x->txm_color[2] : 0xFFFFFF, height);
    }
    stretch_picture(dc, g_sheet_icon, shown_width - 2 * c, 0, 2 * c, r, "i");
}

int info_sheet_trunc_int(double v) { return pw::trunc_clamped(v); }

// Runs one input wait through the host hook. Without a hook nothing is awaited, and
// x->input_result keeps its earlier value for the caller.
void info_sheet_wait_one()
{
    Xproc* t = host_xproc();
    if (t != nullptr && t->input_wait_event != nullptr) t->input_wait_event();
}

// The title row away from the icon (or with Shift): the sheet follows the
// pointer as a box to the next click.
void move_sheet(Xval* x, FloatBar* bar)
{
    // Kept so that a cancelled move can put the sheet back.
    const int old_x = bar->x, old_y = bar->y;
    infosheet_hide();
    input_state_push();
    // The box corners are stored relative to the pointer, so the sheet keeps the spot where it was
    // grabbed. A sheet at x 400 grabbed at 466 has offset -66; a click at 200 then places it at
    // 134.
    x->rubber_offsets[2] = bar->x - x->cursor_x;
    x->rubber_offsets[3] = bar->y - x->cursor_y;
    x->rubber_offsets[4] = x->rubber_offsets[2] + bar->width;
    x->rubber_offsets[5] = x->rubber_offsets[3] + bar->height;
    x->track_kind = 5;
    x->rubber_cursor_kind = 1;
    x->rubber_kind = 0;
    info_sheet_wait_one();
    // Only a left click places the sheet. Another input, or an exit request during the wait,
    // restores the old position.
    if (x->input_result == 1 && !host_exit_requested()) {
        floatbar_show_at(kSheetBar, info_sheet_trunc_int(x->cursor_x + x->rubber_offsets[2]),
                         info_sheet_trunc_int(x->cursor_y + x->rubber_offsets[3]), 1);
    } else {
        bar->x = old_x;
        bar->y = old_y;
        infosheet_show();
    }
    input_state_pop();
}

// A group (kind 5, up to 32000) or layer (kind 4, up to 255) typed into the
// sheet or taken from the calculator; Esc keeps the current value.
int edit_number(Xval* x, int current, int kind, int high, int calc_x, int calc_y, int box_x, int box_y,
                int box_w, int box_h)
{
    int value = current;
    if (click_opens_calculator() == 1) {
        value = host_round_nearest(calculator_run(current, nullptr, calc_x, calc_y));
    } else {
        // The box opens with the current number as its text.
        xval_set_text(x->prompt_text, std::to_string(current));
        x->message_input_kind = kind;
        x->input_modes[0] = 1;
        read_value(box_x, box_y, box_w, box_h);
        // Esc returns before the limits are applied, so the current value comes back untouched. An
        // empty text is not a cancel: it counts as 1.
        if (x->input_result == 2) return current;
        value = x->prompt_text[0] == '\0' ? 1 : host_round_nearest(x->snap_value);
    }
    // Both sources pass through the same limits. For a group, 0 and -5 become 1 and 40000 becomes
    // 32000.
    if (value <= 0) value = 1;
    if (value > high) value = high;
    return value;
}

void set_snap_mode(Xval* x, int mode)
{
    // snap_mode_set is used only if the snap bar has a page for this mode; otherwise the mode is
    // stored directly.
    if (x->snap_bar != nullptr && x->snap_bar->page_count > mode) {
        snap_mode_set(mode);
    } else {
        x->snap_mode = mode;
    }
}

// The field number is row * 100 plus the pair of columns, so 102 is row 1, columns 4 and 5. z must
// not be null; infosheet_click has checked it. The sheet is hidden while a picker is open, and
// showing it again paints the new value.
void click_field(Xval* x, FloatBar* bar, ZumenRecord* z, int field, int mode, int c, int r)
{
    const int px = info_sheet_trunc_int(x->cursor_x) + 1, py = info_sheet_trunc_int(x->cursor_y) + 1;
    switch (field) {
    case 100:
        infosheet_hide();
        set_snap_mode(x, snap_mode_pick(px, py, x->snap_mode));
        infosheet_show();
        return;
    case 101: {
        infosheet_hide();
        const int colour = colour_pick(px, py, z->active_color);
        if (colour > 0) z->active_color = colour;
        infosheet_show();
        return;
    }
    case 102: {
        infosheet_hide();
        const int style = line_style_pick(px, py, z->active_style);
        // A click outside the samples gives -1 and keeps the style.
        if (style > 0) z->active_style = style;
        infosheet_show();
        return;
    }
    default: break;
    }
    // The fields below belong to the large attribute size alone.
    if (mode != 2) return;
    Xproc* t = host_xproc();
    // A right click searches downwards, which the find_free calls take as a negated start. With
    // groups 9, 10 and 11 in use and 10 active, a left click gives 12 and a right click 8.
    const bool down = x->input_result == 2;
    switch (field) {
    case 103: {
        infosheet_hide();
        // The host call runs with a command depth of at least 1. The old depth is put back before
        // the sheet is shown again.
        const int depth = x->command_depth;
        if (depth == 0) x->command_depth = 1;
        if (t != nullptr && t->host_show_primitive_attributes != nullptr) t->host_show_primitive_attributes();
        x->command_depth = depth;
        infosheet_show();
        break;
    }
    case 200: {
        infosheet_hide();
        const int found = find_free_group(down ? -z->active_group : z->active_group);
        // A result of 0 or less leaves the active group as it is.
        if (found > 0) z->active_group = found;
        infosheet_show();
        break;
    }
    case 201:
    case 202:
    case 203:
        // The sheet stays on the screen during typing, so the box lies exactly over the value
        // cells: two columns in and six wide. Hiding and showing it afterwards forces a full
        // redraw.
        z->active_group = edit_number(x, z->active_group, 5, 32000, bar->x + 6 * c, bar->y + 2 * r, bar->x + 2 * c,
                                      bar->y + 2 * r, 6 * c, r);
        infosheet_hide();
        infosheet_show();
        break;
    case 300: {
        infosheet_hide();
        const int found = find_free_layer(down ? -z->active_layer : z->active_layer);
        if (found > 0) z->active_layer = found;
        infosheet_show();
        break;
    }
    case 301:
    case 302:
        z->active_layer = edit_number(x, z->active_layer, 4, 255, bar->x + 4 * c, bar->y + 3 * r, bar->x + 2 * c,
                                      bar->y + 3 * r, 4 * c, r);
        infosheet_hide();
        infosheet_show();
        break;
    default: break;
    }
}

// True when the bar has the size of the present mode.
bool fits(const FloatBar* bar)
{
    // A bar without an image never fits. infosheet_draw relies on this when it uses bar->image
    // after the test.
    const InfoSheetSize size = info_sheet_size(infosheet_mode());
    return bar->image != nullptr && bar->width == size.columns * panel_cell_width() &&
           bar->height == size.rows * panel_row_height();
}

// Gives the bar (off the screen) the size of the present mode, keeping its
// right edge, with a strip cleared in the panel background.
void fit_size(FloatBar* bar)
{
    const InfoSheetSize size = info_sheet_size(infosheet_mode());
    const int width = size.columns * panel_cell_width(), height = size.rows * panel_row_height();
    // Must be read before the resize changes the width. Going from 72 pixels at x 400 to 168
    // pixels keeps the right edge at 472 and moves x to 304.
    const int right = bar->x + bar->width;
    host_resize_panel(bar, width, height, 1);
    if (bar->image != nullptr)
        dc_fill_rect(bar->image->dc, 0, 0, width, height, static_cast<platform::ColorRef>(panel_back()));
    bar->x = right - width;
}

}  // namespace

int infosheet_mode() { return command_loop_info_mode(); }
void infosheet_set_mode(int mode) { command_loop_set_info_mode(mode); }

void infosheet_draw(int full)
{
    Xval* x = host_xval();
    FloatBar* bar = sheet_bar();
    // Both flags must be set: shown is the wish to have the sheet open, on_screen the state of the
    // bar itself.
    if (x == nullptr || bar == nullptr || bar->shown != 1 || bar->on_screen != 1) return;
    ZumenRecord* z = host_current_drawing();
    const int c = panel_cell_width(), r = panel_row_height();
    const int mode = infosheet_mode();
    const InfoSheetSize size = info_sheet_size(mode);
    const int width = size.columns * c, height = size.rows * r;
    if (!fits(bar)) {
        // The bar leaves the screen while it still has its old size and place, and only then is it
        // resized. The nested draw finds a fitting bar, so this does not repeat; it has also
        // painted everything, hence the return.
        floatbar_show_at(kSheetBar, bar->x, bar->y, -1);
        fit_size(bar);
        // Showing the bar draws it in full (floatbar_draw -> infosheet_draw (1)).
        floatbar_show_at(kSheetBar, bar->x, bar->y, 1);
        return;
    }
    platform::DeviceContext* dc = bar->image->dc;
    bool drawn = false;
    if (full == 1) {
        // The background fill below wipes the rows, so the remembered values must go too, or
        // unchanged fields would stay blank.
        forget_all();
        // The icons are made before draw_title and draw_rows, which paint them.
        g_sheet_icon = host_make_command_icon(g_sheet_icon, "J17", 0, -1);
        g_attributes_icon = host_make_command_icon(g_attributes_icon, "J35", 0, -1);
        dc_fill_rect(dc, 0, 0, width, height, static_cast<platform::ColorRef>(panel_back()));
        draw_title(dc, mode, size.columns, c, r, bar->width);
        drawn = true;
    }
    // A mode that is no longer displayed loses its values, so coming back to it paints its rows
    // again.
    for (int m = 0; m < INFO_SHEET_MODES; ++m)
        if (m != mode) forget_mode(m);
    // draw_rows stands first on purpose: with the operands swapped, a full draw would already have
    // drawn set and the rows would be skipped.
    drawn = draw_rows(dc, mode, size.columns, c, r, x, z) || drawn;
    if (!drawn) return;
    // Any painted field copies the whole sheet: first into the view bitmap, then the same
    // rectangle is flushed to the screen.
    if (platform::DeviceContext* view = info_sheet_view_dc())
        view->bit_blt(bar->x, bar->y, bar->width, bar->height, dc, 0, 0, platform::BLT_SRCCOPY);
    view_flush_rect(bar->x, bar->y, bar->x + bar->width, bar->y + bar->height);
}

void infosheet_show()
{
    FloatBar* bar = sheet_bar();
    if (bar == nullptr) return;
    if (!fits(bar)) {
        if (bar->on_screen == 1) floatbar_show_at(kSheetBar, bar->x, bar->y, -1);
        fit_size(bar);
    }
    // Must be set before the bar is shown, because the draw this triggers returns at once unless
    // shown is 1.
    bar->shown = 1;
    floatbar_show_at(kSheetBar, bar->x, bar->y, 1);
}

// The bar keeps its x and y, so a later infosheet_show opens it at the same place.
void infosheet_hide()
{
    FloatBar* bar = sheet_bar();
    if (bar == nullptr) return;
    floatbar_show_at(kSheetBar, bar->x, bar->y, -1);
    bar->shown = 0;
}

namespace {

// What a size of the sheet shows, with the clicks of its icon.
const char* sheet_mode_text(int mode)
{
    switch (mode) {
    case 0: return "情報ｼｰﾄ: 基点と位置の座標、距離（ｱｲｺﾝ 左ｸﾘｯｸ:次の表示 右ｸﾘｯｸ:前の表示）";
    case 1: return "情報ｼｰﾄ: ﾌｧｲﾙ、本数、精度、縮尺（ｱｲｺﾝ 左ｸﾘｯｸ:次の表示 右ｸﾘｯｸ:前の表示）";
    case 2: return "情報ｼｰﾄ: ｽﾅｯﾌﾟ、色、線種、ｸﾞﾙｰﾌﾟ、ﾚｲﾔ（ｱｲｺﾝ 左ｸﾘｯｸ:次の表示 右ｸﾘｯｸ:前の表示）";
    case 3: return "情報ｼｰﾄ: ｽﾅｯﾌﾟ、色、線種（ｱｲｺﾝ 左ｸﾘｯｸ:次の表示 右ｸﾘｯｸ:前の表示）";
    default: return "情報ｼｰﾄ: ｱｲｺﾝだけ（ｱｲｺﾝ 左ｸﾘｯｸ:次の表示 右ｸﾘｯｸ:前の表示）";
    }
}

}  // namespace

void infosheet_click()
{
    Xval* x = host_xval();
    FloatBar* bar = sheet_bar();
    ZumenRecord* z = host_current_drawing();
    if (x == nullptr || bar == nullptr || bar->shown != 1 || z == nullptr) return;
    const int c = panel_cell_width(), r = panel_row_height();
    // Cells are counted from the sheet's own corner. Fields and the icon are two columns wide,
    // which is why the column is halved below.
    const int column = info_sheet_trunc_int((x->cursor_x - bar->x) / c);
    const int row = info_sheet_trunc_int((x->cursor_y - bar->y) / r);
    const int mode = infosheet_mode();
    if (row == 0) {
        // Compares column pairs: a 72 pixel sheet with 12 pixel cells gives 71 / 24 = 2, which
        // matches columns 4 and 5, the last two.
        if (x->shift_held != 1 && column / 2 == (bar->width - 1) / (2 * c)) {
            // The button number sets the direction, and the ends wrap: a left click takes 4 to 0,
            // a right click takes 0 to 4.
            infosheet_set_mode(wrap_step_int(mode, x->input_result, 0, 4));
            infosheet_draw(1);
            // Outside a command the message line says what the sheet shows
            // now and how the icon steps it (a command keeps its prompt).
            if (x->command_depth == 0) message_line_show(host_text(sheet_mode_text(infosheet_mode())).c_str());
        } else {
            move_sheet(x, bar);
        }
        x->keep_waiting = 1;
        return;
    }
    // Pickers and the number box run input waits of their own, so the field's work is bracketed by
    // this push and the pop at the end.
    input_state_push();
    click_field(x, bar, z, column / 2 + row * 100, mode, c, r);
    if (mode == 2 || mode == 3) x->keep_waiting = 1;
    input_state_pop();
}
