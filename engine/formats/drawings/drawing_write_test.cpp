// Engine records into Gyw and Gyp drawings: scales, placement, layers,
// chords and clipping.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/document/open_save/open_notices.h"
#include "engine/document/record_test_support.h"
#include "engine/formats/drawings/drawing_conversion.h"
#include "engine/formats/drawings/drawing_write.h"
#include "main/files/format/codec/gyp_header.h"
#include "platform/system/test_support.h"

#ifdef QV_HAVE_GEOS
#include <geos_c.h>
#endif

namespace {

// Runs small documents built in memory through the conversions to Gyw and Gyp and checks the
// slots, the header and what a read brings back. Slots are read as at(word, slot): the low byte of
// word 0 is the layer and the next byte the kind, and words 3 to 6 of a line are its two ends. The
// last slot is the end marker, so slot counts are one more than what was drawn. The clipping is
// held against a second method and, where built in, GEOS. Each test makes its own documents, so no
// order between tests matters.
std::unique_ptr<CTovwinDoc> DocWithBox(double w, double h)
{
    auto doc = engine_test::NewDoc();
    // One diagonal is enough, since its two ends give extents of w by h from the origin.
    doc->AddLine(0, 0, w, h, 0, 0);
    return doc;
}

TEST(DrawingScale, GywAndGypScalesForTheExtents)
{
    struct Case {
        double size;
        bool gyp;
        double rounded;
    };
    // With the middle of the drawing stored as zero, 1000000 at 4000 reaches 2000000000 either
    // side, inside the stored range of 2147400000, while a step of 5000 would need 2500000000. In
    // Gyp 0.05 gives 25000, which fits 16 bits, and 0.1 would give 50000, which does not.
    const Case cases[] = {
        {841, false, 100000}, {1000000, false, 4000}, {841, true, 20}, {1000000, true, 0.05},
    };
    for (const Case& c : cases) {
        // The height keeps the proportion 594 to 841, so the width is the larger side in each
        // case.
        auto doc = DocWithBox(c.size, c.size * 594 / 841);
        const double s = c.gyp ? GypScaleForExtents(*doc, 1, 0) : GywScaleForExtents(*doc, 1, 0);
        EXPECT_DOUBLE_EQ(s, c.rounded) << c.size << (c.gyp ? " gyp" : " gyw");
    }
    auto doc = DocWithBox(841, 594);
    CGywDoc gyw;
    ASSERT_EQ(RecordsToGyw(*doc, gyw, 0, 0, DefaultGywWriteSettings()), 1);
    // The header holds the inverse of the scale, drawing units per stored unit: 1 / 100000 here
    // and 1 / 20 = 0.05 for the Gyp below.
    EXPECT_DOUBLE_EQ(gyw.image.header[1], 0.00001);
    CGypDoc gyp;
    ASSERT_EQ(RecordsToGyp(*doc, gyp, 0, 0, 0, DefaultGypWriteSettings()), 1);
    EXPECT_FLOAT_EQ(static_cast<float>(gyp.DecodeHeader().scale), 0.05f);
}

TEST(DrawingScale, RoundingSteps)
{
    // Each result is the largest of 1, 2, 4 or 5 times a power of ten that is not above the input:
    // 3.9 falls to 2 and 37.9 to 20. Going up to the nearer step would make stored coordinates
    // larger than the range the scale was worked out for.
    const double cases[][2] = {{1.5, 1}, {3.9, 2}, {4.5, 4}, {9.99, 5}, {10, 10}, {0.0638, 0.05}, {37.9, 20}};
    for (const auto& c : cases) EXPECT_NEAR(RoundDrawingScale(c[0]), c[1], 1e-12) << c[0];
}

// The layer bytes of the slots written for one line on each layer given.
std::vector<int> WrittenLayers(const std::vector<int>& layers, bool gyp)
{
    auto doc = engine_test::NewDoc();
    for (int layer : layers) {
        // A new line takes its layer from the current attributes, so the layer has to be set
        // before AddLine.
        doc->m_CurAttr.layer = static_cast<uint16_t>(layer);
        doc->AddLine(0, 0, 10, 10, 0, 0);
    }
    std::vector<int> out;
    if (gyp) {
        CGypDoc g;
        RecordsToGyp(*doc, g, 0, 0, 0, DefaultGypWriteSettings());
        // The end marker is left out. Adding to i instead of subtracting from the unsigned slot
        // count keeps the loop from wrapping round when there are no slots.
        for (std::size_t i = 0; i + 1 < g.image.slots; ++i) out.push_back(g.image.at(0, i) & 0xFF);
    } else {
        CGywDoc g;
        RecordsToGyw(*doc, g, 0, 0, DefaultGywWriteSettings());
        for (std::size_t i = 0; i + 1 < g.image.slots; ++i) out.push_back(g.image.at(0, i) & 0xFF);
    }
    return out;
}

TEST(DrawingLayers, LayerZeroAndHighLayersMoveToFreeLayers)
{
    // Never to layer 200, the program's settings layer, while one below is free.
    EXPECT_EQ(WrittenLayers({0, 199, 200}, false), (std::vector<int>{198, 199, 200}));
    // Layer 0 takes the highest free layer below 200: 199 here, and 198 when 199 is in use.
    EXPECT_EQ(WrittenLayers({0, 5}, false), (std::vector<int>{199, 5}));
    EXPECT_EQ(WrittenLayers({0, 199, 5}, false), (std::vector<int>{198, 199, 5}));
    // A layer above 200 goes the other way, to the lowest free one. Layer 1 is taken, so 230
    // becomes 2.
    EXPECT_EQ(WrittenLayers({230, 1}, false), (std::vector<int>{2, 1}));
    // In a Gyp drawing layer 0 goes to 255 instead.
    EXPECT_EQ(WrittenLayers({0, 7}, true), (std::vector<int>{255, 7}));
    // The document's own layer flags are not changed by a save.
    auto doc = engine_test::NewDoc();
    doc->m_CurAttr.layer = 0;
    doc->AddLine(0, 0, 1, 1, 0, 0);
    // Read after the line is added, so that only the save lies between the two readings.
    const uint8_t before = doc->LayerEntry(200)[0];
    CGywDoc g;
    RecordsToGyw(*doc, g, 0, 0, DefaultGywWriteSettings());
    EXPECT_EQ(doc->LayerEntry(200)[0], before);
}

TEST(DrawingChords, ArcAcrossZeroAtEveryWholeDegree)
{
    // A radius beyond 2^32 stored units is written as chords; the arc from
    // 350 to 10 degrees passes the origin.
    const double R = 5e9;
    auto doc = engine_test::NewDoc();
    // The centre is at (-R, 0), so the arc is at the origin at 0 degrees. The radius does not fit
    // a stored word, yet the arc itself reaches only about 76 million in x and 868 million in y,
    // which do fit.
    doc->AddArc(-R, 0, R, 350, 10, 0, 0);
    CGywDoc g;
    g.image.header[1] = 1.0;
    ASSERT_EQ(RecordsToGyw(*doc, g, 0, 1, DefaultGywWriteSettings()), 1);
    // The checks go back through the decoded origin and scale, so they hold wherever the writer
    // places the drawing.
    const DrawingHeaderValues h = g.DecodeHeader();
    ASSERT_EQ(g.image.slots, 21u);  // 20 chords and the end marker
    const double kRad = 3.14159265358979323846 / 180;
    for (int k = 0; k < 20; ++k) {
        const std::size_t i = static_cast<std::size_t>(k);
        ASSERT_EQ((g.image.at(0, i) >> 8) & 0xFF, KIND_LINE);
        // The angles run on past 360 without being reduced, as sine and cosine repeat: chord 10
        // starts at 360 degrees, the origin.
        const double a0 = (350 + k) * kRad, a1 = (351 + k) * kRad;
        auto x = [&](int32_t u) { return (u - h.originX) * h.scale; };
        // Stored y runs against drawing y, hence the minus sign, as in SlotPlacement::v.
        auto y = [&](int32_t v) { return -(v - h.originY) * h.scale; };
        EXPECT_NEAR(x(g.image.at(3, i)), -R + R * std::cos(a0), 1.0) << k;
        EXPECT_NEAR(y(g.image.at(4, i)), R * std::sin(a0), 1.0) << k;
        EXPECT_NEAR(x(g.image.at(5, i)), -R + R * std::cos(a1), 1.0) << k;
        EXPECT_NEAR(y(g.image.at(6, i)), R * std::sin(a1), 1.0) << k;
    }
}

// Independent clip: the parametric (Liang-Barsky) form.
bool ReferenceClip(double& x1, double& y1, double& x2, double& y2, double xmin, double ymin, double xmax, double ymax)
{
    // The part of the segment still inside is t0 to t1, with 0 the first end and 1 the second.
    // Each edge can only narrow it.
    double t0 = 0, t1 = 1;
    const double dx = x2 - x1, dy = y2 - y1;
    // For each edge the point at t is inside when p * t <= q, in the order left, right, bottom,
    // top.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - xmin, xmax - x1, y1 - ymin, ymax - y1};
    for (int k = 0; k < 4; ++k) {
        // The segment runs parallel to this edge, so there is nothing to divide by: it is wholly
        // outside or the edge does not matter.
        if (p[k] == 0) {
            if (q[k] < 0) return false;
            continue;
        }
        const double t = q[k] / p[k];
        // A negative p means the segment enters across this edge, a positive one that it leaves.
        // From (-20, 0) to (20, 0) with x limits of -10 and 10, entering gives 0.25 and leaving
        // 0.75, so the ends become -10 and 10.
        if (p[k] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
    }
    // Equal values are a touch at one point and count as inside.
    if (t0 > t1) return false;
    // All four results are worked out before any is stored, because the second end is also
    // measured from the old x1 and y1.
    const double ax = x1 + t0 * dx, ay = y1 + t0 * dy, bx = x1 + t1 * dx, by = y1 + t1 * dy;
    x1 = ax;
    y1 = ay;
    x2 = bx;
    y2 = by;
    return true;
}

TEST(DrawingChords, ClipSegmentToRectAgreesWithAParametricClip)
{
    // The fixed seed makes every run test the same segments. The range of 30 around a rectangle of
    // 20 by 10 gives segments inside, crossing and missing it.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> d(-30, 30);
    for (int n = 0; n < 2000; ++n) {
        double a[4] = {d(rng), d(rng), d(rng), d(rng)};
        // Copied before the call, since both clips change the ends they are given.
        double b[4] = {a[0], a[1], a[2], a[3]};
        const int r = ClipSegmentToRect(a[0], a[1], a[2], a[3], -10, -5, 10, 5);
        const bool inside = ReferenceClip(b[0], b[1], b[2], b[3], -10, -5, 10, 5);
        if (!inside) {
            // On a miss only the return value is compared, not the ends.
            EXPECT_EQ(r, 0);
            continue;
        }
        ASSERT_NE(r, 0) << n;
        // Comparing end by end also checks that the clip keeps the direction of the segment.
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(a[k], b[k], 1e-9) << n;
    }
#ifdef QV_HAVE_GEOS
    // And with the polygon library's rectangle clip.
    GEOSContextHandle_t h = GEOS_init_r();
    for (int n = 0; n < 500; ++n) {
        double a[4] = {d(rng), d(rng), d(rng), d(rng)};
        const double from[4] = {a[0], a[1], a[2], a[3]};
        const int r = ClipSegmentToRect(a[0], a[1], a[2], a[3], -10, -5, 10, 5);
        GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h, 2, 2);
        GEOSCoordSeq_setXY_r(h, seq, 0, from[0], from[1]);
        GEOSCoordSeq_setXY_r(h, seq, 1, from[2], from[3]);
        // The line string takes over the coordinate sequence, so only the line is destroyed below.
        GEOSGeometry* line = GEOSGeom_createLineString_r(h, seq);
        GEOSGeometry* clipped = GEOSClipByRect_r(h, line, -10, -5, 10, 5);
        ASSERT_NE(clipped, nullptr);
        if (GEOSisEmpty_r(h, clipped)) {
            EXPECT_EQ(r, 0) << n;
        } else {
            ASSERT_NE(r, 0) << n;
            double length = 0;
            GEOSLength_r(h, clipped, &length);
            // Length and midpoint are compared instead of the ends, so the order in which GEOS
            // returns its points does not matter.
            EXPECT_NEAR(std::hypot(a[2] - a[0], a[3] - a[1]), length, 1e-9) << n;
            // Starts at a failing value, so that a distance call that sets nothing cannot pass the
            // check.
            double distance = 1;
            GEOSGeometry* mid = GEOSGeom_createPointFromXY_r(h, (a[0] + a[2]) / 2, (a[1] + a[3]) / 2);
            GEOSDistance_r(h, clipped, mid, &distance);
            EXPECT_LT(distance, 1e-9) << n;
            GEOSGeom_destroy_r(h, mid);
        }
        GEOSGeom_destroy_r(h, clipped);
        GEOSGeom_destroy_r(h, line);
    }
    GEOS_finish_r(h);
#endif
    // The result is 1 when the segment is left as it was and -1 when it was cut. Moved to x = -5
    // the first end is cut back to x = 0.
    double x1 = 1, y1 = 1, x2 = 2, y2 = 2;
    EXPECT_EQ(ClipSegmentToRect(x1, y1, x2, y2, 0, 0, 5, 5), 1);
    x1 = -5;
    EXPECT_EQ(ClipSegmentToRect(x1, y1, x2, y2, 0, 0, 5, 5), -1);
    EXPECT_DOUBLE_EQ(x1, 0);
}

// Leaves stale extreme values in the stack the next call will use.
__attribute__((noinline)) double SoilStack(double v)
{
    // Volatile keeps the writes from being dropped as having no use.
    volatile double junk[512];
    // The signs alternate, so that both a minimum and a maximum started from these values would
    // come out wrong.
    for (int i = 0; i < 512; ++i) junk[i] = (i & 1) ? v : -v;
    return junk[7];
}

TEST(DrawingWrite, ArcExtentsAreTheArcsOwnBox)
{
    // A quarter arc far from the origin: its box, whatever the stack held
    // before (the arc box was once widened from values never set).
    auto doc = engine_test::NewDoc();
    doc->AddArc(1000, 2000, 10, 0, 90, 0, 0);
    for (const double stale : {1e300, 0.0, -1e300}) {
        SoilStack(stale);
        double box[4] = {};
        ASSERT_TRUE(DrawingWriteExtents(*doc, 0, false, box));
        // The arc runs from (1010, 2000) to (1000, 2010). The box of the whole circle would begin
        // at 990 and 1990.
        EXPECT_NEAR(box[0], 1000, 1e-9);
        EXPECT_NEAR(box[1], 2000, 1e-9);
        EXPECT_NEAR(box[2], 1010, 1e-9);
        EXPECT_NEAR(box[3], 2010, 1e-9);
    }
}

TEST(DrawingWrite, PointsWriteNothingAndCirclesKeepTheirMark)
{
    auto doc = engine_test::NewDoc();
    doc->AddPoint(5, 5, 0, 0);
    const int c = doc->AddCircle(0, 0, 10, 0, 0);
    SetCellU8(doc->Records() + c, 113, 5);
    CGywDoc g;
    RecordsToGyw(*doc, g, 0, 0, DefaultGywWriteSettings());
    // The circle takes two slots and the end marker one, so the point has added none.
    ASSERT_EQ(g.image.slots, 3u);
    EXPECT_EQ((g.image.at(0, 0) >> 8) & 0xFF, KIND_ARC);
    EXPECT_EQ(g.image.at(6, 0), 260);
    EXPECT_EQ(g.image.at(6, 1), 360000000);
    EXPECT_EQ(g.image.at(0, 2) & 0xFFFF, SLOT_END);
}

TEST(DrawingWrite, GypArcWithEqualHundredthsBecomesChords)
{
    auto doc = engine_test::NewDoc();
    doc->AddArc(0, 0, 100, 10.004, 10.009, 0, 0);
    // The arc is less than 0.01 long; the diagonal gives the drawing an ordinary size and so an
    // ordinary scale.
    doc->AddLine(-100, -100, 100, 100, 0, 0);
    CGypDoc g;
    RecordsToGyp(*doc, g, 0, 0, 0, DefaultGypWriteSettings());
    // Had the arc been left out, the diagonal would be in slot 0 and the end marker in slot 1, and
    // the second kind check would fail.
    ASSERT_GE(g.image.slots, 2u);
    EXPECT_EQ((g.image.at(0, 0) >> 8) & 0xFF, KIND_LINE);
    EXPECT_EQ((g.image.at(0, 1) >> 8) & 0xFF, KIND_LINE);
}

}  // namespace

namespace {

// The partners a save looks up from its tables are those the document's
// searches find: the first text of an id, the first element that is not a
// text, inside packages and polylines alike.
TEST(DrawingWrite, DimensionPartnersAreThoseTheDocumentFinds)
{
    using engine_test::Cell;
    auto doc = engine_test::NewDoc();
    const auto withId = [](uint8_t type, int id, int count = 1) {
        Cgyz c = Cell(type, count);
        SetCellU16(&c, kCellDimId, static_cast<uint16_t>(id));
        return c;
    };
    Cgyz polyline = withId(kPrimPolyline, 0, 3);
    engine_test::Append(*doc, {
                                  withId(kPrimNumText, 4),                // 0: a text before its line
                                  withId(kPrimLine, 4),                   // 1
                                  engine_test::Package(kPackagePlain, 3), // 2
                                  withId(kPrimText, 5),                   // 3
                                  withId(kPrimArc, 5),                    // 4
                                  withId(kPrimText, 4),                   // 5: a second text of 4
                                  polyline,                               // 6
                                  withId(kPrimLine, 6),                   // 7: its segments
                                  withId(kPrimLine, 7),                   // 8
                                  withId(kPrimLine, 5),                   // 9: a second element of 5
                                  withId(kPrimNumText, 7),                // 10
                                  withId(kPrimText, 9),                   // 11: a text alone
                              });
    // The object keeps a reference to the document and walks it at the first question, so the
    // records have to be in place before the loop.
    const DimensionPartners partners(*doc);
    // The range also takes in ids no record was given, such as 1 and 8, where both sides have to
    // agree on finding nothing.
    for (int key = 0; key <= 10; ++key) {
        EXPECT_EQ(partners.Text(key), doc->FindDimText(key, 0)) << key;
        EXPECT_EQ(partners.Element(key), doc->FindDimElement(key, 0)) << key;
    }
    // Index 0 is a valid answer, which is why a missing partner is -1.
    EXPECT_EQ(partners.Text(4), 0);
    EXPECT_EQ(partners.Element(7), 8);
    EXPECT_EQ(partners.Element(9), -1);
    // The tables are made when first asked: the drawing outlives them.
    const auto empty = engine_test::NewDoc();
    const DimensionPartners none(*empty);
    EXPECT_EQ(none.Text(4), -1);
    EXPECT_EQ(none.Element(4), -1);
}

TEST(DrawingWrite, PackageLayerGoesToItsChildrenOnTheCopyOnly)
{
    auto doc = engine_test::NewDoc();
    Cgyz cells[2];
    // The count of 2 takes in the package head and the line made in the next cell.
    cells[0] = engine_test::Package(kPackagePlain, 2);
    PrimSetLayer(7, cells);
    doc->m_CurAttr.layer = 3;
    doc->MakeLine(cells + 1, 0, 0, 10, 10, 0, 0);
    doc->AppendRecords(2, cells);
    DrawingWriteSettings s = DefaultGywWriteSettings();
    s.writeLayer200 = 1;  // layers as they are
    CGywDoc g;
    RecordsToGyw(*doc, g, 0, 0, s);
    // The package head writes no slot of its own: one line and the end marker.
    ASSERT_EQ(g.image.slots, 2u);
    EXPECT_EQ(g.image.at(0, 0) & 0xFF, 7);
    // The record in the document still has its own layer 3, though the slot was written with the
    // package's 7.
    EXPECT_EQ(PrimGetLayer(doc->Records() + 1), 3);
}

TEST(DrawingWrite, HeaderComesBackThroughAGywFile)
{
    auto doc = engine_test::NewDoc();
    doc->AddLine(-50, -20, 300, 180, 0, 0);
    doc->m_strComment = "\x90\x7d\x96\xca title";  // CP932
    doc->m_dScale = 0.02;
    doc->SetLayerVisible(12, 0);
    doc->SetLayerLocked(13, 1, 0);
    SavedDrawingView& v = doc->m_DrawingFile.views[2];
    v.name = "3";
    v.x0 = 10;
    v.y0 = 20;
    v.x1 = 170;
    // The width of 160 over 1.6 is 100, which is 120 - 20, so the corners can be compared directly
    // after the read.
    v.y1 = 120;  // width / 1.6 high, as the file keeps views
    doc->m_DrawingFile.value45 = 250;
    CGywDoc g;
    ASSERT_EQ(RecordsToGyw(*doc, g, 0, 0, DefaultGywWriteSettings()), 1);
    const std::string bytes = g.Bytes();
    CGywDoc in;
    ASSERT_EQ(in.ReadBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 1) << in.lastError;
    auto back = engine_test::NewDoc();
    DrawingReadSettings rs = DefaultGywReadSettings();
    rs.plotScale = -1;
    GywToRecords(*back, in, rs);
    EXPECT_EQ(back->m_strComment, doc->m_strComment);
    EXPECT_DOUBLE_EQ(back->m_dScale, 0.02);
    EXPECT_EQ(back->IsLayerVisible(12), 0);
    // Layer 11 was never touched, so this shows that hiding 12 does not spread to its neighbour.
    EXPECT_EQ(back->IsLayerVisible(11), 1);
    EXPECT_EQ(back->IsLayerDimmed(13), 1);
    const SavedDrawingView& w = back->m_DrawingFile.views[2];
    EXPECT_EQ(w.name, "3");
    EXPECT_NEAR(w.x0, 10, 1e-3);
    EXPECT_NEAR(w.x1, 170, 1e-3);
    EXPECT_NEAR(w.y1, 120, 1e-3);
    EXPECT_NEAR(w.y0, 20, 1e-3);
    // A view that was never set must not come back with a name.
    EXPECT_TRUE(back->m_DrawingFile.views[0].name.empty());
    EXPECT_DOUBLE_EQ(back->m_DrawingFile.value45, 250);
    // The line in the same place.
    EXPECT_NEAR(CellF64(back->Records(), 16), -50, 1e-4);
    EXPECT_NEAR(CellF64(back->Records(), 40), 180, 1e-4);
}

// A Gyw file holds the program's 16 colours, a Gyp file 6: a colour the
// default colour map ("Color%d") sends to another comes back as that one,
// and the save says it wrote the nearest the file holds; a colour the file
// holds says nothing.
TEST(DrawingWrite, ASaveTellsOfColoursTheFileBringsBackAsOthers)
{
    struct Case {
        const char* file;
        // The colours that change come back here as the remainder by the number of colours: 46 is
        // 2 * 16 + 14, and 7 is 6 + 1.
        int color, back;
    } const cases[] = {{"a.gyw", 5, 5}, {"b.gyw", 46, 14}, {"c.gyp", 5, 5}, {"d.gyp", 7, 1}};
    platform::test::ScratchFolder dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.color));
        auto doc = engine_test::NewDoc();
        doc->m_CurAttr.layer = 5;
        doc->m_CurAttr.color = static_cast<uint16_t>(c.color);
        doc->AddLine(0, 0, 1000, 500, 0, 0);
        const std::string path = dir / c.file;
        ASSERT_EQ(doc->OnSaveDocument(path.c_str()), 1);
        // Only this one bit is looked at, so other notices of the save do not disturb the test.
        EXPECT_EQ(doc->m_nSaveNotice & kSaveNoticeMadeNearest, c.back != c.color ? kSaveNoticeMadeNearest : 0);
        auto back = engine_test::NewDoc();
        ASSERT_EQ(back->OnOpenDocument(path.c_str()), 1);
        EXPECT_EQ(CellU8(back->Records(), kCellColor), c.back);
    }
}

}  // namespace
