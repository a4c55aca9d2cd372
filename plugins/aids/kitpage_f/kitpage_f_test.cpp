// kitpage_f in a host: text sizes (C108) and texts turned into lines
// (C133), and the box check of new sizes on its own.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/drawing_state.h"
#include "main/drawlib/text/stroke_fonts.h"
#include "main/drawlib/text/text_display.h"
#include "platform/files/win_paths.h"
#include "platform/text/cp932.h"
#include "platform/system/test_support.h"
#include "plugins/aids/aids_test_support.h"
#include "plugins/aids/kitpage_f/text_box.h"

namespace {

using aids_test::AidsTest;
using plugin_test::seen;

// The tests click here to leave a panel: the left button goes on to the selection, the right
// button ends the command.
constexpr double kOutsideX = 620, kOutsideY = 470;

// The words of a text's two first slots.
std::vector<int32_t> text_words(const ZumenRecord* z, int i)
{
    // A text takes two slots, i and i + 1. The result holds the seven words of slot i first, then
    // those of i + 1, so word k of the second slot is at 7 + k.
    std::vector<int32_t> w;
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k < 7; ++k) w.push_back(z->slot_array[k][i + s]);
    return w;
}

// The index of the n-th live text of the list (selections move them).
int nth_text(const ZumenRecord* z, int n)
{
    // The low 16 bits of word 0 are the type, and 0xFFFF ends the list. The kind is the upper byte
    // of that type. A type with its top bit set turns negative as int16_t and is passed over.
    for (int i = 0; i <= z->mat && (z->slot_array[0][i] & 0xFFFF) != 0xFFFF; ++i) {
        const int kind = (z->slot_array[0][i] >> 8) & 0xFF;
        const int16_t type = static_cast<int16_t>(z->slot_array[0][i] & 0xFFFF);
        // The countdown stands last in the condition, so n drops only at a live text. With n = 1
        // the first text makes it 0 and the second is returned.
        if (type > 0 && (kind == 5 || kind == 6) && n-- == 0) return i;
    }
    // Fewer than n + 1 texts give -1, which callers must check before they use it as an index.
    return -1;
}

struct Box {
    double x[4], y[4];
};
Box box_of(ZumenRecord* z, int i)
{
    Box b{};
    // The corners keep the order of the call, so two boxes can be compared corner by corner.
    xtov_get_text_4point(z, i, &b.x[0], &b.y[0], &b.x[1], &b.y[1], &b.x[2], &b.y[2], &b.x[3], &b.y[3]);
    return b;
}

class KitpageF : public AidsTest {
protected:
    void SetUp() override
    {
        // The base class goes first, as the line below already works on the host's state.
        AidsTest::SetUp();
        x->TAGMD = 1;  // area selection
    }
    int text_at(const char* s, double tx, double ty, int code, double angle = 0)
    {
        // The width of 20 and the height of 30 are the values that later tests compare the changed
        // texts with.
        const int i = xtov_set_text(z, nullptr, 0, 0, s, 5, tx, ty, 20, 30, 4, angle, 0, 0, 1, 1, 1, 1);
        // The origin code is the low four bits of word 6 in the second slot; the other flags in
        // that word are kept. The index returned is that of the first slot.
        z->slot_array[6][i + 1] = (z->slot_array[6][i + 1] & ~15) | code;
        return i;
    }
    // C108 with the settings, on one area selection around (0, 0)-(800, 600).
    void run_size_change(const std::string& settings)
    {
        write_settings("kitpage_f", "[C108]\r\n" + settings);
        // The clicks are used up in order: the first leaves the panel, the next two are the
        // corners of the area, the first right click ends the selection that change_selections
        // asks for again, and the second ends the panel shown after it.
        s.click(kOutsideX, kOutsideY).click(-100, -100).click(900, 700).right_click(kOutsideX, kOutsideY)
            .right_click(kOutsideX, kOutsideY);
        run("C108", "kitpage_f.DLL");
    }
};

// Every mode word 0 (a key given before these wins: the first one counts).
const char* const kKeepAll = "hmode=0\r\nwmode=0\r\ndmode=0\r\namode=0\r\nsmode=0\r\nomode=0\r\ntmode=0\r\n"
                             "hreal=5\r\nwreal=5\r\n";

// With all mode words 0 fill_from_text takes each quantity from the text and write_values puts it
// back, so the trip through degrees and rounding must give the same integers. The 5 in hreal and
// wreal differs from the texts' 20 and 30 and would show if it were used.
TEST_F(KitpageF, ASizeChangeWithNothingToApplyWritesEachTextBackUnchanged)
{
    const int a = text_at("ABC", 100, 100, 0);
    const int b = text_at("DEFGHIJK", 300, 200, 6, 30);
    // Word 5 of the second slot holds the slant in millionths of a degree.
    z->slot_array[5][b + 1] = 15000000;  // slanted by 15 degrees
    const std::vector<int32_t> wa = text_words(z, a), wb = text_words(z, b);
    const std::string before = s.dump();
    run_size_change(kKeepAll);
    EXPECT_EQ(s.dump(), before);
    EXPECT_EQ(text_words(z, nth_text(z, 0)), wa);
    EXPECT_EQ(text_words(z, nth_text(z, 1)), wb);
}

// Goes through the branch of change_one that moves the origin. Code 5 is column 1 (5 & 3) and row
// 1 ((5 & 12) / 4), half the length and half the height, thus the centre of the box.
TEST_F(KitpageF, AFixedTextTakesTheCentreAsItsOriginWithoutMoving)
{
    for (int code = 0; code <= 10; ++code) {
        SCOPED_TRACE(code);
        clear_drawing();
        // The box is measured before the run, because the index from text_at may no longer be
        // right after a selection.
        const Box before = box_of(z, text_at("ABCD", 400, 300, code, 20));
        run_size_change(std::string("omode=1\r\noreal=5\r\nhudou_sw=1\r\n") + kKeepAll);
        const int i = nth_text(z, 0);
        ASSERT_GE(i, 0);
        EXPECT_EQ(z->slot_array[6][i + 1] & 15, 5);
        const Box after = box_of(z, i);
        for (int k = 0; k < 4; ++k) {
            // The stored origin is a whole number, so a corner may shift by up to one unit.
            EXPECT_NEAR(after.x[k], before.x[k], 1.0) << k;
            EXPECT_NEAR(after.y[k], before.y[k], 1.0) << k;
        }
        // The mean of the four corners is the centre of the box at any angle, here 20 degrees; it
        // must match the origin in words 3 and 4 of the first slot.
        const double cx = (before.x[0] + before.x[1] + before.x[2] + before.x[3]) / 4;
        const double cy = (before.y[0] + before.y[1] + before.y[2] + before.y[3]) / 4;
        EXPECT_NEAR(z->slot_array[3][i], cx, 1.0);
        EXPECT_NEAR(z->slot_array[4][i], cy, 1.0);
    }
}

// Codes 3 and 7 both have column 3, which is none of start, middle or end. The new code is stored,
// but the origin point stays at 400, 300 even with hudou_sw at 1.
TEST_F(KitpageF, NewCodesThreeAndSevenKeepTheOriginPoint)
{
    for (int code : {3, 7}) {
        SCOPED_TRACE(code);
        clear_drawing();
        text_at("ABCD", 400, 300, 5, 20);
        run_size_change("omode=1\r\noreal=" + std::to_string(code) + "\r\nhudou_sw=1\r\n" + kKeepAll);
        const int i = nth_text(z, 0);
        ASSERT_GE(i, 0);
        EXPECT_EQ(z->slot_array[6][i + 1] & 15, code);
        EXPECT_EQ(z->slot_array[3][i], 400);
        EXPECT_EQ(z->slot_array[4][i], 300);
    }
}

// hudou_sw is 1 but omode is 0, so change_one takes its second path and does not move the origin.
// Since one set serves both texts, code 2 of the first must not carry over to the second, which
// has 8.
TEST_F(KitpageF, TextsOfTheirOwnCodesKeepThemWhenTheSetGivesNone)
{
    text_at("ABC", 100, 100, 2);
    text_at("DEF", 300, 300, 8);
    // hmode=1 stands before the hmode=0 of kKeepAll and so is the one that counts.
    run_size_change(std::string("hudou_sw=1\r\nhmode=1\r\nhreal=40\r\n") + kKeepAll);
    const int a = nth_text(z, 0), b = nth_text(z, 1);
    ASSERT_GE(b, 0);
    const int32_t ax = 100, by = 300;
    EXPECT_EQ(z->slot_array[6][a + 1] & 15, 2);
    EXPECT_EQ(z->slot_array[6][b + 1] & 15, 8);
    EXPECT_EQ(z->slot_array[3][a], ax);
    EXPECT_EQ(z->slot_array[4][b], by);
    // The new height did apply to both.
    EXPECT_EQ(z->slot_array[2][a + 1], z->slot_array[2][b + 1]);
    // The height is compared with the other text and with the old 30, not with the 40 of the
    // settings.
    EXPECT_NE(z->slot_array[2][a + 1], 30);
}

// The origin is 2147483647 - 2147480000 = 3647 units from the end of the range, too few for six
// characters of the large width. All 14 words must be as before, so a refused size may leave no
// part of itself behind.
TEST_F(KitpageF, ASizeThatWouldLeaveTheCoordinateRangeLeavesTheTextAsItWas)
{
    const int at = text_at("ABCDEF", 400, 300, 0);
    z->slot_array[3][at] = 2147480000;
    const std::vector<int32_t> before = text_words(z, at);
    x->TAGMD = 0;  // picked
    write_settings("kitpage_f", std::string("[C108]\r\nwmode=1\r\nwreal=100000\r\n") + kKeepAll);
    // The pick is 10 units to the right of the origin, on the text itself; with TAGMD at 0 one
    // click selects it.
    s.click(kOutsideX, kOutsideY).click(2147480010, 300).right_click(kOutsideX, kOutsideY).right_click(kOutsideX,
                                                                                                         kOutsideY);
    run("C108", "kitpage_f.DLL");
    ASSERT_GE(nth_text(z, 0), 0);
    EXPECT_EQ(text_words(z, nth_text(z, 0)), before);
    // The same pick with a width that fits does change it.
    write_settings("kitpage_f", std::string("[C108]\r\nwmode=1\r\nwreal=10\r\n") + kKeepAll);
    s.click(kOutsideX, kOutsideY).click(2147480010, 300).right_click(kOutsideX, kOutsideY).right_click(kOutsideX,
                                                                                                         kOutsideY);
    run("C108", "kitpage_f.DLL");
    ASSERT_GE(nth_text(z, 0), 0);
    // Word 1 of the second slot is the width. This second run shows that the pick does reach the
    // text, so the first result came from the range check.
    EXPECT_NE(z->slot_array[1][nth_text(z, 0) + 1], 20);
}

TEST(TextBox, TheBoxMustStayInsideTheCoordinateRange)
{
    kitpage_f::TextShape t;
    // The length is (100 + 10) x 5 - 10 = 540, as no spacing follows the last character.
    t.width = 100, t.height = 100, t.spacing = 10, t.characters = 5;
    t.x = 1000, t.y = 1000;
    EXPECT_TRUE(kitpage_f::text_box_fits(t));
    t.x = 2147483200;  // 540 long: past the end
    EXPECT_FALSE(kitpage_f::text_box_fits(t));
    // Column 2 puts the whole length before the origin, so the box runs from 2147482660 to
    // 2147483200.
    t.origin_code = 2;  // the end at the origin: the box lies before it
    EXPECT_TRUE(kitpage_f::text_box_fits(t));
    t.x = 0, t.origin_code = 0;
    // 3000000020 no longer fits 32 bits, so this also needs the length to be worked out in 64.
    t.width = 1000000000, t.characters = 3;  // 3e9 long
    EXPECT_FALSE(kitpage_f::text_box_fits(t));
    // At 90 degrees the length runs towards smaller y: -2147483600 - 540 is below the limit. At
    // 270 degrees it runs the other way and ends at -2147483060.
    t.width = 100, t.characters = 5, t.y = -2147483600, t.angle = 90;  // turned across the edge
    EXPECT_FALSE(kitpage_f::text_box_fits(t));
    t.angle = 270;
    EXPECT_TRUE(kitpage_f::text_box_fits(t));
}

// ---- C133 ----

class TextsToLines : public KitpageF {
protected:
    void SetUp() override
    {
        KitpageF::SetUp();
        const std::string folder = std::string(QV_BINARY_DIR) + "/bin/STD_SYS/";
        // Without the three font files the tests are skipped. GTEST_SKIP leaves SetUp at once, so
        // fonts is then never opened and font_store is not set here.
        if (platform::test::read_text(folder + "ROMANS.ank").empty() ||
            platform::test::read_text(folder + "JAPANESE.ANK").empty() ||
            platform::test::read_text(folder + "JAPANESE.FNT").empty())
            GTEST_SKIP() << "no stroke fonts built";
        fonts = tovfont_open();
        tovfont_load_ank(fonts, platform::to_stored_path(folder).c_str());
        tovfont_load_kanji(fonts, platform::to_stored_path(folder).c_str());
        // The fonts are loaded before the lock, whose result is the store the drawing reads from.
        z->font_store = tovfont_lock(fonts);
    }
    void TearDown() override
    {
        // TearDown also runs after a skip, and font_store tells whether there is a handle to
        // close. The drawing gives up its pointer before the store is unlocked and closed.
        if (z->font_store != nullptr) {
            z->font_store = nullptr;
            tovfont_unlock(fonts);
            tovfont_close(fonts);
        }
        KitpageF::TearDown();
    }
    TovFontHandle fonts{};
};

TEST_F(TextsToLines, OnlyStrokeFontTextsTurnIntoLinesUnlessAllAreAsked)
{
    for (int all : {0, 1}) {
        SCOPED_TRACE(all);
        clear_drawing();
        // A text's font number is its colour byte: font 1 a stroke font,
        // font 2 a face of the window system.
        std::strcpy(z->ank_font_name[1], "ROMANS.ank");
        std::strcpy(z->ank_font_name[2], "Arial");
        // The names alone change nothing; this call makes the host load the fonts named in the
        // tables.
        xtov_function(z, "SetFontType", 0, nullptr);
        ASSERT_NE(z->ank_font_data[1], nullptr);
        // Copies of both name tables, to prove after the run that convert_one put back each name
        // it replaced for a while.
        char before_ank[16][32], before_kanji[16][32];
        std::memcpy(before_ank, z->ank_font_name, sizeof before_ank);
        std::memcpy(before_kanji, z->kanji_font_name, sizeof before_kanji);
        text_at("AB", 100, 100, 0);
        const int other = text_at("CD", 300, 100, 0);
        z->slot_array[2][other] = (z->slot_array[2][other] & ~0xFF00) | (2 << 8);  // font 2
        write_settings("kitpage_f", "[C133]\r\nch_target=" + std::to_string(all) + "\r\n");
        s.click(kOutsideX, kOutsideY).click(-100, -100).click(900, 700).right_click(kOutsideX, kOutsideY)
            .right_click(kOutsideX, kOutsideY);
        seen().panel_polls.clear();
        run("C133", "kitpage_f.DLL");
        const std::string dump = s.dump();
        // One poll for the panel left with the left button and one for the panel ended with the
        // right.
        EXPECT_EQ(seen().panel_polls.size(), 2u);
        EXPECT_EQ(dump.find("\"AB\""), std::string::npos) << dump;
        // The text in font 2 stays a text for choice 0 and is gone for choice 1, while the text in
        // font 1 turns into lines both times.
        EXPECT_EQ(dump.find("\"CD\"") != std::string::npos, all == 0) << dump;
        EXPECT_NE(dump.find("line "), std::string::npos) << dump;
        EXPECT_EQ(std::memcmp(before_ank, z->ank_font_name, sizeof before_ank), 0);
        EXPECT_EQ(std::memcmp(before_kanji, z->kanji_font_name, sizeof before_kanji), 0);
        EXPECT_EQ(setting("kitpage_f", "C133", "ch_target", -1), all);
        // The panel's two choices and the selection's prompt for the choice.
        const std::string& panel = seen().panel_polls.front().controls;
        EXPECT_NE(panel.find(platform::utf8_to_cp932("ＴＯＶ文字だけ線分化")), std::string::npos) << panel;
        EXPECT_NE(panel.find(platform::utf8_to_cp932("全てのﾌｫﾝﾄを線分化")), std::string::npos);
        const std::string asked = platform::utf8_to_cp932(all == 0 ? "線分化できる文字列はＴＯＶフォントの指定のある文字だけです。"
                                                                   : "全てのフォント文字を線分化します。");
        // The title still holds the last prompt, the one select_run was given for this choice.
        EXPECT_EQ(std::string(s.xval()->command_title), asked);
    }
}

}  // namespace
