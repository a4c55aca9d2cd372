// MENTORI's rubber band: the corner a click at the cursor would build,
// shown from the work area behind the list's end in exclusive-or.
#pragma once

namespace chamfill {

// Called through USSR while a chamfer position is asked for.
void mentori_rubber_band();

}  // namespace chamfill
