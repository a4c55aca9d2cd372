// Built-in command J257: confines the mouse cursor to the drawing area of
// the view, so that fast pointing cannot leave the drawing by accident, and
// frees it again when run a second time.
#pragma once

// The new state: 1 confined, 0 free.
int cmd_toggle_cursor_clip();
bool cursor_confined();
// While the view has no focus the cursor is free; it is confined again when
// the view gets the focus back.
void cursor_confinement_suspend(bool suspend);
// After the view changed size: the rectangle follows the drawing area.
void cursor_confinement_follow_view();
// Forgets the state (the cursor freed) at shut-down.
void cursor_confinement_reset();
