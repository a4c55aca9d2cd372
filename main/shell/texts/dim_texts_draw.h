// Drawing single primitives of the current drawing for the text services,
// through the host's current-primitive drawing (nothing without a view).
#pragma once

// Mode: 0 normal, 1 exclusive-or, 2 erase, 3 draw.  The current primitive
// (last_written) is left at `index`.
void texts_draw_primitive(int index, int mode);
// The highlight colour of the following drawing (255 resets it).
void texts_set_display_colour(int colour);
