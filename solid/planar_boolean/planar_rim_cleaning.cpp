// Rim cleaning of planar figures: zero-length edges and folded or
// straight-through middle nodes.
#include <cmath>

#include "solid/planar/planar_figure_internal.h"
#include "solid/planar_boolean/planar_search.h"
#include "solid/geometry/segment_relations.h"

using namespace planar;

// Removes degenerate nodes from the rings of a planar figure, descending through collections to
// their rims. For polygons, CheckZeroAndFolding drops zero-length edges first and hands the
// resulting node to the folding pass. That node, p, starts as the first node when null and steps
// back to its predecessor before its own node is deleted, so the caller never gets a deleted node.
// A null result for a polygon means it was empty or has collapsed; deleting it is left to the
// caller.
CWNGDrawing* CWNGDrawing::DeleteZeroRim(CWNGDrawing* p) {
    if (!getChld()) return nullptr;
    const unsigned short k = getFoundation();
    if (IsCollection(k)) {
        for (CWNGDrawing* c : Children(this)) {
            const unsigned short ck = c->getFoundation();
            // Point figures have no edges to lose: they stay.
            if (!IsRim(ck) && !IsCollection(ck)) continue;
            if (!c->DeleteZeroRim(nullptr)) delete c;
        }
        return getChld() ? (p ? p : this) : nullptr;
    }
    if (!IsRim(k)) return p;
    const bool polyline = k == WNGKind::kPolyline;
    const int minimum = polyline ? 1 : 2;
    if (!p) p = getChldDraw();
    // Most rims have no zero edge: one walk tells, without a list.
    {
        const CWNGDrawing* first = RingFirst(this);
        const CWNGDrawing* last = RingPrev(first);
        int count = 0;
        bool zero = false;
        const CWNGDrawing* n = first;
        do {
            ++count;
            // The link from a polyline's last node back to its first is no edge, so a polyline
            // ending where it began keeps both nodes.
            if (!(polyline && n == last) && SamePoint(PointOf(n), PointOf(RingNext(n)), kZeroEdge)) zero = true;
            n = RingNext(n);
        } while (n != first);
        if (!zero) {
            const int edges = polyline ? count - 1 : count;
            // A polygon of 2 nodes gives null, while a polyline of one node has 0 edges and gives
            // p.
            return edges > 0 && count <= minimum ? nullptr : p;
        }
    }
    std::vector<CWNGDrawing*> nodes = Children(this);
    int count = static_cast<int>(nodes.size());
    if (polyline) nodes.pop_back();  // the end point starts no edge
    for (CWNGDrawing* n : nodes) {
        // Tested before each edge: a triangle whose first edge is zero falls to 2 nodes and gives
        // null on the next turn.
        if (count <= minimum) return nullptr;
        if (SamePoint(n->getXY(), Next(n)->getXY(), kZeroEdge)) {
            if (n == p) p = Prev(n);
            delete n;
            --count;
        }
    }
    return p;
}

CWNGDrawing* CWNGDrawing::DeleteFoldingRim(CWNGDrawing* p) {
    if (getFoundation() != WNGKind::kPolygon || !getChld()) return nullptr;
    const double tol = Tolerance.Get(-1);
    if (!p) p = getChldDraw();
    CWNGDrawing* d = getChldDraw();
    for (;;) {
        if (Next(Next(d)) == d) return nullptr;
        const XY e1 = XYsubtract(Next(d)->getXY(), d->getXY());
        const XY e2 = XYsubtract(Next(Next(d))->getXY(), d->getXY());
        const double h = XYgetXYDistance(e1, e2);
        if (std::fabs(h) >= tol) {
            // d advances only when its next node stays, so a run of straight-through nodes is
            // removed from the same d.
            d = Next(d);
            if (d == getChldDraw()) return p;
            continue;
        }
        // The middle node lies on the line from d to the node after it.
        CWNGDrawing* m = Next(d);
        if (m == p) p = Prev(m);
        delete m;
        // Removing a tip at (5,0) between two nodes at (0,0) leaves a zero edge, so d goes too and
        // the walk resumes at its twin.
        if (XYGetAbsolute(XYsubtract(Next(d)->getXY(), d->getXY())) < tol) {
            CWNGDrawing* after = Next(d);
            if (d == p) p = Prev(d);
            delete d;
            d = after;
        }
    }
}

CWNGDrawing* CWNGDrawing::CheckZeroAndFolding(CWNGDrawing* p) {
    if (!getChld()) return nullptr;
    const unsigned short k = getFoundation();
    // Polylines stop here because DeleteFoldingRim answers null for everything but polygons.
    if (k == WNGKind::kPolyline) return DeleteZeroRim(p);
    if (k == WNGKind::kPolygon) {
        CWNGDrawing* r = DeleteZeroRim(p);
        return r ? DeleteFoldingRim(r) : nullptr;
    }
    if (IsCollection(k)) {
        for (CWNGDrawing* c : Children(this)) c->CheckZeroAndFolding(nullptr);
        return getChld() ? (p ? p : this) : nullptr;
    }
    return p;
}
