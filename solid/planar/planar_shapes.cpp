// Shape makers of planar figures (segments, rectangles, point lists,
// circles, arcs, ovals), evenly spaced points, removal of redundant points
// and distance questions.
#include <cmath>

#include "solid/base/angle_helpers.h"
#include "solid/base/engine_exception.h"
#include "solid/base/engine_messages.h"
#include "solid/nodes/winged_edge.h"
#include "solid/planar/planar_figure_internal.h"
#include "solid/geometry/segment_relations.h"

using namespace planar;

namespace {

constexpr double kPlanarShapesQuarterTurn = 1.57079632675;
constexpr unsigned char kModeOutside = 0x41;  // 'A': chords outside the curve

bool TakesPoints(const CWNGDrawing* d) {
    const unsigned short k = d->getFoundation();
    return k == WNGKind::kPointFigure || k == WNGKind::kPolyline || k == WNGKind::kPolygon;
}

// The shape makers that replace the points refuse other kinds before they
// delete anything.
void RequirePoints(const CWNGDrawing* d) {
    if (!TakesPoints(d)) SOLID_RAISE(SolidText::kCannotMakeVertexBelow);
}

}  // namespace

void CWNGDrawing::SetSegment(XY a, XY b) {
    RequirePoints(this);
    DeleteChildren();
    AddNode(a);
    AddNode(b);
}

void CWNGDrawing::SetSquere(double x1, double y1, double x2, double y2) {
    RequirePoints(this);
    DeleteChildren();
    AddNode(XY{x1, y1});
    AddNode(XY{x2, y1});
    AddNode(XY{x2, y2});
    AddNode(XY{x1, y2});
    SetDirection(static_cast<short>(1));
}

void CWNGDrawing::SetNodes(int count, const XY* points, int check) {
    RequirePoints(this);
    DeleteChildren();
    for (int i = 0; points && i < count; ++i) AddNode(points[i]);
    if (check == 1 && !CheckZeroAndFolding(nullptr)) DeleteChildren();
    SetDirection();
}

void CWNGDrawing::SetCircle(XY centre, XY v, int divisions, unsigned char mode) {
    if (divisions < 1) SOLID_RAISE(SolidText::kDivisionsBelowOne);
    if (!(XYGetAbsolute(v) > 1e-6)) SOLID_RAISE(SolidText::kZeroVector);
    RequirePoints(this);
    DeleteChildren();
    const double s = kPlanarShapesQuarterTurn / divisions;
    if (mode == kModeOutside) v = XYrotate(XYdivideScalar(v, std::cos(s / 2.0)), s / 2.0);
    for (int i = 0; i < 4 * divisions; ++i) AddNode(XYadd(centre, XYrotate(v, i * s)));
    SetDirection(static_cast<short>(1));
}

void CWNGDrawing::SetCrescent(XY centre, XY v, XY w, double tolerance, unsigned char mode) {
    const double r = XYGetAbsolute(v);
    const double unit = GetUnit();
    if (r < unit) SOLID_RAISE(SolidText::kZeroRadius);
    const XY u = XYdivideScalar(v, r);
    XY a = mode == kModeOutside ? XYmultiplyScalar(u, r + tolerance) : v;
    const double wl = XYGetAbsolute(w);
    if (wl > unit) {
        const XY wu = XYdivideScalar(w, wl);
        const XY e = XYmultiplyScalar(wu, r);
        double t = XYgetAngle(u, wu);
        if (t < 0.0) t += SolidTwoPi;
        int n = GetArcFrequency(r, t, tolerance, mode);
        if (n < 1) n = 1;  // start and end in one direction: one chord
        const double s = t / n;
        AddNode(XYadd(centre, v));
        if (mode == kModeOutside) {
            a = XYrotate(a, s / 2.0);
            AddNode(XYadd(centre, a));
        }
        for (int i = 0; i < n - 1; ++i) {
            a = XYrotate(a, s);
            AddNode(XYadd(centre, a));
        }
        AddNode(XYadd(centre, e));
    } else {
        const int n = GetArcFrequency(r, tolerance, mode);
        const double s = SolidTwoPi / n;
        if (mode == kModeOutside) a = XYrotate(a, s / 2.0);
        for (int i = 0; i < n; ++i) {
            AddNode(XYadd(centre, a));
            a = XYrotate(a, s);
        }
    }
    SetDirection(static_cast<short>(1));
}

void CWNGDrawing::SetKobanngata(XY p1, XY p2, double radius, int divisions, unsigned char mode) {
    if (divisions < 1) SOLID_RAISE(SolidText::kDivisionsBelowOne);
    if (!(radius > 1e-6)) SOLID_RAISE(SolidText::kZeroRadius);
    const XY axis = XYsubtract(p2, p1);
    if (!(XYGetAbsolute(axis) > 1e-6)) SOLID_RAISE(SolidText::kZeroCentreDistance);
    const XY u = XYGetUnitXY(axis);
    const double s = kPlanarShapesQuarterTurn / divisions;
    XY left{-u.y, u.x};
    XY right{u.y, -u.x};
    int m = 2 * divisions + 1;
    if (mode == kModeOutside) {
        left = XYrotate(left, s / 2.0);
        right = XYrotate(right, s / 2.0);
        radius /= std::cos(s / 2.0);
        m = 2 * divisions;
    }
    for (int i = 0; i < m; ++i) AddNode(XYadd(p2, XYrotate(XYmultiplyScalar(right, radius), i * s)));
    for (int i = 0; i < m; ++i) AddNode(XYadd(p1, XYrotate(XYmultiplyScalar(left, radius), i * s)));
    SetDirection(static_cast<short>(1));
}

CWNGDrawing* CWNGDrawing::MakePoints(double spacing) {
    const unsigned short k = getFoundation();
    if (!(spacing > 1e-6) || !getChld() || k < WNGKind::kPolyline || k > WNGKind::kCanvas) return nullptr;
    if (IsRim(k)) {
        std::unique_ptr<CWNGDrawing> points(NewObject(WNGKind::kPointFigure));
        const std::vector<CWNGDrawing*> nodes = Children(this);
        const std::size_t edges = k == WNGKind::kPolygon ? nodes.size() : nodes.size() - 1;
        for (std::size_t i = 0; i < edges; ++i) {
            const XY p = nodes[i]->getXY();
            const XY d = XYsubtract(nodes[(i + 1) % nodes.size()]->getXY(), p);
            const double steps = std::trunc(std::ceil(XYGetAbsolute(d) / spacing - 0.5));
            // More points than any figure can hold are not asked for.
            const long long n = steps < 1.0 ? 1 : (steps > 1e7 ? 10000000LL : static_cast<long long>(steps));
            for (long long j = 0; j < n; ++j)
                points->AddNode(XYadd(p, XYmultiplyScalar(d, static_cast<double>(j) / static_cast<double>(n))));
        }
        if (k == WNGKind::kPolyline) points->AddNode(nodes.back()->getXY());
        return points.release();
    }
    CWNGDrawing* group = nullptr;
    for (CWNGDrawing* c : Children(this)) {
        CWNGDrawing* r = c->MakePoints(spacing);
        if (!r) continue;
        if (!group) group = NewObject(WNGKind::kFigureGroup);
        group->SetAsChild(r);
    }
    return group;
}

void CWNGDrawing::DeleteOverlappedPoints(double distance) {
    if (getFoundation() != WNGKind::kPointFigure) return;
    std::vector<CWNGDrawing*> nodes = Children(this);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (!nodes[i]) continue;
        const XY p = nodes[i]->getXY();
        for (std::size_t j = i + 1; j < nodes.size(); ++j) {
            if (nodes[j] && XYGetAbsolute(XYsubtract(nodes[j]->getXY(), p)) < distance) {
                delete nodes[j];
                nodes[j] = nullptr;
            }
        }
    }
}

void CWNGDrawing::DeleteMidPointOnLine() {
    const CWNGArray<CWNGDrawing> polygons(this, WNGKind::kPolygon);
    for (int i = 0; i < polygons.count; ++i) {
        CWNGDrawing* poly = polygons.items[i];
        if (!poly || Count(poly) < 4) continue;
        CWNGDrawing* last = poly->getChldDraw()->getBackDraw();
        CWNGDrawing* s = poly->getChldDraw();
        CWNGDrawing* m = Next(s);
        while (m != last) {
            const XY e1 = XYsubtract(m->getXY(), s->getXY());
            const XY e2 = XYsubtract(Next(m)->getXY(), m->getXY());
            if (std::fabs(XYgetAngle(e1, e2)) < 0.0001)
                delete m;
            else
                s = m;
            m = Next(s);
        }
    }
}

double CWNGDrawing::GetDistance(XY p) {
    const unsigned short k = getFoundation();
    if (k == WNGKind::kPoint) {
        const CWNGDrawing* parent = getPrntDraw();
        const unsigned short pk = parent ? parent->getFoundation() : 0;
        const XY q = getXY();
        if (pk == WNGKind::kPointFigure) return XYGetAbsolute(XYsubtract(p, q));
        if (pk == WNGKind::kPolyline) {
            if (Next(this) == parent->getChldDraw()) return XYGetAbsolute(XYsubtract(p, q));
            return XYDistanceFromLine(q, Next(this)->getXY(), p);
        }
        if (pk == WNGKind::kPolygon) return XYDistanceFromLine(q, Next(this)->getXY(), p);
        return -1.0;
    }
    if (k >= WNGKind::kPointFigure && k <= WNGKind::kCanvas) {
        double d = 1.7e300;
        SearchNearestEdge(p, &d);
        return d;
    }
    return -1.0;
}

CWNGDrawing* CWNGDrawing::SearchNearestEdge(XY p, double* distance) {
    const CWNGArray<CWNGDrawing> points(this, WNGKind::kPoint);
    double best = 1.7e300;
    CWNGDrawing* nearest = nullptr;
    for (int i = 0; i < points.count; ++i) {
        CWNGDrawing* n = points.items[i];
        if (!n) continue;
        const double d = n->GetDistance(p);
        if (d < best) {
            best = d;
            nearest = n;
        }
    }
    if (distance) *distance = best;
    return nearest;
}

CWNGDrawing* CWNGDrawing::GetMaximumPoint(XY direction) {
    const CWNGArray<CWNGDrawing> points(this, WNGKind::kPoint);
    double best = -1.7e300;
    CWNGDrawing* found = nullptr;
    for (int i = 0; i < points.count; ++i) {
        CWNGDrawing* n = points.items[i];
        if (!n) continue;
        const double d = XYGetInnerProduct(direction, n->getXY());
        if (d > best + 1e-6) {
            best = d;
            found = n;
        }
    }
    return found;
}

void CWNGDrawing::Debug() {}
