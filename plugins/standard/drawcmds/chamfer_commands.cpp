/*
 * Cuts two picked lines back from their crossing and joins the new ends with an arc or a straight
 * line. A command reads its sizes from the settings, shows a panel and then feeds pairs of picks
 * to its chamfer function until the first pick is given up, when the panel returns. The chamfer
 * function turns both lines away from the crossing, shortens them in place and adds the joining
 * primitive; if a step fails, the saved words of both lines go back. Many host calls read shared
 * state such as last_primitive, the work line and the snapped point, so these are set just before
 * the call.
 */
#include "plugins/standard/drawcmds/chamfer_commands.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "plugins/standard/common/host_steps.h"
#include "plugins/standard/common/inputs.h"
#include "plugins/standard/common/panel.h"
#include "plugins/standard/common/prompts.h"
#include "plugins/standard/common/settings.h"
#include "plugins/standard/common/state_fields.h"

namespace drawcmds {

namespace {

using stdcmd::host;
using stdcmd::Point;

// The literal is split before its last letter because a hex escape takes in every hex digit that
// follows it, and "a" is one.
constexpr char kRadiusLabel[] = " \x96\xCA\x8E\xE6\x94\xBC\x8C" "a";  //  面取半径
constexpr char kLength1Label[] = " \x96\xCA\x8E\xE6\x92\xB7\x82P";    //  面取長１
constexpr char kLength2Label[] = " \x96\xCA\x8E\xE6\x92\xB7\x82Q";    //  面取長２
// 丸面取線　どの線と / 丸面取線　どの線
constexpr char kRoundFirst[] = "\x8A\xDB\x96\xCA\x8E\xE6\x90\xFC\x81\x40\x82\xC7\x82\xCC\x90\xFC\x82\xC6";
constexpr char kRoundSecond[] = "\x8A\xDB\x96\xCA\x8E\xE6\x90\xFC\x81\x40\x82\xC7\x82\xCC\x90\xFC  ";
// 角面取り　どの線と / 角面取り　どの線
constexpr char kStraightFirst[] = "\x8Ap\x96\xCA\x8E\xE6\x82\xE8\x81\x40\x82\xC7\x82\xCC\x90\xFC\x82\xC6";
constexpr char kStraightSecond[] = "\x8Ap\x96\xCA\x8E\xE6\x82\xE8\x81\x40\x82\xC7\x82\xCC\x90\xFC";

// Slots 3 to 6 hold x1, y1, x2 and y2, so out[0] and out[1] are the start of the line and out[2]
// and out[3] its end.
int32_t* line_words(int index, int32_t out[4])
{
    ZumenRecord* z = stdcmd::drawing();
    for (int k = 0; k < 4; ++k) out[k] = z->slot_array[3 + k][index];
    return out;
}
void put_line_words(int index, const int32_t w[4])
{
    ZumenRecord* z = stdcmd::drawing();
    for (int k = 0; k < 4; ++k) z->slot_array[3 + k][index] = w[k];
}
Point start_of(int index)
{
    int32_t w[4];
    line_words(index, w);
    return {double(w[0]), double(w[1])};
}
Point end_of(int index)
{
    int32_t w[4];
    line_words(index, w);
    return {double(w[2]), double(w[3])};
}

// Mode 2 goes with the words a line has before a change and mode 3 with those after it, so the
// write belongs between the two calls.
void draw_as(int index, int mode)
{
    stdcmd::last_primitive() = index;
    stdcmd::draw_mode() = mode;
    host<&Xproc::host_draw_current_primitive>();
}

// The host leaves its answer in the snapped point, the same place the input came from, so that
// point is overwritten.
Point project(Point a, Point b, Point p)
{
    stdcmd::set_work_line(a, b);
    stdcmd::set_snapped_point(p);
    host<&Xproc::project_point_on_rubber_line>();
    return {stdcmd::xv()->snap_x, stdcmd::xv()->snap_y};
}

// The panel waits without a prompt of its own: the message line keeps what
// it shows.
// Two lines on unlocked layers and the picks projected onto them; false
// when the user gave up at the first pick.
struct Pair {
    int a = -1, b = -1;
    Point ka, kb;
};

int pick_line_at_input()
{
    const Point p{stdcmd::xv()->cursor_x, stdcmd::xv()->cursor_y};
    stdcmd::set_input_point({host<&Xproc::screen_to_world_x>(p.x), host<&Xproc::screen_to_world_y>(p.y)});
    stdcmd::drawing()->by_lock_layer = 1;
    stdcmd::set_snapped_point(stdcmd::input_point());
    // Reset first, so that an index left by an earlier pick or drawing is not taken for a hit;
    // pick_pair treats a negative result as a miss.
    stdcmd::last_primitive() = -1;
    host<&Xproc::snap_pick_line>();
    return stdcmd::last_primitive();
}

bool pick_pair(const char* first, const char* second, Pair& pair)
{
    for (;;) {
        if (!stdcmd::ask_pick(first)) return false;
        pair.a = pick_line_at_input();
        if (pair.a < 0) continue;
        pair.ka = project(start_of(pair.a), end_of(pair.a), stdcmd::input_point());
        // The first line stays chosen while this loop asks for the second; a miss or the first
        // line picked again just repeats the prompt.
        for (;;) {
            stdcmd::set_prompt(second);
            stdcmd::set_rubber_point(0, pair.ka);
            stdcmd::input_kind() = 4;
            stdcmd::cursor_pen() = 4;
            stdcmd::rubber_mode() = stdcmd::kRubberFromPoint0;
            stdcmd::input_result() = 0;
            host<&Xproc::host_pick_primitive>();
            // Giving up here leads back to the prompt for the first line, not out of the function.
            if (stdcmd::input_result() != 1) break;
            pair.b = pick_line_at_input();
            if (pair.b < 0 || pair.b == pair.a) continue;
            pair.kb = project(start_of(pair.b), end_of(pair.b), stdcmd::input_point());
            return true;
        }
    }
}

// The corner of the two lines: the crossing and the kept end of each, the
// ends towards the crossing first in the drawing.
struct Corner {
    Point x, a2, b2;
    // Taken before orient can swap the ends, so restore also brings back the original direction.
    int32_t saved_a[4], saved_b[4];
};

// Makes the words run from the crossing side to the kept end. A negative product means the start
// and the crossing lie on opposite sides of the pick k. With a start x of 500, a pick at 300 and a
// crossing at 100, (500 - 300) * (100 - 300) is below 0 and the ends swap; with a start of 100
// they stay.
bool orient(int index, Point k, Point x)
{
    int32_t w[4];
    line_words(index, w);
    if ((w[0] - k.x) * (x.x - k.x) < 0 || (w[1] - k.y) * (x.y - k.y) < 0) {
        std::swap(w[0], w[2]);
        std::swap(w[1], w[3]);
        put_line_words(index, w);
    }
    return true;
}

bool compute(const Pair& p, Corner& c)
{
    line_words(p.a, c.saved_a);
    line_words(p.b, c.saved_b);
    // Parallel lines are refused here, before a word is changed. The range tests are written as
    // negated conditions so that a NaN, which fails every comparison, is refused as well.
    if (!stdcmd::lines_cross(start_of(p.a), end_of(p.a), start_of(p.b), end_of(p.b), c.x) ||
        !(c.x.x >= -2147483648.0 && c.x.x <= 2147483647.0) || !(c.x.y >= -2147483648.0 && c.x.y <= 2147483647.0)) {
        stdcmd::warning_sound();
        return false;
    }
    orient(p.a, p.ka, c.x);
    orient(p.b, p.kb, c.x);
    c.a2 = end_of(p.a);
    c.b2 = end_of(p.b);
    return true;
}

// Both lines get their words back and are drawn again.
void restore(const Pair& p, const Corner& c)
{
    // The array in each pair decays to a pointer into c, so nothing is copied and c must outlive
    // the loop.
    for (const auto& [index, words] : {std::pair{p.a, c.saved_a}, std::pair{p.b, c.saved_b}}) {
        draw_as(index, 2);
        put_line_words(index, words);
        draw_as(index, 3);
    }
}

// Gives the line new ends but its old attributes, by unpacking them into the temp fields the host
// reads. A low half of 0x0201 in w2 gives colour 2 and style 1.
bool rewrite(int index, Point from, Point to)
{
    ZumenRecord* z = stdcmd::drawing();
    const int32_t type = z->slot_array[0][index], w2 = z->slot_array[2][index];
    stdcmd::temp_layer() = type & 0xFF;
    stdcmd::temp_group() = static_cast<int16_t>(z->slot_array[1][index] & 0xFFFF);
    stdcmd::temp_colour() = (w2 >> 8) & 0xFF;
    stdcmd::temp_style() = w2 & 0xFF;
    stdcmd::last_primitive() = index;
    stdcmd::set_work_line(from, to);
    // The flag is shared, so a 1 left from an earlier call would look like a failed rewrite.
    stdcmd::error_flag() = 0;
    host<&Xproc::host_update_temp_line>();
    if (stdcmd::error_flag() == 1) {
        z->slot_array[0][index] = type;  // the rewrite marks the slot free first
        return false;
    }
    return true;
}

// Cuts both lines back to d1 and d2 from the crossing; the tangent or
// chamfer points in ta and tb.  False (nothing changed) when a kept end
// lies within 1 unit of the crossing or a rewrite fails.
bool trim(const Pair& p, const Corner& c, double d1, double d2, Point& ta, Point& tb)
{
    const double la = std::hypot(c.a2.x - c.x.x, c.a2.y - c.x.y), lb = std::hypot(c.b2.x - c.x.x, c.b2.y - c.x.y);
    // The lengths are divisors below, so a kept end almost on the crossing has to stop here.
    if (la < 1 || lb < 1) {
        restore(p, c);
        return false;
    }
    draw_as(p.a, 2);
    draw_as(p.b, 2);
    // Steps along the direction from the crossing to the kept end. With the crossing at x = 100,
    // the kept end at 500 and d1 = 100, the new x is 100 + 400 * 100 / 400 = 200.
    ta = {c.x.x + (c.a2.x - c.x.x) * d1 / la, c.x.y + (c.a2.y - c.x.y) * d1 / la};
    tb = {c.x.x + (c.b2.x - c.x.x) * d2 / lb, c.x.y + (c.b2.y - c.x.y) * d2 / lb};
    // Both lines or neither: a failed rewrite gives both their words back.
    if (!rewrite(p.a, c.a2, ta) || !rewrite(p.b, c.b2, tb)) {
        restore(p, c);
        return false;
    }
    return true;
}

// The y difference is reversed because drawing y grows downward, so angles run counterclockwise on
// screen, from 0 up to 2 pi. From centre (200,200), the point (200,100) is at 90 degrees.
double angle_of(Point centre, Point p)
{
    double a = std::atan2(centre.y - p.y, p.x - centre.x);
    if (a < 0) a += 2 * M_PI;
    return a;
}

// Places the circle on the bisector of the corner. For a right angle and r = 100, the tangent
// distance is 100 / tan 45 = 100 and the centre lies 100 / sin 45, about 141.4, from the crossing.
void round_chamfer(const Pair& p, double r)
{
    Corner c;
    if (!compute(p, c)) return;
    double ta_angle = std::atan2(c.a2.y - c.x.y, c.a2.x - c.x.x), tb_angle = std::atan2(c.b2.y - c.x.y, c.b2.x - c.x.x);
    if (ta_angle < 0) ta_angle += 2 * M_PI;
    if (tb_angle < 0) tb_angle += 2 * M_PI;
    if (tb_angle < ta_angle) std::swap(ta_angle, tb_angle);
    double phi = tb_angle - ta_angle;
    // Takes the smaller angle between the lines. Directions of 10 and 350 degrees differ by 340;
    // 350 becomes -10, which gives an angle of 20 and a bisector at 0.
    if (phi > M_PI) {
        tb_angle -= 2 * M_PI;
        phi = 2 * M_PI - phi;
    }
    const double mu = (ta_angle + tb_angle) / 2;
    const double d = r / std::tan(phi / 2);
    Point ta, tb;
    if (!trim(p, c, d, d, ta, tb)) {
        stdcmd::warning_sound();
        return;
    }
    const double h = std::fabs(r / std::sin(phi / 2));
    const Point centre{c.x.x + h * std::cos(mu), c.x.y + h * std::sin(mu)};
    // The point of the arc nearest the crossing, needed below to tell the wanted arc from the rest
    // of the circle.
    const Point middle{c.x.x + (h - r) * std::cos(mu), c.x.y + (h - r) * std::sin(mu)};
    double s = angle_of(centre, ta), e = angle_of(centre, tb);
    if (e < s) std::swap(s, e);
    const double m = angle_of(centre, middle);
    // If the middle is outside s..e, the arc passes through 0 degrees. Ends at 0 and 270 with the
    // middle at 315 become a start of 270 and an end of 0.
    if (m < s || m > e) std::swap(s, e);
    ZumenRecord* z = stdcmd::drawing();
    const int i = host<&Xproc::host_add_arc>(z, static_cast<HostDC>(nullptr), 0, centre.x, centre.y, r,
                                              s * 180 / M_PI, e * 180 / M_PI, z->active_layer, z->active_group,
                                              z->active_color, z->active_style);
    // Both lines are already cut at this point, so they have to be put back when the arc cannot be
    // added.
    if (i < 0) {
        restore(p, c);
        stdcmd::warning_sound();
        return;
    }
    draw_as(i, 3);
    stdcmd::modified() = 1;
}

// d1 belongs to the line picked first and d2 to the second, so the order of the picks matters when
// they differ.
void straight_chamfer(const Pair& p, double d1, double d2)
{
    Corner c;
    if (!compute(p, c)) return;
    Point ta, tb;
    if (!trim(p, c, d1, d2, ta, tb)) {
        stdcmd::warning_sound();
        return;
    }
    ZumenRecord* z = stdcmd::drawing();
    const int i = host<&Xproc::host_add_line>(z, static_cast<HostDC>(nullptr), 0, ta.x, ta.y, tb.x, tb.y,
                                               z->active_layer, z->active_group, z->active_color, z->active_style);
    if (i < 0) {
        restore(p, c);
        stdcmd::warning_sound();
        return;
    }
    draw_as(i, 3);
    stdcmd::modified() = 1;
}

}  // namespace

void command_c82()
{
    double radius = stdcmd::read_number("C82R", 16);
    for (;;) {
        stdcmd::undo_checkpoint();
        stdcmd::panel_open(1);
        host<&Xproc::panel_clear_controls>();
        stdcmd::add_real_row(0, kRadiusLabel, 1, nullptr, 0, 0, &radius, nullptr, -stdcmd::kLargest,
                             stdcmd::kLargest, 10, 0, stdcmd::kLength, 0, -1, 0, false);
        stdcmd::panel_run();
        // Saved before the test for leaving, so the value is kept even when the panel is
        // cancelled.
        stdcmd::write_number("C82R", radius);
        if (stdcmd::input_result() == 2 || radius == 0) return;
        // Converts the panel's length into drawing units, in which the line words are held.
        const double r = radius / stdcmd::unit_factor();
        Pair pair;
        while (pick_pair(kRoundFirst, kRoundSecond, pair)) round_chamfer(pair, r);
    }
}

void command_c81()
{
    double length1 = stdcmd::read_number("C81L1", 32), length2 = stdcmd::read_number("C81L2", 32);
    for (;;) {
        stdcmd::undo_checkpoint();
        stdcmd::panel_open(2);
        host<&Xproc::panel_clear_controls>();
        stdcmd::add_real_row(0, kLength1Label, 1, nullptr, 0, 0, &length1, &length2, 0, stdcmd::kLargest, 10, 0,
                             stdcmd::kLength, 0, -1, 0, false);
        stdcmd::add_real_row(1, kLength2Label, 1, nullptr, 0, 0, &length2, &length1, 0, stdcmd::kLargest, 10, 0,
                             stdcmd::kLength, 0, -1, 0, false);
        stdcmd::panel_show();
        for (;;) {
            // A length of zero or less is replaced before each wait, so the panel goes on with
            // 1000.
            if (length1 <= 0) length1 = 1000;
            if (length2 <= 0) length2 = 1000;
            stdcmd::panel_wait_click();
            if (host<&Xproc::panel_poll>() != 1) break;
        }
        stdcmd::panel_close();
        stdcmd::write_number("C81L1", length1);
        stdcmd::write_number("C81L2", length2);
        if (stdcmd::input_result() == 2) return;
        const double d1 = length1 / stdcmd::unit_factor(), d2 = length2 / stdcmd::unit_factor();
        // The last poll can leave the loop with a new value that was not replaced above; the panel
        // is then opened again.
        if (d1 <= 0 || d2 <= 0) continue;
        Pair pair;
        while (pick_pair(kStraightFirst, kStraightSecond, pair)) straight_chamfer(pair, d1, d2);
    }
}

}  // namespace drawcmds
