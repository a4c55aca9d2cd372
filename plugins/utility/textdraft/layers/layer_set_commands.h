// The layer-set command of textdraft (UTL_LAY1).
#pragma once

namespace textdraft {

void layer_sets();

}  // namespace textdraft
