// C26 (merge two lines into one; an arc becomes a full circle) and C32
// (trim or extend two lines or arcs so that they meet at their crossing).
#include <cmath>

#include "plugins/standard/arccut/cut_commands.h"
#include "plugins/standard/arccut/cut_geometry.h"
#include "plugins/standard/arccut/edit_steps.h"
#include "plugins/standard/common/host_steps.h"
#include "plugins/standard/common/inputs.h"
#include "plugins/standard/common/panel.h"
#include "plugins/standard/common/settings.h"

namespace arccut {

namespace {

constexpr char kNearest[] = "\x8B\xDF\x82\xA2\x93_\x93\xAF\x8Em\x82\xF0\x8C\x8B\x82\xD4";  // 近い点同士を結ぶ
constexpr char kPicked[] = "\x91I\x82\xF1\x82\xBE\x93_\x93\xAF\x8Eu\x82\xF0\x8C\x8B\x82\xD4";  // 選んだ点同志を結ぶ
constexpr char kUnify[] = "\x90\xFC\x95\xAA\x88\xEA\x96\x7B\x89\xBB";                        // 線分一本化
// 線分一本化（円弧真円化）線１
constexpr char kUnifyFirst[] =
    "\x90\xFC\x95\xAA\x88\xEA\x96\x7B\x89\xBB\x81i\x89\x7E\x8C\xCA\x90\x5E\x89\x7E\x89\xBB\x81j\x90\xFC\x82P";
constexpr char kUnifySecond[] = "\x90\xFC\x95\xAA\x88\xEA\x96\x7B\x89\xBB \x90\xFC\x82Q";  // 線分一本化 線２
// The literal is split after \x98 because a hex escape takes in every hex digit that follows it,
// so an A written directly behind it would become part of the escape.
constexpr char kJoinFirst[] = "\x90\xFC\x95\xAA\x98" "A\x8C\x8B \x82\xC7\x82\xCC\x90\xFC\x82\xC6";  // 線分連結 どの線と
// 線分連結 どの線を結ぶ
constexpr char kJoinSecond[] = "\x90\xFC\x95\xAA\x98" "A\x8C\x8B \x82\xC7\x82\xCC\x90\xFC\x82\xF0\x8C\x8B\x82\xD4";

double length(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

// ---- C26 ----

void make_full_circle(int arc)
{
    // Erased first, while the record still holds the old arc; changing the angles earlier would
    // leave erase working from the new shape.
    erase(arc);
    arc_start_word(arc) = 0;
    // The angle words hold millionths of a degree, so 0 and 360000000 span the whole circle.
    arc_end_word(arc) = 360000000;
    redraw(arc);
    stdcmd::modified() = 1;
}

// Turns line i1 into the merged line and deletes the second line picked. Leaving the prompt for
// that line returns with both lines untouched.
void merge_lines(int i1, int mode)
{
    // Read before the next prompt, which replaces the input point with the second pick.
    const Point pick = stdcmd::input_point();
    const Point a1 = line_start(i1), a2 = line_end(i1);
    const int end1 = picked_end(a1, a2, pick);
    Point anchor;
    if (mode == 1) {
        anchor = end1 == 1 ? a2 : a1;
    } else {
        const Point foot = project_on_line(a1, a2, pick);
        // With mode 0 the rubber band starts on the line itself, at the foot of the click rounded
        // to whole coordinates.
        anchor = {double(round_int(foot.x)), double(round_int(foot.y))};
    }
    for (;;) {
        if (!pick_with_rubber(kUnifySecond, anchor)) return;
        const int i2 = pick_line(true);
        // Picking i1 again is refused, since the steps below would otherwise delete the very line
        // they rewrite.
        if (i2 < 0 || i2 == i1) {
            stdcmd::warning_sound();
            continue;
        }
        const Point b1 = line_start(i2), b2 = line_end(i2);
        Point from, to;
        if (mode == 0) {
            nearest_ends_merge(a1, a2, b1, b2, from, to);
        } else {
            const int end2 = picked_end(b1, b2, stdcmd::input_point());
            from = end1 == 1 ? a1 : a2;
            to = end2 == 1 ? b1 : b2;
        }
        // A merged line shorter than 4 units is refused before anything is changed: ends at (0,0)
        // and (3,2) are about 3.6 apart. Mode 0 then goes back to picking a first line, while mode
        // 1 lets another second line or end be picked.
        if (length(from, to) < 4) {
            stdcmd::warning_sound();
            if (mode == 0) return;
            continue;
        }
        erase(i1);
        erase(i2);
        delete_primitive(i2);
        set_line(i1, from, to);
        redraw(i1);
        stdcmd::modified() = 1;
        return;
    }
}

// ---- C32 ----

struct Picked {
    int index = -1;
    // A locked primitive still serves to find the crossing, but command_c32 neither erases nor
    // changes it.
    bool locked = false;
    int kind = 0;
    // The colour before highlighting, which pick_both puts back.
    int colour = 0;
    Point point;  // on the primitive, nearest the pick
};

// An arc is treated as its full circle, so the point can lie outside the arc's own angles. With
// centre (0,0), radius 10 and pick (3,4), d is 5 and the result is (6,8).
Point nearest_on(int index, Point pick)
{
    if (kind_of(index) == kKindLine) return project_on_line(line_start(index), line_end(index), pick);
    const Point c = arc_centre(index);
    const double r = arc_radius_of(index);
    const double d = length(c, pick);
    // A pick on the centre gives no direction and would divide by zero, so the point at angle 0 is
    // used.
    if (d < 1e-9) return {c.x + r, c.y};
    return {c.x + r * (pick.x - c.x) / d, c.y + r * (pick.y - c.y) / d};
}

// Lines, arcs and circles on unlocked layers first, then on any layer.
int pick_any_line_or_arc()
{
    const int i = pick_line_or_arc();
    if (i >= 0) return i;
    stdcmd::set_snapped_point(stdcmd::input_point());
    // Preset to -1 so that a pick that finds nothing does not return the primitive of an earlier
    // one.
    stdcmd::last_primitive() = -1;
    stdcmd::host<&Xproc::pick_primitive_filtered>(1, 1, 0, 0, 0, 0, 0);
    return stdcmd::last_primitive();
}

Picked record(int index)
{
    Picked p;
    p.index = index;
    p.locked = layer_locked(word(0, index) & 0xFF);
    p.kind = kind_of(index);
    p.colour = (word(2, index) >> 8) & 0xFF;
    p.point = nearest_on(index, stdcmd::input_point());
    return p;
}

// Replaces bits 8 to 15 of word 2 and keeps the others: 0x0302 with colour 7 becomes 0x0702.
void set_colour(int index, int colour) { word(2, index) = (word(2, index) & ~0xFF00) | (colour << 8); }

// Returns false only when the first prompt is left; leaving the second one goes back to the first.
bool pick_both(Picked& first, Picked& second)
{
    for (;;) {
        if (!stdcmd::ask_pick(kJoinFirst)) return false;
        const int i1 = pick_any_line_or_arc();
        if (i1 < 0) {
            stdcmd::notice_sound();
            continue;
        }
        first = record(i1);
        // The highlight is written into the drawing's own record, after record() has kept the real
        // colour. Both ways out of the inner loop must therefore pass the restoring lines below
        // it, which is why leaving sets a flag instead of returning.
        set_colour(i1, 7);
        draw_normal(i1);
        bool back = false;
        for (;;) {
            if (!pick_with_rubber(kJoinSecond, first.point)) {
                back = true;
                break;
            }
            const int i2 = pick_any_line_or_arc();
            if (i2 < 0 || i2 == i1) {
                stdcmd::notice_sound();
                continue;
            }
            second = record(i2);
            break;
        }
        set_colour(i1, first.colour);
        draw_normal(i1);
        if (!back) return true;
    }
}

// Moves one end of the primitive to x; p.point, the place clicked, helps decide which end. The
// caller has to erase the old shape before and draw the new one after.
void adjust(const Picked& p, Point x)
{
    if (p.kind == kKindLine) {
        Point s = line_start(p.index), e = line_end(p.index);
        if (join_moves_line_end(s, p.point, x))
            e = x;
        else
            s = x;
        set_line(p.index, s, e);
    } else {
        const Point c = arc_centre(p.index);
        double start = 0, end = 0;
        // The angles go in as degrees and are stored again as rounded millionths: 45.5 degrees
        // becomes 45500000.
        join_arc_angles(arc_start_word(p.index) * 1e-6, arc_end_word(p.index) * 1e-6, stdcmd::angle_about(c, x),
                        stdcmd::angle_about(c, p.point), start, end);
        arc_start_word(p.index) = round_int(start / 1e-6);
        arc_end_word(p.index) = round_int(end / 1e-6);
    }
    stdcmd::modified() = 1;
}

}  // namespace

void command_c26()
{
    stdcmd::undo_checkpoint();
    int32_t mode = stdcmd::truncated(stdcmd::read_number("connect_mode", 0));
    for (;;) {
        stdcmd::panel_open(2);
        stdcmd::add_control(0, 0, stdcmd::kPanelColumns - 1, stdcmd::kRadioButton, 1, kNearest, 0, 0, 0, 0, &mode,
                            nullptr, 0);
        stdcmd::add_control(1, 0, stdcmd::kPanelColumns - 1, stdcmd::kRadioButton, 1, kPicked, 1, 0, 0, 0, &mode,
                            nullptr, 0);
        stdcmd::panel_show();
        while (stdcmd::panel_input(kUnify)) {
        }
        stdcmd::panel_close();
        // Only result 2 at the panel ends the command; leaving the pick prompt below brings the
        // panel back.
        if (stdcmd::input_result() == 2) break;
        while (stdcmd::ask_pick(kUnifyFirst)) {
            const int i = pick_line_or_arc();
            if (i < 0) {
                stdcmd::warning_sound();
            } else if (kind_of(i) == kKindArc) {
                make_full_circle(i);
            } else if (kind_of(i) == kKindLine) {
                merge_lines(i, mode);
            }
        }
    }
    stdcmd::undo_checkpoint();
    stdcmd::write_number("connect_mode", mode);
}

void command_c32()
{
    stdcmd::undo_checkpoint();
    Picked first, second;
    while (pick_both(first, second)) {
        // x and y go in as the midpoint of the two picked points and come back as the crossing.
        double x = (first.point.x + second.point.x) / 2, y = (first.point.y + second.point.y) / 2;
        if (stdcmd::host<&Xproc::xtov_cross_point_by_primitive>(stdcmd::drawing(), first.index, second.index, &x, &y,
                                                                 static_cast<double*>(nullptr),
                                                                 static_cast<double*>(nullptr)) == 0) {
            stdcmd::warning_sound();
            continue;
        }
        const Point crossing{x, y};
        stdcmd::xv()->base_x = x;
        stdcmd::xv()->base_y = y;
        // Three separate passes: both old shapes are erased while their records are unchanged,
        // then both records change, then both are drawn. In a single pass, erasing the second
        // could damage the first where it had just been redrawn.
        for (const Picked* p : {&first, &second})
            if (!p->locked) erase(p->index);
        for (const Picked* p : {&first, &second})
            if (!p->locked) adjust(*p, crossing);
        for (const Picked* p : {&first, &second})
            if (!p->locked) draw_normal(p->index);
    }
    stdcmd::undo_checkpoint();
}

}  // namespace arccut
