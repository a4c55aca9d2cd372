/*
 * Checks the mapping between drawing coordinates and screen pixels in CTovwinView, together with
 * the state that hangs on it: window, scales, rotation, pick tolerance and saved views. Most tests
 * drive a bare view in a fixed order: the device rectangle first, then the window, which takes the
 * device's aspect and sets new scales, and then points mapped through the result. The record tests
 * run a table of record layouts through a quarter turn and compare the bytes inside and outside
 * the named slots. The last tests install the view hooks before making a document, because a
 * document gets its view while it is being created.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "engine/api/app/engine_app.h"
#include "engine/records/engine_neighbours.h"
#include "engine/document/record_test_support.h"
#include "engine/view/mapping/tovwin_view.h"
#include "engine/view/mapping/view_installer.h"
#include "platform/system/key_state.h"

namespace {

using engine_test::Cell;

// A whole screen point with equality, so one EXPECT_EQ covers both coordinates.
struct Px {
    int x, y;
    bool operator==(const Px& o) const { return x == o.x && y == o.y; }
};

// Maps one drawing point to whole pixels. The view rotation stays out unless the caller passes a
// nonzero rotate.
Px Map(const CTovwinView& v, double x, double y, int rotate = 0)
{
    Px p{};
    v.DrawingToScreen(x, y, &p.x, &p.y, rotate);
    return p;
}

// The two directions are not inverse in a new view. Forward, y is measured down from the window
// top at 640 pixels per unit, so drawing y 0 lands on pixel 640, below the 400-pixel device.
// Backward, y is measured up from the device bottom, so pixel 0 gives 400 / 640 = 0.625 and not 1.
TEST(ViewMapping, ANewViewShowsTheUnitSquareOn640By400)
{
    CTovwinView v;
    EXPECT_EQ(Map(v, 0, 0), (Px{0, 640}));
    EXPECT_EQ(Map(v, 1, 1), (Px{640, 0}));
    double x, y;
    v.ScreenToDrawing(640, 0, &x, &y, 0);
    // Back through the bottom edge: 400 pixels of 640 per unit.
    EXPECT_DOUBLE_EQ(x, 1.0);
    EXPECT_DOUBLE_EQ(y, 0.625);
}

// SetViewPort moves the origin but leaves the scale at 640. Drawing (0, 0) therefore lands on y =
// 50 + 640 = 690, and x 0.5 on 100 + 320 = 420. SetWindow then recomputes the scale as 400 pixels
// / 100 units = 4, which puts (0, 0) on the device's bottom left corner.
TEST(ViewMapping, ANewDeviceRectangleKeepsTheScalesUntilTheNextWindow)
{
    CTovwinView v;
    v.SetViewPort(100, 50, 500, 450);
    EXPECT_EQ(v.m_dDevCenterX, 300);
    EXPECT_EQ(v.m_dDevHeight, 400);
    EXPECT_EQ(Map(v, 0, 0), (Px{100, 690}));
    EXPECT_EQ(Map(v, 0.5, 1), (Px{420, 50}));
    v.SetWindow(0, 0, 100, 100, 0);
    EXPECT_EQ(v.m_dScaleX, 4.0);
    EXPECT_EQ(Map(v, 0, 0), (Px{100, 450}));
}

struct WindowCase {
    const char* what;
    int kind;
    // Left, top, right, bottom in pixels, in the order SetViewPort takes them.
    int device[4];
    // Two opposite corners as x, y, x, y in drawing units.
    double corners[4];
    int margin;
    double width, height;  // the window afterwards
};

// The window grows to the device's shape: 100 by 10 on a square device becomes 100 by 100, while
// kind 7 keeps the height and gives 10 by 10. With no width at all, the height of 10 on 640 by 400
// gives 10 * 1.6 = 16. Rejected input must leave the unit window of a new view, so those rows
// expect 1 by 1. In the 1e300 row the two y corners are neighbouring doubles, with no value
// between them to serve as a centre.
TEST(ViewMapping, WindowsTakeTheDevicesAspect)
{
    const WindowCase cases[] = {
        {"height widened", 0, {0, 0, 400, 400}, {0, 0, 100, 10}, 0, 100, 100},
        {"perspective: width follows height", 7, {0, 0, 400, 400}, {0, 0, 100, 10}, 0, 10, 10},
        {"margin 2 adds none", 0, {0, 0, 400, 400}, {0, 0, 100, 100}, 2, 100, 100},
        {"margin 1 adds a tenth", 0, {0, 0, 400, 400}, {0, 0, 100, 100}, 1, 110, 110},
        {"no width", 0, {0, 0, 640, 400}, {5, 0, 5, 10}, 0, 16, 10},
        {"a point changes nothing", 0, {0, 0, 640, 400}, {3, 3, 3, 3}, 0, 1, 1},
        {"a NaN corner changes nothing", 0, {0, 0, 640, 400}, {NAN, 0, 10, 10}, 0, 1, 1},
        {"an infinite corner changes nothing", 0, {0, 0, 640, 400}, {-INFINITY, 0, 10, 10}, 0, 1, 1},
        {"too small for doubles", 0, {0, 0, 640, 400}, {1e300, 1e300, 1e300, 1e300 + 1e284}, 0, 1, 1},
        {"an empty device changes nothing", 0, {10, 10, 10, 300}, {0, 0, 50, 50}, 0, 1, 1},
        {"an inverted device changes nothing", 0, {300, 10, 10, 300}, {0, 0, 50, 50}, 0, 1, 1},
    };
    for (const WindowCase& c : cases) {
        CTovwinView v;
        v.m_nViewKind = c.kind;
        v.SetViewPort(c.device[0], c.device[1], c.device[2], c.device[3]);
        // Read after SetViewPort, so the later comparison sees just what ComputeWindow did.
        const double scale = v.m_dScaleX;
        v.ComputeWindow(c.corners[0], c.corners[1], c.corners[2], c.corners[3], c.margin);
        EXPECT_DOUBLE_EQ(v.m_dWinWidth, c.width) << c.what;
        EXPECT_DOUBLE_EQ(v.m_dWinHeight, c.height) << c.what;
        EXPECT_DOUBLE_EQ(v.m_dWinRight - v.m_dWinLeft, c.width) << c.what;
        EXPECT_EQ(v.m_dClipLeft, v.m_dWinLeft) << c.what;
        EXPECT_EQ(v.m_dClipTop, v.m_dWinTop) << c.what;
        // A size of 1 by 1 marks the rows where the window is refused. No accepted row may expect
        // that size, or this check would fail on its new scale.
        if (c.width == 1 && c.height == 1) {
            EXPECT_EQ(v.m_dScaleX, scale) << c.what;
        }
        EXPECT_DOUBLE_EQ(v.m_dScaleX * v.m_dInvScaleX, 1.0) << c.what;
    }
}

// Scale is 1 in the first view, so y 0.5 becomes 99.5 and is cut to 99. In the tiny window the
// height decides: 400 / 1e-6 is 4e8 pixels per unit, and 1e6 units give 4e14, far beyond an int.
// Screen y grows downwards, so a large negative drawing y saturates at INT_MAX. NaN maps to 0.
TEST(ViewMapping, TermsTruncateTowardsZeroAndSaturate)
{
    CTovwinView v;
    v.SetViewPort(0, 0, 100, 100);
    v.ComputeWindow(0, 0, 100, 100, 0);
    EXPECT_EQ(Map(v, -0.7, 50).x, 0);  // not -1
    EXPECT_EQ(Map(v, 99.9, 0.5), (Px{99, 99}));
    // A window of a millionth of a unit on 640 pixels: far points saturate.
    CTovwinView tiny;
    tiny.ComputeWindow(0, 0, 1e-6, 1e-6, 0);
    EXPECT_EQ(Map(tiny, 1e6, -1e6), (Px{INT_MAX, INT_MAX}));
    EXPECT_EQ(Map(tiny, -1e6, 1e6), (Px{INT_MIN, INT_MIN}));
    EXPECT_EQ(Map(tiny, NAN, NAN), (Px{0, 0}));
    double fx, fy;
    // The floating variant keeps the fraction and sign that the integer mapping cuts off.
    v.DrawingToScreenF(-0.7, 50, &fx, &fy, 0);
    EXPECT_DOUBLE_EQ(fx, -0.7);
    EXPECT_DOUBLE_EQ(fy, 50);
}

// 400 pixels over 40 units give 10 per unit, so (10, 0) lands on (300, 200). With a 90 degree view
// rotation, (0, 10) turns onto (10, 0) and must reach the same pixel.
TEST(ViewMapping, TheViewRotationAppliesOnlyWhenAsked)
{
    CTovwinView v;
    v.SetViewPort(0, 0, 400, 400);
    v.ComputeWindow(-20, -20, 20, 20, 0);
    v.m_bViewRotation = 1;
    v.m_dViewRotation = 90;
    // Sine and cosine are set by hand to exact values. A computed cosine of 90 degrees is a tiny
    // nonzero number, which could push a term across a pixel boundary before truncation.
    v.m_dRotationCos = 0;
    v.m_dRotationSin = 1;
    const Px plain = Map(v, 10, 0, 0);
    EXPECT_EQ(Map(v, 0, 10, 1), plain);
    EXPECT_EQ(Map(v, 0, 10, 0), (Px{200, 100}));
    double x, y;
    v.ScreenToDrawing(plain.x, plain.y, &x, &y, 1);
    EXPECT_DOUBLE_EQ(x, 0);
    EXPECT_DOUBLE_EQ(y, 10);
    v.ScreenToDrawing(plain.x, plain.y, &x, &y, 0);
    EXPECT_DOUBLE_EQ(x, 10);
    EXPECT_DOUBLE_EQ(y, 0);
    // Suspending wins over the caller's rotate argument, so the point maps as if unrotated.
    v.m_bRotationSuspended = 1;
    EXPECT_EQ(Map(v, 0, 10, 1), (Px{200, 100}));
    // The turns into and out of the frame are inverse.
    v.SetViewRotation(1, 33);
    double rx, ry, bx, by;
    v.RotateToView(3, 4, &rx, &ry);
    v.RotateFromView(rx, ry, &bx, &by);
    EXPECT_NEAR(bx, 3, 1e-12);
    EXPECT_NEAR(by, 4, 1e-12);
}

TEST(ViewMapping, ThePickToleranceIsTheApertureInDrawingUnits)
{
    ScopedEngineSettings settings;
    // The tolerance is a stored field, so the aperture is set before the calls that build the
    // mapping. The scale is 300 / 600 = 0.5 pixels per unit, and 15 / 0.5 = 30 units.
    engineSettings.m_nAperture = 15;
    CTovwinView v;
    v.SetViewPort(0, 0, 300, 300);
    v.SetWindow(0, 0, 600, 600, 0);
    EXPECT_DOUBLE_EQ(v.m_dPickTolerance, 30.0);
}

// A lone 255 in the low byte becomes grey 76 (0x4C), about 30 percent, while white and black keep
// their level; the top byte is 0x02 in these results. RotatePointDeg returns 0 and leaves the
// point alone for a negligible angle. A turn of 90 degrees about (1, 0) takes (2, 0)
// counterclockwise to (1, 1).
TEST(ViewHelpers, GreysAndPointTurns)
{
    EXPECT_EQ(GreyPaletteColour(0x0000FF), 0x024C4C4Cu);
    EXPECT_EQ(GreyPaletteColour(0xFFFFFF), 0x02FFFFFFu);
    EXPECT_EQ(GreyPaletteColour(0), 0x02000000u);
    double x = 2, y = 0;
    EXPECT_EQ(RotatePointDeg(&x, &y, 1, 0, 1e-7), 0);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(RotatePointDeg(&x, &y, 1, 0, 90), 1);
    EXPECT_NEAR(x, 1, 1e-15);
    EXPECT_NEAR(y, 1, 1e-15);
}

// One row of the view's turning table: a record of the type with the
// named points and angles (byte offsets from the head), the kinds of its
// further cells.
struct TurnRow {
    uint8_t type;
    int cells;
    // Pairs of x offset and y offset. Both are needed together, since a turn mixes the two
    // coordinates.
    std::vector<std::pair<int, int>> points;
    std::vector<int> angles;
    // First the cell index within the record, then the cell to put there.
    std::vector<std::pair<int, Cgyz>> heads;  // cells that start other records or kinds
};

// A zeroed cell with just its type byte set.
Cgyz Kind(uint8_t kind)
{
    Cgyz c = {};
    c.bytes[kCellType] = kind;
    return c;
}

// Offsets count from the record's first cell, and a cell is 64 bytes, so a member's offset is 64 *
// its cell index plus its own offset. In the polyline row the arc sits in cell 2: its centre 16,
// 24 becomes 144, 152 and its angles 88, 96 become 216, 224. The text in cell 5 of a dimension
// likewise has its point at 320 + 16 = 336 and its angle at 320 + 144 = 464. A new row must keep
// to this sum.
std::vector<TurnRow> TurnTable()
{
    const Cgyz arc = Cell(kPrimArc, 2), text = Cell(kPrimText, 4);
    return {
        {kPrimPoint, 1, {{16, 24}}, {40}, {}},
        {kPrimLine, 1, {{16, 24}, {32, 40}}, {}, {}},
        {kPrimCircle, 2, {{16, 24}}, {}, {}},
        {kPrimArc, 2, {{16, 24}}, {88, 96}, {}},
        {kPrimText, 4, {{16, 24}}, {144}, {}},
        {kPrimNumText, 4, {{16, 24}}, {144}, {}},
        {kPrimBlock, 2, {{80, 88}}, {120}, {}},
        {kPrimEllipse, 2, {{16, 24}}, {80}, {}},
        {kPrimEArc, 2, {{16, 24}}, {80}, {}},
        // A line and an arc as members.
        {kPrimPolyline, 4, {{80, 88}, {96, 104}, {144, 152}}, {216, 224}, {{1, Cell(kPrimLine)}, {2, arc}}},
        // A polyline inside, its line inside that.
        {kPrimExtPoly, 3, {{144, 152}, {160, 168}}, {}, {{1, Cell(kPrimPolyline, 2)}, {2, Cell(kPrimLine)}}},
        {kPrimPolyline3D, 2, {{80, 88}, {104, 112}}, {}, {{1, Cell(kPrimLine3D)}}},
        {kPrimHole3D, 2, {{80, 88}, {104, 112}}, {}, {{1, Cell(kPrimLine3D)}}},
        {kPrimPackage, 2, {{80, 88}}, {104}, {{1, Cell(kPrimPoint)}}},
        {kPrimLine3D, 1, {{16, 24}, {40, 48}}, {}, {}},
        {kPrimSymbol, 3, {{80, 88}}, {160}, {}},
        {kPrimOverlay, 3, {{80, 88}}, {160}, {}},
        {kPrimImage, 3, {{80, 88}}, {160}, {}},
        {kPrimDimension, 9, {{80, 88}, {96, 104}, {144, 152}, {208, 216}, {336, 344}}, {464},
         {{1, Kind(65)}, {2, Kind(66)}, {3, Kind(67)}, {4, Kind(68)}, {5, text}}},
        {kPrimLeader, 9, {{80, 88}, {96, 104}, {144, 152}, {208, 216}, {336, 344}}, {176, 240, 464},
         {{1, Kind(70)}, {2, Kind(71)}, {3, Kind(72)}, {4, Kind(73)}, {5, text}}},
        {kPrimViewport, 5, {{48, 56}, {208, 216}, {272, 280}, {288, 296}, {304, 312}}, {112, 240},
         {{1, Kind(kKindContinue)}, {2, Kind(kKindContinue)}, {3, Kind(kKindViewportRect)},
          {4, Kind(kKindViewportOutline)}}},
        {kPrimOleObject, 1, {{16, 24}}, {}, {}},
        {kPrimCamera, 2, {{80, 88}, {104, 112}}, {}, {}},
        {kPrimLight, 2, {{80, 88}, {104, 112}}, {}, {}},
        {kPrimArrowhead, 1, {{16, 24}}, {48}, {}},
    };
}

// Reads or writes the double at a byte offset. The offset must be a multiple of 8 and lie inside
// the vector's cells; nothing here checks it.
double& At(std::vector<Cgyz>& r, int offset)
{
    return *reinterpret_cast<double*>(reinterpret_cast<uint8_t*>(r.data()) + offset);
}

// At 90 degrees with exact sine and cosine, a point (x, y) becomes (y, -x). The slots at 16 and 24
// start as 16.5 and 24.5 and end as 24.5 and -16.5. Since the slot values differ, a turn that
// picks a wrong offset shows up.
TEST(ViewRecordTurn, EveryRowOfTheTableTurnsItsPointsAndAngles)
{
    CTovwinView v;
    v.m_bViewRotation = 1;
    v.m_dViewRotation = 90;
    v.m_dRotationCos = 0;
    v.m_dRotationSin = 1;
    for (const TurnRow& row : TurnTable()) {
        std::vector<Cgyz> src(static_cast<std::size_t>(row.cells));
        // Continuation cells go in first, then the record's head and the inner heads overwrite
        // theirs. In another order the heads would be lost.
        for (int i = 0; i < row.cells; ++i) src[static_cast<std::size_t>(i)] = Kind(kKindContinue);
        src[0] = Cell(row.type, row.cells);
        for (const auto& [at, cell] : row.heads) src[static_cast<std::size_t>(at)] = cell;
        // Every double slot outside the type bytes holds a distinct value.
        for (int off = 16; off < row.cells * 64; off += 8)
            if (off % 64 >= 16) At(src, off) = off + 0.5;
        // Angles get values from 100 to 149, so subtracting 90 stays positive and the comparison
        // needs no wrap at 360. This must follow the general fill, which would overwrite them.
        for (int a : row.angles) At(src, a) = 100.0 + a % 50;
        // The target starts as a copy, so a slot the turn leaves alone compares equal below.
        std::vector<Cgyz> dst = src;
        ASSERT_EQ(v.RotateRecordToView(src.data(), dst.data()), 1) << int(row.type);
        // Collects the offsets that may change; the last loop demands that all other slots are
        // untouched.
        std::set<int> named;
        for (const auto& [x, y] : row.points) {
            EXPECT_EQ(At(dst, x), At(src, y)) << int(row.type) << " x at " << x;
            EXPECT_EQ(At(dst, y), -At(src, x)) << int(row.type) << " y at " << y;
            named.insert(x);
            named.insert(y);
        }
        for (int a : row.angles) {
            EXPECT_EQ(At(dst, a), At(src, a) - 90) << int(row.type) << " angle at " << a;
            named.insert(a);
        }
        for (int off = 0; off < row.cells * 64; off += 8)
            if (!named.count(off)) {
                // Compares bits rather than values, because type bytes read as a double may form a
                // NaN, which never equals itself.
                EXPECT_EQ(std::memcmp(&At(dst, off), &At(src, off), 8), 0) << int(row.type) << " at " << off;
            }
    }
}

// An angle of 10 turned by 30 would be -20 and must come out as 340. Types without a turning rule
// return 0, and the target keeps its data.
TEST(ViewRecordTurn, AnglesStayInTheirRangeAndOtherTypesAreLeft)
{
    CTovwinView v;
    v.SetViewRotation(1, 30);
    std::vector<Cgyz> text(4, Kind(kKindContinue));
    text[0] = Cell(kPrimText, 4);
    SetCellF64(text.data(), 144, 10);
    std::vector<Cgyz> out = text;
    ASSERT_EQ(v.RotateRecordToView(text.data(), out.data()), 1);
    EXPECT_DOUBLE_EQ(CellF64(out.data(), 144), 340);
    const uint8_t others[] = {kPrimHatch, kPrimLayout, kPrimObjProperty, kPrimMemberHolder, kPrimPointForm};
    for (uint8_t type : others) {
        Cgyz c = Cell(type);
        SetCellF64(&c, 16, 5);
        Cgyz d = c;
        EXPECT_EQ(v.RotateRecordToView(&c, &d), 0) << int(type);
        EXPECT_EQ(CellF64(&d, 16), 5);
    }
}

// Saves a view, disturbs it and restores it, then expects the same pixels for 100 random points,
// with and without rotation. The fixed seed repeats the same points on each run. Save and restore
// return 0 here, unlike the record turn, where 1 means done.
TEST(ViewState, RestoringASavedViewGivesBackEveryMapping)
{
    std::mt19937 random(74);
    std::uniform_real_distribution<double> coord(-5000, 5000);
    for (int rotated = 0; rotated < 2; ++rotated) {
        CTovwinView v;
        if (rotated) v.SetViewRotation(1, 37);
        v.SetViewPort(13, 7, 813, 607);
        v.SetWindow(-1234.5, 17.25, 4321.125, 999.5, 1);
        v.m_nViewKind = 3;
        v.m_nVerticalCorrection = 9;
        std::vector<std::pair<double, double>> points;
        std::vector<Px> before;
        for (int k = 0; k < 100; ++k) {
            points.emplace_back(coord(random), coord(random));
            before.push_back(Map(v, points.back().first, points.back().second, 1));
        }
        ViewStateRec saved = {};
        EXPECT_EQ(v.SaveViewState(&saved), 0);
        // An off-screen drawing changes everything the record keeps.
        v.SetViewPort(0, 0, 2000, 100);
        v.SetWindow(0, 0, 1, 1, 0);
        v.m_Camera[1] = 77;
        v.m_nViewKind = 7;
        v.m_nVerticalCorrection = 0;
        EXPECT_EQ(v.RestoreViewState(&saved, 0), 0);
        for (int k = 0; k < 100; ++k)
            EXPECT_EQ(Map(v, points[k].first, points[k].second, 1), before[k]) << rotated << " " << k;
        // The test sets no camera value before saving, so this is the one the view held by itself,
        // not the 77 written afterwards.
        EXPECT_EQ(v.m_Camera[1], -10000);
        EXPECT_EQ(v.m_nViewKind, 3);
        EXPECT_EQ(v.m_nVerticalCorrection, 9);

        // A record read from a file (not the one saved last) still gives
        // the window it holds.
        CTovwinView other;
        if (rotated) other.SetViewRotation(1, 37);
        other.RestoreViewState(&saved);
        // Compared within a tolerance, while the view that did the saving must reproduce its
        // pixels exactly.
        EXPECT_NEAR(other.m_dWinCenterX, v.m_dWinCenterX, 1e-9);
        EXPECT_NEAR(other.m_dWinCenterY, v.m_dWinCenterY, 1e-9);
        EXPECT_NEAR(other.m_dWinWidth, v.m_dWinWidth, 1e-9);
        EXPECT_EQ(other.m_dDevRight, 813);
    }
}

// Pins the byte layout of ViewStateRec, so moving or resizing a field breaks this test. The window
// doubles begin at byte 32, the device rectangle at 64 and the focal length at 96. The doubles are
// little-endian: 8.0 reads as 0000000000002040.
TEST(ViewState, TheSavedRecordHoldsItsFieldsAtTheirPlaces)
{
    CTovwinView v;
    v.SetViewPort(0, 0, 400, 400);
    v.ComputeWindow(0, 0, 8, 8, 0);
    v.m_nViewKind = 0x10002;  // only the low 16 bits are kept
    v.m_nVerticalCorrection = 0xAB;
    // Zeroed first, so bytes that the save does not write read as 0 in the dump.
    ViewStateRec r = {};
    v.SaveViewState(&r);
    const auto* b = reinterpret_cast<const uint8_t*>(&r);
    const std::string hex = engine_test::Hex(b, sizeof r);
    EXPECT_EQ(hex.substr(0, 64), std::string(64, '0'));
    double d;
    std::memcpy(&d, b + 48, 8);
    EXPECT_EQ(d, 8.0);  // window right
    std::memcpy(&d, b + 88, 8);
    EXPECT_EQ(d, 400.0);  // device bottom
    std::memcpy(&d, b + 96, 8);
    EXPECT_EQ(d, 35.0);  // focal length
    // The kind 0x10002 is cut to 0x0002 and stored low byte first as 02 00. The correction follows
    // at byte 179, and the string also fixes the record's end at 184 bytes.
    EXPECT_EQ(hex.substr(176 * 2), "0200" "00" "AB" "00000000");
    // window 0, 0, 8, 8; device 0, 0, 400, 400 (left, top, right, bottom)
    EXPECT_EQ(hex.substr(64, 128),
              "0000000000000000" "0000000000000000" "0000000000002040" "0000000000002040"
              "0000000000000000" "0000000000000000" "0000000000007940" "0000000000007940");
}

// The key source reports Escape as down for its first two polls, yet the second call returns 0, so
// one press breaks one walk.
TEST(ViewQueries, EscapeBreaksALongWalkOnce)
{
    int polls = 0;
    platform::set_key_state_source({[&polls](int key) { return key == platform::VKEY_ESCAPE && polls++ < 2; },
                                    [](int) { return false; }});
    CTovwinView v;
    EXPECT_EQ(v.CheckUserBreak(), 1);
    EXPECT_EQ(v.CheckUserBreak(), 0);
    // The source holds a reference to the local polls, so it is removed before that variable goes
    // out of scope. With no source set, the check reports no break.
    platform::clear_key_state_source();
    EXPECT_EQ(v.CheckUserBreak(), 0);
}

TEST(ViewQueries, OverlayOrderAndLayoutViews)
{
    ScopedEngineNeighbours hooks;
    // Must come before NewDoc, or the document would be made without a view.
    InstallEngineView();
    auto doc = engine_test::NewDoc();
    ASSERT_TRUE(doc && doc->m_pView);
    CTovwinView& v = *doc->m_pView;
    EXPECT_EQ(v.m_pDocument, doc.get());
    int order = 0, count = 0;
    EXPECT_EQ(v.FindOverlayDrawOrder(&order, &count), 0);
    std::vector<Cgyz> overlay = {Cell(kPrimOverlay, 2), Kind(kKindContinue)};
    // Byte 68 is offset 4 in the overlay's second cell, where its draw order is kept.
    SetCellU16(overlay.data(), 68, 2);
    engine_test::Append(*doc, overlay);
    engine_test::Append(*doc, {Cell(kPrimLine)});
    SetCellU16(overlay.data(), 68, 3);
    engine_test::Append(*doc, overlay);
    // The count covers the two overlays and skips the line between them. The order reported is 3,
    // here both the highest and the last one appended.
    EXPECT_EQ(v.FindOverlayDrawOrder(&order, &count), 1);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(order, 3);
    EXPECT_EQ(v.IsLayoutView(), 0);
    v.m_nLayoutNo = 4;
    EXPECT_EQ(v.IsLayoutView(), 1);
}

// Follows a document through creation with and without the installer, then checks the header
// fields that pass between document and view.
TEST(ViewInstaller, DocumentsHaveAViewOnlyWithTheInstaller)
{
    {
        auto plain = engine_test::NewDoc();
        EXPECT_EQ(plain->m_pView, nullptr);
    }
    ScopedEngineNeighbours hooks;
    InstallEngineView();
    auto doc = engine_test::NewDoc();
    ASSERT_TRUE(doc->m_pView);
    doc->m_pView->SetViewPort(0, 0, 100, 100);
    doc->m_pView->ComputeWindow(10, 20, 30, 40, 0);
    doc->m_pView->m_bViewRotation = 1;
    ASSERT_EQ(doc->FillFileHeader(), 1);
    double window[4];
    std::memcpy(window, doc->m_Header.data() + 256, sizeof window);
    // The header holds the window as centre x, centre y, width and height. Corners 10, 20 and 30,
    // 40 give centre 20, 30 and a size of 20 by 20, which the square device leaves as it is.
    EXPECT_EQ(window[0], 20);
    EXPECT_EQ(window[1], 30);
    EXPECT_EQ(window[2], 20);
    EXPECT_EQ(window[3], 20);
    int32_t rotationOn;
    std::memcpy(&rotationOn, doc->m_Header.data() + 628, 4);
    EXPECT_EQ(rotationOn, 1);
    double scale = 0;
    ASSERT_TRUE(engine_neighbours().view_scale(*doc, &scale));
    EXPECT_EQ(scale, 0.01);
    ViewHeaderFields in;
    in.centreX = 5;
    in.centreY = 5;
    in.width = 10;
    in.height = 10;
    in.mode = 1;
    EXPECT_EQ(engine_neighbours().apply_view_header_fields(*doc, in), 1);
    // Centre 5 less half the width of 10 gives a left edge of 0; the mode of 1 arrives as the work
    // plane snap flag.
    EXPECT_EQ(doc->m_pView->m_dWinLeft, 0);
    EXPECT_EQ(doc->m_pView->m_bWorkPlaneSnap, 1);
    // A view that cannot be made leaves the document without one.
    engine_test::FailingAllocation failing(2);
    auto bare = CTovwinDoc::CreateObject();
    ASSERT_TRUE(bare);
    // The installer is still active here, so the null view comes from the failed allocation, and
    // the document itself is still created.
    EXPECT_EQ(bare->m_pView, nullptr);
}

}  // namespace
