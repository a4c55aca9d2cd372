// The selector reads the head and the first word arrays of any file named
// like a drawing: whatever the bytes and whatever count the listing
// claims, the reading stays inside the bytes it was given.
#include <cstdint>
#include <vector>

#include "plugins/sheets/netpick/file_info.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4) return 0;
    // The first bytes choose the extension and the claimed count; the rest
    // is the file, in a buffer of its own size so that a read past it is seen.
    const char* name = data[0] % 2 == 0 ? "f.gyw" : "f.GYP";
    const int64_t listed = static_cast<int64_t>(data[1]) << 16 | data[2] << 8 | data[3];
    const std::vector<uint8_t> file(data + 4, data + size);
    const auto info = netpick::read_drawing_file_info(name, file.data(), file.size(), listed);
    if (info.comment.size() > 79 && info.comment[0] != '!') __builtin_trap();
    return 0;
}
