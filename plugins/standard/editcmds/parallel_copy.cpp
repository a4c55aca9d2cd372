/*
 * Offsets lines, circles and arcs by a typed distance, either as copies or as a move. command_c42
 * runs the panel, stores its values and hands over to one of two pick loops, which come back to
 * the panel when a pick is ended. Without a base line, a picked line is shifted at right angles to
 * itself and a circle or arc gets a new radius. With one, the step is worked out once from the
 * base line and then applied to each figure picked. Both loops put the anchor into g before they
 * ask for the side, because parallel_rubber_band draws from it to the cursor.
 */
#include "plugins/standard/editcmds/parallel_copy.h"

#include <cmath>

#include "plugins/standard/common/escape_poll.h"
#include "plugins/standard/common/host_steps.h"
#include "plugins/standard/common/inputs.h"
#include "plugins/standard/common/panel.h"
#include "plugins/standard/common/prompts.h"
#include "plugins/standard/common/settings.h"
#include "plugins/standard/common/state_fields.h"

namespace editcmds {

namespace {

using stdcmd::host;
using stdcmd::Point;

// The texts are Shift_JIS bytes. A plain letter after an escape, such as the s in \x8Ds, is the
// second byte of a character and must stay with it.
constexpr char kParallel[] = "\x95\xBD\x8Ds\x82\xC9";                  // 平行に
constexpr char kParallelCopyCopy[] = "\x95\xA1\x8E\xCA";                           // 複写
constexpr char kParallelCopyMove[] = "\x88\xDA\x93\xAE";                           // 移動
constexpr char kDistance[] = "\x8B\x97\x97\xA3";                       // 距離
constexpr char kCount[] = "\x96\x7B\x90\x94";                          // 本数
constexpr char kBaseLine[] = "\x8A\xEE\x8F\x80\x90\xFC\x8Ew\x92\xE8";  // 基準線指定
constexpr char kNone[] = "\x82\xC8\x82\xB5";                           // なし
constexpr char kWith[] = "\x82\xA0\x82\xE8";                           // あり
constexpr char kPanelPrompt[] = "\x95\xBD\x8Ds\x90\xFC\x8D\xEC\x90\xAC";  // 平行線作成
// 平行複写(線分／円)指定 / 平行移動(線分／円)指定
constexpr char kPickCopy[] = "\x95\xBD\x8Ds\x95\xA1\x8E\xCA(\x90\xFC\x95\xAA\x81\x5E\x89\x7E)\x8Ew\x92\xE8";
constexpr char kPickMove[] = "\x95\xBD\x8Ds\x88\xDA\x93\xAE(\x90\xFC\x95\xAA\x81\x5E\x89\x7E)\x8Ew\x92\xE8";
constexpr char kSide[] = "\x82\xC7\x82\xBF\x82\xE7\x91\xA4\x82\xD6";  // どちら側へ
// 平行複写 基準線分 指定 / 平行移動 基準線分 指定
constexpr char kBaseCopy[] = "\x95\xBD\x8Ds\x95\xA1\x8E\xCA \x8A\xEE\x8F\x80\x90\xFC\x95\xAA \x8Ew\x92\xE8";
constexpr char kBaseMove[] = "\x95\xBD\x8Ds\x88\xDA\x93\xAE \x8A\xEE\x8F\x80\x90\xFC\x95\xAA \x8Ew\x92\xE8";
// コピー線分／円指定 / 移動線分／円指定
constexpr char kShiftCopy[] = "\x83R\x83s\x81\x5B\x90\xFC\x95\xAA\x81\x5E\x89\x7E\x8Ew\x92\xE8";
constexpr char kShiftMove[] = "\x88\xDA\x93\xAE\x90\xFC\x95\xAA\x81\x5E\x89\x7E\x8Ew\x92\xE8";

// Values of bits 8 to 15 of word 0. Circles share the arc kind, and such a figure takes two
// entries: the one after it holds the start and end angles.
constexpr int kKindLine = 2, kKindArc = 3;

struct Settings {
    int32_t move = 0;
    // In the panel's length unit; dividing by unit_factor() gives stored units. A negative value
    // sends a straight shift away from the clicked side but makes no difference to concentric
    // circles.
    double distance = 0;
    // Used for copies only; a move takes a single step.
    int32_t count = 1;
    int32_t base_line = 0;
};

struct Work {
    Settings s;
    Point anchor;  // of the side input's rubber line
    Point offset;  // one step, stored units
} g;

// The table points into s and is one static array, so loading writes straight into s, and a call
// with another Settings would redirect the pointers handed out before. The callers pass its
// length, 4, by hand; a new row needs that number changed as well.
const stdcmd::Setting* setting_table(Settings& s)
{
    static stdcmd::Setting table[4];
    table[0] = {"c42_MoveMode", nullptr, &s.move, 0};
    table[1] = {"c42_distance", &s.distance, nullptr, 0};
    table[2] = {"c42_Count", nullptr, &s.count, 1};
    table[3] = {"c42_BaseLine", nullptr, &s.base_line, 0};
    return table;
}

// The drawing is held by columns: words(k)[i] is word k of entry i.
int32_t* words(int k) { return stdcmd::drawing()->slot_array[k]; }
int kind_of(int i) { return (words(0)[i] >> 8) & 0xFF; }

// Mode 2 is used on a moved figure's original around its removal, mode 3 on a figure just added or
// put back. Both last_primitive and draw_mode stay changed afterwards.
void draw_as(int index, int mode)
{
    stdcmd::last_primitive() = index;
    stdcmd::draw_mode() = mode;
    host<&Xproc::host_draw_current_primitive>();
}

Point cursor_world()
{
    const Point c = stdcmd::cursor_point();
    return {host<&Xproc::screen_to_world_x>(c.x), host<&Xproc::screen_to_world_y>(c.y)};
}

// A line or an arc at the cursor (unlocked layers only for a move); -1
// with the warning sound when there is none.
int pick_target()
{
    stdcmd::set_snapped_point(cursor_world());
    // Cleared first, so that a pick which finds nothing is not mistaken for the figure of an
    // earlier one.
    stdcmd::last_primitive() = -1;
    if (g.s.move == 1)
        host<&Xproc::snap_pick_line_or_arc_unlocked>();
    else
        host<&Xproc::snap_pick_line_or_arc>();
    const int i = stdcmd::last_primitive();
    if (i < 0 || (kind_of(i) != kKindLine && kind_of(i) != kKindArc)) {
        stdcmd::warning_sound();
        return -1;
    }
    return i;
}

// Foot of the perpendicular from p on the line a-b. It works through the shared work line and
// snapped point, so whatever they held before is overwritten.
Point project(Point a, Point b, Point p)
{
    stdcmd::set_work_line(a, b);
    stdcmd::set_snapped_point(p);
    host<&Xproc::project_point_on_rubber_line>();
    return {stdcmd::xv()->snap_x, stdcmd::xv()->snap_y};
}

// The side input with the command's rubber line from the anchor.
bool ask_side()
{
    stdcmd::set_prompt(kSide);
    stdcmd::input_kind() = 4;
    stdcmd::cursor_pen() = 1;
    stdcmd::rubber_mode() = stdcmd::kRubberOwn;
    stdcmd::input_result() = 0;
    host<&Xproc::host_pick_primitive>();
    return stdcmd::input_result() == 1;
}

// One step perpendicular to the base line, towards the clicked side for a
// positive distance; false for a base line of length 0.
bool offset_from(Point a, Point b, Point click)
{
    const double dx = b.x - a.x, dy = b.y - a.y, l = std::hypot(dx, dy);
    if (l == 0) {
        stdcmd::warning_sound();
        return false;
    }
    double s = g.s.distance / stdcmd::unit_factor();
    if (dx * (click.y - a.y) - dy * (click.x - a.x) < 0) s = -s;
    g.offset = {s * -dy / l, s * dx / l};
    return true;
}

// Copies (or the move) of a line, circle or arc by the step offset.
void shift_copies(int index)
{
    const int kind = kind_of(index);
    if (kind != kKindLine && kind != kKindArc) return;
    ZumenRecord* z = stdcmd::drawing();
    // Read before a move clears the original. For a line these are its two end points; for an arc
    // w3 and w4 are the centre and w5 the radius.
    const int32_t w3 = words(3)[index], w4 = words(4)[index], w5 = words(5)[index], w6 = words(6)[index];
    const int steps = g.s.move == 1 ? 1 : g.s.count;
    // The entry after a line belongs to something else, so the second word is saved, cleared and
    // restored for arcs only.
    int32_t saved[2] = {words(0)[index], kind == kKindArc ? words(0)[index + 1] : 0};
    double start = 0, end = 0;
    // Angles are stored in millionths.
    if (kind == kKindArc) {
        start = words(5)[index + 1] * 1e-6;
        end = words(6)[index + 1] * 1e-6;
    }
    stdcmd::push_attributes();
    // A moved figure is written anew, so its own layer, group, colour and style become the active
    // ones for the call to host_add_line or host_add_arc. They have to be read before word 0 is
    // cleared; pop_attributes brings the user's own back.
    if (g.s.move == 1) {
        z->active_layer = words(0)[index] & 0xFF;
        z->active_group = static_cast<int16_t>(words(1)[index] & 0xFFFF);
        z->active_color = (words(2)[index] >> 8) & 0xFF;
        z->active_style = words(2)[index] & 0xFF;
        draw_as(index, 2);
        words(0)[index] &= ~0xFFFF;
        if (kind == kKindArc) words(0)[index + 1] &= ~0xFFFF;
    }
    bool failed = false;
    {
        stdcmd::EscapePoll esc(100);
        const int from = stdcmd::end_index(0);
        for (int j = 1; j <= steps; ++j) {
            if (esc.stop_requested()) break;
            // Counted from the original and not from the previous copy, so rounding cannot build
            // up along the row. With an offset of (0,10) the copies lie at 10, 20 and 30.
            const double ox = j * g.offset.x, oy = j * g.offset.y;
            int written = -1;
            if (kind == kKindLine)
                written = host<&Xproc::host_add_line>(z, static_cast<HostDC>(nullptr), -from, w3 + ox, w4 + oy,
                                                       w5 + ox, w6 + oy, z->active_layer, z->active_group,
                                                       z->active_color, z->active_style);
            else
                written = host<&Xproc::host_add_arc>(z, static_cast<HostDC>(nullptr), -from, w3 + ox, w4 + oy,
                                                      static_cast<double>(static_cast<uint32_t>(w5)), start, end,
                                                      z->active_layer, z->active_group, z->active_color,
                                                      z->active_style);
            if (written < 0) {
                failed = true;
                stdcmd::warning_sound();
                break;
            }
            draw_as(written, 3);
            stdcmd::modified() = 1;
        }
    }
    // The original was cleared before the new figure was added, so when adding fails its saved
    // words go back and it is drawn again.
    if (g.s.move == 1 && failed) {
        words(0)[index] = saved[0];
        if (kind == kKindArc) words(0)[index + 1] = saved[1];
        draw_as(index, 3);
    }
    stdcmd::pop_attributes();
}

// Concentric copies of a circle or arc, outward for a click outside it and
// inward for a click inside; inward copies stop before the radius reaches 0.
void concentric_copies(int index, Point click)
{
    ZumenRecord* z = stdcmd::drawing();
    const Point c{double(words(3)[index]), double(words(4)[index])};
    // The radius is an unsigned 32-bit number; read as signed, a very large one would turn
    // negative.
    const double r = static_cast<uint32_t>(words(5)[index]);
    // Multiplying by its own sign makes the distance positive, so only the click decides the
    // direction. With radius 50, distance 20 and unit factor 1, a click inside gives a step of -20
    // and the radii 30 and 10; the next would be -10, which ends the run with the warning sound.
    double sigma = g.s.distance > 0 ? 1 : (g.s.distance < 0 ? -1 : 0);
    if (r > std::hypot(click.x - c.x, click.y - c.y)) sigma = -sigma;
    const double step = sigma * g.s.distance / stdcmd::unit_factor();
    const int steps = g.s.move == 1 ? 1 : g.s.count;
    const double start = words(5)[index + 1] * 1e-6, end = words(6)[index + 1] * 1e-6;
    // Kept in locals and passed on directly, so the active attributes are not touched and need no
    // push and pop as in shift_copies.
    int layer = z->active_layer, group = z->active_group, colour = z->active_color, style = z->active_style;
    if (g.s.move == 1) {
        layer = words(0)[index] & 0xFF;
        group = static_cast<int16_t>(words(1)[index] & 0xFFFF);
        colour = (words(2)[index] >> 8) & 0xFF;
        style = words(2)[index] & 0xFF;
    }
    bool wrote = false;
    {
        stdcmd::EscapePoll esc(100);
        const int from = stdcmd::end_index(0);
        for (int j = 1; j <= steps; ++j) {
            const double radius = r + j * step;
            if (esc.stop_requested() || !(radius >= 1)) {
                stdcmd::warning_sound();
                break;
            }
            const int written = host<&Xproc::host_add_arc>(z, static_cast<HostDC>(nullptr), -from, c.x, c.y, radius,
                                                            start, end, layer, group, colour, style);
            if (written < 0) {
                stdcmd::warning_sound();
                break;
            }
            draw_as(written, 3);
            wrote = true;
            stdcmd::modified() = 1;
        }
    }
    // Here the original goes only after its replacement has been written, so a refused radius or a
    // failed add leaves it in place and nothing has to be restored.
    if (g.s.move == 1 && wrote) {
        draw_as(index, 2);
        words(0)[index] &= ~0xFFFF;
        words(0)[index + 1] &= ~0xFFFF;
    }
}

void loop_without_base_line()
{
    for (;;) {
        if (!stdcmd::ask_pick(g.s.move == 1 ? kPickMove : kPickCopy)) return;
        const int i = pick_target();
        if (i < 0) continue;
        const Point click = cursor_world();
        // Set for a line only; the second test of the kind below keeps them from being read for an
        // arc.
        Point a, b;
        if (kind_of(i) == kKindLine) {
            a = {double(words(3)[i]), double(words(4)[i])};
            b = {double(words(5)[i]), double(words(6)[i])};
            g.anchor = project(a, b, click);
        } else {
            const Point c{double(words(3)[i]), double(words(4)[i])};
            const double r = static_cast<uint32_t>(words(5)[i]);
            const double d = std::hypot(click.x - c.x, click.y - c.y);
            // The point of the circle in the direction of the click: centre (0,0), radius 50 and a
            // click at (6,8) give (30,40). A click on the centre has no direction and would divide
            // by 0, so the rightmost point is taken.
            g.anchor = d > 0 ? Point{c.x + r * (click.x - c.x) / d, c.y + r * (click.y - c.y) / d} : Point{c.x + r, c.y};
        }
        if (!ask_side()) continue;
        const Point side = stdcmd::input_point();
        if (kind_of(i) == kKindLine) {
            if (!offset_from(a, b, side)) continue;
            shift_copies(i);
        } else {
            concentric_copies(i, side);
        }
    }
}

void loop_with_base_line()
{
    for (;;) {
        if (!stdcmd::ask_pick(g.s.move == 1 ? kBaseMove : kBaseCopy)) return;
        stdcmd::set_snapped_point(stdcmd::input_point());
        stdcmd::last_primitive() = -1;
        host<&Xproc::snap_pick_line>();
        const int base = stdcmd::last_primitive();
        if (base < 0) {
            stdcmd::warning_sound();
            continue;
        }
        const Point a{double(words(3)[base]), double(words(4)[base])};
        const Point b{double(words(5)[base]), double(words(6)[base])};
        g.anchor = project(a, b, stdcmd::input_point());
        if (!ask_side()) continue;
        // The offset stays in g for the whole inner loop, so shifting the base line itself does
        // not change the step for later picks. Circles and arcs are shifted here too, not resized.
        if (!offset_from(a, b, stdcmd::input_point())) continue;
        for (;;) {
            // Ending this pick leaves both loops; another base line is chosen by way of the panel.
            if (!stdcmd::ask_pick(g.s.move == 1 ? kShiftMove : kShiftCopy)) return;
            const int i = pick_target();
            if (i < 0) continue;
            shift_copies(i);
        }
    }
}

}  // namespace

void command_c42()
{
    const bool sets = stdcmd::memory_switch_on();
    int32_t set = sets ? stdcmd::read_memory_number("m_quick_mem_number") : 0;
    // There are eight memory sets, 0 to 7; a stored number outside them falls back to the first.
    if (set < 0 || set > 7) set = 0;
    const stdcmd::Setting* table = setting_table(g.s);
    stdcmd::load_settings(table, 4, set);
    for (;;) {
        stdcmd::undo_checkpoint();
        stdcmd::panel_open(sets ? 5 : 4, 18);
        stdcmd::add_control(0, 0, 5, stdcmd::kStepper, 1, kParallel, 1, 1, 0, 1, &g.s.move, nullptr, 0);
        stdcmd::add_options(0, 6, 13, &g.s.move, 0, 1, {kParallelCopyCopy, kParallelCopyMove});
        stdcmd::add_real_row(1, kDistance, 1, nullptr, 0, 0, &g.s.distance, nullptr, -stdcmd::kLargest,
                             stdcmd::kLargest, 10, 0, stdcmd::kLength, 0, -1, 0, false);
        stdcmd::add_int_row(2, kCount, 1, nullptr, 0, 0, &g.s.count, nullptr, 1, 990000, 10, 1, stdcmd::kPlainNumber,
                            0, -1, 0);
        stdcmd::add_control(3, 0, 9, stdcmd::kStepper, 1, kBaseLine, 1, 1, 0, 1, &g.s.base_line, nullptr, 0);
        stdcmd::add_options(3, 10, 17, &g.s.base_line, 0, 1, {kNone, kWith});
        if (sets) stdcmd::add_memory_row(4, &set);
        stdcmd::panel_show();
        // before keeps the set that was current when the input began. On the memory key the values
        // on the panel are saved under it, and only then is the newly chosen set loaded over them
        // and shown.
        for (int32_t before = set; stdcmd::panel_input(kPanelPrompt); before = set) {
            if (stdcmd::panel_key() != stdcmd::kMemoryKey) continue;
            stdcmd::save_settings(table, 4, before);
            stdcmd::load_settings(table, 4, set);
            stdcmd::refresh_bound(&g.s.move);
            stdcmd::refresh_bound(&g.s.distance);
            stdcmd::refresh_bound(&g.s.count);
            stdcmd::refresh_bound(&g.s.base_line);
        }
        stdcmd::panel_close();
        stdcmd::save_settings(table, 4, set);
        if (stdcmd::input_result() == 2) {
            if (sets) stdcmd::write_memory_number("m_quick_mem_number", set);
            return;
        }
        // A distance of 0 would put the result on top of the original, so the panel simply opens
        // again.
        if (g.s.distance == 0 || g.s.count == 0) continue;
        if (g.s.base_line == 0)
            loop_without_base_line();
        else if (g.s.base_line == 1)
            loop_with_base_line();
    }
}

void parallel_rubber_band()
{
    Xval* x = stdcmd::xv();
    ZumenRecord* z = stdcmd::drawing();
    x->rubber_pen_color = z->active_color;
    x->rubber_cursor_kind = z->active_style;
    stdcmd::rubber_draw_code() = 1;
    x->rubber_shape = 0;
    const Point c = stdcmd::cursor_point();
    // The work line is in screen coordinates here, while project() fills it with drawing
    // coordinates; the anchor therefore has to be converted, and the cursor point is already in
    // screen terms.
    stdcmd::set_work_line({host<&Xproc::world_to_screen_x>(g.anchor.x), host<&Xproc::world_to_screen_y>(g.anchor.y)},
                          c);
    host<&Xproc::rubber_draw_default>();
}

}  // namespace editcmds
