// The cutting of the overlay's rims: every pair of edges whose boxes come
// near is met once through a grid of edges; corners in one place become one
// node, a corner on another edge cuts it, a crossing becomes a node at its
// point rounded to the figure unit and cuts both edges, and every edge that
// passes through the square of a rounded crossing (its pixel) is taken
// through it too, so that rounding makes no new crossing.  The pieces
// between the nodes along each edge go to the graph.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "solid/base/tolerance.h"
#include "solid/geometry/plane_point.h"
#include "solid/planar_boolean/planar_cancel.h"
#include "solid/planar_boolean/planar_overlay_graph.h"
#include "solid/planar_boolean/planar_union_find.h"

namespace planar::overlay_graph {

namespace {

struct Cut {
    std::uint32_t edge;
    std::uint32_t node;
    double t;  // along the edge from its start
};

// Nodes at rounded crossing points, found by their coordinates; a crossing
// that falls exactly on a corner is that corner.
class CrossingNodes {
public:
    void Clear(std::size_t expected) {
        std::size_t size = 64;
        while (size < 4 * expected) size *= 2;
        slots_.assign(size, Slot{{0.0, 0.0}, kNone});
        at_.clear();
        count_ = 0;
    }
    // A corner's point (the first corner at a point keeps it).
    void AddCorner(const XY& p, std::uint32_t corner) { Find(p, corner); }
    // The node at p, a new crossing (numbered from first) when none is there.
    std::uint32_t At(const XY& p, std::uint32_t first) {
        const std::uint32_t next = first + static_cast<std::uint32_t>(at_.size());
        const std::uint32_t n = Find(p, next);
        if (n == next) at_.push_back(p);
        return n;
    }
    const std::vector<XY>& Points() const { return at_; }

private:
    struct Slot {
        XY at;
        std::uint32_t node;
    };
    // Every bit of both coordinates reaches the low bits the table takes:
    // points on whole numbers or binary fractions (what a drawing in
    // millimetres holds) differ only in the high bits of their doubles,
    // and a mix that left those out of the low bits sent them all to a few
    // slots, each search walking a long run.
    static std::uint64_t Mixed(std::uint64_t k) {
        k ^= k >> 33;
        k *= 0xFF51AFD7ED558CCDull;
        k ^= k >> 33;
        k *= 0xC4CEB9FE1A85EC53ull;
        k ^= k >> 33;
        return k;
    }
    static std::size_t Home(const XY& p) {
        std::uint64_t a, b;
        std::memcpy(&a, &p.x, sizeof a);
        std::memcpy(&b, &p.y, sizeof b);
        return static_cast<std::size_t>(Mixed(a ^ Mixed(b + 0x9E3779B97F4A7C15ull)));
    }
    // The node at p, or `node` filed there when there is none.
    std::uint32_t Find(const XY& p, std::uint32_t node) {
        if (2 * (count_ + 1) > slots_.size()) Grow();
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = Home(p) & mask;; i = (i + 1) & mask) {
            Slot& s = slots_[i];
            if (s.node == kNone) {
                s = Slot{p, node};
                ++count_;
                return node;
            }
            if (s.at.x == p.x && s.at.y == p.y) return s.node;
        }
    }
    void Grow() {
        std::vector<Slot> old;
        old.swap(slots_);
        slots_.assign(old.size() * 2, Slot{{0.0, 0.0}, kNone});
        const std::size_t mask = slots_.size() - 1;
        for (const Slot& s : old) {
            if (s.node == kNone) continue;
            std::size_t i = Home(s.at) & mask;
            while (slots_[i].node != kNone) i = (i + 1) & mask;
            slots_[i] = s;
        }
    }
    std::vector<Slot> slots_;
    std::vector<XY> at_;
    std::size_t count_ = 0;
};

// The working arrays, kept between overlays.
struct Cutter {
    // Edges by start corner.
    std::vector<XY> a, b, u;
    std::vector<double> len;
    std::vector<double> x0, y0, x1, y1;
    std::vector<std::uint32_t> next, operand;
    // The grid.
    double gx = 0.0, gy = 0.0, h = 1.0;
    std::uint32_t nx = 1, ny = 1;
    std::vector<std::uint32_t> incidence_edge, incidence_cell;  // in edge order
    std::vector<std::uint32_t> cell_first, cell_edges;
    std::vector<std::uint32_t> mark;
    UnionFind<std::uint32_t> merged;  // corners in one place
    std::vector<Cut> cuts;
    std::vector<std::uint32_t> fill;
    std::vector<std::uint32_t> alias;  // by crossing: the corner in its place, if any
    CrossingNodes crossings;
    double unit = 1e-4;
    bool plain = true;
    bool touched = false;

    std::uint32_t Find(std::uint32_t c) { return merged.Find(c); }
    void Merge(std::uint32_t p, std::uint32_t q) { merged.Join(p, q); }

    std::uint32_t Column(double x) const {
        const double t = std::floor((x - gx) / h);
        return !(t > 0.0) ? 0 : (t >= nx - 1 ? nx - 1 : static_cast<std::uint32_t>(t));
    }
    std::uint32_t Row(double y) const {
        const double t = std::floor((y - gy) / h);
        return !(t > 0.0) ? 0 : (t >= ny - 1 ? ny - 1 : static_cast<std::uint32_t>(t));
    }

    void MakeGrid(std::uint32_t edges) {
        double bx0 = a[0].x, by0 = a[0].y, bx1 = bx0, by1 = by0, spans = 0.0;
        for (std::uint32_t e = 0; e < edges; ++e) {
            bx0 = std::min(bx0, x0[e]);
            by0 = std::min(by0, y0[e]);
            bx1 = std::max(bx1, x1[e]);
            by1 = std::max(by1, y1[e]);
            spans += (x1[e] - x0[e]) + (y1[e] - y0[e]);
        }
        const double w = bx1 - bx0, hh = by1 - by0;
        const double n = static_cast<double>(edges);
        // Cells about as wide as an edge is long on the average and not
        // many more of them than edges; long edges over many cells.
        h = std::max({std::sqrt(w * hh / (2.0 * n)), spans / (8.0 * n), w / 4096.0, hh / 4096.0, 1e-9});
        gx = bx0;
        gy = by0;
        nx = static_cast<std::uint32_t>(std::min(4096.0, std::floor(w / h) + 1.0));
        ny = static_cast<std::uint32_t>(std::min(4096.0, std::floor(hh / h) + 1.0));
        nx = std::max<std::uint32_t>(nx, 1);
        ny = std::max<std::uint32_t>(ny, 1);
        const double m = kTouch + unit;
        incidence_edge.clear();
        incidence_cell.clear();
        for (std::uint32_t e = 0; e < edges; ++e) {
            const std::uint32_t c0 = Column(x0[e] - m), c1 = Column(x1[e] + m);
            const double dx = b[e].x - a[e].x, dy = b[e].y - a[e].y;
            for (std::uint32_t c = c0; c <= c1; ++c) {
                double ylo = y0[e], yhi = y1[e];
                if (c0 != c1 && dx != 0.0) {
                    const double xa = std::max(x0[e], gx + c * h), xb = std::min(x1[e], gx + (c + 1) * h);
                    const double ya = a[e].y + (xa - a[e].x) * dy / dx, yb = a[e].y + (xb - a[e].x) * dy / dx;
                    ylo = std::max(std::min(ya, yb), y0[e]);
                    yhi = std::min(std::max(ya, yb), y1[e]);
                    // A column at the margin only: the end's row.
                    if (!(ylo <= yhi)) ylo = yhi = (xa > x1[e] ? (dx > 0 ? b[e].y : a[e].y) : (dx > 0 ? a[e].y : b[e].y));
                }
                const std::uint32_t r0 = Row(ylo - m), r1 = Row(yhi + m);
                for (std::uint32_t r = r0; r <= r1; ++r) {
                    incidence_edge.push_back(e);
                    incidence_cell.push_back(r * nx + c);
                }
            }
        }
        cell_first.assign(static_cast<std::size_t>(nx) * ny + 1, 0);
        for (std::uint32_t c : incidence_cell) ++cell_first[c + 1];
        for (std::size_t i = 1; i < cell_first.size(); ++i) cell_first[i] += cell_first[i - 1];
        cell_edges.resize(incidence_cell.size());
        fill.assign(cell_first.begin(), cell_first.end() - 1);  // where each cell fills next
        for (std::size_t i = 0; i < incidence_cell.size(); ++i) cell_edges[fill[incidence_cell[i]]++] = incidence_edge[i];
    }

    // Whether corner point p lies on the inside of edge e: within the
    // touch distance of its line and strictly between its ends.
    bool OnEdge(std::uint32_t e, const XY& p, double* t) const {
        const double wx = p.x - a[e].x, wy = p.y - a[e].y;
        const double perp = u[e].x * wy - u[e].y * wx;
        if (!(perp < kTouch && perp > -kTouch)) return false;
        const double along = u[e].x * wx + u[e].y * wy;
        if (!(along > 0.0 && along < len[e])) return false;
        *t = along;
        return true;
    }

    // One pair of edges of different rims, or of one rim but not
    // neighbours.  False when they meet and belong to one operand.
    bool Meet(std::uint32_t e, std::uint32_t f) {
        const double m = kTouch;
        if (x0[e] > x1[f] + m || x0[f] > x1[e] + m || y0[e] > y1[f] + m || y0[f] > y1[e] + m) return true;
        const bool same = operand[e] == operand[f];
        const std::uint32_t ce[2] = {e, next[e]}, cf[2] = {f, next[f]};
        const XY pe[2] = {a[e], b[e]}, pf[2] = {a[f], b[f]};
        bool met = false;
        bool merged_e[2] = {false, false}, merged_f[2] = {false, false};
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j)
                if (SameCorner(pe[i], pf[j])) {
                    if (same) return false;
                    Merge(ce[i], cf[j]);
                    merged_e[i] = merged_f[j] = true;
                    met = true;
                }
        double t = 0.0;
        for (int j = 0; j < 2; ++j)
            if (!merged_f[j] && OnEdge(e, pf[j], &t)) {
                if (same) return false;
                cuts.push_back(Cut{e, cf[j], t});
                met = true;
            }
        for (int i = 0; i < 2; ++i)
            if (!merged_e[i] && OnEdge(f, pe[i], &t)) {
                if (same) return false;
                cuts.push_back(Cut{f, ce[i], t});
                met = true;
            }
        if (met) {
            touched = true;
            return true;
        }
        // A crossing inside both: the ends of each on either side of the
        // other (an end on a line was met above or lies off the edge).
        const double dex = b[e].x - a[e].x, dey = b[e].y - a[e].y;
        const double o1 = dex * (pf[0].y - a[e].y) - dey * (pf[0].x - a[e].x);
        const double o2 = dex * (pf[1].y - a[e].y) - dey * (pf[1].x - a[e].x);
        if (!((o1 > 0.0 && o2 < 0.0) || (o1 < 0.0 && o2 > 0.0))) return true;
        const double dfx = b[f].x - a[f].x, dfy = b[f].y - a[f].y;
        const double o3 = dfx * (pe[0].y - a[f].y) - dfy * (pe[0].x - a[f].x);
        const double o4 = dfx * (pe[1].y - a[f].y) - dfy * (pe[1].x - a[f].x);
        if (!((o3 > 0.0 && o4 < 0.0) || (o3 < 0.0 && o4 > 0.0))) return true;
        if (same) return false;
        // The crossing as the rim tests find it, the later operand's edge
        // first, rounded to the unit as a node added there is.
        const std::uint32_t first = operand[f] >= operand[e] ? f : e, second = first == f ? e : f;
        const double cross = XYGetOuterProduct(u[first], u[second]);
        if (!(std::fabs(cross) > 0.0)) return true;
        const XY p = XYadd(a[first], XYmultiplyScalar(u[first], XYGetOuterProduct(XYsubtract(a[second], a[first]), u[second]) / cross));
        const XY x{marume(p.x, unit), marume(p.y, unit)};
        if (!std::isfinite(x.x) || !std::isfinite(x.y)) return false;
        const std::uint32_t node = crossings.At(x, static_cast<std::uint32_t>(a.size()));
        if (node < a.size() && (Find(node) == Find(e) || Find(node) == Find(next[e]) || Find(node) == Find(f) || Find(node) == Find(next[f])))
            return true;  // on an end of either edge: met as a corner
        cuts.push_back(Cut{e, node, u[e].x * (x.x - a[e].x) + u[e].y * (x.y - a[e].y)});
        cuts.push_back(Cut{f, node, u[f].x * (x.x - a[f].x) + u[f].y * (x.y - a[f].y)});
        touched = true;
        return true;
    }

    // A rounded crossing in one place with a corner (both edges pass through
    // it) is that corner; edges that pass through the pixel of any other go
    // through it.
    void SnapToPixels() {
        const std::vector<XY>& at = crossings.Points();
        const double half = unit / 2.0;
        const auto first = static_cast<std::uint32_t>(a.size());
        alias.assign(at.size(), kNone);
        for (std::size_t k = 0; k < at.size(); ++k) {
            if ((k & 4095) == 4095) BooleanCancelWatch::Poll();
            const XY& x = at[k];
            const std::uint32_t cell = Row(x.y) * nx + Column(x.x);
            for (std::uint32_t i = cell_first[cell]; i < cell_first[cell + 1] && alias[k] == kNone; ++i) {
                const std::uint32_t e = cell_edges[i];
                if (SameCorner(a[e], x))
                    alias[k] = e;
                else if (SameCorner(b[e], x))
                    alias[k] = next[e];
            }
            if (alias[k] != kNone) continue;
            for (std::uint32_t i = cell_first[cell]; i < cell_first[cell + 1]; ++i) {
                const std::uint32_t e = cell_edges[i];
                if (x.x < x0[e] - half || x.x > x1[e] + half || x.y < y0[e] - half || x.y > y1[e] + half) continue;
                const double wx = x.x - a[e].x, wy = x.y - a[e].y;
                const double perp = u[e].x * wy - u[e].y * wx;
                const double reach = half * (std::fabs(u[e].x) + std::fabs(u[e].y));
                if (!(std::fabs(perp) <= reach)) continue;
                const double along = u[e].x * wx + u[e].y * wy;
                if (!(along > 0.0 && along < len[e])) continue;
                cuts.push_back(Cut{e, first + static_cast<std::uint32_t>(k), along});
            }
        }
    }
};

Cutter& PooledCutter() {
    thread_local Cutter cutter;
    return cutter;
}

}  // namespace

bool CutRims(const Input& in, double unit, Pieces& out, bool* touched) {
    Cutter& c = PooledCutter();
    const auto corners = static_cast<std::uint32_t>(in.points.size());
    c.unit = unit;
    c.touched = false;
    c.a.resize(corners);
    c.b.resize(corners);
    c.u.resize(corners);
    c.len.resize(corners);
    c.x0.resize(corners);
    c.y0.resize(corners);
    c.x1.resize(corners);
    c.y1.resize(corners);
    c.next.resize(corners);
    c.operand.resize(corners);
    c.merged.Reset(corners);
    for (const InputRim& r : in.rims) {
        for (std::uint32_t e = r.begin; e < r.end; ++e) {
            const std::uint32_t n = e + 1 == r.end ? r.begin : e + 1;
            const XY p = in.points[e], q = in.points[n];
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
            c.a[e] = p;
            c.b[e] = q;
            const XY d = XYsubtract(q, p);
            c.len[e] = XYGetAbsolute(d);
            if (!(c.len[e] > 0.0) || !std::isfinite(c.len[e])) return false;
            c.u[e] = XYGetUnitXY(d);
            c.x0[e] = std::min(p.x, q.x);
            c.x1[e] = std::max(p.x, q.x);
            c.y0[e] = std::min(p.y, q.y);
            c.y1[e] = std::max(p.y, q.y);
            c.next[e] = n;
            c.operand[e] = r.operand;
        }
    }
    // Outer rims counter-clockwise, holes clockwise.
    for (const InputRim& r : in.rims) {
        double area = 0.0;
        for (std::uint32_t e = r.begin; e < r.end; ++e) area += c.a[e].x * c.b[e].y - c.b[e].x * c.a[e].y;
        if (!(r.outer ? area > 0.0 : area < 0.0)) return false;
    }
    // No edge folds back along the one before.
    for (const InputRim& r : in.rims) {
        for (std::uint32_t v = r.begin; v < r.end; ++v) {
            const std::uint32_t prev = v == r.begin ? r.end - 1 : v - 1;
            double t = 0.0;
            if (SameCorner(c.a[prev], c.b[v]) || c.OnEdge(prev, c.b[v], &t) || c.OnEdge(v, c.a[prev], &t)) return false;
        }
    }
    c.cuts.clear();
    c.crossings.Clear(corners);
    for (std::uint32_t v = 0; v < corners; ++v) c.crossings.AddCorner(in.points[v], v);
    c.MakeGrid(corners);
    c.mark.assign(corners, std::numeric_limits<std::uint32_t>::max());
    std::size_t tried = 0;
    for (std::size_t i = 0; i < c.incidence_edge.size(); ++i) {
        const std::uint32_t e = c.incidence_edge[i];
        const std::uint32_t cell = c.incidence_cell[i];
        for (std::uint32_t k = c.cell_first[cell]; k < c.cell_first[cell + 1]; ++k) {
            const std::uint32_t f = c.cell_edges[k];
            if (f <= e || c.mark[f] == e) continue;
            c.mark[f] = e;
            if (c.next[e] == f || c.next[f] == e) continue;  // neighbours on a rim
            if ((++tried & 16383) == 0) BooleanCancelWatch::Poll();
            if (!c.Meet(e, f)) return false;
        }
    }
    c.SnapToPixels();
    *touched = c.touched;

    // The nodes: corners (merged ones at the point of the first), then the
    // crossings.
    const std::vector<XY>& crossing_at = c.crossings.Points();
    out.corners = corners;
    out.node_at.assign(in.points.begin(), in.points.end());
    out.node_at.insert(out.node_at.end(), crossing_at.begin(), crossing_at.end());
    out.corner_of.resize(corners);
    for (std::uint32_t v = 0; v < corners; ++v) {
        out.corner_of[v] = c.Find(v);
        out.node_at[v] = in.points[out.corner_of[v]];
    }
    // The pieces of each edge, in order along it.
    std::sort(c.cuts.begin(), c.cuts.end(), [](const Cut& p, const Cut& q) {
        return p.edge != q.edge ? p.edge < q.edge : (p.t != q.t ? p.t < q.t : p.node < q.node);
    });
    out.pieces.clear();
    out.pieces.reserve(corners + c.cuts.size());
    std::size_t k = 0;
    for (std::uint32_t e = 0; e < corners; ++e) {
        std::uint32_t from = out.corner_of[e];
        const std::uint32_t to = out.corner_of[c.next[e]];
        const bool uncut = k == c.cuts.size() || c.cuts[k].edge != e;
        auto add = [&](std::uint32_t p, std::uint32_t q, std::uint32_t whole) {
            if (p == q) return;
            const bool forward = p < q;
            const std::uint64_t key = forward ? (std::uint64_t{p} << 32 | q) : (std::uint64_t{q} << 32 | p);
            out.pieces.push_back(Piece{key, e, whole, forward});
        };
        for (; k < c.cuts.size() && c.cuts[k].edge == e; ++k) {
            std::uint32_t n = c.cuts[k].node;
            if (n >= corners && c.alias[n - corners] != kNone) n = c.alias[n - corners];
            if (n < corners) n = out.corner_of[n];
            if (n == from) continue;
            add(from, n, 0);
            from = n;
        }
        add(from, to, uncut && from == e && to == c.next[e] ? 1u : 0u);
    }
    return true;
}

void ReleaseCutting() { PooledCutter() = Cutter(); }

bool Settle(const Input& in, OverlayRule rule, double unit, Output& out, bool* touched) {
    thread_local Pieces pieces;
    const bool settled = CutRims(in, unit, pieces, touched) && Faces(in, rule, pieces, out);
    // Above about a million pieces (some tens of megabytes of arrays) the
    // room is not kept for the next overlay.
    constexpr std::size_t kKeptPieces = std::size_t{1} << 20;
    if (pieces.pieces.capacity() > kKeptPieces) {
        pieces = Pieces();
        ReleaseCutting();
        ReleaseFaces();
    }
    return settled;
}

}  // namespace planar::overlay_graph
