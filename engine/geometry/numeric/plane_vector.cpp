/*
 * Computes a vector's length and, from it, the unit vector.
 */
#include "engine/geometry/numeric/plane_vector.h"

#include <cmath>

#include "engine/geometry/numeric/numeric_errors.h"

double C2DV::Length() const { return std::sqrt(x * x + y * y); }

C2DV C2DV::Unit() const
{
    const double len = Length();
    // Written negated so that a NaN length throws too.
    if (!(len > 0.0)) ThrowNumeric(NumericError::ZeroLength);
    return C2DV(x / len, y / len);
}
