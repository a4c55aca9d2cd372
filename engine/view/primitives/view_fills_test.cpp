/*
 * Draws single records through the view's fill methods onto a small in-memory image and checks the
 * pixels that come back. A fixture sets up a document, its view and a red image; helpers build
 * circle, ellipse and polyline records by writing fields at raw byte offsets. The tests cover
 * colour choice by display mode, blending, very small figures and the rule for which polylines
 * enclose an area. The offsets must agree with the record layouts the fill code reads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/api/app/engine_app.h"
#include "engine/records/engine_neighbours.h"
#include "engine/document/record_test_support.h"
#include "engine/view/mapping/tovwin_view.h"
#include "engine/view/mapping/view_installer.h"
#include "platform/gfx/image_dc.h"

namespace {

constexpr platform::ColorRef kFillRed = platform::rgb(255, 0, 0);
constexpr platform::ColorRef kFillBlue = platform::rgb(0, 0, 255);

// Drawing units 0..200 one to one on a red 200 x 200 image.
struct FillView {
    // Members are built in this order and destroyed in reverse, so the hooks and settings exist
    // before the document and outlive it. The view pointer is borrowed from the document.
    ScopedEngineNeighbours hooks;
    ScopedEngineSettings settings;
    std::unique_ptr<CTovwinDoc> doc;
    CTovwinView* v = nullptr;
    platform::ImageDC dc{200, 200};
    FillView()
    {
        InstallEngineView();
        doc = engine_test::NewDoc();
        v = doc->m_pView;
        v->SetViewPort(0, 0, 200, 200);
        v->ComputeWindow(0, 0, 200, 200, 0);
        dc.fill(kFillRed);
    }
    // The pixel at drawing point (x, y).
    platform::ColorRef At(double x, double y)
    {
        int px, py;
        // Points go through the view's own mapping, so expectations are written in drawing units
        // with y pointing up.
        v->DrawingToScreen(x, y, &px, &py, 0);
        return dc.get_pixel(px, py);
    }
    int Count(platform::ColorRef c)
    {
        // Only exact matches count, so blended pixels are not included.
        int n = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) n += dc.get_pixel(x, y) == c ? 1 : 0;
        return n;
    }
};

// A circle (or ellipse) with an RGB fill (code 0: none) and transparency.
std::vector<Cgyz> FillRound(uint8_t type, double x, double y, double a, double b, platform::ColorRef rgb, int code,
                            int tp)
{
    // The record spans two cells because the fill fields sit near offset 115. A circle has its
    // radius at 80 and ignores b; an ellipse has its two radii at 32 and 40.
    std::vector<Cgyz> rec = {engine_test::Cell(type, 2), engine_test::Cell(64)};
    SetCellF64(rec.data(), 16, x);
    SetCellF64(rec.data(), 24, y);
    if (type == kPrimCircle) {
        SetCellF64(rec.data(), 80, a);
    } else {
        SetCellF64(rec.data(), 32, a);
        SetCellF64(rec.data(), 40, b);
    }
    // Code 0 leaves the flags clear, so the record has no fill even though a colour is still
    // written.
    uint8_t flags = 0;
    if (code == 257) flags = kFillOn | kFillRgb;
    if (code == 258) flags = kFillOn | kFillSpecial;
    SetCellU8(rec.data(), 115, flags);
    SetCellI32(rec.data(), 116, static_cast<int32_t>(rgb));
    SetCellU8(rec.data(), 114, static_cast<uint8_t>(tp));
    return rec;
}

bool FillNear(platform::ColorRef c, int r, int g, int b)
{
    // One step of slack per channel covers the fraction the blend cuts off.
    return std::abs(platform::red_of(c) - r) <= 1 && std::abs(platform::green_of(c) - g) <= 1 &&
           std::abs(platform::blue_of(c) - b) <= 1;
}

TEST(ViewFills, OpaqueCirclesInTheirColour)
{
    FillView f;
    auto none = FillRound(kPrimCircle, 100, 100, 50, 0, kFillBlue, 0, 0);
    // The third number after the record is the display mode and the last one is the colour
    // argument.
    f.v->FillCircle(&f.dc, none.data(), 1, 1, 1, 0, 0, 0);
    EXPECT_EQ(f.Count(kFillRed), 200 * 200);
    auto blue = FillRound(kPrimCircle, 100, 100, 50, 0, kFillBlue, 257, 0);
    f.v->FillCircle(&f.dc, blue.data(), 1, 1, 1, 0, 0, 0);
    EXPECT_EQ(f.At(100, 100), kFillBlue);
    EXPECT_EQ(f.At(140, 100), kFillBlue);
    EXPECT_EQ(f.At(100, 160), kFillRed);
    // This point is 40 away on both axes, about 56.6 from the centre: inside the box but outside
    // radius 50.
    EXPECT_EQ(f.At(60, 60), kFillRed);  // the corner of the box
    // Highlighted fills keep their own colour; the background mode takes
    // the background.
    f.dc.fill(kFillRed);
    f.v->FillCircle(&f.dc, blue.data(), 1, 1, 4, 0, 0, 0);
    EXPECT_EQ(f.At(100, 100), kFillBlue);
    engineSettings.m_clrBackground = platform::rgb(0, 255, 0);
    f.v->FillCircle(&f.dc, blue.data(), 1, 1, 3, 0, 0, 0);
    EXPECT_EQ(f.At(100, 100), platform::rgb(0, 255, 0));
    // The paper colour: the background on screen, white on paper.
    auto paper = FillRound(kPrimCircle, 100, 100, 50, 0, 0, 258, 0);
    f.dc.fill(kFillRed);
    // The green background set above still applies, so the paper colour shows as green until the
    // device is switched to printing.
    f.v->FillCircle(&f.dc, paper.data(), 1, 1, 1, 0, 0, 0);
    EXPECT_EQ(f.At(100, 100), platform::rgb(0, 255, 0));
    f.dc.set_printing(true);
    f.v->FillCircle(&f.dc, paper.data(), 1, 1, 1, 0, 0, 0);
    EXPECT_EQ(f.At(100, 100), platform::rgb(255, 255, 255));
    // The device's objects and modes are back.
    EXPECT_EQ(f.dc.rop2(), platform::ROP2_COPYPEN);
}

TEST(ViewFills, TransparentFillsBlendInsideTheFigureOnly)
{
    FillView f;
    auto blue = FillRound(kPrimCircle, 100, 100, 50, 0, kFillBlue, 257, 128);
    f.v->FillCircle(&f.dc, blue.data(), 1, 1, 1, 0, 0, 0);
    // Transparency 128 keeps 128/255 of the red and adds 127/255 of the blue.
    EXPECT_TRUE(FillNear(f.At(100, 100), 128, 0, 127)) << std::hex << f.At(100, 100);
    EXPECT_TRUE(FillNear(f.At(130, 110), 128, 0, 127));
    // The point lies in the blend box but outside the circle, so it shows that key pixels leave
    // the image alone.
    EXPECT_EQ(f.At(60, 60), kFillRed);
    EXPECT_EQ(f.At(100, 160), kFillRed);
    // A black fill keys on white.
    f.dc.fill(kFillRed);
    auto black = FillRound(kPrimCircle, 100, 100, 50, 0, 0, 257, 128);
    f.v->FillCircle(&f.dc, black.data(), 1, 1, 1, 0, 0, 0);
    // With a black key each pixel of this fill would be skipped and the red would stay at 255.
    EXPECT_TRUE(FillNear(f.At(100, 100), 128, 0, 0)) << std::hex << f.At(100, 100);
    EXPECT_EQ(f.At(60, 60), kFillRed);
    // Exclusive-or drawing and the background mode fill opaque.
    f.dc.fill(kFillRed);
    f.dc.set_rop2(platform::ROP2_XORPEN);
    f.v->FillCircle(&f.dc, blue.data(), 1, 1, 1, 0, 0, 0);
    // Red combined with blue by exclusive-or is magenta at full strength, so the record's
    // transparency of 128 had no effect.
    EXPECT_EQ(f.At(100, 100), platform::rgb(255, 0, 255));
    EXPECT_EQ(f.dc.rop2(), platform::ROP2_XORPEN);
    f.dc.set_rop2(platform::ROP2_COPYPEN);
    f.dc.fill(kFillRed);
    engineSettings.m_clrBackground = platform::rgb(0, 255, 0);
    f.v->FillCircle(&f.dc, blue.data(), 1, 1, 3, 0, 0, 0);
    EXPECT_EQ(f.At(100, 100), platform::rgb(0, 255, 0));
}

TEST(ViewFills, EllipsesAndTinyFigures)
{
    FillView f;
    auto e = FillRound(kPrimEllipse, 100, 100, 80, 30, kFillBlue, 257, 0);
    f.v->FillEllipse(&f.dc, e.data(), 1, 1, 1, 0, 0, 0);
    // 70 to the right is inside the radius of 80 and 40 upwards is outside the radius of 30, so
    // swapped radii would fail here.
    EXPECT_EQ(f.At(170, 100), kFillBlue);
    EXPECT_EQ(f.At(100, 125), kFillBlue);
    EXPECT_EQ(f.At(100, 140), kFillRed);
    const int area = f.Count(kFillBlue);
    // The exact area is about 7540 pixels. The 5 percent margin, about 377, allows for chords
    // cutting inside the curve and for pixel rounding at the edge.
    EXPECT_NEAR(area, M_PI * 80 * 30, M_PI * 80 * 30 * 0.05);
    // Under a pixel an ellipse draws nothing; a circle still shows.
    f.dc.fill(kFillRed);
    auto tinyE = FillRound(kPrimEllipse, 100, 100, 0.3, 0.2, kFillBlue, 257, 0);
    f.v->FillEllipse(&f.dc, tinyE.data(), 1, 1, 1, 0, 0, 0);
    EXPECT_EQ(f.Count(kFillBlue), 0);
    auto tinyC = FillRound(kPrimCircle, 100, 100, 0.3, 0, kFillBlue, 257, 0);
    f.v->FillCircle(&f.dc, tinyC.data(), 1, 1, 1, 0, 0, 0);
    // The bounds start inverted, so if no blue pixel is found the widths come out negative and the
    // checks fail.
    int left = 200, right = -1, top = 200, bottom = -1;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            if (f.dc.get_pixel(x, y) == kFillBlue)
                left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
                bottom = std::max(bottom, y);
    // The device fills a box without its pen one pixel short to the right
    // and below: the 3 x 3 box shows at least 2 x 2.
    EXPECT_GE(right - left + 1, 2);
    EXPECT_GE(bottom - top + 1, 2);
}

// A closed polyline of line and arc children with an RGB fill.
struct FillPoly {
    // The first cell is the polyline header and members follow in drawing order. Its cell count is
    // only written by Done, which must come after the last member.
    std::vector<Cgyz> cells{engine_test::Cell(kPrimPolyline)};
    void Line(double x1, double y1, double x2, double y2)
    {
        Cgyz c = engine_test::Cell(kPrimLine);
        SetCellF64(&c, 16, x1), SetCellF64(&c, 24, y1), SetCellF64(&c, 32, x2), SetCellF64(&c, 40, y2);
        cells.push_back(c);
    }
    void Arc(double cx, double cy, double r, double s, double e, bool reversed)
    {
        // An arc fills two cells; its radius and angles, from offset 80 on, are in the second.
        Cgyz c[2] = {engine_test::Cell(kPrimArc, 2), engine_test::Cell(64)};
        SetCellF64(c, 16, cx), SetCellF64(c, 24, cy), SetCellF64(c, 80, r), SetCellF64(c, 88, s),
            SetCellF64(c, 96, e);
        // This is the bit that makes the fill walk the arc from its end angle to its start.
        if (reversed) SetCellU8(c, 1, 0x10);
        cells.push_back(c[0]);
        cells.push_back(c[1]);
    }
    const Cgyz* Done(platform::ColorRef rgb)
    {
        PrimSetCellCount(cells.data(), static_cast<int>(cells.size()));
        SetCellU8(cells.data(), 17, kFillOn | kFillRgb | kPolyClosed);
        SetCellI32(cells.data(), 24, static_cast<int32_t>(rgb));
        // The pointer leads into the vector, so adding another member afterwards may leave it
        // dangling.
        return cells.data();
    }
};

TEST(ViewFills, ClosedPolylinesNeedAnArea)
{
    // The cases sit on both sides of the area rule. The single arc is a full circle and still
    // isn't filled, because the rule counts members and not the area they cover.
    struct Case {
        const char* name;
        int lines, arcs;
        bool filled;
    } cases[] = {{"two lines", 2, 0, false}, {"one arc", 0, 1, false}, {"three lines", 3, 0, true},
                 {"two arcs", 0, 2, true},   {"arc and line", 1, 1, true}};
    for (const Case& c : cases) {
        FillView f;
        FillPoly p;
        if (c.lines == 2) p.Line(50, 50, 150, 50), p.Line(150, 50, 50, 50);
        if (c.lines == 3) p.Line(50, 50, 150, 50), p.Line(150, 50, 100, 150), p.Line(100, 150, 50, 50);
        if (c.arcs == 1 && c.lines == 0) p.Arc(100, 100, 50, 0, 360, false);
        if (c.arcs == 2) p.Arc(100, 100, 50, 0, 180, false), p.Arc(100, 100, 50, 180, 360, false);
        // The half circle runs from (150, 100) over the top to (50, 100), and the line leads back
        // to its start.
        if (c.arcs == 1 && c.lines == 1) p.Arc(100, 100, 50, 0, 180, false), p.Line(50, 100, 150, 100);
        f.v->FillPolyline(&f.dc, p.Done(kFillBlue), 1, 1, 1, 0, 0, 0);
        EXPECT_EQ(f.Count(kFillBlue) > 0, c.filled) << c.name;
    }
    // Clockwise through a reversed arc: the half disc below the line.
    FillView f;
    FillPoly p;
    p.Line(50, 100, 150, 100);
    // Reversed, the arc starts at 360 degrees, on (150, 100) where the line ends, passes (100, 50)
    // and returns to (50, 100).
    p.Arc(100, 100, 50, 180, 360, true);
    f.v->FillPolyline(&f.dc, p.Done(kFillBlue), 1, 1, 1, 0, 0, 0);
    EXPECT_EQ(f.At(100, 70), kFillBlue);
    EXPECT_EQ(f.At(100, 130), kFillRed);
    // Half a disc of radius 50 is about 3927 pixels, so a fill of the whole disc would fail as
    // well.
    EXPECT_NEAR(f.Count(kFillBlue), M_PI * 50 * 50 / 2, M_PI * 50 * 50 / 2 * 0.05);
}

}  // namespace
