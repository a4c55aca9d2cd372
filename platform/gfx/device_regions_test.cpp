// Polygon clips, poly-polygons and their fill modes, the drawing state
// stack, rectangle fills, centred texts and page devices.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/gfx/device_context.h"
#include "platform/gfx/image_dc.h"
#include "platform/gfx/recording_dc.h"

namespace platform {
namespace {

constexpr ColorRef kRegionWhite = 0xFFFFFF;
constexpr ColorRef kRegionRed = rgb(255, 0, 0);
constexpr ColorRef kRegionBlue = rgb(0, 0, 255);

// Copies the whole surface, so two snapshots compared with == catch a change in any single pixel;
// the pointer range takes the rows as contiguous, with no padding.
std::vector<std::uint32_t> region_pixels(const ImageDC& dc)
{
    const Bitmap& b = dc.surface();
    return std::vector<std::uint32_t>(b.pixels(), b.pixels() + b.width() * b.height());
}

// A triangle clip over a 100 x 100 image.
const Point kRegionTriangle[] = {{10, 10}, {90, 20}, {30, 85}};

// Lines, wide lines, an ellipse, a polygon and a rectangle all across the
// image.
void region_scribble(ImageDC& dc)
{
    // Fifteen lines fan across the image, from (0,0)-(100,99) to (0,98)-(100,1); their end at x =
    // 100 lies one past the last column.
    for (int i = 0; i < 100; i += 7) {
        dc.move_to(0, i);
        dc.line_to(100, 99 - i);
    }
    Pen* wide = create_pen(PEN_SOLID, 6, kRegionBlue);
    Pen* old = dc.select_pen(wide);
    dc.move_to(0, 50);
    dc.line_to(100, 55);
    // The old pen goes back in before the delete, so the context is never left holding a deleted
    // object; the brush below follows the same order.
    dc.select_pen(old);
    delete_object(wide);
    Brush* brush = create_solid_brush(kRegionRed);
    Brush* old_brush = dc.select_brush(brush);
    dc.ellipse(5, 5, 60, 60);
    const Point quad[] = {{50, 0}, {99, 50}, {50, 99}, {0, 50}};
    dc.polygon(quad, 4);
    dc.rectangle(20, 60, 80, 95);
    dc.select_brush(old_brush);
    delete_object(brush);
}

TEST(DeviceRegionsTest, PolygonClipChangesOnlyPixelsInside)
{
    ImageDC dc(100, 100);
    Region* clip = create_polygon_region(kRegionTriangle, 3, FILL_ALTERNATE);
    ASSERT_NE(clip, nullptr);
    ASSERT_TRUE(dc.ext_select_clip_region(clip, CLIP_COPY));
    // The region is deleted as soon as it is selected, so all later checks rely on the context
    // holding the clip independently of it.
    delete_object(clip);
    int l, t, r, b;
    dc.clip_box(l, t, r, b);
    // The box spans the smallest and largest vertex coordinates: x from 10 to 90 and y from 10 to
    // 85.
    EXPECT_EQ(l, 10);
    EXPECT_EQ(t, 10);
    EXPECT_EQ(r, 90);
    EXPECT_EQ(b, 85);
    // A second mask built straight from the same points and fill mode gives the loop below
    // something to compare with besides the context's own clip.
    const ClipMask inside = rasterize_rings(kRegionTriangle, std::vector<int>{3}.data(), 1, FILL_ALTERNATE, 0, 0,
                                            100, 100);
    region_scribble(dc);
    int changed = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            if (dc.get_pixel(x, y) != kRegionWhite) {
                ++changed;
                ASSERT_TRUE(inside.visible(x, y)) << x << "," << y;
            }
    // Keeps the loop from passing on an untouched image. The triangle covers (80 * 75 - 10 * 20) /
    // 2 = 2900 square pixels, so 1000 leaves ample room.
    EXPECT_GT(changed, 1000);
    // A pixel is set only where the clip says so.
    EXPECT_FALSE(dc.clip_visible(89, 84));
    // The point (89,84) above is inside the clip box but outside the triangle, whose right edge is
    // near x = 31 at y = 84, so the box alone could not reject it.
    EXPECT_TRUE(dc.clip_visible(30, 30));
    // A clipped set_pixel answers 0xFFFFFFFF instead of a colour.
    EXPECT_EQ(dc.set_pixel(89, 84, 0), 0xFFFFFFFFu);
}

TEST(DeviceRegionsTest, AndIntersectsWithTheClipInForce)
{
    ImageDC dc(100, 100);
    Region* rect = create_rect_region(0, 0, 40, 100);
    dc.select_clip_region(rect);
    delete_object(rect);
    Region* tri = create_polygon_region(kRegionTriangle, 3, FILL_ALTERNATE);
    ASSERT_TRUE(dc.ext_select_clip_region(tri, CLIP_AND));
    delete_object(tri);
    int l, t, r, b;
    dc.clip_box(l, t, r, b);
    // The intersection takes the larger left edge, 10 from the triangle, and the smaller right
    // edge, 40 from the rectangle. Right edges are exclusive, so the scan below starts at x = 40
    // itself.
    EXPECT_EQ(l, 10);
    EXPECT_EQ(r, 40);
    region_scribble(dc);
    for (int y = 0; y < 100; ++y)
        for (int x = 40; x < 100; ++x) ASSERT_EQ(dc.get_pixel(x, y), kRegionWhite) << x << "," << y;
    // A rectangle within a polygon clip keeps the polygon's cut.
    Region* band = create_rect_region(0, 40, 100, 60);
    ASSERT_TRUE(dc.ext_select_clip_region(band, CLIP_AND));
    delete_object(band);
    ASSERT_NE(dc.clip_mask(), nullptr);
    // At y = 50 the left edge runs at 10 + 20 * 40 / 75, about x = 20.7, so 12 is cut off by the
    // polygon and 30 is within it.
    EXPECT_FALSE(dc.clip_visible(12, 50));  // left of the triangle's edge
    EXPECT_TRUE(dc.clip_visible(30, 50));
    // A null region cannot be intersected and is refused, whereas with CLIP_COPY it removes the
    // clip altogether.
    EXPECT_FALSE(dc.ext_select_clip_region(nullptr, CLIP_AND));
    EXPECT_TRUE(dc.ext_select_clip_region(nullptr, CLIP_COPY));
    EXPECT_FALSE(dc.has_clip());
    EXPECT_EQ(dc.clip_mask(), nullptr);
}

TEST(DeviceRegionsTest, RestoreBringsBackClipObjectsAndModes)
{
    ImageDC dc(100, 100);
    Pen* pen = create_pen(PEN_SOLID, 0, kRegionRed);
    Brush* brush = create_solid_brush(kRegionBlue);
    Pen* first_pen = dc.pen();
    Brush* first_brush = dc.brush();
    // save_dc answers the depth of the stack after the push, and restore_dc takes either such a
    // level or -1 for the most recent save.
    EXPECT_EQ(dc.save_dc(), 1);
    dc.select_pen(pen);
    dc.select_brush(brush);
    dc.set_rop2(ROP2_XORPEN);
    dc.set_poly_fill_mode(FILL_WINDING);
    dc.set_text_align(TEXT_ALIGN_CENTER);
    dc.set_bk_mode(BK_TRANSPARENT);
    dc.set_text_color(kRegionRed);
    Region* tri = create_polygon_region(kRegionTriangle, 3, FILL_ALTERNATE);
    dc.select_clip_region(tri);
    delete_object(tri);
    EXPECT_EQ(dc.save_dc(), 2);
    Region* rect = create_rect_region(0, 0, 5, 5);
    dc.select_clip_region(rect);
    delete_object(rect);
    // A purely rectangular clip has no mask, which shows that the triangle was replaced here and
    // that the restore has to bring its mask back.
    EXPECT_EQ(dc.clip_mask(), nullptr);
    // The last save: the triangle clip and the objects selected with it.
    ASSERT_TRUE(dc.restore_dc(-1));
    ASSERT_NE(dc.clip_mask(), nullptr);
    EXPECT_TRUE(dc.clip_visible(30, 30));
    // The pen was selected before the second save, so it belongs to that state and stays selected
    // until level 1 is restored.
    EXPECT_EQ(dc.pen(), pen);
    // The first: everything as it was at the start.
    ASSERT_TRUE(dc.restore_dc(1));
    // Restoring level 1 also takes that save off the stack, so nothing is left to restore.
    EXPECT_FALSE(dc.restore_dc(-1));
    EXPECT_EQ(dc.pen(), first_pen);
    EXPECT_EQ(dc.brush(), first_brush);
    EXPECT_EQ(dc.rop2(), ROP2_COPYPEN);
    EXPECT_EQ(dc.poly_fill_mode(), FILL_ALTERNATE);
    EXPECT_EQ(dc.text_align(), TEXT_ALIGN_LEFT);
    EXPECT_EQ(dc.bk_mode(), BK_OPAQUE);
    EXPECT_EQ(dc.text_color(), 0u);
    EXPECT_FALSE(dc.has_clip());
    EXPECT_EQ(dc.clip_mask(), nullptr);
    dc.move_to(0, 50);
    dc.line_to(100, 50);
    // At y = 50 the triangle ends near x = 62, so a black pixel at x = 95 proves by drawing that
    // the clip is gone and that the first pen and copy mode are back.
    EXPECT_EQ(dc.get_pixel(95, 50), 0u);
    // The two objects are deleted only now, because until the restore they were selected in the
    // context or in its saved state.
    delete_object(pen);
    delete_object(brush);
}

TEST(DeviceRegionsTest, PolyPolygonFillModes)
{
    // Two squares, both clockwise on screen: alternate leaves the inner one
    // a hole, winding fills it.
    const Point rings[] = {{10, 10}, {90, 10}, {90, 90}, {10, 90}, {30, 30}, {70, 30}, {70, 70}, {30, 70}};
    // The counts cut the flat point array into rings: the first four points are the outer square,
    // the next four the inner one.
    const int counts[] = {4, 4};
    for (int mode : {FILL_ALTERNATE, FILL_WINDING}) {
        ImageDC dc(100, 100);
        // Without a pen no outline is drawn, so the sampled pixels depend on the fill alone.
        Pen* old_pen = dc.select_pen(static_cast<Pen*>(stock_object(StockObject::NullPen)));
        Brush* brush = create_solid_brush(kRegionBlue);
        Brush* old_brush = dc.select_brush(brush);
        dc.set_poly_fill_mode(mode);
        ASSERT_TRUE(dc.poly_polygon(rings, counts, 2));
        EXPECT_EQ(dc.get_pixel(20, 20), kRegionBlue);
        // The centre lies within both rings: a ray from it crosses two edges, which is even and so
        // outside for alternate, while the winding number is 2, not zero, and so inside.
        EXPECT_EQ(dc.get_pixel(50, 50), mode == FILL_ALTERNATE ? kRegionWhite : kRegionBlue) << mode;
        EXPECT_EQ(dc.get_pixel(95, 95), kRegionWhite);
        dc.select_brush(old_brush);
        dc.select_pen(old_pen);
        delete_object(brush);
    }
    // With a pen both rings are outlined.
    ImageDC dc(100, 100);
    Brush* old_brush = dc.select_brush(static_cast<Brush*>(stock_object(StockObject::NullBrush)));
    ASSERT_TRUE(dc.poly_polygon(rings, counts, 2));
    EXPECT_EQ(dc.get_pixel(50, 10), 0u);
    EXPECT_EQ(dc.get_pixel(50, 30), 0u);
    EXPECT_EQ(dc.get_pixel(50, 50), kRegionWhite);
    dc.select_brush(old_brush);
    EXPECT_FALSE(dc.poly_polygon(rings, counts, 0));
    // The recording device keeps the rings and the mode.
    RecordingDC rec;
    rec.set_poly_fill_mode(FILL_WINDING);
    rec.poly_polygon(rings, counts, 2);
    // Asserted rather than expected, since the lines below index the first primitive.
    ASSERT_EQ(rec.count(RecordedPrimitive::Kind::PolyPolygon), 1);
    EXPECT_EQ(rec.primitives()[0].counts, (std::vector<int>{4, 4}));
    EXPECT_EQ(rec.primitives()[0].points.size(), 8u);
    EXPECT_EQ(rec.primitives()[0].fill_mode, FILL_WINDING);
}

TEST(DeviceRegionsTest, ExclusiveOrTwiceRestoresUnderAPolygonClip)
{
    ImageDC dc(100, 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) dc.set_pixel(x, y, rgb(x * 2, y * 2, (x + y) & 255));
    const std::vector<std::uint32_t> before = region_pixels(dc);
    const Point hole[] = {{20, 20}, {80, 20}, {80, 80}, {20, 80}, {40, 40}, {60, 40}, {60, 60}, {40, 60}};
    const int counts[] = {4, 4};
    // Alternate filling makes the clip a square frame: (50,50) falls in the hole, while (30,50)
    // lies in the band between x = 20 and 40.
    Region* clip = create_poly_polygon_region(hole, counts, 2, FILL_ALTERNATE);
    dc.select_clip_region(clip);
    delete_object(clip);
    EXPECT_FALSE(dc.clip_visible(50, 50));
    EXPECT_TRUE(dc.clip_visible(30, 50));
    // Exclusive or undoes itself, (d ^ p) ^ p = d, but only if both passes touch exactly the same
    // pixels the same number of times, so an uneven clip or stroke would show up in the final
    // comparison.
    dc.set_rop2(ROP2_XORPEN);
    region_scribble(dc);
    // Shows that the first pass drew something; otherwise the equality below would hold trivially.
    EXPECT_NE(region_pixels(dc), before);
    region_scribble(dc);
    EXPECT_EQ(region_pixels(dc), before);
}

TEST(DeviceRegionsTest, FillAndFrameRectangles)
{
    ImageDC dc(40, 40);
    Brush* brush = create_solid_brush(kRegionRed);
    dc.set_rop2(ROP2_XORPEN);  // a brush fill copies whatever the mode
    ASSERT_TRUE(dc.fill_rect(5, 5, 15, 10, brush));
    int n = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (dc.get_pixel(x, y) == kRegionRed) {
                ++n;
                EXPECT_TRUE(x >= 5 && x < 15 && y >= 5 && y < 10) << x << "," << y;
            }
    // Right and bottom are exclusive: 10 columns by 5 rows make 50 pixels.
    EXPECT_EQ(n, 50);
    EXPECT_EQ(dc.rop2(), ROP2_XORPEN);
    dc.set_rop2(ROP2_COPYPEN);
    dc.fill(kRegionWhite);
    ASSERT_TRUE(dc.frame_rect(20, 20, 30, 26, brush));
    // The frame is one pixel wide and lies inside the rectangle, so its far corner is (29,25) and
    // x = 30 stays white.
    EXPECT_EQ(dc.get_pixel(20, 20), kRegionRed);
    EXPECT_EQ(dc.get_pixel(29, 25), kRegionRed);
    EXPECT_EQ(dc.get_pixel(25, 22), kRegionWhite);
    EXPECT_EQ(dc.get_pixel(30, 25), kRegionWhite);
    // Left equals right, so the rectangle is empty and the call reports false.
    EXPECT_FALSE(dc.fill_rect(1, 1, 1, 5, brush));
    delete_object(brush);
}

TEST(DeviceRegionsTest, CentredTextsAndPages)
{
    ImageDC left(200, 40), centred(200, 40);
    const char text[] = "ABCD";
    centred.set_text_align(TEXT_ALIGN_CENTER);
    left.text_out(100, 10, text, 4);
    centred.text_out(100, 10, text, 4);
    Size size;
    left.text_extent(text, 4, &size);
    auto ink = [](const ImageDC& dc, int& from, int& to) {
        // The bounds start inverted, so a blank image leaves to below from and fails the ASSERT_GT
        // below.
        from = 1 << 30, to = -1;
        for (int y = 0; y < dc.height(); ++y)
            for (int x = 0; x < dc.width(); ++x)
                if (dc.get_pixel(x, y) != kRegionWhite) from = std::min(from, x), to = std::max(to, x);
    };
    int l0, r0, l1, r1;
    ink(left, l0, r0);
    ink(centred, l1, r1);
    ASSERT_GT(r0, l0);
    // The same text starts at x = 100 in one image and half its width earlier in the other; a
    // width of 40 gives a shift of 20, with one pixel allowed for rounding.
    EXPECT_NEAR(l0 - l1, size.cx / 2, 1);
    // The ink's middle may stray further than the cell's, because the blank margins beside the
    // first and last glyphs can differ.
    EXPECT_NEAR((l1 + r1) / 2.0, 100, 2 + size.cx * 0.1);
    // An image made as a page answers as a printer and is marked printing.
    ImageDC page(10, 10);
    EXPECT_EQ(page.technology(), TECH_RASTER_DISPLAY);
    page.set_page(true);
    EXPECT_EQ(page.technology(), TECH_RASTER_PRINTER);
    EXPECT_TRUE(page.is_printing());
    EXPECT_NE(page.raster_caps() & RASTER_CAPS_STRETCH_DIB, 0);
}

}  // namespace
}  // namespace platform
