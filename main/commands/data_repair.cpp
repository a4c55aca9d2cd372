/*
 * Asks for one option on a panel, then repairs and compacts the primitive list of the current
 * drawing and reports the count. The steps depend on their order: undo generation, repair, end
 * marker, packing, growing the storage, report. The option is kept in the host's settings between
 * runs.
 */
#include "main/commands/data_repair.h"

#include <cstdio>
#include <string>

#include "main/commands/command_support.h"

using namespace builtin_cmd;

void cmd_data_repair()
{
    Xval* x = xv();
    ZumenRecord* z = drawing();
    if (x == nullptr || z == nullptr) return;
    const char* key = "a_baketu_del_zero";
    int delete_zero = hw_host_ini_read_double(key, nullptr, nullptr, 0) != 0 ? 1 : 0;

    const std::string title = sj("データの修復"), mode = sj("オプションモード"), zero = sj("長さゼロの線を削除");
    hw_panel_begin(3, 24, -1, -1);
    add_control(0, 0, 23, kLabel, 0, title.c_str(), 0, 0, 0, 0, nullptr, 0);
    add_control(1, 0, 23, kLabel, 0, mode.c_str(), 0, 0, 0, 0, nullptr, 0);
    add_control(2, 0, 23, kCheckBox, 1, zero.c_str(), 0, 0, 0, 1, &delete_zero, 0);
    t()->panel_redraw_all();
    while (panel_input()) {
    }
    // Stored before the button is examined, so the tick is remembered even when a right click
    // cancels the repair.
    hw_host_ini_write_double(key, delete_zero, nullptr, nullptr);
    t()->panel_reset();
    if (x->input_result != 1) return;

    xval_set_text(x->prompt_text, sj("データ検査中"));
    t()->message_line_show_prompt();
    // Nothing that changes is lost: the drawing as it was can be undone.
    hw_undo_save_generation(1);
    const int saved_options = z->baketu_mode;
    z->baketu_mode = (saved_options & 1) | delete_zero;
    const int count = t()->xtov_gbaketu(z, 0);
    // The option holds for this one repair call; the drawing gets its own mode back.
    z->baketu_mode = saved_options;

    z->slot_array[0][z->max] = 0xFFFF;
    x->last_text_end = 0;
    x->range_last = -1;
    const int end = t()->pack_command_range();
    // Packing returns the new end of the list, and the storage is sized to leave 5000 slots beyond
    // it.
    t()->xtov_add_gyw_mem(z, end + 5000);
    // Only repairs mark the drawing as changed; packing away free slots alone does not.
    if (count != 0) x->changed_flag = 1;

    t()->message_line_clear();
    const std::string wave = xval_text(x->system_folder) + "OWARI.wav";
    t()->play_wave_file(wave.c_str());
    char text[512];
    if (count != 0)
        std::snprintf(text, sizeof text, sj("%d 個のデータを修復または破棄しました。").c_str(), count);
    else
        std::snprintf(text, sizeof text, "%s", sj("修復すべきデータはありませんでした。").c_str());
    set_prompt(text);
    t()->prompt_wait_current();
}
