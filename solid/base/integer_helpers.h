// Small integer functions shared by the engine and its callers:
// flag helpers, boolean kinds and the combinatorics of the geodesic
// polyhedra.  Products wrap as 32-bit integers do.
#pragma once

#include "solid/boolean/boolean_kind.h"
#include "solid/base/solid_export.h"

// 0 when v is 1, else 1.
SOLIDCORE_API int reverse(int v);
// 1 when v is 0, else 0.
SOLIDCORE_API int PointerIsNULL(int v);
// 2 and 1 stay, anything else becomes 0 (union).
SOLIDCORE_API Boolean IntToBoolean(int v);
// The same mapping, as an int.
SOLIDCORE_API int BooleanToInt(int v);
// Sum of the integers from a to b.
SOLIDCORE_API int GetSummetion(int a, int b);
// n (n - 1) ... (n - k + 1); 0 when n or k is 0 or n < k.
SOLIDCORE_API int GetPermutation(int n, int k);
// GetPermutation(n, n); 0 for n = 0.
SOLIDCORE_API int GetFactorial(int n);
// GetPermutation(n, k) / GetPermutation(k, k); 0 when n or k is 0 or n < k.
SOLIDCORE_API int GetCombination(int n, int k);
