/*
 * Checks viewports, image frames, grips and the rendering of a whole drawing by looking at pixels
 * or by counting recorded primitives. Drawing a viewport moves the model's records in place, so
 * those tests also compare the bytes of the records and of a block definition before and after,
 * including with allocations made to fail. The fixture supplies a document, a view and a pixel
 * device; viewport tests must first give the view a layout number, as no viewport is drawn without
 * one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/document/render/rendered_bitmap.h"
#include "engine/view/drawing/drawing_test_support.h"
#include "engine/view/drawing/image_frames.h"
#include "platform/gfx/recording_dc.h"

namespace {

using namespace draw_test;

constexpr platform::ColorRef kViewportGrey = platform::rgb(192, 192, 192);

// A rectangle viewport about (100, 100) of half size 40 showing the model
// about (100, 100) twice as large.
std::vector<Cgyz> ViewportRecord(Fixture& f, int flag)
{
    std::vector<Cgyz> r(4, Cgyz{});
    const double values[7] = {100, 100, 100, 100, 2, 2, 0};
    // Half size 40 about (100, 100) puts the edges at 60 and 140 in both directions.
    const double outline[5] = {100, 100, 40, 40, 0};
    const int n = f.doc->MakeViewport(r.data(), 1, flag, values, outline, 0, 0, 0, nullptr);
    // The buffer has room for four cells and is cut to the count that MakeViewport returns.
    r.resize(static_cast<std::size_t>(n));
    Attributes(r.data(), 0, 1);
    PrimSetLayoutNo(1, r.data());
    return r;
}

// Takes the raw bytes of the first three cells of the first block, so any change made in place
// shows up. The block must have at least that many cells.
std::vector<uint8_t> ViewportBlockBytes(const CTovwinDoc& doc)
{
    const BlockDefinition& b = doc.m_Blocks[0];
    const auto* p = reinterpret_cast<const uint8_t*>(b.cells.data());
    return std::vector<uint8_t>(p, p + 3 * sizeof(Cgyz));
}

}  // namespace

TEST(DrawViewports, TheModelShowsThroughTheOutlineAndTheDocumentIsLeftAsItWas)
{
    Fixture f;
    // DrawViewport returns 0 unless the view shows a layout.
    f.v->m_nLayoutNo = 1;
    // A model line at y 110 shows at y 120 on the paper.
    f.Add(Line(0, 110, 200, 110, 1));
    ASSERT_TRUE(engine_test::DefineBlock(*f.doc, "B", Concat(Line(0, 0, 5, 5), Line(5, 5, 9, 0))));
    const auto records = engine_test::Image(*f.doc);
    const auto blocks = ViewportBlockBytes(*f.doc);
    const int layout = f.doc->GetActiveLayoutNo();

    auto vp = ViewportRecord(f, 0);
    f.v->DrawRecord(&f.dc, vp.data(), 1, 1, 1, 0, 0, 0);
    EXPECT_EQ(f.At(100, 120), kRed);
    // Scaled by 2 about x 100, the line from 0 to 200 reaches from -100 to 300. It would cover x
    // 30 if the clip at x 60 did not cut it.
    EXPECT_EQ(f.At(30, 120), kWhite);  // outside the outline
    EXPECT_GT(f.Count(kViewportGrey), 20);  // the borderless frame, dotted
    // Three neighbouring pixels of the top edge are tried, because any one of them may fall in a
    // gap between dots.
    EXPECT_EQ(f.At(100, 140) == kViewportGrey || f.At(101, 140) == kViewportGrey || f.At(102, 140) == kViewportGrey,
              true);
    EXPECT_EQ(engine_test::Image(*f.doc), records);
    EXPECT_EQ(ViewportBlockBytes(*f.doc), blocks);
    EXPECT_EQ(f.doc->GetActiveLayoutNo(), layout);

    // Printed: no frame.
    f.dc.fill(kWhite);
    // The same record is drawn again, so the missing grey comes from the printing state alone,
    // while the model still shows.
    f.dc.set_printing(true);
    f.v->DrawRecord(&f.dc, vp.data(), 1, 1, 1, 0, 0, 0);
    EXPECT_EQ(f.Count(kViewportGrey), 0);
    EXPECT_EQ(f.At(100, 120), kRed);

    // Without clipping the model spills out.
    f.dc.fill(kWhite);
    // Flag 0x40 switches off the clip, so the pixel that was white above is now covered by the
    // line.
    auto spill = ViewportRecord(f, 0x40);
    f.v->DrawRecord(&f.dc, spill.data(), 1, 1, 1, 0, 0, 0);
    EXPECT_EQ(f.At(30, 120), kRed);
    EXPECT_EQ(engine_test::Image(*f.doc), records);

    // Outside a layout view nothing is drawn.
    f.dc.fill(kWhite);
    f.v->m_nLayoutNo = 0;
    EXPECT_EQ(f.v->DrawViewport(&f.dc, vp.data(), 1, 1, 1, 0, 0, 0), 0);
    EXPECT_EQ(f.NotWhite(), 0);
}

TEST(DrawViewports, AFailedAllocationLeavesTheDocumentAsItWas)
{
    Fixture f;
    f.v->m_nLayoutNo = 1;
    f.Add(Line(0, 110, 200, 110, 1));
    ASSERT_TRUE(engine_test::DefineBlock(*f.doc, "B", Concat(Line(0, 0, 5, 5), Line(5, 5, 9, 0))));
    const auto records = engine_test::Image(*f.doc);
    const auto blocks = ViewportBlockBytes(*f.doc);
    auto vp = ViewportRecord(f, 0);
    bool drewNothing = false;
    // Makes the first, then the second and so on up to the fortieth allocation fail, so the
    // failure strikes at a different point of the drawing each time. The document must come back
    // unchanged from each one, whether or not the model was drawn.
    for (long nth = 1; nth <= 40; ++nth) {
        f.dc.fill(kWhite);
        engine::FailAllocation(nth);
        f.v->DrawRecord(&f.dc, vp.data(), 1, 1, 1, 0, 0, 0);
        // Failing is switched off before the checks, which build copies of their own.
        engine::FailAllocation(0);
        EXPECT_EQ(engine_test::Image(*f.doc), records) << nth;
        EXPECT_EQ(ViewportBlockBytes(*f.doc), blocks) << nth;
        EXPECT_EQ(f.doc->GetActiveLayoutNo(), 0) << nth;
        // No red at this pixel means that the viewport returned before drawing its model.
        drewNothing = drewNothing || f.At(100, 120) != kRed;
    }
    // Some failure was a snapshot's: its model was not drawn.
    EXPECT_TRUE(drewNothing);
}

TEST(DrawViewports, ImageFramesAreTrimmedBeforeTheyTurn)
{
    std::vector<Cgyz> image(3, Cgyz{});
    SetCellU8(image.data(), kCellType, kPrimImage);
    PrimSetCellCount(image.data(), 3);
    // The fields are written by plain byte offset: width at 144, height at 152, the four trims
    // from 168, the base at 80 and 88, the angle at 160. This ties the test to the record layout
    // that ImageFrameCorners reads.
    SetCellF64(image.data(), 144, 100);
    SetCellF64(image.data(), 152, 50);
    for (int off : {168, 172, 176, 180}) SetCellF32(image.data(), off, 0.1f);
    double xs[5], ys[5];
    ImageFrameCorners(image.data(), xs, ys);
    const double wantX[5] = {10, 10, 90, 90, 10}, wantY[5] = {5, 45, 45, 5, 5};
    for (int i = 0; i < 5; ++i) {
        // The trims are floats, and 0.1f times 100 is not exactly 10, hence the tolerance.
        EXPECT_NEAR(xs[i], wantX[i], 1e-5) << i;
        EXPECT_NEAR(ys[i], wantY[i], 1e-5) << i;
    }
    // Turned by 90 about the base point (20, 30), then moved to it.
    SetCellF64(image.data(), 80, 20);
    SetCellF64(image.data(), 88, 30);
    SetCellF64(image.data(), 160, 90);
    ImageFrameCorners(image.data(), xs, ys);
    // The first corner (10, 5) turned by 90 degrees is (-5, 10); added to the base (20, 30) it
    // gives (15, 40).
    EXPECT_NEAR(xs[0], 20 - 5, 1e-5);
    EXPECT_NEAR(ys[0], 30 + 10, 1e-5);
    // Drawn as a polyline of the image's attributes.
    Fixture f;
    Attributes(image.data(), 0, 2);
    SetCellF64(image.data(), 160, 0);
    f.v->DrawImageFrame(&f.dc, image.data(), 1, 1, 1, 0, 0, 0);
    // Unturned, the trimmed frame spans x 30 to 110 and y 35 to 75. The point (50, 75) is on its
    // top edge, and (25, 35) lies in the strip trimmed off on the left.
    EXPECT_EQ(f.At(50, 75), kBlue);
    EXPECT_EQ(f.At(25, 35), kWhite);
}

TEST(DrawGrips, ErasingLeavesExactlyTheBackground)
{
    Fixture f;
    engineSettings.m_nGripSize = 3;
    const std::vector<std::vector<Cgyz>> records = {
        Line(20, 20, 180, 150), Conic(kPrimCircle, 100, 100, 50), Conic(kPrimArc, 100, 100, 60, 300, 60),
        Polyline({{10, 10}, {50, 90}, {120, 30}}, false, 0, 0), Point(70, 70, 1, 0)};
    // The device is not cleared between records, so each record relies on the one before having
    // been erased completely.
    for (const auto& r : records) {
        f.v->DrawGrips(&f.dc, r.data(), 1);
        EXPECT_GT(f.Count(kBlack), 0);
        f.v->DrawGrips(&f.dc, r.data(), 0);
        EXPECT_EQ(f.NotWhite(), 0);
    }
}

TEST(DrawGrips, WhereTheGripsGo)
{
    Fixture f;
    auto rects = [&](const std::vector<Cgyz>& r) {
        // A fresh recording device for each call keeps the grips of one record out of the count of
        // the next.
        platform::RecordingDC dc(200, 200);
        f.v->DrawGrips(&dc, r.data(), 1);
        // The second corner of a recorded rectangle lies one past its last pixel, hence the - 1:
        // corners 7 and 14 cover 7 to 13, with the centre at 10.
        std::vector<platform::Point> centres;
        for (const auto& p : dc.primitives())
            if (p.kind == platform::RecordedPrimitive::Kind::Rectangle)
                centres.push_back({(p.points[0].x + p.points[1].x - 1) / 2, (p.points[0].y + p.points[1].y - 1) / 2});
        return centres;
    };
    // An arc from 300 to 60 has its middle grip at 0 degrees.
    const auto arc = rects(Conic(kPrimArc, 100, 100, 50, 300, 60));
    ASSERT_EQ(arc.size(), 4u);
    int px, py;
    // The sweep from 300 to 60 is 120 degrees, so the middle is at 300 + 60 = 360. On a radius of
    // 50 that is the point (150, 100), expected as the last of the four grips.
    f.v->DrawingToScreen(150, 100, &px, &py, 0);
    EXPECT_EQ(arc[3].x, px);
    EXPECT_EQ(arc[3].y, py);
    // A generated polyline has none; a line has three.
    EXPECT_TRUE(rects(Polyline({{10, 10}, {50, 90}, {120, 30}}, false, kPolyGenerated, 0)).empty());
    EXPECT_EQ(rects(Line(20, 20, 180, 150)).size(), 3u);
}

TEST(DrawGrips, BlockReferencesGetTheirBoxCorners)
{
    Fixture f(400);
    const int start = f.doc->AddLine(0, 0, 100, 0, 0, 0);
    f.doc->AddLine(0, 0, 0, 50, 0, 0);
    f.doc->SelectAll(0, 0, 1);
    f.doc->ChangeFlagsFrom(start, 1, 1);
    ASSERT_TRUE(f.doc->DefineBlock(start, "Window", 0, 0, 0, 0));
    f.doc->SelectAll(0, 0, 1);
    const int plan = f.doc->AddBlockReference("Window", 100, 100, 0, 1, 1, 0);
    const int solid = f.doc->AddBlockReference3D("Window", 100, 100, 0, 1, 1, 0, 0, 0, 1);
    ASSERT_GE(plan, 0);
    ASSERT_GE(solid, 0);
    f.v->ComputeWindow(-400, -400, 800, 800, 0);
    auto count = [&](int index) {
        platform::RecordingDC dc(400, 400);
        f.v->DrawGrips(&dc, f.At(index), 1);
        int n = 0;
        for (const auto& p : dc.primitives()) n += p.kind == platform::RecordedPrimitive::Kind::Rectangle ? 1 : 0;
        return n;
    };
    // In the plan view a reference has the four corners of a flat box.
    EXPECT_EQ(count(plan), 4);
    ASSERT_EQ(PrimCellCount(f.At(solid)), 3);
    // The order matters: the eye point depends on the view kind, the projection on the eye point,
    // and the zoom on the projection. The window is then widened by 1000 on each side, so that all
    // eight corners of the solid box lie well inside it.
    f.v->m_nViewKind = 6;
    f.v->SetStandardEyePoint();
    f.v->SetupProjection();
    f.v->ZoomExtents3D();
    f.v->ComputeWindow(f.v->m_dWinLeft - 1000, f.v->m_dWinBottom - 1000, f.v->m_dWinRight + 1000,
                       f.v->m_dWinTop + 1000, 0);
    EXPECT_EQ(count(solid), 8);
}

TEST(DrawPaperRenderer, RenderToBitmapDrawsTheDrawing)
{
    Fixture f;
    // The line crosses the full width of the sheet halfway up, which is why the middle row of the
    // bitmap is examined.
    f.doc->AddLine(0, 21000, 59400, 21000, 0, 0);
    RenderedBitmap out;
    ASSERT_EQ(f.doc->RenderToBitmap(out, 96), 1);
    ASSERT_GT(out.width(), 1000);
    const int row = out.height() / 2;
    int drawn = 0;
    // Two rows on either side are included, since scaling may round the line off the exact middle.
    // The mask leaves out the top byte, so only the colour is compared with white.
    for (int dy = -2; dy <= 2; ++dy)
        for (int x = 0; x < out.width(); ++x) drawn += (out.bitmap->pixels()[(row + dy) * out.width() + x] & 0xFFFFFF) != 0xFFFFFF;
    EXPECT_GT(drawn, out.width() * 9 / 10);
}
