// Internal helpers of the planar figure algorithms: kind tests, rings of
// point nodes and lists of the figures below a node.
#pragma once

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "solid/planar/wng_drawing.h"
#include "solid/nodes/wng_kinds.h"
#include "solid/nodes/wng_walk.h"

namespace planar {

inline bool IsCollection(unsigned short k) {
    return k == WNGKind::kAnnulus || k == WNGKind::kFigureGroup || k == WNGKind::kCanvas;
}
inline bool IsRim(unsigned short k) { return k == WNGKind::kPolyline || k == WNGKind::kPolygon; }
inline bool Is(const CWNGDrawing* d, unsigned short k) { return d && d->getFoundation() == k; }

// Next and previous node of a ring.
inline CWNGDrawing* Next(const CWNGDrawing* n) { return n->getForeDraw(); }
inline CWNGDrawing* Prev(const CWNGDrawing* n) { return n->getBackDraw(); }

// The children of a node, as a list taken now.
inline std::vector<CWNGDrawing*> Children(const CWNGDrawing* d) { return wng_walk::Children<CWNGDrawing>(d); }
inline int Count(const CWNGDrawing* d) { return wng_walk::ChildCount(d); }

// Calls f on each child of a figure node in order by following the links,
// without taking a list (the children of a figure are figure nodes); f must
// leave the children where they are.
template <class F>
void ForEachNode(const CWNGDrawing* d, F&& f) {
    CTree* const first = d->getChld();
    if (!first) return;
    CTree* c = first;
    do {
        f(static_cast<CWNGDrawing*>(c));
        c = c->getForeLink();
    } while (c != first);
}

// Calls f on the topmost nodes of the kind in the subtree (the node itself
// included), in tree order, as the walk meets them; f must leave the tree's
// links as they are.
template <class F>
void ForEachListed(CWNGDrawing* d, unsigned short kind, F&& f) {
    if (d->getFoundation() == kind) {
        f(d);
        return;
    }
    ForEachNode(d, [&](CWNGDrawing* c) { ForEachListed(c, kind, f); });
}
// The same nodes, as a list taken now.
inline void ListInto(CWNGDrawing* d, unsigned short kind, std::vector<CWNGDrawing*>& out) {
    ForEachListed(d, kind, [&out](CWNGDrawing* n) { out.push_back(n); });
}
inline std::vector<CWNGDrawing*> Listed(CWNGDrawing* d, unsigned short kind) {
    std::vector<CWNGDrawing*> out;
    if (d) ListInto(d, kind, out);
    return out;
}

// The polygon that stands for a figure in rim tests: the figure itself, or
// the outer rim of an annulus.
inline CWNGDrawing* RimOf(CWNGDrawing* d) {
    if (Is(d, WNGKind::kPolygon)) return d;
    if (Is(d, WNGKind::kAnnulus)) return d->getChldDraw();
    return nullptr;
}

// The information node hanging below a point node, null when there is none.
inline CWNGDrawing* InformationOf(const CWNGDrawing* point) {
    CWNGDrawing* info = point ? point->getChldDraw() : nullptr;
    return info && info->getFoundation() == WNGKind::kInformation ? info : nullptr;
}

// The body edge a point node was made from, by its information node.
inline CWNGEdge* EdgeOf(const CWNGDrawing* point) {
    const CWNGDrawing* info = InformationOf(point);
    return info ? info->GetOriginalEdgeOfInformation() : nullptr;
}

// The scale the booleans work at, for a model whose box has the given
// diagonal: 2^k with k = log2(0.001 x diagonal) + 0.5 truncated toward zero
// and kept within +-1000, so that every model comes to about a thousand
// units across; dividing and multiplying by a power of two changes no digit
// of a coordinate.  None for an empty or unset box: nothing to scale then.
inline std::optional<double> BooleanScale(double diagonal) {
    if (!(diagonal > 0.0) || !std::isfinite(diagonal)) return std::nullopt;
    double k = std::trunc(std::log2(0.001 * diagonal) + 0.5);
    k = k < -1000.0 ? -1000.0 : (k > 1000.0 ? 1000.0 : k);
    return std::ldexp(1.0, static_cast<int>(k));
}

// Two points closer than tol in both coordinates.
inline bool SamePoint(const XY& a, const XY& b, double tol) {
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return dx < tol && dx > -tol && dy < tol && dy > -tol;
}

// A rim that cleaning left with two nodes or fewer bounds nothing: such a
// hole goes, and so does an annulus whose outer rim went that way (its holes
// would otherwise be taken for its rim).
inline void DropEmptyRims(CWNGDrawing* figure) {
    for (CWNGDrawing* a : Listed(figure, WNGKind::kAnnulus)) {
        CWNGDrawing* outer = a->getChldDraw();
        if (!outer || (Is(outer, WNGKind::kPolygon) && Count(outer) <= 2)) {
            if (a == figure)
                a->DeleteChildren();
            else
                delete a;
            continue;
        }
        for (CWNGDrawing* p : Children(a))
            if (p != outer && Is(p, WNGKind::kPolygon) && Count(p) <= 2) delete p;
    }
    for (CWNGDrawing* p : Listed(figure, WNGKind::kPolygon))
        if (p != figure && Count(p) <= 2) delete p;
}

// Deletes a node owned by a tree or by the caller.
template <class T>
void Delete(T*& p) {
    delete p;
    p = nullptr;
}

}  // namespace planar
