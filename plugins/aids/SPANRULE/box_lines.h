// BOXLINE: boxes, triangles or arrows along a line between two clicked
// points or a picked line or arc, over the whole line or at its N
// division points, previewed while the pointer chooses the side (USSR;
// Ctrl turns them round) and written on a confirming click.
#pragma once

namespace spanrule {

void box_lines();
// The preview while the second point or "確定" waits.
void box_preview();

}  // namespace spanrule
