// The working state of one FIGDIV run that its rubber band reads: the base
// angle, the start point of the placement, the working copy and whether
// the copies turn to the placement line.
#pragma once

namespace chamfill {

struct EvenRun {
    double base_angle = 0;           // degrees
    double start_x = 0, start_y = 0;  // the placement's start point
    int copy = -1;                   // index of the working copy, -1 none
    bool turned = true;              // "配置角度に合わせる"
    // The point the band drew at last, drawn again when it erases.
    double shown_x = 0, shown_y = 0;
};

EvenRun& even_run();

// The rubber band of the end point (the plug-in's USSR while FIGDIV runs):
// the line from the start point and the working copy at the cursor, turned
// to the line when the copies turn; Shift holds the line horizontal or
// vertical.
void figdiv_rubber();

}  // namespace chamfill
