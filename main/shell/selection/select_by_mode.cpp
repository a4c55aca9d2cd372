/*
 * Moves the primitives the user chooses into a block behind the drawing's list, then narrows and
 * confirms that block. The steps talk through the host state: an operation writes the box or
 * number and the slot to search from, a gather collects what matches, and finalize_selection_block
 * makes the block of it; the single pick builds its block itself. Layer tables and filters are set
 * just for the gather and must be back before the next step. Input result 2 reports a cancel: from
 * an operation it ends the selection, from a narrowing or the confirmation it starts a new round.
 */
#include "main/shell/selection/select_by_mode.h"

#include <algorithm>
#include <climits>
#include <string>

#include "main/drawlib/primitives/primitive_words.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/store/scratch_drawings.h"
#include "main/host/drawing/command_writes.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/state/host_state.h"
#include "main/shell/layers/layer_flags.h"
#include "main/shell/pointing/pick_services.h"
#include "main/shell/pointing/range_operations.h"
#include "main/shell/pointing/snap_services.h"
#include "main/shell/prompts/prompts.h"
#include "main/shell/selection/cut_selection.h"
#include "main/shell/selection/selection_block.h"
#include "main/shell/values/number_texts.h"

namespace {

// A point in drawing coordinates, as a click gives it.
struct SelectByModePoint {
    double x, y;
};

// The block's primitives lie strictly between the two markers, so a difference of 1 means nothing
// is between them; three one-slot primitives give a difference of 4.
bool block_empty(const Xval* x) { return x->block_last - x->block_first <= 1; }

// The four values are stored in the order given, without sorting: a box gather needs the smaller
// corner first, a segment gather needs the two end points as they are.
void set_command_box(Xval* x, double x1, double y1, double x2, double y2)
{
    x->range_extents[0] = pw::trunc_clamped(x1);
    x->range_extents[1] = pw::trunc_clamped(y1);
    x->range_extents[2] = pw::trunc_clamped(x2);
    x->range_extents[3] = pw::trunc_clamped(y2);
}

// With the full integer range as the box, position excludes nothing and the layer table and
// filters alone decide what is gathered.
void set_whole_plane(Xval* x)
{
    x->range_extents[0] = INT_MIN;
    x->range_extents[1] = INT_MIN;
    x->range_extents[2] = INT_MAX;
    x->range_extents[3] = INT_MAX;
}

void set_corners(Xval* x, SelectByModePoint a, SelectByModePoint b)
{
    x->selection_points[0] = a.x;
    x->selection_points[1] = a.y;
    x->selection_points[2] = b.x;
    x->selection_points[3] = b.y;
}

// For selections made with one click; the second corner in selection_points keeps its earlier
// value.
void set_first_corner(Xval* x)
{
    x->selection_points[0] = x->click_x;
    x->selection_points[1] = x->click_y;
}

// An entry in the host's procedure table takes precedence over the built-in wait; the snap and the
// free-number search are called in the same way.
int select_by_mode_wait_current()
{
    Xproc* t = host_xproc();
    if (t != nullptr && t->prompt_wait_current != nullptr) return t->prompt_wait_current();
    return prompt_wait_current();
}

// The clicked point, snapped by the current snap mode when Ctrl was held.
SelectByModePoint clicked(Xval* x, bool ctrl_snaps)
{
    if (ctrl_snaps && x->ctrl_held != 0) {
        Xproc* t = host_xproc();
        if (t != nullptr && t->snap_clicked_point != nullptr)
            t->snap_clicked_point();
        else
            snap_clicked_point();
    }
    // Read after the snap, so that a point it has moved is the one returned.
    return {x->click_x, x->click_y};
}

// Two corners of a box; false when the first prompt was cancelled.
bool two_corners(Xval* x, const char* first, const char* second, bool ctrl_snaps, SelectByModePoint* a, SelectByModePoint* b)
{
    // A cancel at the second corner goes back to the first, so one wrong corner can be given again
    // without leaving the selection.
    for (;;) {
        selection_set_prompt(selection_prompt(first));
        if (selection_pick_input(2, 2, 0) != 1) return false;
        *a = clicked(x, ctrl_snaps);
        selection_set_prompt(selection_prompt(second));
        // The first corner has to be stored before the second input, while the box is stretched
        // from it.
        x->zoom_anchor_x = a->x;
        x->zoom_anchor_y = a->y;
        x->rubber_style = 1;
        if (selection_pick_input(0, 2, 2) != 1) continue;
        *b = clicked(x, ctrl_snaps);
        return true;
    }
}

// Both layer tables kept and put back around a gather that changes them.
class SavedLayerTables {
public:
    // Restoring in the destructor ties the change to a scope; callers close that scope before
    // finalize_selection_block, which then sees the user's own tables.
    SavedLayerTables() { layer_flags_to_text(shown_, locked_); }
    ~SavedLayerTables() { layer_flags_from_text(shown_, locked_); }
    SavedLayerTables(const SavedLayerTables&) = delete;
    SavedLayerTables& operator=(const SavedLayerTables&) = delete;

private:
    char shown_[kLayerFlagTextBytes] = {};
    char locked_[kLayerFlagTextBytes] = {};
};

// Only this layer shown.
void show_only_layer(ZumenRecord* z, int layer)
{
    for (int i = 0; i < ZUMEN_LAYERS; ++i) z->disp_layer[i] = i == layer ? 1 : 0;
}

// Every primitive of the layer gathered into the block.
void gather_layer(int layer)
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    // An unusable number returns before anything is changed, which leaves the block empty.
    if (layer < 0 || layer > 255) return;
    x->selection_layer = layer;
    {
        SavedLayerTables saved;
        show_only_layer(z, layer);
        set_whole_plane(x);
        // Searching from slot 0 covers the whole list; narrow() starts at the block instead.
        x->last_text_end = 0;
        gather_inside_command_box();
    }
    finalize_selection_block();
}

// The group number is handed to the gather through last_written, so nothing may write that field
// between the two.
void gather_group(int group)
{
    Xval* x = host_xval();
    x->last_written = group;
    x->selection_work = 0;
    gather_group_of_current();
    finalize_selection_block();
}

// A number in use by some primitive (the free-number search from it finds
// another number).
bool number_in_use(int kind, int number)
{
    Xval* x = host_xval();
    // The search starts at the number itself. If 10 is taken, it ends at another value and the
    // result is true; if 10 is free, it stays 10 and the result is false. snap_value is
    // overwritten either way.
    x->snap_value = number;
    set_free_number_kind(kind);
    Xproc* t = host_xproc();
    if (t != nullptr && t->free_number_for_value != nullptr)
        t->free_number_for_value();
    else
        free_number_for_value();
    return static_cast<int>(x->snap_value) != number;
}

// The caller's text ends with the opening bracket and the closing one is added here: "レイヤ(" with 2
// becomes "レイヤ(2)".
std::string with_number(const char* text_utf8, int number)
{
    return selection_prompt(text_utf8) + std::to_string(number) + ")";
}

// The property of the reference primitive that the rest of the block must share.
enum class Narrowing { layer, colour, line_style, kind };

// Gathers again, from the block alone, what shares one property with a picked reference.
// Primitives that do not match stay in the drawing but leave the block.
void narrow(Narrowing what, const char* prompt)
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    if (x == nullptr || z == nullptr || block_empty(x)) return;
    // A block marker, unlike an end marker, lets walks of the list run on into the block, so its
    // primitives can be picked as the reference.
    z->slot_array[0][x->block_first] = kSelectionBlockMarker;
    int found = -1;
    for (;;) {
        selection_set_prompt(selection_prompt(prompt));
        if (selection_pick_input(4, 1, 0) != 1) {
            // select_by_mode takes this as a request to choose again from the start.
            x->input_result = 2;
            return;
        }
        x->snap_x = x->click_x;
        x->snap_y = x->click_y;
        switch (what) {
        case Narrowing::layer:
        case Narrowing::colour:
            found = selection_pick_nearest();
            break;
        case Narrowing::line_style:
            found = pick_primitive_filtered(1, 1, 0, 0, 0, 0, 0);
            break;
        case Narrowing::kind:
            found = pick_primitive_filtered(1, 1, 1, 1, 1, 0, 0);
            break;
        }
        // A click that hits nothing warns and asks again; it does not count as a cancel.
        if (found >= 0) break;
        selection_warning();
    }
    // Both words are copied before the gather, which may move the reference to another slot. The
    // low byte of the type word is the layer and the next byte the kind, so 0x0203 is layer 3,
    // kind 2; the attribute word holds line style and colour in the same way, so 0x0105 is style
    // 5, colour 1.
    const int32_t type = z->slot_array[0][found];
    const int32_t attributes = z->slot_array[2][found];
    {
        SavedLayerTables saved;
        if (what == Narrowing::layer) {
            show_only_layer(z, type & 0xFF);
        } else {
            // Layers from 1 up are all shown, so that matching primitives are found whatever their
            // layer; layer 0 keeps the user's setting.
            for (int i = 1; i < ZUMEN_LAYERS; ++i) z->disp_layer[i] = 1;
            if (what == Narrowing::colour) z->by_color = (attributes >> 8) & 0xFF;
            if (what == Narrowing::line_style) z->by_style = attributes & 0xFF;
            if (what == Narrowing::kind) z->by_kind = (type >> 8) & 0xFF;
        }
        set_whole_plane(x);
        // Starting behind the block's first marker limits the gather to what is already chosen, so
        // successive narrowings intersect.
        x->last_text_end = x->block_first + 1;
        gather_inside_command_box();
        // -1 turns a filter off; one left set would restrict later gathers too.
        z->by_color = -1;
        z->by_style = -1;
        z->by_kind = -1;
    }
    finalize_selection_block();
}

// Type 1 has no case of its own and reaches the area selection through the default.
void run_type(int type)
{
    switch (type) {
    case 0: select_single_primitive(); break;
    case 2: select_group_by_pick(); break;
    case 3: select_group_by_number(); break;
    case 4: select_crossing_line(); break;
    case 5: select_crossing_window(); break;
    case 6: select_layer_by_pick(); break;
    case 7: select_layer_by_number(); break;
    default: select_area(); break;
    }
}

}  // namespace

// Moves one primitive behind the list without a gather, and so writes both markers itself.
void select_single_primitive()
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    selection_set_prompt(selection_prompt(" ｵﾌﾞｼﾞｪｸﾄ指定"));
    if (selection_pick_input(4, 1, 0) != 1) return;
    z->by_lock_layer = 1;
    x->snap_x = x->click_x;
    x->snap_y = x->click_y;
    const int index = pick_unlocked_primitive();
    if (index < 0) return;
    set_first_corner(x);
    // A primitive may take several slots, and all of them have to move together.
    const int n = host_primitive_span(z, index);
    const int start = selection_find_end(z, 0);
    if (n <= 0 || start < 0) return;
    // With the primitive in slots 4 and 5 and the list's end at 10, the copy goes to 11 and 12,
    // the marker to 10 and the new end to 13.
    x->last_text_end = index;
    x->range_last = index + n - 1;
    x->range_target = start + 1;
    if (move_command_range() == 0 || start + n + 1 > z->mat) return;
    // The old slots are freed only once the copy has succeeded and the end marker is known to fit,
    // so a failure does not lose the primitive.
    for (int i = index; i < index + n; ++i) z->slot_array[0][i] = SLOT_FREE;
    x->block_first = start;
    x->block_last = start + n + 1;
    z->slot_array[0][start] = kSelectionBlockMarker;
    z->slot_array[0][x->block_last] = SLOT_END;
}

void select_area()
{
    Xval* x = host_xval();
    SelectByModePoint a{}, b{};
    if (!two_corners(x, "図形 範囲指定 始点(+CTRL=ｽﾅｯﾌﾟ)", "図形 範囲指定 終点(+CTRL=ｽﾅｯﾌﾟ)", true, &a, &b))
        return;
    // The corners are kept in the order clicked, while select_inside_box sorts them for the
    // gather: from (250,250) and (50,50) it makes the box 50, 50, 250, 250.
    set_corners(x, a, b);
    select_inside_box(a.x, a.y, b.x, b.y);
}

void select_inside_box(double x1, double y1, double x2, double y2)
{
    Xval* x = host_xval();
    if (x == nullptr || host_current_drawing() == nullptr) return;
    set_command_box(x, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
    x->last_text_end = 0;
    gather_inside_command_box();
    finalize_selection_block();
}

void select_group_by_pick()
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    selection_set_prompt(selection_prompt(" ｸﾞﾙｰﾌﾟ指定"));
    if (selection_pick_input(4, 1, 0) != 1) return;
    const int index = selection_pick_nearest();
    if (index < 0) return;
    set_first_corner(x);
    // The group is the low 16 bits of the word; the upper bits must be masked off before
    // comparing.
    gather_group(z->slot_array[1][index] & 0xFFFF);
}

void select_group_by_number()
{
    Xval* x = host_xval();
    const int group = x->TAGSEG;
    selection_set_prompt(with_number(" ｸﾞﾙｰﾌﾟ(", group));
    select_by_mode_wait_current();
    if (x->input_result == 2) return;
    // A number no primitive uses leaves the block empty, which ends the selection without
    // narrowing or confirmation.
    if (number_in_use(2, group)) gather_group(group);
}

// A cancelled end point asks for the start again; only a cancel at the start leaves.
void select_crossing_line()
{
    Xval* x = host_xval();
    for (;;) {
        selection_set_prompt(selection_prompt("図形 ｸﾛｽﾗｲﾝ 始点"));
        if (selection_pick_input(2, 2, 0) != 1) return;
        const SelectByModePoint a{x->click_x, x->click_y};
        selection_set_prompt(selection_prompt("図形 ｸﾛｽﾗｲﾝ 終点"));
        x->rubber_params[2] = a.x;
        x->rubber_params[3] = a.y;
        x->rubber_style = 1;
        if (selection_pick_input(2, 2, 6) != 1) continue;
        const SelectByModePoint b{x->click_x, x->click_y};
        set_corners(x, a, b);
        // The end points must not be sorted: (50,250)-(250,50) would become (50,50)-(250,250), the
        // other diagonal, and cross different primitives.
        set_command_box(x, a.x, a.y, b.x, b.y);
        x->last_text_end = 0;
        gather_crossed_by_segment();
        finalize_selection_block();
        return;
    }
}

void select_crossing_window()
{
    Xval* x = host_xval();
    SelectByModePoint a{}, b{};
    if (!two_corners(x, "図形 クロス範囲指定 始点", "図形 クロス範囲指定 終点", false, &a, &b)) return;
    set_corners(x, a, b);
    select_crossing_box(a.x, a.y, b.x, b.y);
}

// Joins five gathers, the inside of the box and its four edges, into one block.
void select_crossing_box(double ax, double ay, double bx, double by)
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    if (x == nullptr || z == nullptr) return;
    const double x0 = std::min(ax, bx), x1 = std::max(ax, bx);
    const double y0 = std::min(ay, by), y1 = std::max(ay, by);
    ScratchDrawingLease scratch;
    ZumenRecord* s = scratch.get();
    // Returns before the drawing is touched, so the block stays as the caller had it.
    if (s == nullptr) return;
    const int confirmation = x->TAGCH;
    // Each gather's block is kept in the scratch drawing: the next gather
    // writes its own block over it.
    auto keep_block = [&] {
        // When the end directly follows the gather's first slot, nothing was found and nothing is
        // copied.
        const int end = selection_find_end(z, x->gather_first + 1);
        if (x->gather_first >= 0 && end > x->gather_first + 1)
            xtov_bridge(z, x->gather_first + 1, end, s, -1);
    };
    set_command_box(x, x0, y0, x1, y1);
    x->last_text_end = 0;
    gather_inside_command_box();
    keep_block();
    // The edges catch primitives that pass through without lying inside: a line (20,150)-(320,150)
    // has both ends outside a box from 50 to 250 but crosses its left and right edges.
    const double edges[4][4] = {{x0, y0, x0, y1}, {x1, y0, x1, y1}, {x0, y0, x1, y0}, {x0, y1, x1, y1}};
    for (const auto& e : edges) {
        set_command_box(x, e[0], e[1], e[2], e[3]);
        x->last_text_end = 0;
        gather_crossed_by_segment();
        keep_block();
    }
    const int gathered = x->gather_first;
    const int scratch_end = selection_find_end(s, 0);
    // The collected primitives go back behind the slot where the last gather started, replacing
    // that gather's own block.
    if (gathered >= 0 && scratch_end >= 0) {
        xtov_bridge(s, 0, scratch_end, z, gathered + 1);
        z->slot_array[0][gathered] = SLOT_END;
    }
    // Put back before finalize_selection_block, so that the caller's confirmation mode applies
    // whatever the gathers left in TAGCH.
    x->TAGCH = confirmation;
    finalize_selection_block();
}

void select_layer_by_pick()
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    selection_set_prompt(selection_prompt(" レイヤ指定"));
    if (selection_pick_input(4, 1, 0) != 1) return;
    const int index = selection_pick_nearest();
    if (index < 0) return;
    set_first_corner(x);
    gather_layer(zumen_layer(z, index));
}

void select_layer_by_number()
{
    Xval* x = host_xval();
    const int layer = x->TAGLAY;
    selection_set_prompt(with_number("レイヤ(", layer));
    select_by_mode_wait_current();
    if (x->input_result == 2) return;
    if (number_in_use(1, layer)) gather_layer(layer);
}

// These wrappers take no arguments so that select_by_mode can hold them in one table of steps.
void narrow_by_layer() { narrow(Narrowing::layer, " 絞り込みレイヤ"); }
void narrow_by_colour() { narrow(Narrowing::colour, " 絞り込みカラー"); }
void narrow_by_line_style() { narrow(Narrowing::line_style, " 絞り込み線種"); }
void narrow_by_kind()
{
    narrow(Narrowing::kind, " 絞り込みオブジェクト（線、円、文字等）を指定してください");
}

void select_by_mode()
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    if (x == nullptr || z == nullptr) return;
    const int e = selection_find_end(z, 0);
    x->block_first = e + 1;
    x->block_last = e + 1;
    if (x->TAGMD == 8 || x->TAGMD == 9) {
        select_cut();
        return;
    }
    if (x->TAGMD < 0 || x->TAGMD > 7) x->TAGMD = 1;
    // Kept so that each new round starts with the caller's kind mask, whatever the previous round
    // left there.
    const int kind_mask = z->by_command;
    for (;;) {
        z->by_command = kind_mask;
        x->block_last = x->block_first + 1;
        // A 2 left from an earlier input would otherwise be read as a cancel of this round.
        x->input_result = 0;
        run_type(x->TAGMD);
        if (x->input_result == 2 || block_empty(x)) {
            z->by_command = -1;
            return;
        }
        const struct {
            int on;
            void (*step)();
        } steps[] = {{x->TAG_L, narrow_by_layer},
                     {x->TAG_C, narrow_by_colour},
                     {x->TAG_S, narrow_by_line_style},
                     {x->TAG_O, narrow_by_kind}};
        bool again = false;
        // The switches apply in this order, each to what the one before left; once the block is
        // empty, the remaining steps return without asking.
        for (const auto& s : steps) {
            if (s.on != 1) continue;
            s.step();
            if (x->input_result == 2) {
                again = true;
                break;
            }
        }
        if (again) continue;
        confirm_selection();
        // A refusal goes round again with the same type; any other result accepts the block.
        if (x->input_result != 2) break;
    }
    // Reached only after acceptance, so a cancelled or empty selection keeps the previous extents.
    for (int k = 0; k < 4; ++k) z->last_selection[k] = x->selection_rect[k];
}
