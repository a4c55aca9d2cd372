// Engine documents written as jww drawings and read back through the record
// classes and through the import: the header, the record walk, texts with
// their kinds and codes, dimensions, and failures that leave the target.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/api/app/engine_app.h"
#include "engine/support/codecs/dib_bitmap.h"
#include "engine/text/text_fonts.h"
#include "engine/document/open_save/open_notices.h"
#include "engine/document/record_test_support.h"
#include "engine/records/text_record_strings.h"
#include "engine/records/text_record_fields.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/jww/jww_test_support.h"
#include "platform/files/win_paths.h"
#include "platform/system/test_support.h"

namespace jww_test {

namespace {

// Builds engine documents in memory, exports them through CJwwDoc and compares what comes back.
// Most tests go through JwwExported, which parses the written bytes into jww elements without an
// engine document behind them, so positions and sizes are checked as the file holds them. The
// round trip test and the save notice test import into a second document instead and compare
// engine records. Two helpers build filled outlines cell by cell, and the picture tests write real
// files into a scratch folder, where later exports depend on what earlier ones left there.
constexpr double kJwwExPi = 3.141592653589793;

// The document written with the settings and read back as record lists.
std::unique_ptr<CJwwDoc> JwwExported(CTovwinDoc& doc, const JwwWriteSettings& settings = JwwWriteSettings())
{
    // The writer holds a plain pointer to the caller's document, so the document has to live
    // through the export. The list returned at the end belongs to the second object and does not
    // need it.
    CJwwDoc writer;
    writer.m_pDoc = &doc;
    writer.m_Write = settings;
    std::string bytes;
    // EXPECT is used here and not ASSERT, because an ASSERT needs a function returning void. A
    // failed export is therefore reported, and the read below still runs on whatever bytes there
    // are.
    EXPECT_EQ(writer.ExportJwwBytes(bytes), 1);
    // No m_pDoc is set on the reading side: ReadJwwBytes fills the header and the element lists,
    // and these are compared in jww terms, with the export's scaling still in them.
    auto back = std::make_unique<CJwwDoc>();
    EXPECT_EQ(back->ReadJwwBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
              JwwFileResult::Ok);
    return back;
}

std::vector<JwwClass> JwwClasses(const CJwwDoc& d)
{
    // The classes stand in file order, so a comparison with this list checks the order of writing
    // as well as the kinds.
    std::vector<JwwClass> out;
    for (const auto& e : d.m_DataList) out.push_back(e->Class());
    return out;
}

// A polyline of line children through the points, filled with an RGB.
void JwwFilledPolyline(CTovwinDoc& doc, const std::vector<std::pair<double, double>>& pts, int outlineOff)
{
    // The number of points decides the path in the export. Three or four points make 4 or 5 cells,
    // which JwwOutPolySolid writes as one solid; five points make 6 cells, which it refuses, so
    // the triangulation takes over.
    const int n = static_cast<int>(pts.size());
    std::vector<Cgyz> cells(n + 1);
    std::memset(cells.data(), 0, cells.size() * sizeof(Cgyz));
    for (Cgyz& c : cells) doc.ApplyCurrentAttribute(&c);
    SetCellU8(&cells[0], kCellType, 10);
    SetCellU16(&cells[0], kCellCount, static_cast<std::uint16_t>(n + 1));
    // Bit value 2 of this byte is what JwwOutOutlineOff reads: with it set, the walk writes the
    // fill and does not step into the line children.
    SetCellU8(&cells[0], 17, static_cast<std::uint8_t>(1 | (outlineOff ? 2 : 0)));
    PrimSetFillColor(&cells[0], 257, 0x336699);
    for (int k = 0; k < n; ++k) {
        Cgyz& c = cells[k + 1];
        SetCellU8(&c, kCellType, 2);
        SetCellU16(&c, kCellCount, 1);
        SetCellF64(&c, 16, pts[k].first);
        SetCellF64(&c, 24, pts[k].second);
        // The modulo closes the outline: with three points, the last line (k = 2) runs from point
        // 2 back to point 0.
        SetCellF64(&c, 32, pts[(k + 1) % n].first);
        SetCellF64(&c, 40, pts[(k + 1) % n].second);
    }
    doc.AppendRecords(n + 1, cells.data());
}

// An extended polygon: an outline and holes, each a closed polyline of line
// children through its points, the whole filled with an RGB.
void JwwFilledRegion(CTovwinDoc& doc, const std::vector<std::vector<std::pair<double, double>>>& rings, int outlineOff)
{
    // The region's head is put in first and gets its cell count last, when all members are in. It
    // is reached as cells[0] each time, since a reference to it would dangle once push_back moves
    // the vector.
    std::vector<Cgyz> cells(1);
    std::memset(cells.data(), 0, sizeof(Cgyz));
    doc.ApplyCurrentAttribute(&cells[0]);
    SetCellU8(&cells[0], kCellType, 12);
    SetCellU8(&cells[0], 17, static_cast<std::uint8_t>(outlineOff ? 2 : 0));
    PrimSetFillColor(&cells[0], 257, 0x336699);
    // One less than the rings, as the first ring is the outline and the others are holes. At least
    // one ring is needed: an empty list would wrap round to 65535 here.
    SetCellU16(&cells[0], 30, static_cast<std::uint16_t>(rings.size() - 1));
    for (const auto& pts : rings) {
        const int n = static_cast<int>(pts.size());
        Cgyz head{};
        doc.ApplyCurrentAttribute(&head);
        SetCellU8(&head, kCellType, 10);
        SetCellU8(&head, kCellFlag, kFlagChild);
        SetCellU16(&head, kCellCount, static_cast<std::uint16_t>(n + 1));
        SetCellU8(&head, 17, 1);
        cells.push_back(head);
        for (int k = 0; k < n; ++k) {
            Cgyz c{};
            doc.ApplyCurrentAttribute(&c);
            SetCellU8(&c, kCellType, 2);
            SetCellU8(&c, kCellFlag, kFlagChild);
            SetCellU16(&c, kCellCount, 1);
            SetCellF64(&c, 16, pts[k].first);
            SetCellF64(&c, 24, pts[k].second);
            SetCellF64(&c, 32, pts[(k + 1) % n].first);
            SetCellF64(&c, 40, pts[(k + 1) % n].second);
            cells.push_back(c);
        }
    }
    // The count takes in the head, the ring heads and their lines: two square rings give 1 + 2 *
    // (1 + 4) = 11 cells.
    SetCellU16(&cells[0], kCellCount, static_cast<std::uint16_t>(cells.size()));
    doc.AppendRecords(static_cast<int>(cells.size()), cells.data());
}

// Half the cross product of two edges from the first corner, made positive so that the winding
// does not matter. The fourth corner is left out, which suits triangles, whose fourth corner
// repeats the third; a true four-cornered solid would be measured short.
double JwwSolidArea(const CDataSolid& so)
{
    return std::fabs((so.x2 - so.x1) * (so.y3 - so.y1) - (so.x3 - so.x1) * (so.y2 - so.y1)) / 2;
}

}  // namespace

TEST(JwwExport, HeaderVersionMemoAndPens)
{
    // Pairs of nJwwVersion and the version number expected in the header. The last one shows that
    // -1 gives the same version as 4.
    const struct {
        int setting;
        std::uint32_t version;
    } versions[] = {{0, 230}, {1, 300}, {2, 351}, {3, 420}, {4, 600}, {-1, 600}};
    for (const auto& v : versions) {
        SCOPED_TRACE(v.setting);
        auto doc = engine_test::NewDoc();
        doc->m_strComment = "plan";
        JwwWriteSettings s;
        s.nJwwVersion = static_cast<std::int16_t>(v.setting);
        auto back = JwwExported(*doc, s);
        EXPECT_EQ(back->m_pHead->version, v.version);
        // The comment goes out with a line break added, so the memo is not equal to the document's
        // own string.
        EXPECT_EQ(back->m_pHead->memo, "plan\r\n");
        EXPECT_TRUE(back->m_DataList.empty());
        EXPECT_TRUE(back->m_BlockList.empty());
        // The header holds the reciprocal of the document's scale; group 7 stands for a group in
        // which nothing is drawn.
        EXPECT_DOUBLE_EQ(back->m_pHead->layerGroups[7].scale, 1.0 / doc->m_dScale);
    }
    // "Color"n 12 is pen 1 below version 420 and extended pen 103 from it.
    for (const auto& c : {std::pair<int, int>{0, 1}, {3, 103}}) {
        auto doc = engine_test::NewDoc();
        doc->m_CurAttr.color = 5;
        doc->AddLine(0, 0, 100, 0, 0, 0);
        JwwWriteSettings s;
        s.nJwwVersion = static_cast<std::int16_t>(c.first);
        // The colour map starts at colour 1, so entry 4 is the one for the line's colour 5.
        s.writeColors[4] = 12;
        auto back = JwwExported(*doc, s);
        // ASSERT stops the test here, because the next line would read past an empty list.
        ASSERT_EQ(back->m_DataList.size(), 1u);
        EXPECT_EQ(back->m_DataList[0]->penColor, c.second);
    }
}

// Layers fold into groups of sixteen counted from layer 1. Layer 5 is group 0, entry 4, and layer
// 40 is group 2, entry 7, because 39 = 2 * 16 + 7.
TEST(JwwExport, LayerStatesFoldOntoTheirJwwLayers)
{
    auto doc = engine_test::NewDoc();
    doc->LayerEntry(5)[layer_entry::kFlags] = 0x02;  // display only
    doc->LayerEntry(6)[layer_entry::kFlags] = 0x01;  // hidden, mapped onto the same jww layer
    doc->LayerEntry(40)[layer_entry::kFlags] = 0x01;
    JwwWriteSettings s;
    // Unlike the colour map, the layer map is indexed by the engine layer itself. Layers 5 and 6
    // now share one jww layer with different states, and the check on entry 4 tells which of the
    // two states wins.
    s.writeLayers[6] = 5;
    auto back = JwwExported(*doc, s);
    EXPECT_EQ(back->m_pHead->layerGroups[0].layerState[4], 1u);  // the display-only state stays
    EXPECT_EQ(back->m_pHead->layerGroups[2].layerState[7], 0u);  // layer 40: group 2, layer 7
    EXPECT_EQ(back->m_pHead->layerGroups[0].layerState[0], 2u);
}

// Up to version setting 3 the pen widths are converted, from setting 4 they go out as they are.
// The same document is exported both ways, so the difference comes from the version alone.
TEST(JwwExport, PrinterPenWidths)
{
    auto doc = engine_test::NewDoc();
    auto set = [&](int k, int w) { StoreU16LE(doc->WidthEntry(k) + width_entry::kValue, static_cast<std::uint16_t>(w)); };
    set(1, 0);
    set(2, 35);
    JwwWriteSettings s;
    s.nJwwVersion = 3;
    auto old = JwwExported(*doc, s);
    // A width of 0 goes out as 1 and not as 0.
    EXPECT_EQ(old->m_pHead->printPens[1].width, 1u);
    // For 35 this is 35 / 2540 * 600 = 8.27, and adding a half before cutting off the fraction
    // gives 8.
    EXPECT_EQ(old->m_pHead->printPens[2].width, static_cast<std::uint32_t>(std::trunc(0.5 + 35 / 2540.0 * 600)));
    EXPECT_EQ(old->m_pHead->penWidthMode, 100);
    EXPECT_EQ(old->m_pHead->wordsI[10], 20u);
    s.nJwwVersion = 4;
    auto now = JwwExported(*doc, s);
    EXPECT_EQ(now->m_pHead->printPens[2].width, 35u);
    EXPECT_EQ(now->m_pHead->penWidthMode, -300);
    EXPECT_EQ(now->m_pHead->wordsI[10], 0u);
}

// One document with a record for several branches of WalkJwwCells. The expected list depends on
// the order in which the records are added here, so a new record needs its element at the matching
// place in the list.
TEST(JwwExport, RecordWalk)
{
    auto doc = engine_test::NewDoc();
    JwwFilledPolyline(*doc, {{0, 0}, {1000, 0}, {1000, 1000}}, 0);
    const int circle = doc->AddCircle(5000, 5000, 300, 0, 0);
    PrimSetFillColor(doc->Records() + circle, 257, 0x00FF00);
    // Turns the circle's outline off and keeps the other bits of the byte. The filled circle then
    // adds one solid to the list and no circle element after it.
    SetCellU8(doc->Records() + circle, 115, static_cast<std::uint8_t>(CellU8(doc->Records() + circle, 115) | 2));
    doc->AddCircle(0, 0, 100, 0, 0);  // radius exactly "CirclePointR"
    doc->AddArc(0, 0, 500, 300, 60, 0, 0);
    doc->AddArc(0, 0, 500, 60, 300, 0, 0);
    Cgyz pack[2];
    std::memset(pack, 0, sizeof pack);
    pack[0] = engine_test::Package(3, 2);
    doc->AppendRecords(1, pack);
    const int inside = doc->AddPoint(10, 10, 0, 0);
    // The cell before the point is the package's head. A count of 2 makes it end right after this
    // point, so the walk's packageLimit leaves this point out, while the equal point added next
    // lies at the limit and is written.
    SetCellU16(doc->Records() + inside - 1, kCellCount, 2);
    doc->AddPoint(10, 10, 0, 0);
    const int dimLine = doc->AddLine(0, 0, 100, 0, 0, 0);
    SetCellU16(doc->Records() + dimLine, kCellDimId, 7);
    JwwWriteSettings s;
    s.bCirclePoint = 1;
    auto back = JwwExported(*doc, s);
    // Triangle and its three edges, filled circle, small circle as a point, two arcs, the point
    // after the package, and last the dimension line.
    const std::vector<JwwClass> want = {JwwClass::Solid, JwwClass::Sen,  JwwClass::Sen,  JwwClass::Sen,
                                        JwwClass::Solid, JwwClass::Ten,  JwwClass::Enko, JwwClass::Enko,
                                        JwwClass::Ten,   JwwClass::Sen};
    ASSERT_EQ(JwwClasses(*back), want);
    auto tri = As<CDataSolid>(back->m_DataList[0]);
    // Three edges fill four corners: JwwOutPolySolid takes the last child again for the fourth, so
    // the third corner is repeated.
    EXPECT_EQ(tri->x4, tri->x3);
    EXPECT_EQ(tri->y4, tri->y3);
    EXPECT_EQ(tri->penColor, 10);
    EXPECT_EQ(tri->rgbColor, 0x336699u);
    auto disc = As<CDataSolid>(back->m_DataList[4]);
    EXPECT_EQ(disc->penStyle, 101);
    EXPECT_EQ(disc->y4, 100.0);
    auto a1 = As<CDataEnko>(back->m_DataList[6]);
    // The arc from 300 to 60 degrees passes through 0. JwwOutArcAngles starts such an arc at its
    // end, 60, and gives it a negative sweep: -(60 - (300 - 360)) = -120.
    EXPECT_NEAR(a1->startAngle, 60 * kJwwExPi / 180, 1e-12);
    EXPECT_NEAR(a1->arcAngle, -120 * kJwwExPi / 180, 1e-12);
    auto a2 = As<CDataEnko>(back->m_DataList[7]);
    EXPECT_NEAR(a2->startAngle, 60 * kJwwExPi / 180, 1e-12);
    // From 60 to 300 degrees the end is greater than the start, so the start is kept and the sweep
    // is 300 - 60 = 240.
    EXPECT_NEAR(a2->arcAngle, 240 * kJwwExPi / 180, 1e-12);
    // The dimension line without a text is written by the dimension pass
    // as a plain line, at the end.
    EXPECT_EQ(JwwClasses(*back).back(), JwwClass::Sen);
}

TEST(JwwExport, FillsOfMoreCornersAreWrittenAsTriangles)
{
    auto doc = engine_test::NewDoc();
    // The outline is turned off, so the list holds solids alone. A convex outline of five corners
    // divides into 5 - 2 = 3 triangles.
    JwwFilledPolyline(*doc, {{0, 0}, {1000, 0}, {1500, 800}, {500, 1400}, {-500, 800}}, 1);
    auto back = JwwExported(*doc);
    ASSERT_EQ(JwwClasses(*back), (std::vector<JwwClass>{JwwClass::Solid, JwwClass::Solid, JwwClass::Solid}));
    // The triangles cover the pentagon: their areas add up to its area.
    double area = 0;
    for (const auto& e : back->m_DataList) {
        auto so = As<CDataSolid>(e);
        area += std::fabs((so->x2 - so->x1) * (so->y3 - so->y1) - (so->x3 - so->x1) * (so->y2 - so->y1)) / 2;
        EXPECT_EQ(so->rgbColor, 0x336699u);
    }
    const double s = doc->m_dScale;
    // The shoelace sum over the five corners: (800000 + 1700000 + 1100000) / 2 = 1800000 square
    // drawing units. Lengths go out multiplied by the scale, so the area is compared with the
    // scale squared.
    const double pentagon = 0.5 * std::fabs(0 * 0 - 1000 * 0 + 1000 * 800 - 1500 * 0 + 1500 * 1400 - 500 * 800 +
                                            500 * 800 - (-500) * 1400 + (-500) * 0 - 0 * 800);
    EXPECT_NEAR(area, pentagon * s * s, 1e-6);
}

TEST(JwwExport, FilledRegionsAreTheirTrianglesWithTheHolesLeftOut)
{
    // A square of 1000 with a square hole of 500 in its middle. The two rings run in opposite
    // directions.
    const std::vector<std::vector<std::pair<double, double>>> rings = {
        {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, {{250, 250}, {250, 750}, {750, 750}, {750, 250}}};
    for (int outlineOff : {1, 0}) {
        auto doc = engine_test::NewDoc();
        JwwFilledRegion(*doc, rings, outlineOff);
        auto back = JwwExported(*doc);
        // The export may shift positions, so the lowest x and y of the triangles stand for the
        // corner (0, 0) of the outer square. They start far above real values so that the first
        // solid replaces them.
        double area = 0, left = 1e300, bottom = 1e300;
        int lines = 0;
        std::vector<std::shared_ptr<CDataSolid>> solids;
        for (const auto& e : back->m_DataList) {
            if (auto so = As<CDataSolid>(e)) {
                solids.push_back(so);
                area += JwwSolidArea(*so);
                EXPECT_EQ(so->rgbColor, 0x336699u);
                left = std::min({left, so->x1, so->x2, so->x3});
                bottom = std::min({bottom, so->y1, so->y2, so->y3});
            } else if (As<CDataSen>(e)) {
                ++lines;
            }
        }
        // No triangle lies over the hole: its centre is outside it.
        const double s = doc->m_dScale;
        // This needs a loop of its own, since left and bottom are final when all solids have been
        // seen. The centre, less that corner and divided by the scale, is back in drawing units,
        // where the hole runs from 250 to 750.
        for (const auto& so : solids) {
            const double cx = ((so->x1 + so->x2 + so->x3) / 3 - left) / s;
            const double cy = ((so->y1 + so->y2 + so->y3) / 3 - bottom) / s;
            EXPECT_FALSE(cx > 250 && cx < 750 && cy > 250 && cy < 750) << cx << "," << cy;
        }
        EXPECT_GE(solids.size(), 8u) << outlineOff;  // a square ring needs eight triangles
        // 1000000 less the hole's 250000 leaves 750000. A triangle over the hole or an overlap
        // would make the sum too large, a gap too small.
        EXPECT_NEAR(area, (1000.0 * 1000 - 500.0 * 500) * s * s, 1e-6) << outlineOff;
        EXPECT_EQ(lines, outlineOff ? 0 : 8);  // the outline follows unless turned off
    }
    // Without a fill the region is its outline alone.
    auto plain = engine_test::NewDoc();
    JwwFilledRegion(*plain, rings, 0);
    // The region's head is the first record, and clearing its fill sends the walk to the branch
    // that just steps in. The eight lines are the four edges of both squares.
    PrimSetFillColor(plain->Records(), 0, 0);
    auto back = JwwExported(*plain);
    EXPECT_EQ(JwwClasses(*back), std::vector<JwwClass>(8, JwwClass::Sen));
}

// Kinds go to the text sizes by how often they are used. The counts fall from 19 texts of size 1
// to 9 texts of size 11, with no two alike, so the ranking has no ties.
TEST(JwwExport, TextKindsByUse)
{
    auto doc = engine_test::NewDoc();
    doc->m_dScale = 1.0;
    // Eleven sizes: size k used 20 - k times.
    for (int k = 1; k <= 11; ++k)
        for (int n = 0; n < 20 - k; ++n) {
            // The text itself is its size, which is how the elements read back are matched to
            // sizes further down.
            const int at = doc->AddText(std::to_string(k).c_str(), 0, 0, 0, 0, 0, 0, 0);
            ASSERT_GE(at, 0);
            Cgyz* rec = doc->Records() + at;
            SetCellF64(rec, text_record::kHeight, k * 1.0);
            SetCellF64(rec, text_record::kWidth, k * 1.0);
            SetCellF64(rec, text_record::kSpacing, 0);
            SetCellU8(rec, text_record::kScaleFlag, 0);
        }
    JwwWriteSettings s;
    s.nThresholdTextType = 7;
    auto kinds = [&](const JwwWriteSettings& settings) {
        // By size, which each text names.
        std::map<double, std::uint32_t> bySize;
        auto back = JwwExported(*doc, settings);
        // Texts of one size fall on the same key, so the kind of the last one read stands for the
        // size.
        for (const auto& e : back->m_DataList)
            if (auto m = As<CDataMoji>(e)) bySize[std::atof(m->text.c_str())] = m->textKind;
        return bySize;
    };
    auto k = kinds(s);
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(k[static_cast<double>(i)], static_cast<std::uint32_t>(i)) << i;
    // Sizes 8..11 are nearest to 7; the farthest three get 8..10, size 8 none.
    EXPECT_EQ(k[11.0], 8u);
    EXPECT_EQ(k[10.0], 9u);
    EXPECT_EQ(k[9.0], 10u);
    EXPECT_EQ(k[8.0], 0u);
    s.b10matome = 1;
    // With b10matome set, size 8, which had no kind of its own, takes the kind of size 7, the
    // nearest to it.
    EXPECT_EQ(kinds(s)[8.0], 7u);
}

TEST(JwwExport, TextCodesAndFullWidth)
{
    auto doc = engine_test::NewDoc();
    doc->AddText("A{\\sup\"2\"}", 0, 0, 0, 0, 0, 0, 0);
    auto back = JwwExported(*doc);
    ASSERT_EQ(back->m_DataList.size(), 1u);
    // The engine's markup for a raised part becomes the jww code ^u before the raised character.
    EXPECT_EQ(As<CDataMoji>(back->m_DataList[0])->text, "A^u2");
    JwwWriteSettings s;
    s.nHankakuText = 0;
    auto wide = JwwExported(*doc, s);
    // The letters become two-byte full-width characters in Shift JIS, but the code ^u stays in
    // single bytes, as it would no longer be a code otherwise.
    EXPECT_EQ(As<CDataMoji>(wide->m_DataList[0])->text, "\x82\x60^u\x82\x51");
}

TEST(JwwExport, DimensionsPairTheirLineAndText)
{
    auto doc = engine_test::NewDoc();
    const int line = doc->AddLine(0, 0, 1000, 0, 0, 0);
    // The line and the text share dimension number 3, and this pairs them into one dimension
    // element.
    SetCellU16(doc->Records() + line, kCellDimId, 3);
    const int text = doc->AddText("1,000", 500, 10, 0, 0, 0, 0, 0);
    SetCellU16(doc->Records() + text, kCellDimId, 3);
    doc->AddLine(0, 0, 0, 1000, 0, 0);
    auto back = JwwExported(*doc);
    // The plain line was added last but comes first: the walk passes over the lines of dimensions,
    // and the dimension pass writes its elements after it.
    ASSERT_EQ(JwwClasses(*back), (std::vector<JwwClass>{JwwClass::Sen, JwwClass::Sunpou}));
    auto d = As<CDataSunpou>(back->m_DataList[1]);
    EXPECT_EQ(d->label.text, "1,000");
}

TEST(JwwExport, RoundTripThroughTheImport)
{
    auto doc = engine_test::NewDoc();
    doc->m_CurAttr.layer = 3;
    doc->m_CurAttr.color = 2;
    doc->AddLine(100, 200, 3000, 4000, 0, 0);
    doc->AddCircle(5000, 5000, 700, 0, 0);
    doc->AddArc(2000, 1000, 400, 30, 120, 0, 0);
    doc->AddEllipse(8000, 3000, 900, 300, 20, 0, 0);
    doc->AddPoint(1200, 1300, 0, 0);
    doc->AddText("AB{\\sub\"2\"}", 600, 700, 0, 0, 0, 0, 0);
    JwwWriteSettings ws;
    ws.nJwwVersion = 4;
    CJwwDoc writer;
    writer.m_pDoc = doc.get();
    writer.m_Write = ws;
    std::string bytes;
    ASSERT_EQ(writer.ExportJwwBytes(bytes), 1);
    // Read with the maps that undo the written ones.
    JwwReadSettings rs;
    for (int i = 0; i < 9; ++i) rs.readPenColors[i] = i + 1;
    for (int i = 0; i < 9; ++i) rs.readLineTypes[i] = 1;
    for (int& g : rs.readGroups) g = 1;
    // The import goes into a fresh document, so the scale and the records compared below can come
    // from the file alone.
    auto again = engine_test::NewDoc();
    CJwwDoc reader;
    reader.m_pDoc = again.get();
    reader.m_Read = rs;
    ASSERT_EQ(reader.ReadJwwImage(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 1);
    EXPECT_DOUBLE_EQ(again->m_dScale, doc->m_dScale);
    std::vector<const Cgyz*> recs;
    // Steps by the cell count of each record, because a circle, an arc or an ellipse takes more
    // than one cell; stepping by one would read their second cells as records.
    for (int i = 0; i < again->m_nUsedCells; i += PrimCellCount(again->Records() + i))
        recs.push_back(again->Records() + i);
    ASSERT_EQ(recs.size(), 6u);
    // This makes 0.01 drawing units. Positions are scaled on the way out and back, so they are not
    // compared exactly; the angles are not scaled and get a closer limit.
    const double tol = 1e-6 * 10000;
    EXPECT_EQ(CellU8(recs[0], kCellType), 2);
    EXPECT_NEAR(CellF64(recs[0], 16), 100, tol);
    EXPECT_NEAR(CellF64(recs[0], 40), 4000, tol);
    EXPECT_EQ(PrimGetLayer(recs[0]), 3);
    EXPECT_EQ(PrimGetColor(recs[0]), 2);
    EXPECT_EQ(CellU8(recs[1], kCellType), 3);
    EXPECT_NEAR(CellF64(recs[1], 80), 700, tol);
    EXPECT_EQ(CellU8(recs[2], kCellType), 4);
    EXPECT_NEAR(CellF64(recs[2], 88), 30, 1e-9);
    EXPECT_NEAR(CellF64(recs[2], 96), 120, 1e-9);
    EXPECT_EQ(CellU8(recs[3], kCellType), 7);
    // The file holds the second radius as a ratio to the first, 300 / 900, so this value is a
    // product formed again on reading.
    EXPECT_NEAR(CellF64(recs[3], 40), 300, tol);
    EXPECT_NEAR(CellF64(recs[3], 80), 20, 1e-9);
    EXPECT_EQ(CellU8(recs[4], kCellType), 1);
    EXPECT_NEAR(CellF64(recs[4], 24), 1300, tol);
    EXPECT_EQ(CellU8(recs[5], kCellType), 5);
    std::string s;
    GetTextRecordString(recs[5], s, true);
    EXPECT_EQ(s, "AB{\\sub\"2\"}");
    EXPECT_NEAR(CellF64(recs[5], text_record::kBaseX), 600, tol);
}

TEST(JwwExport, FailedSavesLeaveTheTarget)
{
    auto doc = engine_test::NewDoc();
    doc->AddLine(0, 0, 100, 0, 0, 0);
    CJwwDoc writer;
    writer.m_pDoc = doc.get();
    // The folder does not exist, so nothing can be written. The failure shows in the return value
    // and in the document's last error.
    EXPECT_EQ(writer.WriteJww("/nonexistent/folder/plan.jww"), 0);
    EXPECT_EQ(doc->m_nLastError, 0x20008);

    platform::test::ScratchFolder dir;
    const std::string target = dir.path() + "plan.jww";
    CJwwDoc first;
    first.m_pDoc = doc.get();
    ASSERT_EQ(first.WriteJww(target.c_str()), 1);
    CJwwDoc check;
    EXPECT_EQ(check.ReadJwwFile(target), JwwFileResult::Ok);
    // The document that failed to save is used again, and its single line is still there to be
    // written.
    EXPECT_EQ(check.m_DataList.size(), 1u);
}

// Engine layer 0 goes to jww layer 256 by the default layer maps and comes
// back as layer 0 with its name: alone it says nothing, but beside a layer
// 256 of records both come back as one layer, and the save says it wrote
// the nearest the file holds.  A file before version 4.20 has nine
// pens: a colour beyond them comes back as that of the pen it goes to, and
// the save says so too.
TEST(JwwExport, ASaveTellsOfLayersThatComeBackAsOneAndColoursBeyondThePens)
{
    platform::test::ScratchFolder dir;
    ScopedEngineSettings settings;
    struct Case {
        const char* profile;
        std::vector<int> layers;  // a line on each
        int color;
        std::vector<int> back;    // the layers the lines come back on
        bool changed;
    } const cases[] = {
        {"", {5}, 1, {5}, false},
        {"", {0}, 1, {0}, false},
        {"", {0, 256}, 1, {0, 0}, true},
        {"", {5}, 40, {5}, false},                           // an SXF colour of 4.20
        {"[JWWWrite]\nnJwwVersion=2\n", {5}, 17, {5}, false},  // pen 1 of 3.51
        {"[JWWWrite]\nnJwwVersion=2\n", {5}, 40, {5}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.profile) + std::to_string(c.layers.size()) + " " + std::to_string(c.color));
        const std::string profile = dir / "GYZCAD.INI";
        platform::test::write_text(profile, c.profile);
        theApp.m_strInitPath = profile;
        auto doc = engine_test::NewDoc();
        doc->m_CurAttr.color = static_cast<uint16_t>(c.color);
        for (const int layer : c.layers) {
            doc->m_CurAttr.layer = static_cast<uint16_t>(layer);
            // The height follows the layer, so the lines on layers 0 and 256 lie apart, at 0 and
            // 2560, and stay two lines even when their layers become one.
            doc->AddLine(0, 10.0 * layer, 100, 10.0 * layer, 0, 0);
        }
        const std::string target = dir.path() + "plan.jww";
        ASSERT_EQ(doc->OnSaveDocument(target.c_str()), 1);
        // The mask leaves any other notice of the save out of the comparison.
        EXPECT_EQ(doc->m_nSaveNotice & kSaveNoticeMadeNearest, c.changed ? kSaveNoticeMadeNearest : 0);
        auto back = engine_test::NewDoc();
        ASSERT_EQ(back->OnOpenDocument(target.c_str()), 1);
        const Cgyz* a = back->Records();
        std::vector<int> layers;
        bool colours = true;
        for (int i = 0; i < back->m_nUsedCells && CellU8(a + i, kCellType) == kPrimLine; ++i) {
            // Nine bits hold 0 to 511, enough to tell layer 256 from layer 0.
            layers.push_back(CellU16(a + i, kCellLayerWord) & 0x1FF);
            colours = colours && CellU8(a + i, kCellColor) == c.color;
        }
        EXPECT_EQ(layers, c.back);
        // The colour is expected to be lost in one case, colour 40 with the older version in the
        // profile. Colour 40 with an empty profile and colour 17 with the older version both come
        // back.
        EXPECT_EQ(colours, c.color != 40 || std::string(c.profile).empty());
    }
}

}  // namespace jww_test

namespace jww_test {

namespace {

std::string JwwExTinyBmp()
{
    std::string b = Raw("42 4D 46 00 00 00 00 00 00 00 36 00 00 00 28 00 00 00 02 00 00 00 02 00 00 00 01 00 18 00 "
                        "00 00 00 00 10 00 00 00 13 0B 00 00 13 0B 00 00 00 00 00 00 00 00 00 00");
    b += Raw("FF 00 00 00 FF 00 00 00");
    b += Raw("00 00 FF FF FF FF 00 00");
    return b;
}

// The "^@BM" texts of a jww file.
std::vector<std::string> JwwExPictureTexts(const std::string& posix)
{
    CJwwDoc back;
    EXPECT_EQ(back.ReadJwwFile(posix), JwwFileResult::Ok);
    std::vector<std::string> out;
    // Cutting at the first comma leaves the prefix and the path and drops the two sizes, so a
    // picture path with a comma in it would be cut short here.
    for (const auto& e : back.m_DataList)
        if (auto m = As<CDataMoji>(e)) out.push_back(m->text.substr(0, m->text.find(',')));
    return out;
}

}  // namespace

TEST(JwwExport, PicturesAreCopiedBesideTheDrawing)
{
    platform::test::ScratchFolder dir;
    const std::string d = dir.path();
    platform::test::write_text(d + "tiny.bmp", JwwExTinyBmp());
    CDIBitmap bitmap;
    ASSERT_TRUE(bitmap.ReadFile(&EngineTextDC(), d + "tiny.bmp"));
    // The picture is a jpg so that the default settings have to convert it; a bmp would be copied
    // byte for byte.
    ASSERT_TRUE(bitmap.WriteFile(d + "pic.jpg"));
    ::mkdir((d + "other").c_str(), 0700);
    ASSERT_TRUE(bitmap.WriteFile(d + "other/far.jpg"));
    const std::string stored = platform::to_stored_path(d);
    auto doc = engine_test::NewDoc();
    doc->SetPathName((d + "plan.jww").c_str());
    ASSERT_GE(doc->AddImage(nullptr, (stored + "pic.jpg").c_str(), 0, 0, 0, 0, 100, 100, 0, 1, 1, 0, 0, 0, 0, 0), 0);
    // A new writer is made for each save, so what carries over from one save to the next is the
    // files in the folder.
    auto write = [&](const JwwWriteSettings& s) {
        CJwwDoc writer;
        writer.m_pDoc = doc.get();
        // WriteJww reads the profile over these; none is set in the tests.
        writer.m_Write = s;
        return writer.WriteJww((d + "plan.jww").c_str());
    };
    JwwWriteSettings defaults;
    ASSERT_EQ(write(defaults), 1);
    EXPECT_EQ(JwwExPictureTexts(d + "plan.jww"), (std::vector<std::string>{"^@BM.\\plan.image\\pic.bmp"}));
    const std::string copy = platform::test::read_text(d + "plan.image/pic.bmp");
    // The first two bytes show that the picture was converted, not just copied under a new
    // extension.
    EXPECT_EQ(copy.substr(0, 2), "BM");

    // nCopyBMPMode 1 takes the next free name.
    JwwWriteSettings counting;
    counting.nCopyBMPMode = 1;
    // Keeps the earlier copies in place, so that each save finds one more name taken and moves on
    // to the next number.
    counting.bDeleteUnusedImage = 0;
    ASSERT_EQ(write(counting), 1);
    EXPECT_EQ(JwwExPictureTexts(d + "plan.jww"), (std::vector<std::string>{"^@BM.\\plan.image\\pic(000).bmp"}));
    ASSERT_EQ(write(counting), 1);
    EXPECT_EQ(JwwExPictureTexts(d + "plan.jww"), (std::vector<std::string>{"^@BM.\\plan.image\\pic(001).bmp"}));
    EXPECT_TRUE(std::filesystem::exists(d + "plan.image/pic.bmp"));
    // With the defaults the pictures of the earlier saves that nothing
    // names go.
    ASSERT_EQ(write(defaults), 1);
    // The defaults count names too: pic.bmp, (000) and (001) are still there when the name is
    // chosen, and are removed afterwards.
    EXPECT_EQ(JwwExPictureTexts(d + "plan.jww"), (std::vector<std::string>{"^@BM.\\plan.image\\pic(002).bmp"}));
    EXPECT_FALSE(std::filesystem::exists(d + "plan.image/pic.bmp"));
    EXPECT_FALSE(std::filesystem::exists(d + "plan.image/pic(000).bmp"));
    EXPECT_FALSE(std::filesystem::exists(d + "plan.image/pic(001).bmp"));
    EXPECT_TRUE(std::filesystem::exists(d + "plan.image/pic(002).bmp"));

    // Without copies the paths stand as they are, a picture beside the
    // drawing by its bare name; the empty image folder goes, a subfolder
    // would keep it.
    JwwWriteSettings plain;
    plain.bCopyImage = 0;
    plain.nImagePathRelative = 0;
    doc->m_bEmbedFiles = 0;  // a document that keeps its files inside copies them all the same
    // Added this late so that the saves above name a single picture. Its folder is not the
    // drawing's own, so its full path stays when relative paths are off.
    ASSERT_GE(doc->AddImage(nullptr, (stored + "other\\far.jpg").c_str(), 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0), 0);
    ::mkdir((d + "plan.image/keep").c_str(), 0700);
    ASSERT_EQ(write(plain), 1);
    EXPECT_EQ(JwwExPictureTexts(d + "plan.jww"),
              (std::vector<std::string>{"^@BMpic.jpg", "^@BM" + stored + "other\\far.jpg"}));
    // The files in the image folder are gone, but the subfolder stays and keeps the folder. Once
    // it is removed, the next save takes the folder away.
    EXPECT_TRUE(std::filesystem::exists(d + "plan.image/keep"));
    EXPECT_FALSE(std::filesystem::exists(d + "plan.image/pic(002).bmp"));
    ::rmdir((d + "plan.image/keep").c_str());
    ASSERT_EQ(write(plain), 1);
    EXPECT_FALSE(std::filesystem::exists(d + "plan.image"));
    // The pictures the drawing names are never removed.
    EXPECT_TRUE(std::filesystem::exists(d + "pic.jpg"));
}

// A cropped picture goes out as its cropped part, placed and sized as the
// drawing shows it; the document's embed flag makes copies without the
// copy setting.
TEST(JwwExport, CroppedPicturesAreCopiedAsTheirPart)
{
    platform::test::ScratchFolder dir;
    const std::string d = dir.path();
    CDIBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBlank(&EngineTextDC(), 4, 4, 24, 2835, 2835, 0, 0, 0));
    // Red tells the column and green the row, so a pixel read from the cropped copy shows which
    // source pixel it was.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) bitmap.SetPixel(x, y, x * 60, y * 60, 0, 255);
    ASSERT_TRUE(bitmap.WriteFile(d + "pic.bmp"));
    const std::string stored = platform::to_stored_path(d);
    auto doc = engine_test::NewDoc();
    doc->SetPathName((d + "plan.jww").c_str());
    // A quarter cut from the left and right, half from the bottom.
    ASSERT_GE(doc->AddImage(nullptr, (stored + "pic.bmp").c_str(), 0, 0, 0, 0, 100, 100, 0, 1, 1, 0, 0.25f, 0.25f, 0,
                            0.5f),
              0);
    struct Shown {
        std::string path;
        double x = 0, y = 0, w = 0, h = 0;
    };
    auto write = [&](const JwwWriteSettings& s) {
        CJwwDoc writer;
        writer.m_pDoc = doc.get();
        writer.m_Write = s;
        writer.m_Write.nCopyBMPMode = 0;  // each export overwrites the copy
        EXPECT_EQ(writer.WriteJww((d + "plan.jww").c_str()), 1);
        CJwwDoc back;
        EXPECT_EQ(back.ReadJwwFile(d + "plan.jww"), JwwFileResult::Ok);
        Shown out;
        for (const auto& e : back.m_DataList)
            if (auto m = As<CDataMoji>(e)) {
                const std::size_t c1 = m->text.find(','), c2 = m->text.find(',', c1 + 1);
                // The text is the prefix of four characters, the path, a comma, the width, a comma
                // and the height.
                out.path = m->text.substr(4, c1 - 4);
                out.w = std::stod(m->text.substr(c1 + 1, c2 - c1 - 1));
                out.h = std::stod(m->text.substr(c2 + 1));
                out.x = m->startX, out.y = m->startY;
            }
        return out;
    };
    JwwWriteSettings whole;
    whole.bClipImage = 0;
    // The uncut picture gives the place and size that the cropped one is measured against below.
    const Shown full = write(whole);
    EXPECT_EQ(full.path, ".\\plan.image\\pic.bmp");
    CDIBitmap copy;
    ASSERT_TRUE(copy.ReadFile(&EngineTextDC(), d + "plan.image/pic.bmp"));
    EXPECT_EQ(copy.Width(), 4);

    const Shown part = write(JwwWriteSettings());
    EXPECT_EQ(part.path, ".\\plan.image\\pic.bmp");
    ASSERT_TRUE(copy.ReadFile(&EngineTextDC(), d + "plan.image/pic.bmp"));
    // Of four columns a quarter goes on each side, and of four rows a half goes at the bottom,
    // which leaves 2 by 2.
    EXPECT_EQ(copy.Width(), 2);
    EXPECT_EQ(copy.Height(), 2);
    // The cropped part's lower left pixel is the source's pixel (1, 2) from the top.
    int r = 0, g = 0, b = 0, a = 0;
    ASSERT_TRUE(copy.GetPixel(0, 0, &r, &g, &b, &a));
    // Red 60 is column 1, the first one left after the cut.
    EXPECT_EQ(r, 60);
    EXPECT_EQ(g, 0);
    EXPECT_NEAR(part.w, full.w / 2, 1e-4);
    EXPECT_NEAR(part.h, full.h / 2, 1e-4);
    // The picture's place is its lower left corner, so cutting a quarter from the left moves it
    // right by a quarter of the full width, and cutting the lower half moves it up by half the
    // height.
    EXPECT_NEAR(part.x - full.x, full.w / 4, 1e-4);
    EXPECT_NEAR(part.y - full.y, full.h / 2, 1e-4);

    // Without the copy setting a document that embeds its files still
    // copies; one that does not names the picture where it is, uncut.
    JwwWriteSettings noCopy;
    noCopy.bCopyImage = 0;
    noCopy.nImagePathRelative = 0;
    doc->m_bEmbedFiles = 1;
    // The picture was copied, but with relative paths off the text keeps the full path. It is not
    // shortened to a bare name either, as the copy lies in a subfolder.
    EXPECT_EQ(write(noCopy).path, stored + "plan.image\\pic.bmp");
    doc->m_bEmbedFiles = 0;
    const Shown named = write(noCopy);
    EXPECT_EQ(named.path, "pic.bmp");
    // The crop is applied to copies alone, so a picture named where it lies goes out with its
    // whole size.
    EXPECT_NEAR(named.w, full.w, 1e-4);
}

}  // namespace jww_test
