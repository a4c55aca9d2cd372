// Reversible scaling of bodies and groups around a centre: the solid
// booleans work on operands brought to a standard size.
#include <cmath>

#include "solid/body_mapping.h"
#include "solid/node_array.h"
#include "solid/wng_body.h"
#include "solid/wng_drawing.h"
#include "solid/wng_face.h"
#include "solid/wng_kinds.h"
#include "solid/wng_shiki.h"
#include "solid/wng_vertex.h"
#include "solid/wng_walk.h"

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
