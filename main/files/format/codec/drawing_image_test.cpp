/*
 * Builds small Gyw and Gyp drawing files in memory and runs them through the checks, readers and
 * writers of the image code. GywBytes turns lists of slot words into file bytes, and Check passes
 * such bytes to the checker with a limit of 1000 slots. The tests cover where a slot list ends,
 * how damaged sizes are reported, that two ways of reading a Gyw file agree, and how Gyp words
 * widen. A last group tests the packing of arc centres, radii and angles into 32-bit slot words.
 */
#include "main/files/format/codec/drawing_image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A Gyw image of the given type words (other words zero); the last given
// slot is the file's last.
std::string GywBytes(const std::vector<std::vector<int32_t>>& slots)
{
    GywImage image;
    image.resize(slots.size());
    // Header number 1 is the unit, and a unit of 0 lies outside the accepted header ranges.
    image.header[1] = 1;
    for (std::size_t i = 0; i < slots.size(); ++i)
        for (std::size_t k = 0; k < slots[i].size(); ++k) image.at(static_cast<int>(k), i) = slots[i][k];
    return gyw_image_bytes(image);
}

ImageCheck Check(const std::string& b)
{
    return check_gyw_bytes(reinterpret_cast<const uint8_t*>(b.data()), b.size(), 1000);
}

TEST(DrawingImage, GywEndsAtTheFirstSlotWithEndInItsLow16Bits)
{
    const int32_t cont = SLOT_CONTINUATION;
    // 0x7FFFFFFF has 0xFFFF in its low 16 bits: it ends the list, so the
    // broken line after it is never looked at.
    const ImageCheck c = Check(GywBytes({{0x201}, {0x7FFFFFFF}, {0x301}, {SLOT_END}}));
    ASSERT_TRUE(c);
    EXPECT_EQ(c.end, 1);
    // The count covers the whole file, so the two slots after the ending one are included.
    EXPECT_EQ(c.slots, 4u);
    // A text of 7 characters needs 4 slots.
    EXPECT_TRUE(Check(GywBytes({{0x501, 0, 0, 0, 0, 7}, {cont}, {cont}, {cont}, {SLOT_END}})));
    // With one continuation fewer, the text has 3 of its 4 slots; the problem is reported at the
    // text's own slot, not where the continuation is missing.
    const ImageCheck shortText = Check(GywBytes({{0x501, 0, 0, 0, 0, 7}, {cont}, {cont}, {SLOT_END}}));
    EXPECT_EQ(shortText.error, ImageError::kBadSlot);
    EXPECT_EQ(shortText.problem.slot, 0);
    EXPECT_EQ(Check(GywBytes({{0x201}})).error, ImageError::kNoEndMarker);
    EXPECT_EQ(Check(GywBytes({{0x201}, {cont}})).error, ImageError::kNoEndMarker);
    const std::string ok = GywBytes({{0x201}, {SLOT_END}});
    // One byte less leaves the last slot incomplete.
    EXPECT_EQ(Check(ok.substr(0, ok.size() - 1)).error, ImageError::kBadSize);
    EXPECT_EQ(Check(ok.substr(0, 4096)).error, ImageError::kTooShort);
    // The same intact file is refused once its two slots exceed a limit of 1.
    EXPECT_EQ(check_gyw_bytes(reinterpret_cast<const uint8_t*>(ok.data()), ok.size(), 1).error,
              ImageError::kTooLarge);
}

TEST(DrawingImage, GywFileWordsBecomeTheImageInPlace)
{
    auto asWords = [](const std::string& b) {
        // Rounded up to whole words, so that the copy below fits when the byte count is not a
        // multiple of 4.
        std::vector<int32_t> w((b.size() + 3) / 4);
        std::memcpy(w.data(), b.data(), b.size());
        return w;
    };
    const std::string bytes = GywBytes({{0x201, 1, 2, 3, 4, 5, 6}, {0x201, 7, 8, 9, 10, 11, -12}, {SLOT_END}});
    GywImage direct;
    ASSERT_TRUE(read_gyw_image(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), direct));
    std::vector<int32_t> words = asWords(bytes);
    GywImage taken;
    ASSERT_TRUE(take_gyw_file_words(words, bytes.size(), taken));
    EXPECT_EQ(taken.slots, 3u);
    EXPECT_EQ(taken.words, direct.words);
    EXPECT_EQ(std::memcmp(taken.header, direct.header, sizeof taken.header), 0);
    // A broken file leaves both the words and the image as they were; a
    // size beyond the words is refused.
    const std::string broken = GywBytes({{0x201}, {0x301}});
    std::vector<int32_t> kept = asWords(broken);
    const std::vector<int32_t> before = kept;
    // The image still holds the file taken above, so the comparison with the direct reading shows
    // that a failed call does not overwrite it.
    EXPECT_EQ(take_gyw_file_words(kept, broken.size(), taken).error, ImageError::kNoEndMarker);
    EXPECT_EQ(kept, before);
    EXPECT_EQ(taken.words, direct.words);
    // The 28 extra bytes are one more slot of seven words, which the vector does not hold.
    EXPECT_EQ(take_gyw_file_words(kept, broken.size() + 28, taken).error, ImageError::kBadSize);
}

TEST(DrawingImage, GypWordsWidenAndTheListEndsAtMinusOne)
{
    GypImage image;
    image.resize(3);
    image.at(0, 0) = (KIND_MULTI << 8) | 1;
    image.at(0, 1) = 0xFE00;
    // The frame in slot 1 claims 2 slots, which fits the list; the claim of 5 further down does
    // not.
    image.at(1, 1) = 2;
    image.at(0, 2) = 0xFFFF;
    const std::string b = gyp_image_bytes(image);
    const ImageCheck c = check_gyp_bytes(reinterpret_cast<const uint8_t*>(b.data()), b.size(), 100);
    ASSERT_TRUE(c);
    EXPECT_EQ(c.end, 2);
    // Widening depends on the word's position: 0xFFFF stays 65535 in word 0 but becomes -1 in word
    // 3.
    EXPECT_EQ(gyp_widened_word(0xFFFF, 0), 0xFFFF);
    EXPECT_EQ(gyp_widened_word(0xFFFF, 3), -1);
    GypImage back;
    ASSERT_TRUE(read_gyp_image(reinterpret_cast<const uint8_t*>(b.data()), b.size(), back));
    EXPECT_EQ(gyp_image_bytes(back), b);
    // A frame that claims more slots than the list holds.
    image.at(1, 1) = 5;
    const std::string bad = gyp_image_bytes(image);
    EXPECT_EQ(check_gyp_bytes(reinterpret_cast<const uint8_t*>(bad.data()), bad.size(), 100).error,
              ImageError::kBadSlot);
}

TEST(SlotWords, ArcCentreOverTwoWords)
{
    // 3e9 and -5e12 do not fit one 32-bit word; the tolerance of 0.5 allows for rounding to a
    // whole unit.
    for (double v : {0.0, 1.5, -2.5, 3e9, -5e12, 2147483647.4}) {
        int32_t low, high;
        slot_words::split_arc_centre(v, &low, &high);
        EXPECT_NEAR(slot_words::arc_centre(low, high), v, 0.5) << v;
    }
    // The radius uses all 32 bits as an unsigned number, so 4294967295 is stored as -1 and read
    // back as positive.
    EXPECT_EQ(slot_words::radius_word(4294967295.0), -1);
    EXPECT_DOUBLE_EQ(slot_words::arc_radius(-1), 4294967295.0);
    // Angles are stored in millionths: 12.5 times 1000000.
    EXPECT_EQ(slot_words::angle_word(12.5), 12500000);
    EXPECT_EQ(slot_words::text_slots(6), 3);
    EXPECT_EQ(slot_words::text_slots(7), 4);
}

}  // namespace
