// Value input on the message line: a label at the left and an edit box to
// its right in which the user types a value or a text.  Typed numbers pass
// the expression evaluator; for lengths, angles, layers and groups a typed
// "/" takes the value from the drawing instead (and keeps doing so at the
// next prompts until a right click there), and for layers and groups "*"
// asks for the first free number.
//
// Host state used: the prompt text (typing buffer and final text), the
// second prompt line (the label), the input kind, the value source
// (message_input_state: 2 = from the drawing), the value register
// (snap_value), the typing modes (input_modes: the mode for the next box,
// the remembered text state, the state the last box ended with), the input
// result and the Shift and Ctrl flags.
#pragma once

#include <string>

// Slot 356: the typed text when the box was accepted (Enter or a left
// click), else the passed text; the passed host string is owned by the
// function and the result by the caller.  Null when no box can be made.
char* input_text_in_edit_box(char* text, int x, int y, int width, int height);
// The same for a secret (a password): the box starts empty and shows
// nothing of what is typed; the typed text replaces the host string.
char* input_secret_in_edit_box(char* text, int x, int y, int width, int height);
// A secret (a password) asked on the message line: the label (CP932) at
// its left and a secret box beside it.  True with what was typed when it
// was accepted (Enter or a left click); false when it was left (Escape, the
// right button) or no box can be made, typed then empty.  The host string
// the box filled is wiped before it is freed.
bool input_secret_on_message_line(const char* label_cp932, std::string& typed);
// The prompt text edited in a box at that place.
void edit_prompt_in_box(int x, int y, int width, int height);
// Slot 283: asks for a value of the host state's input kind (x below 0:
// the standard place beside the label).
void input_value_in_message_line(int x, int y, int width, int height);
// The loop behind slot 283, also used by panel fields.
void read_value(int x, int y, int width, int height);
// 1 done, 2 switch the value source.
int type_value(int x, int y, int width, int height);
// 1 done, 2 cancelled back to typing.
int take_value_from_drawing();
