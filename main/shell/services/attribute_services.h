// Small services of the callback table on the current drawing: the stack
// of active attributes, deleting one primitive, and the parts of a path.
#pragma once

#include "main/host/table/xval.h"

// Slots 279, 280: the four active attributes of the current drawing pushed
// or popped.
void push_active_attributes();
void pop_active_attributes();
// Slot 554: push (1) or pop (-1) on a drawing (null: the current one); a
// value of -1 keeps the attribute.
void push_pop_attributes(ZumenRecord* z, int operation, int layer, int group, int color, int style);
// Slot 366: deletes a primitive of the current drawing; the number of
// slots cleared.
int delete_primitive_current(int index);

// Slot 206: one part of a path by a keyword (case ignored, by its first
// letters): "dr" drive, "di" folder, "f" or "n" file name, "e" extension
// with its dot.  The result is the host state's path-part string, emptied
// first; another keyword or a null argument leaves it empty.  A part longer
// than 511 bytes is cut at a character boundary.
char* host_path_part(const char* keyword, const char* path);
// Slot 517: drive and folder into the first buffer, name and extension
// into the second (each cut at 511 bytes; the buffers hold 512).  1, or 0
// when an argument is null.
int host_split_path(const char* path, char* folder, char* name);
