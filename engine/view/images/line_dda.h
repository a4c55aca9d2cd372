// The system's line walker: every point of the line from (x0, y0) towards
// (x1, y1), the end point left out, by the Bresenham rule (a step across
// when the error is above 0).  The monochrome reduction takes its runs of
// source rows and columns from it.
#pragma once

#include <vector>

struct DdaPoint {
    int x = 0;
    int y = 0;
};

// The points of the line, in order (none for a line of no length).
std::vector<DdaPoint> LineDDA(int x0, int y0, int x1, int y1);
// The runs of the line from (0, 0) to (x1, y1): for each value of y (byX
// false) or of x (byX true) from 0 up, how many points have it.
std::vector<int> DdaRuns(int x1, int y1, bool byX);
