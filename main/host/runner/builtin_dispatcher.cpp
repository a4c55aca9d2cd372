/*
 * Turns a code such as "C22" into a call: the number picks a slot in a fixed table, the slot's
 * lock rule is checked, and then either a registered handler or the case's own function runs. The
 * table is built once and does not change afterwards; the handlers sit in a second array with the
 * same indexes, which may change at run time. While a command runs, a scope object swaps the
 * folder, settings file and command name in the shared Xval for the host's own, and puts the old
 * ones back on every way out. The lock is tested before the handler is looked up, so registering a
 * handler cannot get round it.
 */
#include "main/host/runner/builtin_dispatcher.h"

#include <array>
#include <initializer_list>
#include <string>

#include "main/host/runner/builtin_cases.h"
#include "main/host/state/host_messages.h"
#include "main/host/state/host_state.h"
#include "main/base/leading_number.h"
#include "main/host/services/shell_calls.h"
#include "main/host/table/xval_fields.h"

namespace {

// The highest number with a case. Both arrays have kLast + 1 slots so that a number is its own
// index; slot 0 stays empty. A case above 302 needs this raised first.
constexpr int kLast = 302;

using CaseFn = int (*)(int);

// One slot of the table. A null run marks a number without a case, which is what
// host_builtin_has_case tests.
struct Case {
    CaseFn run = nullptr;
    BuiltinLock lock = BuiltinLock::None;
};

// One row of the source list: several numbers that share a function and a lock. The rows live no
// longer than make_table, which copies what it needs into the slots.
struct BuiltinDispatcherEntry {
    std::initializer_list<int> numbers;
    BuiltinLock lock;
    CaseFn run;
};

constexpr BuiltinLock N = BuiltinLock::None;
constexpr BuiltinLock L = BuiltinLock::L;
constexpr BuiltinLock L1 = BuiltinLock::L1;

// Spreads the rows over the slots, one per number, so that a lookup is a plain index.
std::array<Case, kLast + 1> make_table()
{
    const BuiltinDispatcherEntry entries[] = {
        {{1}, N, builtin_popup_page_cycle},
        {{2, 3}, N, builtin_line_mode},
        {{4, 18}, L, builtin_all_layers},
        {{5, 6, 7, 8, 9, 10, 83, 93, 121, 122, 123, 178, 179}, N, builtin_snap_mode},
        {{11, 16}, L, builtin_registered_only},  // erase lines, erase the last primitive
        {{17}, L1, builtin_infosheet},
        {{19, 20}, L, builtin_layer_pick},
        {{22}, L, builtin_redraw},
        {{24}, L, builtin_whole},
        {{25}, L, builtin_zoom_box},
        {{27}, L, builtin_history_button},
        {{28}, L1, builtin_snap_bar},
        // tablet, origins, drawing scale
        {{30, 33, 34}, N, builtin_registered_only},
        {{31}, L, builtin_pan_interactive},
        {{35}, N, builtin_attributes},
        // file manager, print menu, new drawing
        {{37, 38, 39}, N, builtin_registered_only},
        {{40}, N, builtin_exit},
        {{45, 46, 47, 48, 49, 50}, N, builtin_active_color},
        {{53, 54, 55, 56, 126}, N, builtin_active_style},
        // erase by target, active attributes, placement origin, help mode,
        // jump list, change attributes
        {{61, 63, 67, 69, 78, 79}, N, builtin_registered_only},
        {{76, 77}, L, builtin_zoom_clicks},
        {{85, 86}, L, builtin_registered_only},  // show or hide layers
        {{94}, N, builtin_popup_move},
        // settings menu, DXF, repair, grid settings, key assignment, undo on
        // or off, undo files, measuring, copy and paste through files,
        // icon-page editor
        {{96, 100, 101, 103, 107, 111, 112, 114, 119, 134}, N, builtin_registered_only},
        {{102}, L, builtin_grid},
        {{171, 172, 173, 174}, L, builtin_pan_step},
        {{175, 176}, L, builtin_zoom_centre},
        {{180}, L, builtin_layer_lock_panel},
        // user information, copy, paste, undo, redo
        {{199, 201, 202, 203, 204}, N, builtin_registered_only},
        {{205, 206, 207, 276}, L, builtin_layer_table},
        {{208}, N, builtin_pan_mode},
        {{255}, L, builtin_marker_paint},
        {{256}, L, builtin_paint_mode},
        // cursor confinement, save, previous and next drawing of the jump
        // list, hyperlink
        {{257, 258, 268, 269, 277}, N, builtin_registered_only},
        {{259}, N, builtin_save_as},
        {{260, 261}, L, builtin_history_step},
        {{262}, N, builtin_popup_toggle},
        {{263, 264, 265, 266, 267}, N, builtin_popup_extension},
        {{270, 271, 272, 273}, L, builtin_pan_distance},
        {{274}, N, builtin_popup_switch},
        {{275}, N, builtin_popup_fixed},
        {{278}, N, builtin_text_origins},
        {{279, 280}, L1, builtin_pan_distance_input},
        {{281}, L, builtin_white_paint},
        {{282}, L, builtin_image_paint},
        {{283}, N, builtin_device_mode},
        {{284, 285}, N, builtin_step_switches},
        {{286}, L, builtin_paper_view},
        {{287}, N, builtin_link_lines},
        {{288}, N, builtin_arc_snap_angle},
        {{289}, N, builtin_open_folder},
        {{290}, N, builtin_double_buffer},
        {{291}, N, builtin_layer_order},
        {{292}, N, builtin_after_redraw},
        {{293, 294, 295, 296}, N, builtin_style8},
        {{297, 298}, N, builtin_scale_title},
        {{299}, N, builtin_close_paint},
        {{300, 301}, N, builtin_all_layers_shown},
        {{302}, N, builtin_snap_sound},
    };
    // The empty braces leave every slot with a null run, so a number that no row names stays
    // without a case.
    std::array<Case, kLast + 1> table{};
    // The index is not range-checked, so each number in a row must lie within 0..kLast. If two
    // rows named the same number, the later one would win.
    for (const BuiltinDispatcherEntry& e : entries)
        for (int n : e.numbers) table[n] = Case{e.run, e.lock};
    // Runs after the rows and would overwrite any of them that used 135 to 166.
    for (int n = 135; n <= 166; ++n) table[n] = Case{builtin_popup_page, N};
    return table;
}

// Built on the first call and shared from then on, so it is ready whenever it is first asked for.
const std::array<Case, kLast + 1>& table()
{
    static const std::array<Case, kLast + 1> t = make_table();
    return t;
}

// Value-initialised, so every slot starts without a handler. Being a local static, it exists
// before its first use, even when a handler is registered during program start.
std::array<HostBuiltinHandler, kLast + 1>& registry()
{
    static std::array<HostBuiltinHandler, kLast + 1> r{};
    return r;
}

// With drawing_locked at 2, L refuses and L1 does not; at 1 both refuse; at 0 neither does.
bool locked_out(const Xval* x, BuiltinLock lock)
{
    switch (lock) {
    case BuiltinLock::L: return x->drawing_locked != 0;
    case BuiltinLock::L1: return x->drawing_locked == 1;
    default: return false;
    }
}

// The running command's context while a built-in command runs.
struct BuiltinContext {
    // Copies, not pointers: the constructor body overwrites the very fields they were read from,
    // after the initialiser list has saved them.
    std::string dll_folder, ini_path, command_name;
    explicit BuiltinContext(Xval* x, const char* code)
        : dll_folder(xval_text(x->dll_folder)), ini_path(xval_text(x->ini_path)),
          command_name(xval_text(x->command_name)), x_(x)
    {
        xval_set_text(x->dll_folder, xval_text(x->system_folder));
        xval_set_text(x->ini_path, xval_text(x->host_ini_path));
        // The whole code becomes the name, letter included, so "C103" reads and writes section
        // C103.
        xval_set_text(x->command_name, code);
    }
    // Runs on every return after the context is built, also for a locked command or a number
    // without a case. The double buffer is flushed last, when the outer command's values are back.
    ~BuiltinContext()
    {
        xval_set_text(x_->ini_path, ini_path);
        xval_set_text(x_->command_name, command_name);
        xval_set_text(x_->dll_folder, dll_folder);
        shell_flush_double_buffer();
    }
    // A copy would restore the saved values a second time, possibly over those of a later command.
    BuiltinContext(const BuiltinContext&) = delete;
    BuiltinContext& operator=(const BuiltinContext&) = delete;

private:
    Xval* x_;
};

}  // namespace

// Numbers outside 1..kLast are dropped silently. A second handler replaces the first, and null
// takes it away. A number in range but without a case is stored, yet the dispatcher does not reach
// it.
void host_register_builtin_handler(int number, HostBuiltinHandler handler)
{
    if (number >= 1 && number <= kLast) registry()[number] = handler;
}

HostBuiltinHandler host_builtin_handler(int number)
{
    return number >= 1 && number <= kLast ? registry()[number] : nullptr;
}

void host_clear_builtin_handlers() { registry().fill(nullptr); }

// The range is tested first, which keeps the index within the table.
bool host_builtin_has_case(int number)
{
    return number >= 1 && number <= kLast && table()[number].run != nullptr;
}

// None means either "no lock" or "no case"; host_builtin_has_case tells the two apart.
BuiltinLock host_builtin_lock(int number)
{
    return host_builtin_has_case(number) ? table()[number].lock : BuiltinLock::None;
}

int builtin_registered_only(int)
{
    return BUILTIN_NOT_AVAILABLE;  // reached only while no handler is registered
}

int host_run_builtin_command(const char* code)
{
    Xval* x = host_xval();
    // Tested from left to right, so code[1] is read after code[0] is known not to be the
    // terminator. A lone letter ends here, before the context is touched.
    if (x == nullptr || code == nullptr || code[0] == '\0' || code[1] == '\0') return BUILTIN_NOTHING;
    BuiltinContext context(x, code);
    const int n = host_leading_int(code + 1);
    if (!host_builtin_has_case(n)) return BUILTIN_NOTHING;
    const Case& c = table()[n];
    if (locked_out(x, c.lock)) return BUILTIN_LOCKED;
    int result;
    // A handler returns nothing, so it counts as BUILTIN_RAN whatever it did.
    if (HostBuiltinHandler handler = registry()[n]) {
        handler();
        result = BUILTIN_RAN;
    } else {
        result = c.run(n);
    }
    // Covers the shared placeholder as well as a case that finds a service missing. Locked and
    // unknown numbers have returned by now and make no sound.
    if (result == BUILTIN_NOT_AVAILABLE) host_warning_sound();
    return result;
}
