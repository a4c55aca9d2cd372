/*
 * Computes the check values of R2007 pages, maps and file headers: two 64-bit CRCs driven by
 * tables and one 32-bit checksum. Each message is first put in order by dwg2007CheckOrder, then
 * summed from a starting value. That value comes from the message's length, except in
 * dwg2007CheckData, which starts from the complement of its two words. The tables are the one
 * shared state and do not change once built.
 */
#include "engine/exchange/dwg/r2007/dwg2007_checks.h"

#include <string>

#include "engine/exchange/dwg/r2004/r2004_checks.h"

namespace {

// Used with a register that shifts right, while the next constant is for one that shifts left. The
// two are not bit reversals of each other, so neither can be derived from the other.
constexpr uint64_t kDwg2007MirroredPoly = 0x95AC9329AC4BC9B5ull;
constexpr uint64_t kDwg2007NormalPoly = 0x42F0E1EBA9EA3693ull;

struct Dwg2007CrcTables {
    uint64_t mirrored[256];
    uint64_t normal[256];
    Dwg2007CrcTables()
    {
        for (uint64_t i = 0; i < 256; ++i) {
            // The mirrored register takes a byte at its low end, the normal one at its top, so i
            // starts at bit 0 in m and at bit 56 in n.
            uint64_t m = i, n = i << 56;
            for (int k = 0; k < 8; ++k) {
                m = (m & 1) ? (m >> 1) ^ kDwg2007MirroredPoly : m >> 1;
                n = (n >> 63) ? (n << 1) ^ kDwg2007NormalPoly : n << 1;
            }
            mirrored[i] = m;
            normal[i] = n;
        }
    }
};

const Dwg2007CrcTables& dwg2007CrcTables()
{
    // Built on the first call; the language makes the initialisation of a function's static happen
    // once, even with several threads.
    static const Dwg2007CrcTables tables;
    return tables;
}

// The bytes in the order the checks read them.
std::string dwg2007CheckOrder(const void* data, size_t size)
{
    const auto* p = static_cast<const uint8_t*>(data);
    std::string out;
    out.reserve(size);
    size_t i = 0;
    // For 14 bytes this loop gives 6 7 4 5 2 3 0 1, the 4-byte step gives 10 11 8 9, and the last
    // append adds 12 13 unchanged.
    for (; i + 8 <= size; i += 8)
        for (int w = 3; w >= 0; --w) out.append(reinterpret_cast<const char*>(p + i + 2 * w), 2);
    if (i + 4 <= size) {
        for (int w = 1; w >= 0; --w) out.append(reinterpret_cast<const char*>(p + i + 2 * w), 2);
        i += 4;
    }
    out.append(reinterpret_cast<const char*>(p + i), size - i);
    return out;
}

// The random number step of the C library, in 64 bits.
uint64_t dwg2007Step(uint64_t n) { return 214013 * n + 2531011; }

// The two starting values a length gives.
uint64_t dwg2007PageSeed(uint64_t n)
{
    const uint64_t s = dwg2007Step(n);
    // The halves are joined by OR, not addition. From a length of 20057 on, s no longer fits in 32
    // bits and overlaps the shifted half, where the two could differ.
    return ~(s | (dwg2007Step(s) << 32));
}
uint64_t dwg2007HeaderSeed(uint64_t n)
{
    const uint64_t s = dwg2007Step(n);
    // Modulo 2^64 this is ~((s << 32) + dwg2007Step(s) + n): the page seed's two steps with their
    // halves swapped, added rather than ORed, plus the length.
    return ~(s * ((uint64_t{1} << 32) + 214013) + n + 2531011);
}

uint64_t dwg2007Mirrored(const void* data, size_t size, uint64_t crc)
{
    const uint64_t* t = dwg2007CrcTables().mirrored;
    for (const char ch : dwg2007CheckOrder(data, size)) crc = (crc >> 8) ^ t[(crc ^ static_cast<uint8_t>(ch)) & 0xFF];
    return crc;
}

uint64_t dwg2007Normal(const void* data, size_t size, uint64_t crc)
{
    const uint64_t* t = dwg2007CrcTables().normal;
    for (const char ch : dwg2007CheckOrder(data, size)) crc = t[((crc >> 56) ^ static_cast<uint8_t>(ch)) & 0xFF] ^ (crc << 8);
    return ~crc;
}

// The word turned left by the low five bits of by.
uint64_t dwg2007Turn(uint64_t v, uint64_t by)
{
    const unsigned s = static_cast<unsigned>(by & 31);
    // A turn of 0 is taken apart because shifting a 64-bit value by 64 is undefined. A count of 33
    // turns by 1, since only its low five bits are used.
    return s == 0 ? v : (v << s) | (v >> (64 - s));
}

void dwg2007PutWords(const uint64_t (&words)[8], uint8_t (&out)[64])
{
    for (int i = 0; i < 8; ++i)
        for (int k = 0; k < 8; ++k) out[8 * i + k] = static_cast<uint8_t>(words[i] >> (8 * k));
}

}  // namespace

uint64_t dwg2007PageCrc(const void* data, size_t size) { return dwg2007Mirrored(data, size, dwg2007PageSeed(size)); }

uint32_t dwg2007PageChecksum(const void* data, size_t size)
{
    const std::string ordered = dwg2007CheckOrder(data, size);
    // Only the low 32 bits of the step are kept as the seed.
    const uint32_t seed = static_cast<uint32_t>(dwg2007Step(size));
    return r2004PageChecksum(seed, ordered.data(), ordered.size());
}

uint64_t dwg2007HeaderCrc(const void* data, size_t size) { return dwg2007Normal(data, size, dwg2007HeaderSeed(size)); }

// The message is the key followed by the key turned by its own low five bits, both lowest byte
// first. A key of 1 is followed by 2.
uint64_t dwg2007SequenceCrc(uint64_t key)
{
    uint8_t message[16];
    const uint64_t turned = dwg2007Turn(key, key);
    for (int k = 0; k < 8; ++k) {
        message[k] = static_cast<uint8_t>(key >> (8 * k));
        message[8 + k] = static_cast<uint8_t>(turned >> (8 * k));
    }
    return dwg2007Normal(message, sizeof message, dwg2007PageSeed(sizeof message));
}

// Two rounds. The first CRC is fed into the rotations of the second, so their order matters.
// encoded_seed enters neither CRC and is just copied to bytes 32 to 39, after the CRCs at 0 and 8
// and the words at 16 and 24.
void dwg2007CheckData(uint64_t word1, uint64_t word2, uint64_t encoded_seed, uint8_t out[40])
{
    uint64_t a[8];
    a[0] = dwg2007Turn(word1, word2);
    a[1] = dwg2007Turn(a[0], a[0]);
    a[2] = dwg2007Turn(word2, a[1]);
    a[3] = dwg2007Turn(a[2], a[2]);
    a[4] = dwg2007Turn(word1, a[3]);
    a[5] = dwg2007Turn(a[4], a[4]);
    a[6] = dwg2007Turn(a[5], a[5]);
    a[7] = dwg2007Turn(a[6], a[6]);
    uint8_t bytes[64];
    dwg2007PutWords(a, bytes);
    const uint64_t normal = dwg2007Normal(bytes, sizeof bytes, ~word2);
    uint64_t b[8];
    b[0] = dwg2007Turn(word1, word2);
    b[1] = dwg2007Turn(normal, b[0]);
    b[2] = dwg2007Turn(word2, b[1]);
    b[3] = dwg2007Turn(normal, b[2]);
    b[4] = dwg2007Turn(word1, b[3]);
    b[5] = dwg2007Turn(normal, b[4]);
    b[6] = dwg2007Turn(word2, b[5]);
    b[7] = dwg2007Turn(b[6], b[6]);
    // Reuses the buffer of the first round, whose CRC has already been taken.
    dwg2007PutWords(b, bytes);
    const uint64_t mirrored = dwg2007Mirrored(bytes, sizeof bytes, ~word1);
    const uint64_t values[5] = {normal, mirrored, word1, word2, encoded_seed};
    for (int i = 0; i < 5; ++i)
        for (int k = 0; k < 8; ++k) out[8 * i + k] = static_cast<uint8_t>(values[i] >> (8 * k));
}
