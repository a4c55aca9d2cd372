// Tolerance records and the comparison primitives of the solid engine.
#include "solid/base/tolerance.h"

#include <cmath>

namespace {

// Entry n is 10^-n, written out so every machine reads the same doubles.
constexpr double kToleranceTable[11] = {1.0,  0.1,  0.01, 0.001, 0.0001, 1e-05,
                                        1e-06, 1e-07, 1e-08, 1e-09, 1e-10};

}  // namespace

namespace Dif {

CError::~CError() = default;

double CError::Get(int k) const {
    // code is within 0..10, so code + k cannot overflow for any k the engine
    // passes; clamp k first all the same.
    const int offset = k < -20 ? -20 : (k > 20 ? 20 : k);
    return kToleranceTable[GetValidity(code + offset)];
}

}  // namespace Dif

short getSign(double value, double tol) {
    if (value > tol) return 1;
    if (value < -tol) return -1;
    return 0;
}

short getSign(int value) { return static_cast<short>((value > 0) - (value < 0)); }

double marume(double value, double step) { return step * std::floor(value / step + 0.5); }
