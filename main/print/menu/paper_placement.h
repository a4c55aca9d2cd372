// J67: a paper of a chosen size placed on the drawing with the mouse; it
// can draw the paper frame, take over the panel's scale and set the print
// origin and origin mode.
#pragma once

void cmd_placement_origin();

// The paper in drawing units and where the click sits on it.
struct PaperPlacement {
    double width = 0, height = 0;        // X, Y
    double origin_dx = 0, origin_dy = 0; // plotter origin from the paper's top-left corner (g, h)
    double click_dx = 0, click_dy = 0;   // the clicked point from that corner (e, f)
};
// long_mm: the paper's long side; scale: S; landscape 1 or portrait 0;
// origin mode 0..2; with point_sw the clicked point is the paper point of
// the code (8 top left .. 2 bottom right), else the plotter origin.
PaperPlacement paper_placement(double long_mm, double scale, double plot_scale, int landscape, int origin_mode,
                               int point_sw, int point_code);
