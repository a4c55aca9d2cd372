#include "main/base/compression_buffer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/storage/zlib_codec.h"

namespace {

std::vector<uint8_t> noise(size_t n, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<uint8_t> v(n);
    for (auto& b : v) b = static_cast<uint8_t>(random() & 0xFF);
    return v;
}

TEST(CZipe, StartsWithAMillionBytes)
{
    CZipe z;
    EXPECT_EQ(z.capacity(), 1'000'000);
    EXPECT_EQ(z.length(), 0);
}

TEST(CZipe, CompressingTwoMillionBytesGrowsTheBufferToATenthMore)
{
    CZipe z;
    const std::vector<uint8_t> data(2'000'000, 'a');
    ASSERT_EQ(z.compress(data.data(), static_cast<int>(data.size())), platform::ZLIB_OK);
    EXPECT_EQ(z.capacity(), 2'200'000);
    EXPECT_GT(z.length(), 0);
    EXPECT_LT(z.length(), 100'000);
    // The output is an ordinary zlib stream.
    CZipe back;
    ASSERT_EQ(back.uncompress(z.data(), z.length()), platform::ZLIB_OK);
    ASSERT_EQ(back.length(), 2'000'000);
    EXPECT_EQ(std::vector<uint8_t>(back.data(), back.data() + back.length()), data);
}

TEST(CZipe, IncompressibleDataFitsTheTenthMore)
{
    CZipe z;
    const std::vector<uint8_t> data = noise(1'500'000, 7);
    ASSERT_EQ(z.compress(data.data(), static_cast<int>(data.size())), platform::ZLIB_OK);
    EXPECT_EQ(z.capacity(), 1'650'000);
    EXPECT_GT(z.length(), 1'500'000);
}

TEST(CZipe, UncompressingDataThatExpandsFarDoublesTheBufferUntilItFits)
{
    CZipe packed;
    const std::vector<uint8_t> data(5'000'000, 'x');
    ASSERT_EQ(packed.compress(data.data(), static_cast<int>(data.size())), platform::ZLIB_OK);
    const std::vector<uint8_t> stream(packed.data(), packed.data() + packed.length());
    ASSERT_LT(stream.size() * 20, data.size());

    CZipe z;
    ASSERT_EQ(z.uncompress(stream.data(), static_cast<int>(stream.size())), platform::ZLIB_OK);
    EXPECT_EQ(z.length(), 5'000'000);
    // 1,000,000 doubled three times is the first size that holds it.
    EXPECT_EQ(z.capacity(), 8'000'000);
    EXPECT_EQ(std::vector<uint8_t>(z.data(), z.data() + z.length()), data);
}

TEST(CZipe, BrokenAndTruncatedStreamsFailWithoutGrowingForever)
{
    CZipe packed;
    const std::vector<uint8_t> data = noise(10'000, 3);
    ASSERT_EQ(packed.compress(data.data(), static_cast<int>(data.size())), platform::ZLIB_OK);
    std::vector<uint8_t> stream(packed.data(), packed.data() + packed.length());

    CZipe z;
    EXPECT_EQ(z.uncompress(stream.data(), static_cast<int>(stream.size() / 2)), platform::ZLIB_DATA_ERROR);
    EXPECT_EQ(z.capacity(), 1'000'000);
    stream[0] ^= 0xFF;
    EXPECT_EQ(z.uncompress(stream.data(), static_cast<int>(stream.size())), platform::ZLIB_DATA_ERROR);
    EXPECT_EQ(z.compress(data.data(), -1), platform::ZLIB_MEM_ERROR);
    EXPECT_EQ(z.uncompress(data.data(), -1), platform::ZLIB_MEM_ERROR);
}

TEST(CZipe, EmptyInputCompressesToAnEmptyStream)
{
    CZipe z;
    ASSERT_EQ(z.compress(nullptr, 0), platform::ZLIB_OK);
    const std::vector<uint8_t> stream(z.data(), z.data() + z.length());
    CZipe back;
    ASSERT_EQ(back.uncompress(stream.data(), static_cast<int>(stream.size())), platform::ZLIB_OK);
    EXPECT_EQ(back.length(), 0);
}

}  // namespace
