// The clearings of the layer fills, apart from a host.
#include <gtest/gtest.h>

#include <vector>

#include "plugins/utility/chamfill/aids/layer_fills.h"

namespace {

// Neither value used here is -1, so a cleared layer always differs from its start.
std::vector<int32_t> layer_fills_every_layer_filled()
{
    std::vector<int32_t> fills(256);
    for (int l = 0; l < 256; ++l) fills[l] = l % 2 == 0 ? 0x00FF00 : -2;
    return fills;
}

TEST(LayerFills, ClearingAllCoversTheLayersOneToTwoHundredOnly)
{
    std::vector<int32_t> fills = layer_fills_every_layer_filled();
    const std::vector<int32_t> before = fills;
    chamfill::layer_fills_clear_all(fills.data());
    for (int l = 0; l < 256; ++l) EXPECT_EQ(fills[l], l >= 1 && l <= 200 ? -1 : before[l]) << "layer " << l;
}

TEST(LayerFills, ClearingEmptyLayersCountsWhatItCleared)
{
    std::vector<int32_t> fills = layer_fills_every_layer_filled();
    const std::vector<int32_t> before = fills;
    std::vector<int32_t> in_use(256, 0);
    in_use[5] = in_use[6] = 1;
    fills[7] = -1;  // no fill to clear
    // Of the 200 layers covered, 5 and 6 are in use and 7 has no fill already: 200 - 2 - 1 = 197.
    EXPECT_EQ(chamfill::layer_fills_clear_empty(fills.data(), in_use.data()), 197);
    for (int l = 0; l < 256; ++l) {
        // Layer 7 counts as cleared here: it is -1 afterwards although the call did not count it.
        const bool cleared = l >= 1 && l <= 200 && l != 5 && l != 6;
        EXPECT_EQ(fills[l], cleared ? -1 : before[l]) << "layer " << l;
    }
    // A second run finds the covered layers either in use or already -1.
    EXPECT_EQ(chamfill::layer_fills_clear_empty(fills.data(), in_use.data()), 0);
}

}  // namespace
