// The information sheet: floating bar 5, a small table over the view that
// shows, at one of five sizes (sheet_sizes.h), the pointer and base-point
// coordinates with their distance, or the current drawing's file, count,
// precision and scale, or the active snap mode, colour, line style, group
// and layer; clicks on it change those values.
//
// It is redrawn on every pointer move, so each row keeps the value it
// showed last and is drawn again only when that value changed; the sheet's
// rectangle reaches the view only when something was drawn.
#pragma once

// Full (1) redraws every row; 0 only the rows whose values changed.  A
// size-mode change resizes the bar, keeping its right edge.
void infosheet_draw(int full);
// Slot 290: opens the sheet and draws it, saving the screen under it.
void infosheet_show();
// Slot 291: takes the sheet off the screen and closes it.
void infosheet_hide();
// Slot 292: an input on the sheet at the pointer: the title row steps the
// size (on the icon) or moves the sheet (elsewhere, or with Shift); the
// fields of the attribute sizes change the active values.
void infosheet_click();

// The size mode 0..4 (kept by the command loop with the settings).
int infosheet_mode();
void infosheet_set_mode(int mode);
