// Integer rectangle helpers (a rectangle is left, top, right, bottom).
// Arithmetic that could leave the 32-bit range is done in 64 bits.
#pragma once

#include <cstdint>

#include "solid/base/solid_export.h"

struct SolidRect {
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;
};

struct SolidSize {
    std::int32_t cx;
    std::int32_t cy;
};

struct SolidPoint {
    std::int32_t x;
    std::int32_t y;
};

// (right - left, bottom - top).
SOLIDCORE_API SolidSize GetSize(const SolidRect& r);
// ((left + right) / 2, (top + bottom) / 2), rounding towards zero.
SOLIDCORE_API SolidPoint GetCenter(const SolidRect& r);
// Length of the diagonal, sqrt(w^2 + h^2).
SOLIDCORE_API double GetDiameter(const SolidRect& r);
// The rectangle similar to a that covers b, centred on b; a must have a
// non-zero width and height (else b is returned).
SOLIDCORE_API SolidRect GetSimilar(const SolidRect& a, const SolidRect& b);
