// Names the makers give to what they build (Shift-JIS bytes).
#include "solid/construction/construction_texts.h"

namespace SolidText {

// Ｘ軸群
const char kMeshXAxes[] = "\x82\x77\x8e\xb2\x8c\x51";
// Ｙ軸群
const char kMeshYAxes[] = "\x82\x78\x8e\xb2\x8c\x51";

}  // namespace SolidText
