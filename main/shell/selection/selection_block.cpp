/*
 * Turns freshly gathered primitives into the selection block of the current drawing and shows that
 * block for a yes-or-no confirmation. The input helpers set the pointer's look in the shared Xval
 * state, run one host input and hand back its result. Primitives are gathered behind the list's
 * end first; finalize_selection_block then fixes block_first and block_last, and confirm_selection
 * reads both, so it has to come second. The range and drawing calls take their arguments from Xval
 * fields, which is why these are written just before each call.
 */
#include "main/shell/selection/selection_block.h"

#include "main/host/drawing/current_drawing.h"
#include "main/host/input/input_services.h"
#include "main/host/state/host_state.h"
#include "main/host/table/xval_fields.h"
#include "main/shell/pointing/pick_services.h"
#include "main/shell/pointing/range_operations.h"
#include "main/shell/prompts/program_sounds.h"
#include "main/shell/prompts/prompts.h"
#include "main/shell/surface/rubber_shapes.h"
#include "main/shell/surface/temp_drawing.h"
#include "main/shell/view/screen_coordinates.h"
#include "platform/text/cp932.h"

namespace {

constexpr int kXorDrawingMode = 7;
constexpr int kSolidPen = 0;
constexpr int kNoColourOverride = 255;

void set_input_look(Xval* x, int cursor, int line_style, int rubber)
{
    x->track_kind = cursor;
    x->rubber_cursor_kind = line_style;
    x->rubber_kind = rubber;
}

}  // namespace

std::string selection_prompt(const char* text_utf8)
{
    const Xval* x = host_xval();
    std::string out = x != nullptr ? xval_text(x->command_title) : std::string();
    // The title goes in as stored; only the new text is converted, so both halves end up in CP932.
    out += platform::utf8_to_cp932(text_utf8);
    return out;
}

void selection_set_prompt(const std::string& text)
{
    if (Xval* x = host_xval()) xval_set_text(x->prompt_text, text);
}

int selection_pick_input(int cursor, int line_style, int rubber)
{
    Xval* x = host_xval();
    // Without host state the answer is 2, the same value a refusal leaves, so callers treat both
    // alike.
    if (x == nullptr) return 2;
    set_input_look(x, cursor, line_style, rubber);
    host_pick_primitive();
    return x->input_result;
}

int selection_point_input(int cursor, int line_style, int rubber)
{
    Xval* x = host_xval();
    if (x == nullptr) return 2;
    set_input_look(x, cursor, line_style, rubber);
    host_get_point();
    // The base point follows the accepted point.
    if (x->input_result == 1) set_base_point_from_click();
    return x->input_result;
}

int selection_pick_nearest()
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    if (x == nullptr || z == nullptr) return -1;
    z->by_lock_layer = 1;
    // The search takes no arguments, so the click has to be copied to the snap point before it
    // runs.
    x->snap_x = x->click_x;
    x->snap_y = x->click_y;
    return snap_pick_any();
}

void selection_warning()
{
    Xproc* t = host_xproc();
    // A sound routine in the callback table takes precedence; the built-in one is the fallback.
    if (t != nullptr && t->play_error_sound != nullptr)
        t->play_error_sound();
    else
        play_error_sound();
}

int selection_find_end(const ZumenRecord* z, int from)
{
    if (z == nullptr || from < 0) return -1;
    // mat is itself a valid index, hence the inclusive bound. With the mask, -1 reads as 0xFFFF
    // and ends the search, while the block marker -2 reads as 0xFFFE and is passed over.
    for (int i = from; i <= z->mat; ++i)
        if ((z->slot_array[0][i] & 0xFFFF) == SLOT_END) return i;
    return -1;
}

int finalize_selection_block()
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    if (x == nullptr || z == nullptr) return 0;
    const int start = selection_find_end(z, 0);
    if (start < 0) return 0;
    x->block_first = start;
    // Replacing the live list's end marker joins the gathered primitives to the list, with the
    // marker as the border between them.
    z->slot_array[0][start] = kSelectionBlockMarker;
    // The end of the arrays always ends the list, so the walk below stops.
    z->slot_array[0][z->mat] = SLOT_END;
    x->last_text_end = start;
    x->range_last = selection_find_end(z, start + 1);
    x->block_last = pack_command_range();
    // With the marker at 10 and the end at 14 the difference is 4 and the block has content; an
    // end at 11 directly follows the marker, so the result is 0.
    return x->block_last - x->block_first != 1 ? 1 : 0;
}

int confirm_selection()
{
    Xval* x = host_xval();
    if (x == nullptr) return 0;
    if (x->block_last - x->block_first <= 1) {
        // Zeroed extents keep an empty selection from showing the previous block's box.
        for (double& v : x->selection_rect) v = 0;
        return 0;
    }
    x->last_text_end = x->block_first + 1;
    extents_of_command_range();
    for (int k = 0; k < 4; ++k) x->selection_rect[k] = x->range_extents[k];
    int mode = x->TAGCH;
    // These two selection types get box and highlight even when TAGCH asks for no confirmation.
    if (x->TAGMD == 3 || x->TAGMD == 7) mode = 3;
    if (mode <= 0) return 1;
    const bool box = mode == 1 || mode == 3;
    const bool light = mode == 2 || mode == 3;
    if (box) draw_selection_box(-1);
    if (light) highlight_selection(x->block_first + 1, 7);
    selection_set_prompt(platform::utf8_to_cp932("図形確認(Y/N)"));
    Xproc* t = host_xproc();
    if (t != nullptr && t->prompt_wait_current != nullptr)
        t->prompt_wait_current();
    else
        prompt_wait_current();
    // The answer is held while the display is undone and then written back, so the drawing calls
    // cannot change what the caller reads.
    const int answer = x->input_result;
    if (box) draw_selection_box(-1);
    if (light) highlight_selection(x->block_first + 1, kNoColourOverride);
    x->input_result = answer;
    return 1;
}

void draw_selection_box(int colour)
{
    const Xval* x = host_xval();
    if (x == nullptr) return;
    const double* r = x->selection_rect;
    const double x1 = world_to_screen_x(r[0]), y1 = world_to_screen_y(r[1]);
    const double x2 = world_to_screen_x(r[2]), y2 = world_to_screen_y(r[3]);
    // Exclusive-or restores the pixels only if the second call uses the same corners and colour as
    // the first.
    rubber_draw_shape(HostDC{}, 1, colour < 0 ? 0xFFFFFF : colour, x1, y1, x2, y2, RUBBER_BOX, kSolidPen,
                      kXorDrawingMode);
}

void highlight_selection(int first, int colour)
{
    Xval* x = host_xval();
    if (x == nullptr) return;
    const int saved_mode = x->draw_mode_index;
    x->snap_value = colour;
    apply_display_colour();
    x->draw_mode_index = 0;
    x->last_written = first;
    x->temp_offset_x = 0;
    x->temp_offset_y = 0;
    draw_current_primitive_temp();
    // The override is lifted again after drawing, so later drawing does not inherit the highlight
    // colour.
    x->snap_value = kNoColourOverride;
    apply_display_colour();
    x->draw_mode_index = saved_mode;
}
