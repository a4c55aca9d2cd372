// PARTS: figures taken from another drawing file (a part) and copied into
// the current drawing, scaled from the part's units to the drawing's,
// optionally turned and given a layer, group, colour and line style.
#pragma once

namespace editcmds {

void command_parts();

}  // namespace editcmds
