// What a click on a tile of the LAYCHANGE grid does: toggling the shown and
// locked flags, setting and clearing the fill colour, renaming, picking a
// layer up, swapping and moving layers, inserting the empty layer 255 and
// sending a layer to 255; and the names applied or every move reverted at
// the end.
#include <cstdio>
#include <cstring>

#include "plugins/common/host_services.h"
#include "plugins/common/host_steps.h"
#include "plugins/common/prompts.h"
#include "plugins/common/state_fields.h"
#include "plugins/utility/laytools/layers/layer_run.h"

namespace laytools {

namespace {

// The question in the prompt line; true on a left click.
bool tiles_ask(const char* text)
{
    plugkit::set_prompt(text);
    plugkit::host<&Xproc::prompt_wait_current>();
    return plugkit::input_result() == 1;
}

bool tiles_ask2(const char* pattern, int a, int b)
{
    char text[256];
    std::snprintf(text, sizeof text, pattern, a, b);
    return tiles_ask(text);
}

// The grid again after a change of the layers (through the view's repaint).
void tiles_repaint() { plugkit::host<&Xproc::host_redraw_view>(); }

void tiles_swap(int a, int b)
{
    LayerBook book = layer_book();
    swap_layers(book, drawing_type_words(), a, b);
    plugkit::modified() = 1;
}

void tiles_move(int a, int side, int b)
{
    LayerBook book = layer_book();
    // move_layer exchanges the tables, and its map then brings the primitives after them. Dropping
    // the map would leave primitives on their old numbers under other layers' names and flags.
    renumber_primitives(drawing_type_words(), move_layer(book, a, side, b));
    plugkit::modified() = 1;
    // A move leaves the in-use flags at the old numbers, so they are counted afresh; this has to
    // come after the primitives are renumbered.
    rebuild_layer_list();
}

void tiles_choose_colour(LayerRun& r, int layer)
{
    ZumenRecord* z = plugkit::drawing();
    uint32_t custom[16];
    custom_colours(custom, z->paint_layer_color[layer], r.last_chosen_colour, r.random);
    uint32_t chosen = 0;
    // A layer without fill holds -1, and the mask turns that into 0xFFFFFF, so the dialog starts
    // on white.
    const uint32_t start = static_cast<uint32_t>(z->paint_layer_color[layer]) & 0xFFFFFF;
    if (!plugkit::choose_colour(start, custom, chosen)) return;
    z->paint_layer_color[layer] = static_cast<int32_t>(chosen);
    r.last_chosen_colour = chosen;
    redraw_tile(layer);
}

void tiles_rename(LayerRun& r, int layer)
{
    // The prompt buffer serves both ways: it carries the present name in as the text to edit and
    // brings the entered text back.
    plugkit::copy_whole_characters(plugkit::prompt_text(), plugkit::kPromptSize,
                                   r.name_edit[layer] != nullptr ? r.name_edit[layer] : "");
    plugkit::value_input_kind() = 0;
    plugkit::host<&Xproc::input_value_in_message_line>(-1, -1, -1, -1);
    if (plugkit::input_result() != 1) return;
    // Only the working name changes here; the drawing gets it in apply_layer_names. The returned
    // pointer has to go back into the same slot, as later code reads the name from there.
    r.name_edit[layer] = plugkit::host<&Xproc::host_string_assign>(r.name_edit[layer], plugkit::prompt_text(),
                                                                   static_cast<const char*>(nullptr), 0);
    redraw_tile(layer);
}

void tiles_left(LayerRun& r, int layer, int zone)
{
    ZumenRecord* z = plugkit::drawing();
    // These four zones act at once, even while a layer is picked up, and leave the pick alone. The
    // shown flag goes to the working copy, but the lock flag and the fill go straight into the
    // drawing, which is why a revert must write them back from the saved tables.
    switch (zone) {
    case kZoneShown:
        r.shown_edit[layer] = r.shown_edit[layer] == 0 ? 1 : 0;
        redraw_tile(layer);
        return;
    case kZoneLocked:
        z->lock_layer[layer] = z->lock_layer[layer] == 0 ? 1 : 0;
        redraw_tile(layer);
        return;
    case kZoneFill: tiles_choose_colour(r, layer); return;
    case kZoneName: tiles_rename(r, layer); return;
    default: break;
    }
    const int s = r.selected_layer;
    if (s >= 0) {
        // A second click on the picked layer's own side strips or middle does nothing; the other
        // button puts it down.
        if (layer == s) return;
        r.other_layer = layer;
        if (zone == kZoneMiddle) {
            // A refusal returns before the pick is cleared, so the layer stays in hand for another
            // target.
            if (!tiles_ask2("\x82\xB1\x82\xCC\x83\x8C\x83" "C\x83\x84[%d]\x82\xC6[%d]\x82\xF0\x93\xFC\x82\xEA\x91\xD6\x82\xA6\x82\xDC\x82\xB7\x82\xA9\x81H" /* このレイヤ[%d]と[%d]を入れ替えますか？ */, layer, s))
                return;
            tiles_swap(s, layer);
        } else {
            const char* pattern =
                zone == kZoneBefore
                    ? "\x82\xB1\x82\xCC\x83\x8C\x83" "C\x83\x84[%d]\x82\xCC\x91O\x82\xC9[%d]\x82\xF0\x88\xDA\x93\xAE\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81H" /* このレイヤ[%d]の前に[%d]を移動しますか？ */
                    : "\x82\xB1\x82\xCC\x83\x8C\x83" "C\x83\x84[%d]\x82\xCC\x8C\xE3\x82\xEB\x82\xC9[%d]\x82\xF0\x88\xDA\x93\xAE\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81H" /* このレイヤ[%d]の後ろに[%d]を移動しますか？ */;
            if (!tiles_ask2(pattern, layer, s)) return;
            // By now zone can be just -1 or 1, and these double as the side argument of
            // move_layer, so the enum values must keep matching it.
            tiles_move(s, zone, layer);
        }
        r.selected_layer = -1;
        tiles_repaint();
        return;
    }
    if (zone == kZoneMiddle) {
        r.selected_layer = layer;
        tiles_repaint();
        return;
    }
    const char* pattern =
        zone == kZoneBefore
            ? "\x82\xB1\x82\xCC\x83\x8C\x83" "C\x83\x84[%d]\x82\xCC\x91O\x82\xC9\x8B\xF3\x82\xCC\x83\x8C\x83" "C\x83\x84(255)\x82\xF0\x91}\x93\xFC\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81H" /* このレイヤ[%d]の前に空のレイヤ(255)を挿入しますか？ */
            : "\x82\xB1\x82\xCC\x83\x8C\x83" "C\x83\x84[%d]\x82\xCC\x8C\xE3\x82\xEB\x82\xC9\x8B\xF3\x82\xCC\x83\x8C\x83" "C\x83\x84(255)\x82\xF0\x91}\x93\xFC\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81H" /* このレイヤ[%d]の後ろに空のレイヤ(255)を挿入しますか？ */;
    // The pattern has a single %d, so the 0 is a spare argument that snprintf ignores; the 255 is
    // plain text.
    if (!tiles_ask2(pattern, layer, 0)) return;
    r.selected_layer = 255;
    r.other_layer = layer;
    // With nothing locked, inserting before 20 makes 255 the new 20, the old 20 the new 21, and so
    // on up to the old 254, which becomes 255.
    tiles_move(255, zone, layer);
    r.selected_layer = -1;
    tiles_repaint();
}

void tiles_other_button(LayerRun& r, int layer, int zone)
{
    ZumenRecord* z = plugkit::drawing();
    // Putting down a picked layer comes first, so the same click can neither clear a fill nor move
    // anything.
    if (r.selected_layer >= 0) {
        r.selected_layer = -1;
        tiles_repaint();
        return;
    }
    if (zone == kZoneFill) {
        if (z->paint_layer_color[layer] < 0) return;
        char text[128];
        std::snprintf(text, sizeof text, "\x83\x8C\x83" "C\x83\x84[%d]\x82\xCC\x93h\x82\xE8\x82\xC2\x82\xD4\x82\xB5\x89\xF0\x8F\x9C" /* レイヤ[%d]の塗りつぶし解除 */, layer);
        if (plugkit::host<&Xproc::prompt_wait_input>(text) != 1) return;
        z->paint_layer_color[layer] = -1;
        redraw_tile(layer);
        return;
    }
    if (!tiles_ask("\x82\xB1\x82\xCC\x83\x8C\x83" "C\x83\x84\x82\xF0\x82Q\x82T\x82T\x82\xD6\x88\xDA\x82\xB5\x82\xDC\x82\xB7\x81\x42" /* このレイヤを２５５へ移します。 */))
        return;
    r.selected_layer = layer;
    r.other_layer = 255;
    // Unlocked layers above come down by one to fill the gap. If 255 is locked, the layer stops at
    // the highest unlocked number, for example 254.
    tiles_move(layer, 1, 255);
    r.selected_layer = -1;
    tiles_repaint();
}

}  // namespace

void tile_input()
{
    LayerRun& r = layer_run();
    Xval* x = plugkit::xv();
    const GridLayout g{r.tile_width, r.tile_height, r.tiles_across, r.grid_start, r.layer_list,
                       plugkit::drawing()->lock_layer, r.selected_layer};
    // Read before anything is asked, because a question leaves its own answer in the same result.
    const int button = plugkit::input_result();
    const TileHit hit = hit_tile(g, plugkit::host<&Xproc::host_round_to_int>(x->cursor_x),
                                 plugkit::host<&Xproc::host_round_to_int>(x->cursor_y));
    if (hit.layer < 0) {
        plugkit::warning_sound();
        return;
    }
    if (button == 1)
        tiles_left(r, hit.layer, hit.zone);
    else
        tiles_other_button(r, hit.layer, hit.zone);
}

void apply_layer_names()
{
    LayerRun& r = layer_run();
    ZumenRecord* z = plugkit::drawing();
    for (int i = 0; i < kLayerCount; ++i) {
        // A null name counts as empty on both sides, so a layer with no name before or after is
        // neither written nor marked as changed.
        const char* edited = r.name_edit[i] != nullptr ? r.name_edit[i] : "";
        const char* current = z->layer_name[i] != nullptr ? z->layer_name[i] : "";
        if (std::strcmp(edited, current) == 0) continue;
        plugkit::host<&Xproc::xtov_set_layer_name>(z, i, edited);
        plugkit::modified() = 1;
        r.names_applied = true;
    }
}

void revert_layer_edits()
{
    LayerRun& r = layer_run();
    ZumenRecord* z = plugkit::drawing();
    // layer_origin leads from the current numbers to the first ones, so a single pass undoes any
    // chain of swaps and moves. The saved tables below are indexed by those first numbers and fit
    // again once the primitives are back.
    restore_primitive_layers(drawing_type_words(), r.layer_origin);
    for (int i = 0; i < kLayerCount; ++i) {
        z->disp_layer[i] = r.shown_saved[i];
        z->paint_layer_color[i] = r.fill_saved[i];
        z->lock_layer[i] = r.locked_saved[i];
    }
    // Names applied before stay in the drawing, so the drawing stays
    // changed for the undo step and the question on closing.
    plugkit::modified() = r.names_applied ? 1 : 0;
}

}  // namespace laytools
