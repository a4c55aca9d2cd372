// Reading the clipboard text as a list of lines (slot 490) and listing the
// plain files of a folder (slot 492) into the lists of the host state that
// plug-ins read in place.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Splits a text at CR LF, a lone CR, a lone LF or a zero byte.  A line
// longer than max_line bytes ends the split (it and everything after it are
// left out); text after the last terminator is kept as a last line.
std::vector<std::string> split_clipboard_lines(std::string_view text, size_t max_line = 32000);

// Slot 490: the clipboard text into clipboard_lines (count in
// clipboard_line_count, capacity grown by 256); the number of lines, or 0
// with the earlier lists kept when the clipboard holds no text.
int host_read_clipboard_lines(int unused);

// Slot 492: the plain files of a folder matching a pattern (subfolders,
// "." and ".." left out) into folder_file_names, folder_file_sizes and
// folder_file_dates (local yyyymmdd), grown by 256; the number of files.
// The folder and the pattern are joined with a backslash unless the folder
// already ends in one (a real backslash, not the second byte of a
// double-byte character).
int host_scan_folder_to_lists(const char* folder, const char* pattern, int unused);
