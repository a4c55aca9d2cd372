#include "main/commands/measure/closed_figures.h"

#include <cmath>
#include <map>
#include <set>
#include <utility>

namespace measure {

namespace {

using Point = std::pair<int32_t, int32_t>;

// Positions of the segments by their end points, so that the first later
// segment at a point is found without walking the list.
class EndIndex {
public:
    explicit EndIndex(const std::vector<Segment>& s) : s_(s)
    {
        for (int i = 0; i < static_cast<int>(s.size()); ++i) add(i);
    }
    void add(int i)
    {
        at_[{s_[i].x1, s_[i].y1}].insert(i);
        at_[{s_[i].x2, s_[i].y2}].insert(i);
    }
    void remove(int i)
    {
        at_[{s_[i].x1, s_[i].y1}].erase(i);
        at_[{s_[i].x2, s_[i].y2}].erase(i);
    }
    // The first position after `after` with an end point at p, or -1.
    int first_after(Point p, int after) const
    {
        const auto found = at_.find(p);
        if (found == at_.end()) return -1;
        const auto it = found->second.upper_bound(after);
        return it == found->second.end() ? -1 : *it;
    }

private:
    const std::vector<Segment>& s_;
    std::map<Point, std::set<int>> at_;
};

}  // namespace

FigureSum chain_closed_figures(std::vector<Segment>& s)
{
    FigureSum sum;
    EndIndex index(s);
    const int n = static_cast<int>(s.size());
    int start = 0;
    while (start < n) {
        const double y0 = s[start].y1;
        int i = start;
        double t = ((s[i].y1 - y0) + (s[i].y2 - y0)) / 2.0 * (static_cast<double>(s[i].x2) - s[i].x1);
        for (;;) {
            const int j = index.first_after({s[i].x2, s[i].y2}, i);
            if (j < 0) break;
            if (j != i + 1) {
                index.remove(i + 1);
                index.remove(j);
                std::swap(s[i + 1], s[j]);
                index.add(i + 1);
                index.add(j);
            }
            Segment& next = s[i + 1];
            if (!(next.x1 == s[i].x2 && next.y1 == s[i].y2)) {
                std::swap(next.x1, next.x2);
                std::swap(next.y1, next.y2);
            }
            ++i;
            t += ((s[i].y1 - y0) + (s[i].y2 - y0)) / 2.0 * (static_cast<double>(s[i].x2) - s[i].x1);
        }
        if (s[i].x2 != s[start].x1 || s[i].y2 != s[start].y1) {
            sum.closed = false;
            sum.gap_x = s[i].x2;
            sum.gap_y = s[i].y2;
            return sum;
        }
        sum.area += std::fabs(t + (s[i].y2 - y0) / 2.0 * (static_cast<double>(s[start].x1) - s[i].x2));
        start = i + 1;
    }
    return sum;
}

}  // namespace measure
