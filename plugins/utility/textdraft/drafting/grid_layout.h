// The layout of an axis grid of TOORISIN without a host: the captions of
// the axes, the four sides that carry captions and dimension chains, and
// the check that a grid fits the drawing's stored range.
#pragma once

#include <string>
#include <vector>

namespace textdraft {

// Caption of axis t (0 first) of the X axes (x_axis) or the Y axes in the
// caption style: 0 "X1"/"Y1", 1 letters on X and numbers on Y, 2 numbers
// on X and letters on Y.  Letters run "A" .. "Z", "AA", "AB", ...
std::string grid_caption(int style, bool x_axis, long t);
std::string grid_letters(long t);

// The values of one grid in drawing units.
struct GridMeasures {
    double ox = 0, oy = 0;       // origin
    double width = 0, height = 0;  // W and H
    double extend = 0;           // A: axis lines beyond the outer axes
    double off = 0;              // from an axis end to its caption circle
    double radius = 0;           // R: caption circle
    double foot = 0, belly = 0;  // of the dimension chains
};

// A side of the grid: the chain runs from b0 to b1 with its rows on the
// side given by the sign (local b grows that way), by the X or Y pitches.
struct GridSide {
    double x0, y0, x1, y1;
    int sign;
    bool x_pitches;
};
// The sides in writing order: left, bottom, right, top.
enum GridSideName : int { kGridLeft = 0, kGridBottom = 1, kGridRight = 2, kGridTop = 3 };
GridSide grid_side(const GridMeasures& m, int side);

// Positions of the axes from the origin: the first axis, then the running
// sum of the pitches repeated `repeats` times; none when repeats < 1.
std::vector<double> grid_axis_positions(const std::vector<double>& pitches, long repeats);
// Axes in one direction (1 + repeats x pitches, 0 when repeats < 1) and
// whether such a grid can be written: at most kMostGridAxes axes a
// direction, every coordinate (captions included) inside the stored range.
constexpr long kMostGridAxes = 10000;
long grid_axis_count(size_t pitches, long repeats);
bool grid_fits(const GridMeasures& m, long x_axes, long y_axes);

}  // namespace textdraft
