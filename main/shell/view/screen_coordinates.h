// Points between the three coordinate spaces of the current drawing: the
// view's screen pixels (y down), world units (the stored integers, y down)
// and real millimetres (from the drawing origin, y up):
//   real x = (world x - origin x) x unit factor
//   real y = (origin y - world y) x unit factor
// with the rounding to the displayed grid, the tablet point, and the
// clicked, cursor and base points of the host state.  Without a current
// drawing the conversions give 0.
//
// A unit factor of 0 (or one that is not a finite number) cannot be divided
// by: every conversion then uses the factor of a new drawing, 0.001, as the
// grid display does, so world -> real -> world still returns the point.
#pragma once

#include "main/drawlib/store/zumen_record.h"

// The unit factor the conversions use.
double usable_unit_factor(const ZumenRecord* z);

// Slots 566, 567: exact world coordinates of a screen position.
double screen_to_world_x_raw(double x);
double screen_to_world_y_raw(double y);
// Slots 251, 252: the same rounded half away from zero to a whole number
// (within the 32-bit range).
double screen_to_world_x(double x);
double screen_to_world_y(double y);
// Slots 253, 254: a pixel distance as a world distance.
double screen_to_world_dx(double dx);
double screen_to_world_dy(double dy);
// Slots 255, 256: the screen pixel (whole number) of a world coordinate;
// slots 258, 260: the exact screen position.
double world_to_screen_x(double x);
double world_to_screen_y(double y);
double world_to_screen_x_real(double x);
double world_to_screen_y_real(double y);
// Slots 257, 259: the nearest grid line of the displayed grid (pitch =
// the displayed grid pitch / unit factor, from the grid origin), moved one
// pitch back inside when it would leave the 32-bit world range.  Before a
// grid has been displayed (pitch 0) the coordinate is returned unchanged.
double grid_round_x(double x);
double grid_round_y(double y);
// Slots 261-264.
double world_to_real_x(double x);
double world_to_real_y(double y);
double real_to_world_x(double x);
double real_to_world_y(double y);

// Slot 182: clicked point := the rounded world point of the cursor point.
void click_to_world();
// Slot 176: cursor point := the screen pixel of the clicked point; returns
// the screen y.
int clicked_point_to_screen();
// Slot 175: base point on screen := the screen pixel of the base point;
// returns the screen y.
int base_point_to_screen();
// Slot 215: base point := clicked point, then base_point_to_screen.
int set_base_point_from_click();
// Clicked point and cursor point from the taken tablet point through the
// drawing's tablet calibration; nothing while the tablet is not calibrated
// (scale 0).
void tablet_point_to_world();
