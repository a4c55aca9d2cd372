// FIGDIV: copies of a selected figure placed evenly from a start to an end
// point, by a number of positions or by an interval, turned to the line or
// not, with the group rule of the panel.  The selected figure moves to the
// end of the list; a working copy lies hidden behind the list's end marker
// for the rubber band, and each placed copy joins the list by clearing the
// end marker in front of it.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "main/host/table/float_bar_record.h"
#include "plugins/common/host_steps.h"
#include "plugins/common/inputs.h"
#include "plugins/common/panel.h"
#include "plugins/common/prompts.h"
#include "plugins/common/selection_runs.h"
#include "plugins/common/settings.h"
#include "plugins/common/state_fields.h"
#include "plugins/utility/chamfill/aids/aids_commands.h"
#include "plugins/utility/chamfill/aids/even_placement.h"
#include "plugins/utility/chamfill/aids/even_run.h"

namespace chamfill {

namespace {

constexpr char kEvenFigureWord[] = "\x94z\x92u\x90}\x8C`";                              // 配置図形
constexpr char kEvenBasePrompt[] = "\x8A\xEE\x8F\x80\x93_";                              // 基準点
constexpr char kEvenAngle1Prompt[] = "\x8A\xEE\x8F\x80\x8Ap\x93x\xCE\xDF\xB2\xDD\xC4\x82P";  // 基準角度ﾎﾟｲﾝﾄ１
constexpr char kEvenAngle2Prompt[] = "\x8A\xEE\x8F\x80\x8Ap\x93x\xCE\xDF\xB2\xDD\xC4\x82Q";  // 基準角度ﾎﾟｲﾝﾄ２
constexpr char kEvenStartPrompt[] = "\x94z\x92u\x8En\x93_";                              // 配置始点
constexpr char kEvenEndPrompt[] = "\x94z\x92u\x8FI\x93_";                                // 配置終点
constexpr char kEvenCountLabel[] = "\x94z\x92u\x90\x94";                                 // 配置数
constexpr char kEvenIntervalLabel[] = "\x94z\x92u\x8A\xD4\x8Au";                         // 配置間隔

constexpr int kEvenRows = 14;
constexpr int kEvenColumns = 30;
constexpr int kEvenSnap1Key = 551;
constexpr int kEvenSnap2Key = 552;
constexpr int kEvenAngleKey = 101;
constexpr int kEvenSnapRow = 10;
constexpr int kEvenEscBit = 8;
// The slots a drawing's arrays can be indexed by, with room for their
// reserve behind the list.
constexpr double kEvenMostSlots = INT_MAX - 20000.0;

struct EvenSettings {
    int32_t m_group_mode = 3;
    int32_t m_group_num = 1;
    int32_t m_divide_num = 2;
    double m_divide_dist = 200;
    int32_t m_divide_sw = 0;
    int32_t m_saisyo_sw = 1;
    int32_t m_saigo_sw = 1;
    int32_t m_drag_sw = 1;
    int32_t m_base_angle_mode = 0;
    double m_base_angle_val = 0;
    int32_t m_base_angle_snap_sw = 0;
    int32_t m_base_angle_snap1 = 3;
    int32_t m_base_angle_snap2 = 3;
    int32_t m_naname_sw = 1;
};

const plugkit::Setting* even_settings_table(EvenSettings& s, int& count)
{
    static plugkit::Setting table[14];
    const plugkit::Setting rows[14] = {
        {"m_group_mode", nullptr, &s.m_group_mode, 3},
        {"m_group_num", nullptr, &s.m_group_num, 1},
        {"m_divide_num", nullptr, &s.m_divide_num, 2},
        {"m_divide_dist", &s.m_divide_dist, nullptr, 200},
        {"m_divide_sw", nullptr, &s.m_divide_sw, 0},
        {"m_saisyo_sw", nullptr, &s.m_saisyo_sw, 1},
        {"m_saigo_sw", nullptr, &s.m_saigo_sw, 1},
        {"m_drag_sw", nullptr, &s.m_drag_sw, 1},
        {"m_base_angle_mode", nullptr, &s.m_base_angle_mode, 0},
        {"m_base_angle_val", &s.m_base_angle_val, nullptr, 0},
        {"m_base_angle_snap_sw", nullptr, &s.m_base_angle_snap_sw, 0},
        {"m_base_angle_snap1", nullptr, &s.m_base_angle_snap1, 3},
        {"m_base_angle_snap2", nullptr, &s.m_base_angle_snap2, 3},
        {"m_naname_sw", nullptr, &s.m_naname_sw, 1},
    };
    for (int i = 0; i < 14; ++i) table[i] = rows[i];
    count = 14;
    return table;
}

void even_read_settings(EvenSettings& s)
{
    int count = 0;
    const plugkit::Setting* table = even_settings_table(s, count);
    for (int i = 0; i < count; ++i)
        plugkit::set_setting(table[i], plugkit::read_number(table[i].key, table[i].fallback));
    auto held = [](int32_t& v, int low, int high, int fallback) {
        if (v < low || v > high) v = fallback;
    };
    held(s.m_group_mode, 0, 3, 3);
    held(s.m_group_num, 1, 32000, 1);
    held(s.m_base_angle_mode, 0, 2, 0);
    held(s.m_base_angle_snap1, 0, 12, 3);
    held(s.m_base_angle_snap2, 0, 12, 3);
    if (s.m_divide_num < 2) s.m_divide_num = 2;
    if (!(s.m_divide_dist >= 0) || !std::isfinite(s.m_divide_dist)) s.m_divide_dist = 200;
    if (!std::isfinite(s.m_base_angle_val)) s.m_base_angle_val = 0;
}

void even_write_settings(EvenSettings& s)
{
    int count = 0;
    const plugkit::Setting* table = even_settings_table(s, count);
    for (int i = 0; i < count; ++i) plugkit::write_number(table[i].key, plugkit::setting_value(table[i]));
}

// The icon of a snap mode from the host's snap-mode strip, one row high at
// the column of row 10.
void even_snap_picture(int column, int mode)
{
    Xval* x = plugkit::xv();
    const FloatBar* strip = x->snap_bar;
    const FloatBar* bar = x->panel_bar;
    if (strip != nullptr && strip->image_dc != nullptr && bar != nullptr && bar->image_dc != nullptr) {
        const int h = plugkit::panel_row_height();
        plugkit::host<&Xproc::stretch_blit>(bar->image_dc, column * plugkit::panel_cell_width(), kEvenSnapRow * h, h, h,
                                            strip->image_dc, strip->page_width * mode + 2, 2, 16, 16, 0x00CC0020);
    }
}

void even_build_panel(EvenSettings& s)
{
    using plugkit::add_control;
    plugkit::panel_open(kEvenRows, kEvenColumns);
    plugkit::panel_columns() = kEvenColumns;
    const double cw = plugkit::panel_cell_width(), rh = plugkit::panel_row_height();
    constexpr int kHeading = 98;
    plugkit::host<&Xproc::panel_add_selection_modes>(0);
    add_control(1, 0, kEvenColumns - 1, plugkit::kPushButton, kHeading,
                "\x90}\x8C`\x8B\xCF\x93\x99\x94z\x92u" /* 図形均等配置 */, 0, 0, 0, 0, nullptr, nullptr, 0);
    add_control(2, 0, 1, plugkit::kOptionButton, 0, "", 0, 0, 0, 0, &s.m_divide_sw, nullptr, 0);
    plugkit::add_int_row(2, "\x94z \x92u \x90\x94" /* 配 置 数 */, 1, nullptr, 0, 0, &s.m_divide_num, nullptr, 2,
                         2147483647.0, 10, 2, plugkit::kPlainNumber, 2, 21, 0);
    add_control(2, 22, 29, plugkit::kPushButton, kHeading, "\x97\xBC\x92[\x8A\xDC\x82\xDE" /* 両端含む */, 0, 0, 0, 0,
                nullptr, nullptr, 0, 22 * cw, 2.05 * rh, 0.9 * 8 * cw, 0.9 * rh);
    add_control(3, 0, 1, plugkit::kOptionButton, 0, "", 1, 0, 0, 0, &s.m_divide_sw, nullptr, 0);
    plugkit::add_real_row(3, "\x94z\x92u\x8A\xD4\x8Au" /* 配置間隔 */, 1, nullptr, 0, 0, &s.m_divide_dist, nullptr, 0,
                          plugkit::kLargest, 10, 0, plugkit::kLength, 2, 21, 0, false);
    add_control(4, 0, 9, plugkit::kPushButton, kHeading, "\x94z\x92u\x82\xCC\x97L\x96\xB3" /* 配置の有無 */, 0, 0, 0, 0,
                nullptr, nullptr, 0);
    add_control(4, 10, 19, plugkit::kCheckBox, 1, "\x8D\xC5\x8F\x89\x82\xCC\x88\xCA\x92u" /* 最初の位置 */, 0, 0, 0, 1,
                &s.m_saisyo_sw, nullptr, 0);
    add_control(4, 20, 29, plugkit::kCheckBox, 1, "\x8D\xC5\x8C\xE3\x82\xCC\x88\xCA\x92u" /* 最後の位置 */, 0, 0, 0, 1,
                &s.m_saigo_sw, nullptr, 0);
    plugkit::host<&Xproc::panel_add_group_field>(5, &s.m_group_num, &s.m_group_mode, 4, 0, 19, 0);
    add_control(6, 0, 11, plugkit::kCheckBox, 1, "\x83h\x83\x89\x83" "b\x83O" /* ドラッグ */, 0, 0, 0, 1, &s.m_drag_sw,
                nullptr, 0);
    add_control(7, 0, kEvenColumns - 1, plugkit::kPushButton, kHeading,
                "\x83x\x81[\x83X\x8Ap\x93x\x8Ew\x92\xE8" /* ベース角度指定 */, 0, 0, 0, 0, nullptr, nullptr, 0);
    add_control(8, 0, 11, plugkit::kOptionButton, 0, "\x8Ap\x93x\x82O" /* 角度０ */, 0, 0, 0, 0, &s.m_base_angle_mode,
                nullptr, 0);
    add_control(9, 0, 1, plugkit::kOptionButton, 0, "", 1, 0, 0, 0, &s.m_base_angle_mode, nullptr, 0);
    plugkit::add_real_row(9, "\x81@" /* 　 */, 1, nullptr, 0, 0, &s.m_base_angle_val, nullptr, -plugkit::kLargest,
                          plugkit::kLargest, 15, 0, plugkit::kAngle, 2, 11, kEvenAngleKey, true);
    add_control(10, 0, 5, plugkit::kOptionButton, 0, "\x90}\x96\xCA" /* 図面 */, 2, 0, 0, 0, &s.m_base_angle_mode,
                nullptr, 0);
    add_control(10, 6, 7, plugkit::kCheckBox, 1, "", 0, 0, 0, 1, &s.m_base_angle_snap_sw, nullptr, 0);
    add_control(10, 8, 9, plugkit::kPushButton, 99, nullptr, 0, 0, 0, 0, nullptr, nullptr, kEvenSnap1Key);
    add_control(10, 10, 11, plugkit::kPushButton, 99, nullptr, 0, 0, 0, 0, nullptr, nullptr, kEvenSnap2Key);
    add_control(11, 0, kEvenColumns - 1, plugkit::kPushButton, kHeading,
                "\x89\xF1\x93]\x8Ap\x93x\x8Ew\x92\xE8" /* 回転角度指定 */, 0, 0, 0, 0, nullptr, nullptr, 0);
    add_control(12, 0, 17, plugkit::kOptionButton, 0, "\x82\xC8\x82\xB5" /* なし */, 0, 0, 0, 0, &s.m_naname_sw,
                nullptr, 0);
    add_control(13, 0, 17, plugkit::kOptionButton, 0,
                "\x94z\x92u\x8Ap\x93x\x82\xC9\x8D\x87\x82\xED\x82\xB9\x82\xE9" /* 配置角度に合わせる */, 1, 0, 0, 0,
                &s.m_naname_sw, nullptr, 0);
    plugkit::panel_show();
    even_snap_picture(8, s.m_base_angle_snap1);
    even_snap_picture(10, s.m_base_angle_snap2);
    plugkit::host<&Xproc::panel_refresh_row>(kEvenSnapRow);
}

// One panel cycle: true for a left click outside the panel.
bool even_panel_cycle(EvenSettings& s)
{
    plugkit::undo_checkpoint();
    even_build_panel(s);
    for (;;) {
        plugkit::host<&Xproc::prompt_wait_confirm>(static_cast<const char*>(nullptr));
        if (plugkit::host<&Xproc::panel_poll>() != 1) break;
        const int key = plugkit::panel_key();
        if (key != kEvenSnap1Key && key != kEvenSnap2Key) continue;
        int32_t& mode = key == kEvenSnap1Key ? s.m_base_angle_snap1 : s.m_base_angle_snap2;
        const plugkit::Point c = plugkit::cursor_point();
        const int chosen = plugkit::host<&Xproc::snap_mode_pick>(static_cast<int>(c.x) + 1, static_cast<int>(c.y) + 1,
                                                                 mode);
        if (chosen >= 0 && chosen <= 12) mode = chosen;
        even_snap_picture(key == kEvenSnap1Key ? 8 : 10, mode);
        plugkit::host<&Xproc::panel_refresh_row>(kEvenSnapRow);
    }
    plugkit::panel_close();
    return plugkit::input_result() == 1;
}

// A point with the snap mode of a base-angle point when asked for.
bool even_angle_point(const EvenSettings& s, const char* prompt, int snap, int pen, int rubber)
{
    Xval* x = plugkit::xv();
    const int32_t kept = x->snap_mode;
    const bool own_snap = s.m_base_angle_snap_sw == 1;
    if (own_snap) {
        x->snap_mode = snap;
        plugkit::host<&Xproc::infosheet_show>();
    }
    plugkit::rubber_style() = 1;
    const bool left = plugkit::ask_point(prompt, pen, rubber);
    if (own_snap) {
        x->snap_mode = kept;
        plugkit::host<&Xproc::infosheet_show>();
    }
    return left;
}

// The first and the second point of the base angle from the drawing;
// false for the right button.
bool even_angle_first(const EvenSettings& s, plugkit::Point& p1)
{
    if (!even_angle_point(s, kEvenAngle1Prompt, s.m_base_angle_snap1, 1, plugkit::kNoRubber)) return false;
    p1 = plugkit::input_point();
    return true;
}

bool even_angle_second(const EvenSettings& s, plugkit::Point p1, double& angle)
{
    plugkit::set_input_point(p1);
    plugkit::base_point_from_click();
    plugkit::host<&Xproc::base_point_to_screen>();
    if (!even_angle_point(s, kEvenAngle2Prompt, s.m_base_angle_snap2, 2, plugkit::kRubberFromBase)) return false;
    const plugkit::Point p2 = plugkit::input_point();
    angle = even_line_angle(p1.x, p1.y, p2.x, p2.y);
    return true;
}

// The figure run and its copies.
struct EvenBlock {
    int first = 0, end = 0;  // separator and end marker of the figure
    int u = 0;               // where the next copy goes
    int length() const { return end - first; }
};

// A copy of the figure at u behind the list's end (its own end marker
// last); false when the drawing could not take it.
bool even_copy_at_u(const EvenBlock& b)
{
    ZumenRecord* z = plugkit::drawing();
    plugkit::put_end_marker(b.end);
    const int ok = plugkit::host<&Xproc::xtov_gntrn>(z, b.first + 1, b.end, b.u);
    plugkit::set_marker(b.end, 0);
    return ok != 0;
}

// The working copy hidden behind the list's end marker at u - 1.
void even_working_copy(const EvenBlock& b)
{
    even_copy_at_u(b);
    plugkit::put_end_marker(b.u - 1);
}

void even_move(int at, double dx, double dy)
{
    plugkit::host<&Xproc::xtov_gdxdy>(plugkit::drawing(), at, dx, dy);
}

// A value typed in the message line over the shown one; false for the
// right button.
bool even_typed(const char* label, double shown, int kind, double& value)
{
    plugkit::copy_whole_characters(plugkit::prompt_second_line(), sizeof(Xval::prompt_text2), label);
    char* text = plugkit::host<&Xproc::host_format_number>(shown, 1);
    plugkit::set_prompt(text != nullptr ? text : "");
    if (text != nullptr) plugkit::host<&Xproc::host_string_free>(static_cast<void*>(text));
    plugkit::value_input_kind() = kind;
    plugkit::input_result() = 0;
    plugkit::host<&Xproc::input_value_in_message_line>(-1, -1, -1, -1);
    plugkit::prompt_second_line()[0] = '\0';
    if (plugkit::input_result() != 1) return false;
    value = plugkit::typed_value();
    return true;
}

// The number of positions: false for the right button.  A count the
// drawing cannot hold is refused like a value below the least.
bool even_count(EvenSettings& s, const EvenBlock& b, double distance, int& n)
{
    const bool first_on = s.m_saisyo_sw == 1, last_on = s.m_saigo_sw == 1;
    const double room = std::floor((kEvenMostSlots - b.u) / std::max(1, b.length()));
    for (;;) {
        double v = 0;
        EvenCount got = EvenCount::too_small;
        if (s.m_divide_sw == 0) {
            if (!even_typed(kEvenCountLabel, s.m_divide_num, 1, v)) return false;
            got = even_count_by_number(v, first_on, last_on, room, n);
            if (got == EvenCount::ok) s.m_divide_num = n;
        } else {
            if (!even_typed(kEvenIntervalLabel, s.m_divide_dist, 2, v)) return false;
            if (v >= 0 && std::isfinite(v)) s.m_divide_dist = v;
            got = even_count_by_interval(distance, plugkit::unit_factor(), v, first_on, last_on, room, n);
        }
        if (got == EvenCount::ok) return true;
        plugkit::warning_sound();
    }
}

bool even_in_range(double v) { return v >= -2147483648.0 && v <= 2147483647.0; }

// The copies of one placement from (xs, ys) to (xe, ye).
void even_place(const EvenSettings& s, EvenBlock& b, plugkit::Point base, plugkit::Point start, plugkit::Point end,
                int n, double base_angle)
{
    ZumenRecord* z = plugkit::drawing();
    const double turn = even_line_angle(start.x, start.y, end.x, end.y) - base_angle;
    const bool first_on = s.m_saisyo_sw == 1, last_on = s.m_saigo_sw == 1;
    for (int i = 0; i < n; ++i) {
        if (!even_position_placed(i, n, first_on, last_on)) continue;
        double px = 0, py = 0;
        even_position(start.x, start.y, end.x, end.y, n, i, px, py);
        if (!even_in_range(px) || !even_in_range(py)) continue;
        if (!even_copy_at_u(b)) {
            plugkit::warning_sound();
            break;
        }
        if (s.m_naname_sw == 1) plugkit::host<&Xproc::xtov_grota>(z, b.u, base.x, base.y, turn);
        switch (s.m_group_mode) {
        case 1: plugkit::host<&Xproc::change_primitive_bytes>(2, 3, 0, s.m_group_num, b.u); break;
        case 2: {
            const int free_group = plugkit::host<&Xproc::find_free_group>(s.m_group_num);
            if (free_group > 0) plugkit::host<&Xproc::change_primitive_bytes>(2, 3, 0, free_group, b.u);
            break;
        }
        default: break;
        }
        even_move(b.u, px - base.x, py - base.y);
        plugkit::set_marker(b.u - 1, 0);
        // New numbers are given to the groups of the list's range from u,
        // so the copy joins the list first.
        if (s.m_group_mode == 3) plugkit::host<&Xproc::host_renumber_new_groups>(b.u);
        plugkit::draw_from(b.u, 3);
        b.u += b.length();
        if ((plugkit::host<&Xproc::get_modifier_keys>() & kEvenEscBit) != 0) break;
    }
    plugkit::modified() = 1;
}

// The start and end points and the copies, again and again with the same
// figure and base point; returns at the right button on the start point.
void even_placement_loop(EvenSettings& s, EvenBlock& b, plugkit::Point base, double base_angle)
{
    EvenRun& r = even_run();
    r.base_angle = base_angle;
    r.turned = s.m_naname_sw == 1;
    const bool first_on = s.m_saisyo_sw == 1;
    const bool drawn_first = first_on && s.m_naname_sw == 0;
    for (;;) {
        even_working_copy(b);
        // The start point, the figure following the cursor.
        int rubber = plugkit::kNoRubber;
        if (s.m_drag_sw == 1) {
            plugkit::set_drag_transform(base.x, base.y, 1, 1, -base_angle);
            plugkit::set_drag_base_point(base);
            plugkit::drag_first_primitive() = b.u;
            rubber = plugkit::kRubberDragBlock;
        }
        plugkit::rubber_style() = 1;
        if (!plugkit::ask_point(kEvenStartPrompt, 1, rubber)) return;
        const plugkit::Point start = plugkit::input_point();
        plugkit::base_point_from_click();
        even_copy_at_u(b);
        even_move(b.u, start.x - base.x, start.y - base.y);
        if (first_on) {
            plugkit::set_marker(b.u - 1, 0);
            if (s.m_naname_sw == 0) plugkit::draw_from(b.u, 3);
        }
        r.start_x = start.x;
        r.start_y = start.y;
        r.shown_x = start.x;
        r.shown_y = start.y;
        for (;;) {
            r.copy = s.m_drag_sw == 1 ? b.u : -1;
            plugkit::rubber_style() = 1;
            const bool left =
                plugkit::ask_point(kEvenEndPrompt, 1, s.m_drag_sw == 1 ? plugkit::kRubberOwn : plugkit::kRubberFromBase);
            r.copy = -1;
            if (!left) {
                if (first_on) {
                    plugkit::put_end_marker(b.u - 1);
                    if (drawn_first) plugkit::draw_from(b.u, 2);
                }
                break;
            }
            plugkit::Point end = plugkit::input_point();
            if (plugkit::input_shift() == 1) even_shift_hold(start.x, start.y, end.x, end.y);
            const double distance = std::hypot(end.x - start.x, end.y - start.y);
            if (distance < 1) {
                plugkit::warning_sound();
                continue;
            }
            plugkit::set_input_point(end);
            plugkit::base_point_from_click();
            int n = 0;
            if (!even_count(s, b, distance, n)) continue;
            if (first_on) {
                plugkit::put_end_marker(b.u - 1);
                if (drawn_first) plugkit::draw_from(b.u, 2);
            }
            even_place(s, b, base, start, end, n, base_angle);
            break;
        }
    }
}

// The figure loop: selections, their base angle and base point; returns
// to the panel at the right button on the selection.
void even_figure_loop(EvenSettings& s)
{
    for (;;) {
        plugkit::set_prompt(kEvenFigureWord);
        if (!plugkit::select_run(kEvenFigureWord)) return;
        if (plugkit::run_end() - plugkit::run_start() < 2) {
            plugkit::join_run();
            plugkit::warning_sound();
            return;
        }
        plugkit::join_run();
        EvenBlock b;
        b.first = plugkit::run_start();
        b.end = plugkit::run_end();
        b.u = b.end + 1;
        plugkit::Point base = plugkit::input_point();
        // The base angle, then the base point; the right button on the
        // base point goes back to the second base-angle point (from the
        // drawing) or to the figure.
        const bool from_drawing = s.m_base_angle_mode == 2;
        plugkit::Point p1;
        bool ask_first = true;
        for (;;) {
            double base_angle = s.m_base_angle_mode == 1 ? s.m_base_angle_val : 0;
            if (from_drawing) {
                if (ask_first && !even_angle_first(s, p1)) break;
                if (!even_angle_second(s, p1, base_angle)) {
                    ask_first = true;
                    continue;
                }
            }
            for (;;) {
                plugkit::set_input_point(base);
                plugkit::base_point_from_click();
                if (!plugkit::ask_point(kEvenBasePrompt, 1, plugkit::kNoRubber)) break;
                base = plugkit::input_point();
                plugkit::base_point_from_click();
                even_placement_loop(s, b, base, base_angle);
            }
            if (!from_drawing) break;
            ask_first = false;
        }
    }
}

}  // namespace

void even_placement()
{
    if (plugkit::xv() == nullptr || plugkit::drawing() == nullptr) return;
    EvenSettings s;
    even_read_settings(s);
    while (even_panel_cycle(s)) even_figure_loop(s);
    even_run().copy = -1;
    even_write_settings(s);
}

}  // namespace chamfill
