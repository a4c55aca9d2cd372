// The clipboard's line records come from any program: the record reader
// must take any bytes and give only lines whose coordinates are finite and
// within the coordinate range, for any unit factor.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "plugins/aids/clipcols/clip_records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first byte picks the unit factor (0.001 mm a unit, or others).
    const double factors[] = {0.001, 1.0, 1e-9, 1e9, 0.0, -1.0};
    const double factor = size > 0 ? factors[data[0] % 6] : 0.001;
    const std::string_view record(reinterpret_cast<const char*>(data) + (size > 0 ? 1 : 0), size > 0 ? size - 1 : 0);
    const auto line = clipcols::parse_clip_record(record, factor);
    if (!line) return 0;
    if (record.size() >= clipcols::kLongRecord || !(factor > 0)) __builtin_trap();
    for (double v : {line->x1, line->y1, line->x2, line->y2})
        if (!std::isfinite(v) || std::fabs(v) > 2147483647.0) __builtin_trap();
    return 0;
}
