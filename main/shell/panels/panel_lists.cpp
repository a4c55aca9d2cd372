/*
 * Shows a control's texts in a short-lived list widget and writes the chosen row back to the
 * variable the control is bound to. The in-panel list gets a new widget for each draw and each
 * click, so its scroll position is carried between calls in the control's list_position. The
 * drop-downs place their widget from the panel's screen corner, run an input loop of their own and
 * destroy the widget afterwards. In numeric lists a row stands for low plus the row number.
 */
#include "main/base/basic_utils.h"
#include "main/shell/panels/panel_lists.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "main/base/host_strings.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/input/input_source.h"
#include "main/host/runner/command_runner.h"
#include "main/host/state/host_state.h"
#include "main/host/table/xproc.h"
#include "main/shell/bars/icon_pages.h"
#include "main/shell/panels/panel_controls.h"
#include "main/shell/panels/panel_drawing.h"
#include "main/shell/prompts/prompts.h"
#include "main/shell/widgets/widget_lists.h"
#include "main/shell/widgets/widgets.h"

namespace {

FontNameSource g_panel_lists_fonts = nullptr;

// The int variable wins when both are bound; panel_lists_set_bound writes to both, so they agree
// after a choice.
double bound(const PanelControl& c)
{
    if (c.int_var != nullptr) return *c.int_var;
    if (c.double_var != nullptr) return *c.double_var;
    return 0.0;
}

void panel_lists_set_bound(PanelControl& c, int v)
{
    if (c.int_var != nullptr) *c.int_var = v;
    if (c.double_var != nullptr) *c.double_var = v;
}

// A list widget over a control with its entries low..high.
Widget* control_list(const PanelControl& c)
{
    Widget* w = widget_create(nullptr, c.x, c.y, c.width, c.height, 7, -1, -1);
    if (w == nullptr) return nullptr;
    w->anchor_mode = 2;
    // A negative i has no text to read but still gets a blank entry, so that row numbers stay
    // value minus low. With low -1, row 0 is blank and row 1 shows text_var[0].
    for (int i = static_cast<int>(c.low); i <= static_cast<int>(c.high) && c.text_var != nullptr; ++i)
        widget_list_add(w, i >= 0 && c.text_var[i] != nullptr ? c.text_var[i] : "");
    w->selection = static_cast<int>(bound(c) - c.low);
    w->list_position = c.list_position;
    return w;
}

// The drop-down loop: waits for inputs and hands them to the list while
// the pointer stays inside and nothing is chosen; true after a left click
// that chose an entry.
bool run_drop_down(Widget* w)
{
    Xval* x = host_xval();
    widget_draw(w, 1);
    host_clear_input_event();
    for (;;) {
        prompt_wait_through_table();
        const int hit = widget_handle_click(w, x->cursor_x, x->cursor_y, 0);
        // Choosing with a button other than the left one also ends the loop, but the return below
        // is then false and the caller keeps its old value.
        if (hit == 0 || w->chosen != 0 || x->input_result == 0 || host_exit_requested()) break;
    }
    return x->input_result == 1 && w->chosen != 0;
}

}  // namespace

void panel_set_font_name_source(FontNameSource source) { g_panel_lists_fonts = source; }

void panel_draw_list_control(int index)
{
    PanelControl* table = panel_control_table();
    if (table == nullptr) return;
    PanelControl& c = table[index];
    Widget* w = control_list(c);
    if (w == nullptr) return;
    widget_draw(w, 0);
    c.list_position = std::max(w->list_position, 0);
    widget_unlink(w);
}

void panel_click_list_control(int index)
{
    Xval* x = host_xval();
    PanelControl* table = panel_control_table();
    if (x == nullptr || table == nullptr) return;
    PanelControl& c = table[index];
    Widget* w = control_list(c);
    if (w == nullptr) return;
    widget_handle_click(w, x->cursor_x, x->cursor_y, 0);
    // A click that chooses nothing leaves the variable alone, while the scroll position is saved
    // either way. Row 2 of a list with low 1 stores 3.
    if (w->chosen != 0) panel_lists_set_bound(c, static_cast<int>(c.low) + w->selection);
    c.list_position = w->list_position;
    widget_unlink(w);
    panel_refresh_bound_controls(c.int_var, c.double_var, nullptr);
}

namespace {

Widget* drop_down_at(const PanelControl& c)
{
    // Read without a null test, so callers must check host_xval first, as both drop-downs do.
    const Xval* x = host_xval();
    const int rh = panel_row_height();
    // With cells 8 wide and rows 20 high, number1 20 and number2 5 give a box of 180 by 110.
    const int width = static_cast<int>(c.number1) * panel_cell_width() + rh;
    const int height = static_cast<int>(c.number2) * rh + rh / 2;
    int left = x->panel_rect[0] + static_cast<int>(c.x);
    int top = x->panel_rect[1] + static_cast<int>(c.y);
    screen_rect_clamp_to_view(&left, &top, width, height);
    Widget* w = widget_create(nullptr, left, top, width, height, 7, -1, -1);
    if (w != nullptr) w->anchor_mode = 1;
    return w;
}

struct FontAdd {
    Widget* w;
};

void add_font(const char* face, void* context)
{
    widget_list_add(static_cast<FontAdd*>(context)->w, face);
}

}  // namespace

void panel_drop_down_fonts(int index)
{
    Xval* x = host_xval();
    PanelControl* table = panel_control_table();
    if (x == nullptr || table == nullptr) return;
    PanelControl& c = table[index];
    if (c.text_var == nullptr) return;
    Widget* w = drop_down_at(c);
    if (w == nullptr) return;
    // Lives on the stack, so the font source has to finish its add_font calls before it returns.
    FontAdd add{w};
    if (g_panel_lists_fonts != nullptr) g_panel_lists_fonts(add_font, &add);
    const int installed = w->entry_count;
    const char* current = *c.text_var != nullptr ? *c.text_var : "";
    for (int i = 0; i < w->entry_count; ++i) {
        const bool same = i < installed ? std::strcmp(w->entries[i], current) == 0
                                        : host_compare_nocase(w->entries[i], current) == 0;
        if (!same) continue;
        w->selection = i;
        // Puts the current face about mid-list: height 102 with text 20 high gives 5 rows, so
        // entry 10 starts the list at 8. The max prevents a division by zero.
        const int rows = (w->height - 2) / std::max(w->text_height, 1);
        w->list_position = i - rows / 2;
        break;
    }
    if (run_drop_down(w) && w->selection >= 0)
        *c.text_var = host_string_assign(*c.text_var, w->entries[w->selection], nullptr, 0);
    // The chosen text is read from the widget's entries, so the widget has to outlive the
    // assignment above.
    widget_destroy(w);
    panel_draw_control(index, 2);
    host_clear_input_event();
}

void panel_drop_down_choices(int index)
{
    Xval* x = host_xval();
    PanelControl* table = panel_control_table();
    if (x == nullptr || table == nullptr) return;
    PanelControl& c = table[index];
    if (c.text_var == nullptr || (c.int_var == nullptr && c.double_var == nullptr)) return;
    Widget* w = drop_down_at(c);
    if (w == nullptr) return;
    for (int i = static_cast<int>(c.low); i <= static_cast<int>(c.high); ++i)
        widget_list_add(w, i >= 0 && c.text_var[i] != nullptr ? c.text_var[i] : "");
    w->selection = static_cast<int>(bound(c) - c.low);
    w->list_position = 0;
    if (run_drop_down(w) && w->selection >= 0) panel_lists_set_bound(c, static_cast<int>(c.low) + w->selection);
    widget_destroy(w);
    panel_refresh_bound_controls(c.int_var, c.double_var, nullptr);
    host_clear_input_event();
}
