// The drawing aids of chamfill: CUTA (partial_cut.cpp), INCRE
// (incrementing_texts.cpp), V3PAINT (fill_command.cpp with its loops in
// fill_loops.cpp) and FIGDIV (even_command.cpp, its rubber band in
// even_rubber.cpp).
#pragma once

namespace chamfill {

// CUTA, run to its end.
void partial_cut();
// INCRE, run to its end.
void incrementing_texts();
// V3PAINT, run to its end.
void fill_colours();
// FIGDIV, run to its end.
void even_placement();

}  // namespace chamfill
