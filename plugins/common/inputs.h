// Point input and picking as the plug-in commands ask for them: the prompt,
// the tracker's input kind, cursor pen and rubber band are set, then the
// host waits; the result is in input_point and input_result.
#pragma once

namespace plugkit {

// Rubber bands of the host's tracker.
enum RubberMode : int {
    kNoRubber = 0,
    kRubberFromBase = 1,
    kRubberFromPoint0 = 6,
    kRubberDragBlock = 12,
    kRubberOwn = 13,  // the plug-in's USSR hook
};

// host_get_point with the prompt: true for a left click (a snapped point),
// false for the right button.
bool ask_point(const char* prompt, int pen, int rubber);
// host_point_input_loop: the same wait without showing a prompt.
bool wait_point(int pen, int rubber);
// host_pick_primitive with the prompt (input kind 4, pen 1, no rubber
// band): true for a left click (a raw point).
bool ask_pick(const char* prompt);
// set_base_point_from_click.
void base_point_from_click();

}  // namespace plugkit
