/*
 * Writes small pictures into a scratch folder with Qt, libtiff or raw bytes, then reads them back
 * through load_image_file and image_file_size. The pixel checks pin the 0xFFRRGGBB layout and the
 * top-row-first order that the Qt path and the libtiff path must both give. The refusal tests
 * cover the ordinary-file check, the format fixed by the kind, and the pixel limit.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QImage>
#include <tiffio.h>

#include "platform/gfx/gui_application.h"
#include "platform/gfx/image_files.h"
#include "platform/system/test_support.h"

namespace platform {
namespace {

// Only the bottom-right pixel differs, so a picture read upside down or mirrored no longer matches
// at index 5.
QImage two_by_three()
{
    ensure_gui_application();
    QImage img(2, 3, QImage::Format_RGB32);
    img.fill(QColor(10, 20, 30));
    img.setPixel(1, 2, qRgb(250, 0, 0));
    return img;
}

TEST(ImageFilesTest, KindByExtension)
{
    EXPECT_EQ(image_kind_of_path("/a/b.BMP"), ImageFileKind::Bmp);
    EXPECT_EQ(image_kind_of_path("x.jpeg"), ImageFileKind::Jpeg);
    EXPECT_EQ(image_kind_of_path("x.Tif"), ImageFileKind::Tiff);
    EXPECT_EQ(image_kind_of_path("x.png"), ImageFileKind::Png);
    EXPECT_EQ(image_kind_of_path("x.gif"), ImageFileKind::Gif);
    EXPECT_EQ(image_kind_of_path("x.txt"), ImageFileKind::Unknown);
    // The only dot stands before the last slash, so it belongs to the folder and the path has no
    // extension.
    EXPECT_EQ(image_kind_of_path("dir.png/x"), ImageFileKind::Unknown);
}

TEST(ImageFilesTest, LoadsPngBmpAndJpeg)
{
    test::ScratchFolder dir;
    const QImage img = two_by_three();
    for (const char* ext : {"png", "bmp"}) {
        const std::string path = dir / (std::string("a.") + ext);
        ASSERT_TRUE(img.save(QString::fromStdString(path)));
        auto r = load_image_file(path, image_kind_of_path(path));
        ASSERT_TRUE(r) << ext;
        EXPECT_EQ(r->width, 2);
        EXPECT_EQ(r->height, 3);
        // Opaque alpha, then 10, 20, 30 in hex; index 5 below is row 2 * width 2 + column 1.
        EXPECT_EQ(r->pixels[0], 0xFF0A141Eu);
        EXPECT_EQ(r->pixels[5], 0xFFFA0000u);
    }
    const std::string jpg = dir / "a.jpg";
    ASSERT_TRUE(img.save(QString::fromStdString(jpg), "JPEG"));
    auto r = load_image_file(jpg, ImageFileKind::Jpeg);
    ASSERT_TRUE(r);
    // JPEG is lossy, so the colours need not come back exactly and are not compared.
    EXPECT_EQ(r->width, 2);
}

TEST(ImageFilesTest, LoadsTiff)
{
    test::ScratchFolder dir;
    const std::string path = dir / "t.tif";
    TIFF* tif = TIFFOpen(path.c_str(), "w");
    ASSERT_TRUE(tif);
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, 3);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, 2);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    // The three samples of a pixel lie together, so a row of 3 pixels takes 9 bytes; one strip
    // holds both rows.
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 2);
    unsigned char rows[2][9] = {{255, 0, 0, 0, 255, 0, 0, 0, 255}, {1, 2, 3, 4, 5, 6, 7, 8, 9}};
    TIFFWriteScanline(tif, rows[0], 0, 0);
    TIFFWriteScanline(tif, rows[1], 1, 0);
    // Closing writes the directory out; before that the file cannot be read back.
    TIFFClose(tif);
    auto r = load_image_file(path, ImageFileKind::Tiff);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->width, 3);
    EXPECT_EQ(r->height, 2);
    EXPECT_EQ(r->pixels[0], 0xFFFF0000u);
    EXPECT_EQ(r->pixels[2], 0xFF0000FFu);
    // Index 3 is the first pixel of the second row.
    EXPECT_EQ(r->pixels[3], 0xFF010203u);
}

TEST(ImageFilesTest, RefusesMissingWrongAndOversizedFiles)
{
    test::ScratchFolder dir;
    EXPECT_FALSE(load_image_file(dir / "none.png", ImageFileKind::Png));
    test::write_text(dir / "junk.png", "not an image at all");
    EXPECT_FALSE(load_image_file(dir / "junk.png", ImageFileKind::Png));
    // Nothing has been written to junk.tif yet, so this is the missing-file case for TIFF.
    EXPECT_FALSE(load_image_file(dir / "junk.tif", ImageFileKind::Tiff));
    test::write_text(dir / "junk.tif", "II*\0garbage");
    EXPECT_FALSE(load_image_file(dir / "junk.tif", ImageFileKind::Tiff));
    // A PNG read as a JPEG is not taken.
    const std::string png = dir / "a.png";
    ASSERT_TRUE(two_by_three().save(QString::fromStdString(png)));
    EXPECT_FALSE(load_image_file(png, ImageFileKind::Jpeg));
    // The picture has 2 * 3 = 6 pixels, one above the limit of 5.
    EXPECT_FALSE(load_image_file(png, ImageFileKind::Png, 5));
    EXPECT_FALSE(load_image_file(png, ImageFileKind::Unknown));
    // A pipe or a folder named like a picture is not read (a pipe without
    // a writer would block the reader), and gives no size either.
    ASSERT_EQ(::mkfifo((dir / "pipe.png").c_str(), 0600), 0);
    test::make_dir(dir / "folder.png");
    for (const char* name : {"pipe.png", "folder.png"}) {
        EXPECT_FALSE(load_image_file(dir / name, ImageFileKind::Png)) << name;
        int w = 0, h = 0;
        EXPECT_FALSE(image_file_size(dir / name, ImageFileKind::Png, w, h)) << name;
    }
    int w = 0, h = 0;
    ASSERT_TRUE(image_file_size(png, ImageFileKind::Png, w, h));
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 3);
    EXPECT_FALSE(image_file_size(png, ImageFileKind::Jpeg, w, h));
}

// The GIF reader does not say the size before reading: the limit holds for
// the picture it makes (65530 x 64 pixels from a 26-byte file).
TEST(ImageFilesTest, TheLimitHoldsForPicturesOfUnknownSize)
{
    test::ScratchFolder dir;
    const std::string gif = dir / "wide.gif";
    // The length is given because the bytes contain zeros; without it the string would end at the
    // first one.
    test::write_text(gif, std::string("\x47\x49\x46\x38\x39\x3c\xfa\xff\x40\x00\x00\x00\x00\x2c\x00"
                                      "\x00\x00\x00\x3a\x00\x02\x00\x02\x04\x00\x28",
                                      26));
    // 65530 * 64 is 4,193,920 pixels: above this limit, but below the default of 100,000,000 used
    // next.
    EXPECT_FALSE(load_image_file(gif, ImageFileKind::Gif, 4'000'000));
    const auto loaded = load_image_file(gif, ImageFileKind::Gif);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(static_cast<int64_t>(loaded->width) * loaded->height, 65530 * 64);
}

}  // namespace
}  // namespace platform
