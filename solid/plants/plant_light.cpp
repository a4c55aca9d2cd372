// The light at a point of a plant: rays in every sampling direction, each
// dimmed by the leaf balls it passes and by the ground it comes from.

#include "solid/geometry/line3.h"
#include "solid/nodes/node_array.h"
#include "solid/nodes/wng_body.h"
#include "solid/nodes/wng_kinds.h"
#include "solid/nodes/wng_shiki.h"
#include "solid/nodes/wng_vertex.h"
#include "solid/nodes/wng_walk.h"
#include "solid/plants/omni_vector.h"
#include "solid/plants/plant.h"

namespace {

// A branch end: a branch node from which no segment node grows.
bool IsBranchEnd(const CWNGShiki* node) {
    if (!node || node->getFlag() != CPlantSegment::kBranch) return false;
    for (const CWNGFoundation* c : wng_walk::Children<CWNGFoundation>(node))
        if (c->getFoundation() == WNGKind::kShiki) return false;
    return true;
}

}  // namespace

double CPlant::GetTransparency(const CLine& ray, const CWNGArray<CWNGShiki>& nodes) const {
    double r = 1.0;
    const CVector& o = ray.getOrigin();
    const CVector& u = ray.getVector();
    for (int i = 0; i < nodes.count; ++i) {
        const CWNGShiki* n = nodes.items[i];
        if (!IsBranchEnd(n)) continue;
        const CVector c = n->GetDirection().GetOrigin() - o;
        // The ball around the measuring point itself does not shade it.
        if (!(c.GetAbsolute() > 1e-6)) continue;
        const double t = u.GetInnerProduct(c);
        const double d = (c - u * t).GetAbsolute();
        // A ray through the ball's centre passes the ball as well.
        if (t > 0.0 && d < leaveSize) r *= leaveTransparency;
    }
    return r;
}

double CPlant::MakeHeliotropicCoefficient(const CVector& point, const CVector& axis, CVector& light) const {
    const CWNGArray<CWNGShiki> nodes(root, WNGKind::kShiki);
    const CDynamic1D<CVector>& directions = COmniVector::Unique().Get();
    light = CVector();
    double s = 0.0;
    for (int i = 0; i < directions.GetSize(); ++i) {
        const CVector& v = directions[i];
        double t = GetTransparency(CLine(point, v, 0.0, CLine::kRay), nodes);
        if (v.z < groundAreaCos) t *= groundEffect;
        if (v.GetInnerProduct(axis) >= 0.0) light += v * t;
        s += t;
    }
    // Light from all sides alike has no direction.
    light = maxLuminous > 1e-12 ? light / maxLuminous : CVector();
    return s / maxIlluminance;
}
