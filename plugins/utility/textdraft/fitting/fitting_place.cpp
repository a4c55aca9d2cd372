// TATEGUI's placement: two points across the wall, the direction with the
// frame following the cursor, the frame written at the end of the list and
// turned onto the wall, the wall lines cut open, the W/H texts dragged to
// their place.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "plugins/common/host_steps.h"
#include "plugins/common/inputs.h"
#include "plugins/common/plugin_core.h"
#include "plugins/common/prompts.h"
#include "plugins/common/text_slots.h"
#include "plugins/utility/textdraft/fitting/fitting_commands.h"
#include "plugins/utility/textdraft/fitting/fitting_run.h"
#include "plugins/utility/textdraft/fitting/frame_placement.h"

namespace textdraft {

namespace {

// The run being placed, or null. fitting_rubber_band takes no arguments and reaches the placement
// only through this pointer, so it is set for exactly as long as fitting_place is running.
FittingRun* g_fitting = nullptr;

constexpr double kFittingLow = -2147483647.0, kFittingHigh = 2147483647.0;

// Coordinates are kept as 32-bit integers, so larger values must not get through. NaN fails both
// comparisons and is rejected as well.
bool fitting_storable(double v) { return v >= kFittingLow && v <= kFittingHigh; }

// The attributes one element is written with.
struct FittingPen {
    int layer = 0, group = 0, colour = 1, style = 1;
};

FittingPen fitting_pen_of(const FittingSettings& s, int element)
{
    const ZumenRecord* z = plugkit::drawing();
    const FittingElement& e = s.elements[element];
    FittingPen p;
    // The wall element ignores the switches, because its values are copied from a real wall line
    // or from the frame element and are already final.
    if (element == kElemWall) {
        p.layer = e.layer;
        p.group = e.group;
    } else {
        p.layer = e.laysw != 0 ? e.layer : z->active_layer;
        if (e.grpsw == 0)
            p.group = z->active_group;
        else if (e.grpsw == 2)
            p.group = plugkit::host<&Xproc::find_free_group>(1);
        else
            p.group = e.group;
    }
    p.colour = e.color;
    p.style = e.style;
    return p;
}

// The wall attributes before a wall line is found: element 4's.
void fitting_wall_from_frame(FittingSettings& s)
{
    const FittingPen p = fitting_pen_of(s, kElemFrame);
    // Both switches are set to 1 to match the explicit layer and group, so the copied attributes
    // no longer depend on what is active.
    s.elements[kElemWall] = {1, p.layer, 1, p.group, p.colour, p.style};
}

// Writes the frame of the settings from `start` on, each primitive behind
// the one before, an end marker after the last.
void fitting_write_frame(FittingRun& r, int start)
{
    ZumenRecord* z = plugkit::drawing();
    const FittingSettings& s = r.s;
    FrameDrawing d;
    // The marker is set before anything can fail, so an unknown frame kind leaves an empty range
    // at start and not the remains of an earlier preview.
    plugkit::put_end_marker(start);
    if (!frame_drawing(s.f_type, s.f_width, s.depth, s.f_origin == 1, d)) return;
    r.extents = d.extents;
    const double k = z->plot_scale;
    const double dx = s.f_offsw == 1 ? s.f_offset : 0;
    int index = start;
    int element = -1;
    FittingPen pen;
    for (const FramePiece& p : d.pieces) {
        // The pen is fetched only when the element changes. With group switch 2 each fetch asks
        // the host for a free group, so asking for each piece would repeat that search within one
        // element.
        if (p.element != element) {
            element = p.element;
            pen = fitting_pen_of(s, element);
        }
        // The pieces are in real size and the drawing in plot units: a width of 900 at a plot
        // scale of 10 becomes 90. The offset is added before the division, as it is also a real
        // size.
        const double x1 = (p.x1 + dx) / k, y1 = p.y1 / k, x2 = (p.x2 + dx) / k, y2 = p.y2 / k, rr = p.r / k;
        int written;
        if (p.arc) {
            if (!fitting_storable(x1) || !fitting_storable(y1) || !(rr >= 0 && rr <= kFittingHigh)) continue;
            written = plugkit::host<&Xproc::host_add_arc>(z, static_cast<HostDC>(nullptr), -index, x1, y1, rr, p.a0,
                                                           p.a1, pen.layer, pen.group, pen.colour, pen.style);
            // An arc moves the end marker two slots on and a line one. A failed write moves
            // neither the marker nor index, so the next piece follows the last one that succeeded.
            if (written >= 0) plugkit::put_end_marker(written + 2);
        } else {
            if (!fitting_storable(x1) || !fitting_storable(y1) || !fitting_storable(x2) || !fitting_storable(y2))
                continue;
            written = plugkit::host<&Xproc::host_add_line>(z, static_cast<HostDC>(nullptr), -index, x1, y1, x2, y2,
                                                            pen.layer, pen.group, pen.colour, pen.style);
            if (written >= 0) plugkit::put_end_marker(written + 1);
        }
        if (written >= 0) index = written;
    }
}

plugkit::Point fitting_line_end(int i, int which)
{
    // Slots 3 and 4 hold the x and y of the start, slots 5 and 6 those of the end.
    const ZumenRecord* z = plugkit::drawing();
    return which == 0 ? plugkit::Point{double(z->slot_array[3][i]), double(z->slot_array[4][i])}
                      : plugkit::Point{double(z->slot_array[5][i]), double(z->slot_array[6][i])};
}

// The wall line at p along u (a unit vector), -1 when there is none.
int fitting_wall_search(plugkit::Point p, plugkit::Point u)
{
    ZumenRecord* z = plugkit::drawing();
    int kinds[10] = {}, indexes[10] = {};
    double distances[10] = {};
    // by_command is changed for this one search and put back before the first return, so the
    // setting cannot leak into later searches.
    z->by_command = 2;
    const int found = plugkit::host<&Xproc::xtov_gsearch>(z, 0, p.x, p.y, 100.0, 10, kinds, indexes, distances);
    z->by_command = -1;
    if (found <= 0) return -1;
    // The y difference is negated here and for the candidates below; the two angles can only be
    // compared while both use the same sense.
    const double a = plugkit::vector_angle(u.x, -u.y);
    std::vector<WallCandidate> c;
    for (int i = 0; i < found && i < 10; ++i) {
        const plugkit::Point s = fitting_line_end(indexes[i], 0), e = fitting_line_end(indexes[i], 1);
        c.push_back({plugkit::vector_angle(e.x - s.x, -(e.y - s.y)), distances[i]});
    }
    const int chosen = wall_choose(c, a);
    return chosen < 0 ? -1 : indexes[chosen];
}

void fitting_take_wall(FittingSettings& s, int line)
{
    const ZumenRecord* z = plugkit::drawing();
    const int32_t w0 = z->slot_array[0][line], w2 = z->slot_array[2][line];
    // The attributes are packed: the low byte of word 0 is the layer, and word 2 holds the colour
    // in its second byte and the style in its lowest. A word 2 of 0x0302 gives colour 3 and style
    // 2.
    s.elements[kElemWall] = {1, w0 & 0xFF, 1, z->slot_array[1][line], (w2 >> 8) & 0xFF, w2 & 0xFF};
}

void fitting_draw(int index, int mode)
{
    plugkit::last_primitive() = index;
    plugkit::draw_mode() = mode;
    plugkit::host<&Xproc::host_draw_current_primitive>();
}

// Position of o's foot along a to b, 0 at a and 1 at b, and outside that range beyond the ends.
// For a (0,0), b (100,0) and o (30,5) it is 0.3. A line without length gives NaN, as there is no
// direction to project on.
double fitting_foot(plugkit::Point a, plugkit::Point b, plugkit::Point o)
{
    const double vx = b.x - a.x, vy = b.y - a.y, len2 = vx * vx + vy * vy;
    if (!(len2 > 0)) return NAN;
    return ((o.x - a.x) * vx + (o.y - a.y) * vy) / len2;
}

bool fitting_set_line(int i, plugkit::Point a, plugkit::Point b)
{
    ZumenRecord* z = plugkit::drawing();
    const long ax = std::lround(a.x), ay = std::lround(a.y), bx = std::lround(b.x), by = std::lround(b.y);
    // Compared after rounding, because two different points can fall on the same stored
    // coordinate. The slots are then left untouched and the caller decides what becomes of the
    // line.
    if (ax == bx && ay == by) return false;
    z->slot_array[3][i] = static_cast<int32_t>(ax);
    z->slot_array[4][i] = static_cast<int32_t>(ay);
    z->slot_array[5][i] = static_cast<int32_t>(bx);
    z->slot_array[6][i] = static_cast<int32_t>(by);
    return true;
}

void fitting_free_slot(int i)
{
    ZumenRecord* z = plugkit::drawing();
    // Clears the low 16 bits of word 0 and leaves the record where it is, so the indexes of the
    // other primitives do not shift.
    z->slot_array[0][i] &= ~0xFFFF;
}

// The opening from o1 to o2 cut out of wall line s: s keeps the part
// before it, a copy behind the list's end the part after it.
void fitting_cut(int s, plugkit::Point o1, plugkit::Point o2)
{
    // Both ends are read before anything changes; the copy is computed from them. On a line from x
    // 0 to 1000 with c.a 0.3 and c.b 0.6, s ends up as 0 to 300 and the copy as 600 to 1000.
    const plugkit::Point a = fitting_line_end(s, 0), b = fitting_line_end(s, 1);
    if (!fitting_storable(o1.x) || !fitting_storable(o1.y) || !fitting_storable(o2.x) || !fitting_storable(o2.y))
        return;
    const WallCut c = wall_cut(fitting_foot(a, b, o1), fitting_foot(a, b, o2));
    // An opening that misses the line leaves it as it is.
    if ((c.keep_before && !c.keep_after && c.a >= 1) || (!c.keep_before && c.keep_after && c.b <= 0)) return;
    // Drawn in mode 2 while the slots still hold the full line; after the ends have changed, the
    // old line could no longer be reproduced.
    fitting_draw(s, 2);
    auto at = [&](double t) { return plugkit::Point{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)}; };
    int copy = -1;
    if (c.keep_after) {
        const int end = plugkit::end_index(0);
        // Room for the copy is made first by moving the end marker one slot on. If the copy fails,
        // or its remainder rounds to a point, the marker goes back to end and the list is as long
        // as before.
        plugkit::put_end_marker(end + 1);
        Xval* x = plugkit::xv();
        x->last_text_end = s;
        x->range_last = s;
        x->range_target = end;
        if (plugkit::host<&Xproc::move_command_range>() != 0) copy = end;
        if (copy >= 0 && !fitting_set_line(copy, at(c.b), b)) {
            fitting_free_slot(copy);
            copy = -1;
        }
        if (copy < 0) plugkit::put_end_marker(end);
    }
    if (c.keep_before && fitting_set_line(s, a, at(c.a)))
        fitting_draw(s, 3);
    else
        fitting_free_slot(s);
    if (copy >= 0) fitting_draw(copy, 3);
}

// Works out where the frame stands on each of the two wall faces, takes over the wall's attributes
// and cuts the openings. It needs the extents of the last written frame and the side factors
// chosen with the cursor.
void fitting_cut_walls(FittingRun& r)
{
    FittingSettings& s = r.s;
    const double k = plugkit::drawing()->plot_scale;
    plugkit::Point v{r.pp.x - r.p1.x, r.pp.y - r.p1.y};
    if (!(r.m1 > 0)) v = {-v.x, -v.y};
    const double len = std::hypot(v.x, v.y);
    if (!(len > 0)) return;
    const plugkit::Point u{v.x / len, v.y / len};
    const double U = s.f_offsw == 1 ? -s.f_offset : 0;
    const FrameExtents& e = r.extents;
    // S and T belong to the face at p1, S2 and T2 to the one at p2. Mirroring across the wall
    // swaps the faces, so the two pairs swap too.
    double S = e.e1, T = e.e2, S2 = e.e3, T2 = e.e4;
    if (!(r.m2 > 0)) S = e.e3, T = e.e4, S2 = e.e1, T2 = e.e2;
    const double W = s.f_width;
    // Distance back from the point to the start of the frame. With centring, W 900, S 10, T 25 and
    // no offset it is 485: the opening begins at -485 + 10 = -475 and is 2 * 25 + 900 = 950 long,
    // so it ends at 475, centred on p1. Without centring it runs from 10 to 960.
    const double shift1 = s.f_origin == 1 ? U + S + T + W / 2 : U;
    const double shift2 = s.f_origin == 1 ? U + S2 + T2 + W / 2 : U;
    const plugkit::Point l1{r.p1.x - u.x * shift1 / k, r.p1.y - u.y * shift1 / k};
    const plugkit::Point l2{r.p2.x - u.x * shift2 / k, r.p2.y - u.y * shift2 / k};
    // The frame's attributes serve until a wall line is found. This comes before the f_houraku
    // test, so the wall element is set even when the walls stay whole.
    fitting_wall_from_frame(s);
    const int first = fitting_wall_search(r.p1, u);
    if (first >= 0) fitting_take_wall(s, first);
    if (s.f_houraku != 0) return;
    if (first >= 0) {
        const plugkit::Point o1{l1.x + u.x * S / k, l1.y + u.y * S / k};
        const plugkit::Point o2{o1.x + u.x * (2 * T + W) / k, o1.y + u.y * (2 * T + W) / k};
        fitting_cut(first, o1, o2);
    }
    const int second = fitting_wall_search(r.p2, u);
    if (second >= 0) {
        // When both faces have a wall line, the attributes of the second one remain and are those
        // the final frame is written with.
        fitting_take_wall(s, second);
        const plugkit::Point q1{l2.x + u.x * S2 / k, l2.y + u.y * S2 / k};
        const plugkit::Point q2{q1.x + u.x * (2 * T2 + W) / k, q1.y + u.y * (2 * T2 + W) / k};
        fitting_cut(second, q1, q2);
    }
}

std::string fitting_number_text(const char* prefix, double v)
{
    const char* n = plugkit::host<&Xproc::host_format_number>(v, 0);
    std::string shown = n != nullptr && n[0] != '\0' ? std::string(n + 1) : std::to_string(static_cast<long long>(v));
    return prefix + shown;
}

void fitting_texts(FittingRun& r)
{
    FittingSettings& s = r.s;
    ZumenRecord* z = plugkit::drawing();
    // A height of 3 at plot scale 10 and text scale 50 gives 3 / 10 * 50 = 15 drawing units.
    const double th = s.f_kakikomi_height / z->plot_scale * s.scale;
    if (!(th > 0 && th <= kFittingHigh)) return;  // no height, no texts
    const FittingPen pen = fitting_pen_of(s, kElemTexts);
    // f_height appears only in this text; the frame is drawn from the width and the wall depth.
    const std::string w = fitting_number_text("W", s.f_width), h = fitting_number_text("H", s.f_height);
    const int mau = z->mau;
    plugkit::put_end_marker(mau);
    auto text = [&](HostDC dc, int index, const std::string& t, double tx, double ty) {
        return plugkit::host<&Xproc::host_add_text>(z, dc, index, t.c_str(), 5, tx, ty, th / 2, th, 0.0, 0.0, 0.0, 0,
                                                    pen.layer, pen.group, pen.colour, pen.style);
    };
    // A text takes several slots: the end marker goes behind the last.
    const int first = text(static_cast<HostDC>(nullptr), -mau, w, 0, -th);
    if (first >= 0) {
        plugkit::put_end_marker(plugkit::xv()->last_text_end);
        const int second = text(static_cast<HostDC>(nullptr), -first, h, 0, 0);
        if (second >= 0) plugkit::put_end_marker(plugkit::xv()->last_text_end);
    }
    Xval* x = plugkit::xv();
    const int32_t kept_snap = x->snap_mode;
    if (s.trd_snap_sw == 1) {
        x->snap_mode = s.trd_snap;
        plugkit::host<&Xproc::infosheet_show>();
    }
    plugkit::drag_first_primitive() = mau;
    plugkit::set_drag_base_point({0, 0});
    const bool placed = plugkit::wait_point(1, plugkit::kRubberDragBlock);
    // The snap mode is restored before the result is looked at, so giving up the drag does not
    // leave the text snap switched on.
    if (s.trd_snap_sw == 1) {
        x->snap_mode = kept_snap;
        plugkit::host<&Xproc::infosheet_show>();
    }
    // Drops the preview texts. If the drag was given up, the frame already written stays and
    // simply has no texts.
    plugkit::put_end_marker(mau);
    if (!placed) return;
    const plugkit::Point c = plugkit::input_point();
    const int wi = text(static_cast<HostDC>(nullptr), 0, w, c.x, c.y - th);
    if (wi >= 0) {
        fitting_draw(wi, 3);
        const int hi = text(static_cast<HostDC>(nullptr), -wi, h, c.x, c.y);
        if (hi >= 0) fitting_draw(hi, 3);
    }
}

// The frame at the end of the list, mirrored, turned and moved onto the wall.
void fitting_final_frame(FittingRun& r)
{
    ZumenRecord* z = plugkit::drawing();
    const int c = plugkit::end_index(0);
    fitting_write_frame(r, c);
    // Mirroring and turning are both about (0,0), where the frame was written, so the move onto
    // the wall must come last. The factors, angle and origin are those the rubber band drew with,
    // so the frame lands where it was shown.
    plugkit::host<&Xproc::xtov_gbig>(z, c, 0.0, 0.0, r.m1, r.m2);
    plugkit::host<&Xproc::xtov_grota>(z, c, 0.0, 0.0, r.turn);
    plugkit::host<&Xproc::xtov_gdxdy>(z, c, r.origin.x, r.origin.y);
    plugkit::last_primitive() = c;
    plugkit::draw_mode() = 3;
    plugkit::set_temp_draw_offset(0, 0);
    plugkit::host<&Xproc::draw_current_primitive_temp>();
}

bool fitting_ask(const char* prompt, int kind, int pen, int rubber, bool pick)
{
    plugkit::set_prompt(prompt);
    plugkit::input_kind() = kind;
    plugkit::cursor_pen() = pen;
    plugkit::rubber_mode() = rubber;
    // Cleared before the host is called, so the result of an earlier question cannot pass for a
    // click.
    plugkit::input_result() = 0;
    if (pick)
        plugkit::host<&Xproc::host_pick_primitive>();
    else
        plugkit::host<&Xproc::host_get_point>();
    return plugkit::input_result() == 1;
}

}  // namespace

// Asks for two points and a direction, again and again. Giving up goes back one step: from the
// direction to the second point, from there to the first, and from the first out of the function.
void fitting_place(FittingRun& r)
{
    Xval* x = plugkit::xv();
    ZumenRecord* z = plugkit::drawing();
    FittingSettings& s = r.s;
    g_fitting = &r;
    for (;;) {
        plugkit::undo_checkpoint();
        if (!fitting_ask("\x94z\x92u\xCE\xDF\xB2\xDD\xC4\x82P" /* 配置ﾎﾟｲﾝﾄ１ */, 2, 3, plugkit::kNoRubber, false)) break;
        r.p1 = plugkit::input_point();
        plugkit::base_point_from_click();
        bool placed = false;
        while (!placed) {
            // Set again on each round, because once a second point has been taken the base point
            // follows that click, and the rubber line has to start from p1.
            x->base_x = r.p1.x;
            x->base_y = r.p1.y;
            x->base_screen_x = plugkit::host<&Xproc::world_to_screen_x>(r.p1.x);
            x->base_screen_y = plugkit::host<&Xproc::world_to_screen_y>(r.p1.y);
            const int32_t kept_snap = x->snap_mode;
            if (s.sec_snap_sw == 1) {
                x->snap_mode = s.sec_snap;
                plugkit::host<&Xproc::infosheet_show>();
            }
            const bool second =
                fitting_ask("\x94z\x92u\xCE\xDF\xB2\xDD\xC4\x82Q" /* 配置ﾎﾟｲﾝﾄ２ */, 4, 1, plugkit::kRubberFromBase, false);
            if (s.sec_snap_sw == 1) {
                x->snap_mode = kept_snap;
                plugkit::host<&Xproc::infosheet_show>();
            }
            if (!second) break;
            const plugkit::Point c = plugkit::input_point();
            const double k = z->plot_scale;
            // The points must be at least 1 apart in real size, that is 1 / k in the drawing; this
            // also keeps the wall direction from having no length. The negated test rejects NaN as
            // well.
            if (!(std::hypot(c.x - r.p1.x, c.y - r.p1.y) >= 1 / k)) {
                plugkit::warning_sound();
                continue;
            }
            r.p2 = c;
            // p1 to p2 turned by a right angle gives a second point along the wall: p1 (0,0) and
            // p2 (100,0) give pp (0,-100).
            r.pp = {r.p1.x + (r.p2.y - r.p1.y), r.p1.y - (r.p2.x - r.p1.x)};
            plugkit::base_point_from_click();
            s.depth = std::hypot(r.p2.x - r.p1.x, r.p2.y - r.p1.y) * k;
            // Written behind the list at mau for the preview only. The start values below matter,
            // because the rubber band keeps a factor while the cursor is on a dividing line.
            fitting_write_frame(r, z->mau);
            r.m1 = 1;
            r.m2 = 1;
            r.origin = r.p1;
            r.turn = plugkit::vector_angle(r.pp.x - r.p1.x, -(r.pp.y - r.p1.y));
            r.tracking = true;
            const bool direction = fitting_ask("\x95\xFB\x8C\xFC" /* 方向 */, 4, 1, plugkit::kRubberOwn, true);
            // Tracking is on only while the direction is asked; with it off, the rubber band
            // returns at once and does not draw the discarded preview.
            r.tracking = false;
            plugkit::put_end_marker(z->mau);
            if (!direction) continue;
            // Must come before the final frame: it sets the wall attributes the frame is written
            // with, and its searches must not meet the frame's own lines.
            fitting_cut_walls(r);
            // The preview's extents hold for the final frame: the same kind
            // and settings.
            fitting_final_frame(r);
            if (s.f_kakikomi == 0) fitting_texts(r);
            plugkit::modified() = 1;
            placed = true;
        }
    }
    // The pointer refers to the caller's run and must not outlive this call.
    g_fitting = nullptr;
}

void fitting_rubber_band()
{
    FittingRun* r = g_fitting;
    ZumenRecord* z = plugkit::drawing();
    if (r == nullptr || z == nullptr || !r->tracking || plugkit::rubber_mode() != plugkit::kRubberOwn) return;
    Xval* x = plugkit::xv();
    plugkit::pen_width_refresh() = 0;
    // The input state is lent to a plain rubber line from p1 and put back afterwards. Without the
    // restore, the next call would find another rubber mode and stop at the test above.
    const int32_t kind = plugkit::input_kind(), pen = plugkit::cursor_pen(), rubber = plugkit::rubber_mode(),
                  style = plugkit::rubber_style();
    const double lx = x->rubber_params[2], ly = x->rubber_params[3];
    plugkit::input_kind() = 0;
    plugkit::cursor_pen() = 1;
    plugkit::rubber_mode() = plugkit::kRubberFromPoint0;
    plugkit::set_rubber_point(0, r->p1);
    plugkit::rubber_style() = 1;
    plugkit::host<&Xproc::track_pointer>();
    plugkit::input_kind() = kind;
    plugkit::cursor_pen() = pen;
    plugkit::rubber_mode() = rubber;
    plugkit::rubber_style() = style;
    x->rubber_params[2] = lx;
    x->rubber_params[3] = ly;
    if (plugkit::cursor_drawn() == 1) {
        const plugkit::Point c{plugkit::host<&Xproc::screen_to_world_x>(x->cursor_x),
                               plugkit::host<&Xproc::screen_to_world_y>(x->cursor_y)};
        // The side of the line p1-p2 decides the direction along the wall, and the side of p1-pp
        // which face the frame looks to.
        const int a = plugkit::host<&Xproc::right_left>(c.x, c.y, r->p2.x, r->p2.y, r->p1.x, r->p1.y, 0.0);
        const int b = plugkit::host<&Xproc::right_left>(c.x, c.y, r->pp.x, r->pp.y, r->p1.x, r->p1.y, 0.0);
        // On a dividing line the factor of the last position is kept, so
        // the frame never collapses.
        if (a != 0) r->m1 = a > 0 ? 1 : -1;
        if (b != 0) r->m2 = b > 0 ? 1 : -1;
        // Mirrored across the wall, the frame extends the opposite way from its origin. Starting
        // at p2 then brings it back over the same depth between the two points.
        r->origin = r->m2 == 1 ? r->p1 : r->p2;
    }
    // Drawn even when the cursor is not shown, with the factors from the last known position.
    plugkit::host<&Xproc::draw_primitive_temp>(z, static_cast<HostDC>(nullptr), z->mau, 7, plugkit::temp_draw_width(),
                                               0.0, 0.0, r->m1, r->m2, r->turn, r->origin.x, r->origin.y);
}

}  // namespace textdraft
