// The program's own sounds, played from the system folder without waiting
// for them: the error sound "musi.wav" (a snap that found nothing, a click
// that cannot be used), the notice sound "musi2.wav", and any sound of the
// system folder by name.
#pragma once

#include <string>

// Slots 195 and 196.
void play_error_sound();
void play_notice_sound();
// Slot 528: system folder + name + ".wav"; 1 when it plays, 0 when the file
// is missing or its path would be longer than a path may be (259 bytes).
int play_named_sound(const char* name);
// The path of a sound of the system folder ("%s%s"), or "" when it does not
// fit in 259 bytes.
std::string program_sound_path(const char* file);
