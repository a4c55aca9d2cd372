#include "engine/support/packed_dib.h"

namespace {

constexpr std::size_t kInfoHeaderBytes = 40;

uint32_t ReadU32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

long DibColorCount(const uint8_t* const* block, std::size_t blockSize)
{
    if (block == nullptr || *block == nullptr || blockSize < kInfoHeaderBytes) return -1;
    const uint8_t* header = *block;
    const uint32_t headerSize = ReadU32(header);
    if (headerSize < kInfoHeaderBytes || headerSize > blockSize) return -1;
    const unsigned bitCount = static_cast<unsigned>(header[14]) | static_cast<unsigned>(header[15]) << 8;
    const uint32_t used = ReadU32(header + 32);
    uint64_t colors = used;
    if (colors == 0) {
        switch (bitCount) {
        case 1: colors = 2; break;
        case 4: colors = 16; break;
        case 8: colors = 256; break;
        default: colors = 0; break;
        }
    }
    if (colors * 4 > blockSize - headerSize) return -1;
    return static_cast<long>(colors);
}

uint8_t* DibBits(uint8_t* const* block, std::size_t blockSize)
{
    const long colors = DibColorCount(block, blockSize);
    if (colors < 0) return nullptr;
    return *block + ReadU32(*block) + 4 * static_cast<std::size_t>(colors);
}
