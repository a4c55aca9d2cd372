#include "engine/exchange/dwg/r2004/r2004_checks.h"

#include "platform/storage/zlib_codec.h"

uint32_t r2004Crc32(const void* data, size_t size)
{
    return static_cast<uint32_t>(platform::zlib_crc32(0, static_cast<const unsigned char*>(data), size));
}

uint32_t r2004PageChecksum(uint32_t seed, const void* data, size_t size)
{
    // No bytes leave the start value as it is; zlib would take a null
    // pointer for a fresh start.  Halves past 0xFFF0 in a start value read
    // from a file are brought below it first, as the sum does at its end.
    if (size == 0) return seed;
    const uint32_t s1 = (seed & 0xFFFF) % 0xFFF1, s2 = (seed >> 16) % 0xFFF1;
    return static_cast<uint32_t>(platform::zlib_adler32(s2 << 16 | s1, static_cast<const unsigned char*>(data), size));
}

void r2004HeaderCipher(uint8_t* data, size_t n)
{
    uint32_t r = 1;
    for (size_t i = 0; i < n; ++i) {
        r = r * 0x343FDu + 0x269EC3u;
        data[i] = static_cast<uint8_t>(data[i] ^ ((r >> 16) & 0xFF));
    }
}
