// Bookkeeping of the indexed crossing passes: candidates near an edge in the
// order of a plain walk, kept up to date while the passes change the rings.
#include "solid/planar_boolean/planar_crossing_index.h"

#include <algorithm>
#include <limits>

namespace planar {

namespace {

constexpr double kZeroEdge = 0.0005;  // as DeleteZeroRim

struct Extent {
    Box box;
    std::size_t edges = 0;
    double length = 0.0;
};

// Box, number and total length of the edges of the rims.
Extent Measure(const std::vector<CWNGDrawing*>& rims) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    Extent e{Box{inf, inf, -inf, -inf}};
    for (const CWNGDrawing* rim : rims) {
        const CWNGDrawing* first = RingFirst(rim);
        if (!first) continue;
        const CWNGDrawing* n = first;
        do {
            const XY p = PointOf(n);
            e.box = Box{std::min(e.box.x0, p.x), std::min(e.box.y0, p.y), std::max(e.box.x1, p.x),
                        std::max(e.box.y1, p.y)};
            e.length += XYGetAbsolute(XYsubtract(PointOf(RingNext(n)), p));
            ++e.edges;
            n = RingNext(n);
        } while (n != first);
    }
    return e;
}

Box Widen(const Box& a, const Box& b) {
    return Box{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

EdgeGrid GridFor(const Extent& e, const Box& bounds, double margin) {
    return EdgeGrid(Widen(e.box, bounds), e.edges, e.length, margin);
}

EdgeGrid GridFor(const Extent& e, double margin) { return EdgeGrid(e.box, e.edges, e.length, margin); }

// Inserts the candidate into the sorted tail of the list that follows the
// candidate handed out last.
template <class Key>
void Merge(std::vector<std::pair<Key, CWNGDrawing*>>& list, std::size_t at, const Key& key, CWNGDrawing* n) {
    const auto pos = std::upper_bound(list.begin() + static_cast<std::ptrdiff_t>(at), list.end(), key,
                                      [](const Key& k, const std::pair<Key, CWNGDrawing*>& e) { return k < e.first; });
    list.insert(pos, {key, n});
}

}  // namespace

Box BoundsOf(const std::vector<CWNGDrawing*>& rims) { return Measure(rims).box; }

// ---------------------------------------------------------------- RimIndex

RimIndex::RimIndex(const std::vector<CWNGDrawing*>& rims, const Box& bounds)
    : margin_(SearchMargin()), grid_(GridFor(Measure(rims), bounds, margin_)) {
    for (std::size_t i = 0; i < rims.size(); ++i) {
        CWNGDrawing* rim = rims[i];
        CWNGDrawing* first = RingFirst(rim);
        if (!first) continue;
        rim_[rim] = i;
        order_.Number(first);
        const CWNGDrawing* last = first->getBackDraw();
        const bool polyline = rim->getFoundation() == WNGKind::kPolyline;
        CWNGDrawing* n = first;
        do {
            if (!(polyline && n == last)) grid_.Add(n);
            n = RingNext(n);
        } while (n != first);
    }
}

RimIndex::Key RimIndex::KeyOf(const CWNGDrawing* n) const {
    const CWNGDrawing* rim = RingParent(n);
    return Key{rim_.At(rim), order_.Position(n, RingFirst(rim))};
}

void RimIndex::Inserted(CWNGDrawing* x) {
    const CWNGDrawing* rim = x->getPrntDraw();
    if (!rim || !rim_.Has(rim) || !order_.Has(RingPrev(x))) return;
    order_.Inserted(x);
    grid_.Add(x);
    if (!active_) return;
    const Key k = KeyOf(x);
    if (current_ < k && Meet(EdgeBox(x, margin_), box_)) Merge(candidates_, at_, k, x);
}

void RimIndex::Collect(const CWNGDrawing* n) {
    box_ = EdgeBox(n, margin_);
    grid_.Query(PointOf(n), PointOf(RingNext(n)), found_);
    candidates_.clear();
    for (CWNGDrawing* c : found_)
        if (Meet(EdgeBox(c, margin_), box_)) candidates_.emplace_back(KeyOf(c), c);
    std::sort(candidates_.begin(), candidates_.end());
    at_ = 0;
    // The walk starts before every node: the first node of the first rim
    // has the least key, and no node is added before it.
    current_ = Key{0, 0};
    active_ = true;
}

CWNGDrawing* RimIndex::NextCandidate() {
    if (at_ >= candidates_.size()) {
        active_ = false;
        candidates_.clear();
        at_ = 0;
        return nullptr;
    }
    current_ = candidates_[at_].first;
    return candidates_[at_++].second;
}

// ----------------------------------------------------------- SelfCrossPass

namespace {

std::vector<CWNGDrawing*> PolygonsOf(const CWNGDrawing* owner) {
    std::vector<CWNGDrawing*> out;
    for (CWNGDrawing* p : Children(owner))
        if (p->getChld()) out.push_back(p);
    return out;
}

bool ZeroEdge(const CWNGDrawing* n) { return SamePoint(PointOf(n), PointOf(RingNext(n)), kZeroEdge); }

}  // namespace

SelfCrossPass::SelfCrossPass(CWNGDrawing* owner)
    : owner_(owner), margin_(SearchMargin()), grid_(GridFor(Measure(PolygonsOf(owner)), margin_)) {
    polygons_.Number(RingFirst(owner));
    for (CWNGDrawing* p : Children(owner)) {
        std::size_t count = 0;
        if (CWNGDrawing* first = RingFirst(p)) {
            nodes_.Number(first);
            CWNGDrawing* n = first;
            do {
                File(n);
                ++count;
                n = RingNext(n);
            } while (n != first);
        }
        count_[p] = count;
    }
}

SelfCrossPass::Key SelfCrossPass::KeyOf(const CWNGDrawing* n) const {
    const CWNGDrawing* p = RingParent(n);
    return Key{polygons_.Position(p, RingFirst(owner_)), nodes_.Position(n, RingFirst(p))};
}

void SelfCrossPass::File(CWNGDrawing* n) {
    grid_.Add(n);
    if (ZeroEdge(n)) zero_.insert(n);
}

void SelfCrossPass::Inserted(CWNGDrawing* x) {
    const CWNGDrawing* p = x->getPrntDraw();
    std::size_t* count = p ? count_.Find(p) : nullptr;
    if (!count || !nodes_.Has(RingPrev(x))) return;
    ++*count;
    nodes_.Inserted(x);
    File(x);
    CWNGDrawing* before = RingPrev(x);
    if (ZeroEdge(before)) zero_.insert(before);
    if (!active_) return;
    const Key k = KeyOf(x);
    if (current_ < k && Meet(EdgeBox(x, margin_), box_)) Merge(candidates_, at_, k, x);
}

void SelfCrossPass::Collect(const CWNGDrawing* a) {
    box_ = EdgeBox(a, margin_);
    current_ = KeyOf(a);
    grid_.Query(PointOf(a), PointOf(RingNext(a)), found_);
    candidates_.clear();
    for (CWNGDrawing* c : found_) {
        if (!Meet(EdgeBox(c, margin_), box_)) continue;
        const Key k = KeyOf(c);
        if (current_ < k) candidates_.emplace_back(k, c);
    }
    std::sort(candidates_.begin(), candidates_.end());
    at_ = 0;
    active_ = true;
}

CWNGDrawing* SelfCrossPass::NextCandidate() {
    if (at_ >= candidates_.size()) {
        active_ = false;
        candidates_.clear();
        at_ = 0;
        return nullptr;
    }
    current_ = candidates_[at_].first;
    return candidates_[at_++].second;
}

bool SelfCrossPass::KeepsFirst(const CWNGDrawing* xs, const CWNGDrawing* xd, bool backward) const {
    const CWNGDrawing* first = RingFirst(RingParent(xs));
    const std::uint64_t ps = nodes_.Position(xs, first);
    const std::uint64_t pd = nodes_.Position(xd, first);
    // Forward: the ring of xs runs from the node after xd round to xs.
    // Backward: from xs up to the node before xd.
    if (!backward) return pd > ps;
    return ps == 0 || (ps > pd && pd != 0);
}

void SelfCrossPass::Joined(CWNGDrawing* ps, CWNGDrawing* pd, CWNGDrawing* xs, CWNGDrawing* xd, bool backward) {
    const std::size_t from_s = count_[ps];
    const std::size_t from_d = count_[pd];
    count_[ps] = from_s + from_d;
    count_[pd] = 0;
    // The nodes of the smaller ring are numbered into the gap of the larger
    // one where they now lie.  Forward, the joined ring runs xs, the ring of
    // d from the node after xd round to xd, then the ring of s on from the
    // former node after xs; backward, the ring of d from xd round to the
    // former node before xd comes just before xs.
    if (from_d <= from_s) {
        if (backward)
            nodes_.NumberRun(RingPrev(xd), xd, from_d);
        else
            nodes_.NumberRun(xs, RingNext(xs), from_d);
    } else {
        if (backward)
            nodes_.NumberRun(RingPrev(xs), xs, from_s);
        else
            nodes_.NumberRun(xd, RingNext(xd), from_s);
    }
    active_ = false;
}

void SelfCrossPass::Switched(CWNGDrawing* xs, CWNGDrawing* xd, bool backward) {
    // The nodes whose edges now lead elsewhere.
    if (backward) {
        File(RingPrev(xs));
        File(RingPrev(xd));
    } else {
        File(xs);
        File(xd);
    }
    active_ = false;
}

void SelfCrossPass::Split(CWNGDrawing* ps, CWNGDrawing* added, std::size_t moved) {
    count_[added] = moved;
    count_[ps] -= moved;
    polygons_.Inserted(added);
}

void SelfCrossPass::DeleteNode(CWNGDrawing* n) {
    CWNGDrawing* p = RingParent(n);
    CWNGDrawing* before = RingPrev(n);
    grid_.Remove(n);
    nodes_.Forget(n);
    zero_.erase(n);
    --count_[p];
    delete n;
    if (before != n) File(before);
}

CWNGDrawing* SelfCrossPass::DeleteZeroRim(CWNGDrawing* p, CWNGDrawing* start) {
    CWNGDrawing* first = RingFirst(p);
    if (!first) return nullptr;
    if (!start) start = first;
    CWNGDrawing* last = RingPrev(first);
    // The nodes before the last one whose edges are zero go in ring order;
    // the last node's edge is judged against the first node left.
    std::vector<std::pair<std::uint64_t, CWNGDrawing*>> zeros;
    for (auto it = zero_.begin(); it != zero_.end();) {
        CWNGDrawing* z = *it;
        if (!ZeroEdge(z)) {
            it = zero_.erase(it);
            continue;
        }
        if (RingParent(z) == p && z != last) zeros.emplace_back(nodes_.Position(z, first), z);
        ++it;
    }
    std::sort(zeros.begin(), zeros.end());
    std::size_t count = count_[p];
    if (count <= 2) return nullptr;
    for (const auto& z : zeros) {
        if (z.second == start) start = RingPrev(z.second);
        DeleteNode(z.second);
        if (--count <= 2) return nullptr;
    }
    if (ZeroEdge(last)) {
        if (last == start) start = RingPrev(last);
        DeleteNode(last);
    }
    active_ = false;
    return start;
}

void SelfCrossPass::Forget(CWNGDrawing* p) {
    if (CWNGDrawing* first = RingFirst(p)) {
        CWNGDrawing* n = first;
        do {
            grid_.Remove(n);
            nodes_.Forget(n);
            zero_.erase(n);
            n = RingNext(n);
        } while (n != first);
    }
    count_.Erase(p);
    polygons_.Forget(p);
}

}  // namespace planar
