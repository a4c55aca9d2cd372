// The input half of one corner of MENTORI: the first and the second line,
// their corner, the lines oriented and moved behind the end of the list,
// and the two setbacks for the current type and input mode.
#pragma once

namespace chamfill {

// Asks for a corner until one is ready to build (the working state filled
// in): true; false when the right button at the first line's prompt asks
// for the panel again.
bool ask_corner();

}  // namespace chamfill
