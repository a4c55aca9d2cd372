// The compressed transfer form: block layout, frequencies, codes, round
// trips of every type code, and refusal of malformed blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "plugins/sheets/netpick/transfer_codec.h"

namespace {

uint32_t codec_test_word(const std::vector<uint8_t>& b, size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

void codec_test_put(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    for (int k = 0; k < 4; ++k) b[at + k] = static_cast<uint8_t>(v >> (8 * k));
}

TEST(TransferCodec, OneValueIsOneLeafWithoutCodeBits)
{
    const std::vector<uint8_t> data(100, 'a');
    const auto packed = netpick::compress_drawing_buffer(data.data(), data.size(), 0);
    ASSERT_EQ(packed.size(), 276u);
    EXPECT_EQ(codec_test_word(packed, 0), 0x55555550u);  // type 0 is marked too, so it opens again
    EXPECT_EQ(codec_test_word(packed, 4), 100u);
    EXPECT_EQ(codec_test_word(packed, 8), 276u);
    EXPECT_EQ(codec_test_word(packed, 12), 20001208u);
    EXPECT_EQ(codec_test_word(packed, 16), 0u);
    for (int v = 0; v < 256; ++v) EXPECT_EQ(packed[20 + v], v == 'a' ? 100 : 0) << v;
    std::vector<uint8_t> back;
    ASSERT_EQ(netpick::expand_drawing_buffer(packed.data(), packed.size(), back), netpick::ExpandResult::Expanded);
    EXPECT_EQ(back, data);
}

TEST(TransferCodec, EqualWeightsPutTheLowerValueOnBitZero)
{
    const std::vector<uint8_t> data = {'a', 'b'};
    const auto packed = netpick::compress_drawing_buffer(data.data(), data.size(), 5);
    ASSERT_EQ(packed.size(), 277u);
    EXPECT_EQ(codec_test_word(packed, 0), 0x55555555u);
    EXPECT_EQ(packed[276], 0x02);  // "a" 0, then "b" 1, least significant bit first
    std::vector<uint8_t> back;
    ASSERT_EQ(netpick::expand_drawing_buffer(packed.data(), packed.size(), back), netpick::ExpandResult::Expanded);
    EXPECT_EQ(back, data);
}

TEST(TransferCodec, LargeCountsAreScaledSoNoPresentValueIsZero)
{
    std::vector<uint8_t> data(1000, 'x');
    data.push_back('y');
    uint8_t freq[256];
    netpick::transfer_frequencies(data.data(), data.size(), freq);
    EXPECT_EQ(freq[static_cast<unsigned char>('x')], 255);
    EXPECT_EQ(freq[static_cast<unsigned char>('y')], 1);
    EXPECT_EQ(freq[static_cast<unsigned char>('z')], 0);
    const std::vector<uint8_t> small = {1, 1, 1, 2, 2};
    netpick::transfer_frequencies(small.data(), small.size(), freq);
    EXPECT_EQ(freq[1], 3);
    EXPECT_EQ(freq[2], 2);
}

TEST(TransferCodec, DrawingHeadersStayInFrontUncompressed)
{
    std::mt19937 gen(7);
    std::vector<uint8_t> gyw(4096 + 28 * 300);
    for (auto& b : gyw) b = static_cast<uint8_t>(gen() % 7);
    const auto packed = netpick::compress_drawing_buffer(gyw.data(), gyw.size(), netpick::drawing_type_code("A.gyw"));
    ASSERT_GT(packed.size(), 4096u + 276u);
    EXPECT_TRUE(std::equal(gyw.begin(), gyw.begin() + 4096, packed.begin()));
    EXPECT_EQ(codec_test_word(packed, 4096), 0x55555552u);
    std::vector<uint8_t> back;
    ASSERT_EQ(netpick::expand_drawing_buffer(packed.data(), packed.size(), back), netpick::ExpandResult::Expanded);
    EXPECT_EQ(back, gyw);
    const auto gyp = netpick::compress_drawing_buffer(gyw.data(), gyw.size(), 1);
    EXPECT_EQ(codec_test_word(gyp, 1024), 0x55555551u);
    // A drawing shorter than its header is coded whole.
    const auto short_one = netpick::compress_drawing_buffer(gyw.data(), 3000, 2);
    EXPECT_EQ(codec_test_word(short_one, 0), 0x55555552u);
    ASSERT_EQ(netpick::expand_drawing_buffer(short_one.data(), short_one.size(), back), netpick::ExpandResult::Expanded);
    EXPECT_EQ(back, std::vector<uint8_t>(gyw.begin(), gyw.begin() + 3000));
}

TEST(TransferCodec, RandomBuffersOfEveryTypeRoundTrip)
{
    std::mt19937 gen(118);
    for (int round = 0; round < 1000; ++round) {
        const int type = round % 8;
        std::vector<uint8_t> data(gen() % (round % 50 == 0 ? 9000 : 700));
        const int spread = 1 + static_cast<int>(gen() % 256);
        for (auto& b : data) b = static_cast<uint8_t>(gen() % spread * (round % 3 == 0 ? 1 : 3));
        const auto packed = netpick::compress_drawing_buffer(data.data(), data.size(), type);
        std::vector<uint8_t> back;
        ASSERT_EQ(netpick::expand_drawing_buffer(packed.data(), packed.size(), back), netpick::ExpandResult::Expanded)
            << round;
        ASSERT_EQ(back, data) << round;
    }
}

TEST(TransferCodec, MalformedBlocksAreRefusedWithoutReadingPastTheirEnd)
{
    std::vector<uint8_t> data(5000);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7 % 61);
    const auto packed = netpick::compress_drawing_buffer(data.data(), data.size(), 3);
    std::vector<uint8_t> out;
    // Each malformed copy is exactly as long as its bytes (ASan sees a read past it).
    auto expand = [&](std::vector<uint8_t> bytes) {
        auto* copy = new uint8_t[bytes.size()];
        std::copy(bytes.begin(), bytes.end(), copy);
        const auto r = netpick::expand_drawing_buffer(copy, bytes.size(), out);
        delete[] copy;
        return r;
    };
    // Cut short.
    EXPECT_EQ(expand(std::vector<uint8_t>(packed.begin(), packed.end() - 10)), netpick::ExpandResult::Malformed);
    EXPECT_EQ(expand(std::vector<uint8_t>(packed.begin(), packed.begin() + 100)), netpick::ExpandResult::Malformed);
    // A 276-byte block claiming 4 GiB.
    std::vector<uint8_t> huge(packed.begin(), packed.begin() + 276);
    codec_test_put(huge, 4, 0xFFFFFFFFu);
    codec_test_put(huge, 8, 276);
    EXPECT_EQ(expand(huge), netpick::ExpandResult::Malformed);
    // A block length past the data.
    std::vector<uint8_t> longer = packed;
    codec_test_put(longer, 8, static_cast<uint32_t>(packed.size() + 1));
    EXPECT_EQ(expand(longer), netpick::ExpandResult::Malformed);
    // No frequencies but a length.
    std::vector<uint8_t> empty_table(276, 0);
    codec_test_put(empty_table, 0, 0x55555553u);
    codec_test_put(empty_table, 4, 10);
    codec_test_put(empty_table, 8, 276);
    EXPECT_EQ(expand(empty_table), netpick::ExpandResult::Malformed);
    // A marker word at byte 4096 of a 3,000-byte input is never read, and
    // data too short for a header is not compressed.
    std::vector<uint8_t> plain(3000, 0x50);
    EXPECT_EQ(expand(plain), netpick::ExpandResult::NotCompressed);
    EXPECT_EQ(expand(std::vector<uint8_t>{0x50, 0x55, 0x55}), netpick::ExpandResult::NotCompressed);
    // A marker that does not stand behind its type's header is no marker.
    std::vector<uint8_t> misplaced(2000, 0);
    codec_test_put(misplaced, 1024, 0x55555552u);
    EXPECT_EQ(expand(misplaced), netpick::ExpandResult::NotCompressed);
}

// Netpick expands a fetched file as it reads it: in pieces, never more
// than a piece asked for or handed on at once, with the same result as the
// whole buffer.
TEST(TransferCodec, PiecesExpandLikeTheWholeBuffer)
{
    std::mt19937 gen(4);
    std::vector<uint8_t> gyw(4096 + 28 * 40000);
    for (auto& b : gyw) b = static_cast<uint8_t>(gen() % 29);
    const auto packed = netpick::compress_drawing_buffer(gyw.data(), gyw.size(), 2);
    for (size_t piece : {size_t{1}, size_t{7}, size_t{4096}, netpick::kExpandPieceBytes}) {
        SCOPED_TRACE(piece);
        size_t at = 0, most_asked = 0, most_written = 0;
        std::vector<uint8_t> back;
        const auto r = netpick::expand_drawing_pieces(
            packed.size(),
            [&](uint8_t* into, size_t most) {
                most_asked = std::max(most_asked, most);
                const size_t n = std::min({most, piece, packed.size() - at});
                std::copy(packed.begin() + static_cast<long>(at), packed.begin() + static_cast<long>(at + n), into);
                at += n;
                return n;
            },
            [&](const uint8_t* d, size_t n) {
                most_written = std::max(most_written, n);
                back.insert(back.end(), d, d + n);
                return true;
            });
        ASSERT_EQ(r, netpick::ExpandResult::Expanded);
        EXPECT_EQ(back, gyw);
        EXPECT_LE(most_asked, netpick::kExpandPieceBytes);
        EXPECT_LE(most_written, netpick::kExpandPieceBytes);
    }
    // A file that ends before its size, and a writer that fails.
    size_t at = 0;
    auto cut_read = [&](uint8_t* into, size_t most) {
        const size_t n = std::min(most, packed.size() / 2 - at);
        std::copy(packed.begin() + static_cast<long>(at), packed.begin() + static_cast<long>(at + n), into);
        at += n;
        return n;
    };
    EXPECT_EQ(netpick::expand_drawing_pieces(packed.size(), cut_read, [](const uint8_t*, size_t) { return true; }),
              netpick::ExpandResult::Malformed);
    at = 0;
    auto whole_read = [&](uint8_t* into, size_t most) {
        const size_t n = std::min(most, packed.size() - at);
        std::copy(packed.begin() + static_cast<long>(at), packed.begin() + static_cast<long>(at + n), into);
        at += n;
        return n;
    };
    EXPECT_EQ(netpick::expand_drawing_pieces(packed.size(), whole_read, [](const uint8_t*, size_t) { return false; }),
              netpick::ExpandResult::Malformed);
}

TEST(TransferCodec, TypeCodesByExtension)
{
    EXPECT_EQ(netpick::drawing_type_code("a.GYP"), 1);
    EXPECT_EQ(netpick::drawing_type_code("C:\\x\\b.gyw"), 2);
    EXPECT_EQ(netpick::drawing_type_code("b.Gyz"), 3);
    EXPECT_EQ(netpick::drawing_type_code("b.gyx"), 4);
    EXPECT_EQ(netpick::drawing_type_code("b.dxf"), 5);
    EXPECT_EQ(netpick::drawing_type_code("b.DWG"), 6);
    EXPECT_EQ(netpick::drawing_type_code("b.jwc"), 7);
    EXPECT_EQ(netpick::drawing_type_code("b.txt"), 0);
    EXPECT_EQ(netpick::drawing_type_code("gy"), 0);
}

}  // namespace
