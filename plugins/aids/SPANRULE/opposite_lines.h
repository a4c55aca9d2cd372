// TLINE: lines drawn from a point the user finds in the drawing: the end
// of a picked line farther from the click, or the crossing of two picked
// lines; each click then draws a line from there to the clicked point.
#pragma once

namespace spanrule {

void lines_from_far_end();

}  // namespace spanrule
