// The plane graph of the overlay: the pieces of the cut rims made into
// edges (pieces in one place summed), the edges at each node in order of
// direction, the faces as the cycles of the half-edges, the windings of
// every face (each component of the graph started from the face it lies in,
// found by a ray to the left), and the rims of the faces the operation
// keeps, traced so that rims touching at a node stay apart, grouped into
// regions of one outer rim and its holes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "solid/planar_boolean/planar_cancel.h"
#include "solid/planar_boolean/planar_overlay_graph.h"
#include "solid/planar_boolean/planar_union_find.h"

namespace planar::overlay_graph {

namespace {

constexpr int kUnset = std::numeric_limits<int>::min();

struct Edge {
    std::uint32_t lo, hi;  // nodes
    int d0, d1;            // winding steps across it, left minus right, going lo -> hi
    std::uint32_t source;  // the input edge of its first piece
    bool source_forward;   // that piece runs lo -> hi
};

struct Graph {
    std::vector<Edge> edges;
    std::vector<std::uint32_t> by_key;         // pieces in order of place
    std::vector<std::uint32_t> edge_of_piece;  // by piece: its edge, if it stayed
    std::vector<std::uint32_t> sole_piece;     // by edge: its piece when it has one alone
    std::vector<std::uint32_t> piece_first;    // by input edge: its pieces, in order along it
    std::vector<std::uint32_t> claim;          // by half-edge: the rim half-edge it continues
    std::vector<std::uint32_t> first_half;  // by input edge: its first surviving half-edge in its direction
    std::vector<std::uint32_t> out_first, out;  // by node: outgoing half-edges in order of direction
    std::vector<std::uint32_t> pos;             // by half-edge: its place at its origin
    std::vector<std::uint32_t> cycle;           // by half-edge
    std::vector<std::uint32_t> cycle_first, cycle_halves;
    std::vector<double> cycle_area;
    std::vector<int> w0, w1;  // by cycle
    std::vector<std::uint32_t> node_comp;
    std::vector<std::uint32_t> comp_left, comp_outer, comp_nodes, comp_edges, comp_cycles, comp_order;
    std::vector<std::uint32_t> comp_of_cycle;
    std::vector<std::uint32_t> row_first, row_edges;
    std::vector<std::uint32_t> queue;
    std::vector<char> inside, used;
    std::vector<std::uint32_t> ring;
    UnionFind<std::uint32_t> node_roots, cycle_roots;

    std::uint32_t Origin(std::uint32_t h) const { return h & 1 ? edges[h >> 1].hi : edges[h >> 1].lo; }
    std::uint32_t Dest(std::uint32_t h) const { return h & 1 ? edges[h >> 1].lo : edges[h >> 1].hi; }
    int Step0(std::uint32_t h) const { return h & 1 ? -edges[h >> 1].d0 : edges[h >> 1].d0; }
    int Step1(std::uint32_t h) const { return h & 1 ? -edges[h >> 1].d1 : edges[h >> 1].d1; }
    // The outgoing half-edge before g at its origin, in order of direction:
    // the first one clockwise from g.
    std::uint32_t Clockwise(std::uint32_t g) const {
        const std::uint32_t n = Origin(g);
        const std::uint32_t first = out_first[n], count = out_first[n + 1] - first;
        return out[first + (pos[g] + count - 1) % count];
    }
    std::uint32_t Next(std::uint32_t h) const { return Clockwise(h ^ 1u); }
};

Graph& PooledGraph() {
    thread_local Graph graph;
    return graph;
}

// The rims traced and their nodes, kept between overlays.
struct Traced {
    struct Rim {
        std::uint32_t first, count;  // into nodes
        std::uint32_t cls;
        std::uint32_t least;  // the least node
        double area;
        bool intact;
        std::uint32_t source_rim;
        std::uint32_t half;  // its first half-edge
    };
    std::vector<Rim> rims;
    std::vector<Overlay::Node> nodes;
    std::vector<std::uint32_t> region_of_class, order, holes, hole_first;
};

Traced& PooledTraced() {
    thread_local Traced traced;
    return traced;
}

// The half of the turn a direction falls in: 0 for [0, pi), 1 for [pi, 2 pi).
inline int Half(const XY& v) { return (v.y < 0.0 || (v.y == 0.0 && v.x < 0.0)) ? 1 : 0; }

bool Inside(OverlayRule rule, int w0, int w1) {
    switch (rule) {
    case OverlayRule::kUnion: return w0 > 0 || w1 > 0;
    case OverlayRule::kIntersection: return w0 > 0 && w1 > 0;
    case OverlayRule::kDifference: return w0 > 0 && w1 <= 0;
    case OverlayRule::kCover: return w0 > 0;
    }
    return false;
}

}  // namespace

void ReleaseFaces() {
    PooledGraph() = Graph();
    PooledTraced() = Traced();
}

bool Faces(const Input& in, OverlayRule rule, Pieces& cut, Output& out) {
    Graph& g = PooledGraph();
    const bool cover = rule == OverlayRule::kCover;
    const auto nodes = static_cast<std::uint32_t>(cut.node_at.size());
    const auto corners = cut.corners;
    const std::vector<XY>& at = cut.node_at;

    // Edges: the pieces in one place summed; edges no operand winds across
    // go.  The pieces stay in order along their rims.
    const auto piece_count = static_cast<std::uint32_t>(cut.pieces.size());
    g.by_key.resize(piece_count);
    for (std::uint32_t i = 0; i < piece_count; ++i) g.by_key[i] = i;
    std::sort(g.by_key.begin(), g.by_key.end(), [&](std::uint32_t a, std::uint32_t b) {
        return cut.pieces[a].key != cut.pieces[b].key ? cut.pieces[a].key < cut.pieces[b].key : a < b;
    });
    g.edges.clear();
    g.first_half.assign(corners, kNone);
    g.edge_of_piece.assign(piece_count, kNone);
    g.sole_piece.clear();
    for (std::uint32_t i = 0; i < piece_count;) {
        std::uint32_t j = i;
        int d0 = 0, d1 = 0;
        const std::uint64_t key = cut.pieces[g.by_key[i]].key;
        for (; j < piece_count && cut.pieces[g.by_key[j]].key == key; ++j) {
            const Piece& p = cut.pieces[g.by_key[j]];
            const int step = p.forward ? 1 : -1;
            const std::uint32_t operand = in.rims[in.corner_rim[p.edge]].operand;
            if (cover || operand == 0)
                d0 += step;
            else
                d1 += step;
        }
        if (d0 != 0 || d1 != 0) {
            const auto id = static_cast<std::uint32_t>(g.edges.size());
            const Piece& p = cut.pieces[g.by_key[i]];
            g.edges.push_back(Edge{static_cast<std::uint32_t>(key >> 32), static_cast<std::uint32_t>(key), d0, d1, p.edge,
                                   p.forward});
            g.sole_piece.push_back(j - i == 1 ? g.by_key[i] : kNone);
            for (std::uint32_t k = i; k < j; ++k) {
                const Piece& q = cut.pieces[g.by_key[k]];
                g.edge_of_piece[g.by_key[k]] = id;
                if (g.first_half[q.edge] == kNone) g.first_half[q.edge] = 2 * id + (q.forward ? 0u : 1u);
            }
        }
        i = j;
    }
    // The pieces of each input edge.
    g.piece_first.assign(corners + 1, 0);
    for (const Piece& p : cut.pieces) ++g.piece_first[p.edge + 1];
    for (std::uint32_t e = 0; e < corners; ++e) g.piece_first[e + 1] += g.piece_first[e];
    const auto halves = static_cast<std::uint32_t>(2 * g.edges.size());
    if (halves == 0) return false;

    // The outgoing half-edges of each node, counter-clockwise from +x.
    g.out_first.assign(nodes + 1, 0);
    for (const Edge& e : g.edges) {
        ++g.out_first[e.lo + 1];
        ++g.out_first[e.hi + 1];
    }
    for (std::uint32_t n = 0; n < nodes; ++n) g.out_first[n + 1] += g.out_first[n];
    g.out.resize(halves);
    g.pos.resize(halves);
    {
        std::vector<std::uint32_t>& fill = g.queue;
        fill.assign(g.out_first.begin(), g.out_first.end() - 1);
        for (std::uint32_t h = 0; h < halves; ++h) g.out[fill[g.Origin(h)]++] = h;
    }
    bool ambiguous = false;
    for (std::uint32_t n = 0; n < nodes; ++n) {
        const std::uint32_t b = g.out_first[n], e = g.out_first[n + 1];
        if (e - b > 1) {
            const XY o = at[n];
            auto dir = [&](std::uint32_t h) {
                const XY d = at[g.Dest(h)];
                return XY{d.x - o.x, d.y - o.y};
            };
            std::sort(g.out.begin() + b, g.out.begin() + e, [&](std::uint32_t p, std::uint32_t q) {
                const XY u = dir(p), v = dir(q);
                const int hu = Half(u), hv = Half(v);
                if (hu != hv) return hu < hv;
                return u.x * v.y - u.y * v.x > 0.0;
            });
            for (std::uint32_t i = b; i + 1 < e; ++i) {
                const XY u = dir(g.out[i]), v = dir(g.out[i + 1]);
                if (Half(u) == Half(v) && !(u.x * v.y - u.y * v.x > 0.0)) ambiguous = true;
            }
        }
        for (std::uint32_t i = b; i < e; ++i) g.pos[g.out[i]] = i - b;
    }
    if (ambiguous) return false;

    // Faces: the cycles of the half-edges, each face on the left.
    g.cycle.assign(halves, kNone);
    g.cycle_first.clear();
    g.cycle_halves.clear();
    g.cycle_area.clear();
    for (std::uint32_t h0 = 0; h0 < halves; ++h0) {
        if (g.cycle[h0] != kNone) continue;
        const auto c = static_cast<std::uint32_t>(g.cycle_first.size());
        g.cycle_first.push_back(static_cast<std::uint32_t>(g.cycle_halves.size()));
        double area = 0.0;
        std::uint32_t h = h0;
        std::uint32_t steps = 0;
        do {
            if (g.cycle[h] != kNone || ++steps > halves) return false;
            g.cycle[h] = c;
            g.cycle_halves.push_back(h);
            const XY p = at[g.Origin(h)], q = at[g.Dest(h)];
            area += p.x * q.y - q.x * p.y;
            h = g.Next(h);
        } while (h != h0);
        g.cycle_area.push_back(area / 2.0);
    }
    const auto cycles = static_cast<std::uint32_t>(g.cycle_first.size());
    g.cycle_first.push_back(static_cast<std::uint32_t>(g.cycle_halves.size()));
    BooleanCancelWatch::Poll();

    // Components, each a plane graph (Euler), with its leftmost node.
    g.node_roots.Reset(nodes);
    for (const Edge& e : g.edges) g.node_roots.Join(e.lo, e.hi);
    g.node_comp.assign(nodes, kNone);
    g.comp_left.clear();
    g.comp_nodes.clear();
    g.comp_edges.clear();
    g.comp_cycles.clear();
    for (std::uint32_t n = 0; n < nodes; ++n) {
        if (g.out_first[n + 1] == g.out_first[n]) continue;
        const std::uint32_t r = g.node_roots.Find(n);
        if (g.node_comp[r] == kNone) {
            g.node_comp[r] = static_cast<std::uint32_t>(g.comp_left.size());
            g.comp_left.push_back(n);
            g.comp_nodes.push_back(0);
            g.comp_edges.push_back(0);
            g.comp_cycles.push_back(0);
        }
        const std::uint32_t k = g.node_comp[n] = g.node_comp[r];
        ++g.comp_nodes[k];
        const XY p = at[n], l = at[g.comp_left[k]];
        if (p.x < l.x || (p.x == l.x && p.y < l.y)) g.comp_left[k] = n;
    }
    const auto comps = static_cast<std::uint32_t>(g.comp_left.size());
    for (const Edge& e : g.edges) ++g.comp_edges[g.node_comp[e.lo]];
    g.comp_of_cycle.resize(cycles);
    for (std::uint32_t c = 0; c < cycles; ++c) {
        g.comp_of_cycle[c] = g.node_comp[g.Origin(g.cycle_halves[g.cycle_first[c]])];
        ++g.comp_cycles[g.comp_of_cycle[c]];
    }
    for (std::uint32_t k = 0; k < comps; ++k)
        if (static_cast<long>(g.comp_nodes[k]) - static_cast<long>(g.comp_edges[k]) + static_cast<long>(g.comp_cycles[k]) != 2)
            return false;
    // The outer face of each component lies left of its leftmost node: the
    // half-edge leaving it with the greatest direction up to a half turn.
    g.comp_outer.resize(comps);
    for (std::uint32_t k = 0; k < comps; ++k) {
        const std::uint32_t n = g.comp_left[k];
        const std::uint32_t b = g.out_first[n], e = g.out_first[n + 1];
        std::uint32_t pick = g.out[e - 1];
        for (std::uint32_t i = b; i < e; ++i) {
            const XY d = at[g.Dest(g.out[i])];
            if (Half(XY{d.x - at[n].x, d.y - at[n].y}) == 0) pick = g.out[i];
        }
        g.comp_outer[k] = g.cycle[pick];
    }
    g.comp_order.resize(comps);
    for (std::uint32_t k = 0; k < comps; ++k) g.comp_order[k] = k;
    std::sort(g.comp_order.begin(), g.comp_order.end(), [&](std::uint32_t p, std::uint32_t q) {
        const XY a = at[g.comp_left[p]], b = at[g.comp_left[q]];
        return a.x != b.x ? a.x < b.x : (a.y != b.y ? a.y < b.y : p < q);
    });

    // Rows of edges for the rays to the left, when there is more than one
    // component.
    double row_y0 = 0.0, row_h = 1.0;
    std::uint32_t rows = 0;
    if (comps > 1) {
        double lo = at[g.edges[0].lo].y, hi = lo;
        for (const Edge& e : g.edges) {
            lo = std::min({lo, at[e.lo].y, at[e.hi].y});
            hi = std::max({hi, at[e.lo].y, at[e.hi].y});
        }
        rows = static_cast<std::uint32_t>(std::clamp(std::sqrt(static_cast<double>(g.edges.size())), 1.0, 4096.0));
        row_y0 = lo;
        row_h = (hi - lo) / rows;
        if (!(row_h > 0.0)) {
            row_h = 1.0;
            rows = 1;
        }
        auto row = [&](double y) {
            const double t = std::floor((y - row_y0) / row_h);
            return !(t > 0.0) ? 0u : (t >= rows - 1 ? rows - 1 : static_cast<std::uint32_t>(t));
        };
        g.row_first.assign(rows + 1, 0);
        for (const Edge& e : g.edges) {
            const double a = at[e.lo].y, b = at[e.hi].y;
            if (a == b) continue;
            for (std::uint32_t r = row(std::min(a, b)); r <= row(std::max(a, b)); ++r) ++g.row_first[r + 1];
        }
        for (std::uint32_t r = 0; r < rows; ++r) g.row_first[r + 1] += g.row_first[r];
        g.row_edges.resize(g.row_first[rows]);
        std::vector<std::uint32_t>& fill = g.queue;
        fill.assign(g.row_first.begin(), g.row_first.end() - 1);
        for (std::uint32_t i = 0; i < g.edges.size(); ++i) {
            const double a = at[g.edges[i].lo].y, b = at[g.edges[i].hi].y;
            if (a == b) continue;
            for (std::uint32_t r = row(std::min(a, b)); r <= row(std::max(a, b)); ++r) g.row_edges[fill[r]++] = i;
        }
    }

    // Windings: each component from the face it lies in, across its edges.
    g.w0.assign(cycles, kUnset);
    g.w1.assign(cycles, kUnset);
    g.cycle_roots.Reset(cycles);
    for (std::uint32_t idx = 0; idx < comps; ++idx) {
        const std::uint32_t k = g.comp_order[idx];
        const std::uint32_t start = g.comp_outer[k];
        int s0 = 0, s1 = 0;
        if (rows) {
            const XY v = at[g.comp_left[k]];
            const double t = std::floor((v.y - row_y0) / row_h);
            const std::uint32_t r = !(t > 0.0) ? 0u : (t >= rows - 1 ? rows - 1 : static_cast<std::uint32_t>(t));
            std::uint32_t best = kNone;
            double best_x = 0.0, best_slope = 0.0;
            for (std::uint32_t i = g.row_first[r]; i < g.row_first[r + 1]; ++i) {
                const Edge& e = g.edges[g.row_edges[i]];
                XY p = at[e.lo], q = at[e.hi];
                if (p.y > q.y) std::swap(p, q);
                if (!(p.y <= v.y && v.y < q.y)) continue;
                const double slope = (q.x - p.x) / (q.y - p.y);
                const double x = p.x + (v.y - p.y) * slope;
                if (!(x < v.x)) continue;
                if (best == kNone || x > best_x || (x == best_x && slope > best_slope)) {
                    best = g.row_edges[i];
                    best_x = x;
                    best_slope = slope;
                }
            }
            if (best != kNone) {
                const Edge& e = g.edges[best];
                // The half-edge running down has the face right of the
                // edge, toward the node, on its left.
                const std::uint32_t down = at[e.lo].y > at[e.hi].y ? 2 * best : 2 * best + 1;
                const std::uint32_t around = g.cycle[down];
                if (g.w0[around] == kUnset) return false;
                s0 = g.w0[around];
                s1 = g.w1[around];
                g.cycle_roots.Join(start, around);
            }
        }
        g.w0[start] = s0;
        g.w1[start] = s1;
        g.queue.clear();
        g.queue.push_back(start);
        for (std::size_t qi = 0; qi < g.queue.size(); ++qi) {
            const std::uint32_t c = g.queue[qi];
            for (std::uint32_t i = g.cycle_first[c]; i < g.cycle_first[c + 1]; ++i) {
                const std::uint32_t h = g.cycle_halves[i];
                const std::uint32_t o = g.cycle[h ^ 1u];
                const int v0 = g.w0[c] - g.Step0(h), v1 = g.w1[c] - g.Step1(h);
                if (g.w0[o] == kUnset) {
                    g.w0[o] = v0;
                    g.w1[o] = v1;
                    g.queue.push_back(o);
                } else if (g.w0[o] != v0 || g.w1[o] != v1) {
                    return false;
                }
            }
        }
    }
    g.inside.resize(cycles);
    for (std::uint32_t c = 0; c < cycles; ++c) {
        const int a = g.w0[c], b = g.w1[c];
        if (a == kUnset) return false;
        if (cover ? a < 0 : (a < 0 || a > 1 || b < 0 || b > 1)) return false;
        g.inside[c] = Inside(rule, a, b) ? 1 : 0;
    }
    BooleanCancelWatch::Poll();

    // Regions: faces kept joined across the edges between them.
    for (std::uint32_t i = 0; i < g.edges.size(); ++i) {
        const std::uint32_t a = g.cycle[2 * i], b = g.cycle[2 * i + 1];
        if (g.inside[a] && g.inside[b]) g.cycle_roots.Join(a, b);
    }

    // The result rims: half-edges with a kept face on the left and another
    // on the right.  A rim goes on along the input rim it follows where that
    // rim's next piece is on the result too, so that rims which only touch
    // at a node stay as they were; elsewhere (at crossings) it goes on with
    // the first such half-edge clockwise that no rim goes on with.
    auto boundary = [&](std::uint32_t h) { return g.inside[g.cycle[h]] && !g.inside[g.cycle[h ^ 1u]]; };
    auto continuation = [&](std::uint32_t h) -> std::uint32_t {
        const std::uint32_t p = g.sole_piece[h >> 1];
        if (p == kNone) return kNone;
        const Piece& piece = cut.pieces[p];
        const bool along = piece.forward == ((h & 1) == 0);
        const InputRim& rim = in.rims[in.corner_rim[piece.edge]];
        std::uint32_t q = kNone;
        if (along) {
            if (p + 1 < g.piece_first[piece.edge + 1]) {
                q = p + 1;
            } else {
                const std::uint32_t e = piece.edge + 1 == rim.end ? rim.begin : piece.edge + 1;
                if (g.piece_first[e] < g.piece_first[e + 1]) q = g.piece_first[e];
            }
        } else {
            if (p > g.piece_first[piece.edge]) {
                q = p - 1;
            } else {
                const std::uint32_t e = piece.edge == rim.begin ? rim.end - 1 : piece.edge - 1;
                if (g.piece_first[e] < g.piece_first[e + 1]) q = g.piece_first[e + 1] - 1;
            }
        }
        if (q == kNone || q == p) return kNone;
        const std::uint32_t id = g.edge_of_piece[q];
        if (id == kNone || g.sole_piece[id] != q) return kNone;
        const std::uint32_t c = 2 * id + (cut.pieces[q].forward == along ? 0u : 1u);
        return g.Origin(c) == g.Dest(h) && boundary(c) ? c : kNone;
    };
    g.claim.assign(halves, kNone);
    for (std::uint32_t h = 0; h < halves; ++h) {
        if (!boundary(h)) continue;
        const std::uint32_t c = continuation(h);
        if (c != kNone) g.claim[c] = h;
    }
    g.used.assign(halves, 0);
    using TracedRim = Traced::Rim;
    Traced& pool = PooledTraced();
    std::vector<TracedRim>& traced = pool.rims;
    std::vector<Overlay::Node>& traced_nodes = pool.nodes;
    traced.clear();
    traced_nodes.clear();
    for (std::uint32_t h0 = 0; h0 < halves; ++h0) {
        if (g.used[h0] || !boundary(h0)) continue;
        g.ring.clear();
        std::uint32_t h = h0;
        std::uint32_t steps = 0;
        do {
            if (g.used[h] || ++steps > halves) return false;
            g.used[h] = 1;
            g.ring.push_back(h);
            std::uint32_t n = continuation(h);
            if (n == kNone || g.claim[n] != h) {
                n = g.Clockwise(h ^ 1u);
                const std::uint32_t around = g.out_first[g.Origin(n) + 1] - g.out_first[g.Origin(n)];
                std::uint32_t tried = 0;
                while (!boundary(n) || g.claim[n] != kNone || (g.used[n] && n != h0)) {
                    n = g.Clockwise(n);
                    if (++tried > around) return false;
                }
            }
            h = n;
        } while (h != h0);
        // Rims through both sides of a node join the faces either side.
        for (std::uint32_t hh : g.ring) g.cycle_roots.Join(g.cycle[hh], g.cycle[h0]);
        TracedRim r{static_cast<std::uint32_t>(traced_nodes.size()), static_cast<std::uint32_t>(g.ring.size()), kNone,
                    kNone, 0.0, true, kNone, h0};
        // The rim starts at its least node; a node takes its own data when
        // it is a corner, else that of the start of the edge arriving at it.
        std::size_t start = 0;
        for (std::size_t i = 0; i < g.ring.size(); ++i) {
            const std::uint32_t n = g.Origin(g.ring[i]);
            if (n < r.least) {
                r.least = n;
                start = i;
            }
        }
        // Intact: every piece of one input rim along it, each alone in its
        // place, the rim's every edge ended (its corners, and nodes where
        // other rims only touch it).
        std::uint32_t rim = kNone;
        std::uint32_t ended = 0;
        for (std::size_t i = 0; i < g.ring.size(); ++i) {
            const std::uint32_t hh = g.ring[(start + i) % g.ring.size()];
            const std::uint32_t arriving = g.ring[(start + i + g.ring.size() - 1) % g.ring.size()];
            const std::uint32_t n = g.Origin(hh);
            std::uint32_t source = n;
            if (n >= corners) {
                const Edge& e = g.edges[arriving >> 1];
                const bool along = e.source_forward == ((arriving & 1) == 0);
                const InputRim& ir = in.rims[in.corner_rim[e.source]];
                source = along ? e.source : (e.source + 1 == ir.end ? ir.begin : e.source + 1);
            }
            traced_nodes.push_back(Overlay::Node{at[n], source});
            const Edge& e = g.edges[hh >> 1];
            const bool along = e.source_forward == ((hh & 1) == 0);
            const std::uint32_t from = in.corner_rim[e.source];
            if (rim == kNone) rim = from;
            const std::uint32_t sole = g.sole_piece[hh >> 1];
            if (sole == kNone || !along || from != rim) r.intact = false;
            if (sole != kNone && sole + 1 == g.piece_first[cut.pieces[sole].edge + 1]) ++ended;
            const XY p = at[n], q = at[g.Dest(hh)];
            r.area += p.x * q.y - q.x * p.y;
        }
        r.area /= 2.0;
        if (r.intact && in.rims[rim].end - in.rims[rim].begin != ended) r.intact = false;
        // A rim takes the data of the input rim it follows, of the first
        // operand's where it follows both (as the rim method knits the
        // second operand's rim into the first's where they cross).
        std::uint32_t least = kNone;
        for (std::uint32_t hh : g.ring) {
            const std::uint32_t from = in.corner_rim[g.edges[hh >> 1].source];
            if (least == kNone || in.rims[from].operand < in.rims[least].operand) least = from;
        }
        r.source_rim = r.intact ? rim : least;
        if (!(r.area != 0.0)) return false;
        traced.push_back(r);
    }

    // Regions: one outer rim each, with the holes of its class.
    for (TracedRim& r : traced) r.cls = g.cycle_roots.Find(g.cycle[r.half]);
    std::vector<std::uint32_t>& region_of_class = pool.region_of_class;
    region_of_class.assign(cycles, kNone);
    struct Made {
        std::uint32_t shell;
        std::uint32_t first_member;
        std::uint32_t least;
        std::uint32_t members;
    };
    thread_local std::vector<Made> made;
    made.clear();
    for (std::uint32_t i = 0; i < traced.size(); ++i) {
        const TracedRim& r = traced[i];
        if (!(r.area > 0.0)) continue;
        if (region_of_class[r.cls] != kNone) return false;
        region_of_class[r.cls] = static_cast<std::uint32_t>(made.size());
        made.push_back(Made{i, kNone, r.least, 0});
    }
    for (const TracedRim& r : traced)
        if (r.area < 0.0 && region_of_class[r.cls] == kNone) return false;
    if (cover) {
        for (const InputRim& r : in.rims) {
            if (!r.outer) continue;
            std::uint32_t h = kNone;
            for (std::uint32_t e = r.begin; e < r.end && h == kNone; ++e) h = g.first_half[e];
            if (h == kNone) return false;
            const std::uint32_t c = g.cycle_roots.Find(g.cycle[h]);
            if (!g.inside[g.cycle[h]] || region_of_class[c] == kNone) return false;
            Made& m = made[region_of_class[c]];
            m.first_member = std::min(m.first_member, r.operand);
            ++m.members;
        }
    }
    std::vector<std::uint32_t>& order = pool.order;
    order.resize(made.size());
    for (std::uint32_t i = 0; i < made.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        if (made[a].first_member != made[b].first_member) return made[a].first_member < made[b].first_member;
        return made[a].least < made[b].least;
    });
    std::vector<std::uint32_t>& holes = pool.holes;
    std::vector<std::uint32_t>& hole_first = pool.hole_first;
    hole_first.assign(made.size() + 1, 0);
    for (const TracedRim& r : traced)
        if (r.area < 0.0) ++hole_first[region_of_class[r.cls] + 1];
    for (std::size_t i = 0; i < made.size(); ++i) hole_first[i + 1] += hole_first[i];
    holes.resize(hole_first[made.size()]);
    {
        std::vector<std::uint32_t>& fill = g.queue;
        fill.assign(hole_first.begin(), hole_first.end() - 1);
        for (std::uint32_t i = 0; i < traced.size(); ++i)
            if (traced[i].area < 0.0) holes[fill[region_of_class[traced[i].cls]]++] = i;
    }
    auto emit = [&](const TracedRim& r) {
        out.rims.push_back(Overlay::Rim{static_cast<std::uint32_t>(out.nodes.size()), r.count, r.source_rim, r.intact});
        out.nodes.insert(out.nodes.end(), traced_nodes.begin() + r.first, traced_nodes.begin() + r.first + r.count);
    };
    for (std::uint32_t m : order) {
        out.regions.push_back(Overlay::Region{static_cast<std::uint32_t>(out.rims.size()), 0,
                                              made[m].first_member == kNone ? 0u : made[m].first_member,
                                              made[m].members});
        emit(traced[made[m].shell]);
        const auto b = holes.begin() + hole_first[m], e = holes.begin() + hole_first[m + 1];
        std::sort(b, e, [&](std::uint32_t p, std::uint32_t q) { return traced[p].least < traced[q].least; });
        for (auto it = b; it != e; ++it) emit(traced[*it]);
        out.regions.back().count = static_cast<std::uint32_t>(out.rims.size()) - out.regions.back().first;
    }
    return true;
}

}  // namespace planar::overlay_graph
