// C251: dimension texts linked to lines.  Removes or updates the links of a
// selection, links a text to a line (simply or joining the line's group),
// changes the number format of linked texts and writes new linked texts on
// picked lines.
#pragma once

namespace editcmds {

void dimension_text_command();

}  // namespace editcmds
