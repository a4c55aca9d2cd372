// The program's own file chooser in the parameter panel (slot 516): the
// path as this system writes it, a folder list and a file list with switches for the
// file types listed, folders made and deleted, a summary and preview of the
// clicked drawing, folder memories and the DWG export options.  Its size,
// switches and last path are kept in a settings file.
#pragma once

#include <string>
#include <vector>

struct BrowserSettings {
    int list_width = 22;      // fil_wsize, at least 22
    int folder_rows = 4;      // dir_jsize, 3..32
    int file_rows = 7;        // fil_jsize, 7..32
    int wide_left = 1;        // left_size_sw
    int foreign[7] = {};      // gyz, dwg, jwc, jww, dxf, p21, sfc
    int preview = 0;          // preview_sw
    std::string full_name = "A:\\";
    int type_bits = 3;        // file_type_sw: 1 first, 2 second, 4 all, 8 free
    std::string any_pattern = "*.*";
};

// Reads and writes the settings (null file and section: the running
// command's).  Values out of range are brought into it on reading.
BrowserSettings browser_read_settings(const char* file, const char* section);
void browser_write_settings(const BrowserSettings& s, const char* file, const char* section);

// The patterns listed: the two given ones, all files and the free pattern
// by the bits, then the foreign formats only with the wide left column.
std::vector<std::string> browser_patterns(const BrowserSettings& s, const std::string& first,
                                          const std::string& second);
// The parent of a stored folder ending in "\" and the name of the folder
// left; a drive root stays as it is (the name empty).
std::string browser_parent_folder(const std::string& folder, std::string* left);
// The size after a drag of the resize handle to (columns, rows) of panel
// cells, kept at the minimum sizes.
void browser_resize(BrowserSettings& s, int columns, int rows);
// The panel's columns and rows for the settings.
int browser_columns(const BrowserSettings& s);
int browser_rows(const BrowserSettings& s);
// Makes folder + name; the new folder with "\" or empty on failure.
std::string browser_make_folder(const std::string& folder, const std::string& name);
// Removes an empty folder; false when it is not empty or not removable.
bool browser_remove_empty_folder(const std::string& folder);

// Slot 516.  1 when left with "<大>", 0 by a click outside the panel; the
// host state's selected folder, name and extension hold the choice after a
// left click or "<大>".
int file_browse(int x, int y, const char* folder, const char* file, const char* first, const char* second,
                const char* title, const char* settings_file, const char* settings_section);
// "Auto<->TOV": the DWG export options in GYZCADBV.INI of the per-user
// system folder (section DWGWrite); 1 when a left click kept them.
int dwg_output_options_panel();
// The browser's last path (folder and file name).
std::string& browser_last_path();
