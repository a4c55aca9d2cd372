// ARCPIN, the arc tweezers: one picked line or arc stretched by rubber
// band (a line's nearer end; an arc with its angles, its radius or both
// ends fixed), moved, copied, or an arc flipped to the other side of its
// chord, optionally keeping the unedited primitive.
#pragma once

namespace bowl {

void arc_tweezers();
// USSR while ARCPIN stretches an arc: the preview at the pointer.
void arc_tweezers_preview();

}  // namespace bowl
