#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/api/app/engine_app.h"
#include "engine/records/engine_neighbours.h"
#include "engine/document/record_test_support.h"
#include "engine/view/mapping/tovwin_view.h"
#include "engine/view/mapping/view_installer.h"
#include "platform/gfx/recording_dc.h"

namespace {

using PatPrim = platform::RecordedPrimitive::Kind;

// Drawing units 0..100 on 1000 pixels (ten pixels a unit), plot scale 1.
struct PatView {
    ScopedEngineNeighbours hooks;
    ScopedEngineSettings settings;
    std::unique_ptr<CTovwinDoc> doc;
    CTovwinView* v = nullptr;
    platform::RecordingDC dc{1000, 1000};
    explicit PatView(double size = 100, double scale = 1)
    {
        InstallEngineView();
        doc = engine_test::NewDoc();
        doc->m_dScale = scale;
        v = doc->m_pView;
        v->SetViewPort(0, 0, 1000, 1000);
        v->ComputeWindow(0, 0, size, size, 0);
    }
    // The x ranges of the lines drawn, "a-b" each.
    std::string LineSpans() const
    {
        std::string out;
        for (const auto& p : dc.primitives())
            if (p.kind == PatPrim::Line)
                out += std::to_string(p.points[0].x) + "-" + std::to_string(p.points[1].x) + " ";
        return out;
    }
    // The angles (degrees, rounded) of the ray points of the arcs drawn
    // about the device point (cx, cy).
    std::vector<std::pair<int, int>> ArcAngles(int cx, int cy) const
    {
        std::vector<std::pair<int, int>> out;
        auto angle = [&](const platform::Point& p) {
            double a = std::atan2(-(p.y - cy), p.x - cx) * 180 / M_PI;
            if (a < -0.5) a += 360;
            return static_cast<int>(std::lround(a));
        };
        for (const auto& p : dc.primitives())
            if (p.kind == PatPrim::Arc) out.emplace_back(angle(p.points[2]), angle(p.points[3]));
        return out;
    }
};

// A polyline record of line and arc members.
struct PatPoly {
    std::vector<Cgyz> cells{engine_test::Cell(kPrimPolyline)};
    PatPoly& Line(double x1, double y1, double x2, double y2)
    {
        Cgyz c = engine_test::Cell(kPrimLine);
        SetCellF64(&c, 16, x1), SetCellF64(&c, 24, y1), SetCellF64(&c, 32, x2), SetCellF64(&c, 40, y2);
        cells.push_back(c);
        return *this;
    }
    PatPoly& Arc(double cx, double cy, double r, double s, double e, bool reversed)
    {
        Cgyz c[2] = {engine_test::Cell(kPrimArc, 2), engine_test::Cell(64)};
        SetCellF64(c, 16, cx), SetCellF64(c, 24, cy), SetCellF64(c, 80, r), SetCellF64(c, 88, s),
            SetCellF64(c, 96, e);
        if (reversed) SetCellU8(c, 1, 0x10);
        cells.push_back(c[0]);
        cells.push_back(c[1]);
        return *this;
    }
    const Cgyz* Done()
    {
        PrimSetCellCount(cells.data(), static_cast<int>(cells.size()));
        return cells.data();
    }
};

const uint16_t kPat31[] = {300, 100, 0};

// The angles of an arc's ray points, within the degree a pixel of its
// radius of 57 pixels takes.
void ExpectArc(const std::pair<int, int>& got, int start, int end)
{
    EXPECT_NEAR(got.first, start, 1) << got.first << ".." << got.second;
    EXPECT_NEAR(got.second, end, 1) << got.first << ".." << got.second;
}

TEST(ViewPatternPolylines, ThePatternRunsOnAcrossLines)
{
    PatView s;
    PatPoly p;
    p.Line(10, 50, 15, 50).Line(15, 50, 20, 50).Line(20, 50, 21.5, 50);
    s.v->DrawPatternPolyline(&s.dc, p.Done(), kPat31);
    // 10-13 dash, 13-14 gap, 14-15 and on 15-17 one dash cut at the joint,
    // 17-18 gap, 18-20 and 20-21 dash, then the gap 21-21.5 as closing dash.
    EXPECT_EQ(s.LineSpans(), "100-130 140-150 150-170 180-200 200-210 210-215 ");
    engineSettings.m_bPatternFinish = 0;
    s.dc.clear();
    s.v->DrawPatternPolyline(&s.dc, p.Done(), kPat31);
    EXPECT_EQ(s.LineSpans(), "100-130 140-150 150-170 180-200 200-210 ");
    // A gap ending just at the last member's end is a closing dash too.
    PatPoly exact;
    exact.Line(10, 50, 12, 50).Line(12, 50, 14, 50);
    s.dc.clear();
    engineSettings.m_bPatternFinish = 1;
    s.v->DrawPatternPolyline(&s.dc, exact.Done(), kPat31);
    EXPECT_EQ(s.LineSpans(), "100-120 120-130 130-140 ");
    // Without a pattern every member is one solid line.
    s.dc.clear();
    s.v->DrawPatternPolyline(&s.dc, p.Done(), nullptr);
    EXPECT_EQ(s.LineSpans(), "100-150 150-200 200-215 ");
    const uint16_t noGap[] = {300, 0};
    s.dc.clear();
    s.v->DrawPatternPolyline(&s.dc, p.Done(), noGap);
    EXPECT_EQ(s.LineSpans(), "100-150 150-200 200-215 ");
}

TEST(ViewPatternPolylines, AReversedArcIsWalkedFromItsEnd)
{
    // A radius of 18 / pi: one unit of the pattern is ten degrees.  The
    // line of 1 leaves 2 units of the first dash for the arc.
    const double r = 18 / M_PI;
    for (bool reversed : {false, true}) {
        PatView s;
        engineSettings.m_bArcPolygonScreen = 0;  // arcs through the device's own call
        PatPoly p;
        p.Line(50 + r, 49, 50 + r, 50).Arc(50, 50, r, 0, 90, reversed);
        s.v->DrawPatternPolyline(&s.dc, p.Done(), kPat31);
        const auto arcs = s.ArcAngles(500, 500);
        ASSERT_EQ(arcs.size(), 3u) << s.dc.dump();
        if (!reversed) {
            ExpectArc(arcs[0], 0, 20);
            ExpectArc(arcs[1], 30, 60);
            ExpectArc(arcs[2], 70, 90);
        } else {
            ExpectArc(arcs[0], 70, 90);
            ExpectArc(arcs[1], 30, 60);
            ExpectArc(arcs[2], 0, 20);
        }
    }
}

TEST(ViewPatternPolylines, PolylinesTurnWithTheView)
{
    PatView s;
    s.v->SetViewRotation(1, 90);
    PatPoly p;
    p.Line(-50, 10, -50, 20);
    s.v->DrawPatternPolyline(&s.dc, p.Done(), nullptr);
    // Turned back by the view: the vertical line lies across the screen.
    ASSERT_EQ(s.dc.count(PatPrim::Line), 1) << s.dc.dump();
    const auto& line = s.dc.primitives().back();
    EXPECT_EQ(line.points[0].y, line.points[1].y);
    EXPECT_EQ(std::abs(line.points[1].x - line.points[0].x), 100);
}

TEST(ViewPatternPolylines, EllipsesTakeTenPixelSegments)
{
    // One dash longer than the ellipse: each segment is one device line.
    const uint16_t longDash[] = {65535, 1, 0};
    struct Case {
        double unitsPerPixel;
        int segments;
    } cases[] = {{2, 314}, {1000, 24}};
    for (const Case& c : cases) {
        PatView s(1000 * c.unitsPerPixel, 1e-6);
        // The ellipse in the middle of the window.
        const double mid = 500 * c.unitsPerPixel;
        s.v->DrawPatternEllipse(&s.dc, mid, mid, 1000, 500, 0, longDash);
        EXPECT_EQ(s.dc.count(PatPrim::Line), c.segments) << c.unitsPerPixel;
    }
    // Radii under the length tolerance draw nothing; without a pattern the
    // device curve routines draw.
    PatView s;
    s.v->DrawPatternEllipse(&s.dc, 50, 50, 1e-9, 10, 0, kPat31);
    EXPECT_TRUE(s.dc.primitives().empty()) << s.dc.dump();
    s.v->DrawPatternEllipticArc(&s.dc, 50, 50, 20, 10, 0, 90, 0, nullptr);
    EXPECT_FALSE(s.dc.primitives().empty());
    // A patterned elliptic arc stays within its quarter.
    s.dc.clear();
    s.v->DrawPatternEllipticArc(&s.dc, 50, 50, 20, 10, 0, 90, 0, kPat31);
    ASSERT_GT(s.dc.count(PatPrim::Line), 3);
    for (const auto& p : s.dc.primitives())
        if (p.kind == PatPrim::Line)
            for (const auto& q : p.points) {
                EXPECT_GE(q.x, 499);
                EXPECT_LE(q.y, 501);
            }
}

TEST(ViewPatternPolylines, WidePensAreMadeAndPutBack)
{
    PatView s;
    platform::Pen* before = s.dc.pen();
    platform::Brush* brushBefore = s.dc.brush();
    // 50 hundredths of a millimetre at plot scale 1 on ten pixels a unit:
    // a pen of 5 pixels.
    PatPoly p;
    p.Line(10, 50, 20, 50);
    s.v->DrawWidePolyline(&s.dc, p.Done(), nullptr, 50, platform::rgb(0, 0, 255));
    ASSERT_EQ(s.dc.count(PatPrim::Line), 1);
    EXPECT_EQ(s.dc.primitives().back().pen_width, 5);
    EXPECT_EQ(s.dc.primitives().back().pen_color, platform::rgb(0, 0, 255));
    EXPECT_EQ(s.dc.pen(), before);
    // An arc record and an elliptic arc; nothing for one outside the view.
    std::vector<Cgyz> arc = {engine_test::Cell(kPrimArc, 2), engine_test::Cell(64)};
    SetCellF64(arc.data(), 16, 50), SetCellF64(arc.data(), 24, 50), SetCellF64(arc.data(), 80, 10);
    SetCellF64(arc.data(), 88, 0), SetCellF64(arc.data(), 96, 90);
    s.dc.clear();
    engineSettings.m_bArcPolygonScreen = 0;
    s.v->DrawWideArcRecord(&s.dc, arc.data(), nullptr, 30, 0);
    ASSERT_EQ(s.dc.count(PatPrim::Arc), 1) << s.dc.dump();
    EXPECT_EQ(s.dc.primitives().back().pen_width, 3);
    s.dc.clear();
    s.v->DrawWideEllipticArc(&s.dc, 500, 500, 20, 10, 0, 90, 0, kPat31, 30, 0);
    EXPECT_TRUE(s.dc.primitives().empty());
    s.v->DrawWideEllipticArc(&s.dc, 50, 50, 20, 10, 0, 90, 0, kPat31, 30, 0);
    EXPECT_GT(s.dc.count(PatPrim::Line), 0);
    EXPECT_EQ(s.dc.pen(), before);
    // A point's symbol with the wide pen and a brush of the colour.
    engineSettings.m_bScreenWidth = 0;
    std::vector<Cgyz> point = {engine_test::Cell(kPrimPoint)};
    SetCellF64(point.data(), 16, 50), SetCellF64(point.data(), 24, 50);
    SetCellU8(point.data(), 32, 4);  // a circle
    s.dc.clear();
    s.v->DrawWidePoint(&s.dc, point.data(), 20, platform::rgb(255, 0, 0));
    ASSERT_FALSE(s.dc.primitives().empty());
    EXPECT_EQ(s.dc.primitives().back().pen_width, 2);
    EXPECT_EQ(s.dc.pen(), before);
    EXPECT_EQ(s.dc.brush(), brushBefore);
    // Outside the view pyramid of a perspective view nothing is drawn.
    s.v->m_nViewKind = 7;
    s.v->SetupProjection();
    SetCellF64(point.data(), 16, -1e9), SetCellF64(point.data(), 24, -1e9), SetCellF64(point.data(), 48, -1e9);
    s.dc.clear();
    s.v->DrawWidePoint(&s.dc, point.data(), 20, 0);
    EXPECT_TRUE(s.dc.primitives().empty()) << s.dc.dump();
}

}  // namespace
