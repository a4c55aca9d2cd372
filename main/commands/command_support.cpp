/*
 * Thin helpers over the shared host state and the callback table, used by the built-in commands.
 * Most of them store fields that a following host call reads, so they must run before the wait or
 * draw they prepare.
 */
#include "main/commands/command_support.h"

#include "main/host/drawing/current_drawing.h"
#include "main/host/input/input_source.h"
#include "platform/text/cp932.h"

namespace builtin_cmd {

ZumenRecord* drawing() { return host_current_drawing(); }

std::string sj(std::string_view utf8) { return platform::utf8_to_cp932(utf8); }

void set_prompt(const std::string& cp932) { xval_set_text(xv()->prompt_text, cp932); }

void set_input(int kind, int pen, int rubber)
{
    Xval* x = xv();
    x->track_kind = kind;
    x->cursor_kind = pen;
    x->rubber_kind = rubber;
}

void set_base_point(double x, double y)
{
    xv()->base_x = x;
    xv()->base_y = y;
}

int add_control(int row, int first, int last, int type, int state, const char* label, double n1, double n2,
                double low, double high, int* value, int key)
{
    return hw_panel_add_control(row, first, last, type, state, label, n1, n2, low, high, value, nullptr, nullptr,
                                nullptr, nullptr, key, -1, -1, -1, -1);
}

bool panel_input()
{
    // The wait comes first, then the exit check, then the poll: on exit the last input never
    // reaches the panel and bound values stay as they are.
    hw_prompt_wait_confirm("");
    // A closing program ends the panel like an input outside it.
    if (host_exit_requested()) return false;
    return t()->panel_poll() == 1;
}

void draw_block_from(int first, int mode)
{
    Xval* x = xv();
    x->temp_offset_x = 0;
    x->temp_offset_y = 0;
    x->draw_mode_index = mode;
    // last_written carries the start slot to the draw call and is not restored, so a caller that
    // still needs its old value must save it.
    x->last_written = first;
    t()->draw_current_primitive_temp();
}

}  // namespace builtin_cmd
