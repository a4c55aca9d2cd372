// Search aids of the crossing passes: the edge grid, the point locator and
// the watch on added nodes.
#include "solid/planar_boolean/planar_search.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "solid/geometry/segment_relations.h"
#include "solid/geometry/vector3.h"

namespace planar {

namespace {

bool g_plain = false;
thread_local InsertionWatch* g_watch = nullptr;

constexpr int kMaxCells = 1 << 11;  // per axis

}  // namespace

void SetPlainSearch(bool on) { g_plain = on; }
bool PlainSearch() { return g_plain; }

double SearchMargin() {
    // The segment tests take points within 5 units of the vector tolerance
    // as lying on a line, and positions along an edge within 0.0005.
    const double t = 5.0 * CVector::Tolerance.Get(0);
    return 4.0 * t + 0.002;
}

namespace {

// The distance from p to the segment from a to b, squared.
double PointSegment2(const XY& p, const XY& a, const XY& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
    t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
    const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
    return ex * ex + ey * ey;
}

double Turn(const XY& o, const XY& a, const XY& b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

}  // namespace

bool SegmentsNear(const XY& a, const XY& b, const XY& c, const XY& d, double reach) {
    // Not finite: nothing is sure.
    if (!(std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(b.x) && std::isfinite(b.y) &&
          std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(d.x) && std::isfinite(d.y)))
        return true;
    // Crossing strictly: the ends of each lie on both sides of the other.
    const double t1 = Turn(a, b, c), t2 = Turn(a, b, d), t3 = Turn(c, d, a), t4 = Turn(c, d, b);
    if (((t1 > 0 && t2 < 0) || (t1 < 0 && t2 > 0)) && ((t3 > 0 && t4 < 0) || (t3 < 0 && t4 > 0))) return true;
    // Otherwise the nearest points include an end of one of them.  The
    // reach is doubled and a relative share of the coordinates added for
    // the rounding of the distances.
    const double size = std::max({std::fabs(a.x), std::fabs(a.y), std::fabs(b.x), std::fabs(b.y), std::fabs(c.x),
                                  std::fabs(c.y), std::fabs(d.x), std::fabs(d.y)});
    const double r = 2.0 * reach + 1e-9 * size;
    const double r2 = r * r;
    // Both ends of one on the same side of the other's line, each more than
    // twice r from it: every distance below is larger than r.
    auto apart = [r2](double u, double v, const XY& p, const XY& q) {
        const double dx = q.x - p.x, dy = q.y - p.y;
        const double far2 = 4.0 * r2 * (dx * dx + dy * dy);
        return ((u > 0 && v > 0) || (u < 0 && v < 0)) && u * u > far2 && v * v > far2;
    };
    if (apart(t1, t2, a, b) || apart(t3, t4, c, d)) return false;
    return PointSegment2(a, c, d) <= r2 || PointSegment2(b, c, d) <= r2 || PointSegment2(c, a, b) <= r2 ||
           PointSegment2(d, a, b) <= r2;
}

EdgeGrid::EdgeGrid(const Box& bounds, std::size_t edges, double length, double margin)
    : margin_(margin), planned_(edges) {
    const bool finite = std::isfinite(bounds.x0) && std::isfinite(bounds.y0) && std::isfinite(bounds.x1) &&
                        std::isfinite(bounds.y1) && bounds.x0 <= bounds.x1 && bounds.y0 <= bounds.y1;
    x0_ = finite ? bounds.x0 : 0.0;
    y0_ = finite ? bounds.y0 : 0.0;
    const double w = finite ? bounds.x1 - bounds.x0 : 0.0;
    const double h = finite ? bounds.y1 - bounds.y0 : 0.0;
    // Cells so small that about one edge passes through each, whatever the
    // edges' length: long edges of spiky rims lie densely side by side, and
    // a cell they share with many others makes every question near them ask
    // all of those.  A question then meets about as many edges as cells it
    // passes, and an edge is filed in about as many cells as it is long in
    // cells.  But not more cells than sixteen per edge.
    const double area = std::max(w * h, 0.0);
    double cell = length > 0.0 ? area / length : 0.0;
    const double least = std::sqrt(area / (16.0 * static_cast<double>(edges) + 4096.0));
    cell = std::max({cell, least, std::max(w, h) / kMaxCells, 1e-9});
    if (!std::isfinite(cell)) cell = 1.0;
    cell_ = cell;
    nx_ = std::clamp(static_cast<int>(w / cell) + 1, 1, kMaxCells);
    ny_ = std::clamp(static_cast<int>(h / cell) + 1, 1, kMaxCells);
    cells_.resize(static_cast<std::size_t>(nx_) * static_cast<std::size_t>(ny_));
    live_.Reserve(edges * 2);
    filings_.reserve(edges * 2);
}

template <class F>
void EdgeGrid::Cells(const XY& a, const XY& b, F f) const {
    const double m = margin_;
    auto column = [&](double x) {
        const double c = std::floor((x - x0_) / cell_);
        return c < 0.0 ? 0 : (c >= nx_ ? nx_ - 1 : static_cast<int>(c));
    };
    auto row = [&](double y) {
        const double r = std::floor((y - y0_) / cell_);
        return r < 0.0 ? 0 : (r >= ny_ ? ny_ - 1 : static_cast<int>(r));
    };
    const double ylo = std::min(a.y, b.y), yhi = std::max(a.y, b.y);
    const int r0 = row(ylo - m), r1 = row(yhi + m);
    const double dy = b.y - a.y;
    for (int r = r0; r <= r1; ++r) {
        // The part of the segment whose points lie within m of this row.
        double xa = std::min(a.x, b.x), xb = std::max(a.x, b.x);
        if (std::fabs(dy) > 1e-12 && r0 != r1) {
            const double band0 = r == 0 ? -std::numeric_limits<double>::infinity() : y0_ + r * cell_ - m;
            const double band1 = r == ny_ - 1 ? std::numeric_limits<double>::infinity() : y0_ + (r + 1) * cell_ + m;
            const double t0 = std::clamp((std::max(band0, ylo) - a.y) / dy, 0.0, 1.0);
            const double t1 = std::clamp((std::min(band1, yhi) - a.y) / dy, 0.0, 1.0);
            const double p = a.x + t0 * (b.x - a.x), q = a.x + t1 * (b.x - a.x);
            xa = std::min(p, q);
            xb = std::max(p, q);
        }
        const int c0 = column(xa - m), c1 = column(xb + m);
        for (int c = c0; c <= c1; ++c) f(static_cast<std::size_t>(r) * static_cast<std::size_t>(nx_) + c);
    }
}

void EdgeGrid::Add(CWNGDrawing* n) {
    const XY a = PointOf(n);
    const XY b = PointOf(RingNext(n));
    Remove(n);
    const auto id = static_cast<std::uint32_t>(filings_.size());
    filings_.push_back(Filing{n, a, b, 0, true});
    live_[n] = id;
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) {
        everywhere_.push_back(id);
        return;
    }
    Cells(a, b, [&](std::size_t i) { cells_[i].push_back(id); });
}

void EdgeGrid::Remove(const CWNGDrawing* n) {
    const std::uint32_t* id = live_.Find(n);
    if (!id) return;
    filings_[*id].live = false;
    live_.Erase(n);
}

template <class F>
void EdgeGrid::Visit(const XY& a, const XY& b, F met) {
    ++query_;
    auto take = [&](std::uint32_t id) {
        Filing& f = filings_[id];
        if (!f.live || f.query == query_) return;
        f.query = query_;
        met(f);
    };
    for (std::uint32_t id : everywhere_) take(id);
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) {
        for (const auto& cell : cells_)
            for (std::uint32_t id : cell) take(id);
        return;
    }
    // Filings of edges that changed since go out of the cells asked, so
    // that cells along edges knitted again and again do not fill up.
    Cells(a, b, [&](std::size_t i) {
        std::vector<std::uint32_t>& cell = cells_[i];
        std::size_t kept = 0;
        for (std::uint32_t id : cell) {
            if (!filings_[id].live) continue;
            cell[kept++] = id;
            take(id);
        }
        cell.resize(kept);
    });
}

void EdgeGrid::Query(const XY& a, const XY& b, std::vector<CWNGDrawing*>& out) {
    out.clear();
    Visit(a, b, [&](const Filing& f) { out.push_back(f.node); });
}

void EdgeGrid::Query(const XY& a, const XY& b, std::vector<Edge>& out) {
    out.clear();
    Visit(a, b, [&](const Filing& f) { out.push_back(Edge{f.node, f.from, f.to}); });
}

namespace {
constexpr double kReach = 2 * kOnRing;  // edges filed and asked within this
}  // namespace

PointLocator::PointLocator(const CWNGDrawing* polygon) {
    box_ = kNoBox;
    if (const CWNGDrawing* first = RingFirst(polygon)) {
        const CWNGDrawing* n = first;
        do {
            const XY p = PointOf(n);
            points_.push_back(p);
            box_ = Joined(box_, p);
            n = RingNext(n);
        } while (n != first);
    }
}

// The rows are filed at the first question that comes near the ring: the
// rings of a region are many, and most are never asked near.
void PointLocator::File() const {
    filed_ = true;
    const std::size_t n = points_.size();
    const double h = box_.y1 - box_.y0;
    const bool spread = n > 0 && h > 0.0 && std::isfinite(h);
    const std::size_t count = spread ? std::max<std::size_t>(1, static_cast<std::size_t>(std::sqrt(static_cast<double>(n)))) : 1;
    row_ = spread ? h / static_cast<double>(count) : 1.0;
    rows_.assign(count, {});
    for (std::size_t i = 0; i < n; ++i) {
        const XY& a = points_[i];
        const XY& b = points_[(i + 1) % n];
        const std::size_t r0 = RowOf(std::min(a.y, b.y) - kReach);
        const std::size_t r1 = RowOf(std::max(a.y, b.y) + kReach);
        for (std::size_t k = r0; k <= r1; ++k) rows_[k].push_back(i);
    }
}

std::size_t PointLocator::RowOf(double y) const {
    const double k = std::floor((y - box_.y0) / row_);
    if (!(k > 0.0)) return 0;
    return std::min(static_cast<std::size_t>(k), rows_.size() - 1);
}

int PointLocator::Position(const XY& q) const {
    if (points_.empty()) return 2;
    if (!(q.x >= box_.x0 - kReach && q.x <= box_.x1 + kReach && q.y >= box_.y0 - kReach && q.y <= box_.y1 + kReach))
        return 2;
    if (!filed_) File();
    // Every edge within reach of q and every edge that spans q's height is
    // filed under q's row.
    const std::size_t n = points_.size();
    int winding = 0;
    for (const std::size_t i : rows_[RowOf(q.y)]) {
        const XY& a = points_[i];
        if (OnEdgeElseWinding(a, points_[(i + 1) % n], q, winding)) return 4;
    }
    return winding != 0 ? 1 : 2;
}

InsertionWatch::InsertionWatch() : outer_(g_watch) { g_watch = this; }
InsertionWatch::~InsertionWatch() { g_watch = outer_; }

void InsertionWatch::Report(CWNGDrawing* node) {
    for (InsertionWatch* w = g_watch; w; w = w->outer_) w->Inserted(node);
}

bool InsertionWatch::RingNodes(const CWNGDrawing*, const CWNGDrawing*, std::size_t*) const { return false; }

std::size_t InsertionWatch::RingNodesOf(const CWNGDrawing* a, const CWNGDrawing* b) {
    std::size_t nodes = 0;
    for (const InsertionWatch* w = g_watch; w; w = w->outer_)
        if (w->RingNodes(a, b, &nodes)) return nodes;
    const CWNGDrawing* ra = a->getPrntDraw();
    const CWNGDrawing* rb = b->getPrntDraw();
    nodes = static_cast<std::size_t>(Count(ra));
    if (rb != ra) nodes += static_cast<std::size_t>(Count(rb));
    return nodes;
}

}  // namespace planar
