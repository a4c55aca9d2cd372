/*
 * Carries out the clipboard paste command: the settings are loaded, a panel edits them, and the
 * chosen paste type leads to a drawing block, a text table or typed lines. A drawing block is read
 * once into a scratch drawing, then for each copy staged behind the drawing's end marker, dragged,
 * and joined at the click. Staging puts the block's origin at (0, 0), and dragging, the range test
 * and the join all count on that. The end marker keeps a staged block apart from the drawing, so
 * stage must come before join, and an abandoned block must stay behind the marker. Blocks and
 * tables lead back to the panel; typed lines end the command.
 */
#include "main/commands/exchange/clipboard_paste.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "main/commands/command_support.h"
#include "main/commands/exchange/clipboard_lines.h"
#include "main/commands/exchange/text_table_paste.h"
#include "main/drawlib/search/gather_transforms.h"
#include "main/drawlib/store/scratch_drawings.h"
#include "main/files/format/group_renumber.h"
#include "main/host/input/input_source.h"
#include "main/host/table/text_param_set.h"
#include "main/shell/texts/linked_dim_texts.h"

using namespace builtin_cmd;

namespace {

constexpr const char* kClipboardPasteSection = "EDIT_PASTE";
constexpr int kClipboardPasteEndMarker = 0xFFFF;
// The range of a signed 32-bit integer, which pasted coordinates may not leave.
constexpr double kLowest = -2147483648.0, kHighest = 2147483647.0;

// Settings travel as doubles in both directions, so read() casts the whole-number ones back to
// int.
double num(const char* key, double fallback) { return hw_host_ini_read_double(key, nullptr, kClipboardPasteSection, fallback); }
void put(const char* key, double value) { hw_host_ini_write_double(key, value, nullptr, kClipboardPasteSection); }

// A NaN fails these comparisons and so counts as outside.
bool within_32_bits(double x, double y) { return x >= kLowest && x <= kHighest && y >= kLowest && y <= kHighest; }

// The four corners of a box, moved by -origin, scaled by f and turned by a
// degrees about (0, 0) as the drawing turns (anticlockwise on the screen,
// where y grows downwards), all within 32 bits.
bool transformed_box_fits(const double box[4], double ox, double oy, double f, double degrees)
{
    // The signs below suit a y axis that grows downwards: at 90 degrees c is 0 and s is 1, so (10,
    // 0) goes to (0, -10), which is up on the screen.
    const double r = degrees * M_PI / 180.0, c = std::cos(r), s = std::sin(r);
    const double xs[2] = {box[0], box[2]}, ys[2] = {box[1], box[3]};
    // Scaling, turning and moving keep straight lines straight, so when the four corners fit,
    // everything inside the box fits too.
    for (double px : xs)
        for (double py : ys) {
            const double dx = (px - ox) * f, dy = (py - oy) * f;
            if (!within_32_bits(dx * c + dy * s, -dx * s + dy * c)) return false;
        }
    return true;
}

}  // namespace

void PasteSettings::read()
{
    paste_type = static_cast<int>(num("paste_type", 0));
    // An unknown type falls back to the drawing block, so the panel and the command's dispatch
    // start from a type they know.
    if (paste_type < 0 || paste_type > 2) paste_type = 0;
    bairitu_mode = static_cast<int>(num("bairitu_mode", 0));
    bairitu_val = num("bairitu_val", 1);
    rotate_mode = static_cast<int>(num("rotate_mode", 0));
    rotate_angle = num("rotate_angle", 0);
    layer_mode = static_cast<int>(num("layer_mode", 0));
    layer_num = static_cast<int>(num("layer_num", 0));
    group_mode = static_cast<int>(num("group_mode", 0));
    group_num = static_cast<int>(num("group_num", 0));
    tab_syori = static_cast<int>(num("tab_syori", 0));
    omakase = static_cast<int>(num("omakase", 0));
    flame_make = static_cast<int>(num("flame_make", 0));
    text_color_sw = static_cast<int>(num("text_color_sw", 0));
    text_color_pen = static_cast<int>(num("text_color_pen", 6));
    flame_color_sw = static_cast<int>(num("flame_color_sw", 0));
    flame_color_pen = static_cast<int>(num("flame_color_pen", 1));
    yohaku_y_mode = static_cast<int>(num("yohaku_y_mode", 0));
    yohaku_y_percent = num("yohaku_y_percent", 20);
    yohaku_y_length = num("yohaku_y_length", 1);
    w_ratio = num("w_ratio", 1);
    mojisen_kiten_sw = static_cast<int>(num("mojisen_kiten_sw", 0));
}

void PasteSettings::write() const
{
    put("paste_type", paste_type);
    put("bairitu_mode", bairitu_mode);
    put("bairitu_val", bairitu_val);
    put("rotate_mode", rotate_mode);
    put("rotate_angle", rotate_angle);
    put("layer_mode", layer_mode);
    put("layer_num", layer_num);
    put("group_mode", group_mode);
    put("group_num", group_num);
    put("tab_syori", tab_syori);
    put("omakase", omakase);
    put("flame_make", flame_make);
    put("text_color_sw", text_color_sw);
    put("text_color_pen", text_color_pen);
    put("flame_color_sw", flame_color_sw);
    put("flame_color_pen", flame_color_pen);
    put("yohaku_y_mode", yohaku_y_mode);
    put("yohaku_y_percent", yohaku_y_percent);
    put("yohaku_y_length", yohaku_y_length);
    put("w_ratio", w_ratio);
    put("mojisen_kiten_sw", mojisen_kiten_sw);
}

int paste_block_stage(ZumenRecord* z, ZumenRecord* block, double f, double degrees, double ox, double oy)
{
    const int q = xtov_find_end(z, 0);
    if (q < 0 || xtov_bridge(block, 0, -1, z, q + 1) < 0) return -1;
    // The marker makes the drawing end at q while the copied block lies from q + 1 on.
    // paste_block_join clears this same slot, so q has to be handed on unchanged.
    z->slot_array[0][q] = kClipboardPasteEndMarker;
    // Scaling and turning are both done about (ox, oy), which leaves that point where it is. The
    // move comes last and takes it to (0, 0); moved earlier, the block would be scaled and turned
    // about a point away from its origin.
    xtov_gbig(z, q + 1, ox, oy, f, f);
    xtov_grota(z, q + 1, ox, oy, degrees);
    xtov_gdxdy(z, q + 1, -ox, -oy);
    return q;
}

void paste_block_join(ZumenRecord* z, int q, double turn, double dx, double dy, int layer, int group,
                      bool new_groups)
{
    // With the marker gone the drawing runs on into the block. The zero left at q is a type that
    // walks such as the one below pass over.
    z->slot_array[0][q] = 0;
    // The block's origin still lies at (0, 0) here, so this turns it about its own paste point.
    // After the move the same call would swing it around the drawing's zero point.
    xtov_grota(z, q + 1, 0, 0, turn);
    xtov_gdxdy(z, q + 1, dx, dy);
    if (layer >= 0 || group >= 0) {
        // Starts behind q, so primitives that were in the drawing before keep their layer and
        // group. The walk stops at the block's own end marker or at the last slot.
        for (int i = q + 1; i <= z->mat; ++i) {
            const int type = zumen_type16(z, i);
            if (type == -1) break;
            if (type <= 0) continue;
            // The layer takes the low byte and the other bits stay: 0x1234 put on layer 5 becomes
            // 0x1205. Layer 256 is stored as 0.
            if (layer >= 0) z->slot_array[0][i] = (z->slot_array[0][i] & ~0xFF) | (layer & 0xFF);
            // The group takes the low 16 bits in the same way: 0x00070002 put in group 9 becomes
            // 0x00070009.
            if (group >= 0) z->slot_array[1][i] = (z->slot_array[1][i] & ~0xFFFF) | (group & 0xFFFF);
        }
    }
    // Renumbering comes after the loop and would replace a fixed group written there. The paste
    // command asks for one or the other: mode 3 leaves group at -1.
    if (new_groups) drawing_renumber_groups(z, q + 1, 1);
    link_code_renumber_new(z, q + 1);
}

// The outer loop stages and joins one copy a round; the inner loop asks again until a click fits
// or the user gives up. True means that placing was ended by the user, false that the block could
// not be read, was empty, did not fit the range or found no room.
bool paste_drawing_block(const PasteSettings& s)
{
    Xval* x = xv();
    ZumenRecord* z = drawing();
    ScratchDrawingLease lease;
    ZumenRecord* temp = lease.get();
    if (temp == nullptr || t()->xtov_cboard_paste(temp, 0) != 1) return false;
    // Only whole primitives go over: a block cut short or with broken
    // primitives loses those, never the slots around them.
    t()->xtov_gbaketu(temp, 0);
    if (zumen_type16(temp, 0) == -1) return false;  // nothing whole was left

    // With a block unit of 0.1 and a drawing unit of 0.01 the factor is 10, and a magnification of
    // 2 makes it 20. A unit that is not above 0 on either side leaves the factor at 1.
    double f = z->plot_scale > 0 && temp->plot_scale > 0 ? temp->plot_scale / z->plot_scale : 1;
    // A magnification of 0 is ignored, since it would shrink the block to a point.
    if (s.bairitu_mode == 1 && s.bairitu_val > 0) f *= s.bairitu_val;
    const double a = s.rotate_mode == 1 ? s.rotate_angle : 0;
    double box[4];
    if (t()->xtov_gmxmn(temp, 0, &box[0], &box[1], &box[2], &box[3]) != 1) return false;
    const double* origin = zumen_paste_origin(temp);
    const double ox = origin[0], oy = origin[1];
    // Tested on the scratch drawing, before anything is written to the real one. A huge
    // magnification can make the factor infinite, hence the finite test. The click and the
    // stepping turn are not known yet and are tested at each placement.
    if (!std::isfinite(f) || !transformed_box_fits(box, ox, oy, f, a)) return false;

    double turn = 0;  // the stepping mode's turn, kept between placements
    const std::string prompt = sj("ペースト位置");
    for (;;) {
        // Each join uses up the staged block, so the next copy is staged afresh from the scratch
        // drawing, behind the new end.
        const int q = paste_block_stage(z, temp, f, a, ox, oy);
        if (q < 0) return false;
        double block[4];
        // Bounds of the staged block about (0, 0), before the stepping turn. They stay valid for
        // repeated clicks because the staged block itself is not changed until the join.
        t()->xtov_gmxmn(z, q + 1, &block[0], &block[1], &block[2], &block[3]);
        for (;;) {
            set_prompt(prompt);
            // The drag shows the slots from q + 1 on, which is the staged block. Its anchor is (0,
            // 0) because staging put the paste origin there.
            x->drag_first = q + 1;
            x->drag_anchor_x = 0;
            x->drag_anchor_y = 0;
            x->drag_dx = x->drag_dy = 0;
            x->drag_sx = x->drag_sy = 1;
            x->drag_angle = turn;
            set_input(2, 2, 12);
            x->input_result = 0;
            t()->host_get_point();
            // A nonzero result means the input went into stepping the turn. The round then starts
            // over, so the drag picks up the new angle and nothing is placed.
            if (t()->host_step_by_button != nullptr && t()->host_step_by_button(&turn, s.rotate_angle) != 0)
                continue;
            if (x->input_result != 1 || host_exit_requested()) {
                x->rubber_kind = 0;
                // The marker at q is what keeps the unplaced block out of the drawing, so it is
                // set once more before leaving.
                z->slot_array[0][q] = kClipboardPasteEndMarker;
                return true;
            }
            // The block's corners, turned by the stepping turn and moved to
            // the click.
            const double r = turn * M_PI / 180.0, c = std::cos(r), sn = std::sin(r);
            bool fits = true;
            for (int k = 0; k < 4; ++k) {
                // Bit 0 of k picks the x side and bit 1 the y side: k = 1 gives (block[2],
                // block[1]) and k = 2 gives (block[0], block[3]).
                const double px = block[k & 1 ? 2 : 0], py = block[k & 2 ? 3 : 1];
                fits = fits && within_32_bits(px * c + py * sn + x->click_x, -px * sn + py * c + x->click_y);
            }
            // A refused click changes nothing: the block stays staged with its turn, and the next
            // click is asked for.
            if (!fits) {
                t()->play_error_sound();
                continue;
            }
            break;
        }
        x->rubber_kind = 0;
        // Here -1 means that the block keeps its own layer or group. Free ones are looked up anew
        // for each copy, after the earlier copies have joined.
        int layer = -1, group = -1;
        if (s.layer_mode == 1) layer = s.layer_num;
        if (s.layer_mode == 2) layer = t()->find_free_layer(s.layer_num);
        if (s.group_mode == 1) group = s.group_num;
        if (s.group_mode == 2) group = t()->find_free_group(s.group_num);
        paste_block_join(z, q, turn, x->click_x, x->click_y, layer, group, s.group_mode == 3);
        draw_block_from(q + 1, 3);
        x->changed_flag = 1;
        hw_undo_save_generation(2);
    }
}

namespace {

constexpr int kTextButton = 203;
constexpr int kStepKey = 205;

// A click on a step button of the magnification: left adds, right takes
// away, within 0 and the largest double.
void step_magnification(PasteSettings& s, int column, bool add)
{
    // The columns match the buttons laid out by clipboard_paste_build_panel: 17 and 18 step by 10,
    // 19 and 20 by 1, 22 and 23 by 0.1. Column 21 is the decimal point and steps by nothing.
    const double step = column <= 18 ? 10 : column <= 20 ? 1 : column >= 22 ? 0.1 : 0;
    if (step == 0) return;
    const double v = s.bairitu_val + (add ? step : -step);
    // Rounding to one decimal keeps repeated steps of 0.1 from gathering binary error, and also
    // cuts finer input: 1.23 plus 0.1 becomes 1.3. Taking 1 from 0.5 stops at 0.
    s.bairitu_val = std::clamp(std::round(v * 10) / 10, 0.0, DBL_MAX);
}

// The controls enabled by the table switches.
void apply_text_enabling(const PasteSettings& s, int after_key)
{
    // The frame switch governs just the frame colour row, so the other controls are left as they
    // are.
    if (after_key == 202) {
        t()->panel_set_controls_enabled(s.flame_make, 204, 2);
        return;
    }
    const int mode = after_key < 0 ? 0 : 2;
    // The switches are 0 or 1 and their products act as a logical and: with tab_syori 1 and
    // omakase 0, control 201 is enabled while 202 and 204 are not.
    t()->panel_set_controls_enabled(s.tab_syori, 201, mode);
    t()->panel_set_controls_enabled(s.tab_syori * s.omakase, 202, mode);
    t()->panel_set_controls_enabled(s.tab_syori * s.omakase * (after_key < 0 ? 1 : s.flame_make), 204, mode);
}

void add_text_rows(PasteSettings& s, TextParamSet* set)
{
    const std::string table = sj("表作成"), automatic = sj("自動ｻｲｽﾞ"), frame = sj("枠線書く"), text = sj("文字"),
                      high = sj("高"), wide = sj("幅"), paper = sj("刷"), gap = sj("文字と段線の間隔"), rate = sj("率"),
                      percent = sj("％(20)"), length = sj("長"), ratio = sj("ＡＮＫの幅率(1.0)"), framing = sj("枠");
    // The last argument is the key that comes back in panel_result. Keys 200 to 202 make
    // clipboard_paste_run_panel call apply_text_enabling, which addresses the controls by the same
    // numbers.
    add_control(1, 0, 7, kCheckBox, 1, table.c_str(), 0, 0, 0, 1, &s.tab_syori, 200);
    add_control(1, 8, 15, kCheckBox, 1, automatic.c_str(), 0, 0, 0, 1, &s.omakase, 201);
    add_control(1, 16, 23, kCheckBox, 1, frame.c_str(), 0, 0, 0, 1, &s.flame_make, 202);
    add_control(2, 0, 3, kButton, 1, text.c_str(), 0, 0, 0, 0, nullptr, kTextButton);
    // Without a text style there is nothing for these fields to edit, so the height, width and
    // print size are left out.
    if (set != nullptr) {
        hw_panel_add_real_row(2, high.c_str(), 0, nullptr, 0, 0, &set->hreal, &set->wreal, 0, DBL_MAX, 0, set->wreal, 1,
                              4, 11);
        hw_panel_add_real_row(2, wide.c_str(), 0, nullptr, 0, 0, &set->wreal, &set->hreal, 0, DBL_MAX, 0, set->hreal, 1,
                              12, 19);
        add_control(2, 20, 23, kCheckBox, 1, paper.c_str(), 0, 0, 0, 1, &set->print_size_sw, 0);
    }
    add_control(3, 0, 15, kLabel, 1, gap.c_str(), 0, 0, 0, 0, nullptr, 0);
    add_control(4, 0, 1, kOptionButton, 1, "", 0, 0, 0, 0, &s.yohaku_y_mode, 0);
    hw_panel_add_real_row(4, rate.c_str(), 0, nullptr, 0, 0, &s.yohaku_y_percent, nullptr, 0, DBL_MAX, 0, 20, 1, 2, 7);
    add_control(4, 8, 13, kLabel, 1, percent.c_str(), 0, 0, 0, 0, nullptr, 0);
    add_control(4, 14, 15, kOptionButton, 1, "", 1, 0, 0, 0, &s.yohaku_y_mode, 0);
    hw_panel_add_real_row(4, length.c_str(), 0, nullptr, 0, 0, &s.yohaku_y_length, nullptr, 0, DBL_MAX, 0, 1, 1, 16,
                          23);
    hw_panel_add_real_row(5, ratio.c_str(), 0, nullptr, 0, 0, &s.w_ratio, nullptr, 0, DBL_MAX, 0.1, 1, 1, 0, 23);
    add_control(6, 0, 3, kLabel, 1, text.c_str(), 0, 0, 0, 0, nullptr, 0);
    // The colour field is an optional service. Without it row 6 shows just its label and row 7
    // stays empty.
    if (t()->panel_add_color_field != nullptr) {
        t()->panel_add_color_field(6, &s.text_color_pen, &s.text_color_sw, 1, 4, 20, 0);
        add_control(7, 0, 3, kLabel, 1, framing.c_str(), 0, 0, 0, 0, nullptr, 204);
        t()->panel_add_color_field(7, &s.flame_color_pen, &s.flame_color_sw, 1, 4, 20, 204);
    }
    // Has to follow the rows above, since it switches controls that must already be on the panel.
    apply_text_enabling(s, -1);
}

void clipboard_paste_build_panel(PasteSettings& s, TextParamSet* set, int px, int py)
{
    const std::string drawing_label = sj("図面貼付"), text_label = sj("テキスト貼付"), lines_label = sj("文字で線を引"),
                      scale_label = sj("倍率"), turn_label = sj("回転"), base_label = sj("基点を指示する");
    constexpr int kColumns = 36;
    // The text paste fills rows 0 to 7; the other types get by with rows 0 to 4.
    const int rows = s.paste_type == 1 ? 8 : 5;
    hw_panel_begin(rows, kColumns, px, py);
    hw_panel_add_option_buttons(0, 0, kColumns - 1, &s.paste_type, 0, 999, drawing_label.c_str(), text_label.c_str(),
                                lines_label.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr);
    if (s.paste_type == 0) {
        hw_panel_add_real_row(1, scale_label.c_str(), 0, &s.bairitu_mode, 0, 1, &s.bairitu_val, nullptr, 0, DBL_MAX,
                              0, 1, 1, 0, 16);
        // Step buttons of 10, 1 and 0.1 showing those digits of the value.
        const double v = std::max(0.0, s.bairitu_val);
        // For 23.4 the buttons show 2, 3 and 4. Higher digits are dropped, so 123 shows 2 on the
        // tens button. The small addition keeps a product that lands just under a whole number
        // from showing the digit below.
        const int digits[3] = {static_cast<int>(std::fmod(std::floor(v / 10), 10)),
                               static_cast<int>(std::fmod(std::floor(v), 10)),
                               static_cast<int>(std::fmod(std::floor(v * 10 + 1e-9), 10))};
        const int columns[3][2] = {{17, 18}, {19, 20}, {22, 23}};
        for (int k = 0; k < 3; ++k) {
            const std::string label = std::to_string(digits[k]);
            add_control(1, columns[k][0], columns[k][1], kButton, 1, label.c_str(), 0, 0, 0, 0, nullptr, kStepKey);
        }
        add_control(1, 21, 21, kLabel, 1, ".", 0, 0, 0, 0, nullptr, kStepKey);
        hw_panel_add_real_row(2, turn_label.c_str(), 0, &s.rotate_mode, 0, 1, &s.rotate_angle, nullptr, -DBL_MAX,
                              DBL_MAX, 0, 0, 1, 0, 16);
        // The check boxes step through the modes: layer kept, fixed, first
        // free; group kept, fixed, first free, new numbers.
        hw_panel_add_layer_row(3, &s.layer_num, &s.layer_mode, 2);
        hw_panel_add_group_row(4, &s.group_num, &s.group_mode, 3);
    } else if (s.paste_type == 1) {
        add_text_rows(s, set);
    } else if (s.paste_type == 2) {
        add_control(2, 1, 14, kCheckBox, 1, base_label.c_str(), 0, 0, 0, 1, &s.mojisen_kiten_sw, 0);
    }
    t()->panel_redraw_all();
}

// The panel until an input outside it; false for a right click.
bool clipboard_paste_run_panel(PasteSettings& s, TextParamSet* set, int px, int py)
{
    Xval* x = xv();
    clipboard_paste_build_panel(s, set, px, py);
    // The type the panel was built for. Each type has rows of its own, so a difference after an
    // input means that the panel must be built again.
    int shown_type = s.paste_type;
    while (panel_input()) {
        const int key = x->panel_result;
        if (s.paste_type != shown_type) {
            t()->panel_reset();
            shown_type = s.paste_type;
            clipboard_paste_build_panel(s, set, px, py);
        } else if (key == kStepKey && s.paste_type == 0) {
            // The digits on the buttons are fixed when the panel is built, so a step needs a
            // rebuild to show the new value.
            step_magnification(s, x->panel_column, x->input_result != 2);
            t()->panel_reset();
            clipboard_paste_build_panel(s, set, px, py);
        } else if (key == kTextButton && set != nullptr) {
            // The style panel opens at the same place, so this one is taken down first and built
            // again afterwards, also when the service is not there.
            t()->panel_reset();
            if (served<&Xproc::textparam_run_panel>())
                hw_textparam_run_panel(set, 2, px, py);
            else
                t()->play_error_sound();
            clipboard_paste_build_panel(s, set, px, py);
        } else if (s.paste_type == 1 && (key == 200 || key == 201 || key == 202)) {
            apply_text_enabling(s, key);
        }
    }
    t()->panel_reset();
    return x->input_result == 1 && !host_exit_requested();
}

}  // namespace

void cmd_clipboard_paste()
{
    Xval* x = xv();
    ZumenRecord* z = drawing();
    if (x == nullptr || z == nullptr) return;
    // The text style of the text paste, kept in the command's own section.
    struct SetHolder {
        // May be null, which the code below tests before each use of its own. The holder frees the
        // set on whichever way the command is left.
        TextParamSet* set = hw_textparam_new(nullptr);
        ~SetHolder()
        {
            if (set != nullptr) t()->textparam_free(set);
        }
    } holder;
    TextParamSet* set = holder.set;
    if (set != nullptr) hw_textparam_keyword_op("GetINI", set, nullptr, nullptr);
    PasteSettings s;
    s.read();
    // Layer and group rows start from real numbers: an unset 0 would show
    // as the highest layer and group.
    if (s.layer_num < 1) s.layer_num = z->active_layer;
    if (s.group_num < 1) s.group_num = z->active_group;
    // The panel stays where the command started.
    const int px = static_cast<int>(x->cursor_x), py = static_cast<int>(x->cursor_y);
    for (;;) {
        // Saved before the panel of each round, so the state ahead of the coming paste is kept.
        hw_undo_save_generation(1);
        if (!clipboard_paste_run_panel(s, set, px, py)) break;
        // Style and settings are stored once the panel is accepted; after a right click the stored
        // ones stay as they were.
        if (set != nullptr) hw_textparam_keyword_op("SetINI", set, nullptr, nullptr);
        s.write();
        t()->host_redraw_view();  // the panel's place shows the drawing again
        if (s.paste_type == 0) {
            // The result is not needed here: a refused block and a finished placing both lead back
            // to the panel.
            paste_drawing_block(s);
            if (host_exit_requested()) break;
            continue;
        }
        if (s.paste_type == 1) {
            if (set != nullptr) hw_textparam_keyword_op("MakeTov", set, nullptr, nullptr);
            paste_text_table(set, s);
            if (host_exit_requested()) break;
            continue;
        }
        // Typed lines are run once per command, while the two types above come round to the panel
        // again.
        if (s.paste_type == 2) {
            paste_lines_from_text(s.mojisen_kiten_sw == 1);
            break;
        }
        break;
    }
}
