// Moving a body: its frame, its face planes and its vertices.
#include "solid/nodes/wng_body.h"
#include "solid/nodes/wng_face.h"
#include "solid/nodes/wng_vertex.h"
#include "solid/nodes/wng_walk.h"

void CWNGBody::moveBody(const CVector& d) {
    frame.setOrigin(frame.GetOrigin() + d);
    wng_walk::ForEachChild<CWNGFace>(this, [&](CWNGFace* f) {
        CPlane p = f->GetPlane();
        p.setOrigin(p.GetOrigin() + d);
        f->SetPlane(p);
    });
    if (pVertex && pVertex->getChld()) pVertex->moveVertex(d);
    SetMinMaxBox(1);
}
