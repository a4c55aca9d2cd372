#include "main/host/services/bitmap_check.h"

#include <cstdint>

#include "platform/files/file_system.h"

namespace {

uint32_t u32(const std::string& b, size_t at)
{
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

uint16_t u16(const std::string& b, size_t at)
{
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) |
                                 static_cast<unsigned char>(b[at + 1]) << 8);
}

}  // namespace

bool host_bitmap_file_ok(const std::string& posix_path, int* width_out, int* height_out)
{
    std::string b;
    if (!platform::read_file(posix_path, b)) return false;
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return false;
    const uint32_t offset = u32(b, 10);
    const uint32_t header = u32(b, 14);
    if (header < 40 || 14 + static_cast<uint64_t>(header) > b.size()) return false;
    const int32_t width = static_cast<int32_t>(u32(b, 18));
    const int32_t height = static_cast<int32_t>(u32(b, 22));
    const uint16_t planes = u16(b, 26);
    const uint16_t bits = u16(b, 28);
    const uint32_t compression = u32(b, 30);
    if (planes != 1 || width <= 0 || height == 0 || width > 65536 || height > 65536 ||
        height < -65536)
        return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
    if (compression != 0 && compression != 3) return false;  // plain or bit fields
    const uint64_t row = (static_cast<uint64_t>(width) * bits + 31) / 32 * 4;
    const uint64_t rows = static_cast<uint64_t>(height < 0 ? -static_cast<int64_t>(height) : height);
    if (offset < 14 + header || offset + row * rows > b.size()) return false;
    if (width_out) *width_out = width;
    if (height_out) *height_out = static_cast<int>(rows);
    return true;
}
