// Tolerances of the solid engine and its two comparison primitives.
//
// A tolerance record holds an exponent n (0..10); the tolerance for an offset
// k is 10^-(n + k), read from a fixed table of 1.0 .. 1e-10 with the index
// clamped to 0..10.  The engine keeps three process-wide records (vectors and
// figures at exponent 4, the sphere at 6); code that changes one for a while
// holds a Dif::CErrorGuard (tolerance_guard.h) so the exponent comes back even
// when an exception passes.
#pragma once

#include "solid/base/solid_export.h"

namespace Dif {

class SOLIDCORE_API CError {
public:
    // The exponent is clamped to 0..10 and becomes the default as well.
    constexpr CError(int exponent = 10) : code(GetValidity(exponent)), default_code(GetValidity(exponent)) {}
    constexpr CError(const CError& other) = default;
    CError& operator=(const CError& other) = default;
    virtual ~CError();

    // The tolerance for the exponent code + k (table entry, clamped).
    double Get(int k = 0) const;
    int GetCode() const { return code; }
    // The default exponent as a double (an exponent, not a tolerance).
    double GetDefault() const { return static_cast<double>(default_code); }
    void Set(int n) { code = GetValidity(n); }
    void Set() { code = default_code; }

private:
    void SetDefault(int n) { default_code = GetValidity(n); }
    static constexpr int GetValidity(int n) { return n < 0 ? 0 : (n > 10 ? 10 : n); }

    int code;
    int default_code;
};

}  // namespace Dif

// Three-way comparison against a tolerance: 1 when value > tol, -1 when
// value < -tol, else 0 (a value equal to the tolerance counts as zero).
SOLIDCORE_API short getSign(double value, double tol);
// Sign of an integer: 1, -1 or 0.
SOLIDCORE_API short getSign(int value);
// value moved to the nearest multiple of step; an exact half goes up
// (towards +infinity): step * floor(value / step + 0.5).
SOLIDCORE_API double marume(double value, double step);
