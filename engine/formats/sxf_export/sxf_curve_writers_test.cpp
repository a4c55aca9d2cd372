// Curves and texts go out as the SXF features a reader expects: each
// drawing is exported and its file read back through the SXF file layer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/api/app/engine_app.h"
#include "engine/formats/sxf_export/sxf_export_test_support.h"
#include "engine/records/layouts/record_layouts.h"
#include "engine/records/style_tables.h"

namespace sxf_export_test {
namespace {

// Handed to Export by every test here, so all of them run with the same symbol conversion setting.
auto SxfCwSheet = [](CStepDoc& s) { s.m_nSymbolConv = 0; };

TEST(SxfCurveWriters, PointMarkersTakeTheirCodesAndDefaults)
{
    ScopedEngineSettings settings;
    // WritePointMarker falls back to this global setting for kind 0. Any other value would turn
    // the first point into a third marker.
    engineSettings.m_nDefaultMarkType = 0;
    Folder folder;
    auto doc = Drawing();
    doc->AddPoint(1, 1, 0, 0);   // kind 0 with current kind 0: nothing
    // Kind 12 is outside the marker table and must come out as code 1. Its zero scale must become
    // 1 and its rotation of 360 must fold to 0.
    const int k12 = doc->AddPoint(2, 2, 0, 12);
    SetCellF64(doc->Records() + k12, 56, 0.0);
    SetCellF64(doc->Records() + k12, 40, 360.0);
    // Kind 3 is inside the table and gives code 7. Offset 40 holds the rotation, where -90 must
    // fold to 270, and offset 56 the scale, which is positive and stays as stored.
    const int k3 = doc->AddPoint(3, 3, 0, 3);
    SetCellF64(doc->Records() + k3, 40, -90.0);
    SetCellF64(doc->Records() + k3, 56, 2.5);
    const ExportRun run = Export(*doc, folder, "p.sfc", SxfCwSheet);
    ASSERT_EQ(run.result, 1);
    const auto points = run.written.All<SxfPointMarker>("POINT_MARKER");
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0]->marker_code, 1);
    EXPECT_DOUBLE_EQ(points[0]->scale, 1.0);
    EXPECT_DOUBLE_EQ(points[0]->rotate_angle, 0.0);
    EXPECT_EQ(points[1]->marker_code, 7);
    EXPECT_NEAR(points[1]->rotate_angle, 270.0, 1e-9);
    EXPECT_DOUBLE_EQ(points[1]->scale, 2.5);
    // A point left out for want of a kind is not reported, unlike a text that is too long.
    EXPECT_EQ(run.reportCount, 0);
}

TEST(SxfCurveWriters, LinesArcsAndCirclesKeepTheirShape)
{
    Folder folder;
    auto doc = Drawing();
    doc->AddLine(0, 0, 5e-6, 0, 0, 0);  // too short
    doc->AddLine(10, 20, 30, 40, 0, 0);
    doc->AddArc(50, 50, 10, 0, 360, 0, 0);  // a whole turn: a circle
    // The flag is added to the existing byte so that the other bits survive. This arc of 30 to 120
    // must come back with its ends exchanged.
    const int turned = doc->AddArc(80, 50, 5, 30, 120, 0, 0);
    SetCellU8(doc->Records() + turned, kCellFlag, CellU8(doc->Records() + turned, kCellFlag) | kFlagReversed);
    // The ends 90 and 450 fold to the same angle, so a check on folded angles alone would drop
    // this record instead of writing an ellipse.
    doc->AddEllipticArc(0, 80, 6, 3, 10, 90, 450, 0, 0);  // a whole turn: an ellipse
    const ExportRun run = Export(*doc, folder, "c.sfc", SxfCwSheet);
    ASSERT_EQ(run.result, 1);
    const auto lines = run.written.All<SxfLine>("LINE");
    // One line of the two is left: the other is 5e-6 long, below the length tolerance.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_DOUBLE_EQ(lines[0]->start_x, 10);
    EXPECT_DOUBLE_EQ(lines[0]->end_y, 40);
    const auto circles = run.written.All<SxfCircle>("CIRCLE");
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_DOUBLE_EQ(circles[0]->radius, 10);
    const auto arcs = run.written.All<SxfArc>("ARC");
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_EQ(arcs[0]->direction, 1);
    EXPECT_NEAR(arcs[0]->start_angle, 120, 1e-9);
    EXPECT_NEAR(arcs[0]->end_angle, 30, 1e-9);
    const auto ellipses = run.written.All<SxfEllipse>("ELLIPSE");
    ASSERT_EQ(ellipses.size(), 1u);
    EXPECT_NEAR(ellipses[0]->rotation_angle, 10, 1e-9);
    // The whole turn must replace the elliptic arc, not be written beside it.
    EXPECT_EQ(run.written.Count("ELLIPSE_ARC"), 0);
}

TEST(SxfCurveWriters, AFilledCircleIsAFillOverItsCompositeCurve)
{
    Folder folder;
    auto doc = Drawing();
    const int c = doc->AddCircle(10, 10, 4, 0, 0);
    PrimSetFillColor(doc->Records() + c, 3, 0);
    // The radius is tested before the fill colour, so this circle must give no fill; the single
    // fill found below belongs to the first one.
    const int tiny = doc->AddCircle(40, 40, 1e-6, 0, 0);
    PrimSetFillColor(doc->Records() + tiny, 3, 0);
    const ExportRun run = Export(*doc, folder, "f.sfc", SxfCwSheet);
    ASSERT_EQ(run.result, 1);
    EXPECT_EQ(run.written.Count("CIRCLE"), 0);
    const auto fills = run.written.All<SxfFillColour>("FILL_AREA_STYLE_COLOUR");
    ASSERT_EQ(fills.size(), 1u);
    // One composite curve of two half arcs, named by the fill.
    int curveArcs = 0, curve = 0;
    // The arcs of the composite curve carry assembly type 3 and the curve's number. The comparison
    // adds 1 for each ARC among them, and the number is kept to be matched with the fill's out_id.
    for (const Item& i : run.written.items)
        if (i.assemblyType == 3) {
            curve = i.assemblyNumber;
            curveArcs += i.kind == "ARC";
        }
    EXPECT_EQ(curveArcs, 2);
    EXPECT_EQ(fills[0]->out_id, curve);
    EXPECT_EQ(fills[0]->number, 0);
    // The circle keeps its fill.
    EXPECT_EQ(PrimGetFillColor(doc->Records() + c), 3);
}

// The composite curve of a filled circle or ellipse is hidden when the
// record's outline is off (its fill flags); a base height whose bytes
// happen to hold that bit changes nothing.
TEST(SxfCurveWriters, AFilledCurveWithoutOutlineGivesAHiddenCompositeCurve)
{
    struct Case {
        bool ellipse;
        bool outlineOff;
        double z;  // 0.3: the bit of the outline-off flag set in the height's fourth byte
        int display;
    };
    // Each shape is run twice, with height and flag set against each other: outline off goes with
    // a height of 0, outline on with 0.3. A writer that took the flag from the height's bytes
    // would get all four cases wrong.
    const Case cases[] = {
        {false, true, 0.0, 0}, {false, false, 0.3, 1}, {true, true, 0.0, 0}, {true, false, 0.3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ellipse ? "ellipse" : "circle") + (c.outlineOff ? " without outline" : " with outline"));
        Folder folder;
        auto doc = Drawing();
        const int i = c.ellipse ? doc->AddEllipse(10, 10, 6, 3, 0, 0, 0) : doc->AddCircle(10, 10, 4, 0, 0);
        ASSERT_GE(i, 0);
        Cgyz* rec = doc->Records() + i;
        // The offsets used below depend on the shape, so the record's type is confirmed before its
        // bytes are changed.
        ASSERT_EQ(PrimType(rec), c.ellipse ? kPrimEllipse : kPrimCircle);
        PrimSetFillColor(rec, 3, 0);
        SetCellF64(rec, c.ellipse ? ellipse_record::kZ : circle_record::kZ, c.z);
        const int flags = c.ellipse ? ellipse_record::kFillFlags : circle_record::kFillFlags;
        // The bit is added to the fill flags, after the fill colour has been set, and leaves the
        // other flags as they were.
        if (c.outlineOff) SetCellU8(rec, flags, static_cast<uint8_t>(CellU8(rec, flags) | kPolyOutlineOff));
        const ExportRun run = Export(*doc, folder, "h.sfc", SxfCwSheet);
        ASSERT_EQ(run.result, 1) << run.error;
        int curves = 0;
        for (const Item& item : run.written.items)
            if (item.assemblyType == 3) {
                ++curves;
                EXPECT_EQ(item.curveFlag, c.display);
            }
        // This counts the items inside the composite curve, two halves for a circle and for an
        // ellipse alike, and not the curves themselves.
        EXPECT_EQ(curves, 2);
    }
}

TEST(SxfCurveWriters, PolylinesMergeNearVerticesAndSplinesPairTheirCells)
{
    Folder folder;
    auto doc = Drawing();
    // The second and third vertices differ by 5e-6 on both axes, below the tolerance, so four
    // vertices must come out as three.
    const double xs[4] = {0, 10, 10 + 5e-6, 20}, ys[4] = {0, 0, 5e-6, 10};
    doc->AddPolyline(4, xs, ys, 0, 0, 0, 0, 0);
    const double sx[6] = {0, 1, 2, 3, 4, 5}, sy[6] = {0, 1, 0, 1, 0, 1};
    const int spline = doc->AddPolyline(6, sx, sy, 0, 0, 0, 0, 0);
    // Byte 16 is the polyline's kind; 4 sends the record to WriteSpline with its points as control
    // points.
    SetCellU8(doc->Records() + spline, 16, 4);
    const int generated = doc->AddPolyline(4, xs, ys, 0, 0, 0, 0, 0);
    // A record of kind 1 must add neither a polyline nor a spline, which is why both counts below
    // stay at one.
    SetCellU8(doc->Records() + generated, 16, 1);
    const ExportRun run = Export(*doc, folder, "l.sfc", SxfCwSheet);
    ASSERT_EQ(run.result, 1);
    const auto polys = run.written.All<SxfPolyline>("POLYLINE");
    ASSERT_EQ(polys.size(), 1u);
    EXPECT_EQ(polys[0]->number, 3);
    const auto splines = run.written.All<SxfSpline>("SPLINE");
    ASSERT_EQ(splines.size(), 1u);
    // Six points make five segments, hence two pairs: one start plus three points per pair gives
    // 7.
    EXPECT_EQ(splines[0]->number, 7);
    EXPECT_EQ(splines[0]->open_close, 1);
}

TEST(SxfCurveWriters, TextsUpTo256BytesAreWrittenWithTheirBasePointAndSlant)
{
    Folder folder;
    auto doc = Drawing();
    // The two lengths stand on either side of the limit: 256 bytes are written whole, 257 are
    // refused.
    AddText(*doc, std::string(256, 'a'), 0, 0);
    AddText(*doc, std::string(257, 'b'), 0, 10);
    const int v = AddText(*doc, "V", 5, 5);
    // A vertical text with alignment 0, angle 300, font type 0 and slant 100. It should give base
    // point 7, direction 2, an angle of 300 - 270 = 30 and a slant held at 85.
    SetCellU8(doc->Records() + v, 77, 1);
    SetCellU16(doc->Records() + v, 82, 0);
    SetCellF64(doc->Records() + v, 144, 300.0);
    SetCellU8(doc->Records() + v, 72, 0);
    SetCellF64(doc->Records() + v, 152, 100.0);
    const int it = AddText(*doc, "I", 8, 8);
    // An italic text of another font type with no slant stored, which must take the default of 15
    // degrees.
    SetCellU8(doc->Records() + it, 72, 1);
    SetCellU8(doc->Records() + it, 138, 1);
    SetCellF64(doc->Records() + it, 152, 0.0);
    const ExportRun run = Export(*doc, folder, "t.sfc", SxfCwSheet, 1);
    ASSERT_EQ(run.result, 1);
    const auto texts = run.written.All<SxfText>("TEXT");
    // The refused text leaves no gap, so index 1 is the vertical text and index 2 the italic one.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(SxfNameView(texts[0]->str).size(), 256u);
    EXPECT_EQ(texts[1]->b_pnt, 7);
    EXPECT_EQ(texts[1]->direct, 2);
    EXPECT_NEAR(texts[1]->angle, 30.0, 1e-9);
    EXPECT_DOUBLE_EQ(texts[1]->slant, 85.0);
    EXPECT_DOUBLE_EQ(texts[2]->slant, 15.0);
    // The text of 257 bytes is counted as left out.
    EXPECT_EQ(run.reportCount, 1);
}

// A stroke-font text that keeps the shape font a DWG drawing gave it
// ("romans.shx") is drawn in the engine's vector font, and that is the
// font its SXF text names, as for any stroke-font text.
TEST(SxfCurveWriters, StrokeFontTextsNameTheVectorFontWhateverTheirFace)
{
    Folder folder;
    auto doc = Drawing();
    AddText(*doc, "plain", 0, 0);
    const int kept = AddText(*doc, "romans", 0, 10);
    // Writes the face name straight into the record's 32 bytes at offset 160; the first text keeps
    // the face AddText gave it.
    SetFixedText(CellBytes(doc->Records() + kept) + 160, 32, "romans.shx");
    const ExportRun run = Export(*doc, folder, "t.sfc", SxfCwSheet);
    ASSERT_EQ(run.result, 1);
    const auto texts = run.written.All<SxfText>("TEXT");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->font, texts[1]->font);
    // Equal numbers alone could hide an extra font entry, so the font table is also checked to
    // hold exactly one.
    EXPECT_EQ(run.written.tableEntries[kSxfTextFont], 1);
}

}  // namespace
}  // namespace sxf_export_test
