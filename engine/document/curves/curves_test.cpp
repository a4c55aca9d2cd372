/*
 * Checks the curve code from the bottom up: single spans and the control value solver first, then
 * whole definitions turned into generated polylines, and finally the removal of those polylines
 * from a document. The leader frame functions are tested in between on small boxes whose results
 * can be worked out by hand. Curve definitions come from one helper that puts recognisable
 * attributes on the head alone, so finding them on a generated line shows that they were copied
 * from the head. Expected points come from the plain point functions or from short sums, and cell
 * counts mostly follow one head plus spans times divisions. A test that needs a document makes its
 * own, so none relies on records left by another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/api/app/engine_app.h"
#include "engine/document/record_test_support.h"
#include "engine/geometry/plane/spline_points.h"

namespace {

using engine_test::Cell;
using engine_test::NewDoc;

// The coordinates sit at bytes 16, 24, 32 and 40 as start x, start y, end x, end y; the tests
// below read them back at the same offsets.
Cgyz Line(double x1, double y1, double x2, double y2)
{
    Cgyz c = Cell(kPrimLine);
    SetCellF64(&c, 16, x1);
    SetCellF64(&c, 24, y1);
    SetCellF64(&c, 32, x2);
    SetCellF64(&c, 40, y2);
    return c;
}

// A curve definition through the points.
std::vector<Cgyz> Definition(int kind, const std::vector<std::pair<double, double>>& pts, int ndivide,
                             bool closed = false)
{
    // n points make n - 1 lines, and with the head that is n cells, so the count equals the number
    // of points.
    std::vector<Cgyz> cells = {Cell(kPrimPolyline, static_cast<int>(pts.size()))};
    SetCellU8(&cells[0], 16, static_cast<uint8_t>(kind));
    SetCellU8(&cells[0], 17, closed ? 1 : 0);
    SetCellU8(&cells[0], 19, static_cast<uint8_t>(ndivide));
    // Key, colour and the value at byte 48 are set on the head and not on the lines, so a
    // generated line that has them got them from the head.
    SetCellU16(&cells[0], kCellKey, 77);
    SetCellU8(&cells[0], kCellColor, 5);
    SetCellF64(&cells[0], 48, 2.5);
    for (std::size_t i = 0; i + 1 < pts.size(); ++i)
        cells.push_back(Line(pts[i].first, pts[i].second, pts[i + 1].first, pts[i + 1].second));
    return cells;
}

TEST(CurveSpans, SpanLinesRunFromTZeroInEqualSteps)
{
    // The count of 9 and the polyline type must not survive in the lines; the colour and the value
    // at byte 56 must.
    Cgyz tmpl = Cell(kPrimPolyline, 9);
    SetCellU8(&tmpl, kCellColor, 3);
    SetCellF64(&tmpl, 56, 4);
    // The quadratic span reads the first three controls and ignores the fourth, so one set of
    // values serves all three cases.
    const double xs[4] = {0, 10, 20, 40}, ys[4] = {0, 30, -10, 5};
    struct Case {
        // Plain function pointers work here because the span functions are static members and need
        // no document.
        int (*span)(Cgyz*, const Cgyz*, const double*, const double*, int);
        void (*point)(const double*, const double*, double, double*, double*);
    } cases[] = {
        {&CTovwinDoc::QuadSpanToLines,
         [](const double* x, const double* y, double t, double* ox, double* oy) {
             QuadBSplinePoint2D(x[0], y[0], x[1], y[1], x[2], y[2], t, ox, oy);
         }},
        {&CTovwinDoc::CubicSpanToLines,
         [](const double* x, const double* y, double t, double* ox, double* oy) {
             BSplinePoint2D(x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3], t, ox, oy);
         }},
        {&CTovwinDoc::BezierSpanToLines,
         [](const double* x, const double* y, double t, double* ox, double* oy) {
             BezierPoint2D(x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3], t, ox, oy);
         }},
    };
    for (const Case& c : cases) {
        // One cell more than the four divisions, left zero, shows whether a span writes past its
        // end.
        Cgyz out[5] = {};
        EXPECT_EQ(c.span(out, &tmpl, xs, ys, 4), 1);
        for (int k = 0; k < 4; ++k) {
            double sx, sy, ex, ey;
            c.point(xs, ys, k * 0.25, &sx, &sy);
            c.point(xs, ys, (k + 1) * 0.25, &ex, &ey);
            EXPECT_EQ(PrimType(out + k), kPrimLine);
            EXPECT_EQ(PrimCellCount(out + k), 1);
            EXPECT_EQ(CellU8(out + k, kCellFlag), kFlagChild);
            EXPECT_EQ(CellU8(out + k, kCellColor), 3);
            EXPECT_EQ(CellF64(out + k, 56), 4);
            EXPECT_NEAR(CellF64(out + k, 16), sx, 1e-9);
            EXPECT_NEAR(CellF64(out + k, 24), sy, 1e-9);
            EXPECT_NEAR(CellF64(out + k, 32), ex, 1e-9);
            EXPECT_NEAR(CellF64(out + k, 40), ey, 1e-9);
        }
        EXPECT_EQ(PrimType(out + 4), 0);  // nothing past n cells
        // With no divisions the call succeeds and leaves the spare cell untouched.
        EXPECT_EQ(c.span(out + 4, &tmpl, xs, ys, 0), 1);
        EXPECT_EQ(PrimType(out + 4), 0);
    }
}

TEST(CurveSpans, SplineSolverPassesThroughTheData)
{
    const double data[3] = {0, 6, 0};
    // Five places for three values: the solver also stores the phantom after the last value and
    // the one before the first.
    double c[5];
    const int sweeps = CTovwinDoc::SolveSplineAxis(data, c, 3, 0, 1);
    EXPECT_LE(sweeps, 20);
    // The uniform cubic basis at a knot weighs three controls by 1, 4 and 1 sixths. The middle
    // control comes out near 9, since 4 * 9 / 6 = 6.
    EXPECT_NEAR((c[0] + 4 * c[1] + c[2]) / 6, 6, 1e-4);

    // A closed ring of values: each data value is met.
    const double ring[6] = {0, 4, 9, 4, -3, 0};
    // First and last value are both 0, as the closed case expects. The loop checks the four inner
    // values, whose neighbours all lie inside the ring.
    double r[8];
    CTovwinDoc::SolveSplineAxis(ring, r, 6, 1, 1);
    for (int i = 1; i < 5; ++i) EXPECT_NEAR((r[i - 1] + 4 * r[i] + r[i + 1]) / 6, ring[i], 1e-4) << i;
}

TEST(CurvePolylines, QuadraticDefinitionThroughItsEnds)
{
    auto doc = NewDoc();
    auto def = Definition(kPolyQuadSpline, {{0, 0}, {10, 10}, {20, 0}}, 4);
    RecordArea area = doc->QuadSplineToPolyline(def.data());
    ASSERT_TRUE(area);
    // Three points are two lines, and an open curve has one span less than lines: one span of 4
    // divisions and the head make 5 cells.
    ASSERT_EQ(area.count(), 5);
    const Cgyz* p = area.data();
    EXPECT_EQ(PrimType(p), kPrimPolyline);
    EXPECT_EQ(CellU8(p, 16), kPolyGenerated);
    EXPECT_EQ(CellU8(p, 19), 0);
    EXPECT_EQ(PrimCellCount(p), 5);
    EXPECT_EQ(CellU16(p, kCellKey), 77);  // the definition finds it by its key
    EXPECT_EQ(CellU8(p, kCellColor), 5);
    EXPECT_NEAR(CellF64(p + 1, 16), 0, 1e-12);
    EXPECT_NEAR(CellF64(p + 1, 24), 0, 1e-12);
    // The controls are (-10, -10), (10, 10) and (30, -10). At t = 0.5 they weigh 1, 6 and 1
    // eighths, so x = (-10 + 60 + 30) / 8 = 10 and y = (-10 + 60 - 10) / 8 = 5.
    EXPECT_NEAR(CellF64(p + 2, 32), 10, 1e-12);  // middle sample
    EXPECT_NEAR(CellF64(p + 2, 40), 5, 1e-12);
    EXPECT_NEAR(CellF64(p + 4, 32), 20, 1e-12);
    EXPECT_NEAR(CellF64(p + 4, 40), 0, 1e-12);
    EXPECT_EQ(CellF64(p + 3, 48), 2.5);

    // Generated polylines land where the definition's key finds them.
    engine_test::Append(*doc, def);
    std::vector<Cgyz> copy(area.data(), area.data() + area.count());
    engine_test::Append(*doc, copy);
    // The definition fills cells 0 to 2 and carries key 77 as well, so the answer 3 also shows
    // that the search passes over the definition itself.
    EXPECT_EQ(doc->FindCurveApproximation(77, 0), 3);
}

TEST(CurvePolylines, ClosedQuadraticRunsRoundAllVertices)
{
    auto doc = NewDoc();
    auto def = Definition(kPolyQuadSpline, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, 2, true);
    RecordArea area = doc->QuadSplineToPolyline(def.data());
    // A closed curve has as many spans as lines: four spans of 2 divisions and the head.
    ASSERT_EQ(area.count(), 4 * 2 + 1);
    const Cgyz* p = area.data();
    // Closed: the chain ends where it starts.
    EXPECT_NEAR(CellF64(p + 8, 32), CellF64(p + 1, 16), 1e-12);
    EXPECT_NEAR(CellF64(p + 8, 40), CellF64(p + 1, 24), 1e-12);
    // The first span starts midway between P1 and P2.
    EXPECT_NEAR(CellF64(p + 1, 16), 5, 1e-12);
    EXPECT_NEAR(CellF64(p + 1, 24), 0, 1e-12);
}

TEST(CurvePolylines, BezierSpansAndTheCellCap)
{
    auto doc = NewDoc();
    auto bezier = Definition(kPolyBezier, {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {20, 0}}, 10);
    RecordArea area = doc->SplineToPolyline(bezier.data());
    // Four lines pair up into two spans of 10 divisions, and the head makes 21.
    ASSERT_EQ(area.count(), 21);
    EXPECT_EQ(PrimCellCount(area.data()), 21);
    // Each pair of lines runs from its first start to its last end, so the first span ends on the
    // third point, (10, 10).
    EXPECT_NEAR(CellF64(area.data() + 10, 32), 10, 1e-12);  // end of the first span
    EXPECT_NEAR(CellF64(area.data() + 10, 40), 10, 1e-12);

    std::vector<std::pair<double, double>> many;
    // 40000 points make 39999 lines and 39998 open spans. Ten divisions each would be 399980
    // lines, so the divisions fall to 65533 / 39999 = 1.
    for (int i = 0; i < 40000; ++i) many.push_back({i, i % 2});
    auto big = Definition(kPolyQuadSpline, many, 10);
    RecordArea capped = doc->QuadSplineToPolyline(big.data());
    ASSERT_TRUE(capped);
    EXPECT_EQ(capped.count(), 39998 + 1);  // one division per span

    // Two points give a count of 2, one line, which is too short for either kind.
    auto tooShort = Definition(kPolyQuadSpline, {{0, 0}, {1, 1}}, 4);
    EXPECT_FALSE(doc->QuadSplineToPolyline(tooShort.data()));
    EXPECT_FALSE(doc->SplineToPolyline(tooShort.data()));
    {
        // SplineToPolyline builds no vectors, so the area is the first memory it asks for; when
        // that fails the result must be empty.
        engine_test::FailingAllocation fail(1, true);
        EXPECT_FALSE(doc->SplineToPolyline(bezier.data()));
    }
}

TEST(CurvePolylines, KindThreeControlValuesFromTheVertices)
{
    auto doc = NewDoc();
    auto def = Definition(kPolyCubicSpline, {{0, 0}, {10, 6}, {20, 0}}, 8);
    int count = 0;
    // Three points and the two phantom values need five places on each axis.
    double xs[5], ys[5];
    EXPECT_EQ(doc->SolveSplineControls(def.data(), &count, xs, ys), 1);
    EXPECT_EQ(count, 3);
    // Checks the middle point (10, 6) on both axes, which also shows that x and y are solved
    // separately and not swapped.
    EXPECT_NEAR((ys[0] + 4 * ys[1] + ys[2]) / 6, 6, 1e-4);
    EXPECT_NEAR((xs[0] + 4 * xs[1] + xs[2]) / 6, 10, 1e-4);
}

TEST(LeaderFrames, RectangleWithoutMarginsKeepsTheTextBox)
{
    ScopedEngineSettings settings;
    auto doc = NewDoc();
    // The corners run round the box from corner 0, with the first repeated at the end. The edge
    // from 0 to 3 gives the width and the direction of the text, the edge from 0 to 1 the height.
    double xs[5] = {1, 1, 31, 31, 1}, ys[5] = {2, 12, 12, 2, 2};
    double x, y, w, h, angle;
    doc->LeaderRectFrame(xs, ys, 0, 0, &x, &y, &w, &h, &angle);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 2);
    EXPECT_DOUBLE_EQ(w, 30);
    EXPECT_DOUBLE_EQ(h, 10);
    EXPECT_EQ(angle, 0);
    EXPECT_EQ(xs[2], 31);
    EXPECT_EQ(ys[2], 12);

    // A box turned by 90 degrees, grown by margins 2 and 1.
    double rx[5] = {0, -10, -10, 0, 0}, ry[5] = {0, 0, 30, 30, 0};
    doc->LeaderRectFrame(rx, ry, 2, 1, &x, &y, &w, &h, &angle);
    EXPECT_NEAR(angle, 90, 1e-12);
    EXPECT_NEAR(w, 34, 1e-9);
    EXPECT_NEAR(h, 12, 1e-9);
    // Corner 0 goes 2 back along the text, to y = -2, and 1 outwards, to x = 1. The opposite
    // corner (-10, 30) goes the other way to (-11, 32), which shows that the arrays are changed in
    // place.
    EXPECT_NEAR(x, 1, 1e-9);  // corner 0 moved back along the text and out
    EXPECT_NEAR(y, -2, 1e-9);
    EXPECT_NEAR(rx[2], -11, 1e-9);
    EXPECT_NEAR(ry[2], 32, 1e-9);
}

TEST(LeaderFrames, EllipseThroughTheBoxCorners)
{
    auto doc = NewDoc();
    double xs[5] = {0, 0, 40, 40, 0}, ys[5] = {0, 20, 20, 0, 0};
    // The radii are both input and output: they must be set before the call because their ratio,
    // here 2, shapes the result.
    double cx, cy, rx = 40, ry = 20, angle;
    doc->LeaderEllipseFrame(xs, ys, 0, 0, &cx, &cy, &rx, &ry, &angle);
    EXPECT_EQ(cx, 20);
    EXPECT_EQ(cy, 10);
    // The passed radii keep their ratio and grow until the ellipse passes
    // through the corners of the box.
    EXPECT_NEAR(rx / ry, 2, 1e-12);
    const double u = (xs[2] - cx) / rx, v = (ys[2] - cy) / ry;
    EXPECT_NEAR(u * u + v * v, 1, 1e-12);
    // The corner lies (20, 10) from the centre. With rx = 2 ry the ellipse equation becomes 800 /
    // rx^2 = 1, so rx is 20 times the root of 2.
    EXPECT_NEAR(rx, 20 * std::sqrt(2.0), 1e-9);
}

TEST(LeaderFrames, LinesCutAtTheFrame)
{
    ScopedEngineSettings settings;
    auto doc = NewDoc();
    // The frame: a rectangle 10..20 x 0..10.
    std::vector<Cgyz> frame = {Line(10, 0, 20, 0), Line(20, 0, 20, 10), Line(20, 10, 10, 10), Line(10, 10, 10, 0)};
    // The first line already crosses the frame: only it stays, shortened.
    std::vector<Cgyz> chain = {Line(0, 5, 15, 5), Line(15, 5, 30, 5), Cell(kKindLeaderLine), Line(30, 5, 40, 5)};
    // The result is the number of lines kept. The line at y = 5 meets the left side at x = 10 and
    // is cut there; the later cells are deleted in place, the leader line cell and the line behind
    // it included.
    EXPECT_EQ(doc->TrimLinesToFrame(4, chain.data(), 2, 4, frame.data()), 1);
    EXPECT_DOUBLE_EQ(CellF64(&chain[0], 32), 10);
    EXPECT_DOUBLE_EQ(CellF64(&chain[0], 40), 5);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(PrimType(&chain[static_cast<std::size_t>(i)]), kPrimDeleted);

    // Falling short: the last line is extended to the frame.
    std::vector<Cgyz> shortChain = {Line(-10, 0, 0, 2), Line(0, 2, 5, 5)};
    EXPECT_EQ(doc->TrimLinesToFrame(2, shortChain.data(), 2, 4, frame.data()), 2);
    EXPECT_NEAR(CellF64(&shortChain[1], 32), 10, 1e-9);
    EXPECT_NEAR(CellF64(&shortChain[1], 40), 8, 1e-9);

    // An ellipse frame centred at (30, 0) with radii 10 and 5.
    std::vector<Cgyz> ellipse(2);
    doc->MakeEllipse(ellipse.data(), 30, 0, 10, 5, 0, 0, 0);
    std::vector<Cgyz> toEllipse = {Line(0, 0, 25, 0)};
    // The third argument is 3 with the ellipse and 2 with the four lines above. The line ends
    // inside the ellipse at x = 25 and is cut at its leftmost point, 30 - 10 = 20.
    EXPECT_EQ(doc->TrimLinesToFrame(1, toEllipse.data(), 3, 2, ellipse.data()), 1);
    EXPECT_NEAR(CellF64(&toEllipse[0], 32), 20, 1e-9);
}

}  // namespace

namespace {

// The points a generated polyline passes: the start of each line, then the
// end of the last.
std::vector<std::pair<double, double>> BSplineTestPoints(const RecordArea& area)
{
    std::vector<std::pair<double, double>> pts;
    const Cgyz* head = area.data();
    const int n = PrimCellCount(head);
    for (int i = 1; i < n; ++i) pts.emplace_back(CellF64(head + i, 16), CellF64(head + i, 24));
    // A polyline made with no divisions is a head alone and has no last line to read; the list
    // then stays empty.
    if (n > 1) pts.emplace_back(CellF64(head + n - 1, 32), CellF64(head + n - 1, 40));
    return pts;
}

TEST(BSplineCurves, OpenCurveStartsAndEndsOnItsEndPoints)
{
    auto doc = NewDoc();
    ASSERT_TRUE(doc);
    const auto def = Definition(kPolyCubicSpline, {{0, 0}, {10, 20}, {30, -5}, {50, 10}}, 6);
    RecordArea area = doc->BSplineToPolyline(def.data());
    ASSERT_TRUE(area);
    const Cgyz* head = area.data();
    EXPECT_EQ(PrimType(head), kPrimPolyline);
    EXPECT_EQ(CellU8(head, 16), kPolyGenerated);
    EXPECT_EQ(CellU8(head, 19), 0);
    EXPECT_EQ(CellU16(head, kCellKey), 77);
    // Four points give three spans, each of 6 divisions, after the head.
    EXPECT_EQ(PrimCellCount(head), 1 + 3 * 6);
    EXPECT_EQ(area.count(), 1 + 3 * 6);
    const auto pts = BSplineTestPoints(area);
    // Exact comparison is right here: an open curve has its two ends written from the points
    // themselves, not from the basis.
    EXPECT_EQ(pts.front().first, 0);
    EXPECT_EQ(pts.front().second, 0);
    EXPECT_EQ(pts.back().first, 50);
    EXPECT_EQ(pts.back().second, 10);
    // Each line a member with the definition's attributes; the lines join.
    for (int i = 1; i < PrimCellCount(head); ++i) {
        EXPECT_EQ(PrimType(head + i), kPrimLine);
        EXPECT_EQ(CellU8(head + i, kCellFlag), kFlagChild);
        EXPECT_EQ(CellU8(head + i, kCellColor), 5);
        EXPECT_EQ(CellF64(head + i, 48), 2.5);
        if (i > 1) {
            EXPECT_NEAR(CellF64(head + i, 16), CellF64(head + i - 1, 32), 1e-12);
        }
    }
    // An inner point: the basis of the span's four controls at t = 0.
    double x, y;
    // Point 6 starts the second span, whose controls are the four points without a phantom. At t =
    // 0 this gives x = (0 + 40 + 30) / 6 and y = (0 + 80 - 5) / 6 = 12.5.
    BSplinePoint2D(0, 0, 10, 20, 30, -5, 50, 10, 0, &x, &y);
    EXPECT_NEAR(pts[6].first, x, 1e-9);
    EXPECT_NEAR(pts[6].second, y, 1e-9);
}

TEST(BSplineCurves, ClosedCurveClosesOnItselfWithOneSpanLessThanPoints)
{
    auto doc = NewDoc();
    ASSERT_TRUE(doc);
    const auto def = Definition(kPolyCubicSpline, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, 4, true);
    RecordArea area = doc->BSplineToPolyline(def.data());
    ASSERT_TRUE(area);
    // Five points with the first repeated at the end: four spans of 4 divisions and the head.
    EXPECT_EQ(PrimCellCount(area.data()), 1 + 4 * 4);
    const auto pts = BSplineTestPoints(area);
    EXPECT_NEAR(pts.front().first, pts.back().first, 1e-9);
    EXPECT_NEAR(pts.front().second, pts.back().second, 1e-9);
    // Phantoms Pn-2 and P1: the start is (P3 + 4 P0 + P1) / 6.
    EXPECT_NEAR(pts.front().first, (0 + 0 + 10) / 6.0, 1e-9);
    EXPECT_NEAR(pts.front().second, (10 + 0 + 0) / 6.0, 1e-9);
}

TEST(BSplineCurves, CellCountsByDivisionsAndPoints)
{
    auto doc = NewDoc();
    ASSERT_TRUE(doc);
    struct Case {
        std::vector<std::pair<double, double>> pts;
        int r;
        int cells;
    } cases[] = {
        {{{0, 0}, {5, 5}, {10, 0}}, 0, 1},   // no divisions: the head alone
        {{{0, 0}, {5, 5}, {10, 0}}, 7, 15},  // 3 cells: 1 + 2r
        {{{0, 0}, {5, 5}}, 0, 2},            // two points: one line, room for it
        {{{0, 0}, {5, 5}}, 9, 2},
    };
    for (const auto& c : cases) {
        auto def = Definition(kPolyCubicSpline, c.pts, c.r);
        // Two points alone would give a count of 2, which is turned away. The point cell raises
        // the count to 3 but adds no curve point, so the branch for a single line is reached.
        if (c.pts.size() == 2) {  // three cells of which one is no line
            def.push_back(Cell(kPrimPoint));
            PrimSetCellCount(&def[0], 3);
        }
        RecordArea area = doc->BSplineToPolyline(def.data());
        ASSERT_TRUE(area);
        EXPECT_EQ(PrimCellCount(area.data()), c.cells);
        // The count written must fit the room allocated. With two points and no divisions the
        // divisions ask for one cell, yet two are needed.
        EXPECT_LE(c.cells, area.capacity());
        if (c.pts.size() == 2) {
            const Cgyz* line = area.data() + 1;
            EXPECT_EQ(PrimType(line), kPrimLine);
            EXPECT_EQ(CellF64(line, 16), 0);
            EXPECT_EQ(CellF64(line, 32), 5);
            EXPECT_EQ(CellF64(line, 40), 5);
        }
    }
    // Fewer than 3 cells: nothing.
    const auto single = Definition(kPolyCubicSpline, {{0, 0}, {1, 1}}, 3);
    Cgyz head = single[0];
    PrimSetCellCount(&head, 2);
    Cgyz two[2] = {head, single[1]};
    EXPECT_FALSE(doc->BSplineToPolyline(two));
}

TEST(BSplineCurves, DivisionsAreCutSoTheCountStaysWithinSixteenBits)
{
    auto doc = NewDoc();
    ASSERT_TRUE(doc);
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < 301; ++i) pts.emplace_back(i, (i % 2) * 3.0);
    const auto def = Definition(kPolyCubicSpline, pts, 250);  // 300 x 250 > 65532
    RecordArea area = doc->BSplineToPolyline(def.data());
    ASSERT_TRUE(area);
    // 300 lines of 250 divisions would be 75000. The cut gives 65533 / 300 = 218 each, so 65400
    // lines and the head.
    EXPECT_EQ(PrimCellCount(area.data()), 1 + 300 * (65533 / 300));
    EXPECT_NEAR(BSplineTestPoints(area).back().first, 300, 1e-9);
}

TEST(BSplineCurves, ThroughPointsTheCurvePassesItsPoints)
{
    auto doc = NewDoc();
    ASSERT_TRUE(doc);
    auto def = Definition(kPolyCubicSpline, {{0, 0}, {10, 20}, {30, -5}, {50, 10}}, 5);
    // Replaces the whole flag byte: the curve passes through its points and stays open.
    SetCellU8(&def[0], 17, 0x10);
    RecordArea area = doc->BSplineToPolyline(def.data());
    ASSERT_TRUE(area);
    const auto pts = BSplineTestPoints(area);
    ASSERT_EQ(pts.size(), 16u);
    const double want[4][2] = {{0, 0}, {10, 20}, {30, -5}, {50, 10}};
    for (int k = 0; k < 4; ++k) {
        // Five divisions per span put point k of the definition at index 5k. The tolerance is
        // wider than elsewhere because the solver stops once its corrections are small.
        EXPECT_NEAR(pts[static_cast<std::size_t>(k) * 5].first, want[k][0], 1e-3) << k;
        EXPECT_NEAR(pts[static_cast<std::size_t>(k) * 5].second, want[k][1], 1e-3) << k;
    }
}

TEST(BSplineCurves, CurveToPolylineChoosesTheApproximatorByKind)
{
    auto doc = NewDoc();
    ASSERT_TRUE(doc);
    // Five points make four lines, an even number, so the Bezier kind uses all of them in two
    // spans.
    const std::vector<std::pair<double, double>> pts = {{0, 0}, {10, 20}, {30, -5}, {50, 10}, {60, 0}};
    for (int kind : {kPolyQuadSpline, kPolyCubicSpline, kPolyBezier}) {
        const auto def = Definition(kind, pts, 4);
        RecordArea want = kind == kPolyQuadSpline    ? doc->QuadSplineToPolyline(def.data())
                          : kind == kPolyCubicSpline ? doc->BSplineToPolyline(def.data())
                                                     : doc->SplineToPolyline(def.data());
        RecordArea got = doc->CurveToPolyline(def.data());
        ASSERT_TRUE(got) << kind;
        ASSERT_EQ(PrimCellCount(got.data()), PrimCellCount(want.data()));
        // Compares whole cells, so the attributes must agree as well as the coordinates.
        EXPECT_EQ(std::memcmp(got.data(), want.data(), sizeof(Cgyz) * PrimCellCount(got.data())), 0) << kind;
    }
    // A plain polyline has no curve to show, and a line is turned away by its type before its kind
    // byte is read.
    const auto plain = Definition(kPolyPlain, pts, 4);
    EXPECT_FALSE(doc->CurveToPolyline(plain.data()));
    const Cgyz line = Line(0, 0, 1, 1);
    EXPECT_FALSE(doc->CurveToPolyline(&line));
}

TEST(BSplineCurves, StripDeletesApproximationsAndUnlinksDefinitions)
{
    auto doc = NewDoc();
    ASSERT_TRUE(doc);
    const auto def = Definition(kPolyCubicSpline, {{0, 0}, {10, 20}, {30, -5}}, 3);
    const int first = engine_test::Append(*doc, def);
    // Two spans of 3 divisions and the head: 7 cells, placed once at the top level and once inside
    // the package.
    RecordArea approx = doc->CurveToPolyline(def.data());
    const int top = doc->AppendRecords(approx.count(), approx.data());
    // A package holding a definition and its approximation.
    std::vector<Cgyz> pkg = {engine_test::Package(kPackagePlain, 1)};
    pkg.insert(pkg.end(), def.begin(), def.end());
    for (int i = 0; i < approx.count(); ++i) pkg.push_back(approx.data()[i]);
    PrimSetCellCount(&pkg[0], static_cast<int>(pkg.size()));
    const int package = engine_test::Append(*doc, pkg);
    const int used = doc->m_nUsedCells;
    EXPECT_EQ(doc->StripCurveApproximations(0), 1);
    EXPECT_EQ(CellU16(doc->Records() + first, kCellKey), 0);
    // At the top level the approximation is only marked deleted and keeps its cells, so the index
    // of the package behind it still holds.
    EXPECT_EQ(PrimType(doc->Records() + top), kPrimDeleted);
    // Inside the package the cells are really taken out: 1 + 3 + 7 = 11 shrink to 4, and the
    // definition stays right behind the package head.
    EXPECT_EQ(PrimCellCount(doc->Records() + package), 1 + static_cast<int>(def.size()));
    EXPECT_EQ(CellU16(doc->Records() + package + 1, kCellKey), 0);
    // The used count drops by one approximation, the one from the package, and the end mark must
    // move down with it.
    EXPECT_EQ(doc->m_nUsedCells, used - approx.count());
    EXPECT_EQ(PrimType(doc->Records() + doc->m_nUsedCells), kPrimEnd);
}

}  // namespace
