/*
 * Builds and runs input panels through the host's panel services. A caller opens a panel, adds
 * rows and controls bound to its own variables, then runs it; the loop waits for a click and polls
 * until the poll answers something other than 1. The wait settings live in state fields shared
 * with other input, so they are set anew for each wait or saved and put back. The remaining
 * functions refresh, format or enable controls that already exist.
 */
#include "plugins/common/panel.h"

#include <cstdio>
#include <cstring>

#include "main/host/table/panel_records.h"
#include "plugins/common/prompts.h"
#include "plugins/common/settings.h"
#include "plugins/common/state_fields.h"

namespace plugkit {

void panel_open(int rows, int columns) { host<&Xproc::panel_begin>(rows, columns, -1, -1); }

void panel_close() { host<&Xproc::panel_reset>(); }

void panel_show() { host<&Xproc::panel_redraw_all>(); }

void panel_refresh_all_rows() { host<&Xproc::panel_refresh_row>(-1); }

void panel_wait_click()
{
    input_kind() = 7;
    // All four cursor codes are written together with input kind 7; panel_input uses the same set
    // in its own wait.
    const int32_t codes[4] = {5, 2, 6, 0};
    std::memcpy(cursor_codes(), codes, sizeof codes);
    rubber_mode() = 0;
    input_result() = 0;
    host<&Xproc::host_wait_input_loop>();
}

// Expects the rows to have been added already. The panel is drawn once before the first wait, at
// least one click is waited for, and the panel is closed here, so a caller need not call
// panel_close after it.
void panel_run()
{
    panel_show();
    do {
        panel_wait_click();
    } while (host<&Xproc::panel_poll>() == 1);
    panel_close();
}

// Controls hold the address of the bound variable (set_decimals finds them by it), so the variable
// must live until the panel is closed.
void add_real_row(int row, const char* label, double label_step, int32_t* check, int check_a,
                  int check_b, double* value, double* copy_from, double low, double high,
                  double step, double fallback, int kind, int first_column, int last_column,
                  int key, bool keyed)
{
    // A nonzero key selects the keyed service by itself; keyed is there for a caller that wants
    // that service with key 0. The unkeyed call receives no key.
    if (keyed || key != 0)
        host<&Xproc::panel_add_real_row_keyed>(row, label, label_step, check, check_a, check_b, value, copy_from,
                                               low, high, step, fallback, kind, first_column, last_column, key);
    else
        host<&Xproc::panel_add_real_row>(row, label, label_step, check, check_a, check_b, value, copy_from, low,
                                         high, step, fallback, kind, first_column, last_column);
}

void add_int_row(int row, const char* label, int label_step, int32_t* check, int check_a,
                 int check_b, int32_t* value, int32_t* copy_from, double low, double high,
                 double step, double fallback, int kind, int first_column, int last_column,
                 int key)
{
    host<&Xproc::panel_add_int_row_keyed>(row, label, label_step, check, check_a, check_b, value, copy_from, low,
                                          high, step, fallback, kind, first_column, last_column, key);
}

void add_options(int row, int first_column, int last_column, int32_t* value, int base, int key,
                 std::initializer_list<const char*> labels)
{
    // The host call takes exactly twenty label arguments. Unused places stay null, and labels
    // after the twentieth are dropped.
    const char* l[20] = {};
    int i = 0;
    for (const char* s : labels)
        if (i < 20) l[i++] = s;
    host<&Xproc::panel_add_option_buttons>(row, first_column, last_column, value, base, key, l[0], l[1], l[2],
                                           l[3], l[4], l[5], l[6], l[7], l[8], l[9], l[10], l[11], l[12], l[13],
                                           l[14], l[15], l[16], l[17], l[18], l[19]);
}

void add_control(int row, int first_column, int last_column, int type, int state,
                 const char* label, double number1, double number2, double low, double high,
                 int32_t* integer, double* real, int key, double x, double y, double width,
                 double height)
{
    // The null pointers fill the binding places this wrapper does not offer; they are cast so that
    // the argument types match the table's function.
    host<&Xproc::panel_add_control>(row, first_column, last_column, type, state, label, number1, number2, low,
                                    high, integer, static_cast<int*>(nullptr), real, static_cast<double*>(nullptr),
                                    static_cast<char**>(nullptr), key, x, y, width, height);
}

void add_memory_row(int row, int32_t* set)
{
    // The stepper in columns 0 to 1 and the eight buttons in columns 2 to 17 are bound to the same
    // integer and share one key. The stepper's limits 0 and 7 match the labels, so a change in the
    // number of sets must be made in both calls.
    add_control(row, 0, 1, kStepper, 0, nullptr, 1, 1, 0, 7, set, nullptr, kMemoryKey);
    add_options(row, 2, 17, set, 0, kMemoryKey,
                {"\x82O" /* ０ */, "\x82P" /* １ */, "\x82Q" /* ２ */, "\x82R" /* ３ */, "\x82S" /* ４ */,
                 "\x82T" /* ５ */, "\x82U" /* ６ */, "\x82V" /* ７ */});
}

void refresh_bound(int32_t* integer)
{
    // Only the pointer of the matching type is passed and the others are null; the overload for
    // double does the same with its own place.
    host<&Xproc::panel_refresh_bound_controls>(integer, static_cast<double*>(nullptr), static_cast<char**>(nullptr));
}

void refresh_bound(double* real)
{
    host<&Xproc::panel_refresh_bound_controls>(static_cast<int*>(nullptr), real, static_cast<char**>(nullptr));
}

void refresh_bound(const Setting* settings, int count)
{
    for (int i = 0; i < count; ++i) {
        // The two tests are independent: a setting with both pointers gets two refreshes, one with
        // neither is passed over.
        if (settings[i].real != nullptr) refresh_bound(settings[i].real);
        if (settings[i].integer != nullptr) refresh_bound(settings[i].integer);
    }
}

void set_decimals(int key, double* value, int decimals)
{
    constexpr int kNumberField = 11;
    char format[16];
    // Builds a printf format with the decimals held to 0..9: 3 gives "%.3f", 12 gives "%.9f" and
    // -1 gives "%.0f".
    std::snprintf(format, sizeof format, "%%.%df", decimals < 0 ? 0 : decimals > 9 ? 9 : decimals);
    // Several controls can share a key, so n counts through them from 1 until the host finds no
    // more.
    for (int n = 1;; ++n) {
        PanelControl* c = host<&Xproc::panel_find_control>(key, n);
        if (c == nullptr) return;
        // A number field keeps its format in label. The address is compared, not the number, so
        // other fields under the same key keep their format. The pointer the host returns replaces
        // the old label.
        if (c->type == kNumberField && c->double_var == value)
            c->label = host<&Xproc::host_string_assign>(c->label, format, "", 0);
    }
}

void set_controls_enabled(int flag, int key, int redraw)
{
    host<&Xproc::panel_set_controls_enabled>(flag, key, redraw);
}

bool panel_input(const char* prompt)
{
    if (served<&Xproc::prompt_wait_confirm>()) {
        table()->prompt_wait_confirm(prompt != nullptr ? prompt : "");
    } else {
        // Without the host's confirmation wait: the same wait through the
        // plain input wait, with the prompt, kind and cursor codes put back.
        char saved_prompt[kPromptSize];
        // The whole prompt buffer and the cursor codes are copied before anything is overwritten,
        // because a panel may be open with its own wait settings.
        std::memcpy(saved_prompt, prompt_text(), sizeof saved_prompt);
        int32_t saved_codes[4];
        std::memcpy(saved_codes, cursor_codes(), sizeof saved_codes);
        const int32_t saved_kind = input_kind(), saved_rubber = rubber_mode();
        // A null or empty prompt leaves the current text showing during the wait.
        if (prompt != nullptr && prompt[0] != '\0') set_prompt(prompt);
        input_kind() = 7;
        rubber_mode() = 0;
        const int32_t codes[4] = {5, 2, 6, 0};
        std::memcpy(cursor_codes(), codes, sizeof codes);
        host<&Xproc::host_wait_input>();
        // Everything is put back before the poll below, so the poll already sees the caller's
        // prompt, kind, codes and rubber band.
        std::memcpy(prompt_text(), saved_prompt, sizeof saved_prompt);
        std::memcpy(cursor_codes(), saved_codes, sizeof saved_codes);
        input_kind() = saved_kind;
        rubber_mode() = saved_rubber;
    }
    // Both ways of waiting end in the same poll; true means the panel goes on, as in panel_run.
    return host<&Xproc::panel_poll>() == 1;
}

}  // namespace plugkit
