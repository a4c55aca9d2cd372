// Internal search aids of the crossing passes of planar figures: a grid of
// rim edges, a locator of points against a ring, and a watch on the nodes
// that the passes add to rings.  They only speed the passes up: every
// pass calls the same node operations in the same order as a plain walk over
// all pairs of edges, and skips only pairs whose edges lie too far apart for
// those operations to do anything.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include "solid/geometry/segment_relations.h"
#include "solid/planar/planar_figure_internal.h"

namespace planar {

// With true the passes walk all pairs of edges (tests compare both ways).
SOLIDCORE_API void SetPlainSearch(bool on);
SOLIDCORE_API bool PlainSearch();
// Nodes that sweeps of the self-crossing pass have passed over as settled,
// on this thread so far (for tests and measurements).
SOLIDCORE_API std::size_t SettledNodesPassedOver();

// The next and previous node of a ring of figure nodes, the parent and the
// first child of a figure node (the children of a figure are figure nodes,
// so no type test is needed), and the point of a point node.
inline CWNGDrawing* RingNext(const CWNGDrawing* n) { return static_cast<CWNGDrawing*>(n->getForeLink()); }
inline CWNGDrawing* RingPrev(const CWNGDrawing* n) { return static_cast<CWNGDrawing*>(n->getBackLink()); }
inline CWNGDrawing* RingParent(const CWNGDrawing* n) { return static_cast<CWNGDrawing*>(n->getPrnt()); }
inline CWNGDrawing* RingFirst(const CWNGDrawing* n) { return static_cast<CWNGDrawing*>(n->getChld()); }
inline XY PointOf(const CWNGDrawing* n) { return XY{n->GetX(), n->GetY()}; }

// A map from nodes to values for the many lookups of the passes: open
// addressing on the node's address (linear probing, deletion by shifting
// back), so a lookup is a multiplication and a short scan of one array.
template <class V>
class NodeMap {
public:
    bool Has(const CWNGDrawing* n) const { return Find(n) != nullptr; }
    V* Find(const CWNGDrawing* n) {
        if (slots_.empty()) return nullptr;
        for (std::size_t i = Home(n);; i = (i + 1) & mask_) {
            if (slots_[i].key == n) return &slots_[i].value;
            if (!slots_[i].key) return nullptr;
        }
    }
    const V* Find(const CWNGDrawing* n) const { return const_cast<NodeMap*>(this)->Find(n); }
    // The value of n; n must be in the map.
    const V& At(const CWNGDrawing* n) const {
        const V* v = Find(n);
        if (!v) throw std::out_of_range("NodeMap::At");
        return *v;
    }
    // The value of n, made value-initialised when n is new.
    V& operator[](const CWNGDrawing* n) {
        if (V* v = Find(n)) return *v;
        if ((size_ + 1) * 2 > slots_.size()) Grow();
        std::size_t i = Home(n);
        while (slots_[i].key) i = (i + 1) & mask_;
        slots_[i] = Slot{n, V{}};
        ++size_;
        return slots_[i].value;
    }
    void Erase(const CWNGDrawing* n) {
        if (slots_.empty()) return;
        std::size_t i = Home(n);
        for (;; i = (i + 1) & mask_) {
            if (slots_[i].key == n) break;
            if (!slots_[i].key) return;
        }
        // Shift back the entries after the gap that may not stay behind it.
        for (std::size_t j = (i + 1) & mask_;; j = (j + 1) & mask_) {
            if (!slots_[j].key) break;
            const std::size_t h = Home(slots_[j].key);
            // The entry at j may move to i when its home does not lie
            // cyclically in (i, j].
            if (((j - h) & mask_) >= ((j - i) & mask_)) {
                slots_[i] = slots_[j];
                i = j;
            }
        }
        slots_[i] = Slot{};
        --size_;
    }
    // Room for n entries, made at once.
    void Reserve(std::size_t n) {
        std::size_t size = slots_.empty() ? 16 : slots_.size();
        while (size < 2 * n) size *= 2;
        if (size != slots_.size()) Rehash(size);
    }
    // Empties the map, keeping its room.
    void Clear() {
        std::fill(slots_.begin(), slots_.end(), Slot{});
        size_ = 0;
    }

private:
    struct Slot {
        const CWNGDrawing* key = nullptr;
        V value{};
    };
    std::size_t Home(const CWNGDrawing* n) const {
        const auto a = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(n));
        return static_cast<std::size_t>((a * 0x9E3779B97F4A7C15ull) >> shift_);
    }
    void Grow() { Rehash(slots_.empty() ? 16 : slots_.size() * 2); }
    void Rehash(std::size_t size) {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(size, Slot{});
        mask_ = size - 1;
        shift_ = 64;
        for (std::size_t s = size; s > 1; s >>= 1) --shift_;
        for (const Slot& e : old) {
            if (!e.key) continue;
            std::size_t i = Home(e.key);
            while (slots_[i].key) i = (i + 1) & mask_;
            slots_[i] = e;
        }
    }

    std::vector<Slot> slots_;
    std::size_t size_ = 0;
    std::size_t mask_ = 0;
    int shift_ = 64;
};

struct Box {
    double x0, y0, x1, y1;
};

inline bool Meet(const Box& a, const Box& b) { return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1; }

// The box that holds nothing: joined with any box it gives that box.
inline constexpr Box kNoBox{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};

// The smallest box that holds both boxes.
inline Box Joined(const Box& a, const Box& b) {
    return Box{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}
inline Box Joined(const Box& a, const XY& p) { return Joined(a, Box{p.x, p.y, p.x, p.y}); }
// The box grown by m on every side.
inline Box Widened(const Box& b, double m) { return Box{b.x0 - m, b.y0 - m, b.x1 + m, b.y1 + m}; }

// The cells of the given size along a side of the given length, 1 to
// most: counted as a double first, so that a side far longer than its
// cells, or a length or size that is not a number, overflows no integer.
inline int GridSideCells(double length, double cell, int most) {
    const double n = length / cell;
    if (!(n > 0.0)) return 1;
    return n < static_cast<double>(most - 1) ? static_cast<int>(n) + 1 : most;
}

// Every coordinate of the box a number.
inline bool Finite(const Box& b) {
    return std::isfinite(b.x0) && std::isfinite(b.y0) && std::isfinite(b.x1) && std::isfinite(b.y1);
}

// The box of the edge from n to its next node, grown by margin.
inline Box SegmentBox(const XY& a, const XY& b, double margin) {
    return Box{std::min(a.x, b.x) - margin, std::min(a.y, b.y) - margin, std::max(a.x, b.x) + margin,
               std::max(a.y, b.y) + margin};
}
inline Box EdgeBox(const CWNGDrawing* n, double margin) { return SegmentBox(PointOf(n), PointOf(RingNext(n)), margin); }

// Whether the boxes of the edges of n and m come within margin of each
// other.  With SearchMargin() (below), edges whose boxes do not neither
// cross nor run along each other in the segment tests.
inline bool EdgeBoxesMeet(const CWNGDrawing* n, const CWNGDrawing* m, double margin) {
    return Meet(EdgeBox(n, margin), EdgeBox(m, 0.0));
}

// An edge whose ends lie this near each other is a zero edge, which
// DeleteZeroRim takes out, whatever the exponent.
inline constexpr double kZeroEdge = 0.0005;

// A distance beyond which two edges neither cross nor touch nor run along
// each other in the segment tests of the crossing passes.
double SearchMargin();

// Whether the segments from a to b and from c to d may come within reach of
// each other: false only when they surely lie further apart (by the exact
// distance, with room for rounding).  Long edges of spiky rims have boxes
// that meet the boxes of many edges far from them; this keeps those out.
bool SegmentsNear(const XY& a, const XY& b, const XY& c, const XY& d, double reach);

// What SegmentsNear works out of its first segment alone, for a segment
// asked against many.
struct NearSegment {
    NearSegment() = default;
    NearSegment(const XY& from, const XY& to);
    XY a{0.0, 0.0}, b{0.0, 0.0};
    double dx = 0.0, dy = 0.0;  // b - a
    double length2 = 0.0;       // dx² + dy²
    double size = 0.0;          // the largest size of the four coordinates
    bool finite = false;        // all four coordinates
};
// SegmentsNear(ab.a, ab.b, c, d, reach), bit for bit.
bool SegmentsNear(const NearSegment& ab, const XY& c, const XY& d, double reach);

// Whether an edge passes near the edge asked about: the test by which the
// aided crossing walks pass far edges over.  One edge is asked against
// many, so what depends on that edge alone is worked out once, at the first
// edge whose box meets its own (most edges asked are told by their boxes
// alone).
class EdgeNearTest {
public:
    EdgeNearTest() = default;
    EdgeNearTest(const XY& from, const XY& to, const Box& box, double margin) { Set(from, to, box, margin); }
    // Asks about the edge from `from` to `to`, whose box grown by margin is
    // box, from now on.
    void Set(const XY& from, const XY& to, const Box& box, double margin) {
        from_ = from;
        to_ = to;
        box_ = box;
        margin_ = margin;
        prepared_ = false;
    }
    // Whether the edge from a to b, its box grown by the margin, meets box
    // and comes within the margin of the edge asked about (SegmentsNear).
    bool operator()(const XY& a, const XY& b) const {
        if (!Meet(SegmentBox(a, b, margin_), box_)) return false;
        if (!prepared_) {
            edge_ = NearSegment(from_, to_);
            prepared_ = true;
        }
        return SegmentsNear(edge_, a, b, margin_);
    }
    const XY& From() const { return from_; }
    const XY& To() const { return to_; }
    const Box& Bounds() const { return box_; }  // the edge's box, grown by the margin

private:
    XY from_{0.0, 0.0}, to_{0.0, 0.0};
    Box box_{};
    double margin_ = 0.0;
    mutable bool prepared_ = false;
    mutable NearSegment edge_;
};

// Rims of at most this many edges meet a large one by walking its rings
// instead of indexing them.
inline constexpr std::size_t kFewEdges = 16;

// A point this near an edge lies on it, in the point tests of rings.
inline constexpr double kOnRing = 0.0005;

// Whether q lies on the edge from a to b of a ring, within kOnRing.  The
// distance is measured only for an edge whose box lies within twice
// kOnRing of q.
inline bool OnEdge(const XY& a, const XY& b, const XY& q) {
    constexpr double reach = 2 * kOnRing;
    return std::min(a.x, b.x) - reach <= q.x && q.x <= std::max(a.x, b.x) + reach &&
           std::min(a.y, b.y) - reach <= q.y && q.y <= std::max(a.y, b.y) + reach &&
           XYDistanceFromLine(a, b, q) <= kOnRing;
}

// The edge from a to b of a closed ring in the test of where q lies
// against the ring: true when q lies on it (OnEdge); else the edge's
// crossing of the line to q's right is counted into winding, by the edge's
// sense.
inline bool OnEdgeElseWinding(const XY& a, const XY& b, const XY& q, int& winding) {
    if (OnEdge(a, b, q)) return true;
    const double side = (b.x - a.x) * (q.y - a.y) - (q.x - a.x) * (b.y - a.y);
    if (a.y <= q.y) {
        if (b.y > q.y && side > 0.0) ++winding;
    } else if (b.y <= q.y && side < 0.0) {
        --winding;
    }
    return false;
}

// Rim edges filed by the cells of a uniform grid that they pass through.
// An edge is known by the node it starts at and filed as it is when added;
// a node whose edge changes is added again.  Nodes are not dereferenced
// after Remove.
class EdgeGrid {
public:
    // A grid over bounds for about `edges` edges of total length `length`.
    EdgeGrid(const Box& bounds, std::size_t edges, double length, double margin);
    // The number of edges the grid was made for.
    std::size_t Planned() const { return planned_; }
    void Add(CWNGDrawing* n);
    void Remove(const CWNGDrawing* n);
    bool Has(const CWNGDrawing* n) const { return live_.Has(n); }
    // Every live node whose filed edge passes near the edge from a to b,
    // once each, in no particular order.
    void Query(const XY& a, const XY& b, std::vector<CWNGDrawing*>& out);
    // Calls f(node, from, to) with the same nodes and the ends of the edge
    // each was filed with, so that a caller can judge the edges without
    // reading their nodes or copying them out.  f must leave the grid as
    // it is.
    template <class F>
    void ForEachNear(const XY& a, const XY& b, F f) {
        Visit(a, b, [&](const Filing& g) { f(g.node, g.from, g.to); });
    }

private:
    template <class F>
    void Cells(const XY& a, const XY& b, F f) const;
    // Calls met(filing) for every live filing a query along a to b meets,
    // once each.
    template <class F>
    void Visit(const XY& a, const XY& b, F take);

    // One filing of an edge; a node added again is filed afresh and its
    // earlier filing goes dead.
    struct Filing {
        CWNGDrawing* node;
        XY from, to;          // the edge as it was filed
        std::uint64_t query;  // the last query that met it
        bool live;
    };

    double x0_, y0_, cell_, margin_;
    std::size_t planned_;
    int nx_, ny_;
    // The filings of each cell, as a list through links_ (the cell's first
    // link, kEnd for none): a grid of many cells costs a word per cell.
    static constexpr std::uint32_t kEnd = 0xffffffffu;
    struct Link {
        std::uint32_t filing;
        std::uint32_t next;
    };
    std::vector<std::uint32_t> heads_;
    std::vector<Link> links_;
    std::vector<std::uint32_t> free_links_;  // unlinked, to be used again
    std::vector<std::uint32_t> everywhere_;  // edges with coordinates that are not finite
    std::vector<Filing> filings_;
    NodeMap<std::uint32_t> live_;  // node -> its live filing
    std::uint64_t query_ = 0;
};

template <class F>
inline void EdgeGrid::Cells(const XY& a, const XY& b, F f) const {
    const double m = margin_;
    auto column = [&](double x) {
        const double c = std::floor((x - x0_) / cell_);
        return !(c > 0.0) ? 0 : (c >= nx_ ? nx_ - 1 : static_cast<int>(c));
    };
    auto row = [&](double y) {
        const double r = std::floor((y - y0_) / cell_);
        return !(r > 0.0) ? 0 : (r >= ny_ ? ny_ - 1 : static_cast<int>(r));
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

template <class F>
inline void EdgeGrid::Visit(const XY& a, const XY& b, F met) {
    ++query_;
    auto take = [&](std::uint32_t id) {
        Filing& f = filings_[id];
        if (!f.live || f.query == query_) return;
        f.query = query_;
        met(f);
    };
    for (std::uint32_t id : everywhere_) take(id);
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) {
        for (std::uint32_t head : heads_)
            for (std::uint32_t l = head; l != kEnd; l = links_[l].next) take(links_[l].filing);
        return;
    }
    // Filings of edges that changed since go out of the cells asked, so
    // that cells along edges knitted again and again do not fill up.
    Cells(a, b, [&](std::size_t i) {
        std::uint32_t* at = &heads_[i];
        while (*at != kEnd) {
            const std::uint32_t l = *at;
            const Link link = links_[l];
            if (!filings_[link.filing].live) {
                *at = link.next;
                free_links_.push_back(l);
                continue;
            }
            take(link.filing);
            at = &links_[l].next;
        }
    });
}

class RingCells;

// Where points lie against the ring of a polygon, as PolygonIncludePointOf
// with key 255 answers (4 within 0.0005 of an edge, else 1 inside and 2
// outside by the winding number), asking only the edges near the point's
// row, and once the rows have met many edges only those of the point's
// cell (RingCells).  The ring must not change while the locator is used.
class PointLocator {
public:
    explicit PointLocator(const CWNGDrawing* polygon);
    PointLocator(PointLocator&&) noexcept;
    PointLocator& operator=(PointLocator&&) noexcept;
    ~PointLocator();
    int Position(const XY& q) const;
    // The cells, once made (for tests).
    const RingCells* Cells() const { return cells_.get(); }

private:
    std::size_t RowOf(double y) const;
    void File() const;
    void Sort(std::size_t row) const;
    static constexpr std::size_t kWalkedBeforeRows = 2;
    static constexpr std::size_t kAskedBeforeSorting = 16;
    // Cells are made once the rows' questions have met this many edges per
    // point of the ring.
    static constexpr std::size_t kMetPerPointBeforeCells = 4;

    std::vector<XY> points_;
    Box box_{};
    mutable bool filed_ = false;
    mutable double row_ = 1.0;
    struct Segment {
        XY a, b;
        double right;  // the larger x of a and b
    };
    mutable std::vector<std::vector<Segment>> rows_;  // the edges near each row
    mutable bool sorted_ = false;                     // rows put rightmost first when asked
    mutable std::vector<bool> rows_sorted_;
    mutable std::size_t walked_ = 0;  // questions that walked every edge
    mutable std::size_t asked_ = 0;
    mutable std::size_t met_ = 0;                // edges the rows' questions have met
    mutable bool celled_ = false;                // cells made, or found unfit
    mutable std::unique_ptr<RingCells> cells_;  // null while unmade, or unfit
};

// A caller that knows the first operand of its next boolean on this thread
// to be a region a boolean made (its rims neither cross nor run along each
// other or themselves, as the self-crossing pass left them) says so while
// one of these exists.  The boolean takes the word for itself alone (a
// boolean inside it does not see it): within it, the self-crossing passes
// take the edges whose boxes lie clear of the second operand's box as
// settled from the start (SettledApart), for such an edge meets only edges
// of the region, whose search finds nothing to knit.
class FirstOperandSettled {
public:
    explicit FirstOperandSettled(bool settled);
    ~FirstOperandSettled();
    FirstOperandSettled(const FirstOperandSettled&) = delete;
    FirstOperandSettled& operator=(const FirstOperandSettled&) = delete;
    // Whether the word was given, and no boolean has taken it yet; taking
    // it ends it.
    static bool Take();

private:
    bool before_;
};

// While one exists (made by a boolean that took the word above), the box
// of the second operand, at the boolean's scale: the self-crossing passes
// settle the nodes whose edges, grown by twice the search margin, lie
// clear of it.  A boolean inside hides it.
class SettledApart {
public:
    explicit SettledApart(const Box* box);
    ~SettledApart();
    SettledApart(const SettledApart&) = delete;
    SettledApart& operator=(const SettledApart&) = delete;
    static const Box* Active();

private:
    const Box* before_;
    Box box_{};
    bool on_ = false;
};

// While a watch exists, every point node added after a point node (the
// node form of AddNode) is reported to it, and to the watches it hides.
class InsertionWatch {
public:
    InsertionWatch();
    virtual ~InsertionWatch();
    InsertionWatch(const InsertionWatch&) = delete;
    InsertionWatch& operator=(const InsertionWatch&) = delete;
    virtual void Inserted(CWNGDrawing* node) = 0;
    static void Report(CWNGDrawing* node);
    // The number of nodes in the rings of a and b (once when they share a
    // ring) when this watch keeps the rings: a pass whose parent links lag
    // behind knows it better than the parents.
    virtual bool RingNodes(const CWNGDrawing* a, const CWNGDrawing* b, std::size_t* nodes) const;
    // Asked of the watches, innermost first; else counted below the parents.
    static std::size_t RingNodesOf(const CWNGDrawing* a, const CWNGDrawing* b);

private:
    InsertionWatch* outer_;
};

}  // namespace planar
