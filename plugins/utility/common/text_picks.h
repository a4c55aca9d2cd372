// The steps of the utility plug-ins' text commands over the host: a text
// read back, picking with cycling through overlapping texts, a text
// changed in place as one undoable change, the scratch copy behind the end
// of the list and the walk over a selection block.
#pragma once

#include <string>

#include "plugins/common/state_fields.h"

namespace utilkit {

// The text of a text primitive (kinds 5 and 6) as stored, at most 1023
// bytes; empty for anything else.
std::string text_of(int index);
// Its kind byte (5, 6, or another kind).
int kind_of(int index);

// Picks the text at the last click with cycling: the search starts at
// `next`; when it finds nothing and `next` was not 0 it is repeated once
// from 0; nothing at all: the warning sound, `next` := 0, -1.  A found
// text's index is returned and `next` := index + 1.  Locked layers are
// searched only when `locked` is set.
int pick_text(int& next, bool locked);

// The same search from `from` without cycling and without a sound; -1
// when nothing is there.
int pick_text_from(int from, bool locked);

// Erases the primitive from the view (mode 2) or draws it (mode 3).
void show_text(int index, bool drawn);
// Changes the text's string in place: erased from the view, rewritten,
// drawn again, the drawing marked changed.  An empty string deletes the
// text.  A string of 1024 bytes or more is refused (warning sound, false).
bool change_text(int index, const std::string& text);

// The scratch copy: the end mark at the drawing's scratch index and a copy
// of the primitive there; returns the copy's index (-1 when it failed).
int scratch_copy(int index);

// The end mark at or behind `from` in the work area behind the list (the
// host's search stops at the end of the list's room); -1 when none.
int scratch_end(int from);

// The selection block that select_by_mode gathered: false when it holds
// nothing (its bounds differ by less than 2).
bool block_has_primitives();
// Calls f(index) for every live text (kind 5 or 6) from the block's first
// slot + 1 up to its end mark; f returns false to stop the walk.
template <class F>
void for_each_block_text(F f)
{
    ZumenRecord* z = plugkit::drawing();
    if (z == nullptr) return;
    for (int i = plugkit::run_start() + 1; i >= 0 && i <= z->mat; ++i) {
        const int t = static_cast<int16_t>(static_cast<uint16_t>(z->slot_array[0][i] & 0xFFFF));
        if (t == -1) break;
        if (t <= 0) continue;
        const int kind = (z->slot_array[0][i] >> 8) & 0xFF;
        if (kind != 5 && kind != 6) continue;
        if (!f(i)) break;
    }
}

// Rounded half away from zero to a whole drawing unit.
int round_unit(double v);

}  // namespace utilkit
