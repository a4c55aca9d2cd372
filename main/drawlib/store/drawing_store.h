// The drawing store: creating, clearing, growing, compacting and closing a
// drawing, and the operations on its primitive slots.
//
// A drawing is a ZumenRecord in a movable memory block behind a handle;
// its primitives live in seven parallel arrays of 32-bit words.  For a
// capacity n (`max`) every array has n + 1501 words:
//   0 .. n-1        main area: the list of primitives, ended by an end marker
//   n               guard end marker
//   n+500 .. n+1500 reserve area (`mau` .. `mat`): a second list used as
//                   scratch by the cutting operations; `mat` holds a guard
// Index arguments are slot positions; "the end" is the position of the end
// marker.
#pragma once

#include "main/drawlib/store/zumen_record.h"
#include "platform/files/memory_blocks.h"

using ZumenHandle = platform::MemHandle;

// Size of the main area of a new drawing and the growth step.
constexpr int ZUMEN_INITIAL_CAPACITY = 3000;
constexpr int ZUMEN_NEW_CAPACITY = 5000;
constexpr int ZUMEN_GROWTH_STEP = 5000;
constexpr int ZUMEN_RESERVE_OFFSET = 500;   // mau = max + 500
constexpr int ZUMEN_RESERVE_END = 1500;     // mat = max + 1500
constexpr int ZUMEN_ARRAY_EXTRA = 1501;     // words per array beyond max

// ---- lifecycle (drawing_lifecycle.cpp) ----
ZumenHandle ymor_open();
int ymor_close(ZumenHandle h);
ZumenRecord* ymor_lock(ZumenHandle h);
int ymor_unlock(ZumenHandle h);
int xtov_new(ZumenRecord* z);
int xtov_header_defaults(ZumenRecord* z);
int xtov_context_defaults(ZumenRecord* z);
// Deletes every cached pen and clears the pen-cache rows.
void xtov_release_pens(ZumenRecord* z);
// Releases every cached image (count becomes 0; the arrays are kept).
void xtov_release_images(ZumenRecord* z);
// Puts w back into the state of a newly opened drawing, faster than closing
// it and opening another: every byte of the record is copied from
// `pristine`, a drawing opened by ymor_open and never changed since, while
// the blocks w owns (slot arrays, layer stack, layer-name strings, ...) are
// kept and given the pristine contents; pens and images are released.
// 0 when the slot arrays could not be brought back to the first size: w
// is then only fit for ymor_close.
int xtov_reopen(ZumenRecord* w, const ZumenRecord* pristine);

// Hooks of the display layer: how a cached pen and a cached image object are
// released.  Without a hook the entries are only cleared.
using DrawlibObjectReleaser = void (*)(void* object);
void drawlib_set_pen_releaser(DrawlibObjectReleaser releaser);
void drawlib_set_image_releaser(DrawlibObjectReleaser releaser);
// Identifier of the private clipboard format of drawings.
int drawlib_clipboard_format();

// ---- capacity (slot_capacity.cpp) ----
int xtov_alloc_slots(ZumenRecord* z, int n);
void xtov_free_slots(ZumenRecord* z);
int xtov_set_end(ZumenRecord* z, int n);
int xtov_add_gyw_mem(ZumenRecord* z, int n);
int extend_max(ZumenRecord* z, int index);
void xtov_memory_kakuho(ZumenRecord* z, int index);
void xtov_set_guards(ZumenRecord* z);
// Grows the main area so that positions up to `needed_end` + margin exist:
// to `new_capacity` when max < needed; 0 when the arrays cannot grow.
int zumen_ensure_capacity(ZumenRecord* z, int needed, int new_capacity);

// ---- the list (slot_list.cpp) ----
int xtov_slot_count(ZumenRecord* z, int index);
int xtov_slot_class(ZumenRecord* z, int index);
int xtov_find_end(ZumenRecord* z, int start);
int xtov_search_dend(ZumenRecord* z, int start);
int xtov_find_type_word(ZumenRecord* z, int start, int value);
int xtov_find_mark(ZumenRecord* z, int start, int threshold);
int xtov_yoyaku(ZumenRecord* z, int start, int n);
int xtov_delete_primitive(ZumenRecord* z, int index);
// Marks the slots first..last (inclusive) deleted: the type word and the
// six value words become 0.  1 when done; 0 with nothing written for a null
// drawing or a range that is empty or reaches outside the arrays (first
// below 0, last below first or beyond mat).
int drawing_zero_primitive_range(ZumenRecord* z, int first, int last);

// ---- moving slots (slot_moves.cpp) ----
int xtov_insert_space(ZumenRecord* z, int start, int end, int count);
int xtov_copy_slots(ZumenRecord* z, int source, int target, int n);
int xtov_move_primitive(ZumenRecord* z, int from, int to);
int xtov_gpack(ZumenRecord* z, int start, int end, int tracked);
int xtov_bridge(ZumenRecord* source, int first, int last, ZumenRecord* target, int at);
int xtov_gntrn(ZumenRecord* z, int first, int last, int to);
void xtov_move_words(ZumenRecord* z, int first, int last, int to);
