// Reversible scaling of bodies and groups around a centre: the solid
// booleans work on operands brought to a standard size.
#include <cmath>

#include "solid/body/body_mapping.h"
#include "solid/nodes/node_array.h"
#include "solid/nodes/wng_body.h"
#include "solid/planar/wng_drawing.h"
#include "solid/nodes/wng_face.h"
#include "solid/nodes/wng_kinds.h"
#include "solid/nodes/wng_shiki.h"
#include "solid/nodes/wng_vertex.h"
#include "solid/nodes/wng_walk.h"

namespace {

// A scale below five figure units is never applied, so that a scale and
// its inverse always go together.
bool Applies(double scale) { return !(std::fabs(scale) < 5.0 * CWNGDrawing::Tolerance.Get(0)); }

}  // namespace

void CWNGBody::Normalize(double scale, const CVector& centre) {
    if (!Applies(scale)) return;
    MapBodyPositions(this, [&](const CVector& p) { return (p - centre) / scale; });
}

void CWNGBody::Restorize(double scale, const CVector& centre) {
    if (!Applies(scale)) return;
    MapBodyPositions(this, [&](const CVector& p) { return p * scale + centre; });
}

void CWNGShiki::Normalize(double scale, const CVector& centre) {
    const CWNGArray<CWNGBody> bodies(this, WNGKind::kBody);
    for (int i = 0; i < bodies.count; ++i)
        if (bodies.items[i]) bodies.items[i]->Normalize(scale, centre);
    SetMinMaxBox(1);
}

void CWNGShiki::Restorize(double scale, const CVector& centre) {
    const CWNGArray<CWNGBody> bodies(this, WNGKind::kBody);
    for (int i = 0; i < bodies.count; ++i)
        if (bodies.items[i]) bodies.items[i]->Restorize(scale, centre);
    SetMinMaxBox(1);
}
