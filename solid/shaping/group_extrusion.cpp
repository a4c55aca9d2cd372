// Extrusion of a group: every open body below is covered and the cover
// extruded to a plane.
#include "solid/geometry/plane.h"
#include "solid/nodes/node_array.h"
#include "solid/nodes/wng_body.h"
#include "solid/nodes/wng_face.h"
#include "solid/nodes/wng_kinds.h"
#include "solid/nodes/wng_shiki.h"
#include "solid/nodes/wng_vertex.h"

void CWNGShiki::ExtrudeFace(const CCoodinate& frame) {
    const CWNGArray<CWNGBody> bodies(this, WNGKind::kBody);
    for (int i = 0; i < bodies.count; ++i) {
        CWNGBody* b = bodies.items[i];
        CWNGFace* cover = b ? b->CoverTornBody() : nullptr;
        if (!cover) continue;
        cover->SetPlane(CPlane(CCoodinate()));
        b->ExtrudeFace(frame, cover);
    }
    SetMinMaxBox(0);
}
