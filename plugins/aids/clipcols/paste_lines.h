// CLIPCOLS: the line records of the clipboard text placed in the current
// drawing by dragging, turned by 45 degrees with Ctrl and a click, again
// and again until a placement is abandoned or the clipboard holds no line.
#pragma once

namespace clipcols {

void paste_clipboard_lines();

}  // namespace clipcols
