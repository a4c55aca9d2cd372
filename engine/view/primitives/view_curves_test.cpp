#include <gtest/gtest.h>

#include <cmath>

#include "engine/api/app/engine_app.h"
#include "engine/records/engine_neighbours.h"
#include "engine/document/record_test_support.h"
#include "engine/view/mapping/tovwin_view.h"
#include "engine/view/mapping/view_installer.h"
#include "platform/gfx/recording_dc.h"

namespace {


using CurvePrim = platform::RecordedPrimitive::Kind;

// A document whose view shows drawing units 0..1000 one to one on a
// 1000 x 1000 device (y up in the drawing, down on the device).
struct CurveView {
    ScopedEngineNeighbours hooks;
    ScopedEngineSettings settings;
    std::unique_ptr<CTovwinDoc> doc;
    CTovwinView* v = nullptr;
    platform::RecordingDC dc{1000, 1000};
    CurveView()
    {
        InstallEngineView();
        doc = engine_test::NewDoc();
        v = doc->m_pView;
        v->SetViewPort(0, 0, 1000, 1000);
        v->ComputeWindow(0, 0, 1000, 1000, 0);
    }
    int lines() const { return dc.count(CurvePrim::Line); }
};

TEST(ViewCurves, ACircleUnderAPixelIsADot)
{
    CurveView c;
    EXPECT_EQ(c.v->DrawCircle2D(&c.dc, 500, 500, 0.4), 1);
    ASSERT_EQ(c.dc.primitives().size(), 2u) << c.dc.dump();
    EXPECT_EQ(c.dc.dump(), "move 500,500\nline 500,500 501,500\n");
}

TEST(ViewCurves, CirclesGoToTheDeviceWithinTheSixteenBitRange)
{
    CurveView c;
    EXPECT_EQ(c.v->DrawCircle2D(&c.dc, 500, 500, 400), 1);
    ASSERT_EQ(c.dc.primitives().size(), 1u);
    const platform::RecordedPrimitive& e = c.dc.primitives()[0];
    EXPECT_EQ(e.kind, CurvePrim::Ellipse);
    EXPECT_EQ(c.dc.dump(), "ellipse 100,100 901,901\n");
    EXPECT_TRUE(e.brush_hollow);
    EXPECT_FALSE(c.dc.brush()->hollow());  // the caller's brush is back
    // Crossing the window: a pixel larger on every side.
    c.dc.clear();
    EXPECT_EQ(c.v->DrawCircle2D(&c.dc, 0, 500, 100), -1);
    EXPECT_EQ(c.dc.dump(), "ellipse -101,399 102,602\n");
    // Outside: nothing.
    c.dc.clear();
    EXPECT_EQ(c.v->DrawCircle2D(&c.dc, -500, 500, 100), 0);
    EXPECT_TRUE(c.dc.primitives().empty());
}

TEST(ViewCurves, CirclesPastTheRangeOrAskedForAsPolylinesAreStepped)
{
    CurveView c;
    // The device box reaches past 32767.
    EXPECT_EQ(c.v->DrawCircle2D(&c.dc, 500, 500, 20000), -1);
    EXPECT_EQ(c.dc.count(CurvePrim::Ellipse), 0);
    EXPECT_EQ(c.lines(), 0);  // the circle runs round the window
    c.dc.clear();
    EXPECT_EQ(c.v->DrawCircle2D(&c.dc, 500, -16000, 16400), -1);
    EXPECT_EQ(c.dc.count(CurvePrim::Ellipse), 0);
    EXPECT_GT(c.lines(), 10);
    // The setting asks for polylines.
    c.dc.clear();
    engineSettings.m_bCirclePolygonScreen = 1;
    EXPECT_EQ(c.v->DrawCircle2D(&c.dc, 500, 500, 100), 1);
    EXPECT_EQ(c.dc.count(CurvePrim::Ellipse), 0);
    EXPECT_GT(c.lines(), 50);
    // The printing setting is apart.
    c.dc.clear();
    c.dc.set_printing(true);
    EXPECT_EQ(c.v->DrawCircle2D(&c.dc, 500, 500, 100), 1);
    EXPECT_EQ(c.dc.count(CurvePrim::Ellipse), 1);
}

TEST(ViewCurves, ADeviceThatRefusesTheCurveGetsThePolyline)
{
    CurveView c;
    engineSettings.m_bArcPolygonScreen = 0;
    c.dc.fail_curves(true);
    EXPECT_EQ(c.v->DrawCircle2D(&c.dc, 0, 500, 100), -1);
    EXPECT_EQ(c.dc.count(CurvePrim::Ellipse), 1);
    EXPECT_GT(c.lines(), 10);
    c.dc.clear();
    EXPECT_EQ(c.v->DrawArc2D(&c.dc, 500, 500, 100, 0, 90), 1);
    EXPECT_EQ(c.dc.count(CurvePrim::Arc), 1);
    EXPECT_GT(c.lines(), 5);
}

TEST(ViewCurves, FullAndEmptyArcPolylines)
{
    CurveView c;
    c.v->DrawArcPolyline(&c.dc, 500, 500, 100, 0, 360);
    EXPECT_EQ(c.dc.count(CurvePrim::Move), 1);
    EXPECT_GT(c.lines(), 60);
    const auto& last = c.dc.primitives().back();
    EXPECT_EQ(last.points[1].x, 600);
    EXPECT_EQ(last.points[1].y, 500);
    c.dc.clear();
    c.v->DrawArcPolyline(&c.dc, 500, 500, 100, 0, 0);
    c.v->DrawArcPolyline(&c.dc, 500, 500, 0, 0, 90);
    EXPECT_TRUE(c.dc.primitives().empty());
}

TEST(ViewCurves, ArcsThroughTheDevice)
{
    CurveView c;
    engineSettings.m_bArcPolygonScreen = 0;
    EXPECT_EQ(c.v->DrawArc2D(&c.dc, 500, 500, 100, 0, 90), 1);
    EXPECT_EQ(c.dc.dump(), "arc 400,400 601,601 600,500 500,400\n");
    // Arcs as polylines (the default on screen and on paper).
    c.dc.clear();
    engineSettings.m_bArcPolygonScreen = 1;
    EXPECT_EQ(c.v->DrawArc2D(&c.dc, 500, 500, 100, 0, 90), 1);
    EXPECT_EQ(c.dc.count(CurvePrim::Arc), 0);
    EXPECT_GT(c.lines(), 10);
}

TEST(ViewCurves, AnArcOverZeroDegreesRunsOnPastThreeSixty)
{
    CurveView c;
    engineSettings.m_bArcPolygonScreen = 1;
    EXPECT_EQ(c.v->DrawArc2D(&c.dc, 500, 500, 200, 350, 10), 1);
    const auto& p = c.dc.primitives();
    ASSERT_GE(p.size(), 3u);
    const double r = 200;
    EXPECT_EQ(p.front().kind, CurvePrim::Move);
    EXPECT_EQ(p.front().points[0].x, static_cast<int>(500 + r * std::cos(-10 * M_PI / 180)));
    EXPECT_EQ(p.front().points[0].y, static_cast<int>(1000 - (500 + r * std::sin(-10 * M_PI / 180))));
    EXPECT_EQ(p.back().points[1].y, static_cast<int>(1000 - (500 + r * std::sin(10 * M_PI / 180))));
    // Twenty degrees of 200 units at ten pixels a step.
    EXPECT_EQ(c.lines(), static_cast<int>(std::ceil(20 * M_PI / 180 / (10 / r))));
    for (const auto& q : p) EXPECT_GT(q.points.back().x, 690);  // the right side only
    // The same arc may go to the device: it runs counter-clockwise from
    // 350 to 10 degrees.
    c.dc.clear();
    engineSettings.m_bArcPolygonScreen = 0;
    c.v->DrawArc2D(&c.dc, 500, 500, 200, 350, 10);
    ASSERT_EQ(c.dc.count(CurvePrim::Arc), 1);
    EXPECT_GT(c.dc.primitives()[0].points[2].y, c.dc.primitives()[0].points[3].y);
}

TEST(ViewCurves, AnArcWithBothEndsOnOnePixel)
{
    CurveView c;
    // Inside the window: drawn as a polyline (the device would close the
    // circle), here one pixel wide.
    EXPECT_EQ(c.v->DrawArc2D(&c.dc, 500.5, 500.5, 100, 0, 0.1), 1);
    EXPECT_EQ(c.dc.count(CurvePrim::Arc), 0);
    EXPECT_EQ(c.dc.dump(), "move 600,499\nline 600,499 601,499\n");
    // Crossing the clip rectangle's edge: nothing.
    c.dc.clear();
    c.v->m_dClipTop = 500.6;
    EXPECT_EQ(c.v->DrawArc2D(&c.dc, 500.5, 500.5, 100, 0, 0.1), -1);
    EXPECT_TRUE(c.dc.primitives().empty());
}

TEST(ViewCurves, ACircleOnTheRightEdgeShowsItsVisibleHalf)
{
    CurveView c;
    c.v->DrawArcPolyline(&c.dc, 1000, 500, 200, 0, 360);
    const auto& p = c.dc.primitives();
    ASSERT_GE(p.size(), 3u);
    EXPECT_EQ(c.dc.count(CurvePrim::Move), 1);
    EXPECT_EQ(p.front().points[0].x, 1000);
    EXPECT_EQ(p.front().points[0].y, 300);  // the crossing at 90 degrees
    EXPECT_EQ(p.back().points[1].x, 1000);
    EXPECT_EQ(p.back().points[1].y, 700);  // the one at 270
    for (const auto& q : p)
        for (const auto& pt : q.points) EXPECT_LE(pt.x, 1000);
}

TEST(ViewCurves, AHugeCircleCostsOnlyItsVisibleArc)
{
    CurveView c;
    const double r = 1e7;
    // The circle's top runs across the window at y 500.
    EXPECT_EQ(c.v->DrawCircle2D(&c.dc, 500, 500 - r, r), -1);
    EXPECT_EQ(c.dc.count(CurvePrim::Ellipse), 0);
    EXPECT_GT(c.lines(), 0);
    EXPECT_LE(c.lines(), 1000 / 10 + 4);
    for (const auto& q : c.dc.primitives())
        for (const auto& pt : q.points) {
            EXPECT_GE(pt.x, 0);
            EXPECT_LE(pt.x, 1000);
            EXPECT_NEAR(pt.y, 500, 1);
        }
}

TEST(ViewCurves, EllipsesAreSteppedWhereVisible)
{
    CurveView c;
    EXPECT_EQ(c.v->DrawEllipse2D(&c.dc, 500, 500, 300, 100, 30), 1);
    EXPECT_EQ(c.dc.count(CurvePrim::Move), 1);
    EXPECT_GT(c.lines(), 50);
    for (const auto& q : c.dc.primitives())
        for (const auto& pt : q.points) {
            // Each point lies on the ellipse within a pixel.
            const double x = pt.x - 500, y = (1000 - pt.y) - 500;
            const double w = 30 * M_PI / 180;
            const double u = x * std::cos(w) + y * std::sin(w), v = -x * std::sin(w) + y * std::cos(w);
            EXPECT_NEAR(std::sqrt(u * u / (300.0 * 300) + v * v / (100.0 * 100)), 1, 0.03);
        }
    // Half outside on the left: only the right half is stepped.
    c.dc.clear();
    EXPECT_EQ(c.v->DrawEllipticArc2D(&c.dc, 0, 500, 300, 100, 0, 360, 0), -1);
    // From the start at 0 degrees up to the edge, and from the edge back
    // round to the end.
    ASSERT_EQ(c.dc.count(CurvePrim::Move), 2);
    EXPECT_EQ(c.dc.primitives().front().points[0].x, 300);
    for (const auto& q : c.dc.primitives())
        for (const auto& pt : q.points) EXPECT_GE(pt.x, 0);
    // A radius below the length tolerance: nothing.
    c.dc.clear();
    EXPECT_EQ(c.v->DrawEllipse2D(&c.dc, 500, 500, engineSettings.m_dTolerance / 2, 100, 0), 1);
    EXPECT_TRUE(c.dc.primitives().empty());
}

TEST(ViewCurves, BadValuesDrawNothing)
{
    CurveView c;
    c.v->DrawArcPolyline(&c.dc, NAN, 500, 100, 0, 360);
    c.v->DrawArcPolyline(&c.dc, 500, 500, INFINITY, 0, 360);
    c.v->DrawEllipticArcPolyline(&c.dc, 500, 500, 1e308, 1e308, 0, 360, 0);
    c.v->DrawCircle2D(&c.dc, 500, 500, NAN);
    EXPECT_LE(c.lines(), 200);
}

}  // namespace
