#include "engine/exchange/dwg/r2004/r2004_checks.h"

namespace {

struct R2004Crc32Table {
    uint32_t t[256];
    R2004Crc32Table()
    {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t v = i;
            for (int k = 0; k < 8; ++k) v = (v & 1) ? (v >> 1) ^ 0xEDB88320u : v >> 1;
            t[i] = v;
        }
    }
};

}  // namespace

uint32_t r2004Crc32(const void* data, size_t size)
{
    static const R2004Crc32Table table;
    const auto* p = static_cast<const uint8_t*>(data);
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) crc = (crc >> 8) ^ table.t[(crc ^ p[i]) & 0xFF];
    return crc ^ 0xFFFFFFFFu;
}

uint32_t r2004PageChecksum(uint32_t seed, const void* data, size_t size)
{
    const auto* p = static_cast<const uint8_t*>(data);
    uint32_t s1 = seed & 0xFFFF, s2 = seed >> 16;
    while (size > 0) {
        const size_t chunk = size < 0x15B0 ? size : 0x15B0;
        for (size_t i = 0; i < chunk; ++i) {
            s1 += p[i];
            s2 += s1;
        }
        s1 %= 0xFFF1;
        s2 %= 0xFFF1;
        p += chunk;
        size -= chunk;
    }
    return (s2 << 16) | s1;
}

void r2004HeaderCipher(uint8_t* data, size_t n)
{
    uint32_t r = 1;
    for (size_t i = 0; i < n; ++i) {
        r = r * 0x343FDu + 0x269EC3u;
        data[i] = static_cast<uint8_t>(data[i] ^ ((r >> 16) & 0xFF));
    }
}
