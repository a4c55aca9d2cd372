// Ovals (stadium outlines): two half circles joined by straight edges.
#include "solid/construction/construction_guard.h"
#include "solid/construction/face_finishing.h"
#include "solid/geometry/coordinate_frame.h"
#include "solid/nodes/wng_body.h"
#include "solid/nodes/wng_edge.h"
#include "solid/nodes/wng_face.h"
#include "solid/nodes/wng_loop.h"
#include "solid/nodes/wng_vertex.h"

using construction::BodyAdditionGuard;

namespace {

// A copy of the start vertex of e in the body's vertex list, starting a new
// edge inserted before e.
CWNGEdge* SplitBefore(CWNGBody* body, CWNGEdge* e) {
    CWNGVertex* copy = construction::AddVertex(body, e->getSttVrtx()->GetPosition());
    CWNGEdge* made = e->NewObject(copy);
    e->SetAsSister(made);
    return made;
}

}  // namespace

CWNGFace* CWNGBody::makeOval(const CVector& normal, const CVector& first, const CVector& second, double radius,
                             int quarters) {
    const double fine = CVector::Tolerance.Get(2);
    CVector d = second - first;
    if (!(d.GetAbsolute() > fine)) return nullptr;
    if (!((normal * d).GetAbsolute() > fine)) return nullptr;
    if (quarters < 1) return nullptr;
    const CCoodinate frame(first, d, normal * d, CVector());
    return construction::RunMaker(this, [&](BodyAdditionGuard& guard) -> CWNGFace* {
        CWNGFace* face = makeRegularPolygonByF(frame, radius, 4 * quarters, 0, 16);
        if (!face) return nullptr;
        CWNGLoop* loop = face->getChldLoop();
        d = d.RoundBy(CVector::Tolerance.Get(0));
        CWNGEdge* start = loop->getChldEdge();
        CWNGEdge* top = static_cast<CWNGEdge*>(start->getFore(quarters));
        CWNGEdge* bottom = static_cast<CWNGEdge*>(start->getBack(quarters));
        CWNGEdge* top_copy = SplitBefore(this, top);
        CWNGEdge* bottom_copy = SplitBefore(this, bottom);
        // The half circle on the +x side, from the copy at the top back
        // round to the bottom corner, moves to the second centre.
        for (CWNGEdge* e = top_copy; e != bottom_copy; e = e->getBackEdge()) {
            CWNGVertex* v = e->getSttVrtx();
            v->SetPosition(v->GetPosition() + d);
        }
        loop->CheckVertexSize();
        loop->SetMinMaxBox();
        face->SetArea();
        face->SetMinMaxBox(0);
        SetMinMaxBox(0);
        guard.Commit();
        return face;
    });
}
