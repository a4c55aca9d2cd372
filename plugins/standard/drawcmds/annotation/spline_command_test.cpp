// C68 as a user runs it: points clicked and ended with the end button, the
// closing question, the end directions, the length and the confirmation;
// the curve checked in the drawing dump.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "plugins/standard/drawcmds/annotation/spline_curve.h"
#include "plugins/standard/standard_test_support.h"

namespace {

using standard_test::PlainAttributesTest;
using stdcmd::Point;

struct SplineCommandSegment {
    int x1, y1, x2, y2;
};

std::vector<SplineCommandSegment> spline_command_segments_of(const std::string& dump)
{
    std::vector<SplineCommandSegment> out;
    for (size_t at = 0; (at = dump.find("line ", at)) != std::string::npos; at = dump.find('\n', at)) {
        SplineCommandSegment g{};
        std::sscanf(dump.c_str() + dump.find('(', at), "(%d,%d)-(%d,%d)", &g.x1, &g.y1, &g.x2, &g.y2);
        out.push_back(g);
    }
    return out;
}

class Spline : public PlainAttributesTest {
protected:
    void end_button() { s.click(630, 5); }
    bool no_placeholder() const
    {
        for (int i = 0; i <= z->mat; ++i)
            if ((z->slot_array[0][i] & 0xFFFF) == 0xFFFE) return false;
        return true;
    }
};

TEST_F(Spline, ThreePointsOnALineWithDirectionsAlongItGiveStraightSpans)
{
    s.click(200, 300).click(300, 300).click(400, 300);
    end_button();
    s.right_click();                       // not closed
    s.click(100, 300).click(500, 300);     // directions along the line
    s.click(10, 10);                       // the length of 200 / 20 = 10 confirmed
    s.click(10, 10);                       // the curve accepted
    s.right_click();                       // no points for a next curve: the end
    run("C68", "drawcmds.DLL");
    const std::vector<SplineCommandSegment> lines = spline_command_segments_of(s.dump());
    // Two spans of 100 / 10 + 1 = 11 lines each.
    ASSERT_EQ(lines.size(), 22u) << s.dump();
    int x = 200;
    for (const SplineCommandSegment& g : lines) {
        EXPECT_EQ(g.y1, 300);
        EXPECT_EQ(g.y2, 300);
        EXPECT_EQ(g.x1, x);
        EXPECT_GT(g.x2, g.x1);
        EXPECT_NEAR(g.x2 - g.x1, 100.0 / 11, 1);
        x = g.x2;
    }
    EXPECT_EQ(x, 400);
    EXPECT_EQ(list_problem(), "");
    EXPECT_TRUE(no_placeholder());
}

TEST_F(Spline, AClosedCurveRunsThroughItsPoints)
{
    const Point points[3] = {{200, 200}, {400, 200}, {300, 373}};
    for (const Point& p : points) s.click(p.x, p.y);
    end_button();
    s.click(10, 10);  // closed
    s.click(10, 10);  // the length
    s.click(10, 10);  // accepted
    s.right_click();
    run("C68", "drawcmds.DLL");
    const std::vector<SplineCommandSegment> lines = spline_command_segments_of(s.dump());
    // The default length: the polygon of 600 over 20, so 200 / 30 + 1 = 7
    // lines to each of the three spans.
    ASSERT_EQ(lines.size(), 21u) << s.dump();
    for (size_t i = 1; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].x1, lines[i - 1].x2);
        EXPECT_EQ(lines[i].y1, lines[i - 1].y2);
    }
    EXPECT_EQ(lines.back().x2, lines.front().x1);
    EXPECT_EQ(lines.back().y2, lines.front().y1);
    for (const Point& p : points) {
        double nearest = 1e9;
        for (const SplineCommandSegment& g : lines) nearest = std::min(nearest, std::hypot(g.x1 - p.x, g.y1 - p.y));
        EXPECT_LE(nearest, 1.5) << p.x << "," << p.y;
    }
    EXPECT_TRUE(no_placeholder());
}

TEST_F(Spline, ATypedLengthOfZeroEndsAndARemovedPointTakesItsPreview)
{
    s.click(200, 300).click(300, 300).click(400, 250);
    end_button();
    s.right_click();
    s.click(100, 300).click(500, 250);
    s.right_click();  // the length is typed
    s.type("0").enter();
    run("C68", "drawcmds.DLL");
    EXPECT_EQ(s.dump(), "");
    EXPECT_EQ(list_problem(), "");
    EXPECT_TRUE(no_placeholder());

    // Two points, the second taken back, then the end button: one point is
    // no curve, and the preview line is gone.
    s.click(200, 300).click(300, 300).right_click();
    end_button();
    run("C68", "drawcmds.DLL");
    EXPECT_EQ(s.dump(), "");
    EXPECT_EQ(list_problem(), "");
    EXPECT_TRUE(no_placeholder());
}

TEST(SplineCurve, TheSolvedCurvePassesThroughThePointsWithTheEndDirections)
{
    const std::vector<Point> d = {{0, 0}, {1000, 400}, {2500, -300}, {3100, 800}};
    const Point ds{300, 700}, de{-200, 900};
    const drawcmds::SplineCurve c = drawcmds::solve_spline(d, false, ds, de, 100);
    EXPECT_LT(c.sweeps, drawcmds::kMaxSplineSweeps);
    for (int k = c.first_span; k <= c.last_span; ++k) {
        const Point p = drawcmds::spline_point(c, k, 0);
        EXPECT_NEAR(p.x, d[static_cast<size_t>(k - 2)].x, 1);
        EXPECT_NEAR(p.y, d[static_cast<size_t>(k - 2)].y, 1);
    }
    const Point last = drawcmds::spline_point(c, c.last_span, 1);
    EXPECT_NEAR(last.x, d.back().x, 1);
    EXPECT_NEAR(last.y, d.back().y, 1);
    // The tangent at the start, per unit of the span parameter.
    const double e = 1e-6;
    const Point a = drawcmds::spline_point(c, c.first_span, 0), b = drawcmds::spline_point(c, c.first_span, e);
    EXPECT_NEAR((b.x - a.x) / e, ds.x, 2);
    EXPECT_NEAR((b.y - a.y) / e, ds.y, 2);
    // Divisions: the chord over the length, plus one.
    EXPECT_EQ(c.divisions[2], static_cast<int>(std::hypot(1000, 400) / 100 + 1));
}

}  // namespace
