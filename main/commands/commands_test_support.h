// Test support of the built-in commands: a host started in a temporary
// install with the shell's services in the callback table and the built-in
// commands registered, fed by a script of clicks and keys at world points
// (one stored unit per pixel, unit factor 1) and by the lines typed into
// the message line (boxes).  Sounds are counted; the
// shell's parameter panel is clicked by its cells (panel_cell).
#pragma once

#include <algorithm>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "main/commands/builtin_commands.h"
#include "main/files/format/slot_validation.h"
#include "main/host/input/scripted_session.h"
#include "main/host/runner/builtin_dispatcher.h"
#include "main/host/table/xproc.h"
#include "main/host/table/xproc_fill.h"
#include "main/host/view/offscreen_bitmap.h"
#include "main/shell/app/shell_slots.h"
#include "main/shell/bars/icon_pages.h"
#include "main/shell/fields/fields_slots.h"
#include "main/shell/panels/panel_controls.h"
#include "main/shell/panels/panel_slots.h"
#include "main/shell/sheet/sheet_slots.h"
#include "platform/files/ini_file.h"
#include "platform/files/win_paths.h"
#include "platform/system/edit_box.h"
#include "platform/system/test_support.h"

namespace commands_test {

struct Sounds {
    int warnings = 0;
    int notices = 0;
    int undo_checkpoints = 0;
};
inline Sounds& sounds()
{
    static Sounds s;
    return s;
}

// Where the script clicks a cell (column, row) of the shell's parameter
// panel of `rows` rows and `columns` columns when the pointer stood at
// (pointer_x, pointer_y) as the command built it.
struct PanelPoint {
    double x = 0, y = 0;
};
inline PanelPoint panel_cell(int rows, double column, double row, double pointer_x = 0, double pointer_y = 0,
                             int columns = 24)
{
    int left = static_cast<int>(pointer_x) + 2, top = static_cast<int>(pointer_y) + 2;
    screen_rect_clamp_to_view(&left, &top, columns * panel_cell_width(), rows * panel_row_height());
    return {left + (column + 0.5) * panel_cell_width(), top + (row + 0.5) * panel_row_height()};
}

// Why the current drawing's slot list is not sound ("" when it is): the
// file reader's slot check, exactly one end marker before the guard and
// no block marker left.
// A dump's lines in sorted order: a taken-back block or a selection rejoins
// the list behind the primitives that stayed, so order is not compared.
inline std::string sorted(const std::string& dump)
{
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < dump.size()) {
        const size_t end = dump.find('\n', at);
        lines.push_back(dump.substr(at, end - at));
        at = end == std::string::npos ? dump.size() : end + 1;
    }
    std::sort(lines.begin(), lines.end());
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

inline std::string slot_problems(const ZumenRecord* z)
{
    int end = -1;
    for (int i = 0; i <= z->max; ++i) {
        const int t = zumen_type16(z, i);
        if (t == -1) {
            end = i;
            break;
        }
        if (t == -2) return "a block marker at " + std::to_string(i);
    }
    if (end < 0) return "no end marker";
    std::string error;
    auto word = [z](int k, int i) { return z->slot_array[k][i]; };
    if (!validate_slot_list(word, end, &error)) return error;
    return "";
}

// The texts shown by the message wait (slot 332), CP932.
inline std::vector<std::string>& shown_messages()
{
    static std::vector<std::string> m;
    return m;
}
inline int (*g_shell_prompt_wait_current)() = nullptr;
inline int observed_prompt_wait_current()
{
    shown_messages().push_back(xval_text(host_xval()->prompt_text));
    return g_shell_prompt_wait_current != nullptr ? g_shell_prompt_wait_current() : 0;
}

inline void fill_counting_slots(Xproc* t)
{
    if (t->prompt_wait_current != &observed_prompt_wait_current) {
        g_shell_prompt_wait_current = t->prompt_wait_current;
        t->prompt_wait_current = &observed_prompt_wait_current;
    }
    if (t->undo_save_generation == nullptr)
        t->undo_save_generation = [](int) {
            ++sounds().undo_checkpoints;
            return 1;
        };
}

// A pixel of the session's view as painted now.
inline uint32_t view_pixel(host_test::ScriptedSession& s, int px, int py)
{
    s.view().image();
    const platform::Bitmap& b = s.view().surface();
    return b.pixels()[static_cast<size_t>(py) * b.width() + px];
}

class CommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(s.started());
        x = host_xval();
        z = host_current_drawing();
        if (x->view_bitmap == nullptr) x->view_bitmap = offscreen_new_empty();
        if (x->view_bitmap->dc == nullptr) {
            x->view_bitmap->dc = &s.view();
            x->view_bitmap->width = s.view().width();
            x->view_bitmap->height = s.view().height();
        }
        sounds() = Sounds{};
        shown_messages().clear();
        Xproc* t = host_xproc();
        t->play_error_sound = [] { ++sounds().warnings; };
        t->play_notice_sound = [] { ++sounds().notices; };
        z->plot_scale = 1;
        platform::set_edit_box_backend(&boxes);
        commands_register_builtin_handlers();
    }
    void TearDown() override
    {
        host_clear_builtin_handlers();
        platform::set_edit_box_backend(nullptr);
    }
    // A built-in command as its code runs it, with the pointer at the
    // origin (so its panel opens at the top left, see panel_cell).
    void run(int number)
    {
        s.input().settle();
        x->cursor_x = x->cursor_y = 0;
        s.run_builtin(number);
    }
    // A number of the main settings file (section, key), or the fallback.
    double main_setting(const char* section, const char* key, double fallback)
    {
        platform::IniFile ini;
        if (!ini.load(platform::resolve_stored_path(x->host_ini_path))) return fallback;
        const std::string* v = ini.find(section, key);
        return v != nullptr ? std::atof(v->c_str()) : fallback;
    }
    void write_main_setting(const char* section, const char* key, const char* value)
    {
        host_xproc()->host_ini_write_string(key, value, x->host_ini_path, section);
    }

    struct Fillers {
        Fillers()
        {
            panels_install_hooks();
            fields_install_hooks();
            sheet_install_hooks();
            host_add_table_filler(shell_fill_callback_slots);
            host_add_table_filler(fill_counting_slots);
        }
        ~Fillers()
        {
            host_remove_table_filler(fill_counting_slots);
            host_remove_table_filler(shell_fill_callback_slots);
        }
    } fillers_;
    host_test::ScriptedSession s;
    // The lines typed into the message line's value boxes, in order.
    platform::ScriptedEditBoxes boxes;
    Xval* x = nullptr;
    ZumenRecord* z = nullptr;
};

}  // namespace commands_test
