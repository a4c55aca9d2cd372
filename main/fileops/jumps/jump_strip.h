// Command J78: the small jump strip at the cursor.  Four zones of the
// strip's height: drag it, step to the next (left button) or previous
// (right button) entry, show or hide the current file name in the message
// line, open the list editor.  A left click in the drawing follows a text
// that names a file; a right click there ends the command.
#pragma once

void cmd_show_jump_list();

// What a click at offset x (pixels) within a strip of height h does:
// 0 drag, 1 step, 2 name display, 3 editor, -1 outside.
int jump_strip_zone(int x, int h);
// The strip's height for a pop-up magnification (rounded 16 x m, at
// least 1).
int jump_strip_height(double magnification);
