// The splice list files beside the per-user settings file, through the
// host's text-file services: listing them, reading and writing a list, and
// the file and record commands of the panel with their questions.
#pragma once

#include <string>

#include "plugins/detail/beamjoint/splice_state.h"

namespace beamjoint {

// The folder of the list files (that of the plug-in's settings file).
std::string splice_folder();
// A name the user or the settings gave, with the extension ".HTF"; empty
// when it is no plain file name (a folder part, a drive or nothing).
std::string splice_file_name(const std::string& name);

// Lists the ".HTF" files and selects `name` (added when missing).
void list_splice_files(SpliceState& s, const std::string& name);
// The list file's records into the slots, then the list and the selection.
void read_splice_list(SpliceState& s, const std::string& name);
// Writes the 100 lines (only in list mode, unless forced); false with a
// message when the file could not be written.
bool write_splice_list(SpliceState& s, const std::string& name, bool forced = false);
// The selected file's name ("" for none).
std::string selected_file_name(const SpliceState& s);

// The panel's commands: true when the panel must be redrawn whole.
bool save_list_as(SpliceState& s);
bool new_list_file(SpliceState& s);
bool delete_list_file(SpliceState& s);
bool search_record(SpliceState& s);
bool register_record(SpliceState& s);
bool delete_record(SpliceState& s);

}  // namespace beamjoint
