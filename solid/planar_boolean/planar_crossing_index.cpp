// Bookkeeping of the indexed crossing passes: candidates near an edge in the
// order of a plain walk, kept up to date while the passes change the rings.
#include "solid/planar_boolean/planar_crossing_index.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace planar {

namespace {

struct Extent {
    Box box;
    std::size_t edges = 0;
    double length = 0.0;
};

// Calls f with every node of the rims, ring by ring.
template <class F>
void ForEachRimNode(const std::vector<CWNGDrawing*>& rims, F f) {
    for (const CWNGDrawing* rim : rims) ForEachNode(rim, f);
}

// Box, number and total length of the edges of the rims.
Extent Measure(const std::vector<CWNGDrawing*>& rims) {
    Extent e{kNoBox};
    ForEachRimNode(rims, [&](const CWNGDrawing* n) {
        const XY p = PointOf(n);
        e.box = Joined(e.box, p);
        e.length += XYGetAbsolute(XYsubtract(PointOf(RingNext(n)), p));
        ++e.edges;
    });
    return e;
}

// Within a boolean whose first operand is settled (SettledApart): the
// second operand's box grown by four search margins.  Its edges, and the
// crossing nodes on them, lie in that box; an edge whose box misses it is
// never near one of them.
std::optional<Box> ApartReach(double margin) {
    if (const Box* apart = SettledApart::Active()) return Widened(*apart, 4.0 * margin);
    return std::nullopt;
}

bool ApartEdge(const CWNGDrawing* n, const std::optional<Box>& reach) {
    return reach && !Meet(EdgeBox(n, 0.0), *reach);
}

// Measure of the edges the self-crossing pass files: all but those apart
// (all when every edge is apart).
Extent MeasureFiled(const std::vector<CWNGDrawing*>& rims, const std::optional<Box>& reach) {
    if (!reach) return Measure(rims);
    Extent e{kNoBox};
    ForEachRimNode(rims, [&](const CWNGDrawing* n) {
        if (ApartEdge(n, reach)) return;
        const XY p = PointOf(n), q = PointOf(RingNext(n));
        e.box = Joined(Joined(e.box, p), q);
        e.length += XYGetAbsolute(XYsubtract(q, p));
        ++e.edges;
    });
    return e.edges ? e : Measure(rims);
}

EdgeGrid GridFor(const Extent& e, const Box& bounds, double margin) {
    return EdgeGrid(Joined(e.box, bounds), e.edges, e.length, margin);
}

// The self-crossing pass asks near every node of its rims, which often lie
// in narrow bands across a wide box (two outlines beside each other): its
// cells are also no wider than three quarters of the average edge.  The
// grid's cells are about the box's area over the length it is given.
EdgeGrid GridFor(const Extent& e, double margin) {
    const double area = std::max((e.box.x1 - e.box.x0) * (e.box.y1 - e.box.y0), 0.0);
    const double edge = e.edges ? e.length / static_cast<double>(e.edges) : 0.0;
    const double length = edge > 0.0 && std::isfinite(area) ? std::max(e.length, area / (0.75 * edge)) : e.length;
    return EdgeGrid(e.box, e.edges, length, margin);
}

// Inserts the candidate into the sorted tail of the list that follows the
// candidate handed out last.
template <class Key>
void Merge(std::vector<std::pair<Key, CWNGDrawing*>>& list, std::size_t at, const Key& key, CWNGDrawing* n) {
    const auto pos = std::upper_bound(list.begin() + static_cast<std::ptrdiff_t>(at), list.end(), key,
                                      [](const Key& k, const std::pair<Key, CWNGDrawing*>& e) { return k < e.first; });
    list.insert(pos, {key, n});
}

}  // namespace

Box BoundsOf(const std::vector<CWNGDrawing*>& rims) {
    Box box = kNoBox;
    ForEachRimNode(rims, [&](const CWNGDrawing* n) { box = Joined(box, PointOf(n)); });
    return box;
}

// ---------------------------------------------------------------- RimIndex

RimIndex::RimIndex(const std::vector<CWNGDrawing*>& rims, const Box& bounds)
    : margin_(SearchMargin()), grid_(GridFor(Measure(rims), bounds, margin_)) {
    filed_ = kNoBox;
    labels_.Reserve(grid_.Planned());
    for (std::size_t i = 0; i < rims.size(); ++i) {
        CWNGDrawing* rim = rims[i];
        CWNGDrawing* first = RingFirst(rim);
        if (!first) continue;
        const CWNGDrawing* last = first->getBackDraw();
        const bool polyline = rim->getFoundation() == WNGKind::kPolyline;
        std::uint64_t place = static_cast<std::uint64_t>(i) << 32;
        CWNGDrawing* n = first;
        do {
            labels_[n] = Label{place++, 0};
            if (!(polyline && n == last)) File(n);
            n = RingNext(n);
        } while (n != first);
    }
}

void RimIndex::File(CWNGDrawing* n) {
    grid_.Add(n);
    filed_ = Joined(filed_, EdgeBox(n, margin_));
}

void RimIndex::Inserted(CWNGDrawing* x) {
    const CWNGDrawing* prev = RingPrev(x);
    const Label* before = labels_.Find(prev);
    if (!before) return;
    // Halfway between the node before and the one after, when that one was
    // added after the same node of the start; else halfway to the end.
    auto fraction_after = [this](const Label& b, const CWNGDrawing* next) -> std::optional<std::uint64_t> {
        const Label& a = labels_.At(next);
        const std::uint64_t end = a.start == b.start && a.fraction > b.fraction ? a.fraction : ~std::uint64_t{0};
        const std::uint64_t f = b.fraction + (end - b.fraction) / 2;
        if (f == b.fraction) return std::nullopt;
        return f;
    };
    const Label b = *before;
    const std::optional<std::uint64_t> f = fraction_after(b, RingNext(x));
    if (!f) {
        // No room left between them: the nodes added there are spread out
        // again (their order stays).
        labels_[x] = Label{b.start, b.fraction};
        Respread(x);
    } else {
        labels_[x] = Label{b.start, *f};
    }
    File(x);
    File(RingPrev(x));  // its edge now ends at x
    if (cache_ok_) {
        for (CWNGDrawing* c : {x, RingPrev(x)})
            if (cache_near_(PointOf(c), PointOf(RingNext(c)))) near_cache_.push_back(c);
    }
    if (!active_ || !edge_(PointOf(x), PointOf(RingNext(x)))) return;
    const Key k = KeyOf(x);
    if (current_ < k) Merge(candidates_, at_, k, x);
}

void RimIndex::Respread(const CWNGDrawing* added) {
    const std::uint64_t start = labels_.At(added).start;
    // Back to the node of the start, then along the nodes added after it.
    const CWNGDrawing* origin = RingPrev(added);
    while (labels_.At(origin).fraction != 0) origin = RingPrev(origin);
    std::size_t count = 0;
    for (const CWNGDrawing* n = RingNext(origin); n != origin; n = RingNext(n)) {
        const Label& l = labels_.At(n);
        if (l.start != start || (n != added && l.fraction == 0)) break;
        ++count;
    }
    const std::uint64_t step = ~std::uint64_t{0} / (count + 1);
    std::uint64_t f = 0;
    const CWNGDrawing* n = RingNext(origin);
    for (std::size_t i = 0; i < count; ++i, n = RingNext(n)) labels_[n] = Label{start, f += step};
    if (!active_) return;
    for (auto& [key, c] : candidates_) key = KeyOf(c);
    if (current_node_) current_ = KeyOf(current_node_);
}

namespace {

// The distance from q to the segment a-b.
double RimIndexDistance(const XY& a, const XY& b, const XY& q) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double l2 = dx * dx + dy * dy;
    double t = l2 > 0.0 ? ((q.x - a.x) * dx + (q.y - a.y) * dy) / l2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(a.x + t * dx - q.x, a.y + t * dy - q.y);
}

}  // namespace

void RimIndex::Collect(const CWNGDrawing* n) {
    edge_.Set(PointOf(n), PointOf(RingNext(n)), EdgeBox(n, margin_), margin_);
    candidates_.clear();
    if (Meet(edge_.Bounds(), filed_)) {
        const XY a = edge_.From(), b = edge_.To();
        // Crossing nodes rounded to the figure unit keep the pieces of an
        // edge this near the edge they were cut from; a grid question
        // reaches edges within twice the margin.
        slack_ = std::min(4.0 * CWNGDrawing::GetUnit(), 0.25 * margin_);
        const bool cached = cache_ok_ && std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(b.x) &&
                            std::isfinite(b.y) && RimIndexDistance(cache_from_, cache_to_, a) <= slack_ &&
                            RimIndexDistance(cache_from_, cache_to_, b) <= slack_;
        auto along = [this](const XY& p) {
            return (p.x - cache_from_.x) * cache_along_.x + (p.y - cache_from_.y) * cache_along_.y;
        };
        const double lo = cached ? std::min(along(a), along(b)) : 0.0;
        if (!cached || lo < cache_lo_) {
            // The first piece of an edge asks the grid alone (most edges
            // are not cut at all); its second piece keeps what the grid
            // gives, for the pieces after it.
            const bool piece = std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(b.x) && std::isfinite(b.y) &&
                               RimIndexDistance(asked_from_, asked_to_, a) <= slack_ &&
                               RimIndexDistance(asked_from_, asked_to_, b) <= slack_;
            asked_from_ = a;
            asked_to_ = b;
            near_cache_.clear();
            cache_ok_ = piece;
            if (!piece) {
                grid_.ForEachNear(a, b, [&](CWNGDrawing* c, const XY& p, const XY& q) {
                    if (edge_(p, q)) candidates_.emplace_back(KeyOf(c), c);
                });
            } else {
                cache_from_ = a;
                cache_to_ = b;
                const double length = std::hypot(b.x - a.x, b.y - a.y);
                cache_along_ = length > 0.0 && std::isfinite(length) ? XY{(b.x - a.x) / length, (b.y - a.y) / length}
                                                                      : XY{0.0, 0.0};
                cache_lo_ = 0.0;
                const double reach = margin_ + 2.0 * slack_;
                cache_near_.Set(a, b, SegmentBox(a, b, reach), reach);
                grid_.ForEachNear(a, b, [&](CWNGDrawing* c, const XY& p, const XY& q) {
                    if (!cache_near_(p, q)) return;
                    near_cache_.push_back(c);
                    if (edge_(p, q)) candidates_.emplace_back(KeyOf(c), c);
                });
            }
        } else {
            // Behind the piece's start by more than the reach: no later piece
            // comes near such an edge either.
            const double behind = lo - (margin_ + 2.0 * slack_);
            cache_lo_ = lo;
            std::size_t kept = 0;
            for (CWNGDrawing* c : near_cache_) {
                const XY p = PointOf(c), q = PointOf(RingNext(c));
                if (std::max(along(p), along(q)) < behind) continue;
                near_cache_[kept++] = c;
                if (edge_(p, q)) candidates_.emplace_back(KeyOf(c), c);
            }
            near_cache_.resize(kept);
        }
    }
    std::sort(candidates_.begin(), candidates_.end());
    candidates_.erase(std::unique(candidates_.begin(), candidates_.end()), candidates_.end());
    at_ = 0;
    // The walk starts before every node: the first node of the first rim
    // has the least key, and no node is added before it.
    current_ = Key{0, 0};
    current_node_ = nullptr;
    active_ = true;
}

CWNGDrawing* RimIndex::NextCandidate() {
    if (at_ >= candidates_.size()) {
        active_ = false;
        candidates_.clear();
        at_ = 0;
        current_node_ = nullptr;
        return nullptr;
    }
    current_ = candidates_[at_].first;
    current_node_ = candidates_[at_].second;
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
    : owner_(owner), margin_(SearchMargin()),
      grid_(GridFor(MeasureFiled(PolygonsOf(owner), ApartReach(margin_)), margin_)) {
    polygons_.AddRing(RingFirst(owner), owner);
    rings_.Reserve(grid_.Planned());
    // Edges apart from the second operand of a boolean whose first is
    // settled start settled for good and stay out of the grid: they meet
    // only edges of their own region, which nothing is knitted with.
    const std::optional<Box> reach = ApartReach(margin_);
    for (CWNGDrawing* p : Children(owner)) {
        CWNGDrawing* first = RingFirst(p);
        if (!first) continue;
        rings_.AddRing(first, p);
        CWNGDrawing* n = first;
        do {
            if (ApartEdge(n, reach)) {
                apart_[n] = true;
                if (ZeroEdge(n)) rings_.Mark(n, true);
            } else {
                File(n);
            }
            ++nodes_;
            n = RingNext(n);
        } while (n != first);
    }
}

bool SelfCrossPass::QuietKeys() {
    if (keys_at_ == changes_) return true;
    // Made only after as many searches without a change as would pay for
    // the walk: a search that asks the rings' trees for its candidates
    // costs about as much as the walk's steps over some tens of nodes.
    if (++quiet_ < nodes_ / 64 + 8) return false;
    keys_.Clear();
    keys_.Reserve(nodes_);
    std::size_t nodes = 0;
    std::uint64_t place = 0;
    wng_walk::ForEachChild<CWNGDrawing>(owner_, [&](CWNGDrawing* p) {
        if (CWNGDrawing* first = RingFirst(p)) {
            std::uint64_t at = 0;
            CWNGDrawing* n = first;
            do {
                keys_[n] = Key{place, at++};
                n = RingNext(n);
            } while (n != first);
            nodes += at;
        }
        ++place;
    });
    nodes_ = nodes;
    keys_at_ = changes_;
    return true;
}

SelfCrossPass::~SelfCrossPass() { Finish(); }

void SelfCrossPass::Finish() {
    if (finished_) return;
    finished_ = true;
    for (CWNGDrawing* p : Children(owner_))
        if (CWNGDrawing* first = RingFirst(p)) first->ChangeParentFor(p);
}

bool SelfCrossPass::RingNodes(const CWNGDrawing* a, const CWNGDrawing* b, std::size_t* nodes) const {
    if (finished_ || !rings_.Has(a) || !rings_.Has(b)) return false;
    *nodes = rings_.Size(a) + (rings_.SameRing(a, b) ? 0 : rings_.Size(b));
    return true;
}

SelfCrossPass::Key SelfCrossPass::KeyOf(const CWNGDrawing* n) const {
    const CWNGDrawing* p = rings_.Owner(n);
    return Key{PlaceOf(p), rings_.Position(n, RingFirst(p))};
}

std::uint64_t SelfCrossPass::PlaceOf(const CWNGDrawing* p) const {
    PolygonPlace& kept = places_[p];
    if (kept.order != polygon_order_ + 1) kept = PolygonPlace{polygon_order_ + 1, polygons_.Position(p, RingFirst(owner_))};
    return kept.place;
}

void SelfCrossPass::File(CWNGDrawing* n) {
    apart_.Erase(n);
    grid_.Add(n);
    if (ZeroEdge(n)) rings_.Mark(n, true);
}

void SelfCrossPass::Inserted(CWNGDrawing* x) {
    CWNGDrawing* before = RingPrev(x);
    if (finished_ || !rings_.Has(before)) return;
    Changed();
    ++nodes_;
    rings_.InsertAfter(before, x);
    memo_.Touched(before);
    memo_.Touched(RingNext(x));
    // The edge of before now ends at x: filed anew, so that the cells along
    // the rest of its old edge do not keep it.
    File(x);
    File(before);
    // Near the edge before to x's next, which x cut in two, and the steps
    // round x.
    UnsettleNear(PointOf(before), PointOf(RingNext(x)));
    Unsettle(x);
    if (!active_) return;
    // The nodes after x in its ring are now one place further on: so are
    // the keys held for the current edge, as a walk would meet the nodes.
    const Key k = KeyOf(x);
    auto follow = [&k](Key& key) {
        if (key.first == k.first && key.second >= k.second) ++key.second;
    };
    follow(current_);
    for (std::size_t i = at_; i < candidates_.size(); ++i) follow(candidates_[i].first);
    if (!edge_(PointOf(x), PointOf(RingNext(x)))) return;
    if (current_ < k) Merge(candidates_, at_, k, x);
}

void SelfCrossPass::Collect(const CWNGDrawing* a) {
    edge_.Set(PointOf(a), PointOf(RingNext(a)), EdgeBox(a, margin_), margin_);
    const bool quiet = QuietKeys();
    current_ = quiet ? keys_.At(a) : KeyOf(a);
    candidates_.clear();
    // The edges on either side of a's share an end with it and are never
    // knitted with it: they are not handed out.  (The edge after a's would
    // come first, and the one before only at the start of a ring.)
    const CWNGDrawing* const next = RingNext(a);
    const CWNGDrawing* const prev = RingPrev(a);
    // The filed ends of an edge are those of its node: a node is filed
    // again whenever its edge changes.
    if (quiet) {
        // The order of the nodes rules out half the edges met at the price
        // of a lookup: it is asked before their distance.
        grid_.ForEachNear(edge_.From(), edge_.To(), [&](CWNGDrawing* c, const XY& p, const XY& q) {
            if (c == next || c == prev) return;
            const Key k = keys_.At(c);
            if (current_ < k && edge_(p, q)) candidates_.emplace_back(k, c);
        });
        std::sort(candidates_.begin(), candidates_.end());
        at_ = 0;
        active_ = true;
        return;
    }
    // KeyOf of the candidates, with the places of a polygon and of its
    // first node asked once for the first few polygons met.
    constexpr std::size_t kRemembered = 32;
    std::vector<SeenPolygon>& seen = polygons_seen_;
    seen.clear();
    grid_.ForEachNear(edge_.From(), edge_.To(), [&](CWNGDrawing* c, const XY& p, const XY& q) {
        if (c == next || c == prev || !edge_(p, q)) return;
        const RingSequence::Place at = rings_.Locate(c);
        auto it = std::find_if(seen.begin(), seen.end(), [&](const SeenPolygon& q) { return q.polygon == at.owner; });
        SeenPolygon here{};
        if (it != seen.end()) {
            here = *it;
        } else {
            here = SeenPolygon{at.owner, PlaceOf(at.owner), rings_.Locate(RingFirst(at.owner)).rank};
            if (seen.size() < kRemembered) seen.push_back(here);
        }
        const std::size_t place = at.rank >= here.first ? at.rank - here.first : at.rank + at.size - here.first;
        const Key k{here.place, place};
        if (current_ < k) candidates_.emplace_back(k, c);
    });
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

void SelfCrossPass::Knit(CWNGDrawing* xs, CWNGDrawing* xd, bool backward, CWNGDrawing* ps, CWNGDrawing* pd,
                         CWNGDrawing** watched) {
    const bool same = ps == pd;
    Changed();
    // Exchanging the back links of xs and xd is exchanging the fore links of
    // the nodes before them.  The nodes near their edges as they were, and
    // the nodes of pd's ring, which take places in ps's ring, are no longer
    // settled; the steps around them follow once the links are exchanged.
    CWNGDrawing* u = backward ? RingPrev(xs) : xs;
    CWNGDrawing* v = backward ? RingPrev(xd) : xd;
    // The nodes whose links the exchange changes.
    for (const CWNGDrawing* n : {u, v, RingNext(u), RingNext(v), xs, xd}) memo_.Touched(n);
    UnsettleNear(u);
    UnsettleNear(v);
    if (!same) UnsettleRing(xd);
    // A cut: the places of the nodes concerned, counted from the first node
    // of the polygon, as they stand before it.
    CutPlaces cut{};
    if (same && any_settled_) {
        const CWNGDrawing* first = RingFirst(ps);
        cut = CutPlaces{rings_.Size(first), rings_.Position(u, first), rings_.Position(v, first)};
    }
    rings_.SwitchFore(u, v);
    if (!same) {
        // The ring of pd is now part of the ring of ps; pd keeps nothing.
        pd->SetChildLink(nullptr);
        pd->setFlag(2);
    }
    if (backward) {
        xs->SwitchBackConnection(xd);
    } else {
        xs->SwapInformation(xd);
        xs->SwapFlag(xd);
        xs->SwapFlgP(xd);
        xs->SwitchForeConnection(xd);
    }
    // The nodes whose edges now lead elsewhere.
    if (backward) {
        File(RingPrev(xs));
        File(RingPrev(xd));
    } else {
        File(xs);
        File(xd);
    }
    Unsettle(xs);
    Unsettle(xd);
    active_ = false;
    if (!same) return;
    // The ring split in two: the part without the polygon's first node
    // becomes a polygon of its own, directly after this one.
    CWNGDrawing* part = rings_.SameRing(xs, RingFirst(ps)) ? xd : xs;
    if (any_settled_) {
        // The crossing nodes are u and v, or the nodes after them.
        const std::size_t at = part == xs ? cut.u : cut.v;
        UnsettleCut(cut, u, v, backward ? (at + 1) % cut.size : at, part);
    }
    CWNGDrawing* after = ps->getForeDraw();
    CWNGDrawing* added = after->NewObject(WNGKind::kPolygon);
    after->SetAsSister(added);
    added->SetChildLink(part);
    rings_.SetOwner(part, added);
    polygons_.InsertAfter(ps, added);
    ++polygon_order_;
    if (watched && *watched && rings_.Owner(*watched) == added) *watched = nullptr;
    if (!DeleteZeroRim(added, nullptr)) {
        Forget(added);
        delete added;
    }
}

void SelfCrossPass::DeleteNode(CWNGDrawing* n) {
    CWNGDrawing* before = RingPrev(n);
    Changed();
    memo_.Touched(before);
    memo_.Touched(RingNext(n));
    memo_.Gone(n);
    Unsettle(n);
    // The node leaves its polygon as the polygon it is really in.
    n->SetParentLink(rings_.Owner(n));
    grid_.Remove(n);
    settled_.Erase(n);
    apart_.Erase(n);
    rings_.Erase(n);
    delete n;
    if (before != n) {
        File(before);
        Unsettle(before);
    }
}

CWNGDrawing* SelfCrossPass::DeleteZeroRim(CWNGDrawing* p, CWNGDrawing* start) {
    CWNGDrawing* first = RingFirst(p);
    if (!first) return nullptr;
    if (!start) start = first;
    CWNGDrawing* last = RingPrev(first);
    // The nodes before the last one whose edges are zero go in ring order;
    // the last node's edge is judged against the first node left.
    zeros_.clear();
    rings_.MarkedFrom(first, zeros_);
    std::size_t count = rings_.Size(first);
    if (count <= 2) return nullptr;
    for (CWNGDrawing* z : zeros_) {
        if (z == last) continue;
        if (!ZeroEdge(z)) {
            rings_.Mark(z, false);
            continue;
        }
        if (z == start) start = RingPrev(z);
        DeleteNode(z);
        if (--count <= 2) return nullptr;
    }
    if (ZeroEdge(last)) {
        if (last == start) start = RingPrev(last);
        DeleteNode(last);
    } else if (rings_.Marked(last)) {
        rings_.Mark(last, false);
    }
    active_ = false;
    return start;
}

void SelfCrossPass::Forget(CWNGDrawing* p) {
    Changed();
    if (CWNGDrawing* first = RingFirst(p)) {
        UnsettleRing(first);
        first->ChangeParentFor(p);
        CWNGDrawing* n = first;
        do {
            grid_.Remove(n);
            settled_.Erase(n);
            apart_.Erase(n);
            rings_.Erase(n);
            memo_.Gone(n);
            n = RingNext(n);
        } while (n != first);
    }
    polygons_.Erase(p);
    places_.Erase(p);
    ++polygon_order_;
}

// ------------------------------------------------------------ settling

namespace {
// The steps along a ring on each side of a change within which the crossing
// tests of a node read it (a node, two after it and one before, for either
// node of a pair), with one to spare.
constexpr int kSettleReach = 3;
thread_local std::size_t passed_over = 0;
// Edges asked about while following changes that are remembered, at most.
constexpr std::size_t kAskedKept = 32;
}  // namespace

void SelfCrossPass::StartSweep() {
    settling_ = true;
    unsettle_queries_ = 0;
}

bool SelfCrossPass::Settled(const CWNGDrawing* a) const {
    const std::uint64_t* e = settled_.Find(a);
    return e && *e == epoch_;
}

bool SelfCrossPass::PassOver(const CWNGDrawing* a) {
    if (!Settled(a) && !apart_.Has(a)) return false;
    ++passed_over;
    return true;
}

std::size_t SettledNodesPassedOver() { return passed_over; }

void SelfCrossPass::Settle(const CWNGDrawing* a) {
    if (!settling_) return;
    settled_[a] = epoch_;
    any_settled_ = true;
    asked_.clear();
}

void SelfCrossPass::UnsettleAll() {
    ++epoch_;
    any_settled_ = false;
}

void SelfCrossPass::Unsettle(const CWNGDrawing* x) {
    if (!any_settled_) return;
    const CWNGDrawing* y = x;
    for (int i = 0; i < kSettleReach; ++i) y = RingPrev(y);
    for (int i = 0; i <= 2 * kSettleReach && any_settled_; ++i) {
        UnsettleNear(y);
        y = RingNext(y);
    }
}

void SelfCrossPass::UnsettleRing(const CWNGDrawing* x) {
    if (!any_settled_) return;
    // Each node's few steps on either side are nodes of the ring.
    if (unsettle_queries_ + rings_.Size(x) > UnsettleBudget()) {
        GiveUpSettling();
        return;
    }
    const CWNGDrawing* n = x;
    do {
        UnsettleNear(n);
        n = RingNext(n);
    } while (n != x && any_settled_);
}

void SelfCrossPass::UnsettleCut(const CutPlaces& cut, const CWNGDrawing* u, const CWNGDrawing* v, std::size_t at,
                                const CWNGDrawing* part) {
    // The part cut off held the places lo + 1 to hi of the ring; it now
    // follows the rest of the ring in the order of the nodes, counted from
    // part.  The nodes of the rest that came after it now have it after
    // them too; of its own nodes, those from part to the one at hi now have
    // the ones before part after them.  Nothing else moved in the order.
    // Unsettling just those nodes (their edges did not change) is cheaper
    // than asking the grid near every node of a large part.
    const std::size_t lo = std::min(cut.u, cut.v), hi = std::max(cut.u, cut.v);
    if (at <= lo || at > hi || hi >= cut.size) {
        UnsettleRing(part);
        return;
    }
    const std::size_t rotated = at > lo + 1 ? hi + 1 - at : 0;
    const std::size_t behind = cut.size - 1 - hi;
    if (rotated + behind >= hi - lo) {
        UnsettleRing(part);
        return;
    }
    auto unsettle = [this](const CWNGDrawing* n, std::size_t count) {
        for (; count > 0; --count, n = RingNext(n))
            if (std::uint64_t* e = settled_.Find(n)) *e = 0;
    };
    unsettle(part, rotated);
    // The node at lo is now followed by the one that followed the part.
    unsettle(RingNext(cut.u == lo ? u : v), behind);
}

void SelfCrossPass::UnsettleNear(const CWNGDrawing* y) {
    if (!any_settled_) return;
    if (std::uint64_t* e = settled_.Find(y)) *e = 0;
    UnsettleNear(PointOf(y), PointOf(RingNext(y)));
}

void SelfCrossPass::UnsettleNear(const XY& a, const XY& b) {
    if (!any_settled_) return;
    // Asked already since the last node was settled: every node near it is
    // unsettled still (nodes filed since are new, and not settled).
    for (const auto& [p, q] : asked_)
        if (p.x == a.x && p.y == a.y && q.x == b.x && q.y == b.y) return;
    if (asked_.size() < kAskedKept) asked_.emplace_back(a, b);
    grid_.Query(a, b, near_);
    for (const CWNGDrawing* c : near_)
        if (std::uint64_t* e = settled_.Find(c)) *e = 0;
    if (++unsettle_queries_ > UnsettleBudget()) GiveUpSettling();
}

std::size_t SelfCrossPass::UnsettleBudget() const {
    // A sweep asks the grid once per node; following its changes may cost
    // a third of that more (a sweep that knits a few thousand times among
    // a quarter of a million nodes still settles its nodes for the next).
    return nodes_ / 3 + 256;
}

void SelfCrossPass::GiveUpSettling() {
    UnsettleAll();
    settling_ = false;
}

}  // namespace planar
