/*
 * Runs a modal pocket calculator over the view and returns the number left on its display.
 * calculator_load_layout turns a drawing into widgets, the picture first and then one for each
 * usable key group. calculator_run finds the display among them, places the whole on the view and
 * loops: wait for input, find the widget hit, change the display's caption by its key code. The
 * caption is the only store of the typed text between clicks. The widgets' common origin lives in
 * the host state, so it is borrowed for the run and put back at the end.
 */
#include "main/shell/values/calculator.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "main/base/basic_utils.h"
#include "main/base/host_strings.h"
#include "main/drawlib/display/display.h"
#include "main/drawlib/display/view_window.h"
#include "main/drawlib/geometry/drawing_extents.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/search/search_filter.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/files/format/drawing_file_dispatch.h"
#include "main/host/services/host_services.h"
#include "main/host/state/host_state.h"
#include "main/host/state/message_boxes.h"
#include "main/host/table/xproc.h"
#include "main/host/table/xval_fields.h"
#include "main/host/view/float_bar.h"
#include "main/host/view/offscreen_bitmap.h"
#include "main/shell/bars/icon_pages.h"
#include "main/shell/panels/panel_controls.h"
#include "main/shell/prompts/prompts.h"
#include "main/shell/view/screen_coordinates.h"
#include "main/shell/values/expression.h"
#include "main/shell/values/value_input.h"
#include "main/shell/widgets/widgets.h"
#include "platform/text/cp932.h"

namespace {

// Group numbers index the per-group arrays of the loader directly, so this is both their size and
// the first group number refused.
constexpr int kCalculatorGroups = 32000;
constexpr int kPictureCode = 31999;
constexpr int kBodyLayer = 200;
constexpr int kKeyLayer = 199;

// Mode 1 is the shortest form. The equals key relies on it: formatting a number already shown this
// way must give the same text again.
std::string calculator_shortest(double v)
{
    char text[512];
    return host_format_number_into(v, 1, text);
}

void warn()
{
    Xproc* t = host_xproc();
    if (t != nullptr && t->play_error_sound != nullptr) t->play_error_sound();
}

// A null path falls back to the system folder, or to the bare file name when there is no host
// state.
std::string layout_path_of(const char* path)
{
    if (path != nullptr) return path;
    const Xval* x = host_xval();
    return std::string(x != nullptr ? x->system_folder : "") + "dentaku.gyw";
}

// Reads the drawing through the program's open service where it exists.
bool read_layout(ZumenRecord* z, const char* path)
{
    Xproc* t = host_xproc();
    z->control_text_read = 1;
    if (t != nullptr && t->file_open_drawing != nullptr) return t->file_open_drawing(z, path, 0, -1) == 1;
    return xtov_read(z, path, 0) == 1;
}

// Folds only ASCII letters, so the result does not depend on the locale; digits and signs must
// match exactly.
bool calculator_equal_nocase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        int ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
        if (ca >= 'A' && ca <= 'Z') ca += 32;
        if (cb >= 'A' && cb <= 'Z') cb += 32;
        if (ca != cb) return false;
    }
    return true;
}

}  // namespace

int calculator_load_layout(const char* path, std::vector<Widget*>& widgets)
{
    widgets.clear();
    const Xval* xv = host_xval();
    ZumenHandle h = ymor_open();
    if (h == nullptr) return 0;
    ZumenRecord* z = ymor_lock(h);
    // The drawing is unlocked only if the lock succeeded, but the handle is closed on each
    // failure.
    if (z == nullptr || path == nullptr || !read_layout(z, path)) {
        if (z != nullptr) ymor_unlock(h);
        ymor_close(h);
        return 0;
    }
    z->disp_layer[kBodyLayer] = 1;
    xtov_filter_reset(z);
    // The filter is narrowed to the body layer so that the extents are the calculator's outline
    // alone, then reset so that it does not limit the later work.
    z->by_layer = kBodyLayer;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    xtov_gmxmn(z, 0, &x0, &y0, &x1, &y1);
    xtov_filter_reset(z);
    // Code -1 marks a group without a key text. The reversed bounds mark one without lines: its
    // minimum stays above its maximum, and the widget loop below skips it.
    std::vector<int> code(kCalculatorGroups, -1), style(kCalculatorGroups, 0);
    std::vector<int> minx(kCalculatorGroups, INT_MAX), miny(kCalculatorGroups, INT_MAX);
    std::vector<int> maxx(kCalculatorGroups, -INT_MAX), maxy(kCalculatorGroups, -INT_MAX);
    for (int i = 0; i <= z->mat; ++i) {
        const int type = zumen_type16(z, i);
        if (type == -1) break;
        if (type <= 0 || zumen_layer(z, i) != kKeyLayer) continue;
        // The mask gives 0 to 65535, so the range check drops groups from 32000 up before they
        // index the arrays.
        const int g = z->slot_array[1][i] & 0xFFFF;
        if (g < 0 || g >= kCalculatorGroups) continue;
        const int kind = zumen_kind(z, i);
        if (kind == KIND_TEXT_SB) {
            char text[1024] = {};
            xtov_getchar(z, i, text);
            char* end = nullptr;
            const char* p = text;
            auto separator = [](char c) { return c == ' ' || c == ',' || c == '\t'; };
            while (separator(*p)) ++p;
            // "40 -1" gives code 40 and style -1; blanks, tabs and commas all separate. A text
            // that does not start with a number is passed over, and a later text in the same group
            // replaces an earlier one.
            const long c = std::strtol(p, &end, 10);
            if (end == p) continue;
            p = end;
            while (separator(*p)) ++p;
            code[g] = static_cast<int>(c);
            style[g] = static_cast<int>(std::strtol(p, nullptr, 10));
        } else if (kind == KIND_LINE) {
            for (int k = 0; k < 2; ++k) {
                // Slots 3 and 4 hold one end point, 5 and 6 the other; both widen the group's box.
                const int px = z->slot_array[3 + 2 * k][i], py = z->slot_array[4 + 2 * k][i];
                minx[g] = std::min(minx[g], px);
                miny[g] = std::min(miny[g], py);
                maxx[g] = std::max(maxx[g], px);
                maxy[g] = std::max(maxy[g], py);
            }
        }
    }
    // Sixteen layout units make one text line. With a 24 pixel line and a unit factor of 1 that is
    // 1.5 pixels a unit, so a body of 160 x 128 units becomes 241 x 193 pixels, the 1 counting
    // both edges.
    const double s = usable_unit_factor(z) / 16.0 * (xv != nullptr ? xv->txm_hdist[2] : 24);
    const int W = host_round_nearest((x1 - x0) * s) + 1, H = host_round_nearest((y1 - y0) * s) + 1;
    Widget* picture = widget_create(nullptr, 0, 0, W, H, 0, 1, -1);
    if (picture != nullptr) {
        widgets.push_back(picture);
        picture->key_code = kPictureCode;
        picture->style = 98;
        picture->picture = offscreen_create(nullptr, W, H, static_cast<int>(z->back_color & 0xFFFFFF),
                                            OFFSCREEN_SAME_SIZE);
        if (picture->picture != nullptr) {
            // The key boxes with their code texts and the body outline are only data, so both
            // layers are switched off before the picture is drawn.
            z->disp_layer[kKeyLayer] = 0;
            z->disp_layer[kBodyLayer] = 0;
            xtov_make_window_d(z, 0, x0, y0, x1, y1, 0, 0, W - 1, H - 1);
            // Fills go first, so that what is drawn next lies over them.
            xtov_paint_fills_by_layer(z, picture->picture->dc, 0, 13);
            xtov_gdisp(z, picture->picture->dc, 0, 13, 1);
        }
    }
    // Ascending group order matters: the click search runs from the back, so of two overlapping
    // keys the higher group wins.
    for (int g = 0; g < kCalculatorGroups; ++g) {
        if (code[g] == -1 || minx[g] > maxx[g] || miny[g] > maxy[g]) continue;
        // Positions are relative to the body's corner, at the picture's scale: a key from 32 to 64
        // units spans pixels 48 to 96 and is 49 wide.
        const int l = host_round_nearest((minx[g] - x0) * s), t = host_round_nearest((miny[g] - y0) * s);
        const int r = host_round_nearest((maxx[g] - x0) * s), b = host_round_nearest((maxy[g] - y0) * s);
        Widget* key = widget_create(nullptr, l, t, r - l + 1, b - t + 1, 0, style[g], -1);
        if (key == nullptr) continue;
        key->key_code = code[g];
        widgets.push_back(key);
    }
    // The picture is already in its bitmap and the keys in their widgets, so the drawing can go.
    ymor_unlock(h);
    ymor_close(h);
    return 1;
}

namespace {

// The other keys need no drawing, since the picture shows them. The display comes last because it
// lies on the picture.
void draw_all(const std::vector<Widget*>& w, Widget* display)
{
    if (!w.empty()) widget_draw(w[0], 1);
    if (display != nullptr) widget_draw(display, 0);
}

// Moves the calculator's rectangle off the information sheet's last place.
void avoid_sheet(int* left, int* top, int width, int height)
{
    const Xval* x = host_xval();
    const FloatBar* sheet = x != nullptr ? x->infosheet_bar : nullptr;
    if (sheet == nullptr) return;
    const int sl = sheet->x, st = sheet->y, sr = sheet->x + sheet->width - 1, sb = sheet->y + sheet->height - 1;
    auto overlaps = [&] {
        const int r = *left + width - 1, b = *top + height - 1;
        return !(*left > sr || r < sl || *top > sb || b < st);
    };
    // Below the sheet is tried first, then above. Clamping to the view can push the rectangle back
    // onto the sheet, hence the second test; the place above is taken as it comes. With a sheet
    // over rows 150 to 249, a calculator at 207 moves to 250.
    if (!overlaps()) return;
    *top = sb + 1;
    screen_rect_clamp_to_view(left, top, width, height);
    if (!overlaps()) return;
    *top = st - 1 - height + 1;
    screen_rect_clamp_to_view(left, top, width, height);
}

}  // namespace

double calculator_run(double value, const char* layout_path, int x, int y)
{
    Xval* xv = host_xval();
    if (xv == nullptr) return value;
    const int origin_x = xv->button_control_x0, origin_y = xv->button_control_y0;
    const std::string path = layout_path_of(layout_path);
    std::vector<Widget*> widgets;
    if (calculator_load_layout(path.c_str(), widgets) == 0 || widgets.empty()) {
        for (Widget* w : widgets) widget_unlink(w);
        const std::string text = platform::utf8_to_cp932("電卓ファイル") + "\n" + path + "\n" +
                                 platform::utf8_to_cp932("がありません。");
        host_message_box(text.c_str(), platform::utf8_to_cp932("電卓").c_str(), 0);
        return value;
    }
    Widget* display = nullptr;
    // Index 0 is the picture and keeps its style. The first key with code 40 becomes the display,
    // and its style is set again below.
    for (size_t i = 1; i < widgets.size(); ++i) {
        widgets[i]->style = 99;
        if (display == nullptr && widgets[i]->key_code == 40) display = widgets[i];
    }
    double result = value;
    if (display != nullptr) {
        widget_set_caption(display, "");
        display->text_color = 0xFFFFFF;
        display->face_color = 0;
        display->style = -1;
        display->light_color = 0xFFFFFF;
        display->shadow_color = 0x404040;
        Widget* picture = widgets[0];
        // y is the bottom edge: 400 with a height of 193 gives a top of 207.
        int left = x, top = y - picture->height;
        screen_rect_clamp_to_view(&left, &top, picture->width, picture->height);
        avoid_sheet(&left, &top, picture->width, picture->height);
        // Widget positions are relative to this origin, so it must be set before anything is drawn
        // or tested for a click.
        xv->button_control_x0 = left;
        xv->button_control_y0 = top;
        draw_all(widgets, display);
        bool done = false;
        while (!done) {
            prompt_wait_through_table();
            Widget* hit = nullptr;
            // The picture is tested last, so that it cannot take a click meant for a key. Its own
            // code matches no branch below.
            for (size_t i = widgets.size(); i-- > 0;) {
                if (widget_handle_click(widgets[i], xv->cursor_x, xv->cursor_y, 1) == 1) {
                    hit = widgets[i];
                    break;
                }
            }
            // A click that hits no widget ends the calculator; the button used then decides the
            // result.
            if (hit == nullptr) break;
            std::string shown = display->caption != nullptr ? display->caption : "";
            const int code = hit->key_code;
            static const char* const append_texts[] = {"0", "1", "2", "3", "4", "5", "6", "7",
                                                       "8", "9", ".", "+", "-", "*", "/"};
            // The key code is the index into the table, so 14 appends "/".
            if (code >= 0 && code <= 14) {
                shown += append_texts[code];
            } else if (code == 20) {
                if (shown.empty()) {
                    shown = calculator_shortest(value);
                } else {
                    const std::string t = calculator_shortest(evaluate_expression(shown.c_str()));
                    // Equals ends the run once evaluating changes nothing: "2+3" first becomes
                    // "5", and the next press finds "5" again.
                    if (calculator_equal_nocase(t, shown)) done = true;
                    shown = t;
                }
            } else if (code == 30) {
                shown.clear();
            } else if (code == 31) {
                if (!shown.empty()) shown.pop_back();
            } else if (code == 40 && xv->input_result == 2) {
                for (Widget* w : widgets) w->shown = 0;
                widget_erase(display);
                widget_erase(widgets[0]);
                const int kind = xv->message_input_kind;
                if (kind == 1) xv->message_input_kind = 2;
                take_value_from_drawing();
                shown = xval_text(xv->prompt_text);
                xv->message_input_kind = kind;
                for (Widget* w : widgets) w->shown = 1;
                // The display is left out here because it is redrawn with its new caption at the
                // end of the pass.
                draw_all(widgets, nullptr);
            } else if (code == 51) {
                const double r = host_parse_number(shown.c_str());
                if (r < 0) {
                    warn();
                } else {
                    shown = calculator_shortest(std::sqrt(r));
                }
            } else if (code == 52) {
                const double r = host_parse_number(shown.c_str());
                // From the square root of the largest double upwards the square could overflow, so
                // the key warns and the text stays.
                if (std::fabs(r) >= std::sqrt(1.7976931348623157e308)) {
                    warn();
                } else {
                    shown = calculator_shortest(r * r);
                }
            }
            widget_set_caption(display, shown.c_str());
            widget_draw(display, 0);
        }
        // Only a left click accepts the display, and an empty one then counts as 0. Otherwise the
        // starting value is returned.
        if (xv->input_result == 1) {
            const char* shown = display->caption != nullptr ? display->caption : "";
            result = shown[0] != '\0' ? evaluate_expression(shown) : 0.0;
        }
        // Erasing comes before the origin is put back, while the widgets still stand where they
        // were drawn.
        widget_erase(widgets[0]);
    }
    for (Widget* w : widgets) widget_unlink(w);
    xv->button_control_x0 = origin_x;
    xv->button_control_y0 = origin_y;
    return result;
}
