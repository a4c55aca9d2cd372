// Why a drawing file could not be read or written, told to the user.  The
// readers and writers show nothing themselves; they leave a message here
// (Japanese, CP932) for their callers to show.
#pragma once

#include <string>

struct DrawingFileError {
    std::string message;  // CP932; empty when nothing went wrong
    // The file ends before its end mark.  What lies before the cut can be
    // read when the user asks for it (DrawingReadOptions::accept_cut).
    bool cut = false;
    // A DXF read that succeeded: the entities of the file that carried other
    // programs' extended data (XDATA), which the drawing has no place for;
    // its caller tells the user.
    long long extended_data = 0;
};

// A message of the file layer: the UTF-8 text of the source as CP932.
std::string file_message(const char* utf8);
// Sets *error (when given) to the message and returns false.
bool file_refuse(std::string* error, const char* utf8);

// The error of the last xtov_read or xtov_write of this thread (cleared by
// a success).
const DrawingFileError& drawing_file_last_error();
void drawing_file_set_last_error(const DrawingFileError& error);
