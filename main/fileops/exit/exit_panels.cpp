/*
 * Wraps panel_add_control for a button and a caption, takes a panel down, and plays sounds through
 * the host table. A button carries a key for the caller to recognise it by, while a caption passes
 * 0.
 */
#include "main/fileops/exit/exit_panels.h"

#include "main/host/state/host_state.h"
#include "main/host/table/xproc.h"
#include "main/shell/panels/panel_controls.h"

void exit_panel_button(int row, int first_column, int last_column, const char* label, int key)
{
    panel_add_control(row, first_column, last_column, 15, 1, label, -1, 0, 1, 0, nullptr, nullptr, nullptr,
                      nullptr, nullptr, key, -1, 0, 0, 0);
}

void exit_panel_caption(int row, int first_column, int last_column, const char* label)
{
    panel_add_control(row, first_column, last_column, 15, 2, label, -1, 0, 0, 0, nullptr, nullptr, nullptr,
                      nullptr, nullptr, 0, -1, 0, 0, 0);
}

void exit_panel_close()
{
    panel_reset();
    panel_clear_controls();
}

void exit_panel_sound(bool notice)
{
    Xproc* t = host_xproc();
    if (t == nullptr) return;
    // A missing entry means silence; the other sound is not played instead.
    if (notice && t->play_notice_sound != nullptr)
        t->play_notice_sound();
    else if (!notice && t->play_error_sound != nullptr)
        t->play_error_sound();
}
