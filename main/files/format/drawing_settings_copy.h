// Copying all settings of one drawing into another (header, pens, fonts,
// line styles, layers, display and file record), without its primitives.
#pragma once

#include "main/drawlib/store/drawing_store.h"

// Copies the settings of the source into the target; the target keeps its
// primitive arrays, their capacity and its end position.  Returns 1.
int xtov_equ(ZumenRecord* target, const ZumenRecord* source);
// Handle form: 0 when either handle cannot be locked.
int ymor_equ(ZumenHandle target, ZumenHandle source);
