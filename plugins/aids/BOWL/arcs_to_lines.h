// BOWLINE: the selected arcs and circles replaced by chains of chords in
// their attributes; arcs below the radius limit stay.
#pragma once

namespace bowl {

void arcs_to_lines();

}  // namespace bowl
