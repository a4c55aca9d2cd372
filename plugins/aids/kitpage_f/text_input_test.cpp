// C36 and C98 in a host: the host's text panel, then its text writer with
// the typed text placed until the right button.
#include <gtest/gtest.h>

#include <string>

#include "platform/system/edit_box.h"
#include "platform/text/cp932.h"
#include "plugins/aids/aids_test_support.h"

namespace {

using aids_test::AidsTest;

class TextInput : public AidsTest {
protected:
    void SetUp() override
    {
        AidsTest::SetUp();
        platform::set_edit_box_backend(&boxes);
    }
    void TearDown() override
    {
        platform::set_edit_box_backend(nullptr);
        AidsTest::TearDown();
    }
    platform::ScriptedEditBoxes boxes;
};

TEST_F(TextInput, TheTypedTextIsPlacedAtEachClickAndKeptInTheSettings)
{
    const struct {
        const char* command;
        const char* typed;  // UTF-8
        const char* dumped;
    } cases[] = {{"C36", "123", "text "}, {"C98", "漢字", "ktext "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        clear_drawing();
        boxes.queue(platform::utf8_to_cp932(c.typed));
        // The panel left with a click, the text placed twice, the right
        // button (the empty queue then ends the writer), the panel ended.
        s.click(620, 470).click(100, 100).click(150, 100).right_click(0, 0).right_click(620, 470);
        run(c.command, "kitpage_f.DLL");
        const std::string dump = s.dump();
        const std::string quoted = std::string("\"") + c.typed + "\"";
        size_t found = 0;
        for (size_t at = dump.find(quoted); at != std::string::npos; at = dump.find(quoted, at + 1)) ++found;
        EXPECT_EQ(found, 2u) << dump;
        EXPECT_EQ(dump.rfind(c.dumped, 0), 0u) << dump;
        EXPECT_NE(settings("kitpage_f").find("[" + std::string(c.command) + "]"), std::string::npos);
        EXPECT_NE(settings("kitpage_f").find("set_string=" + platform::utf8_to_cp932(c.typed)), std::string::npos)
            << settings("kitpage_f");
    }
}

// With 自動判別 (the kind decided by the text) a text of single-byte
// characters stays as typed, and a text with any double-byte character is
// kept whole in double-byte characters: a text of the drawing is one kind
// or the other.
TEST_F(TextInput, TheKindChosenByTheTextKeepsAsciiOnlyWhenNothingElseIsInIt)
{
    const struct {
        const char* typed;  // UTF-8
        const char* kept;
        const char* dumped;
    } cases[] = {{"Plan A", "Plan A", "text "}, {"Plan 平面図", "Ｐｌａｎ　平面図", "ktext "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        clear_drawing();
        write_settings("kitpage_f", "[C98]\r\nmoji_type=0\r\n");
        boxes.queue(platform::utf8_to_cp932(c.typed));
        s.click(620, 470).click(100, 100).right_click(0, 0).right_click(620, 470);
        run("C98", "kitpage_f.DLL");
        const std::string dump = s.dump();
        EXPECT_NE(dump.find(std::string("\"") + c.kept + "\""), std::string::npos) << dump;
        EXPECT_EQ(dump.rfind(c.dumped, 0), 0u) << dump;
    }
}

// A character without a CP932 form (𠮷 of 𠮷野家, which only the form 吉
// of the code page has) is refused by name as the typing ends: the box
// stays, and the text retyped with 吉 is placed.  Never a "？".
TEST_F(TextInput, ACharacterTheTextCannotHoldIsRefusedByName)
{
    clear_drawing();
    s.install().messages.shown.clear();
    boxes.queue_utf8("平面図𠮷野家");
    boxes.queue_utf8("平面図吉野家");
    s.click(620, 470).click(100, 100).right_click(0, 0).right_click(620, 470);
    run("C98", "kitpage_f.DLL");
    const std::string dump = s.dump();
    EXPECT_NE(dump.find("\"平面図吉野家\""), std::string::npos) << dump;
    EXPECT_EQ(dump.find("？"), std::string::npos) << dump;
    EXPECT_EQ(dump.find("?"), std::string::npos) << dump;
    ASSERT_EQ(s.install().messages.shown.size(), 1u);
    const std::string shown = platform::cp932_to_utf8(s.install().messages.shown[0].text);
    EXPECT_NE(shown.find("「平面図〓野家」の〓（U+20BB7）"), std::string::npos) << shown;
    EXPECT_NE(shown.find("シフトJIS"), std::string::npos) << shown;
    // Every box was one: the refused typing went on in the same box.
    EXPECT_EQ(boxes.remaining(), 0u);
}

}  // namespace
