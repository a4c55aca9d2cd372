// Whole-figure services of planar figures: areas, polygon directions,
// largest polygons, extreme points and boxes, deletion by flag and removal
// of holes.
#include <cmath>
#include <vector>

#include "solid/base/tolerance.h"
#include "solid/planar/planar_figure_internal.h"
#include "solid/planar/wng_drawing.h"
#include "solid/nodes/wng_kinds.h"
#include "solid/nodes/wng_walk.h"

namespace {

// Measures figure trees and removes parts of them. Areas, directions, boxes and deletions pass
// down through the collection kinds to the figures that hold points. The box work also leaves
// marks in the work field of extreme point nodes: setPolyMinMax clears and sets them, while
// getPolyMinMax and ResetMinMax read them later, so a marking pass has to come first. An annulus
// is taken to hold its outer rim as first child and its holes after it, which both the area and
// the hole removal rely on.
bool PlanarFigureMeasureIsCollection(unsigned short k) {
    return k == WNGKind::kAnnulus || k == WNGKind::kFigureGroup || k == WNGKind::kCanvas;
}

// The links are read once into a list, so a loop over it can delete nodes without losing its
// place.
std::vector<CWNGDrawing*> Nodes(const CWNGDrawing* d) { return wng_walk::Children<CWNGDrawing>(d); }

}  // namespace

double CWNGDrawing::GetArea() const {
    const std::vector<CWNGDrawing*> children = Nodes(this);
    if (children.empty()) return 0.0;
    switch (getFoundation()) {
    case WNGKind::kPolygon: {
        double sum = 0.0;
        XY prev = children.back()->getXY();
        for (const CWNGDrawing* p : children) {
            const XY cur = p->getXY();
            // Trapezoid sum that starts with the closing edge, from the last point to the first.
            // For (0,0) (1,0) (1,1) (0,1) only the top edge counts, (1 + 1) x (0 - 1) = -2, and
            // half the absolute value is 1 whichever way the ring runs.
            sum += (prev.y + cur.y) * (cur.x - prev.x);
            prev = cur;
        }
        return std::fabs(sum) / 2.0;
    }
    case WNGKind::kAnnulus: {
        double a = children.front()->GetArea();
        for (std::size_t i = 1; i < children.size(); ++i) a -= children[i]->GetArea();
        return a;
    }
    case WNGKind::kFigureGroup:
    case WNGKind::kCanvas: {
        double a = 0.0;
        // Areas are simply added, so figures that overlap count twice.
        for (const CWNGDrawing* c : children) a += c->GetArea();
        return a;
    }
    default: return 0.0;
    }
}

short CWNGDrawing::SetPolygonDirection() {
    const std::vector<CWNGDrawing*> points = Nodes(this);
    short d = 0;
    if (!points.empty()) {
        double sum = 0.0;
        for (std::size_t i = 0; i < points.size(); ++i)
            sum += XYGetOuterProduct(points[i]->getXY(), points[(i + 1) % points.size()]->getXY());
        // The sum is twice the signed area: a counterclockwise unit square gives 2 and so
        // direction 1, a clockwise one -1. Sums within 1e-6 of zero give 0.
        d = getSign(sum, 1e-6);
    }
    payload.attr.direction = d;
    return d;
}

void CWNGDrawing::SetDirection() {
    const unsigned short k = getFoundation();
    if (k == WNGKind::kPolygon) {
        SetPolygonDirection();
    } else if (PlanarFigureMeasureIsCollection(k)) {
        for (CWNGDrawing* c : Nodes(this)) c->SetDirection();
    }
}

CWNGDrawing* CWNGDrawing::GetMaximumPolygon(short dir) const {
    CWNGDrawing* best = nullptr;
    double best_area = 0.0;
    for (CWNGDrawing* c : Nodes(this)) {
        if (dir != 0 && c->GetDirection() != dir) continue;
        const double a = c->GetArea();
        // Strictly greater, so the earlier of two equal children wins and a child without area is
        // never chosen; the result is then null.
        if (a > best_area) {
            best_area = a;
            best = c;
        }
    }
    return best;
}

CWNGDrawing* CWNGDrawing::HavePolygon() {
    if (getFoundation() == WNGKind::kPolygon) return this;
    if (getFoundation() == WNGKind::kAnnulus) return getChldDraw();
    return nullptr;
}

// The box passed in takes part in the comparison: a point is marked only if it goes beyond the
// values already there.
void CWNGDrawing::setPolyMinMax(XY* min, XY* max) {
    if (!min || !max) return;
    CWNGDrawing* least_x = nullptr;
    CWNGDrawing* greatest_x = nullptr;
    CWNGDrawing* least_y = nullptr;
    CWNGDrawing* greatest_y = nullptr;
    planar::ForEachNode(this, [&](CWNGDrawing* p) {
        p->work = 0;
        const XY q = p->getXY();
        if (q.x < min->x) {
            min->x = q.x;
            least_x = p;
        }
        if (q.x > max->x) {
            max->x = q.x;
            greatest_x = p;
        }
        if (q.y < min->y) {
            min->y = q.y;
            least_y = p;
        }
        if (q.y > max->y) {
            max->y = q.y;
            greatest_y = p;
        }
    });
    // Marks are set after the walk, so only the final winners carry them, and are or-ed because
    // one node can win several sides. From an empty box, (0,0) (2,0) (2,1) (0,1) marks (0,0) as
    // least x and y, (2,0) as greatest x and (2,1) as greatest y.
    if (least_x) least_x->work |= kLeastX;
    if (greatest_x) greatest_x->work |= kGreatestX;
    if (least_y) least_y->work |= kLeastY;
    if (greatest_y) greatest_y->work |= kGreatestY;
}

int CWNGDrawing::SetMinMax(XY* min, XY* max) {
    const std::vector<CWNGDrawing*> children = Nodes(this);
    if (children.empty()) return 0;
    if (!min || !max) return 1;
    const unsigned short k = getFoundation();
    if (k == WNGKind::kPointFigure) {
        const XY p = children.front()->getXY();
        XYgetMin(min, p);
        XYgetMax(max, p);
    } else if (k == WNGKind::kPolyline || k == WNGKind::kPolygon) {
        // A fresh box makes the marks describe this figure's own extremes; with the caller's box,
        // a figure lying inside it would get no marks.
        XY lo = XYinitialize(1);
        XY hi = XYinitialize(-1);
        setPolyMinMax(&lo, &hi);
        XYgetMin(min, lo);
        XYgetMax(max, hi);
    } else if (PlanarFigureMeasureIsCollection(k)) {
        for (CWNGDrawing* c : children) c->SetMinMax(min, max);
    }
    // Also reached when a collection holds nothing but empty figures; the box is then unchanged,
    // so 1 does not prove that a point was found.
    return 1;
}

// Reads the coordinates of marked nodes without searching for extremes; a side without a marked
// node keeps the caller's value.
void CWNGDrawing::getPolyMinMax(XY* min, XY* max) const {
    bool lx = false, gx = false, ly = false, gy = false;
    for (const CWNGDrawing* p : Nodes(this)) {
        const XY q = p->getXY();
        if (min && !lx && (p->work & kLeastX)) {
            min->x = q.x;
            lx = true;
        }
        if (max && !gx && (p->work & kGreatestX)) {
            max->x = q.x;
            gx = true;
        }
        if (min && !ly && (p->work & kLeastY)) {
            min->y = q.y;
            ly = true;
        }
        if (max && !gy && (p->work & kGreatestY)) {
            max->y = q.y;
            gy = true;
        }
    }
}

void CWNGDrawing::ResetMinMax(CWNGDrawing* other) {
    const std::vector<CWNGDrawing*> mine = Nodes(this);
    const std::vector<CWNGDrawing*> theirs = Nodes(other);
    const short marks[4] = {kLeastX, kGreatestX, kLeastY, kGreatestY};
    CWNGDrawing* found[4] = {nullptr, nullptr, nullptr, nullptr};
    for (int m = 0; m < 4; ++m) {
        const short mark = marks[m];
        CWNGDrawing* best = nullptr;
        for (CWNGDrawing* p : mine) {
            if (p->work == mark) {
                best = p;
                break;
            }
        }
        // Without a marked node of its own, this figure leaves that side alone in the other one
        // too.
        if (!best) continue;
        for (CWNGDrawing* q : theirs) {
            if (q->work != mark) continue;
            const XY a = q->getXY();
            const XY b = best->getXY();
            const bool more = (mark == kLeastX && a.x < b.x) || (mark == kGreatestX && a.x > b.x) ||
                              (mark == kLeastY && a.y < b.y) || (mark == kGreatestY && a.y > b.y);
            if (more) best = q;
        }
        found[m] = best;
    }
    for (CWNGDrawing* f : found)
        if (f) f->work = 0;
}

int CWNGDrawing::DeletePolygonThatFlagIs(int flag_value) {
    // A result of 1 means that nothing is left below the node, so the caller may delete it; a
    // childless figure answers so whatever its flag.
    if (!getChld()) return 1;
    const unsigned short k = getFoundation();
    if (k == WNGKind::kPointFigure || k == WNGKind::kPolyline || k == WNGKind::kPolygon) {
        if (flag != flag_value) return 0;
        DeleteChildren();
        return 1;
    }
    if (!PlanarFigureMeasureIsCollection(k)) return 0;
    for (unsigned short kind : {WNGKind::kPolygon, WNGKind::kPolyline, WNGKind::kPointFigure}) {
        for (CWNGDrawing* d : planar::Listed(this, kind))
            if (d != this && d->DeletePolygonThatFlagIs(flag_value)) delete d;
    }
    // Nested collections are not deleted here, so a group that still holds one returns 0.
    return getChld() ? 0 : 1;
}

void CWNGDrawing::DeleteHoleOfAnnulus() {
    const unsigned short k = getFoundation();
    if (k == WNGKind::kAnnulus) {
        const std::vector<CWNGDrawing*> children = Nodes(this);
        for (std::size_t i = 1; i < children.size(); ++i) delete children[i];
    } else if (k == WNGKind::kFigureGroup || k == WNGKind::kCanvas) {
        for (CWNGDrawing* c : Nodes(this)) c->DeleteHoleOfAnnulus();
    }
}
