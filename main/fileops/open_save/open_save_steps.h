// The steps the open and save services share: paths split into their four
// parts, the format question, the converters of foreign formats, the
// questions in the message line and the services after an interactive
// call.
#pragma once

#include <string>

#include "main/drawlib/store/zumen_record.h"

namespace open_save {

// A stored path in its four parts (drive, folder with its final "\", name,
// extension with its dot).
struct PathParts {
    std::string drive, folder, name, extension;
    std::string joined() const { return drive + folder + name + extension; }
};
PathParts split_path(const std::string& path);

// Takes a final ".bak" (any case) off the path; true when there was one.
bool drop_backup_suffix(std::string& path);

// Runs the format question on the path's extension (the extension may be
// replaced); *own := 1 for the program's own formats.  1 / 0 / 200.
int choose_format(std::string& path, int* own);

// Reads (direction 0) or writes a foreign format through the converter
// hook; while no converter is installed the user is told which program is
// missing and the call fails.  1 done, 0 failed.
int convert(ZumenRecord* z, const char* path, int start, int direction);

// The prompt and one input; the input result (1 left, 2 right ...).
int ask(const std::string& prompt_cp932);
// The warning sound of the table (slot 195).
void warning_sound();

// True when the call works on the current drawing with start index 0 and
// a jump mode other than -1.
bool interactive(const ZumenRecord* z, int start, int jump_mode);

// After an interactive open or save: the jump list's current entry, the
// view's document path and title with the recent-file list.
void register_in_jump_list(const char* path, int jump_mode, int saved);
// After an interactive open or save: the drawing becomes the last drawing
// (the first start file), which the next start opens in the start-up mode
// "最後のﾌｧｲﾙ" when the drawing open at the end is not a saved file (a new
// drawing not saved yet).
void remember_as_last_drawing(const char* path);
void show_as_document();

}  // namespace open_save
