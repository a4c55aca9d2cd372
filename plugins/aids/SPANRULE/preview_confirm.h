// The confirmation of a previewed construction: the click that makes the
// records built for its point part of the drawing.
#pragma once

#include "plugins/common/state_fields.h"

namespace spanrule {

// Waits for the click of "確定" with the rubber mode's preview shown
// (*active set while it waits): true when the records build made for the
// click's point (their first index, or < 0) were written into the
// drawing and drawn; otherwise the drawing ends where it ended before.
bool confirm_preview(const char* prompt, int rubber, bool* active, int (*build)(plugkit::Point));

}  // namespace spanrule
