// Kit images and the five image-file writers, read back by an independent
// decoder.
#include "platform/imaging/kit_writers.h"
#include "cmake/test_needs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/imaging/kit_image.h"
#include "platform/imaging/pil_check_test_support.h"
#include "platform/system/test_support.h"

namespace {

using platform::KitFormat;

// An image of the depth on a yellow-ish background with a red square at
// (2..5, 1..3) and a black pixel at (9, 6).
platform::MemHandle fixture(int bits)
{
    // Yellow, red and black are all among the 16 standard colours, so the 4-bit and 8-bit images
    // hold them exactly. Their channels are 0 or 255, which 16 bits keep exactly too.
    platform::MemHandle h = platform::kit_create_image(12, 8, bits, 255, 255, 0);
    if (h == nullptr) return nullptr;
    void* dib = platform::mem_lock(h);
    platform::KitImageInfo info;
    EXPECT_TRUE(platform::kit_image_info(dib, platform::mem_size(h), info));
    // The picture is read out, changed and stored again, so each fixture passes through both
    // conversions at its depth.
    std::vector<std::uint32_t> pixels = platform::kit_dib_to_pixels(dib, info);
    for (int y = 1; y <= 3; ++y)
        for (int x = 2; x <= 5; ++x) pixels[y * 12 + x] = 0xFFFF0000;
    pixels[6 * 12 + 9] = 0xFF000000;
    // At 1 bit the background was read back as white, not as the yellow named here. It stays
    // background because kit_pixels_to_dib also accepts the colour that the background's entry
    // shows; red and black take the other entry.
    platform::kit_pixels_to_dib(pixels.data(), dib, info, 0xFFFF00);
    platform::mem_unlock(h);
    return h;
}

TEST(KitImage, CreateFillsTheBackgroundAndRefusesBadSizes)
{
    platform::MemHandle h = platform::kit_create_image(5, 3, 24, 10, 20, 30);
    ASSERT_NE(h, nullptr);
    const auto* dib = static_cast<const unsigned char*>(platform::mem_lock(h));
    platform::KitImageInfo info;
    ASSERT_TRUE(platform::kit_image_info(dib, platform::mem_size(h), info));
    EXPECT_EQ(info.stride, 16u);  // 15 bytes padded to 4
    EXPECT_EQ(info.bits_offset, 40u);
    EXPECT_EQ(dib[40], 30);  // blue, green, red
    EXPECT_EQ(dib[41], 20);
    EXPECT_EQ(dib[42], 10);
    // Index 14 is the last of the 15 pixels, so the fill is seen to reach the end of the top-down
    // array. 10, 20, 30 are 0A, 14, 1E in hex.
    EXPECT_EQ(platform::kit_dib_to_pixels(dib, info)[14], 0xFF0A141Eu);
    platform::mem_unlock(h);
    platform::kit_free_image(h);
    for (int bits : {0, 2, 15, 32}) EXPECT_EQ(platform::kit_create_image(5, 3, bits, 0, 0, 0), nullptr);
    EXPECT_EQ(platform::kit_create_image(0, 3, 24, 0, 0, 0), nullptr);
    // 32768 is the first side above the limit.
    EXPECT_EQ(platform::kit_create_image(32768, 1, 24, 0, 0, 0), nullptr);
}

TEST(KitImage, OneBitKeepsEverythingThatIsNotBackground)
{
    // On a white background a yellow line would be nearer to white than to
    // black; it must stay visible.
    platform::MemHandle h = platform::kit_create_image(4, 1, 1, 255, 255, 255);
    void* dib = platform::mem_lock(h);
    platform::KitImageInfo info;
    ASSERT_TRUE(platform::kit_image_info(dib, platform::mem_size(h), info));
    const std::uint32_t pixels[4] = {0xFFFFFFFF, 0xFFFFFF00, 0xFF000000, 0xFFFFFFFF};
    platform::kit_pixels_to_dib(pixels, dib, info, 0xFFFFFF);
    const auto back = platform::kit_dib_to_pixels(dib, info);
    // The yellow pixel is 255 off white in one channel and 255 off black in two, so a nearest
    // search would turn it white. As it is not the background, it takes the other entry and comes
    // back black.
    EXPECT_EQ(back, (std::vector<std::uint32_t>{0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFFFFFFFF}));
    platform::mem_unlock(h);
    platform::kit_free_image(h);
}

// One round trip: the depth to build, the format to save, and the format name and pixel mode the
// decoder should report. exact is false where the colours may shift: JPEG, and GIF made from more
// than 8 bits.
struct WriterCase {
    KitFormat format;
    const char* extension;
    int bits;
    const char* pil_format;
    const char* mode;
    bool exact;  // lossless colours
};

TEST(KitWriters, EveryFormatReadsBackWithAnIndependentDecoder)
{
    if (!pil_check::available()) QV_TEST_MISSING(QvTestNeed::package) << "python3-pil is not installed: the independent check is skipped";
    platform::test::ScratchFolder folder;
    const WriterCase cases[] = {
        {KitFormat::Bmp, ".bmp", 24, "BMP", "RGB", true},   {KitFormat::Bmp, ".bmp", 8, "BMP", "P", true},
        {KitFormat::Png, ".png", 24, "PNG", "RGB", true},   {KitFormat::Png, ".png", 8, "PNG", "P", true},
        {KitFormat::Png, ".png", 4, "PNG", "P", true},      {KitFormat::Jpeg, ".jpg", 24, "JPEG", "RGB", false},
        {KitFormat::Jpeg, ".jpg", 8, "JPEG", "RGB", false}, {KitFormat::Tiff, ".tif", 24, "TIFF", "RGB", true},
        {KitFormat::Tiff, ".tif", 8, "TIFF", "P", true},    {KitFormat::Tiff, ".tif", 1, "TIFF", "1", true},
        {KitFormat::Gif, ".gif", 8, "GIF", "P", true},      {KitFormat::Gif, ".gif", 24, "GIF", "P", false},
        // 16 bits (5-5-5): a 16-bit BMP; the other formats take it as 24 bits.
        {KitFormat::Bmp, ".bmp", 16, "BMP", "RGB", true},   {KitFormat::Png, ".png", 16, "PNG", "RGB", true},
        {KitFormat::Tiff, ".tif", 16, "TIFF", "RGB", true}, {KitFormat::Jpeg, ".jpg", 16, "JPEG", "RGB", false},
        {KitFormat::Gif, ".gif", 16, "GIF", "P", false},
    };
    for (const WriterCase& c : cases) {
        // Depth and extension together differ for each case, so no case can read a file left by
        // another.
        const std::string path = folder / ("image" + std::to_string(c.bits) + c.extension);
        SCOPED_TRACE(path);
        platform::MemHandle h = fixture(c.bits);
        ASSERT_NE(h, nullptr);
        // The highest quality keeps the JPEG losses within the tolerance used below; the other
        // formats ignore it.
        ASSERT_TRUE(platform::kit_save_image(h, path, c.format, 100));
        platform::kit_free_image(h);
        if (c.format == KitFormat::Bmp) {
            // biBitCount of the file's header: the depth as written.
            std::FILE* f = std::fopen(path.c_str(), "rb");
            ASSERT_NE(f, nullptr);
            unsigned char head[30] = {};
            EXPECT_EQ(std::fread(head, 1, sizeof head, f), sizeof head);
            std::fclose(f);
            // The depth field lies 14 bytes into the bitmap header, which follows the 14-byte file
            // header: hence byte 28, and 30 bytes read to cover it.
            EXPECT_EQ(head[28] | head[29] << 8, c.bits);
        }
        // Two background corners, a point inside the red square and the lone black pixel. If the
        // rows came out upside down, (3, 2) and (9, 6) would show what belongs at (3, 5) and (9,
        // 1), both yellow, and the checks below would fail.
        const auto d = pil_check::decode(path, {{0, 0}, {3, 2}, {9, 6}, {11, 7}});
        ASSERT_TRUE(d.ok);
        EXPECT_EQ(d.format, c.pil_format);
        EXPECT_EQ(d.mode, c.mode);
        EXPECT_EQ(d.width, 12);
        EXPECT_EQ(d.height, 8);
        // The background, the red square and the black pixel (1 bit: the
        // background becomes white, everything drawn black).
        const std::array<int, 3> yellow{255, 255, 0}, red{255, 0, 0}, black{0, 0, 0};
        const std::array<int, 3> expected[4] = {yellow, red, black, yellow};
        for (int i = 0; i < 4; ++i) {
            if (c.bits == 1) {
                // Points 0 and 3 are background and so white; red and black were both stored as
                // black.
                const int v = i == 0 || i == 3 ? 255 : 0;
                EXPECT_EQ(d.pixels[i], (std::array<int, 3>{v, v, v})) << i;
            } else if (c.exact) {
                EXPECT_EQ(d.pixels[i], expected[i]) << i;
            } else {
                // JPEG and the reduced GIF colours may be off by up to 40 per channel, still far
                // too little to confuse yellow, red and black.
                for (int k = 0; k < 3; ++k) EXPECT_NEAR(d.pixels[i][k], expected[i][k], 40) << i;
            }
        }
    }
}

TEST(KitWriters, UnwritableTargetsFailAndLeaveNothing)
{
    platform::test::ScratchFolder folder;
    platform::MemHandle h = fixture(24);
    for (KitFormat f : {KitFormat::Bmp, KitFormat::Jpeg, KitFormat::Tiff, KitFormat::Png, KitFormat::Gif})
        EXPECT_FALSE(platform::kit_save_image(h, folder / "missing/x.img", f));
    // A null handle is refused before the path is used, even though this folder can be written to.
    EXPECT_FALSE(platform::kit_save_image(nullptr, folder / "x.png", KitFormat::Png));
    platform::kit_free_image(h);
    EXPECT_TRUE(platform::imaging_kit_present());
}

}  // namespace
