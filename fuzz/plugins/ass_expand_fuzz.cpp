// A compressed drawing fetched from an FTP server may hold any bytes: the
// expander must never read past them, never grow beyond its limits, and
// whatever it expands must compress and expand back to the same bytes.
#include <cstdint>
#include <vector>

#include "plugins/sheets/netpick/transfer_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> out;
    const auto r = netpick::expand_drawing_buffer(data, size, out);
    if (r != netpick::ExpandResult::Expanded) return 0;
    if (out.size() > netpick::kMaxExpandedBytes + 4096) __builtin_trap();
    const auto again = netpick::compress_drawing_buffer(out.data(), out.size(), 4);
    std::vector<uint8_t> back;
    if (netpick::expand_drawing_buffer(again.data(), again.size(), back) != netpick::ExpandResult::Expanded ||
        back != out)
        __builtin_trap();
    return 0;
}
