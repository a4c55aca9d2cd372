// Engine drawings written as jww and read back by the engine: each record
// kind comes back field by field as the written elements say, with the
// changes the format makes on purpose named in each case (JW-CAD has no
// polylines with outlines, no arrowhead records: a fill is a solid whose
// outline, when shown, is lines of its own; an arrowhead is its shapes).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/document/record_test_support.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/jww/jww_test_support.h"
#include "engine/records/layouts/record_layouts.h"

namespace jww_test {
namespace {

// What a record is, as far as the round trip must keep it: its type,
// whether it is filled, whether its outline is drawn and its points.
struct JwwRtShape {
    int type = 0;
    bool filled = false;
    bool outline = true;
    std::vector<double> points;
};

bool JwwRtOutlineOff(const Cgyz* rec)
{
    const int type = PrimType(rec);
    const int at = type == kPrimCircle || type == kPrimEllipse ? circle_record::kFillFlags : polyline_record::kFlags;
    return (CellU8(rec, at) & kPolyOutlineOff) != 0;
}

JwwRtShape JwwRtShapeOf(const Cgyz* rec)
{
    JwwRtShape s;
    s.type = PrimType(rec);
    int rgb = 0;
    s.filled = PrimGetFill(rec, &rgb) != 0;
    s.outline = !s.filled || !JwwRtOutlineOff(rec);
    auto add = [&](std::initializer_list<int> offsets) {
        for (int off : offsets) s.points.push_back(CellF64(rec, off));
    };
    switch (s.type) {
    case kPrimLine: add({line_record::kStartX, line_record::kStartY, line_record::kEndX, line_record::kEndY}); break;
    case kPrimCircle: add({circle_record::kCenterX, circle_record::kCenterY, circle_record::kRadius}); break;
    case kPrimArc:
        add({arc_record::kCenterX, arc_record::kCenterY, arc_record::kRadius, arc_record::kStartAngle,
             arc_record::kEndAngle});
        break;
    case kPrimEllipse:
        add({ellipse_record::kCenterX, ellipse_record::kCenterY, ellipse_record::kRadiusX, ellipse_record::kRadiusY,
             ellipse_record::kRotation});
        break;
    case kPrimPolyline:
        for (int k = 1; k < PrimCellCount(rec); ++k)
            s.points.insert(s.points.end(), {CellF64(rec + k, line_record::kStartX), CellF64(rec + k, line_record::kStartY)});
        break;
    default: break;
    }
    return s;
}

std::vector<JwwRtShape> JwwRtShapes(const Cgyz* cells, int count)
{
    std::vector<JwwRtShape> out;
    for (int i = 0; i < count && PrimType(cells + i) != kPrimEnd;) {
        const int n = std::max(1, static_cast<int>(PrimCellCount(cells + i)));
        if (PrimIsDrawable(cells + i)) out.push_back(JwwRtShapeOf(cells + i));
        i += n;
    }
    return out;
}

// The lines of a polyline's outline, as the export writes them.
void JwwRtOutlineLines(const Cgyz* poly, std::vector<JwwRtShape>& out)
{
    for (int k = 1; k < PrimCellCount(poly); ++k) out.push_back(JwwRtShapeOf(poly + k));
}

// A closed polyline of line children through the points.
std::vector<Cgyz> JwwRtPolyline(CTovwinDoc& doc, std::vector<std::pair<double, double>> pts, int fill, bool outlineOff)
{
    std::vector<double> xs, ys;
    for (const auto& [x, y] : pts) xs.push_back(x), ys.push_back(y);
    xs.push_back(pts[0].first), ys.push_back(pts[0].second);
    std::vector<Cgyz> cells(xs.size() + 2);
    const int n = doc.MakePolyline(cells.data(), static_cast<int>(xs.size()), xs.data(), ys.data(), 0, 1, 0, 0, 0);
    cells.resize(static_cast<std::size_t>(n));
    PrimSetFillColor(&cells[0], fill, 0);
    SetCellU8(&cells[0], polyline_record::kFlags,
              static_cast<std::uint8_t>(CellU8(&cells[0], polyline_record::kFlags) | 1 | (outlineOff ? kPolyOutlineOff : 0)));
    return cells;
}

struct JwwRtCase {
    const char* name;
    // Adds the records to the drawing; returns what must come back.
    std::function<std::vector<JwwRtShape>(CTovwinDoc&)> build;
};

void JwwRtExpectSame(const std::vector<JwwRtShape>& want, const std::vector<JwwRtShape>& got)
{
    ASSERT_EQ(want.size(), got.size());
    for (std::size_t k = 0; k < want.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(want[k].type, got[k].type);
        EXPECT_EQ(want[k].filled, got[k].filled);
        EXPECT_EQ(want[k].outline, got[k].outline);
        ASSERT_EQ(want[k].points.size(), got[k].points.size());
        for (std::size_t p = 0; p < want[k].points.size(); ++p) EXPECT_NEAR(want[k].points[p], got[k].points[p], 1e-6);
    }
}

TEST(JwwRoundTrip, EveryRecordKindComesBackAsItsElementsSay)
{
    std::vector<JwwRtCase> cases = {
        {"line", [](CTovwinDoc& d) {
             const int i = d.AddLine(10, 20, 300, 40, 0, 0);
             return JwwRtShapes(d.Records() + i, 1);
         }},
        {"arc", [](CTovwinDoc& d) {
             const int i = d.AddArc(50, 60, 25, 30, 200, 0, 0);
             return JwwRtShapes(d.Records() + i, 2);
         }},
        {"circle", [](CTovwinDoc& d) {
             const int i = d.AddCircle(50, 60, 25, 0, 0);
             return JwwRtShapes(d.Records() + i, 2);
         }},
        {"ellipse", [](CTovwinDoc& d) {
             const int i = d.AddEllipse(50, 60, 25, 10, 30, 0, 0);
             return JwwRtShapes(d.Records() + i, 2);
         }},
        // A filled circle without its outline is one circle solid.
        {"filled circle, outline off", [](CTovwinDoc& d) {
             const int i = d.AddCircle(50, 60, 25, 0, 0);
             Cgyz* c = d.Records() + i;
             PrimSetFillColor(c, 3, 0);
             SetCellU8(c, circle_record::kFillFlags, CellU8(c, circle_record::kFillFlags) | kPolyOutlineOff);
             return JwwRtShapes(c, 2);
         }},
        // With its outline: the solid, then the outline as a circle of its own.
        {"filled circle with outline", [](CTovwinDoc& d) {
             const int i = d.AddCircle(50, 60, 25, 0, 0);
             PrimSetFillColor(d.Records() + i, 3, 0);
             std::vector<JwwRtShape> want = JwwRtShapes(d.Records() + i, 2);
             want[0].outline = false;
             want.push_back(want[0]);
             want[1].filled = false, want[1].outline = true;
             return want;
         }},
        // A filled triangle and quadrangle are solids; a shown outline comes
        // back as lines beside the solid.
        {"filled triangle with outline", [](CTovwinDoc& d) {
             std::vector<Cgyz> p = JwwRtPolyline(d, {{0, 0}, {100, 0}, {50, 80}}, 5, false);
             engine_test::Append(d, p);
             std::vector<JwwRtShape> want = JwwRtShapes(p.data(), 1);
             want[0].outline = false;
             JwwRtOutlineLines(p.data(), want);
             return want;
         }},
        {"filled quadrangle, outline off", [](CTovwinDoc& d) {
             std::vector<Cgyz> p = JwwRtPolyline(d, {{0, 0}, {100, 0}, {100, 50}, {0, 50}}, 5, true);
             engine_test::Append(d, p);
             return JwwRtShapes(p.data(), 1);
         }},
    };
    // Every arrowhead style comes back as its shapes.
    for (int style = 1; style <= 15; ++style) {
        cases.push_back({"arrowhead", [style](CTovwinDoc& d) {
                             Cgyz a[2] = {};
                             d.ApplyCurrentAttribute(a);
                             const int n = d.MakeArrowhead(a, 10, 10, 1, 0.5, 2, 6, style, 1, 0);
                             d.AppendRecords(n, a);
                             Cgyz shapes[8] = {};
                             const int k = d.ExpandArrowhead(a, shapes);
                             std::vector<JwwRtShape> want;
                             for (int i = 0; i < k;) {
                                 const Cgyz* s = shapes + i;
                                 const int cells = std::max(1, static_cast<int>(PrimCellCount(s)));
                                 JwwRtShape shape = JwwRtShapeOf(s);
                                 if (shape.type == kPrimPolyline && !shape.filled) {
                                     JwwRtOutlineLines(s, want);  // an open shape: its lines
                                 } else if (shape.type == kPrimPolyline) {
                                     const bool outline = shape.outline;
                                     shape.outline = false;
                                     want.push_back(shape);
                                     if (outline) JwwRtOutlineLines(s, want);
                                 } else if (shape.filled && shape.outline) {
                                     // A filled circle: its solid and its outline.
                                     shape.outline = false;
                                     want.push_back(shape);
                                     shape.filled = false, shape.outline = true;
                                     want.push_back(shape);
                                 } else {
                                     want.push_back(shape);
                                 }
                                 i += cells;
                             }
                             return want;
                         }});
    }
    for (double scale : {1.0, 0.02}) {
        int style = 0;
        for (const JwwRtCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (std::string(c.name) == "arrowhead" ? " " + std::to_string(++style) : "") +
                         " at 1:" + std::to_string(static_cast<int>(1 / scale)));
            auto doc = engine_test::NewDoc();
            doc->m_dScale = scale;
            // The paper's lower left corner at the origin, where the import
            // puts it (a jww file holds points about the paper's centre).
            doc->m_dPaperLeft = 0;
            doc->m_dPaperTop = doc->m_dPaperHeight / scale;
            const std::vector<JwwRtShape> want = c.build(*doc);
            CJwwDoc writer;
            writer.m_pDoc = doc.get();
            std::string bytes;
            ASSERT_EQ(writer.ExportJwwBytes(bytes), 1);
            auto back = engine_test::NewDoc();
            CJwwDoc reader;
            reader.m_pDoc = back.get();
            ASSERT_EQ(reader.ReadJwwImage(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 1);
            EXPECT_DOUBLE_EQ(back->m_dScale, scale);
            JwwRtExpectSame(want, JwwRtShapes(back->Records(), back->m_nUsedCells));
        }
    }
}

// A jww file holds its points about the paper's centre and no origin: the
// import lays the paper's lower left corner at the origin, so a drawing
// whose paper lay elsewhere comes back moved with its paper, each record
// in its place on the paper.
TEST(JwwRoundTrip, ADrawingComesBackInItsPlaceOnThePaper)
{
    auto doc = engine_test::NewDoc();
    doc->m_dScale = 0.01;
    doc->m_dPaperLeft = -28000;
    const double bottom = -19450;
    doc->m_dPaperTop = bottom + doc->m_dPaperHeight / doc->m_dScale;
    doc->AddLine(1000, 2000, 3000, 2500, 0, 0);
    CJwwDoc writer;
    writer.m_pDoc = doc.get();
    std::string bytes;
    ASSERT_EQ(writer.ExportJwwBytes(bytes), 1);
    auto back = engine_test::NewDoc();
    CJwwDoc reader;
    reader.m_pDoc = back.get();
    ASSERT_EQ(reader.ReadJwwImage(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 1);
    EXPECT_EQ(back->m_dPaperLeft, 0.0);
    EXPECT_NEAR(back->m_dPaperTop, back->m_dPaperHeight / 0.01, 1e-9);
    const std::vector<JwwRtShape> got = JwwRtShapes(back->Records(), back->m_nUsedCells);
    ASSERT_EQ(got.size(), 1u);
    const std::vector<double> moved = {1000 + 28000, 2000 + 19450, 3000 + 28000, 2500 + 19450};
    ASSERT_EQ(got[0].points.size(), moved.size());
    for (std::size_t k = 0; k < moved.size(); ++k) EXPECT_NEAR(got[0].points[k], moved[k], 1e-6);
}

}  // namespace
}  // namespace jww_test
