// Reading and writing drawing files by extension (".GYW", ".GYP", ".DXF",
// without regard to case), with what every format shares: arcs of zero
// sweep, the control texts that carry settings, the layer-in-use table, the
// drawing's record of its own file and room for growth.  Also the header
// preview of a drawing file without loading it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "main/drawlib/store/drawing_store.h"
#include "main/files/format/file_errors.h"

struct DrawingReadOptions {
    // Read what lies before the cut of a DXF file that ends without its end
    // mark (only when the user agreed).
    bool accept_cut = false;
};

// Reads the file into the drawing.  With a start index above 0 the file's
// primitives are placed from that index on (callers pass the end position
// to append) and the drawing's settings stay.  1 on success; 0 on failure,
// and then the drawing is as it was.  The reason of a failure is left in
// drawing_file_last_error().
int xtov_read(ZumenRecord* z, const char* path, int start);
// The same with options; the reason of a failure goes to *error too.
int xtov_read_checked(ZumenRecord* z, const char* path, int start,
                      const DrawingReadOptions& options, DrawingFileError* error);
// The same from the bytes of a file whose extension is given (".GYW" ...).
// The drawing's file record is set from `path` when it is given.
int xtov_read_bytes(ZumenRecord* z, const char* extension, const uint8_t* data, size_t size,
                    int start, const char* path = nullptr, std::string* error = nullptr);
int xtov_read_bytes(ZumenRecord* z, const char* extension, const uint8_t* data, size_t size,
                    int start, const char* path, const DrawingReadOptions& options,
                    DrawingFileError* error);

// Writes the primitives from the start index to the end of the list.  The
// Gyp unit is used only for Gyp files (above 0 the unit asked for, 0 or
// less automatic).  1 on success; 0 on failure, and then any old file is
// untouched.  The drawing's primitives are not changed: arcs of zero sweep
// go to the file as full circles and the control texts appended for the
// file are cut off again.  A file that is read-only is never replaced.  The
// reason of a failure is left in drawing_file_last_error().
int xtov_write(ZumenRecord* z, const char* path, int start, double gyp_unit);
int xtov_write_checked(ZumenRecord* z, const char* path, int start, double gyp_unit,
                       DrawingFileError* error);
// The file image xtov_write would write for that extension; false when the
// extension is unknown or the format refuses the drawing.
bool xtov_write_bytes(ZumenRecord* z, const char* extension, int start, double gyp_unit,
                      std::string& out, std::string* error = nullptr);

// Reads only the header of a Gyw or Gyp file.  values: 513 doubles (0, then
// the 512 header doubles); shown, locked: 256 flags each; comment: at least
// 81 bytes.  Every output may be null.  1 when the header was read.
int xfc_read_mem(const char* path, double* values, int32_t* shown, int32_t* locked,
                 char* comment);

// Handle forms: lock, call, unlock; 0 when the lock fails.
int ymor_read(ZumenHandle h, const char* path, int start);
int ymor_write(ZumenHandle h, const char* path, int start, double gyp_unit);
