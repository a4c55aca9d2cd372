// Converting one file into another without touching the current drawing
// (slot 570, for batch plug-ins): the own formats through the program's
// readers and writers, the foreign ones through the converter libraries,
// with Gyw work files in a fresh private folder between them.
#pragma once

// Format codes by extension (without regard to case): 1 ".gyp", 2 ".gyw",
// 3 ".gyz", 4 ".gyx", 5 ".dxf", 6 ".dwg", 7 ".jwc", 8 ".jww", 9 ".p21",
// 10 ".sfc"; -1 for anything else.
int converter_format_code(const char* path);

// Slot 570: converts source into target by their extensions.  1 on
// success, else 0.  With message_flag 1, unsupported and equal types are
// reported in a message box, and so is what a converter could not take
// from the source or left out of the target (its open and save notices,
// as the open and save of a drawing tell them); otherwise the call shows
// nothing, and its caller asks host_conversion_notices (a plug-in through
// its host services).
int host_convert_file(const char* source, const char* target, int message_flag, int unused1,
                      int unused2);
// The notices of the last conversion that succeeded: the open
// notice's bits ("GyzGetOpenNotice") | the save notice's bits << 8, 0 when
// the converters had nothing to say (or the conversion failed); with a
// buffer of `size` bytes, its messages (CP932, a blank line between them,
// cut on a character's boundary to fit).
int host_conversion_notices(char* buffer, int size);

// The steps of the routes; each 1 on success, 0 on failure.
// Through the converter of the engine mode (its settings file written first).
int converter_convert_file(const char* source, const char* target);
// Through the JW-CAD bridge.
int jwbridge_convert_file(const char* source, const char* target);
// A Gyw work file with its companions into a drawing file, and back.
int work_to_drawing_file(const char* work, const char* target);
int drawing_to_work_file(const char* source, const char* work);
