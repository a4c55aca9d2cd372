// The cells of a ring asked often: the edges filed by cell, the crossings of
// the rows' lines, and the question of where a point lies.
#include "solid/planar_boolean/planar_ring_cells.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace planar {

namespace {

// The reach of the box test of OnEdge.
constexpr double kReach = 2 * kOnRing;
// Edges are filed in every cell they may pass within this of, twice the
// reach, so that the rounding of a point's cell and of the parts of edges
// within a row never leaves out an edge that a question needs.
constexpr double kFileReach = 2 * kReach;
// The cells no more than about the edges, and no smaller than half the
// edges' mean length (measured as |dx| + |dy|): an edge is filed in a few
// cells on the whole, and a long one in about as many as it is long in
// cells.
constexpr double kCellsPerEdge = 1.0;
constexpr double kCellsPerMeanLength = 2.0;
constexpr std::size_t kMostPerSide = 4096;
// Edges whose box grown by kFileReach covers at most this many cells are
// filed in all of them; others only in the cells of each row they pass.
constexpr std::size_t kBoxCells = 4;

// The side test of the winding (as in OnEdgeElseWinding).
inline double Side(const XY& a, const XY& b, const XY& q) {
    return (b.x - a.x) * (q.y - a.y) - (q.x - a.x) * (b.y - a.y);
}

// The change that the edge from a to b makes to the count of the upward
// line's crossings from m to p straight above or below it.  An edge crosses
// the upward line from a point when it passes over the point's x (from the
// left at or before it to the right beyond it, counted down; or the other
// way, counted up) and the point lies below the edge.
inline int UpwardChange(const XY& a, const XY& b, const XY& p, const XY& m) {
    if (a.x <= p.x && p.x < b.x) return static_cast<int>(Side(a, b, m) < 0.0) - static_cast<int>(Side(a, b, p) < 0.0);
    if (b.x <= p.x && p.x < a.x) return static_cast<int>(Side(a, b, p) > 0.0) - static_cast<int>(Side(a, b, m) > 0.0);
    return 0;
}

// Whether m lies further than kClearance from the edge from a to b: when
// the edge's box grown by it does not hold m, or m lies further from the
// edge's line.
inline bool Clear(const XY& a, const XY& b, const XY& m) {
    constexpr double c = RingCells::kClearance;
    if (!(std::min(a.x, b.x) - c <= m.x && m.x <= std::max(a.x, b.x) + c && std::min(a.y, b.y) - c <= m.y &&
          m.y <= std::max(a.y, b.y) + c))
        return true;
    const double s = Side(a, b, m), dx = b.x - a.x, dy = b.y - a.y;
    return s * s > c * c * (dx * dx + dy * dy);
}

}  // namespace

std::size_t RingCells::Column(double x) const {
    const double t = (x - x0_) * per_cell_;
    if (!(t > 0.0)) return 0;
    if (t >= last_column_) return nx_ - 1;
    return static_cast<std::size_t>(t);
}

std::size_t RingCells::Row(double y) const {
    const double t = (y - y0_) * per_cell_;
    if (!(t > 0.0)) return 0;
    if (t >= last_row_) return ny_ - 1;
    return static_cast<std::size_t>(t);
}

std::unique_ptr<RingCells> RingCells::Make(const std::vector<XY>& points, const Box& box, double cell) {
    const std::size_t n = points.size();
    if (n < kFewest || n >= std::numeric_limits<std::uint32_t>::max() / 64) return nullptr;
    if (!Finite(box) || !(box.x0 < box.x1 && box.y0 < box.y1)) return nullptr;
    for (const XY& p : points)
        if (!(std::fabs(p.x) <= kLargest && std::fabs(p.y) <= kLargest)) return nullptr;
    std::unique_ptr<RingCells> cells(new RingCells());
    RingCells& g = *cells;
    g.ends_.reserve(n + 1);
    g.ends_.assign(points.begin(), points.end());
    g.ends_.push_back(points.front());
    const XY* ends = g.ends_.data();

    // The grid covers the box grown by the reach, where questions come.
    g.x0_ = box.x0 - kReach;
    g.y0_ = box.y0 - kReach;
    const double w = box.x1 - box.x0 + 2 * kReach, h = box.y1 - box.y0 + 2 * kReach;
    if (!(cell > 0.0)) {
        double length = 0.0;
        for (std::size_t i = 0; i < n; ++i)
            length += std::fabs(ends[i + 1].x - ends[i].x) + std::fabs(ends[i + 1].y - ends[i].y);
        cell = std::max(std::sqrt(w * h / (kCellsPerEdge * static_cast<double>(n))),
                        length / (kCellsPerMeanLength * static_cast<double>(n)));
    }
    cell = std::max({cell, std::max(w, h) / static_cast<double>(kMostPerSide), 4 * kFileReach});
    g.cell_ = cell;
    g.per_cell_ = 1.0 / cell;
    g.nx_ = std::clamp(static_cast<std::size_t>(w / cell) + 1, std::size_t{1}, kMostPerSide);
    g.ny_ = std::clamp(static_cast<std::size_t>(h / cell) + 1, std::size_t{1}, kMostPerSide);
    const std::size_t nx = g.nx_, ny = g.ny_;
    g.last_column_ = static_cast<double>(nx - 1);
    g.last_row_ = static_cast<double>(ny - 1);
    // The line of each row runs through its middle.
    g.line_y_.resize(ny);
    for (std::size_t r = 0; r < ny; ++r) g.line_y_[r] = g.y0_ + (static_cast<double>(r) + 0.5) * cell;

    // One walk over the edges: the cells each edge is filed in, and its
    // crossings of the rows' lines.  An edge crosses the line at y, by the
    // winding's rule, when it starts at or below y and ends above it
    // (counted up) or the other way round (counted down).  The first and
    // the last row reach beyond the grid, where points are put in them.
    constexpr double kOpen = std::numeric_limits<double>::infinity();
    struct Crossing {
        std::uint32_t row;
        std::int32_t sense;
        double x;
    };
    std::vector<std::pair<std::uint32_t, std::uint32_t>> filings;  // cell, edge
    filings.reserve(3 * n);
    std::vector<Crossing> crossings;
    crossings.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const XY& a = ends[i];
        const XY& b = ends[i + 1];
        const double xlo = std::min(a.x, b.x), xhi = std::max(a.x, b.x);
        const double ylo = std::min(a.y, b.y), yhi = std::max(a.y, b.y);
        const std::size_t r0 = g.Row(ylo - kFileReach), r1 = g.Row(yhi + kFileReach);
        const std::size_t c0 = g.Column(xlo - kFileReach), c1 = g.Column(xhi + kFileReach);
        const auto edge = static_cast<std::uint32_t>(i);
        // The change of x along the edge per unit of y; none for an edge so
        // nearly level that it is not a number.
        const double slope = a.y != b.y ? (b.x - a.x) / (b.y - a.y) : 0.0;
        const bool sloped = a.y != b.y && std::isfinite(slope);
        auto x_at = [&](double y) { return sloped ? std::clamp(a.x + (y - a.y) * slope, xlo, xhi) : a.x; };
        if ((r1 - r0 + 1) * (c1 - c0 + 1) <= kBoxCells || !sloped) {
            for (std::size_t r = r0; r <= r1; ++r)
                for (std::size_t k = r * nx + c0, last = r * nx + c1; k <= last; ++k)
                    filings.emplace_back(static_cast<std::uint32_t>(k), edge);
        } else {
            for (std::size_t r = r0; r <= r1; ++r) {
                // The part of the edge within the row grown by kFileReach.
                const double lo = r == 0 ? -kOpen : g.y0_ + static_cast<double>(r) * cell - kFileReach;
                const double hi = r + 1 == ny ? kOpen : g.y0_ + static_cast<double>(r + 1) * cell + kFileReach;
                const double p = x_at(std::max(lo, ylo)), q = x_at(std::min(hi, yhi));
                const std::size_t k0 = g.Column(std::min(p, q) - kFileReach);
                const std::size_t k1 = g.Column(std::max(p, q) + kFileReach);
                for (std::size_t k = r * nx + k0, last = r * nx + k1; k <= last; ++k)
                    filings.emplace_back(static_cast<std::uint32_t>(k), edge);
            }
        }
        // A row's line lies within the row, so an edge crosses only the
        // lines of rows it is filed in.
        if (a.y == b.y) continue;
        for (std::size_t r = r0; r <= r1; ++r) {
            const double y = g.line_y_[r];
            const int sense = (a.y <= y && y < b.y) ? 1 : ((b.y <= y && y < a.y) ? -1 : 0);
            if (sense != 0) crossings.push_back(Crossing{static_cast<std::uint32_t>(r), sense, x_at(y)});
        }
    }
    // The filings in order of cells.
    g.cell_start_.assign(nx * ny + 1, 0);
    for (const auto& f : filings) ++g.cell_start_[f.first + 1];
    for (std::size_t k = 0; k < nx * ny; ++k) g.cell_start_[k + 1] += g.cell_start_[k];
    g.edges_.resize(filings.size());
    {
        std::vector<std::uint32_t> next(g.cell_start_.begin(), g.cell_start_.end() - 1);
        for (const auto& f : filings) g.edges_[next[f.first]++] = f.second;
    }
    // The crossings in order of rows, then along each row's line.
    g.cross_start_.assign(ny + 1, 0);
    for (const Crossing& k : crossings) ++g.cross_start_[k.row + 1];
    for (std::size_t r = 0; r < ny; ++r) g.cross_start_[r + 1] += g.cross_start_[r];
    std::vector<Crossing> ordered(crossings.size());
    {
        std::vector<std::uint32_t> next(g.cross_start_.begin(), g.cross_start_.end() - 1);
        for (const Crossing& k : crossings) ordered[next[k.row]++] = k;
    }
    g.cross_x_.resize(ordered.size());
    g.wind_right_.assign(ordered.size() + ny, 0);
    for (std::size_t r = 0; r < ny; ++r) {
        const std::size_t begin = g.cross_start_[r], end = g.cross_start_[r + 1];
        const auto first = ordered.begin() + static_cast<std::ptrdiff_t>(begin);
        const auto last = ordered.begin() + static_cast<std::ptrdiff_t>(end);
        std::sort(first, last, [](const Crossing& p, const Crossing& q) { return p.x < q.x; });
        for (std::size_t k = begin; k < end; ++k) g.cross_x_[k] = ordered[k].x;
        for (std::size_t k = end; k-- > begin;) g.wind_right_[k + r] = g.wind_right_[k + r + 1] + ordered[k].sense;
    }
    return cells;
}

bool RingCells::Carry(std::size_t k, const XY& p, double line, int& change) const {
    const XY m{p.x, line};
    constexpr double c = kClearance;
    for (std::uint32_t f = cell_start_[k], end = cell_start_[k + 1]; f < end; ++f) {
        const std::uint32_t i = edges_[f];
        const XY& a = ends_[i];
        const XY& b = ends_[i + 1];
        const double xlo = std::min(a.x, b.x), xhi = std::max(a.x, b.x);
        if (!(xlo - c <= p.x && p.x <= xhi + c)) continue;
        if (!Clear(a, b, m)) return false;
        change += UpwardChange(a, b, p, m);
    }
    return true;
}

int RingCells::Position(const XY& q) const {
    const std::size_t r = Row(q.y);
    const std::size_t k = r * nx_ + Column(q.x);
    const double line = line_y_[r];
    // The edges of the cell: q on one of them, or the change of the count
    // of the upward line's crossings from m, below or above q on the row's
    // line, to q; unless m lies too near an edge.
    const XY m{q.x, line};
    int change = 0;
    bool clear = true;
    for (std::uint32_t f = cell_start_[k], end = cell_start_[k + 1]; f < end; ++f) {
        const std::uint32_t i = edges_[f];
        const XY& a = ends_[i];
        const XY& b = ends_[i + 1];
        // An edge whose x range lies further than the reach from q's x
        // meets none of the tests below (the first of the on-ring test).
        const double xlo = std::min(a.x, b.x), xhi = std::max(a.x, b.x);
        if (!(xlo - kReach <= q.x && q.x <= xhi + kReach)) continue;
        if (OnEdge(a, b, q)) return 4;
        if (clear) {
            change += UpwardChange(a, b, q, m);
            if (!Clear(a, b, m)) clear = false;
        }
    }
    // q lies off the ring: further than kOnRing from every edge, or from
    // the middle of an edge shorter than about 1e-4 (as the distance test
    // measures), so further than kOnRing less 1e-4 from the edge.  Its
    // winding number is that of any point nearer to it: of the points
    // kAside to its right or left, which lie further than kClearance from
    // every edge, when their line points lie clear of the edges.
    static_assert(kAside + kClearance < kOnRing - 1e-4, "the points aside must lie clear of the ring");
    XY p = q;
    if (!clear) {
        for (const double aside : {kAside, -kAside}) {
            p = XY{q.x + aside, q.y};
            change = 0;
            if ((clear = Carry(k, p, line, change))) break;
        }
        if (!clear) return 0;
    }
    // The winding number of the line point: the senses of the crossings
    // right of it.
    const double* cross0 = cross_x_.data() + cross_start_[r];
    const double* cross1 = cross_x_.data() + cross_start_[r + 1];
    const auto right = static_cast<std::size_t>(std::upper_bound(cross0, cross1, p.x) - cross_x_.data());
    const int winding = wind_right_[right + r] + change;
    return winding != 0 ? 1 : 2;
}

}  // namespace planar
