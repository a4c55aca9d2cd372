// The save panel shown when the program is about to end (J40) or to be
// updated: with unsaved changes it offers to save the drawing (with the
// backup and the simultaneous copy), to edit its comment and to choose the
// drawing the next start opens.
#pragma once

// 1 to go on with ending, 0 to stay in the program.
int file_confirm_save();
