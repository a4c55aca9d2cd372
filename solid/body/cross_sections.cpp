// Cross sections of bodies and groups of bodies by a plane: the faces lying
// in the plane, plus the outlines traced by the plane through the faces that
// cross it, as figures in the plane's frame, as faces or on a canvas.
#include <memory>

#include "solid/nodes/node_array.h"
#include "solid/nodes/winged_edge.h"
#include "solid/planar/planar_figure_internal.h"
#include "solid/geometry/plane.h"
#include "solid/nodes/wng_body.h"
#include "solid/nodes/wng_edge.h"
#include "solid/nodes/wng_face.h"
#include "solid/nodes/wng_loop.h"
#include "solid/nodes/wng_shiki.h"

using namespace planar;

namespace {

// Whether the edge e of face f (lying in the plane of normal z) bounds the
// section, by the classes of f and of the face g across e.
bool EdgeBoundsSection(const CWNGEdge* e, const CWNGFace* f, const CWNGFace* g, const CVector& z) {
    const int cf = f->getFlag();
    const int cg = g->getFlag();
    const CVector& nf = f->GetPlane().GetNormal();
    const CVector& ng = g->GetPlane().GetNormal();
    const CVector r = e->MakeVector(CWNGEdge::kForward);
    const double along_f = r.GetInnerProduct(z * nf);
    const double along_g = r.GetInnerProduct(z * ng);
    const bool g_known =
        cg == CPlane::kOnPlane || cg == CPlane::kFront || cg == CPlane::kBehind || cg == CPlane::kBothSides;
    switch (cf) {
    case CPlane::kOnPlane:
        if (!(z.GetInnerProduct(nf) <= -1e-6)) return false;
        return (cg != CPlane::kOnPlane && cg != CPlane::kFront && cg != CPlane::kBothSides) ||
               (cg == CPlane::kBothSides && along_g >= 1e-6);
    case CPlane::kFront:
        return (cg == CPlane::kOnPlane && z.GetInnerProduct(ng) >= 1e-6) || cg == CPlane::kBehind ||
               (cg == CPlane::kBothSides && along_g >= 1e-6);
    case CPlane::kBothSides:
        return (cg == CPlane::kOnPlane && z.GetInnerProduct(ng) >= 1e-6 && along_f >= 1e-6) ||
               (cg == CPlane::kBehind && along_g <= -1e-6) ||
               (cg == CPlane::kBothSides && along_f >= 1e-6 && along_g >= 1e-6) ||
               !g_known;
    default: return false;
    }
}

}  // namespace

CWNGDrawing* CWNGBody::MakeCrossSection(const CPlane& p, int inclusion, int) {
    if (!getChldFace()) return nullptr;
    const int v = CheckVrtxInBody(p);
    wng_walk::ForEachChild<CWNGFace>(this, [](CWNGFace* f) { f->CheckFaceInBody(); });
    std::unique_ptr<CWNGDrawing> section(MakeInclusionList(p, inclusion));
    if (v != CPlane::kBothSides) return section.release();
    const std::unique_ptr<CWNGDrawing> segments(MakeIntersectionList(p));
    if (!segments) return section.release();
    segments->MakeIntersectionKnit();
    if (segments->getChld()) {
        if (!section) section.reset(MakeDrawing(WNGKind::kFigureGroup));
        section->IncludeAsChild(segments.get());
    }
    if (section) section->DeleteInformation();
    return section.release();
}

CWNGDrawing* CWNGBody::MakeInclusionList(const CPlane& p, int inclusion) {
    if (inclusion == 0) return nullptr;
    std::unique_ptr<CWNGDrawing> list(MakeDrawing(WNGKind::kFigureGroup));
    const CVector& z = p.GetNormal();
    for (CWNGFace* f : wng_walk::Children<CWNGFace>(this)) {
        if (f->getFlag() != CPlane::kOnPlane) continue;
        const short s = getSign(z.GetInnerProduct(f->GetPlane().GetNormal()), 1e-6);
        if (!((s == -1 && (inclusion & 2)) || (s == 1 && (inclusion & 1)))) continue;
        if (CWNGDrawing* outline = f->MakeSilhouette(p, 1, 1)) list->SetAsChild(outline);
    }
    list->SetFaceOfInformation(&CWNGDrawing::SetFaceOfInformationByOriginalEdge, nullptr);
    return list->getChld() ? list.release() : nullptr;
}

CWNGDrawing* CWNGBody::MakeIntersectionList(const CPlane& p) {
    std::unique_ptr<CWNGDrawing> list(MakeDrawing(WNGKind::kFigureGroup));
    const CVector& z = p.GetNormal();
    // The faces, loops and edges are walked in place (the segments go to a
    // list of their own): this runs once per cutting plane.
    wng_walk::ForEachChild<CWNGFace>(this, [&](CWNGFace* f) {
        if (f->getFlag() == CPlane::kBothSides) f->MakeIntersectionListSub(list.get(), p);
        wng_walk::ForEachChild<CWNGLoop>(f, [&](CWNGLoop* loop) {
            wng_walk::ForEachChild<CWNGEdge>(loop, [&](CWNGEdge* e) {
                if (!e->GetHalf() || e->getFlag() != CPlane::kOnPlane) return;
                CWNGFace* g = wng_walk::FaceOf(e->GetHalf());
                if (!g || !EdgeBoundsSection(e, f, g, z)) return;
                list->MakeIntersectionListSub(e, e->getForeEdge(), p, f, g);
            });
        });
    });
    return list->getChld() ? list.release() : nullptr;
}

CWNGBody* CWNGBody::MakeCrossSectionFace(const CPlane& p, int inclusion) {
    std::unique_ptr<CWNGBody> made(NewObject(p));
    made->SetName(GetName());
    const std::unique_ptr<CWNGDrawing> section(MakeCrossSection(p, inclusion, 1));
    if (section) section->TranslateIntoFace(made.get(), p);
    return made.release();
}

CWNGShiki* CWNGShiki::MakeCrossSectionFace(const CPlane& p, int inclusion) {
    std::unique_ptr<CWNGShiki> made(NewObject(p));
    for (CWNGBody* b : wng_walk::Children<CWNGBody>(this)) made->SetAsChild(b->MakeCrossSectionFace(p, inclusion));
    made->SetMinMaxBox(0);
    return made.release();
}

void CWNGShiki::MakeCrossSectionDraw(CWNGFace* face, int inclusion) {
    if (!face) return;
    CWNGDrawing* canvas = face->MakeDrawing(static_cast<CWNGDrawing**>(nullptr));
    const CWNGArray<CWNGBody> bodies(this, WNGKind::kBody);
    for (int i = 0; i < bodies.count; ++i) {
        CWNGBody* b = bodies.items[i];
        if (!b) continue;
        CWNGDrawing* section = b->MakeCrossSection(face->GetPlane(), inclusion, 1);
        canvas->SetAsChild(section ? section : MakeDrawing(WNGKind::kFigureGroup));
    }
}
