// The overlay of the planar booleans: rims cut where they meet, the plane
// graph of their pieces, the windings of its faces and the rims of the
// faces an operation keeps.  See planar_overlay.h.
#include "solid/planar_boolean/planar_overlay.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "solid/base/tolerance.h"
#include "solid/planar_boolean/planar_cancel.h"
#include "solid/planar_boolean/planar_overlay_graph.h"

namespace planar {

namespace {

// One switch serves the whole process, while the two counts below are kept per thread, so a thread
// reads back only what it counted itself.
bool g_rim_booleans = false;
thread_local std::size_t g_settled = 0;
thread_local std::size_t g_refused = 0;

}  // namespace

void SetRimBooleans(bool on) { g_rim_booleans = on; }
bool RimBooleans() { return g_rim_booleans; }
std::size_t OverlaySettled() { return g_settled; }
std::size_t OverlayRefused() { return g_refused; }
void CountOverlay(bool settled) { ++(settled ? g_settled : g_refused); }

// Every call on a thread gives the same object, still holding the last use's rims until Clear is
// called.
Overlay& PooledOverlay() {
    thread_local Overlay overlay;
    return overlay;
}

void Overlay::Clear() {
    points_.clear();
    corner_rim_.clear();
    rims_.clear();
    last_corners_.clear();
    regions_.clear();
    out_rims_.clear();
    out_nodes_.clear();
    touched_ = false;
}

bool Overlay::AddRim(std::span<const XY> points, std::uint32_t operand, bool outer) {
    const auto begin = static_cast<std::uint32_t>(points_.size());
    last_corners_.clear();
    for (const XY& p : points) {
        // The test is against the last corner kept, so a run of close points collapses onto its
        // first; the size check keeps a rim from merging into the rim before it.
        if (points_.size() > begin && overlay_graph::SameCorner(points_.back(), p)) {
            last_corners_.push_back(static_cast<std::uint32_t>(points_.size() - 1));
            continue;
        }
        last_corners_.push_back(static_cast<std::uint32_t>(points_.size()));
        points_.push_back(p);
    }
    // The last corner may come back to the first.
    while (points_.size() > begin + 1 && overlay_graph::SameCorner(points_.back(), points_[begin])) {
        const auto gone = static_cast<std::uint32_t>(points_.size() - 1);
        points_.pop_back();
        // Several points may share the dropped corner, so all are renumbered: with begin 4, points
        // A B C D A first get 4 5 6 7 8 and end as 4 5 6 7 4.
        for (std::uint32_t& c : last_corners_)
            if (c == gone) c = begin;
    }
    // Neither rims_ nor corner_rim_ has grown yet, so cutting points_ back undoes the whole rim.
    if (points_.size() - begin < 3) {
        points_.resize(begin);
        last_corners_.clear();
        return false;
    }
    const auto end = static_cast<std::uint32_t>(points_.size());
    const auto rim = static_cast<std::uint32_t>(rims_.size());
    rims_.push_back(InRim{begin, end, operand, outer});
    // Only the corners just added are filled; earlier ones keep their rim.
    corner_rim_.resize(end, rim);
    return true;
}

// The input rims stay, so another rule can be run on them without adding them again.
bool Overlay::Run(OverlayRule rule, double unit) {
    regions_.clear();
    out_rims_.clear();
    out_nodes_.clear();
    touched_ = false;
    // Written this way round, the test turns away a NaN unit as well as zero and negative ones.
    if (rims_.empty() || !(unit > 0.0)) return false;
    overlay_graph::Input in;
    in.points = points_;
    in.corner_rim = corner_rim_;
    in.rims.reserve(rims_.size());
    for (const InRim& r : rims_) in.rims.push_back(overlay_graph::InputRim{r.begin, r.end, r.operand, r.outer});
    overlay_graph::Output out{regions_, out_rims_, out_nodes_};
    const bool settled = overlay_graph::Settle(in, rule, unit, out, &touched_);
    // A refusal may come after results were partly written, so they are emptied; touched_ keeps
    // what Settle set.
    if (!settled) {
        regions_.clear();
        out_rims_.clear();
        out_nodes_.clear();
    }
    return settled;
}

}  // namespace planar
