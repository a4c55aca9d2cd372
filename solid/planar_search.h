// Internal search aids of the crossing passes of planar figures: a grid of
// rim edges, the order of the nodes of rings as numbers, and a watch on the
// nodes that the passes add to rings.  They only speed the passes up: every
// pass calls the same node operations in the same order as a plain walk over
// all pairs of edges, and skips only pairs whose edges lie too far apart for
// those operations to do anything.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "solid/planar_figure_internal.h"

namespace planar {

// With true the passes walk all pairs of edges (tests compare both ways).
SOLIDCORE_API void SetPlainSearch(bool on);
SOLIDCORE_API bool PlainSearch();

// The next and previous node of a ring of figure nodes (the children of a
// figure are figure nodes, so no type test is needed).
inline CWNGDrawing* RingNext(const CWNGDrawing* n) { return static_cast<CWNGDrawing*>(n->getNext(CTree::kForward)); }
inline CWNGDrawing* RingPrev(const CWNGDrawing* n) { return static_cast<CWNGDrawing*>(n->getNext(CTree::kBackward)); }

struct Box {
    double x0, y0, x1, y1;
};

inline bool Meet(const Box& a, const Box& b) { return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1; }

// The box of the edge from n to its next node, grown by margin.
Box EdgeBox(const CWNGDrawing* n, double margin);

// A distance beyond which two edges neither cross nor touch nor run along
// each other in the segment tests of the crossing passes.
double SearchMargin();

// Rim edges filed by the cells of a uniform grid that they pass through.
// An edge is known by the node it starts at and filed as it is when added;
// a node whose edge changes is added again.  Nodes are not dereferenced
// after Remove.
class EdgeGrid {
public:
    // A grid over bounds for about `edges` edges of total length `length`.
    EdgeGrid(const Box& bounds, std::size_t edges, double length, double margin);
    void Add(CWNGDrawing* n);
    void Remove(const CWNGDrawing* n);
    bool Has(const CWNGDrawing* n) const { return live_.count(n) != 0; }
    // Every live node whose filed edge passes near the edge from a to b,
    // once each, in no particular order.
    void Query(const XY& a, const XY& b, std::vector<CWNGDrawing*>& out);

private:
    template <class F>
    void Cells(const XY& a, const XY& b, F f) const;

    // One filing of an edge; a node added again is filed afresh and its
    // earlier filing goes dead.
    struct Filing {
        CWNGDrawing* node;
        std::uint64_t query;  // the last query that met it
        bool live;
    };

    double x0_, y0_, cell_, margin_;
    int nx_, ny_;
    std::vector<std::vector<std::uint32_t>> cells_;  // filings
    std::vector<std::uint32_t> everywhere_;          // edges with coordinates that are not finite
    std::vector<Filing> filings_;
    std::unordered_map<const CWNGDrawing*, std::uint32_t> live_;  // node -> its live filing
    std::uint64_t query_ = 0;
};

// The order of the nodes of rings as numbers: going round a ring from any
// node the numbers grow modulo 2^64, so that the position of a node counted
// from another is the difference of their numbers.  Numbers are spread
// evenly and halved between neighbours; a ring is numbered afresh when two
// neighbours leave no room.
class RingOrder {
public:
    // Numbers the ring of first.
    void Number(const CWNGDrawing* first);
    bool Has(const CWNGDrawing* n) const { return number_.count(n) != 0; }
    void Forget(const CWNGDrawing* n) { number_.erase(n); }
    // Position of n in its ring counted from `from` (0 for `from` itself).
    std::uint64_t Position(const CWNGDrawing* n, const CWNGDrawing* from) const {
        return number_.at(n) - number_.at(from);
    }
    // Numbers the nodes of a run that now lies in a numbered ring between
    // `after` and the node that follows the run (count nodes from first).
    void NumberRun(const CWNGDrawing* after, const CWNGDrawing* first, std::size_t count);
    // Numbers a node just added to a ring between two numbered nodes.
    void Inserted(const CWNGDrawing* n) { NumberRun(RingPrev(n), n, 1); }

private:
    std::unordered_map<const CWNGDrawing*, std::uint64_t> number_;
};

// Where points lie against the ring of a polygon, as PolygonIncludePointOf
// with key 255 answers (4 within 0.0005 of an edge, else 1 inside and 2
// outside by the winding number), asking only the edges near the point's
// row.  The ring must not change while the locator is used.
class PointLocator {
public:
    explicit PointLocator(const CWNGDrawing* polygon);
    int Position(const XY& q) const;

private:
    std::size_t RowOf(double y) const;

    std::vector<XY> points_;
    Box box_{};
    double row_ = 1.0;
    std::vector<std::vector<std::size_t>> rows_;  // edges (by first point) near each row
};

// While a watch exists, every point node added after a point node (the
// node form of AddNode) is reported to it, and to the watches it hides.
class InsertionWatch {
public:
    InsertionWatch();
    virtual ~InsertionWatch();
    InsertionWatch(const InsertionWatch&) = delete;
    InsertionWatch& operator=(const InsertionWatch&) = delete;
    virtual void Inserted(CWNGDrawing* node) = 0;
    static void Report(CWNGDrawing* node);

private:
    InsertionWatch* outer_;
};

}  // namespace planar
