// Plain text put on the clipboard by the host's service.
#include "main/host/services/clipboard_text_service.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/gfx/clipboard.h"

namespace {

// Keeps each test on the in-process clipboard and restores the normal one afterwards.
class ClipboardText : public ::testing::Test {
protected:
    void SetUp() override { platform::clipboard_use_in_process(true); }
    void TearDown() override { platform::clipboard_use_in_process(false); }
};

TEST_F(ClipboardText, PutsTextAndEmptiesOrKeepsTheDrawing)
{
    // Starts with a drawing and no text, so the append call has something to carry over.
    platform::ClipboardContent drawing;
    drawing.has_private = true;
    drawing.private_mime = platform::kDrawingClipboardMime;
    drawing.private_bytes = "block";
    ASSERT_TRUE(platform::clipboard_set(drawing));

    // "12.5" in CP932 with a kanji (面 = 96 CA).
    ASSERT_EQ(host_clipboard_put_text("12.5\x96\xca", 1), 1);
    std::string text, bytes;
    ASSERT_TRUE(platform::clipboard_get_text(text));
    EXPECT_EQ(text, "12.5\x96\xca");
    ASSERT_TRUE(platform::clipboard_get(platform::kDrawingClipboardMime, bytes));
    // The drawing's bytes must come through the append unchanged, next to the new text.
    EXPECT_EQ(bytes, "block");

    // With append 0 the text replaces everything: "3" is readable and the drawing is gone.
    ASSERT_EQ(host_clipboard_put_text("3", 0), 1);
    ASSERT_TRUE(platform::clipboard_get_text(text));
    EXPECT_EQ(text, "3");
    EXPECT_FALSE(platform::clipboard_get(platform::kDrawingClipboardMime, bytes));
}

// Null and empty text are both turned away before the clipboard is set.
TEST_F(ClipboardText, RefusesNothingToPut)
{
    EXPECT_EQ(host_clipboard_put_text(nullptr, 0), 0);
    EXPECT_EQ(host_clipboard_put_text("", 0), 0);
}

}  // namespace
