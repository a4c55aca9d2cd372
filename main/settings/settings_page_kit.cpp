/*
 * Translates the simple calls of the settings pages into the host's general panel control call,
 * and waits for input on their behalf. A page adds its controls, shows them, then loops on
 * page_input and asks page_key which control was used. Controls are bound to the caller's
 * variables by pointer, so those variables must stay alive while the panel holds them.
 */
#include "main/settings/settings_page_kit.h"

#include <type_traits>
#include <vector>

#include "main/host/input/input_source.h"
#include "main/host/state/host_neighbours.h"
#include "main/host/table/float_bar_record.h"

namespace qv_settings {

using builtin_cmd::sj;
using builtin_cmd::t;
using builtin_cmd::xv;

namespace {

// Common path of the control helpers. At most one of iv, dv and text is given and decides what the
// control edits; an empty label is passed as null.
int kit_add(int row, int first, int last, int type, int style, const std::string& label, double n1, double n2,
            double low, double high, int* iv, double* dv, char** text, int key)
{
    return hw_panel_add_control(row, first, last, type, style, label.empty() ? nullptr : label.c_str(), n1, n2, low,
                                high, iv, nullptr, dv, nullptr, text, key, -1, -1, -1, -1);
}

// Splits the columns evenly among the options and binds them all to one variable, each with its
// own index as its value.
template <typename T>
void kit_options(int row, int first, int last, T* value, int key, std::initializer_list<const char*> utf8)
{
    const int n = static_cast<int>(utf8.size());
    if (n == 0) return;
    // Whole cells only: columns 3 to 12 with three labels give width 3, so the buttons take 3-5,
    // 6-8 and 9-11 and column 12 stays empty.
    const int width = (last - first + 1) / n;
    int i = 0;
    for (const char* label : utf8) {
        const int c0 = first + i * width;
        int* iv = nullptr;
        double* dv = nullptr;
        // Decided at compile time, because the assignment for the other type would not compile.
        if constexpr (std::is_same_v<T, int>) iv = value;
        else dv = value;
        kit_add(row, c0, c0 + width - 1, 8, 1, sj(label), i, 0, 0, 0, iv, dv, nullptr, key);
        ++i;
    }
}

}  // namespace

// Waits for one input and sorts it. The outside case is tested first, so leaving the menu takes no
// undo generation.
PageInput page_input(const int* page, int start_page, bool undo)
{
    if (!builtin_cmd::panel_input()) return PageInput::Outside;
    if (undo && t()->undo_save_generation != nullptr) t()->undo_save_generation(1);
    // The page buttons write straight into *page, so a difference from the start value is the sign
    // that one was pressed. A null page skips the test.
    if (page != nullptr && *page != start_page) return PageInput::PageChanged;
    return PageInput::Key;
}

// Meaningful after page_input has returned Key; the next input replaces it.
int page_key() { return xv()->panel_result; }

void page_label(int row, int first, int last, const char* utf8)
{
    kit_add(row, first, last, 15, 0, sj(utf8), -1, 0, 0, 0, nullptr, nullptr, nullptr, 0);
}

void page_heading(int row, int first, int last, const char* utf8)
{
    kit_add(row, first, last, 15, 98, sj(utf8), -1, 0, 0, 0, nullptr, nullptr, nullptr, 0);
}

void page_button(int row, int first, int last, const char* utf8, int key)
{
    // Type 15 takes its text colour from its first number (-1: the panel's)
    // and centres its text when its lower limit is not 0.
    kit_add(row, first, last, 15, 1, sj(utf8), -1, 0, 1, 0, nullptr, nullptr, nullptr, key);
}

// The width comes from the CP932 byte count, which equals the cells used: one for half-width kana,
// two for kanji. A label of 8 bytes at column 2 ends at column 11, and 12 is returned for the next
// control.
int page_check(int row, int first, const char* utf8, int* value, int key)
{
    const std::string label = sj(utf8);
    const int last = first + 1 + static_cast<int>(label.size());
    kit_add(row, first, last, 6, 1, label, 0, 0, 0, 1, value, nullptr, nullptr, key);
    return last + 1;
}

int page_check(int row, int first, const char* utf8, double* value, int key)
{
    const std::string label = sj(utf8);
    const int last = first + 1 + static_cast<int>(label.size());
    kit_add(row, first, last, 6, 1, label, 0, 0, 0, 1, nullptr, value, nullptr, key);
    return last + 1;
}

// Same control type as the check box; the first number, 1 instead of 0, makes it a button.
void page_toggle(int row, int first, int last, const char* utf8, int* value, int key)
{
    kit_add(row, first, last, 6, 1, sj(utf8), 1, 0, 0, 1, value, nullptr, nullptr, key);
}

void page_colour(int row, int first, int last, int* colour, int key)
{
    kit_add(row, first, last, 18, 1, "", 0, 0, 0, 0, colour, nullptr, nullptr, key);
}

void page_font(int row, int first, int last, char** face, int key)
{
    kit_add(row, first, last, 13, -1, "", 18, 10, 0, 0, nullptr, nullptr, face, key);
}

void page_options(int row, int first, int last, int* value, int key, std::initializer_list<const char*> utf8)
{
    kit_options(row, first, last, value, key, utf8);
}

void page_options(int row, int first, int last, double* value, int key, std::initializer_list<const char*> utf8)
{
    kit_options(row, first, last, value, key, utf8);
}

// An absent format is passed on as no label.
void page_number(int row, int first, int last, int* value, double low, double high, int key, const char* format)
{
    kit_add(row, first, last, 11, -1, format != nullptr ? format : "", 1, 0, low, high, value, nullptr, nullptr,
            key);
}

void page_number(int row, int first, int last, double* value, double low, double high, int key, const char* format)
{
    kit_add(row, first, last, 11, -1, format != nullptr ? format : "", 1, 0, low, high, nullptr, value, nullptr,
            key);
}

// One cell wide; the signed step travels as the first number, and low and high bound the value.
void page_step(int row, int column, int* value, double step, double low, double high, int key)
{
    kit_add(row, column, column, 1, 1, "", step, 0, low, high, value, nullptr, nullptr, key);
}

void page_step(int row, int column, double* value, double step, double low, double high, int key)
{
    kit_add(row, column, column, 1, 1, "", step, 0, low, high, nullptr, value, nullptr, key);
}

void page_show()
{
    t()->panel_redraw_all();
    t()->panel_refresh_row(-1);
}

// Changes the panel zoom without letting the pop-up menu wander. It does nothing when the host has
// no zoom slot.
void page_rebuild_popup(double zoom)
{
    Xval* x = xv();
    if (t()->host_set_panel_zoom == nullptr) return;
    FloatBar* popup = x->popup_bar;
    // Read before the zoom call, which may move the bar.
    const int left = popup != nullptr ? popup->x : 0, top = popup != nullptr ? popup->y : 0;
    t()->host_set_panel_zoom(zoom);
    // The zoom shows the pop-up menu at the pointer; it goes back to its place.
    if (popup != nullptr && popup->shown != 0 && host_neighbours().floatbar_show_at != nullptr &&
        (popup->x != left || popup->y != top))
        host_neighbours().floatbar_show_at(4, left, top, 1);
}

void page_enable(int key, bool on) { t()->panel_set_controls_enabled(on ? 1 : 0, key, 2); }

}  // namespace qv_settings
