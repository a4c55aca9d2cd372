#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/api/app/engine_app.h"
#include "engine/records/engine_neighbours.h"
#include "engine/document/record_test_support.h"
#include "engine/view/mapping/tovwin_view.h"
#include "engine/view/mapping/view_installer.h"
#include "platform/gfx/recording_dc.h"

namespace {

using StrokePrim = platform::RecordedPrimitive::Kind;

// Drawing units 0..100 on 1000 pixels (ten pixels a unit), plot scale 1
// (a paper millimetre is one unit).
struct StrokeView {
    ScopedEngineNeighbours hooks;
    ScopedEngineSettings settings;
    std::unique_ptr<CTovwinDoc> doc;
    CTovwinView* v = nullptr;
    platform::RecordingDC dc{1000, 1000};
    explicit StrokeView(double size = 100, double scale = 1)
    {
        InstallEngineView();
        doc = engine_test::NewDoc();
        doc->m_dScale = scale;
        v = doc->m_pView;
        v->SetViewPort(0, 0, 1000, 1000);
        v->ComputeWindow(0, 0, size, size, 0);
    }
    std::string Line(double x1, double y1, double x2, double y2, const uint16_t* pattern)
    {
        dc.clear();
        v->DrawPatternLine(&dc, x1, y1, x2, y2, pattern);
        return dc.dump();
    }
};

TEST(ViewStrokes, DashesKeepTheirPaperLength)
{
    StrokeView s;
    const uint16_t dash[] = {300, 100, 0};
    EXPECT_EQ(s.Line(10, 50, 20, 50, dash),
              "move 100,500\nline 100,500 130,500\nmove 140,500\nline 140,500 170,500\n"
              "move 180,500\nline 180,500 200,500\n");
    // Ending in a gap: the closing dash draws it too.
    const std::string upTo21 =
        "move 100,500\nline 100,500 130,500\nmove 140,500\nline 140,500 170,500\n"
        "move 180,500\nline 180,500 210,500\n";
    EXPECT_EQ(s.Line(10, 50, 21.5, 50, dash), upTo21 + "move 210,500\nline 210,500 215,500\n");
    engineSettings.m_bPatternFinish = 0;
    EXPECT_EQ(s.Line(10, 50, 21.5, 50, dash), upTo21);
    // The same length at another zoom: the dashes keep their units.
    StrokeView far(1000);
    EXPECT_EQ(far.Line(100, 500, 110, 500, dash),
              "move 100,500\nline 100,500 103,500\nmove 104,500\nline 104,500 107,500\n"
              "move 108,500\nline 108,500 110,500\n");
}

TEST(ViewStrokes, AnOddPatternRunsItsLastDashIntoTheFirst)
{
    StrokeView s;
    const uint16_t pattern[] = {300, 100, 200, 0};
    s.Line(10, 50, 20, 50, pattern);
    const auto& p = s.dc.primitives();
    // 10-13, then 14-16 and 16-19 as one dash of 5.
    ASSERT_GE(p.size(), 6u) << s.dc.dump();
    EXPECT_EQ(p[3].points[0].x, 140);
    EXPECT_EQ(p[3].points[1].x, 160);
    EXPECT_EQ(p[5].points[0].x, 160);
    EXPECT_EQ(p[5].points[1].x, 190);
}

TEST(ViewStrokes, PatternsShrinkToShortLinesAtEveryPlotScale)
{
    const uint16_t pattern[] = {200, 200, 0};
    {
        StrokeView s;
        engineSettings.m_bPatternFinish = 0;
        EXPECT_EQ(s.Line(10, 50, 12, 50, pattern), "move 100,500\nline 100,500 110,500\n");
        engineSettings.m_bPatternShrink = 0;
        EXPECT_EQ(s.Line(10, 50, 12, 50, pattern), "move 100,500\nline 100,500 120,500\n");
    }
    {
        // Plot scale 0.01: an element of 2 mm is 200 units.
        StrokeView s(10000, 0.01);
        engineSettings.m_bPatternFinish = 0;
        EXPECT_EQ(s.Line(1000, 5000, 1200, 5000, pattern), "move 100,500\nline 100,500 110,500\n");
    }
    {
        // Plot scale 50: an element of 2 mm is 0.04 units; the pattern
        // still halves on a line of 0.04.
        StrokeView s(1, 50);
        engineSettings.m_bPatternFinish = 0;
        EXPECT_EQ(s.Line(0.1, 0.5, 0.14, 0.5, pattern), "move 100,500\nline 100,500 120,500\n");
    }
}

TEST(ViewStrokes, SolidAndTinyLines)
{
    StrokeView s;
    const uint16_t noGap[] = {300, 0};
    EXPECT_EQ(s.Line(10, 50, 20, 50, noGap), "move 100,500\nline 100,500 200,500\n");
    EXPECT_EQ(s.Line(10, 50, 20, 50, nullptr), "move 100,500\nline 100,500 200,500\n");
    const uint16_t dash[] = {300, 100, 0};
    EXPECT_EQ(s.Line(10, 50, 10.04, 50, dash), "move 100,500\nline 100,500 101,500\n");
    // A solid line wholly beside the clip rectangle is not drawn; one that
    // crosses it is handed over whole.
    EXPECT_EQ(s.Line(-50, 200, 50, 200, nullptr), "");
    EXPECT_EQ(s.Line(-50, 50, 50, 50, nullptr), "move -500,500\nline -500,500 500,500\n");
    EXPECT_EQ(s.Line(NAN, 50, 50, 50, dash), "");
}

TEST(ViewStrokes, OnlyTheVisiblePartOfAHugeLineIsWalked)
{
    StrokeView s;
    const uint16_t fine[] = {1, 1, 0};  // 0.01 units each
    s.Line(-1e9, 50, 1e9, 50, fine);
    EXPECT_GT(s.dc.count(StrokePrim::Line), 4000);
    EXPECT_LT(s.dc.count(StrokePrim::Line), 6000);
    for (const auto& p : s.dc.primitives())
        for (const auto& pt : p.points) {
            EXPECT_GE(pt.x, 0);
            EXPECT_LE(pt.x, 1001);
        }
    // The phase is the one the whole line has: dashes start on multiples
    // of the pass counted from the start.
    const uint16_t dash[] = {300, 100, 0};
    EXPECT_EQ(s.Line(-5, 50, 5, 50, dash), "move 0,500\nline 0,500 20,500\nmove 30,500\nline 30,500 50,500\n");
}

TEST(ViewStrokes, AWideLineStartsItsPatternAtTheEdge)
{
    StrokeView s;
    const uint16_t dash[] = {300, 100, 0};
    s.v->DrawWideLine(&s.dc, -5, 50, 5, 50, dash, 50, 0x0000FF);
    EXPECT_EQ(s.dc.dump(), "move 0,500\nline 0,500 30,500\nmove 40,500\nline 40,500 50,500\n");
    for (const auto& p : s.dc.primitives()) {
        EXPECT_EQ(p.pen_width, 5);  // 0.5 mm at ten pixels a millimetre
        EXPECT_EQ(p.pen_color, 0x0000FFu);
    }
    EXPECT_NE(s.dc.pen()->width(), 5);  // the caller's pen is back
    // Geometric pens carry the end cap and join.
    s.dc.clear();
    engineSettings.m_bGeometricPen = 1;
    s.v->DrawWideLine(&s.dc, 10, 50, 20, 50, nullptr, 100, 0x02112233);
    ASSERT_EQ(s.dc.count(StrokePrim::Line), 1);
    EXPECT_EQ(s.dc.primitives().back().pen_width, 10);
    EXPECT_EQ(s.dc.primitives().back().pen_color, 0x112233u);
    s.dc.clear();
    s.v->DrawWideLine(&s.dc, -50, 200, -10, 200, nullptr, 100, 0);
    EXPECT_TRUE(s.dc.primitives().empty());
}

TEST(ViewStrokes, DashedArcs)
{
    StrokeView s;
    engineSettings.m_bArcPolygonScreen = 0;
    const uint16_t dash[] = {300, 100, 0};
    // A circumference of 36: nine dashes of 30 degrees, the last gap closed.
    const double r = 36 / (2 * M_PI);
    s.v->DrawPatternCircle(&s.dc, 50, 50, r, dash);
    EXPECT_EQ(s.dc.count(StrokePrim::Arc), 10) << s.dc.dump();
    s.dc.clear();
    engineSettings.m_bPatternFinish = 0;
    s.v->DrawPatternCircle(&s.dc, 50, 50, r, dash);
    EXPECT_EQ(s.dc.count(StrokePrim::Arc), 9);
    // Without a pattern: the circle, or the arc, whole.
    s.dc.clear();
    s.v->DrawPatternArc(&s.dc, 50, 50, r, 0, 360, nullptr);
    s.v->DrawPatternArc(&s.dc, 50, 50, r, 10, 100, nullptr);
    EXPECT_EQ(s.dc.count(StrokePrim::Ellipse), 1);
    EXPECT_EQ(s.dc.count(StrokePrim::Arc), 1);
    // An arc over 0 degrees: 350..20 on a circumference of 144 (2.5
    // degrees a unit) is dash 350-357.5, gap, dash 0-7.5, gap, dash
    // 10-17.5 and the closed gap 17.5-20.
    s.dc.clear();
    engineSettings.m_bPatternFinish = 1;
    s.v->DrawPatternArc(&s.dc, 50, 50, 144 / (2 * M_PI), 350, 20, dash);
    EXPECT_EQ(s.dc.count(StrokePrim::Arc), 4) << s.dc.dump();
    s.dc.clear();
    s.v->DrawPatternArc(&s.dc, 50, 50, 0, 0, 90, dash);
    EXPECT_TRUE(s.dc.primitives().empty());
}

}  // namespace
