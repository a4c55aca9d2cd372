/*
 * Checks the text overlay on the masks and on the screen: the area a text fills, the cursor it
 * leaves behind, its survival under redrawn controls and the cutting of long input. Each test
 * opens a three-row panel with begin before it writes, and cells are 12 x 24 pixels.
 */
#include "main/shell/panels/panels_test_support.h"

#include "main/shell/panels/panel_texts.h"

namespace panels_test {
namespace {

using PanelTexts = PanelSession;

// Counts the pixels that are not black, right and bottom edges excluded, so an untouched part of
// mask_black gives 0.
int lit(platform::DeviceContext* dc, int l, int t, int r, int b)
{
    int n = 0;
    for (int yy = t; yy < b; ++yy)
        for (int xx = l; xx < r; ++xx) n += (dc->get_pixel(xx, yy) & 0xFFFFFF) != 0;
    return n;
}

TEST_F(PanelTexts, TextFillsItsCellsAndMovesTheCursor)
{
    begin();
    panel_set_text_cursor(3, 1);
    panel_append_text("ABC", nullptr, 0xFFFFFF, -1);
    EXPECT_EQ(x->panel_text_cursor[0], 6);
    ASSERT_NE(bar->mask_black, nullptr);
    // Only inside (36, 26) - (72, 46) of the text mask.
    EXPECT_GT(lit(bar->mask_black->dc, 36, 26, 72, 46), 0);
    EXPECT_EQ(lit(bar->mask_black->dc, 0, 0, 288, 26), 0);
    EXPECT_EQ(lit(bar->mask_black->dc, 72, 0, 288, 72), 0);
    EXPECT_EQ(lit(bar->mask_black->dc, 0, 46, 288, 72), 0);
    panel_append_text("D", nullptr, -1, 10);
    // The given width counts, not the one letter: 6 + 10.
    EXPECT_EQ(x->panel_text_cursor[0], 16);
}

TEST_F(PanelTexts, TextsSurviveARedrawOfTheControlsUnderThem)
{
    begin();
    int v = 0;
    panel_add_control(1, 0, 23, 15, 98, nullptr, -1, 1, 0, 0, &v, nullptr, nullptr, nullptr, nullptr, 0,
                      -1, 0, 0, 0);
    panel_redraw_all();
    panel_set_text_cursor(3, 1);
    panel_append_text("WWW", nullptr, 0x0000FF, -1);
    panel_redraw_all();
    int red = 0;
    // Screen position of the text: the panel's corner (102, 52) plus the field (36, 26) to (72,
    // 46).
    for (int yy = 52 + 26; yy < 52 + 46; ++yy)
        for (int xx = 102 + 36; xx < 102 + 72; ++xx) red += screen_pixel(xx, yy) == 0x0000FF;
    EXPECT_GT(red, 0);
    // Cleared rows leave the overlay empty; the next copy shows no text.
    panel_clear_text_rows(1, 1);
    panel_refresh_row(-1);
    red = 0;
    for (int yy = 52 + 26; yy < 52 + 46; ++yy)
        for (int xx = 102 + 36; xx < 102 + 72; ++xx) red += screen_pixel(xx, yy) == 0x0000FF;
    EXPECT_EQ(red, 0);
}

TEST_F(PanelTexts, NumbersInShortestFormAndLongTextsCut)
{
    begin();
    panel_set_text_cursor(0, 0);
    // Shortest form with the blank of a positive number: " 1.5", "-0.25".
    panel_append_number(1.5, nullptr, -1, -1);
    EXPECT_EQ(x->panel_text_cursor[0], 4);
    panel_append_number(-0.25, nullptr, -1, -1);
    EXPECT_EQ(x->panel_text_cursor[0], 9);
    panel_append_number(2, "%05.1f", -1, -1);
    // The format gives "002.0", five bytes, so 9 becomes 14.
    EXPECT_EQ(x->panel_text_cursor[0], 14);
    panel_set_text_cursor(0, 0);
    const std::string long_text(3000, 'a');
    panel_append_text(long_text.c_str(), nullptr, -1, -1);
    // The cursor follows the cut text, not the 3000 bytes passed in.
    EXPECT_EQ(x->panel_text_cursor[0], 1023);
}

}  // namespace
}  // namespace panels_test
