// Search aids of the crossing passes: the edge grid, the point locator and
// the watch on added nodes.
#include "solid/planar_boolean/planar_search.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "solid/geometry/segment_relations.h"
#include "solid/geometry/vector3.h"
#include "solid/planar_boolean/planar_ring_cells.h"

namespace planar {

namespace {

bool g_plain = false;
thread_local InsertionWatch* g_watch = nullptr;

constexpr int kMaxCells = 1 << 11;  // per axis

}  // namespace

void SetPlainSearch(bool on) { g_plain = on; }
bool PlainSearch() { return g_plain; }

namespace {
thread_local bool g_first_operand_settled = false;
thread_local const Box* g_settled_apart = nullptr;
}  // namespace

FirstOperandSettled::FirstOperandSettled(bool settled) : before_(g_first_operand_settled) {
    g_first_operand_settled = settled && !g_plain;
}
FirstOperandSettled::~FirstOperandSettled() { g_first_operand_settled = before_; }
bool FirstOperandSettled::Take() {
    const bool was = g_first_operand_settled;
    g_first_operand_settled = false;
    return was;
}

SettledApart::SettledApart(const Box* box) : before_(g_settled_apart) {
    if (box) box_ = *box;
    on_ = box != nullptr && Finite(box_) && !g_plain;
    g_settled_apart = on_ ? &box_ : nullptr;
}
SettledApart::~SettledApart() { g_settled_apart = before_; }
const Box* SettledApart::Active() { return g_settled_apart; }

double SearchMargin() {
    // The segment tests take points within 5 units of the vector tolerance
    // as lying on a line, and positions along an edge within 0.0005.
    const double t = 5.0 * CVector::Tolerance.Get(0);
    return 4.0 * t + 0.002;
}

namespace {

// The distance from p to the segment from a to a + (dx, dy), whose length
// squared is length2, squared.
double PointSegment2(const XY& p, const XY& a, double dx, double dy, double length2) {
    double t = length2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0.0;
    t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
    const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
    return ex * ex + ey * ey;
}

// The turn from o towards o + (dx, dy) to p.
double Turn(const XY& o, double dx, double dy, const XY& p) { return dx * (p.y - o.y) - dy * (p.x - o.x); }

// Every coordinate finite: its size is no larger than the largest double
// (an infinity or a NaN fails the comparison).  All four are asked at once,
// without a branch each.
bool Finite(double x0, double y0, double x1, double y1) {
    constexpr double kLargest = std::numeric_limits<double>::max();
    return (x0 <= kLargest) & (y0 <= kLargest) & (x1 <= kLargest) & (y1 <= kLargest);
}

}  // namespace

NearSegment::NearSegment(const XY& from, const XY& to) : a(from), b(to), dx(to.x - from.x), dy(to.y - from.y) {
    length2 = dx * dx + dy * dy;
    const double ax = std::fabs(a.x), ay = std::fabs(a.y), bx = std::fabs(b.x), by = std::fabs(b.y);
    finite = Finite(ax, ay, bx, by);
    size = std::max(std::max(ax, ay), std::max(bx, by));
}

bool SegmentsNear(const XY& a, const XY& b, const XY& c, const XY& d, double reach) {
    return SegmentsNear(NearSegment(a, b), c, d, reach);
}

bool SegmentsNear(const NearSegment& ab, const XY& c, const XY& d, double reach) {
    const double cx = std::fabs(c.x), cy = std::fabs(c.y), dx = std::fabs(d.x), dy = std::fabs(d.y);
    // Not finite: nothing is sure.
    if (!(ab.finite & Finite(cx, cy, dx, dy))) return true;
    const XY& a = ab.a;
    const XY& b = ab.b;
    // Segments that do not cross strictly have nearest points that include
    // an end of one of them.  The reach is doubled and a relative share of
    // the coordinates added for the rounding of the distances.
    const double size = std::max(ab.size, std::max(std::max(cx, cy), std::max(dx, dy)));
    const double r = 2.0 * reach + 1e-9 * size;
    const double r2 = r * r;
    // Both ends of one on the same side of the other's line, each more than
    // twice r from it: every distance below is larger than r.  Such segments
    // do not cross either, so that most pairs far apart are told by the
    // first line alone.
    auto apart = [r2](double u, double v, double length2) {
        const double far2 = 4.0 * r2 * length2;
        return ((u > 0 && v > 0) || (u < 0 && v < 0)) && u * u > far2 && v * v > far2;
    };
    const double t1 = Turn(a, ab.dx, ab.dy, c), t2 = Turn(a, ab.dx, ab.dy, d);
    if (apart(t1, t2, ab.length2)) return false;
    // Crossing strictly: the ends of each lie on both sides of the other.
    const double cdx = d.x - c.x, cdy = d.y - c.y;
    const double t3 = Turn(c, cdx, cdy, a), t4 = Turn(c, cdx, cdy, b);
    if (((t1 > 0 && t2 < 0) || (t1 < 0 && t2 > 0)) && ((t3 > 0 && t4 < 0) || (t3 < 0 && t4 > 0))) return true;
    const double cd2 = cdx * cdx + cdy * cdy;
    if (apart(t3, t4, cd2)) return false;
    return PointSegment2(a, c, cdx, cdy, cd2) <= r2 || PointSegment2(b, c, cdx, cdy, cd2) <= r2 ||
           PointSegment2(c, a, ab.dx, ab.dy, ab.length2) <= r2 || PointSegment2(d, a, ab.dx, ab.dy, ab.length2) <= r2;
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
    nx_ = GridSideCells(w, cell, kMaxCells);
    ny_ = GridSideCells(h, cell, kMaxCells);
    heads_.assign(static_cast<std::size_t>(nx_) * static_cast<std::size_t>(ny_), kEnd);
    live_.Reserve(edges * 2);
    filings_.reserve(edges * 2);
    links_.reserve(edges * 4);
}

void EdgeGrid::Add(CWNGDrawing* n) {
    const XY a = PointOf(n);
    const XY b = PointOf(RingNext(n));
    const auto id = static_cast<std::uint32_t>(filings_.size());
    // Filed before: that filing goes dead, and the node's entry names the
    // new one.
    if (std::uint32_t* old = live_.Find(n)) {
        filings_[*old].live = false;
        *old = id;
    } else {
        live_[n] = id;
    }
    filings_.push_back(Filing{n, a, b, 0, true});
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) {
        everywhere_.push_back(id);
        return;
    }
    Cells(a, b, [&](std::size_t i) {
        std::uint32_t l;
        if (!free_links_.empty()) {
            l = free_links_.back();
            free_links_.pop_back();
            links_[l] = Link{id, heads_[i]};
        } else {
            l = static_cast<std::uint32_t>(links_.size());
            links_.push_back(Link{id, heads_[i]});
        }
        heads_[i] = l;
    });
}

void EdgeGrid::Remove(const CWNGDrawing* n) {
    const std::uint32_t* id = live_.Find(n);
    if (!id) return;
    filings_[*id].live = false;
    live_.Erase(n);
}

void EdgeGrid::Query(const XY& a, const XY& b, std::vector<CWNGDrawing*>& out) {
    out.clear();
    Visit(a, b, [&](const Filing& f) { out.push_back(f.node); });
}

namespace {
constexpr double kPlanarSearchReach = 2 * kOnRing;  // edges filed and asked within this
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

PointLocator::PointLocator(PointLocator&&) noexcept = default;
PointLocator& PointLocator::operator=(PointLocator&&) noexcept = default;
PointLocator::~PointLocator() = default;

// The rows are filed at the first question after kWalkedBeforeRows that
// comes near the ring: the rings of a region are many, and most are never
// asked near, or only a few times.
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
        const XY& b = points_[i + 1 < n ? i + 1 : 0];
        const std::size_t r0 = RowOf(std::min(a.y, b.y) - kPlanarSearchReach);
        const std::size_t r1 = RowOf(std::max(a.y, b.y) + kPlanarSearchReach);
        // An edge with an x that is not a number is never passed by.
        const bool numbers = a.x == a.x && b.x == b.x;
        const Segment s{a, b, numbers ? std::max(a.x, b.x) : std::numeric_limits<double>::infinity()};
        for (std::size_t k = r0; k <= r1; ++k) rows_[k].push_back(s);
    }
}

// A locator asked often puts each row it is asked in rightmost first, so
// that a question stops at the first edge that ends left of it.
void PointLocator::Sort(std::size_t r) const {
    rows_sorted_[r] = true;
    std::vector<Segment>& row = rows_[r];
    std::stable_sort(row.begin(), row.end(), [](const Segment& x, const Segment& y) { return x.right > y.right; });
}

std::size_t PointLocator::RowOf(double y) const {
    const double k = std::floor((y - box_.y0) / row_);
    if (!(k > 0.0)) return 0;
    // Compared as a double: a row far beyond the last (a y far out of the
    // box) has no integer of its own.
    const std::size_t last = rows_.size() - 1;
    return k < static_cast<double>(last) ? static_cast<std::size_t>(k) : last;
}

int PointLocator::Position(const XY& q) const {
    if (points_.empty()) return 2;
    if (!(q.x >= box_.x0 - kPlanarSearchReach && q.x <= box_.x1 + kPlanarSearchReach && q.y >= box_.y0 - kPlanarSearchReach && q.y <= box_.y1 + kPlanarSearchReach))
        return 2;
    // The first questions walk every edge: most rings are asked only a few
    // times, fewer than it takes to pay for filing the rows.
    if (!filed_) {
        if (walked_ < kWalkedBeforeRows) {
            ++walked_;
            // An edge whose y range lies further than the reach from q's y
            // is neither near q nor crossed by the line to its right.
            int winding = 0;
            for (std::size_t i = 0, n = points_.size(); i < n; ++i) {
                const XY& a = points_[i];
                const XY& b = points_[i + 1 < n ? i + 1 : 0];
                if (!(std::min(a.y, b.y) - kPlanarSearchReach <= q.y && q.y <= std::max(a.y, b.y) + kPlanarSearchReach)) continue;
                if (OnEdgeElseWinding(a, b, q, winding)) return 4;
            }
            return winding != 0 ? 1 : 2;
        }
        File();
    }
    if (!sorted_ && ++asked_ > kAskedBeforeSorting) {
        sorted_ = true;
        rows_sorted_.assign(rows_.size(), false);
    }
    // Once the rows have met more edges than the ring's points a few times
    // over, the ring gets cells, which cost about as much to make as a few
    // times that many edge tests (rings that are asked over and over pay
    // for them soon, and others never make them).  The cells answer unless
    // they cannot tell; then the row does.
    if (!celled_ && met_ > kMetPerPointBeforeCells * points_.size()) {
        celled_ = true;
        cells_ = RingCells::Make(points_, box_);
    }
    if (cells_) {
        if (const int p = cells_->Position(q)) return p;
    }
    // Every edge within reach of q and every edge that spans q's height is
    // filed under q's row.  An edge that ends further left of q than the
    // reach is neither near q nor crossed by the line to q's right: its
    // crossing lies that far left, which no rounding of the winding's side
    // test can undo.
    int winding = 0;
    const double left = q.x - kPlanarSearchReach;
    const std::size_t r = RowOf(q.y);
    if (sorted_ && !rows_sorted_[r]) Sort(r);
    const std::vector<Segment>& row = rows_[r];
    std::size_t i = 0;
    for (; i < row.size(); ++i) {
        const Segment& s = row[i];
        if (s.right < left) {
            if (sorted_) break;
            continue;
        }
        if (OnEdgeElseWinding(s.a, s.b, q, winding)) {
            met_ += i + 1;
            return 4;
        }
    }
    met_ += i;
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
