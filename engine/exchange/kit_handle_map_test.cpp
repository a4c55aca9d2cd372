#include "engine/exchange/kit_handle_map.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(KitHandleMap, KeepsEveryHandleAcrossItsGrowthAndTheFirstValueOfEach)
{
    KitHandleMap<uint32_t> map;
    EXPECT_EQ(map.find(0), 0u);  // nothing in an empty map
    // Handles as files give them: dense runs, handle 0, and far apart ones
    // whose slots collide in a small table.
    constexpr uint32_t kCount = 5000;
    for (uint32_t k = 0; k < kCount; ++k) EXPECT_TRUE(map.insert(k, k + 1));
    for (uint32_t k = 0; k < 64; ++k) EXPECT_TRUE(map.insert((uint64_t{k + 1} << 40) | 0xFF, 100000 + k));
    EXPECT_FALSE(map.insert(7, 99));  // the first value stands
    EXPECT_FALSE(map.insert(uint64_t{3} << 40 | 0xFF, 99));
    EXPECT_EQ(map.size(), kCount + 64);
    for (uint32_t k = 0; k < kCount; ++k) ASSERT_EQ(map.find(k), k + 1) << k;
    for (uint32_t k = 0; k < 64; ++k) ASSERT_EQ(map.find((uint64_t{k + 1} << 40) | 0xFF), 100000 + k) << k;
    EXPECT_FALSE(map.contains(kCount));
    EXPECT_FALSE(map.contains(uint64_t{1} << 40));
}

TEST(KitHandleMap, AHandleKeptFarStaysFoundOnceTheFlatArrayReachesIt)
{
    // 20000 is beyond the flat array of an empty map; the dense run that
    // follows grows the array past it.
    KitHandleMap<uint32_t> map;
    EXPECT_TRUE(map.insert(20000, 7));
    for (uint32_t k = 1; k <= 8000; ++k) ASSERT_TRUE(map.insert(k, k)) << k;
    EXPECT_TRUE(map.insert(19999, 5));
    EXPECT_FALSE(map.insert(20000, 9));  // the first value stands
    EXPECT_EQ(map.find(20000), 7u);
    EXPECT_EQ(map.find(19999), 5u);
    EXPECT_EQ(map.find(20001), 0u);
    EXPECT_EQ(map.size(), 8002u);
}

TEST(KitHandleMap, RoomMadeBeforehandTakesTheSameValues)
{
    KitHandleMap<const char*> map;
    map.reserve(3);
    const char* a = "a";
    const char* b = "b";
    EXPECT_TRUE(map.insert(0x1F, a));
    EXPECT_TRUE(map.insert(0x20, b));
    map.reserve(1000);  // grown with its values
    EXPECT_EQ(map.find(0x1F), a);
    EXPECT_EQ(map.find(0x20), b);
    EXPECT_EQ(map.find(0x21), nullptr);
}

}  // namespace
