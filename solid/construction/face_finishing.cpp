// Small steps the makers share.
#include "solid/construction/face_finishing.h"

#include "solid/geometry/vector3.h"
#include "solid/nodes/wng_body.h"
#include "solid/nodes/wng_edge.h"
#include "solid/nodes/wng_face.h"
#include "solid/nodes/wng_loop.h"
#include "solid/nodes/wng_vertex.h"

namespace construction {

// Builds a face from the bottom up: vertices go to the body's vertex list, edges are strung over
// them in a loop, and the loop is measured to give the face its frame, area and box. AddFaceOver
// drops the result of FinishFace, so a face that spans no area is still returned.
CWNGVertex* AddVertex(CWNGBody* body, const CVector& p) {
    CWNGVertex* v = new CWNGVertex(p);
    body->getpVertex()->SetAsChild(v);
    return v;
}

void AddEdgesOver(CWNGLoop* loop, CWNGVertex* const* vertices, int count) {
    CWNGEdge* last = nullptr;
    for (int i = 0; i < count; ++i) {
        CWNGVertex* v = vertices[i];
        if (!v) continue;
        const CWNGEdge* first = loop->getChldEdge();
        // The vertices {a, a, b, a} give two edges, from a and from b; a later repeat such as {a,
        // b, c, b} is kept.
        if (last && last->getSttVrtx() == v) continue;
        if (first && first->getSttVrtx() == v) continue;
        last = loop->AddObject(v);
    }
}

bool FinishFace(CWNGFace* face) {
    CWNGLoop* loop = face->getChldLoop();
    if (!loop) return false;
    const int ok = loop->setNormal();
    loop->CheckVertexSize();
    loop->SetMinMaxBox();
    face->setCoodinate(CVector());
    // The area is measured in the face's plane, so the frame has to be set before.
    face->SetArea(loop->GetArea(face->GetPlane()));
    face->SetMinMaxBox(0);
    return ok != 0;
}

CWNGFace* AddFaceOver(CWNGBody* body, CWNGVertex* const* vertices, int count) {
    CWNGFace* face = body->AddObject();
    AddEdgesOver(face->AddObject(), vertices, count);
    FinishFace(face);
    return face;
}

}  // namespace construction
