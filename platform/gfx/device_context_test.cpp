/*
 * Draws figures, texts and block transfers into small images in memory and checks the result by
 * single pixels, by the bounding box of what was drawn, or by a copy of the whole surface. The
 * expected values assume that a new ImageDC reads as white and draws with a black pen. Objects
 * made for a test are mostly held by a scope guard that puts the previous object back before
 * releasing its own; where a test selects by hand it keeps the same order. The restore tests
 * compare raw surface copies taken before and after, so one changed pixel anywhere fails them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/cp932.h"
#include "platform/gfx/device_context.h"
#include "platform/gfx/gui_application.h"
#include "platform/gfx/image_dc.h"
#include "platform/gfx/image_files.h"

namespace platform {
namespace {

// These are 0x00BBGGRR values, as get_pixel returns them: kRed is 0x0000FF. Surface memory holds
// red as 0xFF0000, so these constants must not be compared with snapshot values.
constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kBlack = 0x000000;
constexpr ColorRef kRed = rgb(255, 0, 0);

// Copies the raw pixels, so later drawing does not change an earlier snapshot. The values are in
// the bitmap's 0x00RRGGBB order and are meant to be compared only with another snapshot.
std::vector<std::uint32_t> snapshot(ImageDC& dc)
{
    const Bitmap& b = dc.surface();
    return std::vector<std::uint32_t>(b.pixels(), b.pixels() + b.width() * b.height());
}

// Every pixel differing from the background, as a bounding box.
struct Box {
    // Starts inside out, so the first pixel found replaces all four edges; right stays -1 when
    // nothing was found. Unlike the boxes passed to the drawing calls, right and bottom are
    // inclusive: a lone pixel at (3, 4) gives 3, 4, 3, 4.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool empty() const { return right < 0; }
};
// Scans the whole surface through get_pixel. A figure drawn in the background colour itself leaves
// no ink here.
Box ink_box(const ImageDC& dc, ColorRef background = kWhite)
{
    Box b;
    for (int y = 0; y < dc.height(); ++y)
        for (int x = 0; x < dc.width(); ++x)
            if (dc.get_pixel(x, y) != background) {
                b.left = std::min(b.left, x);
                b.top = std::min(b.top, y);
                b.right = std::max(b.right, x);
                b.bottom = std::max(b.bottom, y);
            }
    return b;
}

// Selects an object for the length of a scope and owns it from then on. Declare it after its
// device context, so that it is destroyed first; several guards on one context unwind in reverse
// order. A stock object may be passed too, because delete_object ignores it.
class Selected {
public:
    Selected(DeviceContext& dc, GdiObject* o) : dc_(dc), o_(o), old_(dc.select_object(o)) {}
    ~Selected()
    {
        // The old object goes back first, so the context does not hold a pointer to a released
        // one.
        dc_.select_object(old_);
        delete_object(o_);
    }

private:
    DeviceContext& dc_;
    GdiObject* o_;
    GdiObject* old_;
};

TEST(ImageDcTest, LineLeavesOutItsLastPixel)
{
    ImageDC dc(40, 30);
    dc.move_to(10, 10);
    dc.line_to(20, 10);
    for (int x = 10; x < 20; ++x) EXPECT_EQ(dc.get_pixel(x, 10), kBlack) << x;
    EXPECT_EQ(dc.get_pixel(20, 10), kWhite);
    EXPECT_EQ(dc.get_pixel(9, 10), kWhite);
    // The current position is the end point even though its pixel was not drawn; the next line_to
    // starts there and sets it.
    EXPECT_EQ(dc.current_position().x, 20);

    // Diagonal and steep lines too.
    dc.move_to(0, 0);
    dc.line_to(5, 5);
    EXPECT_EQ(dc.get_pixel(4, 4), kBlack);
    EXPECT_EQ(dc.get_pixel(5, 5), kWhite);
    dc.move_to(30, 2);
    dc.line_to(32, 20);
    EXPECT_EQ(dc.get_pixel(30, 2), kBlack);
    EXPECT_EQ(dc.get_pixel(32, 20), kWhite);
}

TEST(ImageDcTest, PolylineSetsEachJointOnce)
{
    ImageDC dc(40, 40);
    dc.set_rop2(ROP2_XORPEN);
    Selected pen(dc, create_pen(PEN_SOLID, 1, kWhite));
    // The fifth point repeats the first to close the square. (5, 5) is set as the start of the
    // first segment and left out as the end of the last, so it too is combined only once.
    const Point pts[] = {{5, 5}, {20, 5}, {20, 20}, {5, 20}, {5, 5}};
    dc.polyline(pts, 5);
    // White XOR white is black, once; a joint set twice would be white again.
    EXPECT_EQ(dc.get_pixel(20, 5), kBlack);
    EXPECT_EQ(dc.get_pixel(20, 20), kBlack);
    EXPECT_EQ(dc.get_pixel(5, 5), kBlack);
    EXPECT_EQ(dc.get_pixel(12, 5), kBlack);
}

TEST(ImageDcTest, RectangleExcludesRightAndBottom)
{
    ImageDC dc(40, 30);
    Selected brush(dc, create_solid_brush(kRed));
    dc.rectangle(10, 10, 20, 15);
    // The black frame takes columns 10 and 19 and rows 10 and 14, which leaves columns 11 to 18
    // and rows 11 to 13 for the red fill.
    EXPECT_EQ(dc.get_pixel(10, 10), kBlack);
    EXPECT_EQ(dc.get_pixel(19, 14), kBlack);
    EXPECT_EQ(dc.get_pixel(15, 12), kRed);
    EXPECT_EQ(dc.get_pixel(20, 12), kWhite);
    EXPECT_EQ(dc.get_pixel(15, 15), kWhite);

    // Without a pen the fill stops one pixel earlier.
    Selected pen(dc, stock_object(StockObject::NullPen));
    // With no frame the fill covers columns 25 to 28 and rows 10 to 13; column 29, which a pen
    // would have drawn, stays white.
    dc.rectangle(25, 10, 30, 15);
    EXPECT_EQ(dc.get_pixel(25, 10), kRed);
    EXPECT_EQ(dc.get_pixel(28, 13), kRed);
    EXPECT_EQ(dc.get_pixel(29, 13), kWhite);
}

TEST(ImageDcTest, EllipseTouchesItsBoxInsideOnly)
{
    ImageDC dc(60, 60);
    dc.select_brush(static_cast<Brush*>(stock_object(StockObject::NullBrush)));
    // Centre (20, 20), radius 10: the box is right/bottom exclusive.
    dc.ellipse(10, 10, 31, 31);
    const Box b = ink_box(dc);
    // The exclusive edge 31 makes 30 the last column and row, so the figure is 21 pixels wide and
    // symmetric about (20, 20).
    EXPECT_EQ(b.left, 10);
    EXPECT_EQ(b.top, 10);
    EXPECT_EQ(b.right, 30);
    EXPECT_EQ(b.bottom, 30);
    EXPECT_EQ(dc.get_pixel(10, 20), kBlack);
    EXPECT_EQ(dc.get_pixel(30, 20), kBlack);
    EXPECT_EQ(dc.get_pixel(20, 10), kBlack);
    EXPECT_EQ(dc.get_pixel(20, 30), kBlack);
    EXPECT_EQ(dc.get_pixel(20, 20), kWhite);
}

TEST(ImageDcTest, ArcRunsAnticlockwise)
{
    ImageDC dc(60, 60);
    // From the ray to the right (0 degrees) to the ray upwards (90): the
    // upper right quarter only.
    dc.arc(10, 10, 51, 51, 60, 30, 30, 0);
    // The box spans 10 to 50 with its middle near (30, 30). Running the other way would draw the
    // other three quarters and take left to about 10 and bottom to about 50. The limits allow one
    // pixel of rounding.
    const Box b = ink_box(dc);
    ASSERT_FALSE(b.empty());
    EXPECT_GE(b.left, 29);
    EXPECT_LE(b.bottom, 31);
    EXPECT_GE(b.right, 49);
    EXPECT_LE(b.right, 50);
    EXPECT_LE(b.top, 11);
}

TEST(ImageDcTest, EveryRasterOperationCombinesPenAndPixel)
{
    // In the red channel 0x35 (00110101) and 0x9A (10011010) pair up in all four bit combinations,
    // so no two of the sixteen operations can give the same result.
    const ColorRef background = rgb(0x35, 0xA6, 0x5C);
    const ColorRef pen_color = rgb(0x9A, 0x0F, 0xE3);
    for (int width : {1, 4}) {
        for (int rop = ROP2_BLACK; rop <= ROP2_WHITE; ++rop) {
            ImageDC dc(30, 30);
            dc.fill(background);
            Selected pen(dc, create_pen(PEN_SOLID, width, pen_color));
            dc.set_rop2(rop);
            dc.move_to(5, 10);
            dc.line_to(25, 10);
            // The inverting operations also set the unused top byte, which get_pixel does not
            // report for a drawn pixel. For ROP2_NOTCOPYPEN the pen 0xE30F9A gives 0xFF1CF065,
            // masked to 0x1CF065.
            const ColorRef want = apply_rop2(rop, pen_color, background) & 0xFFFFFF;
            EXPECT_EQ(dc.get_pixel(12, 10), want) << "rop " << rop << " width " << width;
            EXPECT_EQ(dc.get_pixel(12, 25), background);
        }
    }
}

// Draws a set of figures with the current pen and brush.
void draw_figures(DeviceContext& dc)
{
    dc.move_to(3, 4);
    dc.line_to(70, 33);
    dc.line_to(10, 50);
    dc.line_to(10, 5);
    const Point poly[] = {{40, 5}, {70, 20}, {55, 45}, {35, 30}};
    dc.polygon(poly, 4);
    dc.rectangle(5, 55, 40, 75);
    dc.ellipse(45, 50, 78, 78);
    dc.arc(20, 20, 60, 60, 60, 40, 20, 40);
    dc.pie(2, 2, 30, 30, 30, 16, 16, 2);
}

TEST(ImageDcTest, ExclusiveOrTwiceRestoresForEveryPenStyle)
{
    // Runs from PEN_SOLID to PEN_ALTERNATE, each as a plain and as a geometric pen.
    for (int style = 0; style <= 8; ++style) {
        for (int width : {0, 1, 3}) {
            for (bool geometric : {false, true}) {
                ImageDC dc(80, 80);
                dc.fill(rgb(0x20, 0x40, 0x60));
                dc.move_to(0, 0);
                // The diagonal goes in before the snapshot, still with the default pen and raster
                // operation, so the figures later cross pixels of more than one colour.
                dc.line_to(80, 80);
                const auto before = snapshot(dc);
                Selected pen(dc, geometric ? ext_create_pen(PEN_GEOMETRIC | style | PEN_ENDCAP_FLAT, width, kRed)
                                           : create_pen(style, width, kRed));
                Selected brush(dc, create_solid_brush(rgb(0, 200, 30)));
                dc.set_rop2(ROP2_XORPEN);
                draw_figures(dc);
                // Without this check a pen that drew nothing would pass the restore test. The null
                // pen draws no outline, so for it only the return to the start is checked.
                if (style != PEN_NULL) {
                    EXPECT_NE(snapshot(dc), before);
                }
                draw_figures(dc);
                EXPECT_EQ(snapshot(dc), before) << "style " << style << " width " << width
                                                << (geometric ? " geometric" : "");
            }
        }
    }
}

TEST(ImageDcTest, NotTwiceRestores)
{
    ImageDC dc(80, 80);
    dc.fill(rgb(1, 2, 3));
    const auto before = snapshot(dc);
    // Inverts the pixel whatever the pen colour: 0x030201 becomes 0xFCFDFE and the second drawing
    // turns it back.
    dc.set_rop2(ROP2_NOT);
    draw_figures(dc);
    draw_figures(dc);
    EXPECT_EQ(snapshot(dc), before);
}

TEST(ImageDcTest, ThinPenStylesFollowTheirRuns)
{
    ImageDC dc(100, 10);
    Selected pen(dc, create_pen(PEN_DOT, 1, kBlack));
    dc.move_to(0, 5);
    dc.line_to(100, 5);
    // The pattern begins at the start of the line, here x = 0, so x % 6 is the position in the
    // three on, three off run: 0 to 2 black, 3 to 5 white.
    for (int x = 0; x < 12; ++x) EXPECT_EQ(dc.get_pixel(x, 5), (x % 6) < 3 ? kBlack : kWhite) << x;
}

TEST(ImageDcTest, ClipRegionLimitsDrawing)
{
    ImageDC dc(50, 50);
    Region* clip = create_rect_region(10, 10, 20, 20);
    dc.select_clip_region(clip);
    // The region can be released at once because the context keeps its own copy.
    delete_object(clip);
    dc.move_to(0, 15);
    dc.line_to(50, 15);
    Selected pen(dc, create_pen(PEN_SOLID, 5, kRed));
    dc.move_to(15, 0);
    dc.line_to(15, 50);
    const Box b = ink_box(dc);
    // The horizontal line reaches both side edges of the clip, and the wide vertical one its top
    // and bottom. The box has inclusive edges, so the exclusive clip edge 20 shows as 19.
    EXPECT_EQ(b.left, 10);
    EXPECT_EQ(b.right, 19);
    EXPECT_EQ(b.top, 10);
    EXPECT_EQ(b.bottom, 19);
    dc.select_clip_region(nullptr);
    EXPECT_FALSE(dc.has_clip());
}

TEST(ImageDcTest, FloodFillStopsAtOtherColours)
{
    ImageDC dc(60, 60);
    dc.select_brush(static_cast<Brush*>(stock_object(StockObject::NullBrush)));
    dc.rectangle(10, 10, 30, 30);
    Selected brush(dc, create_solid_brush(kRed));
    // The hollow rectangle left a black frame at 10 and 29 around white pixels. The fill starts
    // inside and cannot cross the frame, so (40, 40) stays white although it has the surface
    // colour.
    EXPECT_TRUE(dc.flood_fill_surface(20, 20, kWhite));
    EXPECT_EQ(dc.get_pixel(20, 20), kRed);
    EXPECT_EQ(dc.get_pixel(11, 11), kRed);
    EXPECT_EQ(dc.get_pixel(10, 10), kBlack);
    EXPECT_EQ(dc.get_pixel(40, 40), kWhite);
    // Not on the surface colour: nothing.
    EXPECT_FALSE(dc.flood_fill_surface(10, 10, kWhite));
}

TEST(ImageDcTest, BlockTransfers)
{
    ImageDC dc(40, 40);
    auto mem = dc.create_compatible();
    Bitmap* bmp = create_bitmap(4, 2);
    // The replaced bitmap has to be kept: it is selected again at the end, before bmp is released.
    Bitmap* old = mem->select_bitmap(bmp);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(mem->width(), 4);
    mem->set_pixel(0, 0, kRed);
    mem->set_pixel(3, 1, rgb(0, 0, 255));

    dc.bit_blt(10, 10, 4, 2, mem.get(), 0, 0, BLT_SRCCOPY);
    EXPECT_EQ(dc.get_pixel(10, 10), kRed);
    EXPECT_EQ(dc.get_pixel(13, 11), rgb(0, 0, 255));
    // This source pixel was never set; a new bitmap reads as black, and SRCCOPY carries that over
    // the white.
    EXPECT_EQ(dc.get_pixel(11, 10), kBlack);
    EXPECT_EQ(dc.get_pixel(14, 10), kWhite);

    // A source rectangle reaching past the source's edges copies only what
    // the source has; the destination keeps the rest.
    dc.bit_blt(0, 30, 8, 4, mem.get(), -2, -1, BLT_SRCCOPY);
    // Source pixels land at their own position plus (2, 31), so the 4 x 2 source covers columns 2
    // to 5 and rows 31 to 32 of the 8 x 4 target.
    EXPECT_EQ(dc.get_pixel(2, 31), kRed);               // source (0, 0)
    EXPECT_EQ(dc.get_pixel(5, 32), rgb(0, 0, 255));     // source (3, 1)
    EXPECT_EQ(dc.get_pixel(1, 31), kWhite);             // left of the source
    EXPECT_EQ(dc.get_pixel(6, 31), kWhite);             // right of it
    EXPECT_EQ(dc.get_pixel(2, 30), kWhite);             // above it
    // And one clipped by the destination's edge.
    dc.bit_blt(38, 0, 4, 2, mem.get(), 0, 0, BLT_SRCCOPY);
    // Only source columns 0 and 1 fit, at 38 and 39. The black pixel at (39, 1) is the unset
    // source pixel (1, 1).
    EXPECT_EQ(dc.get_pixel(38, 0), kRed);
    EXPECT_EQ(dc.get_pixel(39, 1), kBlack);

    // Stretched twice as large; mirrored when the signs differ.
    dc.stretch_blt(20, 20, 8, 4, mem.get(), 0, 0, 4, 2, BLT_SRCCOPY);
    // Each source pixel becomes a 2 x 2 block: (0, 0) fills 20 to 21 both ways, and (3, 1) fills
    // columns 26 to 27 and rows 22 to 23.
    EXPECT_EQ(dc.get_pixel(21, 21), kRed);
    EXPECT_EQ(dc.get_pixel(27, 23), rgb(0, 0, 255));
    // A negative size counts back from the origin: source columns 3..0.
    dc.stretch_blt(30, 30, 4, 2, mem.get(), 4, 0, -4, 2, BLT_SRCCOPY);
    EXPECT_EQ(dc.get_pixel(30, 31), rgb(0, 0, 255));
    EXPECT_EQ(dc.get_pixel(33, 30), kRed);

    // Inverting twice restores; and / or combine.
    const auto before = snapshot(dc);
    // D ^ S ^ S is D again, provided both calls pick the same source pixel for each destination
    // pixel; the equal arguments see to that.
    dc.stretch_blt(0, 0, 40, 40, mem.get(), 0, 0, 4, 2, BLT_SRCINVERT);
    EXPECT_NE(snapshot(dc), before);
    dc.stretch_blt(0, 0, 40, 40, mem.get(), 0, 0, 4, 2, BLT_SRCINVERT);
    EXPECT_EQ(snapshot(dc), before);
    ImageDC small(4, 2);
    small.fill(rgb(0x0F, 0xF0, 0x00));
    small.bit_blt(0, 0, 4, 2, mem.get(), 0, 0, BLT_SRCAND);
    // By channel: 0x0F & 0xFF is 0x0F, and 0xF0 & 0 is 0. The or below gives 0xFF and 0xF0, after
    // a second fill because this transfer has changed the surface.
    EXPECT_EQ(small.get_pixel(0, 0), rgb(0x0F, 0, 0));
    small.fill(rgb(0x0F, 0xF0, 0x00));
    small.bit_blt(0, 0, 4, 2, mem.get(), 0, 0, BLT_SRCPAINT);
    EXPECT_EQ(small.get_pixel(0, 0), rgb(0xFF, 0xF0, 0));

    mem->select_bitmap(old);
    delete_object(bmp);
}

TEST(ImageDcTest, StretchImage)
{
    RasterImage img;
    img.width = 2;
    img.height = 2;
    // Row by row from the top: red, green, then blue, white. The top byte is set here but must not
    // show in what get_pixel returns.
    img.pixels = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
    ImageDC dc(10, 10);
    dc.fill(kBlack);
    EXPECT_TRUE(dc.stretch_image(0, 0, 4, 4, img, 0, 0, 2, 2, BLT_SRCCOPY));
    EXPECT_EQ(dc.get_pixel(0, 0), kRed);
    EXPECT_EQ(dc.get_pixel(3, 0), rgb(0, 255, 0));
    EXPECT_EQ(dc.get_pixel(0, 3), rgb(0, 0, 255));
    EXPECT_EQ(dc.get_pixel(4, 4), kBlack);
    // States a size of 5 x 5 but holds no pixels; the call has to refuse it instead of reading
    // them.
    RasterImage broken;
    broken.width = 5;
    broken.height = 5;
    EXPECT_FALSE(dc.stretch_image(0, 0, 4, 4, broken, 0, 0, 5, 5, BLT_SRCCOPY));
}

// The face name must be CP932 while the literals are UTF-8. std::string::copy adds no terminator,
// so at most 31 bytes are copied and the zeroed record supplies the final null. A positive height
// asks for that cell height.
LogFont face_font(const char* utf8_face, int height)
{
    LogFont lf;
    lf.height = height;
    const std::string face = utf8_to_cp932(utf8_face);
    face.copy(lf.face_name, sizeof lf.face_name - 1);
    return lf;
}

TEST(ImageDcTest, TextIsDrawnInTheTextColourWithinItsExtent)
{
    ImageDC dc(300, 100);
    Selected font(dc, create_font(face_font("Arial", 30)));
    dc.set_text_color(kRed);
    dc.set_bk_mode(BK_TRANSPARENT);
    Size ext;
    ASSERT_TRUE(dc.text_extent("HIX", 3, &ext));
    // The height was given as a cell height, so the extent returns it exactly; the width depends
    // on the face and has only a lower bound.
    EXPECT_EQ(ext.cy, 30);
    EXPECT_GT(ext.cx, 20);
    // Not affected by the raster operation: still the text colour.
    dc.set_rop2(ROP2_XORPEN);
    dc.text_out(10, 20, "HIX", 3);
    const Box b = ink_box(dc);
    ASSERT_FALSE(b.empty());
    EXPECT_GE(b.left, 10);
    EXPECT_GE(b.top, 20);
    EXPECT_LE(b.right, 10 + ext.cx);
    EXPECT_LE(b.bottom, 20 + ext.cy);
    // The box alone does not tell the colour. Had the exclusive-or been applied, red on white
    // would read as rgb(0, 255, 255) and no pixel would match.
    bool red = false;
    for (int y = b.top; y <= b.bottom; ++y)
        for (int x = b.left; x <= b.right; ++x) red |= dc.get_pixel(x, y) == kRed;
    EXPECT_TRUE(red);
}

TEST(ImageDcTest, OpaqueTextFillsItsCells)
{
    ImageDC dc(300, 100);
    Selected font(dc, create_font(face_font("ＭＳ Ｐゴシック", 20)));
    dc.set_bk_mode(BK_OPAQUE);
    dc.set_bk_color(rgb(0, 0, 255));
    const std::string text = utf8_to_cp932("図面");
    Size ext;
    // Lengths count CP932 bytes, not characters: these two full-width characters are four bytes.
    dc.text_extent(text.c_str(), static_cast<int>(text.size()), &ext);
    dc.text_out(5, 5, text.c_str(), static_cast<int>(text.size()));
    // The first and last pixel of the extent lie in cell corners and must carry the background
    // colour; the white check two pixels past the last one leaves a pixel of slack.
    EXPECT_EQ(dc.get_pixel(5, 5), rgb(0, 0, 255));
    EXPECT_EQ(dc.get_pixel(5 + ext.cx - 1, 5 + ext.cy - 1), rgb(0, 0, 255));
    EXPECT_EQ(dc.get_pixel(5 + ext.cx + 1, 5), kWhite);
}

TEST(ImageDcTest, WidthRequestAndEscapement)
{
    ImageDC dc(400, 400);
    LogFont lf = face_font("Arial", 40);
    lf.width = 10;
    Font* narrow = create_font(lf);
    lf.width = 20;
    Font* wide = create_font(lf);
    Size a, b;
    dc.select_font(narrow);
    dc.text_extent("WWWW", 4, &a);
    dc.select_font(wide);
    dc.text_extent("WWWW", 4, &b);
    // Doubling the requested average width doubles the extent, give or take two pixels of
    // rounding.
    EXPECT_NEAR(b.cx, 2 * a.cx, 2);

    // Turned by 90 degrees the text runs upwards from its start.
    lf.width = 0;
    // Tenths of a degree, so 900 is a quarter turn anticlockwise.
    lf.escapement = 900;
    Font* up = create_font(lf);
    dc.select_font(up);
    dc.set_bk_mode(BK_TRANSPARENT);
    dc.text_out(200, 300, "HHHHHH", 6);
    const Box box = ink_box(dc);
    EXPECT_GT(box.bottom - box.top, 2 * (box.right - box.left));
    EXPECT_LE(box.bottom, 300);
    EXPECT_GE(box.left, 199);
    // The font up is still selected, so another one has to take its place before it is released.
    dc.select_font(static_cast<Font*>(stock_object(StockObject::DefaultFont)));
    delete_object(narrow);
    delete_object(wide);
    delete_object(up);
}

TEST(ImageDcTest, ExclusiveOrTextThroughABitmapRestores)
{
    ImageDC dc(200, 80);
    dc.fill(rgb(200, 180, 20));
    const auto before = snapshot(dc);
    auto mem = dc.create_compatible();
    Bitmap* bmp = create_bitmap(120, 40);
    Bitmap* old = mem->select_bitmap(bmp);
    Font* f = create_font(face_font("ＭＳ 明朝", 24));
    Font* old_font = mem->select_font(f);
    // Only the strokes may be white on the black bitmap, since black leaves the target alone under
    // SRCINVERT. In the default opaque mode the white background would fill the cells and swallow
    // the white text.
    mem->set_bk_mode(BK_TRANSPARENT);
    mem->set_text_color(kWhite);
    const std::string text = utf8_to_cp932("平面図 A-1");
    mem->text_out(2, 2, text.c_str(), static_cast<int>(text.size()));
    for (int i = 0; i < 2; ++i) {
        dc.bit_blt(30, 20, 120, 40, mem.get(), 0, 0, BLT_SRCINVERT);
        if (i == 0) {
            EXPECT_NE(snapshot(dc), before);
        }
    }
    EXPECT_EQ(snapshot(dc), before);
    mem->select_font(old_font);
    mem->select_bitmap(old);
    delete_object(f);
    delete_object(bmp);
}

TEST(ImageDcTest, VerticalFaceTurnsWideGlyphs)
{
    // The same full-width text in a vertical face draws other pixels than in
    // its horizontal face; single-byte text is the same in both.
    auto draw = [](const char* face, const std::string& text) {
        // Each call draws on a new surface of the same size, so two snapshots differ only by what
        // the face changed.
        ImageDC dc(200, 60);
        Font* f = create_font(face_font(face, 30));
        dc.select_font(f);
        dc.set_bk_mode(BK_TRANSPARENT);
        dc.text_out(5, 5, text.c_str(), static_cast<int>(text.size()));
        dc.select_font(static_cast<Font*>(stock_object(StockObject::DefaultFont)));
        delete_object(f);
        return snapshot(dc);
    };
    // A long horizontal bar, whose turned form clearly covers other pixels.
    const std::string wide = utf8_to_cp932("ー");
    EXPECT_NE(draw("ＭＳ ゴシック", wide), draw("@ＭＳ ゴシック", wide));
    EXPECT_EQ(draw("ＭＳ ゴシック", "ab"), draw("@ＭＳ ゴシック", "ab"));
}

TEST(ImageDcTest, ResolutionAndStockObjects)
{
    ImageDC dc(10, 10, 300);
    EXPECT_EQ(dc.dpi_x(), 300);
    dc.set_dpi(600, 600);
    EXPECT_EQ(dc.dpi_y(), 600);
    EXPECT_FALSE(delete_object(stock_object(StockObject::BlackPen)));
    EXPECT_FALSE(delete_object(nullptr));
    EXPECT_EQ(dc.set_rop2(0), 0);
    EXPECT_EQ(dc.set_rop2(17), 0);
    // The two refused codes above must leave the operation in force as it was.
    EXPECT_EQ(dc.rop2(), ROP2_COPYPEN);
    // Outside the surface the answer has its top byte set, so it cannot be confused with white,
    // 0x00FFFFFF.
    EXPECT_EQ(dc.get_pixel(-1, 0), 0xFFFFFFFFu);
    // Only memory device contexts take bitmaps.
    Bitmap* b = create_bitmap(2, 2);
    // A refused bitmap was not taken over, so the test still has to release it.
    EXPECT_EQ(dc.select_bitmap(b), nullptr);
    delete_object(b);
    // A bitmap without any columns is not made; callers get null.
    EXPECT_EQ(create_bitmap(0, 5), nullptr);
}

}  // namespace
}  // namespace platform
