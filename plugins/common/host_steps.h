// The steps every plug-in command is built from: undo checkpoints and
// sounds, the end of the primitive list and its end markers, the active
// attributes, moving and turning a block, drawing a preview in
// exclusive-or, and the host's angle and line services.
//
// Each step calls the host service the command conventions name.  Where a
// service of the host is not there (the slot is still empty), the step
// takes the drawing library's own service of the table that does the same
// to the drawing, or computes the same number, so a command never calls an
// empty slot.
#pragma once

#include <cstdint>

#include "plugins/common/state_fields.h"

namespace plugkit {

// ---- undo and sounds ----
// undo_save_generation(1): the host keeps a generation when the drawing
// changed since the last one.
void undo_checkpoint();
// The warning sound ("musi.wav") and the notice sound ("musi2.wav").
void warning_sound();
void notice_sound();

// ---- lines ----
// host_begin_temp_line from a to b (base point a, input point b): the line
// in the active attributes, as the host's line command writes it.
void write_line(Point a, Point b);

// ---- the primitive list ----
// Index of the end marker of the current drawing (first slot whose type
// word holds 0xFFFF in its low 16 bits), searched from `from`.
int end_index(int from = 0);
// Writes the end marker (0xFFFF) into the type word of the slot (nothing
// for a slot outside the arrays).
void put_end_marker(int index);
// Low 16 bits of the type word of a slot as a signed value: > 0 live, 0
// free, -1 the end marker.
int type16(int index);

// ---- active attributes ----
void push_attributes();
void pop_attributes();
// The first group number 1..32000 no live primitive uses, searched up from
// `from` (the host's "*" prompt rule); -1 when there is none.
int first_free_group(int from);

// ---- blocks of primitives from an index to the next end marker ----
// Moves the block by (dx, dy) (transform service, draw mode 1).
void move_block(int first, double dx, double dy);
// Turns the block by the angle (degrees, counter-clockwise on the screen)
// about the point (transform centre, truncated to integers).
void rotate_block(int first, double cx, double cy, double degrees);
// Draws the block on the view in exclusive-or with no offset; drawing it
// twice removes it.
void draw_block_xor(int first);

// ---- angles and lines ----
// The angle in degrees, within [0, 360), of the vector (dx, dy) as the
// screen shows it (dy counts upward): rubber_band_angle of the host.
double vector_angle(double dx, double dy);
// The angle in degrees of the stored point P about the stored centre C,
// counter-clockwise as seen (stored y grows downward).
double angle_about(Point c, Point p);
// The crossing of the infinite lines work_line and work_line2: false when
// the host reports them parallel.
bool lines_cross(Point a1, Point a2, Point b1, Point b2, Point& crossing);

// Length of the segment from (x1, y1) to (x2, y2), taken in the order
// x1, x2, y1, y2.
double plugin_distance(double x1, double x2, double y1, double y2);

}  // namespace plugkit
