// Questions in the message line answered by one click: the prompt text is
// shown, the cursor becomes the cursor picture (input: centred on the
// pointer; confirm: its tip at the pointer), no rubber band is drawn, and
// the cursor, rubber band, prompt codes and prompt text are put back
// afterwards.  A left click answers yes (1), anything else no (0).
#pragma once

// Slot 496.  An empty or null text waits without changing the message
// line; a text longer than the prompt buffer is cut on a character
// boundary.
int prompt_wait_input(const char* text);
// Slot 475: the same with the confirm cursor.
int prompt_wait_confirm(const char* text);
// One input through the confirm prompt of the table (slot 475), so that a
// plug-in or test that fills the slot sees it; the shell's own when the
// slot is empty.
void prompt_wait_through_table();
// Slot 332: prompt_wait_input with the prompt text already in the host
// state.
int prompt_wait_current();
