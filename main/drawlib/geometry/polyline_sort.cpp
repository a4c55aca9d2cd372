// Chaining touching lines, and the winding test of a closed chain.
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/geometry/intersections.h"
#include "main/drawlib/geometry/polyline_chain.h"
#include "main/drawlib/search/primitive_visibility.h"
#include "main/drawlib/primitives/primitive_words.h"
#include "main/drawlib/display/view_window.h"
#include "main/base/basic_utils.h"

namespace {

constexpr int64_t kTouch = 5;
constexpr double kPolylineSortPi = 3.14159265358979323846;

struct Point {
    int32_t x, y;
    bool operator==(const Point& o) const { return x == o.x && y == o.y; }
};

bool touches(Point a, Point b)
{
    const int64_t dx = static_cast<int64_t>(a.x) - b.x, dy = static_cast<int64_t>(a.y) - b.y;
    return dx < kTouch && dx > -kTouch && dy < kTouch && dy > -kTouch;
}

// The lines of the drawing itself; wanted are the displayed lines of the
// layer (negative: any) and group (negative as a 16-bit value: any).
class DrawingLines {
public:
    DrawingLines(ZumenRecord* z, int layer, int group) : z_(z), layer_(layer), group_(group) {}
    int type(int i) const { return zumen_type16(z_, i); }
    bool line(int i) const { return type(i) > 0 && zumen_kind(z_, i) == KIND_LINE; }
    bool wanted(int i) const
    {
        if (!drawlib_primitive_displayed(z_, i)) return false;
        if (layer_ >= 0 && zumen_layer(z_, i) != layer_) return false;
        if (static_cast<int16_t>(group_ & 0xFFFF) >= 0 &&
            (z_->slot_array[1][i] & 0xFFFF) != (group_ & 0xFFFF))
            return false;
        return true;
    }
    Point start(int i) const { return {z_->slot_array[3][i], z_->slot_array[4][i]}; }
    Point end(int i) const { return {z_->slot_array[5][i], z_->slot_array[6][i]}; }
    void reverse(int i)
    {
        std::swap(z_->slot_array[3][i], z_->slot_array[5][i]);
        std::swap(z_->slot_array[4][i], z_->slot_array[6][i]);
    }
    void exchange(int i, int j)
    {
        if (i == j) return;
        for (int w = 0; w < ZUMEN_SLOT_WORDS; ++w) std::swap(z_->slot_array[w][i], z_->slot_array[w][j]);
    }
    void stopped(int at, int t)
    {
        z_->polyline_sort_state[0] = at;
        z_->polyline_sort_state[1] = t;
    }

private:
    ZumenRecord* z_;
    int layer_, group_;
};

// A private copy of the slots from `base` up to the slot that ends the
// walk, so that a query can run the chain walk without touching the
// drawing.
class CopiedLines {
public:
    struct Slot {
        int type;
        bool line, wanted;
        Point a, b;
    };
    CopiedLines(ZumenRecord* z, int base, int group) : z_(z), base_(base)
    {
        for (int i = base; i <= z->mat; ++i) {
            const int t = zumen_type16(z, i);
            const bool line = t > 0 && zumen_kind(z, i) == KIND_LINE;
            const bool wanted = line && (z->slot_array[1][i] & 0xFFFF) == (group & 0xFFFF) &&
                                drawlib_primitive_displayed(z, i);
            slots_.push_back({t, line, wanted, {z->slot_array[3][i], z->slot_array[4][i]},
                              {z->slot_array[5][i], z->slot_array[6][i]}});
            if (t == -1 || t == -2) break;
        }
    }
    int type(int i) const { return slots_[static_cast<size_t>(i)].type; }
    bool line(int i) const { return slots_[static_cast<size_t>(i)].line; }
    bool wanted(int i) const { return slots_[static_cast<size_t>(i)].wanted; }
    Point start(int i) const { return slots_[static_cast<size_t>(i)].a; }
    Point end(int i) const { return slots_[static_cast<size_t>(i)].b; }
    void reverse(int i) { std::swap(slots_[static_cast<size_t>(i)].a, slots_[static_cast<size_t>(i)].b); }
    void exchange(int i, int j) { std::swap(slots_[static_cast<size_t>(i)], slots_[static_cast<size_t>(j)]); }
    void stopped(int at, int t)
    {
        z_->polyline_sort_state[0] = base_ + at;
        z_->polyline_sort_state[1] = t;
    }

private:
    ZumenRecord* z_;
    int base_;
    std::vector<Slot> slots_;
};

bool stops_walk(int t) { return t == -1 || t == -2; }

// The next line from m one of whose ends touches p: the first whose start
// touches, else the first whose end touches (then *reversed is set, and the
// caller turns it round only when it takes it).  -1 at the end of the walk.
template <typename Lines>
int next_touching(Lines& lines, int m, Point p, bool* reversed)
{
    int by_end = -1;
    for (int i = m;; ++i) {
        const int t = lines.type(i);
        if (stops_walk(t)) {
            lines.stopped(i, t);
            break;
        }
        if (host_poll_escape(0)) return -1;
        if (!lines.line(i)) continue;
        if (touches(lines.start(i), p)) {
            *reversed = false;
            return i;
        }
        if (by_end < 0 && touches(lines.end(i), p)) by_end = i;
    }
    *reversed = true;
    return by_end;
}

// The first live line at or after i, or the slot that ends the walk (-1
// when that is reached).
template <typename Lines>
int advance_to_line(Lines& lines, int i, bool wanted_only)
{
    for (;; ++i) {
        const int t = lines.type(i);
        if (stops_walk(t)) {
            lines.stopped(i, t);
            return -1;
        }
        if (lines.line(i) && (!wanted_only || lines.wanted(i))) return i;
    }
}

// Walks the chain from the line at k; calls took(k) for every line moved
// into place (the first one included).  Returns the number of lines taken.
template <typename Lines, typename Took>
int walk_chain(Lines& lines, int k, Took took)
{
    const Point s = lines.start(k);
    Point current = s;
    int m = k, count = 0;
    for (;;) {
        bool reversed = false;
        const int found = next_touching(lines, m, current, &reversed);
        if (found < 0) break;
        m = found + 1;
        if (!lines.wanted(found)) continue;
        if (reversed) lines.reverse(found);
        lines.exchange(found, k);
        took(k);
        current = lines.end(k);
        ++count;
        ++k;
        if (current == s) break;
        // The next place of the chain: the next live line slot.
        while (!stops_walk(lines.type(k)) && !lines.line(k)) ++k;
        m = k;
    }
    return count;
}

}  // namespace

int xtov_sort_polyline(ZumenRecord* z, int start, int layer, int group, int* first_out,
                       int* end_out)
{
    if (first_out) *first_out = -1;
    if (end_out) *end_out = -1;
    xtov_set_guards(z);
    host_poll_escape(200);
    DrawingLines lines(z, layer, group);
    const int position = advance_to_line(lines, start < 0 ? 0 : start, false);
    if (position < 0) return -1;
    if (first_out) *first_out = position;
    if (end_out) *end_out = position + 1;
    const int first = advance_to_line(lines, position, true);
    if (first < 0) return -1;
    lines.exchange(first, position);
    return walk_chain(lines, position, [&](int k) {
        if (end_out) *end_out = k + 1;
    });
}

int xtov_inside_group(ZumenRecord* z, double x, double y, int group, int start)
{
    xtov_set_guards(z);
    int first = -1;
    for (int i = start < 0 ? 0 : start; i <= z->mat; ++i) {
        const int t = zumen_type16(z, i);
        if (stops_walk(t)) {
            z->polyline_sort_state[0] = i;
            z->polyline_sort_state[1] = t;
            return -1;
        }
        if (t > 0 && zumen_kind(z, i) == KIND_LINE &&
            (z->slot_array[1][i] & 0xFFFF) == (group & 0xFFFF) && drawlib_primitive_displayed(z, i)) {
            first = i;
            break;
        }
    }
    if (first < 0) return -1;
    host_poll_escape(200);
    CopiedLines lines(z, first, group);
    double sum = 0.0;
    walk_chain(lines, 0, [&](int k) {
        const double ax = lines.start(k).x - x, ay = lines.start(k).y - y;
        const double bx = lines.end(k).x - x, by = lines.end(k).y - y;
        const double cross = ax * by - ay * bx, dot = ax * bx + ay * by;
        if (cross != 0.0 || dot != 0.0) sum += std::atan2(cross, dot);
    });
    return std::fabs(sum) > kPolylineSortPi ? 1 : 0;
}

int xtov_point_in_chain(double x, double y, const double* xs, const double* ys, int n)
{
    double sum = 0.0;
    for (int i = 0; i + 1 < n; ++i) {
        const double ax = xs[i] - x, ay = ys[i] - y;
        const double bx = xs[i + 1] - x, by = ys[i + 1] - y;
        const double cross = ax * by - ay * bx, dot = ax * bx + ay * by;
        if (cross != 0.0 || dot != 0.0) sum += std::atan2(cross, dot);
    }
    return std::fabs(sum) > kPolylineSortPi ? 1 : 0;
}

void xtov_points_to_screen(ZumenRecord* z, int32_t* xs, int32_t* ys, int n)
{
    for (int i = 0; i < n; ++i) {
        double tx = 0, ty = 0;
        xtov_transform_point(z, xs[i], ys[i], &tx, &ty);
        xs[i] = xtov_fn_mcx(z, tx);
        ys[i] = xtov_fn_mcy(z, ty);
    }
}
