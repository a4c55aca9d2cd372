/*
 * Checks how picture primitives are displayed, cached and erased, using small bitmaps written to a
 * scratch folder. The tests paint into an in-memory device context and compare single pixels, and
 * they look into the record's cache fields directly. Bitmap colours are given as 0xRRGGBB, whereas
 * pixels read back have red in the lowest byte, so red is expected as 0x0000FF.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "main/drawlib/display/display_test_support.h"
#include "main/drawlib/primitives/drawing_dump.h"
#include "main/drawlib/primitives/image_primitive_test_support.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "platform/gfx/image_files.h"
#include "platform/system/test_support.h"
#include "platform/files/win_paths.h"

namespace {

using display_test::Drawing;
using display_test::ink;
using platform::ImageDC;

// A 24-bit BMP of w x h pixels in one colour (0xRRGGBB).
void write_bmp(const std::string& path, int w, int h, unsigned rgb)
{
    // BMP rows are padded to a multiple of 4 bytes: 3 pixels take 9 bytes and are stored as 12.
    const int row = (w * 3 + 3) & ~3;
    // The pixels start after a 14-byte file header and a 40-byte info header, so a 4 by 2 picture
    // takes 54 + 2 * 12 = 78 bytes.
    const int size = 54 + row * h;
    std::vector<unsigned char> b(static_cast<size_t>(size), 0);
    auto put32 = [&](int at, int v) {
        for (int k = 0; k < 4; ++k) b[static_cast<size_t>(at + k)] = static_cast<unsigned char>(v >> (8 * k));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, size);
    put32(10, 54);
    put32(14, 40);
    put32(18, w);
    put32(22, h);
    b[26] = 1;
    b[28] = 24;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &b[static_cast<size_t>(54 + y * row + 3 * x)];
            // BMP pixels are stored blue first.
            p[0] = rgb & 0xFF;
            p[1] = (rgb >> 8) & 0xFF;
            p[2] = (rgb >> 16) & 0xFF;
        }
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), size);
}

// An image primitive whose frame runs from (x1, y1) to (x2, y2).
int image(ZumenRecord* z, const std::string& posix_path, double x1, double y1, double x2, double y2)
{
    // The helper wants width and height, so the corners are turned into differences.
    return add_image_primitive(z, platform::to_stored_path(posix_path), static_cast<int32_t>(x1),
                               static_cast<int32_t>(y1), static_cast<int32_t>(x2 - x1), static_cast<int32_t>(y2 - y1));
}

// Images are switched on for each test, since drawing returns at once while image_enable is 0.
struct ImageCase : ::testing::Test {
    platform::test::ScratchFolder dir;
    Drawing d;
    ImageCase()
    {
        d.z->image_enable = 1;
        d.z->disp_pen_width = 1;
    }
};

// Covers both sides of the size limit: the 9 pixel frame is painted red, the 8 pixel one stays
// white.
TEST_F(ImageCase, DrawnStretchedIntoItsFrameUnlessTiny)
{
    write_bmp(dir / "red.bmp", 4, 2, 0xFF0000);
    image(d.z, dir / "red.bmp", 100, 100, 109, 150);  // 9 pixels wide
    image(d.z, dir / "red.bmp", 200, 100, 208, 150);  // 8 pixels wide
    const std::string dump = drawing_dump(d.z);
    ImageDC dc(400, 300);
    EXPECT_EQ(xtov_gdisp(d.z, &dc, 0, 13, 2), 1);
    EXPECT_EQ(dc.get_pixel(104, 120), 0x0000FFu);
    EXPECT_EQ(dc.get_pixel(204, 120), 0xFFFFFFu);
    // Displaying leaves the primitives as they were.
    EXPECT_EQ(drawing_dump(d.z), dump);
    // The first picture starts at slot 0, so this is word 2 of its third slot, which displaying
    // must leave at 0.
    EXPECT_EQ(d.z->slot_array[2][2], 0);
    // Switched off: nothing.
    d.z->image_enable = 0;
    ImageDC off(400, 300);
    xtov_gdisp(d.z, &off, 0, 13, 2);
    EXPECT_EQ(off.get_pixel(104, 120), 0xFFFFFFu);
}

TEST_F(ImageCase, MissingFilesReportTheirSizeOnlyToCallers)
{
    const int i = image(d.z, dir / "none.png", 100, 100, 200, 200);
    ImageDC dc(400, 300);
    xtov_gdisp(d.z, &dc, 0, 13, 2);
    // The 600 by 600 fallback goes to callers only and must not be written into the primitive.
    EXPECT_EQ(d.z->slot_array[2][i + 2], 0);
    int32_t w = 0, h = 0;
    const int dest[4] = {0, 0, 10, 10}, clip[4] = {0, 0, 400, 300};
    const std::string path = platform::to_stored_path(dir / "none.png");
    EXPECT_EQ(xtov_draw_image_file(d.z, &dc, dest, clip, path.c_str(), &w, &h, 13), 0);
    EXPECT_EQ(w, 600);
    EXPECT_EQ(h, 600);
    // An unknown file kind is refused before any size is set, so w keeps its 0, unlike the missing
    // PNG above.
    const std::string odd = platform::to_stored_path(dir / "x.txt");
    w = 0;
    EXPECT_EQ(xtov_draw_image_file(d.z, &dc, dest, clip, odd.c_str(), &w, &h, 13), 0);
    EXPECT_EQ(w, 0);
}

TEST_F(ImageCase, CacheByTimeAndSize)
{
    write_bmp(dir / "a.bmp", 4, 4, 0x00FF00);
    image(d.z, dir / "a.bmp", 50, 50, 150, 150);
    ImageDC dc(400, 300);
    xtov_gdisp(d.z, &dc, 0, 13, 2);
    ASSERT_EQ(d.z->image_cache_count, 1);
    // The same pointer after the second display proves that the cached image was used again.
    void* first = d.z->image_cache_image[0];
    xtov_gdisp(d.z, &dc, 0, 13, 2);
    EXPECT_EQ(d.z->image_cache_count, 1);
    EXPECT_EQ(d.z->image_cache_image[0], first);  // not loaded again

    // A changed file is loaded again.
    write_bmp(dir / "a.bmp", 8, 4, 0x0000FF);
    ImageDC again(400, 300);
    xtov_gdisp(d.z, &again, 0, 13, 2);
    EXPECT_EQ(d.z->image_cache_count, 1);
    EXPECT_EQ(again.get_pixel(100, 100), 0xFF0000u);

    // With a limit of one byte every new image evicts the older ones.
    write_bmp(dir / "b.bmp", 4, 4, 0x0000FF);
    image(d.z, dir / "b.bmp", 200, 50, 300, 150);
    // Both pictures still appear, because a.bmp is painted before adding b.bmp evicts it; only one
    // entry remains.
    d.z->image_cache_limit = 1;
    xtov_image_cache_clear(d.z);
    ImageDC third(400, 300);
    xtov_gdisp(d.z, &third, 0, 13, 2);
    EXPECT_EQ(d.z->image_cache_count, 1);
    EXPECT_EQ(third.get_pixel(100, 100), 0xFF0000u);
    EXPECT_EQ(third.get_pixel(250, 100), 0xFF0000u);
    xtov_image_cache_clear(d.z);
    EXPECT_EQ(d.z->image_cache_count, 0);
}

TEST_F(ImageCase, ErasingFillsTheFrameWithTheBackground)
{
    write_bmp(dir / "a.bmp", 4, 4, 0x00FF00);
    const int i = image(d.z, dir / "a.bmp", 50, 50, 150, 150);
    ImageDC dc(400, 300);
    // Starts from black so that the white background fill shows, and the pixel at 160, right of
    // the frame, proves that the fill stays inside.
    dc.fill(0);
    xtov_disp_prepare(d.z, &dc);
    EXPECT_EQ(xtov_paint_image(d.z, &dc, i, 1), 1);
    EXPECT_EQ(dc.get_pixel(100, 100), 0xFFFFFFu);
    EXPECT_EQ(dc.get_pixel(160, 100), 0u);
    d.z->slot_array[4][i + 2] = 2;  // left to the host
    EXPECT_EQ(xtov_paint_image(d.z, &dc, i, 13), 0);
    // The local dc is destroyed before the fixture's drawing, so the record must not keep pointing
    // to it.
    d.z->device_dc = nullptr;
}

}  // namespace
