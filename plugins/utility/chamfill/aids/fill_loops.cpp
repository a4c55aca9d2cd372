// V3PAINT's click loops on layers and groups.  A layer's fill lives in the
// drawing's layer fill table; a group's in its group fill text
// "&VOQ.RGB& r,g,b", a text of kind 5 inside the group.  To paint a group
// it is gathered behind a separator at the end of the list, so its texts
// can be looked at in one run and the new text joins it there.
#include "plugins/utility/chamfill/aids/fill_loops.h"

#include <cstdint>
#include <string>

#include "main/host/table/float_bar_record.h"
#include "plugins/common/host_steps.h"
#include "plugins/common/inputs.h"
#include "plugins/common/selection_runs.h"
#include "plugins/common/state_fields.h"
#include "plugins/common/text_slots.h"
#include "plugins/utility/chamfill/aids/paint_colours.h"

namespace chamfill {

namespace {

constexpr char kFillLayerPaintPrompt[] =
    "\x83\x8C\x83" "C\x83\x84\x93h\x92\xD7\x83J\x83\x89\x81[\x82\xCC\x8Ew\x92\xE8";  // レイヤ塗潰カラーの指定
constexpr char kFillGroupPaintPrompt[] =
    "\x83O\x83\x8B\x81[\x83v\x93h\x92\xD7\x83J\x83\x89\x81[\x82\xCC\x8Ew\x92\xE8";  // グループ塗潰カラーの指定
constexpr char kFillLayerErasePrompt[] =
    "\x83\x8C\x83" "C\x83\x84\x82\xCC\x93h\x92\xD7\x83J\x83\x89\x81[\x82\xCC\x89\xF0\x8F\x9C";  // レイヤの塗潰カラーの解除
constexpr char kFillGroupErasePrompt[] =
    "\x83O\x83\x8B\x81[\x83v\x93h\x92\xD7\x83J\x83\x89\x81[\x82\xCC\x89\xF0\x8F\x9C";  // グループ塗潰カラーの解除
constexpr char kFillLayerReferPrompt[] =
    "\x83\x8C\x83" "C\x83\x84\x93h\x92\xD7\x83J\x83\x89\x81[\x82\xCC\x8EQ\x8F\xC6";  // レイヤ塗潰カラーの参照
constexpr char kFillGroupReferPrompt[] =
    "\x83O\x83\x8B\x81[\x83v\x93h\x92\xD7\x83J\x83\x89\x81[\x82\xCC\x8EQ\x8F\xC6";  // グループ塗潰カラーの参照

constexpr int kFillTextBuffer = 4096;

// The primitive under the click: the cursor taken as a world point for the
// click and the search; -1 for none.
int fill_pick_at_cursor()
{
    const plugkit::Point c = plugkit::cursor_point();
    const plugkit::Point p{plugkit::host<&Xproc::screen_to_world_x>(c.x),
                           plugkit::host<&Xproc::screen_to_world_y>(c.y)};
    plugkit::set_input_point(p);
    plugkit::set_snapped_point(p);
    return plugkit::host<&Xproc::snap_pick_any>();
}

// The picked primitive at the click point itself (the reference loops).
int fill_pick_at_click()
{
    plugkit::set_snapped_point(plugkit::input_point());
    return plugkit::host<&Xproc::snap_pick_any>();
}

bool fill_index_in_list(const ZumenRecord* z, int i) { return z != nullptr && i >= 0 && i < z->mat; }

int fill_layer_of(int index)
{
    const ZumenRecord* z = plugkit::drawing();
    return plugkit::host<&Xproc::type_word_layer>(z->slot_array[0][index]);
}

std::string fill_text_of(int index)
{
    char buffer[kFillTextBuffer] = {};
    int kind = 0, flags = 0;
    double x = 0, y = 0, w = 0, h = 0, d = 0, a = 0, s = 0;
    plugkit::host<&Xproc::host_get_text_primitive>(buffer, index, &kind, &x, &y, &w, &h, &d, &a, &s, &flags);
    buffer[kFillTextBuffer - 1] = '\0';
    return buffer;
}

bool fill_is_group_text(const ZumenRecord* z, int i)
{
    return plugkit::slot_type16(z, i) > 0 && plugkit::slot_kind(z, i) == plugkit::kSingleByteText &&
           paint_is_group_text(fill_text_of(i).c_str());
}

int fill_text_colour(int index)
{
    return paint_group_text_colour(fill_text_of(index).c_str(), plugkit::table()->host_take_token);
}

// The group of the last primitive picked gathered behind its separator;
// -1 when the host could not gather it.
int fill_gather(int32_t group)
{
    plugkit::last_primitive() = group;
    plugkit::xv()->selection_work = 0;
    const int separator = plugkit::host<&Xproc::gather_group_of_current>();
    if (!fill_index_in_list(plugkit::drawing(), separator)) return -1;
    plugkit::run_start() = separator;
    return separator;
}

// Draws from the index to the next end marker in the draw mode (2 erase,
// 0 and 3 draw) with the view's fill display, so that a fill just set or
// taken off shows at once; with a layer only that layer's primitives.
void fill_draw_with_fills(int first, int mode, int layer)
{
    Xval* x = plugkit::xv();
    ZumenRecord* z = plugkit::drawing();
    if (first < 0 || mode < 0 || mode > 3) return;
    const int32_t kept_filter = z->disp_layer_number;
    z->disp_layer_number = layer;
    plugkit::host<&Xproc::draw_primitive_temp>(z, static_cast<HostDC>(nullptr), first, x->draw_modes[mode],
                                               x->PAINTMODE, 0.0, 0.0, 1.0, 1.0, 0.0, 0.0, 0.0);
    z->disp_layer_number = kept_filter;
}

// Erases or draws the gathered block from the view.
void fill_draw_block(int separator, int mode) { fill_draw_with_fills(separator + 1, mode, -1); }

}  // namespace

int fill_set_layer(int layer, int value)
{
    ZumenRecord* z = plugkit::drawing();
    if (z == nullptr || layer < 0 || layer > 255) return -1;
    Xval* x = plugkit::xv();
    plugkit::host<&Xproc::host_refresh_panels>();
    // The layer's primitives off the view with their old fill and on again
    // with the new one.
    fill_draw_with_fills(0, 2, layer);
    const int previous = z->paint_layer_color[layer];
    z->paint_layer_color[layer] = value;
    fill_draw_with_fills(0, 3, layer);
    // The pop-up page comes back where it stood (the host shows it one
    // pixel right of and below the cursor).
    const double kept_x = x->cursor_x, kept_y = x->cursor_y;
    if (x->popup_bar != nullptr) {
        x->cursor_x = x->popup_bar->x - 1;
        x->cursor_y = x->popup_bar->y - 1;
    }
    plugkit::host<&Xproc::host_panel_at_cursor>();
    x->cursor_x = kept_x;
    x->cursor_y = kept_y;
    return previous;
}

// Painting (value a colour or the line-colour mark) and erasing (value -1,
// only layers with a colour fill) share the loop.
namespace {

void fill_layer_loop(const char* prompt, int value, bool erasing)
{
    int last_layer = -1, previous = -1;
    for (;;) {
        if (!plugkit::ask_pick(prompt)) {
            if (plugkit::input_result() != 2 || last_layer < 0) return;
            fill_set_layer(last_layer, previous);
            last_layer = -1;
            continue;
        }
        const int picked = fill_pick_at_cursor();
        if (picked < 0) {
            plugkit::warning_sound();
            return;
        }
        const int layer = fill_layer_of(picked);
        if (layer < 0 || layer > 255 || layer == last_layer) return;
        if (erasing && plugkit::drawing()->paint_layer_color[layer] < 0) return;
        previous = fill_set_layer(layer, value);
        plugkit::modified() = 1;
        last_layer = layer;
    }
}

}  // namespace

void fill_layer_paint_loop(int value) { fill_layer_loop(kFillLayerPaintPrompt, value, false); }

void fill_layer_erase_loop() { fill_layer_loop(kFillLayerErasePrompt, -1, true); }

void fill_group_paint_loop(int colour)
{
    ZumenRecord* z = plugkit::drawing();
    const std::string text = paint_group_text(colour);
    bool have_last = false;
    int32_t last_group = 0;
    // The one step of undo: the text written, the text it replaced (saved
    // at the scratch index) and the block's separator.
    bool held = false;
    int written = -1, replaced = -1, separator = -1;
    for (;;) {
        if (!plugkit::ask_pick(kFillGroupPaintPrompt)) {
            if (plugkit::input_result() != 2 || !held) return;
            fill_draw_block(separator, 2);
            plugkit::host<&Xproc::delete_primitive_current>(written);
            if (replaced >= 0) plugkit::host<&Xproc::host_copy_primitive>(z, plugkit::scratch_index(), replaced);
            fill_draw_block(separator, 3);
            held = false;
            have_last = false;
            continue;
        }
        const int picked = fill_pick_at_cursor();
        if (picked < 0) {
            plugkit::warning_sound();
            return;
        }
        const double x1 = z->slot_array[3][picked], y1 = z->slot_array[4][picked];
        const int layer = fill_layer_of(picked);
        const int32_t group = z->slot_array[1][picked];
        const int looks = z->slot_array[2][picked];
        if (have_last && group == last_group) return;
        const int sep = fill_gather(group);
        if (sep < 0) {
            plugkit::warning_sound();
            continue;
        }
        plugkit::set_marker(sep, -2);
        int outlines = 0, found = -1;
        for (int i = sep + 1; i < z->mat && plugkit::type16(i) != -1; ++i) {
            if (plugkit::type16(i) <= 0) continue;
            const int kind = plugkit::slot_kind(z, i);
            if (kind == 2 || kind == 3) ++outlines;
            if (kind == plugkit::kSingleByteText && fill_is_group_text(z, i)) found = i;
        }
        if (outlines == 0) {
            // Nothing closed to fill: the group stays where the gather put
            // it, its separator a deleted slot that keeps it in the list.
            plugkit::set_marker(sep, 0);
            plugkit::warning_sound();
            continue;
        }
        int at = -1, old = -1;
        if (found < 0) {
            const int end = plugkit::end_index(sep);
            at = plugkit::host<&Xproc::host_add_text>(z, static_cast<HostDC>(nullptr), -end, text.c_str(), 5, x1, y1,
                                                      1.0, 1.0, -1.0, 0.0, 0.0, 0, layer, group, (looks >> 8) & 0xFF,
                                                      looks & 0xFF);
        } else {
            plugkit::put_end_marker(plugkit::scratch_index());
            plugkit::host<&Xproc::host_copy_primitive>(z, found, plugkit::scratch_index());
            plugkit::draw_one(found, 2);
            at = plugkit::host<&Xproc::xtov_moji_change>(z, found, text.c_str(), 1);
            old = found;
        }
        plugkit::set_marker(sep, 0);
        if (at < 0) {
            // The drawing could not take the text.
            if (old >= 0) plugkit::host<&Xproc::host_copy_primitive>(z, plugkit::scratch_index(), old);
            plugkit::warning_sound();
            fill_draw_block(sep, 0);
            continue;
        }
        held = true;
        written = at;
        replaced = old;
        separator = sep;
        have_last = true;
        last_group = group;
        fill_draw_block(sep, 0);
        plugkit::modified() = 1;
    }
}

void fill_group_erase_loop()
{
    ZumenRecord* z = plugkit::drawing();
    bool have_last = false;
    int32_t last_group = 0;
    bool held = false;
    int saved_at = -1, separator = -1;
    for (;;) {
        if (!plugkit::ask_pick(kFillGroupErasePrompt)) {
            if (plugkit::input_result() != 2 || !held) return;
            plugkit::host<&Xproc::host_copy_primitive>(z, plugkit::scratch_index(), saved_at);
            fill_draw_block(separator, 3);
            held = false;
            have_last = false;
            continue;
        }
        const int picked = fill_pick_at_cursor();
        if (picked < 0) {
            plugkit::warning_sound();
            return;
        }
        const int32_t group = z->slot_array[1][picked];
        if (have_last && group == last_group) return;
        have_last = true;
        last_group = group;
        const int sep = fill_gather(group);
        if (sep < 0) {
            plugkit::warning_sound();
            continue;
        }
        plugkit::set_marker(sep, 0);
        int found = -1;
        for (int i = sep + 1; i < z->mat && plugkit::type16(i) != -1 && found < 0; ++i)
            if (fill_is_group_text(z, i)) found = i;
        if (found < 0) {
            plugkit::warning_sound();
            continue;
        }
        fill_draw_block(sep, 2);
        plugkit::put_end_marker(plugkit::scratch_index());
        plugkit::host<&Xproc::host_copy_primitive>(z, found, plugkit::scratch_index());
        plugkit::host<&Xproc::delete_primitive_current>(found);
        fill_draw_block(sep, 3);
        plugkit::modified() = 1;
        held = true;
        saved_at = found;
        separator = sep;
    }
}

int fill_layer_reference_loop(int given)
{
    ZumenRecord* z = plugkit::drawing();
    for (;;) {
        if (!plugkit::ask_pick(kFillLayerReferPrompt)) return given;
        const int picked = fill_pick_at_click();
        if (picked >= 0) {
            const int layer = fill_layer_of(picked);
            if (layer >= 0 && layer <= 255 && z->paint_layer_color[layer] >= 0) return z->paint_layer_color[layer];
        }
        plugkit::warning_sound();
    }
}

int fill_group_reference_loop(int given)
{
    ZumenRecord* z = plugkit::drawing();
    for (;;) {
        if (!plugkit::ask_pick(kFillGroupReferPrompt)) return given;
        const int picked = fill_pick_at_click();
        if (picked >= 0) {
            const int32_t group = z->slot_array[1][picked];
            for (int i = 0; i < z->mat && plugkit::type16(i) != -1; ++i)
                if (z->slot_array[1][i] == group && fill_is_group_text(z, i)) return fill_text_colour(i);
        }
        plugkit::warning_sound();
    }
}

int fill_delete_group_texts()
{
    ZumenRecord* z = plugkit::drawing();
    int deleted = 0;
    for (int i = 0; i < z->mat && plugkit::type16(i) != -1; ++i) {
        if (!fill_is_group_text(z, i)) continue;
        plugkit::host<&Xproc::delete_primitive_current>(i);
        ++deleted;
    }
    if (deleted > 0) plugkit::modified() = 1;
    return deleted;
}

}  // namespace chamfill
