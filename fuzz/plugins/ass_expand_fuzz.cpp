// A compressed drawing fetched from an FTP server may hold any bytes: the
// expander must never read past them, never grow beyond its limits, and
// whatever it expands must compress and expand back to the same bytes.  Read
// piece by piece, as Netpick reads the file, it must give the same answer
// and the same bytes whatever the size of the pieces.
#include <cstdint>
#include <cstring>
#include <vector>

#include "plugins/sheets/netpick/transfer_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> out;
    const auto r = netpick::expand_drawing_buffer(data, size, out);

    // The same bytes in pieces of 1 to 256 bytes, as the first byte says.
    const size_t piece = size > 0 ? 1 + data[0] : 1;
    size_t at = 0;
    std::vector<uint8_t> pieces;
    const auto r2 = netpick::expand_drawing_pieces(
        size,
        [&](uint8_t* into, size_t most) {
            size_t n = most < piece ? most : piece;
            if (n > size - at) n = size - at;
            std::memcpy(into, data + at, n);
            at += n;
            return n;
        },
        [&](const uint8_t* d, size_t n) {
            pieces.insert(pieces.end(), d, d + n);
            return true;
        });
    if (r2 != r || (r == netpick::ExpandResult::Expanded && pieces != out)) __builtin_trap();

    if (r != netpick::ExpandResult::Expanded) return 0;
    if (out.size() > netpick::kMaxExpandedBytes + 4096) __builtin_trap();
    const auto again = netpick::compress_drawing_buffer(out.data(), out.size(), 4);
    std::vector<uint8_t> back;
    if (netpick::expand_drawing_buffer(again.data(), again.size(), back) != netpick::ExpandResult::Expanded ||
        back != out)
        __builtin_trap();
    return 0;
}
