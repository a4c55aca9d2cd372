#include "main/shell/bars/icon_mask.h"

#include <gtest/gtest.h>

#include "main/host/view/offscreen_bitmap.h"
#include "main/shell/view/shell_test_support.h"
#include "platform/gfx/image_dc.h"
#include "platform/system/test_support.h"
#include "platform/files/win_paths.h"

namespace {

constexpr uint32_t kMagenta = 0xFF00FF;
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kGreen = 0x00FF00;

// A 4 x 2 strip: magenta except a green pixel at (1, 0) and a blue one at (2, 1).
std::string strip_file()
{
    std::vector<uint32_t> c(8, kMagenta);
    c[1] = kGreen;
    c[6] = 0xFF0000;
    return shell_test::bmp24(4, 2, c);
}

struct StripFile {
    StripFile() { platform::test::write_text(path(), strip_file()); }
    std::string path() const { return folder / "strip.bmp"; }
    std::string stored() const { return platform::to_stored_path(path()); }
    platform::test::ScratchFolder folder;
};

TEST(IconMask, TheTopLeftColourBecomesBlackInThePictureAndWhiteInTheMask)
{
    StripFile file;
    int32_t loaded = -1;
    IconMaskPair* pair = icon_mask_load(nullptr, file.stored().c_str(), &loaded);
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(loaded, 1);
    ASSERT_NE(pair->picture, nullptr);
    ASSERT_NE(pair->mask, nullptr);
    EXPECT_EQ(pair->picture->width, 4);
    EXPECT_EQ(pair->mask->height, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool clear = !(x == 1 && y == 0) && !(x == 2 && y == 1);
            EXPECT_EQ(pair->mask->dc->get_pixel(x, y), clear ? 0xFFFFFFu : 0u) << x << "," << y;
            if (clear) {
                EXPECT_EQ(pair->picture->dc->get_pixel(x, y), 0u) << x << "," << y;
            }
        }
    EXPECT_EQ(pair->picture->dc->get_pixel(1, 0), kGreen);

    // A cell drawn over red leaves red where the strip was magenta.
    platform::ImageDC dc(4, 2);
    dc.fill(kRed);
    icon_mask_stretch(&dc, 0, 0, 4, 2, pair, 0, 0, 4, 2);
    EXPECT_EQ(dc.get_pixel(0, 0), kRed);
    EXPECT_EQ(dc.get_pixel(3, 1), kRed);
    EXPECT_EQ(dc.get_pixel(1, 0), kGreen);
    EXPECT_EQ(dc.get_pixel(2, 1), 0xFF0000u);

    // Loading again into the same pair reuses its bitmaps.
    OffscreenBitmap* picture = pair->picture;
    EXPECT_EQ(icon_mask_load(pair, file.stored().c_str(), &loaded), pair);
    EXPECT_EQ(pair->picture, picture);
    EXPECT_EQ(icon_mask_free(pair), 0);
}

TEST(IconMask, AFileThatCannotBeReadGivesABlackStrip)
{
    platform::test::ScratchFolder folder;
    int32_t loaded = -1;
    const std::string missing = platform::to_stored_path(folder / "none.bmp");
    IconMaskPair* pair = icon_mask_load(nullptr, missing.c_str(), &loaded);
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(pair->picture->width, 128);
    EXPECT_EQ(pair->picture->height, 8);
    EXPECT_EQ(shell_test::count_color(pair->picture->dc, 0, 0, 0, 128, 8), 128 * 8);
    // Black everywhere is the transparent colour: the mask is all white.
    EXPECT_EQ(shell_test::count_color(pair->mask->dc, 0xFFFFFF, 0, 0, 128, 8), 128 * 8);
    icon_mask_free(pair);
    EXPECT_EQ(icon_mask_free(nullptr), 0);
}

TEST(IconMask, StretchingIntoALargerCellInsetsIt)
{
    // A 16 x 16 strip of one opaque colour with a magenta top-left pixel.
    std::vector<uint32_t> c(16 * 16, kGreen);
    c[0] = kMagenta;
    platform::test::ScratchFolder folder;
    platform::test::write_text(folder / "s.bmp", shell_test::bmp24(16, 16, c));
    int32_t loaded = 0;
    IconMaskPair* pair = icon_mask_load(nullptr, platform::to_stored_path(folder / "s.bmp").c_str(), &loaded);
    ASSERT_EQ(loaded, 1);

    const struct {
        int side, inset;
        bool corner_clear;  // the stretch samples the transparent pixel at the corner
    } cases[] = {{20, 2, true}, {12, 1, true}, {8, 0, false}};
    for (const auto& k : cases) {
        platform::ImageDC dc(30, 30);
        icon_mask_stretch(&dc, 5, 5, k.side, k.side, pair, 0, 0, 16, 16);
        const int inner = k.side - 2 * k.inset;
        // Green fills the inset square; its top-left corner is the
        // transparent pixel of the source where the stretch samples it.
        EXPECT_EQ(dc.get_pixel(5 + k.inset + inner - 1, 5 + k.inset + inner - 1), kGreen) << k.side;
        EXPECT_EQ(dc.get_pixel(5 + k.inset + inner, 5 + k.inset + inner - 1), 0xFFFFFFu) << k.side;
        EXPECT_EQ(dc.get_pixel(5 + k.inset - 1, 5 + k.inset + 3), 0xFFFFFFu) << k.side;
        EXPECT_EQ(dc.get_pixel(5 + k.inset, 5 + k.inset), k.corner_clear ? 0xFFFFFFu : kGreen) << k.side;
    }
    // A source left of the strip, or no pair: nothing.
    platform::ImageDC dc(30, 30);
    icon_mask_stretch(&dc, 0, 0, 16, 16, pair, -1, 0, 16, 16);
    icon_mask_stretch(&dc, 0, 0, 16, 16, nullptr, 0, 0, 16, 16);
    EXPECT_EQ(shell_test::count_color(&dc, 0xFFFFFF, 0, 0, 30, 30), 900);
    icon_mask_free(pair);
}

}  // namespace
