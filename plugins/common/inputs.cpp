/*
 * Fills the shared tracker fields, clears the result, lets the host wait and reports whether the
 * result became 1. The point itself stays in the host's state for the caller to read.
 */
#include "plugins/common/inputs.h"

#include "plugins/common/prompts.h"
#include "plugins/common/state_fields.h"

namespace plugkit {

namespace {

void prepare(int kind, int pen, int rubber)
{
    input_kind() = kind;
    cursor_pen() = pen;
    rubber_mode() = rubber;
}

bool ended_left()
{
    // A wait the host cannot run leaves nothing to take: the command ends.
    return input_result() == 1;
}

}  // namespace

bool ask_point(const char* prompt, int pen, int rubber)
{
    set_prompt(prompt);
    prepare(2, pen, rubber);
    // Cleared before the wait, so a 1 left by an earlier click cannot pass for a new one when the
    // host call does nothing.
    input_result() = 0;
    host<&Xproc::host_get_point>();
    return ended_left();
}

bool wait_point(int pen, int rubber)
{
    prepare(2, pen, rubber);
    input_result() = 0;
    host<&Xproc::host_point_input_loop>();
    return ended_left();
}

bool ask_pick(const char* prompt)
{
    set_prompt(prompt);
    prepare(4, 1, kNoRubber);
    input_result() = 0;
    host<&Xproc::host_pick_primitive>();
    return ended_left();
}

void base_point_from_click()
{
    if (served<&Xproc::set_base_point_from_click>()) {
        table()->set_base_point_from_click();
    } else {
        // Without the service, the stored click position becomes the base point.
        xv()->base_x = xv()->click_x;
        xv()->base_y = xv()->click_y;
    }
}

}  // namespace plugkit
