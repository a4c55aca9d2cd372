// The rules of image elements without a host: quality codes, background
// words, colour bits, the pixel and unit conversions, paths split into
// folder, base name and extension, the file types, and the factors of the
// two-point placement.
#include <gtest/gtest.h>

#include <string>

#include "plugins/sheets/pageimage/images/image_paste.h"
#include "plugins/sheets/pageimage/images/image_rules.h"

namespace {

using namespace pageimage;

TEST(ImageRules, QualityChoicesAndCodesGoBothWays)
{
    EXPECT_EQ(quality_choice_to_code(0), 2);
    EXPECT_EQ(quality_choice_to_code(1), 16);
    EXPECT_EQ(quality_choice_to_code(2), 255);
    EXPECT_EQ(quality_choice_to_code(3), 0);
    for (int choice = 0; choice < 3; ++choice) EXPECT_EQ(quality_code_to_choice(quality_choice_to_code(choice)), choice);
    struct Case {
        int code, choice;
    } cases[] = {{0, 2}, {1, 2}, {2, 0}, {4, 0}, {5, 1}, {127, 1}, {128, 2}, {255, 2}};
    for (const Case& c : cases) EXPECT_EQ(quality_code_to_choice(c.code), c.choice) << c.code;
}

TEST(ImageRules, BackgroundWordsAndColourBits)
{
    EXPECT_EQ(background_of_word(background_word(0x00FF00)), 0x00FF00);
    EXPECT_EQ(background_of_word(0x000000FF), 0xFFFFFF);  // bit 31 clear: white
    EXPECT_EQ(background_of_word(0), 0xFFFFFF);
    EXPECT_EQ(colour_bits_of(0), 24);
    EXPECT_EQ(colour_bits_of(8), 8);
    for (int bits : {1, 4, 8, 16, 24}) EXPECT_EQ(usable_colour_bits(bits), bits);
    for (int bits : {0, 2, 32, -1}) EXPECT_EQ(usable_colour_bits(bits), 24);
}

TEST(ImageRules, PixelsAndUnits)
{
    // 25,400 units at unit factor 0.001 and scale 1 are 25.4 mm: 300
    // pixels at 300 dots per inch.
    EXPECT_DOUBLE_EQ(pixels_of_units(25400, 0.001, 1, 300), 300);
    EXPECT_DOUBLE_EQ(pixels_of_units(12700, 0.001, 1, 300), 150);
    EXPECT_DOUBLE_EQ(pixels_of_units(25400, 0.001, 100, 300), 3);
    // 400 x 200 pixels at 400 dpi: 25,400 x 12,700 units; at 200 dpi twice.
    EXPECT_EQ(units_of_pixels(400, 400, 0.001, 1), 25400);
    EXPECT_EQ(units_of_pixels(200, 400, 0.001, 1), 12700);
    EXPECT_EQ(units_of_pixels(400, 200, 0.001, 1), 50800);
    EXPECT_EQ(units_of_pixels(1, 254, 1, 1), 0);   // 0.1 rounds down
    EXPECT_EQ(units_of_pixels(5, 254, 1, 1), 1);   // 0.5 rounds away from zero
    EXPECT_EQ(units_of_pixels(400, 0, 0.001, 1), 0);
    EXPECT_DOUBLE_EQ(resolution_of_paste(400, 1, 25400, 0.001), 400);
    EXPECT_DOUBLE_EQ(resolution_of_paste(400, 1, 0, 0.001), 0);
}

TEST(ImageRules, PathsSplitIntoFolderBaseAndExtension)
{
    struct Case {
        const char* path;
        const char* folder;
        const char* base;
        const char* extension;
    } cases[] = {
        {"Z:\\work\\a.png", "Z:\\work\\", "a", ".png"},
        {".\\PZQ", ".\\", "PZQ", ""},
        {"pic.tar.gif", "", "pic.tar", ".gif"},
        {"dir.d\\plain", "dir.d\\", "plain", ""},
        {"C:x.bmp", "C:", "x", ".bmp"},
        // The trail byte 0x5C of 表 is no separator.
        {"\x95\x5C.jpg", "", "\x95\x5C", ".jpg"},
    };
    for (const Case& c : cases) {
        const ImagePathParts p = split_image_path(c.path);
        EXPECT_EQ(p.folder, c.folder) << c.path;
        EXPECT_EQ(p.base, c.base) << c.path;
        EXPECT_EQ(p.extension, c.extension) << c.path;
    }
}

TEST(ImageRules, TypesByExtensionIgnoringCase)
{
    EXPECT_EQ(image_type_of_extension(".PNG", 0), 3);
    EXPECT_EQ(image_type_of_extension(".Tif", 0), 2);
    EXPECT_EQ(image_type_of_extension(".jpeg", 4), 4);  // unknown: kept
    EXPECT_EQ(image_type_of_extension("", 1), 1);
    EXPECT_TRUE(is_image_type("a\\B.GIF"));
    EXPECT_FALSE(is_image_type("x.sh"));
    EXPECT_FALSE(is_image_type("png"));
}

TEST(PasteFactors, FreeProportionsFollowThePoint)
{
    // The natural frame 100 x 50 from (0, 0).
    struct Case {
        double x, y, sx, sy;
    } cases[] = {
        {200, 100, 2, 2},   {50, 100, 0.5, 2}, {-100, 50, -1, 1}, {100, -100, 1, -2},
        {0, 100, 1, 2},     // on the vertical: the natural width
        {200, 0, 2, 1},     // on the horizontal: the natural height
        {0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        const PasteFactors f = paste_factors(0, 0, 100, 50, 0, c.x, c.y);
        EXPECT_DOUBLE_EQ(f.sx, c.sx) << c.x << "," << c.y;
        EXPECT_DOUBLE_EQ(f.sy, c.sy) << c.x << "," << c.y;
    }
}

TEST(PasteFactors, KeepingTheAspectTakesTheSmallerFactorWithEachSign)
{
    struct Case {
        double x, y, sx, sy;
    } cases[] = {
        {1000, 5, 0.1, 0.1},     // far right, slightly up: the small vertical ratio
        {10, 500, 0.1, 0.1},     // far up, slightly right
        {-1000, 5, -0.1, 0.1},   // to the left: mirrored in x only
        {1000, -5, 0.1, -0.1},   // below: mirrored in y only
        {0, 500, 1, 1},          // on the vertical: natural size
        {500, 0, 1, 1},          // on the horizontal: natural size
    };
    for (const Case& c : cases) {
        const PasteFactors f = paste_factors(0, 0, 100, 50, 1, c.x, c.y);
        EXPECT_DOUBLE_EQ(f.sx, c.sx) << c.x << "," << c.y;
        EXPECT_DOUBLE_EQ(f.sy, c.sy) << c.x << "," << c.y;
    }
}

}  // namespace
