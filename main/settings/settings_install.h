// Puts the settings part into the program before the host starts: the
// settings menu J96, the pan service of slot 336 and the standing settings
// of new drawings (NewDraw.ZMN).
#pragma once

void print_settings_install();

// The callback-table filler of this part (slot 336).
struct Xproc;
void print_settings_fill_slots(Xproc* t);
