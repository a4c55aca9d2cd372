// Picks of the text services: a text or a line of the current drawing
// chosen by a click, with the prompt and the tracker's pick cursor.
#pragma once

// Shows `prompt` and waits for a pick (pick cursor, no rubber band).
// True for a left click, false for the right button or a wait that could
// not run.
bool texts_ask_pick(const char* prompt);
// The text (kinds 5, 6) nearest to the pick point within the pick
// distance, or -1 (the current primitive is set to it).
int texts_text_at_pick();
// The line nearest to the pick point, or -1.
int texts_line_at_pick();
// "参照する文字": asks until a text is picked (the error sound for a
// click on nothing); its index, or -1 when the user gives up with the
// right button.  A parameter panel on the screen is taken off it for the
// pick and shown again at the pointer afterwards.
int textparam_pick_text_from_drawing();
// The host's sounds through the table (nothing when a slot is empty).
void texts_error_sound();
void texts_notice_sound();
