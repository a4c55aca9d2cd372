// The two commands of lettrow.
#pragma once

namespace lettrow {

// LETTROWT: one row or column, equal spacing, origin change without
// moving, or height rounding of the selected texts.
void align_texts();
// ASMTEXT: scattered texts joined into one text per line.
void join_scattered_texts();

}  // namespace lettrow
