// Extrusion of a face inside its body, and prisms over open sheets.
#include "solid/nodes/wng_body.h"
#include "solid/nodes/wng_face.h"

void CWNGBody::ExtrudeFace(const CCoodinate& target, CWNGFace* face) {
    if (!face || face->getPrnt() != this) return;
    face->ExtrudeFace(target);
    RoundBy(1e-6, 1e-10);
    FusionSameCoodinateFace();
    FusionSameVectorEdge();
    Condense();
    SetMinMaxBox(1);
    // The fusions may have merged the extruded face into a coplanar one.
    if (CountChildren(face) > 0) ChangeElder(face);
    SetCondition();
}

int CWNGBody::makePrism(const CCoodinate& top) {
    CWNGFace* cover = CoverTornBody();
    // A body without an open boundary has nothing to extrude.
    if (!cover) return 1;
    cover->ExtrudeFace(top);
    RegularizeBody();
    SetMinMaxBox(1);
    if (CountChildren(cover) > 0) ChangeElder(cover);
    SetDirection(top);
    return 1;
}
