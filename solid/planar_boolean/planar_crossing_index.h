// Internal: the bookkeeping that lets the crossing passes of planar figures
// (crossing nodes, the search for the first crossing of two rims, the
// splitting of self-crossing rims) ask only for the edges near an edge,
// visited in the same order as a walk over all of them would.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "solid/planar_boolean/planar_chase_memo.h"
#include "solid/planar_boolean/planar_ring_sequence.h"
#include "solid/planar_boolean/planar_search.h"

namespace planar {

// The edges of a list of rims, found near an edge in rim order and ring
// order; nodes added to those rims while it exists are filed at once, and
// come up among the candidates of the current edge when they follow the
// candidate last handed out.
//
// Nodes are only ever added, after a node of their ring, never before the
// first node of a rim: the place of a node is kept as a label that sorts as
// the ring order does (the rim, the node it follows of those there at the
// start, and a fraction of the way to the next of those), read in one look.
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
    // The rim's index and the place of the node of the start that the node
    // is or follows (high and low half), and the fraction: 0 for a node
    // there at the start, rising along the nodes added after it.
    struct Label {
        std::uint64_t start;
        std::uint64_t fraction;
    };
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    Key KeyOf(const CWNGDrawing* n) const {
        const Label& l = labels_.At(n);
        return Key{l.start, l.fraction};
    }
    // Files the edge of n in the grid and in the box of all filed edges.
    void File(CWNGDrawing* n);
    // Spreads the fractions of the nodes added after the node of the start
    // that `added` follows evenly again; the keys held for the current
    // edge are read anew.
    void Respread(const CWNGDrawing* added);

    NodeMap<Label> labels_;
    double margin_;
    EdgeGrid grid_;
    bool active_ = false;
    // Every edge ever filed lies in this box grown by the margin: an edge
    // whose box misses it has no candidates (a rim far larger than the
    // rims filed asks mostly so).
    Box filed_;
    EdgeNearTest edge_;  // the edge asked about, and the test of edges near it
    Key current_{};
    const CWNGDrawing* current_node_ = nullptr;  // handed out last
    // The nodes whose edges lay near the segment of the edge asked about
    // last from the grid, widened by twice the slack, and those added since
    // whose edges lie so near it.  An edge of this rim cut by the crossing
    // nodes put into it lies within the slack of that segment: its pieces
    // are asked about from these nodes alone (the same candidates the grid
    // would give, in the same order), not from the grid over the whole
    // length that is left of it each time.
    // The pieces come in order along the segment: nodes whose edges lie
    // wholly behind the start of a piece, further than the reach, are let
    // go (cache_lo_: the least place along the segment the kept nodes
    // still serve).
    std::vector<CWNGDrawing*> near_cache_;
    XY cache_from_{0.0, 0.0}, cache_to_{0.0, 0.0};
    XY cache_along_{0.0, 0.0};  // unit vector from cache_from_ to cache_to_, or zero
    XY asked_from_{0.0, 0.0}, asked_to_{0.0, 0.0};  // the edge asked about last
    double cache_lo_ = 0.0;
    bool cache_ok_ = false;
    double slack_ = 0.0;
    EdgeNearTest cache_near_;  // within the reach of the segment, widened by twice the slack
    std::vector<std::pair<Key, CWNGDrawing*>> candidates_;
    std::size_t at_ = 0;
};

// The state of one self-crossing pass over the polygons of a figure: edges,
// the order of all nodes (polygon by polygon), the ring of every node and
// the nodes whose edges may be shorter than the zero edge, kept up to date
// through the insertions, re-knittings and deletions of the pass.
//
// While the pass runs the parent link of a node may still name a polygon its
// ring has left (moving a ring to another polygon would walk it): ask
// PolygonOf.  Polygons emptied by joining their ring into another stay,
// flagged 2, until the pass ends; then every ring's nodes get their polygon
// as parent again.
class SelfCrossPass : public InsertionWatch {
public:
    explicit SelfCrossPass(CWNGDrawing* owner);
    ~SelfCrossPass() override;
    void Inserted(CWNGDrawing* x) override;
    bool RingNodes(const CWNGDrawing* a, const CWNGDrawing* b, std::size_t* nodes) const override;

    // The polygon whose ring holds n.
    CWNGDrawing* PolygonOf(const CWNGDrawing* n) const { return rings_.Owner(n); }

    // Starts handing out the nodes after a (in the order of the pass) whose
    // edges lie near the edge of a.
    void Collect(const CWNGDrawing* a);
    CWNGDrawing* NextCandidate();

    // Re-knits the rings at the crossing nodes xs and xd (of the polygons ps
    // and pd) as RimsAreCrossing does: joins the ring of pd into the ring of
    // ps (pd is left empty with flag 2), or cuts the ring of ps in two, the
    // part without the polygon's first node becoming a new polygon directly
    // after ps (deleted again when cleaning leaves it nothing).  *watched
    // becomes null when it went into that new polygon.
    void Knit(CWNGDrawing* xs, CWNGDrawing* xd, bool backward, CWNGDrawing* ps, CWNGDrawing* pd,
              CWNGDrawing** watched);
    // DeleteZeroRim of polygon p with start node start, done on the zero
    // edges known to the pass: the same nodes go, the same result.
    CWNGDrawing* DeleteZeroRim(CWNGDrawing* p, CWNGDrawing* start);
    // Puts the parent links of all rings right (also done when the pass
    // ends).
    void Finish();

    // Nodes whose search found nothing to knit, with nothing changed since
    // near them, in their rings or in the order of the nodes near them: a
    // search from such a node would find the same nothing again, so a later
    // sweep passes it over.  Settling is given up for the rest of a sweep
    // once its changes cost more to follow than they would save.
    void StartSweep();
    // Whether a is settled; counted when it is (SettledNodesPassedOver).
    bool PassOver(const CWNGDrawing* a);
    void Settle(const CWNGDrawing* a);
    // Changes to the rings so far.
    std::uint64_t Changes() const { return changes_; }

private:
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    Key KeyOf(const CWNGDrawing* n) const;
    // The place of polygon p among the polygons, kept until they change.
    std::uint64_t PlaceOf(const CWNGDrawing* p) const;
    void File(CWNGDrawing* n);
    // Whether the keys of all nodes are at hand in keys_: they are worked
    // out in one walk once the rings have stayed as they are for a while
    // (late sweeps change little and ask for every node again).
    bool QuietKeys();
    void Changed() {
        ++changes_;
        quiet_ = 0;
    }
    bool Settled(const CWNGDrawing* a) const;
    // A change at x: the nodes within a few steps of x and the nodes whose
    // edges lie near theirs are no longer settled.
    void Unsettle(const CWNGDrawing* x);
    // Every node of the ring of x, as Unsettle; all of them may have moved
    // in the order of the nodes.
    void UnsettleRing(const CWNGDrawing* x);
    // The places, counted from the polygon's first node, of the nodes u and
    // v of a ring about to be cut in two by exchanging their fore links, and
    // the ring's size.
    struct CutPlaces {
        std::size_t size, u, v;
    };
    // After the cut: the nodes whose order among the nodes after them
    // changed, as the part from `part` (at place `at` before) became a
    // polygon of its own directly after the rest.
    void UnsettleCut(const CutPlaces& cut, const CWNGDrawing* u, const CWNGDrawing* v, std::size_t at,
                     const CWNGDrawing* part);
    // y and the nodes whose edges lie near y's.
    void UnsettleNear(const CWNGDrawing* y);
    // The nodes whose edges lie near the edge from a to b.
    void UnsettleNear(const XY& a, const XY& b);
    void UnsettleAll();
    // Grid questions a sweep may spend on following changes.
    std::size_t UnsettleBudget() const;
    // No node settled, nor settled again in this sweep.
    void GiveUpSettling();
    void DeleteNode(CWNGDrawing* n);
    // Before polygon p is deleted with its nodes.
    void Forget(CWNGDrawing* p);

    CWNGDrawing* owner_;
    double margin_;
    EdgeGrid grid_;
    RingSequence rings_;
    RingSequence polygons_;
    // Changes to the order of the polygons so far, and the places asked
    // since (with the count they were asked at, plus one).
    struct PolygonPlace {
        std::uint64_t order;
        std::uint64_t place;
    };
    std::uint64_t polygon_order_ = 0;
    mutable NodeMap<PolygonPlace> places_;
    // The walks along shared runs made during the pass; told of every
    // change to the rings.
    ChaseMemo memo_{&rings_};
    bool finished_ = false;
    bool active_ = false;
    EdgeNearTest edge_;  // the edge asked about, and the test of edges near it
    Key current_{};
    std::vector<std::pair<Key, CWNGDrawing*>> candidates_;
    std::size_t at_ = 0;
    std::vector<CWNGDrawing*> zeros_;
    // The polygons met by one Collect: their place and the place of their
    // first node.
    struct SeenPolygon {
        const CWNGDrawing* polygon;
        std::uint64_t place;
        std::size_t first;
    };
    std::vector<SeenPolygon> polygons_seen_;
    // Changes to the rings so far; the number when keys_ was made (or
    // none), and the searches made since the last change.
    std::uint64_t changes_ = 0;
    std::uint64_t keys_at_ = ~std::uint64_t{0};
    std::size_t quiet_ = 0;
    std::size_t nodes_ = 0;  // in the rings, about
    NodeMap<Key> keys_;
    // Settled nodes: the epoch they were settled in (0: not settled).
    NodeMap<std::uint64_t> settled_;
    // Nodes settled from the start, for good: the edges of a settled first
    // operand that lie clear of the second operand's box (SettledApart).
    // Such an edge meets only edges of its own region, and no knitting
    // changes it or the order among those; it is not filed in the grid (a
    // change of its edge files it, which ends the mark).
    NodeMap<bool> apart_;
    std::uint64_t epoch_ = 1;
    bool settling_ = true;
    bool any_settled_ = false;
    std::size_t unsettle_queries_ = 0;  // grid questions for settling this sweep
    std::vector<CWNGDrawing*> near_;
    // The edges asked about for unsettling since a node was last settled.
    std::vector<std::pair<XY, XY>> asked_;
};

// Box around all point nodes of the figures.
Box BoundsOf(const std::vector<CWNGDrawing*>& rims);

}  // namespace planar
