/*
 * Fills the space between two picked lines or arcs with evenly stepped copies, or fans copies of a
 * line around a point. A DivideRun carries the panel's method and part count, and pick_loop reads
 * it to choose one of four divide functions. The host works through shared state: input kind,
 * rubber band, work lines and last primitive are set just before the call that uses them, so those
 * orders matter. Stored coordinates have y downward, which is why the angle code negates y. The
 * right button steps back one level: from the second pick to the first, then to the panel, then
 * out.
 */
#include "plugins/standard/editcmds/divide_command.h"

#include <cmath>
#include <string>
#include <utility>

#include "plugins/standard/common/host_steps.h"
#include "plugins/standard/common/inputs.h"
#include "plugins/standard/common/panel.h"
#include "plugins/standard/common/prompts.h"
#include "plugins/standard/common/settings.h"

namespace editcmds {

namespace {

using stdcmd::host;
using stdcmd::Point;
using stdcmd::write_line;

constexpr double kPi = 3.14159265358979323846;
constexpr int kEscape = 27;
// Elements written between two looks at the type-ahead buffer.
constexpr int kEscapeInterval = 100;

// The panel binds its controls to the addresses of method, parts and set, so the object has to
// outlive the panel. The title points at string literals and is refreshed each time the panel
// closes.
struct DivideRun {
    int32_t method = 0;  // c29_mode
    int32_t parts = 2;   // c29_divide_number
    int32_t set = 0;
    const char* title = "";
};

// The values come from the memory set numbered r.set, so that field must be right before the call.
// Missing entries give method 0 and 2 parts.
void load(DivideRun& r)
{
    const stdcmd::Setting s[] = {{"c29_mode", nullptr, &r.method, 0}, {"c29_divide_number", nullptr, &r.parts, 2}};
    stdcmd::load_settings(s, 2, r.set);
}

void save(DivideRun& r)
{
    const stdcmd::Setting s[] = {{"c29_mode", nullptr, &r.method, 0}, {"c29_divide_number", nullptr, &r.parts, 2}};
    stdcmd::save_settings(s, 2, r.set);
}

// A stored method outside 0 to 2 ends in the default branch, so the prompts still get a valid
// string.
const char* title_of(int method)
{
    switch (method) {
    case 0: return "\x95\x81\x92\xCA\x95\xAA\x8A\x84";  // 普通分割
    case 1: return "\x8Bt\x93]\x95\xAA\x8A\x84";        // 逆転分割
    case 2: return "\x8Ap\x93x\x95\xAA\x8A\x84";        // 角度分割
    default: return "????";
    }
}

// The panel; false when it was left with the right button.
bool divide_command_run_panel(DivideRun& r)
{
    using namespace stdcmd;
    const bool memory = memory_switch_on();
    panel_open(memory ? 3 : 2, 18);
    add_int_row(0, "\x95\xAA\x8A\x84\x90\x94" /* 分割数 */, 1, nullptr, 0, 0, &r.parts, nullptr, 2, 990000, 10, 2,
                kPlainNumber, 0, -1, 0);
    add_control(1, 0, 5, kStepper, 1, "\x95\xAA\x8A\x84\x96@" /* 分割法 */, 1, 1, 0, 2, &r.method, nullptr, 2);
    add_options(1, 6, 17, &r.method, 0, 2,
                {"\x95\x81\x92\xCA" /* 普通 */, "\x8Bt\x93]" /* 逆転 */, "\x8Ap\x93x" /* 角度 */});
    if (memory) add_memory_row(2, &r.set);
    panel_show();
    for (;;) {
        const int old = r.set;
        if (!panel_input("\x93\x99\x95\xAA\x8A\x84" /* 等分割 */)) break;
        // By now the panel has put the new number in r.set while the other fields still hold the
        // old set's values. Going from set 0 to 3, r.set is put back to 0 for the save, then set
        // to 3 for the load. Without the swap, set 3 would be overwritten with the values of set
        // 0. The bound controls are refreshed because load changes the fields behind them.
        if (panel_key() == kMemoryKey) {
            const int now = r.set;
            r.set = old;
            save(r);
            r.set = now;
            load(r);
            refresh_bound(&r.parts);
            refresh_bound(&r.method);
        }
    }
    panel_close();
    r.title = title_of(r.method);
    // Result 2 is the right button, which ends the command. Only then is the number of the current
    // memory set written; any other way out of the panel saves the values and goes on to the
    // picks.
    if (input_result() == 2) {
        save(r);
        write_memory_number("m_quick_mem_number", r.set);
        return false;
    }
    save(r);
    return true;
}

ZumenRecord* z() { return stdcmd::drawing(); }
// Bits 8 to 15 of slot 0 hold the kind, 2 for a line; the low byte below them is the layer.
int divide_command_kind_of(int i) { return (z()->slot_array[0][i] >> 8) & 0xFF; }

// Perpendicular foot of p on the endless line through a and b: t is not limited to 0..1, so the
// foot may lie beyond either end. A line of zero length returns a instead of dividing by zero.
Point foot_on(Point a, Point b, Point p)
{
    const double dx = b.x - a.x, dy = b.y - a.y, q = dx * dx + dy * dy;
    if (!(q > 0)) return a;
    const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / q;
    return {a.x + t * dx, a.y + t * dy};
}

// Meant for lines only. An arc keeps its centre and radius in slots 3 to 5, so its values would
// come back as false end points.
Point end_of(int i, int end)
{
    return end == 1 ? Point{double(z()->slot_array[3][i]), double(z()->slot_array[4][i])}
                    : Point{double(z()->slot_array[5][i]), double(z()->slot_array[6][i])};
}

void prompt_with_title(const DivideRun& r, const char* rest)
{
    stdcmd::set_prompt((std::string(r.title) + rest).c_str());
}

// True only for result 1, a picked point. The result is cleared first so that one left from an
// earlier input cannot be taken for this one.
bool pick(const DivideRun& r, const char* rest, int pen, int rubber)
{
    prompt_with_title(r, rest);
    stdcmd::input_kind() = 4, stdcmd::cursor_pen() = pen, stdcmd::rubber_mode() = rubber;
    stdcmd::rubber_style() = 1;
    stdcmd::input_result() = 0;
    host<&Xproc::host_pick_primitive>();
    return stdcmd::input_result() == 1;
}

// The Esc watch of a long division: true when the run is to stop.
struct EscWatch {
    int count = 0;
    bool stop()
    {
        // The first 100 calls return false without asking the host and the 101st looks at one key.
        // divide_lines asks before writing, so a waiting Esc leaves 100 lines there; the fans ask
        // after writing and leave 101.
        if (++count <= kEscapeInterval) return false;
        count = 0;
        return host<&Xproc::host_pop_typeahead_key>() == kEscape;
    }
};

// Joins the ends a1 to b1 and a2 to b2 and steps along both joins at once. For lines
// (100,100)-(500,100) and (500,300)-(100,300) the joins cross, so method 0 swaps a1 and a2; with 4
// parts the step is then (0,50) and the lines lie at y 150, 200 and 250.
void divide_lines(const DivideRun& r, int first, int second)
{
    Point a1 = end_of(first, 1), a2 = end_of(first, 2);
    const Point b1 = end_of(second, 1), b2 = end_of(second, 2);
    // The crossing test takes no arguments: it works on the two work lines, so both must be set
    // before it.
    stdcmd::set_work_line(a1, b1);
    stdcmd::set_work_line2(a2, b2);
    const bool crossing = host<&Xproc::state_segments_cross>() == 1;
    if ((r.method == 0 && crossing) || (r.method == 1 && !crossing)) std::swap(a1, a2);
    const int n = r.parts;
    const Point dp{(b1.x - a1.x) / n, (b1.y - a1.y) / n}, dq{(b2.x - a2.x) / n, (b2.y - a2.y) / n};
    ZumenRecord* d = z();
    int list_end = stdcmd::end_index(0);
    d->last_end = list_end;
    const int32_t type = (2 << 8) | (d->active_layer & 0xFF);
    const int32_t look = ((d->active_color & 0xFF) << 8) | (d->active_style & 0xFF);
    EscWatch esc;
    for (int j = 1; j <= n - 1; ++j) {
        if (esc.stop()) break;
        host<&Xproc::host_reserve_drawing_memory>(list_end);
        // The line takes one slot and the end marker the next, so both indexes must fit within
        // mat. Otherwise the loop stops and keeps the lines already written.
        if (list_end < 0 || list_end + 1 > d->mat) break;
        stdcmd::last_primitive() = list_end;
        // Only the low 16 bits, kind and layer, are replaced; the upper half of the word is kept.
        d->slot_array[0][list_end] = (d->slot_array[0][list_end] & ~0xFFFF) | type;
        d->slot_array[1][list_end] = d->active_group;
        d->slot_array[2][list_end] = look;
        // Each point is computed from the start of the join, not from the previous line, so
        // rounding to whole units does not add up over many parts.
        d->slot_array[3][list_end] = static_cast<int32_t>(std::lround(a1.x + j * dp.x));
        d->slot_array[4][list_end] = static_cast<int32_t>(std::lround(a1.y + j * dp.y));
        d->slot_array[5][list_end] = static_cast<int32_t>(std::lround(a2.x + j * dq.x));
        d->slot_array[6][list_end] = static_cast<int32_t>(std::lround(a2.y + j * dq.y));
        ++list_end;
        d->last_end = list_end;
        // 0xFFFF in the low half marks the end of the list. It is moved behind every new line
        // before drawing, so the list is properly closed even if Esc ends the loop.
        d->slot_array[0][list_end] = (d->slot_array[0][list_end] & ~0xFFFF) | 0xFFFF;
        stdcmd::draw_mode() = 3;
        host<&Xproc::host_draw_current_primitive>();
    }
}

// Centre, radius and both angles go in equal steps from the first arc to the second; the method
// plays no part. Radii 100 and 200 in 2 parts give one arc of radius 150.
void divide_arcs(const DivideRun& r, int first, int second)
{
    ZumenRecord* d = z();
    struct Arc {
        double cx, cy, r, a0, a1;
    };
    auto arc_of = [&](int i) {
        return Arc{double(d->slot_array[3][i]), double(d->slot_array[4][i]), double(d->slot_array[5][i]),
                   d->slot_array[5][i + 1] * 1e-6, d->slot_array[6][i + 1] * 1e-6};
    };
    // An arc fills two slots, with its angles in the second as millionths of a degree, so the slot
    // after each pick must exist before arc_of reads it.
    if (first + 1 > d->mat || second + 1 > d->mat) return;
    const Arc p = arc_of(first), q = arc_of(second);
    const int n = r.parts;
    EscWatch esc;
    for (int j = 1; j <= n - 1; ++j) {
        if (esc.stop()) break;
        const double t = static_cast<double>(j) / n;
        const int at = host<&Xproc::host_add_arc>(
            d, static_cast<HostDC>(nullptr), 0, p.cx + (q.cx - p.cx) * t, p.cy + (q.cy - p.cy) * t, p.r + (q.r - p.r) * t,
            p.a0 + (q.a0 - p.a0) * t, p.a1 + (q.a1 - p.a1) * t, d->active_layer, d->active_group, d->active_color,
            d->active_style);
        if (at < 0) break;
        stdcmd::last_primitive() = at;
        stdcmd::draw_mode() = 3;
        host<&Xproc::host_draw_current_primitive>();
    }
}

// Sign of the cross product: 1 or 2 for the two sides, 0 when p is on the line or so near that the
// product is within 1 of zero.
int side_of(Point w1, Point w2, Point p)
{
    const double c = (p.y - w1.y) * (w2.x - w1.x) - (p.x - w1.x) * (w2.y - w1.y);
    return c > 1 ? 1 : (c < -1 ? 2 : 0);
}

double degrees_of(double dx, double dy)
{
    double a = std::atan2(dy, dx) * 180 / kPi;
    if (a < 0) a += 360;
    return a;
}

// Turns the line through a full circle about one of its ends, r.parts being the number of equal
// angles.
void divide_one_line_by_angle(const DivideRun& r, int line, Point s, Point d)
{
    const Point a1 = end_of(line, 1), a2 = end_of(line, 2);
    const double len = std::hypot(a2.x - a1.x, a2.y - a1.y);
    const Point df = foot_on(a1, a2, d);
    // s to w2 is the normal to the line at the first pick. The fan's centre is the end on the
    // other side of it from the direction point: for (100,300)-(300,300) picked at x 200 with the
    // direction at x 250, the centre is (100,300).
    const Point w2{s.x + (a1.y - s.y), s.y - (a1.x - s.x)};
    Point o = a1, toward = a2;
    if (side_of(s, w2, df) == side_of(s, w2, a1)) o = a2, toward = a1;
    const double theta0 = std::atan2(-(toward.y - o.y), toward.x - o.x);
    EscWatch esc;
    for (int j = 1; j <= r.parts - 1; ++j) {
        const double a = theta0 + j * 2 * kPi / r.parts;
        write_line(o, {o.x + len * std::cos(a), o.y - len * std::sin(a)});
        if (esc.stop()) break;
    }
}

// Two lines fanned about their crossing o (stored coordinates), towards
// the region point.
void divide_two_lines_by_angle(const DivideRun& r, int first, int second, Point s, Point e, Point o, Point region)
{
    struct Side {
        double theta, ra, rb;
    };
    // In coordinates with y upward.
    const Point on{o.x, -o.y};
    auto side_of_line = [&](int line, Point foot) {
        const Point f{foot.x, -foot.y};
        const Point d{f.x - on.x, f.y - on.y};
        Side out{degrees_of(d.x, d.y), 0, 0};
        const double th = out.theta * kPi / 180;
        double r1 = 0, r2 = 0, p1 = 0, p2 = 0;
        for (int k = 1; k <= 2; ++k) {
            const Point pe = end_of(line, k);
            const Point v{pe.x - on.x, -pe.y - on.y};
            double dist = std::hypot(v.x, v.y);
            // An end behind the crossing, seen from the picked side, gets a negative distance. A
            // line that runs through the crossing thus keeps its part on the far side in the fan.
            if (v.x * d.x + v.y * d.y < 0) dist = -dist;
            const double proj = v.x * std::cos(th) + v.y * std::sin(th);
            (k == 1 ? r1 : r2) = dist;
            (k == 1 ? p1 : p2) = proj;
        }
        // ra belongs to the end further back along the picked direction and rb to the one further
        // forward, whichever way the line was stored, so that like ends are blended.
        if (p1 <= p2)
            out.ra = r1, out.rb = r2;
        else
            out.ra = r2, out.rb = r1;
        return out;
    };
    Side l1 = side_of_line(first, s), l2 = side_of_line(second, e);
    const double phi = degrees_of(region.x - on.x, -region.y - on.y);
    auto turn = [](double a) { return a < 0 ? a + 360 : a; };
    double delta = turn(l2.theta - l1.theta);
    // The sweep from l1 to l2 must contain the region point. With lines at 0 and 90 degrees and
    // the region at 45 nothing changes; with the region at 200 the lines swap and the sweep
    // becomes the other 270 degrees.
    if (turn(phi - l1.theta) > delta) {
        std::swap(l1, l2);
        delta = turn(l2.theta - l1.theta);
    }
    const int n = r.parts;
    EscWatch esc;
    for (int j = 1; j <= n - 1; ++j) {
        const double a = (l1.theta + j * delta / n) * kPi / 180;
        const double ra = l1.ra + j * (l2.ra - l1.ra) / n, rb = l1.rb + j * (l2.rb - l1.rb) / n;
        write_line({on.x + rb * std::cos(a), -(on.y + rb * std::sin(a))},
                   {on.x + ra * std::cos(a), -(on.y + ra * std::sin(a))});
        if (esc.stop()) break;
    }
}

void pick_loop(const DivideRun& r)
{
    for (;;) {
        if (!pick(r, " \x93\x99\x95\xAA\x8A\x84 \x8En\x90\xFC" /* 等分割 始線 */, 1, stdcmd::kNoRubber)) return;
        const Point p = stdcmd::input_point();
        stdcmd::set_snapped_point(p);
        host<&Xproc::pick_primitive_filtered>(1, 1, 0, 0, 0, 0, 0);
        const int first = stdcmd::last_primitive();
        if (first < 0) {
            stdcmd::warning_sound();
            continue;
        }
        const bool line = divide_command_kind_of(first) == 2;
        Point s = p;
        if (line) {
            s = foot_on(end_of(first, 1), end_of(first, 2), p);
        } else {
            const Point c{double(z()->slot_array[3][first]), double(z()->slot_array[4][first])};
            const double rad = z()->slot_array[5][first], dist = std::hypot(p.x - c.x, p.y - c.y);
            // Moves the click radially onto the circle, where the rubber band will start. A click
            // on the centre has no direction and stays as it is, which avoids a division by zero.
            if (!(dist < 1e-9)) s = {c.x + (p.x - c.x) * rad / dist, c.y + (p.y - c.y) * rad / dist};
        }
        for (;;) {
            stdcmd::set_rubber_point(0, s);
            if (!pick(r, " \x93\x99\x95\xAA\x8A\x84 \x8FI\x90\xFC" /* 等分割 終線 */, 2, stdcmd::kRubberFromPoint0))
                break;
            const Point q = stdcmd::input_point();
            stdcmd::set_snapped_point(q);
            // The second pick accepts only the kind of the first, line with line or arc with arc.
            host<&Xproc::pick_primitive_filtered>(line ? 1 : 0, line ? 0 : 1, 0, 0, 0, 0, 0);
            const int second = stdcmd::last_primitive();
            // Picking the same line again is allowed only for the angle method, where it asks for
            // a fan about one end.
            if (second < 0 || (second == first && r.method != 2)) {
                stdcmd::warning_sound();
                continue;
            }
            if (!line) {
                divide_arcs(r, first, second);
                stdcmd::modified() = 1;
                break;
            }
            const Point e = foot_on(end_of(second, 1), end_of(second, 2), q);
            Point o, region, direction;
            if (r.method == 2 && second != first) {
                Point crossing;
                if (!stdcmd::lines_cross(end_of(first, 1), end_of(first, 2), end_of(second, 1), end_of(second, 2),
                                         crossing)) {
                    stdcmd::warning_sound();
                    continue;
                }
                o = crossing;
                stdcmd::set_prompt("\x8Ap\x93x\x95\xAA\x8A\x84\x82\xCC\x97\xCC\x88\xE6");  // 角度分割の領域
                stdcmd::set_rubber_point(1, s);
                stdcmd::set_rubber_point(2, e);
                stdcmd::input_kind() = 4, stdcmd::cursor_pen() = 1, stdcmd::rubber_mode() = 7;
                stdcmd::rubber_style() = 1;
                stdcmd::input_result() = 0;
                host<&Xproc::host_pick_primitive>();
                // Anything but a picked point here goes back to the second pick; the first line
                // stays chosen.
                if (stdcmd::input_result() != 1) continue;
                region = stdcmd::input_point();
            } else if (r.method == 2) {
                stdcmd::set_prompt("\x8AJ\x82\xAD\x95\xFB\x8C\xFC");  // 開く方向
                stdcmd::set_rubber_point(0, s);
                stdcmd::input_kind() = 4, stdcmd::cursor_pen() = 1, stdcmd::rubber_mode() = 6;
                stdcmd::rubber_style() = 1;
                stdcmd::input_result() = 0;
                host<&Xproc::host_pick_primitive>();
                if (stdcmd::input_result() != 1) continue;
                direction = stdcmd::input_point();
            }
            // Empties the type-ahead buffer so that an Esc pressed earlier does not stop the
            // division that is about to start.
            while (host<&Xproc::host_pop_typeahead_key>() != 0) {
            }
            stdcmd::set_prompt("\x82" "d\x82r\x82" "b\x82\xC5\x92\x86\x92" "f\x82\xB5\x82\xDC\x82\xB7\x81" "B");  // ＥＳＣで中断します。
            host<&Xproc::message_line_show_prompt>();
            stdcmd::pen_width_refresh() = 0;
            if (r.method == 2 && second == first)
                divide_one_line_by_angle(r, first, s, direction);
            else if (r.method == 2)
                divide_two_lines_by_angle(r, first, second, s, e, o, region);
            else
                divide_lines(r, first, second);
            // Every path from the 0 above has to reach this line, also after Esc, so an early
            // return between them would leave the refresh off.
            stdcmd::pen_width_refresh() = 1;
            // Set even when Esc cut the division short, so that the next undo checkpoint keeps the
            // lines already written.
            stdcmd::modified() = 1;
            break;
        }
    }
}

}  // namespace

// Leaves at once without a drawing, because the helpers use the drawing pointer unchecked. The
// checkpoint comes before each panel, so all divisions made between two panels fall into one undo
// step.
void divide_command()
{
    if (stdcmd::drawing() == nullptr) return;
    DivideRun r;
    r.set = stdcmd::starting_memory_set("m_quick_mem_number");
    load(r);
    for (;;) {
        stdcmd::undo_checkpoint();
        if (!divide_command_run_panel(r)) return;
        pick_loop(r);
    }
}

}  // namespace editcmds
