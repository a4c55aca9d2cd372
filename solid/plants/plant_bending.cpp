// Bending a growing segment's frame under gravity and towards light.
#include <algorithm>
#include <cmath>

#include "solid/base/engine_exception.h"
#include "solid/plants/plant.h"
#include "solid/plants/plant_segment.h"

void CPlantSegment::CheckGravity(CCoodinate& frame) const {
    const CVector& z = frame.GetZ_Axis();
    const CVector axis = z * CVector(0.0, 0.0, -1.0);
    const double angle = std::acos(std::min(1.0, std::fabs(z.z))) * gravityTolerance;
    CCoodinate turned = frame;
    try {
        turned.Rotate(axis, std::cos(angle), std::sin(angle));
    } catch (const CExcept&) {
        return;  // a vertical frame: no axis to turn about
    }
    frame = turned;
}

int CPlantSegment::CheckHeliotropism(CCoodinate& frame, const CPlant* p) const {
    if (!p) return 0;
    CVector light;
    const double c = p->MakeHeliotropicCoefficient(frame.GetOrigin(), frame.GetZ_Axis(), light);
    if (c < shadeTolerance) return 0;
    const CVector& z = frame.GetZ_Axis();
    CCoodinate turned = frame;
    try {
        const CVector q = z + light;
        const CVector axis = z * q;
        const double cosine = std::max(-1.0, std::min(1.0, z.GetInnerProduct(q.GetUnit())));
        const double angle = std::acos(cosine) * heliotropicEffect;
        turned.Rotate(axis, std::cos(angle), std::sin(angle));
    } catch (const CExcept&) {
        return 1;  // no direction to turn to: the frame stays
    }
    frame = turned;
    return 1;
}
