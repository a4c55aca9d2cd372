// The outline of an annulus with the boxes of runs of its edges.
#include "solid/planar_boolean/planar_annulus_outline.h"

#include <algorithm>
#include <cmath>

namespace planar {

namespace {

// Whether the edge from a to b crosses the ray to the right of p, as the
// walk over every edge counts a crossing.
bool Crosses(const XY& a, const XY& b, const XY& p) {
    return (a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x;
}

bool Tame(double v) {
    const double m = std::fabs(v);
    return (m == 0.0) | ((m >= 1e-100) & (m <= 1e100));
}

}  // namespace

AnnulusOutline AnnulusOutline::Of(const CWNGDrawing* annulus) { return Walk<false>(annulus, nullptr, nullptr, nullptr); }

AnnulusOutline AnnulusOutline::MarkingOf(CWNGDrawing* annulus, XY* lo, XY* hi, bool* marked) {
    return Walk<true>(annulus, lo, hi, marked);
}

template <bool kMark>
AnnulusOutline AnnulusOutline::Walk(const CWNGDrawing* annulus, XY* lo, XY* hi, bool* marked) {
    if (kMark) *marked = false;
    AnnulusOutline o;
    const CWNGDrawing* const head = RingFirst(annulus);
    if (!head) return AnnulusOutline{};
    const CWNGDrawing* rim = head;
    o.rims_.push_back(0);
    bool points = true;  // every rim so far a ring of three finite points or more
    do {
        const CWNGDrawing* first = RingFirst(rim);
        if (!Is(rim, WNGKind::kPolygon) || !first) return AnnulusOutline{};
        if (kMark) {
            // SetMinMax of the annulus: of each polygon from XYinitialize,
            // taken into the annulus's with XYgetMin and XYgetMax.
            XY rim_lo = XYinitialize(1), rim_hi = XYinitialize(-1);
            const_cast<CWNGDrawing*>(rim)->setPolyMinMax(&rim_lo, &rim_hi);
            XYgetMin(lo, rim_lo);
            XYgetMax(hi, rim_hi);
        }
        if (points) {
            const CWNGDrawing* n = first;
            const std::size_t begin = o.points_.size();
            do {
                const XY p = PointOf(n);
                if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
                    points = false;
                    break;
                }
                o.points_.push_back(p);
                o.box_ = Joined(o.box_, p);
                n = RingNext(n);
            } while (n != first);
            if (points && o.points_.size() - begin < 3) points = false;
            o.rims_.push_back(static_cast<std::uint32_t>(o.points_.size()));
            // Without marks to make, the walk ends at the first rim that
            // is not one.
            if (!points && !kMark) return AnnulusOutline{};
        }
        rim = static_cast<const CWNGDrawing*>(rim->getNext(CTree::kForward));
    } while (rim != head);
    if (kMark) *marked = true;
    if (!points) return AnnulusOutline{};
    o.Index();
    return o;
}

void AnnulusOutline::Index() {
    bool tame = true;
    for (const XY& p : points_) tame = tame && Tame(p.x) && Tame(p.y);
    tame_ = tame;
    // The crossing x of an edge is its first x plus the run along x times
    // a share worked out from differences in y no larger than the whole:
    // with tame coordinates each rounding is relative, so that x lies
    // within some 1e-15 times the largest x of its edge's box.
    reach_ = 1e-6 * std::max(std::fabs(box_.x0), std::fabs(box_.x1));
    for (std::uint32_t r = 0; r + 1 < rims_.size(); ++r) {
        const std::uint32_t begin = rims_[r], end = rims_[r + 1];
        for (std::uint32_t k = begin; k < end; k += kRunEdges) {
            Run run{kNoBox, k, std::min<std::uint32_t>(kRunEdges, end - k), r};
            for (std::uint32_t e = k; e < k + run.count; ++e) run.box = Joined(run.box, points_[e]);
            run.box = Joined(run.box, End(run, k + run.count - 1));
            runs_.push_back(run);
        }
    }
    for (std::uint32_t r = 0; r < runs_.size(); r += kGroupRuns) {
        Group g{kNoBox, r, std::min<std::uint32_t>(kGroupRuns, static_cast<std::uint32_t>(runs_.size()) - r)};
        for (std::uint32_t k = r; k < r + g.count; ++k) g.box = Joined(g.box, runs_[k].box);
        groups_.push_back(g);
    }
}

bool AnnulusOutline::InsideByEveryEdge(const XY& p) const {
    bool inside = false;
    for (std::size_t r = 0; r < RimCount(); ++r) {
        const std::span<const XY> ring = Rim(r);
        for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
            if (Crosses(ring[i], ring[j], p)) inside = !inside;
    }
    return inside;
}

bool AnnulusOutline::CrossingsOfRun(const Run& run, const XY& p) const {
    bool odd = false;
    for (std::uint32_t k = run.first, end = run.first + run.count; k < end; ++k)
        if (Crosses(End(run, k), points_[k], p)) odd = !odd;
    return odd;
}

// Whether an odd number of the edges of the run have one end above p and
// the other not: each such edge changes which side of p the walk along the
// run is on, so that is whether its ends lie on different sides.
bool AnnulusOutline::EndsApart(const Run& run, const XY& p) const {
    return (points_[run.first].y > p.y) != (End(run, run.first + run.count - 1).y > p.y);
}

bool AnnulusOutline::Inside(const XY& p) const {
    if (!tame_) return InsideByEveryEdge(p);
    // Where a box lies against p: none of its edges crosses the ray when
    // it lies all above p or all not above it, or ends left of p by more
    // than the reach of the crossing x; every edge with one end above p and
    // the other not crosses it when the box begins right of p by more.
    enum class Side { kNone, kRight, kNear };
    auto side = [&p, reach = reach_](const Box& b) {
        if (p.y < b.y0 || !(p.y < b.y1) || b.x1 + reach < p.x) return Side::kNone;
        return b.x0 - reach > p.x ? Side::kRight : Side::kNear;
    };
    bool inside = false;
    auto run = [&](const Run& r) {
        switch (side(r.box)) {
            case Side::kNone: return;
            case Side::kRight: inside ^= EndsApart(r, p); return;
            case Side::kNear: inside ^= CrossingsOfRun(r, p); return;
        }
    };
    for (const Group& g : groups_) {
        if (side(g.box) == Side::kNone) continue;
        for (std::uint32_t r = g.first, end = g.first + g.count; r < end; ++r) run(runs_[r]);
    }
    return inside;
}

}  // namespace planar
