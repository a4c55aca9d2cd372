// jww drawings made with the record classes, read into a fresh engine
// document: the refusals, the header's paper, scale, layer states and pen
// widths, the attribute maps and every element class.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>

#include "cmake/test_needs.h"
#include "engine/document/open_save/open_notices.h"
#include "engine/document/record_test_support.h"
#include "engine/records/reference_paths.h"
#include "engine/records/text_record_strings.h"
#include "engine/records/text_record_fields.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/jww/jww_test_support.h"
#include "platform/files/win_paths.h"
#include "platform/system/test_support.h"

namespace jww_test {

namespace {

constexpr double kJwwPi = 3.141592653589793;

// Owns the document and the reader that fills it. The reader holds a plain pointer into doc, so
// both have to live together; doc sits on the heap, and its address does not change when the
// holder is passed around.
struct JwwImported {
    std::unique_ptr<CTovwinDoc> doc = engine_test::NewDoc();
    CJwwDoc jww;
    int ok = 0;
    // Index of the first cell of each record, in document order. Records differ in length, so
    // record k can't be reached by multiplying; at(k) looks its start up here, and an index past
    // the last record throws instead of reading foreign cells.
    std::vector<int> heads;
    const Cgyz* at(std::size_t k) const { return doc->Records() + heads.at(k); }
    int type(std::size_t k) const { return CellU8(at(k), kCellType); }
    double f64(std::size_t k, int off) const { return CellF64(at(k), off); }
    std::string text(std::size_t k) const
    {
        std::string s;
        GetTextRecordString(at(k), s, true);
        return s;
    }
    int width(int k) const { return LoadU16LE(doc->WidthEntry(k) + width_entry::kValue); }
};

// Reads a whole drawing from memory into a fresh document. The document pointer and the settings
// must be set before ReadJwwImage runs. The record starts are gathered even when the read is
// refused, so a test can check that a failed read left no records.
std::unique_ptr<JwwImported> JwwImport(const std::string& bytes, const JwwReadSettings& settings = JwwReadSettings())
{
    auto r = std::make_unique<JwwImported>();
    r->jww.m_pDoc = r->doc.get();
    r->jww.m_Read = settings;
    r->ok = r->jww.ReadJwwImage(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    // Steps from record to record by each one's own cell count: a record of 4 cells at index 0
    // puts the next start at 4. The walk ends at the used-cell count, not at any end mark.
    for (int i = 0; i < r->doc->m_nUsedCells; i += PrimCellCount(r->doc->Records() + i)) r->heads.push_back(i);
    return r;
}

// Builds the bytes of a drawing through the same record classes the reader uses. The header's
// version goes to Store as well as into the header, so the archive and the version written in the
// file agree.
std::string JwwDrawing(CJwwHead head, JwwRecordList records, JwwBlockList blocks = {})
{
    return Store(head.version, [&](JwwArchive& ar) { SerializeJwwDrawing(ar, head, records, blocks); });
}

// A header with neutral settings, which tests then change one field at a time. Only layer group 0
// gets the scale; the other groups keep their defaults. Paper 3 is a sheet of 420 by 297.
CJwwHead JwwHead(std::uint32_t version = 600, std::uint32_t paper = 3, double scale = 100)
{
    CJwwHead h;
    h.version = version;
    h.paperSize = paper;
    h.layerGroups[0].scale = scale;
    // State 2 in each layer gives the engine layer neither the hide nor the freeze flag, so a test
    // sees only the flags it asks for.
    for (JwwLayerGroup& g : h.layerGroups)
        for (std::uint32_t& s : g.layerState) s = 2;
    return h;
}

// Coordinates are in sheet units measured from the sheet's centre. The import multiplies them by
// the scale, so an end at 10 under the default 1:100 becomes 1000.
std::shared_ptr<CDataSen> JwwLine(double x1, double y1, double x2, double y2, int color = 1)
{
    auto l = std::make_shared<CDataSen>();
    l->startX = x1, l->startY = y1, l->endX = x2, l->endY = y2;
    l->penColor = static_cast<std::uint16_t>(color);
    return l;
}

// Height and width of a character are both sizeX. Spacing is in the same sheet units, but some
// values also steer the import: 0.01 leads to a record with width and spacing of zero.
std::shared_ptr<CDataMoji> JwwText(const std::string& s, double sizeX = 3, double spacing = 0)
{
    auto t = std::make_shared<CDataMoji>();
    t->text = s;
    t->sizeX = t->sizeY = sizeX;
    t->spacing = spacing;
    t->textKind = 0;
    return t;
}

}  // namespace

// A refusal returns 0, sets an error code and leaves the document as it was. Content that is not a
// readable jww drawing gives 0x10014, while bytes that end before the header is complete, down to
// none at all, give 0x10001.
TEST(JwwImport, RefusesWhatIsNotAJwwDrawingAndLeavesTheDocument)
{
    const std::string good = JwwDrawing(JwwHead(600), {JwwLine(0, 0, 10, 0)});
    std::string wrongSignature = good;
    // One changed byte keeps the length, so the refusal comes from comparing the signature and not
    // from running out of data.
    wrongSignature[3] = 'X';
    struct Case {
        const char* name;
        std::string bytes;
        int error;
    } cases[] = {
        {"version 229", JwwDrawing(JwwHead(229), {JwwLine(0, 0, 10, 0)}), 0x10014},
        {"another signature", wrongSignature, 0x10014},
        {"cut inside the header", good.substr(0, 200), 0x10001},
        {"cut inside the signature", good.substr(0, 5), 0x10001},
        {"nothing", std::string(), 0x10001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An untouched new document is the yardstick: the refused one must match its whole image,
        // and its scale and paper type are compared separately.
        auto before = engine_test::NewDoc();
        auto r = JwwImport(c.bytes);
        EXPECT_EQ(r->ok, 0);
        EXPECT_EQ(r->doc->m_nLastError, c.error);
        EXPECT_EQ(engine_test::Image(*r->doc), engine_test::Image(*before));
        EXPECT_EQ(r->doc->m_dScale, before->m_dScale);
        EXPECT_EQ(r->doc->m_nPaperType, before->m_nPaperType);
    }
    // Version 230 is the oldest one accepted here, directly above the refused 229, so the two
    // together pin the limit.
    auto r = JwwImport(JwwDrawing(JwwHead(230), {JwwLine(0, 0, 10, 0)}));
    EXPECT_EQ(r->ok, 1);
    EXPECT_EQ(r->heads.size(), 1u);
}

// A file that can't be opened has its own code, 0x10008, distinct from the 0x10001 of an empty
// drawing.
TEST(JwwImport, MissingFileIsRefused)
{
    auto doc = engine_test::NewDoc();
    CJwwDoc jww;
    jww.m_pDoc = doc.get();
    EXPECT_EQ(jww.ReadJww("/nonexistent/folder/plan.jww"), 0);
    EXPECT_EQ(doc->m_nLastError, 0x10008);
}

TEST(JwwImport, PaperAndScaleOfTheHeader)
{
    struct Case {
        std::uint32_t paper;
        double w, h;
        // Codes 6 and 12 lead to the same sheet and type, so paper codes and engine paper types do
        // not match one to one.
        int type;
    } cases[] = {{6, 841, 594, 2}, {9, 2378, 1682, 0}, {3, 420, 297, 4}, {0, 1189, 841, 1}, {12, 841, 594, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paper);
        auto r = JwwImport(JwwDrawing(JwwHead(600, c.paper, 50), {}));
        ASSERT_EQ(r->ok, 1);
        EXPECT_TRUE(r->heads.empty());
        EXPECT_EQ(r->doc->m_dPaperWidth, c.w);
        EXPECT_EQ(r->doc->m_dPaperHeight, c.h);
        EXPECT_EQ(r->doc->m_nPaperType, c.type);
        // The header holds the scale's denominator and the document its reciprocal: 50 becomes
        // 0.02.
        EXPECT_DOUBLE_EQ(r->doc->m_dScale, 1.0 / 50);
        // The sheet's centre is the origin.
        EXPECT_DOUBLE_EQ(r->doc->m_dPaperLeft, -c.w * 50 / 2);
        // The sheet is measured in real units with y upwards. Paper 3 at 1:50 has its left edge at
        // -420 * 50 / 2 = -10500 and its top at 297 * 50 / 2 = 7425.
        EXPECT_DOUBLE_EQ(r->doc->m_dPaperTop, c.h * 50 / 2);
    }
    // A damaged scale reads 1:1.
    for (double bad : {0.0, -5.0, std::nan("")}) {
        // Zero and negative scales would collapse or mirror the drawing. NaN needs its own case
        // because comparisons with it are false, so a check for "zero or less" alone would let it
        // through. With 1:1 the line's end stays at 10.
        auto r = JwwImport(JwwDrawing(JwwHead(600, 3, bad), {JwwLine(0, 0, 10, 0)}));
        ASSERT_EQ(r->ok, 1);
        EXPECT_EQ(r->doc->m_dScale, 1.0);
        EXPECT_DOUBLE_EQ(r->f64(0, 32), 10);
    }
}

// Engine layers run from 1 across the groups: 16 * group + layer + 1, so layer 3 of group 2 is 16
// * 2 + 3 + 1 = 36. A group's own state can override its layers, as group 0 does here although its
// layers are in state 2.
TEST(JwwImport, LayerStatesHideOrFreezeTheirEngineLayers)
{
    CJwwHead h = JwwHead();
    h.layerGroups[2].layerState[3] = 0;  // engine layer 36 hidden
    h.layerGroups[0].state = 1;          // layers 1..16 shown only
    h.layerGroups[5].layerState[0] = 3;
    h.layerGroups[6].state = 2;
    auto r = JwwImport(JwwDrawing(h, {}));
    ASSERT_EQ(r->ok, 1);
    // Only the two lowest bits are compared: 1 is hidden, 2 is shown but frozen, 0 is an ordinary
    // layer. Other bits of the flag byte may hold anything.
    auto flags = [&](int k) { return r->doc->LayerEntry(k)[layer_entry::kFlags] & 3; };
    EXPECT_EQ(flags(36), 1);
    for (int k = 1; k <= 16; ++k) EXPECT_EQ(flags(k), 2) << k;
    EXPECT_EQ(flags(17), 0);
    // Layer state 3 in group 5 (layer 16 * 5 + 1 = 81) and group state 2 in group 6 (layer 97) set
    // neither flag.
    EXPECT_EQ(flags(81), 0);
    EXPECT_EQ(flags(97), 0);
}

// The header's width mode decides how pen widths are read. With -250 they go into the table
// unchanged; with 0 they are printer dots and are converted to hundredths of a millimetre by the
// resolution that word 10 selects.
TEST(JwwImport, PrinterPenWidthsIntoTheWidthTable)
{
    CJwwHead h = JwwHead(600);
    h.penWidthMode = -250;
    for (int p = 1; p <= 8; ++p) h.printPens[p].width = 35;
    auto raw = JwwImport(JwwDrawing(h, {}));
    EXPECT_EQ(raw->width(1), 35);
    EXPECT_EQ(raw->jww.m_bRawPenWidth, 1);
    h.penWidthMode = 0;
    h.wordsI[10] = 10;
    auto dots = JwwImport(JwwDrawing(h, {}));
    // Word 10 holding 10 means 300 dots an inch: 35 * 2540 / 300 = 296.3, stored as 296. At 600
    // dots an inch the same pen gives half of that, 148.
    EXPECT_EQ(dots->width(8), 296);
    EXPECT_EQ(dots->jww.m_bRawPenWidth, 0);
    // Entry 9 stays empty and entry 10 gets a fixed 18. Lines whose colour lies beyond the eight
    // pens and that carry no width of their own use entry 10, so converting the pens must not
    // overwrite it.
    EXPECT_EQ(dots->width(9), 0);
    EXPECT_EQ(dots->width(10), 18);
    h.wordsI[10] = 0;
    EXPECT_EQ(JwwImport(JwwDrawing(h, {}))->width(8), 148);  // 600 dots an inch
}

TEST(JwwImport, PrinterPenWidthsBeyondAWidthEntryAreItsLargest)
{
    // Dots of a damaged header that make more hundredths of a millimetre
    // than an entry holds (up to 2^32 - 1 dots, beyond 32 bits once
    // converted) keep the entry's largest width, as raw widths do; the
    // widths below it convert exactly.
    const struct {
        std::uint32_t version, resolutionWord, dots;
        int width;
    } cases[] = {
        {600, 10, 0xFFFFFFFFu, 0xFFFF}, {600, 0, 0xFFFFFFFFu, 0xFFFF}, {420, 0, 0xFFFFFFFFu, 0xFFFF},
        {522, 0, 0x80000000u, 0xFFFF},  {600, 0, 15481, 65535},        {600, 0, 15480, 65532},
        {600, 10, 7740, 65532},          {600, 10, 7741, 65535},
    };
    // The pairs on either side of the limit show the exact edge. At 600 dots an inch 15480 dots
    // make 65532, and one more makes 65536, which no longer fits in 16 bits. At 300 dots an inch
    // the edge lies between 7740 and 7741.
    for (const auto& c : cases) {
        CJwwHead h = JwwHead(c.version);
        h.penWidthMode = 0;
        h.wordsI[10] = c.resolutionWord;
        // Pen 3 goes into width entry 3. A value cut to its low 16 bits would look like a thin
        // pen, so the limit has to be applied before the entry is stored.
        h.printPens[3].width = c.dots;
        auto r = JwwImport(JwwDrawing(h, {}));
        EXPECT_EQ(r->width(3), c.width) << c.version << " " << c.dots;
    }
}

// A line record stores an index into the width table, not a width. Colours 1 to 8 select their
// pen's entry directly and ignore the line's own width, as colour 3 with width 40 does by giving
// index 3.
TEST(JwwImport, WidthIndexByColourOrPenWidth)
{
    auto withWidth = [](int color, int width) {
        auto l = JwwLine(0, 0, 1, 0, color);
        l->penWidth = static_cast<std::uint16_t>(width);
        return l;
    };
    // The order of these lines matters, because new widths take table entries as they appear: the
    // first 40 opens entry 11, the second 40 finds it again, and 55 opens entry 12.
    auto r = JwwImport(JwwDrawing(JwwHead(600), {withWidth(3, 40), withWidth(105, 0), withWidth(105, 40),
                                                 withWidth(106, 40), withWidth(107, 55)}));
    ASSERT_EQ(r->heads.size(), 5u);
    EXPECT_EQ(PrimGetLineWidth(r->at(0)), 3);
    EXPECT_EQ(PrimGetLineWidth(r->at(1)), 10);
    // Entries 1..8 hold the pens, 9 is never taken over, 10 holds 18.
    EXPECT_EQ(PrimGetLineWidth(r->at(2)), 11);
    // The entry itself must hold the width, otherwise index 11 would point at an empty one.
    EXPECT_EQ(r->width(11), 40);
    EXPECT_EQ(PrimGetLineWidth(r->at(3)), 11);
    EXPECT_EQ(PrimGetLineWidth(r->at(4)), 12);
    // Below version 350 the colour decides.
    auto old = JwwImport(JwwDrawing(JwwHead(300), {withWidth(105, 40), withWidth(4, 40)}));
    EXPECT_EQ(PrimGetLineWidth(old->at(0)), 10);
    EXPECT_EQ(PrimGetLineWidth(old->at(1)), 4);
}

// Colour, pen style, layer and group are mapped independently, and a value out of range falls back
// without dropping the line. The values are picked at both ends of the ranges that map.
TEST(JwwImport, AttributeMapsAndTheirFallbacks)
{
    auto line = [](int color, int style, int layer, int group) {
        auto l = JwwLine(0, 0, 1, 0, color);
        l->penStyle = static_cast<std::uint8_t>(style);
        l->layer = static_cast<std::uint16_t>(layer);
        l->layerGroup = static_cast<std::uint16_t>(group);
        return l;
    };
    // Colour 356 and style 62 are the last that map, to 256 and 62 - 30 = 32. One step further,
    // 357 and 63 give the fallback colour 17 and line type 1, as do the unused 50 and 20.
    auto r = JwwImport(JwwDrawing(JwwHead(), {line(2, 2, 3, 1), line(0, 0, 20, 20), line(50, 20, 0, 0),
                                              line(101, 31, 0, 0), line(357, 63, 0, 0), line(356, 62, 0, 0)}));
    ASSERT_EQ(r->heads.size(), 6u);
    EXPECT_EQ(PrimGetColor(r->at(0)), 18);
    EXPECT_EQ(PrimGetLineType(r->at(0)), 3);
    EXPECT_EQ(PrimGetLayer(r->at(0)), 16 * 1 + 3 + 1);
    // Group 1 gives (1 + 1) * 1000 = 2000. A group beyond 15 gives 16000, the number of the last
    // one, though its layer becomes 0.
    EXPECT_EQ(PrimGetGroup(r->at(0)), 2000);
    // Colour 0, pen style 0 and a layer and group beyond 15 (jww layer
    // 256, engine layer 0).
    EXPECT_EQ(PrimGetColor(r->at(1)), 17);
    EXPECT_EQ(PrimGetLineType(r->at(1)), 1);
    EXPECT_EQ(PrimGetLayer(r->at(1)), 0);
    EXPECT_EQ(PrimGetGroup(r->at(1)), 16000);
    EXPECT_EQ(PrimGetColor(r->at(2)), 17);
    EXPECT_EQ(PrimGetLineType(r->at(2)), 1);
    EXPECT_EQ(PrimGetColor(r->at(3)), 16);
    EXPECT_EQ(PrimGetLineType(r->at(3)), 1);
    EXPECT_EQ(PrimGetColor(r->at(4)), 17);
    EXPECT_EQ(PrimGetLineType(r->at(4)), 1);
    EXPECT_EQ(PrimGetColor(r->at(5)), 256);
    EXPECT_EQ(PrimGetLineType(r->at(5)), 32);
}

// The sheet's centre is the file's origin and the drawing's: points keep
// their coordinates, times the scale.
TEST(JwwImport, LinesAreMeasuredFromTheSheetCentre)
{
    // The start is the lower left corner of a 420 by 297 sheet, -210 and -148.5, and lands at
    // -21000 and -14850 under 1:100. No offset is added, only the factor.
    auto r = JwwImport(JwwDrawing(JwwHead(600, 3, 100), {JwwLine(-210, -148.5, 10, 20)}));
    ASSERT_EQ(r->type(0), 2);
    EXPECT_DOUBLE_EQ(r->f64(0, 16), -21000);
    EXPECT_DOUBLE_EQ(r->f64(0, 24), -14850);
    EXPECT_DOUBLE_EQ(r->f64(0, 32), 1000);
    EXPECT_DOUBLE_EQ(r->f64(0, 40), 2000);
}

// Angles go in as radians and come out as degrees, as a start and an end instead of a start and a
// sweep. The record type follows from the flatness and the full-circle flag: 3 circle, 4 arc, 7
// ellipse, 8 elliptic arc.
TEST(JwwImport, CirclesArcsAndEllipses)
{
    auto arc = [](double start, double sweep, double tilt, double flat, int full) {
        auto e = std::make_shared<CDataEnko>();
        e->radius = 1;
        e->startAngle = start * kJwwPi / 180;
        e->arcAngle = sweep * kJwwPi / 180;
        e->tiltAngle = tilt * kJwwPi / 180;
        e->flatness = flat;
        e->fullCircle = static_cast<std::uint32_t>(full);
        return e;
    };
    // An arc from 350 sweeping 20 ends at 370, kept as 10. A tilt of 30 is then added to both
    // ends, giving 380 and 40, which are not reduced again. A sweep of -30 from 90 is turned round
    // to run from 60 to 90.
    auto r = JwwImport(JwwDrawing(JwwHead(600, 3, 1), {arc(350, 20, 0, 1, 0), arc(350, 20, 30, 1, 0),
                                                       arc(90, -30, 0, 1, 0), arc(0, 360, 0, 1, 1),
                                                       arc(0, 360, 30, 0.5, 1), arc(10, 80, 30, 0.5, 0)}));
    ASSERT_EQ(r->heads.size(), 6u);
    const struct {
        int type;
        double a, b;
    } want[] = {{4, 350, 10}, {4, 380, 40}, {4, 60, 90}, {3, 0, 360}, {7, 0, 360}, {8, 10, 90}};
    for (std::size_t k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(r->type(k), want[k].type);
        EXPECT_NEAR(r->f64(k, 88), want[k].a, 1e-9);
        EXPECT_NEAR(r->f64(k, 96), want[k].b, 1e-9);
    }
    // An ellipse keeps its tilt in a field of its own, so its angles stay 10 to 90 even when
    // tilted by 30. In a circle the field at the same offset is the radius, so the type must be
    // known before reading it.
    EXPECT_NEAR(r->f64(4, 80), 30, 1e-9);
    EXPECT_DOUBLE_EQ(r->f64(3, 80), 1);
}

// A temporary point is left out under the default settings, so two points make one record. With
// reading them switched on, and points drawn as circles, a temporary point becomes a record of
// type 3.
TEST(JwwImport, PointsTemporaryPointsAndPointCircles)
{
    auto point = [](int temporary) {
        auto p = std::make_shared<CDataTen>();
        p->temporary = static_cast<std::uint32_t>(temporary);
        return p;
    };
    auto plain = JwwImport(JwwDrawing(JwwHead(600, 3, 50), {point(1), point(0)}));
    ASSERT_EQ(plain->heads.size(), 1u);
    EXPECT_EQ(plain->type(0), 1);
    JwwReadSettings s;
    // The switches work together: without bReadKariten the single temporary point below would be
    // dropped before the circle settings could matter.
    s.bPointCircle = 1;
    s.bPlotSizePtoC = 1;
    s.bReadKariten = 1;
    auto circles = JwwImport(JwwDrawing(JwwHead(600, 3, 50), {point(1)}), s);
    ASSERT_EQ(circles->heads.size(), 1u);
    EXPECT_EQ(circles->type(0), 3);
    EXPECT_DOUBLE_EQ(circles->f64(0, 80), 5000);
}

// Colour 10 means the solid carries its own RGB value. The fill then reads back as 257, with the
// RGB value delivered through the pointer.
TEST(JwwImport, SolidsAreFilledPolylinesAndCircles)
{
    auto solid = [](double x4, double y4, int color) {
        auto so = std::make_shared<CDataSolid>();
        so->x1 = 0, so->y1 = 0, so->x2 = 10, so->y2 = 0, so->x3 = 10, so->y3 = 10, so->x4 = x4, so->y4 = y4;
        so->penColor = static_cast<std::uint16_t>(color);
        so->rgbColor = 0x123456;
        return so;
    };
    auto circle = std::make_shared<CDataSolid>();
    // Pen style 101 turns the solid into a circle, and its corner fields then hold the circle's
    // measures, not four points. Treating them as corners would give a polygon instead of the
    // single type 3 record.
    circle->penStyle = 101;
    circle->penColor = 10;
    circle->rgbColor = 0x00FF00;
    circle->x2 = 5, circle->y2 = 1, circle->y4 = 100;
    JwwReadSettings s;
    // The configured pen colours are all set to the same other value, so a fill taken from the
    // settings and not from the record would show up in the RGB checks.
    for (int& c : s.readPenColors) c = 5;
    auto r = JwwImport(JwwDrawing(JwwHead(600, 3, 1), {solid(10, 10, 10), solid(10, 10 + 1e-12, 10), circle}), s);
    ASSERT_EQ(r->heads.size(), 3u);
    EXPECT_EQ(r->type(0), 10);
    // A fourth corner equal to the third is left out, which makes a triangle of 4 cells. The
    // comparison is exact: a difference of 1e-12 keeps the corner and gives 5 cells.
    EXPECT_EQ(PrimCellCount(r->at(0)), 4);
    EXPECT_EQ(PrimCellCount(r->at(1)), 5);
    int rgb = 0;
    EXPECT_EQ(PrimGetFill(r->at(0), &rgb), 257);
    EXPECT_EQ(rgb, 0x123456);
    EXPECT_EQ(r->type(2), 3);
    EXPECT_EQ(PrimGetFill(r->at(2), &rgb), 257);
    EXPECT_EQ(rgb, 0x00FF00);
}

// Trailing middle dots serve as padding and are removed, while the frame keeps its full width and
// the remaining characters spread over it. Inline codes are rewritten, so "^u2" becomes a
// superscript run.
TEST(JwwImport, TextsFitTheirTrailingDotsAndCodes)
{
    // Three full-width characters and two "・", width 3, spacing 0.
    auto dots = JwwText("\x82\xa0\x82\xa2\x82\xa4\x81\x45\x81\x45", 3, 0);
    auto codes = JwwText("H^u2O", 3, 0.5);
    auto haba0 = JwwText("AB", 3, 0.01);
    auto styled = JwwText("A", 3, 0.5);
    // 30005 is kind 5 with 30000 added. The addition sets two style bytes of the record; the plain
    // 5 below leaves both at zero.
    styled->textKind = 30005;
    auto plain = JwwText("A", 3, 0.5);
    plain->textKind = 5;
    auto r = JwwImport(JwwDrawing(JwwHead(600, 3, 1), {dots, codes, haba0, styled, plain}));
    ASSERT_EQ(r->heads.size(), 5u);
    EXPECT_EQ(r->type(0), 5);
    EXPECT_EQ(r->text(0), "\x82\xa0\x82\xa2\x82\xa4");
    const double TL = 3 * 5, L = 3 * 3;
    EXPECT_DOUBLE_EQ(r->f64(0, text_record::kFrameWidth), TL);
    // Five characters of width 3 fill 15, the three kept ones 9, and the 6 left over is shared by
    // the two gaps between them: a spacing of 3.
    EXPECT_DOUBLE_EQ(r->f64(0, text_record::kSpacing), (TL - L) / 2);
    EXPECT_DOUBLE_EQ(r->f64(0, text_record::kWidth), 3);
    EXPECT_EQ(CellU8(r->at(0), text_record::kTextFlag) & 0x10, 0x10);
    EXPECT_EQ(r->text(1), "H{\\sup\"2\"}O");
    // A text of one-byte characters alone: each takes half the width and
    // half the spacing, which its record holds without the half-width flag.
    EXPECT_DOUBLE_EQ(r->f64(1, text_record::kWidth), 1.5);
    EXPECT_DOUBLE_EQ(r->f64(1, text_record::kSpacing), 0.25);
    EXPECT_EQ(CellU8(r->at(1), text_record::kTextFlag) & 0x10, 0);
    EXPECT_EQ(r->f64(2, text_record::kWidth), 0);
    EXPECT_EQ(r->f64(2, text_record::kSpacing), 0);
    EXPECT_EQ(CellU8(r->at(3), text_record::kCharSet + 2), 1);
    EXPECT_EQ(CellU8(r->at(3), text_record::kCharSet + 3), 1);
    EXPECT_EQ(CellU8(r->at(4), text_record::kCharSet + 2), 0);
    EXPECT_EQ(CellU8(r->at(4), text_record::kCharSet + 3), 0);
}

TEST(JwwImport, TextsWithoutRoomForSpacing)
{
    // One character before the dots keeps the spacing; an empty text with
    // widths from the base line has neither width nor spacing.
    JwwReadSettings fitted;
    fitted.nTextWidth = 0;
    // One remaining character has no gap, so sharing the spare width over the gaps would divide by
    // 1 - 1 = 0. The given spacing of 0.5 is used instead.
    auto r = JwwImport(JwwDrawing(JwwHead(600, 3, 1), {JwwText("\x82\xa0\x81\x45", 3, 0.5)}));
    ASSERT_EQ(r->heads.size(), 1u);
    EXPECT_DOUBLE_EQ(r->f64(0, text_record::kSpacing), 0.5);
    // "^u" is a code with nothing after it, so no character is left to fit to the base line.
    auto e = JwwImport(JwwDrawing(JwwHead(600, 3, 1), {JwwText("^u", 3, 0.5)}), fitted);
    ASSERT_EQ(e->heads.size(), 1u);
    EXPECT_EQ(e->f64(0, text_record::kWidth), 0);
    EXPECT_EQ(e->f64(0, text_record::kSpacing), 0);
}

// One dimension element makes two neighbouring records, a line of type 2 and a value text of type
// 20. They are tied together only by a shared number, counted from 1, so both must get the same
// one.
TEST(JwwImport, DimensionsAreNumberedLineAndValuePairs)
{
    auto dim = [](const char* value) {
        auto d = std::make_shared<CDataSunpou>();
        d->line = *JwwLine(0, 0, 12, 0);
        d->label.text = value;
        return d;
    };
    auto r = JwwImport(JwwDrawing(JwwHead(600, 3, 100), {dim("1,200"), dim("300")}));
    ASSERT_EQ(r->heads.size(), 4u);
    EXPECT_EQ(r->type(0), 2);
    EXPECT_EQ(CellU16(r->at(0), kCellDimId), 1);
    EXPECT_EQ(r->type(1), 20);
    EXPECT_EQ(CellU16(r->at(1), kCellDimId), 1);
    EXPECT_EQ(r->text(1), "1,200");
    // The thousands comma does not end the number: "1,200" is 1200, which is also the length of
    // the line, 12 at 1:100.
    EXPECT_DOUBLE_EQ(r->f64(1, text_record::kNumber), 1200);
    EXPECT_EQ(CellU8(r->at(1), text_record::kTextFlag) & 4, 4);
    EXPECT_EQ(CellU8(r->at(1), text_record::kUnit), 19);
    EXPECT_EQ(CellU16(r->at(2), kCellDimId), 2);
    EXPECT_EQ(CellU16(r->at(3), kCellDimId), 2);
    EXPECT_EQ(CellU8(r->at(3), text_record::kTextFlag) & 4, 0);
}

// A stored block is named by its name, an underscore and its number. Whether a block inside
// another is copied in or referred to depends on the order of the definitions: block 5 comes
// before block 6 and is expanded, block 7 comes after it and stays a reference.
TEST(JwwImport, BlockDefinitionsAndReferences)
{
    auto def = [](const char* name, std::uint32_t number, JwwRecordList records) {
        auto d = std::make_shared<CDataList>();
        d->name = name;
        d->number = number;
        d->records = std::move(records);
        return d;
    };
    auto ref = [](std::uint32_t number, double x) {
        auto b = std::make_shared<CDataBlock>();
        b->blockNumber = number;
        b->baseX = x;
        return b;
    };
    auto temp = std::make_shared<CDataTen>();
    temp->temporary = 1;
    auto circle = std::make_shared<CDataEnko>();
    auto ellipse = std::make_shared<CDataEnko>();
    ellipse->flatness = 0.5;
    auto coded = JwwText("^u2", 3, 0);
    JwwBlockList blocks = {
        def("door", 3, {JwwLine(0, 0, 10, 0), JwwLine(0, 0, 0, 5)}),
        def("empty", 4, {temp}),
        def("parts", 5, {circle, JwwLine(0, 0, 1, 1), ellipse}),
        def("outer", 6, {ref(5, 1), ref(7, 0), coded}),
        def("later", 7, {JwwLine(0, 0, 1, 0)}),
    };
    // Of the five definitions, "empty" holds only a temporary point, which the default settings
    // drop. It is not stored, so the later ones move up: index 1 is parts_5 and index 2 is
    // outer_6.
    auto r = JwwImport(JwwDrawing(JwwHead(351, 3, 100), {ref(3, 0), ref(4, 0), ref(6, 0), ref(9, 0)}, blocks));
    ASSERT_EQ(r->ok, 1);
    CTovwinDoc& doc = *r->doc;
    ASSERT_EQ(doc.m_nBlocks, 4);
    EXPECT_EQ(doc.m_Blocks[0].Name(), "door_3");
    EXPECT_EQ(doc.m_Blocks[1].Name(), "parts_5");
    const std::uint8_t* h = doc.m_Blocks[0].header;
    // The box encloses both lines of the door in real units: 10 and 5 at 1:100 reach to 1000 and
    // 500.
    EXPECT_DOUBLE_EQ(LoadF64LE(h + block_def::kMin), 0);
    EXPECT_DOUBLE_EQ(LoadF64LE(h + block_def::kMax), 1000);
    EXPECT_DOUBLE_EQ(LoadF64LE(h + block_def::kMin + 8), 0);
    EXPECT_DOUBLE_EQ(LoadF64LE(h + block_def::kMax + 8), 500);
    // The outer definition: a package of the earlier one (circle, line and
    // ellipse placed 100 to the right), the later one as a reference, and
    // the text as written.
    const BlockDefinition& outer = doc.m_Blocks[2];
    EXPECT_EQ(outer.Name(), "outer_6");
    const Cgyz* cells = outer.Records();
    std::vector<int> types;
    // Goes cell by cell to look inside the package as well. Type 254 marks cells that continue a
    // record, and counting them would put false entries between the real types.
    for (int i = 0; i < outer.Used(); ++i)
        if (CellU8(cells + i, kCellType) != 254) types.push_back(CellU8(cells + i, kCellType));
    // 48 opens the package and is followed by its circle, line and ellipse; then come the
    // reference to the later block and the text.
    EXPECT_EQ(types, (std::vector<int>{48, 3, 2, 7, 6, 5}));
    // Cell 1 is the circle right behind the package's head. Its centre was 0 and the reference's
    // base is 1, so at 1:100 it lies at 100.
    EXPECT_DOUBLE_EQ(CellF64(cells + 1, 16), 100);
    int textAt = 0;
    // Here the step is a whole record, so the index found is the head of the text, as
    // GetTextRecordString needs it.
    for (int i = 0; i < outer.Used(); i += PrimCellCount(cells + i))
        if (CellU8(cells + i, kCellType) == 5) textAt = i;
    std::string s;
    GetTextRecordString(cells + textAt, s, true);
    EXPECT_EQ(s, "^u2");
    // The drawing: references to door_3 and outer_6; the empty definition
    // and an unknown number make nothing.
    ASSERT_EQ(r->heads.size(), 2u);
    EXPECT_EQ(r->type(0), 6);
    EXPECT_EQ(r->type(1), 6);
}

// Cuts at each of the last 60 byte positions, so the end falls inside different fields. The read
// must succeed each time and never yield more records than were written.
TEST(JwwImport, DamagedListsKeepWhatWasReadCompletely)
{
    const std::string bytes =
        JwwDrawing(JwwHead(600), {JwwLine(0, 0, 1, 0), JwwLine(0, 0, 2, 0), JwwLine(0, 0, 3, 0)});
    for (std::size_t cut = bytes.size() - 60; cut < bytes.size(); ++cut) {
        auto r = JwwImport(bytes.substr(0, cut));
        EXPECT_EQ(r->ok, 1);
        EXPECT_LE(r->heads.size(), 3u);
    }
    // Four missing bytes cost the third line, while the two before it stay.
    EXPECT_EQ(JwwImport(bytes.substr(0, bytes.size() - 4))->heads.size(), 2u);
}

TEST(JwwImport, ADrawingReadOnlyInPartSaysSo)
{
    // The reader keeps what was read completely and tells its caller the
    // rest is missing; a whole drawing says nothing.
    const std::string whole = JwwDrawing(JwwHead(600), {JwwLine(0, 0, 1, 0), JwwLine(0, 0, 2, 0)});
    auto ok = JwwImport(whole);
    EXPECT_EQ(ok->ok, 1);
    EXPECT_FALSE(ok->jww.m_bDamaged);
    EXPECT_EQ(ok->doc->m_nOpenNotice, 0);
    // Cut inside the second line, and a drawing list that claims 2^31
    // elements followed by a thousand empty slots and the end of the file.
    CJwwHead h600 = JwwHead(600);
    const std::string head = HeadBytes(h600);
    // A count too large for 16 bits is written as FFFF followed by 32 bits, low byte first. The
    // claimed number can't be trusted for reserving memory or for looping; the end of the data has
    // to stop the read.
    const std::string claims = head + Raw("FF FF 00 00 00 80") + std::string(2000, '\0');
    for (const std::string& bytes : {whole.substr(0, whole.size() - 20), claims}) {
        auto r = JwwImport(bytes);
        EXPECT_EQ(r->ok, 1);
        EXPECT_TRUE(r->jww.m_bDamaged);
        EXPECT_EQ(r->doc->m_nOpenNotice & kOpenNoticeDamaged, kOpenNoticeDamaged);
    }
    // The first half of a real drawing: half its plan, and the word.
    const std::string folder = SamplesFolder();
    if (folder.empty()) QV_TEST_MISSING(QvTestNeed::samples) << "no shared jww samples beside this checkout";
    const std::string sample = platform::test::read_text(folder + "/ezjww_A-mansion-heimen.jww");
    ASSERT_FALSE(sample.empty());
    auto half = JwwImport(sample.substr(0, sample.size() / 2));
    EXPECT_EQ(half->ok, 1);
    EXPECT_GT(half->heads.size(), 0u);
    // Compared as a whole, not by its bit: damage must be the only notice raised.
    EXPECT_EQ(half->doc->m_nOpenNotice, kOpenNoticeDamaged);
    EXPECT_EQ(JwwImport(sample)->doc->m_nOpenNotice, 0);
}

// Compares the records of real drawings with known counts, then saves each one without block
// references, reads it again and expects the same counts, paper and scale.
TEST(JwwImport, RealDrawingsOpenIntoTheEngineWithTheirContents)
{
    const std::string folder = SamplesFolder();
    if (folder.empty()) QV_TEST_MISSING(QvTestNeed::samples) << "no shared jww samples beside this checkout";
    const struct {
        const char* file;
        int paperType;
        double scale;
        int lines, curves, texts, points, solids, refs, blocks;
    } samples[] = {
        {"ezjww_block_non_block.jww", 4, 50, 4, 2, 6, 0, 0, 0, 0},
        {"ezjww_block_2blocks.jww", 4, 50, 0, 0, 6, 0, 0, 2, 2},
        {"ezjww_block_3blocks.jww", 4, 50, 0, 0, 6, 0, 0, 1, 1},
        {"ezjww_block_sqr-circle-blocks.jww", 4, 50, 0, 1, 6, 0, 0, 1, 1},
        {"ezjww_block_out1_in2.jww", 4, 50, 1, 0, 6, 0, 0, 1, 1},
        {"ezjww_Test2.jww", 3, 100, 38, 4, 23, 6, 0, 0, 0},
        {"ezjww_Test5.jww", 2, 200, 46, 0, 43, 0, 0, 0, 0},
        {"ezjww_shikichizu.jww", 4, 200, 9, 0, 0, 0, 0, 0, 0},
        {"ezjww_sample.jww", 4, 100, 592, 64, 20, 19, 0, 0, 0},
        {"ezjww_A-mansion-heimen.jww", 4, 100, 1394, 215, 56, 10, 79, 0, 0},
    };
    for (const auto& c : samples) {
        SCOPED_TRACE(c.file);
        JwwReadSettings s;
        // Temporary points are included in the expected point counts, so they have to be read here
        // and again in the second pass.
        s.bReadKariten = 1;
        auto doc = engine_test::NewDoc();
        CJwwDoc jww;
        jww.m_pDoc = doc.get();
        jww.m_Read = s;
        const std::string path = folder + "/" + c.file;
        const std::string bytes = platform::test::read_text(path);
        // Reading from memory gives the reader no file name. The path must be set beforehand,
        // since pictures are looked up beside the drawing.
        jww.m_strPath = path;
        ASSERT_EQ(jww.ReadJwwImage(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 1);
        EXPECT_EQ(doc->m_nPaperType, c.paperType);
        EXPECT_DOUBLE_EQ(doc->m_dScale, 1.0 / c.scale);
        // Counts records by type. Asking for a type that is absent adds it with a count of zero,
        // which matters for the comparison further down.
        std::map<int, int> n;
        for (int i = 0; i < doc->m_nUsedCells; i += PrimCellCount(doc->Records() + i))
            ++n[CellU8(doc->Records() + i, kCellType)];
        EXPECT_EQ(n[2], c.lines);
        EXPECT_EQ(n[3] + n[4] + n[7] + n[8], c.curves);
        EXPECT_EQ(n[5] + n[20], c.texts);
        EXPECT_EQ(n[1], c.points);
        EXPECT_EQ(n[10], c.solids);
        EXPECT_EQ(n[6], c.refs);
        EXPECT_EQ(doc->m_nBlocks, c.blocks);
        if (c.refs > 0) continue;  // a save writes placed blocks as their records
        // Saved as jww and read again, the drawing has the same records.
        CJwwDoc writer;
        // The writer is a new object that knows only the document, so what it saves can't come
        // from lists left over by the first read.
        writer.m_pDoc = doc.get();
        std::string saved;
        ASSERT_EQ(writer.ExportJwwBytes(saved), 1);
        auto again = engine_test::NewDoc();
        CJwwDoc reader;
        reader.m_pDoc = again.get();
        reader.m_Read = s;
        ASSERT_EQ(reader.ReadJwwImage(reinterpret_cast<const std::uint8_t*>(saved.data()), saved.size()), 1);
        std::map<int, int> m;
        for (int i = 0; i < again->m_nUsedCells; i += PrimCellCount(again->Records() + i))
            ++m[CellU8(again->Records() + i, kCellType)];
        // Removes the zero counts that the lookups above added. The second map holds only types
        // that occur, so without this the two would differ even for equal drawings. erase returns
        // the next position, which keeps the loop valid.
        for (auto it = n.begin(); it != n.end();) it = it->second == 0 ? n.erase(it) : std::next(it);
        EXPECT_EQ(m, n);
        EXPECT_EQ(again->m_nPaperType, c.paperType);
        EXPECT_DOUBLE_EQ(again->m_dScale, doc->m_dScale);
    }
}

}  // namespace jww_test

namespace jww_test {

// One drawing with an element of each class, in a fixed order, checked first as file elements and
// then as engine records.
TEST(JwwImport, EveryClassOfADrawingMakesItsRecords)
{
    const std::string bytes =
        platform::test::read_text(std::string(QV_SOURCE_DIR) + "/fuzz/corpus/engine_jww_import/every_class_600.jww");
    ASSERT_FALSE(bytes.empty());
    auto r = JwwImport(bytes);
    ASSERT_EQ(r->ok, 1);
    // This reader has no document. ReadJwwBytes only fills the element lists, so the file's
    // content can be checked apart from its conversion.
    CJwwDoc lists;
    ASSERT_EQ(lists.ReadJwwBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
              JwwFileResult::Ok);
    std::vector<JwwClass> classes;
    for (const auto& e : lists.m_DataList) classes.push_back(e->Class());
    EXPECT_EQ(classes, (std::vector<JwwClass>{JwwClass::Sen, JwwClass::Sen, JwwClass::Enko, JwwClass::Ten, JwwClass::Solid,
                                              JwwClass::Moji, JwwClass::Sunpou, JwwClass::Block}));
    std::vector<int> types;
    for (std::size_t k = 0; k < r->heads.size(); ++k) types.push_back(r->type(k));
    // Eight elements make nine records, because the dimension becomes a line (2) and its value
    // (20). The order of the elements is kept.
    EXPECT_EQ(types, (std::vector<int>{2, 2, 3, 1, 10, 5, 2, 20, 6}));
}

}  // namespace jww_test

namespace jww_test {

namespace {

// A 2 x 2 24-bit BMP.
std::string JwwTinyBmp()
{
    std::string b = Raw("42 4D 46 00 00 00 00 00 00 00 36 00 00 00 28 00 00 00 02 00 00 00 02 00 00 00 01 00 18 00 "
                        "00 00 00 00 10 00 00 00 13 0B 00 00 13 0B 00 00 00 00 00 00 00 00 00 00");
    // Two pixels of three bytes make 6, and a BMP row is filled up to a multiple of 4, so each row
    // takes 8 bytes.
    b += Raw("FF 00 00 00 FF 00 00 00");
    b += Raw("00 00 FF FF FF FF 00 00");
    return b;
}

}  // namespace

// A text beginning with "^@BM" stands for a picture: a path relative to the drawing's folder, then
// width and height in sheet units. It becomes an image record of type 25 instead of a text.
TEST(JwwImport, PicturesNamedByTextsBesideTheDrawing)
{
    platform::test::ScratchFolder dir;
    ::mkdir((dir.path() + "img").c_str(), 0700);
    platform::test::write_text(dir.path() + "img/a.bmp", JwwTinyBmp());
    auto read = [&](const std::string& text) {
        auto r = std::make_unique<JwwImported>();
        r->jww.m_pDoc = r->doc.get();
        // Set before the read because the relative path is resolved against this folder. The
        // drawing itself need not exist there, as its bytes are passed in memory.
        r->jww.m_strPath = dir.path() + "plan.jww";
        auto t = std::make_shared<CDataMoji>();
        t->text = text;
        const std::string bytes = JwwDrawing(JwwHead(600, 3, 10), {t});
        r->ok = r->jww.ReadJwwImage(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        for (int i = 0; i < r->doc->m_nUsedCells; i += PrimCellCount(r->doc->Records() + i)) r->heads.push_back(i);
        return r;
    };
    auto both = read("^@BMimg\\a.bmp,30,20");
    ASSERT_EQ(both->heads.size(), 1u);
    ASSERT_EQ(both->type(0), 25);
    // Drawn at the size its text gives, with the factors that size stands
    // in to the picture's own (measuring the picture again keeps it).
    EXPECT_NEAR(both->f64(0, 144), 300, 1e-6);
    EXPECT_NEAR(both->f64(0, 152), 200, 1e-6);
    ASSERT_EQ(both->doc->UpdateImageExtent(both->doc->Records()), 1);
    EXPECT_NEAR(both->f64(0, 144), 300, 1e-6);
    EXPECT_NEAR(both->f64(0, 152), 200, 1e-6);
    // With the height left empty it follows from the picture's proportions: 2 by 2 pixels at width
    // 300 give height 300.
    auto square = read("^@BMimg\\a.bmp,30,");
    ASSERT_EQ(square->type(0), 25);
    EXPECT_NEAR(square->f64(0, 152), 300, 1e-6);
    // A picture that is not there keeps its record, its path beside the
    // drawing and the size its text gives.
    auto missing = read("^@BMimg\\b.bmp,30,20");
    ASSERT_EQ(missing->heads.size(), 1u);
    ASSERT_EQ(missing->type(0), 25);
    EXPECT_NEAR(missing->f64(0, 144), 300, 1e-6);
    EXPECT_NEAR(missing->f64(0, 152), 200, 1e-6);
    char absolute[kPathBufferBytes] = {}, relative[kPathBufferBytes] = {};
    GetReferencePaths(missing->doc->Records(), absolute, relative);
    // The record holds the path in its stored form, so the expected path goes through the same
    // conversion before the two are compared.
    EXPECT_EQ(std::string(absolute), platform::to_stored_path(dir.path() + "img/b.bmp"));
}

}  // namespace jww_test

namespace jww_test {

// A name too long for a record's name field is replaced by a short one in both the definition and
// its references, while the full name still finds the definition.
TEST(JwwImport, LongBlockNamesResolveThroughTheLongNameTable)
{
    const std::string longName = "a-block-definition-name-of-forty-bytes";  // 38 bytes, 40 with "_8"
    auto def = [](const std::string& name, std::uint32_t number, JwwRecordList records) {
        auto d = std::make_shared<CDataList>();
        d->name = name;
        d->number = number;
        d->records = std::move(records);
        return d;
    };
    auto ref = [](std::uint32_t number) {
        auto b = std::make_shared<CDataBlock>();
        b->blockNumber = number;
        return b;
    };
    JwwBlockList blocks = {def(longName, 8, {JwwLine(0, 0, 10, 0)}), def("user", 9, {ref(8)})};
    auto r = JwwImport(JwwDrawing(JwwHead(351, 3, 1), {ref(8)}, blocks));
    ASSERT_EQ(r->doc->m_nBlocks, 2);
    ASSERT_EQ(r->heads.size(), 1u);
    EXPECT_EQ(r->type(0), 6);
    // The reference and the definition share one short name.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r->at(0)) + 32), std::string(r->doc->m_Blocks[0].Name()));
    // The lookup takes the complete name with the number attached, as it was before shortening.
    EXPECT_NE(r->doc->GetBlockDefinition((longName + "_8").c_str()), nullptr);
    // The other definition holds the first one's line as a package.
    const BlockDefinition& user = r->doc->m_Blocks[1];
    // Block 8 is defined before "user" and is therefore copied in: the package head is cell 0 and
    // the copied line starts at cell 1.
    EXPECT_EQ(CellU8(user.Records(), kCellType), 48);
    EXPECT_EQ(CellU8(user.Records() + 1, kCellType), 2);
}

}  // namespace jww_test
