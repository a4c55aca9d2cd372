/*
 * Overwrites entries 1 to 200 of the caller's fill table with -1, so `fills` and `in_use` must
 * hold at least 201 entries.
 */
#include "plugins/utility/chamfill/aids/layer_fills.h"

namespace chamfill {

void layer_fills_clear_all(int32_t* fills)
{
    for (int l = kLayerFillsFirstCleared; l <= kLayerFillsLastCleared; ++l) fills[l] = -1;
}

int layer_fills_clear_empty(int32_t* fills, const int32_t* in_use)
{
    int cleared = 0;
    for (int l = kLayerFillsFirstCleared; l <= kLayerFillsLastCleared; ++l) {
        if (in_use[l] != 0 || fills[l] == -1) continue;
        fills[l] = -1;
        ++cleared;
    }
    return cleared;
}

}  // namespace chamfill
