// The full redraw of the view: everything the view shows painted again into
// the view surface inside a double-buffer level that is not ready, and shown
// with one flush at the end.  Order: background, drawing (or the paper view),
// after-redraw commands, grid, pan centre mark, the plug-in's drawing hook,
// origin marks, typed-command text, message line, floating bars, widgets,
// and the pointer tracker when it is on the screen.  While the view may not
// be repainted (drawing_locked) only the plug-in's hook runs.
#pragma once

// Built-in commands 300 and 301 and the host's repaint.
void view_redraw_all();

// The origin marks are drawn by the built-in commands; they install their
// drawer here (null: none).
void view_redraw_set_origin_marks(void (*draw)());
