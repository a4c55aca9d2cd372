#include "engine/support/vector_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/text/cp932.h"

namespace {

unsigned Code(const char* utf8)
{
    std::string s = platform::utf8_to_cp932(utf8);
    return static_cast<unsigned>(static_cast<unsigned char>(s[0])) << 8 | static_cast<unsigned char>(s[1]);
}

// A font image in the engine's layout with the given glyphs (JIS code ->
// strokes).  The offset table has the 7,808 entries of the shipped font.
std::vector<uint8_t> MakeFont(const std::vector<std::pair<unsigned, std::vector<uint8_t>>>& glyphs)
{
    const std::size_t entries = 7808;
    std::vector<uint8_t> image(30 + entries * 4, 0);
    const uint32_t tableBytes = entries * 4;
    for (int b = 0; b < 4; ++b) image[b] = static_cast<uint8_t>(tableBytes >> (8 * b));
    image[4] = 0x21;
    image[5] = 0x7E;
    image[6] = 0x21;
    image[7] = 0x73;
    image[8] = 1;
    std::vector<uint8_t> area;
    for (const auto& [jis, strokes] : glyphs) {
        const std::size_t index = ((jis >> 8) - 0x21) * 94 + ((jis & 0xFF) - 0x21);
        const uint32_t entry = static_cast<uint32_t>(area.size() + 1);
        for (int b = 0; b < 4; ++b) image[30 + index * 4 + b] = static_cast<uint8_t>(entry >> (8 * b));
        area.push_back(static_cast<uint8_t>(strokes.size() / 4));
        area.insert(area.end(), strokes.begin(), strokes.end());
    }
    image.insert(image.end(), area.begin(), area.end());
    return image;
}

class VectorFontTest : public ::testing::Test {
protected:
    void TearDown() override { UnloadVectorFont(); }
};

TEST_F(VectorFontTest, GlyphsOfAHandMadeFont)
{
    const std::vector<uint8_t> image = MakeFont({
        {0x2122, {24, 36, 72, 0}},                  // 、
        {0x2D7C, {10, 10, 20, 20, 30, 30, 40, 40}},  // ∪ of the extension row
        {0x3962, {1, 2, 3, 4}},                      // 高
    });
    ASSERT_EQ(LoadVectorFontFrom(image.data(), image.size()), 1);
    uint8_t glyph[kVectorGlyphBytes] = {};

    // No glyph before the font is acquired.
    EXPECT_EQ(VectorFontGetGlyph(Code("、"), glyph), 0);
    ASSERT_EQ(VectorFontAcquire(), 1);

    struct Case {
        unsigned code;
        std::vector<uint8_t> expected;  // empty: no glyph
    };
    const Case cases[] = {
        {0x8141, {1, 24, 36, 72, 0}},                      // 、 one stroke
        {0x81BE, {2, 10, 10, 20, 20, 30, 30, 40, 40}},     // ∪ drawn with the glyph of 0x879C
        {0x879C, {2, 10, 10, 20, 20, 30, 30, 40, 40}},
        {Code("髙"), {1, 1, 2, 3, 4}},                     // 髙 drawn as 高
        {Code("高"), {1, 1, 2, 3, 4}},
        {0x8140, {}},                                      // the ideographic space: entry 0
        {0xEAA5, {}},                                      // JIS row 84: past the covered rows
        {0x0041, {}},                                      // single-byte codes
        {0xFFFF, {}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> got;
        if (VectorFontGetGlyph(c.code, glyph)) got.assign(glyph, glyph + 1 + 4 * glyph[0]);
        EXPECT_EQ(got, c.expected) << std::hex << c.code;
    }

    // Acquire and release pair up; an unpaired release changes nothing.
    EXPECT_EQ(VectorFontRelease(), 1);
    EXPECT_EQ(VectorFontRelease(), 0);
    EXPECT_EQ(VectorFontGetGlyph(0x8141, glyph), 0);
    EXPECT_EQ(VectorFontAcquire(), 1);
    EXPECT_EQ(VectorFontGetGlyph(0x8141, glyph), 1);
    EXPECT_EQ(VectorFontRelease(), 1);
}

TEST_F(VectorFontTest, MalformedImagesAreNotLoaded)
{
    std::vector<uint8_t> image = MakeFont({{0x2122, {24, 36, 72, 0}}});
    // Too short for the header, a table that runs past the image, a table
    // smaller than the header's range, rows upside down.
    EXPECT_EQ(LoadVectorFontFrom(image.data(), 29), 0);
    EXPECT_EQ(LoadVectorFontFrom(image.data(), 30 + 100), 0);
    std::vector<uint8_t> small = image;
    small[0] = 0x10;
    small[1] = 0;
    EXPECT_EQ(LoadVectorFontFrom(small.data(), small.size()), 0);
    std::vector<uint8_t> upsideDown = image;
    std::swap(upsideDown[6], upsideDown[7]);
    EXPECT_EQ(LoadVectorFontFrom(upsideDown.data(), upsideDown.size()), 0);
    // Without a loaded font nothing can be acquired and no glyph is given.
    EXPECT_EQ(VectorFontAcquire(), 0);
    uint8_t glyph[kVectorGlyphBytes];
    EXPECT_EQ(VectorFontGetGlyph(0x8141, glyph), 0);

    // A glyph whose strokes run past the image gives none.
    std::vector<uint8_t> cut = image;
    cut.resize(cut.size() - 2);
    cut[cut.size() - 3] = 5;  // the count now claims five strokes
    ASSERT_EQ(LoadVectorFontFrom(cut.data(), cut.size()), 1);
    ASSERT_EQ(VectorFontAcquire(), 1);
    EXPECT_EQ(VectorFontGetGlyph(0x8141, glyph), 0);
}

TEST_F(VectorFontTest, TheBuiltInFont)
{
    ASSERT_EQ(LoadVectorFont(), 1);
    ASSERT_EQ(VectorFontAcquire(), 1);
    uint8_t glyph[kVectorGlyphBytes];
    // The Hershey glyphs end their strokes with small brush hooks: 一 is one
    // long horizontal stroke with its hook, 十 a long horizontal and a long
    // vertical one.
    auto longest = [&](bool horizontal) {
        int best = 0;
        for (int i = 0; i < glyph[0]; ++i) {
            const uint8_t* s = glyph + 1 + 4 * i;
            const int along = horizontal ? std::abs(s[2] - s[0]) : std::abs(s[3] - s[1]);
            const int across = horizontal ? std::abs(s[3] - s[1]) : std::abs(s[2] - s[0]);
            if (across == 0) best = std::max(best, along);
        }
        return best;
    };
    ASSERT_EQ(VectorFontGetGlyph(Code("一"), glyph), 1);
    EXPECT_GE(longest(true), 120);
    EXPECT_EQ(longest(false), 0);
    ASSERT_EQ(VectorFontGetGlyph(Code("十"), glyph), 1);  // trail byte 0x5C
    EXPECT_GE(longest(true), 120);
    EXPECT_GE(longest(false), 120);
    ASSERT_EQ(VectorFontGetGlyph(Code("Ａ"), glyph), 1);
    EXPECT_GT(glyph[0], 0);
    for (int i = 0; i < 4 * glyph[0]; ++i) EXPECT_LE(glyph[1 + i], 208);
    EXPECT_EQ(VectorFontGetGlyph(0x8140, glyph), 0);  // the ideographic space has no strokes
    EXPECT_EQ(VectorFontRelease(), 1);
}

}  // namespace
