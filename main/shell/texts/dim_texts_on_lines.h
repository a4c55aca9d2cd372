// Dimension texts written on lines: the length of a line as a single-byte
// text along it, linked to it by a shared link code.
#pragma once

#include "main/host/table/text_param_set.h"
#include "main/host/table/xval.h"

// The text's angle and place on the line (the set's text_x, text_y and
// azumen are set), then dim_write_linked_text.  The angle lies within
// (limit - 180, limit]; a limit below 0 or above 180 means 120.  The
// caller has run "MakeTov" on the set.  The new text's index or -1.
int dim_place_text_on_line(ZumenRecord* z, HostDC dc, TextParamSet* set, int line, double limit);
// Writes the line's length at the set's text_x, text_y with its size,
// angles, origin and attributes, linked to the line (a new code when the
// line has none; every code in use: the text is written unlinked with the
// notice sound).  The new text's index, or -1 (not a line; a confirmation
// given up with kakunin 2).
int dim_write_linked_text(ZumenRecord* z, HostDC dc, TextParamSet* set, int line);
// The user picks lines one after another and each gets its dimension
// text; 1 when the user ends with the right button.
int dim_text_pick_lines(TextParamSet* set);
