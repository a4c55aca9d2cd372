// Dimension texts linked to lines: a line and every text carrying its link
// code (high 16 bits of head word 2) form a group; a text keeps its number
// format in the high 16 bits of word 6 of its continuation slot.  These
// services link texts to lines, rewrite linked texts with their line's
// current length, remove links and renumber the links of copies.
//
// A null drawing is the current one.  Only the current drawing is drawn
// on and asks for confirmations.
#pragma once

#include "main/drawlib/store/zumen_record.h"

// Links the text to the line (code below 0: a new one) with the number
// format given; rewrite 1 also rewrites the text with the line's length.
// The text's (or its rewritten copy's) index; -1 for wrong kinds, or when
// a new code is asked for and every code is in use (notice sound).
int dim_link_text(ZumenRecord* z, int rewrite, int line, int text, int rounding_code, int decimals,
                  int comma, int unit, int zero_drop, int code, int confirm);
// Writes a new text with the line's length in the old text's place, look
// and link (free slots from `position`, from the list's start when below 0)
// and deletes the old one.  The new index; `position` when the user
// refused the change (confirm 1); -1 for wrong kinds or a failed write.
int host_update_length_text(ZumenRecord* z, int line, int text, int position, int confirm);
// Over first..last (last below 0: to the end): mode 0 removes every link
// code (texts keep their format); other modes rewrite the kind-5 texts of
// every linked line and the linked kind-5 texts in the range.  1.
int dim_update_linked_texts(ZumenRecord* z, int first, int last, int mode, int confirm);
// Link data of a line (code only) or a text.  1, or 0 for other primitives.
int link_attributes_get_text(ZumenRecord* z, int index, int* code, int* decimals, int* zero_drop,
                             int* comma, int* rounding);
int link_attributes_set_text(ZumenRecord* z, int index, int code, int decimals, int zero_drop,
                             int comma, int rounding, int unit);
// Removes a line's whole link group, or a text's link and format.
int link_remove(ZumenRecord* z, int index);
// Fresh link codes for the linked lines (and their texts) from `start` on.
int link_code_renumber_new(ZumenRecord* z, int start);

// A link code no live primitive uses (1..65534), or -1 when all are used.
int new_link_code(ZumenRecord* z);
