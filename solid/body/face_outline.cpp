// Outlines of loops and faces as planar figures in the plane of a frame,
// and figures stored on a face's canvas.
#include "solid/planar/planar_figure_internal.h"
#include "solid/nodes/wng_edge.h"
#include "solid/nodes/wng_face.h"
#include "solid/nodes/wng_loop.h"
#include "solid/nodes/wng_vertex.h"

CWNGDrawing* CWNGLoop::MakeSilhouette(const CCoodinate& frame, int with_information) const {
    const std::vector<CWNGEdge*> edges = wng_walk::Children<CWNGEdge>(this);
    if (edges.empty()) return nullptr;
    std::unique_ptr<CWNGDrawing> polygon(MakeDrawing(WNGKind::kPolygon));
    for (CWNGEdge* e : edges) {
        const CWNGVertex* v = e->getSttVrtx();
        const CVector p = frame.translateIntoThis(v ? v->GetPosition() : CVector());
        CWNGDrawing* node = polygon->AddNode(XY{p.GetX(), p.GetY()}, 1);
        if (with_information == 1) node->SetInformation(e, 0.0);
        if (e->getVisibility() == 2) node->SetFlgP(0);
    }
    return polygon.release();
}

CWNGDrawing* CWNGFace::MakeSilhouette(const CCoodinate& frame, int with_information, int keep_back) {
    const std::vector<CWNGLoop*> loops = wng_walk::Children<CWNGLoop>(this);
    if (loops.empty()) return nullptr;
    const short s = getSign(plane.GetNormal().GetInnerProduct(frame.GetZ_Axis()), 1e-6);
    if (s == 0 || (s == -1 && keep_back == 0)) return nullptr;
    std::unique_ptr<CWNGDrawing> annulus(MakeDrawing(WNGKind::kAnnulus));
    for (const CWNGLoop* loop : loops) {
        CWNGDrawing* rim = loop->MakeSilhouette(frame, with_information);
        if (!rim) continue;
        annulus->SetAsChild(rim);
        rim->SetDirection();
        if (s == -1) rim->Reverse();
    }
    return annulus->getChld() ? annulus.release() : nullptr;
}

CWNGDrawing* CWNGFace::CanvasOrNew() { return drawing ? drawing : MakeDrawing(static_cast<CWNGDrawing**>(nullptr)); }

CWNGDrawing* CWNGFace::NamedGroupIn(CWNGDrawing* holder, const CString& name) {
    CWNGDrawing* member =
        dynamic_cast<CWNGDrawing*>(holder->SearchNamedChild(name, CWNGFoundation::kNameEquals, CTree::kForward));
    if (member) return member;
    member = holder->NewObject(WNGKind::kFigureGroup);
    member->SetName(name);
    holder->SetAsChild(member);
    return member;
}

CWNGDrawing* CWNGFace::SetNewDrawingGroup(CWNGDrawing* figure, const CString& name) {
    if (!figure) return nullptr;
    CWNGDrawing* target = CanvasOrNew();
    if (!name.IsEmpty()) target = NamedGroupIn(target, name);
    figure->Reset();
    target->SetAsChild(figure);
    return target;
}
