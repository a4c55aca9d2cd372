// The message line: the one-line strip at the top left of the view where
// prompts, typed values and short messages appear.  Its text is drawn
// straight onto the view surface at (0, 0) in text style 0 and the strip
// (the view's width by one line height) is then flushed to the view.  The
// text on the screen is remembered, so that it can be erased exactly (drawn
// again in the drawing's background colour) and drawn again after a full
// redraw.
//
// The remembered text holds at most 511 bytes; a longer text is cut at a
// character boundary before it is drawn, so that what is on the screen is
// always what can be erased.
#pragma once

#include <string>

constexpr int MESSAGE_LINE_BYTES = 512;

// Slot 507: shows a text (null: only clears); returns its pixel width, its
// byte count times the style's character width (0 for null).
int message_line_show(const char* text);
// Slot 201: erases the shown text and forgets it.
void message_line_clear();
// Slot 200: shows the host state's prompt text.
int message_line_show_prompt();
// Draws the remembered text again (after a full redraw of the view).
void message_line_redraw();
// The height of the strip at the top of the view that the message line
// owns (one line of text style 0); 0 without a host state.
int message_line_height();
// The remembered text (CP932).
const char* message_line_remembered();
// Forgets the remembered text without erasing it (a repaint of the whole
// view has already covered it).
void message_line_forget();
