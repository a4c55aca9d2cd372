// Moving through the jump list: going to a drawing (saving the current one
// first, asking, creating a missing file), the previous and next entries
// (J268, J269) and the text in the drawing that names another file.
#pragma once

#include <string>

struct JumpList;

// The host state's list; null before start-up made it.
JumpList* jump_list_of_host();

// The extension of a stored path with its dot (".gyw"), empty when the
// name has none.
std::string path_extension_of(const std::string& path);
// The path with the current drawing's extension when it has none.
std::string path_default_extension(const std::string& path);

// 1 when the target is the current drawing afterwards, else 0.  Placement
// 0 registers the target in place, other values right after the current
// entry; list_index is the entry the path came from, or -1.
int jump_list_go_to_drawing(const std::string& path, int placement, int list_index);
// Goes to entry `index` as J269 does; the notice sound when there is none.
int jump_to_entry(int index);
void cmd_jump_previous();  // J268
void cmd_jump_next();      // J269

// What a text naming a file leads to.
enum class LinkTarget { Drawing, Document, Refused };
// Drawings (the drawing extensions, or no extension) are jumped to; plain
// documents go to the document opener after a question; programs, scripts,
// desktop entries and network paths are refused.
LinkTarget link_target_of(const std::string& absolute_path);
// The text picked nearest to the world point, made an absolute path against
// the current drawing's folder and followed.  1 done, 0 nothing done.
int jump_to_linked_file(double x, double y);
