// Message boxes of the host services: owned by the main window, and
// clearing the pending input afterwards so that the click that closed the
// box does not reach the drawing.  Texts are CP932.
#pragma once

// Slot 552: the button pressed (platform/system/message_box.h values).
int host_message_box(const char* text, const char* caption, int type);
// Slot 484: an OK box.
int host_message_ok(const char* text, const char* caption);
// The path made absolute against the program folder, under "No File".
void host_report_missing_file(const char* path);
