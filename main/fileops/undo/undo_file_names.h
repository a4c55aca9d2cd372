// Names of the undo snapshot files: "<undo folder>UNDO_<run>_<gggg>.GYW",
// the run number of this program run (so copies of the program that run at
// the same time keep their files apart) and the generation index in four
// digits.
#pragma once

#include <string>

// Slot 539: the stored path of a generation's snapshot with the extension
// (".GYW" when null).  A text of the host's result ring.
const char* undo_make_file_name(int generation, const char* extension);
// The same as a string, and the same in another folder (stored form ending
// in "\").
std::string undo_snapshot_path(int generation);
std::string undo_snapshot_path_in(const char* folder, int generation);
// The POSIX path the stored path names (an existing file found ignoring case).
std::string undo_snapshot_posix_path(const std::string& stored);
