// The double buffer of the view: with it on, the view surface draws into a
// back buffer of the view's size and the view image changes only when the
// back buffer is flushed, so intermediate states never show.  Flushing
// happens only while the current level of the ready stack is ready: an
// operation that must not show before it is complete (a full redraw) enters
// a level that is not ready, and every flush inside it, its own and those of
// the nested partial updates, is held back until the level is left.
//
// State in the host state: back_screen_sw (the on flag), back_buffer, and
// the ready stack buffer_marks / buffer_mark_index / buffer_mark_capacity
// (level 0 starts ready).
#pragma once

#include "main/host/table/xval.h"

// Steps one level up and gives it the ready flag; returns the new level.
// Stepping past the last entry of the stack wraps to level 0, which is then
// made ready.
int double_buffer_begin(int ready);
// Steps one level down; below 0 it stays at 0, which is made ready.
// Returns the new level.
int double_buffer_end();
// 1 when there is a back buffer and the current level is ready.
int double_buffer_can_flush();
// Copies the whole back buffer (the view's size) to the view image when it
// can flush; otherwise nothing.
void view_flush_double_buffer();
// The same for one rectangle (right and bottom excluded).
void view_flush_rect(int left, int top, int right, int bottom);
// How many flushes reached the view image so far (a wait compares it to
// learn whether anything was drawn since it last looked).
unsigned long view_flush_count();
// 1: the on flag is set and the back buffer made (or kept when at least as
// large) at the view size, cleared with the drawing's background colour;
// the view surface draws into it from now on.  0: the flag is cleared, the
// back buffer freed and the view surface draws into the view image again.
// Returns the view surface's device context.
HostDC view_set_double_buffer(int on);
