// Internal: the bookkeeping that lets the crossing passes of planar figures
// (crossing nodes, the search for the first crossing of two rims, the
// splitting of self-crossing rims) ask only for the edges near an edge,
// visited in the same order as a walk over all of them would.
#pragma once

#include <cstdint>
#include <unordered_set>
#include <utility>
#include <vector>

#include "solid/planar_boolean/planar_search.h"

namespace planar {

// The edges of a list of rims, found near an edge in rim order and ring
// order; nodes added to those rims while it exists are filed at once, and
// come up among the candidates of the current edge when they follow the
// candidate last handed out.
class RimIndex : public InsertionWatch {
public:
    // rims: polygons and polylines (a polyline's last node starts no edge);
    // bounds: a box around everything that will be asked about.
    RimIndex(const std::vector<CWNGDrawing*>& rims, const Box& bounds);
    void Inserted(CWNGDrawing* x) override;
    // Starts handing out the nodes whose edges lie near the edge of n.
    void Collect(const CWNGDrawing* n);
    // The next candidate, or null when there is none left.
    CWNGDrawing* NextCandidate();

private:
    using Key = std::pair<std::size_t, std::uint64_t>;
    Key KeyOf(const CWNGDrawing* n) const;

    NodeMap<std::size_t> rim_;
    RingOrder order_;
    double margin_;
    EdgeGrid grid_;
    bool active_ = false;
    Box box_{};
    Key current_{};
    std::vector<std::pair<Key, CWNGDrawing*>> candidates_;
    std::size_t at_ = 0;
    std::vector<CWNGDrawing*> found_;
};

// The state of one self-crossing pass over the polygons of a figure: edges,
// the order of all nodes (polygon by polygon), ring sizes and the nodes
// whose edges may be shorter than the zero edge, kept up to date through
// the insertions, re-knittings and deletions of the pass.
class SelfCrossPass : public InsertionWatch {
public:
    explicit SelfCrossPass(CWNGDrawing* owner);
    void Inserted(CWNGDrawing* x) override;

    // Starts handing out the nodes after a (in the order of the pass) whose
    // edges lie near the edge of a.
    void Collect(const CWNGDrawing* a);
    CWNGDrawing* NextCandidate();

    // Before xs and xd of one polygon are re-knitted: whether the ring of
    // xs will still hold the polygon's first node.
    bool KeepsFirst(const CWNGDrawing* xs, const CWNGDrawing* xd, bool backward) const;
    // After the ring of pd was joined into the ring of ps at xs and xd.
    void Joined(CWNGDrawing* ps, CWNGDrawing* pd, CWNGDrawing* xs, CWNGDrawing* xd, bool backward);
    // After the links of xs and xd were exchanged.
    void Switched(CWNGDrawing* xs, CWNGDrawing* xd, bool backward);
    // After part of the ring of ps, `moved` nodes, became the new polygon
    // `added`.
    void Split(CWNGDrawing* ps, CWNGDrawing* added, std::size_t moved);
    // DeleteZeroRim of polygon p with start node start, done on the zero
    // edges known to the pass: the same nodes go, the same result.
    CWNGDrawing* DeleteZeroRim(CWNGDrawing* p, CWNGDrawing* start);
    // Before polygon p is deleted with its nodes.
    void Forget(CWNGDrawing* p);

private:
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    Key KeyOf(const CWNGDrawing* n) const;
    void File(CWNGDrawing* n);
    void DeleteNode(CWNGDrawing* n);

    CWNGDrawing* owner_;
    double margin_;
    EdgeGrid grid_;
    RingOrder nodes_;
    RingOrder polygons_;
    NodeMap<std::size_t> count_;
    std::unordered_set<CWNGDrawing*> zero_;
    bool active_ = false;
    Box box_{};
    Key current_{};
    std::vector<std::pair<Key, CWNGDrawing*>> candidates_;
    std::size_t at_ = 0;
    std::vector<CWNGDrawing*> found_;
};

// Box around all point nodes of the figures.
Box BoundsOf(const std::vector<CWNGDrawing*>& rims);

}  // namespace planar
