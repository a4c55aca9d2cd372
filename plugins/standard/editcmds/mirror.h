// Mirroring a selection about a horizontal, vertical or oblique axis, in
// place or as a mirrored copy (MIRROR).
#pragma once

namespace editcmds {

void command_mirror();

}  // namespace editcmds
