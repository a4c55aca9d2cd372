// Turning the whole drawing about its origin (whirlall) and turning it back
// by the last angle (whirlallback); the view is shifted so that the point
// in the middle of the view keeps its place on the screen.
#pragma once

namespace whirla {

void rotate_whole_drawing();
void rotate_whole_drawing_back();

// Pure parts, for tests.
// The angle offered for a direction (radians): folded into 0..180 degrees,
// and the alternative 180 below it.
struct OfferedAngles {
    double first = 0;
    double second = 0;
};
OfferedAngles offered_angles(double radians, double pi);
// True when the box (x min, y min, x max, y max) turned by the angle
// (degrees) about the origin stays within the 32-bit coordinate range; a
// NaN anywhere fails.
bool turned_box_in_range(double xmin, double ymin, double xmax, double ymax, double degrees);

}  // namespace whirla
