// The main view's life: its creation starts the host, loads the icon pages
// and the stroke fonts; its first paint posts the start command (the
// command loop) exactly once; later paints redraw the whole view; its
// destruction stops the host and frees what start-up made.
#pragma once

#include <string>
#include <vector>

// The view's creation; 0 also after a failed start-up (the start-up-failed
// flag is then set and the command loop closes the program at once).
int main_view_create();
// A paint of the view (full redraw); the first one posts the start command
// through the window's post function.
void main_view_draw();
// The view painted again: soon through the window when there is one (as
// the window system's paint would), else at once.  What a newly opened
// drawing or a finished command shows.
void main_view_repaint();
// The view's destruction: END.WAV, stroke fonts, host shut-down, host state
// released.
void main_view_destroy();

// The next paint is skipped once (after File > New queued its command).
void main_view_skip_next_paint();
// Whether the start command was posted.
bool main_view_start_posted();
// The start command's call (command_loop_run unless replaced, for tests).
void main_view_set_start_call(void (*call)());
// While held, the first paint does not post the start command (the file of
// the command line is opening and may ask on the message line); releasing
// posts it when the window has painted meanwhile.
void main_view_hold_start(bool held);

// The font families for the text settings: at most 4096, sorted without
// regard to case, with the four standard faces added.
const std::vector<std::string>& main_view_font_names();
std::vector<std::string> build_font_name_table(std::vector<std::string> names);
// The sound files of the system folder played at start and end.
void main_view_play_sound(const char* file_name);
