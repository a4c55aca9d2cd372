// Internal helper of the eyes: frames whose axes are taken as given (no
// orthonormalisation), for the fixed plane tables and the zero frame of an
// unknown plane code.
#pragma once

#include "solid/geometry/coordinate_frame.h"
#include "solid/geometry/vector3.h"

namespace eye_frame {

class RawFrame : public CCoodinate {
public:
    RawFrame(const CVector& o, const CVector& x, const CVector& y, const CVector& z) {
        origin = o;
        x_axis = x;
        y_axis = y;
        z_axis = z;
    }
};

inline CCoodinate Raw(const CVector& o, const CVector& x, const CVector& y, const CVector& z) {
    return RawFrame(o, x, y, z);
}

// Zero origin and zero axes.
inline CCoodinate Zero() { return RawFrame(CVector(), CVector(), CVector(), CVector()); }

}  // namespace eye_frame
