// The cover of an open body with one outer loop per plane: cover loops that
// do not lie parallel to the first get faces of their own.
#include <vector>

#include "solid/geometry/coordinate_frame.h"
#include "solid/nodes/wng_body.h"
#include "solid/nodes/wng_face.h"
#include "solid/nodes/wng_loop.h"
#include "solid/nodes/wng_walk.h"

CWNGFace* CWNGBody::CoverTornBody2() {
    CWNGFace* cover = CoverTornBody();
    if (!cover) return nullptr;
    const std::vector<CWNGLoop*> loops = wng_walk::Children<CWNGLoop>(cover);
    if (loops.empty()) {
        delete cover;
        return nullptr;
    }
    const CVector n = loops.front()->GetNormal();
    const CCoodinate across(CVector(), CVector(), CVector(), n);
    CWNGLoop* outer = loops.front();
    double outer_area = outer->GetArea(across);
    for (std::size_t i = 1; i < loops.size(); ++i) {
        CWNGLoop* loop = loops[i];
        if ((n * loop->GetNormal()).GetAbsolute() > 1e-6) {
            // Another opening: a face of its own.
            loop->Reset();
            CWNGFace* own = AddObject();
            own->SetAsChild(loop);
            own->setCoodinate();
            own->SetMinMaxBox(0);
            own->SetArea();
            continue;
        }
        const double a = loop->GetArea(across);
        if (a > outer_area) {
            outer = loop;
            outer_area = a;
        }
    }
    cover->ChangeElder(outer);
    cover->SetMinMaxBox(0);
    cover->setCoodinate();
    cover->SetArea(outer_area);
    return cover;
}
