// jwc drawings read into engine documents: header, layer states, lines,
// arcs, circles, ellipses, points, names, and refused files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/api/app/engine_app.h"
#include "engine/document/open_save/open_notices.h"
#include "engine/records/style_tables.h"
#include "engine/formats/jwc/jwc_test_support.h"
#include "platform/system/test_support.h"

namespace {

using jwc_test::Image;
using jwc_test::ReadImage;

constexpr double kA1 = 841.0 / 518.0 * 100.0;  // paper unit of A1 at 1:100

int Layer(const Cgyz* c) { return CellU16(c, kCellLayerWord) & 0x1FF; }
int Color(const Cgyz* c) { return CellU8(c, kCellColor); }
int LineType(const Cgyz* c) { return CellU8(c, kCellLineType); }
int Group(const Cgyz* c) { return CellU16(c, kCellGroup); }

JwcLine Line(int lineType, int pen, int layer, int flags = 0)
{
    JwcLine l;
    l.x1 = 1, l.y1 = 2, l.x2 = 3, l.y2 = 4;
    l.lineType = static_cast<uint8_t>(lineType);
    l.pen = static_cast<uint8_t>(pen);
    l.layer = static_cast<uint8_t>(layer);
    l.flags = static_cast<uint16_t>(flags);
    return l;
}

JwcArc Arc(int flatness, double start, double end, double tilt, float r = 10)
{
    JwcArc a;
    a.cx = 5, a.cy = 6, a.radius = r;
    a.flatness = static_cast<uint16_t>(flatness);
    a.start = static_cast<int32_t>(start * 65536);
    a.end = static_cast<int32_t>(end * 65536);
    a.tilt = static_cast<int32_t>(tilt * 65536);
    a.lineType = 1, a.pen = 1;
    return a;
}

TEST(JwcImport, HeaderGivesPaperScaleAndMemo)
{
    JwcImage im = Image(50, 3);
    im.memo = std::string(64, 'm');
    auto r = ReadImage(im);
    ASSERT_EQ(r->ok, 1);
    EXPECT_EQ(r->doc->m_strComment, std::string(64, 'm'));
    EXPECT_DOUBLE_EQ(r->doc->m_dScale, 1.0 / 50);
    EXPECT_EQ(r->doc->m_nPaperType, 4);
    EXPECT_EQ(r->doc->m_dPaperWidth, 420);
    EXPECT_EQ(r->doc->m_dPaperHeight, 297);
    EXPECT_DOUBLE_EQ(r->doc->m_dPaperTop, 297 * 50.0);
    EXPECT_DOUBLE_EQ(r->jwc.m_dFactor, 420.0 / 518 * 50);
}

TEST(JwcImport, OddHeaderValuesReadAsTheDefaults)
{
    struct Case {
        double S;
        int code, P;
        double factor;
    };
    // A scale of 0 or below reads as 1:100, paper units of 0 as 518, an
    // unknown paper code as A1.
    const Case cases[] = {{0, 1, 518, kA1}, {-5, 1, 518, kA1}, {100, -7, 518, kA1}, {100, 1, 0, kA1},
                          {100, 6, 259, 841.0 / 259 * 100}, {100, 11, 518, 4756.0 / 518 * 100}};
    for (const Case& c : cases) {
        auto r = ReadImage(Image(c.S, c.code, c.P));
        ASSERT_EQ(r->ok, 1);
        EXPECT_DOUBLE_EQ(r->jwc.m_dFactor, c.factor) << c.S << " " << c.code << " " << c.P;
    }
}

TEST(JwcImport, LinesTakeTheMappedAttributes)
{
    JwcImage im = Image();
    im.lines = {Line(9, 1, 0x23), Line(2, 3, 0x23), Line(1, 0, 0), Line(0, 40, 0), Line(12, 1, 0),
                Line(0x13, 1, 0)};
    auto r = ReadImage(im);
    ASSERT_EQ(r->heads.size(), 6u);
    // The auxiliary line: Layer257, Group17, pen 7's colour, Ltype9.
    const Cgyz* aux = r->at(0);
    EXPECT_EQ(CellU8(aux, kCellType), kPrimLine);
    EXPECT_EQ(Layer(aux), 0);
    EXPECT_EQ(Group(aux), 17000);
    EXPECT_EQ(Color(aux), 2);
    EXPECT_EQ(LineType(aux), 3);
    EXPECT_EQ(CellU8(aux, kCellWidth), 1);
    EXPECT_DOUBLE_EQ(CellF64(aux, 16), 1.0 * kA1);
    EXPECT_DOUBLE_EQ(CellF64(aux, 40), 4.0 * kA1);
    const Cgyz* l = r->at(1);
    EXPECT_EQ(Layer(l), 36);
    EXPECT_EQ(Group(l), 3000);
    EXPECT_EQ(Color(l), 4);
    EXPECT_EQ(LineType(l), 3);
    // Pens 0 and 40 take pen 1's colour; line types 0 and 12 take Ltype1;
    // the high digit of the byte is an attribute, 0x13 is line type 3.
    EXPECT_EQ(Color(r->at(2)), 5);
    EXPECT_EQ(Color(r->at(3)), 5);
    EXPECT_EQ(LineType(r->at(3)), 1);
    EXPECT_EQ(LineType(r->at(4)), 1);
    EXPECT_EQ(LineType(r->at(5)), 2);
    EXPECT_EQ(Layer(r->at(2)), 1);
    EXPECT_EQ(Group(r->at(2)), 1000);
}

TEST(JwcImport, DimensionPartsTakeTheFixedColours)
{
    JwcImage im = Image();
    im.lines = {Line(1, 3, 0, 0x2000)};
    JwcArc a = Arc(10000, 0, 0, 0);
    a.pen = 3;
    a.flags = 0x0040;
    im.arcs = {a};
    JwcPoint p;
    p.pen = 3;
    p.flags = 0x0040;
    im.points = {p};
    JwcReadSettings s;
    EXPECT_EQ(Color(ReadImage(im, s)->at(0)), 4);  // without bDimension the flag is ignored
    s.bDimension = 1;
    s.Dimline = 7;
    s.DimCircle = 9;
    auto r = ReadImage(im, s);
    EXPECT_EQ(Color(r->at(0)), 7);
    EXPECT_EQ(Color(r->at(1)), 7);
    EXPECT_EQ(Color(r->at(2)), 9);
}

TEST(JwcImport, ArcRecordsBecomeCirclesArcsAndEllipses)
{
    JwcImage im = Image();
    im.arcs = {Arc(10000, 0, 0, 0), Arc(10000, 0, 90, 0), Arc(5000, 0, 0, 30), Arc(10000, 0, 0, 30),
               Arc(10000, 350, 350, 20), Arc(0, 10, 40, 20), Arc(2500, 10, 100, 0)};
    JwcArc minus = Arc(10000, 0, 90, 0);
    minus.start = -65536;  // minus one degree
    im.arcs.push_back(minus);
    auto r = ReadImage(im);
    ASSERT_EQ(r->heads.size(), 8u);
    EXPECT_EQ(CellU8(r->at(0), kCellType), kPrimCircle);
    EXPECT_DOUBLE_EQ(CellF64(r->at(0), 80), 10 * kA1);
    EXPECT_DOUBLE_EQ(CellF64(r->at(0), 16), 5 * kA1);
    const Cgyz* arc = r->at(1);
    ASSERT_EQ(CellU8(arc, kCellType), kPrimArc);
    EXPECT_DOUBLE_EQ(CellF64(arc, 88), 0);
    EXPECT_DOUBLE_EQ(CellF64(arc, 96), 90);
    const Cgyz* e = r->at(2);
    ASSERT_EQ(CellU8(e, kCellType), kPrimEllipse);
    EXPECT_DOUBLE_EQ(CellF64(e, 32), 10 * kA1);
    EXPECT_DOUBLE_EQ(CellF64(e, 40), 5 * kA1);
    EXPECT_DOUBLE_EQ(CellF64(e, 80), 30);
    EXPECT_EQ(CellU8(r->at(3), kCellType), kPrimCircle);
    EXPECT_EQ(CellU8(r->at(4), kCellType), kPrimCircle);  // 350 + 20 on both ends
    const Cgyz* turned = r->at(5);                          // flatness 0: circular, turned by the tilt
    ASSERT_EQ(CellU8(turned, kCellType), kPrimArc);
    EXPECT_DOUBLE_EQ(CellF64(turned, 88), 30);
    EXPECT_DOUBLE_EQ(CellF64(turned, 96), 60);
    const Cgyz* ea = r->at(6);
    ASSERT_EQ(CellU8(ea, kCellType), kPrimEArc);
    EXPECT_DOUBLE_EQ(CellF64(ea, 88), 10);
    EXPECT_DOUBLE_EQ(CellF64(ea, 96), 100);
    // A stored -1 degree is 359 degrees.
    EXPECT_DOUBLE_EQ(CellF64(r->at(7), 88), 359);
}

TEST(JwcImport, PointsArePointsOrCircles)
{
    JwcImage im = Image();
    JwcPoint p;
    p.x = 2, p.y = 3, p.pen = 2, p.layer = 0x10;
    im.points = {p};
    auto r = ReadImage(im);
    ASSERT_EQ(CellU8(r->at(0), kCellType), kPrimPoint);
    EXPECT_DOUBLE_EQ(CellF64(r->at(0), 16), 2 * kA1);
    EXPECT_EQ(Color(r->at(0)), 7);
    EXPECT_EQ(Layer(r->at(0)), 17);
    JwcReadSettings s;
    s.bPointCircle = 1;
    s.bPlotSizePtoC = 1;
    s.PointCircleR = 1.0;
    auto c = ReadImage(im, s);
    ASSERT_EQ(CellU8(c->at(0), kCellType), kPrimCircle);
    EXPECT_DOUBLE_EQ(CellF64(c->at(0), 80), 100);
}

TEST(JwcImport, LayerStatesGoToTheLayerOfTheIndex)
{
    JwcImage im = Image();
    im.layerShow[0x2A] = 0;
    im.groupShow[15] = 0;
    im.layerEdit[3] = 0;
    im.groupEdit[2] = 0;
    JwcReadSettings s;
    s.layerMap[0x2A + 1] = 5;  // the map does not move states
    auto r = ReadImage(im, s);
    auto flags = [&](int layer) { return r->doc->LayerEntry(layer)[layer_entry::kFlags]; };
    EXPECT_TRUE(flags(43) & kLayerHidden);
    EXPECT_FALSE(flags(5) & kLayerHidden);
    for (int layer = 241; layer <= 256; ++layer) EXPECT_TRUE(flags(layer) & kLayerHidden) << layer;
    EXPECT_FALSE(flags(240) & kLayerHidden);
    EXPECT_TRUE(flags(4) & kLayerLocked);
    for (int layer = 33; layer <= 48; ++layer) EXPECT_TRUE(flags(layer) & kLayerLocked) << layer;
    EXPECT_FALSE(flags(49) & kLayerLocked);
}

TEST(JwcImport, LayerNames)
{
    JwcImage im = Image();
    auto name = [](const CTovwinDoc& doc, int layer) {
        return std::string(reinterpret_cast<const char*>(doc.LayerEntry(layer) + layer_entry::kName));
    };
    auto empty = ReadImage(im);
    EXPECT_EQ(name(*empty->doc, 1), "0-0");
    EXPECT_EQ(name(*empty->doc, 16), "0-F");
    EXPECT_EQ(name(*empty->doc, 256), "F-F");
    std::memcpy(im.layerNames[0], "WALLS123", 8);          // full field, no terminator
    std::memcpy(im.layerNames[1], "A\x01" "B\x82\xa0", 6);  // a control byte dropped
    std::memcpy(im.layerNames[2], "ABCDEFG\x82", 8);       // a lead byte at the end dropped
    std::memcpy(im.layerNames[3], "low", 3);
    std::memcpy(im.layerNames[4], "high", 4);
    JwcReadSettings s;
    s.layerMap[4] = 9;
    s.layerMap[5] = 9;  // two indices on one layer: the lower wins
    auto r = ReadImage(im, s);
    EXPECT_EQ(name(*r->doc, 1), "WALLS123");
    EXPECT_EQ(name(*r->doc, 2), "AB\x82\xa0");
    EXPECT_EQ(name(*r->doc, 3), "ABCDEFG");
    EXPECT_EQ(name(*r->doc, 9), "low");
    EXPECT_EQ(name(*r->doc, 4), "0-3");
}

TEST(JwcImport, EmptyProfileGivesTheDefaults)
{
    platform::test::ScratchFolder dir;
    platform::test::write_text(dir / "GYZCAD.INI", "[JWCRead]\n[JWCWrite]\n");
    ScopedEngineSettings settings;
    theApp.m_strInitPath = dir / "GYZCAD.INI";
    CJwcDoc jwc;
    jwc.LoadJwcSettings();
    EXPECT_EQ(jwc.m_Read.penMap[1], 5);
    EXPECT_EQ(jwc.m_Read.penMap[7], 2);
    EXPECT_EQ(jwc.m_Read.layerMap[257], 0);
    EXPECT_EQ(jwc.m_Read.groupMap[17], 17000);
    EXPECT_EQ(jwc.m_Read.lineTypeMap[9], 3);
    EXPECT_EQ(jwc.m_Read.nTextWidth, 1);
    EXPECT_EQ(jwc.m_Write.colorMap[1], 6);
    EXPECT_EQ(jwc.m_Write.colorMap[256], 2);
    EXPECT_EQ(jwc.m_Write.nThresholdTextType, 7);
    platform::test::write_text(dir / "GYZCAD.INI", "[JWCRead]\nColor1=9\nLayer257=3\n[JWCWrite]\nColor5=4\n");
    jwc.LoadJwcSettings();
    EXPECT_EQ(jwc.m_Read.penMap[1], 9);
    EXPECT_EQ(jwc.m_Read.penMap[0], 9);
    EXPECT_EQ(jwc.m_Read.layerMap[257], 3);
    EXPECT_EQ(jwc.m_Write.colorMap[5], 4);
}

TEST(JwcImport, DefaultPenTablesOfTheExport)
{
    const JwcWriteSettings w;
    const int first[] = {6, 6, 5, 3, 1, 4, 2, 2};
    for (int c = 1; c <= 32; ++c) EXPECT_EQ(w.colorMap[c], first[(c - 1) % 8]) << c;
    EXPECT_EQ(w.colorMap[33], 6);
    EXPECT_EQ(w.colorMap[34], 6);
    EXPECT_EQ(w.colorMap[35], 4);
    EXPECT_EQ(w.colorMap[39], 3);
    EXPECT_EQ(w.colorMap[43], 1);
    EXPECT_EQ(w.colorMap[55], 6);
    EXPECT_EQ(w.colorMap[59], 4);
    EXPECT_EQ(w.colorMap[248], w.colorMap[247]);
    EXPECT_EQ(w.colorMap[243], w.colorMap[246]);
    for (int c = 249; c <= 256; ++c) EXPECT_EQ(w.colorMap[c], 2);
    EXPECT_EQ(w.lineTypeMap[0], 1);
    EXPECT_EQ(w.lineTypeMap[2], 4);
    EXPECT_EQ(w.lineTypeMap[5], 7);
    EXPECT_EQ(w.lineTypeMap[6], 1);
}

TEST(JwcImport, PaperTablesBothWays)
{
    struct Code {
        int code, w, h, type;
    };
    const Code codes[] = {{0, 1189, 841, 1}, {1, 841, 594, 2}, {2, 594, 420, 3},    {3, 420, 297, 4},
                          {4, 297, 210, 5},  {5, 841, 594, 2}, {7, 841, 594, 2},    {8, 1682, 1189, 0},
                          {9, 2378, 1682, 0}, {10, 3364, 2378, 0}, {11, 4756, 3364, 0}, {-7, 841, 594, 2}};
    for (const Code& c : codes) {
        int w = 0, h = 0, type = -1;
        JwcPaperToEngine(c.code, &w, &h, &type);
        EXPECT_EQ(w, c.w) << c.code;
        EXPECT_EQ(h, c.h) << c.code;
        EXPECT_EQ(type, c.type) << c.code;
        EXPECT_EQ(JwcPaperLongSide(c.code), c.w) << c.code;
    }
    const int toCode[19] = {1, 0, 1, 2, 3, 4, 4, 4, 0, 1, 2, 3, 4, 4, 4, 4, 4, 4, 1};  // types 0..18
    const int longSide[5] = {1189, 841, 594, 420, 297};
    for (int type = 0; type <= 18; ++type) {
        int code = -1, w = 0, h = 0;
        EngineToJwcPaper(type, &code, &w, &h);
        EXPECT_EQ(code, toCode[type]) << type;
        EXPECT_EQ(w, longSide[code]) << type;
    }
    int code = -1, w = 0, h = 0;
    EngineToJwcPaper(-3, &code, &w, &h);
    EXPECT_EQ(code, 1);
}

TEST(JwcImport, BadFilesAreRefusedOrReadInPart)
{
    // Refused: no jwc file, counts the file cannot hold.
    EXPECT_EQ(jwc_test::ReadBytes(std::string(100, 'x'))->ok, 0);
    JwcImage im = Image();
    im.lines = {Line(1, 1, 0)};
    std::string bytes = jwc_test::Bytes(im);
    std::string huge = bytes;
    huge.replace(200, 1, "1000000000");
    EXPECT_EQ(jwc_test::ReadBytes(huge)->ok, 0);
    EXPECT_TRUE(jwc_test::ReadBytes(huge)->jwc.m_bRefused);
    std::string area = bytes;
    area.replace(615, 4, "FFFF");
    EXPECT_EQ(jwc_test::ReadBytes(area)->ok, 0);
    // Read with what can be read: texts outside the area, text types above
    // 10, names without terminators.
    JwcImage odd = Image(100, -7, 0);
    jwc_test::AddText(odd, "AB", 0, 0, 10, 0, 200);
    odd.texts.push_back(odd.texts[0]);
    odd.texts[1].pointer = 65535;
    odd.texts.push_back(odd.texts[0]);
    std::memset(odd.layerNames, 'N', sizeof odd.layerNames);
    std::memset(odd.groupNames, 0x82, sizeof odd.groupNames);
    auto r = jwc_test::ReadImage(odd);
    ASSERT_EQ(r->ok, 1);
    // The second text takes the string after the first one's, which is
    // the area's end: skipped.
    EXPECT_EQ(r->jwc.m_nSkippedTexts, 1);
    EXPECT_EQ(r->heads.size(), 2u);
    EXPECT_EQ(r->text(0), "AB");
    // The open tells its caller a text was lost; a whole file says nothing.
    EXPECT_EQ(r->doc->m_nOpenNotice, kOpenNoticeDamaged);
    odd.texts.pop_back();
    odd.texts.pop_back();
    EXPECT_EQ(jwc_test::ReadImage(odd)->doc->m_nOpenNotice, 0);
}

}  // namespace
