// What the architectural drawing commands (walls, doors, face lines,
// stairs, boxes by inner size) share: the attributes of a primitive, lines
// read from and written into the current drawing with every coordinate
// range-tested first, type words set by hand, and the line searches they
// make near a point.
#pragma once

#include <cstdint>

#include "plugins/standard/common/state_fields.h"

namespace drawcmds {

struct Attributes {
    int layer = 0;
    int group = 0;
    int colour = 0;
    int style = 1;
};

struct Segment {
    stdcmd::Point a, b;
};

// The drawing's active layer, group, colour and style.
Attributes active_attributes();
// The attributes a primitive slot carries.
Attributes attributes_of(int index);

// True when the value can be stored in a 32-bit coordinate word.
inline bool storable(double v) { return v >= -2147483648.0 && v <= 2147483647.0; }
inline bool storable(stdcmd::Point p) { return storable(p.x) && storable(p.y); }

// The line of a slot (words 3 to 6).
Segment line_at(int index);
// Kind byte of a slot's type word (2 line, 3 arc), 0 for a free slot.
int kind_at(int index);
// Writes the low 16 bits of a slot's type word (the layer and kind bytes).
void set_type_word(int index, int value);
// Draws (mode 3) or erases (mode 2) one primitive on the view.
void draw_primitive(int index, int mode);

// host_add_line into the current drawing at `index` (negative: the first
// free slot at or after |index|); the line is not written when an end does
// not fit the coordinate words or both ends round to the same point.
// Returns the index written, or -1.
int add_line(int index, stdcmd::Point a, stdcmd::Point b, const Attributes& attr);
// host_add_arc (radius in stored units, angles in degrees counter-clockwise
// as seen); -1 when the centre or radius is out of range.
int add_arc(int index, stdcmd::Point centre, double radius, double start, double end,
            const Attributes& attr);
// host_begin_temp_line from a to b in the active attributes; true when the
// host wrote it.
bool begin_temp_line(stdcmd::Point a, stdcmd::Point b);

// Up to `max_count` lines of the current drawing within `distance` of the
// point, nearest first; returns the count.
int lines_near(stdcmd::Point at, double distance, int max_count, int* indexes, double* distances);

// Point helpers.
inline stdcmd::Point operator+(stdcmd::Point a, stdcmd::Point b) { return {a.x + b.x, a.y + b.y}; }
inline stdcmd::Point operator-(stdcmd::Point a, stdcmd::Point b) { return {a.x - b.x, a.y - b.y}; }
inline stdcmd::Point operator*(stdcmd::Point a, double k) { return {a.x * k, a.y * k}; }
double length(stdcmd::Point v);
// The crossing of the infinite lines a1-a2 and b1-b2 (the host's
// line_cross_coord); false for parallel lines.
bool cross_lines(stdcmd::Point a1, stdcmd::Point a2, stdcmd::Point b1, stdcmd::Point b2, stdcmd::Point& out);

}  // namespace drawcmds
