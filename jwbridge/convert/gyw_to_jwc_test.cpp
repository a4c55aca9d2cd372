// Gyw work files as jwc drawings, and back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "jwbridge/convert/gyw_to_jwc.h"
#include "jwbridge/convert/jwc_to_gyw.h"
#include "main/files/format/codec/slot_words.h"

namespace {

using GtjSlots = std::vector<std::vector<int32_t>>;

// Builds an image from rows of seven words, adding the end slot itself, so callers list just the
// drawing's slots. The unit and scale go where the converter reads them; a row shorter than seven
// words would be read out of bounds.
GywImage GtjImage(const GtjSlots& slots, double unit = 0.001, double scale = 100)
{
    GywImage g;
    g.resize(slots.size() + 1);
    for (std::size_t i = 0; i < slots.size(); ++i)
        for (int k = 0; k < 7; ++k) g.at(k, i) = slots[i][static_cast<std::size_t>(k)];
    g.at(0, slots.size()) = SLOT_END;
    g.header[0] = 5;
    g.header[1] = unit;
    g.header[59] = scale;
    return g;
}

constexpr int32_t kCont = SLOT_CONTINUATION;

// A kind-5 or kind-6 text of the characters (bytes, or JIS codes).
void GtjText(GtjSlots& s, int kind, const std::vector<int32_t>& chars, int32_t w, int32_t h, int32_t d, int code = 0,
             int32_t x = 0, int32_t y = 0)
{
    // The head puts the text on layer 1 with colour code 1 and line type code 2, and its sixth
    // word is the character count the converter relies on.
    s.push_back({kind * 256 + 1, 1, 256 * 2 + 1, x, y, static_cast<int32_t>(chars.size()), 0});
    // Width, height and spacing, then angle and slant of 0, then the anchor code.
    s.push_back({kCont, w, h, d, 0, 0, code});
    // Six characters fill a slot and the rest of the last one stays 0; the count in the head tells
    // them apart.
    for (std::size_t i = 0; i < chars.size(); i += 6) {
        std::vector<int32_t> slot = {kCont, 0, 0, 0, 0, 0, 0};
        for (std::size_t j = 0; j < 6 && i + j < chars.size(); ++j) slot[1 + j] = chars[i + j];
        s.push_back(slot);
    }
}

// Returns the image read back from the written bytes, not the one converted, so the expectations
// of the tests also cover the writer and the reader.
JwcImage GtjConvert(const GywImage& g, const GywToJwcOptions& o = GywToJwcOptions())
{
    JwcImage im;
    EXPECT_EQ(gyw_to_jwc(g, o, im), 1);
    // The written file reads back.
    const std::string bytes = jwc_image_bytes(im);
    JwcImage back;
    EXPECT_TRUE(read_jwc_image(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), back));
    return back;
}

TEST(GywToJwc, AuxiliaryLinesAndCircles)
{
    // A line of type 15 and colour 2 on layer 3, a full circle, and an arc from 90 to 10 degrees.
    GtjSlots s = {{512 + 3, 1, 15 * 256 + 2, 0, 0, 1000, 0}, {768 + 3, 1, 2, 500, 500, 100, 0},
                  {kCont, 0, 0, 0, 0, 0, 360000000}, {768 + 3, 1, 2, 500, 500, 100, 0}, {kCont, 0, 0, 0, 0, 90000000, 10000000}};
    JwcImage im = GtjConvert(GtjImage(s));
    ASSERT_EQ(im.lines.size(), 1u);
    EXPECT_EQ(im.lines[0].pen, 9);
    // The same as without the option below: codes 7 and 15 share line type 2, so the pen alone
    // shows the difference.
    EXPECT_EQ(im.lines[0].lineType, 2);
    EXPECT_EQ(im.lines[0].layer, 3);
    GywToJwcOptions off;
    off.auxiliaryLines = 0;
    JwcImage plain = GtjConvert(GtjImage(s), off);
    EXPECT_EQ(plain.lines[0].pen, 3);
    EXPECT_EQ(plain.lines[0].lineType, 2);
    ASSERT_EQ(im.arcs.size(), 2u);
    EXPECT_EQ(im.arcs[0].start, 0);
    EXPECT_EQ(im.arcs[0].end, 0);
    EXPECT_EQ(im.arcs[0].flatness, 10000);
    EXPECT_EQ(im.arcs[1].start, 90 * 65536);
    // The end is raised by a full turn to stay above the start, and angles are stored as 65536 per
    // degree.
    EXPECT_EQ(im.arcs[1].end, 370 * 65536);
    // Coordinates from the reference point (the line's left and lower end).
    const double k = 0.001 / (841.0 / 518 * 100);
    EXPECT_FLOAT_EQ(im.arcs[0].cx, static_cast<float>(500 * k));
    // Negative because file Y runs down: 500 lies below the reference point at Y 0.
    EXPECT_FLOAT_EQ(im.arcs[0].cy, static_cast<float>(-500 * k));
    EXPECT_FLOAT_EQ(im.arcs[0].radius, static_cast<float>(100 * k));
}

TEST(GywToJwc, TextSizesOffsetsAndPlacement)
{
    GtjSlots s;
    // Twelve sizes; the first ten used 12..3 times, the last two once.
    for (int z = 0; z < 12; ++z)
        for (int n = 0; n < (z < 10 ? 12 - z : 1); ++n)
            GtjText(s, 6, {0x3441}, 1000 * (z + 1) + (z == 11 ? 5 : 0), 1000 * (z + 1), 0);
    JwcImage im = GtjConvert(GtjImage(s));
    EXPECT_EQ(im.texts.front().type, 1);
    // The last size is 12005 by 12000. Against 10000 by 10000 the doubled width difference is 4010
    // and the height difference 2000, a distance of about 4481; the other nine are farther.
    EXPECT_EQ(im.texts.back().type, 10);  // nearest to size 10 (12000 against 10000)
    // Kind 5 of three characters adds 4 to the offset, kind 6 adds 7.
    GtjSlots t;
    // Width 100 in kind 5 doubles to 200, so all three texts share one size with the kind-6 text.
    GtjText(t, 5, {'A', 'B', 'C'}, 100, 200, 0);
    GtjText(t, 6, {0x3441, 0x3B7A, 0x2121}, 200, 200, 0);
    GtjText(t, 5, {'Z'}, 100, 200, 0, 10, 5000, 7000);
    JwcImage texts = GtjConvert(GtjImage(t));
    ASSERT_EQ(texts.texts.size(), 3u);
    EXPECT_EQ(texts.texts[1].pointer, 4u);
    EXPECT_EQ(texts.texts[2].pointer, 11u);
    std::size_t cursor = 0;
    std::string str;
    EXPECT_TRUE(jwc_text_string(texts, 0, cursor, str));
    EXPECT_EQ(str, "ABC");
    EXPECT_TRUE(jwc_text_string(texts, 1, cursor, str));
    // Kind 6 stores JIS codes, and the area holds them as two Shift-JIS bytes each; 0x2121 is the
    // full-width blank, 81 40.
    EXPECT_EQ(str, "\x8a\xbf\x8e\x9a\x81\x40");
    // No lines: the reference point is file (0, 0).  Code 10: the baseline
    // starts a text length before the point and a height below it.
    const double k = 0.001 / (841.0 / 518 * 100);
    const JwcText& z = texts.texts[2];
    EXPECT_FLOAT_EQ(z.x1, static_cast<float>((5000 - 100) * k));
    EXPECT_FLOAT_EQ(z.y1, static_cast<float>((-7000 - 200) * k));
    // The anchor is the right end here, so the baseline ends at the text's own x.
    EXPECT_FLOAT_EQ(z.x2, static_cast<float>(5000 * k));
}

TEST(GywToJwc, SizesInTenthsAndPaper)
{
    GtjSlots s;
    GtjText(s, 6, {0x3441}, 250000, 250000, 0);
    JwcImage im = GtjConvert(GtjImage(s));
    EXPECT_EQ(im.typeWidth[1], 24);  // 2.5 mm in the single-precision arithmetic
    // A single size fills all ten types, so the last one equals the first.
    EXPECT_EQ(im.typeWidth[10], 24);
    EXPECT_EQ(im.typePen[0], 1);
    // A text below 0.1 mm keeps one tenth.
    GtjSlots tiny;
    GtjText(tiny, 6, {0x3441}, 250, 250, 0);
    const JwcImage small = GtjConvert(GtjImage(tiny));
    // 250 units are 0.0025 mm on paper, which truncates to 0 tenths and is then raised to 1.
    EXPECT_EQ(small.typeWidth[1], 1);
    EXPECT_EQ(small.typeHeight[1], 1);
    // Value 9 of the second block is the scale; value 11, tested below, is the paper code.
    EXPECT_EQ(im.block2[9], 100);
    struct Case {
        double size;
        int code;
        double width;
    };
    // Both ends of a range are tried: 1199 is the last size taken as 1189, and 1200 falls back to
    // 841. No table width is near 148, so it falls back too.
    const Case papers[] = {{840, 1, 841}, {1188, 0, 1189}, {1199, 0, 1189}, {1200, 1, 841}, {420, 3, 420}, {148, 1, 841}};
    for (const Case& c : papers) {
        int code = -1;
        double width = 0;
        MatchJwcPaper(c.size, &code, &width);
        EXPECT_EQ(code, c.code) << c.size;
        EXPECT_EQ(width, c.width) << c.size;
    }
    GywToJwcOptions a3;
    a3.paperSize = 420;
    a3.paperCode = 3;
    EXPECT_EQ(GtjConvert(GtjImage(s), a3).block2[11], 3);
}

TEST(GywToJwc, RoundTripThroughJwc)
{
    // The line's larger file Y is 0 and its smaller X is 0, so the reference point is (0, 0).
    GtjSlots s = {{512 + 1, 1, 256 + 1, 0, 0, 400000, -300000}, {768 + 2, 1, 1, 100000, -100000, 50000, 0},
                  {kCont, 0, 0, 0, 0, 30000000, 120000000}};
    // Width 150000 doubles to 300000, the width of the kind-6 text below, so both use one text
    // type.
    GtjText(s, 5, {'A', 'B', 'C'}, 150000, 300000, 0, 0, 100000, -200000);
    GtjText(s, 6, {0x3441, 0x3B7A}, 300000, 300000, 0, 0, 200000, -200000);
    const JwcImage jwc = GtjConvert(GtjImage(s, 0.001, 100));
    GywImage back;
    ASSERT_EQ(jwc_to_gyw(jwc, JwcToGywOptions(), back), 1);
    // Lines, arcs and the texts' characters come back.
    int lines = 0, circles = 0;
    std::vector<int32_t> chars;
    for (std::size_t i = 0; i < back.slots; ++i) {
        const int kind = (back.at(0, i) >> 8) & 0xFF;
        if (slot_words::is_end(back.at(0, i))) break;
        if (slot_words::is_continuation(back.at(0, i))) continue;
        if (kind == 2) ++lines;
        if (kind == 3) ++circles;
        // The characters start two slots after the head, past the continuation with the sizes, six
        // to a slot from word 1. Both kinds go into one list, so their order is tested too.
        if (kind == 5 || kind == 6)
            for (int j = 0; j < back.at(5, i); ++j) chars.push_back(back.at(1 + j % 6, i + 2 + j / 6));
    }
    // Counts and characters are compared, not coordinates, which pass through single precision on
    // the way.
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(circles, 1);
    EXPECT_EQ(chars, (std::vector<int32_t>{'A', 'B', 'C', 0x3441, 0x3B7A}));
}

}  // namespace
