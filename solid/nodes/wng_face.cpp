// CWNGFace: construction, factory slots, navigation, frames, canvases,
// cloning and moving faces between bodies.
#include "solid/nodes/wng_face.h"

#include "solid/base/tolerance.h"
#include "solid/nodes/wng_body.h"
#include "solid/planar/wng_drawing.h"
#include "solid/nodes/wng_edge.h"
#include "solid/nodes/wng_kinds.h"
#include "solid/nodes/wng_loop.h"
#include "solid/nodes/wng_vertex.h"
#include "solid/nodes/wng_walk.h"

// Manages a face's plane, its canvas and its moves between bodies. The canvas is linked both ways,
// through drawing here and payload.face there, and SetDrawing, ForgetDrawing and the destructor
// keep the two ends in step. The loops hang below the face as tree children, but the vertices of
// their edges belong to a body's vertex tree. MakeClone and IsTransferedTo therefore make new
// vertices under the receiving root, one for each edge that has a start.
unsigned short CWNGFace::GetIdentifyCode() { return WNGKind::kFace; }

CWNGFace::CWNGFace() : plane(), volume(), area(0.0), drawing(nullptr) { foundation = WNGKind::kFace; }

CWNGFace::CWNGFace(const CCoodinate& frame) : CWNGFace() { plane = CPlane(frame); }

// The canvas is not taken over, since a canvas names a single face; MakeClone duplicates it on
// request.
CWNGFace::CWNGFace(const CWNGFace& other)
    : CWNGFoundation(other), plane(other.plane), volume(other.volume), area(other.area), drawing(nullptr) {
    flag = 0;
}

// Both links are cut before the delete, so the canvas no longer refers to a face that is being
// destroyed.
CWNGFace::~CWNGFace() {
    CWNGDrawing* d = drawing;
    drawing = nullptr;
    if (d) {
        d->payload.face = nullptr;
        delete d;
    }
}

CWNGFace* CWNGFace::copy() const { return DupObject(); }

CWNGFace* CWNGFace::NewObject(const CCoodinate& frame) const { return new CWNGFace(frame); }
CWNGFace* CWNGFace::NewObject() const { return new CWNGFace(); }
CWNGFace* CWNGFace::DupObject() const { return new CWNGFace(*this); }

CWNGLoop* CWNGFace::AddObject() {
    CWNGLoop* l = new CWNGLoop();
    SetAsChild(l);
    return l;
}

CWNGDrawing* CWNGFace::MakeDrawing(unsigned short kind) const { return new CWNGDrawing(kind); }

// With old given, the caller receives the replaced canvas (possibly null) and must dispose of it;
// otherwise it is deleted here.
CWNGDrawing* CWNGFace::MakeDrawing(CWNGDrawing** old) {
    CWNGDrawing* canvas = MakeDrawing(WNGKind::kCanvas);
    CWNGDrawing* previous = SetDrawing(canvas);
    if (old)
        *old = previous;
    else
        delete previous;
    return canvas;
}

CWNGLoop* CWNGFace::getChldLoop() const { return WNGCast<CWNGLoop>(getChld()); }
CWNGBody* CWNGFace::getPrntBody() const { return WNGCast<CWNGBody>(getPrnt()); }
// The sisters of a face are faces of the same body.
CWNGFace* CWNGFace::getForeFace() const { return static_cast<CWNGFace*>(getNext(kForward)); }
CWNGFace* CWNGFace::getBackFace() const { return static_cast<CWNGFace*>(getNext(kBackward)); }
CWNGFace* CWNGFace::getEldrFace() const { return static_cast<CWNGFace*>(getEldr()); }

void CWNGFace::SetPlane(const CPlane& p) { plane = p; }

void CWNGFace::SetArea() { area = CaliculateArea(); }

// The raw product is compared, so the length of v matters. A direction lying in the plane gives 0
// and thus 2, the same as one facing away.
int CWNGFace::checkVisibility(const CVector& v) const {
    return v.GetInnerProduct(plane.GetNormal()) > 1e-6 ? 1 : 2;
}

// Puts the plane's origin on the first edge's start and takes the normal from the first loop. A
// face without loops keeps its plane.
void CWNGFace::setCoodinate(CVector x) {
    CWNGLoop* loop = getChldLoop();
    if (!loop) return;
    CWNGEdge* first = loop->getChldEdge();
    CVector origin = plane.GetOrigin();
    if (first && first->getSttVrtx()) origin = first->getSttVrtx()->GetPosition();
    // An x too short to give a direction is replaced by the first edge's vector. The negated test
    // also catches a length that is not a number.
    if (!(x.GetAbsolute() > CVector::Tolerance.Get(2)) && first) x = first->MakeVector(CWNGEdge::kForward);
    plane.setCoodinate(origin, x, CVector(), loop->GetNormal());
}

// Where several edges of the face start at one vertex, the last one visited stays recorded.
void CWNGFace::setTempoEdge() {
    wng_walk::ForEachChild<CWNGLoop>(this, [](CWNGLoop* loop) {
        wng_walk::ForEachChild<CWNGEdge>(loop, [](CWNGEdge* e) {
            if (e->getSttVrtx()) e->getSttVrtx()->setEdge(e);
        });
    });
}

void CWNGFace::ForgetDrawing(const CWNGDrawing* d) {
    // The comparison keeps a canvas that was already replaced from clearing the link to its
    // successor.
    if (drawing == d) drawing = nullptr;
}

// Returns the replaced canvas, now without a face, for the caller to own. Passing the current
// canvas changes nothing and returns null, so a caller deleting the result does not delete the
// canvas in use. Passing null just detaches.
CWNGDrawing* CWNGFace::SetDrawing(CWNGDrawing* d) {
    if (d && d == drawing) return nullptr;
    CWNGDrawing* previous = drawing;
    drawing = nullptr;
    if (previous) previous->payload.face = nullptr;
    if (!d) return previous;

    CWNGDrawing* canvas = d;
    if (d->getFoundation() == WNGKind::kCanvas) {
        // One owner at a time: a canvas attached elsewhere leaves that face.
        d->LeaveFace();
    } else {
        // The figure leaves any tree it hangs in and becomes the only child
        // of a new canvas of its own family.
        try {
            canvas = d->NewObject(WNGKind::kCanvas);
        } catch (...) {
            // The figure has not yet left its tree at this point, so restoring the two canvas
            // links puts everything back as it was before the call.
            drawing = previous;
            if (previous) previous->payload.face = this;
            throw;
        }
        d->Reset();
        canvas->SetAsChild(d);
    }
    drawing = canvas;
    canvas->payload.face = this;
    return previous;
}

// The clone is returned unlinked and belongs to the caller, while its new vertices belong to root.
// Without a root no vertices are assigned.
CWNGFace* CWNGFace::MakeClone(CWNGVertex* root, int withCanvas) {
    CTree* made = copy();
    CWNGFace* clone = dynamic_cast<CWNGFace*>(made);
    if (!clone) {
        delete made;
        return nullptr;
    }
    try {
        if (withCanvas == 1 && drawing) clone->SetDrawing(drawing->DupObject());
        if (root) {
            const auto loops = wng_walk::Children<CWNGLoop>(this);
            const auto clone_loops = wng_walk::Children<CWNGLoop>(clone);
            // Loops and edges are matched by position, so a source edge without a start is skipped
            // without shifting the pairs after it.
            for (std::size_t i = 0; i < loops.size() && i < clone_loops.size(); ++i) {
                const auto edges = wng_walk::Children<CWNGEdge>(loops[i]);
                const auto clone_edges = wng_walk::Children<CWNGEdge>(clone_loops[i]);
                for (std::size_t j = 0; j < edges.size() && j < clone_edges.size(); ++j) {
                    const CWNGVertex* s = edges[j]->getSttVrtx();
                    if (!s) continue;
                    CWNGVertex* v = s->MakeSimilarVertex(s->GetPosition());
                    root->SetAsChild(v);
                    clone_edges[j]->SetVrtx(v);
                }
            }
        }
    } catch (...) {
        delete clone;
        throw;
    }
    return clone;
}

// The old vertices stay in the former body's tree. Corners are not shared afterwards: a triangle
// brings three new vertices, and two faces moved one after the other get separate vertices at a
// common corner. Partner links are left as they are.
void CWNGFace::IsTransferedTo(CWNGBody* body) {
    if (!body) return;
    Reset();
    body->SetAsChild(this);
    CWNGVertex* root = body->getpVertex();
    wng_walk::ForEachChild<CWNGLoop>(this, [&](CWNGLoop* loop) {
        wng_walk::ForEachChild<CWNGEdge>(loop, [&](CWNGEdge* e) {
            const CWNGVertex* s = e->getSttVrtx();
            if (!s) return;
            CWNGVertex* v = s->MakeSimilarVertex(s->GetPosition());
            // The copy keeps the position exactly, as a copy of the vertex.
            v->SetPosition(s->GetPosition());
            root->SetAsChild(v);
            e->SetVrtx(v);
        });
    });
}
