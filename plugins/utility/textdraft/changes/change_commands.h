// The change commands of textdraft: radii and text sizes (UTL_ARCS) and
// the drawing's precision (UTL_SMT1).
#pragma once

#include <cstdint>

namespace textdraft {

void change_radii();
void change_precision();

// One coordinate word rounded to a whole multiple of the step p (mm) at
// the precision r (mm per unit): round(round(w r / p) p / r).
int32_t precision_rounded(int32_t w, double r, double p);

}  // namespace textdraft
