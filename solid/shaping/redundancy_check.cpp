// Removal of redundant parts of a group: collinear edges and coplanar faces
// fused, bodies without faces and empty nested groups deleted.
#include "solid/nodes/node_array.h"
#include "solid/nodes/wng_body.h"
#include "solid/nodes/wng_kinds.h"
#include "solid/nodes/wng_shiki.h"
#include "solid/nodes/wng_vertex.h"
#include "solid/nodes/wng_walk.h"

namespace {

// Deletes, deepest first, every group below g left without members.
void DeleteEmptyGroups(CWNGFoundation* g) {
    for (CWNGFoundation* c : wng_walk::Children<CWNGFoundation>(g)) {
        if (c->getFoundation() != WNGKind::kShiki) continue;
        DeleteEmptyGroups(c);
        if (!c->getChld()) delete c;
    }
}

}  // namespace

void CWNGShiki::CheckRedundantBody() {
    const CWNGArray<CWNGBody> bodies(this, WNGKind::kBody);
    for (int i = 0; i < bodies.count; ++i) {
        CWNGBody* b = bodies.items[i];
        if (!b) continue;
        b->FusionSameVectorEdge();
        b->FusionSameCoodinateFace();
        if (!b->getChldFace()) delete b;
    }
    DeleteEmptyGroups(this);
}
