/*
 * Cuts the drawing at a rectangle or circle and leaves the chosen pieces as a selection block in
 * the primitive list. select_cut asks for the boundary and the narrowing references, copies the
 * list, cuts, and then finds the end markers that separate the resulting groups. Depending on type
 * and side it reorders the groups or joins the first one to the drawing. The copy has to precede
 * the cut, since a failed cut, an empty group or a refusal is undone from it. block_first,
 * block_last and block_end carry the marker slots between the steps.
 */
#include "main/shell/selection/cut_selection.h"

#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "main/drawlib/geometry/cutting.h"
#include "main/drawlib/primitives/primitive_words.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/store/scratch_drawings.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/input/input_source.h"
#include "main/host/state/host_state.h"
#include "main/shell/pointing/pick_services.h"
#include "main/shell/pointing/range_operations.h"
#include "main/shell/prompts/prompts.h"
#include "main/shell/selection/selection_block.h"
#include "platform/text/cp932.h"

namespace {

// What one pair of type and side asks of the cut: the piece code passed to it, the base of its
// frame mode, and the group, counted from 1, that must not come out empty.
struct Layout {
    int piece_code;
    int frame_base;
    int tested_group;
};

// The piece layout by selection type and cut side; false for another pair.
bool layout_of(int type, int side, Layout* out)
{
    if (type == 8 && side == 0) *out = {6020, 200, 2};
    else if (type == 8 && side == 1) *out = {6052, 300, 3};
    else if (type == 9 && side == 0) *out = {4321, 200, 2};
    else if (type == 9 && side == 1) *out = {4231, 100, 1};
    else return false;
    return true;
}

// These values are also stored in TAG_KIRITORI_SEL_OBJECT, from which the method without input
// takes its kind.
enum BoundaryKind { kRectangle = 2, kCircle = 3 };

// The limits start wide open and are filled in by ask_boundary. A circle sets them too, as its
// bounding box, because select_cut records them as the last selection.
struct Boundary {
    double xmin = -2147483647.0, ymin = -2147483647.0, xmax = 2147483647.0, ymax = 2147483647.0;
    double cx = 0, cy = 0, radius = 100;
};

enum class Step { cut, again, end };

// The drawing's list (slots 0 to its end marker, all seven words), taken
// before a cut so that a refusal or a failure puts it back word for word.
class ListCopy {
public:
    bool take(ZumenRecord* z)
    {
        // The end slot is the length of the copy; without an end marker there is nothing to bound
        // it, and the caller gives up before cutting.
        end_ = selection_find_end(z, 0);
        if (end_ < 0) return false;
        try {
            for (int k = 0; k < ZUMEN_SLOT_WORDS; ++k)
                words_[k].assign(z->slot_array[k], z->slot_array[k] + end_ + 1);
        } catch (const std::bad_alloc&) {
            return false;
        }
        return true;
    }
    void restore(ZumenRecord* z) const
    {
        // Nothing is written when no list was taken or when its end slot would lie beyond the
        // drawing's last slot.
        if (end_ < 0 || end_ > z->mat) return;
        for (int k = 0; k < ZUMEN_SLOT_WORDS; ++k)
            std::memcpy(z->slot_array[k], words_[k].data(), words_[k].size() * sizeof(int32_t));
        z->last_end = end_;
    }

private:
    int end_ = -1;
    std::vector<int32_t> words_[ZUMEN_SLOT_WORDS];
};

// Goes through the table first, so that a function placed in the slot answers the question; the
// shell's own prompt serves when the slot is empty.
int wait_current()
{
    Xproc* t = host_xproc();
    if (t != nullptr && t->prompt_wait_current != nullptr) return t->prompt_wait_current();
    return prompt_wait_current();
}

// Asks for the boundary by the cut method.  `end` after a cancel at a
// first point or a failed pick, `again` when the figure must be asked for
// again, `cut` with the boundary and its kind set.
Step ask_boundary(Xval* x, ZumenRecord* z, Boundary* b, int* kind)
{
    switch (x->TAG_KIRITORI_METHOD) {
    case 0: {
        selection_set_prompt(selection_prompt("図形 切り取り範囲指定 始点"));
        if (selection_point_input(2, 1, 0) != 1) return Step::end;
        const double x1 = x->click_x, y1 = x->click_y;
        selection_set_prompt(selection_prompt("図形 切り取り範囲指定 終点"));
        x->zoom_anchor_x = x1;
        x->zoom_anchor_y = y1;
        x->rubber_style = 1;
        // A cancel here starts the figure over from its first point, while a cancel at the first
        // point ends the command.
        if (selection_point_input(2, 3, 2) != 1) return Step::again;
        const double x2 = x->click_x, y2 = x->click_y;
        x->selection_points[0] = x1;
        x->selection_points[1] = y1;
        x->selection_points[2] = x2;
        x->selection_points[3] = y2;
        // The corners may come in any order: clicks at (400, 50) and (100, 300) give x 100..400
        // and y 50..300.
        b->xmin = std::fmin(x1, x2);
        b->xmax = std::fmax(x1, x2);
        b->ymin = std::fmin(y1, y2);
        b->ymax = std::fmax(y1, y2);
        *kind = kRectangle;
        return Step::cut;
    }
    case 1: {
        selection_set_prompt(selection_prompt("図形 切り取り円 中心"));
        if (selection_point_input(2, 2, 0) != 1) return Step::end;
        const double cx = x->click_x, cy = x->click_y;
        selection_set_prompt(selection_prompt("図形 切り取り円 半径"));
        x->rubber_style = 1;
        if (selection_point_input(2, 3, 15) != 1) return Step::again;
        x->selection_points[0] = cx;
        x->selection_points[1] = cy;
        x->selection_points[2] = x->click_x;
        x->selection_points[3] = x->click_y;
        b->cx = cx;
        b->cy = cy;
        // Centre (100, 100) and a click at (130, 140) give a radius of 50 and limits of 50..150
        // both ways.
        b->radius = std::hypot(x->click_x - cx, x->click_y - cy);
        b->xmin = cx - b->radius;
        b->xmax = cx + b->radius;
        b->ymin = cy - b->radius;
        b->ymax = cy + b->radius;
        *kind = kCircle;
        return Step::cut;
    }
    case 2: {
        selection_set_prompt(selection_prompt(
            " 切り取り図形を指示してください（グループ化されたボックス，または，円・円弧）"));
        if (selection_pick_input(4, 2, 0) != 1) return Step::end;
        x->snap_x = x->click_x;
        x->snap_y = x->click_y;
        const int found = pick_primitive_filtered(1, 1, 0, 0, 0, 0, 0);
        if (found < 0) return Step::end;
        x->selection_points[0] = x->click_x;
        x->selection_points[1] = x->click_y;
        // A picked line stands for a grouped box, whose limits come from the extents of the whole
        // group; another primitive is read as a circle or arc.
        if (zumen_kind(z, found) == KIND_LINE) {
            z->by_command = 2;
            x->last_written = z->slot_array[1][found] & 0xFFFF;
            x->selection_work = 0;
            const int r = gather_group_of_current();
            if (r < 0) return Step::end;
            // The group's lines stay in the drawing, now at its end.
            z->slot_array[0][r] &= ~0xFFFF;
            // A box must be exactly four primitives: with r = 20 they fill slots 21 to 24 and the
            // end marker is at 25. Any other count warns and asks again.
            if (selection_find_end(z, r + 1) != r + 5) {
                selection_warning();
                return Step::again;
            }
            // Sets where the range starts for extents_of_command_range, so that only the group is
            // measured.
            x->last_text_end = r + 1;
            extents_of_command_range();
            b->xmin = x->range_extents[0];
            b->ymin = x->range_extents[1];
            b->xmax = x->range_extents[2];
            b->ymax = x->range_extents[3];
            *kind = kRectangle;
        } else {
            b->cx = pw::arc_cx(z, found);
            b->cy = pw::arc_cy(z, found);
            b->radius = pw::arc_r(z, found);
            b->xmin = b->cx - b->radius;
            b->xmax = b->cx + b->radius;
            b->ymin = b->cy - b->radius;
            b->ymax = b->cy + b->radius;
            *kind = kCircle;
        }
        return Step::cut;
    }
    default:
        // No input: the unchanged boundary by the stored kind.
        return *kind == kRectangle || *kind == kCircle ? Step::cut : Step::end;
    }
}

// -1 means no narrowing by that property, the same value select_cut puts back after the cut.
struct References {
    int layer = -1, colour = -1, style = -1, kind = -1;
};

// The narrowing references; false after a cancel.
bool ask_references(Xval* x, ZumenRecord* z, References* r)
{
    // Each value pointer is both the place for the answer and the sign by which the code below
    // knows which bits to take.
    const struct {
        int on;
        const char* prompt;
        int* value;
    } steps[] = {{x->TAG_L, " 絞り込みレイヤ", &r->layer},
                 {x->TAG_C, " 絞り込みカラー", &r->colour},
                 {x->TAG_S, " 絞り込み線種", &r->style},
                 {x->TAG_O, " 絞り込みオブジェクト（線、円、文字等）", &r->kind}};
    for (const auto& s : steps) {
        if (s.on != 1) continue;
        int found = -1;
        // A pick that finds nothing warns and repeats the same question; only a cancel leaves
        // without an answer.
        for (;;) {
            selection_set_prompt(selection_prompt(s.prompt));
            if (selection_pick_input(4, 1, 0) != 1) return false;
            found = selection_pick_nearest();
            if (found >= 0) break;
            selection_warning();
        }
        // A type word of 0x0203 gives layer 3 and kind 2; attributes of 0x0105 give colour 1 and
        // style 5.
        const int32_t type = z->slot_array[0][found], attributes = z->slot_array[2][found];
        if (s.value == &r->layer) *s.value = type & 0xFF;
        if (s.value == &r->colour) *s.value = (attributes >> 8) & 0xFF;
        if (s.value == &r->style) *s.value = attributes & 0xFF;
        if (s.value == &r->kind) *s.value = (type >> 8) & 0xFF;
    }
    return true;
}

bool group_empty(const ZumenRecord* z, int marker)
{
    // A group begins right after its marker, so a second end marker there means it is empty. A
    // missing marker, or one with no slot after it, counts as empty too.
    return marker < 0 || marker + 1 > z->mat || (z->slot_array[0][marker + 1] & 0xFFFF) == SLOT_END;
}

// Type 9 outside: the inside parts become the drawing's primitives, then
// the block of outer parts, then the primitives that stayed whole.  False
// when no scratch drawing could be had.
bool arrange_outside_take(Xval* x, ZumenRecord* z)
{
    ScratchDrawingLease scratch;
    ZumenRecord* s = scratch.get();
    if (s == nullptr) return false;
    const int start = x->block_first, end = x->block_last, third = x->block_end;
    // The untouched primitives go to the scratch drawing first, because the move to slot 0
    // overwrites their place.
    if (xtov_bridge(z, 0, start, s, 0) < 0) return false;
    xtov_move_words(z, start + 1, third, 0);
    const int new_start = end - start - 1;
    // With markers at 10, 14 and 20, the move brings slots 11..20 to 0..9, so the markers at 14
    // and 20 land on 3 and 9. The saved list follows from slot 10 and its own marker comes to 20,
    // which is why block_end keeps its value.
    const int new_end = new_start + third - end;
    xtov_bridge(s, 0, start, z, new_end + 1);
    x->block_first = new_start;
    x->block_last = new_end;
    return true;
}

// Shows the selection and asks; true unless the user said no.
bool confirm_cut(Xval* x, ZumenRecord* z, bool outside_take)
{
    const int mode = x->TAGCH;
    // Below 1 no question is asked and the cut counts as accepted.
    if (mode < 1) return true;
    x->last_text_end = x->block_last + 1;
    extents_of_command_range();
    for (int k = 0; k < 4; ++k) x->selection_rect[k] = x->range_extents[k];
    // Mode 1 shows the box, 2 the highlighted primitives, 3 both.
    const bool box = mode == 1 || mode == 3;
    const bool light = mode == 2 || mode == 3;
    auto highlight = [&](int colour) {
        if (outside_take) {
            // The marker is freed for the call so that the slots on both sides of it form one run,
            // then put back, since block_last must point at an end marker.
            z->slot_array[0][x->block_last] = SLOT_FREE;
            highlight_selection(x->block_first + 1, colour);
            z->slot_array[0][x->block_last] = SLOT_END;
        } else {
            highlight_selection(x->block_last + 1, colour);
        }
    };
    if (box) draw_selection_box(-1);
    if (light) highlight(7);
    selection_set_prompt(platform::utf8_to_cp932("図形確認 (Yes/No)"));
    wait_current();
    // Kept across the drawing calls below and written back after them, so that input_result still
    // holds the user's answer for later readers.
    const int answer = x->input_result;
    if (box) draw_selection_box(-1);
    if (light) highlight(255);
    x->input_result = answer;
    // Only 2 refuses; other results, not just 1, accept the cut.
    return answer != 2;
}

}  // namespace

// Leaves an empty block behind: three markers in consecutive slots, with no primitives between
// them.
void reset_cut_markers()
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    if (x == nullptr || z == nullptr) return;
    int start = selection_find_end(z, 0);
    if (start < 0) return;
    // A free slot just before the end is used as the first marker slot: an end at 20 with slot 19
    // free gives 19, 20 and 21, otherwise 20, 21 and 22.
    if (start > 0 && (z->slot_array[0][start - 1] & 0xFFFF) == 0) --start;
    x->block_first = start;
    x->block_last = start + 1;
    x->block_end = start + 2;
    if (x->block_end > z->mat) return;
    // Sets just the low 16 bits, the part compared with the end marker, and keeps the upper ones.
    z->slot_array[0][x->block_last] |= 0xFFFF;
    z->slot_array[0][x->block_end] |= 0xFFFF;
}

// Returns 1 with the block markers set once the cut is accepted. The exits with 0 after the null
// check all reset the markers, so that no stale block remains.
int select_cut()
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    if (x == nullptr || z == nullptr) return 0;
    Layout layout{};
    if (!layout_of(x->TAGMD, x->TAG_SELECT_AREA, &layout)) {
        reset_cut_markers();
        return 0;
    }
    // Both base switches at 1 on a frame base of 200 give 10 + 2 + 200 = 212.
    const int frame_mode = 10 * x->TAG_KIRITORI_BASE_1 + 2 * x->TAG_KIRITORI_BASE_2 + layout.frame_base;
    const bool outside_take = x->TAGMD == 9 && x->TAG_SELECT_AREA == 1;
    Boundary boundary;
    ListCopy before;
    for (;;) {
        int kind = x->TAG_KIRITORI_SEL_OBJECT;
        const Step step = ask_boundary(x, z, &boundary, &kind);
        // When the host is closing, this falls through to the next test, which ends the command
        // instead of asking forever.
        if (step == Step::again && !host_exit_requested()) continue;
        if (step != Step::cut) {
            reset_cut_markers();
            return 0;
        }
        x->TAG_KIRITORI_SEL_OBJECT = kind;
        References refs;
        // A cancel at a reference goes back to the boundary question, unless the host is closing.
        if (!ask_references(x, z, &refs)) {
            if (host_exit_requested()) {
                reset_cut_markers();
                return 0;
            }
            continue;
        }
        // Taken after the questions, because picking a grouped box already moves its lines to the
        // end of the list; the restored list keeps that order.
        if (!before.take(z)) {
            reset_cut_markers();
            return 0;
        }
        z->by_layer = refs.layer;
        z->by_color = refs.colour;
        z->by_style = refs.style;
        z->by_kind = refs.kind;
        z->by_lock_layer = 1;
        const int cut = kind == kRectangle
                            ? xtov_kiritori_by_rect(z, 0, layout.piece_code, boundary.xmin, boundary.ymin,
                                                    boundary.xmax, boundary.ymax, frame_mode)
                            : xtov_kiritori_by_circle(z, 0, layout.piece_code, boundary.cx, boundary.cy,
                                                      boundary.radius, frame_mode);
        // The references narrowed this cut only: left set, they would
        // narrow the next pick of the command too.
        z->by_lock_layer = 0;
        z->by_layer = -1;
        z->by_color = -1;
        z->by_style = -1;
        z->by_kind = -1;
        if (cut != 1) {
            before.restore(z);
            reset_cut_markers();
            return 0;
        }
        // Each search starts one slot past the marker before it, so the three calls give three
        // successive markers.
        x->block_first = selection_find_end(z, 0);
        x->block_last = selection_find_end(z, x->block_first + 1);
        x->block_end = selection_find_end(z, x->block_last + 1);
        const int markers[] = {x->block_first, x->block_last, x->block_end};
        // Type 8 on side 0 tests group 2, so index 1 picks block_last and the slot after it must
        // not be an end marker.
        if (x->block_end < 0 || group_empty(z, markers[layout.tested_group - 1])) {
            before.restore(z);
            reset_cut_markers();
            return 0;
        }
        if (outside_take) {
            if (!arrange_outside_take(x, z)) {
                before.restore(z);
                reset_cut_markers();
                return 0;
            }
        } else {
            // Freeing the first marker joins the first group to the drawing, whose list now runs
            // on to block_last.
            z->slot_array[0][x->block_first] = SLOT_FREE;
        }
        z->last_selection[0] = boundary.xmin;
        z->last_selection[1] = boundary.ymin;
        z->last_selection[2] = boundary.xmax;
        z->last_selection[3] = boundary.ymax;
        if (confirm_cut(x, z, outside_take)) return 1;
        // Refused: the drawing as it was, and a new boundary.
        before.restore(z);
    }
}
