// Sections of a group of bodies at several heights.
#include <memory>

#include "solid/geometry/plane.h"
#include "solid/nodes/wng_body.h"
#include "solid/nodes/wng_face.h"
#include "solid/nodes/wng_shiki.h"
#include "solid/nodes/wng_walk.h"

// Cuts the group once per height and gathers each cut's faces in one body, even when there are
// none; null heights give an empty group. The caller owns the result.
CWNGShiki* CWNGShiki::MakeCrossSection(int count, const double* heights, CPlane plane, int option) {
    std::unique_ptr<CWNGShiki> result(NewObject());
    for (int i = 0; heights && i < count; ++i) {
        plane.setOrigin(4, heights[i]);
        const std::unique_ptr<CWNGShiki> sections(MakeCrossSectionFace(plane, option));
        CWNGBody* body = result->AddObject(plane);
        // Faces are cloned onto the new body's vertices because `sections` is deleted after each
        // pass.
        for (CWNGBody* b : wng_walk::Children<CWNGBody>(sections.get()))
            for (CWNGFace* f : wng_walk::Children<CWNGFace>(b)) body->SetAsChild(f->MakeClone(body->getpVertex(), 0));
        body->SetMinMaxBox(0);
    }
    result->SetMinMaxBox(0);
    return result.release();
}
