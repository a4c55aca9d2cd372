// C251 as a user runs it: the panel left with a click beside it, then the
// operation of the stored mode, the right button back to the panel and
// again to end.
#include <gtest/gtest.h>

#include <string>

#include "main/drawlib/primitives/linked_texts.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "plugins/standard/standard_test_support.h"

namespace {

using standard_test::panel_cell;
using standard_test::seen;
using standard_test::PlainAttributesTest;

constexpr double kDimensionTextCommandBesideX = 620, kDimensionTextCommandBesideY = 460;

class DimensionTexts : public PlainAttributesTest {
protected:
    void SetUp() override
    {
        PlainAttributesTest::SetUp();
        z->plot_scale = 1;
        line = xtov_set_line(z, nullptr, 0, 0, 100, 200, 400, 200, 0, 1, 1, 1);
        old1 = text("old1", 150, 150, 5);
        old2 = text("old2", 300, 150, 5);
        xtov_set_dimstring(z, nullptr, 0, 0, line, old1, 0, 0, 0, 0, 0, 7);
        xtov_set_dimstring(z, nullptr, 0, 0, line, old2, 0, 0, 0, 0, 0, 7);
        fresh = text("new", 250, 330, 5);
    }
    int text(const char* s, double px, double py, int kind)
    {
        return xtov_set_text(z, nullptr, 0, 0, s, kind, px, py, 10, 10, 0, 0, 0, 0, 0, 1, 1, 1);
    }
    unsigned link(const std::string& needle) const
    {
        const std::string dump = s.dump();
        const size_t at = dump.find(needle);
        if (at == std::string::npos) return 99999;
        const size_t line_start = dump.rfind('\n', at) == std::string::npos ? 0 : dump.rfind('\n', at) + 1;
        const size_t l = dump.find("link=", line_start);
        return static_cast<unsigned>(std::stoul(dump.substr(l + 5)));
    }
    // Links the text at (tx, ty) to the line through the stored mode.
    void link_by_mode(int mode, double tx, double ty)
    {
        write_settings("editcmds", "[C251]\r\nc251_mode=" + std::to_string(mode) + "\r\n");
        s.click(kDimensionTextCommandBesideX, kDimensionTextCommandBesideY).click(200, 200).click(tx, ty).right_click().right_click();
        run("C251", "editcmds.DLL");
        EXPECT_EQ(list_problem(), "");
    }
    int line = -1, old1 = -1, old2 = -1, fresh = -1;
};

TEST_F(DimensionTexts, ASimpleLinkLeavesTheLineOnlyTheNewText)
{
    link_by_mode(5, 252, 328);
    EXPECT_EQ(link("\"old1\""), 0u) << s.dump();
    EXPECT_EQ(link("\"old2\""), 0u);
    EXPECT_EQ(link("\"300\""), 1u) << s.dump();  // the picked text now shows the length
    EXPECT_EQ(link("(100,200)-(400,200)"), 1u);
    EXPECT_EQ(link("\"new\""), 99999u);
    EXPECT_EQ(setting("editcmds", "C251", "c251_mode", -1), 5);
}

TEST_F(DimensionTexts, ACompoundLinkJoinsTheLinesGroup)
{
    link_by_mode(2, 252, 328);
    EXPECT_EQ(link("\"old1\""), 7u) << s.dump();
    EXPECT_EQ(link("\"old2\""), 7u);
    EXPECT_EQ(link("\"300\""), 7u);
    EXPECT_EQ(link("(100,200)-(400,200)"), 7u);
}

TEST_F(DimensionTexts, ADoubleByteTextIsNotLinked)
{
    const int kanji = text("\x82\x50", 250, 420, 6);  // １
    ASSERT_GE(kanji, 0);
    const std::string before = s.dump();
    write_settings("editcmds", "[C251]\r\nc251_mode=2\r\n");
    s.click(kDimensionTextCommandBesideX, kDimensionTextCommandBesideY).click(200, 200).click(252, 418).right_click().right_click().right_click();
    run("C251", "editcmds.DLL");
    EXPECT_EQ(s.dump(), before);
    EXPECT_EQ(seen().notices, 1);
}

TEST_F(DimensionTexts, ChangingTheFormatRewritesOnlyLinkedTexts)
{
    x->TAGMD = 1;  // area selection
    write_settings("editcmds", "[C251]\r\nc251_mode=3\r\nmarume=1\r\nketa=1\r\nkanma=1\r\n");
    z->slot_array[5][line] = 1334;  // the line grows to 1234 units
    s.click(kDimensionTextCommandBesideX, kDimensionTextCommandBesideY).click(5, 5).click(630, 470).right_click().right_click();
    run("C251", "editcmds.DLL");
    EXPECT_EQ(list_problem(), "");
    const std::string dump = s.dump();
    // Format word: one decimal, comma, rounding.
    EXPECT_NE(dump.find("format=259 \"1,234.0\""), std::string::npos) << dump;
    EXPECT_EQ(dump.find("\"old1\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"new\""), std::string::npos) << dump;  // not linked: untouched
    EXPECT_EQ(link("\"new\""), 0u);
}

TEST_F(DimensionTexts, TheTextSizeButtonOpensTheTextPanelWithItsMemories)
{
    // The text panel opens where the command's panel was (2, 2), 13 rows:
    // vertical on row 8 ("縦" on columns 10-11), memories on row 12.
    const auto size_button = panel_cell(13, 18, 4);
    const auto vertical = panel_cell(13, 10.5, 8, 2, 2);
    const auto memory3 = panel_cell(13, 2 + 2 * 3 + 0.5, 12, 2, 2);
    s.click(size_button.x, size_button.y)
        .click(vertical.x, vertical.y)
        .click(memory3.x, memory3.y)
        .right_click(kDimensionTextCommandBesideX, kDimensionTextCommandBesideY)  // leaves the text panel
        .right_click(10, 10);             // and the command
    run("C251", "editcmds.DLL");
    // Memory 0 kept the turned text; memory 3 was never stored: defaults.
    EXPECT_EQ(setting("editcmds", "C251-real-0", "tateyoko", -1), 1);
    EXPECT_EQ(setting("editcmds", "C251-real-0", "areal", -1), 270);
    EXPECT_EQ(setting("editcmds", "C251-real-0", "kiroku_number", -1), 3);
    EXPECT_EQ(setting("editcmds", "C251-real-3", "tateyoko", -1), 0);
    EXPECT_EQ(setting("editcmds", "C251-real-3", "hreal", -1), 100);
    EXPECT_EQ(setting("editcmds", "C251-real-3", "kiroku_number", -1), 3);
    EXPECT_EQ(setting("editcmds", "C251", "kiroku_number", -1), 3);
    EXPECT_EQ(list_problem(), "");
}

}  // namespace
