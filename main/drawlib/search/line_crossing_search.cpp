// Lines crossing a segment: the first one, and the nearest one on each side
// of a point of the segment.
#include <cmath>

#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/search/gather_transforms.h"
#include "main/drawlib/geometry/intersections.h"
#include "main/drawlib/search/primitive_search.h"
#include "main/drawlib/primitives/primitive_words.h"
#include "main/drawlib/search/search_filter.h"
#include "main/base/basic_utils.h"

namespace {

// Calls visit(i, x, y) for every line from start that passes the filter and
// crosses the segment, at the crossing (x, y); stops when visit says so.
template <typename Visit>
void crossing_lines(ZumenRecord* z, int start, double x1, double y1, double x2, double y2,
                    double segment_tolerance, double line_tolerance, Visit visit)
{
    xtov_set_guards(z);
    host_poll_escape(200);
    for (int i = start < 0 ? 0 : start; i < z->mat; ++i) {
        const int t = zumen_type16(z, i);
        if (t == -1 || host_poll_escape(0)) break;
        if (t <= 0 || zumen_kind(z, i) != KIND_LINE || !xtov_filter_pass(z, i)) continue;
        double x, y;
        if (!xfc_cross_or_not(x1, y1, x2, y2, pw::word(z, 3, i), pw::word(z, 4, i),
                              pw::word(z, 5, i), pw::word(z, 6, i), &x, &y, segment_tolerance,
                              line_tolerance))
            continue;
        if (!visit(i, x, y)) break;
    }
}

// A one-entry list: the nearer candidate replaces, an equal one does not.
struct Nearest {
    int index = -1;
    double distance = 0.0;
    void offer(int i, double d)
    {
        if (index < 0 || d < distance) {
            index = i;
            distance = d;
        }
    }
};

}  // namespace

int xtov_gscl(ZumenRecord* z, int start, double x1, double y1, double x2, double y2,
              double segment_tolerance, double line_tolerance)
{
    int found = -1;
    crossing_lines(z, start, x1, y1, x2, y2, segment_tolerance, line_tolerance,
                   [&](int i, double, double) {
                       found = i;
                       return false;
                   });
    xtov_filter_reset(z);
    return found;
}

int xtov_gsncl(ZumenRecord* z, int start, double x1, double y1, double x2, double y2, double px,
               double py, int* start_side, int* end_side, double segment_tolerance,
               double line_tolerance)
{
    if (start_side) *start_side = -1;
    if (end_side) *end_side = -1;
    // Q - P is perpendicular to E - P.
    const double qx = px - (y2 - py), qy = py + (x2 - px);
    Nearest before, after;
    crossing_lines(z, start, x1, y1, x2, y2, segment_tolerance, line_tolerance,
                   [&](int i, double x, double y) {
                       const double d = std::sqrt((x - px) * (x - px) + (y - py) * (y - py));
                       if (right_left(x, y, px, py, qx, qy, 0.0) == 1)
                           before.offer(i, d);
                       else
                           after.offer(i, d);
                       return true;
                   });
    xtov_filter_reset(z);
    if (start_side && before.index >= 0) *start_side = before.index;
    if (end_side && after.index >= 0) *end_side = after.index;
    return 0;
}
