// Polling the parameter panel from a command's input loop: every active
// control under the pointer edits its bound variable in place (steps,
// toggles, typing or the number calculator, drop-down lists, the colour
// dialog), the controls bound to the changed variable are redrawn, and the
// command learns the key of the last control hit.  Keys -1 and -2 make a
// control a drag handle (move the panel; track a box from its corner).
#pragma once

// Slot 236: 1 when the panel is active and the pointer is over it.
int panel_poll();
void panel_edit_control(int index);
// 1 when the click opens the number calculator, 0 when it opens typing
// (in_device_mode 0: the right button opens the calculator; 1: the left
// button; other: never).
int click_opens_calculator();
// The colour dialog started on a colour; the given colour when cancelled.
int choose_rgb_colour(int color);
