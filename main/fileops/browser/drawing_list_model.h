// The entries of the drawing list of one folder and what is done to them
// apart from the panel: the scan of the folder, the comment file
// "MENU-DAT.DAT" of Gyp folders, sorting, typed names, the clipboard text
// and writing edited comments back.  Names, comments and folders are CP932;
// the folder is a stored path ending in "\".
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

struct DrawingListEntry {
    std::string name;  // empty: an empty slot
    std::string comment;
    bool has_comment = false;
    std::string date;   // yyyymmdd, empty when unknown
    std::string count;  // decimal, empty when unknown
    int changed = 0;    // 1 after the user edited the comment
    int mark = 3;       // 0 "-", 1 "*", 2 "?", 3 blank (empty slot)
};

struct DrawingList {
    static constexpr int kSlots = 1024;
    std::string folder;
    std::string extension = ".GYP";  // ".GYP" or ".GYW"
    std::vector<DrawingListEntry> entries = std::vector<DrawingListEntry>(kSlots);
    int sort_direction[4] = {0, 0, 0, 0};  // name, comment, date, count
    int selected = 0;
    int current_index = -1;
    int top = 0;
    int count = 0;
};

// Index arithmetic of the wrapping table: non-negative modulo 1024.
int drawing_list_wrap(int index);

// Empties the table and fills it from the folder's files of the list's
// extension (at most 1024) with name, date, count, mark and comment; the
// MENU-DAT.DAT comments of a Gyp folder win.  Selects the entry named
// `current_name` (else 0) and sorts by name.  Returns the count.
int drawing_list_scan(DrawingList& list, const std::string& current_name);

// The pairs of name (without extension, cut at the first blank) and
// comment of a MENU-DAT.DAT text, up to an empty name or a missing comment
// line.
std::vector<std::pair<std::string, std::string>> menu_dat_parse(const std::string& bytes);
// Gives the first entry of each name its comment (an empty comment keeps
// the drawing's own).
void menu_dat_apply(DrawingList& list, const std::vector<std::pair<std::string, std::string>>& pairs);
// The file's text from all named slots: name without extension, comment,
// each line ending in CR LF.
std::string menu_dat_text(const DrawingList& list);

void drawing_list_swap_entries(DrawingList& list, int i, int j);
// Sorts by column 0 name, 1 comment, 2 date, 3 count in that column's
// direction, then flips it.  Slots without the key go last.
void drawing_list_sort(DrawingList& list, int column);

// A name typed into an empty slot: its file-name part with the list's
// extension.  False (nothing changed) when another entry has that name.
bool drawing_list_set_typed_name(DrawingList& list, int index, const std::string& typed,
                                 std::string* refused_name = nullptr);
// The list as tab-separated text with CR LF: "0\t<folder>", then one line
// per slot with name, comment, date and count; at most 64,000 bytes, cut at
// the last whole line.  `lines` gets the number of entry lines.
std::string drawing_list_clipboard_text(const DrawingList& list, int* lines);

// Stores a comment into a drawing file, keeping the rest of it: the file
// is read, its comment field replaced (cut to 79 bytes on a character
// boundary) and written back.  0 the file could not be read, -1 not
// written, 1 done.
int drawing_file_write_comment(const std::string& path, const std::string& comment);
// A comment cut to fit the drawing files' 80-byte field.
std::string drawing_comment_fitted(const std::string& comment);

// Writes edited comments back (Gyw: each drawing after `ask` agrees; Gyp:
// MENU-DAT.DAT, then every drawing when `ask` agrees once).  `tell` shows
// a failure message.  Entries whose write failed keep their changed flag.
// Returns 1.
int drawing_list_flush_comments(DrawingList& list, const std::function<bool(const std::string&)>& ask,
                                const std::function<void(const std::string&)>& tell);
