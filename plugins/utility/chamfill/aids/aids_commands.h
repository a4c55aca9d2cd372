// The drawing aids of chamfill: CUTA (partial_cut.cpp) and INCRE
// (incrementing_texts.cpp); the fills and the even placement arrive later.
#pragma once

namespace chamfill {

// CUTA, run to its end.
void partial_cut();
// INCRE, run to its end.
void incrementing_texts();

}  // namespace chamfill
