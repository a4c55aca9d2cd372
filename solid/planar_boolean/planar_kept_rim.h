// Internal: what the rim tests learn about one rim, kept between their
// questions while the rim stays as it is.
//
// The relations of a knitted rim with the holes of both figures ask the
// same large rim again and again: its box (which also marks its extreme
// nodes), whether it has zero edges, how many nodes it has, whether an
// edge of it comes near another rim, and where points lie against it.  A
// KeptRim, while it lives and no inner one hides it, answers those for its
// rim from what it worked out once, with the answers and the marks the rim
// tests would give.  Whatever may change the rim (a walk that may knit it,
// a cleaning that may delete nodes) says so first, and everything is
// worked out afresh at the next question.
#pragma once

#include <cstddef>
#include <vector>

#include "solid/planar/planar_figure_internal.h"
#include "solid/planar_boolean/planar_search.h"

namespace planar {

class KeptRim {
public:
    explicit KeptRim(CWNGDrawing* rim);
    ~KeptRim();
    KeptRim(const KeptRim&) = delete;
    KeptRim& operator=(const KeptRim&) = delete;

    // The keeper of rim on this thread, null when rim is not kept.
    static KeptRim* Of(const CWNGDrawing* rim);

    // setPolyMinMax of the rim into fresh *lo and *hi (made once: marking
    // the extreme nodes again would mark the same nodes).
    void MinMax(XY* lo, XY* hi);
    // Whether no edge of the rim is a zero edge (DeleteZeroRim would leave
    // it as it is).
    bool ZeroFree();
    int NodeCount();
    // Whether an edge of the rim, its box grown by the search margin, meets
    // the box of an edge of other grown by the same margin.  The crossing
    // walks meet only such pairs.
    bool NearAnyEdgeOf(const CWNGDrawing* other);
    // The edges of the rim in ring order from its first node whose first
    // node's flag is not key (every edge for key 255), with whether any was
    // left out.
    struct Edge {
        XY a, b;
    };
    const std::vector<Edge>& EdgesWithout(int key, bool* skips);
    // The rim may change: forget everything.
    void Changed();

private:
    struct KeyEdges {
        int key;
        bool skips;
        std::vector<Edge> edges;  // the edges not skipped, in ring order
    };
    void Walk();
    void File();

    CWNGDrawing* rim_;
    KeptRim* outer_;
    bool boxed_ = false;
    XY lo_{}, hi_{};
    bool walked_ = false;
    bool zero_free_ = false;
    std::vector<Edge> edges_;  // ring order from the first node
    std::vector<int> flags_;   // of the nodes the edges start at
    bool filed_ = false;
    double margin_ = 0.0;
    Box all_ = kNoBox;
    double x0_ = 0.0, y0_ = 0.0, cell_ = 1.0;
    std::size_t nx_ = 1, ny_ = 1;
    // A box grid made once and never changed, its cells one after another
    // in one list, asked only whether any box meets: a BoxGrid in its place
    // made the union total of many squares, which makes and asks such grids
    // thousands of times, 2 % slower.
    std::vector<std::size_t> starts_;  // by cell: where its edges begin in cells_
    std::vector<std::size_t> cells_;   // edge numbers, cell after cell
    std::vector<std::size_t> wide_;    // edges met by every question
    std::vector<KeyEdges> keyed_;
};

}  // namespace planar
