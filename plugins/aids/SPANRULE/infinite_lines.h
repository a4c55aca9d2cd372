// SPANRULE: "infinite" lines (clipped to the coordinate range) at a typed
// angle through each click, or through the middle of two clicked points in
// their direction.
#pragma once

namespace spanrule {

void infinite_lines();

}  // namespace spanrule
