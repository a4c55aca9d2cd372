// Zooming and panning the view window of the current drawing: by a factor
// around the window's centre, and interactively by clicks (each left click
// zooms around the centre, or makes the clicked point the centre), repeated
// while the left button stays down, until a right click.
//
// Holding the button: after a step the loops wait in mode 1, so that the
// wait keeps returning the held button; such a return makes a step only
// when the repeat countdown (print_y, lowered by every wait and set to
// "pann_interval_sec" after a step) has run out, and not before the repeat
// floor (zoom_pan_repeat_floor_ms) has passed since the last step, so that
// a held button moves the view at a pace the eye can follow.
#pragma once

// One zoom step around the window centre without redrawing (a factor of
// 0 or less counts as 1; above 1 zooms in).
void zoom_at_centre(double factor);
// Slot 337: zoom_at_centre, then the view is redrawn; 1.
int zoom_by_factor(double factor);
// Slot 338: zoom by clicks until a right click.
void zoom_interactive(double factor);
// Slot 197: pan by clicks until a right click; a small cross marks the
// window centre meanwhile.
void pan_interactive();

// The least time between two steps of a held button (default 200 ms); 0
// steps at every return of the wait.
void zoom_pan_set_repeat_floor_ms(int milliseconds);
