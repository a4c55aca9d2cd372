#include "engine/support/packed_dib.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<uint8_t> Dib(uint32_t headerSize, uint16_t bitCount, uint32_t used, std::size_t total)
{
    std::vector<uint8_t> block(total, 0);
    auto put32 = [&](std::size_t at, uint32_t v) {
        for (int i = 0; i < 4 && at + i < block.size(); ++i) block[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    put32(0, headerSize);
    if (block.size() > 15) {
        block[14] = static_cast<uint8_t>(bitCount);
        block[15] = static_cast<uint8_t>(bitCount >> 8);
    }
    put32(32, used);
    return block;
}

TEST(PackedDib, ColourTableAndBits)
{
    struct Case {
        uint32_t headerSize;
        uint16_t bitCount;
        uint32_t used;
        std::size_t total;
        long colors;  // -1: refused
    };
    const Case cases[] = {
        {40, 24, 0, 40 + 12, 0},         // no colour table: the bits follow the header
        {40, 8, 17, 40 + 68 + 4, 17},    // biClrUsed wins over the bit count
        {40, 8, 0, 40 + 1024, 256},
        {40, 4, 0, 40 + 64, 16},
        {40, 1, 0, 40 + 8, 2},
        {40, 32, 0, 40, 0},
        {124, 8, 0, 124 + 1024, 256},    // a longer header
        {40, 8, 0, 40 + 1023, -1},       // the colour table runs past the block
        {40, 8, 0x40000000, 4096, -1},   // a colour count far past the block
        {200, 24, 0, 120, -1},           // the header runs past the block
        {12, 24, 0, 64, -1},             // too short for an information header
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> block = Dib(c.headerSize, c.bitCount, c.used, c.total);
        uint8_t* address = block.data();
        EXPECT_EQ(DibColorCount(&address, block.size()), c.colors) << c.headerSize << "/" << c.bitCount;
        uint8_t* bits = DibBits(&address, block.size());
        if (c.colors < 0)
            EXPECT_EQ(bits, nullptr);
        else
            EXPECT_EQ(bits, address + c.headerSize + 4 * c.colors);
    }
    uint8_t* none = nullptr;
    EXPECT_EQ(DibColorCount(&none, 100), -1);
    EXPECT_EQ(DibColorCount(nullptr, 100), -1);
    EXPECT_EQ(DibBits(&none, 100), nullptr);
}

}  // namespace
