// The drawing aids of chamfill: INCRE (incrementing_texts.cpp); the partial
// cut, the fills and the even placement arrive later.
#pragma once

namespace chamfill {

// INCRE, run to its end.
void incrementing_texts();

}  // namespace chamfill
