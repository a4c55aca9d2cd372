// Crossings of rims of planar figures: crossing nodes, the decision between
// crossing and touching at a shared vertex, re-knitting of rims at their
// crossings and the untangling of self-crossing rims.
#include <cmath>

#include <algorithm>
#include <optional>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <map>
#include <utility>

#include "solid/base/engine_exception.h"
#include "solid/base/engine_messages.h"
#include "solid/planar_boolean/planar_cancel.h"
#include "solid/planar_boolean/planar_chase_memo.h"
#include "solid/planar_boolean/planar_crossing_index.h"
#include "solid/planar/planar_figure_internal.h"
#include "solid/geometry/segment_relations.h"
#include "solid/base/tolerance.h"

using namespace planar;

namespace {

constexpr double kDegenerateEdge = 0.00005;  // MakeCrossingNode skips shorter edges
constexpr double kSerial = 0.0005;           // serial position along an edge
constexpr double kCrossRound = 1e-6;         // crossing points before they are added
constexpr double kDirection = 0.0005;        // direction comparisons at a vertex
constexpr double kSeparation = 0.0005;       // far ends of a shared run
// Nodes a walk along a shared run may add before the sizes of its rings are
// asked for.
constexpr std::size_t kChaseFreeInsertions = 64;
// Sweeps of the self-crossing pass at most (see SetSelfCross).
constexpr int kSelfCrossSweeps = 8;
// Knittings of edges at the same places while the search stays at one node,
// at most.
constexpr int kSameShapeKnits = 3;
// Knittings of one self-crossing pass at most: so many per node the rings
// had or gained, and a few more.
constexpr std::size_t kKnitsPerNode = 4;
constexpr std::size_t kFreeKnits = 256;
// Knittings of the same edges with the same neighbours in one pass, no
// node added since, at most.
constexpr int kSameMeetingKnits = 64;

// Walks along shared runs made by this thread: a crossing test that walked
// one read nodes far from its pair.
thread_local std::uint64_t chase_walks = 0;

constexpr int kFore = CTree::kForward;
constexpr int kBack = CTree::kBackward;

// An edge too short to cut, or one whose length is not a finite number (an
// end not finite, or ends so far apart that the square of the length
// overflows): the segment tests see no direction in it and take it to run
// along every other edge, and the points they would add for that, lying
// beside both edges, cut new pieces that meet again without end.
bool PlanarCrossingsDegenerate(const CWNGDrawing* n) {
    const XY e = XYsubtract(PointOf(RingNext(n)), PointOf(n));
    if (!std::isfinite(e.x * e.x + e.y * e.y)) return true;
    return std::fabs(e.x) < kDegenerateEdge && std::fabs(e.y) < kDegenerateEdge;
}

// The code of the segment test of the edges from s and d with the crossing
// x, put on the figure unit as a node added for it would be, taken as at
// the end of an edge it falls on.  The test calls a crossing within its
// tolerance of an end "at the end", so a crossing it places inside an edge
// lies several units from both ends, unless its answers contradict each
// other: far from the origin the differences of coordinates lose the
// tolerance, and the end of one edge lying exactly on the start of the
// other can be found on the other's line but not the other's start on this
// one's.  A node added there cuts nothing off and leaves the edge beyond it
// to meet the same crossing again, for ever.
unsigned short PlanarCrossingsEnds(const CWNGDrawing* s, const CWNGDrawing* d, const XY& x, unsigned short c) {
    const XY p = XYmarume(x, CWNGDrawing::GetUnit());
    auto at = [&p](const CWNGDrawing* n) { return p.x == PointOf(n).x && p.y == PointOf(n).y; };
    if (!(c & 0x30)) {
        if (at(s))
            c |= 0x10;
        else if (at(RingNext(s)))
            c |= 0x20;
    }
    if (!(c & 0x03)) {
        if (at(d))
            c |= 0x01;
        else if (at(RingNext(d)))
            c |= 0x02;
    }
    return c;
}

// The angle class of direction c at a vertex whose rim leaves along a and
// arrives from the direction b: 0 along a, 0xc0 along b, 0x80 inside the
// counter-clockwise angle from a to b, 0x40 outside it.
//
// A direction that points back against both a and b within the tolerance
// (the short edge of a crossing node near the tip of a spike sharper than
// the tolerance can see) runs along neither: it lies inside the angle or
// outside it, and only the exact angles can tell which.  The correlation
// leaves such a direction without a class, which read as "along a" sent the
// chase along a run that goes the other way.
unsigned short AngleClass(const XY& a, const XY& b, const XY& c) {
    const unsigned short r = XYGetCorrelation(a, b, c, kDirection);
    if ((r & 0xcf) != 0x0f) return static_cast<unsigned short>(r & 0xc0);
    auto turn = [&](const XY& v) {
        const double t = std::atan2(a.x * v.y - a.y * v.x, a.x * v.x + a.y * v.y);
        return t < 0.0 ? t + 6.283185307179586 : t;
    };
    return turn(c) < turn(b) ? 0x80 : 0x40;
}

// The forward and backward directions of a rim at its node v.
void RimDirections(const CWNGDrawing* v, XY* a, XY* b) {
    *a = XYsubtract(PointOf(RingNext(v)), PointOf(v));
    *b = XYsubtract(PointOf(RingPrev(v)), PointOf(v));
}

// Whether p, rounded as a node added to the edge of n would be, falls on
// an end of that edge: such a node would only make an edge of no length,
// which matches nothing.
bool EndOf(const CWNGDrawing* n, const XY& p) {
    const double unit = CWNGDrawing::GetUnit();
    const XY q{marume(p.x, unit), marume(p.y, unit)};
    auto same = [&](const XY& r) { return r.x == q.x && r.y == q.y; };
    return same(PointOf(n)) || same(PointOf(RingNext(n)));
}

bool InRing(const CWNGDrawing* start, const CWNGDrawing* wanted) {
    const CWNGDrawing* n = start;
    do {
        if (n == wanted) return true;
        n = RingNext(n);
    } while (n != start);
    return false;
}

// The first polygon from poly on (sisters forward, not past the last child
// of the parent) that has nodes; null when none has.
CWNGDrawing* PolygonWithNodesFrom(CWNGDrawing* poly, const CWNGDrawing* owner) {
    const CWNGDrawing* last = owner->getChldDraw()->getBackDraw();
    for (CWNGDrawing* p = poly;; p = p->getForeDraw()) {
        if (p->getChld()) return p;
        if (p == last) return nullptr;
    }
}

// The first node of that polygon.
CWNGDrawing* FirstNodeFrom(CWNGDrawing* poly, const CWNGDrawing* owner) {
    CWNGDrawing* p = PolygonWithNodesFrom(poly, owner);
    return p ? p->getChldDraw() : nullptr;
}

// The polygon whose ring holds n: during a pass its parent link may lag.
CWNGDrawing* PolygonOf(const CWNGDrawing* n, const SelfCrossPass* pass) {
    return pass ? pass->PolygonOf(n) : n->getPrntDraw();
}

// The node after n (of polygon poly) in the sequence of all nodes of
// owner's polygons, and its polygon in *next_poly; null after the very
// last one.
CWNGDrawing* NodeAfterIn(const CWNGDrawing* n, const CWNGDrawing* poly, const CWNGDrawing* owner,
                         const CWNGDrawing** next_poly) {
    *next_poly = poly;
    if (RingNext(n) != poly->getChldDraw()) return RingNext(n);
    if (poly == owner->getChldDraw()->getBackDraw()) return nullptr;
    CWNGDrawing* next = PolygonWithNodesFrom(poly->getForeDraw(), owner);
    *next_poly = next;
    return next ? next->getChldDraw() : nullptr;
}

CWNGDrawing* NodeAfter(const CWNGDrawing* n, const CWNGDrawing* owner, const SelfCrossPass* pass) {
    const CWNGDrawing* next_poly = nullptr;
    return NodeAfterIn(n, PolygonOf(n, pass), owner, &next_poly);
}

// The rims below a figure in the order MakeCrossingNode visits them.
void CollectRims(CWNGDrawing* d, std::vector<CWNGDrawing*>& out) {
    const unsigned short k = d->getFoundation();
    if (IsRim(k)) {
        if (d->getChld()) out.push_back(d);
    } else if (IsCollection(k)) {
        for (CWNGDrawing* c : Children(d)) CollectRims(c, out);
    }
}

std::size_t EdgeCount(const std::vector<CWNGDrawing*>& rims) {
    std::size_t n = 0;
    for (const CWNGDrawing* r : rims) n += static_cast<std::size_t>(Count(r));
    return n;
}

bool Within(const CWNGDrawing* d, const CWNGDrawing* root) {
    for (; d; d = d->getPrntDraw())
        if (d == root) return true;
    return false;
}

// Below this many pairs of edges the passes walk all pairs.
constexpr std::size_t kIndexedPairs = 1024;

// MakeCrossingNode of two figures that hold rims, asking the other's edges
// only near each edge of this one: the same calls in the same order as the
// walk over all pairs, less those between edges too far apart to meet.  A
// figure of few edges walks the other's rings as they are for each edge
// (nodes inserted on the way come in turn); others ask an index of them.
void IndexedCrossingNodes(const std::vector<CWNGDrawing*>& mine, const std::vector<CWNGDrawing*>& theirs) {
    std::optional<RimIndex> index;
    if (EdgeCount(mine) > kFewEdges) {
        std::vector<CWNGDrawing*> all = mine;
        all.insert(all.end(), theirs.begin(), theirs.end());
        index.emplace(theirs, BoundsOf(all));
    }
    const double margin = SearchMargin();
    // The nodes of theirs whose edges lie near the edge of n, in order.
    auto walk = [&](CWNGDrawing* n) {
        const EdgeNearTest near_n(PointOf(n), PointOf(RingNext(n)), EdgeBox(n, margin), margin);
        for (CWNGDrawing* other : theirs) {
            CWNGDrawing* other_first = RingFirst(other);
            if (!other_first) continue;
            const bool open = other->getFoundation() == WNGKind::kPolyline;
            CWNGDrawing* m = other_first;
            do {
                if (open && RingNext(m) == other_first) break;  // the end starts no edge
                const XY a = PointOf(m), b = PointOf(RingNext(m));
                if (near_n(a, b)) m->MakeCrossingNode(n);
                m = RingNext(m);
            } while (m != other_first);
        }
    };
    for (CWNGDrawing* rim : mine) {
        CWNGDrawing* first = rim->getChldDraw();
        CWNGDrawing* last = first->getBackDraw();
        const bool polyline = rim->getFoundation() == WNGKind::kPolyline;
        CWNGDrawing* n = first;
        do {
            if (polyline && n == last) break;
            BooleanCancelWatch::Poll();
            if (!PlanarCrossingsDegenerate(n)) {
                if (index) {
                    index->Collect(n);
                    while (CWNGDrawing* m = index->NextCandidate()) m->MakeCrossingNode(n);
                } else {
                    walk(n);
                }
            }
            n = RingNext(n);
        } while (n != first);
    }
}

// One walk along a shared run and the memo of the pass it is made in.  At
// a remembered step the walk goes on where the memo says, or ends with the
// memo's answer.  With the memo checked (tests) the walk goes on walking,
// and where it comes (or how it ends) is compared with the memo's word;
// it must have added no node meanwhile.
class ChaseWalk {
public:
    enum Next { kWalk, kMoved, kEnds };

    ChaseWalk(const CWNGDrawing* s, const CWNGDrawing* d, int dir_s, int dir_d, unsigned short code)
        : memo_(ChaseMemo::Active()), code_(code) {
        if (memo_ && !memo_->Begin(s, d, dir_s, dir_d)) memo_ = nullptr;
    }
    ~ChaseWalk() {
        if (memo_) memo_->Abandon();
        if (expected_) chase_memo_detail::CountMismatch();  // refused before the memo's word was met
    }
    ChaseWalk(const ChaseWalk&) = delete;
    ChaseWalk& operator=(const ChaseWalk&) = delete;

    // The walk stands at s and d, far ends matched.
    Next At(CWNGDrawing*& s, CWNGDrawing*& d, const CWNGDrawing* s0, const CWNGDrawing* d0, unsigned short& current,
            std::size_t inserted) {
        if (!memo_) return kWalk;
        if (expected_ && !expected_->ends && --expected_->steps == 0) {
            if (s != expected_->s || d != expected_->d || current != expected_->current ||
                inserted != expected_->inserted)
                chase_memo_detail::CountMismatch();
            expected_.reset();
        }
        const std::optional<ChaseMemo::Found> f = memo_->At(s, d, s0, d0);
        if (!f) return kWalk;
        chase_memo_detail::CountAnswer();
        if (chase_memo_detail::Checking()) {
            if (!expected_)
                expected_ = Expected{f->ends, f->parted ? f->angle : code_, f->s, f->d, f->current, f->skipped, inserted};
            return kWalk;
        }
        if (f->ends) {
            result_ = f->parted ? f->angle : code_;
            return kEnds;
        }
        s = f->s;
        d = f->d;
        current = f->current;
        return kMoved;
    }
    unsigned short Result() const { return result_; }
    void Stepped(unsigned short k) {
        if (memo_) memo_->Stepped(k);
    }
    unsigned short Parted(unsigned short k, const CWNGDrawing* s1, const CWNGDrawing* d1, std::size_t inserted) {
        if (memo_) memo_->Parted(k, s1, d1);
        return Checked(k, true, inserted);
    }
    unsigned short Met(const CWNGDrawing* s1, const CWNGDrawing* d1, std::size_t inserted) {
        if (memo_) memo_->Met(s1, d1);
        return Checked(code_, true, inserted);
    }
    unsigned short Returned(unsigned short current, const CWNGDrawing* s1, const CWNGDrawing* d1, std::size_t inserted) {
        if (memo_) memo_->Returned(s1, d1);
        return Checked(current, false, inserted);
    }

private:
    struct Expected {
        bool ends;
        unsigned short result;
        CWNGDrawing* s;
        CWNGDrawing* d;
        unsigned short current;
        std::size_t steps;
        std::size_t inserted;
    };
    // The walk ends with result (where the rims part or meet, or not).
    unsigned short Checked(unsigned short result, bool ends, std::size_t inserted) {
        if (expected_) {
            if (!expected_->ends || !ends || expected_->result != result || expected_->inserted != inserted)
                chase_memo_detail::CountMismatch();
            expected_.reset();
        }
        return result;
    }

    ChaseMemo* memo_;
    unsigned short code_;
    unsigned short result_ = 0;
    std::optional<Expected> expected_;
};

// Re-knits the rims of s and d at their crossing (RimsAreCrossing with one
// argument).  With a pass the ring order and zero edges come from it.  When
// *watched leaves the polygon of s (it went into the part split off, which
// may be deleted) *watched becomes null.  With refuse the crossing is
// looked for (nodes may be added at it) but not knitted.  The polygons of
// s and d before a knitting go to *ps_out and *pd_out (looking for the
// crossing only adds nodes, which leaves every node in its polygon).
int Knit(CWNGDrawing* s, CWNGDrawing* d, SelfCrossPass* pass, CWNGDrawing** watched, bool refuse = false,
         CWNGDrawing** ps_out = nullptr, CWNGDrawing** pd_out = nullptr) {
    CWNGDrawing* xs = nullptr;
    CWNGDrawing* xd = nullptr;
    if (!s->RimsAreCrossing(d, &xs, &xd) || !xs || !xd || refuse) return 0;
    CWNGDrawing* ps = PolygonOf(s, pass);
    CWNGDrawing* pd = PolygonOf(d, pass);
    if (ps_out) *ps_out = ps;
    if (pd_out) *pd_out = pd;
    const bool same = ps == pd;
    const bool backward = xs == s;
    if (pass) {
        pass->Knit(xs, xd, backward, ps, pd, watched);
        return 1;
    }
    if (!same && ps && pd) {
        ps->Fusion(pd);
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
    if (same && ps) {
        // The ring split in two: the part without the polygon's first node
        // becomes a polygon of its own, directly after this one.
        CWNGDrawing* part = InRing(xs, ps->getChldDraw()) ? xd : xs;
        // CreateNewPolygon(part) on the polygon after ps, walking the part
        // once: the new polygon has no children and is not in part's ring.
        CWNGDrawing* after = ps->getForeDraw();
        CWNGDrawing* added = after->NewObject(WNGKind::kPolygon);
        after->SetAsSister(added);
        added->AdoptRing(part);
        if (watched && *watched && (*watched)->getPrntDraw() == added) *watched = nullptr;
        if (!added->DeleteZeroRim(nullptr)) delete added;
    }
    return 1;
}

// The self-crossing pass after a was re-knitted with b (pa and pb their
// polygons before): the start node for the next search, null at the end.
CWNGDrawing* AfterKnit(CWNGDrawing* owner, CWNGDrawing* a, CWNGDrawing* pa, CWNGDrawing* pb, SelfCrossPass* pass) {
    // A pass keeps emptied polygons to the end, when they go with the others
    // flagged 2.
    if (pb != pa && pb->getFlag() == 2 && !pass) delete pb;
    if (!a || PolygonOf(a, pass) != pa) a = pa->getChldDraw();
    a = pass ? pass->DeleteZeroRim(pa, a) : pa->DeleteZeroRim(a);
    if (!a) {
        pa->setFlag(2);
        a = pa == owner->getChldDraw()->getBackDraw() ? nullptr : FirstNodeFrom(pa->getForeDraw(), owner);
    }
    return a;
}

// Counts the nodes added to rings while it exists.
struct AddedNodes : InsertionWatch {
    void Inserted(CWNGDrawing*) override { ++count; }
    std::size_t count = 0;
};

// Everything a sweep of the self-crossing pass reads of the figure below
// owner: per child its kind, flag and the ring from its first node; per node
// its point, marks and information.  A sweep that ends on the image it
// started from would repeat itself.  The image is written over the one in
// image (so that only one is kept); the result tells whether it was the
// same.
bool SweepImage(const CWNGDrawing* owner, std::vector<std::uint64_t>& image) {
    std::size_t at = 0;
    bool same = true;
    auto put = [&](std::uint64_t w) {
        if (at < image.size()) {
            if (image[at] != w) {
                same = false;
                image[at] = w;
            }
        } else {
            same = false;
            image.push_back(w);
        }
        ++at;
    };
    auto bits = [](double v) {
        std::uint64_t u = 0;
        std::memcpy(&u, &v, sizeof u);
        return u;
    };
    auto word = [](const void* p) { return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p)); };
    auto marks = [](const CWNGDrawing* n) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(n->getFlag())) << 32) |
               (static_cast<std::uint64_t>(static_cast<std::uint16_t>(n->GetFlgP())) << 16) |
               static_cast<std::uint16_t>(n->getWork());
    };
    wng_walk::ForEachChild<CWNGDrawing>(owner, [&](const CWNGDrawing* p) {
        const CWNGDrawing* first = p->getFoundation() == WNGKind::kPolygon ? RingFirst(p) : nullptr;
        // Emptied polygons (flag 2) are passed over by the sweeps and go at
        // the end: one more of them changes nothing.
        if (!first && p->getFlag() == 2) return;
        put((static_cast<std::uint64_t>(p->getFoundation()) << 32) | static_cast<std::uint32_t>(p->getFlag()));
        if (!first) return;
        const CWNGDrawing* n = first;
        do {
            put(bits(n->GetX()));
            put(bits(n->GetY()));
            put(marks(n));
            put(bits(n->getValue()));
            if (const CWNGDrawing* info = InformationOf(n)) {
                put(word(info->GetOriginalEdgeOfInformation()));
                put(word(info->GetFrontFaceOfInformation()));
                put(word(info->GetRearFaceOfInformation()));
                put(marks(info));
            } else {
                put(0);
            }
            n = RingNext(n);
        } while (n != first);
        put(~std::uint64_t{0});  // the end of a ring
    });
    if (at != image.size()) {
        same = false;
        image.resize(at);
    }
    return same;
}

bool AllPolygons(const CWNGDrawing* owner) {
    for (const CWNGDrawing* c : Children(owner))
        if (c->getFoundation() != WNGKind::kPolygon) return false;
    return true;
}

}  // namespace

unsigned short CWNGDrawing::GetCross(CWNGDrawing* d, XY* x) {
    return XYgetCrossXY(PointOf(this), PointOf(RingNext(this)), PointOf(d), PointOf(RingNext(d)), x);
}

unsigned short CWNGDrawing::GetPosition(CWNGDrawing* d) {
    return XYGetSerialPosition(PointOf(this), PointOf(RingNext(this)), PointOf(d), kSerial);
}

void CWNGDrawing::MakeCrossingNode(CWNGDrawing* other) {
    if (!other) return;
    const unsigned short k = getFoundation();
    const unsigned short ko = other->getFoundation();
    if (!PlainSearch() && (IsRim(k) || IsCollection(k)) && (IsRim(ko) || IsCollection(ko)) && !Within(this, other) &&
        !Within(other, this)) {
        std::vector<CWNGDrawing*> mine, theirs;
        CollectRims(this, mine);
        CollectRims(other, theirs);
        if (EdgeCount(mine) * EdgeCount(theirs) > kIndexedPairs) {
            IndexedCrossingNodes(mine, theirs);
            return;
        }
    }
    if (k == WNGKind::kPolyline || k == WNGKind::kPolygon) {
        CWNGDrawing* first = getChldDraw();
        if (!first) return;
        CWNGDrawing* last = first->getBackDraw();
        // Nodes inserted on the way are visited in turn.
        CWNGDrawing* n = first;
        do {
            if (k == WNGKind::kPolyline && n == last) break;
            BooleanCancelWatch::Poll();
            n->MakeCrossingNode(other);
            n = RingNext(n);
        } while (n != first);
        return;
    }
    if (IsCollection(k)) {
        for (CWNGDrawing* c : Children(this)) c->MakeCrossingNode(other);
        return;
    }
    if (k != WNGKind::kPoint || PlanarCrossingsDegenerate(this)) return;
    if (other->getFoundation() != WNGKind::kPoint) {
        other->MakeCrossingNode(this);
        return;
    }
    CWNGDrawing* d = other;
    if (PlanarCrossingsDegenerate(d)) return;
    // Edges whose boxes lie further apart than the segment tests reach: the
    // test below would leave them as they are.
    if (!PlainSearch() && !EdgeBoxesMeet(this, d, SearchMargin())) return;
    XY x{0.0, 0.0};
    unsigned short c = GetCross(d, &x);
    if (c & 0xc4) return;
    if (c & 0x08) {
        CWNGDrawing* s2 = RingNext(this);
        CWNGDrawing* d2 = RingNext(d);
        const XY sp = getXY(), s2p = PointOf(s2), dp = PointOf(d), d2p = PointOf(d2);
        if (GetPosition(d) == XYSerialInside) {
            CWNGDrawing* n1 = AddNode(dp);
            if (n1->GetPosition(d2) == XYSerialInside) n1->AddNode(d2p);
        }
        if (GetPosition(d2) == XYSerialInside) AddNode(d2p);
        if (d->GetPosition(this) == XYSerialInside) {
            CWNGDrawing* m1 = d->AddNode(sp);
            if (m1->GetPosition(s2) == XYSerialInside) m1->AddNode(s2p);
        }
        if (d->GetPosition(s2) == XYSerialInside) d->AddNode(s2p);
        return;
    }
    c = PlanarCrossingsEnds(this, d, x, c);
    if (!(c & 0x0f)) d->AddNode(x);
    if (!(c & 0xf0)) AddNode(x);
}

int CWNGDrawing::RimsAreCrossing(CWNGDrawing* d, CWNGDrawing** xs, CWNGDrawing** xd) {
    if (xs) *xs = nullptr;
    if (xd) *xd = nullptr;
    if (!d) return 0;
    XY x{0.0, 0.0};
    unsigned short c = GetCross(d, &x);
    x = XYmarume(x, kCrossRound);
    if (c & (0x80 | 0x44 | 0x08)) return 0;
    c = PlanarCrossingsEnds(this, d, x, c);
    int at_s = kFore;
    if (c & 0x10)
        at_s = kBack;
    else if (!(c & 0x20))
        AddNode(x);
    int at_d = kFore;
    if (c & 0x01)
        at_d = kBack;
    else if (!(c & 0x02))
        d->AddNode(x);
    CWNGDrawing* cs = at_s == kFore ? RingNext(this) : this;
    CWNGDrawing* cd = at_d == kFore ? RingNext(d) : d;
    if (c != 0 && !TraceRim(d, static_cast<unsigned char>(at_s), static_cast<unsigned char>(at_d))) return 0;
    if (xs) *xs = cs;
    if (xd) *xd = cd;
    return 1;
}

int CWNGDrawing::RimsAreCrossing(CWNGDrawing* d) { return Knit(this, d, nullptr, nullptr); }

void CWNGDrawing::makeCrossingXY(int dir, int at, XY* out) {
    if (!out) return;
    const CWNGDrawing* v = at == kFore ? RingNext(this) : this;
    if (dir == kFore) {
        *out = XYsubtract(PointOf(RingNext(v)), PointOf(v));
    } else if (dir == kBack) {
        *out = XYsubtract(PointOf(RingPrev(v)), PointOf(v));
    } else if (dir == 0 && at == kFore) {
        *out = XYsubtract(PointOf(RingNext(this)), getXY());
    } else if (dir == 0 && at == kBack) {
        *out = XYsubtract(getXY(), PointOf(RingNext(this)));
    } else {
        *out = XY{0.0, 0.0};
    }
}

int CWNGDrawing::TraceRim(CWNGDrawing* d, unsigned char at_s, unsigned char at_d) {
    if (!d) return 0;
    auto step = [](CWNGDrawing* n, int at) { return at == kFore ? RingNext(n) : (at == kBack ? RingPrev(n) : n); };
    CWNGDrawing* ns = step(this, at_s);
    CWNGDrawing* nd = step(d, at_d);
    const int back_d = at_d == kFore ? kBack : (at_d == kBack ? kFore : 0);
    XY a{0.0, 0.0}, b{0.0, 0.0};
    makeCrossingXY(kFore, at_s, &a);
    makeCrossingXY(kBack, at_s, &b);
    if (XYGetCorrelation(a, b, kDirection) == 0) return 0;

    // The class of one direction of d's rim; a direction along s's rim is
    // followed to where the rims part.  -1: they run in opposite senses.
    auto classify = [&](CWNGDrawing* dn, int dir_d, const XY& c) -> int {
        unsigned short k = AngleClass(a, b, c);
        if (k != 0 && k != 0xc0) return k;
        const int dir = k == 0 ? kFore : kBack;
        CWNGDrawing* sn = dir == at_s ? ns : this;
        const unsigned short r = sn->ChaseRimOnSameRim(dn, static_cast<unsigned char>(dir),
                                                       static_cast<unsigned char>(dir_d), k);
        if (dir != dir_d) return -1;
        if (r == k) return -2;
        return r;
    };
    XY c1{0.0, 0.0};
    nd->makeCrossingXY(0, at_d, &c1);
    const int k1 = classify(nd, at_d, c1);
    if (k1 == -1) return 1;
    if (k1 == -2) return 0;
    XY c2{0.0, 0.0};
    d->makeCrossingXY(0, back_d, &c2);
    const int k2 = classify(d, back_d, c2);
    if (k2 == -1) return 1;
    if (k2 == -2) return 0;
    return k1 != k2 ? 1 : 0;
}

unsigned short CWNGDrawing::ChaseRimOnSameRim(CWNGDrawing* d, unsigned char dir_s, unsigned char dir_d,
                                              unsigned short code) {
    if (!d) return code;
    ++chase_walks;
    CWNGDrawing* s = this;
    CWNGDrawing* s0 = nullptr;
    CWNGDrawing* d0 = nullptr;
    unsigned short current = code;
    // Along a shared run each node of the two rings is matched on the other
    // at most once, so a walk adds no more nodes than the rings had.  A rim
    // that runs along itself and doubles back there (rims of one figure that
    // overlap, which the booleans do not expect) can instead feed the walk
    // the very nodes it adds, one more each step, for ever: past twice what
    // the rings can need the run cannot be settled and the operation is
    // refused.
    std::size_t inserted = 0;
    std::size_t most = kChaseFreeInsertions;
    auto count_insertion = [&]() {
        if (++inserted <= most) return;
        const std::size_t nodes = InsertionWatch::RingNodesOf(s, d);
        const std::size_t before = nodes > inserted ? nodes - inserted : 0;  // at the start of the walk
        most = std::max(most, 2 * before + kChaseFreeInsertions);
        if (inserted > most) SOLID_RAISE(SolidText::kRimsOverlapItself);
    };
    // Within a self-crossing pass the steps walked before, nothing changed
    // near them since, are gone on from without walking (see ChaseMemo).
    ChaseWalk memo(this, d, dir_s, dir_d, code);
    for (;;) {
        BooleanCancelWatch::Poll();
        const CWNGDrawing* vs = dir_s == kFore ? s : RingNext(s);
        const XY fs = (dir_s == kFore ? RingNext(s) : s)->getXY();
        const XY fd = (dir_d == kFore ? RingNext(d) : d)->getXY();
        if (XYGetAbsolute(XYsubtract(fs, fd)) > kSeparation) {
            const XY u = XYGetUnitXY(XYsubtract(fs, PointOf(vs)));
            const short side = getSign(XYGetInnerProduct(XYsubtract(fd, fs), u), 1e-6);
            // A far end that lies back behind the vertex, past the tip of
            // a sliver narrower than the tolerance, is not on the other
            // edge: splitting that edge there would fold it, and a walk
            // round the sliver would fold it again at every turn.
            const CWNGDrawing* vd = dir_d == kFore ? d : RingNext(d);
            const bool ahead_s = getSign(XYGetInnerProduct(XYsubtract(fd, PointOf(vs)), u), 1e-6) == 1;
            const bool ahead_d =
                getSign(XYGetInnerProduct(XYsubtract(fs, PointOf(vd)), XYGetUnitXY(XYsubtract(fd, PointOf(vd)))), 1e-6) == 1;
            if (side == 1 && ahead_d && !EndOf(d, fs)) {
                CWNGDrawing* added = d->AddNode(fs);
                count_insertion();
                if (dir_d == kBack) d = added;
            } else if (side == -1 && ahead_s && !EndOf(s, fd)) {
                CWNGDrawing* added = s->AddNode(fd);
                count_insertion();
                if (dir_s == kBack) s = added;
            }
        }
        // The starting nodes are those of the first run after its far ends
        // were matched, so that a node inserted there does not look like a
        // walk back to the start.
        if (!s0) {
            s0 = s;
            d0 = d;
        }
        switch (memo.At(s, d, s0, d0, current, inserted)) {
        case ChaseWalk::kEnds: return memo.Result();
        case ChaseWalk::kMoved: continue;
        case ChaseWalk::kWalk: break;
        }
        CWNGDrawing* s1 = s->getNextDraw(dir_s);
        CWNGDrawing* d1 = d->getNextDraw(dir_d);
        if (s1 == s0 || d1 == d0) return memo.Returned(current, s1, d1, inserted);
        if (s1 == d1) return memo.Met(s1, d1, inserted);
        CWNGDrawing* v = dir_s == kFore ? s1 : RingNext(s1);
        XY a{0.0, 0.0}, b{0.0, 0.0}, c{0.0, 0.0};
        RimDirections(v, &a, &b);
        d1->makeCrossingXY(0, dir_d, &c);
        const unsigned short k = AngleClass(a, b, c);
        if (k != 0 && k != 0xc0) return memo.Parted(k, s1, d1, inserted);
        memo.Stepped(k);
        s = s1;
        d = d1;
        current = k;
    }
}

void CWNGDrawing::SetSelfCross() {
    if (!getChld()) return;
    // The nodes of all polygons are taken in sequence; each node's edge is
    // tried against the edges of the nodes after it, and after a crossing
    // the search starts again from the node's (cleaned) ring.
    std::size_t nodes = 0;
    for (const CWNGDrawing* p : Children(this)) nodes += static_cast<std::size_t>(Count(p));
    AddedNodes added;  // before the pass: watches end in the reverse order
    std::unique_ptr<SelfCrossPass> pass;
    if (!PlainSearch() && AllPolygons(this) && nodes * nodes > 2 * kIndexedPairs)
        pass = std::make_unique<SelfCrossPass>(this);
    // Rims that run along each other there and back can be re-knitted at
    // one vertex for ever, each knitting undoing the one before: a pair of
    // edges met a third time, with the same neighbours, while the search
    // stays at the same node and no node was added is not knitted again
    // (a ring split at a vertex may rightly be joined there once).  Where such rims also gain nodes along their shared run at
    // each knitting (rims of one figure that overlap, which the booleans do
    // not expect) the ring could grow without end: the search leaves a node
    // once more nodes were added while it stayed there than its edge could
    // meet crossings, and knitting stops once more nodes were added than
    // pairs of the original edges could cross.
    using Meeting = std::array<const CWNGDrawing*, 6>;
    std::map<Meeting, int> knitted;
    // A few slivers narrower than the tolerance can instead be re-knitted
    // for ever on nodes added anew each time, at the same places: the same
    // places met again and again while the search stays at one node are not
    // knitted once more.
    using Shape = std::array<double, 12>;
    std::map<Shape, int> shapes;
    auto shape_of = [](const CWNGDrawing* a, const CWNGDrawing* b) {
        Shape s{};
        std::size_t i = 0;
        for (const CWNGDrawing* n : {a, static_cast<const CWNGDrawing*>(RingNext(a)), static_cast<const CWNGDrawing*>(RingPrev(a)), b,
                                     static_cast<const CWNGDrawing*>(RingNext(b)), static_cast<const CWNGDrawing*>(RingPrev(b))}) {
            s[i++] = n->GetX();
            s[i++] = n->GetY();
        }
        return s;
    };
    std::size_t knitted_at = 0;
    auto meeting = [](const CWNGDrawing* a, const CWNGDrawing* b) {
        return Meeting{a, RingNext(a), RingPrev(a), b, RingNext(b), RingPrev(b)};
    };
    const std::size_t at_one_node = 4 * nodes + 64;
    const std::size_t in_all = nodes * nodes + 64 * nodes + 4096;
    std::size_t before_node = 0;  // nodes added before the search came to the node
    std::size_t knits = 0;
    bool held_back = false;  // a knitting was refused since the search came to the node
    // Every knitting of the pass since a node was last added, by meeting.
    std::map<Meeting, int> cycle;
    std::size_t cycle_at = 0;
    auto knit = [&](CWNGDrawing*& a, CWNGDrawing* b) {
        if (b == RingNext(a) || b == RingPrev(a)) return false;
        if (added.count != knitted_at) knitted.clear();  // node addresses may be in use again
        const Meeting met = meeting(a, b);
        const auto seen = knitted.find(met);
        const Shape shape = shape_of(a, b);
        const auto shaped = shapes.find(shape);
        const bool again = (seen != knitted.end() && seen->second >= 2) ||
                           (shaped != shapes.end() && shaped->second >= kSameShapeKnits);
        if (again) held_back = true;
        if (added.count - before_node > at_one_node || added.count > in_all) {
            held_back = true;
            return false;
        }
        // Rims knit about once at each vertex where they meet; rims of one
        // figure that run along each other there and back can instead be
        // knitted round and round, at node after node and adding none,
        // each knitting undoing an earlier one, for ever.  Past a few
        // knittings per node the figure is refused.
        if (knits >= kKnitsPerNode * (nodes + added.count) + kFreeKnits) SOLID_RAISE(SolidText::kRimsOverlapItself);
        CWNGDrawing* pa = nullptr;
        CWNGDrawing* pb = nullptr;
        CWNGDrawing* watched = a;
        if (!Knit(a, b, pass.get(), &watched, again, &pa, &pb)) return false;
        ++knits;
        // The same knitting, of the same edges between the same neighbours,
        // made again and again at nodes that take turns: the pass goes
        // round a cycle of knittings (seen in such rims only), refused
        // without waiting for the bound above.
        if (added.count != cycle_at) {
            cycle.clear();
            cycle_at = added.count;
        }
        if (++cycle[met] > kSameMeetingKnits) SOLID_RAISE(SolidText::kRimsOverlapItself);
        CWNGDrawing* next = AfterKnit(this, watched, pa, pb, pass.get());
        if (next == a) {
            if (added.count != knitted_at) knitted.clear();
            ++knitted[met];
            knitted_at = added.count;
            ++shapes[shape];
        } else {
            knitted.clear();
            shapes.clear();
        }
        a = next;
        return true;
    };
    // One sweep takes each node in turn against the nodes after it.  A
    // knitting re-links rings, so that a pair of edges can come to stand in
    // the order of the nodes already passed and is never met (two long
    // outlines running close beside each other lost hundreds of crossings
    // that way and came out as one ring of union and intersection): sweeps
    // are made until one knits nothing, but never more than a few.
    const bool every_pair = PlainSearch();
    const double margin = SearchMargin();
    // Without a pass: the nodes in the order of the sweeps with the boxes
    // of their edges, made again once a knitting or an added node changed
    // the rings, so that the walk over the nodes after a asks their boxes
    // in one array instead of reading the rings.  Where a crossing test
    // adds a node the walk goes on over the rings themselves.
    struct SequenceNode {
        CWNGDrawing* node;
        Box box;
    };
    std::vector<SequenceNode> sequence;
    NodeMap<std::size_t> sequence_place;
    std::size_t sequence_knits = ~std::size_t{0}, sequence_added = ~std::size_t{0};
    auto sequence_valid = [&]() { return sequence_knits == knits && sequence_added == added.count; };
    auto make_sequence = [&]() {
        sequence.clear();
        sequence_place.Clear();
        for (CWNGDrawing* n = FirstNodeFrom(getChldDraw(), this); n; n = NodeAfter(n, this, nullptr)) {
            sequence_place[n] = sequence.size();
            sequence.push_back(SequenceNode{n, EdgeBox(n, 0.0)});
        }
        sequence_knits = knits;
        sequence_added = added.count;
    };
    // The plain walk over the nodes from b on; true when a was knitted.
    auto walk_rings = [&](CWNGDrawing*& a, CWNGDrawing* b) {
        for (; b; b = NodeAfter(b, this, nullptr)) {
            if (!every_pair && !EdgeBoxesMeet(a, b, margin)) continue;
            if (knit(a, b)) return true;
        }
        return false;
    };
    auto sweep = [&]() {
        const std::size_t knits_before = knits;
        knitted.clear();
        shapes.clear();
        before_node = added.count;
        CWNGDrawing* a = FirstNodeFrom(getChldDraw(), this);
        held_back = false;
        if (pass) pass->StartSweep();
        // The polygon of a, when the sweep came to a from the node before it
        // and the pass saw no change since.
        const CWNGDrawing* known = nullptr;
        std::uint64_t known_at = 0;
        while (a) {
            BooleanCancelWatch::Poll();
            const CWNGDrawing* poly = known && pass->Changes() == known_at ? known : PolygonOf(a, pass.get());
            known = nullptr;
            const CWNGDrawing* after_poly = nullptr;
            CWNGDrawing* after = NodeAfterIn(a, poly, this, &after_poly);
            if (!after) break;  // a is the very last node
            // The node after a stays the same while the pass sees no change.
            const std::uint64_t changes_before = pass ? pass->Changes() : 0;
            bool restart = false;
            if (pass && pass->PassOver(a)) {
                // Its search would find nothing to knit, as last time.
            } else if (pass) {
                const std::uint64_t changes = pass->Changes();
                const std::uint64_t walks = chase_walks;
                pass->Collect(a);
                while (CWNGDrawing* b = pass->NextCandidate()) {
                    if (knit(a, b)) {
                        restart = true;
                        break;
                    }
                }
                // Settled when the search changed nothing, walked no shared
                // run and had no knitting refused since it came to a.
                if (!restart && !held_back && pass->Changes() == changes && chase_walks == walks) pass->Settle(a);
            } else {
                // Pairs of edges too far apart to meet are passed over, as
                // the indexed search does (PlainSearch walks every pair).
                const std::size_t* at = nullptr;
                if (!every_pair) {
                    if (!sequence_valid()) make_sequence();
                    at = sequence_place.Find(a);
                }
                if (at) {
                    const Box from = EdgeBox(a, margin);
                    for (std::size_t i = *at + 1; i < sequence.size(); ++i) {
                        if (!Meet(from, sequence[i].box)) continue;
                        CWNGDrawing* b = sequence[i].node;
                        if (knit(a, b)) {
                            restart = true;
                            break;
                        }
                        if (!sequence_valid()) {
                            restart = walk_rings(a, NodeAfter(b, this, nullptr));
                            break;
                        }
                    }
                } else {
                    restart = walk_rings(a, NodeAfter(a, this, nullptr));
                }
            }
            if (restart) continue;
            knitted.clear();
            shapes.clear();
            before_node = added.count;
            held_back = false;
            if (pass && pass->Changes() == changes_before) {
                a = after;
                known = after_poly;
                known_at = changes_before;
            } else {
                a = NodeAfter(a, this, pass.get());
            }
        }
        return knits != knits_before;
    };
    // A sweep can knit and undo the same thing each time (a crossing test
    // adds a node near a vertex, a later knitting there drops it again):
    // once a sweep ends on the figure it started from, the sweeps left would
    // each do the same, and are not made.
    std::vector<std::uint64_t> image;
    for (int n = 0; n < kSelfCrossSweeps; ++n) {
        const std::size_t added_before = added.count;
        if (!sweep()) break;
        if (n + 1 == kSelfCrossSweeps) break;
        const bool same = SweepImage(this, image);
        const std::size_t each = added.count - added_before;
        const std::size_t left = static_cast<std::size_t>(kSelfCrossSweeps - n - 1);
        // The same sweep again must not come to the bound on added nodes.
        if (n > 0 && same && added.count + left * each <= in_all) break;
    }
    pass.reset();
    for (CWNGDrawing* p : Children(this))
        if (p->getFoundation() == WNGKind::kPolygon && p->getFlag() == 2) delete p;
    SetDirection();
}

void CWNGDrawing::CheckNecessity() {
    if (getFoundation() != WNGKind::kAnnulus || !getChld()) return;
    InitializeFlag(WNGKind::kPoint, 5);
    const std::vector<CWNGDrawing*> rims = Children(this);
    for (CWNGDrawing* r : rims) r->setFlag(2);
    CWNGDrawing* outer = rims.front();
    outer->setFlag(4);
    for (std::size_t i = 1; i < rims.size(); ++i) {
        CWNGDrawing* h = rims[i];
        if (h->GetDirection() != -1) continue;
        h->InitializeFlag(WNGKind::kPoint, 6);
        if (outer->CheckPolygonPosition(*h, 6) != 1) continue;
        h->setFlag(4);
        for (CWNGDrawing* h2 : rims) {
            if (h2 == h || h2 == outer || h2->GetDirection() != -1 || h2->getFlag() == 4) continue;
            if (h2->HaveCorrelationTo(*h) && h2->CheckPolygonPosition(*h, 6) == 1) {
                h->setFlag(2);
                break;
            }
        }
    }
}

void CWNGDrawing::UntieTangledPolygon() {
    if (!getChld()) return;
    const unsigned short k = getFoundation();
    if (k == WNGKind::kAnnulus) {
        SetSelfCross();
        CWNGDrawing* outer = GetMaximumPolygon(1);
        if (!outer) return;
        ChangeElder(outer);
        CheckNecessity();
        for (CWNGDrawing* p : Children(this))
            if (p->getFlag() == 2) delete p;
        return;
    }
    if (k != WNGKind::kFigureGroup) return;
    CWNGDrawing* D = getChldDraw();
    D->SetSelfCross();
    auto members_after = [&]() {
        std::vector<CWNGDrawing*> out = Children(this);
        out.erase(out.begin());
        return out;
    };
    while (CWNGDrawing* P = D->GetMaximumPolygon(1)) {
        bool covered = false;
        for (CWNGDrawing* m : members_after()) {
            CWNGDrawing* rim = RimOf(m);
            if (rim && rim->HaveCorrelationTo(*P) && rim->CheckPolygonPosition(*P, 255) != 2) {
                covered = true;
                break;
            }
        }
        if (covered) {
            delete P;
            continue;
        }
        CWNGDrawing* annulus = NewObject(WNGKind::kAnnulus);
        SetAsChild(annulus);
        P->Reset();
        annulus->SetAsChild(P);
    }
    for (CWNGDrawing* H : Children(D)) {
        bool taken = false;
        for (CWNGDrawing* m : members_after()) {
            CWNGDrawing* rim = RimOf(m);
            if (rim && rim->HaveCorrelationTo(*H) && rim->CheckPolygonPosition(*H, 255) == 1) {
                H->Reset();
                m->SetAsChild(H);
                taken = true;
                break;
            }
        }
        if (!taken) delete H;
    }
    delete D;
}
