/*
 * Runs the message line on a 300 x 60 view and mostly compares whole window images, so a stray
 * pixel anywhere fails such a case. The fixture makes the background white and checks for a line
 * height of 24; the expected widths rest on a character width of 12. The cases cover width,
 * erasing, repainting, the prompt, the cut of a long text and the double buffer.
 */
#include "main/shell/surface/message_line.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "main/host/table/xval_fields.h"
#include "main/shell/surface/double_buffer.h"
#include "main/shell/view/shell_test_support.h"
#include "platform/text/cp932.h"

namespace {

using shell_test::pixels_of;

struct MessageLineTest : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(host.ok);
        ASSERT_EQ(host.x()->txm_hdist[0], 24);
        host.window().fill(0xFFFFFF);  // the drawing's background
    }
    // The remembered text outlives a single case, so it is cleared here, while the view still
    // exists, to keep it out of the next one.
    void TearDown() override { message_line_clear(); }
    std::vector<uint32_t> view() { return pixels_of(&host.window()); }
    shell_test::ViewHost host{300, 60};
};

TEST_F(MessageLineTest, TheWidthIsTheByteCountTimesTheCharacterWidth)
{
    EXPECT_EQ(message_line_show("abc"), 36);
    EXPECT_STREQ(message_line_remembered(), "abc");
    // Two bytes for the first character and one for the second: 3 x 12 = 36.
    EXPECT_EQ(message_line_show(platform::utf8_to_cp932("漢a").c_str()), 36);
    EXPECT_EQ(message_line_show(nullptr), 0);
    EXPECT_STREQ(message_line_remembered(), "");
}

TEST_F(MessageLineTest, AShorterTextLeavesNoRemnantOfALongerOne)
{
    host.x()->txm_color[0] = 0x000000;       // black text
    host.x()->txm_back_color[0] = 0x0000FF;  // on red cells when opaque
    for (int mode : {1, 0}) {  // opaque, transparent
        host.x()->txm_back_mode[0] = mode;
        host.window().fill(0xFFFFFF);
        message_line_show("iiii");
        // The short text alone on a white view: showing it after the long one must give the same
        // image.
        const std::vector<uint32_t> expected = view();
        message_line_clear();
        EXPECT_EQ(view(), std::vector<uint32_t>(300 * 60, 0xFFFFFF)) << "mode " << mode;

        message_line_show("WWWWWWWWWWWWWWWWW long message");
        EXPECT_NE(view(), expected);
        message_line_show("iiii");
        EXPECT_EQ(view(), expected) << "mode " << mode;
    }
}

TEST_F(MessageLineTest, ARedrawShowsTheRememberedTextAgain)
{
    message_line_show(platform::utf8_to_cp932("点を指示").c_str());
    const std::vector<uint32_t> shown = view();
    ASSERT_NE(shown, std::vector<uint32_t>(300 * 60, 0xFFFFFF));
    host.window().fill(0xFFFFFF);
    message_line_redraw();
    EXPECT_EQ(view(), shown);

    message_line_clear();
    host.window().fill(0xFFFFFF);
    message_line_redraw();
    EXPECT_EQ(view(), std::vector<uint32_t>(300 * 60, 0xFFFFFF));
}

TEST_F(MessageLineTest, ThePromptSlotShowsThePromptText)
{
    xval_set_text(host.x()->prompt_text, "P1");
    EXPECT_EQ(message_line_show_prompt(), 24);
    EXPECT_STREQ(message_line_remembered(), "P1");
}

TEST_F(MessageLineTest, ALongTextIsCutToWhatCanBeRemembered)
{
    std::string text;
    for (int i = 0; i < 300; ++i) text += platform::utf8_to_cp932("線");  // 600 bytes
    // 511 bytes would fit but would split a character; 255 whole ones take 510, and 510 x 12 =
    // 6120 pixels.
    EXPECT_EQ(message_line_show(text.c_str()), 510 * 12);
    EXPECT_EQ(std::strlen(message_line_remembered()), 510u);  // never half a character
    message_line_clear();
    EXPECT_EQ(view(), std::vector<uint32_t>(300 * 60, 0xFFFFFF));
}

TEST_F(MessageLineTest, TheStripIsFlushedThroughTheDoubleBuffer)
{
    std::vector<std::vector<int>> flushed;
    view_surface().set_listener([&](int l, int t, int r, int b) { flushed.push_back({l, t, r, b}); });
    view_set_double_buffer(1);
    message_line_show("abc");
    EXPECT_NE(view(), std::vector<uint32_t>(300 * 60, 0xFFFFFF));
    ASSERT_FALSE(flushed.empty());
    EXPECT_EQ(flushed.back(), (std::vector<int>{0, 0, 300, 24}));
    // Inside a redraw the strip waits for the redraw's own flush.
    message_line_clear();
    // The clear above has flushed the strip itself; that entry must go before the held-back case.
    flushed.clear();
    double_buffer_begin(0);
    message_line_show("abc");
    EXPECT_TRUE(flushed.empty());
    double_buffer_end();
    // With the buffer off, the flush in TearDown stops before it reaches the listener, whose
    // vector is gone by then.
    view_set_double_buffer(0);
}

}  // namespace
