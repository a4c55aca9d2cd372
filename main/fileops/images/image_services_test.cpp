// Image export, the capture image, image files drawn into a context and BMP
// files, read back by an independent decoder where a file is written.
#include "cmake/test_needs.h"
#include "main/drawlib/primitives/image_primitive_test_support.h"
#include "main/fileops/images/image_services.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>
#include <utility>

#include "main/fileops/images/image_formats.h"
#include "main/fileops/images/image_section.h"
#include "main/host/services/small_services.h"
#include "main/host/table/xval_fields.h"
#include "main/host/view/offscreen_bitmap.h"
#include "main/shell/pointing/pointing_test_support.h"
#include "platform/files/file_system.h"
#include "platform/files/win_paths.h"
#include "platform/imaging/pil_check_test_support.h"
#include "platform/system/test_support.h"
#include "platform/text/cp932.h"

namespace {

class ImageServices : public pointing_test::PointingSession {
protected:
    void SetUp() override
    {
        PointingSession::SetUp();
        x->image_kit_on = 1;
        // The fixture drawing: a horizontal and a vertical line through the
        // image, rendered at 254 dots per inch from the render origin.
        for (int i = 0; i < 256; ++i) z->disp_layer[i] = 1;
        z->header_values[0] = 0;
        z->header_values[1] = 0;
        z->plot_scale = 1.0;
        z->print_scale = 1.0;
        xtov_set_line(z, nullptr, 0, 0, -100, 2, 100, 2, 1, 1, 1, 1);   // row 20
        xtov_set_line(z, nullptr, 0, 0, 3, -100, 3, 100, 1, 1, 1, 1);   // column 30
    }
    std::string path(const std::string& name) const { return platform::to_stored_path(folder / name); }
    // The drawing's folder is the scratch folder.
    void set_drawing_folder()
    {
        const std::string stored = path("");
        std::snprintf(z->file_drive, sizeof z->file_drive, "%.2s", stored.c_str());
        std::snprintf(z->file_dir, sizeof z->file_dir, "%s%s", stored.c_str() + 2,
                      stored.back() == '\\' ? "" : "\\");
    }
    std::string posix(const std::string& name) const { return folder / name; }
    bool exists(const std::string& name) const { return platform::file_exists(posix(name)); }

    platform::test::ScratchFolder folder;
};


using Color = std::array<int, 3>;
constexpr Color kBlack{0, 0, 0}, kWhite{255, 255, 255}, kYellow{255, 255, 0};

void expect_near(const Color& got, const Color& want, int tolerance, const char* what)
{
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], want[k], tolerance) << what;
}

// Extension to format and forced depth; the pixels of the fixture drawing:
// the background above the horizontal line, the line, the vertical line.
TEST_F(ImageServices, ExportByExtensionWithTheForcedDepths)
{
    if (!pil_check::available()) QV_TEST_MISSING(QvTestNeed::package) << "python3-pil is not installed: the independent check is skipped";
    struct Case {
        const char* name;
        int bits;
        const char* format;
        const char* mode;
        Color background;
        int tolerance;
    };
    const Case cases[] = {
        {"a.BMP", 0, "BMP", "RGB", kYellow, 0},   {"b.bmp", 8, "BMP", "P", kYellow, 0},
        {"c.jpg", 8, "JPEG", "RGB", kYellow, 40}, {"d.Tif", 24, "TIFF", "1", kWhite, 0},
        {"e.png", 4, "PNG", "P", kYellow, 0},     {"f.png", 24, "PNG", "RGB", kYellow, 0},
        {"g.gif", 8, "GIF", "P", kYellow, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(image_export_drawing(z, path(c.name).c_str(), 254, 80, 60, c.bits, 0x00FFFF, 20, 0), 1);
        const auto d = pil_check::decode(posix(c.name), {{10, 10}, {10, 20}, {30, 40}});
        ASSERT_TRUE(d.ok);
        EXPECT_EQ(d.format, c.format);
        EXPECT_EQ(d.mode, c.mode);
        EXPECT_EQ(d.width, 80);
        EXPECT_EQ(d.height, 60);
        expect_near(d.pixels[0], c.background, c.tolerance, "background");
        expect_near(d.pixels[1], kBlack, c.tolerance + 40, "horizontal line");
        expect_near(d.pixels[2], kBlack, c.tolerance + 40, "vertical line");
    }
    // The render background is the host's again.
    EXPECT_EQ(x->image_back_color, 0xFFFFFF);
}

TEST_F(ImageServices, NothingIsWrittenForOtherExtensionsOrWhenImagingIsOff)
{
    // ".cmp" is accepted by name but nothing is saved: that is no success.
    for (const char* name : {"a.cmp", "a.txt", "a", "a.jpeg"}) {
        EXPECT_EQ(image_export_drawing(z, path(name).c_str(), 254, 80, 60, 24, 0xFFFFFF, 20, 0), 0) << name;
        EXPECT_FALSE(exists(name)) << name;
    }
    EXPECT_EQ(image_export_drawing(z, path("bad.png").c_str(), 254, 80, 60, 2, 0xFFFFFF, 20, 0), 0);
    EXPECT_EQ(image_export_drawing(z, path("bad.png").c_str(), 254, 0, 60, 24, 0xFFFFFF, 20, 0), 0);
    EXPECT_EQ(image_export_drawing(z, (path("missing") + "\\x.png").c_str(), 254, 8, 6, 24, 0xFFFFFF, 20, 0), 0);
    x->image_kit_on = 0;
    EXPECT_EQ(image_export_drawing(z, path("off.png").c_str(), 254, 80, 60, 24, 0xFFFFFF, 20, 0), 0);
    EXPECT_EQ(image_begin_capture(10, 10, 24, -1), 0);
    EXPECT_EQ(image_capture_dc(0), nullptr);
    EXPECT_EQ(image_save_capture(0, path("off").c_str(), 50, 0, 20, 0, 0), 0);
    EXPECT_EQ(image_end_capture(0), 0);
    EXPECT_FALSE(exists("off.png"));
}

TEST_F(ImageServices, JpegQualityNumbers)
{
    const std::pair<int, int> cases[] = {{0, 50}, {9, 50}, {10, 75}, {19, 75}, {20, 100}, {255, 100}};
    for (const auto& [number, quality] : cases) EXPECT_EQ(image_jpeg_quality(number), quality) << number;
    // The numbers reach the file: the higher quality keeps more.
    std::string sizes[3];
    int k = 0;
    for (int number : {9, 10, 20}) {
        const std::string name = "q" + std::to_string(number) + ".jpg";
        ASSERT_EQ(image_export_drawing(z, path(name).c_str(), 254, 80, 60, 24, 0x2080F0, number, 0), 1);
        ASSERT_TRUE(platform::read_file(posix(name), sizes[k++]));
    }
    EXPECT_LT(sizes[0].size(), sizes[1].size());
    EXPECT_LT(sizes[1].size(), sizes[2].size());
}

TEST_F(ImageServices, TheLargeImageQuestionAnsweredNoWritesNothing)
{
    // 24 bits at 4000 x 2700 is 32,400,000 bytes: the question comes first.
    static std::string asked;
    asked.clear();
    host_xproc()->message_line_show_prompt = []() -> int {
        asked = xval_text(host_xval()->prompt_text);
        return 1;
    };
    s.right_click(10, 10);
    EXPECT_EQ(image_export_drawing(z, path("big.png").c_str(), 254, 4000, 2700, 24, 0xFFFFFF, 20, 1), 0);
    EXPECT_FALSE(exists("big.png"));
    EXPECT_EQ(platform::cp932_to_utf8(asked),
              "メモリ上のサイズが３２メガバイトを越えます。このマシンの限界を超えた場合に、"
              "ハングアップする可能性があります。続けますか？");
    asked.clear();
    // Without the warn flag, and below the limit, nobody is asked: the
    // script holds no answer, and the export goes on.
    EXPECT_EQ(image_export_drawing(z, path("small.png").c_str(), 254, 2000, 2000, 8, 0xFFFFFF, 20, 1), 1);
    EXPECT_TRUE(exists("small.png"));
    EXPECT_EQ(asked, "");
}

TEST_F(ImageServices, CaptureSavesWithAndWithoutExtension)
{
    if (!pil_check::available()) QV_TEST_MISSING(QvTestNeed::package) << "python3-pil is not installed: the independent check is skipped";
    ASSERT_EQ(image_begin_capture(20, 10, 0, -1), 1);
    auto* dc = static_cast<platform::DeviceContext*>(image_capture_dc(0));
    ASSERT_NE(dc, nullptr);
    for (int yy = 2; yy < 6; ++yy)
        for (int xx = 4; xx < 9; ++xx) dc->set_pixel(xx, yy, 0x0000FF);  // red
    EXPECT_EQ(image_release_capture_dc(0), 1);
    // No extension: the format's is added (JPEG), or none (PNG).
    EXPECT_EQ(image_save_capture(0, path("cap").c_str(), IMAGE_JPEG, 0, 1, 0, 0), 1);
    EXPECT_TRUE(exists("cap.JPG"));
    EXPECT_EQ(image_save_capture(0, path("cap2").c_str(), IMAGE_PNG, 0, 20, 0, 0), 1);
    EXPECT_TRUE(exists("cap2"));
    const auto png = pil_check::decode(posix("cap2"), {{0, 0}, {6, 4}});
    ASSERT_TRUE(png.ok);
    EXPECT_EQ(png.format, "PNG");
    EXPECT_EQ(png.width, 20);
    EXPECT_EQ(png.height, 10);
    EXPECT_EQ(png.pixels[0], kWhite);
    EXPECT_EQ(png.pixels[1], (Color{255, 0, 0}));
    // Quality 1 counts as the best: the same file as quality 20.
    EXPECT_EQ(image_save_capture(0, path("q20.jpg").c_str(), IMAGE_JPEG, 0, 20, 0, 0), 1);
    EXPECT_EQ(image_save_capture(0, path("q9.jpg").c_str(), IMAGE_JPEG, 0, 9, 0, 0), 1);
    std::string best, q20, q9;
    ASSERT_TRUE(platform::read_file(posix("cap.JPG"), best));
    ASSERT_TRUE(platform::read_file(posix("q20.jpg"), q20));
    ASSERT_TRUE(platform::read_file(posix("q9.jpg"), q9));
    EXPECT_EQ(best, q20);
    EXPECT_NE(best, q9);
    // A code that saves nothing is not reported as saved.
    EXPECT_EQ(image_save_capture(0, path("none").c_str(), IMAGE_CMP, 0, 20, 0, 0), 0);
    EXPECT_FALSE(exists("none.CMP"));
    EXPECT_EQ(image_end_capture(0), 1);
    EXPECT_EQ(image_capture_dc(0), nullptr);
    EXPECT_EQ(image_noop(), 0);
}

// An image primitive whose frame runs from (x1, y1) with the size w x h,
// marked for regeneration, at 254 dots per inch, 8 bits, on green.
int regenerated_image(ZumenRecord* z, const std::string& stored_name, int x1, int y1, int w, int h)
{
    const int i = add_image_primitive(z, stored_name, x1, y1, w, h);
    int32_t* const* words = z->slot_array;
    words[1][i + 2] = 254;
    words[4][i + 2] = 2;
    words[5][i + 2] = static_cast<int32_t>(0x8000FF00u);  // negative: green
    words[6][i + 2] = (8 << 8) | 20;
    return i;
}

TEST_F(ImageServices, ImagePrimitivesAreRegeneratedFromTheDrawingUnderThem)
{
    if (!pil_check::available()) QV_TEST_MISSING(QvTestNeed::package) << "python3-pil is not installed: the independent check is skipped";
    set_drawing_folder();
    const int i = regenerated_image(z, path("regen.png"), 1, 1, 8, 6);
    z->header_values[0] = -5;
    z->header_values[1] = -7;
    EXPECT_EQ(image_regenerate_for_primitive(z, i), 1);
    EXPECT_EQ(z->header_values[0], -5);
    EXPECT_EQ(z->header_values[1], -7);
    // 8 x 6 units at 254 dots per inch: 80 x 60 pixels from (1, 1), so the
    // lines at 2 and 3 units lie at row 10 and column 20.
    const auto d = pil_check::decode(posix("regen.png"), {{5, 5}, {5, 10}, {20, 40}});
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.mode, "P");
    EXPECT_EQ(d.width, 80);
    EXPECT_EQ(d.height, 60);
    EXPECT_EQ(d.pixels[0], (Color{0, 255, 0}));
    EXPECT_EQ(d.pixels[1], kBlack);
    EXPECT_EQ(d.pixels[2], kBlack);
    // Not marked, or not an image: nothing.
    z->slot_array[4][i + 2] = 0;
    std::remove(posix("regen.png").c_str());
    EXPECT_EQ(image_regenerate_for_primitive(z, i), 0);
    const int text = xtov_moji_set(z, 0, "A", 0, 0, 0, 10, 10, 0, 0, 0);
    EXPECT_EQ(image_regenerate_for_primitive(z, text), 0);
    EXPECT_FALSE(exists("regen.png"));
}

TEST_F(ImageServices, FramesWriteOnlyInsideTheDrawingsFolder)
{
    platform::test::make_dir(posix("work"));
    const std::string stored = path("work");
    std::snprintf(z->file_drive, sizeof z->file_drive, "%.2s", stored.c_str());
    std::snprintf(z->file_dir, sizeof z->file_dir, "%s\\", stored.c_str() + 2);
    ASSERT_EQ(::symlink(posix("outside.png").c_str(), posix("work/link.png").c_str()), 0);
    for (const char* name : {"..\\escape.png", "C:\\elsewhere\\escape.png", "\\\\server\\share\\x.png", "link.png"}) {
        SCOPED_TRACE(name);
        const int i = regenerated_image(z, name, 1, 1, 8, 6);
        EXPECT_EQ(image_regenerate_for_primitive(z, i), 0);
    }
    EXPECT_FALSE(exists("escape.png"));
    EXPECT_FALSE(exists("outside.png"));
    const int inside = regenerated_image(z, "sub.png", 1, 1, 8, 6);
    EXPECT_EQ(image_regenerate_for_primitive(z, inside), 1);
    EXPECT_TRUE(exists("work/sub.png"));
}

TEST_F(ImageServices, ImageFilesAreDrawnIntoAContext)
{
    ASSERT_EQ(image_export_drawing(z, path("pic.png").c_str(), 254, 80, 60, 24, 0x00FFFF, 20, 0), 1);
    platform::ImageDC dc(200, 100);
    int w = 0, h = 0;
    // The picture's left half (40 x 60) stretched onto 80 x 60 pixels: its
    // vertical line (column 30) lands at column 60 of the destination.
    EXPECT_EQ(image_draw_file(&dc, 10, 20, 90, 80, 0, 0, 40, 60, path("pic.png").c_str(), &w, &h), 1);
    EXPECT_EQ(w, 80);
    EXPECT_EQ(h, 60);
    EXPECT_EQ(dc.get_pixel(15, 25), 0x00FFFFu);
    EXPECT_EQ(dc.get_pixel(10 + 60, 50), 0x000000u);
    EXPECT_EQ(dc.get_pixel(5, 25), 0xFFFFFFu);
    // Merge-pen mode ORs the picture in: black lines leave what was there.
    platform::ImageDC merged(200, 100);
    merged.fill(0x0000FF);
    merged.set_rop2(platform::ROP2_MERGEPEN);
    EXPECT_EQ(image_draw_file(&merged, 0, 0, 80, 60, 0, 0, 80, 60, path("pic.png").c_str(), &w, &h), 1);
    EXPECT_EQ(merged.get_pixel(30, 50), 0x0000FFu);
    EXPECT_EQ(merged.get_pixel(5, 5), 0x00FFFFu);
    // A missing file: nothing, 0.
    w = h = 0;
    EXPECT_EQ(image_draw_file(&dc, 0, 0, 10, 10, 0, 0, 10, 10, path("none.png").c_str(), &w, &h), 0);
    // Without a device context only the size is read, from the header.
    w = h = 0;
    EXPECT_EQ(image_draw_file(nullptr, 0, 0, 10, 10, 0, 0, 20, 20, path("pic.png").c_str(), &w, &h), 1);
    EXPECT_EQ(w, 80);
    EXPECT_EQ(h, 60);
    EXPECT_EQ(image_draw_file(nullptr, 0, 0, 10, 10, 0, 0, 20, 20, path("none.png").c_str(), &w, &h), 0);
}

TEST_F(ImageServices, BmpFilesOfTwentyFourAndEightBits)
{
    OffscreenBitmap* b = offscreen_create(nullptr, 10, 8, 0xFFFFFF, OFFSCREEN_SAME_SIZE);
    ASSERT_NE(b, nullptr);
    b->dc->set_pixel(1, 1, 0x0000FF);
    b->dc->set_pixel(2, 1, 0xFF0000);
    // Width -5: 24 bits, 72 pixel bytes, 126 bytes in all.
    ASSERT_EQ(bitmap_save_bmp_file(path("w5.bmp").c_str(), b, 0, 0, -5, 3), 1);
    std::string bytes;
    ASSERT_TRUE(platform::read_file(posix("w5.bmp"), bytes));
    ASSERT_EQ(bytes.size(), 126u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(static_cast<unsigned char>(bytes[2]), 126);
    EXPECT_EQ(static_cast<unsigned char>(bytes[10]), 54);
    EXPECT_EQ(static_cast<unsigned char>(bytes[28]), 24);
    EXPECT_EQ(static_cast<unsigned char>(bytes[38]), 2000 & 0xFF);
    // 8 bits with its palette: 14 + 1064 + ((6 - 1) / 4 + 1) x 2 x 4 bytes;
    // the height's sign is dropped.
    ASSERT_EQ(bitmap_save_bmp_file(path("p8.bmp").c_str(), b, 0, 0, 6, -2), 1);
    ASSERT_TRUE(platform::read_file(posix("p8.bmp"), bytes));
    EXPECT_EQ(bytes.size(), 14u + 1064u + 16u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[28]), 8);
    if (pil_check::available()) {
        const auto d24 = pil_check::decode(posix("w5.bmp"), {{0, 0}, {1, 1}, {2, 1}});
        ASSERT_TRUE(d24.ok);
        EXPECT_EQ(d24.mode, "RGB");
        EXPECT_EQ(d24.width, 5);
        EXPECT_EQ(d24.pixels[0], kWhite);
        EXPECT_EQ(d24.pixels[1], (Color{255, 0, 0}));
        EXPECT_EQ(d24.pixels[2], (Color{0, 0, 255}));
        const auto d8 = pil_check::decode(posix("p8.bmp"), {{0, 0}, {1, 1}, {2, 1}});
        ASSERT_TRUE(d8.ok);
        EXPECT_EQ(d8.mode, "P");
        EXPECT_EQ(d8.width, 6);
        EXPECT_EQ(d8.height, 2);
        EXPECT_EQ(d8.pixels[0], kWhite);
        EXPECT_EQ(d8.pixels[1], (Color{255, 0, 0}));
        EXPECT_EQ(d8.pixels[2], (Color{0, 0, 255}));
    }
    // Loading gives the same pixels back in a bitmap of the picture's size.
    OffscreenBitmap* loaded = bitmap_load_bmp_file(nullptr, path("w5.bmp").c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->width, 5);
    EXPECT_EQ(loaded->height, 3);
    EXPECT_EQ(loaded->dc->get_pixel(1, 1), 0x0000FFu);
    EXPECT_EQ(loaded->dc->get_pixel(2, 1), 0xFF0000u);
    EXPECT_EQ(loaded->dc->get_pixel(4, 2), 0xFFFFFFu);
    // A file that cannot be made.
    EXPECT_EQ(bitmap_save_bmp_file((path("missing") + "\\x.bmp").c_str(), b, 0, 0, 4, 4), 0);
    offscreen_free(loaded);
    offscreen_free(b);
    if (!pil_check::available())
        QV_TEST_MISSING(QvTestNeed::package) << "python3-pil is not installed: the independent reader was not asked";
}

TEST_F(ImageServices, ALyingBmpHeaderIsRefusedAndTheBitmapKept)
{
    OffscreenBitmap* b = offscreen_create(nullptr, 4, 4, 0x00FF00, OFFSCREEN_SAME_SIZE);
    ASSERT_EQ(bitmap_save_bmp_file(path("ok.bmp").c_str(), b, 0, 0, -4, 4), 1);
    std::string bytes;
    ASSERT_TRUE(platform::read_file(posix("ok.bmp"), bytes));
    bytes[22] = static_cast<char>(0x40);  // height 64: rows past the end of the file
    platform::test::write_text(posix("lying.bmp"), bytes);
    EXPECT_EQ(bitmap_load_bmp_file(b, path("lying.bmp").c_str()), nullptr);
    EXPECT_EQ(b->width, 4);
    EXPECT_EQ(b->dc->get_pixel(1, 1), 0x00FF00u);
    EXPECT_EQ(bitmap_load_bmp_file(b, path("none.bmp").c_str()), nullptr);
    offscreen_free(b);
}

}  // namespace
