// The line walker of the monochrome reduction.
#include "engine/view/images/line_dda.h"

#include <cstdlib>

// Steps along the longer axis, one point a step, so the result holds max(|dx|, |dy|) points. From
// (0, 0) to (5, 2) they are (0, 0), (1, 0), (2, 1), (3, 1) and (4, 2).
std::vector<DdaPoint> LineDDA(int x0, int y0, int x1, int y1)
{
    std::vector<DdaPoint> out;
    int dx = x1 - x0, dy = y1 - y0;
    const int xadd = dx < 0 ? -1 : 1, yadd = dy < 0 ? -1 : 1;
    dx = std::abs(dx);
    dy = std::abs(dy);
    int x = x0, y = y0;
    // An exact diagonal takes the other branch, where the error stays above 0 and every step moves
    // both ways.
    if (dx > dy) {
        out.reserve(static_cast<std::size_t>(dx));
        int err = 2 * dy - dx;
        for (int i = 0; i < dx; ++i) {
            out.push_back({x, y});
            if (err > 0) {
                y += yadd;
                err += 2 * dy - 2 * dx;
            } else {
                err += 2 * dy;
            }
            x += xadd;
        }
    } else {
        out.reserve(static_cast<std::size_t>(dy));
        int err = 2 * dx - dy;
        for (int i = 0; i < dy; ++i) {
            out.push_back({x, y});
            if (err > 0) {
                x += xadd;
                err += 2 * dx - 2 * dy;
            } else {
                err += 2 * dx;
            }
            y += yadd;
        }
    }
    return out;
}

std::vector<int> DdaRuns(int x1, int y1, bool byX)
{
    std::vector<int> runs;
    // Runs are indexed from 0 up, so a line towards negative values has none. For (5, 2) the runs
    // by y are 2, 2, 1.
    if (x1 < 0 || y1 < 0) return runs;
    for (const DdaPoint& p : LineDDA(0, 0, x1, y1)) {
        const int k = byX ? p.x : p.y;
        if (k < 0) continue;
        if (static_cast<std::size_t>(k) >= runs.size()) runs.resize(static_cast<std::size_t>(k) + 1, 0);
        ++runs[static_cast<std::size_t>(k)];
    }
    return runs;
}
