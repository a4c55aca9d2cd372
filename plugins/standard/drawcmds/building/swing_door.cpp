/*
 * Places swing doors in a wall: after the panel, two points across the wall give its depth and a
 * third click gives the side, and the door is written into the drawing. build_door makes the door
 * about the origin, first in the work area for the preview and then at the end of the drawing,
 * where mirroring, rotation and a move put it in place. One global record links the steps:
 * second_point_and_direction fills it, swing_door_rubber_band updates its mirror and anchor, and
 * place_door reads it. Walls are cut before the door is appended, because a cut can add a line at
 * the end.
 */
#include "plugins/standard/drawcmds/building/swing_door.h"

#include <cmath>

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

constexpr const char* kSwingDoorMemoryNumberKey = "m_quick_mem_number";
constexpr int kSwingDoorKeySnapPicture = 101, kKeySnapLabel = 102, kKeyLeafB = 103, kKeyType = 104;
const char* const kPoint1 = "\x94z\x92u\xCE\xDF\xB2\xDD\xC4\x82P";  // 配置ﾎﾟｲﾝﾄ１
const char* const kPoint2 = "\x94z\x92u\xCE\xDF\xB2\xDD\xC4\x82Q";  // 配置ﾎﾟｲﾝﾄ２
const char* const kSwingDoorDirection = "\x95\xFB\x8C\xFC";                  // 方向

// Points are in stored units, lengths in millimetres. sx and sy are the mirror factors along and
// across the wall, theta turns the frame onto the wall, and anchor is where the frame's origin
// lands. jamb holds the attributes build_door gives the two jamb lines.
struct SwingDoorRun {
    SwingDoorSettings s;
    int32_t set = 0;
    Point p1, p2, p3;
    double depth = 0;   // W, millimetres
    double offset = 0;  // the offset in use
    double sx = 1, sy = 1;
    double theta = 0;   // radians
    Point anchor;       // H
    Attributes jamb;
};
// Global because swing_door_rubber_band takes no arguments and shares the points and the mirror
// with the command.
SwingDoorRun g_swing_door_run;

// Each key is bound to one int or one double field, the other pointer being null, with its default
// last. The count 9 is repeated in load and save and has to change with the list.
void swing_door_settings_table(SwingDoorSettings& s, stdcmd::Setting (&t)[9])
{
    const stdcmd::Setting all[9] = {
        {"m120_fig->sec_snap_sw", nullptr, &s.second_snap_on, 0}, {"m120_fig->sec_snap", nullptr, &s.second_snap, 2},
        {"m120_fig->f_type", nullptr, &s.type, 0},               {"m120_fig->f_offsw", nullptr, &s.offset_on, 0},
        {"m120_fig->f_origin", nullptr, &s.origin, 0},           {"m120_fig->f_houraku", nullptr, &s.cut_walls, 0},
        {"m120_fig->pA", &s.leaf_a, nullptr, 900},               {"m120_fig->pB", &s.leaf_b, nullptr, 640},
        {"m120_fig->f_offset", &s.offset, nullptr, 0},
    };
    for (int i = 0; i < 9; ++i) t[i] = all[i];
}

void swing_door_load(SwingDoorRun& r)
{
    stdcmd::Setting t[9];
    swing_door_settings_table(r.s, t);
    stdcmd::load_settings(t, 9, r.set);
}

void swing_door_save(SwingDoorRun& r)
{
    stdcmd::Setting t[9];
    swing_door_settings_table(r.s, t);
    stdcmd::save_settings(t, 9, r.set);
}

// Types 1 and 3 have a second leaf; the door width and the second width's control both depend on
// this test.
bool two_leaves(const SwingDoorSettings& s) { return s.type == 1 || s.type == 3; }

// Copies the 16 by 16 picture of the chosen snap mode out of the snap bar's strip into row 6,
// stretched to a square of the row height. Pictures sit page_width apart, so the mode number picks
// the source position. Nothing is drawn while either bar or its image is absent.
void swing_door_draw_snap_picture(const SwingDoorRun& r)
{
    const FloatBar* strip = stdcmd::xv()->snap_bar;
    const FloatBar* bar = stdcmd::xv()->panel_bar;
    if (strip == nullptr || strip->image_dc == nullptr || bar == nullptr || bar->image_dc == nullptr) return;
    const int h = stdcmd::panel_row_height();
    stdcmd::host<&Xproc::stretch_blit>(bar->image_dc, 12 * stdcmd::panel_cell_width(), 6 * h, h, h, strip->image_dc,
                                       strip->page_width * r.s.second_snap + 2, 2, 16, 16, 0x00CC0020);
    stdcmd::host<&Xproc::panel_refresh_row>(6);
}

// Called when the panel opens, when the type changes and after a memory set is loaded, since each
// of these can change whether a second leaf exists.
void set_leaf_b_enabled(const SwingDoorRun& r)
{
    if (two_leaves(r.s))
        stdcmd::host<&Xproc::panel_enable_controls>(kKeyLeafB, 2);
    else
        stdcmd::host<&Xproc::panel_disable_controls>(kKeyLeafB, 2);
}

// Shows the settings and keeps the dependent controls in step until the panel is left; true means
// go on to the points. Keys 101 to 104 mark the controls whose use needs a reaction here.
bool swing_door_panel(SwingDoorRun& r)
{
    SwingDoorSettings& s = r.s;
    const double big = stdcmd::kLargest;
    const bool sets = stdcmd::memory_switch_on();
    stdcmd::panel_open(sets ? 8 : 7);
    stdcmd::add_options(0, 0, 23, &s.type, 0, kKeyType,
                        {"\x95\xD0\x8AJ\x82\xAB" /* 片開き */, "\x8A\xCF\x89\xB9\x8AJ" /* 観音開 */,
                         "1\xBD\xB2\xDD\xB8\xDE" /* 1ｽｲﾝｸﾞ */, "2\xBD\xB2\xDD\xB8\xDE" /* 2ｽｲﾝｸﾞ */});
    stdcmd::add_real_row(1, "\x81@\x91\xE6\x88\xEA\x94\xE0\x95\x9D" /* 　第一扉幅 */, 1, nullptr, 0, 0, &s.leaf_a, nullptr,
                         0, big, 10, 0, stdcmd::kLength, 0, 23, 0, false);
    stdcmd::add_real_row(2, "\x81@\x91\xE6\x93\xF1\x94\xE0\x95\x9D" /* 　第二扉幅 */, 1, nullptr, 0, 0, &s.leaf_b, nullptr,
                         0, big, 10, 0, stdcmd::kLength, 0, 23, kKeyLeafB, true);
    stdcmd::add_real_row(3, "\x95\xCE\x90S\x8B\x97\x97\xA3" /* 偏心距離 */, 1, &s.offset_on, 0, 1, &s.offset, nullptr, -big,
                         big, 10, 0, stdcmd::kLength, 0, 23, 0, false);
    // The order of these options fixes the values 0, 1 and 2 that first_jamb reads as left, centre
    // and right.
    stdcmd::add_options(4, 0, 23, &s.origin, 0, 999,
                        {"\x8D\xB6\x92[\x8D\x87\x82\xB9" /* 左端合せ */, "\x92\x86\x90S\x8D\x87\x82\xB9" /* 中心合せ */,
                         "\x89" "E\x92[\x8D\x87\x82\xB9" /* 右端合せ */});
    stdcmd::add_control(5, 0, 9, stdcmd::kCheckBox, 0, "\x95\xEF\x97\x8D\x82\xB7\x82\xE9" /* 包絡する */, 0, 1, 0, 1,
                        &s.cut_walls, nullptr, 0);
    stdcmd::add_control(6, 0, 1, stdcmd::kCheckBox, 0, nullptr, 0, 1, 0, 1, &s.second_snap_on, nullptr, 0);
    stdcmd::add_control(6, 2, 11, stdcmd::kStepper, 0, "\x91\xE6\x93\xF1\xBD\xC5\xAF\xCC\xDF" /* 第二ｽﾅｯﾌﾟ */, 1, 1, 0,
                        12, &s.second_snap, nullptr, kKeySnapLabel);
    stdcmd::add_control(6, 12, 13, stdcmd::kPushButton, 1, nullptr, -1, 0, 0, 0, nullptr, nullptr, kSwingDoorKeySnapPicture);
    if (sets) stdcmd::add_memory_row(7, &r.set);
    stdcmd::panel_show();
    // The control states and the snap picture are set by hand once the panel is shown; afterwards
    // only their key events renew them.
    set_leaf_b_enabled(r);
    swing_door_draw_snap_picture(r);
    for (;;) {
        const int32_t before = r.set;
        if (!stdcmd::panel_input("")) break;
        switch (stdcmd::panel_key()) {
        case kSwingDoorKeySnapPicture: {
            const Point c = stdcmd::cursor_point();
            s.second_snap = stdcmd::host<&Xproc::snap_mode_pick>(static_cast<int>(c.x + 1), static_cast<int>(c.y + 1),
                                                                 s.second_snap);
            swing_door_draw_snap_picture(r);
            break;
        }
        case kKeySnapLabel: swing_door_draw_snap_picture(r); break;
        case kKeyType: set_leaf_b_enabled(r); break;
        case stdcmd::kMemoryKey: {
            // The memory row has already put the new number in r.set, so the old one is put back
            // for the save. Switching from 1 to 4 saves the shown values under 1 and then loads 4
            // in their place.
            const int32_t now = r.set;
            r.set = before;
            swing_door_save(r);
            r.set = now;
            swing_door_load(r);
            for (int32_t* v : {&s.second_snap_on, &s.second_snap, &s.type, &s.offset_on, &s.origin, &s.cut_walls})
                stdcmd::refresh_bound(v);
            // The loaded values may bring another type and another snap mode, so the second
            // width's state and the picture follow the refreshed fields.
            for (double* v : {&s.leaf_a, &s.leaf_b, &s.offset}) stdcmd::refresh_bound(v);
            set_leaf_b_enabled(r);
            swing_door_draw_snap_picture(r);
            break;
        }
        default: break;
        }
    }
    stdcmd::panel_close();
    swing_door_save(r);
    stdcmd::write_memory_number(kSwingDoorMemoryNumberKey, r.set);
    return stdcmd::input_result() == 1;
}

// ---- the door in its frame ----

double door_width(const SwingDoorSettings& s) { return two_leaves(s) ? s.leaf_a + s.leaf_b : s.leaf_a; }

// Gives the first jamb's position along the wall, in millimetres from the first point. For a 900
// wide door without offset it is 0, -450 or -900 by origin; an offset of 100 with centring gives
// -350. It reads r.offset, which is 0 while the offset is switched off, not the setting itself.
double first_jamb(const SwingDoorRun& r)
{
    const double w = door_width(r.s);
    switch (r.s.origin) {
    case 1: return r.offset - w / 2;
    case 2: return r.offset - w;
    default: return r.offset;
    }
}

// Writes the door about the frame origin (the drawing origin) from slot s.
void build_door(SwingDoorRun& r, int s)
{
    // In this frame x runs along the wall, b = 0 is the face at the first point and b = -W the
    // other face. r.depth, r.offset and r.jamb must be set before the call.
    const SwingDoorSettings& d = r.s;
    const double u = stdcmd::unit_factor();
    if (!(u > 0)) return;
    const double w = door_width(d), x0 = first_jamb(r), W = r.depth;
    // The end marker goes to slot s first, so the door starts there and whatever the list held
    // from s on is given up.
    stdcmd::put_end_marker(s);
    int last = s;
    const ZumenRecord* z = stdcmd::drawing();
    // One free group is taken for all leaves and arcs, so they belong together.
    Attributes pen = {z->active_layer, stdcmd::host<&Xproc::find_free_group>(1), z->active_color, z->active_style};
    // Turns frame millimetres into stored units; b changes sign because stored y runs downward.
    auto pt = [u](double a, double b) { return Point{a / u, -b / u}; };
    // Each piece is added relative to the last slot written. A failed add returns a negative index
    // and leaves last alone, so the next piece still has a valid place.
    auto line = [&](double a1, double b1, double a2, double b2) {
        const int i = add_line(-std::abs(last), pt(a1, b1), pt(a2, b2), pen);
        if (i >= 0) last = i;
    };
    auto arc = [&](double a, double b, double radius, double from, double to) {
        const int i = add_arc(-std::abs(last), pt(a, b), radius / u, from, to, pen);
        if (i >= 0) last = i;
    };
    switch (d.type) {
    // Two leaves hinged at the jambs, drawn open at right angles to the wall. With 900 and 640 the
    // width is 1540 and both arcs end 900 from the first jamb, where the closed leaves meet.
    case 1:
        arc(x0, 0, d.leaf_a, 0, 90);
        line(x0, 0, x0, d.leaf_a);
        arc(x0 + w, 0, d.leaf_b, 90, 180);
        line(x0 + w, 0, x0 + w, d.leaf_b);
        break;
    // A leaf swinging both ways is hinged at mid-depth, -W / 2, so its arc is a half circle and
    // its line reaches one leaf width to each side.
    case 2:
        arc(x0, -W / 2, d.leaf_a, 270, 90);
        line(x0, d.leaf_a - W / 2, x0, -d.leaf_a - W / 2);
        break;
    case 3:
        arc(x0, -W / 2, d.leaf_a, 270, 90);
        line(x0, d.leaf_a - W / 2, x0, -d.leaf_a - W / 2);
        arc(x0 + w, -W / 2, d.leaf_b, 90, 270);
        line(x0 + w, d.leaf_b - W / 2, x0 + w, -d.leaf_b - W / 2);
        break;
    default:
        arc(x0, 0, d.leaf_a, 0, 90);
        line(x0, 0, x0, d.leaf_a);
        break;
    }
    // The jambs come last because the pen is changed for them. A wall attribute outside its range
    // is passed over, and the jamb keeps the door's own value for it.
    const Attributes j = r.jamb;
    if (j.layer >= 0 && j.layer <= 255) pen.layer = j.layer;
    if (j.group >= 0 && j.group <= 32000) pen.group = j.group;
    if (j.colour >= 0 && j.colour <= 15) pen.colour = j.colour;
    if (j.style >= 1 && j.style <= 8) pen.style = j.style;
    line(x0, 0, x0, -W);
    line(x0 + w, 0, x0 + w, -W);
}

// ---- wall lines ----

int find_wall_line(Point p, Point u)
{
    // Picks the line near p that runs most nearly along u, from at most ten candidates, and
    // returns its slot or -1. It is used for the jamb attributes as well as for the cut.
    int indexes[10];
    double distances[10];
    const int found = lines_near(p, 100, 10, indexes, distances);
    if (found <= 0) return -1;
    const double beta = stdcmd::vector_angle(u.x, -u.y);
    int best = -1;
    double best_e = 100;
    for (int i = 0; i < found; ++i) {
        const Segment l = line_at(indexes[i]);
        const double alpha = stdcmd::vector_angle(l.b.x - l.a.x, -(l.b.y - l.a.y));
        double e = alpha - beta;
        while (e > 180) e -= 360;
        while (e < -180) e += 360;
        // Lines have no sense of direction here: a difference of 177 degrees counts as 3, and one
        // of -170 as 10.
        if (e > 90) e = 180 - e;
        if (e < -90) e = e + 180;
        // The best angle wins, not the smallest distance, but only among lines about as near as
        // the first one found: if that is 5 away, the limit is 7. Lines at 45 degrees or more are
        // never taken, so crossing lines at the point are left alone.
        if (std::fabs(e) < 45 && std::fabs(e) < best_e && distances[i] <= 1.2 * distances[0] + 1) {
            best = indexes[i];
            best_e = std::fabs(e);
        }
    }
    return best;
}

// Cuts the opening between g1 and g2 out of the wall line: what lies
// beyond each jamb stays, what lies within the opening goes, and a piece
// of no length is deleted.
void cut_wall_line(int w, Point g1, Point g2)
{
    ZumenRecord* z = stdcmd::drawing();
    // This call comes before any coordinate changes, as it has to work on the line as it was
    // stored.
    draw_primitive(w, 2);
    const Segment l = line_at(w);
    const Point d = l.b - l.a;
    const double dd = d.x * d.x + d.y * d.y;
    // A line of no length has no direction to measure along, so it is left uncut.
    if (!(dd > 0)) {
        draw_primitive(w, 3);
        return;
    }
    // Gives a point's place along the line, 0 at its start and 1 at its end. On a line from x 0 to
    // 600 with jambs at 215 and 305, lo is about 0.358 and hi about 0.508.
    auto param = [&](Point p) { return ((p.x - l.a.x) * d.x + (p.y - l.a.y) * d.y) / dd; };
    // Rounded because the slots hold whole numbers; two close points can round to the same place,
    // which the kept tests below look for.
    auto at = [&](double t) { return Point{std::round(l.a.x + d.x * t), std::round(l.a.y + d.y * t)}; };
    double lo = param(g1), hi = param(g2);
    // The line may have been drawn in either direction, so the jambs are put in its own order.
    if (lo > hi) std::swap(lo, hi);
    // The piece beyond the far jamb stays in the line's slot, the piece
    // before the near jamb goes into a copy of it.
    const bool far_piece = hi < 1, near_piece = lo > 0;
    // In the same example the far piece runs from 600 to 305 and the near one from 215 to 0. The
    // clamps deal with an opening beside the line: if both jambs lie before its start, the far
    // piece is the entire line; if both lie past its end, the near piece is.
    const Point far_a = at(1), far_b = at(std::max(hi, 0.0));
    const Point near_a = at(std::min(lo, 1.0)), near_b = at(0);
    const bool far_kept = far_piece && (far_a.x != far_b.x || far_a.y != far_b.y) && storable(far_a) && storable(far_b);
    const bool near_kept =
        near_piece && (near_a.x != near_b.x || near_a.y != near_b.y) && storable(near_a) && storable(near_b);
    // The copy has to be made before slot w is overwritten or deleted below, because it takes the
    // line's attributes from there.
    if (near_kept) {
        const int e = stdcmd::end_index(0);
        stdcmd::host<&Xproc::extend_max>(z, e + 1);
        if (e >= 0 && e + 1 < z->mat) {
            // The end marker moves up one slot first, which frees slot e for the copy; the list is
            // extended and its size checked before that.
            stdcmd::put_end_marker(e + 1);
            // These three values make a range of the single line w with slot e as its target,
            // which the next call carries out. The copied coordinates are then replaced by the
            // near piece.
            stdcmd::xv()->last_text_end = w;
            stdcmd::xv()->range_last = w;
            stdcmd::xv()->range_target = e;
            stdcmd::host<&Xproc::move_command_range>();
            z->slot_array[3][e] = static_cast<int32_t>(near_a.x);
            z->slot_array[4][e] = static_cast<int32_t>(near_a.y);
            z->slot_array[5][e] = static_cast<int32_t>(near_b.x);
            z->slot_array[6][e] = static_cast<int32_t>(near_b.y);
            draw_primitive(e, 3);
        }
    }
    if (far_kept) {
        z->slot_array[3][w] = static_cast<int32_t>(far_a.x);
        z->slot_array[4][w] = static_cast<int32_t>(far_a.y);
        z->slot_array[5][w] = static_cast<int32_t>(far_b.x);
        z->slot_array[6][w] = static_cast<int32_t>(far_b.y);
        draw_primitive(w, 3);
    } else {
        // Type 0 deletes the line. This also happens when the near piece alone remains, since that
        // piece lives in the copy.
        set_type_word(w, 0);
    }
}

// Writes the finished door from the points, mirror and anchor in r.
void place_door(SwingDoorRun& r)
{
    const SwingDoorSettings& s = r.s;
    const double u = stdcmd::unit_factor();
    Point dir = r.p3 - r.p1;
    const double len = length(dir);
    if (!(len > 0) || !(u > 0)) return;
    // A negative sx mirrors the door along the wall, so the direction used for the opening is
    // reversed with it; otherwise the cut would lie on the other side of the first point from the
    // door.
    dir = dir * ((r.sx > 0 ? 1 : -1) / len);
    const ZumenRecord* z = stdcmd::drawing();
    // The active attributes stand in when no wall line is found at the first point. The wall's
    // attributes are read before the cut, which may delete that line, and they apply to the jambs
    // even when cutting is off.
    r.jamb = {z->active_layer, stdcmd::host<&Xproc::find_free_group>(1), z->active_color, z->active_style};
    const double x0 = first_jamb(r), w = door_width(s);
    const int at_p1 = find_wall_line(r.p1, dir);
    if (at_p1 >= 0) r.jamb = attributes_of(at_p1);
    if (s.cut_walls == 1) {
        if (at_p1 >= 0) {
            // The opening is measured from the first point. For a centred 900 door with a unit
            // factor of 10, g lies 45 units behind the point and the other jamb 45 units ahead of
            // it.
            const Point g = r.p1 + dir * (x0 / u);
            cut_wall_line(at_p1, g, g + dir * (w / u));
        }
        // The other face is searched for only now, after the first cut, so the search works on the
        // list as that cut left it.
        const int at_p2 = find_wall_line(r.p2, dir);
        if (at_p2 >= 0) {
            const Point g = r.p2 + dir * (x0 / u);
            cut_wall_line(at_p2, g, g + dir * (w / u));
        }
    }
    // Read after the cuts, because a kept near piece moves the end of the list.
    const int e = stdcmd::end_index(0);
    if (e < 0) return;
    build_door(r, e);
    ZumenRecord* zw = stdcmd::drawing();
    // The order matters: sx and sy belong to the frame's own axes, so mirroring comes before the
    // rotation, and both work about the origin, so the move to the anchor comes last.
    stdcmd::host<&Xproc::xtov_gbig>(zw, e, 0.0, 0.0, r.sx, r.sy);
    stdcmd::host<&Xproc::xtov_grota>(zw, e, 0.0, 0.0, r.theta * 180 / stdcmd::pi_value());
    stdcmd::host<&Xproc::xtov_gdxdy>(zw, e, r.anchor.x, r.anchor.y);
    stdcmd::last_primitive() = e;
    stdcmd::draw_mode() = 3;
    stdcmd::set_temp_draw_offset(0, 0);
    stdcmd::host<&Xproc::draw_current_primitive_temp>();
    stdcmd::modified() = 1;
}

// Point 2 and the direction of one door; false when the right button at
// point 2 asks for point 1 again.
bool second_point_and_direction(SwingDoorRun& r)
{
    // A result of true leaves r ready for place_door. On false, input_result tells doors whether
    // to leave for the panel (0) or to ask for the first point again.
    for (;;) {
        // The base is set again on every pass, because the direction step moves it to the second
        // point and the loop can come back here from there.
        stdcmd::xv()->base_x = r.p1.x;
        stdcmd::xv()->base_y = r.p1.y;
        stdcmd::xv()->base_screen_x = stdcmd::host<&Xproc::world_to_screen_x>(r.p1.x);
        stdcmd::xv()->base_screen_y = stdcmd::host<&Xproc::world_to_screen_y>(r.p1.y);
        // The second point can have a snap mode of its own. The user's mode is put back right
        // after the input, before the result is looked at, so no way out leaves it changed.
        const int kept = stdcmd::xv()->snap_mode;
        if (r.s.second_snap_on == 1) {
            stdcmd::xv()->snap_mode = r.s.second_snap;
            stdcmd::host<&Xproc::infosheet_show>();
        }
        stdcmd::set_prompt(kPoint2);
        stdcmd::input_kind() = 4;
        stdcmd::cursor_pen() = 1;
        stdcmd::rubber_mode() = stdcmd::kRubberFromBase;
        stdcmd::input_result() = 0;
        stdcmd::host<&Xproc::host_get_point>();
        if (r.s.second_snap_on == 1) {
            stdcmd::xv()->snap_mode = kept;
            stdcmd::host<&Xproc::infosheet_show>();
        }
        if (stdcmd::input_result() != 1) return false;
        const double u = stdcmd::unit_factor();
        // 1 / u stored units are one millimetre; closer points would give no usable depth or
        // direction, so the second point is asked again.
        if (!(u > 0) || length(stdcmd::input_point() - r.p1) < 1 / u) {
            stdcmd::warning_sound();
            continue;
        }
        r.p2 = stdcmd::input_point();
        // A quarter turn of the vector from p1 to p2 gives the direction along the wall. With p1
        // (300, 200) and p2 (300, 215), p3 is (315, 200), and with a unit factor of 10 the depth
        // is 150 mm.
        r.p3 = r.p1 + Point{r.p2.y - r.p1.y, -(r.p2.x - r.p1.x)};
        r.depth = length(r.p2 - r.p1) * u;
        r.offset = r.s.offset_on == 1 ? r.s.offset : 0;
        stdcmd::base_point_from_click();
        // The preview shows the jambs in the active attributes; place_door swaps in the wall's and
        // builds the door anew. Depth and offset are set above because build_door reads them.
        r.jamb = active_attributes();
        build_door(r, stdcmd::work_area_start());
        // Gives the preview a defined state until the cursor has first been looked at.
        r.sx = r.sy = 1;
        r.anchor = r.p1;
        // y is negated to measure the angle upward, as the frame does. theta is kept in radians
        // and turned back into degrees wherever the door is rotated.
        r.theta = stdcmd::vector_angle(r.p3.x - r.p1.x, -(r.p3.y - r.p1.y)) * stdcmd::pi_value() / 180;
        stdcmd::set_prompt(kSwingDoorDirection);
        stdcmd::input_kind() = 4;
        stdcmd::cursor_pen() = 1;
        stdcmd::rubber_mode() = stdcmd::kRubberOwn;
        stdcmd::input_result() = 0;
        stdcmd::host<&Xproc::host_pick_primitive>();
        if (stdcmd::input_result() == 1) {
            // The click decides the side and swing as the preview showed
            // them at the click.
            const Point c = stdcmd::input_point();
            double sx = stdcmd::host<&Xproc::right_left>(c.x, c.y, r.p2.x, r.p2.y, r.p1.x, r.p1.y, 0.0);
            double sy = stdcmd::host<&Xproc::right_left>(c.x, c.y, r.p3.x, r.p3.y, r.p1.x, r.p1.y, 0.0);
            // A click exactly on a dividing line gives 0, and a factor of 0 would flatten the
            // door, so 1 is used instead.
            r.sx = sx == 0 ? 1 : sx;
            r.sy = sy == 0 ? 1 : sy;
            // The jambs run from 0 to -W in the frame. With sy = -1 they run from 0 to +W, so the
            // origin has to sit on the second point for them to span the same wall.
            r.anchor = r.sy == 1 ? r.p1 : r.p2;
            return true;
        }
        // With any other result the loop asks for the second point again and keeps the first.
        if (stdcmd::input_result() == 0) return false;
    }
}

// Places door after door with the same settings until the first point is refused or a later prompt
// ends with a result of 0.
void doors(SwingDoorRun& r)
{
    if (!stdcmd::ask_point(kPoint1, 3, stdcmd::kNoRubber)) return;
    for (;;) {
        r.p1 = stdcmd::input_point();
        stdcmd::base_point_from_click();
        if (second_point_and_direction(r)) {
            place_door(r);
        } else if (stdcmd::input_result() == 0) {
            return;
        }
        if (!stdcmd::ask_point(kPoint1, 3, stdcmd::kNoRubber)) return;
    }
}

}  // namespace

void swing_door_command()
{
    SwingDoorRun& r = g_swing_door_run;
    // Clears points and mirror left by an earlier run, which the global record would otherwise
    // carry over.
    r = SwingDoorRun{};
    if (stdcmd::drawing() == nullptr) return;
    r.set = stdcmd::starting_memory_set(kSwingDoorMemoryNumberKey);
    swing_door_load(r);
    for (;;) {
        // Each panel round starts with a checkpoint, so it also closes off the doors placed in the
        // round before.
        stdcmd::undo_checkpoint();
        if (!swing_door_panel(r)) break;
        doors(r);
    }
    swing_door_save(r);
}

void swing_door_rubber_band()
{
    // Draws the line from the first point to the cursor and the door preview while the side is
    // being chosen. It works on the same record as the waiting command.
    SwingDoorRun& r = g_swing_door_run;
    ZumenRecord* z = stdcmd::drawing();
    if (z == nullptr) return;
    stdcmd::pen_width_refresh() = 0;
    Xval* x = stdcmd::xv();
    // The pointer tracking reads and changes the same input state the waiting pick uses. All of it
    // is saved, set for a plain line from p1, and restored afterwards so that the pick goes on
    // undisturbed.
    const double kept_x = x->rubber_params[2], kept_y = x->rubber_params[3];
    const int32_t kind = stdcmd::input_kind(), pen = stdcmd::cursor_pen(), mode = stdcmd::rubber_mode(),
                  style = stdcmd::rubber_style();
    stdcmd::input_kind() = 0;
    stdcmd::cursor_pen() = 1;
    stdcmd::rubber_mode() = stdcmd::kRubberFromPoint0;
    stdcmd::set_rubber_point(0, r.p1);
    stdcmd::rubber_style() = 1;
    stdcmd::host<&Xproc::track_pointer>();
    x->rubber_params[2] = kept_x;
    x->rubber_params[3] = kept_y;
    stdcmd::input_kind() = kind;
    stdcmd::cursor_pen() = pen;
    stdcmd::rubber_mode() = mode;
    stdcmd::rubber_style() = style;
    // The side is worked out anew only while the cursor counts as drawn; otherwise the preview
    // repeats the mirror and anchor of the last call. The cursor is converted from screen to
    // drawing coordinates first, because the wall points are kept in those.
    if (stdcmd::cursor_drawn() == 1) {
        const Point c = stdcmd::cursor_point();
        const double cx = stdcmd::host<&Xproc::screen_to_world_x>(c.x);
        const double cy = stdcmd::host<&Xproc::screen_to_world_y>(c.y);
        const int sx = stdcmd::host<&Xproc::right_left>(cx, cy, r.p2.x, r.p2.y, r.p1.x, r.p1.y, 0.0);
        const int sy = stdcmd::host<&Xproc::right_left>(cx, cy, r.p3.x, r.p3.y, r.p1.x, r.p1.y, 0.0);
        r.sx = sx == 0 ? 1 : sx;
        r.sy = sy == 0 ? 1 : sy;
        r.anchor = r.sy == 1 ? r.p1 : r.p2;
    }
    // The pieces in the work area stay as build_door left them; only the mirror, angle and anchor
    // passed here vary, and they match what place_door applies to the final door.
    stdcmd::host<&Xproc::draw_primitive_temp>(z, static_cast<HostDC>(nullptr), stdcmd::work_area_start(), 7,
                                              stdcmd::temp_draw_width(), 0.0, 0.0, r.sx, r.sy,
                                              r.theta * 180 / stdcmd::pi_value(), r.anchor.x, r.anchor.y);
}

}  // namespace drawcmds
