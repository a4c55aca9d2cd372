// CVolume: min/max boxes.
#include "solid/geometry/volume_box.h"

#include <algorithm>

// Grows an axis-aligned box from points or other boxes. While a corner's flag is 0 the incoming
// value replaces that corner, and afterwards it can only push the sides outwards. ResetF clears
// both flags and starts over.
CVolume::CVolume() { ResetF(); }

CVolume::~CVolume() = default;

void CVolume::ResetF() {
    minF = 0;
    maxF = 0;
    min = CVector(1.7e300, 1.7e300, 1.7e300);
    max = CVector(-1.7e300, -1.7e300, -1.7e300);
}

void CVolume::SelectMin(const CVector& p) {
    if (minF == 0) {
        min = p;
        minF = 1;
    } else {
        min.SelectMin(p);
    }
}

void CVolume::SelectMax(const CVector& p) {
    if (maxF == 0) {
        max = p;
        maxF = 1;
    } else {
        max.SelectMax(p);
    }
}

void CVolume::Union(const CVector& p) {
    SelectMin(p);
    SelectMax(p);
}

void CVolume::Union(const CVolume& b) {
    SelectMin(b.min);
    SelectMax(b.max);
}

int CVolume::HaveCorrelationTo(const CVolume& b) const {
    const double t = 1e-4;
    const bool xs = b.max.x - min.x >= t && b.min.x - max.x <= t;
    const bool ys = b.max.y - min.y >= t && b.min.y - max.y <= t;
    const bool zs = b.max.z - min.z >= t && b.min.z - max.z <= t;
    return xs && ys && zs ? 1 : 0;
}

double CVolume::GetDistance(const CVector& p) const {
    double best = 0.0;
    // Bits 0, 1 and 2 of i pick max over min for x, y and z: 5 gives (max.x, min.y, max.z).
    for (int i = 0; i < 8; ++i) {
        const CVector corner((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z);
        best = std::max(best, (corner - p).GetAbsolute());
    }
    return best;
}
