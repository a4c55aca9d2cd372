// MENTORI: one undo step for the whole run, the panel of types, input
// modes and lengths, and the loop from the panel through the corners.
#include "main/host/table/float_bar_record.h"
#include "main/host/table/offscreen_record.h"
#include "plugins/common/host_steps.h"
#include "plugins/common/panel.h"
#include "plugins/common/settings.h"
#include "plugins/common/state_fields.h"
#include "plugins/utility/chamfill/chamfer/chamfer_build.h"
#include "plugins/utility/chamfill/chamfer/chamfer_commands.h"
#include "plugins/utility/chamfill/chamfer/chamfer_picks.h"
#include "plugins/utility/chamfill/chamfer/chamfer_state.h"

namespace chamfill {

namespace {

// Controls are enabled and disabled by key, one key for each set that belongs together. Keys 101
// to 104 must stay consecutive, because command_build_panel runs through them as a range; the type
// options lie outside it and stay usable for every type.
constexpr int kStraightKey = 101;
constexpr int kRoundKey = 102;
constexpr int kNotchKey = 103;
constexpr int kNotchPickKey = 104;
constexpr int kTypeKey = 888;
constexpr int kChamferRows = 5;

constexpr char kStraightLabel[] = "\x8Ap\x96\xCA\x8E\xE6";               // 角面取
constexpr char kRoundLabel[] = "\x8A\xDB\x96\xCA\x8E\xE6";               // 丸面取
constexpr char kNotchLabel[] = "\x90\xD8\x8D\x9E\x96\xCA";               // 切込面
constexpr char kLength1Label[] = "\x96\xCA\x8E\xE6\x92\xB7\x82P";        // 面取長１
constexpr char kLength2Label[] = "\x96\xCA\x8E\xE6\x92\xB7\x82Q";        // 面取長２
// The literal is split before the "a" because a hex escape takes in every hex digit that follows:
// "\x8Ca" would be read as one oversized character instead of the byte 8C and the letter.
constexpr char kRadiusLabel[] = "\x96\xCA\x8E\xE6 \x94\xBC\x8C" "a";     // 面取 半径
constexpr char kOnLinesLabel[] = "\x90\xFC\x8F\xE3\x82\xC5\x8Ew\x92\xE8";  // 線上で指定
constexpr char kOneClickLabel[] = "\x82P\x89\xF1\x82\xC5\x8Ew\x92\xE8";    // １回で指定
constexpr char kActiveLabel[] =                                            // アクティブを参照する
    "\x83" "A\x83N\x83" "e\x83" "B\x83u\x82\xF0\x8EQ\x8F\xC6\x82\xB7\x82\xE9";

// One number row with two decimals. The straight and notch rows start at column 2 and pass no
// check, since command_switch puts one shared switch in columns 0 and 1; the radius row starts at
// column 0 and carries its own.
void command_length_row(int row, const char* label, double* value, double* copy_from, int32_t* check,
                        int first_column, int key)
{
    plugkit::add_real_row(row, label, 1, check, 0, 2, value, copy_from, -plugkit::kLargest, plugkit::kLargest, 10, 0,
                          plugkit::kLength, first_column, 23, key, true);
    plugkit::set_decimals(key, value, 2);
}

// A three-state switch two rows high on columns 0-1 of rows 1 and 2.
void command_switch(int32_t* value, int key)
{
    // The box starts one row down and is two cells wide and two rows high: with h = 20 and w = 10
    // it is 20 by 40, beginning at 20.
    const int h = plugkit::panel_row_height(), w = plugkit::panel_cell_width();
    plugkit::add_control(1, 0, 1, plugkit::kCheckBox, 1, "", 0, 0, 0, 2, value, nullptr, key, 0, 1.0 * h, 2.0 * w,
                         2.0 * h);
}

// The controls of all three types are laid over the same rows, so each keyed set is disabled here
// before the panel is shown, and command_show_type then enables the set of the current type. The
// controls hold pointers into s, which therefore has to outlive the panel.
void command_build_panel(ChamferSettings& s, int x, int y)
{
    plugkit::host<&Xproc::panel_begin>(kChamferRows, plugkit::kPanelColumns, x, y);
    plugkit::add_control(0, 0, 1, plugkit::kStepper, 1, "->", 1, 1, 0, 2, &s.mentori_type, nullptr, 0);
    plugkit::add_options(0, 2, 23, &s.mentori_type, 0, kTypeKey, {kStraightLabel, kRoundLabel, kNotchLabel});
    command_switch(&s.sw_kado, kStraightKey);
    command_length_row(1, kLength1Label, &s.dist1_kado, &s.dist2_kado, nullptr, 2, kStraightKey);
    command_length_row(2, kLength2Label, &s.dist2_kado, &s.dist1_kado, nullptr, 2, kStraightKey);
    command_length_row(1, kRadiusLabel, &s.dist1_maru, nullptr, &s.sw_maru, 0, kRoundKey);
    command_switch(&s.sw_heko, kNotchKey);
    command_length_row(1, kLength1Label, &s.dist1_heko, &s.dist2_heko, nullptr, 2, kNotchKey);
    command_length_row(2, kLength2Label, &s.dist2_heko, &s.dist1_heko, nullptr, 2, kNotchKey);
    plugkit::add_options(3, 0, 23, &s.heko_type, 0, kNotchPickKey, {kOnLinesLabel, kOneClickLabel});
    for (int key = kStraightKey; key <= kNotchPickKey; ++key) plugkit::host<&Xproc::panel_disable_controls>(key, 0);
    plugkit::add_control(4, 0, 23, plugkit::kCheckBox, 1, kActiveLabel, 0, 0, 0, 1, &s.active_mode, nullptr, 0);
    plugkit::panel_show();
}

void command_grey(int key) { plugkit::host<&Xproc::panel_disable_controls>(key, 0); }
void command_enable(int key) { plugkit::host<&Xproc::panel_enable_controls>(key, 1); }

// Rows 1 to 3 cleared and only the current type's controls shown.
void command_show_type(const ChamferSettings& s)
{
    // Without a bar or a device context the clearing is skipped, but the controls are still
    // switched. The box runs from h to 4h, so with h = 20 it covers 20 to 80 and leaves the type
    // row and the last row alone.
    const FloatBar* bar = plugkit::xv()->panel_bar;
    HostDC dc = bar != nullptr ? bar->image_dc : nullptr;
    if (dc == nullptr && bar != nullptr) dc = offscreen_bitmap_dc(bar->image);
    if (dc != nullptr) {
        const int h = plugkit::panel_row_height(), w = plugkit::panel_cell_width();
        plugkit::host<&Xproc::host_draw_line_or_box>(dc, 0.0, 1.0 * h, 1.0 * plugkit::panel_columns() * w, 4.0 * h,
                                                     bar->back_colour, "BF", bar->back_colour, 0);
    }
    switch (s.mentori_type) {
    case kRoundCorner:
        command_grey(kStraightKey);
        command_grey(kNotchKey);
        command_grey(kNotchPickKey);
        command_enable(kRoundKey);
        break;
    case kNotchedCorner:
        command_grey(kStraightKey);
        command_grey(kRoundKey);
        // The choice between two clicks and one matters only while the notch is set by position,
        // so its options follow the switch.
        if (s.sw_heko == 0)
            command_enable(kNotchPickKey);
        else
            command_grey(kNotchPickKey);
        command_enable(kNotchKey);
        break;
    default:
        command_grey(kRoundKey);
        command_grey(kNotchKey);
        command_enable(kStraightKey);
        command_grey(kNotchPickKey);
        break;
    }
    plugkit::host<&Xproc::panel_refresh_row>(-1);
}

// The panel until an input outside it; true for a left click there.
bool command_panel_stage(ChamferSettings& s, int x, int y)
{
    command_build_panel(s, x, y);
    command_show_type(s);
    for (;;) {
        // Both values are taken before the poll, which may change them through the controls'
        // pointers. The set is shown anew only when the type differs or sw_heko passes between
        // zero and non-zero: 0 to 1 does it, 1 to 2 does not, since the enabled controls would be
        // the same.
        const int32_t type = s.mentori_type, notch_switch = s.sw_heko;
        plugkit::host<&Xproc::prompt_wait_confirm>(static_cast<const char*>(nullptr));
        if (plugkit::host<&Xproc::panel_poll>() != 1) break;
        if (s.mentori_type != type || (s.sw_heko == 0) != (notch_switch == 0)) command_show_type(s);
    }
    plugkit::panel_close();
    return plugkit::input_result() == 1;
}

}  // namespace

// Does nothing without the host's state or a drawing. The panel's place is taken from the cursor
// once, so the panel comes back to the same spot after each run of corners.
void new_chamfer()
{
    if (plugkit::xv() == nullptr || plugkit::drawing() == nullptr) return;
    plugkit::undo_checkpoint();
    ChamferModule& m = chamfer_module();
    load_chamfer_settings(m.settings);
    const plugkit::Point at = plugkit::cursor_point();
    const int x = plugkit::truncated(at.x), y = plugkit::truncated(at.y);
    // A left click outside the panel starts the corners; a right click at the first-line prompt
    // returns to the panel, and any other end of the panel saves the settings and leaves. The
    // result of build_chamfer is not needed: a refused corner has already sounded, and the next
    // one is asked for.
    for (;;) {
        if (!command_panel_stage(m.settings, x, y)) {
            save_chamfer_settings(m.settings);
            return;
        }
        while (ask_corner()) build_chamfer();
    }
}

}  // namespace chamfill
