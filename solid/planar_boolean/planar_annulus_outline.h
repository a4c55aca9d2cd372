// Internal: the rims of an annulus as rings of points, as the union total
// keeps them while the annulus lives, with the boxes of runs of edges one
// after another along each rim.  Edges along a rim lie near each other, so
// the boxes of the runs are small: the edges near a box and the rims about
// a point are found by walking the runs that come near them instead of
// every edge of a large region, with the same answers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "solid/planar_boolean/planar_search.h"

namespace planar {

class AnnulusOutline {
public:
    // No rims.
    AnnulusOutline() = default;

    // The outline of an annulus, the outer rim first; no rims when a rim is
    // not a polygon of three points or more or a coordinate is not finite.
    static AnnulusOutline Of(const CWNGDrawing* annulus);
    // The same, doing on the way what SetMinMax(lo, hi) of the annulus does
    // with *lo and *hi from XYinitialize (marking the extreme nodes of each
    // rim as setPolyMinMax does): true when it did, false when the rims are
    // not all polygons with nodes, and SetMinMax is to be asked instead.
    static AnnulusOutline MarkingOf(CWNGDrawing* annulus, XY* lo, XY* hi, bool* marked);

    bool Empty() const { return rims_.size() < 2; }
    std::size_t RimCount() const { return Empty() ? 0 : rims_.size() - 1; }
    std::span<const XY> Rim(std::size_t r) const {
        return std::span<const XY>(points_.data() + rims_[r], rims_[r + 1] - rims_[r]);
    }
    // The box of all points (empty without rims).
    const Box& box() const { return box_; }

    // Calls f(a, b) for each edge from a to b whose box (SegmentBox with no
    // margin) meets box, in no particular order, until f returns true;
    // whether it did.
    template <class F>
    bool AnyEdgeIn(const Box& box, F f) const;

    // Whether p lies inside an odd number of the rims by the crossings of
    // the ray to its right, counted as a walk over every edge counts them
    // (with the edge's crossing x worked out as that walk does).
    bool Inside(const XY& p) const;
    // That walk over every edge (for tests and for outlines whose
    // coordinates are too large or too small for the runs' bounds).
    bool InsideByEveryEdge(const XY& p) const;

    // Edges per run and runs per group of runs.
    static constexpr std::size_t kRunEdges = 16;
    static constexpr std::size_t kGroupRuns = 16;

private:
    template <bool kMark>
    static AnnulusOutline Walk(const CWNGDrawing* annulus, XY* lo, XY* hi, bool* marked);
    void Index();

    // A run of edges of one rim, from points_[first] on; the edge from the
    // last point of a rim ends at its first.
    struct Run {
        Box box;
        std::uint32_t first, count, rim;
    };
    struct Group {
        Box box;
        std::uint32_t first, count;  // runs
    };
    const XY& End(const Run& run, std::uint32_t k) const {
        const std::uint32_t next = k + 1 == rims_[run.rim + 1] ? rims_[run.rim] : k + 1;
        return points_[next];
    }
    template <class F>
    bool AnyEdgeOfRun(const Run& run, const Box& box, F& f) const;
    bool CrossingsOfRun(const Run& run, const XY& p) const;
    bool EndsApart(const Run& run, const XY& p) const;

    std::vector<XY> points_;
    std::vector<std::uint32_t> rims_;  // where each rim begins in points_, and the end
    Box box_ = kNoBox;
    std::vector<Run> runs_;
    std::vector<Group> groups_;
    // Whether every coordinate is 0 or of a size between 1e-100 and 1e100,
    // so that the crossing x of every edge lies within reach of its box.
    bool tame_ = false;
    double reach_ = 0.0;
};

template <class F>
bool AnnulusOutline::AnyEdgeOfRun(const Run& run, const Box& box, F& f) const {
    for (std::uint32_t k = run.first, end = run.first + run.count; k < end; ++k) {
        const XY& a = points_[k];
        const XY& b = End(run, k);
        if (Meet(SegmentBox(a, b, 0.0), box) && f(a, b)) return true;
    }
    return false;
}

template <class F>
bool AnnulusOutline::AnyEdgeIn(const Box& box, F f) const {
    // A run's box holds the boxes of its edges, a group's those of its runs.
    for (const Group& g : groups_) {
        if (!Meet(g.box, box)) continue;
        for (std::uint32_t r = g.first, end = g.first + g.count; r < end; ++r)
            if (Meet(runs_[r].box, box) && AnyEdgeOfRun(runs_[r], box, f)) return true;
    }
    return false;
}

}  // namespace planar
