// Stroke-font files come from the system folder and from users: any bytes
// given as an ".ank", ".bin", ".fnt" or ".idx"/".dat" font must be refused
// or accepted without reading outside them, and every glyph of an accepted
// font must lie inside it.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "main/drawlib/text/stroke_fonts.h"

namespace {

void walk_ank(const std::vector<std::uint8_t>& data)
{
    if (!stroke_ank_data_valid(data.data(), data.size())) return;
    StrokeFontRecord r{};
    r.data = const_cast<std::uint8_t*>(data.data());
    r.size = static_cast<std::int32_t>(data.size());
    for (int c = 0; c < 256; ++c)
        if (const std::uint8_t* g = stroke_ank_glyph(&r, static_cast<unsigned char>(c))) {
            const std::uint8_t* end = data.data() + data.size();
            if (g + 1 + 4 * g[0] > end) __builtin_trap();
        }
}

void walk_kanji(const std::vector<std::uint8_t>& data)
{
    if (!stroke_kanji_data_valid(data.data(), data.size())) return;
    StrokeFontRecord r{};
    r.data = const_cast<std::uint8_t*>(data.data());
    r.size = static_cast<std::int32_t>(data.size());
    for (unsigned high = 0x20; high <= 0x7F; ++high)
        for (unsigned low = 0x20; low <= 0x7F; ++low) {
            const std::uint8_t* g = nullptr;
            if (stroke_kanji_glyph(&r, (high << 8) | low, &g) == 1 &&
                g + 1 + 4 * g[0] > data.data() + data.size())
                __builtin_trap();
        }
}

}  // namespace

// The first byte picks the format; the rest is the file (for ".idx"/".dat"
// the second byte says how much of it is the index, in units of 256 bytes).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 1 << 20) return 0;
    const std::vector<std::uint8_t> body(data + 1, data + size);
    switch (data[0] % 4) {
    case 0: walk_ank(body); break;
    case 1: walk_ank(tovfont_convert_bin(body.data(), body.size())); break;
    case 2: walk_kanji(body); break;
    default: {
        if (body.empty()) return 0;
        const std::size_t split = std::min<std::size_t>(body.size() - 1, body[0] * 256u);
        const std::uint8_t* idx = body.data() + 1;
        const std::size_t idx_size = split;
        walk_kanji(stroke_join_idx_dat(idx, idx_size, idx + idx_size, body.size() - 1 - idx_size));
        break;
    }
    }
    return 0;
}
