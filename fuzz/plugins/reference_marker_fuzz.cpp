// Marker texts of reference figures come from drawings of any origin: the
// field reader must take any bytes, keep layers within 0..255 and write no
// flag beyond the table it is given.
#include <cmath>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "plugins/aids/BLKLINK/marker_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const blklink::MarkerFields m = blklink::parse_marker(text);
    FUZZ_CHECK(m.set_layer >= -1 && m.set_layer <= 255);
    FUZZ_CHECK(m.rule > -1000 && m.rule < 1000);
    FUZZ_CHECK(m.name.find(";;") == std::string::npos);
    FUZZ_CHECK(std::isfinite(blklink::update_scale(m)));
    FUZZ_CHECK(blklink::preview_scale(m) > 0);
    if (m.role == blklink::MarkerRole::None) FUZZ_CHECK(m.name.empty() && !m.copy_layers);
    // A layer list into a short table leaves its guard alone.
    uint8_t flags[41] = {};
    flags[40] = 0x5A;
    blklink::parse_layer_list(text, flags, 40);
    FUZZ_CHECK(flags[40] == 0x5A);
    for (int i = 0; i < 40; ++i) FUZZ_CHECK(flags[i] <= 1);
    return 0;
}
