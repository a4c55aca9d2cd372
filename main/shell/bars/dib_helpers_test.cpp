/*
 * Checks the DIB helpers against small BMP files built in memory, so that the expected pixels can
 * be worked out by hand. Most tests wrap the file bytes in a Dib, which holds the block of info
 * header, colour table and rows, and look at it through a locked pointer or as a decoded image.
 * The builders take colours as 0x00BBGGRR while decoded pixels are 0xFFRRGGBB, and argb() turns
 * the first form into the second. The table of refusals starts each case from the same good file
 * and makes one change to it.
 */
#include "main/shell/bars/dib_helpers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "main/shell/view/shell_test_support.h"
#include "platform/gfx/image_dc.h"

namespace {

using shell_test::bmp24;
using shell_test::bmp_file;
using shell_test::put16;
using shell_test::put32;

// A block read from bytes, freed at the end of the scope.
struct Dib {
    // A refused file leaves h null without a failure here. The refusal cases look for that null;
    // the other tests assert on h before they use the block.
    explicit Dib(const std::string& file) : h(dib_from_file_bytes(file.data(), file.size())) {}
    ~Dib() { platform::mem_free(h); }
    // Not copyable, because two owners of one handle would free it twice.
    Dib(const Dib&) = delete;
    Dib& operator=(const Dib&) = delete;
    platform::RasterImage image() const
    {
        platform::RasterImage img;
        const void* p = platform::mem_lock(h);
        EXPECT_TRUE(dib_to_image(p, platform::mem_size(h), img));
        platform::mem_unlock(h);
        return img;
    }
    platform::MemHandle h;
};

uint32_t argb(uint32_t bgr)  // 0x00BBGGRR -> 0xFFRRGGBB
{
    // Red and blue change places, green stays and the alpha is set: 0x0000FF (red) becomes
    // 0xFFFF0000.
    return 0xFF000000u | (bgr & 0xFF) << 16 | (bgr & 0xFF00) | (bgr >> 16 & 0xFF);
}

// 2 x 2, 8 bits, two colours: top row red, blue; bottom row blue, red.
std::string two_colour_8bit()
{
    // The file is bottom up, so the first string is the bottom row: indexes 1, 0 and two bytes of
    // padding. The explicit length 4 keeps the zero bytes, at which a plain literal would end.
    const std::string rows = std::string("\x01\x00\x00\x00", 4) + std::string("\x00\x01\x00\x00", 4);
    return bmp_file(2, 2, 8, {0x0000FF, 0xFF0000}, rows, 0, 2);
}

TEST(DibHelpers, A24BitPictureHasNoColourTableAndItsBitsFollowTheHeader)
{
    Dib dib(bmp24(3, 2, {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF, 0, 0x808080}));
    ASSERT_NE(dib.h, nullptr);
    const auto* p = static_cast<const uint8_t*>(platform::mem_lock(dib.h));
    // With no colour table the pixels start right after the 40-byte info header.
    EXPECT_EQ(find_dib_bits(p), p + 40);
    EXPECT_EQ(dib_palette_size(p), 0);
    EXPECT_EQ(dib_num_colors(p), 0);
    EXPECT_EQ(dib_width(p), 3);
    EXPECT_EQ(dib_height(p), 2);
    // Unlocked before image(), which takes its own lock on the same block.
    platform::mem_unlock(dib.h);
    const platform::RasterImage img = dib.image();
    const std::vector<uint32_t> expected = {argb(0x0000FF), argb(0x00FF00), argb(0xFF0000),
                                            argb(0xFFFFFF), argb(0), argb(0x808080)};
    EXPECT_EQ(img.pixels, expected);
}

TEST(DibHelpers, ColourTableSizesFollowTheColoursUsedOrTheDepth)
{
    Dib two(two_colour_8bit());
    ASSERT_NE(two.h, nullptr);
    const auto* p = static_cast<const uint8_t*>(platform::mem_lock(two.h));
    EXPECT_EQ(dib_num_colors(p), 2);
    // Two entries of 4 bytes make 8, so the rows begin at 40 + 8 = 48.
    EXPECT_EQ(dib_palette_size(p), 8);
    EXPECT_EQ(find_dib_bits(p), p + 48);
    platform::mem_unlock(two.h);
    EXPECT_EQ(two.image().pixels,
              (std::vector<uint32_t>{argb(0x0000FF), argb(0xFF0000), argb(0xFF0000), argb(0x0000FF)}));

    std::vector<uint32_t> sixteen(16, 0x00FF00);
    // No count of colours used is passed here, so the depth decides: 4 bits give 16 entries, or 64
    // bytes.
    Dib full(bmp_file(1, 1, 4, sixteen, std::string(4, '\0')));
    ASSERT_NE(full.h, nullptr);
    p = static_cast<const uint8_t*>(platform::mem_lock(full.h));
    EXPECT_EQ(dib_num_colors(p), 16);
    EXPECT_EQ(dib_palette_size(p), 64);
    platform::mem_unlock(full.h);
}

TEST(DibHelpers, DecodesEveryDepthAndBothRowOrders)
{
    // 1 bit: 10 pixels, row "1010000011" top, "0000000000" bottom (bottom-up file).
    const std::string one_rows = std::string("\x00\x00\x00\x00", 4) + std::string("\xA0\xC0\x00\x00", 4);
    // 0xA0 0xC0 is 10100000 11000000, read from the high bit; the ten leading bits are pixels and
    // the rest of the four bytes is padding.
    Dib one(bmp_file(10, 2, 1, {0x000000, 0xFFFFFF}, one_rows));
    ASSERT_NE(one.h, nullptr);
    const platform::RasterImage img1 = one.image();
    const uint32_t W = argb(0xFFFFFF), K = argb(0);
    // The ten leading pixels must come from the second row stored, which shows that the rows were
    // turned over.
    EXPECT_EQ(std::vector<uint32_t>(img1.pixels.begin(), img1.pixels.begin() + 10),
              (std::vector<uint32_t>{W, K, W, K, K, K, K, K, W, W}));

    // 4 bits, top down: indexes 1, 2, 3 on one row.
    Dib four(bmp_file(3, -1, 4, {0, 0x0000FF, 0x00FF00, 0xFF0000}, std::string("\x12\x30\x00\x00", 4), 0, 4));
    ASSERT_NE(four.h, nullptr);
    // The bytes 0x12 0x30 hold the indexes 1, 2, 3 with the high half first; the last half byte is
    // padding. The height of -1 marks a top-down picture of one row.
    EXPECT_EQ(four.image().pixels,
              (std::vector<uint32_t>{argb(0x0000FF), argb(0x00FF00), argb(0xFF0000)}));

    // 16 bits, 5-5-5: pure red, green, blue.
    std::string rows16;
    // Each value fills one five-bit field, red highest, and is stored low byte first. A full field
    // of 31 has to widen to 255, not to 248.
    for (uint32_t v : {0x7C00u, 0x03E0u, 0x001Fu}) {
        rows16.push_back(static_cast<char>(v & 0xFF));
        rows16.push_back(static_cast<char>(v >> 8));
    }
    // Three pixels take 6 bytes, and two more bring the row to a multiple of four.
    rows16.append(2, '\0');
    Dib six(bmp_file(3, 1, 16, {}, rows16));
    ASSERT_NE(six.h, nullptr);
    EXPECT_EQ(six.image().pixels,
              (std::vector<uint32_t>{argb(0x0000FF), argb(0x00FF00), argb(0xFF0000)}));

    // 32 bits with bit fields after the 40-byte header (red in the low byte).
    std::string file32 = bmp_file(1, 1, 32, {}, std::string("\x11\x22\x33\x00", 4), 3);
    std::string masks;
    put32(masks, 0, 0x000000FF);
    put32(masks, 4, 0x0000FF00);
    put32(masks, 8, 0x00FF0000);
    // The masks go in at 14 + 40 = 54, between info header and rows, so the row offset at byte 10
    // has to move on by their 12 bytes.
    file32.insert(54, masks);
    put32(file32, 10, 54 + 12);
    Dib thirty_two(file32);
    ASSERT_NE(thirty_two.h, nullptr);
    // The pixel reads as 0x00332211, and the red mask 0xFF picks 0x11. The alpha comes out as 0xFF
    // although the fourth byte is 0.
    EXPECT_EQ(thirty_two.image().pixels, (std::vector<uint32_t>{0xFF112233u}));

    // The 12-byte core header with a three-byte colour table.
    std::string core = "BM";
    // The fields are written in rising order without gaps, so the string ends at byte 26, where
    // the colour table is appended.
    put32(core, 2, 0);
    put32(core, 6, 0);
    put32(core, 10, 14 + 12 + 6);
    put32(core, 14, 12);
    put16(core, 18, 1);
    put16(core, 20, 1);
    put16(core, 22, 1);
    put16(core, 24, 1);
    // The table entries are blue, green, red without a fourth byte. The row byte 0x80 has its top
    // bit set and selects entry 1, 10 20 30, which decodes to 0xFF302010.
    core += std::string("\x00\x00\x00\x10\x20\x30", 6) + std::string("\x80\x00\x00\x00", 4);
    Dib c(core);
    ASSERT_NE(c.h, nullptr);
    EXPECT_EQ(c.image().pixels, (std::vector<uint32_t>{0xFF302010u}));
}

TEST(DibHelpers, RowsPlacedFurtherOnByTheFileHeaderAreFound)
{
    std::string file = two_colour_8bit();
    // Eight bytes of filler go between colour table and rows, and the offset at byte 10 then
    // points past them, to 70.
    file.insert(54 + 8, "gapgap\0\0", 8);
    put32(file, 10, 54 + 8 + 8);
    Dib dib(file);
    ASSERT_NE(dib.h, nullptr);
    // The block holds header, table and rows only; the filler is left out, so its rows directly
    // follow the table.
    EXPECT_EQ(platform::mem_size(dib.h), 40u + 8 + 8);
    EXPECT_EQ(dib.image().pixels,
              (std::vector<uint32_t>{argb(0x0000FF), argb(0xFF0000), argb(0xFF0000), argb(0x0000FF)}));
}

TEST(DibHelpers, TruncatedOrLyingFilesAreRefused)
{
    const std::string good = two_colour_8bit();
    // The unchanged file must load, or the refusals below would prove nothing about their changes.
    ASSERT_NE(Dib(good).h, nullptr);
    // The good file is 70 bytes: 14 + 40 of headers, 8 of colour table and 8 of rows. So 200
    // colours would need 800 table bytes, and a count of 0 at 8 bits implies 256 entries, or 1024
    // bytes. INT_MIN is a case of its own because its negation does not fit an int.
    const struct {
        const char* what;
        std::function<void(std::string&)> change;
    } cases[] = {
        {"rows end early", [](std::string& b) { b.pop_back(); }},
        {"file ends in the header", [](std::string& b) { b.resize(30); }},
        {"file ends in the colour table", [](std::string& b) { b.resize(58); }},
        {"nothing after the signature", [](std::string& b) { b.resize(14); }},
        {"wrong signature", [](std::string& b) { b[1] = 'A'; }},
        {"unknown header size", [](std::string& b) { put32(b, 14, 64); }},
        {"header larger than the file", [](std::string& b) { put32(b, 14, 1000); }},
        {"header size 0", [](std::string& b) { put32(b, 14, 0); }},
        {"more colours than 8 bits index", [](std::string& b) { put32(b, 46, 300); }},
        {"colour table past the end", [](std::string& b) { put32(b, 46, 200); }},
        {"whole table implied but missing", [](std::string& b) { put32(b, 46, 0); }},
        {"rows inside the headers", [](std::string& b) { put32(b, 10, 20); }},
        {"rows past the end", [](std::string& b) { put32(b, 10, static_cast<uint32_t>(b.size())); }},
        {"width 0", [](std::string& b) { put32(b, 18, 0); }},
        {"negative width", [](std::string& b) { put32(b, 18, static_cast<uint32_t>(-5)); }},
        {"height 0", [](std::string& b) { put32(b, 22, 0); }},
        {"smallest height", [](std::string& b) { put32(b, 22, static_cast<uint32_t>(INT_MIN)); }},
        {"huge width", [](std::string& b) { put32(b, 18, 100000); }},
        {"two planes", [](std::string& b) { put16(b, 26, 2); }},
        {"7 bits a pixel", [](std::string& b) { put16(b, 28, 7); }},
        {"run-length compressed", [](std::string& b) { put32(b, 30, 1); }},
        {"bit fields at 8 bits", [](std::string& b) { put32(b, 30, 3); }},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case keeps the changes from adding up.
        std::string file = good;
        c.change(file);
        Dib dib(file);
        EXPECT_EQ(dib.h, nullptr) << c.what;
    }
    // Bit fields whose masks the file does not hold.
    std::string masked = bmp_file(1, 1, 32, {}, "", 3);
    EXPECT_EQ(Dib(masked).h, nullptr);
    EXPECT_EQ(dib_from_file_bytes(nullptr, 100), nullptr);
}

TEST(DibHelpers, ReadsAnOpenFileToItsEnd)
{
    const std::string file = two_colour_8bit();
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    std::fwrite(file.data(), 1, file.size(), f);
    // Reading starts at the current position, and C requires a repositioning between writing and
    // reading the same stream.
    std::rewind(f);
    platform::MemHandle h = read_dib_file(f);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(platform::mem_size(h), 40u + 8 + 8);
    platform::mem_free(h);
    std::rewind(f);
    // Replaces just the two signature bytes; the rest of the file stays valid, so the signature
    // alone causes the refusal.
    std::fwrite("XX", 1, 2, f);
    std::rewind(f);
    EXPECT_EQ(read_dib_file(f), nullptr);
    // read_dib_file leaves the stream open, so the caller closes it.
    std::fclose(f);
    EXPECT_EQ(read_dib_file(nullptr), nullptr);
}

TEST(DibHelpers, PaintsOneToOneOrStretched)
{
    std::vector<uint32_t> colors(4 * 3);
    // Twelve different greys, so a pixel's value tells which source pixel it came from: index 11
    // is 0xB0B0B0.
    for (int i = 0; i < 12; ++i) colors[i] = static_cast<uint32_t>(i * 0x101010);
    Dib dib(bmp24(4, 3, colors));
    ASSERT_NE(dib.h, nullptr);
    platform::ImageDC dc(20, 20);

    // The source rectangle (1, 1)-(3, 3) at 1:1: every scan line of the picture.
    EXPECT_EQ(paint_dib(&dc, {5, 6, 7, 8}, dib.h, {1, 1, 3, 3}), 3);
    EXPECT_EQ(dc.get_pixel(5, 6), colors[1 * 4 + 1]);
    EXPECT_EQ(dc.get_pixel(6, 7), colors[2 * 4 + 2]);
    EXPECT_EQ(dc.get_pixel(4, 6), 0xFFFFFFu);

    // The whole picture stretched twice as large: the lines of the source.
    EXPECT_EQ(paint_dib(&dc, {10, 10, 18, 16}, dib.h, {0, 0, 4, 3}), 3);
    EXPECT_EQ(dc.get_pixel(10, 10), colors[0]);
    EXPECT_EQ(dc.get_pixel(11, 11), colors[0]);
    EXPECT_EQ(dc.get_pixel(17, 15), colors[11]);

    EXPECT_EQ(paint_dib(&dc, {0, 0, 4, 3}, nullptr, {0, 0, 4, 3}), 0);
    EXPECT_EQ(paint_dib(&dc, {0, 0, 0, 0}, dib.h, {0, 0, 4, 3}), 0);
}

}  // namespace
