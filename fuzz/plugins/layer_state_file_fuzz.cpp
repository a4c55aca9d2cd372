// A ".don" file may be anything the user picks: its reader must take any
// bytes, give lines of at most 1,024 characters, and the flags taken from
// them must leave every layer beyond the shorter line cleared.
#include <cstdint>
#include <string>

#include "plugins/aids/kitpage_d/layer_state_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string shown, locked;
    if (!kitpage_d::don_file_lines(bytes, shown, locked)) return 0;
    if (shown.size() > 1024 || locked.size() > 1024) __builtin_trap();
    kitpage_d::LayerStates states;
    for (int32_t& v : states.shown) v = 7;
    kitpage_d::states_from_texts(states, shown, locked);
    const size_t covered = shown.size() < locked.size() ? shown.size() : locked.size();
    for (size_t i = covered; i < kitpage_d::kLayerCount; ++i)
        if (states.shown[i] != 0 || states.locked[i] != 0) __builtin_trap();
    // What is written back reads back the same.
    std::string again_shown, again_locked;
    if (!kitpage_d::don_file_lines(kitpage_d::don_file_text(states), again_shown, again_locked)) __builtin_trap();
    if (again_shown != kitpage_d::flags_text(states.shown)) __builtin_trap();
    return 0;
}
