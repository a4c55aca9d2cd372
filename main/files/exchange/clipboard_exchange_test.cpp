// The clipboard exchange: the private block round trip, refusing crafted
// blocks, the plain text in rows and columns, and pasting into a drawing
// of another scale.
#include "main/files/exchange/clipboard_exchange.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "main/drawlib/store/drawlib_test_support.h"
#include "main/drawlib/store/scoped_drawing.h"
#include "main/files/format/codec/le_bytes.h"
#include "platform/gfx/clipboard.h"
#include "platform/gfx/gui_application.h"

namespace {

// A few primitives of every common kind.
void fill(ZumenRecord* z)
{
    drawlib_test::line(z, 0, 0, 1000, 500, 2, 3, 4, 5);
    drawlib_test::arc(z, 300, 300, 100, 0, 90);
    drawlib_test::text(z, "ABC", 100, 200, 20);
    drawlib_test::line(z, -70000, 9, 70000, -9);
}

std::vector<int32_t> words(const ZumenRecord* z, int from, int n)
{
    std::vector<int32_t> out;
    for (int w = 0; w < ZUMEN_SLOT_WORDS; ++w)
        for (int i = from; i < from + n; ++i) out.push_back(z->slot_array[w][i]);
    return out;
}

class Clipboard : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        platform::ensure_gui_application();
        platform::clipboard_use_in_process(GetParam());
    }
    void TearDown() override { platform::clipboard_use_in_process(false); }
};

TEST_P(Clipboard, CopyThenPasteGivesTheSameSlotWords)
{
    ScopedDrawing source;
    fill(source.get());
    source->plot_scale = 0.5;
    const int end = xtov_find_end(source.get(), 0);
    ASSERT_EQ(xtov_cboard_copy(source.get(), 0), 1);

    ScopedDrawing target;
    ASSERT_EQ(xtov_cboard_paste(target.get(), 0), 1);
    EXPECT_EQ(words(target.get(), 0, end + 1), words(source.get(), 0, end + 1));
    EXPECT_EQ(target->slot_array[0][end + 1], SLOT_END);
    EXPECT_EQ(target->plot_scale, 0.5);  // an empty target takes the copy's header

    // The texts went along as plain text.
    std::string text;
    ASSERT_TRUE(platform::clipboard_get_text(text));
    EXPECT_EQ(text, "ABC\r\n");
}

INSTANTIATE_TEST_SUITE_P(SystemAndInProcess, Clipboard, ::testing::Values(false, true));

TEST(ClipboardBlock, TheEndMarkerAloneMakesTheSmallestBlock)
{
    ScopedDrawing d;
    fill(d.get());
    const int end = xtov_find_end(d.get(), 0);
    std::string block;
    ASSERT_TRUE(clipboard_block_make(d.get(), end, block));
    EXPECT_EQ(block.size(), 4124u);
    EXPECT_EQ(clipboard_block_count(reinterpret_cast<const uint8_t*>(block.data()), block.size()), 1);
    EXPECT_FALSE(clipboard_block_make(d.get(), -1, block));
}

TEST(ClipboardBlock, PastingAtAnIndexEndsWithTwoEndMarkers)
{
    ScopedDrawing source, target;
    fill(source.get());
    std::string block;
    ASSERT_TRUE(clipboard_block_make(source.get(), 0, block));
    const int n = clipboard_block_count(reinterpret_cast<const uint8_t*>(block.data()), block.size());
    ASSERT_EQ(n, xtov_find_end(source.get(), 0) + 1);
    const int t = 7000;  // beyond the capacity: the drawing grows
    ASSERT_EQ(clipboard_block_paste(target.get(), t, reinterpret_cast<const uint8_t*>(block.data()),
                                    block.size()),
              1);
    EXPECT_GE(target->max, t + n + 100);
    EXPECT_EQ(target->slot_array[0][t + n - 1], SLOT_END);
    EXPECT_EQ(target->slot_array[0][t + n], SLOT_END);
    EXPECT_EQ(words(target.get(), t, n), words(source.get(), 0, n));
}

TEST(ClipboardBlock, ACountBeyondTheBlockIsRefusedWithoutReadingPastIt)
{
    ScopedDrawing source;
    fill(source.get());
    std::string block;
    ASSERT_TRUE(clipboard_block_make(source.get(), 0, block));
    const double n = le_get_f64(reinterpret_cast<const uint8_t*>(block.data()) + CLIPBOARD_COUNT_DOUBLE * 8);
    struct Crafted {
        double count;
        size_t size;
    };
    const Crafted crafted[] = {
        {n + 1, block.size()},           // one slot more than the block holds
        {1e9, block.size()},             // far more
        {-1, block.size()},
        {0, block.size()},
        {std::nan(""), block.size()},
        {1, 4095},                       // not even a header
    };
    for (const Crafted& c : crafted) {
        // An exact-size heap copy, so that a read past its end is caught.
        std::vector<uint8_t> bytes(block.begin(), block.begin() + static_cast<long>(std::min(c.size, block.size())));
        if (bytes.size() >= CLIPBOARD_HEADER_BYTES) le_put_f64(bytes.data() + CLIPBOARD_COUNT_DOUBLE * 8, c.count);
        ScopedDrawing target;
        drawlib_test::line(target.get(), 1, 2, 3, 4);
        const std::vector<int32_t> before = words(target.get(), 0, 10);
        EXPECT_EQ(clipboard_block_count(bytes.data(), bytes.size()), 0) << c.count;
        EXPECT_EQ(clipboard_block_paste(target.get(), 0, bytes.data(), bytes.size()), 0) << c.count;
        EXPECT_EQ(words(target.get(), 0, 10), before);
    }
}

TEST(ClipboardBlock, PastingIntoADrawingOfAnotherScaleKeepsItsHeaderAndRealSizes)
{
    ScopedDrawing source, target;
    source->plot_scale = 2.0;  // a stored unit is 2 mm
    drawlib_test::line(source.get(), 0, 0, 100, 0);
    std::string block;
    ASSERT_TRUE(clipboard_block_make(source.get(), 0, block));
    target->plot_scale = 1.0;
    drawlib_test::line(target.get(), 5, 5, 6, 6);
    const int at = xtov_find_end(target.get(), 0);
    ASSERT_EQ(clipboard_block_paste(target.get(), at, reinterpret_cast<const uint8_t*>(block.data()),
                                    block.size()),
              1);
    EXPECT_EQ(target->plot_scale, 1.0);
    EXPECT_EQ(target->slot_array[5][at], 200);  // 200 mm long, as it was
    EXPECT_EQ(target->slot_array[5][0], 6);     // the existing line unchanged
}

TEST(ClipboardText, ColumnsAndRows)
{
    ScopedDrawing d;
    // Character width 10: "A" at x = 0 is 10 long.
    drawlib_test::text(d.get(), "A", 0, 100);
    drawlib_test::text(d.get(), "B", 5, 300);
    drawlib_test::text(d.get(), "C", 20, 100);
    d->paste_tab = 1;
    std::string text;
    EXPECT_GT(xtov_cboard_copy_text(d.get(), 0, &text), 0);
    // A and B share column 0, C starts column 1; A and C share a row.
    EXPECT_EQ(text, "A\tC\r\nB\r\n");
    d->paste_tab = 0;
    xtov_cboard_copy_text(d.get(), 0, &text);
    EXPECT_EQ(text, "A\r\nC\r\nB\r\n");

    ScopedDrawing empty;
    drawlib_test::line(empty.get(), 0, 0, 1, 1);
    EXPECT_EQ(xtov_cboard_copy_text(empty.get(), 0, &text), 0);
}

}  // namespace
