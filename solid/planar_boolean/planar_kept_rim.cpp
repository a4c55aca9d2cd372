// What the rim tests learn about one rim, kept while it stays as it is.
#include "solid/planar_boolean/planar_kept_rim.h"

#include <algorithm>
#include <cmath>

#include "solid/planar_boolean/planar_box_grid.h"

namespace planar {

namespace {

// Keepers on one thread form a stack linked through outer_, with the newest here, so they must be
// destroyed in the reverse order of their making.
thread_local KeptRim* planar_kept_rim_active = nullptr;

}  // namespace

KeptRim::KeptRim(CWNGDrawing* rim) : rim_(rim), outer_(planar_kept_rim_active) { planar_kept_rim_active = this; }

KeptRim::~KeptRim() {
    planar_kept_rim_active = outer_;
    // What the outer keeper knew may have changed while it was hidden.
    if (outer_) outer_->Changed();
}

// Only the innermost keeper is looked at. A rim kept further out gives null until the inner keeper
// is gone.
KeptRim* KeptRim::Of(const CWNGDrawing* rim) { return planar_kept_rim_active && rim && planar_kept_rim_active->rim_ == rim ? planar_kept_rim_active : nullptr; }

void KeptRim::Changed() {
    // The grid's own lists need no clearing, because File fills them anew once filed_ is false.
    boxed_ = walked_ = filed_ = false;
    edges_.clear();
    flags_.clear();
    keyed_.clear();
}

void KeptRim::MinMax(XY* lo, XY* hi) {
    if (!boxed_) {
        lo_ = XYinitialize(1);
        hi_ = XYinitialize(-1);
        rim_->setPolyMinMax(&lo_, &hi_);
        boxed_ = true;
    }
    *lo = lo_;
    *hi = hi_;
}

void KeptRim::Walk() {
    if (walked_) return;
    edges_.clear();
    flags_.clear();
    // A rim of another kind than kPolygon is never reported as zero free, whatever its edges.
    zero_free_ = rim_->getFoundation() == WNGKind::kPolygon;
    ForEachNode(rim_, [&](const CWNGDrawing* n) {
        const XY a = PointOf(n), b = PointOf(RingNext(n));
        // edges_ and flags_ grow together, so one index names an edge and the flag of its first
        // node.
        edges_.push_back(Edge{a, b});
        flags_.push_back(n->getFlag());
        if (SamePoint(a, b, kZeroEdge)) zero_free_ = false;
    });
    walked_ = true;
}

bool KeptRim::ZeroFree() {
    Walk();
    return zero_free_;
}

int KeptRim::NodeCount() {
    Walk();
    return static_cast<int>(edges_.size());
}

// The reference points into keyed_, so it holds only until Changed or a call with a key not asked
// before, which may move the list.
const std::vector<KeptRim::Edge>& KeptRim::EdgesWithout(int key, bool* skips) {
    Walk();
    for (const KeyEdges& k : keyed_)
        if (k.key == key) {
            *skips = k.skips;
            return k.edges;
        }
    KeyEdges& k = keyed_.emplace_back(KeyEdges{key, false, {}});
    for (std::size_t i = 0; i < edges_.size(); ++i) {
        // Key 255 is tested first, so it leaves out nothing, not even an edge whose node carries
        // flag 255.
        if (key != 255 && flags_[i] == key)
            k.skips = true;
        else
            k.edges.push_back(edges_[i]);
    }
    *skips = k.skips;
    return k.edges;
}

// The edges' boxes, grown by the margin, in a grid of about as many cells
// as edges, kept cell after cell in one list.
void KeptRim::File() {
    if (filed_) return;
    Walk();
    margin_ = SearchMargin();
    all_ = kNoBox;
    for (const Edge& e : edges_) all_ = Joined(all_, SegmentBox(e.a, e.b, margin_));
    const bool finite = Finite(all_);
    // Without a finite box both sizes are 0, which gives a grid of a single cell; the floor on
    // cell_ below keeps the divisions from being by zero.
    const double w = finite ? all_.x1 - all_.x0 : 0.0, h = finite ? all_.y1 - all_.y0 : 0.0;
    // With 8 edges in a box 12 by 6, side is 3, cell_ is 4, nx_ is 3 + 1 = 4 and ny_ is 1 + 1 = 2.
    const double side = std::ceil(std::sqrt(static_cast<double>(edges_.size()) + 1.0));
    cell_ = std::max(std::max(w, h) / side, 1e-300);
    x0_ = finite ? all_.x0 : 0.0;
    y0_ = finite ? all_.y0 : 0.0;
    nx_ = std::clamp(static_cast<std::size_t>(w / cell_) + 1, std::size_t{1}, std::size_t{1024});
    ny_ = std::clamp(static_cast<std::size_t>(h / cell_) + 1, std::size_t{1}, std::size_t{1024});
    // The extra entry lets the last cell find its end at starts_[c + 1], as the other cells do.
    starts_.assign(nx_ * ny_ + 1, 0);
    wide_.clear();
    // The cells of each edge, counted per cell, then the edges placed.
    struct Span {
        std::size_t x0, x1, y0, y1;
    };
    std::vector<Span> spans(edges_.size());
    for (std::size_t i = 0; i < edges_.size(); ++i) {
        const Box b = SegmentBox(edges_[i].a, edges_[i].b, margin_);
        Span& s = spans[i];
        s = Span{GridCell(b.x0, x0_, cell_, nx_), GridCell(b.x1, x0_, cell_, nx_), GridCell(b.y0, y0_, cell_, ny_),
                 GridCell(b.y1, y0_, cell_, ny_)};
        // An edge that would fill too many cells, or has no finite box, goes to wide_ and is
        // compared directly with each box asked about.
        if (!Finite(b) || (s.x1 - s.x0 + 1) * (s.y1 - s.y0 + 1) > BoxGrid::kMostCells) {
            wide_.push_back(i);
            // First above last makes the loops of the placing pass skip this edge too.
            s = Span{1, 0, 1, 0};  // no cells
            continue;
        }
        // Each count goes one place past its cell, so that the running sum turns counts 2, 0, 1
        // into starts 0, 2, 2, 3.
        for (std::size_t y = s.y0; y <= s.y1; ++y)
            for (std::size_t x = s.x0; x <= s.x1; ++x) ++starts_[y * nx_ + x + 1];
    }
    for (std::size_t i = 1; i < starts_.size(); ++i) starts_[i] += starts_[i - 1];
    // An edge is listed once for each cell its box touches, so this can be longer than edges_.
    cells_.assign(starts_.back(), 0);
    for (std::size_t i = 0; i < edges_.size(); ++i) {
        const Span& s = spans[i];
        // Each start serves as the write position of its cell: 0, 2, 2, 3 ends as 2, 2, 3, 3, and
        // the shift below restores it.
        for (std::size_t y = s.y0; y <= s.y1; ++y)
            for (std::size_t x = s.x0; x <= s.x1; ++x) cells_[starts_[y * nx_ + x]++] = i;
    }
    // Placing moved each start to the next cell's: move them back.
    for (std::size_t c = starts_.size() - 1; c > 0; --c) starts_[c] = starts_[c - 1];
    starts_[0] = 0;
    filed_ = true;
}

bool KeptRim::NearAnyEdgeOf(const CWNGDrawing* other) {
    // This must come first, since it sets the margin_ by which the other rim's boxes are grown.
    // Nothing about the other rim is kept.
    File();
    bool near = false;
    ForEachNode(other, [&](const CWNGDrawing* n) {
        // Returning ends only this node's turn, so once near is set the remaining nodes pass
        // through here.
        if (near) return;
        const Box q = SegmentBox(PointOf(n), PointOf(RingNext(n)), margin_);
        auto meets = [&](std::size_t i) { return Meet(SegmentBox(edges_[i].a, edges_[i].b, margin_), q); };
        for (std::size_t i : wide_)
            if (meets(i)) {
                near = true;
                return;
            }
        if (!Finite(q)) {
            // Such a box meets nothing; ask every edge all the same.
            for (std::size_t i = 0; i < edges_.size() && !near; ++i) near = meets(i);
            return;
        }
        if (!Meet(q, all_)) return;
        const std::size_t cx0 = GridCell(q.x0, x0_, cell_, nx_), cx1 = GridCell(q.x1, x0_, cell_, nx_);
        const std::size_t cy0 = GridCell(q.y0, y0_, cell_, ny_), cy1 = GridCell(q.y1, y0_, cell_, ny_);
        for (std::size_t y = cy0; y <= cy1 && !near; ++y)
            for (std::size_t x = cx0; x <= cx1 && !near; ++x) {
                const std::size_t c = y * nx_ + x;
                // An edge lying in several cells may be tested repeatedly, which cannot alter a
                // yes or no answer.
                for (std::size_t k = starts_[c]; k < starts_[c + 1]; ++k)
                    if (meets(cells_[k])) {
                        near = true;
                        // This leaves the innermost loop only; the outer two stop on near.
                        break;
                    }
            }
    });
    return near;
}

}  // namespace planar
