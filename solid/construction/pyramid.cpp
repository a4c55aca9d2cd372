// Pyramids: side triangles from the outer loop of a face to an apex.
#include <vector>

#include "solid/construction/construction_guard.h"
#include "solid/construction/face_finishing.h"
#include "solid/geometry/coordinate_frame.h"
#include "solid/geometry/plane.h"
#include "solid/nodes/wng_body.h"
#include "solid/nodes/wng_edge.h"
#include "solid/nodes/wng_face.h"
#include "solid/nodes/wng_loop.h"
#include "solid/nodes/wng_vertex.h"
#include "solid/nodes/wng_walk.h"

using construction::BodyAdditionGuard;

namespace {

// Plane frame of a side face: origin at the apex, x along the base edge,
// z along the side loop's normal.
void FrameSide(CWNGFace* side, const CVector& apex, const CVector& along) {
    CWNGLoop* loop = side->getChldLoop();
    loop->setNormal();
    loop->CheckVertexSize();
    loop->SetMinMaxBox();
    side->SetPlane(CPlane(CCoodinate(apex, along, CVector(), loop->GetNormal())));
    side->SetArea(loop->GetArea(side->GetPlane()));
    side->SetMinMaxBox(0);
}

// The face whose loop holds e.
CWNGFace* FaceOf(CWNGEdge* e) { return wng_walk::FaceOf(e); }

// Merges triangle t into the face across its base edge `base`: the shared
// pair goes, t's two other edges take the place of the neighbour's edge.
void MergeInto(CWNGFace* t, CWNGEdge* base) {
    CWNGEdge* across = base->GetHalf();
    CWNGLoop* loop = across->getPrntLoop();
    CWNGFace* neighbour = loop->getPrntFace();
    CWNGEdge* after_base = base->getForeEdge();  // from w to the apex
    CWNGEdge* before_base = base->getBackEdge();  // from the apex to v
    after_base->Reset();
    before_base->Reset();
    across->SetAsSister(after_base);
    across->SetAsSister(before_base);
    if (loop->getChld() == across) loop->ChangeElder(after_base);
    delete across;
    delete t;
    loop->CheckVertexSize();
    loop->SetMinMaxBox();
    neighbour->SetMinMaxBox(0);
    neighbour->SetArea();
}

}  // namespace

void CWNGBody::MakePyramid(const CVector& apex) {
    CWNGFace* base_face = getChldFace();
    CWNGLoop* base = base_face ? base_face->getChldLoop() : nullptr;
    if (!base || !base->getChld()) return;
    if (base_face->GetPlane().CheckPosition(apex, nullptr) != CPlane::kBehind) return;
    const std::vector<CWNGEdge*> edges = wng_walk::Children<CWNGEdge>(base);
    // The sides take the base edges as partners: an edge that has one
    // already (a base that is not an open sheet) would be torn from it.
    for (const CWNGEdge* e : edges)
        if (e->GetHalf()) return;
    construction::RunMaker(this, [&](BodyAdditionGuard& guard) {
        CWNGVertex* top = construction::AddVertex(this, apex);
        const std::size_t n = edges.size();
        std::vector<CWNGFace*> sides(n);
        std::vector<CWNGEdge*> to_apex(n);
        for (std::size_t i = 0; i < n; ++i) {
            sides[i] = AddObject();
            CWNGLoop* loop = sides[i]->AddObject();
            loop->SetAsChild(edges[i]->HalfObject());
            to_apex[i] = loop->AddObject(top);
        }
        for (std::size_t i = 0; i < n; ++i) {
            // Before the edge from the apex: from the base edge's start up
            // to the apex, the partner of the previous side's apex edge.
            to_apex[i]->SetAsSister(to_apex[(i + n - 1) % n]->HalfObject());
        }
        for (std::size_t i = 0; i < n; ++i) FrameSide(sides[i], top->GetPosition(), edges[i]->MakeVector(CWNGEdge::kForward));
        SetMinMaxBox(1);
        guard.Commit();
    });
}

void CWNGBody::MakePyramid(CWNGFace* face, const CVector& apex) {
    if (!face || face->getPrnt() != this) return;
    CWNGLoop* base = face->getChldLoop();
    if (!base || wng_walk::ChildCount(base) < 2) return;
    const std::vector<CWNGEdge*> edges = wng_walk::Children<CWNGEdge>(base);
    const std::size_t n = edges.size();
    std::vector<CWNGFace*> triangles(n);
    construction::RunMaker(this, [&](BodyAdditionGuard& guard) {
        CWNGVertex* top = construction::AddVertex(this, apex);
        for (std::size_t i = 0; i < n; ++i) {
            CWNGVertex* corners[3] = {top, edges[i]->getSttVrtx(), edges[i]->getEndVrtx()};
            triangles[i] = construction::AddFaceOver(this, corners, 3);
            FrameSide(triangles[i], top->GetPosition(), edges[i]->MakeVector(CWNGEdge::kForward));
        }
        guard.Commit();
    });
    // Linking cannot fail: the triangles take the face's place.
    for (std::size_t i = 0; i < n; ++i) {
        CWNGEdge* up = triangles[i]->getChldLoop()->getChldEdge();      // apex to v
        CWNGEdge* along = up->getForeEdge();                             // v to w
        CWNGEdge* down_previous = triangles[(i + n - 1) % n]->getChldLoop()->getChldEdge()->getBackEdge();
        up->SetHalf(down_previous);
        CWNGEdge* outer = edges[i]->SetHalf(nullptr);
        along->SetHalf(outer);
    }
    delete face;
    for (std::size_t i = 0; i < n; ++i) {
        CWNGEdge* along = triangles[i]->getChldLoop()->getChldEdge()->getForeEdge();
        CWNGFace* neighbour = along->GetHalf() ? FaceOf(along->GetHalf()) : nullptr;
        if (!neighbour || neighbour == triangles[i]) continue;
        if (triangles[i]->GetPlane().GetNormal() == neighbour->GetPlane().GetNormal()) MergeInto(triangles[i], along);
    }
    SetMinMaxBox(0);
}
