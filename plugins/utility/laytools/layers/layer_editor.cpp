// LAYCHANGE: the whole view becomes a grid of tiles, one per layer, with a
// narrow panel at the right edge; the command's start, panel, input loop
// and its three ways out.
#include <cmath>
#include <cstring>

#include "plugins/common/host_services.h"
#include "plugins/common/host_steps.h"
#include "plugins/common/panel.h"
#include "plugins/common/prompts.h"
#include "plugins/common/settings.h"
#include "plugins/common/state_fields.h"
#include "plugins/utility/laytools/layers/layer_commands.h"
#include "plugins/utility/laytools/layers/layer_run.h"
#include "plugins/utility/laytools/view_hook.h"

namespace laytools {

namespace {

// The one run shared by the functions here and, through layer_run(), by others. It outlives the
// command, so editor_start must set afresh what the last run left behind.
LayerRun g_layer_run;

constexpr const char* kEditorName = "LAYCHANGE";

enum EditorKey : int {
    kKeyAcross = 101,
    kKeyStart = 102,
    kKeyListing = 103,
    kKeyOnlyThis = 104,
    kKeyOk = 105,
    kKeyCancel = 106,
    kKeyNames = 107,
};

// How the command ends.
enum class EditorEnd { None, OnlyThis, Ok, Cancel };

bool editor_drawing_empty(const ZumenRecord* z) { return (z->slot_array[0][0] & 0xFFFF) == 0xFFFF; }

void editor_set_wheel(int k, const char* text)
{
    Xval* x = plugkit::xv();
    x->wheel_keys[k] = plugkit::host<&Xproc::host_string_assign>(x->wheel_keys[k], text,
                                                                 static_cast<const char*>(nullptr), 0);
}

void editor_read_settings(LayerRun& r)
{
    // Out-of-range values go back to the default here: 20 tiles in the file give 5, while 20 from
    // the panel is held to 16 in editor_key.
    r.tiles_across = plugkit::truncated(plugkit::read_number("m_div", 5));
    r.start_layer = plugkit::truncated(plugkit::read_number("m_start_lay", 0));
    r.list_all = plugkit::truncated(plugkit::read_number("m_disp_zen", 1));
    r.zoom_mode = plugkit::truncated(plugkit::read_number("m_disp_zoom", 0));
    // A hand-edited file cannot make the grid unusable.
    if (r.tiles_across < 1 || r.tiles_across > 16) r.tiles_across = 5;
    if (r.start_layer < 0 || r.start_layer > 255) r.start_layer = 0;
    // rebuild_layer_list compares with exactly 1, so a stored 2 has to become 1 to count as on.
    if (r.list_all != 0) r.list_all = 1;
    if (r.zoom_mode < 0 || r.zoom_mode > 2) r.zoom_mode = 0;
}

void editor_write_settings(const LayerRun& r)
{
    plugkit::write_number("m_div", r.tiles_across);
    plugkit::write_number("m_start_lay", r.start_layer);
    plugkit::write_number("m_disp_zen", r.list_all);
    plugkit::write_number("m_disp_zoom", r.zoom_mode);
}

// Runs at the start and again whenever a rebuild is asked for, so it takes the sizes from the view
// as it stands. A panel already open must be closed by the caller first.
void editor_build_panel(LayerRun& r)
{
    Xval* x = plugkit::xv();
    ZumenRecord* z = plugkit::drawing();
    // Cleared here, or the loop in edit_layers would rebuild the panel on its next pass too.
    r.rebuild_requested = 0;
    plugkit::host<&Xproc::host_clear_bitmap>(static_cast<OffscreenBitmap*>(nullptr), 0);
    draw_grid(view_device());
    const int cw = plugkit::panel_cell_width(), rh = plugkit::panel_row_height();
    // Twelve cells in from the right edge: a view 1200 wide with cells of 8 puts the panel at
    // 1104.
    plugkit::host<&Xproc::panel_begin>(12, 12, plugkit::host<&Xproc::host_round_to_int>(z->dv_width) - 12 * cw, rh);
    r.view_width_saved = z->dv_width;
    r.view_height_saved = z->dv_height;
    const char* rule = "\x84\x9F\x84\x9F\x84\x9F\x84\x9F\x84\x9F\x84\x9F" /* ────── */;
    plugkit::add_control(0, 1, 10, plugkit::kPushButton, 0, rule, 0, 0, 0, 0, nullptr, nullptr, 0);
    plugkit::add_control(1, 1, 6, 1, 0, "\x89\xA1\x82\xCC\x90\x94" /* 横の数 */, 0, 0, 0, 0, nullptr, nullptr, kKeyAcross);
    plugkit::add_control(1, 7, 10, 11, -1, "%d", 1, 0, 1, 16, &r.tiles_across, nullptr, kKeyAcross);
    plugkit::add_control(2, 1, 6, 1, 0, "\xBD\xC0\xB0\xC4\xDA\xB2\xD4" /* ｽﾀｰﾄﾚｲﾔ */, 0, 0, 0, 0, nullptr, nullptr, kKeyStart);
    plugkit::add_control(2, 7, 10, 11, -1, "%d", 1, 0, 0, 255, &r.start_layer, nullptr, kKeyStart);
    plugkit::add_control(3, 1, 10, plugkit::kPushButton, 0, "\xBB\xB2\xBD\xDE" /* ｻｲｽﾞ */, 0, 0, 0, 0, nullptr, nullptr, 0);
    // The size choice and the check box below share a key, since either one is followed by the
    // same rebuild and redraw.
    plugkit::add_options(4, 1, 10, &r.zoom_mode, 0, kKeyListing,
                         {"\x8F\xAC" /* 小 */, "\x8C\xBB" /* 現 */, "\x91\xE5" /* 大 */});
    plugkit::add_control(5, 1, 10, plugkit::kCheckBox, 1, "\x91\x53\xDA\xB2\xD4 \x95\x5C\x8E\xA6" /* 全ﾚｲﾔ 表示 */, 0, 0, 0, 1, &r.list_all, nullptr, kKeyListing);
    plugkit::add_control(6, 1, 10, plugkit::kPushButton, 0, rule, 0, 0, 0, 0, nullptr, nullptr, 0);
    plugkit::add_control(7, 1, 10, plugkit::kPushButton, 1, "\x82\xB1\x82\xEA\x82\xBE\x82\xAF\x95\x5C\x8E\xA6" /* これだけ表示 */, 0, 0, 0, 0, nullptr, nullptr, kKeyOnlyThis);
    plugkit::add_control(8, 1, 5, plugkit::kPushButton, 1, "\x82\x6E\x82\x6A" /* ＯＫ */, 0, 0, 0, 0, nullptr, nullptr, kKeyOk);
    plugkit::add_control(9, 6, 10, plugkit::kPushButton, 1, "\xB7\xAC\xDD\xBE\xD9" /* ｷｬﾝｾﾙ */, 0, 0, 0, 0, nullptr, nullptr, kKeyCancel);
    plugkit::add_control(10, 1, 8, plugkit::kPushButton, 1, "\x96\xBC\x8F\xCC\x8D\x58\x90\x56" /* 名称更新 */, 0, 0, 0, 0, nullptr, nullptr, kKeyNames);
    plugkit::add_control(11, 1, 10, plugkit::kPushButton, 0, rule, 0, 0, 0, 0, nullptr, nullptr, 0);
    plugkit::panel_show();
    (void)x;
}

// Start steps 2 to 10; false when the drawing holds nothing.
bool editor_start(LayerRun& r)
{
    Xval* x = plugkit::xv();
    ZumenRecord* z = plugkit::drawing();
    // Tested before anything is changed, because edit_layers then returns without editor_end and
    // nothing would be put back.
    if (editor_drawing_empty(z)) return false;
    r.tile_bitmap = plugkit::host<&Xproc::offscreen_create>(static_cast<OffscreenBitmap*>(nullptr), 32, 32,
                                                            static_cast<int>(z->back_color), 0);
    r.selected_layer = -1;
    r.other_layer = -1;
    editor_read_settings(r);
    plugkit::undo_checkpoint();
    // Copied as text before editor_set_wheel replaces the slots; editor_end writes these copies
    // back.
    r.saved_wheel_forward = x->wheel_keys[0] != nullptr ? x->wheel_keys[0] : "";
    r.saved_wheel_back = x->wheel_keys[1] != nullptr ? x->wheel_keys[1] : "";
    editor_set_wheel(0, "J173\r");
    editor_set_wheel(1, "J174\r");
    r.saved_pan_ratio = x->setbl[5];
    x->setbl[5] = 0.1;
    plugkit::host<&Xproc::xtov_gmxmn>(z, 0, &r.extents[0], &r.extents[1], &r.extents[2], &r.extents[3]);
    const double world_width = z->dwxmax - z->dwxmin;
    // Scale of the view as the user left it, so it has to be taken before the window changes
    // below. 1000 pixels over 2000 units give 0.5; a window of no width gives 1 instead of a
    // division by zero.
    r.pixels_per_unit = world_width != 0 ? (z->dvxmax - z->dvxmin) / world_width : 1;
    r.grid_margin = 14 * plugkit::panel_cell_width();
    r.saved_window[0] = z->dwxmin;
    r.saved_window[1] = z->dwymin;
    r.saved_window[2] = z->dwxmax;
    r.saved_window[3] = z->dwymax;
    plugkit::host<&Xproc::xtov_make_window_d>(z, 5, 0.0, 0.0, 10000.0, 10000.0, z->dvxmin, z->dvymin, z->dvxmax,
                                              z->dvymax);
    r.window_y_saved = z->dwymin;
    measure_tiles();
    rebuild_layer_list();
    // Needs the list just rebuilt: the start is a position in it, not a layer number.
    r.grid_start = list_position_from(r.start_layer);
    // The visibility flags and names get copies to edit, while fill and lock stay in the drawing
    // and have their old values kept. disp_layer is cleared last, after both copies of it were
    // taken.
    for (int i = 0; i < kLayerCount; ++i) {
        r.shown_edit[i] = r.shown_saved[i] = z->disp_layer[i];
        r.layer_origin[i] = i;
        r.fill_saved[i] = z->paint_layer_color[i];
        r.locked_saved[i] = z->lock_layer[i];
        r.name_edit[i] = plugkit::host<&Xproc::host_string_assign>(
            static_cast<char*>(nullptr), z->layer_name[i] != nullptr ? z->layer_name[i] : "",
            static_cast<const char*>(nullptr), 0);
        z->disp_layer[i] = 0;
    }
    plugkit::host<&Xproc::host_refresh_panels>();
    // Last, once the run is filled in: from here on a repaint can reach layer_grid_repaint.
    set_view_client(kEditorName);
    return true;
}

// Shared by all three ways out. By now OK has copied its flags and cancel has reverted the edits;
// only OnlyThis still has its flag to set.
void editor_end(LayerRun& r, EditorEnd how)
{
    Xval* x = plugkit::xv();
    ZumenRecord* z = plugkit::drawing();
    plugkit::panel_close();
    editor_write_settings(r);
    // Must come before the redraw below, or the view would be painted as the grid once more.
    clear_view_client();
    if (how == EditorEnd::OnlyThis && r.selected_layer >= 0 && r.selected_layer < kLayerCount)
        z->disp_layer[r.selected_layer] = 1;
    // The old world window goes with the view's present pixel size, which may have changed since
    // the start.
    plugkit::host<&Xproc::xtov_make_window_d>(z, 0, r.saved_window[0], r.saved_window[1], r.saved_window[2],
                                              r.saved_window[3], z->dvxmin, z->dvymin, z->dvxmax, z->dvymax);
    editor_set_wheel(0, r.saved_wheel_forward.c_str());
    editor_set_wheel(1, r.saved_wheel_back.c_str());
    x->setbl[5] = r.saved_pan_ratio;
    for (char*& name : r.name_edit) name = static_cast<char*>(plugkit::host<&Xproc::host_string_free>(name));
    r.tile_bitmap = plugkit::host<&Xproc::offscreen_free>(r.tile_bitmap);
    plugkit::host<&Xproc::host_panel_at_cursor>();
    plugkit::host<&Xproc::host_redraw_view>();
    plugkit::undo_checkpoint();
}

// "名称更新": asks first; a left click applies the names.
void editor_update_names()
{
    plugkit::set_prompt("\x96\xBC\x8F\xCC\x82\xCC\x8D\x58\x90\x56\x82\xF0\x82\xB5\x82\xDC\x82\xB7\x81\x42" /* 名称の更新をします。 */);
    plugkit::host<&Xproc::prompt_wait_current>();
    if (plugkit::input_result() == 1) apply_layer_names();
}

// One key of the panel; the way the command ends, or None.
EditorEnd editor_key(LayerRun& r, int key)
{
    switch (key) {
    case kKeyAcross:
        if (r.tiles_across < 1) r.tiles_across = 1;
        if (r.tiles_across > 16) r.tiles_across = 16;
        plugkit::host<&Xproc::host_redraw_view>();
        return EditorEnd::None;
    case kKeyStart:
        r.grid_start = list_position_from(r.start_layer);
        plugkit::host<&Xproc::host_redraw_view>();
        return EditorEnd::None;
    case kKeyListing:
        rebuild_layer_list();
        plugkit::host<&Xproc::host_redraw_view>();
        return EditorEnd::None;
    case kKeyOnlyThis: return r.selected_layer >= 0 ? EditorEnd::OnlyThis : EditorEnd::None;
    case kKeyOk: {
        // Here the edited visibility goes into the drawing, whose own flags were zeroed at the
        // start.
        apply_layer_names();
        ZumenRecord* z = plugkit::drawing();
        for (int i = 0; i < kLayerCount; ++i) z->disp_layer[i] = r.shown_edit[i];
        return EditorEnd::Ok;
    }
    case kKeyCancel: revert_layer_edits(); return EditorEnd::Cancel;
    case kKeyNames: editor_update_names(); return EditorEnd::None;
    default: return EditorEnd::None;
    }
}

}  // namespace

LayerRun& layer_run() { return g_layer_run; }

// Pairs the run's own copies of visibility and names with the drawing's arrays for fill and lock,
// so editor_start has to keep the old fill and lock values.
LayerBook layer_book()
{
    LayerRun& r = g_layer_run;
    ZumenRecord* z = plugkit::drawing();
    return {r.layer_origin, r.shown_edit, z->paint_layer_color, z->lock_layer, r.name_edit, r.layer_in_use};
}

// mat serves as the last index, so a mat of 4 gives five words.
TypeWords drawing_type_words()
{
    ZumenRecord* z = plugkit::drawing();
    return {z->slot_array[0], z->mat + 1};
}

// With layers 0, 3 and 7 in use and list_all 0 the list is 0, 3, 7 followed by -1, and the count
// is 3. Layers stay in ascending order, which list_position_from relies on.
void rebuild_layer_list()
{
    LayerRun& r = g_layer_run;
    mark_layers_in_use(drawing_type_words(), r.layer_in_use);
    r.list_count = 0;
    for (int i = 0; i < kLayerCount; ++i) r.layer_list[i] = -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (r.list_all == 1 || r.layer_in_use[i] == 1) r.layer_list[r.list_count++] = i;
}

// In a list of 0, 3, 7 a start of 4 gives position 2, and so does 9, past the last layer. An empty
// list gives -1.
int list_position_from(int start_layer)
{
    const LayerRun& r = g_layer_run;
    for (int k = 0; k < r.list_count; ++k)
        if (r.layer_list[k] >= start_layer) return k;
    return r.list_count - 1;
}

void edit_layers()
{
    if (plugkit::xv() == nullptr || plugkit::drawing() == nullptr) return;
    LayerRun& r = g_layer_run;
    if (!editor_start(r)) return;
    editor_build_panel(r);
    EditorEnd how = EditorEnd::None;
    // Each pass waits for one input and deals with it in a fixed order: closing, a rebuild, the
    // panel, then the mouse. Leaving the loop in whatever way leads to editor_end, which restores
    // the view.
    while (how == EditorEnd::None) {
        plugkit::set_controls_enabled(r.selected_layer >= 0 ? 1 : 0, kKeyOnlyThis, 2);
        plugkit::host<&Xproc::prompt_wait_confirm>("");
        if (plugkit::host_closing()) {
            // The program closes: the drawing goes back as it was.
            revert_layer_edits();
            how = EditorEnd::Cancel;
            break;
        }
        if (r.rebuild_requested == 1) {
            plugkit::xv()->nonblocking_wait = 0;
            plugkit::panel_close();
            editor_build_panel(r);
        }
        // A press the panel has taken must not reach the tiles as well.
        if (plugkit::host<&Xproc::panel_poll>() != 0) {
            how = editor_key(r, plugkit::panel_key());
            continue;
        }
        // A wait that a resize cut short took no button: nothing to do.
        if (plugkit::input_result() == 0) continue;
        // Five tiles of 180 pixels end at 900: a button at 899 belongs to a tile. Beyond that a
        // left click drags the grid, and the right button does nothing.
        if (plugkit::xv()->cursor_x < static_cast<double>(r.tile_width) * r.tiles_across) {
            tile_input();
        } else if (plugkit::input_result() == 1) {
            drag_grid();
        }
    }
    editor_end(r, how);
}

void layer_grid_repaint() { repaint_grid(plugkit::xv()->udraw_dc); }

}  // namespace laytools
