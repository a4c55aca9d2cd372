// jwc drawings as Gyw work files: the exact slot words.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "jwbridge/convert/jwc_to_gyw.h"
#include "jwbridge/convert/testing/jwc_test_drawing.h"
#include "main/files/format/codec/slot_words.h"

namespace {

constexpr double kA1Unit = 841.0 / 518 * 100;  // a paper unit in mm, A1 at 1:100

JwcImage Drawing() { return JwcTestDrawing(); }

struct Slots {
    GywImage image;
    JwcToGywReport report;
    int ok = 0;
    std::vector<int32_t> slot(std::size_t i) const
    {
        std::vector<int32_t> w(7);
        for (int k = 0; k < 7; ++k) w[k] = image.at(k, i);
        return w;
    }
    std::size_t count() const { return image.slots; }
};

Slots JtgConvert(const JwcImage& im, const JwcToGywOptions& o = JwcToGywOptions())
{
    Slots s;
    s.ok = jwc_to_gyw(im, o, s.image, &s.report);
    if (s.ok) {
        const std::string bytes = gyw_image_bytes(s.image);
        GywImage back;
        EXPECT_TRUE(read_gyw_image(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), back));
    }
    return s;
}

JwcLine Line(int pen, int type, int layer, float x2 = 10)
{
    JwcLine l;
    l.x2 = x2;
    l.y2 = 5;
    l.pen = static_cast<uint8_t>(pen);
    l.lineType = static_cast<uint8_t>(type);
    l.layer = static_cast<uint8_t>(layer);
    return l;
}

TEST(JwcToGyw, LinesLayersAndStyles)
{
    JwcImage im = Drawing();
    im.lines = {Line(9, 1, 0), Line(2, 1, 0x23), Line(1, 3, 213)};
    const Slots s = JtgConvert(im);
    ASSERT_EQ(s.ok, 1);
    ASSERT_EQ(s.count(), 4u);
    EXPECT_EQ(s.slot(0)[0], 200 + 512);
    EXPECT_EQ(s.slot(0)[1], 1);
    EXPECT_EQ(s.slot(0)[2], 2 + 256 * 15);  // colour 9: colour 2, line type 15
    EXPECT_EQ(s.slot(1)[0], 35 + 512);
    EXPECT_EQ(s.slot(1)[1], 2);
    EXPECT_EQ(s.slot(1)[2], 3 + 256 * 5);
    EXPECT_EQ(s.slot(2)[0], 13 + 512);
    EXPECT_EQ(s.slot(2)[1], 13);
    EXPECT_EQ(s.slot(2)[2], 1 + 256 * 4);
    EXPECT_TRUE(slot_words::is_end(s.slot(3)[0]));
    // Coordinates in the unit chosen, y downwards, about the centre.
    const double u = s.report.unit;
    EXPECT_EQ(s.slot(0)[5], static_cast<int32_t>((10 * kA1Unit - s.report.originX) / u + 0.5));
    // Rounded by adding 0.5 and truncating toward zero: negative words lie
    // up to 1.5 units off.
    EXPECT_NEAR(s.slot(0)[6], -(5 * kA1Unit - s.report.originY) / u, 1.5);
    EXPECT_EQ(s.image.header[0], 5.0);
    EXPECT_EQ(s.image.header[1], u);
    EXPECT_EQ(s.image.header[59], 100.0);
}

TEST(JwcToGyw, CirclesAndEllipses)
{
    JwcImage im = Drawing();
    JwcArc c;
    c.radius = 2;
    c.flatness = 10000;
    c.start = c.end = 30 << 16;
    c.pen = 1;
    JwcArc e = c;
    e.cx = 20;
    e.flatness = 5000;
    e.start = 0;
    e.end = 90 << 16;
    im.arcs = {c, e};
    const Slots s = JtgConvert(im);
    ASSERT_EQ(s.ok, 1);
    ASSERT_EQ(s.count(), 2u + 90 + 1);
    EXPECT_EQ(s.slot(0)[0], 200 + 768);
    EXPECT_EQ(s.slot(1)[0], SLOT_CONTINUATION);
    EXPECT_EQ(s.slot(1)[5], 0);
    EXPECT_EQ(s.slot(1)[6], 360000000);
    const double u = s.report.unit, r = 2 * kA1Unit;
    for (std::size_t i = 2; i < 92; ++i) {
        const std::vector<int32_t> w = s.slot(i);
        ASSERT_EQ(w[0], 200 + 512) << i;
        for (int end : {0, 1}) {
            // The segment from degree i - 2 to degree i - 1, in file units.
            const double a = (static_cast<double>(i) - 2 + end) * 3.14159265358979323846 / 180;
            const double X = (20 * kA1Unit + r * std::cos(a) - s.report.originX) / u;
            const double Y = -((r / 2) * std::sin(a) - s.report.originY) / u;
            EXPECT_NEAR(w[3 + 2 * end], X, 1.5) << i;
            EXPECT_NEAR(w[4 + 2 * end], Y, 1.5) << i;
        }
    }
}

TEST(JwcToGyw, TextsInRunsAndFillerDots)
{
    JwcImage im = Drawing();
    auto add = [&](const std::string& text, float x2) {
        JwcText t;
        t.x2 = x2;
        t.type = 1;
        t.pointer = static_cast<uint32_t>(im.area.size());
        im.texts.push_back(t);
        im.area.insert(im.area.end(), text.begin(), text.end());
        im.area.push_back(0);
    };
    add("AB\x8a\xbf\x8e\x9a", 10);                         // AB漢字
    add("\x8a\xbf\x8e\x9a\x81\x45\x81\x45", static_cast<float>(20 / kA1Unit * 100));  // 漢字・・ over 20 mm paper
    const Slots s = JtgConvert(im);
    ASSERT_EQ(s.ok, 1);
    const double u = s.report.unit;
    // "AB": kind 5, two characters, half width; "漢字": kind 6.
    EXPECT_EQ(s.slot(0)[0], 5 * 256 + 200);
    EXPECT_EQ(s.slot(0)[5], 2);
    EXPECT_EQ(s.slot(0)[2], 256 * 5 + 1);
    EXPECT_EQ(s.slot(1)[0], SLOT_CONTINUATION);
    EXPECT_EQ(s.slot(1)[1], static_cast<int32_t>(150 / u + 0.5));
    EXPECT_EQ(s.slot(1)[2], static_cast<int32_t>(300 / u + 0.5));
    EXPECT_EQ(s.slot(2)[1], 'A');
    EXPECT_EQ(s.slot(2)[2], 'B');
    EXPECT_EQ(s.slot(3)[0], 6 * 256 + 200);
    EXPECT_EQ(s.slot(3)[5], 2);
    EXPECT_EQ(s.slot(5)[1], 0x3441);  // 漢 in JIS X 0208
    // The second run starts one run of two half cells to the right.
    EXPECT_NEAR((s.slot(3)[3] - s.slot(0)[3]) * u, 300, 2 * u);
    // The dots are dropped; two characters of 3 mm fill 20 mm.
    EXPECT_EQ(s.slot(6)[0], 6 * 256 + 200);
    EXPECT_EQ(s.slot(6)[5], 2);
    EXPECT_NEAR(s.slot(7)[3] * u, 2000 - 2 * 300, 1.0);
}

TEST(JwcToGyw, PointsAndRegisteredPoints)
{
    JwcImage im = Drawing();
    JwcPoint p;
    p.x = 3;
    p.layer = 0x12;
    im.points = {p};
    im.block2[4] = 1;
    im.pointX[1] = 5;
    im.pointLayer[1] = 0x21;
    JwcToGywOptions o;
    o.pointRadius = 0.5;
    const Slots s = JtgConvert(im, o);
    ASSERT_EQ(s.ok, 1);
    ASSERT_EQ(s.count(), 5u);  // two circles from 0 to 360 degrees
    EXPECT_EQ(s.slot(0)[0], 18 + 768);
    EXPECT_EQ(s.slot(0)[5], static_cast<int32_t>(50 / s.report.unit + 0.5));
    EXPECT_EQ(s.slot(1)[6], 360000000);
    EXPECT_EQ(s.slot(2)[0], 0x21 + 768);
    EXPECT_EQ(s.slot(2)[1], 1);
    EXPECT_EQ(s.slot(2)[2], 1 + 256 * 15);
    EXPECT_EQ(s.slot(2)[5], 0);
}

TEST(JwcToGyw, UnitsAndOverflow)
{
    struct Case {
        double x, unit;
    };
    const Case units[] = {{0.0028, 0.005}, {0.001, 0.001}, {0.0061, 0.01}, {1.0, 1.0}, {1.1, 1.25}, {2.4, 2.5}, {0.0004, 0.0005}};
    for (const Case& c : units) EXPECT_NEAR(RoundUpUnit(c.x), c.unit, c.unit * 1e-9) << c.x;
    // 0 to 3,000,000 mm: the fine unit overflows, the coarse one with the
    // centre as origin holds the drawing.
    JwcImage im = Drawing();
    im.lines = {Line(1, 1, 1, static_cast<float>(3e6 / kA1Unit))};
    im.lines[0].y2 = 0;
    Slots s = JtgConvert(im);
    ASSERT_EQ(s.ok, 1);
    EXPECT_EQ(s.report.passes, 2);
    EXPECT_NEAR(s.report.unit, 0.005, 1e-12);
    EXPECT_NEAR(s.report.originX, 1.5e6, 1.0);
    EXPECT_NE(s.slot(0)[5], 0);
    // An empty drawing: one end slot.
    s = JtgConvert(Drawing());
    ASSERT_EQ(s.ok, 1);
    ASSERT_EQ(s.count(), 1u);
    EXPECT_TRUE(slot_words::is_end(s.slot(0)[0]));
    EXPECT_EQ(s.report.unit, 0.001);
}

}  // namespace
