// The view exports called as an outside program calls them (gyzcad.h), on
// image contexts the engine makes; what they draw compared by pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/api/app/engine_app.h"
#include "engine/api/exports/gyzcad.h"
#include "engine/records/engine_neighbours.h"
#include "engine/document/tovwin_doc.h"
#include "engine/view/mapping/tovwin_view.h"
#include "engine/view/mapping/view_installer.h"

namespace {

// Casts the opaque handle back to the document behind it, so a test can set and read fields the
// exports do not hand out.
CTovwinDoc& ViewDoc(GyzDocument* h) { return *reinterpret_cast<CTovwinDoc*>(h); }

// A drawing with one horizontal line from (0, 0) to (300, 0) shown 1:1 on
// a 400 x 300 context (the line on row 150).
struct ViewDrawing {
    // Members are built in this order and destroyed in reverse, so settings and hooks exist before
    // GyzNew runs and outlive the GyzDelete in the destructor.
    ScopedEngineSettings settings;
    ScopedEngineNeighbours hooks;
    // The comma expression is there for its call: the view gets installed before the next member
    // creates the document.
    bool installed = (InstallEngineView(), true);
    GyzDocument* h = GyzNew();
    GyzDC* dc = GyzCreateImageDC(400, 300, 96, 0);
    int line = -1;
    ViewDrawing()
    {
        line = GyzSetLine(h, 0, 0, 300, 0);
        GyzSetViewPort(h, 0, 0, 400, 300);
        // The window is 400 units wide and 300 high, the same as the view port, so one unit is one
        // pixel; x = 0 falls on column 50.
        GyzSetWindow(h, -50, -150, 350, 150);
    }
    ~ViewDrawing()
    {
        GyzDeleteImageDC(dc);
        GyzDelete(h);
    }
    // The buffer has a fixed size, so a context passed in must also be 400 x 300. Without an
    // argument the fixture's own context is read.
    std::vector<uint32_t> Pixels(GyzDC* c = nullptr)
    {
        std::vector<uint32_t> p(400 * 300, 0);
        GyzGetImageDCPixels(c ? c : dc, p.data());
        return p;
    }
    // Counts whatever is not exactly white. The buffer starts as zeros, so a failed read would
    // count all 120000 pixels as dark and cannot pass for an empty picture.
    static int Dark(const std::vector<uint32_t>& p)
    {
        int n = 0;
        for (uint32_t c : p) n += c != 0xFFFFFFu;
        return n;
    }
};

TEST(ViewExports, ContextsAreTheEnginesOwn)
{
    EXPECT_EQ(GyzCreateImageDC(0, 10, 96, 0), nullptr);
    EXPECT_EQ(GyzCreateImageDC(10, 20000, 96, 0), nullptr);
    EXPECT_EQ(GyzCreateImageDC(10, 10, -1, 0), nullptr);
    ViewDrawing d;
    ASSERT_TRUE(d.h && d.dc);
    // A zeroed block posing as a context. Each export has to refuse it and leave it untouched,
    // which the loop below checks word by word.
    uint32_t words[16] = {};
    auto* foreign = reinterpret_cast<GyzDC*>(words);
    EXPECT_EQ(GyzDisplay(d.h, foreign, 0), 0);
    EXPECT_EQ(GyzDrawObject(d.h, foreign, d.line, 1, 0), 0);
    EXPECT_EQ(GyzGetImageDCPixels(foreign, words), 0);
    EXPECT_EQ(GyzGetImageDCPixels(d.dc, nullptr), 0);
    EXPECT_EQ(GyzDeleteImageDC(foreign), 0);
    for (uint32_t w : words) EXPECT_EQ(w, 0u);
    EXPECT_EQ(GyzDisplay(nullptr, d.dc, 0), 0);
    // The refused calls must not have drawn on the real context either.
    EXPECT_EQ(ViewDrawing::Dark(d.Pixels()), 0);
}

TEST(ViewExports, DisplayDrawsTheLineAndPlanAfterPerspective)
{
    ViewDrawing d;
    ASSERT_TRUE(d.h && d.dc);
    ASSERT_EQ(GyzDisplay(d.h, d.dc, 0), 1);
    const std::vector<uint32_t> plan = d.Pixels();
    int px = 0, py = 0;
    ASSERT_EQ(GyzMCXY(d.h, 150, 0, &px, &py), 1);
    // Pixels are stored row by row, 400 to a row. The line's middle lies near column 200 of row
    // 150, so the index is about 150 * 400 + 200 = 60200.
    EXPECT_NE(plan[static_cast<std::size_t>(py) * 400 + px], 0xFFFFFFu);
    // Row 20 is some 130 rows away from the line, so this pixel must still be background.
    EXPECT_EQ(plan[20 * 400 + 200], 0xFFFFFFu);
    // Perspective, back to plan without recomputing the window: the same
    // picture.
    ASSERT_EQ(GyzSetPersView(d.h, 35, 1000, -1000, 1000, 150, 0, 0), 1);
    EXPECT_EQ(ViewDoc(d.h).GetView()->m_nViewKind, 7);
    ASSERT_EQ(GyzSet2DView(d.h), 1);
    ASSERT_EQ(GyzSetWindow(d.h, -50, -150, 350, 150), 1);
    // A fresh context is used because the first one already holds the plan picture and would hide
    // a line that was not drawn again.
    GyzDC* again = GyzCreateImageDC(400, 300, 96, 0);
    ASSERT_EQ(GyzDisplay(d.h, again, 0), 1);
    EXPECT_EQ(d.Pixels(again), plan);
    GyzDeleteImageDC(again);
}

TEST(ViewExports, ParallelViewFromAboveIsTheTopView)
{
    ViewDrawing d;
    // The two points share x and y and differ only in z (1000 and 0), so the view looks straight
    // down.
    ASSERT_EQ(GyzSetParallelView(d.h, 150, 0, 1000, 150, 0, 0), 1);
    EXPECT_EQ(ViewDoc(d.h).GetView()->m_nViewKind, 1);
    EXPECT_EQ(GyzSetParallelView(d.h, NAN, 0, 1000, 150, 0, 0), 0);
}

TEST(ViewExports, CoordinatesAndClipping)
{
    ViewDrawing d;
    EXPECT_EQ(GyzClipCode(nullptr, 5, 5, 0, 10, 0, 10), 0);
    // The point is below both lower limits, and the result 5 is the sum of two separate bits, 1
    // and 4.
    EXPECT_EQ(GyzClipCode(nullptr, -1, -1, 0, 10, 0, 10), 5);
    EXPECT_EQ(GyzClipCode3D(nullptr, 0, 0, 1), -1);
    ViewDoc(d.h).GetView()->SetViewRotation(1, 30);
    double u, v, x, y;
    ASSERT_EQ(GyzWDConv(d.h, 12.5, -3.25, &u, &v), 1);
    // Makes sure the rotation took effect; otherwise two conversions that change nothing would
    // pass the round trip below.
    EXPECT_GT(std::fabs(u - 12.5), 1);
    ASSERT_EQ(GyzDWConv(d.h, u, v, &x, &y), 1);
    EXPECT_NEAR(x, 12.5, 1e-12);
    EXPECT_NEAR(y, -3.25, 1e-12);
    EXPECT_EQ(GyzWDConv(d.h, 1, 1, nullptr, &v), 0);
    ViewDoc(d.h).GetView()->SetViewRotation(0, 0);
    int px, py;
    ASSERT_EQ(GyzMCXY(d.h, 100, 50, &px, &py), 1);
    ASSERT_EQ(GyzGCXY(d.h, px, py, &x, &y), 1);
    // Pixels are whole numbers and one is a unit wide here, so the way back may be off by up to a
    // unit.
    EXPECT_NEAR(x, 100, 1);
    EXPECT_NEAR(y, 50, 1);
    double x1 = -100, y1 = 0, x2 = 100, y2 = 0;
    // The ends are changed in place: the part left of the window edge at -50 is cut off, and -1
    // reports the line as clipped.
    EXPECT_EQ(GyzClipLine(d.h, &x1, &y1, &x2, &y2), -1);
    EXPECT_NEAR(x1, -50, 1e-9);
    // A view ray along the work plane: 0 and the outputs as they were.
    CTovwinView& view = *ViewDoc(d.h).GetView();
    view.m_nViewKind = 1;
    // The kind was written straight into its field, so the projection is set up again before it is
    // used.
    view.SetupProjection();
    view.m_nWorkPlaneMode = 0;
    // The unit vectors y, z and x. The first two span a plane that contains z, the direction of
    // the top view, so a ray has no single crossing point.
    const double axes[9] = {0, 1, 0, 0, 0, 1, 1, 0, 0};
    for (int k = 0; k < 9; ++k) view.m_WorkPlaneAxes[k] = axes[k];
    double X = 7, Y = 8, Z = 9;
    EXPECT_EQ(Gyzxy2xyz(d.h, 3, 4, &X, &Y, &Z), 0);
    EXPECT_EQ(X, 7);
    EXPECT_EQ(Y, 8);
    EXPECT_EQ(Z, 9);
    // With the mode at 1 the same axes no longer make the call fail.
    view.m_nWorkPlaneMode = 1;
    EXPECT_EQ(Gyzxy2xyz(d.h, 3, 4, &X, &Y, &Z), 1);
}

TEST(ViewExports, DrawObjectOutsideTheArrayDrawsNothing)
{
    ViewDrawing d;
    EXPECT_EQ(GyzDrawObject(d.h, d.dc, -1, 1, 0), 0);
    // The used cell count is the first index past the end, so this and -1 test both borders of the
    // array.
    EXPECT_EQ(GyzDrawObject(d.h, d.dc, ViewDoc(d.h).m_nUsedCells, 1, 0), 0);
    EXPECT_EQ(ViewDrawing::Dark(d.Pixels()), 0);
    EXPECT_EQ(GyzDrawObject(d.h, d.dc, d.line, 1, 0), 1);
    // The line covers about 300 columns at this scale; 250 leaves room for how its ends are drawn.
    EXPECT_GT(ViewDrawing::Dark(d.Pixels()), 250);
    // A caller's array whose count runs past its cells draws nothing.
    Cgyz cells[2] = {};
    std::memcpy(&cells[0], ViewDoc(d.h).Records() + d.line, sizeof(Cgyz));
    SetCellF64(&cells[0], 24, 100);
    SetCellF64(&cells[0], 40, 100);
    // The record now claims three cells in an array of two. The call still returns 1, so only the
    // pixels show that it was skipped.
    PrimSetCellCount(&cells[0], 3);
    GyzDC* other = GyzCreateImageDC(400, 300, 96, 0);
    EXPECT_EQ(GyzDrawObjectArray(d.h, other, cells, 2, 1, 0), 1);
    EXPECT_EQ(ViewDrawing::Dark(d.Pixels(other)), 0);
    EXPECT_EQ(GyzDrawObjectArray(d.h, other, cells, 0, 1, 0), 0);
    GyzDeleteImageDC(other);
}

TEST(ViewExports, PrintProtectedDocumentsAreNotPrinted)
{
    ViewDrawing d;
    GyzDC* page = GyzCreateImageDC(400, 300, 96, 1);
    ASSERT_TRUE(page);
    CTovwinDoc& doc = ViewDoc(d.h);
    // Both flags are set for the refusal, and both are cleared again before the same page is
    // printed.
    doc.m_bSecured = 1;
    doc.m_Secure.printProtect = 1;
    EXPECT_EQ(GyzPrint(d.h, page, 0), 0);
    EXPECT_EQ(GyzPrint3D(d.h, page, 0), 0);
    EXPECT_EQ(ViewDrawing::Dark(d.Pixels(page)), 0);
    doc.m_Secure.printProtect = 0;
    doc.m_bSecured = 0;
    EXPECT_EQ(GyzPrint(d.h, page, 0), 1);
    GyzDeleteImageDC(page);
}

TEST(ViewExports, PicturesByExtension)
{
    ViewDrawing d;
    const std::string dir = ::testing::TempDir();
    // Cleared first, so the code read after the call must come from the refused extension.
    ViewDoc(d.h).m_nLastError = 0;
    EXPECT_EQ(GyzWriteImage(d.h, (dir + "view_export.gif").c_str(), 2, 20, 0), 0);
    EXPECT_EQ(ViewDoc(d.h).m_nLastError, 0x20001);
    EXPECT_EQ(GyzWriteImage(d.h, (dir + "view_export.jpg").c_str(), 1, 20, 0), 0);  // no black-and-white JPEG
    const std::string png = dir + "view_export.png";
    // Removes a leftover from an earlier run, so the file opened below can only be the one written
    // here.
    std::remove(png.c_str());
    EXPECT_EQ(GyzWriteImage(d.h, png.c_str(), 1, 20, 0), 1);
    std::FILE* f = std::fopen(png.c_str(), "rb");
    ASSERT_TRUE(f);
    unsigned char sig[8] = {};
    EXPECT_EQ(std::fread(sig, 1, 8, f), 8u);
    std::fclose(f);
    // A PNG file starts with a fixed signature whose second to fourth bytes spell PNG.
    EXPECT_EQ(sig[1], 'P');
    std::remove(png.c_str());
    EXPECT_EQ(GyzWriteImage(nullptr, png.c_str(), 2, 20, 0), 0);
}

TEST(ViewExports, PickSelectAndSnap)
{
    ViewDrawing d;
    double x, y, z;
    EXPECT_EQ(GyzSearchPrimitive(d.h, 0x2, 150, 2, 1, 0, 0), d.line);
    // The same point with another type mask finds nothing. The answer is -1, as 0 could be a
    // record's position.
    EXPECT_EQ(GyzSearchPrimitive(d.h, 0x4, 150, 2, 1, 0, 0), -1);
    EXPECT_EQ(GyzSearchPrimitive(nullptr, 0x2, 150, 2, 1, 0, 0), -1);
    EXPECT_EQ(GyzSelectWindow(d.h, -10, -10, 310, 10, 0), 1);
    EXPECT_EQ(GyzCountSelectedData(d.h), 1);
    // A selected record is not snapped to.
    engineSettings.m_nSnapMode = 1;
    EXPECT_EQ(GyzSnap(d.h, 298, 1, &x, &y, &z), 0);
    // Clears the selection, after which the identical snap succeeds.
    EXPECT_EQ(GyzSelectAll(d.h, 0, 1), 0);
    EXPECT_EQ(GyzSnap(d.h, 298, 1, &x, &y, &z), 1);
    EXPECT_EQ(x, 300);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(GyzSnap(d.h, NAN, 1, &x, &y, &z), 0);
    EXPECT_EQ(GyzSnap(d.h, 298, 1, nullptr, &y, &z), 0);
    engineSettings.m_nSnapMode = 14;
    EXPECT_EQ(GyzSnap(d.h, 298, 1, &x, &y, &z), 0);
    int px, py;
    GyzMCXY(d.h, 298, 1, &px, &py);
    engineSettings.m_nSnapMode = 1;
    // Uses the pixel of (298, 1) computed above, so it must reach the same end point as the snap
    // in drawing units.
    EXPECT_EQ(GyzSnapScreen(d.h, px, py, &x, &y, &z), 1);
    EXPECT_EQ(x, 300);
    // The reference point of the snaps through value ids 102 to 104.
    EXPECT_EQ(GyzSetValue(d.h, 102, 0, 150), 1);
    EXPECT_EQ(GyzSetValue(d.h, 103, 0, 40), 1);
    EXPECT_EQ(GyzGetValue(d.h, 102, 0), 150);
    EXPECT_EQ(ViewDoc(d.h).m_dSnapReferenceCopy[1], 40);
    engineSettings.m_nSnapMode = 2;
    // The result lies on the line straight below the reference point (150, 40), not at the
    // cursor's x of 100.
    EXPECT_EQ(GyzSnap(d.h, 100, 1, &x, &y, &z), 1);
    EXPECT_EQ(x, 150);
    EXPECT_EQ(y, 0);
}

}  // namespace
