// Dimensions, labels and balloons go out as the SXF features of their
// kinds: dimension lines, extension lines, arrows, texts, vertices and
// frames as a reader finds them in the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "cmake/test_needs.h"
#include "engine/document/open_save/open_notices.h"
#include "engine/dwg/import/dwg_read.h"
#include "engine/exchange/dwg/testing/dwg_test_files.h"
#include "engine/records/text_record_strings.h"
#include "engine/formats/sxf_export/sxf_export_test_support.h"

namespace sxf_export_test {
namespace {

auto SxfDimSheet = [](CStepDoc& s) { s.m_nSymbolConv = 0; };

// The cells of a stroke-font text record of height 3 and width 2.
std::vector<Cgyz> SxfDimText(CTovwinDoc& doc, const char* text, double x, double y)
{
    std::vector<Cgyz> cells(static_cast<std::size_t>(TextRecordCellCount(text)) + 4, Cgyz{});
    const int n = doc.MakeText(cells.data(), text, x, y, 0, 0, 0, nullptr, 0, 0);
    cells.resize(static_cast<std::size_t>(n < 0 ? 0 : n));
    if (n > 0) {
        SetCellU8(cells.data(), 72, 0);
        SetCellU8(cells.data(), 76, 0);
        SetCellF64(cells.data(), 40, 2.0);
        SetCellF64(cells.data(), 48, 3.0);
    }
    return cells;
}

Cgyz SxfDimKind(int kind, std::initializer_list<std::pair<int, double>> values)
{
    Cgyz c{};
    SetCellU8(&c, 0, static_cast<uint8_t>(kind));
    for (const auto& [off, v] : values) SetCellF64(&c, off, v);
    return c;
}

// A dimension of the type between p1 and p2 with two extension lines from
// the origins, arrow sizes 2.5 and a text.
std::vector<Cgyz> SxfDimRecord(CTovwinDoc& doc, int type, double x1, double y1, double x2, double y2, double o1x,
                               double o1y, double o2x, double o2y, const char* text)
{
    std::vector<Cgyz> cells(1);
    SetCellU8(&cells[0], 0, kPrimDimension);
    SetCellU8(&cells[0], kCellColor, 1);
    SetCellU8(&cells[0], kCellLineType, 1);
    SetCellU8(&cells[0], kCellWidth, 1);
    PrimSetLayer(1, &cells[0]);
    SetCellU8(&cells[0], 16, static_cast<uint8_t>(type));
    SetCellU8(&cells[0], 17, 0x80);  // paper sizes
    SetCellU8(&cells[0], 19, 1);
    SetCellU8(&cells[0], 20, 1);
    SetCellU8(&cells[0], 21, 2);
    SetCellU8(&cells[0], 22, 2);
    cells.push_back(SxfDimKind(65, {{16, x1}, {24, y1}, {32, x2}, {40, y2}}));
    cells.push_back(SxfDimKind(67, {{16, o1x}, {24, o1y}, {32, 1.0}, {40, 2.0}}));
    cells.push_back(SxfDimKind(67, {{16, o2x}, {24, o2y}, {32, 1.0}, {40, 2.0}}));
    cells.push_back(SxfDimKind(68, {{16, 2.5}, {24, 1.0}, {32, 2.5}, {40, 1.0}}));
    cells.push_back(SxfDimKind(80, {{16, 2.5}, {24, 1.0}, {32, 2.5}, {40, 1.0}}));
    if (text) {
        const std::vector<Cgyz> t = SxfDimText(doc, text, (x1 + x2) / 2, (y1 + y2) / 2 + 1);
        cells.insert(cells.end(), t.begin(), t.end());
    }
    PrimSetCellCount(&cells[0], static_cast<int>(cells.size()));
    return cells;
}

TEST(SxfDimensionWriters, LinearDimensionsCarryTheirLinesArrowsAndText)
{
    Folder folder;
    auto doc = Drawing();
    engine_test::Append(*doc, SxfDimRecord(*doc, 1, 0, 0, 0, 0, 0, -5, 0, -5, "0"));  // coinciding: nothing
    // The first origin lies on the dimension line: its line is not shown
    // and runs along the normal.
    engine_test::Append(*doc, SxfDimRecord(*doc, 1, 0, 10, 100, 10, 0, 10, 100, 0, "100"));
    std::vector<Cgyz> swapped = SxfDimRecord(*doc, 2, 0, 20, 50, 20, 0, 15, 50, 15, nullptr);
    SetCellU8(&swapped[0], 18, 1);
    engine_test::Append(*doc, swapped);
    const ExportRun run = Export(*doc, folder, "d.sfc", SxfDimSheet);
    ASSERT_EQ(run.result, 1) << run.error;
    const auto dims = run.written.All<SxfLinearDim>("LINEAR_DIMENSION");
    ASSERT_EQ(dims.size(), 2u);
    const SxfLinearDim& d = *dims[0];
    EXPECT_DOUBLE_EQ(d.sun_x2, 100);
    EXPECT_EQ(d.ho1.flg, 0);
    EXPECT_NEAR(d.ho1.x1, 0, 1e-9);
    EXPECT_NEAR(d.ho1.y1, 11, 1e-9);   // gap 1 along the normal
    EXPECT_NEAR(d.ho1.y2, 12, 1e-9);   // overshoot 2 beyond the point
    EXPECT_EQ(d.ho2.flg, 1);
    EXPECT_NEAR(d.ho2.y1, 1, 1e-9);
    EXPECT_NEAR(d.ho2.y2, 12, 1e-9);
    EXPECT_EQ(d.text.flg, 1);
    EXPECT_EQ(std::string(SxfNameView(d.text.str)), "100");
    EXPECT_DOUBLE_EQ(d.arr1.x, 0);
    EXPECT_EQ(d.arr1.code1, 4);
    EXPECT_EQ(d.arr1.code2, 1);
    // Exchanged arrows: positions swap, the direction codes turn over.
    const SxfLinearDim& e = *dims[1];
    EXPECT_DOUBLE_EQ(e.arr1.x, 50);
    EXPECT_DOUBLE_EQ(e.arr2.x, 0);
    EXPECT_EQ(e.arr1.code1, 3);
    EXPECT_EQ(e.arr1.code2, 2);
    EXPECT_EQ(e.arr2.code2, 1);
    // No text: hidden with the defaults.
    EXPECT_EQ(e.text.flg, 0);
    EXPECT_EQ(e.text.font, 1);
    EXPECT_DOUBLE_EQ(e.text.height, 1.0);
    EXPECT_EQ(e.text.b_pnt, 1);
    EXPECT_EQ(e.text.direct, 1);
}

TEST(SxfDimensionWriters, AngularRadiusAndUnknownDimensions)
{
    Folder folder;
    auto doc = Drawing();
    std::vector<Cgyz> angular = SxfDimRecord(*doc, 3, 10, 0, 0, 10, 10, 0, 0, 10, nullptr);
    SetCellF64(&angular[1], 48, 2 * M_PI * 10 / 36);  // 10 degrees before the first point
    angular.insert(angular.begin() + 2, SxfDimKind(66, {{16, 0.0}, {24, 0.0}}));
    PrimSetCellCount(&angular[0], static_cast<int>(angular.size()));
    engine_test::Append(*doc, angular);
    engine_test::Append(*doc, SxfDimRecord(*doc, 4, 0, 0, 30, 40, 0, 0, 30, 40, nullptr));
    engine_test::Append(*doc, SxfDimRecord(*doc, 8, 0, 0, 30, 40, 0, 0, 30, 40, nullptr));
    const ExportRun run = Export(*doc, folder, "a.sfc", SxfDimSheet);
    ASSERT_EQ(run.result, 1) << run.error;
    const auto angles = run.written.All<SxfArcDim>("ANGULAR_DIMENSION");
    ASSERT_EQ(angles.size(), 1u);
    EXPECT_NEAR(angles[0]->sun_radius, 10, 1e-9);
    EXPECT_NEAR(angles[0]->sun_angle0, 350, 1e-6);
    EXPECT_NEAR(angles[0]->sun_angle1, 90, 1e-6);
    const auto radii = run.written.All<SxfRadiusDim>("RADIUS_DIMENSION");
    ASSERT_EQ(radii.size(), 1u);
    EXPECT_DOUBLE_EQ(radii[0]->arr.x, 30);
    EXPECT_EQ(radii[0]->arr.code1, 3);  // the second arrow's shape
    EXPECT_EQ(run.written.Count("LINEAR_DIMENSION") + run.written.Count("DIAMETER_DIMENSION"), 0);
}

// An ordinate dimension as the DWG import keeps it: the feature and the
// leader's end, the origin with the direction it measures along, the text.
std::vector<Cgyz> SxfDimOrdinate(CTovwinDoc& doc, bool alongX, double fx, double fy, double lx, double ly,
                                 const char* text)
{
    std::vector<Cgyz> cells(1);
    SetCellU8(&cells[0], 0, kPrimDimension);
    SetCellU8(&cells[0], kCellColor, 3);
    SetCellU8(&cells[0], kCellLineType, 1);
    SetCellU8(&cells[0], kCellWidth, 1);
    PrimSetLayer(2, &cells[0]);
    SetCellU8(&cells[0], 16, 7);
    cells.push_back(SxfDimKind(65, {{16, fx}, {24, fy}, {32, lx}, {40, ly}}));
    cells.push_back(SxfDimKind(66, {{16, 0.0}, {24, 0.0}, {40, alongX ? 0.0 : 90.0}}));
    const std::vector<Cgyz> t = SxfDimText(doc, text, lx, ly + 2);
    cells.insert(cells.end(), t.begin(), t.end());
    PrimSetCellCount(&cells[0], static_cast<int>(cells.size()));
    return cells;
}

// SXF has no ordinate dimension: each goes out as its leader (one line
// when the leader's end lies across from the feature, three with the jog
// otherwise) and its text, in the dimension's attributes.
TEST(SxfDimensionWriters, OrdinateDimensionsAreTheirLeaderAndText)
{
    for (const char* name : {"o.sfc", "o.p21"}) {
        SCOPED_TRACE(name);
        Folder folder;
        auto doc = Drawing();
        engine_test::Append(*doc, SxfDimOrdinate(*doc, true, 30, 10, 30, 40, "30"));
        engine_test::Append(*doc, SxfDimOrdinate(*doc, false, 20, 50, 60, 58, "50"));
        const ExportRun run = Export(*doc, folder, name, SxfDimSheet);
        ASSERT_EQ(run.result, 1) << run.error;
        // The save says it wrote the nearest the format holds.
        EXPECT_NE(doc->m_nSaveNotice & kSaveNoticeMadeNearest, 0);
        EXPECT_EQ(run.written.Count("LINEAR_DIMENSION"), 0);
        const auto texts = run.written.All<SxfText>("TEXT");
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(std::string(SxfNameView(texts[0]->str)), "30");
        EXPECT_EQ(std::string(SxfNameView(texts[1]->str)), "50");
        const auto lines = run.written.All<SxfLine>("LINE");
        ASSERT_EQ(lines.size(), 4u);
        // The ordinate of x: straight up from the feature to the leader's end.
        EXPECT_DOUBLE_EQ(lines[0]->start_x, 30);
        EXPECT_DOUBLE_EQ(lines[0]->start_y, 10);
        EXPECT_DOUBLE_EQ(lines[0]->end_x, 30);
        EXPECT_DOUBLE_EQ(lines[0]->end_y, 40);
        // The ordinate of y: sideways, jogging to the end's height, legs of
        // the text's height (3) at both ends.
        EXPECT_DOUBLE_EQ(lines[1]->start_x, 20);
        EXPECT_DOUBLE_EQ(lines[1]->start_y, 50);
        EXPECT_NEAR(lines[1]->end_x, 54, 1e-9);
        EXPECT_NEAR(lines[1]->end_y, 50, 1e-9);
        EXPECT_NEAR(lines[2]->end_x, 57, 1e-9);
        EXPECT_NEAR(lines[2]->end_y, 58, 1e-9);
        EXPECT_NEAR(lines[3]->end_x, 60, 1e-9);
        EXPECT_NEAR(lines[3]->end_y, 58, 1e-9);
        for (const SxfLine* l : lines) EXPECT_EQ(l->color, lines[0]->color);
    }
}

// A dimension of type 6 (an angle shown by its arc) goes out as the plain
// records of its expansion: its arc, extension lines, arrows and text,
// fills cleared, and no dimension feature.
TEST(SxfDimensionWriters, TypeSixDimensionsAreTheirPlainRecords)
{
    Folder folder;
    auto doc = Drawing();
    std::vector<Cgyz> shown = SxfDimRecord(*doc, 6, 10, 0, 0, 10, 20, 0, 0, 20, "90");
    shown.insert(shown.begin() + 2, SxfDimKind(66, {{16, 0.0}, {24, 0.0}}));
    PrimSetCellCount(&shown[0], static_cast<int>(shown.size()));
    engine_test::Append(*doc, shown);
    const RecordArea expansion = doc->ExpandDimension(doc->Records(), 0);
    ASSERT_TRUE(expansion);
    int arcs = 0, texts = 0, filled = 0;
    for (int k = 1; k < PrimCellCount(expansion.data()); k += std::max(1, PrimCellCount(expansion.data() + k))) {
        const Cgyz* c = expansion.data() + k;
        arcs += PrimType(c) == kPrimArc;
        texts += PrimType(c) == kPrimText || PrimType(c) == kPrimNumText;
        filled += PrimGetFillColor(c) != 0;
    }
    ASSERT_GE(arcs, 1);
    EXPECT_GT(filled, 0);  // the arrows' dots are filled in the expansion

    const ExportRun run = Export(*doc, folder, "six.sfc", SxfDimSheet);
    ASSERT_EQ(run.result, 1) << run.error;
    for (const char* kind : {"LINEAR_DIMENSION", "ANGULAR_DIMENSION", "RADIUS_DIMENSION", "DIAMETER_DIMENSION"})
        EXPECT_EQ(run.written.Count(kind), 0) << kind;
    EXPECT_EQ(run.written.Count("ARC"), arcs);
    EXPECT_EQ(run.written.Count("TEXT"), texts);
    EXPECT_EQ(run.written.Count("LINE"), 2) << ::testing::PrintToString(run.written.Kinds());  // the extension lines
    EXPECT_EQ(run.written.Count("FILL_AREA_STYLE_COLOUR"), 0);
    const auto arc = run.written.All<SxfArc>("ARC");
    ASSERT_FALSE(arc.empty());
    EXPECT_NEAR(arc[0]->radius, 10, 1e-9);
}

// A leader through the points with a frame cell and a text.
std::vector<Cgyz> SxfDimLeader(CTovwinDoc& doc, const std::vector<double>& pts, int frame, const Cgyz* frameCell,
                               const char* text, int shape = 1)
{
    std::vector<Cgyz> cells(1);
    SetCellU8(&cells[0], 0, kPrimLeader);
    SetCellU8(&cells[0], kCellColor, 2);
    SetCellU8(&cells[0], kCellLineType, 1);
    SetCellU8(&cells[0], kCellWidth, 1);
    PrimSetLayer(1, &cells[0]);
    SetCellU8(&cells[0], 16, static_cast<uint8_t>(frame));
    SetCellU8(&cells[0], 17, 0x80);
    SetCellU8(&cells[0], 19, static_cast<uint8_t>(shape));
    SetCellF64(&cells[0], 32, 2.5);
    SetCellF64(&cells[0], 40, 1.0);
    for (std::size_t k = 0; k + 3 < pts.size(); k += 2)
        cells.push_back(SxfDimKind(70, {{16, pts[k]}, {24, pts[k + 1]}, {32, pts[k + 2]}, {40, pts[k + 3]}}));
    if (frameCell) cells.push_back(*frameCell);
    if (text) {
        const std::vector<Cgyz> t = SxfDimText(doc, text, pts.back(), pts[pts.size() - 1]);
        cells.insert(cells.end(), t.begin(), t.end());
    }
    PrimSetCellCount(&cells[0], static_cast<int>(cells.size()));
    return cells;
}

// The real R13 drawing of the shared samples holds nine dimensions, three
// of them ordinates: all nine reach the file, nothing is left out (the
// save tells what the drawing's open could not keep, other programs'
// extended data on some of its entities, and that the ordinates went out
// as the nearest SXF holds).
TEST(SxfDimensionWriters, EveryDimensionOfARealDrawingReachesTheFile)
{
    const std::string samples = DwgTestSamplesFolder();
    if (samples.empty()) QV_TEST_MISSING(QvTestNeed::samples) << "no shared DWG samples beside this checkout";
    Folder folder;
    auto doc = engine_test::NewDoc();
    ASSERT_EQ(doc->OnOpenDocument((samples + "/r13_example.dwg").c_str()), 1) << doc->m_nLastError;
    const std::string out = folder.File("r13.sfc");
    ASSERT_EQ(doc->OnSaveDocument(out.c_str()), 1) << doc->m_nLastError;
    // Only the sample's 3D faces and 3D polylines, which its open keeps in
    // 3D, are left out (SXF holds no 3D records); its other programs'
    // extended data, which its open could not keep, the ordinates, and that
    // its multi-line texts went line by line are told.
    EXPECT_EQ(doc->m_nSaveNotice,
              kSaveNoticeOpenLosses | kSaveNoticeLeftOut | kSaveNoticeMadeNearest | kSaveNoticeTextsSplit);
    std::string bytes;
    ASSERT_TRUE(platform::read_file(out, bytes));
    Written w;
    ASSERT_TRUE(Read(bytes, kSxfFeatureMode, w));
    EXPECT_EQ(w.Count("LINEAR_DIMENSION"), 5);
    EXPECT_EQ(w.Count("ANGULAR_DIMENSION"), 1);
    std::vector<std::string> texts;
    for (const SxfText* t : w.All<SxfText>("TEXT")) texts.emplace_back(SxfNameView(t->str));
    for (const char* value : {"4177.65", "4630.52", "4701.85"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), value), texts.end()) << value;
}

TEST(SxfLeaderWriters, LabelsBalloonsFramesAndTexts)
{
    Folder folder;
    auto doc = Drawing();
    // Three chained segments, one of them of no length: four vertices.
    engine_test::Append(*doc, SxfDimLeader(*doc, {0, 0, 10, 0, 10, 0, 10, 10, 20, 10}, 0, nullptr, "A", 0));
    const Cgyz circle = SxfDimKind(72, {{16, 30.0}, {24, 30.0}, {32, 5.0}, {40, 5.0}});
    engine_test::Append(*doc, SxfDimLeader(*doc, {0, 0, 30, 25}, 3, &circle, "B"));
    const Cgyz oval = SxfDimKind(72, {{16, 60.0}, {24, 30.0}, {32, 5.0}, {40, 3.0}});
    engine_test::Append(*doc, SxfDimLeader(*doc, {40, 0, 60, 27}, 3, &oval, "C"));
    const int two = engine_test::Append(*doc, SxfDimLeader(*doc, {80, 0, 90, 10}, 0, nullptr, "L1\r\nL2"));
    const ExportRun run = Export(*doc, folder, "l.sfc", SxfDimSheet);
    ASSERT_EQ(run.result, 1) << run.error;
    const auto labels = run.written.All<SxfLeader>("LABEL");
    const auto balloons = run.written.All<SxfLeader>("BALLOON");
    ASSERT_EQ(labels.size(), 3u);
    ASSERT_EQ(balloons.size(), 1u);
    EXPECT_EQ(labels[0]->vertex_number, 4);
    EXPECT_DOUBLE_EQ(labels[0]->arr_r, 1e-5);  // arrow shape 0
    EXPECT_EQ(std::string(SxfNameView(labels[0]->text.str)), "A");
    EXPECT_DOUBLE_EQ(balloons[0]->radius, 5);
    EXPECT_DOUBLE_EQ(balloons[0]->center_x, 30);
    EXPECT_EQ(run.written.Count("ELLIPSE"), 1);
    // The text of two lines: a hidden block, then one text per line in the
    // leader's colour; the record's own colour is kept.
    EXPECT_EQ(labels[2]->text.flg, 0);
    EXPECT_DOUBLE_EQ(labels[2]->text.height, 1.0);
    const auto texts = run.written.All<SxfText>("TEXT");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->color, labels[2]->color);
    const int textCell = FindTextCell(doc->Records() + two);
    ASSERT_GT(textCell, 0);
    EXPECT_EQ(CellU8(doc->Records() + two + textCell, kCellColor), CellU8(SxfDimText(*doc, "x", 0, 0).data(), kCellColor));
}

TEST(SxfLeaderWriters, ARectangleFrameIsAClosedPolylineTurnedAboutItsCorner)
{
    Folder folder;
    auto doc = Drawing();
    const Cgyz box = SxfDimKind(71, {{16, 50.0}, {24, 40.0}, {32, 20.0}, {40, 10.0}, {48, 30.0}});
    engine_test::Append(*doc, SxfDimLeader(*doc, {0, 0, 50, 40}, 2, &box, "R"));
    const ExportRun run = Export(*doc, folder, "r.sfc", SxfDimSheet);
    ASSERT_EQ(run.result, 1) << run.error;
    const auto polys = run.written.All<SxfPolyline>("POLYLINE");
    ASSERT_EQ(polys.size(), 1u);
    ASSERT_EQ(polys[0]->number, 5);
    // Lengths go out with six decimals.
    const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
    EXPECT_NEAR(polys[0]->x[0], 50, 1e-6);
    EXPECT_NEAR(polys[0]->y[0], 40, 1e-6);
    EXPECT_NEAR(polys[0]->x[1], 50 + 20 * c, 1e-6);
    EXPECT_NEAR(polys[0]->y[1], 40 + 20 * s, 1e-6);
    EXPECT_NEAR(polys[0]->x[2], 50 + 20 * c - 10 * s, 1e-6);
    EXPECT_NEAR(polys[0]->y[2], 40 + 20 * s + 10 * c, 1e-6);
    EXPECT_NEAR(polys[0]->x[4], 50, 1e-6);
}

}  // namespace
}  // namespace sxf_export_test
