// Printing through the main view: the File menu's print (with the print
// dialog, Ctrl+P), print without the dialog, the print preview and the
// printer set-up, and slot 503, by which plug-ins print through the view.
// The view prints the file of the host's print_text when one is named (a
// drawing read into a drawing of its own), else the current drawing, always
// on the printer; the plug-ins' UPRINT hook draws on the page after it.
#pragma once

// Prints one page; false when the dialog was cancelled or nothing could
// be started.
bool view_print(bool with_dialog);
void view_print_preview();
void view_print_setup();
// Slot 503: 1 when printing was started, 0 when Shift was held at the end.
int print_via_view(int flag, const char* name);
