// The jump list: the drawing files the user works with, in the user's own
// order, with the entry of the current drawing marked.  Every interactive
// open and save registers its file with a time stamp; the list file
// "start.tvj" of the per-user system folder keeps it from run to run.
//
// Texts (folders, names, stamps) are CP932 bytes.  A folder is a stored
// path ending in a backslash; a name holds the extension.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct JumpListEntry {
    std::string folder;
    std::string name;
    int fix = 0;            // 1: kept by every list operation, batch-printed
    std::string save_time;  // "YYYY/MM/DD#hh:mm:ss" or empty
    std::string open_time;
};

// The option words, in the order of the host's settings section JUMP.
enum JumpOption : int {
    JUMP_REGISTER_BEFORE = 0,   // touroku_suru: save before going elsewhere
    JUMP_REGISTER_CONDITION,    // touroku_jouken: 0 always, 1 only when modified
    JUMP_REGISTER_CONFIRM,      // touroku_kakunin: ask before that save
    JUMP_CONFIRM,               // jump_kakunin: ask before going
    JUMP_CREATE_MISSING,        // sinki_tobu: a missing target becomes a new drawing
    JUMP_CREATE_CONFIRM,        // sinki_kakunin: ask before creating it
    JUMP_MAX_DRAWINGS,          // max_draw: kept, no effect
    JUMP_SAME_LAYERS,           // same_layer_sw: keep the shown layers after a jump
    JUMP_OPTION_COUNT
};

struct JumpList {
    static constexpr int kCapacity = 1000;  // entries read from a file, and the most kept
    int count = 0;
    int current = 0;
    int page = 0;  // first page of the editor, 0..99
    std::vector<JumpListEntry> entries = std::vector<JumpListEntry>(kCapacity);
    int32_t options[JUMP_OPTION_COUNT] = {1, 1, 1, 0, 0, 0, 0, 0};
    std::string list_file;  // stored path of the list file in use
    int show_name = 1;      // the strip shows the current drawing's name
};

JumpList* jump_list_new();
void jump_list_free(JumpList* list);
int32_t* jump_list_options(JumpList* list);

// The local time as a stamp "%04d/%02d/%02d#%02d:%02d:%02d".
std::string jump_time_stamp();
// Splits a stored path into its folder (with the trailing separator) and
// its name; CP932 trail bytes are never taken for separators.
void jump_split_path(const std::string& path, std::string& folder, std::string& name);
// The entry's path, folder and name joined.
std::string jump_entry_path(const JumpList& list, int index);
// The index of the entry of that folder and name, ignoring case; -1.
int jump_list_find(const JumpList& list, const std::string& folder, const std::string& name);

// 1, or 0 for an index outside 0..count-1: the entry becomes the path's,
// without FIX mark and stamps.
int jump_list_set_entry(JumpList& list, const std::string& path, int index);
// 1 removed, 0 refused (outside the list, the current entry, a FIX entry).
// Current keeps marking its drawing.
int jump_list_remove_entry(JumpList& list, int index);
// 1 swapped, 0 refused (equal, negative or beyond the count); current
// follows its entry.
int jump_list_swap_entries(JumpList& list, int a, int b);
// Registers a path: placement 0 stamps it in place (appending when it is
// new), any other value puts it right after the current entry.  Stamp 0
// is the open time, 1 the save time.  Returns the entry's index, or -1
// when the list is full of FIX entries and the current one.  A full list
// first drops its oldest entry that is neither current nor FIX.
int jump_list_register(JumpList& list, const std::string& path, int placement, int which_stamp);
// Removes every later repeat of an earlier entry (folder and name ignoring
// case), keeping the current entry and FIX entries.
void jump_list_remove_duplicates(JumpList& list);
// Sorts by a column (0 name, 1 folder, 2 open time), ascending or
// descending, through swaps so that current follows its drawing.
void jump_list_sort(JumpList& list, int column, bool descending);

// The list file: three CP932 lines per entry (folder, name, "fix,save,open"),
// each ending in CR LF.
std::string jump_list_to_text(const JumpList& list);
// Replaces the entries by those of a file's bytes (at most 1000; an entry
// missing its second or third line is dropped); current and page := 0.
void jump_list_from_text(JumpList& list, const std::string& bytes);
// 1 read, 0 when the file cannot be read (the list is unchanged).
int jump_list_read(JumpList& list, const std::string& stored_path);
// 1 written (atomically), 0 when the file cannot be made.
int jump_list_write(JumpList& list, const std::string& stored_path);
