// Small integer functions.
#include "solid/base/integer_helpers.h"

#include <cstdint>
#include <cstdlib>

int reverse(int v) { return v == 1 ? 0 : 1; }

int PointerIsNULL(int v) { return v == 0 ? 1 : 0; }

Boolean IntToBoolean(int v) {
    if (v == 2) return BooleanDifference;
    if (v == 1) return BooleanIntersection;
    return BooleanUnion;
}

int BooleanToInt(int v) { return static_cast<int>(IntToBoolean(v)); }

int GetSummetion(int a, int b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    const std::int64_t count = std::llabs(static_cast<std::int64_t>(b) - a) + 1;
    return static_cast<int>(sum * count / 2);
}

int GetPermutation(int n, int k) {
    if (n == 0 || k == 0 || n < k) return 0;
    // Unsigned arithmetic wraps like the 32-bit product it stands for,
    // without the undefined behaviour of a signed overflow.
    std::uint32_t product = 1;
    for (int i = 0; i < k; ++i) product *= static_cast<std::uint32_t>(n - i);
    return static_cast<int>(product);
}

int GetFactorial(int n) { return GetPermutation(n, n); }

int GetCombination(int n, int k) {
    if (n == 0 || k == 0 || n < k) return 0;
    const std::int64_t den = GetPermutation(k, k);
    if (den == 0) return 0;  // k! wrapped to 0: no meaningful quotient
    return static_cast<int>(GetPermutation(n, k) / den);
}
