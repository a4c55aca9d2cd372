// Turning directions about axes through the centre of the sphere.
#pragma once

#include <cmath>

#include "solid/geometry/vector3.h"

namespace SphereRotation {

// v turned about the unit axis k by angle radians (right-handed).
inline CVector Turn(const CVector& v, const CVector& k, double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return v * c + (k * v) * s + k * (k.GetInnerProduct(v) * (1.0 - c));
}

}  // namespace SphereRotation
