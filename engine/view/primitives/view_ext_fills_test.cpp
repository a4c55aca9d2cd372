// Extended polygons with holes, opaque and transparent, checked by pixels
// (and their areas against the polygon library when it is at hand), and the
// vertex marks of polylines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/api/app/engine_app.h"
#include "engine/records/engine_neighbours.h"
#include "engine/document/record_test_support.h"
#include "engine/view/mapping/tovwin_view.h"
#include "engine/view/mapping/view_installer.h"
#include "platform/gfx/image_dc.h"
#include "platform/gfx/recording_dc.h"

#ifdef QV_HAVE_GEOS
#include <geos_c.h>
#endif

namespace {

constexpr platform::ColorRef kExtRed = platform::rgb(255, 0, 0);
constexpr platform::ColorRef kExtBlue = platform::rgb(0, 0, 255);

// Drawing units 0..200 one to one on a red 200 x 200 image.
struct ExtView {
    // Declared before the document, so the hooks and settings outlive it when the fixture is
    // destroyed.
    ScopedEngineNeighbours hooks;
    ScopedEngineSettings settings;
    std::unique_ptr<CTovwinDoc> doc;
    CTovwinView* v = nullptr;
    platform::ImageDC dc{200, 200};
    ExtView()
    {
        InstallEngineView();
        doc = engine_test::NewDoc();
        v = doc->m_pView;
        v->SetViewPort(0, 0, 200, 200);
        v->ComputeWindow(0, 0, 200, 200, 0);
        // The red ground makes untouched pixels recognisable, both inside a hole and outside the
        // shape.
        dc.fill(kExtRed);
    }
    // Takes drawing coordinates and reads the pixel the view maps them to, so the tests need not
    // turn y over themselves.
    platform::ColorRef At(double x, double y)
    {
        int px, py;
        v->DrawingToScreen(x, y, &px, &py, 0);
        return dc.get_pixel(px, py);
    }
    // Counts exact matches over the whole image; a blended shade of the colour is not counted.
    int Count(platform::ColorRef c) const
    {
        int n = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) n += dc.get_pixel(x, y) == c ? 1 : 0;
        return n;
    }
};

// An extended polygon: rings of line and arc members, each ring begun by
// its polyline head cell.
struct ExtPoly {
    // The first cell is the polygon's own head; rings and their members follow it in one run.
    std::vector<Cgyz> cells{engine_test::Cell(kPrimExtPoly)};
    // An index, not a pointer, because push_back may move the cells. Zero means that no ring has
    // begun, since cell 0 is the polygon's head.
    std::size_t ringHead = 0;
    ExtPoly& Ring()
    {
        ringHead = cells.size();
        cells.push_back(engine_test::Cell(kPrimPolyline));
        return *this;
    }
    void CloseRing()
    {
        // Runs after every member added, so the ring's count is right at any moment: a square is
        // its head and four lines, 5 cells.
        if (ringHead) PrimSetCellCount(&cells[ringHead], static_cast<int>(cells.size() - ringHead));
    }
    ExtPoly& Line(double x1, double y1, double x2, double y2)
    {
        Cgyz c = engine_test::Cell(kPrimLine);
        SetCellF64(&c, 16, x1), SetCellF64(&c, 24, y1), SetCellF64(&c, 32, x2), SetCellF64(&c, 40, y2);
        cells.push_back(c);
        CloseRing();
        return *this;
    }
    ExtPoly& Arc(double cx, double cy, double r, double s, double e, bool reversed = false)
    {
        // An arc takes two cells, with the radius and angles at offsets 80 to 96, and so adds two
        // to the ring's count.
        Cgyz c[2] = {engine_test::Cell(kPrimArc, 2), engine_test::Cell(64)};
        SetCellF64(c, 16, cx), SetCellF64(c, 24, cy), SetCellF64(c, 80, r), SetCellF64(c, 88, s),
            SetCellF64(c, 96, e);
        if (reversed) SetCellU8(c, 1, 0x10);
        cells.push_back(c[0]);
        cells.push_back(c[1]);
        CloseRing();
        return *this;
    }
    // A square ring through its corners, anticlockwise.
    ExtPoly& Square(double l, double b, double r, double t)
    {
        Ring();
        // Each line starts where the one before it ended, and the last returns to the first
        // corner.
        return Line(l, b, r, b).Line(r, b, r, t).Line(r, t, l, t).Line(l, t, l, b);
    }
    // Writes the total count, 11 cells for two squares, and the fill. It may be called again on
    // the same polygon with another transparency. The pointer leads into the vector, so adding a
    // member afterwards can leave it dangling.
    const Cgyz* Done(platform::ColorRef rgb, int transparency = 0)
    {
        PrimSetCellCount(cells.data(), static_cast<int>(cells.size()));
        PrimSetFillColor(cells.data(), 257, static_cast<int>(rgb));
        SetCellU8(cells.data(), 22, static_cast<uint8_t>(transparency));
        return cells.data();
    }
};

TEST(ViewExtFills, AnInnerRingIsAHole)
{
    ExtView f;
    ExtPoly p;
    // Both squares run the same way round. A winding rule would fill the inner one too, so the
    // hole depends on the alternate rule.
    p.Square(20, 20, 180, 180).Square(60, 60, 140, 140);
    f.v->FillExtPolygon(&f.dc, p.Done(kExtBlue), 1, 1, 1, 0, 0, 0);
    EXPECT_EQ(f.At(40, 100), kExtBlue);
    EXPECT_EQ(f.At(100, 100), kExtRed);
    EXPECT_EQ(f.At(10, 10), kExtRed);
    // The frame covers 25600 - 6400 = 19200 pixels. The margin of 1920 is two pixels for each unit
    // of outline.
    EXPECT_NEAR(f.Count(kExtBlue), 160 * 160 - 80 * 80, 2 * (4 * 160 + 4 * 80));
    // Every setting is back.
    EXPECT_EQ(f.dc.rop2(), platform::ROP2_COPYPEN);
    EXPECT_EQ(f.dc.poly_fill_mode(), platform::FILL_ALTERNATE);
    // No fill: nothing; two lines enclose nothing.
    ExtView g;
    ExtPoly none;
    none.Square(20, 20, 180, 180);
    const Cgyz* rec = none.Done(kExtBlue);
    // The cast is allowed because the record lies in a vector that is not const. It replaces the
    // fill that Done has just set.
    PrimSetFillColor(const_cast<Cgyz*>(rec), 0, 0);
    g.v->FillExtPolygon(&g.dc, rec, 1, 1, 1, 0, 0, 0);
    ExtPoly thin;
    // One line out and the same line back, so the ring is closed but has no area.
    thin.Ring().Line(20, 20, 180, 20).Line(180, 20, 20, 20);
    g.v->FillExtPolygon(&g.dc, thin.Done(kExtBlue), 1, 1, 1, 0, 0, 0);
    EXPECT_EQ(g.Count(kExtRed), 200 * 200);
}

TEST(ViewExtFills, TransparentFramesBlendAroundTheHole)
{
    ExtView f;
    // Starts from the other fill rule, to show that the fill neither depends on the caller's mode
    // nor changes it.
    f.dc.set_poly_fill_mode(platform::FILL_WINDING);
    ExtPoly p;
    p.Square(20, 20, 180, 180).Square(60, 60, 140, 140);
    f.v->FillExtPolygon(&f.dc, p.Done(kExtBlue, 128), 1, 1, 1, 0, 0, 0);
    const platform::ColorRef c = f.At(40, 100);
    // A transparency of 128 keeps 128/255 of the ground: red stays near 128 and blue comes to
    // about 127.
    EXPECT_NEAR(platform::red_of(c), 128, 1);
    EXPECT_EQ(platform::green_of(c), 0);
    EXPECT_NEAR(platform::blue_of(c), 127, 1);
    EXPECT_EQ(f.At(100, 100), kExtRed);
    EXPECT_EQ(f.At(10, 10), kExtRed);
    EXPECT_EQ(f.dc.poly_fill_mode(), platform::FILL_WINDING);
    // On a recording device the blend box goes back as one transfer.
    platform::RecordingDC rec(200, 200);
    f.v->FillExtPolygon(&rec, p.Done(kExtBlue, 128), 1, 1, 1, 0, 0, 0);
    EXPECT_EQ(rec.count(platform::RecordedPrimitive::Kind::Blit), 1) << rec.dump();
    // Opaque: one poly-polygon of two rings with the alternate rule.
    rec.clear();
    f.v->FillExtPolygon(&rec, p.Done(kExtBlue, 0), 1, 1, 1, 0, 0, 0);
    ASSERT_EQ(rec.count(platform::RecordedPrimitive::Kind::PolyPolygon), 1) << rec.dump();
    // Four points for each ring: the closing corner is not repeated.
    EXPECT_EQ(rec.primitives()[0].counts, (std::vector<int>{4, 4}));
    EXPECT_EQ(rec.primitives()[0].fill_mode, platform::FILL_ALTERNATE);
    EXPECT_EQ(rec.primitives()[0].pen_style, platform::PEN_NULL);
}

#ifdef QV_HAVE_GEOS
// The polygon of device points in the library's terms.
GEOSGeometry* ExtGeosPolygon(GEOSContextHandle_t h, const std::vector<std::pair<double, double>>& pts)
{
    // A linear ring must end on its first point, so the sequence has one point more than the list,
    // and the index wraps round to fetch it.
    GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h, static_cast<unsigned>(pts.size() + 1), 2);
    for (std::size_t k = 0; k <= pts.size(); ++k) {
        const auto& p = pts[k % pts.size()];
        GEOSCoordSeq_setXY_r(h, seq, static_cast<unsigned>(k), p.first, p.second);
    }
    // The ring takes over the sequence and the polygon takes over the ring, so the caller destroys
    // just the polygon.
    return GEOSGeom_createPolygon_r(h, GEOSGeom_createLinearRing_r(h, seq), nullptr, 0);
}

TEST(ViewExtFills, FilledPixelsMatchTheAreaOfTheDifference)
{
    GEOSContextHandle_t h = GEOS_init_r();
    struct Case {
        const char* name;
        bool roundOuter;
    } cases[] = {{"square in a square", false}, {"triangle in a disc", true}};
    for (const Case& c : cases) {
        ExtView f;
        ExtPoly p;
        GEOSGeometry* outer = nullptr;
        double perimeter = 0;
        if (c.roundOuter) {
            // A disc of two half-circle arcs.
            p.Ring().Arc(100, 100, 85, 0, 180).Arc(100, 100, 85, 180, 360);
            GEOSGeometry* centre = GEOSGeom_createPointFromXY_r(h, 100, 100);
            // The disc is a point buffered by 85, with 64 segments to a quarter circle, close
            // enough to a true circle for a comparison in whole pixels.
            outer = GEOSBuffer_r(h, centre, 85, 64);
            GEOSGeom_destroy_r(h, centre);
            perimeter += 2 * M_PI * 85;
        } else {
            p.Square(15, 25, 185, 175);
            outer = ExtGeosPolygon(h, {{15, 25}, {185, 25}, {185, 175}, {15, 175}});
            perimeter += 2 * (170 + 150);
        }
        p.Ring().Line(70, 60, 150, 90).Line(150, 90, 90, 150).Line(90, 150, 70, 60);
        GEOSGeometry* inner = ExtGeosPolygon(h, {{70, 60}, {150, 90}, {90, 150}});
        // Adds the triangle's sides, about 262 units. With the square's 640 the margin is about
        // 902 pixels, against an area of 25500 - 3300 = 22200.
        perimeter += std::hypot(80, 30) + std::hypot(60, 60) + std::hypot(20, 90);
        f.v->FillExtPolygon(&f.dc, p.Done(kExtBlue), 1, 1, 1, 0, 0, 0);
        GEOSGeometry* frame = GEOSDifference_r(h, outer, inner);
        ASSERT_TRUE(frame) << c.name;
        double area = 0;
        GEOSArea_r(h, frame, &area);
        // One unit is one pixel: the counts differ at most by the pixels the
        // two outlines pass through.
        EXPECT_NEAR(f.Count(kExtBlue), area, perimeter) << c.name;
        // Guards against an empty or tiny difference, which would make the comparison above mean
        // little.
        EXPECT_GT(area, 10000) << c.name;
        EXPECT_EQ(f.At(100, 95), kExtRed) << c.name;  // inside the triangle
        // The results belong to the caller and are freed before the context they were made with.
        GEOSGeom_destroy_r(h, frame);
        GEOSGeom_destroy_r(h, outer);
        GEOSGeom_destroy_r(h, inner);
    }
    GEOS_finish_r(h);
}
#endif

TEST(ViewExtFills, VertexMarksAtBothEndsOfEveryMember)
{
    ScopedEngineNeighbours hooks;
    ScopedEngineSettings settings;
    InstallEngineView();
    auto doc = engine_test::NewDoc();
    CTovwinView* v = doc->m_pView;
    v->SetViewPort(0, 0, 200, 200);
    v->ComputeWindow(0, 0, 200, 200, 0);
    engineSettings.m_nMarkerSize = 2;
    std::vector<Cgyz> cells = {engine_test::Cell(kPrimPolyline)};
    auto line = [&](double x1, double y1, double x2, double y2) {
        Cgyz c = engine_test::Cell(kPrimLine);
        SetCellF64(&c, 16, x1), SetCellF64(&c, 24, y1), SetCellF64(&c, 32, x2), SetCellF64(&c, 40, y2);
        cells.push_back(c);
    };
    line(20, 20, 80, 20);
    line(80, 20, 500, 500);  // its far end lies outside the view
    Cgyz arc[2] = {engine_test::Cell(kPrimArc, 2), engine_test::Cell(64)};
    SetCellF64(arc, 16, 100), SetCellF64(arc, 24, 100), SetCellF64(arc, 80, 50), SetCellF64(arc, 88, 0),
        SetCellF64(arc, 96, 90);
    cells.push_back(arc[0]);
    cells.push_back(arc[1]);
    // The head, two lines and a two-cell arc make 5 cells, although there are just three members.
    PrimSetCellCount(cells.data(), static_cast<int>(cells.size()));
    platform::RecordingDC dc(200, 200);
    platform::Pen* pen = dc.pen();
    v->DrawPolylineVertexMarks(&dc, cells.data(), 1, 1, 6, 0, 0, static_cast<int>(platform::rgb(1, 2, 3)));
    // Three members have six ends, and the one at (500, 500) is outside the view. The corner at
    // (80, 20) belongs to two lines and is marked twice.
    ASSERT_EQ(dc.count(platform::RecordedPrimitive::Kind::Rectangle), 5) << dc.dump();
    const auto& first = dc.primitives()[0];
    // (20, 20) is device (20, 180); a square of 2 either side, the device
    // rectangle one pixel larger since it has no pen.
    EXPECT_EQ(first.points[0].x, 18);
    EXPECT_EQ(first.points[0].y, 178);
    EXPECT_EQ(first.points[1].x, 24);
    EXPECT_EQ(first.points[1].y, 184);
    EXPECT_EQ(first.brush_color, platform::rgb(1, 2, 3));
    EXPECT_EQ(first.pen_style, platform::PEN_NULL);
    // The arc's ends: (150, 100) and (100, 150).
    const auto& arcEnd = dc.primitives()[4];
    // The end (100, 150) is device (100, 50), and two pixels less each way gives 98 and 48.
    EXPECT_EQ(arcEnd.points[0].x, 98);
    EXPECT_EQ(arcEnd.points[0].y, 48);
    EXPECT_EQ(dc.pen(), pen);
    // Highlighted: the selection colour.
    dc.clear();
    v->DrawPolylineVertexMarks(&dc, cells.data(), 1, 1, 4, 0, 0, 0);
    ASSERT_FALSE(dc.primitives().empty());
    // The mask keeps the three colour bytes of the setting for the comparison.
    EXPECT_EQ(dc.primitives()[0].brush_color, engineSettings.m_clrSelect & 0xFFFFFFu);
}

// A small drawing painted through the engine view as the screen shows it:
// a dashed wide polyline under a transparent frame whose hole leaves the
// line as it is, with the polyline's vertex marks on top.
TEST(ViewExtFills, ADrawingPaintedThroughTheView)
{
    ExtView f;
    f.doc->m_dScale = 1;
    f.dc.fill(platform::rgb(255, 255, 255));
    std::vector<Cgyz> line = {engine_test::Cell(kPrimPolyline), engine_test::Cell(kPrimLine)};
    SetCellF64(&line[1], 16, 10), SetCellF64(&line[1], 24, 100), SetCellF64(&line[1], 32, 190),
        SetCellF64(&line[1], 40, 100);
    PrimSetCellCount(line.data(), 2);
    // Dashes of 10 and gaps of 5 at plot scale 1, a pen of 3 pixels.
    const uint16_t dash[] = {1000, 500, 0};
    // From x = 10 the pattern repeats every 15 units: dashes at 10..20, 25..35 and so on, with one
    // beginning at 100. That is why x = 22 and x = 97 fall in gaps, and 15 and 45 on dashes.
    f.v->DrawWidePolyline(&f.dc, line.data(), dash, 300, 0);
    ExtPoly frame;
    frame.Square(40, 40, 160, 160).Square(80, 80, 120, 120);
    // The order matters: the frame has to find the line already on the image to blend with it, and
    // the marks come last so that nothing covers them.
    f.v->FillExtPolygon(&f.dc, frame.Done(kExtBlue, 128), 1, 1, 1, 0, 0, 0);
    f.v->DrawPolylineVertexMarks(&f.dc, line.data(), 1, 1, 6, 0, 0, static_cast<int>(platform::rgb(0, 160, 0)));
    // Expected colours follow from the blend at 128. Black under blue gives (0, 0, 127); white
    // paper gives 128 for red and green and 128 + 127 = 255 for blue.
    struct Probe {
        double x, y;
        platform::ColorRef expected;
        const char* what;
    } probes[] = {
        {15, 100, 0, "first dash"},
        {22, 100, platform::rgb(255, 255, 255), "first gap"},
        {45, 100, platform::rgb(0, 0, 127), "dash under the frame"},
        {45, 60, platform::rgb(128, 128, 255), "frame over the paper"},
        {100, 100, 0, "dash in the hole"},
        {97, 100, platform::rgb(255, 255, 255), "gap in the hole"},
        {100, 90, platform::rgb(255, 255, 255), "paper in the hole"},
        {10, 100, platform::rgb(0, 160, 0), "vertex mark"},
        {190, 101, platform::rgb(0, 160, 0), "vertex mark"},
        {100, 170, platform::rgb(255, 255, 255), "paper"},
    };
    for (const Probe& p : probes) {
        const platform::ColorRef c = f.At(p.x, p.y);
        // One level of difference in each channel is allowed for rounding in the blend.
        EXPECT_LE(std::abs(platform::red_of(c) - platform::red_of(p.expected)), 1) << p.what << std::hex << " " << c;
        EXPECT_LE(std::abs(platform::green_of(c) - platform::green_of(p.expected)), 1) << p.what;
        EXPECT_LE(std::abs(platform::blue_of(c) - platform::blue_of(p.expected)), 1) << p.what;
    }
    // Saves the picture for viewing when the variable names a file; the checks above do not depend
    // on it.
    if (const char* out = std::getenv("QV_VIEW_PICTURE")) f.dc.save_png(out);
}

}  // namespace
