/*
 * Builds small drawings in memory, displays them on an image device context and checks the result
 * by single pixels, by ink counts in a rectangle or by comparing whole images. The helpers at the
 * top store lines, squares, arcs and texts without drawing them, and the tests then run the whole
 * display, the display of one primitive or the text origin overlay. Several tests also check that
 * settings changed during a display, such as pen widths and layer switches, come back afterwards.
 * Expected pixels follow from the coordinates given, at one pixel a unit unless a test sets
 * another window.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "main/drawlib/display/display_test_support.h"
#include "main/drawlib/primitives/drawing_dump.h"
#include "main/drawlib/display/line_drawing.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/text/stroke_fonts.h"
#include "main/drawlib/text/text_display.h"
#include "platform/text/cp932.h"
#include "platform/files/win_paths.h"

namespace {

using display_test::Drawing;
using display_test::ink;
using display_test::pixels;
using platform::ImageDC;

constexpr platform::ColorRef kDisplayWhite = 0xFFFFFF;
// The low byte of a colour value is red and the high one of the three is blue, so 0x0000FF is red.
constexpr platform::ColorRef kRed = 0x0000FF;   // colour 2
constexpr platform::ColorRef kBlue = 0xFF0000;  // colour 1

int display_line(ZumenRecord* z, double x1, double y1, double x2, double y2, int color = 2, int style = 1,
         int layer = 1, int group = 1)
{
    // The null device context means the line is stored without being drawn at once. The returned
    // index lets a test reach the primitive's words later.
    return xtov_line_set_d(z, nullptr, 0, layer, group, color, style, x1, y1, x2, y2, 0);
}

void display_square(ZumenRecord* z, double x, double y, double size, int layer, int group = 1, int color = 2)
{
    // The four sides run round in one direction and share their end points, so they close an area
    // that a layer fill can use.
    display_line(z, x, y, x + size, y, color, 1, layer, group);
    display_line(z, x + size, y, x + size, y + size, color, 1, layer, group);
    display_line(z, x + size, y + size, x, y + size, color, 1, layer, group);
    display_line(z, x, y + size, x, y, color, 1, layer, group);
}

int display_arc(ZumenRecord* z, int layer, int group, int color, int style, double cx, double cy, double r,
        double start, double end)
{
    // The index is obtained first and the arc is then written into it.
    const int i = xtov_yoyaku(z, 0, 2);
    xtov_arc_write(z, i, layer, group, color, style, cx, cy, r, start, end);
    return i;
}

int display_text(ZumenRecord* z, const char* s, double x, double y, double w, double h, int color = 2,
         int layer = 1, int group = 1)
{
    return xtov_text_set_attr(z, 0, layer, group, color, 1, x, y, w, h, 0, 0, 0, 0, s, 0);
}

// Opens the stroke fonts for a test. A drawing linked to it holds a plain pointer to its store, so
// the fixture must be declared before the drawings that use it and outlive them.
struct FixtureFonts {
    TovFontHandle h = tovfont_open();
    StrokeFontStore* store = nullptr;
    FixtureFonts()
    {
        const std::string folder = platform::to_stored_path(display_test::drawlib_testdata() + "fonts/");
        tovfont_load_ank(h, folder.c_str());
        tovfont_load_kanji(h, folder.c_str());
        store = tovfont_lock(h);
    }
    ~FixtureFonts()
    {
        // Undoes the constructor in reverse order: the lock is given up before the handle is
        // closed.
        tovfont_unlock(h);
        tovfont_close(h);
    }
    void link(ZumenRecord* z, int slot, const char* ank, const char* kanji)
    {
        z->font_store = store;
        std::strcpy(z->ank_font_name[slot], ank);
        std::strcpy(z->kanji_font_name[slot], kanji);
        // Binding comes last because it works from the store and the names set just above.
        xtov_bind_text_fonts(z);
    }
};

TEST(DisplayTest, RendersLinesCirclesAndFillsAtKnownPixels)
{
    Drawing d;
    display_line(d.z, 50, 100, 350, 100);
    display_arc(d.z, 1, 1, 1, 1, 200, 200, 50, 0, 360);
    display_square(d.z, 10, 10, 30, 3);
    d.z->paint_layer_color[3] = 0x00FF00;
    ImageDC dc(400, 300);
    EXPECT_EQ(xtov_gdisp(d.z, &dc, 0, 13, 1), 1);
    // The line covers x = 50 to 349; both of its outermost pixels are checked.
    for (int x : {50, 120, 349}) EXPECT_EQ(dc.get_pixel(x, 100), kRed) << x;
    EXPECT_EQ(dc.get_pixel(350, 100), kDisplayWhite);  // the end point is left out
    EXPECT_EQ(dc.get_pixel(200, 99), kDisplayWhite);
    // The circle has centre (200,200) and radius 50, so these four pixels are its left, right, top
    // and bottom points, and the centre stays empty.
    EXPECT_EQ(dc.get_pixel(150, 200), kBlue);
    EXPECT_EQ(dc.get_pixel(250, 200), kBlue);
    EXPECT_EQ(dc.get_pixel(200, 150), kBlue);
    EXPECT_EQ(dc.get_pixel(200, 250), kBlue);
    EXPECT_EQ(dc.get_pixel(200, 200), kDisplayWhite);
    EXPECT_EQ(dc.get_pixel(25, 25), 0x00FF00u);  // the layer's fill
    EXPECT_EQ(dc.get_pixel(60, 25), kDisplayWhite);
    // Zoomed in twice as far, the line is where the window puts it.
    ImageDC zoom(400, 300);
    // A window of 200 by 150 units on 400 by 300 pixels doubles everything: the line at y = 100
    // appears at y = 200 and starts at x = 100.
    xtov_make_window_d(d.z, 0, 0, 0, 200, 150, 0, 0, 400, 300);
    xtov_gdisp(d.z, &zoom, 0, 13, 0);
    EXPECT_EQ(zoom.get_pixel(150, 200), kRed);
    EXPECT_EQ(zoom.get_pixel(150, 199), kDisplayWhite);
    EXPECT_EQ(d.z->device_dc, nullptr);  // no device context kept past the display
}

TEST(DisplayTest, ExclusiveOrTwiceRestoresForEveryStyleAndText)
{
    FixtureFonts fonts;
    for (int real_draw : {0, 1}) {
        for (int width : {1, 3}) {
            Drawing d;
            fonts.link(d.z, 3, "TINY.ank", "TINY.fnt");
            d.z->real_draw = real_draw;
            d.z->disp_pen_width = width;
            d.z->text_work_bitmap_limit = 4000;
            for (int style = 0; style <= 8; ++style) {
                display_line(d.z, 10, 10 + 12 * style, 390, 30 + 12 * style, 2, style);
                display_arc(d.z, 1, 1, 4, style, 100 + 20 * style, 200, 15 + style, 30, 300);
            }
            display_arc(d.z, 1, 1, 4, 2, 300, 220, 60, 0, 360);
            display_text(d.z, "AI-.", 20, 280, 12, 16, 3);        // stroke font
            display_text(d.z, "Plan 1", 200, 280, 10, 14, 2);     // face, through a bitmap
            const std::string kanji = platform::utf8_to_cp932("亜一図");
            display_text(d.z, kanji.c_str(), 300, 150, 14, 14, 3);  // stroke font with a face fallback
            ImageDC dc(400, 300);
            // A background with mixed bits, so that the exclusive or is tried on something other
            // than plain white or black.
            dc.fill(0x123456);
            const auto before = pixels(dc);
            EXPECT_EQ(xtov_gdisp(d.z, &dc, 0, 7, 0), 1);
            // Makes sure the first display drew something; otherwise the comparison after the
            // second one would pass on an empty picture.
            EXPECT_NE(pixels(dc), before);
            EXPECT_EQ(xtov_gdisp(d.z, &dc, 0, 7, 0), 1);
            // Holds only if both displays touch the same pixels equally often, so state left by
            // the first, such as a line pattern position, would show up here.
            EXPECT_EQ(pixels(dc), before) << "real_draw " << real_draw << " width " << width;
        }
    }
}

TEST(DisplayTest, LinkLinesLeaveTheDrawingAsItWas)
{
    Drawing d;
    const int a = display_line(d.z, 100, 50, 200, 50);
    const int b = display_line(d.z, 100, 250, 200, 250);
    const int t = display_text(d.z, "X", 300, 150, 10, 10);
    // The link key sits in the upper half of this word. Both lines and the text get key 5, which
    // makes the second line a repeat of the first.
    for (int i : {a, b, t}) d.z->slot_array[2][i] |= 5 << 16;
    const std::string dump = drawing_dump(d.z);
    d.z->link_line_disp_sw = 1;
    d.z->pen_color[7] = 0x00FF00;
    ImageDC dc(400, 300);
    EXPECT_EQ(xtov_gdisp(d.z, &dc, 0, 13, 0), 1);
    EXPECT_EQ(drawing_dump(d.z), dump);
    EXPECT_EQ(d.z->slot_array[2][b] >> 16, 5);
    // One link line from the text's box centre (305, 145) to the first
    // line's midpoint (150, 50); none to the second line.
    EXPECT_GT(ink(dc, 220, 90, 235, 105), 0);
    // On the way from (150,50) to (305,145) the segment is at about y = 97 when x = 227.
    EXPECT_EQ(dc.get_pixel(227, 97), 0x00FF00u);
    int green_below = 0;
    for (int y = 160; y < 300; ++y)
        for (int x = 0; x < 400; ++x) green_below += dc.get_pixel(x, y) == 0x00FF00;
    // A segment to the second line, whose midpoint is (150,250), would have to cross this lower
    // part of the image.
    EXPECT_EQ(green_below, 0);
}

TEST(DisplayTest, DrawLimitStopsTheWalk)
{
    Drawing d;
    for (int k = 0; k < 50; ++k) display_line(d.z, 10, 5 + 5 * k, 300, 5 + 5 * k);
    d.z->draw_limit = 10;
    d.z->limit_frame_sw = 1;
    d.z->limit_frame[0] = 350;
    d.z->limit_frame[1] = 20;
    d.z->limit_frame[2] = 390;
    d.z->limit_frame[3] = 60;
    d.z->pen_color[7] = 0x00FF00;
    ImageDC dc(400, 300);
    EXPECT_EQ(xtov_gdisp(d.z, &dc, 0, 13, 0), 0);
    EXPECT_EQ(d.z->draw_limit, -1);
    int rows = 0;
    for (int k = 0; k < 50; ++k) rows += dc.get_pixel(100, 5 + 5 * k) == kRed;
    // Eleven rather than ten, because the walk stops when the counter exceeds the limit, not when
    // it reaches it.
    EXPECT_EQ(rows, 11);
    // This pixel lies on the upper edge of the frame, which runs from (350,20) to (390,20).
    EXPECT_EQ(dc.get_pixel(370, 20), 0x00FF00u);
}

TEST(DisplayTest, TextsUnderOrOverLines)
{
    FixtureFonts fonts;
    for (int first : {0, 1}) {
        Drawing d;
        fonts.link(d.z, 3, "TINY.ank", "TINY.fnt");
        d.z->text_first_sw = first;
        // "I" is one vertical stroke through the middle of its cell.
        display_text(d.z, "I", 100, 150, 40, 100, 3);
        display_line(d.z, 50, 100, 200, 100, 2);
        ImageDC dc(400, 300);
        xtov_gdisp(d.z, &dc, 0, 13, 0);
        const platform::ColorRef text_color = static_cast<platform::ColorRef>(d.z->pen_color[3]);
        EXPECT_EQ(dc.get_pixel(120, 120), text_color);
        // The stroke at x = 120 crosses the line at y = 100. With texts first the line covers the
        // stroke there; otherwise the stroke covers the line. The pixel at y = 120 is off the line
        // and has the text colour either way.
        EXPECT_EQ(dc.get_pixel(120, 100), first ? kRed : text_color) << first;
    }
}

TEST(DisplayTest, HaloInTheBackgroundColour)
{
    // 13 is one of the two raster operations that allow a halo; 7 is not, so the same settings
    // must then leave the neighbouring row white.
    for (int rop : {13, 7}) {
        Drawing d;
        d.z->back_color = 0x00FF00;
        d.z->white_outline_sw = 1;
        d.z->disp_pen_width = -1;
        d.z->pen_width[2] = 1;
        d.z->pen_width_dot_white[2] = 3;
        display_line(d.z, 50, 100, 350, 100);
        ImageDC dc(400, 300);
        xtov_gdisp(d.z, &dc, 0, rop, 0);
        if (rop == 13) {
            EXPECT_EQ(dc.get_pixel(200, 100), kRed);
            // Halo width 3 under line width 1 leaves one background-coloured row on each side of
            // the red one.
            EXPECT_EQ(dc.get_pixel(200, 99), 0x00FF00u);
            EXPECT_EQ(dc.get_pixel(200, 101), 0x00FF00u);
        } else {
            EXPECT_EQ(dc.get_pixel(200, 99), kDisplayWhite);
        }
        EXPECT_EQ(d.z->pen_width[2], 1);  // the settings come back
        EXPECT_EQ(d.z->disp_pen_width, -1);
    }
}

TEST(DisplayTest, OnePrimitiveWhateverItsLayer)
{
    Drawing d;
    const int i = display_line(d.z, 50, 100, 350, 100, 2, 1, 9);
    d.z->disp_layer[9] = 0;
    ImageDC dc(400, 300);
    xtov_gdisp(d.z, &dc, 0, 13, 0);
    // Layer 9 is switched off, so the whole display draws nothing, while the single display below
    // shows the same line.
    EXPECT_EQ(ink(dc), 0);
    EXPECT_EQ(xtov_gdisp_one(d.z, &dc, i, 13), 1);
    EXPECT_EQ(dc.get_pixel(100, 100), kRed);
    ImageDC hidden(400, 300);
    d.z->pen_width[2] = -1;
    d.z->disp_pen_width = -1;
    // A colour with width -1 draws nothing, yet the call reports 1; 0 is kept for a missing
    // drawing or a bad index.
    EXPECT_EQ(xtov_gdisp_one(d.z, &hidden, i, 13), 1);
    EXPECT_EQ(ink(hidden), 0);
    EXPECT_EQ(d.z->pen_width[2], -1);
    EXPECT_EQ(xtov_gdisp_one(d.z, &hidden, -1, 13), 0);
    EXPECT_EQ(xtov_gdisp_one(nullptr, &hidden, i, 13), 0);
    // Writers with a device context draw at once through the hook.
    drawlib_install_display_hooks();
    ImageDC at_once(400, 300);
    d.z->pen_width[2] = 1;
    xtov_line_set_d(d.z, &at_once, 0, 1, 1, 2, 1, 10, 10, 100, 10, 0);
    EXPECT_EQ(at_once.get_pixel(50, 10), kRed);
}

TEST(DisplayTest, LayerByLayerInDescendingOrder)
{
    Drawing d;
    display_line(d.z, 50, 100, 350, 100, 2, 1, 3);
    display_line(d.z, 200, 50, 200, 150, 1, 1, 7);
    d.z->layer_order_paint = 1;
    d.z->layer_order_up = 0;
    ImageDC dc(400, 300);
    EXPECT_EQ(xtov_gdisp(d.z, &dc, 0, 13, 0), 1);
    // Both lines pass through (200,100), so the pixel there shows which layer was drawn last.
    EXPECT_EQ(dc.get_pixel(200, 100), kRed);  // layer 3 drawn after layer 7
    d.z->layer_order_up = 1;
    // Drawn over the first result on the same image: layer 7 now comes after layer 3 and turns the
    // crossing blue.
    xtov_gdisp(d.z, &dc, 0, 13, 0);
    EXPECT_EQ(dc.get_pixel(200, 100), kBlue);
    EXPECT_EQ(d.z->disp_layer_number, -1);
    EXPECT_EQ(d.z->disp_layer[3], 1);
}

TEST(DisplayTest, PaintColourMinusTwoHidesOnlyWhileFilling)
{
    Drawing d;
    display_line(d.z, 50, 100, 350, 100, 2, 1, 4);
    d.z->paint_layer_color[4] = -2;
    ImageDC plain(400, 300), filled(400, 300);
    xtov_gdisp(d.z, &plain, 0, 13, 0);
    EXPECT_EQ(plain.get_pixel(100, 100), kRed);
    // Bit 0 of the paint mode is on here, and only then does the colour -2 hide the layer's lines.
    xtov_gdisp(d.z, &filled, 0, 13, 1);
    EXPECT_EQ(filled.get_pixel(100, 100), kDisplayWhite);
}

TEST(DisplayTest, ArcsSmallAndWrapping)
{
    Drawing d;
    display_arc(d.z, 1, 1, 2, 1, 200, 150, 100, 350, 10);
    ImageDC dc(400, 300);
    xtov_gdisp(d.z, &dc, 0, 13, 0);
    EXPECT_GT(ink(dc, 295, 140, 301, 160), 0);  // through 0 degrees
    EXPECT_EQ(ink(dc, 95, 100, 106, 200), 0);   // not through 180
    // Ten degrees either way at radius 100 reaches about 17 units up and down, so the arc stays
    // between y = 132 and 168.
    EXPECT_EQ(ink(dc, 0, 0, 400, 120), 0);      // only 20 degrees of it

    // At 0.4 pixels a unit a radius of 1 is 0 pixels, of 3 is 1 pixel.
    Drawing small;
    xtov_make_window_d(small.z, 0, 0, 0, 1000, 750, 0, 0, 400, 300);
    display_arc(small.z, 1, 1, 2, 1, 125, 125, 1, 0, 360);
    display_arc(small.z, 1, 1, 2, 1, 125, 625, 3, 0, 360);
    ImageDC marks(400, 300);
    xtov_gdisp(small.z, &marks, 0, 13, 0);
    EXPECT_EQ(ink(marks, 40, 40, 60, 60), 4);   // a 2 x 2 block at (50, 50)
    EXPECT_EQ(marks.get_pixel(50, 50), kRed);
    EXPECT_EQ(marks.get_pixel(51, 51), kRed);
    EXPECT_EQ(marks.get_pixel(49, 249), kRed);  // a small cross at (50, 250)
    EXPECT_EQ(marks.get_pixel(51, 251), kRed);
    EXPECT_EQ(marks.get_pixel(51, 249), kRed);
    EXPECT_EQ(marks.get_pixel(50, 252), kDisplayWhite);
}

TEST(DisplayTest, ZeroLengthLinesAreThinned)
{
    Drawing d;
    for (int k = 0; k < 101; ++k) display_line(d.z, 10 + 3 * k, 100, 10 + 3 * k, 100);
    ImageDC dc(400, 300);
    xtov_gdisp(d.z, &dc, 0, 13, 0);
    // Of 101 zero-length lines the first hundred are skipped and the last is drawn, at x = 10 + 3
    // * 100 = 310. The skip counter starts from 0 with each run of the passes.
    EXPECT_EQ(ink(dc), 1);
    EXPECT_EQ(dc.get_pixel(310, 100), kRed);
}

TEST(DisplayTest, TextOriginMarksInsideTheDeviceOnly)
{
    Drawing d;
    display_text(d.z, "A", 100, 100, 10, 10);
    display_text(d.z, "B", 401, 100, 10, 10);
    d.z->text_orgin_disp_size = 3;
    d.z->pen_color[7] = 0x00FF00;
    ImageDC dc(420, 300);
    // The overlay does not set up the view itself, so the test prepares it first. Nothing restores
    // device_dc on this path, which is why it is cleared by hand at the end.
    xtov_disp_prepare(d.z, &dc);
    EXPECT_EQ(xtov_draw_text_origin(d.z, &dc, 0, 13), 1);
    EXPECT_EQ(dc.get_pixel(97, 100), 0x00FF00u);
    EXPECT_EQ(dc.get_pixel(100, 100), kDisplayWhite);
    // The mark of "B" would cover x = 398 to 404, partly inside the window, but its reference
    // point at 401 is outside and the whole mark is dropped.
    EXPECT_EQ(ink(dc, 395, 0, 420, 300), 0);
    d.z->device_dc = nullptr;
}

TEST(DisplayTest, PaintMarkerFloodsItsArea)
{
    Drawing d;
    display_square(d.z, 100, 100, 50, 1);
    const int m = display_arc(d.z, 1, 1, 2, 1, 125, 125, 5, 0, 360);
    d.z->slot_array[6][m] = 8;
    d.z->marker_paint = 1;
    ImageDC dc(400, 300);
    EXPECT_EQ(xtov_gdisp(d.z, &dc, 0, 13, 0), 1);
    EXPECT_EQ(d.z->marker_paint, 0);
    EXPECT_EQ(dc.get_pixel(110, 110), 0x808080u);
    // This point is on the marker's own circle, 5 units from its centre (125,125), and shows the
    // fill colour instead of red.
    EXPECT_EQ(dc.get_pixel(125, 120), 0x808080u);  // the marker itself is not drawn
    EXPECT_EQ(dc.get_pixel(200, 200), kDisplayWhite);
}

}  // namespace
