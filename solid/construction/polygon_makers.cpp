// Polygons of a body: over existing vertices, or over new vertices at
// given points.

#include "solid/construction/construction_guard.h"
#include "solid/construction/face_finishing.h"
#include "solid/nodes/wng_body.h"
#include "solid/nodes/wng_face.h"
#include "solid/nodes/wng_loop.h"
#include "solid/nodes/wng_vertex.h"

using construction::BodyAdditionGuard;

CWNGFace* CWNGBody::makePolygon(int count, CWNGVertex* const* vertices) {
    if (count < 1 || !vertices) return nullptr;
    return construction::RunMaker(this, [&](BodyAdditionGuard& guard) -> CWNGFace* {
        CWNGFace* face = construction::AddFaceOver(this, vertices, count);
        SetMinMaxBox(1);
        guard.Commit();
        return face;
    });
}

CWNGFace* CWNGBody::makePolygon(int count, const CVector* points) {
    if (count < 1 || !points) return nullptr;
    return construction::RunMaker(this, [&](BodyAdditionGuard& guard) -> CWNGFace* {
        CWNGFace* face = AddObject();
        CWNGLoop* loop = face->AddObject();
        for (int i = 0; i < count; ++i) loop->AddObject(construction::AddVertex(this, points[i]));
        // Points spanning no area make no face; their vertices go as well.
        if (!construction::FinishFace(face)) return nullptr;
        SetMinMaxBox(1);
        guard.Commit();
        return face;
    });
}
