// The shown and locked flags of the 256 layers as texts: one character per
// layer, "0" or "1", in layer order; a memory holds two such texts, a
// ".don" file two lines.  Pure, for tests and the fuzz target.
#pragma once

#include <cstdint>
#include <string>

namespace kitpage_d {

constexpr int kLayerCount = 256;

struct LayerStates {
    int32_t shown[kLayerCount] = {};
    int32_t locked[kLayerCount] = {};
};

// "0"/"1" for each flag (any value but 1 is "0").
std::string flags_text(const int32_t* flags);
// Clears every flag, then sets the flags of the layers both texts cover
// from their characters (character code minus "0").
void states_from_texts(LayerStates& states, const std::string& shown, const std::string& locked);
// The two lines of a ".don" file, each ended with CR LF.
std::string don_file_text(const LayerStates& states);
// The first two lines of a ".don" file's bytes (each at most 1,024
// characters; CR LF or LF line ends); false when the bytes hold no line.
bool don_file_lines(const std::string& bytes, std::string& shown, std::string& locked);
// The next layer holding primitives after `from`, upward or downward,
// wrapping between 255 and 0; `from` when none holds any.
int next_used_layer(const int32_t* exists, int from, bool upward);

}  // namespace kitpage_d
