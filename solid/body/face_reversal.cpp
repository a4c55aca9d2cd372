// Turning faces and bodies over.
#include <vector>

#include "solid/nodes/wng_body.h"
#include "solid/nodes/wng_edge.h"
#include "solid/nodes/wng_face.h"
#include "solid/nodes/wng_loop.h"
#include "solid/nodes/wng_walk.h"

void CWNGFace::ReverseFace() {
    for (CWNGLoop* loop : wng_walk::Children<CWNGLoop>(this)) {
        const std::vector<CWNGEdge*> edges = wng_walk::Children<CWNGEdge>(loop);
        std::vector<CWNGVertex*> ends;
        ends.reserve(edges.size());
        for (const CWNGEdge* e : edges) ends.push_back(e->getEndVrtx());
        for (std::size_t i = 0; i < edges.size(); ++i) edges[i]->SetVrtx(ends[i]);
        loop->Reverse();
        loop->setNormal(loop->GetNormal().GetReverse());
    }
    plane.Rotate(2, -1.0, 0.0);
}

void CWNGBody::ReverseBody() {
    wng_walk::ForEachChild<CWNGFace>(this, [](CWNGFace* f) { f->ReverseFace(); });
}
