/*
 * Runs drawing library operations on the current drawing, with the arguments taken from fields of
 * the host state and results written back to such fields. Each entry point fetches the state and
 * the drawing first and does nothing when one it needs is missing. The gathers and stretches
 * switch on the skipping of locked layers under a SearchFilterGuard, which resets the filter on
 * return. The fields are shared: one operation's output can be another's input, as with
 * last_text_end or range_extents, so a caller must set or check them before each call.
 */
#include "main/shell/pointing/range_operations.h"

#include <cstdint>

#include "main/drawlib/geometry/drawing_extents.h"
#include "main/drawlib/primitives/primitive_words.h"
#include "main/drawlib/search/gather_transforms.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/services/host_services.h"
#include "main/host/state/host_state.h"
#include "main/shell/pointing/search_filter_guard.h"
#include "main/shell/pointing/snap_search.h"

namespace {

constexpr double kRangeOperationsTolerance = 2.0;

struct Context {
    Xval* x;
    ZumenRecord* z;
    explicit operator bool() const { return x != nullptr && z != nullptr; }
};

// Both pointers are read afresh for each operation, so none of them keeps a drawing from an
// earlier call.
Context context() { return {host_xval(), host_current_drawing()}; }

struct RangeOperationsBox {
    double x1, y1, x2, y2;
};
// The corners are passed on in their stored order, unsorted, because the same four numbers also
// serve as the two ends of a segment, where the order is the direction.
RangeOperationsBox command_box(const Xval* x)
{
    return {static_cast<double>(x->range_extents[0]), static_cast<double>(x->range_extents[1]),
            static_cast<double>(x->range_extents[2]), static_cast<double>(x->range_extents[3])};
}

// Move by (a, b) in mode 1, scale by (a, b) about the transform centre in
// modes 2 and 3.
void transform_current(double a, double b)
{
    const Context c = context();
    if (!c) return;
    const Xval* x = c.x;
    switch (x->draw_mode_index) {
    case 1: xtov_gdxdy(c.z, x->last_written, a, b); break;
    case 2:
    case 3: xtov_gbig(c.z, x->last_written, x->edit_center[0], x->edit_center[1], a, b); break;
    default: break;
    }
}

void stretch_by(double dx, double dy)
{
    const Context c = context();
    if (!c) return;
    SearchFilterGuard guard(c.z);
    // Only this flag is set; guard.set() would also overwrite the kind mask and the hidden-layer
    // flag, which stay as the caller left them until the guard resets all three.
    c.z->by_lock_layer = 1;
    const RangeOperationsBox b = command_box(c.x);
    xtov_gpint(c.z, c.x->last_written, dx, dy, b.x1, b.y1, b.x2, b.y2);
}

// Cuts out the part that the kind selects, compares it with the key and puts the value in its
// place, leaving the other bits alone. Kind 2 with key 0 and value 4 turns 0x0107 into 0x0407. An
// unknown kind returns the word unchanged.
uint32_t changed_part(uint32_t word, int kind, int key, int value)
{
    uint32_t mask = 0, shift = 0;
    switch (kind) {
    case 1: mask = 0xFF; break;
    case 2: mask = 0xFF, shift = 8; break;
    case 3: mask = 0xFFFF; break;
    default: return word;
    }
    const uint32_t part = (word >> shift) & mask;
    // Key 0 means any part, so it cannot be used to pick out just the parts that equal 0. The key
    // is cut to the part's width before it is compared.
    if (key != 0 && part != (static_cast<uint32_t>(key) & mask)) return word;
    return (word & ~(mask << shift)) | ((static_cast<uint32_t>(value) & mask) << shift);
}

}  // namespace

void gather_inside_command_box()
{
    const Context c = context();
    if (!c) return;
    SearchFilterGuard guard(c.z);
    c.z->by_lock_layer = 1;
    const RangeOperationsBox b = command_box(c.x);
    c.x->gather_first = xtov_gatrn(c.z, c.x->last_text_end, b.x1, b.y1, b.x2, b.y2);
}

void gather_crossed_by_segment()
{
    const Context c = context();
    if (!c) return;
    SearchFilterGuard guard(c.z);
    c.z->by_lock_layer = 1;
    const RangeOperationsBox b = command_box(c.x);
    c.x->gather_first =
        xtov_gcltrn(c.z, c.x->last_text_end, b.x1, b.y1, b.x2, b.y2, kRangeOperationsTolerance, kRangeOperationsTolerance);
}

// The search starts from last_written, which is not advanced here: a second call with the same
// fields starts at the same index. To step through the lines the caller has to move last_written
// itself.
int next_line_crossing_segment()
{
    const Context c = context();
    if (!c) return -1;
    const RangeOperationsBox b = command_box(c.x);
    c.x->last_text_end =
        xtov_gscl(c.z, c.x->last_written, b.x1, b.y1, b.x2, b.y2, kRangeOperationsTolerance, kRangeOperationsTolerance);
    return c.x->last_text_end;
}

int nearest_crossing_lines()
{
    const Context c = context();
    if (!c) return 0;
    const RangeOperationsBox b = command_box(c.x);
    // Both start at -1, so indices the library does not set are stored as -1. The function returns
    // 0 in either case; the outcome has to be read from last_text_end and range_last.
    int first = -1, last = -1;
    xtov_gsncl(c.z, c.x->last_written, b.x1, b.y1, b.x2, b.y2, c.x->snap_x, c.x->snap_y, &first,
               &last, kRangeOperationsTolerance, kRangeOperationsTolerance);
    c.x->last_text_end = first;
    c.x->range_last = last;
    return 0;
}

void change_command_bytes()
{
    const Xval* x = host_xval();
    if (x == nullptr) return;
    change_primitive_bytes(x->change_values[0], x->change_values[1], x->change_values[2],
                           x->change_values[3], x->change_values[4]);
}

int change_primitive_bytes(int word, int kind, int key, int value, int start)
{
    // Only a bad word number gives 0. A missing drawing, a negative start or no end mark found
    // gives 1 with nothing changed, so 1 does not prove that a word was altered.
    if (word < 1 || word > 3) return 0;
    ZumenRecord* z = host_current_drawing();
    if (z == nullptr || z->slot_array[0] == nullptr || start < 0) return 1;
    const int end = host_find_word_in_primitive_array(z->slot_array[0], SLOT_END, start);
    if (end < 0) return 1;
    int32_t* words = z->slot_array[word - 1];
    for (int i = start; i < end; ++i) {
        // The sign is taken from the low 16 bits of word 0 alone, so a low half of 0xFFFF reads as
        // -1 and is skipped. The test looks at word 0 even when word 1 or 2 is being changed.
        if (static_cast<int16_t>(z->slot_array[0][i] & 0xFFFF) <= 0) continue;  // deleted or continuation
        words[i] = static_cast<int32_t>(changed_part(static_cast<uint32_t>(words[i]), kind, key, value));
    }
    return 1;
}

void transform_current_primitive_int()
{
    const Xval* x = host_xval();
    if (x == nullptr) return;
    // In mode 1 the integers are whole world units; otherwise they are thousandths, so 2000 and
    // 500 become the factors 2.0 and 0.5.
    if (x->draw_mode_index == 1)
        transform_current(x->temp_offset_x, x->temp_offset_y);
    else
        transform_current(x->temp_offset_x / 1000.0, x->temp_offset_y / 1000.0);
}

void transform_current_primitive()
{
    const Xval* x = host_xval();
    if (x == nullptr) return;
    // work_point is passed on unscaled in every mode, so a factor of 2 is stored here as 2, not as
    // 2000.
    transform_current(x->work_point[0], x->work_point[1]);
}

// Reads the same box and start index as gather_inside_command_box, but leaves gather_first as it
// was.
void gather_by_points_in_box()
{
    const Context c = context();
    if (!c) return;
    SearchFilterGuard guard(c.z);
    c.z->by_lock_layer = 1;
    const RangeOperationsBox b = command_box(c.x);
    xtov_gptrn(c.z, c.x->last_text_end, b.x1, b.y1, b.x2, b.y2);
}

// Overwrites the command box with the extents, so a box set for a gather or stretch is lost and
// must be filled again.
void extents_of_command_range()
{
    const Context c = context();
    if (!c) return;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    xtov_gmxmn(c.z, c.x->last_text_end, &x1, &y1, &x2, &y2);
    c.x->range_extents[0] = pw::trunc_clamped(x1);
    c.x->range_extents[1] = pw::trunc_clamped(y1);
    c.x->range_extents[2] = pw::trunc_clamped(x2);
    c.x->range_extents[3] = pw::trunc_clamped(y2);
}

int move_command_range()
{
    const Context c = context();
    if (!c) return 0;
    return xtov_gntrn(c.z, c.x->last_text_end, c.x->range_last, c.x->range_target);
}

int pack_command_range()
{
    const Context c = context();
    if (!c) return 0;
    return xtov_gpack(c.z, c.x->last_text_end, c.x->range_last, c.x->range_last);
}

void stretch_in_command_box_int()
{
    const Xval* x = host_xval();
    // The offsets are world units here whatever draw_mode_index says; no division by 1000 takes
    // place.
    if (x != nullptr) stretch_by(x->temp_offset_x, x->temp_offset_y);
}

void stretch_in_command_box()
{
    const Xval* x = host_xval();
    if (x != nullptr) stretch_by(x->work_point[0], x->work_point[1]);
}

int rotate_command_range()
{
    const Context c = context();
    if (!c) return 0;
    // Dividing by 100.0 keeps the fraction: 4550 hundredths become 45.5 degrees.
    return xtov_grota(c.z, c.x->last_written, c.x->edit_center[0], c.x->edit_center[1],
                      c.x->edit_angle_hundredths / 100.0);
}

int rotate_current_primitive()
{
    const Context c = context();
    if (!c) return 0;
    return xtov_grota(c.z, c.x->last_written, c.x->edit_center[0], c.x->edit_center[1], c.x->edit_angle);
}

int gather_group_of_current()
{
    const Context c = context();
    if (!c) return -1;
    SearchFilterGuard guard(c.z);
    c.z->by_lock_layer = 1;
    return xtov_gsegm(c.z, c.x->selection_work, c.x->last_written);
}

// A miss sets last_written to -1 too, so the former current primitive is forgotten. The error flag
// is not written, and callers must test found_index.
void pick_text_as_current()
{
    const Context c = context();
    if (!c) return;
    FoundPrimitive f;
    {
        SearchFilterGuard guard(c.z);
        guard.set_kind_mask(KIND_MASK_TEXTS);
        f = snap_find_primitive(c.z, 0, c.x->snap_x, c.x->snap_y, c.x->SEARCH_DIST);
    }
    c.x->found_index = f.found ? f.index : -1;
    c.x->last_written = c.x->found_index;
}
