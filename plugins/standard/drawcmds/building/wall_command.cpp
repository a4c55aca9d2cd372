/*
 * Draws walls as pairs of parallel face lines on either side of an axis entered point by point,
 * using the settings of a panel. Each cycle runs the panel and then wall_loop, which takes an
 * axis, builds its faces and asks for the next until the input ends. The axis segments wait as
 * temporary lines in the drawing's own list, just past a held slot at r.base, and the faces are
 * computed from them. A search at a wall end leaves the line it took in r.met, which cut_open has
 * to read before the next search clears it.
 */
#include "plugins/standard/drawcmds/building/wall_command.h"

#include <cmath>
#include <cstdio>

#include "main/host/table/float_bar_record.h"
#include "plugins/standard/common/host_steps.h"
#include "plugins/standard/common/inputs.h"
#include "plugins/standard/common/panel.h"
#include "plugins/standard/common/prompts.h"
#include "plugins/standard/common/settings.h"
#include "plugins/standard/drawcmds/building/arch_output.h"

namespace drawcmds {

namespace {

using stdcmd::Point;

constexpr int kAxisType = 0x200;    // a line on layer 0
constexpr int kAxisWord2 = 0x701;   // colour 7, line style 1
constexpr int kHeldSlot = 0xFFFE;   // neither live nor free
[[maybe_unused]] constexpr int kEndMarker = 0xFFFF;

// The keys ending in Rows are shared by a group of controls, so that one check box can enable or
// disable the whole group; the others tell panel_loop which control was used.
constexpr int kKeyGap = 100, kKeyGapRows = 101, kKeyClose = 105, kKeyFinish = 110, kKeyFinishRows = 111;
constexpr int kKeyExtend = 121, kKeyHalf = 200, kKeySnapPicture = 300;

const char* const kNameSingle = "\x83_\x83u\x83\x8B\x90\xFC";     // ダブル線
const char* const kNameContinuous = "\x95\xC7\x98" "A\x91\xB1";   // 壁連続
const char* const kFirstPoint = "%s \x8AJ\x8En\x93_";             // %s 開始点
const char* const kNextPoint = "%s \x8FI\x93_";                   // %s 終点
const char* const kWhichSide = "\x82\xC7\x82\xC1\x82\xBF\x91\xA4\x82\xD6";  // どっち側へ

struct Face {
    Point s, e;
};
// Both faces run the same way as the axis, s at its start and e at its end. Face A is the one on
// the side of the normal used in faces_of, and an offset with side 1 moves the wall toward it.
struct FaceSet {
    Face a, b;
};

// The line a clean-up search took at one end of the wall.
struct Met {
    int index = -1;
    Segment line;
    Attributes attr;
    bool locked = false;
    Point p, q;  // its crossings with faces A and B
};

// The panel controls and the settings table hold addresses inside s, so a run must not be moved or
// copied elsewhere while the panel is open. The single global run satisfies this.
struct WallCommandRun {
    WallSettings s;
    int panel_x = 0, panel_y = 0;
    int base = 0;          // B
    int segments = 0;
    // 1 shifts the wall toward face A, -1 toward face B, and 0 leaves it centred on the axis even
    // when an offset is set.
    int side = 0;
    double off = 0;
    int group = 0;
    // Index 0 holds the wall faces, index 1 the finish faces; the second is filled only when
    // finish_faces_on holds.
    FaceSet faces[2];
    Met met;
    Widget* end_button = nullptr;
    int kept_snap = 0;
    bool snap_switched = false;
};
WallCommandRun g_wall_command_run;

// Loading and saving share this table, so the two cannot disagree on a key. Each row binds either
// a double or an int32_t and leaves the other pointer null. A new row also needs the size of 20
// raised here, in the copy loop and in both callers.
void wall_command_settings_table(WallSettings& s, stdcmd::Setting (&t)[20])
{
    const stdcmd::Setting all[20] = {
        {"C58AT", &s.thickness, nullptr, 100},
        {"C58HD", &s.offset, nullptr, 0},
        {"renzoku_sw", nullptr, &s.continuous, 0},
        {"C58HS", nullptr, &s.offset_on, 0},
        {"houraku_syori", nullptr, &s.cleanup, 0},
        {"m58_tyokkou_yuusen_sw", nullptr, &s.square_first, 0},
        {"m58_second_snap_sw", nullptr, &s.second_snap_on, 0},
        {"m58_second_snap_code", nullptr, &s.second_snap, 0},
        {"hanare_sw", nullptr, &s.gap_on, 0},
        {"hanare_type", nullptr, &s.gap_square, 0},
        {"hanare_kyori", &s.gap, nullptr, 0},
        {"husagi_sw", nullptr, &s.close_ends, 0},
        {"siage_sw", nullptr, &s.finish_on, 0},
        {"siage_dist", &s.finish, nullptr, 32},
        {"siage_layer_sw", nullptr, &s.finish_layer_on, 0},
        {"siage_layer_num", nullptr, &s.finish_layer, 101},
        {"siage_color_sw", nullptr, &s.finish_colour_on, 0},
        {"siage_color_num", nullptr, &s.finish_colour, 2},
        {"extend_sw", nullptr, &s.extended, 0},
        {"chg_group_sw", nullptr, &s.new_group, 0},
    };
    for (int i = 0; i < 20; ++i) t[i] = all[i];
}

void wall_command_load(WallCommandRun& r)
{
    stdcmd::Setting t[20];
    wall_command_settings_table(r.s, t);
    stdcmd::load_settings(t, 20, -1);
}

void wall_command_save(WallCommandRun& r)
{
    stdcmd::Setting t[20];
    wall_command_settings_table(r.s, t);
    stdcmd::save_settings(t, 20, -1);
}

// ---- the panel ----

HostDC wall_command_panel_dc()
{
    const FloatBar* bar = stdcmd::xv()->panel_bar;
    return bar != nullptr ? bar->image_dc : nullptr;
}

void draw_snap_picture(const WallCommandRun& r)
{
    const FloatBar* strip = stdcmd::xv()->snap_bar;
    const HostDC dc = wall_command_panel_dc();
    if (strip == nullptr || strip->image_dc == nullptr || dc == nullptr) return;
    // The picture is a 16 by 16 cell of the snap bar's image, scaled to a square one row high. The
    // cells lie page_width apart with a margin of 2, so a page_width of 20 and snap 2 read from x
    // 42.
    const int h = stdcmd::panel_row_height();
    stdcmd::host<&Xproc::stretch_blit>(dc, 22 * stdcmd::panel_cell_width(), 4 * h, h, h, strip->image_dc,
                                       strip->page_width * r.s.second_snap + 2, 2, 16, 16, 0x00CC0020);
    stdcmd::host<&Xproc::panel_refresh_row>(4);
}

void draw_divider(int row)
{
    const HostDC dc = wall_command_panel_dc();
    const FloatBar* bar = stdcmd::xv()->panel_bar;
    if (dc == nullptr || bar == nullptr) return;
    const double right = stdcmd::panel_columns() * stdcmd::panel_cell_width() - 4;
    // The two lines lie 2 pixels either side of the middle of the row. With rows 20 high, row 5
    // gives y 110 and lines at 108 and 112.
    const double y = std::lround(stdcmd::panel_row_height() * (row + 0.5));
    stdcmd::host<&Xproc::host_draw_line_or_box>(dc, 4.0, y - 2, right, y - 2, bar->submenu_big_shadow, "L", 0, 0);
    stdcmd::host<&Xproc::host_draw_line_or_box>(dc, 4.0, y + 2, right, y + 2, bar->submenu_big_light, "L", 0, 0);
    stdcmd::host<&Xproc::panel_refresh_row>(row);
}

void wall_command_build_panel(WallCommandRun& r)
{
    WallSettings& s = r.s;
    const double big = stdcmd::kLargest;
    // The row count depends on the extended setting, which is why toggling it closes the panel and
    // builds it anew rather than updating it in place.
    stdcmd::host<&Xproc::panel_begin>(s.extended == 1 ? 13 : 6, 24, r.panel_x, r.panel_y);
    const int columns = stdcmd::panel_columns() > 0 ? stdcmd::panel_columns() : 24;
    stdcmd::add_options(0, 0, 7, &s.continuous, 0, 0, {"\x92P\x91\xCC" /* 単体 */, "\x98" "A\x91\xB1" /* 連続 */});
    stdcmd::add_control(0, columns - 10, columns - 1, stdcmd::kCheckBox, 0, "\x92\xBC\x8C\xF0\x97" "D\x90\xE6" /* 直交優先 */,
                        0, 1, 0, 1, &s.square_first, nullptr, 0);
    stdcmd::add_real_row(1, "\x8C\xFA\x81@\x82\xB3" /* 厚　さ */, 1, nullptr, 0, 0, &s.thickness, &s.offset, 0, big, 10,
                         0, stdcmd::kLength, 0, 23, 0, false);
    stdcmd::add_real_row(2, "\x95\xCE\x90S" /* 偏心 */, 1, &s.offset_on, 0, 1, &s.offset, &s.thickness, -big, big, 10,
                         0, stdcmd::kLength, 0, 20, 0, true);
    stdcmd::add_control(2, 21, 23, stdcmd::kPushButton, 1, "1/2", -1, 1, 0, 0, &s.offset_on, nullptr, kKeyHalf);
    stdcmd::add_control(3, 0, 7, stdcmd::kStepper, 0, "\x95\xEF\x97\x8D\x8F\x88\x97\x9D" /* 包絡処理 */, 1, 1, 0, 2,
                        &s.cleanup, nullptr, 0);
    const char* const cleanup_labels[3] = {"\x82\xC8\x82\xB5" /* なし */, "\x82\xB7\x82\xE9" /* する */,
                                           "\x8E\xA9\x95\xAA\x82\xBE\x82\xAF" /* 自分だけ */};
    const int cleanup_columns[3][2] = {{8, 11}, {12, 15}, {16, 23}};
    for (int i = 0; i < 3; ++i)
        stdcmd::add_control(3, cleanup_columns[i][0], cleanup_columns[i][1], stdcmd::kOptionButton, 1,
                            cleanup_labels[i], i, 0, 0, 2, &s.cleanup, nullptr, 0);
    stdcmd::add_control(4, 0, 9, stdcmd::kCheckBox, 0, "\x83O\x83\x8B\x81[\x83v" /* グループ */, 0, 1, 0, 1,
                        &s.new_group, nullptr, 0);
    stdcmd::add_control(4, 12, 21, stdcmd::kCheckBox, 0, "2nd\xBD\xC5\xAF\xCC\xDF" /* 2ndｽﾅｯﾌﾟ */, 0, 1, 0, 1,
                        &s.second_snap_on, nullptr, 0);
    stdcmd::add_control(4, 22, 23, stdcmd::kPushButton, 99, nullptr, -1, 0, 0, 0, nullptr, nullptr, kKeySnapPicture);
    stdcmd::add_control(5, 0, 5, stdcmd::kCheckBox, 1, "\x8Ag\x92\xA3" /* 拡張 */, 0, 1, 0, 1, &s.extended, nullptr,
                        kKeyExtend);
    if (s.extended == 1) {
        stdcmd::add_control(6, 0, 11, stdcmd::kCheckBox, 0, "\x82\xD3\x82\xB3\x82\xAC\x8F\x88\x97\x9D" /* ふさぎ処理 */,
                            0, 1, 0, 1, &s.close_ends, nullptr, kKeyClose);
        stdcmd::add_control(7, 0, 11, stdcmd::kCheckBox, 0, "\x92[\x82\xA0\x82\xAB" /* 端あき */, 0, 1, 0, 1,
                            &s.gap_on, nullptr, kKeyGap);
        stdcmd::add_options(8, 0, 7, &s.gap_square, 0, kKeyGapRows,
                            {"\x8E\xB2\x90\xFC" /* 軸線 */, "\x96\xCA\x8A\xD4" /* 面間 */});
        stdcmd::add_real_row(8, "\x8B\x97\x97\xA3" /* 距離 */, 1, nullptr, 0, 0, &s.gap, nullptr, -big, big, 10, 0,
                             stdcmd::kLength, 8, 23, kKeyGapRows, true);
        stdcmd::add_control(10, 0, 7, stdcmd::kCheckBox, 0, "\x8E" "d\x8F\xE3\x82\xB0" /* 仕上げ */, 0, 1, 0, 1,
                            &s.finish_on, nullptr, kKeyFinish);
        stdcmd::add_real_row(10, "\x8C\xFA\x82\xB3" /* 厚さ */, 1, nullptr, 0, 0, &s.finish, nullptr, -big, big, 10, 0,
                             stdcmd::kLength, 8, 23, kKeyFinishRows, true);
        stdcmd::host<&Xproc::panel_add_layer_field>(11, &s.finish_layer, &s.finish_layer_on, 1, 2, 20, kKeyFinishRows);
        stdcmd::host<&Xproc::panel_add_color_field>(12, &s.finish_colour, &s.finish_colour_on, 1, 2, 20,
                                                    kKeyFinishRows);
    }
    draw_divider(5);
    if (s.extended == 1) draw_divider(9);
    draw_snap_picture(r);
    // The rows start out matching their check boxes; panel_loop repeats these calls when a box is
    // toggled.
    stdcmd::set_controls_enabled(s.gap_on, kKeyGapRows, 0);
    stdcmd::set_controls_enabled(s.finish_on, kKeyFinishRows, 0);
    stdcmd::panel_show();
}

// Runs the panel; false when the command ends (right button).  `rebuild`
// is set when "拡張" was toggled: the cycle starts again without saving.
bool panel_loop(WallCommandRun& r, bool& rebuild)
{
    rebuild = false;
    for (;;) {
        stdcmd::panel_wait_click();
        // A result of 1 means the panel took the click, so the loop goes on. Anything else falls
        // through and is judged as input to the command.
        if (stdcmd::host<&Xproc::panel_poll>() == 1) {
            switch (stdcmd::panel_key()) {
            case kKeyGap: stdcmd::set_controls_enabled(r.s.gap_on, kKeyGapRows, 2); break;
            case kKeyFinish: stdcmd::set_controls_enabled(r.s.finish_on, kKeyFinishRows, 2); break;
            case kKeyExtend:
                stdcmd::panel_close();
                rebuild = true;
                return true;
            case kKeyHalf:
                r.s.offset = r.s.thickness * 0.5;
                stdcmd::refresh_bound(&r.s.offset);
                break;
            case kKeySnapPicture: {
                const Point c = stdcmd::cursor_point();
                r.s.second_snap = stdcmd::host<&Xproc::snap_mode_pick>(static_cast<int>(c.x + 1),
                                                                       static_cast<int>(c.y + 1), r.s.second_snap);
                draw_snap_picture(r);
                break;
            }
            default: break;
            }
            continue;
        }
        // Only a left click is held back by a thickness that is not positive; the right button
        // still ends the command. Writing the test as a negated comparison refuses a NaN as well.
        if (stdcmd::input_result() == 1 && !(r.s.thickness > 0)) {
            stdcmd::warning_sound();
            continue;
        }
        break;
    }
    stdcmd::panel_close();
    // The settings are saved before the result is looked at, so values changed on the panel are
    // kept even when the right button ends the command.
    wall_command_save(r);
    return stdcmd::input_result() != 2;
}

// ---- the temporary axis ----

void write_axis_slot(int index, Point a, Point b)
{
    // The coordinates are rounded to whole stored units here, and line_at later reads them back
    // for the faces. A click at 10.6 is stored as 11, and the faces are measured from 11.
    ZumenRecord* z = stdcmd::drawing();
    z->slot_array[0][index] = kAxisType;
    z->slot_array[1][index] = 0;
    z->slot_array[2][index] = kAxisWord2;
    z->slot_array[3][index] = static_cast<int32_t>(std::lround(a.x));
    z->slot_array[4][index] = static_cast<int32_t>(std::lround(a.y));
    z->slot_array[5][index] = static_cast<int32_t>(std::lround(b.x));
    z->slot_array[6][index] = static_cast<int32_t>(std::lround(b.y));
}

void show_layer0() { stdcmd::drawing()->disp_layer[0] = 1; }

const char* axis_name(const WallCommandRun& r) { return r.s.continuous == 1 ? kNameContinuous : kNameSingle; }

void set_next_prompt(const WallCommandRun& r)
{
    if (r.s.continuous == 1)
        stdcmd::set_prompt(kNameContinuous);
    else
        stdcmd::set_prompt_with(kNextPoint, kNameSingle);
}

void restore_snap(WallCommandRun& r)
{
    // The flag makes this harmless to call on any exit path: without a switch, or after an earlier
    // restore, it leaves the snap mode alone.
    if (!r.snap_switched) return;
    stdcmd::host<&Xproc::snap_mode_set>(r.kept_snap);
    r.snap_switched = false;
}

void switch_snap(WallCommandRun& r)
{
    r.kept_snap = stdcmd::xv()->snap_mode;
    if (r.s.second_snap_on == 1) {
        stdcmd::host<&Xproc::snap_mode_set>(r.s.second_snap);
        r.snap_switched = true;
    }
}

bool ask_first_point(WallCommandRun& r)
{
    stdcmd::set_prompt_with(kFirstPoint, axis_name(r));
    stdcmd::input_kind() = 2;
    stdcmd::cursor_pen() = 1;
    stdcmd::rubber_mode() = 0;
    stdcmd::input_result() = 0;
    stdcmd::host<&Xproc::host_get_point>();
    // On failure the snap has not been switched yet, so callers only have the end button to clean
    // up.
    if (stdcmd::input_result() != 1) return false;
    stdcmd::base_point_from_click();
    // The second snap takes over only after the first point is in, and so applies to the points
    // that follow.
    switch_snap(r);
    return true;
}

void destroy_end_button(WallCommandRun& r)
{
    if (r.end_button != nullptr) stdcmd::host<&Xproc::widget_destroy>(r.end_button);
    r.end_button = nullptr;
}

// Steps back one segment (count > 1); returns the new count.
int step_back(WallCommandRun& r, int count)
{
    --count;
    const int slot = r.base + count;
    draw_primitive(slot, 2);
    stdcmd::put_end_marker(slot);
    // The segment is read back after its slot has become the end marker, which relies on the
    // marker leaving the coordinate words untouched. Its start becomes the base point again, so
    // the rubber band returns to the previous corner.
    const Segment seg = line_at(slot);
    stdcmd::set_input_point(seg.a);
    stdcmd::base_point_from_click();
    if (r.s.continuous == 1 && count == 1 && r.end_button != nullptr)
        stdcmd::host<&Xproc::widget_erase>(r.end_button);
    return count;
}

// The axis of one wall; returns the number of segments entered, or -1 when
// the right button ended the input at its first point.
int axis_input(WallCommandRun& r)
{
    r.end_button = stdcmd::host<&Xproc::widget_create_button>(static_cast<Widget*>(nullptr), 0,
                                                              static_cast<const char*>(nullptr), -990000, 0, 0, 0, -1,
                                                              -1);
    // The button stays hidden until there is a segment to finish on; it is drawn when the first
    // one is complete.
    if (r.end_button != nullptr) stdcmd::host<&Xproc::widget_erase>(r.end_button);
    r.base = stdcmd::end_index(0);
    if (r.base < 0) return -1;
    stdcmd::host<&Xproc::extend_max>(stdcmd::drawing(), r.base + 1);
    // The slot at base is a placeholder and the segments go to base + 1 onward. Keeping it lets
    // cleanup_search end the list at base for a moment without overwriting a segment.
    set_type_word(r.base, kHeldSlot);
    stdcmd::put_end_marker(r.base + 1);
    // count is the number of the segment being entered, one more than those stored. With three
    // segments in, count is 4 and the function returns 3.
    int count = 1;
    if (!ask_first_point(r)) {
        destroy_end_button(r);
        return -1;
    }
    for (;;) {
        set_next_prompt(r);
        stdcmd::input_kind() = 2;
        stdcmd::cursor_pen() = 1;
        stdcmd::rubber_mode() = stdcmd::kRubberFromBase;
        stdcmd::rubber_style() = 1;
        stdcmd::input_result() = 0;
        stdcmd::host<&Xproc::host_get_point>();
        if (stdcmd::input_result() != 1) {
            // With no segment entered there is nothing to step back over, so the first point is
            // asked again under the user's own snap mode.
            if (count == 1) {
                restore_snap(r);
                if (!ask_first_point(r)) {
                    destroy_end_button(r);
                    return -1;
                }
                continue;
            }
            if (stdcmd::input_result() != 2) {  // the wait ended without input
                destroy_end_button(r);
                restore_snap(r);
                return count - 1;
            }
            count = step_back(r, count);
            continue;
        }
        // The button is tested before the point is used, since a click on it also arrives as an
        // ordinary point and would otherwise add a segment running to the button.
        if (r.s.continuous == 1 && r.end_button != nullptr) {
            const Point c = stdcmd::cursor_point();
            if (stdcmd::host<&Xproc::widget_handle_click>(r.end_button, c.x, c.y, 0) == 1) {
                destroy_end_button(r);
                restore_snap(r);
                return count - 1;
            }
        }
        const Point p = stdcmd::input_point(), b = stdcmd::base_point();
        if (p.x == b.x && p.y == b.y) {
            stdcmd::warning_sound();
            continue;
        }
        const int k = count;
        stdcmd::host<&Xproc::extend_max>(stdcmd::drawing(), r.base + k + 1);
        // Room is needed for the segment at base + k and for the end marker after it, hence the
        // test on k + 1.
        if (r.base + k + 1 >= stdcmd::drawing()->mat) {
            stdcmd::warning_sound();
            continue;
        }
        // The marker goes in one slot further on before the old one is overwritten by the axis, so
        // the list has an end at every moment.
        stdcmd::put_end_marker(r.base + k + 1);
        show_layer0();
        write_axis_slot(r.base + k, b, p);
        stdcmd::base_point_from_click();
        // A single wall without an offset is built right after this point, so its axis is not
        // shown. With an offset it has to be visible while the side is asked.
        if (r.s.continuous == 1 || r.s.offset_on == 1) draw_primitive(r.base + k, 3);
        ++count;
        // The side is asked once, on the first segment, and holds for the whole chain. Stepping
        // back to the first point and entering that segment again brings count back to 2 and
        // repeats the question.
        if (r.s.offset_on == 1 && count == 2) {
            const Segment seg = line_at(r.base + 1);
            stdcmd::set_rubber_point(0, {std::trunc((seg.a.x + seg.b.x) / 2), std::trunc((seg.a.y + seg.b.y) / 2)});
            stdcmd::set_prompt(kWhichSide);
            stdcmd::rubber_mode() = stdcmd::kRubberFromPoint0;
            stdcmd::rubber_style() = 1;
            stdcmd::input_kind() = 4;
            stdcmd::cursor_pen() = 1;
            stdcmd::input_result() = 0;
            stdcmd::host<&Xproc::host_pick_primitive>();
            // Without a side the segment is withdrawn, and the loop asks for its end point again.
            if (stdcmd::input_result() != 1) {
                count = step_back(r, count);
                continue;
            }
            const Point q = stdcmd::input_point();
            // The cross product tells on which side of the axis the click lies. For an axis from
            // (0,0) to (100,0) and a click at (50,-20), c is -2000 and side becomes 1, the side of
            // face A. Values within 1 of zero count as on the axis and give no shift.
            const double c = (q.y - seg.a.y) * (seg.b.x - seg.a.x) - (q.x - seg.a.x) * (seg.b.y - seg.a.y);
            r.side = c < -1 ? 1 : c > 1 ? -1 : 0;
        }
        if (r.s.continuous != 1) {
            restore_snap(r);
            destroy_end_button(r);
            return count - 1;
        }
        if (count == 2 && r.end_button != nullptr) stdcmd::host<&Xproc::widget_draw>(r.end_button, 1);
    }
}

// ---- faces ----

bool finish_faces_on(const WallCommandRun& r) { return r.s.extended == 1 && r.s.finish_on == 1; }

// The finish is added to the whole thickness, so each finish face lies half of it further out: 150
// with a finish of 32 gives 182, or 91 from a centred axis instead of 75.
double set_thickness(const WallCommandRun& r, int set) { return set == 1 ? r.s.thickness + r.s.finish : r.s.thickness; }

// The settings are in millimetres and u converts them to stored units. With thickness 150, an
// offset of 75 toward side 1 and 10 mm to a unit, a is 15 and b is 0: face A lies 15 units out and
// face B on the axis.
FaceSet faces_of(const WallCommandRun& r, int k, double t)
{
    const Segment seg = line_at(r.base + k);
    const Point d = seg.b - seg.a;
    const double len = length(d);
    const double u = stdcmd::unit_factor();
    // Without a length there is no normal, and without a scale no distance, so both faces fall on
    // the axis itself.
    if (!(len > 0) || !(u > 0)) return {{seg.a, seg.b}, {seg.a, seg.b}};
    const Point n = {d.y / len, -d.x / len};
    const double a = (t / 2 + r.off) / u, b = (t / 2 - r.off) / u;
    return {{seg.a + n * a, seg.b + n * a}, {seg.a - n * b, seg.b - n * b}};
}

// Moves the point `from` toward `to` by `dist` stored units; false for a
// face of zero length.
bool move_along(Point& from, Point to, double dist)
{
    const Point d = to - from;
    const double len = length(d);
    if (!(len > 0)) return false;
    // The distance is not limited to the length: a negative one moves the point away from the
    // target, and one longer than the face carries it past.
    from = from + d * (dist / len);
    return true;
}

// The gap at one end; `at_start` picks the ends moved.
void apply_gap(WallCommandRun& r, FaceSet& f, bool at_start, bool square)
{
    const double u = stdcmd::unit_factor();
    if (!(u > 0)) return;
    const double g = r.s.gap / u;
    Point& sa = at_start ? f.a.s : f.a.e;
    Point& sb = at_start ? f.b.s : f.b.e;
    const Point ea = at_start ? f.a.e : f.a.s;
    const Point eb = at_start ? f.b.e : f.b.s;
    // This way each end slides along its own face by the gap itself, whatever the slant of the
    // wall end.
    if (!square) {
        if (!move_along(sa, ea, g)) {
            stdcmd::warning_sound();
            return;
        }
        if (!move_along(sb, eb, g)) stdcmd::warning_sound();
        return;
    }
    if (!(length(ea - sa) > 0) || !(length(eb - sb) > 0)) {
        stdcmd::warning_sound();
        return;
    }
    const double to_rad = stdcmd::pi_value() / 180.0;
    const Point d1 = sb - sa, d2 = ea - sa, d3 = sa - sb, d4 = eb - sb;
    const double alpha = stdcmd::vector_angle(d1.x, -d1.y) * to_rad, beta = stdcmd::vector_angle(d2.x, -d2.y) * to_rad;
    const double alpha2 = stdcmd::vector_angle(d3.x, -d3.y) * to_rad, beta2 = stdcmd::vector_angle(d4.x, -d4.y) * to_rad;
    // These are the sines of the angles between the wall end and each face. Dividing the gap by
    // them makes it a distance measured square to the end line: a gap of 10 against an end at 45
    // degrees moves each point about 14.1 along its face.
    const double sin1 = std::fabs(std::sin(alpha - beta)), sin2 = std::fabs(std::sin(alpha2 - beta2));
    if (!(sin1 > 0) || !(sin2 > 0)) {
        stdcmd::warning_sound();
        return;
    }
    // Both new points are computed before either is stored, because each angle was taken from the
    // two old ends.
    const Point na = sa + d2 * (g / sin1 / length(d2));
    const Point nb = sb + d4 * (g / sin2 / length(d4));
    sa = na;
    sb = nb;
}

// The clean-up search at one end of a face set; moves the faces' ends onto
// the line it takes and keeps that line in r.met.
void cleanup_search(WallCommandRun& r, FaceSet& f, bool at_start)
{
    // Clearing first means that every early return below leaves index at -1, which cut_open takes
    // as nothing to cut.
    r.met = Met{};
    const Point m = at_start ? (f.a.s + f.b.s) * 0.5 : (f.a.e + f.b.e) * 0.5;
    const Point m2 = at_start ? (f.a.e + f.b.e) * 0.5 : (f.a.s + f.b.s) * 0.5;
    // Ends this close together give no usable direction for the wall, and the angle test below
    // depends on one.
    if (std::fabs(m2.x - m.x) < 0.1 && std::fabs(m2.y - m.y) < 0.1) return;
    const double u = stdcmd::unit_factor();
    if (!(u > 0)) return;
    const double t = finish_faces_on(r) && r.s.finish > 0 ? r.s.thickness + r.s.finish : r.s.thickness;
    const double reach = t / u;
    // Ending the list at base for the search hides the axis segments behind it. The held word must
    // go back before any return, or the list would stay cut off there.
    stdcmd::put_end_marker(r.base);
    int indexes[5] = {-1, -1, -1, -1, -1};
    double distances[5] = {};
    const int found = lines_near(m, reach * 0.5, 5, indexes, distances);
    set_type_word(r.base, kHeldSlot);
    if (found <= 0) return;
    const double w0 = std::atan2(m2.y - m.y, m2.x - m.x) * 180 / stdcmd::pi_value();
    int best = -1;
    double best_key = 0;
    for (int i = 0; i < found; ++i) {
        const Segment l = line_at(indexes[i]);
        // The key is how far the line is from square to the wall, in degrees: 0 is square and 90
        // parallel. A wall at 0 and a line at 30 degrees give 60. A line of no length keeps 90 and
        // is refused.
        double key = 90;
        if (l.b.x - l.a.x != 0 || l.b.y - l.a.y != 0) {
            double w = std::atan2(l.b.y - l.a.y, l.b.x - l.a.x) * 180 / stdcmd::pi_value() - w0;
            while (w < 0) w += 180;
            while (w > 180) w -= 180;
            key = std::fabs(w - 90);
        }
        // With square_first the squarest candidate wins, and the first found wins a tie. Otherwise
        // the first candidate in search order with a key under 80, that is more than 10 degrees
        // off the wall's direction, is taken.
        if (r.s.square_first == 1) {
            if (best < 0 || key < best_key) best = i, best_key = key;
        } else if (key < 80) {
            best = i, best_key = key;
            break;
        }
    }
    if (best < 0 || !(best_key < 80)) return;
    Met met;
    met.index = indexes[best];
    met.line = line_at(met.index);
    met.attr = attributes_of(met.index);
    ZumenRecord* z = stdcmd::drawing();
    // A line on a locked layer still stops the faces; the flag only keeps cut_open from splitting
    // it. The range test guards the index into lock_layer.
    met.locked = met.attr.layer >= 0 && met.attr.layer < 256 && z->lock_layer[met.attr.layer] == 1;
    // Both crossings are needed before either face is moved, so a failure leaves the wall end as
    // it was and r.met empty.
    if (!cross_lines(met.line.a, met.line.b, f.a.s, f.a.e, met.p) ||
        !cross_lines(met.line.a, met.line.b, f.b.s, f.b.e, met.q))
        return;
    (at_start ? f.a.s : f.a.e) = met.p;
    (at_start ? f.b.s : f.b.e) = met.q;
    r.met = met;
}

// Mode 1 ignores the gap, since the faces are to join the line they meet. Mode 2 moves them to
// that line first and then applies the gap from there. Without clean-up the gap is always measured
// along the faces.
void end_treatment(WallCommandRun& r, int set, FaceSet& f, bool at_start)
{
    const bool gap = r.s.extended == 1 && r.s.gap_on == 1;
    switch (r.s.cleanup) {
    case 1: cleanup_search(r, f, at_start); break;
    case 2:
        cleanup_search(r, f, at_start);
        if (gap) apply_gap(r, f, at_start, r.s.gap_square == 1);
        break;
    default:
        if (gap) apply_gap(r, f, at_start, false);
        break;
    }
    (void)set;
}

void write_faces(WallCommandRun& r, int set, int axis_slot)
{
    // The two sets share one axis segment, and set 0 is written last, so its slot is freed only
    // then. By that time the segment is not read again, as its faces are already held in r.faces.
    if (set == 0 && r.s.continuous == 1) {
        draw_primitive(axis_slot, 2);
        set_type_word(axis_slot, 0);
    }
    Attributes a = active_attributes();
    if (set == 1 && r.s.finish_layer_on != 0) a.layer = r.s.finish_layer;
    if (set == 1 && r.s.finish_colour_on != 0) a.colour = r.s.finish_colour;
    a.group = r.group;
    const FaceSet& f = r.faces[set];
    if (add_line(-r.base, f.a.s, f.a.e, a) >= 0) draw_primitive(stdcmd::last_primitive(), 3);
    if (add_line(-r.base, f.b.s, f.b.e, a) >= 0) draw_primitive(stdcmd::last_primitive(), 3);
}

void closing_line(WallCommandRun& r, bool at_start)
{
    // In clean-up mode 1 the ends are left open, because the wall is meant to run into the line it
    // meets.
    if (!(r.s.extended == 1 && r.s.close_ends == 1 && r.s.cleanup != 1)) return;
    // The end is closed between the outer faces: the finish set when there is a finish of zero or
    // more, otherwise the wall set, which a negative finish leaves outermost.
    const FaceSet& f = r.faces[r.s.finish_on == 1 && r.s.finish >= 0 && finish_faces_on(r) ? 1 : 0];
    Attributes a = active_attributes();
    a.group = r.group;
    if (add_line(-r.base, at_start ? f.a.s : f.a.e, at_start ? f.b.s : f.b.e, a) >= 0)
        draw_primitive(stdcmd::last_primitive(), 3);
}

void cut_open(WallCommandRun& r)
{
    const Met m = r.met;
    if (m.index < 0 || m.locked) return;
    ZumenRecord* z = stdcmd::drawing();
    draw_primitive(m.index, 2);
    // The type word is kept so that the line can be put back if a crossing cannot be stored.
    const int saved = z->slot_array[0][m.index] & 0xFFFF;
    set_type_word(m.index, 0);
    Point p = m.p, q = m.q;
    const Point s = m.line.a;
    // p has to be the crossing nearer the line's start. On a line from y 0 to 100 crossed at 60
    // and 40 the points are swapped, and the pieces run from 0 to 40 and from 60 to 100.
    if ((p.x - s.x) * (p.x - s.x) + (p.y - s.y) * (p.y - s.y) > (q.x - s.x) * (q.x - s.x) + (q.y - s.y) * (q.y - s.y))
        std::swap(p, q);
    if (!storable(p) || !storable(q)) {
        set_type_word(m.index, saved);
        draw_primitive(m.index, 3);
        return;
    }
    if (add_line(-r.base, m.line.a, p, m.attr) >= 0) draw_primitive(stdcmd::last_primitive(), 3);
    if (add_line(-r.base, q, m.line.b, m.attr) >= 0) draw_primitive(stdcmd::last_primitive(), 3);
}

// Joins segment k - 1 to segment k where their matching faces cross. For a 10 unit wall along
// (0,0), (100,0), (100,100), face A turns at (105,-5) and face B at (95,5).
void corner(WallCommandRun& r, int set, int k)
{
    FaceSet& f = r.faces[set];
    const FaceSet nf = faces_of(r, k, set_thickness(r, set));
    const Point da = f.a.e - f.a.s, dn = nf.a.e - nf.a.s;
    const double cross = da.x * dn.y - da.y * dn.x;
    Point ca = f.a.e, cb = f.b.e;
    // Parallel faces have no single crossing, so the old ends stay and the next faces simply
    // continue from them.
    if (!(std::fabs(cross) < 1e-11)) {
        if (cross_lines(f.a.s, f.a.e, nf.a.s, nf.a.e, ca)) f.a.e = ca;
        if (cross_lines(f.b.s, f.b.e, nf.b.s, nf.b.e, cb)) f.b.e = cb;
    }
    // The finished faces must be written before f is overwritten with those of the next segment,
    // which start at the corner just found.
    write_faces(r, set, r.base + k - 1);
    f.a = {f.a.e, nf.a.e};
    f.b = {f.b.e, nf.b.e};
}

void build_wall(WallCommandRun& r)
{
    const int n = r.segments;
    const bool finish = finish_faces_on(r);
    // The finish set goes first, so that r.met is left with the crossings of the wall set, and
    // those are the ones cut_open uses.
    for (int set = finish ? 1 : 0; set >= 0; --set) {
        r.faces[set] = faces_of(r, 1, set_thickness(r, set));
        end_treatment(r, set, r.faces[set], true);
    }
    // The start is closed and cut before the corners are made: corner replaces the start points of
    // the faces, and the treatment of the far end clears r.met.
    closing_line(r, true);
    if (r.s.cleanup == 1) cut_open(r);
    for (int k = 2; k <= n; ++k)
        for (int set = finish ? 1 : 0; set >= 0; --set) corner(r, set, k);
    for (int set = finish ? 1 : 0; set >= 0; --set) {
        end_treatment(r, set, r.faces[set], false);
        write_faces(r, set, r.base + n);
    }
    closing_line(r, false);
    if (r.s.cleanup == 1) cut_open(r);
}

void wall_loop(WallCommandRun& r)
{
    for (;;) {
        r.side = 0;
        const int n = axis_input(r);
        for (int k = 1; k <= n; ++k) {
            draw_primitive(r.base + k, 2);
            // Held slots are skipped as live lines yet stay out of the free ones, so the axis can
            // still be read while faces are being added.
            set_type_word(r.base + k, kHeldSlot);
        }
        if (n < 1) {
            // The placeholder at base becomes the end of the list again, which drops whatever was
            // entered after it.
            stdcmd::put_end_marker(r.base);
            return;
        }
        const Point last = stdcmd::base_point();
        r.segments = n;
        r.off = r.s.offset_on == 1 ? r.side * r.s.offset : 0.0;
        const ZumenRecord* z = stdcmd::drawing();
        if (r.s.new_group == 1) {
            const int g = stdcmd::host<&Xproc::find_free_group>(z->active_group);
            // When no free group is found the lines fall back to the active group.
            r.group = g > 0 ? g : z->active_group;
        } else {
            r.group = z->active_group;
        }
        build_wall(r);
        stdcmd::set_input_point(last);
        stdcmd::base_point_from_click();
        set_type_word(r.base, 0);
        stdcmd::modified() = 1;
    }
}

// Frees the slots the axes held below the end of the list.
void release_held_slots()
{
    // Single walls leave their axis slot held, because write_faces frees it only in continuous
    // mode. Once wall_loop has returned no axis is needed, and those slots are given back here.
    ZumenRecord* z = stdcmd::drawing();
    const int end = stdcmd::end_index(0);
    if (end < 0) return;
    z->last_end = end;
    for (int i = 0; i < end; ++i)
        if ((z->slot_array[0][i] & 0xFFFF) == kHeldSlot) set_type_word(i, 0);
}

}  // namespace

void wall_command()
{
    WallCommandRun& r = g_wall_command_run;
    r = WallCommandRun{};
    if (stdcmd::drawing() == nullptr) return;
    wall_command_load(r);
    // The cursor position is taken once, so the panel reopens in the same place on every cycle.
    const Point c = stdcmd::cursor_point();
    r.panel_x = static_cast<int>(c.x);
    r.panel_y = static_cast<int>(c.y);
    for (;;) {
        // The checkpoint is set once per cycle and not per wall, so all walls drawn before the
        // panel returns come under the same one.
        stdcmd::undo_checkpoint();
        wall_command_build_panel(r);
        bool rebuild = false;
        if (!panel_loop(r, rebuild)) return;
        if (rebuild) continue;
        wall_loop(r);
        release_held_slots();
    }
}

}  // namespace drawcmds
