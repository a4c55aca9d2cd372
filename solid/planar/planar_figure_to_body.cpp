// Conversion of planar figures into loops and faces of a body: the figure's
// points, lying in the x-y plane of a frame, become vertices in world
// coordinates.
#include <memory>

#include "solid/geometry/coordinate_frame.h"
#include "solid/nodes/wng_body.h"
#include "solid/planar/wng_drawing.h"
#include "solid/nodes/wng_face.h"
#include "solid/nodes/wng_kinds.h"
#include "solid/nodes/wng_loop.h"
#include "solid/nodes/wng_vertex.h"
#include "solid/nodes/wng_walk.h"

// Builds loops and faces from the points of planar figures and hangs them in a body. The body
// version walks groups down to polygons and annuli, makes one face for each, and each rim becomes
// a loop of that face. Vertices go under the root passed along, so without a vertex tree no loop
// or face is made.
CWNGLoop* CWNGDrawing::TranslateIntoLoop(CWNGVertex* root, const CCoodinate& c) const {
    // The vertices belong to a vertex tree; without one there is no loop.
    if (!root) return nullptr;
    std::unique_ptr<CWNGLoop> loop(MakeLoop());
    const double unit = CVector::Tolerance.Get(0);
    for (const CWNGDrawing* p : wng_walk::Children<CWNGDrawing>(this)) {
        if (p->getFoundation() != WNGKind::kPoint) continue;
        // Points are lifted to z = 0 of the frame first and rounded after the move, so the
        // rounding applies to world coordinates.
        const CVector w = c.translateIntoWorld(p->GetVector(0.0)).RoundBy(unit);
        // Each point gets a new vertex, even where another rim has one at the same place.
        CWNGVertex* v = new CWNGVertex(w);
        root->SetAsChild(v);
        loop->AddObject(v);
    }
    // These steps come after the loop has received its vertices.
    loop->CheckVertexSize();
    loop->SetMinMaxBox();
    loop->setNormal();
    return loop.release();
}

CWNGFace* CWNGDrawing::TranslateIntoFace(CWNGVertex* root, const CCoodinate& c) const {
    const unsigned short k = getFoundation();
    if (!root || (k != WNGKind::kPolygon && k != WNGKind::kAnnulus)) return nullptr;
    std::unique_ptr<CWNGFace> owned(MakeFace(c));
    CWNGFace* face = owned.get();
    if (k == WNGKind::kPolygon) {
        if (CWNGLoop* loop = TranslateIntoLoop(root, c)) face->SetAsChild(loop);
    } else {
        for (const CWNGDrawing* rim : wng_walk::Children<CWNGDrawing>(this))
            if (CWNGLoop* loop = rim->TranslateIntoLoop(root, c)) face->SetAsChild(loop);
    }
    face->SetMinMaxBox(0);
    const CWNGLoop* first = face->getChldLoop();
    // Rims are attached in child order, and the first loop gives the stored area; a face without
    // loops stores 0.
    face->SetArea(first ? first->GetArea(face->GetPlane()) : 0.0);
    return owned.release();
}

void CWNGDrawing::TranslateIntoFace(CWNGBody* b, const CCoodinate& c) const {
    if (!b) return;
    const unsigned short k = getFoundation();
    if (k == WNGKind::kPolygon || k == WNGKind::kAnnulus) {
        if (CWNGFace* face = TranslateIntoFace(b->getpVertex(), c)) b->SetAsChild(face);
    } else if (k == WNGKind::kFigureGroup || k == WNGKind::kCanvas) {
        for (const CWNGDrawing* child : wng_walk::Children<CWNGDrawing>(this)) child->TranslateIntoFace(b, c);
    }
    // Runs at each level of the recursion, and also when the figure added no face.
    b->SetMinMaxBox(0);
}

void CWNGDrawing::TranslateIntoFace(CWNGBody* b) const {
    if (b) TranslateIntoFace(b, b->GetDirection());
}
