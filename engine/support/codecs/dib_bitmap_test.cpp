// The raster image class: strides, pixels, colour tables, alpha planes,
// BMP files read and written (and refused when broken), and pictures of
// the other formats through the platform's loader and imaging kit, checked
// by an outside reader (python3-pil) when it is installed.
#include "engine/support/codecs/dib_bitmap.h"
#include "cmake/test_needs.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gfx/image_dc.h"
#include "platform/imaging/pil_check_test_support.h"
#include "platform/system/test_support.h"

namespace {

// A BMP file of the given bits with a colour table and rows as given.
std::string DibTestBmp(int width, int height, int bits, const std::string& table, const std::string& rows,
                       uint32_t offset = 0, uint32_t compression = 0)
{
    // The 14-byte file header and the 40-byte info header together. Fields not set below, such as
    // the resolution and the number of colours used, stay 0, so a reader has to work out the table
    // length from the bit count.
    std::string h(54, '\0');
    // Stores a value low byte first, as BMP fields are: 54 becomes 36 00 00 00 in hex.
    auto put32 = [&](std::size_t at, uint32_t v) {
        for (int k = 0; k < 4; ++k) h[at + k] = static_cast<char>((v >> (8 * k)) & 0xFF);
    };
    h[0] = 'B', h[1] = 'M';
    put32(2, static_cast<uint32_t>(54 + table.size() + rows.size()));
    // An offset of 0 asks for the true start of the rows; with a table of 8 bytes that is 62.
    // Another value goes in as it is, so a test can point into the headers.
    put32(10, offset ? offset : static_cast<uint32_t>(54 + table.size()));
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    // A negative height goes through the cast as two's complement: -2 is stored as FE FF FF FF.
    put32(22, static_cast<uint32_t>(height));
    h[26] = 1;
    h[28] = static_cast<char>(bits);
    put32(30, compression);
    return h + table + rows;
}

}  // namespace

TEST(DibBitmap, StridesAndColourCounts)
{
    EXPECT_EQ(RowStride(1, 1), 4);
    // 5 pixels of 24 bits are 15 bytes, padded to 16.
    EXPECT_EQ(RowStride(5, 24), 16);
    EXPECT_EQ(RowStride(3, 8), 4);
    // 33 bits spill into a fifth byte, which the padding takes to 8.
    EXPECT_EQ(RowStride(33, 1), 8);
    EXPECT_EQ(ColorCountOfBits(4), 16);
    EXPECT_EQ(ColorCountOfBits(32), 0);
    EXPECT_EQ(ColorCountOfBits(2), -1);
    uint8_t b[6] = {1, 2, 3, 4, 5, 6};
    // The groups 1 2 3 and 4 5 6 become 3 2 1 and 6 5 4; the middle bytes stay.
    SwapRedBlue24(b, 6);
    EXPECT_EQ(b[0], 3);
    EXPECT_EQ(b[5], 4);
    // A length of 1 complements the first byte alone, and 3 turns into 0xFC.
    InvertBytes(b, 1);
    EXPECT_EQ(b[0], 0xFC);
}

TEST(DibBitmap, PixelsByRowsFromTheTop)
{
    // The tests need a device because a null one is refused; its size of 1 x 1 does not limit the
    // bitmaps made with it.
    platform::ImageDC dc(1, 1);
    CDIBitmap bmp;
    EXPECT_EQ(bmp.CreateBlank(nullptr, 4, 3, 24, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(bmp.CreateBlank(&dc, 4, 3, 12, 0, 0, 0, 0, 0), 0);
    ASSERT_EQ(bmp.CreateBlank(&dc, 4, 3, 24, 0, 0, 0, 0, 0), 1);
    EXPECT_EQ(bmp.SetPixel(0, 0, 10, 20, 30, 0), 1);
    // (0, 0) is the last stored row.
    const uint8_t* last = bmp.Bits() + 2 * bmp.Stride();
    // Stored order is blue, green, red, so the blue 30 comes first and the red 10 third.
    EXPECT_EQ(last[0], 30);
    EXPECT_EQ(last[2], 10);
    int r = -1, g = -1, b = -1;
    EXPECT_EQ(bmp.GetPixel(0, 0, &r, &g, &b, nullptr), 1);
    EXPECT_EQ(r, 10);
    // Columns run from 0 to 3, so x 4 is the first one outside.
    EXPECT_EQ(bmp.GetPixel(4, 0, &r, &g, &b, nullptr), 0);
    EXPECT_EQ(bmp.GetPixel(-1, 0, &r, &g, &b, nullptr), 0);
    EXPECT_EQ(bmp.SetPixel(0, -1, 1, 2, 3, 0), 0);

    // A 4-bit pixel at x 2 is the high half of byte 1.
    CDIBitmap four;
    ASSERT_EQ(four.CreateBlank(&dc, 4, 1, 4, 0, 0, 0, 0, 0), 1);
    // A grey ramp in steps of 17, so that entry 15 is exactly white (15 x 17 = 255) and every
    // index can be told from its colour.
    for (int i = 0; i < 16; ++i) four.SetColorTableEntry(i, platform::rgb(i * 17, i * 17, i * 17));
    four.UpdatePalette();
    // Byte 1 holds pixels 2 and 3. This gives pixel 3 the index 10, which the write to pixel 2 has
    // to leave alone.
    four.Bits()[1] = 0x0A;
    EXPECT_EQ(four.SetPixel(2, 0, 255, 255, 255, 0), 1);
    // White is entry 15, so the high half becomes F while the low half keeps A.
    EXPECT_EQ(four.Bits()[1], 0xFA);
    EXPECT_EQ(four.Bits()[0], 0);
    EXPECT_EQ(four.GetPixel(3, 0, &r, &g, &b, nullptr), 1);
    EXPECT_EQ(r, 10 * 17);
    EXPECT_EQ(four.GetColorTableEntry(16), -1);

    // 16-bit pixels are neither read nor written.
    CDIBitmap sixteen;
    ASSERT_EQ(sixteen.CreateBlank(&dc, 2, 2, 16, 0, 0, 0, 0, 2), 1);
    EXPECT_EQ(sixteen.StorageKind(), 2);
    // A value no read has put there, to show that a refused read leaves its outputs as they were.
    r = 77;
    EXPECT_EQ(sixteen.GetPixel(0, 0, &r, &g, &b, nullptr), 0);
    EXPECT_EQ(r, 77);
    EXPECT_EQ(sixteen.SetPixel(0, 0, 1, 1, 1, 0), 0);
}

TEST(DibBitmap, AlphaPlanesSplitAndMergeBack)
{
    platform::ImageDC dc(1, 1);
    CDIBitmap bmp, colour, alpha, back;
    ASSERT_EQ(bmp.CreateBlank(&dc, 3, 2, 32, 3780, 3780, 0, 0, 0), 1);
    // Colour and alpha both change with the position, so a row or channel that ends up in the
    // wrong place shows in the comparison below. The largest alpha is 40 x 2 + 1 = 81.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) bmp.SetPixel(x, y, 10 * x, 20 * y, 30 + x, 40 * x + y);
    ASSERT_EQ(bmp.SplitAlpha(&dc, colour, alpha), 1);
    EXPECT_EQ(colour.BitCount(), 24);
    EXPECT_EQ(alpha.BitCount(), 8);
    // The alpha plane's table is a grey ramp, so an index is the alpha value itself and the plane
    // can be viewed as a picture.
    EXPECT_EQ(alpha.GetColorTableEntry(200), static_cast<long>(platform::rgb(200, 200, 200)));
    ASSERT_EQ(back.MergeAlpha(&dc, colour, alpha), 1);
    EXPECT_EQ(back.XPelsPerMeter(), 3780);
    // Compares row by row, 12 bytes being 3 pixels of 4 bytes. The alpha byte is included, so both
    // planes must have come back.
    for (int y = 0; y < 2; ++y)
        EXPECT_EQ(std::memcmp(back.Bits() + y * back.Stride(), bmp.Bits() + y * bmp.Stride(), 12), 0);
    EXPECT_EQ(colour.SplitAlpha(&dc, alpha, back), 0);  // only 32-bit bitmaps split
    // The planes in exchanged roles, 8 bits as the colour and 24 bits as the alpha, are refused.
    EXPECT_EQ(back.MergeAlpha(&dc, alpha, colour), 0);
}

TEST(DibBitmap, OneBitBmpFilesAreNormalisedToBlackOnWhite)
{
    platform::test::ScratchFolder folder;
    platform::ImageDC dc(1, 1);
    // The length is given because the text contains zero bytes, at which a plain conversion from a
    // literal would stop.
    const std::string whiteBlack("\xFF\xFF\xFF\x00\x00\x00\x00\x00", 8);
    const std::string blackWhite("\x00\x00\x00\x00\xFF\xFF\xFF\x00", 8);
    // 0xA0 is 1010 0000 in bits: pixels 0 and 2 have index 1, pixel 1 has index 0.
    const std::string rows("\xA0\x00\x00\x00", 4);
    for (int inverted = 0; inverted < 2; ++inverted) {
        platform::test::write_text(folder / "one.bmp", DibTestBmp(3, 1, 1, inverted ? whiteBlack : blackWhite, rows));
        CDIBitmap bmp;
        ASSERT_EQ(bmp.ReadFile(&dc, folder / "one.bmp"), 1);
        // When white is listed first, the table is turned round and the indices with it, so that
        // the picture looks the same. The whole byte is complemented, unused bits too: 0xA0
        // becomes 0x5F.
        EXPECT_EQ(bmp.Bits()[0], inverted ? 0x5F : 0xA0);
        EXPECT_EQ(bmp.GetColorTableEntry(0), 0);
        EXPECT_EQ(bmp.GetColorTableEntry(1), static_cast<long>(platform::rgb(255, 255, 255)));
    }
}

TEST(DibBitmap, BmpFilesRoundTripAndBrokenOnesAreRefused)
{
    platform::test::ScratchFolder folder;
    platform::ImageDC dc(1, 1);
    CDIBitmap bmp;
    ASSERT_EQ(bmp.CreateBlank(&dc, 5, 3, 24, 2834, 2834, 0, 0, 0), 1);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) bmp.SetPixel(x, y, 50 * x, 80 * y, 200, 0);
    // The capital extension also shows that the choice of format ignores case.
    ASSERT_EQ(bmp.WriteFile(folder / "a.BMP"), 1);
    CDIBitmap back;
    ASSERT_EQ(back.ReadFile(&dc, folder / "a.BMP"), 1);
    EXPECT_EQ(back.Width(), 5);
    EXPECT_EQ(back.XPelsPerMeter(), 2834);
    // The comparison covers 3 rows of 16 bytes, including the padding byte that follows the 15
    // bytes of pixels in each row.
    EXPECT_EQ(std::memcmp(back.Bits(), bmp.Bits(), 3 * static_cast<std::size_t>(bmp.Stride())), 0);
    double w = 0, h = 0;
    EXPECT_EQ(GetImageFileSize((folder / "a.BMP").c_str(), &w, &h), 1);
    // Millimetres are pixels x 1000 / pixels per metre: 5 x 1000 / 2834 is about 1.76.
    EXPECT_NEAR(w, 5 / 2.834, 1e-9);
    // 720 pixels without a resolution are 10 inches.
    CDIBitmap wide;
    ASSERT_EQ(wide.CreateBlank(&dc, 720, 1, 8, 0, 0, 0, 0, 0), 1);
    ASSERT_EQ(wide.WriteFile(folder / "w.bmp"), 1);
    EXPECT_EQ(GetImageFileSize((folder / "w.bmp").c_str(), &w, &h), 1);
    // 720 pixels at the assumed 72 dpi are 10 inches of 25.4 mm.
    EXPECT_NEAR(w, 254.0, 1e-9);

    EXPECT_EQ(back.ReadFile(&dc, folder / "a.gif"), 0);
    // The bitmap held the picture read before. A failed read leaves it empty, so callers cannot go
    // on using the old picture by mistake.
    EXPECT_TRUE(back.Empty());
    EXPECT_EQ(bmp.WriteFile(folder / "a.gif"), 0);
    const std::string rows(12, '\x11');
    struct Broken {
        const char* name;
        std::string bytes;
    } broken[] = {
        {"short", DibTestBmp(2, 2, 24, "", rows).substr(0, 60)},
        {"offset", DibTestBmp(2, 2, 24, "", rows + rows, 40)},
        {"compressed", DibTestBmp(2, 2, 24, "", rows, 0, 1)},
        {"height", DibTestBmp(2, 0, 24, "", rows)},
        {"negative", DibTestBmp(2, -2, 24, "", rows)},
        {"huge", DibTestBmp(40000, 1, 24, "", rows)},
        {"bits", DibTestBmp(2, 2, 7, "", rows)},
        {"magic", "XY" + DibTestBmp(2, 2, 24, "", rows).substr(2)},
        {"table", DibTestBmp(2, 2, 8, std::string(2000, '\0'), rows)},
    };
    // One bitmap and one file name serve all the cases; the case name is printed with a failure to
    // tell which one it was.
    for (const Broken& b : broken) {
        platform::test::write_text(folder / "b.bmp", b.bytes);
        EXPECT_EQ(back.ReadFile(&dc, folder / "b.bmp"), 0) << b.name;
        EXPECT_TRUE(back.Empty()) << b.name;
    }
    // The file still has the bytes of the last case, so the size query must fail as the read did.
    EXPECT_EQ(GetImageFileSize((folder / "b.bmp").c_str(), &w, &h), 0);
}

TEST(DibBitmap, OtherFormatsAreReadAndWrittenWithTheirPixels)
{
    platform::test::ScratchFolder folder;
    platform::ImageDC dc(1, 1);
    CDIBitmap bmp;
    // Red above blue, in halves of whole 8 x 8 blocks so that JPEG keeps
    // them apart.
    ASSERT_EQ(bmp.CreateBlank(&dc, 16, 16, 24, 0, 0, 0, 0, 0), 1);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) bmp.SetPixel(x, y, y < 8 ? 255 : 0, 0, y < 8 ? 0 : 255, 0);
    for (const char* name : {"p.png", "p.Tif", "p.jpg"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(bmp.WriteFile(folder / name), 1);
        CDIBitmap back;
        ASSERT_EQ(back.ReadFile(&dc, folder / name), 1);
        EXPECT_EQ(back.Width(), 16);
        EXPECT_EQ(back.Height(), 16);
        int r = 0, g = 0, b = 0;
        // Rows 2 and 12 lie inside the upper and the lower half, so a picture stored upside down
        // would exchange the colours. The tolerance of 40 leaves room for the losses of JPEG.
        back.GetPixel(1, 2, &r, &g, &b, nullptr);
        EXPECT_NEAR(r, 255, 40);
        EXPECT_NEAR(b, 0, 40);
        back.GetPixel(2, 12, &r, &g, &b, nullptr);
        EXPECT_NEAR(b, 255, 40);
        if (pil_check::available()) {
            const pil_check::Decoded d = pil_check::decode(folder / name, {{1, 2}, {2, 12}});
            ASSERT_TRUE(d.ok);
            EXPECT_EQ(d.width, 16);
            EXPECT_EQ(d.height, 16);
            EXPECT_NEAR(d.pixels[0][0], 255, 40);
            EXPECT_NEAR(d.pixels[0][2], 0, 40);
            EXPECT_NEAR(d.pixels[1][2], 255, 40);
            EXPECT_NEAR(d.pixels[1][0], 0, 40);
        }
    }
    if (pil_check::available()) {
        ASSERT_EQ(bmp.WriteFile(folder / "q.bmp"), 1);
        // BMP loses nothing, so the first and last rows are compared exactly.
        const pil_check::Decoded d = pil_check::decode(folder / "q.bmp", {{0, 0}, {3, 15}});
        ASSERT_TRUE(d.ok);
        EXPECT_EQ(d.format, "BMP");
        EXPECT_EQ(d.pixels[0], (std::array<int, 3>{255, 0, 0}));
        EXPECT_EQ(d.pixels[1], (std::array<int, 3>{0, 0, 255}));
    }
    // Drawing stretched: the picture's top row comes out on top.
    platform::ImageDC target(8, 4);
    // 16 source rows go onto 4 device rows, 4 to each: device rows 0 and 1 are red, 2 and 3 blue.
    ASSERT_EQ(bmp.StretchDraw(&target, 0, 0, 8, 4, 0, 0, 16, 16), 1);
    EXPECT_EQ(target.get_pixel(3, 0), platform::rgb(255, 0, 0));
    EXPECT_EQ(target.get_pixel(3, 3), platform::rgb(0, 0, 255));
    // A source rectangle counted from the bottom row: the lower half.
    ASSERT_EQ(bmp.StretchDraw(&target, 0, 0, 8, 4, 0, 0, 16, 8), 1);
    // Were the source y counted from the top, this pixel would be red.
    EXPECT_EQ(target.get_pixel(3, 0), platform::rgb(0, 0, 255));
    EXPECT_EQ(bmp.StretchDraw(nullptr, 0, 0, 8, 4, 0, 0, 16, 16), 0);
    // Reported last, so that the checks that need no outside reader have run by then.
    if (!pil_check::available())
        QV_TEST_MISSING(QvTestNeed::package) << "python3-pil is not installed: the independent reader was not asked";
}

TEST(DibBitmap, ResizedAndTurnedPictures)
{
    platform::ImageDC dc(1, 1);
    CDIBitmap bmp;
    ASSERT_EQ(bmp.CreateBlank(&dc, 40, 20, 24, 2834, 2834, 0, 0, 0), 1);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) bmp.SetPixel(x, y, x < 20 ? 255 : 0, 0, x < 20 ? 0 : 255, 0);
    ASSERT_EQ(bmp.Resize(&dc, 20, 10, 1), 1);
    EXPECT_EQ(bmp.Width(), 20);
    EXPECT_EQ(bmp.Height(), 10);
    EXPECT_EQ(bmp.XPelsPerMeter(), 2834);
    int r = 0, g = 0, b = 0;
    // Columns 3 and 16 are well away from the colour edge, now at column 10, so smoothing does not
    // mix the two and exact values can be expected.
    bmp.GetPixel(3, 5, &r, &g, &b, nullptr);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(b, 0);
    bmp.GetPixel(16, 5, &r, &g, &b, nullptr);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(b, 255);
    EXPECT_EQ(bmp.Resize(&dc, 20, 10, 1), 1);  // the size it has

    // A quarter turn anticlockwise: the red left half goes to the bottom.
    ASSERT_EQ(bmp.Rotate(&dc, 90, 0, platform::rgb(0, 255, 0)), 1);
    EXPECT_EQ(bmp.Width(), 10);
    EXPECT_EQ(bmp.Height(), 20);
    // Row 17 comes from old column 19 - 17 = 2, in the red half, and row 2 from column 17, in the
    // blue half. A clockwise turn would exchange them.
    bmp.GetPixel(5, 17, &r, &g, &b, nullptr);
    EXPECT_GT(r, 200);
    bmp.GetPixel(5, 2, &r, &g, &b, nullptr);
    EXPECT_GT(b, 200);
    const std::vector<uint8_t> before(bmp.Bits(), bmp.Bits() + bmp.Stride() * bmp.Height());
    // A turn below 0.01 degree reports success and leaves the pixels untouched, so they are
    // compared byte for byte.
    EXPECT_EQ(bmp.Rotate(&dc, 0.005, 0, 0), 1);
    EXPECT_EQ(std::memcmp(before.data(), bmp.Bits(), before.size()), 0);
    // Turns on the fill colour; the alpha of a 32-bit picture on 0.
    CDIBitmap square;
    ASSERT_EQ(square.CreateBlank(&dc, 10, 10, 32, 0, 0, 0, 0, 0), 1);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) square.SetPixel(x, y, 10, 20, 30, 255);
    ASSERT_EQ(square.Rotate(&dc, 45, 0, platform::rgb(0, 0, 0)), 1);
    EXPECT_EQ(square.BitCount(), 32);
    int a = -1;
    // The box around a 10-pixel square turned by 45 degrees is about 14 pixels wide, so its corner
    // lies outside the square and shows the background.
    ASSERT_EQ(square.GetPixel(0, 0, &r, &g, &b, &a), 1);
    EXPECT_EQ(a, 0);
    // The background is white although black was passed: the fill colour does not apply to a
    // 32-bit picture.
    EXPECT_EQ(r, 255);
    square.GetPixel(square.Width() / 2, square.Height() / 2, &r, &g, &b, &a);
    EXPECT_EQ(a, 255);
    EXPECT_NEAR(r, 10, 2);

    EXPECT_EQ(RotationHundredths(-30), -3000);
    // -2999.5 hundredths is a half, which goes away from zero to -3000; 1234.4 below simply goes
    // to the nearest, 1234.
    EXPECT_EQ(RotationHundredths(-29.995), -3000);
    EXPECT_EQ(RotationHundredths(12.344), 1234);
    EXPECT_EQ(RotationHundredths(0.005), 1);
}

TEST(DibBitmap, CodecsKeepDepthsPalettesAndAlpha)
{
    platform::test::ScratchFolder folder;
    platform::ImageDC dc(1, 1);
    // An 8-bit picture keeps its table and indices in PNG and TIFF.
    CDIBitmap eight;
    ASSERT_EQ(eight.CreateBlank(&dc, 6, 3, 8, 3780, 3780, 0, 0, 0), 1);
    // The three channels differ, so a swap of red and blue in a codec would show: entry 5 is 5,
    // 250, 2.
    for (int i = 0; i < 256; ++i) eight.SetColorTableEntry(i, platform::rgb(i, 255 - i, i / 2));
    // Writes indices straight into the stored rows, so y counts from the bottom here, unlike in
    // SetPixel.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x) eight.Bits()[y * eight.Stride() + x] = static_cast<uint8_t>(40 * y + x);
    for (const char* name : {"e.png", "e.tiff"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(eight.WriteFile(folder / name), 1);
        CDIBitmap back;
        ASSERT_EQ(back.ReadFile(&dc, folder / name), 1);
        EXPECT_EQ(back.BitCount(), 8);
        // Rows of 6 pixels are padded to 8 bytes, and the padding has to match as well.
        EXPECT_EQ(std::memcmp(back.Bits(), eight.Bits(), 3 * static_cast<std::size_t>(eight.Stride())), 0);
        EXPECT_EQ(back.GetColorTableEntry(5), eight.GetColorTableEntry(5));
        EXPECT_EQ(back.Palette().size(), 256u);
    }
    // A 32-bit PNG keeps its alpha.
    CDIBitmap alpha;
    ASSERT_EQ(alpha.CreateBlank(&dc, 2, 2, 32, 0, 0, 0, 0, 0), 1);
    alpha.SetPixel(1, 0, 10, 20, 30, 77);
    ASSERT_EQ(alpha.WriteFile(folder / "a.png"), 1);
    CDIBitmap back;
    ASSERT_EQ(back.ReadFile(&dc, folder / "a.png"), 1);
    int r = 0, g = 0, b = 0, a = 0;
    ASSERT_EQ(back.GetPixel(1, 0, &r, &g, &b, &a), 1);
    // The colours come back unscaled beside an alpha of 77, so they are not multiplied by it on
    // the way.
    EXPECT_EQ(std::vector<int>({r, g, b, a}), std::vector<int>({10, 20, 30, 77}));
    EXPECT_EQ(back.ReadFile(nullptr, folder / "a.png"), 0);

    // Stands before the remaining checks because the decode calls below do not ask again whether
    // the reader is there.
    if (!pil_check::available()) QV_TEST_MISSING(QvTestNeed::package) << "python3-pil is not installed: the outside checks are skipped";
    // A black-on-white BMP whose table lists white first is made black =
    // index 0 when read; its TIFF still shows black where the BMP did.
    const std::string table = std::string("\xFF\xFF\xFF\0\0\0\0\0", 8);
    // Index 1 is black in this table. The bottom row has it at x 0 (0x80) and the top row at x 1
    // (0x40).
    std::string rows = std::string("\x80\0\0\0", 4) + std::string("\x40\0\0\0", 4);  // bottom row: x 0 black
    platform::test::write_text(folder / "m.bmp", DibTestBmp(3, 2, 1, table, rows));
    CDIBitmap mono;
    ASSERT_EQ(mono.ReadFile(&dc, folder / "m.bmp"), 1);
    ASSERT_EQ(mono.WriteFile(folder / "m.tif"), 1);
    // Points are x, y from the top, so y 1 is the bottom row: black at 0, 1 and at 1, 0, white at
    // the other two.
    const pil_check::Decoded d = pil_check::decode(folder / "m.tif", {{0, 1}, {1, 1}, {1, 0}, {0, 0}});
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.mode, "1");
    EXPECT_EQ(d.pixels[0], (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(d.pixels[1], (std::array<int, 3>{255, 255, 255}));
    EXPECT_EQ(d.pixels[2], (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(d.pixels[3], (std::array<int, 3>{255, 255, 255}));
    // Any depth goes to JPEG as colour.
    ASSERT_EQ(eight.WriteFile(folder / "e.jpeg"), 1);
    const pil_check::Decoded j = pil_check::decode(folder / "e.jpeg", {{0, 0}});
    ASSERT_TRUE(j.ok);
    EXPECT_EQ(j.mode, "RGB");
}

TEST(DibBitmap, SectionsAreDrawnIntoAndCopied)
{
    platform::ImageDC dc(1, 1);
    CDIBitmap section;
    ASSERT_EQ(section.CreateBlank(&dc, 8, 4, 24, 0, 0, 0, 0, CDIBitmap::kSection), 1);
    EXPECT_EQ(section.StorageKind(), CDIBitmap::kSection);
    section.SetPixel(1, 1, 200, 100, 50, 0);
    platform::ImageDC memory(platform::ImageDC::MemoryDevice {});
    platform::Bitmap* surface = section.Section();
    ASSERT_NE(surface, nullptr);
    // The surface has its rows from the top, 8 pixels each, as 0xRRGGBB: 200, 100, 50 is C8, 64,
    // 32 in hex.
    EXPECT_EQ(surface->pixels()[1 * 8 + 1], 0xC86432u);
    platform::Bitmap* previous = memory.select_bitmap(surface);
    memory.set_pixel(6, 3, platform::rgb(0, 0, 255));
    // The device gets its former bitmap back before the section's pixels are taken, so drawing has
    // ended by then.
    memory.select_bitmap(previous);
    // Brings the drawn pixel into the bitmap's own rows, where GetPixel looks.
    ASSERT_EQ(section.TakeSection(), 1);
    int r = 0, g = 0, b = 0;
    section.GetPixel(6, 3, &r, &g, &b, nullptr);
    EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({0, 0, 255}));
    section.GetPixel(1, 1, &r, &g, &b, nullptr);
    // The pixel set before the section was handed out survives the way there and back.
    EXPECT_EQ(r, 200);

    platform::Bitmap* copy = section.CreateDIBSectionCopy(&dc);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->width(), 8);
    EXPECT_EQ(copy->pixels()[3 * 8 + 6], 0x0000FFu);
    // The copy belongs to the caller, who has to delete it; the bitmap does not keep track of it.
    platform::delete_object(copy);
    EXPECT_EQ(section.CreateDIBSectionCopy(nullptr), nullptr);
    CDIBitmap empty, owned;
    EXPECT_EQ(empty.CreateDIBSectionCopy(&dc), nullptr);
    ASSERT_EQ(owned.CreateBlank(&dc, 2, 2, 8, 0, 0, 0, 0, 0), 1);
    EXPECT_EQ(owned.Section(), nullptr);
    EXPECT_EQ(owned.TakeSection(), 0);
    section.Clear();
    // Clearing gives up the section too, so a surface obtained earlier must not be used after it.
    EXPECT_EQ(section.Section(), nullptr);
}
