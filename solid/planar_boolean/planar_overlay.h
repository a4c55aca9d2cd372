// Internal: the overlay of the planar booleans.  Every edge of the rings of
// both operands (or of all members of a union total) is cut at every place
// where it meets another in one pass over a grid of edges, with the
// crossings snapped to the figure unit and every edge taken through the
// crossing points and the corners that lie on it within the tolerances of
// the rim tests; the pieces make one plane graph whose faces carry how many
// times each operand winds round them, and the result is the boundary of
// the faces the operation keeps, traced into rims and grouped into annuli.
//
// The overlay settles only figures it can read plainly: rims of three
// corners or more, outer rims counter-clockwise and holes clockwise, the
// rims of one operand (or member) meeting nowhere, every face wound round
// once or not at all by each operand, a plane graph (faces by Euler's count)
// and windings that agree across every edge.  Anything else is refused
// (Run gives false) and the caller takes the rim method instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "solid/base/solid_export.h"
#include "solid/geometry/plane_point.h"

namespace planar {

// With true every planar boolean and union total takes the rim method
// (tests hold the overlay against it).
SOLIDCORE_API void SetRimBooleans(bool on);
SOLIDCORE_API bool RimBooleans();
// The rim method while one lives; the setting before comes back after.
class RimBooleansOn {
public:
    RimBooleansOn() : before_(RimBooleans()) { SetRimBooleans(true); }
    ~RimBooleansOn() { SetRimBooleans(before_); }
    RimBooleansOn(const RimBooleansOn&) = delete;
    RimBooleansOn& operator=(const RimBooleansOn&) = delete;

private:
    bool before_;
};
// Booleans and union totals the overlay settled, and those it refused, on
// this thread so far (for tests and measurements).
SOLIDCORE_API std::size_t OverlaySettled();
SOLIDCORE_API std::size_t OverlayRefused();
void CountOverlay(bool settled);

enum class OverlayRule : std::uint8_t {
    kUnion,         // operand 0 or operand 1
    kIntersection,  // operand 0 and operand 1
    kDifference,    // operand 0 and not operand 1
    kCover,         // any member (the union total: members numbered 0, 1, ...)
};

class SOLIDCORE_API Overlay {
public:
    // A node of a result rim: its point and the input corner whose node data
    // it takes (the corner itself, or for a crossing the start of the edge
    // that arrives at it along the rim).
    struct Node {
        XY at;
        std::uint32_t source;
    };
    struct Rim {
        std::uint32_t first;  // into nodes()
        std::uint32_t count;
        std::uint32_t source_rim;  // the input rim of the first node's source
        bool intact;               // an input rim unchanged: the same corners, uncut
    };
    struct Region {
        std::uint32_t first;  // into rims(): the outer rim, then the holes
        std::uint32_t count;
        std::uint32_t first_member;  // the least member within it (kCover)
        std::uint32_t members;       // how many members lie within it (kCover)
    };

    // Empties the overlay, keeping its room for the next.
    void Clear();
    // A closed rim of points of an operand (0 or 1) or member, outer or a
    // hole of that operand's annulus; its corners are numbered on from
    // those of the rims before.  Consecutive points closer than the zero
    // edge tolerance in both coordinates count once.  False (and the rim
    // left out) when fewer than three corners remain.
    bool AddRim(std::span<const XY> points, std::uint32_t operand, bool outer);
    // The number of the input corner that point i of the last rim added
    // became (points merged with the one before share its number).
    std::span<const std::uint32_t> CornersOfLastRim() const { return last_corners_; }
    std::size_t RimCount() const { return rims_.size(); }

    // Runs the overlay with crossings rounded to unit; false when refused.
    bool Run(OverlayRule rule, double unit);

    std::span<const Region> regions() const { return regions_; }
    std::span<const Rim> rims() const { return out_rims_; }
    std::span<const Node> nodes() const { return out_nodes_; }
    // The input rim a corner belongs to.
    std::uint32_t RimOfCorner(std::uint32_t corner) const { return corner_rim_[corner]; }
    // Whether the operands' rims met anywhere (a crossing, a corner on
    // another's edge, corners in one place, edges along each other).
    bool Touched() const { return touched_; }

    struct Impl;

private:
    struct InRim {
        std::uint32_t begin, end;  // corners [begin, end)
        std::uint32_t operand;
        bool outer;
    };
    std::vector<XY> points_;                // by corner
    std::vector<std::uint32_t> corner_rim_;  // by corner
    std::vector<InRim> rims_;
    std::vector<std::uint32_t> last_corners_;
    std::vector<Region> regions_;
    std::vector<Rim> out_rims_;
    std::vector<Node> out_nodes_;
    bool touched_ = false;
};

// The overlay of this thread, kept with its room between uses.
Overlay& PooledOverlay();

}  // namespace planar
