// How far from the origin the coordinates of records may lie.  The solid
// engine works to a figure unit of 1e-4 with tolerances of a few units,
// measured as absolute distances: past about 1e11 a double cannot hold the
// unit, and long before that a crossing worked out from an end so far away
// is off by more than the tolerances, so that the segment tests contradict
// each other and the booleans cut and knit pieces without end.  Records
// come from files, so their coordinates are checked as they are read; a
// drawing in millimetres reaches 1e10 at 10,000 km.
#pragma once

#include <cmath>

#include "solidlink/base/tov_exception.h"
#include "solidlink/base/tov_texts.h"

namespace tov_reach {

inline constexpr double kFarthest = 1e10;

// v, or the interface's refusal (TovText::kTooFar) where v lies further
// than kFarthest from 0 or is not a number.
inline double Checked(double v) {
    if (!(std::fabs(v) <= kFarthest)) RaiseTovExcept(TovText::kTooFar, __FILE_NAME__, __LINE__);
    return v;
}

}  // namespace tov_reach
