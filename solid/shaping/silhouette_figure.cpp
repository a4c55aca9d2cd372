// A silhouette face turned into the figure it outlines.
#include "solid/nodes/wng_face.h"
#include "solid/nodes/wng_kinds.h"
#include "solid/nodes/wng_walk.h"
#include "solid/planar/wng_drawing.h"

void CWNGFace::translateSilhouetteFigure() {
    CWNGDrawing* canvas = MakeDrawing(static_cast<CWNGDrawing**>(nullptr));
    if (CWNGDrawing* outline = MakeSilhouette(plane, 0, 0)) canvas->SetAsChild(outline);
    DeleteChildren();
    CWNGFoundation** polygons = canvas->MakeListOfPosterity(WNGKind::kPolygon, static_cast<CWNGFoundation**>(nullptr));
    for (int i = 0; polygons[i]; ++i) {
        CWNGDrawing* p = static_cast<CWNGDrawing*>(polygons[i]);
        if (!p->CheckZeroAndFolding(nullptr)) delete p;
    }
    delete[] polygons;
    // An outline that lost all its rims goes with them.
    for (CWNGDrawing* outline : wng_walk::Children<CWNGDrawing>(canvas))
        if (outline->getFoundation() == WNGKind::kAnnulus && !outline->getChld()) delete outline;
    if (!canvas->getChld()) delete SetDrawing(nullptr);
}
