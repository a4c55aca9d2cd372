// Positions of points, segments and polygons against polygons of a planar
// figure, box overlap and congruence of rims.
#include <algorithm>
#include <cmath>
#include <optional>

#include "solid/base/angle_helpers.h"
#include "solid/planar_boolean/planar_cancel.h"
#include "solid/planar_boolean/planar_chase_memo.h"
#include "solid/planar_boolean/planar_crossing_index.h"
#include "solid/planar_boolean/planar_kept_rim.h"
#include "solid/planar/planar_figure_internal.h"
#include "solid/geometry/segment_relations.h"

using namespace planar;

namespace {

constexpr double kOnBoundary = kOnRing;  // a point this near an edge is on it
constexpr double kWinding = 0.0001;     // sums of angles and fractions of turns
constexpr double kOnEdgeLine = 0.0001;  // a segment this near an edge's line runs along it
constexpr double kCongruent = 0.001;

// Signed angle at q from a to b.
double AngleAt(const XY& q, const XY& a, const XY& b) {
    const XY u1 = XYGetUnitXY(XYsubtract(a, q));
    const XY u2 = XYGetUnitXY(XYsubtract(b, q));
    return std::atan2(XYGetOuterProduct(u1, u2), XYGetInnerProduct(u1, u2));
}

// Inside (1), outside (2) or undetermined (0) from a sum of angles.
int ClassifyWinding(double sum) {
    if (std::fabs(sum) < kWinding) return 2;
    const double w = marume(sum / SolidTwoPi, kWinding);
    return std::fmod(w, 1.0) < kWinding ? 1 : 0;
}

bool Skipped(const CWNGDrawing* n, int key) { return key != 255 && n->getFlag() == key; }

// Where q lies against a closed ring (no node skipped), its edges handed
// to a function by each(f): 4 within kOnBoundary of an edge, else by the
// winding number.  Away from every edge the sum of the angles the edges
// subtend is the winding number times a turn, to far within the rounding
// of ClassifyWinding, so this answers as that sum does, without an arc
// tangent per edge.
template <class EachEdge>
int ClosedRingPosition(EachEdge each, const XY& q) {
    int winding = 0;
    bool on = false;
    each([&](const XY& a, const XY& b) {
        if (!on) on = OnEdgeElseWinding(a, b, q, winding);
    });
    return on ? 4 : (winding != 0 ? 1 : 2);
}

// The same from the sum of the angles the edges subtend at q, in the order
// each hands them over; *dist, when asked for, is the distance of q from
// the line of the last edge measured.
template <class EachEdge>
int AngleSumPosition(EachEdge each, const XY& q, double* dist) {
    double sum = 0.0;
    bool on = false;
    each([&](const XY& a, const XY& b) {
        if (on) return;
        const double d = XYDistanceFromLine(a, b, q);
        if (dist) *dist = d;
        if (d <= kOnBoundary) {
            on = true;
            return;
        }
        sum += AngleAt(q, a, b);
    });
    return on ? 4 : ClassifyWinding(sum);
}

}  // namespace

int CWNGDrawing::PolygonIncludePointOf(const XY& q, int key, double* dist) {
    // A kept rim hands over its edges from a list.
    if (KeptRim* kept = dist ? nullptr : KeptRim::Of(this)) {
        bool skips = false;
        const std::vector<KeptRim::Edge>& edges = kept->EdgesWithout(key, &skips);
        auto each = [&](auto f) {
            for (const KeptRim::Edge& e : edges) f(e.a, e.b);
        };
        return skips ? AngleSumPosition(each, q, nullptr) : ClosedRingPosition(each, q);
    }
    auto each = [&](auto f) {
        ForEachNode(this, [&](const CWNGDrawing* n) {
            if (Skipped(n, key)) return;
            f(n->getXY(), static_cast<const CWNGDrawing*>(n->getForeLink())->getXY());
        });
    };
    if (!dist) {
        bool skips = false;
        if (key != 255) ForEachNode(this, [&](const CWNGDrawing* n) { skips = skips || Skipped(n, key); });
        if (!skips) return ClosedRingPosition(each, q);
    }
    return AngleSumPosition(each, q, dist);
}

int CWNGDrawing::IncludePointOf(const XY& q) {
    if (!getChld()) return 0;
    switch (getFoundation()) {
    case WNGKind::kPolygon: return PolygonIncludePointOf(q, 255);
    case WNGKind::kAnnulus: {
        const std::vector<CWNGDrawing*> rims = Children(this);
        const int r = rims.front()->PolygonIncludePointOf(q, 255);
        if (r != 1) return r;
        for (std::size_t i = 1; i < rims.size(); ++i)
            if (rims[i]->PolygonIncludePointOf(q, 255) == 1) return 2;
        return r;
    }
    case WNGKind::kFigureGroup:
    case WNGKind::kCanvas: {
        int r = 0;
        for (CWNGDrawing* c : Children(this)) {
            r = c->IncludePointOf(q);
            if (r == 1 || r == 4) return r;
        }
        return r;
    }
    default: return 0;
    }
}

int CWNGDrawing::checkLinePosition(const XY& a, const XY& b, int key) {
    const XY m{(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
    double sum = 0.0;
    for (CWNGDrawing* n : Children(this)) {
        if (Skipped(n, key)) continue;
        const XY p = n->getXY();
        const XY e = XYsubtract(Next(n)->getXY(), p);
        const double len = XYGetAbsolute(e);
        if (len == 0.0) continue;  // a zero edge adds no angle
        const XY u = XYdivideScalar(e, len);
        const XY mp = XYsubtract(m, p);
        if (XYisOnLine(u, mp, kOnEdgeLine) == 0 && XYisOnLine(u, XYsubtract(a, p), kOnEdgeLine) == 0 &&
            XYisOnLine(u, XYsubtract(b, p), kOnEdgeLine) == 0) {
            const double t = XYGetInnerProduct(u, mp);
            if (t >= -kOnEdgeLine && t <= len + kOnEdgeLine) return 4;
            continue;
        }
        sum += AngleAt(m, p, Next(n)->getXY());
    }
    return ClassifyWinding(sum);
}

int CWNGDrawing::CheckPolygonPosition(CWNGDrawing& other, int key) {
    // The value of the last node (in ring order) that is not on the rim:
    // asked from the last node backwards, the first such answer is it.
    CWNGDrawing* first = other.getChldDraw();
    if (!first) return 4;
    // A rim that runs along this one is asked at every node of the run,
    // each question walking the whole ring: after a few answers on the rim
    // the points are located through a locator of the ring, which answers
    // as the test of the closed ring does when no node is skipped.
    std::optional<PointLocator> locator;
    std::size_t on_rim = 0;
    auto locatable = [&]() {
        if (getFoundation() != WNGKind::kPolygon || Count(this) <= static_cast<int>(kFewEdges)) return false;
        bool skips = false;
        ForEachNode(this, [&](const CWNGDrawing* n) { skips = skips || Skipped(n, key); });
        return !skips;
    };
    CWNGDrawing* n = Prev(first);
    for (;;) {
        const int v = locator ? locator->Position(n->getXY()) : PolygonIncludePointOf(n->getXY(), key);
        if (v != 4) return v;
        if (n == first) return 4;
        if (!locator && ++on_rim == kFewEdges && locatable()) locator.emplace(this);
        n = Prev(n);
    }
}

int CWNGDrawing::WhereIsPolygon(CWNGDrawing* other) {
    CWNGDrawing* mine = RimOf(this);
    CWNGDrawing* theirs = RimOf(other);
    if (!mine || !theirs || !mine->getChld() || !theirs->getChld()) return 0;
    const int a = theirs->CheckPolygonPosition(*mine, mine->getChldDraw()->getFlag());
    const int r = mine->CheckPolygonPosition(*theirs, theirs->getChldDraw()->getFlag());
    switch (a) {
    case 1: return 2;
    case 2: return r == 2 ? 8 : 1;
    case 4: return r;
    default: return 3;
    }
}

int CWNGDrawing::HaveCorrelationTo(CWNGDrawing& other) {
    CWNGDrawing* mine = RimOf(this);
    CWNGDrawing* theirs = RimOf(&other);
    if (!mine || !theirs) return 0;
    XY min1 = XYinitialize(1), max1 = XYinitialize(-1);
    XY min2 = XYinitialize(1), max2 = XYinitialize(-1);
    auto box = [](CWNGDrawing* rim, XY* lo, XY* hi) {
        if (KeptRim* kept = KeptRim::Of(rim))
            kept->MinMax(lo, hi);
        else
            rim->setPolyMinMax(lo, hi);
    };
    box(mine, &min1, &max1);
    box(theirs, &min2, &max2);
    const double t = 5.0 * GetUnit();
    if (min1.x - max2.x > t || min1.y - max2.y > t || min2.x - max1.x > t || min2.y - max1.y > t) return 0;
    return 1;
}

int CWNGDrawing::PolygonsAreCrossing(CWNGDrawing* other) {
    if (!other) return 0;
    // A kept rim known free of zero edges is left as it is; one that may
    // lose some may change.
    KeptRim* const kept_mine = KeptRim::Of(this);
    KeptRim* const kept_theirs = KeptRim::Of(other);
    auto clean = [](CWNGDrawing* rim, KeptRim* kept) {
        if (kept && kept->ZeroFree()) return;
        rim->DeleteZeroRim(nullptr);
        if (kept) kept->Changed();
    };
    clean(this, kept_mine);
    clean(other, kept_theirs);
    CWNGDrawing* first = getChldDraw();
    CWNGDrawing* other_first = other->getChldDraw();
    if (!first || !other_first) return 0;
    // Walk both rings as they are: nodes inserted at touching points are
    // visited in turn.  For larger rings the other's edges are asked for
    // near each edge of this one only, in the same order: from an index of
    // the other ring, or for a rim of few edges (whose edges are few
    // questions) by walking the other ring and passing far edges over.
    const long long mine = kept_mine ? kept_mine->NodeCount() : Count(this);
    const long long theirs = kept_theirs ? kept_theirs->NodeCount() : Count(other);
    const bool aided = !PlainSearch() && other != this && mine * theirs > 1024;
    // The aided walks knit only edges whose boxes, grown by the margin,
    // meet: with a kept rim none such tells that nothing would cross.
    // Otherwise the walk may knit the kept rim.
    if (KeptRim* kept = kept_mine ? kept_mine : kept_theirs) {
        if (aided && !kept->NearAnyEdgeOf(kept == kept_mine ? other : this)) return 0;
        kept->Changed();
    }
    // A walk along a run the rims share, asked at each of its vertices,
    // goes on from the steps walked before (see ChaseMemo).
    std::optional<RimsWalkMemo> walks;
    walks.emplace();
    if (aided && mine > static_cast<long long>(kFewEdges)) {
        bool crossed = false;
        {
            RimIndex index({other}, BoundsOf({this, other}));
            CWNGDrawing* p = first;
            do {
                planar::BooleanCancelWatch::Poll();
                index.Collect(p);
                while (CWNGDrawing* q = index.NextCandidate()) {
                    if (p->getFlag() != q->getFlag() && p->RimsAreCrossing(q) == 1) {
                        crossed = true;
                        break;
                    }
                }
                if (crossed) break;
                p = RingNext(p);
            } while (p != first);
        }
        walks.reset();
        if (!crossed) return 0;
        DeleteZeroRim(nullptr);
        return 1;
    }
    const double margin = SearchMargin();
    CWNGDrawing* p = first;
    do {
        planar::BooleanCancelWatch::Poll();
        const EdgeNearTest near_p(PointOf(p), PointOf(RingNext(p)), EdgeBox(p, margin), margin);
        CWNGDrawing* q = other_first;
        do {
            const XY a = PointOf(q), b = PointOf(RingNext(q));
            const bool near = !aided || near_p(a, b);
            if (near && p->getFlag() != q->getFlag() && p->RimsAreCrossing(q) == 1) {
                walks.reset();
                DeleteZeroRim(nullptr);
                return 1;
            }
            q = RingNext(q);
        } while (q != other_first);
        p = RingNext(p);
    } while (p != first);
    return 0;
}

int CWNGDrawing::CheckPositionOf(CWNGDrawing* other) {
    if (!other) return 0;
    if (!HaveCorrelationTo(*other)) return 8;
    if (PolygonsAreCrossing(other)) return 3;
    return WhereIsPolygon(other);
}

int CWNGDrawing::AreCongruity(CWNGDrawing* other) {
    if (!other) return 0;
    const std::vector<CWNGDrawing*> mine = Children(this);
    const std::vector<CWNGDrawing*> theirs = Children(other);
    if (mine.empty()) return theirs.empty() ? 1 : 0;
    std::size_t start = theirs.size();
    for (std::size_t i = 0; i < theirs.size(); ++i) {
        if (SamePoint(theirs[i]->getXY(), mine.front()->getXY(), kCongruent)) {
            start = i;
            break;
        }
    }
    if (start == theirs.size()) return 0;
    for (std::size_t i = 1; i < mine.size(); ++i) {
        const CWNGDrawing* t = theirs[(start + i) % theirs.size()];
        if (!SamePoint(t->getXY(), mine[i]->getXY(), kCongruent)) return 0;
    }
    return 1;
}
