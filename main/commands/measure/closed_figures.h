// Chaining line segments end to end into closed figures.  Segments are
// joined where their end points are equal as integers; each chain takes,
// among the segments not yet chained, the first one in list order that
// starts (or, reversed, ends) where the chain ends.  Areas of the closed
// chains are added; the first chain that does not close stops the work.
#pragma once

#include <cstdint>
#include <vector>

namespace measure {

struct Segment {
    int32_t x1, y1, x2, y2;
};

struct FigureSum {
    double area = 0;       // sum of the closed figures' areas (stored units squared)
    bool closed = true;    // false: a chain did not close
    int32_t gap_x = 0;     // where the open chain ends
    int32_t gap_y = 0;
};

// Reorders (and reverses) the segments into their chains, as chained.
FigureSum chain_closed_figures(std::vector<Segment>& segments);

}  // namespace measure
