// Moving every position of a body through one map: its vertices and the
// origins of its face planes.  The plane normals are left as they are:
// the map is meant for moving and uniform scaling.
#pragma once

#include "solid/geometry/plane.h"
#include "solid/nodes/wng_body.h"
#include "solid/nodes/wng_face.h"
#include "solid/nodes/wng_vertex.h"
#include "solid/nodes/wng_walk.h"

template <class Map>
void MapBodyPositions(CWNGBody* body, Map map) {
    if (CWNGVertex* root = body->getpVertex())
        wng_walk::ForEachChild<CWNGVertex>(root, [&](CWNGVertex* v) { v->SetPosition(map(v->GetPosition())); });
    wng_walk::ForEachChild<CWNGFace>(body, [&](CWNGFace* f) {
        CPlane p = f->GetPlane();
        p.setOrigin(map(p.GetOrigin()));
        f->SetPlane(p);
    });
}
