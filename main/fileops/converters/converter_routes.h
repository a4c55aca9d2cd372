// Foreign drawing files read and written through the converter libraries:
// the engine ("GYZCAD.DLL", through its document API when writing), its
// second variant ("GYZCADH.DLL", through "Convert" only) and the JW-CAD
// bridge ("JWBRIDGE32.DLL") for ".jwc" files.  Each conversion loads its
// library, exchanges Gyw work files with it in a fresh private folder and
// unloads it again.  The drawing takes the file's name only when the
// conversion succeeded.
#pragma once

#include <string>

#include "main/drawlib/store/zumen_record.h"

// Reads (direction 0) the file at path into the drawing at the start index
// (0 replaces the drawing, above 0 appends), or writes the drawing from the
// start index on to the file (any other direction).  1 on success, else 0.
// The open and save paths call it for extensions they do not handle.
int converter_read_write(ZumenRecord* z, const char* path, int start_index, int direction);

// The routes behind it; true on success.
bool convert_write_with_engine(ZumenRecord* z, const char* path, int start);
bool convert_write_with_second_converter(ZumenRecord* z, const char* path, int start);
bool convert_read_with_converter(ZumenRecord* z, const char* path, int start);
bool convert_with_jwbridge(ZumenRecord* z, const char* path, int start, int direction);

// Whether a converter library exchanges plain Gyw work files (built before
// the companion files existed: last written before 15 March 2001, 10:18:00
// local time) rather than work files with their ".DIM" and ".LAY"
// companions.
bool converter_uses_plain_work_files(const std::string& posix_library_path);

// Records the file as the drawing's own and sets the title (not modified).
void converter_record_open_file(ZumenRecord* z, const char* path);
