// Inputs and highlighting shared by the measurements.
#pragma once

#include <string>

#include "main/commands/command_support.h"

namespace measure {

// A point input with the prompt (UTF-8; null keeps the prompt line, so
// that a result stays shown) and the wait codes; true for a
// left click, whose point is then in click_x, click_y.
bool get_point(const char* prompt_utf8, int kind, int pen, int rubber);
// Rubber-band point n (0 the start of the rubber line, 3 the fixed arm of
// the angle rubber band).
void set_rubber_point(int n, double x, double y);
// A pick input; true for a left click, with snap_x, snap_y := the click.
bool get_pick(const char* prompt_utf8, int pen, int rubber = 0);
// The picked primitive drawn in the highlight colour, or normally again.
void highlight(int index);
void draw_normally(int index);
// Geometry of a primitive's slot.
struct LineWords {
    double x1, y1, x2, y2;
};
LineWords line_of(int index);
int kind_of(int index);
// A circle's or arc's span in degrees (a full circle 360) and radius.
double arc_span(int index);
double arc_radius(int index);
// The drawing's unit factor (millimetres per stored unit).
double unit_factor();
// True when the program is closing and the measurement must end.
bool closing();

}  // namespace measure
