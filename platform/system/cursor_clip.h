// Confining the mouse cursor to a rectangle of the screen (the cursor-clip
// services of the system the program was written for).  The view keeps the
// cursor inside while a rectangle is set, as far as the window system lets
// a program move the cursor.
#pragma once

namespace platform {

struct ClipRect {
    int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom excluded
};

// The rectangle in force; false (and the whole screen) when none is set.
bool get_cursor_clip(ClipRect& rect);
// Sets the rectangle; null frees the cursor.
void set_cursor_clip(const ClipRect* rect);
// The point moved inside the rectangle in force (unchanged without one);
// true when it was moved.
bool confine_to_cursor_clip(int& x, int& y);

}  // namespace platform
