// Playing a sound file (".wav") without waiting for it to end.  Where the
// machine has a sound device and a player program ("pw-play", "paplay" or
// "aplay"), the file is handed to it as one argument of an argument list
// (no shell reads it); otherwise nothing is played.  Tests install a player
// of their own.
#pragma once

#include <functional>
#include <string>

namespace platform {

// Starts playing an existing regular file (POSIX path); true when a player
// took it, false when the file is missing or there is no sound device or
// player (silence).
bool play_sound_file(const std::string& posix_path);

// Replaces the player (null restores the default).
void set_sound_player(std::function<bool(const std::string& posix_path)> player);

}  // namespace platform
