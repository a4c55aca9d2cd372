// The steps the cut, break, unify and join commands share: reading and
// rewriting the words of a line or an arc in place, erasing and drawing a
// primitive on the view, picking with a rubber line, projecting onto a line
// and writing new lines and arcs with given attributes.
#pragma once

#include <cstdint>

#include "plugins/standard/common/state_fields.h"

namespace arccut {

using stdcmd::Point;

constexpr int kKindLine = 2;
constexpr int kKindArc = 3;

// Layer, group, colour and style of a primitive.
struct Attributes {
    int layer = 0, group = 0, colour = 0, style = 0;
};

int32_t& word(int k, int index);
int kind_of(int index);
Attributes attributes_of(int index);
// temp_layer, temp_group, temp_colour, temp_style := the attributes.
void set_temp_attributes(const Attributes& a);

Point line_start(int index);
Point line_end(int index);
// The line's ends := the points, rounded half away from zero.
void set_line(int index, Point start, Point end);

Point arc_centre(int index);
double arc_radius_of(int index);
// Start and end angle words (millionths of a degree) of the arc's second slot.
int32_t& arc_start_word(int index);
int32_t& arc_end_word(int index);

// Marks a primitive deleted (both slots of an arc).
void delete_primitive(int index);

// host_draw_current_primitive of the primitive with draw mode 2 (erase),
// 3 (draw) or 0 (normal).
void erase(int index);
void redraw(int index);
void draw_normal(int index);

// Half away from zero, as the host rounds.
int32_t round_int(double v);

// The foot of the perpendicular from P on the infinite line a-b
// (project_point_on_rubber_line).
Point project_on_line(Point a, Point b, Point p);

// host_pick_primitive with the prompt and a rubber line from `from` (rubber
// mode 6, style 1): true for a left click.
bool pick_with_rubber(const char* prompt, Point from);
// host_get_point with the prompt and a rubber line from `from`.
bool point_with_rubber(const char* prompt, Point from);
// The nearest line or arc at the input point, on unlocked layers
// (pick_primitive_filtered(1, 1, 0, 0, 0, 0, 1)); -1 when none.
int pick_line_or_arc();
// The nearest line at the input point; `skip_locked` sets the drawing's
// search filter first (snap_pick_line); -1 when none.
int pick_line(bool skip_locked);
// 1 when the layer is locked (get_lock_layer_value).
bool layer_locked(int layer);

// A new line (or arc, degrees) with the attributes, in free slots searched
// from `from` and drawn; the index, or -1 when the drawing could not take it.
int add_line(int from, Point a, Point b, const Attributes& attr);
int add_arc(int from, Point centre, double radius, double start, double end, const Attributes& attr);

}  // namespace arccut
