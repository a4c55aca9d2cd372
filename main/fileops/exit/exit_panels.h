// Small pieces the panels of the new-drawing command and of the save panel
// at exit share.
#pragma once

// A raised push button with a centred label, identified by its key.
void exit_panel_button(int row, int first_column, int last_column, const char* label, int key);
// A text without a box.
void exit_panel_caption(int row, int first_column, int last_column, const char* label);
// Takes the panel off the screen and empties its control table.
void exit_panel_close();
// The notice sound (true) or the warning sound of the table.
void exit_panel_sound(bool notice);
