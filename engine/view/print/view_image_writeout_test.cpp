// Drawings written as picture files through the document's view, read back
// by an independent decoder (python3-pil) and by the raster image class.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "cmake/test_needs.h"
#include "engine/api/app/engine_app.h"
#include "engine/support/codecs/dib_bitmap.h"
#include "engine/records/engine_neighbours.h"
#include "engine/document/record_test_support.h"
#include "engine/view/composites/view_nested_records.h"
#include "engine/view/mapping/tovwin_view.h"
#include "engine/view/mapping/view_installer.h"
#include "platform/gfx/image_dc.h"
#include "platform/imaging/pil_check_test_support.h"
#include "platform/system/test_support.h"

namespace {

// True for anything stat can reach, a folder as well as a file; the filled structure itself is not
// used.
bool WriteoutFileExists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// A paper of 100 x 50 mm at plot scale 1 (drawing units are paper
// millimetres) with a line across its middle from x 10 to 90.
struct WriteoutDrawing {
    // Members are destroyed in reverse order, so the document goes first, then the scratch folder,
    // the settings and the hooks.
    ScopedEngineNeighbours hooks;
    ScopedEngineSettings settings;
    platform::test::ScratchFolder dir;
    std::unique_ptr<CTovwinDoc> doc;
    WriteoutDrawing()
    {
        InstallEngineView();
        // Both hooks are cleared after InstallEngineView, so whatever that call may have put there
        // does not take part in these tests.
        g_ViewDrawRecordHook = nullptr;
        g_ViewDrawDocumentHook = nullptr;
        doc = engine_test::NewDoc();
        doc->m_dScale = 1.0;
        doc->m_dPaperWidth = 100;
        doc->m_dPaperHeight = 50;
        // Left 0 and top 50 put the paper at x 0 to 100 and y 0 to 50, because the height is
        // counted downwards from the top.
        doc->m_dPaperLeft = 0;
        doc->m_dPaperTop = 50;
        doc->AddLine(10, 25, 90, 25, 0, 0);
        // The window is centred on the drawing's origin, which the last test uses: x 0 has to land
        // in the middle of 640 pixels.
        doc->m_pView->SetViewPort(0, 0, 640, 400);
        doc->m_pView->ComputeWindow(-500, -500, 500, 500, 0);
    }
    // The name is appended without a separator, so the folder's path has to end with one.
    std::string Path(const char* name) const { return dir.path() + name; }
};

TEST(ViewImageWriteout, PaperAt254DotsPerInchIs1001PixelsWide)
{
    WriteoutDrawing f;
    const std::string png = f.Path("paper.png");
    // 254 dots per inch are 10 pixels a millimetre, so 100 x 50 mm give 1000 x 500 pixels, and the
    // file has one more each way.
    ASSERT_EQ(f.doc->WriteImage(png.c_str(), 2, 254, 0), 1);
    CDIBitmap back;
    ASSERT_EQ(back.ReadPngFile(&platform::measuring_dc(), png), 1);
    EXPECT_EQ(back.Width(), 1001);
    EXPECT_EQ(back.Height(), 501);
    EXPECT_EQ(back.XPelsPerMeter(), 10000);
    if (!pil_check::available()) QV_TEST_MISSING(QvTestNeed::package) << "python3-pil is missing";
    // Pixel (500, 250) is 50 mm across and 25 mm down, on the line; (500, 100) is 10 mm down, on
    // bare paper.
    const auto d = pil_check::decode(png, {{500, 250}, {500, 100}});
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.width, 1001);
    EXPECT_EQ(d.height, 501);
    EXPECT_NE(d.pixels[0], (std::array<int, 3>{255, 255, 255}));
    EXPECT_EQ(d.pixels[1], (std::array<int, 3>{255, 255, 255}));
    // The resolution the file gives: 10000 pixels a metre, 254 a inch.
    const std::string command = "/usr/bin/python3 -c 'import sys\nfrom PIL import Image\n"
                                "print(round(Image.open(sys.argv[1]).info[\"dpi\"][0]))' '" +
                                png + "' 2>/dev/null";
    std::FILE* p = ::popen(command.c_str(), "r");
    ASSERT_NE(p, nullptr);
    // Starts at 0, so a script that prints nothing fails the comparison as well as the read.
    int dpi = 0;
    EXPECT_EQ(std::fscanf(p, "%d", &dpi), 1);
    ::pclose(p);
    EXPECT_EQ(dpi, 254);
}

TEST(ViewImageWriteout, BlackAndWhiteInEveryFormatLooksTheSame)
{
    // The TIFF files are expected to have white as colour 0 and the others black, yet the decoded
    // pixels must be the same for all four.
    struct Case {
        const char* name;
        int compress;
        long firstEntry;  // colour 0 of the file's palette
        const char* format;
    } cases[] = {
        {"bw.tif", 0, 0xFFFFFF, "TIFF"},
        {"bw_g4.tif", 1, 0xFFFFFF, "TIFF"},
        {"bw.png", 0, 0, "PNG"},
        {"bw.bmp", 0, 0, "BMP"},
    };
    WriteoutDrawing f;
    for (const Case& c : cases) {
        const std::string path = f.Path(c.name);
        ASSERT_EQ(f.doc->WriteImage(path.c_str(), 1, 254, c.compress), 1) << c.name;
        CDIBitmap back;
        ASSERT_EQ(back.ReadFile(&platform::measuring_dc(), path), 1) << c.name;
        EXPECT_EQ(back.BitCount(), 1) << c.name;
        EXPECT_EQ(back.GetColorTableEntry(0) & 0xFFFFFF, c.firstEntry) << c.name;
        // Goes on with the next format rather than ending the test, so the engine's own reader
        // still checks every file; the absent package is reported once after the loop.
        if (!pil_check::available()) continue;
        // The third point lies near the corner, off the line, and would turn black if the palette
        // were read the wrong way round.
        const auto d = pil_check::decode(path, {{500, 250}, {500, 100}, {5, 5}});
        ASSERT_TRUE(d.ok) << c.name;
        EXPECT_EQ(d.format, c.format);
        EXPECT_EQ(d.pixels[0], (std::array<int, 3>{0, 0, 0})) << c.name;
        EXPECT_EQ(d.pixels[1], (std::array<int, 3>{255, 255, 255})) << c.name;
        EXPECT_EQ(d.pixels[2], (std::array<int, 3>{255, 255, 255})) << c.name;
    }
    if (!pil_check::available())
        QV_TEST_MISSING(QvTestNeed::package) << "python3-pil is not installed: the independent reader was not asked";
}

TEST(ViewImageWriteout, ColourFormatsAndCompressionsReadBack)
{
    WriteoutDrawing f;
    // The upper-case suffix checks that the format is chosen without regard to case.
    const char* names[] = {"c.tif", "c_lzw.tif", "c.jpg", "c.JPEG", "c.bmp"};
    for (int k = 0; k < 5; ++k) {
        const std::string path = f.Path(names[k]);
        // Only the second name, c_lzw.tif, is written with compression 1.
        ASSERT_EQ(f.doc->WriteImage(path.c_str(), 2, 100, k == 1 ? 1 : 0), 1) << names[k];
        if (!pil_check::available()) continue;
        const auto d = pil_check::decode(path, {{200, 98}});
        ASSERT_TRUE(d.ok) << names[k];
        // 100 mm at 100 dots per inch are 393.7 pixels; 395 fits 394 plus the one extra pixel seen
        // at 254.
        EXPECT_EQ(d.width, 395) << names[k];
    }
    if (!pil_check::available())
        QV_TEST_MISSING(QvTestNeed::package) << "python3-pil is not installed: the independent reader was not asked";
}

TEST(ViewImageWriteout, NoBlackAndWhiteJpegAndNoUnknownFormat)
{
    WriteoutDrawing f;
    const std::string jpeg = f.Path("bw.jpeg"), other = f.Path("c.xyz");
    f.doc->m_nLastError = 0;
    EXPECT_EQ(f.doc->WriteImage(jpeg.c_str(), 1, 100, 0), 0);
    EXPECT_EQ(f.doc->m_nLastError, 0x20001);
    EXPECT_FALSE(WriteoutFileExists(jpeg));
    // Cleared again, or the code left by the JPEG call would satisfy the check for the unknown
    // suffix.
    f.doc->m_nLastError = 0;
    EXPECT_EQ(f.doc->WriteImage(other.c_str(), 2, 100, 0), 0);
    EXPECT_EQ(f.doc->m_nLastError, 0x20001);
    EXPECT_FALSE(WriteoutFileExists(other));
    // A folder that does not exist: nothing is written, nothing is left.
    const std::string missing = f.Path("no/such/folder/c.png");
    EXPECT_EQ(f.doc->WriteImage(missing.c_str(), 2, 100, 0), 0);
    EXPECT_EQ(f.doc->m_nLastError, 0x20001);
}

TEST(ViewImageWriteout, TheCallersViewIsTheSameAfterwards)
{
    WriteoutDrawing f;
    CTovwinView& v = *f.doc->m_pView;
    // The write works through this same view, so the window, the scale and the device edge are
    // compared from before and after.
    const double before[6] = {v.m_dWinLeft, v.m_dWinRight, v.m_dWinTop, v.m_dWinBottom, v.m_dScaleX, v.m_dDevRight};
    // Set to a known value so that a write which changes it for its own use and does not put it
    // back is noticed.
    engineSettings.m_nBlockPickMode = 1;
    ASSERT_EQ(f.doc->WriteImage(f.Path("v.png").c_str(), 1, 300, 0), 1);
    const double after[6] = {v.m_dWinLeft, v.m_dWinRight, v.m_dWinTop, v.m_dWinBottom, v.m_dScaleX, v.m_dDevRight};
    for (int k = 0; k < 6; ++k) EXPECT_DOUBLE_EQ(after[k], before[k]) << k;
    EXPECT_EQ(engineSettings.m_nBlockPickMode, 1);
    int px, py;
    // With a window of -500 to 500 over 640 pixels, x 0 gives 500 x 0.64 = 320.
    v.DrawingToScreen(0, 0, &px, &py, 0);
    EXPECT_EQ(px, 320);
}

}  // namespace
