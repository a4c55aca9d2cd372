// Command J119 "コピー＆ペースト": figures carried between drawings through
// ordinary drawing files.  Copy writes the selected figures with a base
// point as a small Gyw or Gyp drawing named by a text or by a running
// number ("<folder>__000007.GYW"); paste reads such a file (or the next one
// of a series), drags it to a clicked point with the scale adjustment,
// rotation and enlargement asked for, and gives it the layer, group, colour
// and line type of the panel.
//
// The options live in the running command's section of TOV_V3.INI and are
// written back when the command ends.
#pragma once

#include <string>
#include <vector>

struct FigureFileSettings {
    int mode = 0;          // c119_mode: 0 copy, 1 paste
    int file_type = 0;     // c119_file_type: 0 by name, 1 by number
    int increment = 1;     // c119_increment: 2 advance after each file, 1 keep
    int num_number = 0;    // c119_num_number: 0 .. 99000
    int name_number = 0;   // c119_name_number: position in the chosen files
    char* name = nullptr;  // c119_file_name_string (host string, CP932)
    char* path = nullptr;  // c119_path_string: folder ending in "\"
    int ext_type = 0;      // c119_ext_type: 0 ".GYP", 1 ".GYW"
    int layer_switch = 1, layer = 0;    // C119LS / C119LV: 0 keep, 1 set, 2 free from
    int group_switch = 1, group = 0;    // C119GS / C119GV: 0 keep, 1 set, 2 free from, 3 renumber
    int colour_switch = 1, colour = 0;  // C119CS / C119CV
    int style_switch = 1, style = 0;    // C119TS / C119TV
    int scale_adjust = 0;               // c119_scale_adjust
    int rotate_switch = 0;
    double rotate_value = 0;
    int kakudai_switch = 0;
    double kakudai_value = 0;
    // Files chosen with "参照" (stored paths), for pasting by name with the
    // increment on.
    std::vector<std::string> chosen;

    FigureFileSettings() = default;
    FigureFileSettings(const FigureFileSettings&) = delete;
    FigureFileSettings& operator=(const FigureFileSettings&) = delete;
    ~FigureFileSettings();
    void set_name(const std::string& text);
    void set_path(const std::string& text);
    std::string name_text() const { return name != nullptr ? name : ""; }
    std::string path_text() const { return path != nullptr ? path : ""; }
};

// The settings of the running command (file and section), defaults where
// a key is missing; and the write-back.
void figure_files_read_settings(FigureFileSettings& s, const char* file, const char* section);
void figure_files_write_settings(const FigureFileSettings& s, const char* file, const char* section);

// The file names: by number "<folder>__<six digits>", by name
// "<folder><name>", then the extension ".GYW" or ".GYP" in place of any
// other.  Pasting by name with the increment on takes the chosen file at
// name_number (empty past the end of the list).
std::string copy_file_name(const FigureFileSettings& s);
std::string paste_file_name(const FigureFileSettings& s);

// One copy: overwrite question, selection, base point, the file.  1 when a
// file was written.
int copy_to_file(FigureFileSettings& s);
// One paste series step: 1 after a placed file when the next file must be
// taken, 0 when pasting ends.
int paste_from_files(FigureFileSettings& s);
// Loads the paste file behind the current drawing's end; 1 when its
// figures were appended.  The file's unit, base point and extents come
// back through the out arguments; *end is the drawing's end index before
// the figures.
struct PastedFile {
    int end = -1;
    double unit = 1.0;
    double base_x = 0, base_y = 0;
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
};
int paste_load_file(FigureFileSettings& s, PastedFile* out);
// The factor of a paste: the units' ratio with the scale adjustment, times
// the enlargement when it is on.
double paste_factor(const FigureFileSettings& s, double source_unit);

// The settings panel; returns when an input falls outside it (input_result
// then tells the command whether to go on: 2 is a right click).
void copy_paste_panel(FigureFileSettings& s);

// Command J119.
void cmd_copy_paste_via_files();

// Registers J119 with the built-in dispatcher.
void files_figure_files_install();
