/*
 * Checks that keeping fonts and extents between texts changes neither the drawn pixels nor the
 * measured sizes. The first test draws the same texts without a scope and then twice inside one,
 * and compares the pictures. The second follows font pointers through request and release, and
 * measures on a recording and an image device context.
 */
#include <gtest/gtest.h>

#include "main/drawlib/display/display_test_support.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/text/text_display.h"
#include "main/drawlib/text/text_reuse.h"
#include "platform/gfx/recording_dc.h"
#include "platform/text/cp932.h"

namespace {

using display_test::ink;
using display_test::pixels;

// Face texts of a few sizes, turns, weights and kinds, each drawn on its own
// by the text drawer.
std::vector<std::uint32_t> text_reuse_drawn(display_test::Drawing& d, int rounds)
{
    platform::ImageDC dc(400, 300);
    for (int round = 0; round < rounds; ++round) {
        dc.fill(0xFFFFFF);
        for (int i = 0; i < d.z->mat; ++i) {
            const int kind = (d.z->slot_array[0][i] >> 8) & 0xFF;
            // The low 16 bits being 0xFFFF end the slots; the loop bound mat is only the upper
            // limit. Below, a low half that is negative or zero as a signed number is passed over.
            if ((d.z->slot_array[0][i] & 0xFFFF) == 0xFFFF) break;
            if (static_cast<int16_t>(d.z->slot_array[0][i] & 0xFFFF) > 0 && (kind == KIND_TEXT_SB || kind == KIND_TEXT_DB))
                xtov_draw_text(d.z, &dc, i);
        }
    }
    // Without some ink two blank pictures would compare equal and the test would show nothing.
    EXPECT_GT(ink(dc), 500);
    return pixels(dc);
}

TEST(TextReuseTest, KeptFontsAndExtentsDrawTheSamePixels)
{
    display_test::Drawing d;
    const char* texts[] = {"Room 101", "HHH", "図面", "A-12"};
    for (int i = 0; i < 12; ++i) {
        const std::string cp = platform::utf8_to_cp932(texts[i % 4]);
        // Three columns and four rows of texts: for i = 4 the position is 20 + 1 * 120 = 140 and
        // 40 + 1 * 65 = 105. Every fifth one, from the first, gets 20 where the others get 0.
        xtov_text_set_attr(d.z, 0, 1, 1, 1 + i % 3, 1, 20 + (i % 3) * 120, 40 + (i / 3) * 65, 10 + i % 4 * 3,
                           16 + i % 4 * 4, 1, i % 5 == 0 ? 20 : 0, 0, 0, cp.c_str(), 0);
    }
    d.z->pen_bold[2] = 1;
    // Must be drawn before the scope below begins, since that lasts to the end of the test.
    const auto fresh = text_reuse_drawn(d, 1);
    const TextReuseScope scope;
    // The second round measures and draws with what the first one kept.
    EXPECT_EQ(text_reuse_drawn(d, 2), fresh);
}

TEST(TextReuseTest, FontsAreKeptOnlyInsideAScopeAndExtentsOnlyOnImages)
{
    platform::LogFont a = xtov_logfont_default(), b = a;
    // The two logical fonts differ in height alone, which has to be enough for separate fonts.
    a.height = 20;
    b.height = 21;
    platform::Font* outside = text_reuse_font(a);
    platform::Font* again = text_reuse_font(a);
    // Both fonts are still alive here, so equal pointers could only mean that one was handed out
    // twice.
    EXPECT_NE(outside, again);
    text_reuse_release(outside);
    text_reuse_release(again);
    {
        const TextReuseScope scope;
        platform::Font* first = text_reuse_font(a);
        EXPECT_EQ(text_reuse_font(a), first);
        EXPECT_NE(text_reuse_font(b), first);
        text_reuse_release(first);  // kept: still usable
        EXPECT_EQ(first->log_font().height, 20);
        // A recording device context measures every time.
        platform::RecordingDC recording;
        int cx = -1, cy = -1;
        EXPECT_TRUE(text_reuse_extent(&recording, first, "AB", &cx, &cy));
        platform::ImageDC image(50, 50);
        int ix = -1, iy = -1, jx = -1, jy = -1;
        EXPECT_TRUE(text_reuse_extent(&image, first, "AB", &ix, &iy));
        EXPECT_TRUE(text_reuse_extent(&image, first, "AB", &jx, &jy));
        EXPECT_GT(ix, 0);
        EXPECT_EQ(ix, jx);
        EXPECT_EQ(iy, jy);
    }
    // The null dc is refused before the outputs are touched, so null outputs do no harm here.
    EXPECT_FALSE(text_reuse_extent(nullptr, nullptr, "A", nullptr, nullptr));
}

}  // namespace
