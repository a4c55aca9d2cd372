// Names the makers give to what they build, as Shift-JIS bytes (the UTF-8
// form of each stands in the comment beside it).
#pragma once

#include "solid/base/solid_export.h"

namespace SolidText {

// The axis hatches of a mesh face: lines along x, and along y.
SOLIDCORE_API extern const char kMeshXAxes[];  // Ｘ軸群
SOLIDCORE_API extern const char kMeshYAxes[];  // Ｙ軸群

}  // namespace SolidText
