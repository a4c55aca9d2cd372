// Message boxes and sounds of the command runner and start-up.  They go
// through the host's message and sound services of the callback table when
// those are filled; without them a message goes straight to the message-box
// layer and a sound is skipped.  Texts are CP932.
#pragma once

#include <string>

// A message box with an OK button; closing it clears the pending input
// event.
void host_show_message(const std::string& text, const std::string& caption);
// The warning sound (musi.wav).
void host_warning_sound();
