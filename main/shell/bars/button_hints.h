// The name of the command under the pointer: while the pointer rests on a
// button of the icon page, the message line shows the button's label and
// the command it runs ("再描画  J22"); when the pointer leaves the button the
// message line shows again what it showed before, unless something else
// was shown meanwhile.
#pragma once

#include <string>

// Follows a pointer move to the client point (x, y) of the view.
void button_hint_follow_pointer(int x, int y);
// A press of a mouse button ends the hint: the message line shows again
// what it showed before (the button's command then shows its own prompts).
void button_hint_end();
// The text shown for the button of an index of the icon pages ("" when the
// button has no label).
std::string button_hint_text(int index);
// Forgets the button under the pointer (a new host, the end of a test).
void button_hint_reset();
