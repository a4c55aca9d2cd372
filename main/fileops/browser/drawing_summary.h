// What the drawing list and the file browser tell about a drawing file
// without opening it: its comment, the local date of the file, the number
// of primitive slots and whether it carries embedded settings (a text
// beginning with "&" or "<" among its last 256 slots).  Gyw and Gyp files
// are read at fixed offsets, a few hundred bytes per file; the preview
// reads the whole drawing.
#pragma once

#include <cstdint>
#include <string>

struct OffscreenBitmap;

// Layout of a drawing file by its extension (".GYP", ".GYW", any case);
// header 0 and slot 1 for other files.
struct DrawingFileLayout {
    int header_bytes = 0;
    int word_bytes = 0;
    int slot_bytes = 1;
    int comment_offset = -1;  // -1: no comment
};
DrawingFileLayout drawing_file_layout(const std::string& path);

// The slot count of a file of that size: (size - header) / slot - 1, or
// size - 1 for other files.
long drawing_file_count(const std::string& path, int64_t size);
// The local date of a time as year x 10000 + month x 100 + day.
long drawing_file_local_date(int64_t unix_seconds);

// 1 when folder + name exists (the wanted values filled), else 0.  The
// folder is a stored path ending in "\"; the comment buffer holds 80
// bytes.
int drawing_file_summary(const char* folder, const char* name, char* comment, long* date, long* count,
                         int* mark);
// The comment (80 bytes, or empty) and the settings mark (count below 400:
// 0).  Always 1.
int drawing_file_read_comment_and_mark(char* comment, const char* path, long count, int* mark);
// Draws the drawing of a Gyw or Gyp file fitted into the bitmap, on the
// current drawing's background colour.  1 when attempted, 0 for a null
// bitmap or path or another kind of file (the bitmap is cleared then).
int drawing_file_preview(OffscreenBitmap* bitmap, const char* path);
