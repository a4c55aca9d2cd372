// Where a plane cuts faces: the inside pieces of a face's intersection
// line, segments along edges lying in the plane, the knitting of segments
// into polygons and annuli, the intersection of two faces, and canvas
// groups of faces.
#include <functional>
#include <memory>
#include <vector>

#include "solid/base/engine_exception.h"
#include "solid/geometry/line3.h"
#include "solid/nodes/node_array.h"
#include "solid/nodes/winged_edge.h"
#include "solid/planar/planar_figure_internal.h"
#include "solid/geometry/plane.h"
#include "solid/base/tolerance_guard.h"
#include "solid/nodes/wng_edge.h"
#include "solid/nodes/wng_face.h"
#include "solid/nodes/wng_loop.h"
#include "solid/nodes/wng_vertex.h"

using namespace planar;

void CWNGFace::MakeIntersectionListSub(CWNGDrawing* list, const CPlane& p) {
    if (!list) return;
    // Finer figure points while the pieces are made; the exponent in effect
    // before comes back however this ends.
    const Dif::CErrorGuard fine(CWNGDrawing::Tolerance, 6);
    const CLine l = GetIntersection(p);
    const std::unique_ptr<CWNGDrawing> segment(MakeDrawingOfDiameter(l, plane, 1.1));
    if (!segment) return;
    std::unique_ptr<CWNGDrawing> pieces;
    {
        const std::unique_ptr<CWNGDrawing> outline(MakeSilhouette(plane, 1, 1));
        if (!outline) return;
        pieces.reset(outline->SelectDrawing(segment.get(), 1, 2));
    }
    if (!pieces || !pieces->getChld()) return;
    std::unique_ptr<CWNGDrawing> projected(pieces->ProjectTo(p, plane, 8));
    if (!projected) return;
    projected->SetFaceOfInformation(&CWNGDrawing::SetFrontFaceOfInformation, this);
    projected->SetFaceOfInformation(&CWNGDrawing::SetRearFaceOfInformation, this);
    if (IsCollection(projected->getFoundation()))
        list->IncludeAsChild(projected.get());
    else
        list->SetAsChild(projected.release());
}

void CWNGDrawing::MakeIntersectionListSub(CWNGEdge* e, CWNGEdge* e2, const CPlane& p, CWNGFace* face,
                                          CWNGFace* other) {
    if (!e || !e2 || !e->getSttVrtx() || !e2->getSttVrtx()) return;
    std::unique_ptr<CWNGDrawing> segment(NewObject(WNGKind::kPolyline));
    const CVector a = p.translateIntoThis(e->getSttVrtx()->GetPosition());
    const CVector b = p.translateIntoThis(e2->getSttVrtx()->GetPosition());
    CWNGDrawing* first = segment->AddNode(XY{a.GetX(), a.GetY()}, 1);
    CWNGDrawing* second = segment->AddNode(XY{b.GetX(), b.GetY()}, 1);
    first->SetInformation(e, 0.0, face, other);
    second->SetInformation(e2, 0.0, nullptr, nullptr);
    SetAsChild(segment.release());
}

CLine CWNGFace::GetIntersection(const CPlane& p) {
    const CLine l0 = p.getIntersection(plane);
    const CWNGArray<CWNGEdge> edges(this, WNGKind::kEdge);
    if (edges.count == 0) return l0;
    bool anchored = false;
    bool on_plane = false;
    double best = 1.7e300;
    CVector anchor;
    for (int i = 0; i < edges.count; ++i) {
        const CWNGEdge* e = edges.items[i];
        if (!e || !e->getSttVrtx()) continue;
        const CVector s = e->getSttVrtx()->GetPosition();
        double distance = 0.0;
        const int c = p.CheckPosition(s, &distance);
        if (c == CPlane::kOnPlane) {
            if (distance < best - 1e-6) {
                best = distance;
                anchor = s;
                anchored = on_plane = true;
            }
            continue;
        }
        if (on_plane || !e->getEndVrtx()) continue;
        const CVector t = e->getEndVrtx()->GetPosition();
        if (p.CheckPosition(t, nullptr) == c) continue;
        try {
            anchor = p.GetCrossingPoint(CLine(s, t));
            anchored = true;
        } catch (const CExcept&) {
            // An edge too short for a direction gives no anchor.
        }
    }
    if (!anchored) return l0;
    return CLine(anchor, l0.getVector(), 0.0, CLine::kUnbounded);
}

void CWNGDrawing::MakeIntersectionKnit() {
    std::unique_ptr<CWNGDrawing> closed(NewObject(WNGKind::kFigureGroup));
    while (CWNGDrawing* c = getChldDraw()) {
        c->Reset();
        std::unique_ptr<CWNGDrawing> polygon(c);
        polygon->setFoundation(WNGKind::kPolygon);
        if (polygon->MakeIntersectionKnitSub(this) != 1) continue;
        polygon->SetDirection();
        closed->SetAsChild(polygon.release());
    }
    if (!closed->getChld()) return;
    closed->MakeAnnulusIfItNeed();
    IncludeAsChild(closed.get());
}

int CWNGDrawing::MakeIntersectionKnitSub(CWNGDrawing* rest) {
    if (!rest) return 0;
    for (;;) {
        CWNGDrawing* f = getChldDraw();
        if (!f) return 0;
        CWNGDrawing* z = f->getBackDraw();
        const CWNGDrawing* zi = InformationOf(z);
        CWNGEdge* fe = EdgeOf(f);
        CWNGEdge* E = zi ? zi->GetOriginalEdgeOfInformation() : nullptr;
        CWNGEdge* H = E ? E->GetHalf() : nullptr;
        if (z == f || !fe || !H) return 0;
        // Whether a chain starting at an edge continues from z.
        std::function<bool(CWNGEdge*)> continues;
        if (zi->getWork() == kInsideEdge) {
            continues = [H](CWNGEdge* x) { return x == H; };
        } else {
            CWNGEdge* K = H->getForeEdge();
            continues = [K](CWNGEdge* x) { return x && K->SearechAroundVrtx(x, CWNGEdge::kBackward, 1) == 1; };
        }
        if (continues(fe)) {
            delete z;
            return 1;
        }
        CWNGDrawing* next = nullptr;
        for (CWNGDrawing* s : Children(rest)) {
            if (continues(EdgeOf(s->getChldDraw()))) {
                next = s;
                break;
            }
        }
        if (!next) return 0;
        delete z;
        next->Reset();
        const std::unique_ptr<CWNGDrawing> owned(next);
        for (CWNGDrawing* n : Children(next)) {
            n->Reset();
            SetAsChild(n);
        }
    }
}

int CWNGDrawing::MakeAnnulusIfItNeed() {
    if (!ThereAreReversePolygon()) return 0;
    std::vector<CWNGDrawing*> list = Listed(this, WNGKind::kPolygon);
    for (CWNGDrawing*& p : list) {
        if (!p || p->GetDirection() != 1) continue;
        CWNGDrawing* annulus = nullptr;
        CWNGDrawing* rim = p;
        for (CWNGDrawing*& h : list) {
            if (!h || h == p || h->GetDirection() != -1) continue;
            if (rim->CheckPolygonPosition(*h, 255) != 1) continue;
            if (!annulus) {
                p->TransformPolygonIntoAnnulus();
                annulus = p;
                rim = p->getChldDraw();
            }
            h->Reset();
            annulus->SetAsChild(h);
            h = nullptr;
        }
        p = nullptr;
    }
    return 1;
}

int CWNGDrawing::ThereAreReversePolygon() {
    for (const CWNGDrawing* p : Listed(this, WNGKind::kPolygon))
        if (p->GetDirection() == -1) return 1;
    return 0;
}

CWNGDrawing* CWNGFace::MakeIntersection(CWNGFace* other) {
    if (!other || !volume.HaveCorrelationTo(other->GetVolume())) return nullptr;
    if (CheckFace(other) != 6) return nullptr;
    CLine l;
    try {
        l = other->GetPlane().getIntersection(plane);
    } catch (const CExcept&) {
        return nullptr;
    }
    const std::unique_ptr<CWNGDrawing> line(MakeDrawing(WNGKind::kFigureGroup));
    if (CWNGDrawing* d = MakeDrawingOfDiameter(l, plane, 1.0)) line->SetAsChild(d);
    std::unique_ptr<CWNGDrawing> inside;
    {
        const std::unique_ptr<CWNGDrawing> outline(MakeSilhouette(plane, 0, 1));
        if (!outline) return nullptr;
        inside.reset(outline->SelectDrawing(line.get(), 1, 2));
    }
    if (!inside) return nullptr;
    const std::unique_ptr<CWNGDrawing> carried(inside->ProjectTo(other->GetPlane(), plane, 8));
    const std::unique_ptr<CWNGDrawing> outline(other->MakeSilhouette(other->GetPlane(), 0, 1));
    if (!carried || !outline) return nullptr;
    return outline->SelectDrawing(carried.get(), 1, 2);
}

CWNGDrawing* CWNGFace::SearchStoreDrawingGroup(const CWNGFoundation* node, const CString& name) {
    if (!node) return nullptr;
    const CWNGFoundation* parent = WNGCast<CWNGFoundation>(node->getPrnt());
    CWNGDrawing* holder = nullptr;
    CString wanted = name;
    if (!parent) {
        holder = CanvasOrNew();
    } else {
        holder = SearchStoreDrawingGroup(parent, name);
        // Below the top level every group is named after its node, and is
        // looked up by that name too, so that the same path finds the same
        // group again.
        wanted = node->GetName();
    }
    if (!holder) return nullptr;
    return NamedGroupIn(holder, wanted);
}
