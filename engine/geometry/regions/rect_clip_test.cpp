/*
 * Runs the rectangle clip and the single cutters on small records whose pieces can be worked out
 * by hand, nearly always with the rectangle (0, 0) to (10, 10). BoxView stands in for the document
 * view: it answers inside and overlap questions from record boxes and returns expansions that a
 * test has put into its vectors beforehand. ClipRun wraps the call and hands back result, area and
 * count together. Two tests use random input, one comparing the run with the line cutter and one
 * comparing lengths with GEOS.
 */
#include "engine/geometry/regions/rect_clip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <random>

#include "engine/document/record_test_support.h"
#include "engine/geometry/records/record_bounds.h"
#include "engine/geometry/records/text_outlines.h"
#include "engine/geometry/regions/regions_test_support.h"

namespace {

using namespace regions_test;

// A view made from the records' own boxes and text outlines.  Block
// references, symbols, viewports and OLE objects are boxes from (16, 24)
// of the size (32, 40) here; hatches, dimensions, leaders and object
// properties are never inside, as in the real view.
class BoxView : public RecordClipView {
public:
    // Mode 0 means wholly inside and other modes mean overlap. Touching counts in both: a box from
    // 0 to 10 is inside the rectangle 0 to 10, and one that starts at 10 still overlaps it. A
    // record without a box is neither, so the run drops it.
    bool AreaCheckRecord(const Cgyz* rec, double xmin, double ymin, double xmax, double ymax, int mode,
                         int) override
    {
        double b[4];
        if (!Box(rec, b)) return false;
        if (mode == 0) return b[0] >= xmin && b[1] >= ymin && b[2] <= xmax && b[3] <= ymax;
        return b[0] <= xmax && b[2] >= xmin && b[1] <= ymax && b[3] >= ymin;
    }
    void GetTextOutline(const Cgyz* text, double xs[5], double ys[5]) override { TextOutline(text, 1, xs, ys); }
    // The outline is a closed loop, counter-clockwise from the lower left corner, so points 0 and
    // 2 are opposite corners. Box relies on that.
    void ImageOutline(const Cgyz* image, double xs[5], double ys[5]) override
    {
        const double x = CellF64(image, 80), y = CellF64(image, 88), w = CellF64(image, 144),
                     h = CellF64(image, 152);
        const double px[5] = {x, x + w, x + w, x, x}, py[5] = {y, y, y + h, y + h, y};
        std::copy(px, px + 5, xs), std::copy(py, py + 5, ys);
    }
    RecordArea ExpandSymbol(const Cgyz*) override
    {
        RecordArea a;
        ++symbol_expansions;
        // The extra cell keeps the request above zero when the symbol vector is empty; set_count
        // then gives the true number.
        if (a.Allocate(static_cast<int>(symbol.size()) + 1)) {
            std::copy(symbol.begin(), symbol.end(), a.data());
            a.set_count(static_cast<int>(symbol.size()));
        }
        return a;
    }
    // Overlays share the symbol vector, and so also raise symbol_expansions.
    RecordArea ExpandOverlay(const Cgyz*, int) override { return ExpandSymbol(nullptr); }
    // The whole vector is copied without a check, so a test must keep it within the 20 cells that
    // ClipArrowhead provides.
    int ExpandArrowhead(const Cgyz*, Cgyz* out) override
    {
        std::copy(arrow.begin(), arrow.end(), out);
        return static_cast<int>(arrow.size());
    }

    // A test fills these before the clip; the counter shows afterwards how often an expansion was
    // asked for.
    std::vector<Cgyz> symbol, arrow;
    int symbol_expansions = 0;

private:
    // Returns false for types it does not know, which AreaCheckRecord turns into a no in both
    // modes. The heights z0 and z1 are asked for only because the bounds functions deliver them.
    bool Box(const Cgyz* rec, double b[4])
    {
        double z0, z1;
        switch (PrimType(rec)) {
        case kPrimPoint:
            b[0] = b[2] = CellF64(rec, 16), b[1] = b[3] = CellF64(rec, 24);
            return true;
        case kPrimLine:
            LineRecordBounds(rec, &b[0], &b[1], &z0, &b[2], &b[3], &z1);
            return true;
        case kPrimCircle:
            CircleBounds3D(CellF64(rec, 16), CellF64(rec, 24), CellF64(rec, 80), 0, 0, &b[0], &b[1], &z0, &b[2],
                           &b[3], &z1);
            return true;
        case kPrimArc:
            ArcRecordBounds(rec, &b[0], &b[1], &z0, &b[2], &b[3], &z1);
            return true;
        case kPrimEllipse:
        case kPrimEArc:
            // An elliptic arc gets the box of its whole ellipse, since the angles are not passed
            // on. One that lies inside may therefore count as crossing and go through the cutter.
            EllipseBounds3D(CellF64(rec, 16), CellF64(rec, 24), CellF64(rec, 32), CellF64(rec, 40), CellF64(rec, 80),
                            0, 0, &b[0], &b[1], &z0, &b[2], &b[3], &z1);
            return true;
        case kPrimText:
        case kPrimNumText:
            GetTextBounds(rec, 1, &b[0], &b[1], &z0, &b[2], &b[3], &z1);
            return true;
        case kPrimImage: {
            double xs[5], ys[5];
            ImageOutline(rec, xs, ys);
            b[0] = xs[0], b[1] = ys[0], b[2] = xs[2], b[3] = ys[2];
            return true;
        }
        case kPrimBlock:
        case kPrimSymbol:
        case kPrimOverlay:
        case kPrimViewport:
            b[0] = CellF64(rec, 16), b[1] = CellF64(rec, 24);
            b[2] = b[0] + CellF64(rec, 32), b[3] = b[1] + CellF64(rec, 40);
            return true;
        case kPrimPolyline:
        case kPrimExtPoly:
        case kPrimPackage:
        case kPrimArrowhead: {
            // The box starts inside out, so that the first member with a box replaces all four
            // limits.
            b[0] = b[1] = 1e300, b[2] = b[3] = -1e300;
            const int n = PrimCellCount(rec);
            bool any = false;
            // Members begin after the head cell, and each step is the member's own cell count. A
            // count of 0 would keep the loop on the spot.
            for (int i = 1; i < n; i += PrimCellCount(rec + i)) {
                double m[4];
                // A member without a box is passed over; when no member has one, the container has
                // none either.
                if (!Box(rec + i, m)) continue;
                any = true;
                b[0] = std::min(b[0], m[0]), b[1] = std::min(b[1], m[1]);
                b[2] = std::max(b[2], m[2]), b[3] = std::max(b[3], m[3]);
            }
            return any;
        }
        default:
            return false;
        }
    }
};

// Holds the result area by value, so pointers taken from it are good only as long as this object
// lives and is not assigned again.
struct Clipped {
    int result;
    RecordArea area;
    int count = 0;
};

// Passes the corners on as given, so a test can try them in either order.
Clipped ClipRun(RecordClipView* view, const std::vector<Cgyz>& run, double x1, double y1, double x2, double y2)
{
    Clipped c;
    c.result = ClipRecordArrayToRect(view, run.data(), static_cast<int>(run.size()), x1, y1, x2, y2, &c.area, &c.count);
    return c;
}

// Reads a double at a byte offset. In the checks below 16 and 24 are a line's start, 32 and 40 its
// end, 80 a radius, and 88 and 96 the start and end angles.
double RectClipF(const Cgyz* c, int off) { return CellF64(c, off); }

TEST(RectClip, NullViewGivesMinusOne)
{
    auto line = Line(-5, 5, 15, 5);
    EXPECT_EQ(ClipRun(nullptr, line, 0, 0, 10, 10).result, -1);
    // The square as a closed loop of five points, the form the cutters expect when called
    // directly.
    const double xs[5] = {0, 10, 10, 0, 0}, ys[5] = {0, 0, 10, 10, 0};
    RecordArea a;
    int n = 0;
    EXPECT_EQ(ClipLineRecord(nullptr, line.data(), xs, ys, 5, &a, &n), -1);
    BoxView view;
    auto circle = records_test::Conic(kPrimCircle, 0, 0, 1, 1, 0, 0, 360);
    EXPECT_EQ(ClipLineRecord(&view, circle.data(), xs, ys, 5, &a, &n), -1);  // wrong type
}

TEST(RectClip, LinesAreCutToTheRectangleWhicheverCornersAreGiven)
{
    BoxView view;
    struct Case {
        double x1, y1, x2, y2;    // the line
        double ex1, ey1, ex2, ey2;  // the piece
    } cases[] = {
        {-5, 5, 15, 5, 0, 5, 10, 5},
        {5, 5, 15, 5, 5, 5, 10, 5},
        {15, 5, 5, 5, 10, 5, 5, 5},
        {-5, -5, 5, 5, 0, 0, 5, 5},  // through the corner: one crossing
        {5, -5, 5, 15, 5, 0, 5, 10},
    };
    // For the first line, 20 long, the sides are met at a quarter and three quarters of its
    // length, giving x = 0 and x = 10. The third runs from right to left, and its piece has to
    // keep that direction: 10 to 5.
    for (const Case& c : cases) {
        for (int order = 0; order < 2; ++order) {
            auto line = Line(c.x1, c.y1, c.x2, c.y2);
            // Both fields are set to non-zero values so that the checks for 0 below show that a
            // cut piece does not inherit them.
            SetCellU8(&line[0], kCellFlag, kFlagSelected);
            SetCellU16(&line[0], kCellHidden, 3);
            Clipped r = order == 0 ? ClipRun(&view, line, 0, 0, 10, 10) : ClipRun(&view, line, 10, 10, 0, 0);
            ASSERT_EQ(r.result, 0);
            ASSERT_EQ(r.count, 1) << c.x1 << "," << c.y1;
            const Cgyz* p = r.area.data();
            EXPECT_EQ(PrimType(p), kPrimLine);
            EXPECT_NEAR(RectClipF(p, 16), c.ex1, 1e-12);
            EXPECT_NEAR(RectClipF(p, 24), c.ey1, 1e-12);
            EXPECT_NEAR(RectClipF(p, 32), c.ex2, 1e-12);
            EXPECT_NEAR(RectClipF(p, 40), c.ey2, 1e-12);
            EXPECT_EQ(CellU8(p, kCellFlag), 0);
            EXPECT_EQ(CellU16(p, kCellHidden), 0);
        }
    }
}

TEST(RectClip, RecordsWhollyInsideAreCopiedUnchanged)
{
    BoxView view;
    auto line = Line(1, 1, 9, 9);
    // The flag set here has to survive: a record wholly inside keeps its marks, unlike a cut
    // piece. The byte comparison covers the whole cell.
    SetCellU8(&line[0], kCellFlag, kFlagSelected);
    Clipped r = ClipRun(&view, line, 0, 0, 10, 10);
    ASSERT_EQ(r.count, 1);
    EXPECT_EQ(std::memcmp(r.area.data(), line.data(), sizeof(Cgyz)), 0);
}

// The run's own cut of lines gives, cell for cell, what the line cutter
// gives each line alone: random lines and ones through corners, along and
// touching the sides.
TEST(RectClip, LinesInARunAreCutAsTheLineCutterCutsThemAlone)
{
    BoxView view;
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> coord(-5, 15);
    // Among these are a line of zero length at (5, 5), one that only touches the corner (10, 10),
    // and one wholly inside that must be copied with its flags.
    std::vector<std::array<double, 4>> lines = {
        {-5, -5, 15, 15}, {0, 0, 10, 0}, {-5, 0, 15, 0}, {0, -5, 0, 15}, {10, 5, 15, 5},
        {-5, 10, 5, 20},  {5, 5, 5, 5},  {10, 10, 20, 20}, {3, 3, 7, 7}, {-5, 5, 15, 5},
    };
    for (int k = 0; k < 2000; ++k) lines.push_back({coord(rng), coord(rng), coord(rng), coord(rng)});
    std::vector<Cgyz> run;
    for (const auto& l : lines) {
        auto line = Line(l[0], l[1], l[2], l[3]);
        SetCellU8(&line[0], kCellFlag, kFlagSelected);
        SetCellU16(&line[0], kCellHidden, 3);
        run.insert(run.end(), line.begin(), line.end());
    }
    Clipped whole = ClipRun(&view, run, 0, 0, 10, 10);
    ASSERT_EQ(whole.result, 0);
    const double xs[5] = {0, 10, 10, 0, 0}, ys[5] = {0, 0, 10, 10, 0};
    std::vector<Cgyz> alone;
    for (const Cgyz& line : run) {
        // Repeats the run's first decision, because a line wholly inside is copied there and does
        // not reach the cutter.
        if (view.AreaCheckRecord(&line, 0, 0, 10, 10, 0, 1)) {
            alone.push_back(line);
            continue;
        }
        RecordArea piece;
        int got = 0;
        // Lines outside go to the cutter here, while the run drops them by their boxes. The
        // comparison holds only if the cutter yields nothing for them as well.
        ASSERT_EQ(ClipLineRecord(&view, &line, xs, ys, 5, &piece, &got), 0);
        alone.insert(alone.end(), piece.data(), piece.data() + got);
    }
    // The counts must agree before the bytes are compared, or memcmp could read past the shorter
    // of the two.
    ASSERT_EQ(whole.count, static_cast<int>(alone.size()));
    EXPECT_EQ(std::memcmp(whole.area.data(), alone.data(), sizeof(Cgyz) * alone.size()), 0);
}

TEST(RectClip, LineCrossingsThroughACornerCountOnce)
{
    auto line = Line(-5, -5, 15, 15);
    const double xs[5] = {0, 10, 10, 0, 0}, ys[5] = {0, 0, 10, 10, 0};
    // Room for two values per polygon point, as the crossing functions require: 2 * 5.
    double ox[10], oy[10], ot[10];
    // Each corner belongs to two sides, so four hits are reduced to two. Along the 20 units in x,
    // the corner at 0 is at 5 / 20 = 0.25 and the one at 10 is at 15 / 20 = 0.75.
    ASSERT_EQ(LineCrossingsWithPolygon(line.data(), xs, ys, 5, ox, oy, ot), 2);
    EXPECT_NEAR(ot[0], 0.25, 1e-12);
    EXPECT_NEAR(ot[1], 0.75, 1e-12);
}

TEST(RectClip, CircleOnTheCornerBecomesAQuarterArc)
{
    BoxView view;
    auto circle = records_test::Conic(kPrimCircle, 0, 0, 5, 5, 0, 0, 360);
    SetCellU8(&circle[0], kCellFlag, kFlagSelected);
    Clipped r = ClipRun(&view, circle, 0, 0, 10, 10);
    ASSERT_EQ(r.result, 0);
    // An arc takes two cells, so this is one piece. The circle meets the bottom side at (5, 0) and
    // the left side at (0, 5), which are the angles 0 and 90.
    ASSERT_EQ(r.count, 2);
    const Cgyz* a = r.area.data();
    EXPECT_EQ(PrimType(a), kPrimArc);
    EXPECT_NEAR(RectClipF(a, 88), 0, 1e-9);
    EXPECT_NEAR(RectClipF(a, 96), 90, 1e-9);
    EXPECT_EQ(CellU8(a, kCellFlag) & kFlagSelected, 0);
}

TEST(RectClip, CircleAroundTheRectangleWithItsCentreInsideIsKeptWhole)
{
    BoxView view;
    // The corners are about 7.07 from the centre and the radius is 20, so there is no crossing to
    // cut at. The position of the centre decides, although no point of the curve lies in the
    // rectangle.
    auto circle = records_test::Conic(kPrimCircle, 5, 5, 20, 20, 0, 0, 360);
    SetCellU8(&circle[0], kCellFlag, kFlagSelected);
    const double xs[5] = {0, 10, 10, 0, 0}, ys[5] = {0, 0, 10, 10, 0};
    RecordArea a;
    int n = 0;
    ASSERT_EQ(ClipCircleRecord(&view, circle.data(), xs, ys, 5, &a, &n), 0);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(PrimType(a.data()), kPrimCircle);
    // Even a circle kept whole by the cutter has its flag cleared; unchanged copies are made by
    // the run clip only.
    EXPECT_EQ(CellU8(a.data(), kCellFlag), 0);
}

TEST(RectClip, ArcAndEllipsePiecesLieInside)
{
    BoxView view;
    // An arc about a point of the left edge from 270 to 90 lies inside.
    auto arc = Arc(0, 5, 4, 270, 90);
    Clipped r = ClipRun(&view, arc, 0, 0, 10, 10);
    ASSERT_EQ(r.count, 2);
    EXPECT_NEAR(RectClipF(r.area.data(), 88), 270, 1e-9);
    EXPECT_NEAR(RectClipF(r.area.data(), 96), 90, 1e-9);
    // Almost a whole circle starting inside: its first and last pieces.
    auto arc2 = Arc(0, 5, 4, 0, 350);
    r = ClipRun(&view, arc2, 0, 0, 10, 10);
    ASSERT_EQ(r.count, 4);
    EXPECT_NEAR(RectClipF(r.area.data(), 88), 0, 1e-9);
    EXPECT_NEAR(RectClipF(r.area.data(), 96), 90, 1e-9);
    EXPECT_NEAR(RectClipF(r.area.data() + 2, 88), 270, 1e-9);
    EXPECT_NEAR(RectClipF(r.area.data() + 2, 96), 350, 1e-9);
    // An ellipse centred on the left edge: its right half.
    auto ellipse = records_test::Conic(kPrimEllipse, 0, 5, 4, 2, 0, 0, 360);
    r = ClipRun(&view, ellipse, 0, 0, 10, 10);
    ASSERT_EQ(r.count, 2);
    EXPECT_EQ(PrimType(r.area.data()), kPrimEArc);
    // The right half passes through angle 0, so its start, 270, is greater than its end, 90.
    EXPECT_NEAR(RectClipF(r.area.data(), 88), 270, 1e-6);
    EXPECT_NEAR(RectClipF(r.area.data(), 96), 90, 1e-6);
}

TEST(RectClip, TextsAreKeptWholeOrDropped)
{
    BoxView view;
    // Moves the text by writing its position at offsets 16 and 24 of the first cell; the other
    // cells are left as built.
    auto inside_text = [](double x, double y) {
        auto t = records_test::Text("ABCD", 2, 2, 0);
        SetCellF64(&t[0], 16, x), SetCellF64(&t[0], 24, y);
        return t;
    };
    // Starting at x = 8, the text reaches over the right side. It has to come back with every cell
    // unchanged.
    auto straddling = inside_text(8, 5);
    Clipped r = ClipRun(&view, straddling, 0, 0, 10, 10);
    ASSERT_EQ(r.count, static_cast<int>(straddling.size()));
    EXPECT_EQ(std::memcmp(r.area.data(), straddling.data(), straddling.size() * sizeof(Cgyz)), 0);
    auto outside = inside_text(20, 20);
    EXPECT_EQ(ClipRun(&view, outside, 0, 0, 10, 10).count, 0);
}

TEST(RectClip, BlockReferencesAndViewportsAreDroppedWhenCrossingAndHatchesNeverKept)
{
    BoxView view;
    for (uint8_t type : {kPrimBlock, kPrimViewport}) {
        Cgyz rec = Head(type);
        // The box runs from x = 5 to 15 and crosses the right side. Reducing the width to 1 below
        // makes it 5 to 6, wholly inside, and the record is then copied.
        SetCellF64(&rec, 16, 5), SetCellF64(&rec, 24, 5), SetCellF64(&rec, 32, 10), SetCellF64(&rec, 40, 1);
        EXPECT_EQ(ClipRun(&view, {rec}, 0, 0, 10, 10).count, 0);
        SetCellF64(&rec, 32, 1);
        EXPECT_EQ(ClipRun(&view, {rec}, 0, 0, 10, 10).count, 1);
    }
    // The large rectangle rules out position as the reason: BoxView has no box for these types, so
    // they count neither as inside nor as crossing.
    for (uint8_t type : {kPrimHatch, kPrimDimension, kPrimLeader, kPrimObjProperty})
        EXPECT_EQ(ClipRun(&view, {Head(type)}, -100, -100, 100, 100).count, 0) << int(type);
}

TEST(RectClip, ThreeDRecordsAreCopiedWherever)
{
    BoxView view;
    Cgyz line3d = Head(kPrimLine3D);
    // Far outside the rectangle, and of a type for which BoxView has no box. The record can be
    // kept only because the run copies it before asking the view.
    SetCellF64(&line3d, 16, 1000), SetCellF64(&line3d, 40, 2000);
    Clipped r = ClipRun(&view, {line3d}, 0, 0, 10, 10);
    ASSERT_EQ(r.count, 1);
    EXPECT_EQ(RectClipF(r.area.data(), 16), 1000);
}

TEST(RectClip, PolylinesPackagesAndArrowheadsAreCutMemberByMember)
{
    BoxView view;
    // The left side at x = -5 lies outside and is lost. The other three sides leave one line each,
    // and no polyline head is written around them.
    auto square = PolygonLoop({{-5, 2}, {5, 2}, {5, 8}, {-5, 8}});
    Clipped r = ClipRun(&view, square, 0, 0, 10, 10);
    ASSERT_EQ(r.count, 3);  // the bottom and top pieces and the right side; no head
    for (int i = 0; i < 3; ++i) EXPECT_EQ(PrimType(r.area.data() + i), kPrimLine);

    // The count of 3 covers the head and the two lines added next. The second line lies outside,
    // so one piece remains.
    std::vector<Cgyz> package{engine_test::Package(kPackagePlain, 3)};
    Emplace(package, Line(-5, 5, 5, 5));
    Emplace(package, Line(20, 20, 30, 30));
    r = ClipRun(&view, package, 0, 0, 10, 10);
    ASSERT_EQ(r.count, 1);
    EXPECT_NEAR(RectClipF(r.area.data(), 16), 0, 1e-12);

    // The expansion, not the member stored in the record, is what gets cut: -5 to 5 becomes 0 to
    // 5, and 5 to 20 becomes 5 to 10.
    view.arrow = Line(-5, 1, 5, 1);
    Emplace(view.arrow, Line(5, 1, 20, 1));
    std::vector<Cgyz> arrow{Head(kPrimArrowhead)};
    Emplace(arrow, Line(-5, 1, 20, 1));  // its box, for the area test
    PrimSetCellCount(&arrow[0], 2);
    r = ClipRun(&view, arrow, 0, 0, 10, 10);
    ASSERT_EQ(r.count, 2);
    EXPECT_NEAR(RectClipF(r.area.data(), 16), 0, 1e-12);
    EXPECT_NEAR(RectClipF(r.area.data() + 1, 32), 10, 1e-12);
}

TEST(RectClip, CrossingSymbolsAreExpandedAndCut)
{
    BoxView view;
    view.symbol = Line(-5, 5, 5, 5);
    // A symbol record has three cells (its placement lies in the second
    // and third); one of fewer is not read.
    Cgyz symbol = Head(kPrimSymbol, 3);
    // The box from x = -5 to 5 and y = 4 to 6 crosses the left side. It is therefore neither
    // copied whole nor dropped, and the view is asked for its expansion exactly once.
    SetCellF64(&symbol, 16, -5), SetCellF64(&symbol, 24, 4), SetCellF64(&symbol, 32, 10), SetCellF64(&symbol, 40, 2);
    Clipped r = ClipRun(&view, {symbol, Cgyz{}, Cgyz{}}, 0, 0, 10, 10);
    EXPECT_EQ(view.symbol_expansions, 1);
    ASSERT_EQ(r.count, 1);
    EXPECT_NEAR(RectClipF(r.area.data(), 16), 0, 1e-12);
}

TEST(RectClip, CurveDefinitionsAndHatchedPolygonsAreSkippedAndTheWalkGoesOn)
{
    BoxView view;
    std::vector<Cgyz> run = Line(1, 1, 2, 2);
    // Both this definition and the hatched polygon below cross the left side. Without their keys
    // they would be cut and would add pieces to the count.
    auto definition = PolygonLoop({{-5, 5}, {5, 5}, {5, 6}}, false);
    SetCellU8(&definition[0], 16, kPolyCubicSpline);
    SetCellU16(&definition[0], kCellKey, 7);
    Emplace(run, definition);
    auto hatched = records_test::Path(kPrimExtPoly, {PolygonLoop({{-5, 2}, {5, 2}, {5, 8}})});
    SetCellU16(&hatched[0], kCellKey, 9);
    Emplace(run, hatched);
    Emplace(run, Line(3, 3, 4, 4));
    // A head that claims no cells must still move the walk on by one cell; the line after it
    // proves that it does.
    Cgyz zero_count = Head(kPrimLine3D, 0);
    run.push_back(zero_count);
    Emplace(run, Line(5, 5, 6, 6));
    Clipped r = ClipRun(&view, run, 0, 0, 10, 10);
    ASSERT_EQ(r.result, 0);
    // The two short lines, the 3D head and the last line remain, in the order of the run.
    ASSERT_EQ(r.count, 4);
    EXPECT_EQ(RectClipF(r.area.data(), 16), 1);
    EXPECT_EQ(RectClipF(r.area.data() + 1, 16), 3);
    EXPECT_EQ(PrimType(r.area.data() + 2), kPrimLine3D);
    EXPECT_EQ(RectClipF(r.area.data() + 3, 16), 5);
}

TEST(RectClip, LinkedRecordsAreClassified)
{
    Cgyz generated = engine_test::Keyed(kPrimPolyline, 3);
    SetCellU8(&generated, 16, kPolyGenerated);
    EXPECT_EQ(ClassifyLinkedRecord(&generated), 0);
    Cgyz block = engine_test::Package(kPackageBlock, 1, 2);
    EXPECT_EQ(ClassifyLinkedRecord(&block), 1);
    Cgyz dim = engine_test::Package(kPackageDimension, 1, 2), leader = engine_test::Package(kPackageLeader, 1, 2);
    EXPECT_EQ(ClassifyLinkedRecord(&dim), 2);
    EXPECT_EQ(ClassifyLinkedRecord(&leader), 3);
    Cgyz ext = Head(kPrimExtPoly);
    // Without a hatch number the polygon has no class. Setting the field at offset 28 is enough to
    // make it class 5, with the link key left alone.
    EXPECT_EQ(ClassifyLinkedRecord(&ext), -1);
    SetCellU16(&ext, 28, 4);
    EXPECT_EQ(ClassifyLinkedRecord(&ext), 5);
    EXPECT_EQ(ClassifyLinkedRecord(nullptr), -1);
}

#ifdef QV_HAVE_GEOS
// Random lines, arcs and polylines against GEOS's rectangle clip of their
// densified forms: the inside lengths agree.
TEST(RectClip, RandomRecordsAgreeWithGeosRectangleClip)
{
    BoxView view;
    Geos g;
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> coord(-20, 30), radius(1, 15), angle(0, 360);
    // Adds up the lengths of lines, arcs and circles, stepping by cell counts because an arc takes
    // more than one cell. The pieces of a polyline arrive as separate lines and need no case of
    // their own.
    auto length_of = [](const RecordArea& a, int n) {
        double total = 0;
        for (int i = 0; i < n; i += PrimCellCount(a.data() + i)) {
            const Cgyz* c = a.data() + i;
            if (PrimType(c) == kPrimLine) total += std::hypot(RectClipF(c, 32) - RectClipF(c, 16), RectClipF(c, 40) - RectClipF(c, 24));
            if (PrimType(c) == kPrimArc || PrimType(c) == kPrimCircle) {
                double s = RectClipF(c, 88), e = RectClipF(c, 96);
                // An arc whose end is not greater than its start runs through 0: 350 to 10 gives
                // 10 + 360 - 350 = 20. Equal angles count as a full turn.
                double sweep = PrimType(c) == kPrimCircle ? 360 : (e > s ? e - s : e + 360 - s);
                total += RectClipF(c, 80) * sweep / 180 * M_PI;
            }
        }
        return total;
    };
    for (int round = 0; round < 300; ++round) {
        std::vector<Cgyz> rec;
        std::vector<std::pair<double, double>> dense;
        const int kind = round % 3;
        if (kind == 0) {
            const double x1 = coord(rng), y1 = coord(rng), x2 = coord(rng), y2 = coord(rng);
            rec = Line(x1, y1, x2, y2);
            dense = {{x1, y1}, {x2, y2}};
        } else if (kind == 1) {
            const double cx = coord(rng), cy = coord(rng), r = radius(rng), s = angle(rng), e = angle(rng);
            rec = Arc(cx, cy, r, s, e);
            const double sweep = e > s ? e - s : e + 360 - s;
            // Both ends are included, unlike in a closed outline, because this is an open chain
            // and would otherwise lack its last chord.
            for (int k = 0; k <= 20000; ++k) {
                const double t = (s + sweep * k / 20000) / 180 * M_PI;
                dense.push_back({cx + r * std::cos(t), cy + r * std::sin(t)});
            }
        } else {
            std::vector<std::pair<double, double>> pts;
            // Six random points joined as an open polyline may cross themselves and enter the
            // rectangle several times; the comparison needs only the total length.
            for (int k = 0; k < 6; ++k) pts.push_back({coord(rng), coord(rng)});
            rec = PolygonLoop(pts, false);
            dense = pts;
        }
        Clipped r = ClipRun(&view, rec, 0, 0, 10, 10);
        ASSERT_EQ(r.result, 0);
        GEOSGeometry* clipped = g.Keep(GEOSClipByRect_r(g.h(), g.Line(dense), 0, 0, 10, 10));
        ASSERT_NE(clipped, nullptr);
        // Chords are slightly shorter than the arc they replace, so arcs get a tolerance that
        // grows with the length. Lines and polylines are exact apart from rounding.
        const double tolerance = kind == 1 ? 1e-5 * (1 + g.Length(clipped)) : 1e-9;
        EXPECT_NEAR(length_of(r.area, r.count), g.Length(clipped), tolerance) << round;
        // Every kept piece lies in the rectangle.
        for (int i = 0; i < r.count; i += PrimCellCount(r.area.data() + i)) {
            const Cgyz* c = r.area.data() + i;
            // Offsets 16 to 40 hold end points only for a line, so pieces of arcs are checked by
            // their length alone.
            if (PrimType(c) != kPrimLine) continue;
            for (int off : {16, 24, 32, 40}) {
                EXPECT_GE(RectClipF(c, off), -1e-9);
                EXPECT_LE(RectClipF(c, off), 10 + 1e-9);
            }
        }
    }
}
#endif

}  // namespace
