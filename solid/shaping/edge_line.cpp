// An edge seen in a frame, as a line figure.
#include <memory>

#include "solid/geometry/coordinate_frame.h"
#include "solid/nodes/wng_edge.h"
#include "solid/nodes/wng_kinds.h"
#include "solid/nodes/wng_vertex.h"
#include "solid/planar/wng_drawing.h"

// Turns the edge into a polyline of two nodes, start then end, taking x and y in the frame and
// dropping z; an edge lacking either vertex gives null, and the caller owns the figure.
CWNGDrawing* CWNGEdge::MakeLine(const CCoodinate& frame) {
    const CWNGVertex* start = getSttVrtx();
    const CWNGVertex* end = getEndVrtx();
    if (!start || !end) return nullptr;
    std::unique_ptr<CWNGDrawing> line(MakeDrawing(WNGKind::kPolyline));
    for (const CWNGVertex* v : {start, end}) {
        const CVector p = frame.translateIntoThis(v->GetPosition());
        line->AddNode(XY{p.x, p.y}, 1);
    }
    return line.release();
}
