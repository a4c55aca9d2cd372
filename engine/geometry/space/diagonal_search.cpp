#include "engine/geometry/space/diagonal_search.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <utility>

#include "engine/geometry/plane/curve_intersections.h"
#include "engine/geometry/space/direction_order.h"
#include "engine/geometry/space/ring_crossings.h"

namespace triangulation {
namespace {

// The tests every diagonal passes, each on one edge, one vertex or one ring.

bool SegmentsCross(const std::vector<Vertex>& v, int a, int b, const Edge& e)
{
    if (e.from == a || e.from == b || e.to == a || e.to == b) return false;
    double x, y;
    return IntersectLines2D(v[a].x, v[a].y, v[b].x, v[b].y, v[e.from].x, v[e.from].y, v[e.to].x, v[e.to].y, &x, &y,
                            0, 0) == 1;
}

// SegmentsCross for the indexed search: the pairs whose lines plainly
// meet outside either segment (by the signs and sizes of the same terms
// the intersection works out) are told apart without it.
bool SegmentsMayCross(const std::vector<Vertex>& v, int a, int b, const Edge& e)
{
    if (e.from == a || e.from == b || e.to == a || e.to == b) return false;
    const Vertex &p1 = v[a], &p2 = v[b], &p3 = v[e.from], &p4 = v[e.to];
    const double d1x = p2.x - p1.x, d1y = p2.y - p1.y, d2x = p4.x - p3.x, d2y = p4.y - p3.y;
    const double den = d1y * d2x - d1x * d2y;
    if (den == 0.0) return false;
    const double tn = d2x * (p3.y - p1.y) - d2y * (p3.x - p1.x);
    const double un = d1x * (p3.y - p1.y) - d1y * (p3.x - p1.x);
    // A quotient below 0 (not so small that it comes out 0) or above 2.
    const double ad = std::fabs(den);
    auto outside = [ad, den](double n) {
        const double an = std::fabs(n);
        return an > 2 * ad || (n != 0.0 && (n < 0) != (den < 0) && an > ad * 1e-200);
    };
    if (outside(tn) || outside(un)) return false;
    return SegmentsCross(v, a, b, e);
}

// An edge's ends as the crossing tests read them, side by side in memory.
struct DiagonalSearchEnds {
    double x0, y0, x1, y1;
    int from, to;
};

// SegmentsMayCross for the segment from (p1x, p1y) along (d1x, d1y), whose
// ends are the vertices a and b, against an edge kept by its ends: the same
// terms in the same order, so the same answers.
inline bool DiagonalEndsMayCross(const std::vector<Vertex>& v, int a, int b, double p1x, double p1y, double d1x, double d1y,
                         const DiagonalSearchEnds& e)
{
    if (e.from == a || e.from == b || e.to == a || e.to == b) return false;
    const double d2x = e.x1 - e.x0, d2y = e.y1 - e.y0;
    const double den = d1y * d2x - d1x * d2y;
    if (den == 0.0) return false;
    const double tn = d2x * (e.y0 - p1y) - d2y * (e.x0 - p1x);
    const double un = d1x * (e.y0 - p1y) - d1y * (e.x0 - p1x);
    const double ad = std::fabs(den);
    auto outside = [ad, den](double n) {
        const double an = std::fabs(n);
        return an > 2 * ad || (n != 0.0 && (n < 0) != (den < 0) && an > ad * 1e-200);
    };
    if (outside(tn) || outside(un)) return false;
    double x, y;
    return IntersectLines2D(v[a].x, v[a].y, v[b].x, v[b].y, e.x0, e.y0, e.x1, e.y1, &x, &y, 0, 0) == 1;
}

// Vertex k lies on the open segment a-b (1e-6 across it, not at its ends).
bool VertexOn(const std::vector<Vertex>& v, int a, int b, int k)
{
    if (k == a || k == b) return false;
    const double dx = v[b].x - v[a].x, dy = v[b].y - v[a].y;
    const double len2 = dx * dx + dy * dy;
    if (len2 == 0) return false;
    const double t = ((v[k].x - v[a].x) * dx + (v[k].y - v[a].y) * dy) / len2;
    if (std::fabs(t) < 1e-6 || std::fabs(t - 1) < 1e-6 || t <= 0 || t >= 1) return false;
    const double d = std::fabs((v[k].x - v[a].x) * dy - (v[k].y - v[a].y) * dx) / std::sqrt(len2);
    return d < 1e-6;
}

// Winding of the ring around the point, as the inside test of 3D rings does
// it in their plane: inside when the angle sum exceeds pi in magnitude.
bool InsideRing(double px, double py, const std::vector<Vertex>& v, const Ring& r)
{
    double sum = 0;
    for (int k = 0; k < r.count; ++k) {
        const Vertex& s = v[r.first + k];
        const Vertex& e = v[r.first + (k + 1) % r.count];
        const double ax = s.x - px, ay = s.y - py, bx = e.x - px, by = e.y - py;
        const double cross = ax * by - ay * bx, dot = ax * bx + ay * by;
        if (cross != 0.0 || dot != 0.0) sum += std::atan2(cross, dot);
    }
    return std::fabs(sum) > M_PI;
}

bool InsidePolygon(double px, double py, const std::vector<Vertex>& v, const std::vector<Ring>& rings)
{
    bool inside = InsideRing(px, py, v, rings[0]);
    for (std::size_t h = 1; inside && h < rings.size(); ++h)
        if (InsideRing(px, py, v, rings[h])) inside = false;
    return inside;
}

int RingNext(const Ring& r, int k) { return r.first + (k - r.first + 1) % r.count; }

// Buckets of a rectangular grid over the vertices' box.  A segment is in
// the buckets it passes through; a walk along a segment visits those, and
// with a margin their neighbours, from the segment's first end on.
class BucketGrid {
public:
    // About per_cell vertices to a bucket.
    BucketGrid(const std::vector<Vertex>& v, double per_cell, std::pmr::memory_resource* pool)
    {
        double x1 = -HUGE_VAL, y1 = -HUGE_VAL;
        for (const Vertex& p : v) {
            x0_ = std::min(x0_, p.x), y0_ = std::min(y0_, p.y);
            x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        if (v.empty()) x0_ = y0_ = x1 = y1 = 0;
        const double w = x1 - x0_, h = y1 - y0_;
        const double target = std::max(1.0, static_cast<double>(v.size()) / per_cell);
        if (w > 0 && h > 0) {
            cols_ = std::clamp(static_cast<int>(std::lround(std::sqrt(target * w / h))), 1, 2048);
            rows_ = std::clamp(static_cast<int>(std::lround(target / cols_)), 1, 2048);
        } else {
            cols_ = w > 0 ? std::clamp(static_cast<int>(target), 1, 2048) : 1;
            rows_ = h > 0 ? std::clamp(static_cast<int>(target), 1, 2048) : 1;
        }
        cw_ = w > 0 ? w / cols_ * (1 + 1e-9) : 1;
        ch_ = h > 0 ? h / rows_ * (1 + 1e-9) : 1;
        extent_ = std::max(w, h);
        const std::size_t cells = static_cast<std::size_t>(cols_) * rows_;
        cells_.reserve(cells);
        for (std::size_t k = 0; k < cells; ++k) cells_.emplace_back(pool);
    }

    double CellWidth() const { return cw_; }
    double CellHeight() const { return ch_; }
    double Extent() const { return extent_; }
    int Cols() const { return cols_; }
    int Rows() const { return rows_; }
    std::pmr::vector<int>& Cell(int index) { return cells_[static_cast<std::size_t>(index)]; }
    std::pmr::vector<int>& Cell(int c, int r) { return cells_[Index(c, r)]; }

    int Col(double x) const { return Bucket((x - x0_) / cw_, cols_); }
    int Row(double y) const { return Bucket((y - y0_) / ch_, rows_); }

    void AddPoint(int index, double x, double y) { cells_[Index(Col(x), Row(y))].push_back(index); }
    void AddSegment(int index, double ax, double ay, double bx, double by)
    {
        Walk(ax, ay, bx, by, 0, [&](int cell) {
            std::pmr::vector<int>& c = cells_[static_cast<std::size_t>(cell)];
            if (c.empty() || c.back() != index) c.push_back(index);
            return false;
        });
    }

    // Calls visit(cell) along the segment until it answers true; true then.
    template <class F>
    bool Walk(double ax, double ay, double bx, double by, int margin, F&& visit) const
    {
        const int ca = Col(ax), cb = Col(bx);
        const int lo = std::min(ca, cb), hi = std::max(ca, cb);
        const int step = cb >= ca ? 1 : -1;
        const double xmin = std::min(ax, bx), xmax = std::max(ax, bx);
        const bool upright = std::fabs(bx - ax) <= 1e-12 * cw_;
        const bool up = by >= ay;
        for (int c = ca - step * margin;; c += step) {
            if (c >= 0 && c < cols_) {
                double ylo = std::min(ay, by), yhi = std::max(ay, by);
                if (!upright) {
                    const int cc = std::clamp(c, lo, hi);
                    const double xs0 = std::clamp(x0_ + cc * cw_, xmin, xmax);
                    const double xs1 = std::clamp(x0_ + (cc + 1) * cw_, xmin, xmax);
                    const double slope = (by - ay) / (bx - ax);
                    const double y0 = ay + (xs0 - ax) * slope, y1 = ay + (xs1 - ax) * slope;
                    ylo = std::min(y0, y1), yhi = std::max(y0, y1);
                }
                const int r0 = std::max(0, Row(ylo) - margin), r1 = std::min(rows_ - 1, Row(yhi) + margin);
                if (VisitRows(c, r0, r1, up, visit)) return true;
            }
            if (c == cb + step * margin) break;
        }
        return false;
    }

    // Calls visit(cell) for the rows r0..r1 of column c, upwards or
    // downwards, until it answers true; true then.
    template <class F>
    bool VisitRows(int c, int r0, int r1, bool up, F& visit) const
    {
        if (up) {
            for (int r = r0; r <= r1; ++r)
                if (visit(Index(c, r))) return true;
        } else {
            for (int r = r1; r >= r0; --r)
                if (visit(Index(c, r))) return true;
        }
        return false;
    }

    // Calls visit(cell) for the buckets within eps of the segment, column
    // by column from the segment's first end on, until it answers true;
    // true then.  eps is to cover the rounding of where a point or a
    // crossing falls (and for points the distance that counts as on).
    template <class F>
    bool WalkNear(double ax, double ay, double bx, double by, double eps, F&& visit) const
    {
        const double xmin = std::min(ax, bx), xmax = std::max(ax, bx);
        const double ymin = std::min(ay, by), ymax = std::max(ay, by);
        const bool rightward = bx >= ax;
        const int c0 = Col(rightward ? xmin - eps : xmax + eps), c1 = Col(rightward ? xmax + eps : xmin - eps);
        const int step = rightward ? 1 : -1;
        const bool upright = std::fabs(bx - ax) <= 1e-12 * cw_;
        const double slope = upright ? 0 : (by - ay) / (bx - ax);
        const bool up = by >= ay;
        for (int c = c0;; c += step) {
            double ylo = ymin, yhi = ymax;
            if (!upright) {
                const double xs0 = std::clamp(x0_ + c * cw_ - eps, xmin, xmax);
                const double xs1 = std::clamp(x0_ + (c + 1) * cw_ + eps, xmin, xmax);
                const double y0 = ay + (xs0 - ax) * slope, y1 = ay + (xs1 - ax) * slope;
                ylo = std::max(ymin, std::min(y0, y1)), yhi = std::min(ymax, std::max(y0, y1));
            }
            const int r0 = Row(ylo - eps), r1 = Row(yhi + eps);
            if (VisitRows(c, r0, r1, up, visit)) return true;
            if (c == c1) break;
        }
        return false;
    }

private:
    static int Bucket(double q, int n)
    {
        if (!(q >= 0)) return 0;  // also a NaN
        if (q >= n - 1) return n - 1;
        return static_cast<int>(q);
    }
    int Index(int c, int r) const { return r * cols_ + c; }

    double x0_ = HUGE_VAL, y0_ = HUGE_VAL, cw_ = 1, ch_ = 1, extent_ = 0;
    int cols_ = 1, rows_ = 1;
    std::vector<std::pmr::vector<int>> cells_;
};

// Everything the indexed search keeps about the polygon and its edges.
class Index {
public:
    Index(const std::vector<Vertex>& v, const std::vector<Ring>& rings, std::pmr::memory_resource* pool)
        : v_(v), rings_(rings), edges_grid_(v, 2, pool), points_grid_(v, 2, pool), parent_(v.size()),
          ring_of_(v.size()), mark_(v.size(), 0), face_of_(v.size(), -1)
    {
        std::iota(parent_.begin(), parent_.end(), 0);
        around_.reserve(v.size());
        for (std::size_t k = 0; k < v.size(); ++k) around_.emplace_back(pool);
        ends_.reserve(v.size() * 3 + 16);
        for (std::size_t r = 0; r < rings.size(); ++r) {
            const Ring& ring = rings[r];
            double area = 0;
            for (int k = ring.first; k < ring.first + ring.count; ++k) {
                ring_of_[k] = static_cast<int>(r);
                parent_[k] = ring.first;
                const int n = RingNext(ring, k);
                area += v[k].x * v[n].y - v[k].y * v[n].x;
                ring_edges_.push_back({k, n, false, 0});
            }
            if (ring.count < 3 || area == 0) degenerate_ = true;
            inside_left_.push_back(r == 0 ? area > 0 : area < 0);
        }
        for (std::size_t k = 0; k < v.size(); ++k) points_grid_.AddPoint(static_cast<int>(k), v[k].x, v[k].y);
        ring_count_ = static_cast<int>(ring_edges_.size());
        near_ = 1e-9 * edges_grid_.Extent();
        crossing_margin_ = 1e-8 * edges_grid_.Extent();
        on_margin_ = 2e-6 + crossing_margin_;
        points_indexed_ = points_grid_.CellWidth() > 1e-5 && points_grid_.CellHeight() > 1e-5;
        winding_.assign(rings.size(), 0);
    }

    void Add(int index, const Edge& e)
    {
        if (ends_.size() <= static_cast<std::size_t>(index)) ends_.resize(static_cast<std::size_t>(index) + 1);
        ends_[static_cast<std::size_t>(index)] = {v_[e.from].x, v_[e.from].y, v_[e.to].x, v_[e.to].y, e.from, e.to};
        edges_grid_.AddSegment(index, v_[e.from].x, v_[e.from].y, v_[e.to].x, v_[e.to].y);
        Around(e.from, e.to);
        Around(e.to, e.from);
        if (e.diagonal) parent_[Find(e.from)] = Find(e.to);
    }

    // Rings that cross or touch one another leave faces that the walks
    // cannot follow.  Each ring edge is walked through the buckets within
    // the margin of it, where every edge it can meet (RingEdgePairMeets)
    // lies, and tried against the later edges there whose boxes, grown by
    // the margin, overlap its own.  The pair test gives the same answer
    // with its two edges swapped, so each pair is looked at once.
    void CheckRings(const std::vector<Edge>& edges)
    {
        if (seen_.size() < edges.size()) seen_.resize(edges.size() + 1024, 0);
        const double m = crossing_margin_;
        for (std::size_t k = 0; !degenerate_ && k < edges.size(); ++k) {
            const int a = edges[k].from, b = edges[k].to, own = static_cast<int>(k);
            const double x0 = std::min(v_[a].x, v_[b].x) - m, x1 = std::max(v_[a].x, v_[b].x) + m;
            const double y0 = std::min(v_[a].y, v_[b].y) - m, y1 = std::max(v_[a].y, v_[b].y) + m;
            const unsigned stamp = ++seen_stamp_;
            degenerate_ = edges_grid_.WalkNear(v_[a].x, v_[a].y, v_[b].x, v_[b].y, m, [&](int cell) {
                const std::pmr::vector<int>& list = edges_grid_.Cell(cell);
                for (auto it = std::upper_bound(list.begin(), list.end(), own); it != list.end(); ++it) {
                    if (seen_[*it] == stamp) continue;
                    seen_[*it] = stamp;
                    const DiagonalSearchEnds& e = ends_[static_cast<std::size_t>(*it)];
                    if (std::max(e.x0, e.x1) < x0 || std::min(e.x0, e.x1) > x1 || std::max(e.y0, e.y1) < y0 ||
                        std::min(e.y0, e.y1) > y1)
                        continue;
                    if (RingEdgePairMeets(v_, a, b, e.from, e.to)) return true;
                }
                return false;
            });
        }
        corners_tell_ = !degenerate_ && NestedAsHoles() && edges_grid_.CellWidth() > near_ &&
                        edges_grid_.CellHeight() > near_;
        tight_ = degenerate_ || AnyVertexClose(on_margin_ + 2e-6 * edges_grid_.Extent());
    }

    // Whether the midpoint of i-j lies inside, told by the corner at i for
    // a pair that crosses no edge: the segment then stays on one side of
    // every ring from i on, so its midpoint lies where the points just
    // beside i in its direction do.  False when that is not plain (the
    // direction close to a ring edge at i, the midpoint close to a ring
    // edge, rings that cross or do not nest as holes in the outer ring).
    bool InsideByCorner(int i, int j, bool* inside)
    {
        if (!corners_tell_ || tight_) return false;
        const int r = ring_of_[static_cast<std::size_t>(i)];
        const Ring& ring = rings_[static_cast<std::size_t>(r)];
        const int prev = ring.first + (i - ring.first + ring.count - 1) % ring.count;
        const int next = RingNext(ring, i);
        const Vertex& o = v_[static_cast<std::size_t>(i)];
        double ax = v_[next].x - o.x, ay = v_[next].y - o.y, bx = v_[prev].x - o.x, by = v_[prev].y - o.y;
        if (!inside_left_[static_cast<std::size_t>(r)]) std::swap(ax, bx), std::swap(ay, by);
        bool in;
        if (!InWedge(ax, ay, bx, by, v_[j].x - o.x, v_[j].y - o.y, &in)) return false;
        const double mx = (o.x + v_[j].x) / 2, my = (o.y + v_[j].y) / 2;
        // An edge that near the midpoint passes through the midpoint's
        // bucket, or through one beside it when the midpoint is that near
        // the bucket's border.
        const double m = 2 * near_;
        const int r0 = edges_grid_.Row(my - m), r1 = edges_grid_.Row(my + m);
        const int c0 = edges_grid_.Col(mx - m), c1 = edges_grid_.Col(mx + m);
        for (int rr = r0; rr <= r1; ++rr)
            for (int c = c0; c <= c1; ++c)
                for (int k : edges_grid_.Cell(c, rr)) {
                    if (k >= ring_count_) break;
                    if (SquaredDistance(mx, my, v_[ring_edges_[k].from], v_[ring_edges_[k].to]) <= near_ * near_)
                        return false;
                }
        *inside = in;
        return true;
    }

    // Whether a-b crosses an edge.  The pairs from one vertex are mostly
    // hidden by the same few edges, so the last ones found are tried first.
    bool Crosses(int a, int b, const std::vector<Edge>& edges)
    {
        if (hint_from_ != a) {
            hint_from_ = a;
            std::fill(std::begin(hints_), std::end(hints_), -1);
        }
        for (int k : hints_)
            if (k >= 0 && SegmentsMayCross(v_, a, b, edges[static_cast<std::size_t>(k)])) return true;
        const int by_face = CrossesByFace(a, b);
        if (by_face >= 0) return by_face == 1;
        if (seen_.size() < edges.size()) seen_.resize(edges.size() + 1024, 0);
        const unsigned stamp = ++seen_stamp_;
        const double p1x = v_[a].x, p1y = v_[a].y, d1x = v_[b].x - p1x, d1y = v_[b].y - p1y;
        return edges_grid_.WalkNear(v_[a].x, v_[a].y, v_[b].x, v_[b].y, crossing_margin_, [&](int cell) {
            for (int k : edges_grid_.Cell(cell)) {
                if (seen_[k] == stamp) continue;
                seen_[k] = stamp;
                if (DiagonalEndsMayCross(v_, a, b, p1x, p1y, d1x, d1y, ends_[static_cast<std::size_t>(k)])) {
                    hints_[next_hint_] = k;
                    next_hint_ = (next_hint_ + 1) % kHints;
                    return true;
                }
            }
            return false;
        });
    }

    // The winding of every ring by a ray from the point to the nearer side
    // of the grid: only the edges in the buckets along the ray can cross
    // it.  A point next to an edge is left to the sum of angles.
    bool Inside(double px, double py)
    {
        if (seen_ring_.size() < ring_edges_.size()) seen_ring_.resize(ring_edges_.size(), 0);
        const unsigned stamp = ++seen_ring_stamp_;
        std::fill(winding_.begin(), winding_.end(), 0);
        const int row = edges_grid_.Row(py), col = edges_grid_.Col(px), cols = edges_grid_.Cols();
        const bool rightward = cols - 1 - col <= col;
        const int c0 = rightward ? std::max(0, col - 1) : 0;
        const int c1 = rightward ? cols - 1 : std::min(cols - 1, col + 1);
        const int r0 = std::max(0, row - 1), r1 = std::min(edges_grid_.Rows() - 1, row + 1);
        for (int r = r0; r <= r1; ++r) {
            for (int c = c0; c <= c1; ++c) {
                for (int k : edges_grid_.Cell(c, r)) {
                    if (k >= ring_count_) break;
                    if (seen_ring_[k] == stamp) continue;
                    seen_ring_[k] = stamp;
                    const Vertex& a = v_[ring_edges_[k].from];
                    const Vertex& b = v_[ring_edges_[k].to];
                    if (SquaredDistance(px, py, a, b) <= near_ * near_) return InsidePolygon(px, py, v_, rings_);
                    const double left = (b.x - a.x) * (py - a.y) - (px - a.x) * (b.y - a.y);
                    int& w = winding_[static_cast<std::size_t>(ring_of_[ring_edges_[k].from])];
                    if (a.y <= py) {
                        if (b.y > py && (rightward ? left > 0 : left < 0)) w += rightward ? 1 : -1;
                    } else if (b.y <= py && (rightward ? left < 0 : left > 0)) {
                        w += rightward ? -1 : 1;
                    }
                }
            }
        }
        if (winding_[0] == 0) return false;
        for (std::size_t h = 1; h < winding_.size(); ++h)
            if (winding_[h] != 0) return false;
        return true;
    }

    // Whether a vertex lies on a-b.  For a pair that its face told free of
    // crossings only the face's corners can: any other vertex that near
    // the segment would lie as near an edge of the face.
    bool VertexOnSegment(int a, int b)
    {
        // A vertex that far beyond the segment's box lies 1e-6 from no
        // point of it, by far more than the rounding of the test.
        const double far = 4e-6 + 1e-9 * points_grid_.Extent();
        if (face_free_a_ == a && face_free_b_ == b) {
            const auto [begin, end] = faces_[static_cast<std::size_t>(face_of_[static_cast<std::size_t>(b)])];
            for (std::size_t k = begin; k + 1 < end; ++k) {
                const int corner = face_corners_[k];
                if (!FarFromBox(v_[static_cast<std::size_t>(corner)], v_[a], v_[b], far) && VertexOn(v_, a, b, corner))
                    return true;
            }
            return false;
        }
        if (!points_indexed_) {
            for (int k = 0; k < static_cast<int>(v_.size()); ++k)
                if (VertexOn(v_, a, b, k)) return true;
            return false;
        }
        return points_grid_.WalkNear(v_[a].x, v_[a].y, v_[b].x, v_[b].y, on_margin_, [&](int cell) {
            for (int k : points_grid_.Cell(cell))
                if (!FarFromBox(v_[static_cast<std::size_t>(k)], v_[a], v_[b], far) && VertexOn(v_, a, b, k))
                    return true;
            return false;
        });
    }

    // The vertices after i that a diagonal from i can reach, ascending:
    // those on the faces around i and on the parts not yet joined to i's.
    const std::vector<int>& Candidates(int i, const std::vector<Edge>& edges)
    {
        candidates_.clear();
        faces_.clear();
        face_corners_.clear();
        face_free_a_ = face_free_b_ = -1;
        if (!degenerate_) {
            ++mark_stamp_;
            for (const auto& [key, n] : around_[static_cast<std::size_t>(i)]) {
                if (!WalkFace(i, n, edges.size())) {
                    degenerate_ = true;
                    break;
                }
            }
        }
        if (degenerate_) {
            candidates_.resize(v_.size() - static_cast<std::size_t>(i) - 1);
            std::iota(candidates_.begin(), candidates_.end(), i + 1);
            return candidates_;
        }
        const int root = Find(i);
        faces_whole_ = true;
        for (const Ring& r : rings_) {
            if (Find(r.first) == root) continue;
            faces_whole_ = false;
            for (int k = std::max(r.first, i + 1); k < r.first + r.count; ++k) Mark(k);
        }
        std::sort(candidates_.begin(), candidates_.end());
        return candidates_;
    }

    // Whether i-j crosses an edge, told by the face around i that j was
    // found on: a segment that leaves i into a face and crosses none of
    // its edges stays inside it, and one that crosses an edge of the graph
    // crosses the face's edges first.  1 crossing, 0 not, -1 not told (a
    // large face, a part not yet joined that may lie inside the face, the
    // direction close to an edge at i, vertices close to other vertices
    // or edges).
    int CrossesByFace(int i, int j)
    {
        if (!faces_whole_ || tight_ || degenerate_) return -1;
        const std::size_t at = static_cast<std::size_t>(j);
        if (mark_[at] != mark_stamp_ || face_of_[at] < 0) return -1;
        const auto [begin, end] = faces_[static_cast<std::size_t>(face_of_[at])];
        if (end - begin < 4) return -1;
        // The corners run i, n, ..., p, i; the face lies counterclockwise
        // from i -> n to i -> p.
        const Vertex& o = v_[static_cast<std::size_t>(i)];
        const Vertex& n = v_[static_cast<std::size_t>(face_corners_[begin + 1])];
        const Vertex& p = v_[static_cast<std::size_t>(face_corners_[end - 2])];
        bool in;
        if (!InWedge(n.x - o.x, n.y - o.y, p.x - o.x, p.y - o.y, v_[at].x - o.x, v_[at].y - o.y, &in) || !in)
            return -1;
        for (std::size_t k = begin; k + 1 < end; ++k) {
            const Edge e{face_corners_[k], face_corners_[k + 1], false, 0};
            if (SegmentsMayCross(v_, i, j, e)) return 1;
        }
        face_free_a_ = i, face_free_b_ = j;
        return 0;
    }

private:
    // Whether direction d lies inside the turn counterclockwise from a to
    // b; false when that is not plain (d close to a or b, a and b the same
    // direction).
    static bool InWedge(double ax, double ay, double bx, double by, double dx, double dy, bool* in)
    {
        const double la = std::sqrt(ax * ax + ay * ay), lb = std::sqrt(bx * bx + by * by);
        const double ld = std::sqrt(dx * dx + dy * dy);
        if (!(la > 0 && lb > 0 && ld > 0)) return false;
        constexpr double kPlain = 1e-9;
        const double sab = (ax * by - ay * bx) / (la * lb);
        const double sad = (ax * dy - ay * dx) / (la * ld);
        const double sdb = (dx * by - dy * bx) / (ld * lb);
        if (std::fabs(sad) < kPlain || std::fabs(sdb) < kPlain) return false;
        if (std::fabs(sab) < kPlain) {
            if (ax * bx + ay * by >= 0) return false;
            *in = sad > 0;
        } else if (sab > 0) {
            *in = sad > 0 && sdb > 0;
        } else {
            *in = sad > 0 || sdb > 0;
        }
        return true;
    }

    // Some vertex lies within tol of another vertex or of a ring edge
    // not its own.
    bool AnyVertexClose(double tol)
    {
        if (!(edges_grid_.CellWidth() > tol && edges_grid_.CellHeight() > tol)) return true;
        // The buckets a little beyond tol, for the rounding of where an
        // edge was put.
        const double reach = tol + crossing_margin_;
        for (std::size_t k = 0; k < v_.size(); ++k) {
            const Vertex& q = v_[k];
            const int r0 = edges_grid_.Row(q.y - reach), r1 = edges_grid_.Row(q.y + reach);
            const int c0 = edges_grid_.Col(q.x - reach), c1 = edges_grid_.Col(q.x + reach);
            for (int r = r0; r <= r1; ++r)
                for (int c = c0; c <= c1; ++c)
                    for (int e : edges_grid_.Cell(c, r)) {
                        if (e >= ring_count_) break;
                        // The edge's ends side by side (ends_), read only
                        // where its box, grown by twice tol, holds q.
                        const DiagonalSearchEnds& edge = ends_[static_cast<std::size_t>(e)];
                        if (edge.from == static_cast<int>(k) || edge.to == static_cast<int>(k)) continue;
                        if (q.x < std::min(edge.x0, edge.x1) - 2 * tol || q.x > std::max(edge.x0, edge.x1) + 2 * tol ||
                            q.y < std::min(edge.y0, edge.y1) - 2 * tol || q.y > std::max(edge.y0, edge.y1) + 2 * tol)
                            continue;
                        if (SquaredDistance(q.x, q.y, v_[edge.from], v_[edge.to]) < tol * tol) return true;
                    }
        }
        return false;
    }

    // Every hole lies inside the outer ring and outside the other holes
    // (told by one vertex of each, the rings crossing nowhere).  Not looked
    // at for very many holes.
    bool NestedAsHoles() const
    {
        if (rings_.size() <= 1) return true;
        if ((rings_.size() - 1) * v_.size() > 4000000) return false;
        for (std::size_t h = 1; h < rings_.size(); ++h) {
            const Vertex& p = v_[static_cast<std::size_t>(rings_[h].first)];
            if (!InsideRing(p.x, p.y, v_, rings_[0])) return false;
            for (std::size_t g = 1; g < rings_.size(); ++g)
                if (g != h && InsideRing(p.x, p.y, v_, rings_[g])) return false;
        }
        return true;
    }

    // Whether q lies further than m beyond the box of a and b on some side.
    static bool FarFromBox(const Vertex& q, const Vertex& a, const Vertex& b, double m)
    {
        return q.x < std::min(a.x, b.x) - m || q.x > std::max(a.x, b.x) + m || q.y < std::min(a.y, b.y) - m ||
               q.y > std::max(a.y, b.y) + m;
    }

    static double SquaredDistance(double px, double py, const Vertex& a, const Vertex& b)
    {
        const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
        double t = len2 > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / len2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        const double ex = a.x + t * dx - px, ey = a.y + t * dy - py;
        return ex * ex + ey * ey;
    }

    // A neighbour w of u as its list keeps it: the key of the direction
    // from u to w (DirectionOrder) and w.
    std::pair<double, int> Neighbour(int u, int w) const
    {
        const Vertex &o = v_[static_cast<std::size_t>(u)], &p = v_[static_cast<std::size_t>(w)];
        return {DirectionOrder::Key(p.x - o.x, p.y - o.y), w};
    }

    // Whether neighbour l of u comes before r: directions by angle, the
    // same angle by the neighbour's number.
    bool Before(int u, const std::pair<double, int>& l, const std::pair<double, int>& r) const
    {
        if (l.second == r.second) return false;  // the one looked for, met in its list
        const Vertex &o = v_[static_cast<std::size_t>(u)], &p = v_[static_cast<std::size_t>(l.second)],
                     &q = v_[static_cast<std::size_t>(r.second)];
        const int c = DirectionOrder::Compare(l.first, p.x - o.x, p.y - o.y, r.first, q.x - o.x, q.y - o.y);
        return c < 0 || (c == 0 && l.second < r.second);
    }

    void Around(int u, int w)
    {
        auto& list = around_[static_cast<std::size_t>(u)];
        const std::pair<double, int> item = Neighbour(u, w);
        auto before = [&](const std::pair<double, int>& l, const std::pair<double, int>& r) { return Before(u, l, r); };
        auto at = list.insert(std::upper_bound(list.begin(), list.end(), item, before), item);
        auto same = [&](const std::pair<double, int>& other) {
            const Vertex &o = v_[static_cast<std::size_t>(u)], &p = v_[static_cast<std::size_t>(w)],
                         &q = v_[static_cast<std::size_t>(other.second)];
            return DirectionOrder::Same(item.first, p.x - o.x, p.y - o.y, other.first, q.x - o.x, q.y - o.y);
        };
        if ((at != list.begin() && same(*std::prev(at))) || (std::next(at) != list.end() && same(*std::next(at))))
            degenerate_ = true;
    }

    int Find(int k)
    {
        while (parent_[static_cast<std::size_t>(k)] != k) {
            parent_[static_cast<std::size_t>(k)] = parent_[static_cast<std::size_t>(parent_[static_cast<std::size_t>(k)])];
            k = parent_[static_cast<std::size_t>(k)];
        }
        return k;
    }

    void Mark(int k, int face = -1)
    {
        if (mark_[static_cast<std::size_t>(k)] == mark_stamp_) return;
        mark_[static_cast<std::size_t>(k)] = mark_stamp_;
        face_of_[static_cast<std::size_t>(k)] = face;
        candidates_.push_back(k);
    }

    // A ring edge walked with the outside of the polygon on its left: the
    // face is outside, and no diagonal goes there.
    bool Outward(int a, int b) const
    {
        const int r = ring_of_[static_cast<std::size_t>(a)];
        if (ring_of_[static_cast<std::size_t>(b)] != r) return false;
        const Ring& ring = rings_[static_cast<std::size_t>(r)];
        if (RingNext(ring, a) == b) return !inside_left_[static_cast<std::size_t>(r)];
        if (RingNext(ring, b) == a) return inside_left_[static_cast<std::size_t>(r)];
        return false;
    }

    // The vertex after w, clockwise around u: the next corner of the face
    // on the left of w -> u.
    bool ClockwiseNext(int u, int w, int* next) const
    {
        const auto& list = around_[static_cast<std::size_t>(u)];
        auto it = list.begin();
        if (list.size() <= 8) {
            while (it != list.end() && it->second != w) ++it;
        } else {
            it = std::lower_bound(list.begin(), list.end(), Neighbour(u, w),
                                  [&](const std::pair<double, int>& l, const std::pair<double, int>& r) { return Before(u, l, r); });
        }
        if (it == list.end() || it->second != w) return false;
        *next = (it == list.begin() ? list.back() : *std::prev(it)).second;
        return true;
    }

    // Marks the corners after i of the face on the left of i -> n; false
    // when the walk does not come back.
    // The face's corners are kept (for CrossesByFace) while it has no
    // more than kFaceKept of them.
    bool WalkFace(int i, int n, std::size_t edge_count)
    {
        const int face = static_cast<int>(faces_.size());
        const std::size_t begin = face_corners_.size();
        bool kept = true;
        face_corners_.push_back(i);
        faces_.push_back({begin, begin});
        int a = i, b = n;
        const std::size_t limit = 2 * edge_count + 8;
        for (std::size_t steps = 0;; ++steps) {
            if (Outward(a, b)) {
                face_corners_.resize(begin);
                return true;
            }
            if (b > i) Mark(b, face);
            if (kept) {
                face_corners_.push_back(b);
                if (face_corners_.size() - begin > kFaceKept) kept = false, face_corners_.resize(begin);
            }
            int c;
            if (!ClockwiseNext(b, a, &c)) return false;
            a = b, b = c;
            if (a == i && b == n) {
                if (kept) faces_.back().second = face_corners_.size();
                return true;
            }
            if (steps > limit) return false;
        }
    }

    const std::vector<Vertex>& v_;
    const std::vector<Ring>& rings_;
    // The ring edges are the first edges made, so they open every bucket's
    // list of edges_grid_ and their numbers are those of ring_edges_.
    BucketGrid edges_grid_, points_grid_;
    std::vector<std::pmr::vector<std::pair<double, int>>> around_;  // neighbours by direction (DirectionOrder)
    std::vector<int> parent_;                                  // the parts joined so far
    std::vector<int> ring_of_;
    std::vector<bool> inside_left_;
    std::vector<Edge> ring_edges_;
    std::vector<DiagonalSearchEnds> ends_;  // of every edge in edges_grid_, by its number
    std::vector<unsigned> seen_, seen_ring_, mark_;
    unsigned seen_stamp_ = 0, seen_ring_stamp_ = 0, mark_stamp_ = 0;
    std::vector<int> winding_, candidates_;
    double near_ = 0, crossing_margin_ = 0, on_margin_ = 0;
    int ring_count_ = 0;
    static constexpr int kHints = 4;
    int hints_[kHints] = {-1, -1, -1, -1};
    int hint_from_ = -1, next_hint_ = 0;
    bool points_indexed_ = false;
    bool degenerate_ = false;
    bool corners_tell_ = false;
    bool tight_ = true;
    // The faces around the vertex whose pairs are tried: ranges of
    // face_corners_, empty for a face too large or outside.
    static constexpr std::size_t kFaceKept = 96;
    std::vector<int> face_corners_, face_of_;
    std::vector<std::pair<std::size_t, std::size_t>> faces_;
    bool faces_whole_ = false;
    int face_free_a_ = -1, face_free_b_ = -1;  // the last pair its face told free
};

}  // namespace

void FindDiagonals(const std::vector<Vertex>& v, const std::vector<Ring>& rings, std::size_t max_edges, bool plain,
                   Graph* g)
{
    const int nv = static_cast<int>(v.size());
    std::vector<Edge>& edges = g->edges;
    edges.clear();
    edges.reserve(std::min<std::size_t>(max_edges, static_cast<std::size_t>(nv) * 4 + 16));
    g->at.clear();
    g->at.reserve(static_cast<std::size_t>(nv));
    for (int k = 0; k < nv; ++k) g->at.emplace_back(&g->pool);
    std::unique_ptr<Index> index;
    if (!plain) index = std::make_unique<Index>(v, rings, &g->pool);

    // The diagonals from vertex i all end at i, so none of them can block
    // another pair tried from i: the index takes them after i's pairs,
    // and the buckets around a vertex with many diagonals stay short while
    // its pairs are tried.
    std::vector<int> pending;
    auto add_edge = [&](int a, int b, bool diagonal) {
        edges.push_back({a, b, diagonal, 0});
        const int k = static_cast<int>(edges.size()) - 1;
        g->at[static_cast<std::size_t>(a)].push_back(k);
        g->at[static_cast<std::size_t>(b)].push_back(k);
        if (!index) return;
        if (diagonal)
            pending.push_back(k);
        else
            index->Add(k, edges.back());
    };
    for (const Ring& r : rings)
        for (int k = 0; k < r.count; ++k) add_edge(r.first + k, r.first + (k + 1) % r.count, false);
    if (index) index->CheckRings(edges);

    auto joined = [&](int a, int b) {
        if (g->at[static_cast<std::size_t>(b)].size() < g->at[static_cast<std::size_t>(a)].size()) std::swap(a, b);
        for (int k : g->at[static_cast<std::size_t>(a)])
            if ((edges[k].from == a && edges[k].to == b) || (edges[k].from == b && edges[k].to == a)) return true;
        return false;
    };
    // The tests in the order the plain walk makes them.
    auto try_pair = [&](int i, int j) {
        if (joined(i, j)) return;
        if (index) {
            if (index->Crosses(i, j, edges)) return;
        } else {
            for (const Edge& e : edges)
                if (SegmentsCross(v, i, j, e)) return;
        }
        const double mx = (v[i].x + v[j].x) / 2, my = (v[i].y + v[j].y) / 2;
        bool inside = false;
        if (index) {
            if (!index->InsideByCorner(i, j, &inside)) inside = index->Inside(mx, my);
        } else {
            inside = InsidePolygon(mx, my, v, rings);
        }
        if (!inside) return;
        if (index) {
            if (index->VertexOnSegment(i, j)) return;
        } else {
            for (int k = 0; k < nv; ++k)
                if (VertexOn(v, i, j, k)) return;
        }
        add_edge(i, j, true);
    };

    for (int i = 0; i < nv && edges.size() < max_edges; ++i) {
        if (index) {
            for (int j : index->Candidates(i, edges)) {
                if (edges.size() >= max_edges) break;
                try_pair(i, j);
            }
            for (int k : pending) index->Add(k, edges[static_cast<std::size_t>(k)]);
            pending.clear();
        } else {
            for (int j = i + 1; j < nv && edges.size() < max_edges; ++j) try_pair(i, j);
        }
    }
}

}  // namespace triangulation
