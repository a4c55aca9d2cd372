// Turned printing works on a copy: the primitives and every field the
// display reads are copied into a drawing of its own, which is then turned
// by -90 degrees about (0, 0).  The user's drawing is only read.
#pragma once

#include "main/drawlib/store/zumen_record.h"

// Fills `copy` (a fresh scratch drawing) from `z` and turns it.  False when
// the primitives do not fit into it.
bool print_make_turned_copy(const ZumenRecord* z, ZumenRecord* copy);
// The same copy, not turned.
bool print_copy_for_display(const ZumenRecord* z, ZumenRecord* copy);
