// Relations between the rims and holes of two annuli, their fusion after
// re-knitting, and the regrouping of loops into annuli (outer rims
// counter-clockwise, holes clockwise).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "solid/planar/planar_figure_internal.h"
#include "solid/planar_boolean/planar_box_grid.h"
#include "solid/planar_boolean/planar_crossing_index.h"
#include "solid/planar_boolean/planar_kept_rim.h"
#include "solid/planar_boolean/planar_search.h"
#include "solid/geometry/segment_relations.h"

using namespace planar;

namespace {

constexpr unsigned short kPlanarRimRelationsApart = 0x1000;

// The region of an operand as it was before its rims were re-knitted: the
// outer rim and the holes of an annulus.
class Region {
public:
    explicit Region(const CWNGDrawing* annulus) {
        for (const CWNGDrawing* rim : Children(annulus))
            if (rim->getFoundation() == WNGKind::kPolygon && rim->getChld()) rings_.emplace_back(rim);
    }

    // 1 inside the region, 2 outside, 4 on a rim or a hole.
    int Position(const XY& q) const {
        for (std::size_t i = 0; i < rings_.size(); ++i) {
            const int p = rings_[i].Position(q);
            if (p == 4) return 4;
            if (i == 0 && p == 2) return 2;
            if (i > 0 && p == 1) return 2;
        }
        return rings_.empty() ? 2 : 1;
    }

private:
    std::vector<PointLocator> rings_;
};

// Box overlaps (HaveCorrelationTo) and positions (WhereIsPolygon) of the
// figures that the restructuring compares again and again, worked out once
// per rim: the rims do not change while it runs.  The answers are those of
// the two members.
class RimCache {
public:
    using Box = std::pair<XY, XY>;

    // A figure as the restructuring compares it: its rim, found once, and
    // the rim's box, worked out at the first comparison that needs it.
    struct Figure {
        explicit Figure(CWNGDrawing* d) : figure(d), rim(RimOf(d)) {}
        CWNGDrawing* figure;
        CWNGDrawing* rim;
        const Box* box = nullptr;
    };

    int Overlap(Figure& t, Figure& s) {
        if (!t.rim || !s.rim) return 0;
        if (!t.box) t.box = &BoxOf(t.rim);
        if (!s.box) s.box = &BoxOf(s.rim);
        const auto& [min1, max1] = *t.box;
        const auto& [min2, max2] = *s.box;
        const double u = reach_;
        if (min1.x - max2.x > u || min1.y - max2.y > u || min2.x - max1.x > u || min2.y - max1.y > u) return 0;
        return 1;
    }

    // Overlap through a copy of t's box and depth kept beside the list of
    // figures (the lists are walked again and again: a walk over the copies
    // reads memory in order).  The boxes are worked out when Overlap would
    // first work them out.
    struct Slot {
        int depth;
        bool boxed;
        Box box;
    };
    int Overlap(Figure& t, Slot& slot, Figure& s) {
        if (!t.rim || !s.rim) return 0;
        if (!slot.boxed) {
            if (!t.box) t.box = &BoxOf(t.rim);
            slot.box = *t.box;
            slot.boxed = true;
        }
        if (!s.box) s.box = &BoxOf(s.rim);
        const auto& [min1, max1] = slot.box;
        const auto& [min2, max2] = *s.box;
        const double u = reach_;
        if (min1.x - max2.x > u || min1.y - max2.y > u || min2.x - max1.x > u || min2.y - max1.y > u) return 0;
        return 1;
    }

    int Where(const Figure& t, const Figure& s) {
        CWNGDrawing* mine = t.rim;
        CWNGDrawing* theirs = s.rim;
        if (!mine || !theirs || !mine->getChld() || !theirs->getChld()) return 0;
        const int a = Check(theirs, mine, mine->getChldDraw()->getFlag());
        const int r = Check(mine, theirs, theirs->getChldDraw()->getFlag());
        switch (a) {
        case 1: return 2;
        case 2: return r == 2 ? 8 : 1;
        case 4: return r;
        default: return 3;
        }
    }

    void Forget(const CWNGDrawing* rim) {
        boxes_.erase(rim);
        locators_.erase(rim);
    }

    // The box of f's rim (as Overlap works it out), null without a rim.
    const Box* BoxOf(Figure& f) {
        if (!f.rim) return nullptr;
        if (!f.box) f.box = &BoxOf(f.rim);
        return f.box;
    }
    double Reach() const { return reach_; }

private:
    // setPolyMinMax once: it also marks the extreme nodes, the same each time.
    // The boxes stay where they are while others are added.
    const Box& BoxOf(CWNGDrawing* rim) {
        auto it = boxes_.find(rim);
        if (it == boxes_.end()) {
            XY lo = XYinitialize(1), hi = XYinitialize(-1);
            rim->setPolyMinMax(&lo, &hi);
            it = boxes_.emplace(rim, std::make_pair(lo, hi)).first;
        }
        return it->second;
    }

    // CheckPolygonPosition of p with q's nodes; large rings asked through a
    // locator when no edge is left out by the key.
    int Check(CWNGDrawing* p, CWNGDrawing* q, int key) {
        const PointLocator* locator = nullptr;
        if (key == 255) {
            auto it = locators_.find(p);
            if (it == locators_.end())
                it = locators_.emplace(p, Count(p) > 32 ? std::make_unique<PointLocator>(p) : nullptr).first;
            locator = it->second.get();
        }
        if (!locator) return p->CheckPolygonPosition(*q, key);
        CWNGDrawing* first = q->getChldDraw();
        CWNGDrawing* n = Prev(first);
        for (;;) {
            const int v = locator->Position(n->getXY());
            if (v != 4) return v;
            if (n == first) return 4;
            n = Prev(n);
        }
    }

    // Boxes this near still overlap; the unit does not change while the
    // restructuring runs.
    const double reach_ = 5.0 * CWNGDrawing::GetUnit();
    std::unordered_map<const CWNGDrawing*, Box> boxes_;
    std::unordered_map<const CWNGDrawing*, std::unique_ptr<PointLocator>> locators_;
};

// Whether a loop left by re-knitting bounds the union of the two regions
// (8) or their intersection (16), read from the midpoint of one of its
// edges: every edge runs along a rim of one region, and lies outside the
// other region on a rim of the union, inside it on a rim of the
// intersection.  The longest edges are asked first; 0 when every edge also
// runs along the other region's rims.
int LoopClass(const CWNGDrawing* loop, const Region& r1, const Region& r2) {
    std::vector<std::pair<double, XY>> edges;
    for (const CWNGDrawing* n : Children(loop)) {
        const XY a = n->getXY();
        const XY b = Next(n)->getXY();
        edges.emplace_back(XYGetAbsolute(XYsubtract(b, a)), XY{(a.x + b.x) / 2.0, (a.y + b.y) / 2.0});
    }
    std::stable_sort(edges.begin(), edges.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
    for (const auto& e : edges) {
        const int p1 = r1.Position(e.second);
        const int p2 = r2.Position(e.second);
        if (p1 == 4 && p2 != 4) return p2 == 2 ? 8 : 16;
        if (p2 == 4 && p1 != 4) return p1 == 2 ? 8 : 16;
    }
    return 0;
}

void SetAllPolygonFlags(CWNGDrawing* annulus, int value) {
    for (CWNGDrawing* p : Children(annulus))
        if (p->getFoundation() == WNGKind::kPolygon) p->setFlag(value);
}

// The relations knit a polygon into the first one found crossing it, but a
// hole knitted into a hole of the other figure can still cross a rim of
// either: every pair of polygons still crossing is knitted here, so that
// each loop split off afterwards runs wholly inside or outside the other
// figure.
void KnitCrossingRings(CWNGDrawing* annulus) {
    for (bool knitted = true; knitted;) {
        knitted = false;
        const std::vector<CWNGDrawing*> polygons = Children(annulus);
        for (std::size_t i = 0; i < polygons.size() && !knitted; ++i) {
            CWNGDrawing* p = polygons[i];
            if (p->getFlag() == 2 || !p->getChld()) continue;
            // p is compared with every polygon after it.
            KeptRim keep(p);
            for (std::size_t j = i + 1; j < polygons.size() && !knitted; ++j) {
                CWNGDrawing* q = polygons[j];
                if (q->getFlag() == 2 || !q->getChld() || !p->HaveCorrelationTo(*q)) continue;
                // The ring that holds an outer rim takes the other in.
                CWNGDrawing* into = q->getFlag() == 128 ? q : p;
                CWNGDrawing* from = into == p ? q : p;
                if (!into->PolygonsAreCrossing(from)) continue;
                if (into->getFlag() != 128) into->setFlag(from->getFlag() == 128 ? 128 : 64);
                knitted = true;
            }
        }
    }
}

}  // namespace

unsigned short CWNGDrawing::RelationBetweenRimAndRim(CWNGDrawing* other) {
    CWNGDrawing* A1 = this;
    CWNGDrawing* A2 = other;
    if (!A2) return kPlanarRimRelationsApart;
    A1->InitializeFlag(WNGKind::kPolygon, 0);
    A2->InitializeFlag(WNGKind::kPolygon, 0);
    unsigned short word = kPlanarRimRelationsApart;
    CWNGDrawing* R1 = A1->getChldDraw();
    CWNGDrawing* R2 = A2->getChldDraw();
    if (!R1 || !R2) return word;
    switch (R1->CheckPositionOf(R2)) {
    case 1:
    case 4: {
        R1->setFlag(8);
        R2->setFlag(16);
        word = Count(A2) > 1 ? 0x2200 : 0x2000;
        unsigned short t = R2->RelationBetweenRimAndHole(A2, A1);
        ReplaceINwithOUT(t, 0);
        ReplaceINwithOUT(t, 8);
        ReplaceRHwithHR(t);
        word |= t;
        // The enclosed figure's holes meet no hole of the other: they share
        // its rim's class.  That holds too when the other has no holes.
        if ((word & 0xf0) == 0x10 || (word & 0xf0) == 0) SetAllPolygonFlags(A2, R2->getFlag());
        break;
    }
    case 2:
        R1->setFlag(16);
        R2->setFlag(8);
        word = Count(A1) > 1 ? 0x4040 : 0x4000;
        word |= R1->RelationBetweenRimAndHole(A1, A2);
        if ((word & 0xf00) == 0x100 || (word & 0xf00) == 0) SetAllPolygonFlags(A1, R1->getFlag());
        break;
    case 3: {
        // The knitted rim is marked before the holes are compared, as the
        // rims of the other cases are: with flag 0 it would be taken for a
        // hole of its own annulus and the holes would never meet.
        R1->setFlag(128);
        const unsigned short a = R1->RelationBetweenRimAndHole(A1, A2);
        word = static_cast<unsigned short>(a | 0x8000);
        unsigned short t = R1->RelationBetweenRimAndHole(A2, A1);
        ReplaceINwithOUT(t, 0);
        ReplaceINwithOUT(t, 8);
        ReplaceRHwithHR(t);
        word |= t;
        R1->setFlag(128);
        break;
    }
    case 8:
        R1->setFlag(8);
        R2->setFlag(8);
        word = Count(A2) > 1 ? 0x1100 : 0x1000;
        if (Count(A1) > 1) word |= 0x10;
        break;
    default: break;
    }
    if ((word & 0xf000) != kPlanarRimRelationsApart) {
        A1->IncludeAsChild(A2);
        A1->ChangeElder(R2->getFlag() == 8 ? R2 : R1);
    }
    return word;
}

unsigned short CWNGDrawing::RelationBetweenRimAndHole(CWNGDrawing* p1, CWNGDrawing* p2) {
    if (!p2 || !p2->getChld()) return 0;
    // Every hole is compared with this rim.
    KeptRim keep(this);
    unsigned short word = 0;
    for (CWNGDrawing* h : Children(p2)) {
        if (h == this || h->getFlag() != 0 || h->getFoundation() != WNGKind::kPolygon) continue;
        switch (CheckPositionOf(h)) {
        case 1:
        case 4: {
            h->setFlag(16);
            unsigned short t = h->RelationBetweenHoleAndHole(p2, p1);
            ReplaceINwithOUT(t, 0);
            word |= static_cast<unsigned short>(t | 0x200);
            break;
        }
        case 2: setFlag(8); return static_cast<unsigned short>(word | 0x404);
        case 3: {
            setFlag(128);
            unsigned short t = RelationBetweenHoleAndHole(p2, p1);
            ReplaceINwithOUT(t, 0);
            word |= static_cast<unsigned short>(t | 0x800);
            break;
        }
        case 8:
            word |= 0x100;
            h->setFlag(8);
            break;
        default: break;
        }
    }
    return word;
}

unsigned short CWNGDrawing::RelationBetweenHoleAndHole(CWNGDrawing* p1, CWNGDrawing* p2) {
    if (!p2 || Count(p2) <= 1) return 0;
    unsigned short word = 0;
    for (CWNGDrawing* j : Children(p2)) {
        if (j == this || j->getFlag() != 0 || j->getFoundation() != WNGKind::kPolygon) continue;
        switch (CheckPositionOf(j)) {
        case 1:
            word |= 2;
            j->setFlag(8);
            break;
        case 2:
        case 4:
            j->setFlag(16);
            setFlag(8);
            return static_cast<unsigned short>(word | 4);
        case 3: {
            unsigned short t = RelationBetweenHoleAndHole(p2, p1);
            ReplaceINwithOUT(t, 0);
            word |= static_cast<unsigned short>(t | 8);
            setFlag(64);
            break;
        }
        case 8: word |= 1; break;
        default: break;
        }
    }
    return word;
}

unsigned short CWNGDrawing::FusionTwoRims(CWNGDrawing* other, int flag_to_delete) {
    const Region r1(this);
    const Region r2(other);
    const unsigned short word = RelationBetweenRimAndRim(other);
    if ((word & 0xf000) != kPlanarRimRelationsApart) {
        KnitCrossingRings(this);
        BrushupPolySilhouetteFigure();
        // The classes the relations gave by direction and nesting fail for
        // holes once rims of both figures are knitted into one ring: every
        // loop is classed again against the regions as they were.
        for (CWNGDrawing* loop : Children(this)) {
            if (loop->getFoundation() != WNGKind::kPolygon) continue;
            if (const int c = LoopClass(loop, r1, r2)) loop->setFlag(c);
        }
        DeletePolygonThatFlagIs(flag_to_delete);
        RestructurePolySilhouetteFigure();
    }
    return word;
}

void CWNGDrawing::BrushupPolySilhouetteFigure() {
    const std::unique_ptr<CWNGDrawing> T(NewObject(WNGKind::kAnnulus));
    for (CWNGDrawing* p : Children(this))
        if (p->getFlag() == 2) delete p;
    CWNGDrawing* first = getChldDraw();
    if (first && first->getFlag() == 128) {
        CWNGDrawing* q = T->BrushupSubSilhouetteFigure(first, 8);
        if (!q) return;
        ChangeElder(q);
    }
    first = getChldDraw();
    if (!first) return;
    for (CWNGDrawing* c = Next(first); c != first;) {
        CWNGDrawing* next = Next(c);
        if (c->getFlag() == 64)
            T->BrushupSubSilhouetteFigure(c, 64);
        else if (c->getFlag() == 128)
            T->BrushupSubSilhouetteFigure(c, 128);
        c = next;
    }
}

CWNGDrawing* CWNGDrawing::BrushupSubSilhouetteFigure(CWNGDrawing* p, int mode) {
    if (!p) return nullptr;
    CWNGDrawing* P = p->getPrntDraw();
    p->Reset();
    SetAsChild(p);
    SetSelfCross();
    if (!getChld()) return nullptr;
    for (CWNGDrawing* loop : Children(this)) {
        // A loop without area is kept with the enclosed class, so that it
        // is never split again.
        const short d = loop->GetDirection();
        loop->setFlag(d == -1 ? 8 : 16);
    }
    CWNGDrawing* chosen = nullptr;
    if (mode == 8) {
        chosen = GetMaximumPolygon(1);
        if (chosen) chosen->setFlag(8);
    } else if (mode == 64) {
        chosen = GetMaximumPolygon(-1);
        if (chosen) chosen->setFlag(16);
    }
    if (!chosen) chosen = getChldDraw();
    ChangeElder(chosen);
    if (P)
        P->IncludeAsChild(this);
    else
        DeleteChildren();
    return chosen;
}

void CWNGDrawing::RestructurePolySilhouetteFigure() {
    InitializeFlag(WNGKind::kPoint, 255);
    RimCache cache;
    const std::unique_ptr<CWNGDrawing> M(NewObject(WNGKind::kFigureGroup));
    M->IncludeAsChild(this);
    setFoundation(WNGKind::kFigureGroup);

    // The annuli made here in their order, with their depths and boxes beside
    // them and their numbers in the grid; place gives the place of a number.
    std::vector<RimCache::Figure> annuli;
    std::vector<RimCache::Slot> slots;
    std::vector<std::size_t> names;
    std::vector<std::size_t> place;
    std::vector<std::size_t> named;  // by number in the grid: the annulus's name
    std::vector<CWNGDrawing*> rims = Listed(M.get(), WNGKind::kPolygon);
    // Filed with their boxes grown by twice the overlap reach, in cells
    // about as many as the rims.
    const Box bounds = BoundsOf(rims);
    const double side = std::ceil(std::sqrt(static_cast<double>(rims.size())));
    BoxGrid grid(bounds, std::max(bounds.x1 - bounds.x0, bounds.y1 - bounds.y0) / side, 1024);
    const double grow = 2.0 * cache.Reach();
    auto box_of = [](const RimCache::Box& b) { return Box{b.first.x, b.first.y, b.second.x, b.second.y}; };
    std::vector<std::size_t> near;
    std::vector<std::size_t> met;
    // The place of the first annulus, in their order, at depth 1 that holds
    // f; annuli.size() when there is none.  The annuli whose boxes do not
    // overlap f's cannot hold it and are passed over unasked.
    auto first_holder = [&](RimCache::Figure& f) {
        const RimCache::Box* box = cache.BoxOf(f);
        if (!box) return annuli.size();
        grid.Near(box_of(*box), near);
        met.clear();
        for (std::size_t number : near) {
            const std::size_t i = place[named[number]];
            if (slots[i].depth == 1) met.push_back(i);
        }
        std::sort(met.begin(), met.end());
        for (std::size_t i : met)
            if (cache.Overlap(annuli[i], slots[i], f) && cache.Where(annuli[i], f) == 1) return i;
        return annuli.size();
    };

    // First pass: counter-clockwise rims become annuli, ordered so that a
    // rim comes after the rims it lies in; the flag counts the depth.  The
    // children of this figure are only the annuli made here (its own
    // children went to M), so the list of them is kept in step with the
    // tree instead of being read again for every rim.
    for (CWNGDrawing* s : rims) {
        if (!s->getChld()) {
            delete s;
            continue;
        }
        if (s->GetDirection() != 1) continue;
        s->Reset();
        s->TransformPolygonIntoAnnulus();
        s->setFlag(1);
        RimCache::Figure f(s);
        // Every depth is at least 1: at depth 1 the walk over the list
        // stops nowhere and asks only the annuli at depth 1, in order,
        // until one holds the rim; from there on it goes annulus by annulus.
        std::size_t at = annuli.size();
        const std::size_t holder = first_holder(f);
        if (holder < annuli.size()) {
            s->setFlag(2);
            for (std::size_t i = holder + 1; i < annuli.size(); ++i) {
                const int depth = slots[i].depth;
                if (depth < 1 || depth < s->getFlag()) {
                    at = i;
                    break;
                }
                if (depth <= s->getFlag() && cache.Overlap(annuli[i], slots[i], f) && cache.Where(annuli[i], f) == 1)
                    s->setFlag(s->getFlag() + 1);
            }
        }
        if (at < annuli.size())
            annuli[at].figure->SetAsSister(s);
        else
            SetAsChild(s);
        const std::size_t name = place.size();
        annuli.insert(annuli.begin() + static_cast<std::ptrdiff_t>(at), f);
        slots.insert(slots.begin() + static_cast<std::ptrdiff_t>(at), RimCache::Slot{s->getFlag(), false, {}});
        names.insert(names.begin() + static_cast<std::ptrdiff_t>(at), name);
        place.push_back(at);
        for (std::size_t i = at + 1; i < names.size(); ++i) place[names[i]] = i;
        if (const RimCache::Box* box = cache.BoxOf(annuli[at])) {
            grid.Add(Widened(box_of(*box), grow));
            named.push_back(name);
        }
    }
    if (!getChld()) return;

    // Second pass: every other rim becomes a hole of the deepest annulus
    // that holds it, or goes.  The holes go below the annuli: the list of
    // the annuli and their rims stays as it is.
    for (CWNGDrawing* c : Listed(M.get(), WNGKind::kPolygon)) {
        c->setFlag(1);
        setFlag(0);
        RimCache::Figure f(c);
        CWNGDrawing* container = this;
        // As above: until an annulus holds the rim, only annuli at depth 1
        // are asked.
        const std::size_t holder = first_holder(f);
        if (holder < annuli.size()) {
            container = annuli[holder].figure;
            for (std::size_t i = holder + 1; i < annuli.size(); ++i) {
                const int depth = container->getFlag();
                if (slots[i].depth < depth + 1) break;
                if (slots[i].depth <= depth + 1 && cache.Overlap(annuli[i], slots[i], f) && cache.Where(annuli[i], f) == 1)
                    container = annuli[i].figure;
            }
        }
        if (container == this) {
            cache.Forget(c);
            delete c;
        } else {
            c->Reset();
            container->SetAsChild(c);
        }
    }
}
