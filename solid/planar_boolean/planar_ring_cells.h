// Internal: the edges of a closed ring filed by the cells of a uniform grid,
// with the crossings of a line across each row of cells, for the point
// locator of rings asked often.  A question tests only the edges filed in
// its cell, whatever the ring's size, and answers as the test of where a
// point lies against every edge of the ring (OnEdgeElseWinding) answers:
//
// - Every edge within the reach of the on-ring test of a point in the cell
//   is filed in the cell, so the point lies on the ring by the same test of
//   the same edges, or on none.
// - A point off the ring lies further than kOnRing less 1e-4 from every
//   edge.  At such a distance, as at kClearance, the signs of the winding's
//   side tests are those of the exact figure (their rounding is a share of
//   about 1e-16 of the coordinates, which are kept below kLargest), so the
//   crossings of the line to the point's right count its true winding
//   number, and so do the crossings of the line upwards from it.
// - The winding number of the point is then that of the point m straight
//   below or above it on its row's line, carried along the short upright
//   path from m to it by the edges filed in the cell: no other edge comes
//   near the path, so none changes the count of the upward line between
//   its ends.  The winding number of m is read from the crossings of the
//   row's line, sorted along it, when m lies further than kClearance from
//   every edge of the cell (and so of the ring).  When it does not, the
//   point kAside to the right or left of the point, which has its winding
//   number, is asked the same way; when neither line point is clear, the
//   cells cannot tell and the caller asks the edges itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "solid/planar_boolean/planar_search.h"

namespace planar {

class RingCells {
public:
    // Cells for the closed ring of points (the last joins the first), whose
    // box is box; null when the ring is not fit for them: fewer than
    // kFewest points, a box without area, or coordinates that are not
    // finite or are larger than kLargest.  The cells are square, of the size
    // given, or when it is 0 of a size that files each edge in a few cells
    // and keeps the cells about as many as the edges.
    static std::unique_ptr<RingCells> Make(const std::vector<XY>& points, const Box& box, double cell = 0.0);

    // 4 when q lies within kOnRing of an edge, else 1 inside and 2 outside
    // by the winding number; 0 when the cells cannot tell.  q must lie
    // within the ring's box grown by twice kOnRing.
    int Position(const XY& q) const;

    // The grid: its lower left corner, the size of its cells, and the
    // number of columns and rows; row r's line runs at y0 + (r + 1/2) cell.
    struct Layout {
        double x0, y0, cell;
        std::size_t columns, rows;
    };
    Layout Grid() const { return Layout{x0_, y0_, cell_, nx_, ny_}; }
    // The filings of edges in cells, and the crossings of the rows' lines.
    std::size_t Filings() const { return edges_.size(); }
    std::size_t Crossings() const { return cross_x_.size(); }

    // Rings of fewer points are asked edge by edge.
    static constexpr std::size_t kFewest = 64;
    // Coordinates larger than this in size might round too coarsely.
    static constexpr double kLargest = 1e7;
    // The points of the rows' lines nearer than this to an edge are not
    // asked of the cells.
    static constexpr double kClearance = 2e-5;
    // A point off the ring has the winding number of the points this far
    // beside it, which lie further than kClearance from every edge.
    static constexpr double kAside = 3.5e-4;

private:
    RingCells() = default;
    std::size_t Column(double x) const;
    std::size_t Row(double y) const;
    // Adds to change the change of the upward line's count from p's point
    // on the line at y line to p, over the edges of cell k; false when that
    // point lies too near one of them.
    bool Carry(std::size_t k, const XY& p, double line, int& change) const;

    std::vector<XY> ends_;  // the ring's points and the first again
    double x0_ = 0.0, y0_ = 0.0, cell_ = 1.0, per_cell_ = 1.0;
    std::size_t nx_ = 1, ny_ = 1;
    double last_column_ = 0.0, last_row_ = 0.0;  // nx_ - 1 and ny_ - 1
    std::vector<std::uint32_t> cell_start_;      // per cell, into edges_; one more at the end
    std::vector<std::uint32_t> edges_;           // the edges filed, by the index of their first point
    std::vector<double> line_y_;                 // the line of each row
    // The crossings of each row's line in order along it (row r's from
    // cross_start_[r]), and the winding number right of each: the sum of
    // the senses of that crossing and all after it.  Row r's winding
    // numbers start at cross_start_[r] + r and end with a 0 for nothing to
    // the right.
    std::vector<std::uint32_t> cross_start_;
    std::vector<double> cross_x_;
    std::vector<std::int32_t> wind_right_;
};

}  // namespace planar
