// Repairing a drawing's primitive list after editing or reading a file, and
// giving lines fresh link numbers.
#pragma once

#include "main/drawlib/store/zumen_record.h"

// Walks the list from start: deletes slots that form no valid primitive
// (orphan continuation slots, unknown kinds, delimit codes, primitives
// whose continuation slots are missing), brings colours (0..15), styles
// (1..8) and arc angles (0..360) back into range, deletes zero-length lines
// when bit 0 of `baketu_mode` is set, clears link numbers a second line
// already carries, and clears links that pair no line with a text.
// Primitives before start are not changed, but their links still pair.
// Returns the number of changes counted.
int xtov_gbaketu(ZumenRecord* z, int start);
// Repairs from start (the part from start as a set of its own: a link it
// shares only with a primitive before start is cleared), then gives every
// linked line from start a link number that no primitive uses and carries
// it over to the texts from start that shared the line's old number.
// Returns 1.
int xtov_change_new_link_code(ZumenRecord* z, int start);
