// Rounding bodies and groups to a grid: face frames and vertices.
#include "solid/nodes/node_array.h"
#include "solid/nodes/wng_body.h"
#include "solid/nodes/wng_face.h"
#include "solid/nodes/wng_kinds.h"
#include "solid/nodes/wng_shiki.h"
#include "solid/nodes/wng_vertex.h"
#include "solid/nodes/wng_walk.h"

// Rounds face frames and vertices separately, each from its own old value; `a` is the grid for
// both, while `b` goes to the planes alone.
void CWNGBody::RoundBy(double a, double b) {
    wng_walk::ForEachChild<CWNGFace>(this, [&](CWNGFace* f) {
        CPlane p = f->GetPlane();
        p.RoundBy(a, b);
        f->SetPlane(p);
    });
    if (pVertex)
        wng_walk::ForEachChild<CWNGVertex>(pVertex, [&](CWNGVertex* v) { v->SetPosition(v->GetPosition().RoundBy(a)); });
}

void CWNGShiki::RoundBy(double a, double b) {
    const CWNGArray<CWNGBody> bodies(this, WNGKind::kBody);
    // Bodies are collected by kind, so those in nested groups are rounded as well.
    for (int i = 0; i < bodies.count; ++i)
        if (bodies.items[i]) bodies.items[i]->RoundBy(a, b);
}
