// Sounds of the program: .wav files played asynchronously where a sound
// device exists, silently skipped otherwise.
#pragma once

// Plays the .wav file at a stored path when it exists: 1; 0 when the file
// does not exist.
int play_wave_file(const char* path);
