// Engine documents written as jwc drawings: the empty file byte by byte,
// elements, attributes, layer states, text types and texts, refusals, and
// round trips both ways.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/document/open_save/open_notices.h"
#include "engine/records/style_tables.h"
#include "engine/records/text_record_fields.h"
#include "engine/formats/jwc/jwc_test_support.h"
#include "engine/formats/jwc/jwc_text_measure.h"
#include "platform/system/test_support.h"

namespace {

using jwc_test::Export;
using jwc_test::ImageOf;
using engine_test::NewDoc;

// Sets the current attributes, which the elements added afterwards take on. Call it before each
// Add whose layer, colour, line type or group matters.
void Attr(CTovwinDoc& doc, int layer, int color = 1, int ltype = 1, int group = 1)
{
    doc.m_CurAttr.layer = static_cast<uint16_t>(layer);
    doc.m_CurAttr.color = static_cast<uint16_t>(color);
    doc.m_CurAttr.ltype = static_cast<uint8_t>(ltype);
    doc.m_CurAttr.group = static_cast<uint16_t>(group);
}

// A text of the given sizes (drawing units) through style 1.
int Text(CTovwinDoc& doc, const char* s, double x, double y, double h, double w = 0, double sp = 0, int origin = 0,
         double angle = 0)
{
    // Every call rewrites style 1. Texts added earlier keep their own sizes, which the tests with
    // several heights in one drawing depend on. A width of 0 leaves the width to follow the
    // height.
    TEXT_STYLE& st = doc.m_TextStyles[1];
    st = TEXT_STYLE{};
    SetTextStyleF64(st, text_style::kHeight, h);
    SetTextStyleF64(st, text_style::kWidth, w);
    SetTextStyleF64(st, text_style::kSpacing, sp);
    return doc.AddText(s, x, y, 0, angle, origin, 1, 0);
}

// The empty file as the format's tables give it.
std::string EmptyFixture()
{
    // Built strictly in file order, as the comparison is byte by byte: four 200-byte blocks, 909
    // zero bytes, 88 bytes of text types, 64 of group scales, 544 of states, 16 of write layers
    // and 2304 zero bytes, which makes 4725.
    std::string s(200, ' ');
    std::memcpy(s.data(), "jw_cad(c)data.......a.f.m...............", 40);
    // The 64 bytes after the 40-byte signature hold the memo, which is empty here.
    std::memset(s.data() + 40, 0, 64);
    s[199] = '\n';
    auto block = [](const std::string& text) {
        // Each text block is padded with blanks to 200 bytes, closed by a zero right after the
        // text and ended by a newline in the last byte. The text must stay below 199 characters to
        // leave room for both.
        std::string b(200, ' ');
        std::memcpy(b.data(), text.data(), text.size());
        b[text.size()] = '\0';
        b[199] = '\n';
        return b;
    };
    s += block("0,0,0,0,0,1,2,1,1,100,0,2,2,1,0.000000,0.000000,3,2,100,0,0,0,1,2,3,9.100000,9.100000,100.000000,"
               "100.000000,0,518,0");
    s += block("0.5,0.0,3.0,15.0,2,1,0,0,0,0,0.0,0.0,0.0,0.0,0.0,0.0,0,0,0,1000.000,1000.000,100.000,200.000,300.000,"
               "500.000,0,0,1,");
    s += block("0000:0000,0000:0000,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,36,-23.45,0,0,-1,215,0");
    s += std::string(909, '\0');
    auto u16s = [&](unsigned v) {
        // Eleven 16-bit values with the low byte first, one for each of the text types 0 to 10.
        for (int k = 0; k < 11; ++k) {
            s.push_back(static_cast<char>(v & 0xFF));
            s.push_back(static_cast<char>(v >> 8));
        }
    };
    u16s(2);    // pens
    u16s(100);  // widths: 1000 drawing units at 1:100, in 0.1 mm
    u16s(100);  // heights
    u16s(0);    // spacings
    const float hundred = 100.0f;
    for (int g = 0; g < 16; ++g) s.append(reinterpret_cast<const char*>(&hundred), 4);
    s += std::string(16 + 256 + 16 + 256, '\x01');
    // Gives 0, 16, 32 up to 240, the first layer of each group. Group 0 needs no exception, as the
    // current layer 1 is jwc index 0.
    for (int g = 0; g < 16; ++g) s.push_back(static_cast<char>(16 * g));
    return s + std::string(2304, '\0');
}

TEST(JwcExport, EmptyDrawingIsTheFixture)
{
    auto doc = NewDoc();
    // Layer 1 is what puts the 0 after the scale of 100 in the fixture's first text block; another
    // current layer would change that value and a group's write layer.
    Attr(*doc, 1);
    const std::string bytes = Export(*doc);
    ASSERT_EQ(bytes.size(), 4725u);
    EXPECT_EQ(bytes, EmptyFixture());
}

TEST(JwcExport, PaperScaleAndOrigin)
{
    auto doc = NewDoc();
    doc->m_nPaperType = 4;
    doc->m_dScale = 1.0 / 50;
    doc->m_dPaperLeft = 1000;
    // The sheet is 297 mm high at 1:50, or 14850 drawing units, so a top of 16850 puts the lower
    // left corner at (1000, 2000). That corner has to become the jwc origin.
    doc->m_dPaperTop = 297 * 50.0 + 2000;
    Attr(*doc, 1);
    // The line is exactly one jwc unit long, 420 / 518 * 50 or about 40.54 drawing units, so its
    // end must come out as 1.
    doc->AddLine(1000, 2000, 1000 + 420.0 / 518 * 50, 2000, 0, 0);
    CJwcDoc jwc;
    const JwcImage im = ImageOf(Export(*doc, JwcWriteSettings(), &jwc));
    EXPECT_EQ(im.block2[11], 3);
    EXPECT_EQ(im.block2[9], 50);
    EXPECT_DOUBLE_EQ(jwc.m_dFactor, 420.0 / 518 * 50);
    ASSERT_EQ(im.lines.size(), 1u);
    EXPECT_FLOAT_EQ(im.lines[0].x1, 0);
    EXPECT_FLOAT_EQ(im.lines[0].y1, 0);
    EXPECT_FLOAT_EQ(im.lines[0].x2, 1);
}

TEST(JwcExport, ArcsAndEllipses)
{
    auto doc = NewDoc();
    Attr(*doc, 1);
    doc->AddArc(0, 0, 100, 30, 120, 0, 0);
    doc->AddEllipse(0, 0, 100, 50, 45, 0, 0);
    doc->AddEllipse(0, 0, 10, 100, 30, 0, 0);  // a flatness of 100000 does not fit 16 bits
    doc->AddEllipticArc(0, 0, 10, 100, 0, 100, 200, 0, 0);
    const JwcImage im = ImageOf(Export(*doc));
    ASSERT_EQ(im.arcs.size(), 4u);
    // 30 degrees times 65536 is 1966080, and 120 degrees gives 7864320.
    EXPECT_EQ(im.arcs[0].start, 1966080);
    EXPECT_EQ(im.arcs[0].end, 7864320);
    // The export of an arc never sets the flatness, so this also pins the initial value of JwcArc,
    // which stands for equal radii.
    EXPECT_EQ(im.arcs[0].flatness, 10000);
    EXPECT_EQ(im.arcs[1].flatness, 5000);
    EXPECT_EQ(im.arcs[1].tilt, 2949120);
    EXPECT_EQ(im.arcs[1].start, 0);
    EXPECT_EQ(im.arcs[1].end, 0);
    // Axes exchanged: the radius the larger one, turned by 90 degrees.
    const double f = 594.0 / 518 * 100;
    EXPECT_FLOAT_EQ(im.arcs[2].radius, static_cast<float>(100 / f));
    EXPECT_EQ(im.arcs[2].flatness, 1000);
    EXPECT_EQ(im.arcs[2].tilt, 120 * 65536);
    // The elliptic arc had no tilt and ran from 100 to 200 degrees. After the exchange of its axes
    // the tilt is 90 and both angles are 90 less.
    EXPECT_EQ(im.arcs[3].tilt, 90 * 65536);
    EXPECT_EQ(im.arcs[3].start, 10 * 65536);
    EXPECT_EQ(im.arcs[3].end, 110 * 65536);
    // Read back, the exchanged ellipse is the same figure.
    auto r = jwc_test::ReadBytes(Export(*doc));
    // The drawing had radii 10 and 100 at 30 degrees. It comes back as 100 and 10 at 120, which is
    // other numbers for the same outline, so the test compares with the exchanged values.
    const Cgyz* e = r->at(2);
    EXPECT_NEAR(CellF64(e, 32), 100, 1e-4);
    EXPECT_NEAR(CellF64(e, 40), 10, 1e-4);
    EXPECT_NEAR(CellF64(e, 80), 120, 1e-9);
}

TEST(JwcExport, LayersPensAndLineTypes)
{
    auto doc = NewDoc();
    Attr(*doc, 0, 0);
    doc->AddLine(0, 0, 1, 1, 0, 0);
    Attr(*doc, 7, 5, 3);
    doc->AddLine(0, 0, 1, 1, 0, 0);
    // The mask leaves 300 as it is, since the layer field reaches 511. It only shows the width of
    // the field.
    Attr(*doc, 300 & 0x1FF, 1, 40);  // a layer above 256, a line type above 32
    doc->AddLine(0, 0, 1, 1, 0, 0);
    const JwcImage im = ImageOf(Export(*doc));
    ASSERT_EQ(im.lines.size(), 3u);
    // The first line has layer 0 and colour 0: the layer falls to index 255, and the colour goes
    // through entry 256 of the colour map to pen 2.
    EXPECT_EQ(im.lines[0].layer, 255);
    EXPECT_EQ(im.lines[0].pen, 2);
    EXPECT_EQ(im.lines[1].layer, 6);
    EXPECT_EQ(im.lines[1].pen, 1);
    EXPECT_EQ(im.lines[1].lineType, 2);
    EXPECT_EQ(im.lines[2].layer, 255);
    EXPECT_EQ(im.lines[2].lineType, 1);
}

TEST(JwcExport, AuxiliaryLinesByGroupAndLayer)
{
    auto doc = NewDoc();
    // The test never sets HojoGroup, so the default settings must name group 17000 for the later
    // expectations to hold.
    Attr(*doc, 3, 1, 1, 17000);
    doc->AddLine(0, 0, 1, 1, 0, 0);
    Attr(*doc, 4, 1, 1, 17000);
    doc->AddLine(0, 0, 1, 1, 0, 0);
    Attr(*doc, 3, 1, 1, 5);
    doc->AddLine(0, 0, 1, 1, 0, 0);
    JwcWriteSettings s;
    // Both switches are still off here, so the special group alone must not change the line type.
    EXPECT_EQ(ImageOf(Export(*doc, s)).lines[0].lineType, 1);
    s.bHojoGroup = 1;
    JwcImage im = ImageOf(Export(*doc, s));
    EXPECT_EQ(im.lines[0].lineType, 9);
    EXPECT_EQ(im.lines[1].lineType, 9);
    EXPECT_EQ(im.lines[2].lineType, 1);
    // Now both conditions apply. The second line has the group but not the layer, the third the
    // layer but not the group, and only the first meets both.
    s.bHojoLayer = 1;
    s.HojoLayer = 3;
    im = ImageOf(Export(*doc, s));
    EXPECT_EQ(im.lines[0].lineType, 9);
    EXPECT_EQ(im.lines[1].lineType, 1);
    EXPECT_EQ(im.lines[2].lineType, 1);
}

TEST(JwcExport, ThreeDLinesPackagesAndSmallCircles)
{
    auto doc = NewDoc();
    Attr(*doc, 1);
    doc->AddLine3D(5, 5, 0, 5, 5, 100);  // vertical in plan
    doc->AddLine3D(0, 0, 0, 5, 5, 100);
    doc->AddPoint(1, 1, 0, 0);
    // A package of two cells, its head with kind 3 at offset 16 and one point behind it. The point
    // at (2, 2) belongs to the package and must not appear among the exported points.
    Cgyz package[2] = {engine_test::Cell(kPrimPackage, 2), {}};
    SetCellU8(&package[0], 16, 3);
    doc->MakePoint(&package[1], 2, 2, 0, 0);
    doc->AppendRecords(2, package);
    doc->AddPoint(3, 3, 0, 0);
    doc->AddCircle(0, 0, 50, 0, 0);
    doc->AddCircle(0, 0, 150, 0, 0);
    JwcWriteSettings s;
    // The default limit has to lie between the two radii, 50 and 150, so that one circle turns
    // into a point and the other stays a circle.
    s.bCirclePoint = 1;
    CJwcDoc jwc;
    JwcImage im = ImageOf(Export(*doc, s, &jwc));
    EXPECT_EQ(im.lines.size(), 1u);
    ASSERT_EQ(im.points.size(), 3u);  // before and after the package, the small circle
    EXPECT_FLOAT_EQ(im.points[0].x, static_cast<float>(1 / jwc.m_dFactor));
    EXPECT_FLOAT_EQ(im.points[1].x, static_cast<float>(3 / jwc.m_dFactor));
    EXPECT_EQ(im.arcs.size(), 1u);
    s.bPlotSizeCtoP = 1;
    s.CirclePointR = 1.0;  // 100 drawing units at 1:100
    im = ImageOf(Export(*doc, s));
    EXPECT_EQ(im.points.size(), 3u);
    EXPECT_EQ(im.arcs.size(), 1u);
    // The limit is now 200 drawing units, above both radii, so no circle is left in the arcs.
    s.CirclePointR = 2.0;
    EXPECT_EQ(ImageOf(Export(*doc, s)).arcs.size(), 0u);
}

TEST(JwcExport, LayerStatesAndOrigin)
{
    auto doc = NewDoc();
    doc->SetLayerVisible(5, 0);
    doc->SetLayerLocked(6, 1, 0);
    JwcWriteSettings s;
    s.nOrigin = 7;
    JwcImage im = ImageOf(Export(*doc, s));
    // Engine layer 5 is index 4 in the image. A hidden layer stays editable and a locked one stays
    // shown, so each state changes one array only.
    EXPECT_EQ(im.layerShow[4], 0);
    EXPECT_EQ(im.layerEdit[4], 1);
    EXPECT_EQ(im.layerEdit[5], 0);
    EXPECT_EQ(im.layerShow[5], 1);
    // Origin 7 splits into 7 % 3 = 1 across and 7 / 3 = 2 up. Origin 5 below gives 2 and 1, which
    // would show up an exchange of the two.
    EXPECT_EQ(im.block3[17], 1);
    EXPECT_EQ(im.block3[18], 2);
    s.nOrigin = 5;
    im = ImageOf(Export(*doc, s));
    EXPECT_EQ(im.block3[17], 2);
    EXPECT_EQ(im.block3[18], 1);
    s.nOrigin = 12;  // outside 0..8: bottom left
    im = ImageOf(Export(*doc, s));
    EXPECT_EQ(im.block3[17], 0);
    EXPECT_EQ(im.block3[18], 0);
}

TEST(JwcExport, TwelveStylesTakeTenTypes)
{
    auto doc = NewDoc();
    Attr(*doc, 1);
    // Heights in 0.1 mm (x 10 drawing units at 1:100) and use counts.
    const int heights[12] = {10, 20, 30, 40, 50, 60, 70, 71, 200, 300, 72, 400};
    // Falling use counts fix the ranking, and their sum of 182 is the number of texts expected at
    // the end.
    const int counts[12] = {50, 40, 30, 20, 10, 9, 8, 5, 4, 3, 2, 1};
    for (int k = 0; k < 12; ++k)
        for (int n = 0; n < counts[k]; ++n) Text(*doc, "A", 0, 0, heights[k] * 10.0);
    JwcWriteSettings s;
    s.nHankakuText = 1;
    CJwcDoc jwc;
    const JwcImage im = ImageOf(Export(*doc, s, &jwc));
    auto typeOf = [&](int height) {
        for (const JwcTextStyle& e : jwc.m_TextStyles)
            if (e.height == height) return e.type;
        // No style has type -1, so a height that is absent from the list fails the comparison
        // instead of matching by chance.
        return -1;
    };
    // The seven most used heights take types 1 to 7 in order of use. Of the other five, the three
    // largest get types 8 to 10, while 71 and 72 join type 7, whose height of 70 is the nearest.
    for (int k = 0; k < 7; ++k) EXPECT_EQ(typeOf(heights[k]), k + 1) << heights[k];
    EXPECT_EQ(typeOf(400), 8);
    EXPECT_EQ(typeOf(300), 9);
    EXPECT_EQ(typeOf(200), 10);
    EXPECT_EQ(typeOf(71), 7);
    EXPECT_EQ(typeOf(72), 7);
    EXPECT_EQ(im.typeHeight[8], 400);
    EXPECT_EQ(im.typeHeight[7], 70);
    ASSERT_EQ(im.texts.size(), 182u);
    // The last text added has height 400, which was given type 8 although it is used only once.
    EXPECT_EQ(im.texts.back().type, 8);
}

TEST(JwcExport, FiveStylesAndPens)
{
    auto doc = NewDoc();
    // Height 100 is used once and height 500 five times, so the order by use is the reverse of the
    // order of creation: type 1 must be 50 tenths of a millimetre high and type 5 only 10.
    for (int k = 0; k < 5; ++k)
        for (int n = 0; n <= k; ++n) {
            Attr(*doc, 1, 5);
            Text(*doc, "A", 0, 0, 100.0 * (k + 1));
        }
    const JwcImage im = ImageOf(Export(*doc));
    for (int k = 0; k < 5; ++k) EXPECT_EQ(im.typeHeight[k + 1], 10 * (5 - k)) << k;
    EXPECT_EQ(im.typePen[1], 1);
    // Type 0 and the types that no text needs keep their preset values: pen 2 and 100 tenths in
    // height and width.
    for (int t : {0, 6, 7, 8, 9, 10}) {
        EXPECT_EQ(im.typePen[t], 2) << t;
        EXPECT_EQ(im.typeHeight[t], 100) << t;
        EXPECT_EQ(im.typeWidth[t], 100) << t;
    }
    // Without bPenDiff a red and a blue text of one size share a type
    // with the first one's pen.
    auto two = NewDoc();
    Attr(*two, 1, 2);
    Text(*two, "A", 0, 0, 300);
    Attr(*two, 1, 4);
    Text(*two, "A", 0, 0, 300);
    JwcWriteSettings s;
    s.bPenDiff = 0;
    JwcImage shared = ImageOf(Export(*two, s));
    EXPECT_EQ(shared.texts[0].type, 1);
    EXPECT_EQ(shared.texts[1].type, 1);
    EXPECT_EQ(shared.typePen[1], s.colorMap[2]);
    // Type 2 still has its preset height, which shows that the second text took up no type of its
    // own.
    EXPECT_EQ(shared.typeHeight[2], 100);
    s.bPenDiff = 1;
    shared = ImageOf(Export(*two, s));
    EXPECT_EQ(shared.texts[1].type, 2);
}

TEST(JwcExport, TextStringsAndWidths)
{
    auto doc = NewDoc();
    Attr(*doc, 1);
    Text(*doc, "ABC", 0, 0, 300, 300);
    JwcImage im = ImageOf(Export(*doc));
    // Three letters widened to two bytes each, plus the closing zero, make 7 bytes. The string
    // comparison leaves that zero out.
    ASSERT_EQ(im.area.size(), 7u);
    EXPECT_EQ(std::string(im.area.begin(), im.area.end() - 1), "\x82\x60\x82\x61\x82\x62");
    const double f = 594.0 / 518 * 100;
    EXPECT_NEAR(im.texts[0].x2 * f, 900, 1e-3);  // three full-width cells of 3 mm
    JwcWriteSettings s;
    s.nHankakuText = 1;
    s.bHankakuHaba2 = 1;
    im = ImageOf(Export(*doc, s));
    EXPECT_EQ(std::string(im.area.begin(), im.area.end() - 1), "ABC");
    // The letters stay half-width but have to fill cells of 3 mm, so the type width doubles to 60
    // tenths and the baseline stays 900 long. With the switch off the width is 30, each letter
    // takes 150 and the baseline is 450.
    EXPECT_EQ(im.typeWidth[1], 60);
    EXPECT_NEAR(im.texts[0].x2 * f, 900, 1e-3);
    s.bHankakuHaba2 = 0;
    im = ImageOf(Export(*doc, s));
    EXPECT_EQ(im.typeWidth[1], 30);
    EXPECT_NEAR(im.texts[0].x2 * f, 450, 1e-3);
}

TEST(JwcExport, ScriptCodesAndBlanks)
{
    auto doc = NewDoc();
    Attr(*doc, 1);
    Text(*doc, "x{\\sup\"23\"}", 0, 0, 300);
    Text(*doc, "{\\uni\"anything\"}", 0, 0, 300);
    JwcWriteSettings s;
    s.nHankakuText = 1;
    const JwcImage im = ImageOf(Export(*doc, s));
    // The cursor is passed by reference and shared by both calls, so the strings are fetched in
    // the order of the texts.
    std::size_t cursor = 0;
    std::string text;
    ASSERT_TRUE(jwc_text_string(im, 0, cursor, text));
    // Each raised character gets a code of its own, so the single group with 23 becomes two codes.
    EXPECT_EQ(text, "x^u2^u3");
    ASSERT_TRUE(jwc_text_string(im, 1, cursor, text));
    // The script with no counterpart leaves one full-width blank, two bytes in Shift JIS, so the
    // text is not empty and still spans one cell of 300.
    EXPECT_EQ(text, "\x81\x40");
    // The baselines span the characters drawn, not the codes' text.
    const double f = 594.0 / 518 * 100;
    EXPECT_NEAR(im.texts[0].x2 * f, 3 * 150, 1e-3);
    EXPECT_NEAR(im.texts[1].x2 * f, 300, 1e-3);
}

TEST(JwcExport, TextBoxesAndTheArea)
{
    auto doc = NewDoc();
    Attr(*doc, 1);
    Text(*doc, "A", 1000, 2000, 300, 300, 0, 10);
    Text(*doc, "BC", 0, 0, 300, 300);
    JwcWriteSettings s;
    s.nHankakuText = 1;
    CJwcDoc jwc;
    const JwcImage im = ImageOf(Export(*doc, s, &jwc));
    const double f = jwc.m_dFactor;
    // With origin 10 the base point is the upper right corner of the text. The half-width A is 150
    // wide and 300 high, so its baseline runs from 850 to 1000 at a height of 1700.
    EXPECT_NEAR(im.texts[0].x1 * f, 1000 - 150, 1e-3);
    EXPECT_NEAR(im.texts[0].y1 * f, 2000 - 300, 1e-3);
    EXPECT_NEAR(im.texts[0].x2 * f, 1000, 1e-3);
    EXPECT_NEAR(im.texts[0].y2 * f, 2000 - 300, 1e-3);
    // The length is passed because the expected string contains zeros. The first text takes bytes
    // 0 and 1, so the second starts at 2, and the total of 5 appears in the header address.
    EXPECT_EQ(std::string(im.area.begin(), im.area.end()), std::string("A\0BC\0", 5));
    EXPECT_EQ(im.texts[1].pointer, 2u);
    EXPECT_EQ(im.blockText[2].substr(0, 19), "0000:0000,0000:0005");
}

TEST(JwcExport, TooManyCharactersAreRefusedAndNothingIsWritten)
{
    auto doc = NewDoc();
    Attr(*doc, 1);
    const std::string long_text(40000, 'a');
    Text(*doc, long_text.c_str(), 0, 0, 300);  // 80,000 bytes when widened
    platform::test::ScratchFolder dir;
    const std::string path = dir / "big.jwc";
    // The target exists beforehand, so the test can tell that a refused export leaves the earlier
    // content in place.
    platform::test::write_text(path, "old");
    CJwcDoc jwc;
    // The pointer is borrowed: the document is declared before jwc and so outlives it.
    jwc.m_pDoc = doc.get();
    EXPECT_EQ(jwc.WriteJwc(path.c_str()), 0);
    EXPECT_EQ(jwc.m_strError, kJwcTooManyTexts);
    EXPECT_EQ(platform::test::read_text(path), "old");
    // The same text kept half-width fits.
    std::string bytes;
    // The same object is used again after the refusal, so a failed write must not spoil a later
    // export.
    jwc.m_Write.nHankakuText = 1;
    EXPECT_EQ(jwc.ExportJwc(bytes), 1);
}

TEST(JwcExport, EngineToJwcToEngineKeepsTheDrawing)
{
    auto doc = NewDoc();
    doc->m_strComment = "plan";
    Attr(*doc, 3, 5);
    doc->AddLine(100, 200, 3000.5, -400.25, 0, 0);
    doc->AddCircle(500, 500, 250, 0, 0);
    doc->AddArc(-500, 700, 125, 30, 300, 0, 0);
    doc->AddEllipse(50, 60, 300, 120, 35, 0, 0);
    doc->AddEllipticArc(50, 60, 300, 120, 35, 10, 200, 0, 0);
    Text(*doc, "\x82\x60\x82\x61", 1000, 1100, 350, 300, 50);
    doc->AddPoint(12.5, 13.5, 0, 0);
    doc->SetLayerVisible(7, 0);
    doc->SetLayerLocked(9, 1, 0);
    auto r = jwc_test::ReadBytes(Export(*doc));
    ASSERT_EQ(r->ok, 1);
    ASSERT_EQ(r->heads.size(), 7u);
    // The tolerance is 1e-5 relative to the value, or 1e-5 outright for values below 1.
    // Coordinates pass through floats in the file, so equality cannot be asked for.
    auto near = [](double a, double b) { return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(b)) * 10; };
    // For each record, the byte offset at which the comparison of doubles stops; it starts at 16.
    // A size of 0 keeps the loop from running for the text.
    const int sizes[7] = {48, 88, 104, 88, 104, 0, 24};  // the text is checked below
    const Cgyz* a = doc->Records();
    // Records take up different numbers of cells, so i moves on by the cell count of the current
    // one, while k counts whole records for r->at.
    for (std::size_t k = 0, i = 0; k < 7; ++k, i += PrimCellCount(a + i)) {
        const Cgyz* in = a + i;
        const Cgyz* out = r->at(k);
        ASSERT_EQ(CellU8(out, kCellType), CellU8(in, kCellType)) << k;
        for (int off = 16; off < sizes[k]; off += 8)
            EXPECT_TRUE(near(CellF64(out, off), CellF64(in, off))) << k << " @" << off << " " << CellF64(out, off)
                                                                    << " " << CellF64(in, off);
        EXPECT_EQ(CellU16(out, kCellLayerWord) & 0x1FF, 3);
        EXPECT_EQ(CellU8(out, kCellColor), 5);
    }
    const Cgyz* t = r->at(5);
    EXPECT_TRUE(near(CellF64(t, text_record::kBaseX), 1000));
    EXPECT_TRUE(near(CellF64(t, text_record::kBaseY), 1100));
    EXPECT_TRUE(near(CellF64(t, text_record::kHeight), 350));
    EXPECT_TRUE(near(CellF64(t, text_record::kWidth), 300));
    EXPECT_TRUE(near(CellF64(t, text_record::kSpacing), 50));
    EXPECT_EQ(r->text(5), "\x82\x60\x82\x61");
    EXPECT_TRUE(r->doc->LayerEntry(7)[layer_entry::kFlags] & kLayerHidden);
    EXPECT_TRUE(r->doc->LayerEntry(9)[layer_entry::kFlags] & kLayerLocked);
    EXPECT_FALSE(r->doc->LayerEntry(8)[layer_entry::kFlags] & (kLayerHidden | kLayerLocked));
    EXPECT_EQ(r->doc->m_strComment, "plan");
    EXPECT_EQ(r->doc->m_nPaperType, 3);
    EXPECT_DOUBLE_EQ(r->doc->m_dScale, 0.01);
}

TEST(JwcExport, JwcToEngineToJwcGivesTheSameBytes)
{
    auto doc = NewDoc();
    doc->m_strComment = "memo";
    const int pens[6] = {5, 7, 4, 6, 3, 1};  // the colours of pens 1..6
    for (int k = 0; k < 6; ++k) {
        // Each round uses its own layer and pen and switches between two line types, so that a
        // mix-up in one map cannot be hidden by equal values.
        Attr(*doc, 10 + k, pens[k], k % 2 ? 3 : 1);
        doc->AddLine(k * 100.0, 0, 50, 60 + k, 0, 0);
        doc->AddArc(k * 10.0, 5, 40, 15 * k, 200, 0, 0);
        doc->AddEllipse(0, k * 10.0, 300, 70 + k, 12 * k, 0, 0);
        doc->AddPoint(k, -k, 0, 0);
        Text(*doc, "\x82\x60\x82\x61", 1000.0 * k, 50, 250.0 + 50 * (k % 3), 0, 20, 0, k % 2 ? 90.0 : 0.0);
    }
    // Layers 12 and 13 also hold elements of the loop, so their states have to survive together
    // with their contents.
    doc->SetLayerVisible(12, 0);
    doc->SetLayerLocked(13, 1, 0);
    // A file our writer wrote (from a drawing read from a jwc file, so that
    // the text ends are measured from stored points) reads and writes back
    // byte for byte.
    auto r0 = jwc_test::ReadBytes(Export(*doc));
    ASSERT_EQ(r0->ok, 1);
    const std::string first = Export(*r0->doc);
    auto r = jwc_test::ReadBytes(first);
    ASSERT_EQ(r->ok, 1);
    const std::string second = Export(*r->doc);
    ASSERT_EQ(second.size(), first.size());
    // Counts up to the first differing byte, which tells more than a failed comparison of two long
    // binary strings. The sizes were asserted equal before, so the index stays valid in both.
    std::size_t differ = 0;
    while (differ < first.size() && first[differ] == second[differ]) ++differ;
    EXPECT_EQ(differ, first.size()) << "first difference at byte " << differ;
}

// A save tells what comes back changed (the save notice of what was written
// as the nearest the file holds): a colour beyond the pens (46; 2, which
// the default colour map gives the pen of 1), engine layer 0 (jwc layer
// 256), a text size beyond the text types' tenths of a millimetre on the
// sheet at 1:100 (1.95 and 15).  What the file holds says nothing.  Each
// case is read back: the notice is there exactly when the drawing comes
// back otherwise.
TEST(JwcExport, TheSaveTellsWhatComesBackChanged)
{
    // One saved element per case. The field changed is used twice: for the notice after saving and
    // for the comparison with the drawing read back.
    struct Case {
        const char* what;
        int layer, color;
        double textHeight;  // 0: a line
        bool changed;
    } const cases[] = {
        {"a line of pen 1's colour", 3, 5, 0, false},
        {"a line of colour 46", 3, 46, 0, true},
        {"a line of colour 2", 3, 2, 0, true},
        {"a line on layer 0", 0, 5, 0, true},
        {"a text of 3.5 mm on the sheet", 3, 5, 350, false},
        {"a text of 1.95", 3, 5, 1.95, true},
        {"a text of 15", 3, 5, 15, true},
        {"a text of colour 46", 3, 46, 350, true},
    };
    platform::test::ScratchFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto doc = NewDoc();
        Attr(*doc, c.layer, c.color);
        if (c.textHeight > 0) Text(*doc, "AB", 1000, 1000, c.textHeight);
        else doc->AddLine(100, 200, 3000, 400, 0, 0);
        const std::string path = folder / "plan.jwc";
        // Goes through the document's own save instead of the Export helper, since the notice is
        // kept in the document.
        ASSERT_EQ(doc->OnSaveDocument(path.c_str()), 1);
        EXPECT_EQ((doc->m_nSaveNotice & kSaveNoticeMadeNearest) != 0, c.changed) << doc->m_nSaveNotice;
        auto back = NewDoc();
        ASSERT_EQ(back->OnOpenDocument(path.c_str()), 1);
        const Cgyz* in = doc->Records();
        const Cgyz* out = back->Records();
        ASSERT_EQ(CellU8(out, kCellType), CellU8(in, kCellType));
        // The zero height is tested first, so the text offset is never read from a line record.
        // The height may differ by a thousandth, which is 0.35 for 350: enough for float rounding,
        // but not for a size moved to another tenth of a millimetre.
        const bool same = (CellU16(out, kCellLayerWord) & 0x1FF) == c.layer && CellU8(out, kCellColor) == c.color &&
                          (c.textHeight == 0 ||
                           std::fabs(CellF64(out, text_record::kHeight) - c.textHeight) <= 1e-3 * c.textHeight);
        EXPECT_EQ(!same, c.changed);
    }
}

}  // namespace
