/*
 * Checks text boxes, font slots and text drawing against small drawings built in memory. The text
 * helper writes one primitive and returns its index, which the box, font and line calls then take.
 * Drawing tests run xtov_gdisp into an ImageDC and probe single pixels or count ink in a region.
 * Tests with stroke fonts hand the store of a Fonts object to the drawing first, since
 * xtov_set_text_font looks names up there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "main/drawlib/display/display_test_support.h"
#include "main/drawlib/primitives/drawing_dump.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/text/stroke_fonts.h"
#include "main/drawlib/text/text_display.h"
#include "platform/text/cp932.h"
#include "platform/files/win_paths.h"

namespace {

using DisplayDrawing = display_test::Drawing;
using display_test::ink;
using display_test::pixels;
using platform::ImageDC;

// Spacing is fixed at 2, and the expected widths below include it.
int text(ZumenRecord* z, const char* s, double x, double y, double w, double h, int color = 2,
         double rotation = 0, double slant = 0, int mode = 0, int vertical = 0)
{
    return xtov_text_set_attr(z, 0, 1, 1, color, 1, x, y, w, h, 2, rotation, slant, mode, s,
                              vertical);
}

// Declared ahead of the drawing in each test, so it is destroyed after the drawing that holds its
// store pointer.
struct Fonts {
    TovFontHandle h = tovfont_open();
    StrokeFontStore* store;
    Fonts()
    {
        const std::string folder = platform::to_stored_path(display_test::drawlib_testdata() + "fonts/");
        tovfont_load_ank(h, folder.c_str());
        tovfont_load_kanji(h, folder.c_str());
        // Locked only once both kinds of font are loaded; the destructor unlocks before it closes
        // the handle.
        store = tovfont_lock(h);
    }
    ~Fonts()
    {
        tovfont_unlock(h);
        tovfont_close(h);
    }
};

TEST(TextBoxTest, BoxRuleExamples)
{
    double b[8];
    // The length is 3 * 10 + 2 * 2 = 34; mode 1 centres it on x 100, giving 83 and 117.
    xtov_text_box_from_values(100, 200, 3, 10, 5, 2, 0, 0, 1, b);
    EXPECT_EQ(std::vector<double>(b, b + 8), (std::vector<double>{83, 200, 83, 195, 117, 195, 117, 200}));
    // Mode 9 is 1 + 8: centred, with the top edge on y 200, so the baseline drops to 205.
    xtov_text_box_from_values(100, 200, 3, 10, 5, 2, 0, 0, 9, b);
    EXPECT_EQ(std::vector<double>(b, b + 8), (std::vector<double>{83, 205, 83, 200, 117, 200, 117, 205}));
    double same[8];
    // Horizontal bits 3 and vertical bits 12 select no shift, so both must equal mode 0.
    xtov_text_box_from_values(100, 200, 3, 10, 5, 2, 0, 0, 3, b);
    xtov_text_box_from_values(100, 200, 3, 10, 5, 2, 0, 0, 0, same);
    EXPECT_EQ(std::vector<double>(b, b + 8), std::vector<double>(same, same + 8));
    xtov_text_box_from_values(100, 200, 3, 10, 5, 2, 0, 0, 12, b);
    EXPECT_EQ(std::vector<double>(b, b + 8), std::vector<double>(same, same + 8));
    // A slant moves only the top corners.
    xtov_text_box_from_values(100, 200, 3, 10, 5, 2, 0, 30, 0, b);
    EXPECT_DOUBLE_EQ(b[0], 100);
    EXPECT_NEAR(b[2], 100 + 5 * std::tan(30 * 3.141592653589793 / 180), 1e-9);
    EXPECT_DOUBLE_EQ(b[6], 134);
    // Turned by 90 degrees the text runs upwards (y decreasing).
    xtov_text_box_from_values(0, 0, 1, 10, 5, 0, 90, 0, 0, b);
    EXPECT_NEAR(b[6], 0, 1e-9);
    EXPECT_NEAR(b[7], -10, 1e-9);
}

TEST(TextBoxTest, RoughAndExactBoxes)
{
    Fonts fonts;
    DisplayDrawing d;
    const int i = text(d.z, "ABC", 100, 100, 10, 20);
    d.z->ank_res[2] = 1;  // a face with natural width
    double b[8];
    EXPECT_EQ(xtov_text_box_rough(d.z, i, b, 0), 0);
    // The estimate comes from the height, not the stored width of 10: 3 characters * 20 * 0.3 = 18
    // in mode 0, and 3 * 20 = 60 in mode 1.
    EXPECT_DOUBLE_EQ(b[6] - b[0], 3 * 20 * 0.3);
    EXPECT_EQ(xtov_text_box_rough(d.z, i, b, 1), 0);
    EXPECT_DOUBLE_EQ(b[6] - b[0], 60);
    // The exact box measures the face: wider than zero, one cell.
    EXPECT_EQ(xtov_text_box(d.z, i, b, nullptr), 1);
    // Loose bounds, because the measured width depends on the face in use.
    EXPECT_GT(b[6] - b[0], 10);
    EXPECT_LT(b[6] - b[0], 60);
    // A stroke font uses the stored sizes.
    d.z->font_store = fonts.store;
    EXPECT_EQ(xtov_set_text_font(d.z, 2, "TINY.ank"), 1);
    EXPECT_EQ(d.z->ank_font_kind[2], 1);
    // The natural-width flag is still set, yet a stroke font makes the rough box exact: 30 for the
    // characters and 4 for two gaps.
    EXPECT_EQ(xtov_text_box_rough(d.z, i, b, 0), 1);
    EXPECT_DOUBLE_EQ(b[6] - b[0], 3 * 10 + 2 * 2);
    double q[8];
    xtov_get_text_4point(d.z, i, &q[0], &q[1], &q[2], &q[3], &q[4], &q[5], &q[6], &q[7]);
    EXPECT_DOUBLE_EQ(q[6] - q[0], 34);
}

TEST(TextFontsTest, SlotsAndBinding)
{
    Fonts fonts;
    DisplayDrawing d;
    d.z->font_store = fonts.store;
    EXPECT_EQ(xtov_set_text_font(d.z, 16, "X"), 0);
    EXPECT_EQ(xtov_set_text_font(d.z, -1, "X"), 0);
    char name[32];
    EXPECT_EQ(xtov_get_text_font(d.z, 16, name), 0);
    EXPECT_EQ(xtov_set_text_font(d.z, 4, "tiny.Fnt"), 1);  // the kind looks for ".FNT" or ".fnt"
    EXPECT_EQ(d.z->kanji_font_kind[4], 0);
    EXPECT_EQ(xtov_set_text_font(d.z, 4, "Tiny.fnt"), 1);  // the store by name, any case
    EXPECT_EQ(d.z->kanji_font_kind[4], 2);
    // The kind covers both fonts of the slot, but a kanji file binds only the kanji data, so the
    // ANK data stays null.
    EXPECT_EQ(d.z->ank_font_kind[4], 2);
    EXPECT_NE(d.z->kanji_font_data[4], nullptr);
    EXPECT_EQ(d.z->ank_font_data[4], nullptr);
    EXPECT_EQ(xtov_get_text_font(d.z, 4, name), 1);
    EXPECT_STREQ(name, "Tiny.fnt");
    // Names of 32 bytes or more are cut to 31.
    EXPECT_EQ(xtov_set_text_font(d.z, 5, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"), 1);
    // 31 bytes and the closing zero fill a name field of 32.
    EXPECT_EQ(std::strlen(d.z->ank_font_name[5]), 31u);
    const int t = text(d.z, "x", 0, 0, 5, 5, 4);
    EXPECT_EQ(xtov_get_font(d.z, t, name), 1);
    EXPECT_STREQ(name, "Tiny.fnt");
    // The slot after the head belongs to the same text but is not a text itself.
    EXPECT_EQ(xtov_get_font(d.z, t + 1, name), 0);
}

TEST(TextDrawingTest, StrokeFontsDrawTheirStrokes)
{
    Fonts fonts;
    DisplayDrawing d;
    d.z->font_store = fonts.store;
    xtov_set_text_font(d.z, 2, "TINY.ank");
    // "I" is a vertical stroke through the middle of a 40 x 100 cell.
    text(d.z, "I", 100, 200, 40, 100);
    ImageDC dc(400, 300);
    xtov_gdisp(d.z, &dc, 0, 13, 0);
    // The cell runs from x 100 to 140 and from y 100 to 200, so the stroke stands at x 120.
    EXPECT_EQ(dc.get_pixel(120, 150), 0x0000FFu);
    EXPECT_EQ(dc.get_pixel(120, 101), 0x0000FFu);
    EXPECT_EQ(ink(dc, 0, 0, 115, 300), 0);
    EXPECT_EQ(ink(dc, 126, 0, 400, 300), 0);
}

TEST(TextDrawingTest, MissingGlyphsFallBackToFaces)
{
    Fonts fonts;
    DisplayDrawing d;
    d.z->font_store = fonts.store;
    xtov_set_text_font(d.z, 2, "TINY.ank");
    text(d.z, "IW", 100, 200, 40, 100);  // no "W" in the font
    ImageDC dc(400, 300);
    xtov_gdisp(d.z, &dc, 0, 13, 0);
    // The second cell starts at 100 + 40 + 2 = 142, so this ink can only come from the missing
    // "W".
    EXPECT_GT(ink(dc, 142, 100, 184, 201), 50);
}

TEST(TextDrawingTest, WithoutGlyphDataTextsAreCells)
{
    DisplayDrawing d;
    // The name is written straight into the slot and then bound without a font store, so no glyph
    // data is found.
    std::strcpy(d.z->ank_font_name[2], "NONE.ank");
    xtov_bind_text_fonts(d.z);
    text(d.z, "AB", 100, 200, 40, 100);
    ImageDC dc(400, 300);
    xtov_gdisp(d.z, &dc, 0, 13, 0);
    // One cross per character: the diagonals of the first cell meet at its centre.
    EXPECT_EQ(dc.get_pixel(120, 150), 0x0000FFu);
    EXPECT_EQ(dc.get_pixel(100, 200), 0x0000FFu);
    // Halfway up the cell both diagonals are at x 120, so white near the left edge shows that no
    // outline is drawn.
    EXPECT_EQ(dc.get_pixel(102, 150), 0xFFFFFFu);
}

TEST(TextDrawingTest, TinyTextsAreABaseline)
{
    DisplayDrawing d;
    text(d.z, "ABC", 100, 200, 10, 2);
    // The mark is switched on, but the baseline path returns before reaching it, so nothing may
    // appear above the line.
    d.z->text_orgin_disp_sw = 1;
    ImageDC dc(400, 300);
    xtov_gdisp(d.z, &dc, 0, 13, 0);
    EXPECT_EQ(dc.get_pixel(110, 200), 0x0000FFu);
    EXPECT_EQ(ink(dc, 0, 0, 400, 199), 0);
}

TEST(TextDrawingTest, FaceTextsOpaqueAndTransparent)
{
    for (int opaque : {0, 1}) {
        DisplayDrawing d;
        d.z->ank_back[2] = opaque;
        d.z->back_color = 0x00FF00;
        // Two cells and one gap take 2 * 30 + 2 = 62 pixels, which the scan from 100 to 169
        // covers.
        text(d.z, "HH", 100, 200, 30, 60);
        ImageDC dc(400, 300);
        xtov_gdisp(d.z, &dc, 0, 13, 0);
        int red = 0, green = 0;
        for (int y = 140; y <= 200; ++y)
            for (int x = 100; x < 170; ++x) {
                red += dc.get_pixel(x, y) == 0x0000FF;
                green += dc.get_pixel(x, y) == 0x00FF00;
            }
        EXPECT_GT(red, 100) << opaque;
        if (opaque)
            EXPECT_GT(green, 100);
        else
            EXPECT_EQ(green, 0);
    }
}

TEST(TextDrawingTest, VerticalStrokeTextsTurnTheirGlyphs)
{
    Fonts fonts;
    DisplayDrawing d;
    d.z->font_store = fonts.store;
    xtov_set_text_font(d.z, 2, "TINY.ank");
    text(d.z, "I", 100, 200, 40, 100, 2, 0, 0, 0, 1);
    ImageDC dc(400, 300);
    xtov_gdisp(d.z, &dc, 0, 13, 0);
    // The vertical stroke lies down: a horizontal line.
    const auto lying = ink(dc, 0, 0, 400, 300);
    EXPECT_GT(lying, 30);
    int rows = 0;
    // Counts the rows with ink; a lying stroke may touch two at most.
    for (int y = 0; y < 300; ++y) rows += ink(dc, 0, y, 400, y + 1) > 0;
    EXPECT_LE(rows, 2);
}

TEST(TextDrawingTest, StrokeTextsBecomeLines)
{
    Fonts fonts;
    DisplayDrawing d;
    d.z->font_store = fonts.store;
    xtov_set_text_font(d.z, 2, "TINY.ank");
    const int t = text(d.z, "AI", 100, 200, 40, 100);
    // A null device context writes the line primitives without drawing them.
    EXPECT_EQ(xtov_make_text_line(d.z, nullptr, t, -1, 13), 1);
    const std::string dump = drawing_dump(d.z);
    int lines = 0;
    for (std::size_t p = 0; (p = dump.find("line", p)) != std::string::npos; ++p) ++lines;
    EXPECT_EQ(lines, 3);  // two strokes of "A", one of "I"
    // A face text has no strokes.
    const int f = text(d.z, "AI", 100, 200, 40, 100, 3);
    EXPECT_EQ(xtov_make_text_line(d.z, nullptr, f, -1, 13), 0);
}

}  // namespace
