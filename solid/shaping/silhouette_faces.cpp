// Silhouettes of bodies as faces: the rim between the faces turned towards
// a view and those turned away, traced over copies of its vertices.
#include <memory>
#include <vector>

#include "solid/nodes/node_array.h"
#include "solid/nodes/node_attributes.h"
#include "solid/nodes/wng_body.h"
#include "solid/nodes/wng_edge.h"
#include "solid/nodes/wng_face.h"
#include "solid/nodes/wng_kinds.h"
#include "solid/nodes/wng_loop.h"
#include "solid/nodes/wng_vertex.h"
#include "solid/nodes/wng_walk.h"

namespace {

// Face flags of the silhouette work.
constexpr int kFront = 1;
constexpr int kSilhouetteFacesBack = 2;
// Edge flags: not yet examined, taken as a silhouette edge, not one.
constexpr int kUnexamined = 136;
constexpr int kSilhouette = 17;
constexpr int kInside = 0;

}  // namespace

CWNGLoop* CWNGEdge::chaseSilhouetteEdge(CWNGVertex* vertices) {
    if (!vertices) return nullptr;
    std::unique_ptr<CWNGLoop> loop(MakeLoop());
    // A walk on a well-formed body comes back to this edge; the bound only
    // ends walks on broken ones.
    const CTree* holder = searchAncestor(WNGKind::kBody);
    const int limit = 4 * CWNGArray<CWNGEdge>(const_cast<CTree*>(holder ? holder : getPrnt()), WNGKind::kEdge).count + 8;
    CWNGEdge* x = this;
    for (int steps = 0; steps < limit; ++steps) {
        CWNGEdge* h = x->GetHalf();
        if (!h) break;  // an open rim: the walk cannot cross
        const CWNGFace* fx = wng_walk::FaceOf(x);
        const CWNGFace* fh = wng_walk::FaceOf(h);
        if (x->getFlag() == kUnexamined && fx && fh && fx->getFlag() != fh->getFlag()) {
            x->setFlag(kSilhouette);
            h->setFlag(kSilhouette);
            const CWNGVertex* s = x->getSttVrtx();
            CWNGVertex* copy = s->MakeSimilarVertex(s->GetPosition());
            copy->SetPosition(s->GetPosition());
            vertices->SetAsChild(copy);
            loop->SetAsChild(x->NewObject(copy));
        } else {
            if (x->getFlag() == kUnexamined) {
                x->setFlag(kInside);
                h->setFlag(kInside);
            }
            x = h;
        }
        CWNGEdge* next = x->getForeEdge();
        if (next == this) break;
        x = next;
    }
    loop->CheckVertexSize();
    return loop.release();
}

CWNGFace* CWNGBody::GetSilhouetteFace(CWNGBody* body, int mode) {
    if (!body || !body->getChldFace()) return nullptr;
    const CVector& z = frame.GetZ_Axis();
    const double fine = CVector::Tolerance.Get(2);
    const std::vector<CWNGFace*> faces = wng_walk::Children<CWNGFace>(body);
    for (CWNGFace* f : faces) {
        CVector view = z;
        if (mode != 1) {
            // Seen from this body's origin.
            const CVector d = frame.GetOrigin() - f->GetPlane().GetOrigin();
            view = d.GetAbsolute() > fine ? d.GetUnit() : CVector(2.0, 2.0, 2.0);
        }
        f->setFlag(view.GetInnerProduct(f->GetPlane().GetNormal()) > 1e-6 ? kFront : kSilhouetteFacesBack);
    }
    if (faces.size() == 1) return faces.front()->getFlag() == kFront ? faces.front()->MakeClone(pVertex, 0) : nullptr;

    std::unique_ptr<CWNGBody> made(NewObject());
    body->InitializeFlag(WNGKind::kEdge, kUnexamined);
    for (CWNGFace* f : faces) {
        if (f->getFlag() != kFront) continue;
        for (CWNGLoop* loop : wng_walk::Children<CWNGLoop>(f)) {
            for (CWNGEdge* e : wng_walk::Children<CWNGEdge>(loop)) {
                CWNGEdge* h = e->GetHalf();
                if (e->getFlag() != kUnexamined || !h) continue;
                const CWNGFace* g = wng_walk::FaceOf(h);
                if (g && g->getFlag() == kSilhouetteFacesBack) {
                    CWNGFace* outline = made->AddObject(frame);
                    outline->SetFillInMaster();
                    outline->SetFTransparency(CheckValueOfTransparency(0));
                    if (CWNGLoop* traced = e->chaseSilhouetteEdge(pVertex)) outline->SetAsChild(traced);
                } else {
                    e->setFlag(kInside);
                    h->setFlag(kInside);
                }
            }
        }
    }
    // The faces leave the temporary body as a ring of their own.
    CTree* first = made->getChld();
    if (!first) return nullptr;
    first->ChangeParentFor(nullptr);
    made->ReleaseIrregularChild();
    return static_cast<CWNGFace*>(first);
}

void CWNGBody::makeSilhouetteBody(CWNGFoundation* node) {
    if (!node) return;
    if (node->getFoundation() == WNGKind::kBody) {
        if (CWNGFace* faces = GetSilhouetteFace(static_cast<CWNGBody*>(node), 1)) SetAsChild(faces);
        return;
    }
    for (CWNGFoundation* child : wng_walk::Children<CWNGFoundation>(node)) makeSilhouetteBody(child);
}
