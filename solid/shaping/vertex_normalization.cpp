// Vertex normalization: every vertex is moved onto the planes of the faces
// around it (onto one plane, onto the line of two, to the point of three).
#include <vector>

#include "solid/base/engine_exception.h"
#include "solid/geometry/line3.h"
#include "solid/geometry/plane.h"
#include "solid/nodes/node_array.h"
#include "solid/nodes/wng_body.h"
#include "solid/nodes/wng_edge.h"
#include "solid/nodes/wng_face.h"
#include "solid/nodes/wng_kinds.h"
#include "solid/nodes/wng_loop.h"
#include "solid/nodes/wng_shiki.h"
#include "solid/nodes/wng_vertex.h"
#include "solid/nodes/wng_walk.h"

namespace {

constexpr int kDone = 1;

// The faces around the end vertex of e, stepping from an edge to its
// successor's partner until back at e (or at an open edge).
std::vector<const CWNGFace*> FacesAround(CWNGEdge* e, int limit) {
    std::vector<const CWNGFace*> faces;
    CWNGEdge* x = e;
    do {
        if (const CWNGFace* f = wng_walk::FaceOf(x)) faces.push_back(f);
        x = x->getForeEdge()->GetHalf();
    } while (x && x != e && static_cast<int>(faces.size()) < limit);
    return faces;
}

// Where p goes among the planes of the faces; raises CExcept where the
// planes meet in no line or point.
CVector Snapped(const CVector& p, const std::vector<const CWNGFace*>& faces) {
    const std::size_t k = faces.size();
    const CPlane& a = faces[0]->GetPlane();
    if (k == 1) return a.projectOnThis(p, 0);
    const CPlane& b = faces[1]->GetPlane();
    if (k == 2) {
        const CLine line = a.getIntersection(b);
        const CVector& o = line.getOrigin();
        const CVector& u = line.getVector();
        return o + u * u.GetInnerProduct(p - o);
    }
    return a.getTripleCrossingPoint(b, k == 3 ? faces[2]->GetPlane() : faces.back()->GetPlane());
}

}  // namespace

void CWNGBody::Normalization() {
    if (!pVertex) return;
    pVertex->InitializeFlag(0);
    const CWNGArray<CWNGEdge> edges(this, WNGKind::kEdge);
    const double step = CVector::Tolerance.Get(0);
    for (int i = 0; i < edges.count; ++i) {
        CWNGEdge* e = edges.items[i];
        CWNGVertex* v = e ? e->getEndVrtx() : nullptr;
        if (!v || v->getFlag() == kDone) continue;
        const std::vector<const CWNGFace*> faces = FacesAround(e, edges.count + 1);
        if (!faces.empty()) {
            try {
                v->SetPosition(Snapped(v->GetPosition(), faces).RoundBy(step));
            } catch (const CExcept&) {
                // No line or point to snap to: the vertex stays.
            }
        }
        v->setFlag(kDone);
    }
}

void CWNGShiki::Normalization() {
    const CWNGArray<CWNGBody> bodies(this, WNGKind::kBody);
    for (int i = 0; i < bodies.count; ++i)
        if (bodies.items[i]) bodies.items[i]->Normalization();
}
