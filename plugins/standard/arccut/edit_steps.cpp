/*
 * Lines and arcs are packed words in the drawing's slot table, and these helpers read, rewrite,
 * draw and create them there. Picking and drawing go through shared state: fields are filled in,
 * the host call runs, and the answer is read back from a field. last_primitive() carries both the
 * pick result and the index to draw, so a picked index has to be copied before anything is drawn.
 * Rounding and projection use local arithmetic when the host does not serve them.
 */
#include "plugins/standard/arccut/edit_steps.h"

#include <cmath>

#include "plugins/standard/common/inputs.h"
#include "plugins/standard/common/prompts.h"

namespace arccut {

using stdcmd::host;
using stdcmd::served;

// Returns a reference, so an assignment through it edits the drawing itself.
int32_t& word(int k, int index) { return stdcmd::drawing()->slot_array[k][index]; }

// Bits 8 to 15 of word 0: 0x0203 gives kind 2, a line, on layer 3.
int kind_of(int index) { return (word(0, index) >> 8) & 0xFF; }

Attributes attributes_of(int index)
{
    Attributes a;
    a.layer = word(0, index) & 0xFF;
    // The cast keeps the sign of the 16-bit group: 0xFFFF comes out as -1, not 65535.
    a.group = static_cast<int16_t>(word(1, index) & 0xFFFF);
    a.colour = (word(2, index) >> 8) & 0xFF;
    a.style = word(2, index) & 0xFF;
    return a;
}

void set_temp_attributes(const Attributes& a)
{
    stdcmd::temp_layer() = a.layer;
    stdcmd::temp_group() = a.group;
    stdcmd::temp_colour() = a.colour;
    stdcmd::temp_style() = a.style;
}

Point line_start(int index) { return {double(word(3, index)), double(word(4, index))}; }
Point line_end(int index) { return {double(word(5, index)), double(word(6, index))}; }

int32_t round_int(double v)
{
    if (served<&Xproc::host_round_to_int>()) return stdcmd::table()->host_round_to_int(v);
    // Halves go away from zero: 2.5 becomes floor(3.0) = 3 and -2.5 becomes ceil(-3.0) = -3. The
    // limits are tested before the cast, because casting a double outside the int32_t range is
    // undefined.
    const double r = v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5);
    if (r >= 2147483647.0) return 2147483647;
    if (r <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(r);
}

void set_line(int index, Point start, Point end)
{
    word(3, index) = round_int(start.x);
    word(4, index) = round_int(start.y);
    word(5, index) = round_int(end.x);
    word(6, index) = round_int(end.y);
}

Point arc_centre(int index) { return {double(word(3, index)), double(word(4, index))}; }
// Read as unsigned, so a radius above 2147483647 does not turn negative.
double arc_radius_of(int index) { return static_cast<uint32_t>(word(5, index)); }
int32_t& arc_start_word(int index) { return word(5, index + 1); }
int32_t& arc_end_word(int index) { return word(6, index + 1); }

void delete_primitive(int index)
{
    // The kind is read first because clearing the low half of word 0 wipes it, and the arc's
    // second slot would then be left behind.
    const bool arc = kind_of(index) == kKindArc;
    word(0, index) &= ~0xFFFF;
    if (arc) word(0, index + 1) &= ~0xFFFF;
}

namespace {
void draw_with(int index, int mode)
{
    stdcmd::last_primitive() = index;
    stdcmd::draw_mode() = mode;
    host<&Xproc::host_draw_current_primitive>();
}
}  // namespace

void erase(int index) { draw_with(index, 2); }
void redraw(int index) { draw_with(index, 3); }
void draw_normal(int index) { draw_with(index, 0); }

Point project_on_line(Point a, Point b, Point p)
{
    stdcmd::set_work_line(a, b);
    stdcmd::set_snapped_point(p);
    if (served<&Xproc::project_point_on_rubber_line>()) {
        stdcmd::table()->project_point_on_rubber_line();
        return {stdcmd::xv()->snap_x, stdcmd::xv()->snap_y};
    }
    const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
    if (l2 == 0) return a;
    // t is not limited to 0..1, so the foot may lie beyond the ends: a (0,0), b (10,0), p (15,4)
    // gives t = 150 / 100 = 1.5 and the foot (15,0).
    const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2;
    return {a.x + t * dx, a.y + t * dy};
}

namespace {
bool wait_with_rubber(const char* prompt, Point from, int kind, bool point)
{
    stdcmd::set_prompt(prompt);
    stdcmd::set_rubber_point(0, from);
    stdcmd::rubber_style() = 1;
    stdcmd::input_kind() = kind;
    stdcmd::cursor_pen() = 1;
    stdcmd::rubber_mode() = stdcmd::kRubberFromPoint0;
    // Cleared first, so a click left from an earlier input cannot count as this one's answer.
    stdcmd::input_result() = 0;
    if (point)
        host<&Xproc::host_get_point>();
    else
        host<&Xproc::host_pick_primitive>();
    return stdcmd::input_result() == 1;
}
}  // namespace

bool pick_with_rubber(const char* prompt, Point from) { return wait_with_rubber(prompt, from, 4, false); }
bool point_with_rubber(const char* prompt, Point from) { return wait_with_rubber(prompt, from, 2, true); }

int pick_line_or_arc()
{
    stdcmd::set_snapped_point(stdcmd::input_point());
    stdcmd::last_primitive() = -1;
    host<&Xproc::pick_primitive_filtered>(1, 1, 0, 0, 0, 0, 1);
    return stdcmd::last_primitive() >= 0 ? stdcmd::last_primitive() : -1;
}

int pick_line(bool skip_locked)
{
    stdcmd::drawing()->by_lock_layer = skip_locked ? 1 : 0;
    stdcmd::set_snapped_point(stdcmd::input_point());
    stdcmd::last_primitive() = -1;
    host<&Xproc::snap_pick_line>();
    const int i = stdcmd::last_primitive();
    return i >= 0 && kind_of(i) == kKindLine ? i : -1;
}

bool layer_locked(int layer)
{
    // The same field carries the layer in and the lock value out.
    stdcmd::host_value() = layer;
    host<&Xproc::get_lock_layer_value>();
    return static_cast<int>(stdcmd::host_value()) == 1;
}

int add_line(int from, Point a, Point b, const Attributes& attr)
{
    const int i = host<&Xproc::host_add_line>(stdcmd::drawing(), static_cast<HostDC>(nullptr), -from, a.x, a.y,
                                               b.x, b.y, attr.layer, attr.group, attr.colour, attr.style);
    if (i < 0) return -1;
    redraw(i);
    return i;
}

int add_arc(int from, Point centre, double radius, double start, double end, const Attributes& attr)
{
    const int i = host<&Xproc::host_add_arc>(stdcmd::drawing(), static_cast<HostDC>(nullptr), -from, centre.x,
                                              centre.y, radius, start, end, attr.layer, attr.group, attr.colour,
                                              attr.style);
    if (i < 0) return -1;
    redraw(i);
    return i;
}

}  // namespace arccut
