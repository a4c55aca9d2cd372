// SUI2: ticks dividing a line between two clicked points (written with
// it) or a picked line or arc into N parts, previewed while the pointer
// chooses the side (USSR) and written on a confirming click.
#pragma once

namespace spanrule {

void division_lines();
// The preview while "確定" waits.
void division_preview();

}  // namespace spanrule
