/*
 * Runs the same copy and paste checks twice, once with a GUI application present and once with the
 * in-process clipboard forced, so both are held to the same behaviour.
 */
#include "platform/gfx/clipboard.h"

#include <gtest/gtest.h>

#include "platform/gfx/gui_application.h"
#include "platform/gfx/image_dc.h"

namespace {

void round_trip()
{
    platform::ClipboardContent c;
    c.has_private = true;
    c.private_mime = platform::kDrawingClipboardMime;
    // The length is given because the block starts with a zero byte; read as a C string it would
    // be empty.
    c.private_bytes = std::string("\0\x01\xFF\x80", 4);
    c.has_text = true;
    c.text_cp932 = "\x95\x5C\tA\r\n";  // 表 TAB A
    platform::ImageDC picture(4, 3);
    c.picture = &picture;
    ASSERT_TRUE(platform::clipboard_set(c));
    std::string bytes, text;
    ASSERT_TRUE(platform::clipboard_get(platform::kDrawingClipboardMime, bytes));
    EXPECT_EQ(bytes, c.private_bytes);
    ASSERT_TRUE(platform::clipboard_get_text(text));
    EXPECT_EQ(text, c.text_cp932);
    EXPECT_FALSE(platform::clipboard_get("application/x-none", bytes));
    // A new content replaces all of the old.
    platform::ClipboardContent only_text;
    only_text.has_text = true;
    only_text.text_cp932 = "x";
    ASSERT_TRUE(platform::clipboard_set(only_text));
    EXPECT_FALSE(platform::clipboard_get(platform::kDrawingClipboardMime, bytes));
}

TEST(Clipboard, SystemClipboardKeepsBlocksAndConvertsText)
{
    platform::ensure_gui_application();
    round_trip();
}

TEST(Clipboard, InProcessStandIn)
{
    platform::clipboard_use_in_process(true);
    round_trip();
    // The switch is process-wide and would otherwise stay on for tests that run later.
    platform::clipboard_use_in_process(false);
}

}  // namespace
