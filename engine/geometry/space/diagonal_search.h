// The diagonals of a polygon with holes, as the triangulation of 3D
// polygons inserts them: in a fixed order (vertex i with every later j), a
// diagonal is kept when it crosses no edge made so far, its midpoint lies
// inside the outer ring and outside every hole, and no vertex lies on it.
//
// The indexed search gives exactly the diagonals of the plain pair walk in
// the same order, at a fraction of the cost: the pairs tried for vertex i
// are the vertices of the faces around i (every other vertex is hidden
// behind an edge), and the crossing, inside and vertex tests look only at
// the buckets of a grid the segment passes through.  It falls back to the
// plain order of pairs for the rest of a polygon where the faces cannot be
// told apart (rings that cross or touch, edges from one vertex in the same
// direction, a ring without area or of fewer than three vertices).
//
// Three shortcuts give the same answers with less work: the edges that hid
// the vertex's last pairs are tried first; a pair leaving i into a small
// face around i is checked against that face's edges and corners only (a
// segment that crosses an edge of the graph crosses its own face's border
// first, and a vertex near it would lie as near that border); and a
// pair that crosses nothing has its midpoint inside exactly when the ring
// corner at i opens toward it.  Each stands aside where its answer is not
// plain: directions within 1e-9 (as a sine) of an edge at i, a midpoint
// within 1e-9 of the polygon's size from a ring edge, vertices within about
// 2e-6 of the polygon's size of other vertices or ring edges, holes that
// do not nest in the outer ring, parts not yet joined to i's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <vector>

namespace triangulation {

struct Vertex {
    double x, y;        // in the polygon's plane
    double ix, iy, iz;  // as given
    int ring;
    bool opens;
};

struct Edge {
    int from, to;
    bool diagonal;
    uint8_t used;  // bit 0 right side, bit 1 left side
};

// Vertices first .. first + count - 1, closed; ring 0 is the outer one.
struct Ring {
    int first, count;
};

struct Graph {
    // The many short lists of a search (the edges at each vertex, the
    // buckets and neighbours of the index) are carved from one pool that is
    // let go of as a whole.
    std::pmr::monotonic_buffer_resource pool;
    std::vector<Edge> edges;                // the ring edges, then the diagonals
    std::vector<std::pmr::vector<int>> at;  // the edges at each vertex, in the order made
};

// Fills the graph with the ring edges and the diagonals, stopping at
// max_edges.  plain walks every pair and every edge and vertex for each
// test: the reference the indexed search is checked against.
void FindDiagonals(const std::vector<Vertex>& v, const std::vector<Ring>& rings, std::size_t max_edges, bool plain,
                   Graph* g);

}  // namespace triangulation
