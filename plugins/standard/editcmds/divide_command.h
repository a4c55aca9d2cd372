// C29: lines that divide the space between two picked lines into equal
// parts (the ends paired so the joins do not cross, the reversed pairing,
// or a fan by angle about their crossing or one end of a single line), and
// arcs that divide the space between two circles or arcs.
#pragma once

namespace editcmds {

void divide_command();

}  // namespace editcmds
