/*
 * Checks the layer bit maps in both directions: flags packed to known bytes and unpacked again,
 * then an arbitrary map unpacked and packed back to the same bytes.
 */
#include "main/files/format/codec/layer_bits.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(LayerBits, MostSignificantBitFirst)
{
    int32_t flags[256] = {};
    flags[0] = 1;
    flags[7] = -5;  // any non-zero value counts
    flags[9] = 1;
    flags[255] = 2;
    uint8_t map[32];
    // Filled with junk so that a byte the packing fails to write shows up.
    std::memset(map, 0xEE, sizeof map);
    EXPECT_EQ(pack_flag_bits256(flags, map), 1);
    EXPECT_EQ(map[0], 0x81);
    EXPECT_EQ(map[1], 0x40);
    for (int i = 2; i < 31; ++i) EXPECT_EQ(map[i], 0) << i;
    EXPECT_EQ(map[31], 0x01);

    int32_t back[256];
    std::memset(back, 0x7F, sizeof back);
    EXPECT_EQ(unpack_flag_bits256(back, map), 1);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(back[i], (i == 0 || i == 7 || i == 9 || i == 255) ? 1 : 0) << i;
}

TEST(LayerBits, RoundTripAndNullMap)
{
    uint8_t map[32];
    // 37 is odd, so the 32 bytes all differ and a swapped byte cannot go unnoticed.
    for (int i = 0; i < 32; ++i) map[i] = static_cast<uint8_t>(i * 37 + 11);
    int32_t flags[256];
    unpack_flag_bits256(flags, map);
    uint8_t again[32];
    pack_flag_bits256(flags, again);
    EXPECT_EQ(std::memcmp(map, again, sizeof map), 0);
    EXPECT_EQ(pack_flag_bits256(flags, nullptr), 0);
    EXPECT_EQ(unpack_flag_bits256(flags, nullptr), 0);
}

}  // namespace
