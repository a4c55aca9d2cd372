// The host's current drawing: the drawing the commands work on.  While the
// host state record exists these read and write its current_drawing and
// current_drawing_handle fields; before that (and in tools without a host
// state) a pair of host globals stands in.
#pragma once

#include "main/drawlib/store/drawing_store.h"

ZumenRecord* host_current_drawing();
ZumenHandle host_current_drawing_handle();
void host_set_current_drawing(ZumenHandle handle, ZumenRecord* locked);

// Renumbers the groups of the current drawing's primitives from `first` on
// so that they share no number with those before it (lowest number 1).
int host_renumber_new_groups(int first);
