/*
 * Masks two given colours to 24 bits and spreads fourteen draws over the rest, advancing the
 * caller's generator.
 */
#include "plugins/utility/laytools/layers/chooser_colours.h"

#include <algorithm>

namespace laytools {

void custom_colours(uint32_t (&out)[16], int32_t layer_colour, uint32_t last_chosen, ClassicRandom& random)
{
    out[0] = static_cast<uint32_t>(layer_colour) & 0xFFFFFF;
    out[1] = last_chosen & 0xFFFFFF;
    for (int i = 2; i < 16; ++i) {
        const double r = random.next();
        // A draw of 16384 becomes 8388863.
        const double v = r / 32767.0 * 16777215.0;
        out[i] = std::min<uint32_t>(static_cast<uint32_t>(v), 0xFFFFFF);
    }
}

}  // namespace laytools
