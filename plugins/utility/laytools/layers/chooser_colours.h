// The custom colours the colour dialog offers for a layer's fill colour:
// the layer's colour, the colour chosen last, and fourteen colours of the
// classic run-time pseudo-random sequence (started afresh at every load of
// the plug-in and never seeded, so every load offers the same ones).  Pure.
#pragma once

#include <cstdint>

namespace laytools {

// The classic run-time generator: 0..32767, starting from 1.
struct ClassicRandom {
    uint32_t state = 1;
    int next()
    {
        state = state * 214013u + 2531011u;
        return static_cast<int>((state >> 16) & 0x7FFF);
    }
};

// The colour last taken from the dialog before any choice.
constexpr uint32_t kFirstChosenColour = 0x00583721;

void custom_colours(uint32_t (&out)[16], int32_t layer_colour, uint32_t last_chosen, ClassicRandom& random);

}  // namespace laytools
