// Engine drawings written as jww and read back by the engine: each record
// kind comes back field by field as the written elements say, with the
// changes the format makes on purpose named in each case (JW-CAD has no
// polylines with outlines, no arrowhead records, no hatches, no turned
// pictures: a fill is a solid whose outline, when shown, is lines of its
// own; an arrowhead is its shapes; a dimension is its line and text, the
// rest of what it shows loose; a hatched polygon is left out, a gradient's
// outline kept as lines; a picture comes back unturned).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/document/dimensions/dimension_builder.h"
#include "engine/document/record_test_support.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/jww/jww_test_support.h"
#include "engine/geometry/records/text_outlines.h"
#include "engine/records/layouts/record_layouts.h"
#include "engine/records/reference_paths.h"
#include "engine/records/text_record_strings.h"
#include "engine/support/codecs/dib_bitmap.h"
#include "platform/files/win_paths.h"
#include "platform/gfx/image_dc.h"
#include "platform/text/cp932.h"
#include "engine/records/style_tables.h"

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

// The corners of a one-line text as the engine lays it out: a character
// of two bytes takes the text's width, one of one byte half of it where
// the record says so (flag 0x10), each with its spacing but the last.
std::vector<double> JwwRtTextCorners(const Cgyz* rec)
{
    std::string shown;
    GetTextRecordDisplayString(rec, shown, nullptr);
    const double h = CellF64(rec, text_record::kHeight), own = CellF64(rec, text_record::kWidth);
    const double w = own != 0 ? own : h, sp = CellF64(rec, text_record::kSpacing);
    const bool half = own != 0 && (CellU8(rec, text_record::kTextFlag) & 0x10);
    double L = 0, last = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const bool two = platform::cp932_is_lead(static_cast<unsigned char>(shown[i])) && i + 1 < shown.size();
        last = two || !half ? sp : sp / 2;
        L += (two || !half ? w : w / 2) + last;
        if (two) ++i;
    }
    L -= last;
    const int code = CellU16(rec, text_record::kGenten);
    const double C = code % 4 == 1 ? L / 2 : code % 4 == 2 ? L : 0, A = code / 4 == 1 ? h / 2 : code / 4 == 2 ? h : 0;
    const double a = CellF64(rec, text_record::kAngle) * 3.14159265358979323846 / 180, c = std::cos(a), sn = std::sin(a);
    const double x = CellF64(rec, text_record::kBaseX), y = CellF64(rec, text_record::kBaseY);
    const double x0 = x - C * c + A * sn, y0 = y - A * c - C * sn;
    return {x0, y0, x0 + L * c - h * sn, y0 + L * sn + h * c};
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
    case kPrimText:
    case kPrimNumText:
        // Where it is drawn: the lower left and upper right corners of its
        // run (a jww text has no alignment of its own: it comes back
        // aligned there).
        s.points = JwwRtTextCorners(rec);
        break;
    case kPrimImage:
        // The size drawn, and the factors it stands in to the picture's own.
        add({image_record::kBaseX, image_record::kBaseY, image_record::kWidth, image_record::kHeight,
             image_record::kScaleX, image_record::kScaleY, image_record::kRotation});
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

// What an arrowhead comes back as: its shapes, a filled one as a solid and
// its outline as lines or a circle of their own.
void JwwRtArrowheadShapes(CTovwinDoc& d, Cgyz* arrowhead, std::vector<JwwRtShape>& want)
{
    Cgyz shapes[8] = {};
    const int k = d.ExpandArrowhead(arrowhead, shapes);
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
}

// A square 0..10 as an extended polygon linked to a hatch of the kind
// (kind 0 a family of horizontal lines, 1 pattern tiles, 2 a gradient: the
// kind is all the export reads); the polygon's cells.
std::vector<Cgyz> JwwRtHatchedSquare(CTovwinDoc& doc, int kind)
{
    std::vector<Cgyz> poly = JwwRtPolyline(doc, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 0, false);
    Cgyz head = engine_test::Cell(kPrimExtPoly, static_cast<int>(poly.size()) + 1);
    SetCellU16(&head, extpoly_record::kHatchNo, 7);
    SetCellU16(&head, extpoly_record::kKey, 1);
    poly.insert(poly.begin(), head);
    doc.ApplyCurrentAttribute(&poly[0]);
    engine_test::Append(doc, poly);
    std::vector<Cgyz> hatch = {engine_test::Cell(kPrimHatch, 2), engine_test::Cell(75)};
    SetCellF64(&hatch[1], 24, 0.5);
    SetCellF64(&hatch[1], 32, 1.0);
    SetCellU8(&hatch[0], hatch_record::kFillKind, static_cast<std::uint8_t>(kind));
    SetCellU16(&hatch[0], 18, 7);
    engine_test::Append(doc, hatch);
    return poly;
}

// A picture of a small bitmap (written once into the temporary folder) at
// (x, y), its natural size times the factors, turned by the angle; its
// index.
int JwwRtAddImage(CTovwinDoc& doc, double x, double y, double widthFactor, double heightFactor, double angle)
{
    static const std::string bitmap = [] {
        const std::string path = ::testing::TempDir() + "jww_round_trip_picture.bmp";
        platform::ImageDC dc(1, 1);
        CDIBitmap b;
        b.CreateBlank(&dc, 20, 10, 24, 0, 0, 0, 0, 0);
        b.WriteFile(path);
        return path;
    }();
    const std::string stored = platform::to_stored_path(bitmap);
    return doc.AddImage(nullptr, stored.c_str(), 0, 0, 0, 0, x, y, 0.0, widthFactor, heightFactor, angle, 0.f, 0.f,
                        0.f, 0.f);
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
        for (std::size_t p = 0; p < want[k].points.size(); ++p)
            EXPECT_NEAR(want[k].points[p], got[k].points[p], 1e-6 * std::max(1.0, std::fabs(want[k].points[p])));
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
        // A dimension goes out as the package the drawing shows (a jww
        // dimension is a line and a text): its extension lines and its
        // arrowheads' shapes in order, the points inside the package left
        // out, and after them the dimension line paired with its text.
        {"dimension", [](CTovwinDoc& d) {
             DimensionBuilderValues v;
             v.kind = 2;
             v.x1 = 0, v.y1 = 20, v.x2 = 100, v.y2 = 20;
             v.ex1 = 0, v.ey1 = 30, v.ex2 = 100, v.ey2 = 30;
             v.arrowSizes[0] = v.arrowSizes[2] = 2.5, v.arrowSizes[1] = v.arrowSizes[3] = 7.5;
             v.value = 100;
             EXPECT_GE(d.AddDimension(v, 1), 0);
             // Its text 2.5 high, in the record and in the package.
             for (int i = 0; i < d.m_nUsedCells; ++i)
                 if (PrimType(d.Records() + i) == kPrimNumText) {
                     SetCellF64(d.Records() + i, text_record::kHeight, 2.5);
                     SetCellF64(d.Records() + i, text_record::kWidth, 2.5);
                 }
             std::vector<JwwRtShape> want, paired;
             for (int i = 0; i < d.m_nUsedCells; i += std::max(1, static_cast<int>(PrimCellCount(d.Records() + i)))) {
                 if (PrimType(d.Records() + i) != kPrimPackage) continue;
                 for (int k = i + 1; k < i + PrimCellCount(d.Records() + i);) {
                     Cgyz* c = d.Records() + k;
                     const int type = PrimType(c);
                     if (type == kPrimArrowhead) JwwRtArrowheadShapes(d, c, want);
                     else if (type == kPrimLine || type == kPrimNumText)
                         (CellU16(c, kCellDimId) != 0 ? paired : want).push_back(JwwRtShapeOf(c));
                     k += std::max(1, static_cast<int>(PrimCellCount(c)));
                 }
             }
             EXPECT_EQ(paired.size(), 2u);
             want.insert(want.end(), paired.begin(), paired.end());
             return want;
         }},
        // An extended polygon of a gradient (hatch kind 2) comes back as its
        // outline's lines; the hatch record itself has no jww element.
        {"gradient hatch", [](CTovwinDoc& d) {
             std::vector<Cgyz> p = JwwRtHatchedSquare(d, 2);
             std::vector<JwwRtShape> want;
             JwwRtOutlineLines(p.data() + 1, want);
             return want;
         }},
        // A polygon of any other hatch kind (line families, pattern tiles)
        // is left out with its hatch.
        {"line hatch", [](CTovwinDoc& d) {
             JwwRtHatchedSquare(d, 0);
             return std::vector<JwwRtShape>();
         }},
        {"pattern hatch", [](CTovwinDoc& d) {
             JwwRtHatchedSquare(d, 1);
             return std::vector<JwwRtShape>();
         }},
        // A picture is named by a text of its own and comes back in its
        // place and at the size drawn (its natural size times its factors);
        // its rotation is not written, so it comes back unturned.
        {"image", [](CTovwinDoc& d) {
             const int i = JwwRtAddImage(d, 40, 60, 1, 1, 0);
             EXPECT_GE(i, 0);
             return JwwRtShapes(d.Records() + i, 1);
         }},
        {"image enlarged and turned", [](CTovwinDoc& d) {
             const int i = JwwRtAddImage(d, 40, 60, 3, 2, 30);
             EXPECT_GE(i, 0);
             std::vector<JwwRtShape> want = JwwRtShapes(d.Records() + i, 1);
             want[0].points.back() = 0;
             return want;
         }},
    };
    // Every arrowhead style comes back as its shapes.
    for (int style = 1; style <= 15; ++style) {
        cases.push_back({"arrowhead", [style](CTovwinDoc& d) {
                             Cgyz a[2] = {};
                             d.ApplyCurrentAttribute(a);
                             const int n = d.MakeArrowhead(a, 10, 10, 1, 0.5, 2, 6, style, 1, 0);
                             d.AppendRecords(n, a);
                             std::vector<JwwRtShape> want;
                             JwwRtArrowheadShapes(d, a, want);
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
            // As the save does: complex records but dimensions exploded.
            ASSERT_EQ(doc->ExplodeComplexRecords(8, 0x1E001), 1);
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

// A jww file counts its points from the sheet's centre, its origin and the
// drawing's: a drawing whose paper lies far from the origin comes back
// where it was, twice, with its texts as wide (one-byte characters are half
// a jww text's width), its picture at its size and its layer 0 as layer 0.
TEST(JwwRoundTrip, ADrawingComesBackWhereItWasTwice)
{
    auto doc = engine_test::NewDoc();
    doc->m_dScale = 0.01;
    doc->m_dPaperLeft = -28000;
    doc->m_dPaperTop = -19450 + doc->m_dPaperHeight / doc->m_dScale;
    doc->m_CurAttr.layer = 0;
    doc->AddLine(1000, 2000, 3000, 2500, 0, 0);
    const int text = doc->AddText("Wide", 1200, 2100, 0, 0, 0, 0, 0);
    SetCellU8(doc->Records() + text, text_record::kScaleFlag, 0);
    SetCellF64(doc->Records() + text, text_record::kHeight, 350);
    SetCellF64(doc->Records() + text, text_record::kWidth, 350);
    SetCellF64(doc->Records() + text, text_record::kSpacing, 20);
    SetCellU8(doc->Records() + text, text_record::kTextFlag, 0);
    ASSERT_GE(JwwRtAddImage(*doc, -500, 700, 2.0, 3.0, 0), 0);
    const std::vector<JwwRtShape> want = JwwRtShapes(doc->Records(), doc->m_nUsedCells);
    ASSERT_EQ(want.size(), 3u);
    std::unique_ptr<CTovwinDoc> from = std::move(doc);
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        CJwwDoc writer;
        writer.m_pDoc = from.get();
        std::string bytes;
        ASSERT_EQ(writer.ExportJwwBytes(bytes), 1);
        EXPECT_FALSE(writer.m_bMadeNearest);
        auto back = engine_test::NewDoc();
        CJwwDoc reader;
        reader.m_pDoc = back.get();
        ASSERT_EQ(reader.ReadJwwImage(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 1);
        // The paper lies about the origin.
        EXPECT_NEAR(back->m_dPaperLeft, -back->m_dPaperWidth / 0.01 / 2, 1e-6);
        JwwRtExpectSame(want, JwwRtShapes(back->Records(), back->m_nUsedCells));
        for (int i = 0; i < back->m_nUsedCells && PrimType(back->Records() + i) != kPrimEnd;
             i += PrimCellCount(back->Records() + i))
            EXPECT_EQ(PrimGetLayer(back->Records() + i), 0) << i;
        from = std::move(back);
    }
}

// A text keeps the font it came in: a stroke-font text that keeps the
// shape font of a DWG drawing (with its big font) or a font the system
// lacked names it in the file and comes back as a stroke-font text with
// that face and its sizes, a dimension's text too; a stroke-font text of
// the engine's own is written in JW-CAD's default font.
TEST(JwwRoundTrip, TextsKeepTheFontsTheyCameIn)
{
    auto doc = engine_test::NewDoc();
    doc->m_dScale = 0.01;
    auto text = [&](const char* s, double y, const char* face) {
        const int at = doc->AddText(s, 1000, y, 0, 0, 0, 0, 0);
        Cgyz* t = doc->Records() + at;
        SetCellU8(t, text_record::kFontType, 0);
        SetCellU8(t, text_record::kScaleFlag, 0);
        SetCellF64(t, text_record::kHeight, 335);
        SetCellF64(t, text_record::kWidth, 250);
        SetFixedText(CellBytes(t) + text_record::kFontName, 32, face);
        return at;
    };
    text("romans", 1000, "romans.shx");
    text("big", 2000, "txt,extfont2.shx");
    text("own", 3000, "");
    text("other", 4000, "NoSuchFaceHere");
    // A dimension: its line and its value share a number.
    const int line = doc->AddLine(0, 5000, 1000, 5000, 0, 0);
    SetCellU16(doc->Records() + line, kCellDimId, 1);
    const int value = text("1000", 5100, "txt");
    SetCellU8(doc->Records() + value, kCellType, kPrimNumText);
    SetCellU16(doc->Records() + value, kCellDimId, 1);

    CJwwDoc writer;
    writer.m_pDoc = doc.get();
    std::string bytes;
    ASSERT_EQ(writer.ExportJwwBytes(bytes), 1);
    CJwwDoc file;
    ASSERT_EQ(file.ReadJwwBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), JwwFileResult::Ok);
    std::vector<std::string> fonts;
    for (const auto& r : file.m_DataList) {
        if (r->Class() == JwwClass::Moji) fonts.push_back(static_cast<const CDataMoji&>(*r).fontName);
        if (r->Class() == JwwClass::Sunpou) fonts.push_back(static_cast<const CDataSunpou&>(*r).label.fontName);
    }
    const std::string gothic = platform::utf8_to_cp932("ＭＳ ゴシック");
    EXPECT_EQ(fonts, (std::vector<std::string>{"romans.shx", "txt,extfont2.shx", gothic, "NoSuchFaceHere", "txt"}));

    auto back = engine_test::NewDoc();
    CJwwDoc reader;
    reader.m_pDoc = back.get();
    ASSERT_EQ(reader.ReadJwwImage(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 1);
    std::vector<std::string> faces;
    for (int i = 0; i < back->m_nUsedCells && PrimType(back->Records() + i) != kPrimEnd;
         i += PrimCellCount(back->Records() + i)) {
        const Cgyz* t = back->Records() + i;
        if (PrimType(t) != kPrimText && PrimType(t) != kPrimNumText) continue;
        const std::string face(FixedText(CellBytes(t) + text_record::kFontName, 32));
        faces.push_back(face);
        // JW-CAD's default font is a system font where the system has it.
        if (face != gothic) {
            EXPECT_EQ(CellU8(t, text_record::kFontType), 0) << face;
        }
        EXPECT_NEAR(CellF64(t, text_record::kHeight), 335, 1e-6) << face;
    }
    EXPECT_EQ(faces, (std::vector<std::string>{"romans.shx", "txt,extfont2.shx", gothic, "NoSuchFaceHere", "txt"}));
}

}  // namespace
}  // namespace jww_test

