// Printing through the engine view on page devices: the page set-up (page
// geometry, print area, scale, placement, raster limits and bands) and the
// print paint, checked by the view's state, the calls a recording page
// received and the pixels of page images.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/api/app/engine_app.h"
#include "engine/records/engine_neighbours.h"
#include "engine/document/record_test_support.h"
#include "engine/records/style_tables.h"
#include "engine/view/composites/view_nested_records.h"
#include "engine/view/mapping/tovwin_view.h"
#include "engine/view/mapping/view_installer.h"
#include "platform/gfx/image_dc.h"
#include "platform/gfx/recording_dc.h"

namespace {

// Full red has unequal channels, so equal red, green and blue on the printed page can only come
// from a conversion to grey.
constexpr platform::ColorRef kPrintRed = platform::rgb(255, 0, 0);

// A drawing of paper 100 x 200 mm at plot scale 1 (drawing units are
// millimetres, paper from (0, 0) to (100, 200)) with a line across.
struct PrintDrawing {
    // Members are destroyed in reverse order, so the document goes first, while the hooks and
    // settings guards declared above it still exist.
    ScopedEngineNeighbours hooks;
    ScopedEngineSettings settings;
    std::unique_ptr<CTovwinDoc> doc;
    // Borrowed from doc->m_pView; it is valid only as long as doc.
    CTovwinView* v = nullptr;
    PrintDrawing()
    {
        InstallEngineView();
        // Cleared after InstallEngineView, so nothing the installation stored in these three hooks
        // stays in place for the tests.
        g_ViewDrawRecordHook = nullptr;
        g_ViewDrawDocumentHook = nullptr;
        g_ViewPaintScreenHook = nullptr;
        doc = engine_test::NewDoc();
        doc->m_dScale = 1.0;
        doc->m_dPaperWidth = 100;
        doc->m_dPaperHeight = 200;
        doc->m_dPaperLeft = 0;
        doc->m_dPaperTop = 200;
        // Both raster limits start at 0; a test that exercises a limit sets its own value before
        // BeginPrint.
        engineSettings.m_nPrintRasMaxResolution = 0;
        engineSettings.m_nPrintRasMaxDIBSize = 0;
        v = doc->m_pView;
        // The right edge of 640 is the value the grey mode test expects to find again after
        // printing.
        v->SetViewPort(0, 0, 640, 400);
        v->SetWindow(-1000, -1000, 1000, 1000, 0);
    }
    // A filled square with a transparency: the page then needs raster
    // output.
    void AddTransparentFill()
    {
        // The header counts 5 cells: itself and the four edge lines pushed after it. Adding an
        // edge means raising this number too.
        std::vector<Cgyz> r = {engine_test::Cell(kPrimPolyline, 5)};
        SetCellU8(&r[0], 17, kPolyClosed | kFillOn);
        SetCellU8(&r[0], 22, 128);
        // Five points make four edges, edge i running from point i to point i + 1. The last point
        // repeats the first, so edge 3 goes from (10, 50) back to (10, 10) and closes the square.
        const double xs[5] = {10, 50, 50, 10, 10}, ys[5] = {10, 10, 50, 50, 10};
        for (int i = 0; i < 4; ++i) {
            Cgyz l = engine_test::Cell(kPrimLine, 1);
            SetCellF64(&l, 16, xs[i]);
            SetCellF64(&l, 24, ys[i]);
            SetCellF64(&l, 32, xs[i + 1]);
            SetCellF64(&l, 40, ys[i + 1]);
            r.push_back(l);
        }
        // A failed ASSERT returns from this helper only; the calling test carries on.
        ASSERT_GE(engine_test::Append(*doc, r), 0);
    }
};

// A page of w x h printable pixels at dpi on a sheet with margins of
// offset pixels all round.
std::unique_ptr<platform::ImageDC> PrintPage(int w, int h, int dpi, int offset = 0)
{
    auto page = std::make_unique<platform::ImageDC>(w, h, dpi);
    page->set_page(true);
    // The sheet is the printable area plus a margin on both sides: 250 x 550 with offset 20 gives
    // a sheet of 290 x 590 whose printable part starts at (20, 20).
    page->set_page_geometry(w + 2 * offset, h + 2 * offset, offset, offset);
    return page;
}

// Three print runs on one page, each closed by EndPrint before the next begins: the document
// without the fill, with it, and with it on a plotter. Only one condition changes between
// neighbouring runs, so each change of the raster flag has a single cause.
TEST(ViewPrint, RasterOutputOnlyForTransparentRecordsAndNeverOnPlotters)
{
    PrintDrawing f;
    auto page = PrintPage(300, 600, 75);
    f.v->BeginPrint(page.get());
    EXPECT_EQ(f.v->m_Print.raster, 0);
    f.v->EndPrint(page.get());
    f.AddTransparentFill();
    f.v->BeginPrint(page.get());
    EXPECT_EQ(f.v->m_Print.raster, 1);
    // ASSERT, because the next line dereferences the bitmap.
    ASSERT_NE(f.v->m_Print.bandBitmap, nullptr);
    EXPECT_EQ(f.v->m_Print.bandBitmap->width(), 300);
    f.v->EndPrint(page.get());
    // The band bitmap lives only between BeginPrint and EndPrint.
    EXPECT_EQ(f.v->m_Print.bandBitmap, nullptr);
    // The transparent fill is still in the document, so the technology alone must turn raster
    // output off.
    page->set_technology(platform::TECH_PLOTTER);
    f.v->BeginPrint(page.get());
    EXPECT_EQ(f.v->m_Print.raster, 0);
    f.v->EndPrint(page.get());
}

TEST(ViewPrint, WithoutFittingThePhysicalPageMeetsThePrintAreaAtTheTopLeft)
{
    PrintDrawing f;
    auto page = PrintPage(250, 550, 100, 20);
    f.v->BeginPrint(page.get());
    f.v->SetupPrintPage(page.get());
    int px, py;
    // (0, 200) is the paper's top left corner. Device coordinates count from the printable area,
    // so the sheet's own corner lies at minus the margin.
    f.v->DrawingToScreen(0, 200, &px, &py, 0);
    // The printable area starts 20 pixels into the sheet.
    EXPECT_EQ(px, -20);
    EXPECT_EQ(py, -20);
    // Unfitted, one drawing millimetre takes 100 / 25.4 = 3.937 pixels.
    EXPECT_NEAR(f.v->m_dScaleX, 100 / 25.4, 1e-9);
    f.v->EndPrint(page.get());
}

// An area of 200 x 100 on 400 x 800 pixels could be scaled by 2 across or 8 down; the smaller
// factor rules, so the width is filled. The page then shows 800 / 2 = 400 units of height, 300
// more than the area needs, and the alignment code shares them out.
TEST(ViewPrint, FittingAWideAreaOnAPortraitPagePutsTheSpareHeightByAlignment)
{
    for (int code = 0; code <= 8; ++code) {
        // A new drawing for each code, so no print state carries over from the previous one.
        PrintDrawing f;
        f.doc->m_nPrintScaleMode = 1;
        f.doc->m_bFitToMargins = 1;
        f.doc->m_bPrintAreaDefined = 1;
        const double area[4] = {0, 0, 200, 100};
        std::copy(area, area + 4, f.doc->m_PaperRect);
        f.doc->m_nPrintAlignment = code;
        auto page = PrintPage(400, 800, 100);
        f.v->BeginPrint(page.get());
        f.v->SetupPrintPage(page.get());
        EXPECT_EQ(f.v->m_Print.fitWidth, 1) << code;
        EXPECT_NEAR(f.v->m_dScaleX, 2.0, 1e-9);
        const double top = f.v->m_dClipTop, bottom = f.v->m_dClipBottom;
        EXPECT_NEAR(top - bottom, 400, 1e-6) << code;
        // code / 3 selects the vertical placement, 0 to 2. With 0 the window's top is the area's
        // top at 100, and all 300 spare units lie below.
        if (code / 3 == 0) {
            EXPECT_NEAR(top, 100, 1e-6) << code;
        } else if (code / 3 == 1) {
            // Centred: half of the 300 spare units above the area gives 100 + 150 = 250.
            EXPECT_NEAR(top, 250, 1e-6) << code;
        } else {
            EXPECT_NEAR(bottom, 0, 1e-6) << code;
        }
        f.v->EndPrint(page.get());
    }
}

// A limit of 300 on a 600 dot page gives a ratio of 2, and every measure checked here is the
// page's own divided by it: 1200 x 2400 becomes 600 x 1200 and the margin of 60 becomes 30.
TEST(ViewPrint, MaximumRasterResolutionHalvesA600DotPage)
{
    PrintDrawing f;
    f.AddTransparentFill();
    engineSettings.m_nPrintRasMaxResolution = 300;
    auto page = PrintPage(1200, 2400, 600, 60);
    f.v->BeginPrint(page.get());
    f.v->SetupPrintPage(page.get());
    EXPECT_DOUBLE_EQ(f.v->m_Print.ratioX, 2.0);
    EXPECT_DOUBLE_EQ(f.v->m_Print.ratioY, 2.0);
    EXPECT_EQ(f.v->m_Print.horzRes, 600);
    EXPECT_EQ(f.v->m_Print.vertRes, 1200);
    EXPECT_EQ(f.v->m_Print.offsetX, 30);
    // The sheet's full width is reduced as well: (1200 + 2 * 60) / 2 = 660.
    EXPECT_EQ(f.v->m_Print.pageRect[2], 660);
    ASSERT_NE(f.v->m_Print.bandBitmap, nullptr);
    EXPECT_EQ(f.v->m_Print.bandBitmap->width(), 600);
    f.v->EndPrint(page.get());
}

// The full raster takes 2,231,905,368 bytes, more than a signed 32-bit integer can hold
// (2,147,483,647), so the size must be computed in a wider type before it is compared with the
// limit.
TEST(ViewPrint, AnA0PageAt600DotsIsMeasuredWithoutOverflow)
{
    PrintDrawing f;
    f.AddTransparentFill();
    // 841 x 1189 mm at 600 dots per inch, 32 bits a pixel: 2231 MB.
    engineSettings.m_nPrintRasBitCount = 32;
    engineSettings.m_nPrintRasMaxDIBSize = 100;
    engineSettings.m_bPrintRasTiled = 1;
    engineSettings.m_nPrintRasTileWidth = engineSettings.m_nPrintRasTileHeight = 512;
    platform::RecordingDC page(19866, 28087, 600);
    page.set_printing(true);
    f.v->BeginPrint(&page);
    ASSERT_EQ(f.v->m_Print.raster, 1);
    f.v->SetupPrintPage(&page);
    // 19866 x 28087 x 4 bytes = 2128 MB: 21.28 times the limit.
    EXPECT_EQ(f.v->m_Print.dpiX, 28);
    // 600 / 21.28 is about 28.2, held as the whole number 28. The ratio follows from that whole
    // number, 600 / 28 = 21.43, and not from the 21.28 by which the limit was exceeded.
    EXPECT_NEAR(f.v->m_Print.ratioX, 600.0 / 28, 1e-9);
    f.v->EndPrint(&page);
}

TEST(ViewPrint, TilesAreCopiedRowByRowAtTheirScaledPlaces)
{
    PrintDrawing f;
    f.AddTransparentFill();
    engineSettings.m_bPrintRasTiled = 1;
    engineSettings.m_nPrintRasTileWidth = 1000;
    engineSettings.m_nPrintRasTileHeight = 800;
    engineSettings.m_nPrintRasMaxResolution = 300;
    // 2250 x 3000 pixels at 450 dpi: 1500 x 2000 at 300, two tiles across
    // and three down at ratio 1.5.
    platform::RecordingDC page(2250, 3000, 450);
    page.set_printing(true);
    f.v->PaintForPrint(&page, 0);
    std::vector<platform::Point> at;
    for (const auto& p : page.primitives())
        if (p.kind == platform::RecordedPrimitive::Kind::Blit) {
            // The first point is the corner where the tile is placed, the second the opposite one;
            // their difference is the size on the page.
            at.push_back(p.points[0]);
            // A tile of 1000 x 800 at ratio 1.5 covers 1500 x 1200. Tiles at the right and bottom
            // edge keep the full size: the second column reaches 3000 on a page 2250 wide.
            EXPECT_EQ(p.points[1].x - p.points[0].x, 1500);
            EXPECT_EQ(p.points[1].y - p.points[0].y, 1200);
        }
    const std::vector<std::pair<int, int>> expected = {{0, 0}, {1500, 0}, {0, 1200}, {1500, 1200}, {0, 2400}, {1500, 2400}};
    // Must hold before the loop below, which indexes both lists with one counter.
    ASSERT_EQ(at.size(), expected.size()) << page.dump();
    for (std::size_t k = 0; k < at.size(); ++k) {
        EXPECT_EQ(at[k].x, expected[k].first) << k;
        EXPECT_EQ(at[k].y, expected[k].second) << k;
    }
}

// Prints a red line in grey mode from a rotated view, then checks that everything the print
// changed for its own use is back: colour table, window, rotation, scale, device rectangle and
// print flag.
TEST(ViewPrint, GreyModePrintsGreysAndTheViewAndColoursComeBack)
{
    PrintDrawing f;
    StoreI32LE(f.doc->ColorEntry(1) + color_entry::kDisplay, static_cast<int32_t>(0x02000000u | kPrintRed));
    StoreI32LE(f.doc->ColorEntry(1) + color_entry::kOwn, static_cast<int32_t>(kPrintRed));
    const int line = f.doc->AddLine(10, 100, 90, 100, 0, 0);
    ASSERT_GE(line, 0);
    PrimStoreColor(1, f.doc->Records() + line);
    f.doc->m_nPrintMode = 1;
    // Taken before the rotation is set, so the comparison at the end also requires SetViewRotation
    // to leave the window alone.
    const double window[4] = {f.v->m_dWinLeft, f.v->m_dWinRight, f.v->m_dWinTop, f.v->m_dWinBottom};
    const double scale = f.doc->m_dScale;
    f.v->SetViewRotation(1, 30);
    auto page = PrintPage(394, 788, 100);  // 100 x 200 mm
    f.v->PaintForPrint(page.get(), 0);
    // The line at y 100 mm: about row 394 of the page.
    platform::ColorRef c = 0xFFFFFFu;
    // Stops at the first pixel that is not white. If no line was printed, c stays white and the
    // test for red below 200 fails.
    for (int y = 380; y < 410 && c == 0xFFFFFFu; ++y) c = page->get_pixel(200, y) & 0xFFFFFFu;
    EXPECT_EQ(platform::red_of(c), platform::green_of(c));
    EXPECT_EQ(platform::red_of(c), platform::blue_of(c));
    EXPECT_LT(platform::red_of(c), 200);
    // The mask drops the top byte, where the entry was given 0x02; only the colour itself is
    // compared.
    EXPECT_EQ(static_cast<uint32_t>(LoadI32LE(f.doc->ColorEntry(1) + color_entry::kDisplay)) & 0xFFFFFFu, kPrintRed);
    EXPECT_DOUBLE_EQ(f.v->m_dWinLeft, window[0]);
    EXPECT_DOUBLE_EQ(f.v->m_dWinRight, window[1]);
    EXPECT_DOUBLE_EQ(f.v->m_dWinTop, window[2]);
    EXPECT_DOUBLE_EQ(f.v->m_dWinBottom, window[3]);
    EXPECT_EQ(f.v->m_bViewRotation, 1);
    EXPECT_DOUBLE_EQ(f.v->m_dViewRotation, 30);
    EXPECT_DOUBLE_EQ(f.doc->m_dScale, scale);
    EXPECT_EQ(f.v->m_dDevRight, 640);
    EXPECT_EQ(f.v->m_bPrintFlag, 0);
    EXPECT_EQ(engineSettings.m_bScreenWidth, 1);
}

TEST(ViewPrint, RotatedPaperPrintsTurned)
{
    PrintDrawing f;
    // A line across the paper (horizontal) comes out along the page's
    // height on the paper turned by 90 degrees.
    f.doc->AddLine(10, 100, 90, 100, 0, 0);
    f.doc->m_bPaperRotated = 1;
    f.doc->m_nPrintScaleMode = 1;
    f.doc->m_bFitToMargins = 1;
    auto page = PrintPage(788, 394, 100);
    f.v->PaintForPrint(page.get(), 0);
    // Ink is any pixel that is not white, whatever its colour.
    auto ink = [&](int x, int y) { return (page->get_pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu; };
    int longestDown = 0, longestAcross = 0;
    for (int x = 0; x < 788; ++x) {
        int n = 0;
        // Counts all inked pixels of the column, not an unbroken run, so small gaps do not matter.
        for (int y = 0; y < 394; ++y) n += ink(x, y) ? 1 : 0;
        longestDown = std::max(longestDown, n);
    }
    for (int y = 0; y < 394; ++y) {
        int n = 0;
        for (int x = 0; x < 788; ++x) n += ink(x, y) ? 1 : 0;
        longestAcross = std::max(longestAcross, n);
    }
    // 80 mm of the paper fitted at 1.97 pixels a millimetre: about 157.
    EXPECT_GT(longestDown, 150);
    // A line along the page's height crosses each row only with its thickness, hence the small
    // bound.
    EXPECT_LT(longestAcross, 5);
    EXPECT_EQ(f.v->m_bViewRotation, 0);
}

TEST(ViewPrint, AScreenPaintDuringThePrintDrawsNothingOnADisplay)
{
    PrintDrawing f;
    f.doc->AddLine(10, 100, 90, 100, 0, 0);
    platform::RecordingDC display(200, 200);
    // Set by hand, without BeginPrint, so the flag alone has to suppress the drawing.
    f.v->m_bPrintFlag = 1;
    ViewPaintScreen(*f.v, &display, 0);
    EXPECT_TRUE(display.primitives().empty());
    f.v->m_bPrintFlag = 0;
    // The counter-check: with the flag cleared and the line inside the window, the same display
    // must receive primitives. Without it, the first half would also pass if nothing were ever
    // drawn.
    f.v->SetWindow(0, 0, 200, 200, 0);
    ViewPaintScreen(*f.v, &display, 0);
    EXPECT_FALSE(display.primitives().empty());
}

}  // namespace
