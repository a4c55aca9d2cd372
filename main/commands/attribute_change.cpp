/*
 * Runs a panel on which attributes and their new values are chosen, then changes the primitives
 * the user selects. One AttributeChangeSettings is read from the settings file, edited in place by
 * the panel's bound controls, and passed read-only to change_pass. The helpers exchange further
 * state through the shared Xval record: picks leave an index in last_written, selections leave
 * block_first and block_last, and input_result tells how the last input ended. The command
 * alternates between panel and selections until the panel is left with an input_result other than
 * 1 or the host asks to exit.
 */
#include "main/commands/attribute_change.h"

#include <string>

#include "main/commands/command_support.h"
#include "main/host/input/input_source.h"

using namespace builtin_cmd;

namespace {

// Control keys, which panel_result returns and apply_enabling addresses. Several controls may
// share one key: kDataAndRows covers the data rows, the paint row and the check box for keeping
// the settings, so all of these are enabled and disabled together.
constexpr int kDataAndRows = 106, kActiveRows = 107, kDataButton = 108, kActiveCheck = 105;
constexpr int kPickButton = 102, kAllOn = 103, kAllOff = 104, kActiveButton = 101;

struct AttributeChangeKey {
    const char* name;
    int AttributeChangeSettings::*field;
    int fallback;
};
// Both read_settings and write_settings walk this table, so a new setting needs a field in the
// struct and one row here. The names are the keys in the settings file; renaming one orphans the
// value saved under it. The fallbacks repeat the defaults of the struct.
constexpr AttributeChangeKey kAttributeChangeKeys[] = {
    {"layer_ch_mode", &AttributeChangeSettings::layer_ch_mode, 1},
    {"group_ch_mode", &AttributeChangeSettings::group_ch_mode, 1},
    {"color_ch_mode", &AttributeChangeSettings::color_ch_mode, 1},
    {"style_ch_mode", &AttributeChangeSettings::style_ch_mode, 1},
    {"paint_ch_mode", &AttributeChangeSettings::paint_ch_mode, 1},
    {"active_sw", &AttributeChangeSettings::active_sw, 0},
    {"keizoku_sw", &AttributeChangeSettings::keizoku_sw, 1},
    {"old_layer", &AttributeChangeSettings::old_layer, 1},
    {"old_group", &AttributeChangeSettings::old_group, 1},
    {"old_color", &AttributeChangeSettings::old_color, 1},
    {"old_style", &AttributeChangeSettings::old_style, 1},
    {"old_paint", &AttributeChangeSettings::old_paint, 0},
};

AttributeChangeSettings read_settings()
{
    AttributeChangeSettings s;
    t()->host_ini_cache_open(xv()->host_ini_path);
    for (const AttributeChangeKey& k : kAttributeChangeKeys)
        s.*k.field = static_cast<int>(t()->host_ini_cache_read_double(k.name, nullptr, nullptr, k.fallback));
    t()->host_ini_cache_close("");
    return s;
}

void write_settings(const AttributeChangeSettings& s)
{
    t()->host_ini_cache_open(xv()->host_ini_path);
    for (const AttributeChangeKey& k : kAttributeChangeKeys) t()->host_ini_cache_write_double(k.name, s.*k.field, nullptr, nullptr);
    t()->host_ini_cache_close(xv()->host_ini_path);
}

// Leaves old_paint alone, because no active paint code is read from the drawing here.
void take_active(AttributeChangeSettings& s)
{
    const ZumenRecord* z = drawing();
    s.old_layer = z->active_layer;
    s.old_group = z->active_group;
    s.old_color = z->active_color;
    s.old_style = z->active_style;
}

// The data values from the primitive at the index.
void take_from_primitive(AttributeChangeSettings& s, int i)
{
    const ZumenRecord* z = drawing();
    const int32_t head = z->slot_array[0][i];
    s.old_layer = t()->type_word_layer(head);
    s.old_group = z->slot_array[1][i] & 0xFFFF;
    s.old_color = (z->slot_array[2][i] >> 8) & 0xFF;
    s.old_style = z->slot_array[2][i] & 0xFF;
    // The paint code is taken just from a kind 3 primitive whose second byte in slot 6 is not
    // zero: 259 (256 + 3) gives 3. For any other primitive old_paint keeps its previous value.
    if (t()->type_word_kind(head) == 3 && ((z->slot_array[6][i] >> 8) & 0xFF) != 0)
        s.old_paint = z->slot_array[6][i] & 0xFF;
}

// Exactly one of the two sets of rows is usable. With active_sw 0 the data rows and the buttons
// that fill them are enabled, while the active rows and the button for changing by data are
// disabled; any other value reverses this.
void apply_enabling(const AttributeChangeSettings& s, int redraw)
{
    const int active = s.active_sw != 0 ? 1 : 0;
    t()->panel_set_controls_enabled(1 - active, kPickButton, redraw);
    t()->panel_set_controls_enabled(1 - active, kDataAndRows, redraw);
    t()->panel_set_controls_enabled(1 - active, kActiveButton, redraw);
    t()->panel_set_controls_enabled(active, kActiveRows, redraw);
    t()->panel_set_controls_enabled(active, kDataButton, redraw);
}

// Backing store for the two check boxes that switch all modes. The values are not read in this
// file; run_panel acts on the key of the box instead.
struct Switches {
    int all_on = 1, all_off = 0;
};

// The controls hold the addresses of s, sw and the drawing's active fields, so these must outlive
// the panel until panel_reset.
void build_panel(AttributeChangeSettings& s, Switches& sw)
{
    ZumenRecord* z = drawing();
    const std::string pick = sj("図面参照"), by_data = sj("ﾃﾞｰﾀで変更"), by_active = sj("ｱｸﾃｨﾌﾞで変更"),
                      paint = sj("ペイントコード"), from_active = sj("ｱｸﾃｨﾌﾞ参照"), keep = sj("次にこの設定を使用する");
    hw_panel_begin(9, 22, -1, -1);
    t()->panel_add_selection_modes(0);
    add_control(1, 0, 7, kButton, 1, pick.c_str(), 0, 0, 0, 0, nullptr, kPickButton);
    hw_panel_add_control(1, 0, 7, kButton, 1, by_data.c_str(), 0, 0, 0, 0, &s.active_sw, nullptr, nullptr, nullptr,
                         nullptr, kDataButton, -1, -1, -1, -1);
    add_control(1, 8, 19, kCheckBox, 1, by_active.c_str(), 1, 0, 0, 1, &s.active_sw, kActiveCheck);
    // Rows 2 to 5 are built twice at the same place: first bound to the data values, then to the
    // drawing's own active attributes. Both sets share the same mode switches, so the choice of
    // what to change survives a switch between them.
    t()->panel_add_layer_field(2, &s.old_layer, &s.layer_ch_mode, 3, 0, 20, kDataAndRows);
    t()->panel_add_group_field(3, &s.old_group, &s.group_ch_mode, 4, 0, 20, kDataAndRows);
    t()->panel_add_color_field(4, &s.old_color, &s.color_ch_mode, 2, 0, 0, kDataAndRows);
    t()->panel_add_line_style_field(5, &s.old_style, &s.style_ch_mode, 2, 0, 0, kDataAndRows);
    t()->panel_add_layer_field(2, &z->active_layer, &s.layer_ch_mode, 3, 0, 20, kActiveRows);
    t()->panel_add_group_field(3, &z->active_group, &s.group_ch_mode, 4, 0, 20, kActiveRows);
    t()->panel_add_color_field(4, &z->active_color, &s.color_ch_mode, 2, 0, 0, kActiveRows);
    t()->panel_add_line_style_field(5, &z->active_style, &s.style_ch_mode, 2, 0, 0, kActiveRows);
    // Paint has a data row but no active counterpart, which matches change_pass: it skips paint
    // when active_sw is set.
    hw_panel_add_int_row_keyed(6, paint.c_str(), 0, &s.paint_ch_mode, 0, 1, &s.old_paint, nullptr, 0, 124, 1, 0, 1, 0,
                               -1, kDataAndRows);
    add_control(7, 0, 1, kCheckBox, 1, nullptr, 0, 0, 1, 1, &sw.all_on, kAllOn);
    add_control(7, 2, 3, kCheckBox, 1, nullptr, 0, 0, 0, 0, &sw.all_off, kAllOff);
    add_control(7, 10, 19, kButton, 1, from_active.c_str(), 0, 0, 0, 0, nullptr, kActiveButton);
    add_control(8, 0, 21, kCheckBox, 1, keep.c_str(), 1, 0, 0, 1, &s.keizoku_sw, kDataAndRows);
    apply_enabling(s, 0);
    t()->panel_redraw_all();
}

// Needed after code has changed the data values behind the controls' backs; the bound controls are
// refreshed by address, so each pointer must be the one given when the panel was built.
void refresh_values(AttributeChangeSettings& s)
{
    for (int* v : {&s.old_layer, &s.old_group, &s.old_color, &s.old_style, &s.old_paint})
        hw_panel_refresh_bound_controls(v, nullptr, nullptr);
}

// Asks for a primitive whose attributes become the data values.
void pick_attributes(AttributeChangeSettings& s)
{
    Xval* x = xv();
    for (;;) {
        set_prompt(sj("どの図形の属性を参照しますか？"));
        set_input(4, -1, 0);
        t()->host_pick_primitive();
        // Gives up without touching s, so the caller rebuilds the panel with the earlier values.
        if (x->input_result != 1 || host_exit_requested()) return;
        x->snap_x = t()->screen_to_world_x(x->cursor_x);
        x->snap_y = t()->screen_to_world_y(x->cursor_y);
        if (t()->snap_pick_any() >= 0) {
            take_from_primitive(s, x->last_written);
            return;
        }
        t()->play_notice_sound();
    }
}

// The panel until an input outside it; the settings are written each time
// it is left.
void run_panel(AttributeChangeSettings& s)
{
    Xval* x = xv();
    Switches sw;
    build_panel(s, sw);
    for (;;) {
        if (panel_input()) {
            switch (x->panel_result) {
            case kActiveButton:
                take_active(s);
                refresh_values(s);
                break;
            case kPickButton:
                // The panel is taken down while the user picks in the drawing. Rebuilding it from
                // s afterwards shows the picked values, so no refresh_values is needed, and it
                // also restores the panel after an abandoned pick.
                t()->panel_reset();
                pick_attributes(s);
                build_panel(s, sw);
                break;
            case kAllOn:
            case kAllOff: {
                const int v = x->panel_result == kAllOn ? 1 : 0;
                for (int* m : {&s.layer_ch_mode, &s.group_ch_mode, &s.color_ch_mode, &s.style_ch_mode})
                    *m = v;
                // Switching all on leaves the paint mode as it was; switching all off clears it
                // too.
                if (v == 0) s.paint_ch_mode = 0;
                for (int* m : {&s.layer_ch_mode, &s.group_ch_mode, &s.color_ch_mode, &s.style_ch_mode,
                               &s.paint_ch_mode})
                    hw_panel_refresh_bound_controls(m, nullptr, nullptr);
                break;
            }
            case kActiveCheck:
            // active_sw is not assigned here: both controls are bound to it, and only the enabling
            // has to follow.
            case kDataButton: apply_enabling(s, 2); break;
            default: break;
            }
            continue;
        }
        // Ctrl with a click outside the panel takes the attributes of the primitive under the
        // click and keeps the panel open. A plain click falls through to the break and leaves it.
        if (x->input_result == 1 && x->ctrl_held != 0 && !host_exit_requested()) {
            x->snap_x = x->click_x;
            x->snap_y = x->click_y;
            if (t()->pick_primitive_filtered(1, 1, 1, 1, 1, 0, 0) >= 0) {
                take_from_primitive(s, x->last_written);
                refresh_values(s);
            } else {
                t()->play_notice_sound();
            }
            continue;
        }
        break;
    }
    t()->panel_reset();
    write_settings(s);
}

// Builds the command title from the chosen modes. With layer 1, group 3, the other modes 0 and
// active_sw 0 it gives " レイヤ グループ[個別] を変更する".
std::string selection_words(const AttributeChangeSettings& s)
{
    std::string words;
    auto add = [&](const char* w) { words += sj(w); };
    if (s.layer_ch_mode == 1) add(" レイヤ");
    if (s.group_ch_mode >= 1 && s.group_ch_mode <= 3) {
        add(" グループ");
        if (s.group_ch_mode == 2) add("[連続]");
        if (s.group_ch_mode == 3) add("[個別]");
    }
    if (s.color_ch_mode == 1) add(" 色");
    if (s.style_ch_mode == 1) add(" 線種");
    if (s.paint_ch_mode == 1) add(" ペイントマーカー");
    return words + sj(s.active_sw != 0 ? " をｱｸﾃｨﾌﾞ値に変更する" : " を変更する");
}

// Hands its arguments to change_command_bytes through change_values. Callers use word 1 kind 1 for
// the layer, word 2 kind 3 for the group, and word 3 with kind 2 for the colour or 1 for the
// style. take_from_primitive reads the group from the low 16 bits of slot 1, and colour and style
// from the second and lowest byte of slot 2.
void attribute_change_change_bytes(int word, int kind, int value, int start)
{
    Xval* x = xv();
    x->change_values[0] = word;
    x->change_values[1] = kind;
    x->change_values[2] = 0;
    x->change_values[3] = value;
    x->change_values[4] = start;
    t()->change_command_bytes();
}

// One selection and its change; false when the command goes back to the
// panel.
bool change_pass(const AttributeChangeSettings& s)
{
    Xval* x = xv();
    ZumenRecord* z = drawing();
    int layer = s.active_sw != 0 ? z->active_layer : s.old_layer;
    int group = s.active_sw != 0 ? z->active_group : s.old_group;
    if (s.layer_ch_mode == 2) layer = t()->find_free_layer(layer);
    if (s.group_ch_mode == 2) group = t()->find_free_group(group);
    xval_set_text(x->command_title, selection_words(s));
    t()->select_by_mode();
    // The entry at block_first is a marker and the primitives start one behind it. With
    // block_first 10 the first would be at 11, so a block_last of 11 gives a difference of 1 and
    // means nothing was selected.
    if (host_exit_requested() || x->input_result != 1 || x->block_last - x->block_first < 2) {
        // A block left unchanged joins the drawing again (an empty one
        // leaves no marker in the list).
        if (x->block_first >= 0 && x->block_first <= z->mat && (z->slot_array[0][x->block_first] & 0xFFFF) == 0xFFFE)
            z->slot_array[0][x->block_first] = x->block_last - x->block_first < 2 ? 0xFFFF : 0;
        return false;
    }
    // Selecting may have changed the active attributes, so they are read again. Mode 2 is left
    // out, which keeps the free layer found before the selection.
    if (s.active_sw != 0) {
        if (s.layer_ch_mode == 1) layer = z->active_layer;
        if (s.group_ch_mode == 1) group = z->active_group;
    }
    const int colour = s.active_sw != 0 ? z->active_color : s.old_color;
    const int style = s.active_sw != 0 ? z->active_style : s.old_style;
    const int first = x->block_first + 1;
    // Clears the marker now that the block is known to hold primitives; from here on it is an
    // ordinary unused entry of the list.
    z->slot_array[0][x->block_first] = 0;
    x->temp_offset_x = x->temp_offset_y = 0;
    x->draw_mode_index = 2;
    x->last_written = first;
    // This draw still sees the old attributes and the one at the end sees the new ones, so every
    // change of the words must stay between the two.
    t()->draw_current_primitive_temp();
    if (s.layer_ch_mode == 1 || s.layer_ch_mode == 2) {
        const int old_layer = z->slot_array[0][first] & 0xFF;
        // A layer's own colour moves along when the target layer has none (-1): with 0x123456 on
        // layer 3 and -1 on layer 9, a change to 9 swaps the two. This must come before the layer
        // byte is rewritten, since the old layer is read from the first primitive.
        if ((x->TAGMD == 6 || x->TAGMD == 7) && layer >= 0 && layer < 256 && z->layer_color[old_layer] != -1 &&
            z->layer_color[layer] == -1) {
            z->layer_color[layer] = z->layer_color[old_layer];
            z->layer_color[old_layer] = -1;
        }
        attribute_change_change_bytes(1, 1, layer, first);
    }
    if (s.group_ch_mode == 1) attribute_change_change_bytes(2, 3, group, first);
    if (s.group_ch_mode == 2) attribute_change_change_bytes(2, 3, t()->find_free_group(s.active_sw != 0 ? z->active_group : s.old_group), first);
    if (s.group_ch_mode == 3) t()->host_renumber_new_groups(x->block_first);
    if (s.color_ch_mode == 1) attribute_change_change_bytes(3, 2, colour, first);
    if (s.style_ch_mode == 1) attribute_change_change_bytes(3, 1, style, first);
    if (s.active_sw == 0 && s.paint_ch_mode == 1) {
        // Runs to the end marker of the list, not to block_last, so it relies on the block being
        // the last part of the list. The index is checked against mat before each read.
        for (int i = first; i <= z->mat && (z->slot_array[0][i] & 0xFFFF) != 0xFFFF; ++i) {
            const int16_t type = static_cast<int16_t>(z->slot_array[0][i] & 0xFFFF);
            // Adding 256 keeps the second byte set, so the primitive still counts as painted: code
            // 7 is stored as 263, and code 0 as 256, not 0. Entries with 0 in slot 6 stay
            // unpainted.
            if (type > 0 && ((z->slot_array[0][i] >> 8) & 0xFF) == 3 && z->slot_array[6][i] != 0)
                z->slot_array[6][i] = s.old_paint + 256;
        }
    }
    x->changed_flag = 1;
    x->draw_mode_index = 3;
    x->last_written = first;
    t()->draw_current_primitive_temp();
    // True asks the caller for another selection with the same settings; in modes 3 and 7 one
    // change leads back to the panel.
    return x->TAGMD != 3 && x->TAGMD != 7;
}

}  // namespace

void cmd_attribute_change()
{
    Xval* x = xv();
    ZumenRecord* z = drawing();
    if (x == nullptr || z == nullptr) return;
    hw_undo_save_generation(1);
    AttributeChangeSettings s = read_settings();
    // Without kept settings the four main modes are on, paint is off and the data values come from
    // the active attributes. active_sw and old_paint still come from the file.
    if (s.keizoku_sw == 0) {
        s.layer_ch_mode = s.group_ch_mode = s.color_ch_mode = s.style_ch_mode = 1;
        s.paint_ch_mode = 0;
        take_active(s);
    }
    for (;;) {
        run_panel(s);
        if (x->input_result != 1 || host_exit_requested()) break;
        // With nothing to change, a selection would be pointless, so the panel comes back after
        // the error sound.
        if (s.layer_ch_mode == 0 && s.group_ch_mode == 0 && s.color_ch_mode == 0 && s.style_ch_mode == 0 &&
            s.paint_ch_mode == 0) {
            t()->play_error_sound();
            continue;
        }
        while (change_pass(s)) {
        }
        if (host_exit_requested()) break;
    }
    hw_undo_save_generation(1);
}
