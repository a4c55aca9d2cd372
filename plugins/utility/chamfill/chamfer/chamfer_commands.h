// The new chamfer MENTORI: its panel and command loop (chamfer_command.cpp)
// and its rubber band (chamfer_rubber.h).
#pragma once

namespace chamfill {

// MENTORI, run to its end.
void new_chamfer();

}  // namespace chamfill
