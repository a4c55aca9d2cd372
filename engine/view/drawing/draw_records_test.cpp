/*
 * Builds point, line, circle, arc, polyline, extended polygon and damaged text records by hand,
 * draws them through the view and checks what reaches the device. Some tests read pixels back from
 * the fixture's bitmap. Others draw on a recording device and compare the primitives as text,
 * which shows whether two drawings agree stroke for stroke. Settings, document fields and the view
 * rotation have to be set before the draw call, because drawing reads them at that moment. In most
 * tests red stands for the outline and blue for the fill, so one pixel can tell which of the two
 * was drawn last.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/view/drawing/drawing_test_support.h"
#include "platform/gfx/recording_dc.h"

namespace {

using namespace draw_test;

constexpr double kRecordsPi = 3.14159265358979323846;

// The selectors are the same in every test, so differences come from the record, the settings or
// the view.
void RecordsDraw(Fixture& f, const std::vector<Cgyz>& r) { f.v->DrawRecord(&f.dc, r.data(), 1, 1, 1, 0, 0, 0); }

// The strokes a record leaves on a recording device.
std::vector<platform::RecordedPrimitive> RecordsStrokes(Fixture& f, const std::vector<Cgyz>& r)
{
    // A new device for each call, so the returned list holds the strokes of this one record.
    platform::RecordingDC rec(200, 200);
    f.v->DrawRecord(&rec, r.data(), 1, 1, 1, 0, 0, 0);
    return rec.primitives();
}

// Writes each primitive as its kind number, a colon, its points and a bar, so a line from (1, 2)
// to (3, 4) ends in "1,2 3,4 |". Equal texts mean the same primitives in the same order at the
// same pixels; colour and width are not compared.
std::string RecordsText(const std::vector<platform::RecordedPrimitive>& ps)
{
    std::string s;
    for (const auto& p : ps) {
        s += std::to_string(static_cast<int>(p.kind)) + ":";
        for (const auto& q : p.points) s += std::to_string(q.x) + "," + std::to_string(q.y) + " ";
        s += "|";
    }
    return s;
}

// Whether the pixel on the circle about (100, 100) of radius r at the
// angle (degrees) is the colour, looking one pixel round it.
bool RecordsOnCircle(const Fixture& f, double r, double degrees, platform::ColorRef c)
{
    const double x = 100 + r * std::cos(degrees * kRecordsPi / 180), y = 100 + r * std::sin(degrees * kRecordsPi / 180);
    // One hit among the nine pixels is enough, which allows for rounding. A false result means
    // that none of them has the colour.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (f.At(x + dx, y + dy) == c) return true;
    return false;
}

}  // namespace

TEST(DrawPoints, MarkTypeZeroIsTheDefaultAndAnglesTurnWithTheView)
{
    Fixture f;
    engineSettings.m_nPointMarkMode = 0;  // marks on paper, turned by their angle
    f.doc->m_dScale = 0.1;
    // The window is centred on the origin, where the point lies, so a turn about the origin moves
    // nothing and only the mark's angle can change.
    f.v->ComputeWindow(-100, -100, 100, 100, 0);
    EXPECT_EQ(RecordsText(RecordsStrokes(f, Point(0, 0, 0, 0))), RecordsText(RecordsStrokes(f, Point(0, 0, 5, 0))));
    const std::string at340 = RecordsText(RecordsStrokes(f, Point(0, 0, 2, 340)));
    // Shows that mark type 2 looks different at different angles; without this the last comparison
    // would prove little.
    EXPECT_NE(at340, RecordsText(RecordsStrokes(f, Point(0, 0, 2, 10))));
    f.v->SetViewRotation(1, 30);
    // 370 less the view's 30 is 340, so the strokes must match those recorded before the turn.
    EXPECT_EQ(RecordsText(RecordsStrokes(f, Point(0, 0, 2, 370))), at340);
}

TEST(DrawPoints, PrintedOnlyWithTheirOption)
{
    Fixture f;
    f.dc.set_printing(true);
    RecordsDraw(f, Point(100, 100, 11, 0));
    // The empty check has to come before the second draw, since the device is not cleared in
    // between.
    EXPECT_EQ(f.NotWhite(), 0);
    f.doc->m_nDrawingValue91 = 1;
    RecordsDraw(f, Point(100, 100, 11, 0));
    EXPECT_GT(f.Count(kRed), 0);
}

TEST(DrawLines, EqualEndsSetOnePixel)
{
    Fixture f;
    RecordsDraw(f, Line(50.5, 50.5, 50.5, 50.5));
    // Both ends fall on one device point, the case in which the line is lengthened by a pixel so
    // as not to vanish.
    EXPECT_EQ(f.Count(kRed), 1);
    EXPECT_EQ(f.At(50.5, 50.5), kRed);
}

TEST(DrawLines, ADashedLineStartsItsPatternAtTheWindowEdge)
{
    Fixture f;
    engineSettings.m_nLineTypeMode = 1;
    f.doc->m_dScale = 1;  // dashes of 10 units
    // The two lengths of 1000 are a dash and a gap, which at scale 1 come out as 10 units each.
    StoreU16LE(f.doc->m_LineTypes[1] + line_type_entry::kLengths, 1000);
    StoreU16LE(f.doc->m_LineTypes[1] + line_type_entry::kLengths + 2, 1000);
    // From x = -15 the dashes would leave x = 0..5 empty; clipped first
    // they start at the window's left edge.
    RecordsDraw(f, Line(-15, 100.5, 195, 100.5));
    // Clipped to start at 0, the line has a dash from 0 to 10, a gap from 10 to 20 and a dash from
    // 20 to 30. The three samples lie one in each.
    EXPECT_EQ(f.At(2.5, 100.5), kRed);
    EXPECT_EQ(f.At(15.5, 100.5), kWhite);
    EXPECT_EQ(f.At(25.5, 100.5), kRed);
}

TEST(DrawCircles, FillsAndOutlinesFollowTheirFlagsAndTheDevice)
{
    struct Case {
        bool printing;
        int screenFill, printFill;
        uint8_t flags;
        bool filled, outlined;
    } cases[] = {
        {false, 1, 0, kFillOn | kPolyOutlineOff, true, false},
        {false, 0, 1, kFillOn | kPolyOutlineOff, false, true},
        {false, 1, 0, kFillOn, true, true},
        {true, 1, 0, kFillOn | kPolyOutlineOff, false, true},
        {true, 0, 1, kFillOn | kPolyOutlineOff, true, false},
    };
    // The outline-off bit hides the outline only when the fill is shown on the device in use. The
    // second and fourth cases have that bit but no fill on their device, so the outline appears.
    // The setting for the other device is switched on there to show that it has no effect.
    for (const Case& c : cases) {
        Fixture f;
        engineSettings.m_bFillScreen = c.screenFill;
        engineSettings.m_bFillPrint = c.printFill;
        f.dc.set_printing(c.printing);
        auto circle = Conic(kPrimCircle, 100, 100, 50);
        // A circle keeps its flags in byte 115 and its fill colour in byte 112, whereas polylines
        // use bytes 17 and 18.
        SetCellU8(circle.data(), 115, c.flags);
        SetCellU8(circle.data(), 112, 2);  // blue fill
        RecordsDraw(f, circle);
        EXPECT_EQ(f.At(100, 100) == kBlue, c.filled) << int(c.flags) << " printing " << c.printing;
        EXPECT_EQ(RecordsOnCircle(f, 50, 45, kRed), c.outlined) << int(c.flags) << " printing " << c.printing;
    }
}

TEST(DrawArcs, RunCounterClockwiseAndTurnWithTheView)
{
    Fixture f;
    // Counter-clockwise from 350 to 10 is the short arc of 20 degrees through 0. Run the other way
    // it would pass through 180.
    RecordsDraw(f, Conic(kPrimArc, 100, 100, 60, 350, 10));
    EXPECT_TRUE(RecordsOnCircle(f, 60, 0, kRed));
    EXPECT_FALSE(RecordsOnCircle(f, 60, 180, kRed));

    // Under a view rotation of 90 an arc from 0 to 90 shows from 270 to 0.
    Fixture g;
    g.v->SetViewRotation(1, 90);
    g.v->ComputeWindow(-100, -100, 100, 100, 0);
    auto arc = Conic(kPrimArc, 0, 0, 60, 0, 90);
    g.v->DrawRecord(&g.dc, arc.data(), 1, 1, 1, 0, 0, 0);
    // Does the work of RecordsOnCircle for the second fixture, whose window is centred on the
    // origin.
    auto onView = [&](double degrees) {
        const double x = 60 * std::cos(degrees * kRecordsPi / 180), y = 60 * std::sin(degrees * kRecordsPi / 180);
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (g.At(x + dx, y + dy) == kRed) return true;
        return false;
    };
    // 315 is the middle of the turned arc, and 45 is the middle of where the arc would lie
    // unturned.
    EXPECT_TRUE(onView(315));
    EXPECT_FALSE(onView(45));

    // An elliptic arc keeps its parameters while its own angle drops by 90.
    auto ellipticArc = [](double rotate) {
        // The radius of 0 is replaced by the unequal axes 70 and 30. With equal axes, a turn could
        // not be told from a shift of the parameters.
        std::vector<Cgyz> r = Conic(kPrimEArc, 0, 0, 0, 10, 120);
        SetCellF64(r.data(), 32, 70);
        SetCellF64(r.data(), 40, 30);
        SetCellF64(r.data(), 80, rotate);
        return r;
    };
    platform::RecordingDC turned(200, 200), plain(200, 200);
    g.v->DrawRecord(&turned, ellipticArc(0).data(), 1, 1, 1, 0, 0, 0);
    g.v->SetViewRotation(0, 0);
    // An own angle of 0 less the view's 90 is -90, the same direction as 270, so this unturned arc
    // must match the turned one.
    g.v->DrawRecord(&plain, ellipticArc(270).data(), 1, 1, 1, 0, 0, 0);
    EXPECT_EQ(RecordsText(turned.primitives()), RecordsText(plain.primitives()));
    // Two empty recordings would also compare equal, so at least one stroke is required.
    EXPECT_FALSE(turned.primitives().empty());
}

TEST(DrawCircles, AWholeCircleOutsideTheWindowCallsNoDrawer)
{
    Fixture f;
    // This circle spans 950 to 1050 on both axes, far from the window. The one below proves that
    // the recorder does receive circles.
    EXPECT_TRUE(RecordsStrokes(f, Conic(kPrimCircle, 1000, 1000, 50)).empty());
    EXPECT_FALSE(RecordsStrokes(f, Conic(kPrimCircle, 100, 100, 50)).empty());
}

TEST(DrawPolylines, FilledOnlyWhenClosedAndFilled)
{
    const std::vector<std::pair<double, double>> square = {{50, 50}, {150, 50}, {150, 150}, {50, 150}};
    struct Case {
        int flag;
        bool filled;
    } cases[] = {{kPolyClosed | kFillOn, true}, {kFillOn, false}, {kPolyClosed, false}};
    // All three shapes are the same closed square. The second lacks only the closed bit, so it is
    // the flag and not the geometry that permits a fill.
    for (const Case& c : cases) {
        Fixture f;
        auto poly = Polyline(square, true, 0, c.flag);
        SetCellU8(poly.data(), 18, 2);
        RecordsDraw(f, poly);
        EXPECT_EQ(f.At(100, 100) == kBlue, c.filled) << c.flag;
        // The edge must be red even in the filled case, because the outline is drawn over the
        // fill.
        EXPECT_EQ(f.At(100, 50), kRed) << c.flag;
    }
}

TEST(DrawPolylines, FillOnlyOutlinesShowInThreeDimensionalPasses)
{
    Fixture f;
    auto poly = Polyline({{50, 50}, {150, 50}, {150, 150}, {50, 150}}, true, 0, kPolyClosed | kFillOn | kPolyOutlineOff);
    SetCellU8(poly.data(), 18, 2);
    f.Add(poly);
    f.v->DrawDocument(&f.dc, 0);
    EXPECT_EQ(f.At(100, 100), kBlue);
    EXPECT_EQ(f.Count(kRed), 0);
    // Clears the first pass, whose blue centre would otherwise still be there.
    f.dc.fill(kWhite);
    // A view kind other than 0 shows no fills, so the outline-off bit no longer applies and the
    // square appears as an outline.
    f.v->m_nViewKind = 1;
    f.v->SetupProjection();
    f.v->ComputeWindow(0, 0, 200, 200, 0);
    f.v->DrawDocument(&f.dc, 0);
    EXPECT_NE(f.At(100, 100), kBlue);
    // The projection may move the square, so red pixels are counted instead of being looked up at
    // fixed places.
    EXPECT_GT(f.Count(kRed), 100);
}

TEST(DrawPolylines, AHoleWithItsOwnFillOnlyBitShowsItsOutlineOnlyUnfilled)
{
    for (bool fills : {true, false}) {
        Fixture f;
        engineSettings.m_bFillScreen = fills ? 1 : 0;
        std::vector<Cgyz> poly = {engine_test::Cell(kPrimExtPoly)};
        Attributes(poly.data(), 0, 1);
        SetCellU8(poly.data(), 17, kFillOn);
        SetCellU8(poly.data(), 18, 2);
        auto outer = Polyline({{20, 20}, {180, 20}, {180, 180}, {20, 180}}, true, 0, kPolyClosed);
        auto hole = Polyline({{80, 80}, {120, 80}, {120, 120}, {80, 120}}, true, 0, kPolyClosed | kPolyOutlineOff, 3);
        poly = Concat(Concat(poly, outer), hole);
        // The header's count must take in both member polylines, or the walk over the members
        // would stop short of them.
        PrimSetCellCount(poly.data(), static_cast<int>(poly.size()));
        RecordsDraw(f, poly);
        // (100, 80) lies on the hole's lower edge, (50, 50) between hole and outer ring, and (100,
        // 20) on the outer edge. Only the hole's edge depends on the fill being absent.
        EXPECT_EQ(f.At(100, 80) == kGreen, !fills) << fills;
        EXPECT_EQ(f.At(50, 50) == kBlue, fills) << fills;
        EXPECT_EQ(f.At(100, 20), kRed) << fills;
    }
}

TEST(DrawPolylines, ALinkedSplineShowsOnlyItsControlSegmentsWhenAsked)
{
    Fixture f;
    auto spline = Polyline({{20, 20}, {100, 180}, {180, 20}, {190, 100}}, false, kPolyBezier, 0);
    // A nonzero key keeps the curve itself from being approximated and drawn.
    SetCellU16(spline.data(), kCellKey, 7);
    RecordsDraw(f, spline);
    EXPECT_EQ(f.NotWhite(), 0);
    engineSettings.m_bCurveControlPolygon = 1;
    RecordsDraw(f, spline);
    // (180, 20) is an inner control point that the curve does not pass through, so red here can
    // only come from the control polygon.
    EXPECT_EQ(f.At(180, 20), kRed);
}

TEST(DrawPolylines, ThreeHundredCellsDrawEverySegment)
{
    Fixture f;
    std::vector<std::pair<double, double>> zigzag;
    // x runs from 10 to 189.4 and y stays between 50 and 150, so no segment is lost to clipping.
    for (int i = 0; i < 300; ++i) zigzag.push_back({10 + i * 0.6, i % 2 ? 150.0 : 50.0});
    auto poly = Polyline(zigzag, false, 0, 0);
    // One header cell and 299 line members, which is why 299 lines are expected below.
    ASSERT_EQ(PrimCellCount(poly.data()), 300);
    platform::RecordingDC rec(200, 200);
    f.v->DrawRecord(&rec, poly.data(), 1, 1, 1, 0, 0, 0);
    int lines = 0;
    for (const auto& p : rec.primitives()) lines += p.kind == platform::RecordedPrimitive::Kind::Line ? 1 : 0;
    EXPECT_EQ(lines, 299);
}

TEST(DrawRecords, BrokenRecordsDrawNothingAndReadNothingPastThemselves)
{
    Fixture f;
    // A circle claiming one cell, a text shorter than its characters, an
    // unknown type, a line far outside, a polyline whose member runs past it.
    std::vector<std::vector<Cgyz>> records;
    auto circle = Conic(kPrimCircle, 100, 100, 50);
    PrimSetCellCount(circle.data(), 1);
    records.push_back({circle[0]});
    std::vector<Cgyz> text(4, engine_test::Cell(kKindContinue));
    text[0] = engine_test::Cell(kPrimText, 4);
    // The text claims 500 characters but owns only four cells.
    SetCellU16(text.data(), 80, 500);
    records.push_back(text);
    records.push_back({engine_test::Cell(41)});
    // These values are finite, so they pass the finite check and go on to the clipping code. The
    // NaN and infinity in the next record are stopped by that check.
    records.push_back(Line(1e300, -1e300, -1e300, 1e300));
    records.push_back(Line(NAN, 0, 10, INFINITY));
    auto poly = Polyline({{10, 10}, {100, 100}, {150, 20}}, false, 0, 0);
    // Cell 2 is the second member; it now claims 40 cells in a record of three.
    PrimSetCellCount(poly.data() + 2, 40);
    records.push_back(poly);
    for (const auto& r : records) {
        // The copy is allocated at exactly the record's size, so a read past the record also
        // leaves the allocation, where a memory checker can notice it.
        auto copy = std::make_unique<Cgyz[]>(r.size());
        std::copy(r.begin(), r.end(), copy.get());
        f.v->DrawRecord(&f.dc, copy.get(), 1, 1, 1, 0, 0, 0);
    }
    // Only the polyline's first member was whole.
    EXPECT_EQ(f.At(55, 55), kRed);
    // (150, 100) would lie on the broken circle, and (125, 60) is the middle of the polyline's
    // second segment.
    EXPECT_EQ(f.At(150, 100), kWhite);
    EXPECT_EQ(f.At(125, 60), kWhite);
}
