// The union total of a planar figure: its annuli united until no two of
// them meet.  The annuli are put in order along a space-filling curve over
// their box centres and united by halves, as a balanced tree: neighbours in
// that order first, then the runs of two, four, eight ... they make, so that
// a region is met about once per level instead of once per member.  Within
// a run, each annulus meets the later ones whose boxes come near its own,
// pass after pass until none merge; a pair whose outlines lie plainly apart
// is passed over without the boolean, and a pair tried before without a
// merge, neither changed since, is not tried again at a higher level.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "solid/geometry/vector3.h"
#include "solid/nodes/node_array.h"
#include "solid/nodes/winged_edge.h"
#include "solid/nodes/wng_body.h"
#include "solid/nodes/wng_walk.h"
#include "solid/planar/planar_figure_internal.h"
#include "solid/planar_boolean/planar_annulus_outline.h"
#include "solid/planar_boolean/planar_box_grid.h"
#include "solid/planar_boolean/planar_overlay_figures.h"
#include "solid/planar_boolean/planar_search.h"

namespace {

using planar::AnnulusOutline;
using planar::Box;
using planar::Finite;
using planar::Joined;
using planar::Widened;
constexpr double kInf = std::numeric_limits<double>::infinity();

// The boolean takes a pair at a scale of 707 to 1,414 units across (the
// pair's own times a power of two), at which its tolerances reach about a
// thousandth of a unit: ends and crossings within five rounding units of an
// edge count as on it, points within ten as the same.  Boxes are widened by
// a hundredth of their diagonal.  Outlines passed over as apart lie more
// than twice the apart margin from each other (the near test of segments
// takes twice its reach), 0.08 units at the boolean's scale: eighty times
// what the tolerances reach.
double BoxMargin(double diagonal) { return (0.01 + CWNGDrawing::GetUnit()) * diagonal; }
double RoundingUnit() { return std::max(CWNGDrawing::GetUnit(), CVector::Tolerance.Get(0)); }
double ApartMargin(double diagonal) {
    const std::optional<double> scale = planar::BooleanScale(diagonal);
    return scale ? 400.0 * RoundingUnit() * *scale : 0.0;
}
// A simple rim whose area is no more than the square of this may vanish in
// cleaning: it is not taken as sound.
double SoundMargin(double diagonal) { return (0.001 + 10.0 * RoundingUnit()) * diagonal; }

double Diagonal(const Box& b) { return std::hypot(b.x1 - b.x0, b.y1 - b.y0); }

// The boxes of the annuli of a union total, filed in a uniform grid, so
// that an annulus meets only those whose boxes come near its own.  Each box
// is widened by a hundredth of its diagonal or more: two annuli whose widened boxes
// lie apart are further apart than the boolean's tolerances reach at the
// scale it takes for the pair, so their union is the two of them, and
// passing them over leaves everything as meeting them would.
class AnnulusBoxes {
public:
    // slots and their widened boxes (BoxOf), kept up to date by Set.
    AnnulusBoxes(std::span<CWNGDrawing* const> slots, std::span<Box> boxes)
        : boxes_(boxes), grid_(GridFor(slots, boxes_)) {
        filing_.assign(boxes_.size(), kNone);
        for (std::size_t i = 0; i < boxes_.size(); ++i)
            if (slots[i]) File(i);
    }

    // Slot i now holds nothing.  Its box leaves the grid: a region is
    // filed again at every union that grows it, and the cells it covers
    // would keep every filing until the pass ends.
    void Clear(int i) {
        const auto slot = static_cast<std::size_t>(i);
        if (filing_[slot] != kNone) grid_.Remove(filing_[slot], boxes_[slot]);
        filing_[slot] = kNone;
    }
    // Slot i now holds an annulus whose SetMinMax from XYinitialize gave lo
    // and hi.
    void Set(int i, const XY& lo, const XY& hi) {
        const auto slot = static_cast<std::size_t>(i);
        boxes_[slot] = BoxOf(lo, hi);
        File(slot);
    }

    // The slots after i whose boxes come near the box of slot i, in order.
    void Near(int i, std::vector<int>& out) {
        out.clear();
        const Box& b = boxes_[static_cast<std::size_t>(i)];
        auto meets = [&b](const Box& o) { return !Finite(o) || !Finite(b) || planar::Meet(b, o); };
        // A box over more cells than there are slots after it (a region
        // grown over much of the figure) looks at those slots instead.
        const std::size_t first = static_cast<std::size_t>(i) + 1;
        if (grid_.CellsOf(b) > boxes_.size() - first) {
            for (std::size_t slot = first; slot < boxes_.size(); ++slot)
                if (filing_[slot] != kNone && meets(boxes_[slot])) out.push_back(static_cast<int>(slot));
            return;
        }
        grid_.Near(b, numbers_);
        for (std::size_t number : numbers_) {
            const std::size_t slot = slot_of_[number];
            if (static_cast<int>(slot) <= i || filing_[slot] != number) continue;
            if (meets(boxes_[slot])) out.push_back(static_cast<int>(slot));
        }
        std::sort(out.begin(), out.end());
    }

    static Box BoxOf(CWNGDrawing* a) {
        XY lo = XYinitialize(1), hi = XYinitialize(-1);
        a->SetMinMax(&lo, &hi);
        return BoxOf(lo, hi);
    }
    static Box BoxOf(const XY& lo, const XY& hi) {
        if (!(lo.x <= hi.x && lo.y <= hi.y)) return Box{kInf, kInf, kInf, kInf};  // no points: met by all
        return Widened(Box{lo.x, lo.y, hi.x, hi.y}, BoxMargin(std::hypot(hi.x - lo.x, hi.y - lo.y)));
    }

private:
    static constexpr std::size_t kNone = ~std::size_t{0};

    // Cells about as large as the boxes are on the average, and not many
    // more than four per box.
    static planar::BoxGrid GridFor(std::span<CWNGDrawing* const> slots, std::span<const Box> boxes) {
        Box all = planar::kNoBox;
        double size = 0.0;
        std::size_t finite = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const Box& b = boxes[i];
            if (!slots[i] || !Finite(b)) continue;
            ++finite;
            size += std::max(b.x1 - b.x0, b.y1 - b.y0);
            all = Joined(all, b);
        }
        const double w = finite ? all.x1 - all.x0 : 0.0, h = finite ? all.y1 - all.y0 : 0.0;
        // Taken apart where the area overflows (boxes some 1e154 apart).
        const double per = 4.0 * static_cast<double>(finite) + 1.0;
        const double least = std::isfinite(w * h) ? std::sqrt(w * h / per) : std::sqrt(w / per) * std::sqrt(h);
        const double cell = std::max({finite ? size / static_cast<double>(finite) : 0.0, least, 1e-300});
        return planar::BoxGrid(finite ? all : Box{0.0, 0.0, 0.0, 0.0}, cell, 2048);
    }
    void File(std::size_t slot) {
        filing_[slot] = grid_.Add(boxes_[slot]);
        slot_of_.push_back(slot);
    }

    std::span<Box> boxes_;
    planar::BoxGrid grid_;
    std::vector<std::size_t> filing_;   // by slot: its live number in the grid
    std::vector<std::size_t> slot_of_;  // by number in the grid
    std::vector<std::size_t> numbers_;
};

double SignedArea(std::span<const XY> ring) {
    double s = 0.0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const XY& p = ring[i];
        const XY& q = ring[(i + 1) % ring.size()];
        s += p.x * q.y - q.x * p.y;
    }
    return s / 2.0;
}

// The tests that let a pair of annuli pass without the boolean.
//
// A pair that was united before without a merge, neither changed since,
// gives the same again: the boolean reads its operands only.
//
// An annulus is known sound when a union of this total made it (a cleaned
// result), or when it is one small simple rim of some area.  The union of
// two sound annuli whose rims lie further apart than the tolerances reach,
// neither inside the other's material, is the two of them again: neither
// vanishes in cleaning and nothing joins them, so the boolean would leave
// the pair as it is.
class PairsPassedOver {
public:
    // The union of b with a (b's boolean with a) would not merge them.
    bool Pass(const CWNGDrawing* a, const CWNGDrawing* b) { return tried_.count(Key{b, a}) || Apart(a, b); }
    // The union of b with a did not merge them.
    void Tried(const CWNGDrawing* a, const CWNGDrawing* b) {
        if (!tried_.insert(Key{b, a}).second) return;
        partners_[a].push_back(b);
        partners_[b].push_back(a);
    }
    // a was made by a union of this total.  Its outline is kept from now
    // on, read in the walk that gives its box, which does what SetMinMax of
    // a does with *lo and *hi from XYinitialize (marks included): the nodes
    // of a large region are walked once instead of twice.
    void Made(CWNGDrawing* a, XY* lo, XY* hi) {
        made_.insert(a);
        bool marked = false;
        outlines_.insert_or_assign(a, AnnulusOutline::MarkingOf(a, lo, hi, &marked));
        if (marked) return;
        *lo = XYinitialize(1);
        *hi = XYinitialize(-1);
        a->SetMinMax(lo, hi);
    }
    // a is about to go.
    void Gone(const CWNGDrawing* a) {
        made_.erase(a);
        outlines_.erase(a);
        const auto it = partners_.find(a);
        if (it == partners_.end()) return;
        for (const CWNGDrawing* p : it->second) {
            tried_.erase(Key{a, p});
            tried_.erase(Key{p, a});
            std::vector<const CWNGDrawing*>& back = partners_[p];
            back.erase(std::remove(back.begin(), back.end(), a), back.end());
        }
        partners_.erase(it);
    }

private:
    struct Key {
        const CWNGDrawing* first;
        const CWNGDrawing* second;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.first) * 0x9E3779B97F4A7C15ull ^ std::hash<const void*>()(k.second);
        }
    };

    // The outline of a, kept until a goes.
    const AnnulusOutline& Kept(const CWNGDrawing* a) {
        const auto it = outlines_.find(a);
        return it != outlines_.end() ? it->second : outlines_.emplace(a, AnnulusOutline::Of(a)).first->second;
    }

    bool Apart(const CWNGDrawing* x, const CWNGDrawing* y) {
        const AnnulusOutline& ox = Kept(x);
        const AnnulusOutline& oy = Kept(y);
        if (ox.Empty() || oy.Empty()) return false;
        const double diagonal = Diagonal(Joined(ox.box(), oy.box()));
        const double m = ApartMargin(diagonal);
        const double sound = SoundMargin(diagonal);
        if (!(m > 0.0) || !std::isfinite(m) || !(sound > 0.0) || !std::isfinite(sound)) return false;
        if (!Sound(x, ox, sound) || !Sound(y, oy, sound)) return false;
        if (!EdgesApart(ox, oy, m)) return false;
        // Neither inside the other's material (inside its outer rim and in
        // none of its holes): a point of each lies far from every edge of
        // the other, so the count of crossings of the ray to its right is
        // not in doubt.
        return !ox.Inside(oy.Rim(0).front()) && !oy.Inside(ox.Rim(0).front());
    }

    // Whether no edge of x whose box meets the box of y grown by m comes
    // near an edge of y (within m, or a little more: the near test rounds
    // up).  The box of such an edge grown by m lies in the box of x grown
    // by m, so the edges of y whose boxes it meets are all of those that
    // meet that box and come near it.
    static bool EdgesApart(const AnnulusOutline& ox, const AnnulusOutline& oy, double m) {
        return !ox.AnyEdgeIn(Widened(oy.box(), m), [&oy, m](const XY& a, const XY& b) {
            return oy.AnyEdgeIn(planar::SegmentBox(a, b, m),
                                [&](const XY& c, const XY& d) { return planar::SegmentsNear(a, b, c, d, m); });
        });
    }

    static constexpr std::size_t kMostPlainPoints = 64;

    bool Sound(const CWNGDrawing* a, const AnnulusOutline& o, double m) const {
        if (made_.count(a)) return true;
        if (o.RimCount() != 1) return false;
        const std::span<const XY> r = o.Rim(0);
        const std::size_t n = r.size();
        if (n > kMostPlainPoints || !(std::fabs(SignedArea(r)) > m * m)) return false;
        // No two edges but neighbours meet.
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = i + 2; j < n; ++j) {
                if (i == 0 && j == n - 1) continue;
                if (planar::SegmentsNear(r[i], r[i + 1], r[j], r[(j + 1) % n], 0.0)) return false;
            }
        return true;
    }

    std::unordered_set<Key, KeyHash> tried_;
    std::unordered_map<const CWNGDrawing*, std::vector<const CWNGDrawing*>> partners_;
    std::unordered_set<const CWNGDrawing*> made_;
    std::unordered_map<const CWNGDrawing*, AnnulusOutline> outlines_;
};

// The place of (x, y), each of 16 bits, along a Hilbert curve over the
// square of 65,536 cells a side: cells near each other along the curve lie
// near each other in the plane.
std::uint32_t UnionTotalCurvePlace(std::uint32_t x, std::uint32_t y) {
    std::uint32_t d = 0;
    for (std::uint32_t s = 1u << 15; s > 0; s >>= 1) {
        const std::uint32_t rx = (x & s) ? 1u : 0u, ry = (y & s) ? 1u : 0u;
        d += s * s * ((3u * rx) ^ ry);
        if (ry == 0) {
            if (rx == 1) {
                x = 0xffffu - x;
                y = 0xffffu - y;
            }
            std::swap(x, y);
        }
    }
    return d;
}

// The order of the slots along the curve over the centres of their boxes
// (ties and slots without a box in slot order, those without one last).
std::vector<std::size_t> UnionTotalCurveOrder(std::span<const Box> boxes) {
    Box all = planar::kNoBox;
    for (const Box& b : boxes)
        if (Finite(b)) all = Joined(all, b);
    const double w = all.x1 - all.x0, h = all.y1 - all.y0;
    const double side = std::max(w, h);
    std::vector<std::uint64_t> place(boxes.size(), ~std::uint64_t{0});
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Box& b = boxes[i];
        if (!Finite(b) || !(side > 0.0)) continue;
        auto cell = [side](double v, double origin) {
            const double t = (v - origin) / side * 65535.0;
            return static_cast<std::uint32_t>(std::clamp(t, 0.0, 65535.0));
        };
        place[i] = UnionTotalCurvePlace(cell((b.x0 + b.x1) / 2, all.x0), cell((b.y0 + b.y1) / 2, all.y0));
    }
    std::vector<std::size_t> order(boxes.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&place](std::size_t a, std::size_t b) { return place[a] < place[b]; });
    return order;
}

// The annuli of a union total in curve order, united run by run.
class UnionTotalRuns {
public:
    UnionTotalRuns(CWNGDrawing* owner, const CWNGArray<CWNGDrawing>& annuli) : owner_(owner) {
        const auto n = static_cast<std::size_t>(annuli.count);
        std::vector<Box> boxes(n, Box{0.0, 0.0, 0.0, 0.0});
        for (std::size_t i = 0; i < n; ++i)
            if (annuli.items[i]) boxes[i] = AnnulusBoxes::BoxOf(annuli.items[i]);
        for (std::size_t i : UnionTotalCurveOrder(boxes)) {
            slots_.push_back(annuli.items[i]);
            boxes_.push_back(boxes[i]);
            first_.push_back(i);
            last_.push_back(i);
            corners_.push_back(CornersOf(annuli.items[i]));
        }
        made_.assign(n, false);
    }

    // Runs of 2, 4, 8, ... slots, the last the whole.
    void Unite() {
        const std::size_t n = slots_.size();
        for (std::size_t width = 2; width / 2 < n; width *= 2)
            for (std::size_t begin = 0; begin < n; begin += width) {
                // A run whose second half is empty was united at the level below.
                if (begin + width / 2 >= n) continue;
                UniteRun(begin, std::min(begin + width, n));
            }
    }

    // The regions the unions made, in the order of the first annulus (in
    // tree order) each holds, go to the end of the figure's members; the
    // annuli no union changed keep their places before them.
    void Order() {
        std::vector<std::pair<std::size_t, CWNGDrawing*>> made;
        for (std::size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i] && made_[i]) made.emplace_back(first_[i], slots_[i]);
        std::sort(made.begin(), made.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& m : made) {
            m.second->Reset();
            owner_->SetAsChild(m.second);
        }
    }

private:
    static std::size_t CornersOf(const CWNGDrawing* annulus) {
        std::size_t n = 0;
        if (annulus)
            for (const CWNGDrawing* rim : wng_walk::Children<CWNGDrawing>(annulus)) n += static_cast<std::size_t>(planar::Count(rim));
        return n;
    }

    // Unites the annuli of slots [begin, end) pass after pass until no pair
    // merges: an annulus that meets only the union of two others is united
    // with them too.  Each annulus meets the later ones in order, but only
    // those whose boxes come near its own, whose outlines are not plainly
    // apart and that were not tried as they are before.
    void UniteRun(std::size_t begin, std::size_t end) {
        const std::span<CWNGDrawing*> slots(slots_.data() + begin, end - begin);
        const std::span<Box> boxes_of_run(boxes_.data() + begin, end - begin);
        const int count = static_cast<int>(slots.size());
        for (bool merged = true; merged;) {
            merged = false;
            AnnulusBoxes boxes(slots, boxes_of_run);
            for (int i = 0; i + 1 < count; ++i) {
                CWNGDrawing* a = slots[static_cast<std::size_t>(i)];
                if (!a) continue;
                boxes.Near(i, near_);
                for (int j : near_) {
                    CWNGDrawing* b = slots[static_cast<std::size_t>(j)];
                    if (!b) continue;
                    const std::size_t si = begin + static_cast<std::size_t>(i), sj = begin + static_cast<std::size_t>(j);
                    // The boolean meets a large first operand with a small
                    // second one faster than the other way round: the first
                    // operand is the one of more corners (a region counted as
                    // the sum of what it united), of two alike the later in
                    // tree order (a region by its last member, whose place a
                    // walk over the pairs in tree order leaves it in), as in
                    // that walk.
                    const bool a_first = corners_[si] != corners_[sj] ? corners_[si] > corners_[sj] : last_[si] > last_[sj];
                    CWNGDrawing* first = a_first ? a : b;
                    CWNGDrawing* second = first == a ? b : a;
                    if (pass_.Pass(second, first)) continue;
                    // A region a union here made is settled: the boolean
                    // searches only its edges near the other annulus.
                    const planar::FirstOperandSettled settled(made_[first == a ? si : sj]);
                    std::unique_ptr<CWNGDrawing> r(first->MakeBoolean(BooleanUnion, second, 0, 1, nullptr));
                    if (!r || planar::Count(r.get()) != 1 || !planar::Is(r->getChldDraw(), WNGKind::kAnnulus)) {
                        pass_.Tried(second, first);
                        continue;
                    }
                    pass_.Gone(a);
                    delete a;
                    slots[static_cast<std::size_t>(i)] = nullptr;
                    boxes.Clear(i);
                    CWNGDrawing* made = r->getChldDraw();
                    pass_.Gone(b);
                    delete b;
                    slots[static_cast<std::size_t>(j)] = made;
                    boxes.Clear(j);
                    made->Reset();
                    owner_->SetAsChild(made);
                    XY lo = XYinitialize(1), hi = XYinitialize(-1);
                    pass_.Made(made, &lo, &hi);
                    boxes.Set(j, lo, hi);
                    first_[sj] = std::min(first_[si], first_[sj]);
                    last_[sj] = std::max(last_[si], last_[sj]);
                    corners_[sj] += corners_[si];
                    made_[sj] = true;
                    merged = true;
                    break;
                }
            }
        }
    }

    CWNGDrawing* owner_;
    std::vector<CWNGDrawing*> slots_;  // in curve order
    std::vector<Box> boxes_;           // by slot, widened
    std::vector<std::size_t> first_;   // by slot: the least tree-order place among the annuli it holds
    std::vector<std::size_t> last_;    // by slot: the greatest
    std::vector<std::size_t> corners_; // by slot: the corners of the annuli it holds, summed
    std::vector<bool> made_;           // by slot: a union made it
    std::vector<int> near_;
    PairsPassedOver pass_;
};

}  // namespace

void CWNGDrawing::MakeUnionTotal() {
    const unsigned short k = getFoundation();
    if (k != WNGKind::kFigureGroup && k != WNGKind::kCanvas) return;
    TransformPolygonIntoAnnulus();
    const CWNGArray<CWNGDrawing> annuli(this, WNGKind::kAnnulus);
    if (annuli.count < 2) return;
    if (planar::OverlayUnionTotal(this)) return;
    UnionTotalRuns runs(this, annuli);
    runs.Unite();
    runs.Order();
}
