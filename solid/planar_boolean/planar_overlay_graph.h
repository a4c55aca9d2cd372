// Internal to the overlay (planar_overlay.h): the cutting of the rims into
// pieces (planar_overlay_noding.cpp) and the plane graph of the pieces with
// its faces, windings and result rims (planar_overlay_faces.cpp).
#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "solid/planar_boolean/planar_overlay.h"

namespace planar::overlay_graph {

// Corners closer than this in both coordinates are one corner; a corner
// closer than this to an edge lies on it (the zero edge and boundary
// tolerances of the rim tests, at the booleans' scale).
constexpr double kTouch = 0.0005;

// No corner, edge, half edge or component (an index not yet given).
constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

inline bool SameCorner(const XY& a, const XY& b) {
    const double dx = a.x - b.x, dy = a.y - b.y;
    return dx < kTouch && dx > -kTouch && dy < kTouch && dy > -kTouch;
}

struct InputRim {
    std::uint32_t begin, end;
    std::uint32_t operand;
    bool outer;
};

struct Input {
    std::span<const XY> points;
    std::span<const std::uint32_t> corner_rim;
    std::vector<InputRim> rims;
};

struct Output {
    std::vector<Overlay::Region>& regions;
    std::vector<Overlay::Rim>& rims;
    std::vector<Overlay::Node>& nodes;
};

// A piece of an input edge between two nodes of the graph (corners are the
// nodes 0 .. corners - 1, crossings the nodes after them).
struct Piece {
    std::uint64_t key;     // lower node << 32 | higher node
    std::uint32_t edge;    // the input edge (numbered by its start corner)
    std::uint32_t whole;   // 1 when the piece is the whole uncut edge
    bool forward;          // runs from the lower node to the higher one
};

// What the cutting hands to the graph.
struct Pieces {
    std::vector<Piece> pieces;
    std::vector<XY> node_at;               // by node
    std::vector<std::uint32_t> corner_of;  // by corner: the corner it was merged into
    std::uint32_t corners = 0;
};

// The rims cut at every meeting; false when the operands are not plain
// (an operand's rims meet each other, an edge folds back on the one before).
// *touched: the rims of different operands met.
bool CutRims(const Input& in, double unit, Pieces& out, bool* touched);

// The overlay from the cut rims; false when refused.
bool Faces(const Input& in, OverlayRule rule, Pieces& cut, Output& out);

// CutRims, then Faces.
bool Settle(const Input& in, OverlayRule rule, double unit, Output& out, bool* touched);

// The working arrays of the cutting and of the graph go back to the heap
// (they stay with the thread between overlays, but not the room of a
// very large one).
void ReleaseCutting();
void ReleaseFaces();

}  // namespace planar::overlay_graph
