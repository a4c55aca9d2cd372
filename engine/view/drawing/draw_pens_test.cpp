#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/view/drawing/draw_pens.h"
#include "engine/view/drawing/drawing_test_support.h"

namespace {

using namespace draw_test;

struct PenCase {
    const char* what;
    bool printing;
    DrawFamily family;
    DrawSelectors s;
    bool printed;
    DrawPath path;
    int colourNumber;
    int pixelWidth;  // -1: not checked
};

std::vector<uint16_t> DrawPensDashes(const DrawPen& p)
{
    std::vector<uint16_t> out;
    for (int i = 0; i <= kDrawPatternMax && p.pattern[i] != 0; ++i) out.push_back(p.pattern[i]);
    return out;
}

}  // namespace

TEST(DrawPens, ResolutionTable)
{
    Fixture f;
    CTovwinDoc& doc = *f.doc;
    // Colour 7 is white on paper; width 3 prints at 0.
    f.SetColour(7, kWhite);
    StoreU16LE(doc.m_Widths[3] + width_entry::kValue, 0);
    StoreU16LE(doc.m_Widths[4] + width_entry::kWord4, 5);
    auto line = Line(0, 0, 10, 10, 7);
    const Cgyz* rec = line.data();

    DrawPenOptions o;
    o.plotScale = 0.01;
    o.whiteNotPrinted = 1;
    const PenCase white[] = {
        {"white not printed", true, DrawFamily::Line, {}, false, DrawPath::Gdi, 7, -1},
        {"white shown", false, DrawFamily::Line, {}, true, DrawPath::Gdi, 7, -1},
    };
    for (const PenCase& c : white) {
        const DrawPen p = ResolveDrawPen(&doc, rec, c.s, c.family, c.printing, false, 2, o, nullptr);
        EXPECT_EQ(p.printed, c.printed) << c.what;
        EXPECT_EQ(p.colourNumber, c.colourNumber) << c.what;
    }

    // Zero print widths under option 93, option 31 off.
    o = DrawPenOptions{};
    o.zeroWidthNotPrinted = 1;
    auto thin = Line(0, 0, 10, 10, 1);
    PrimSetLineWidth(3, thin.data());
    EXPECT_FALSE(DrawRecordPrinted(&doc, thin.data(), true, o));
    o.zeroWidthFilter = 0;
    EXPECT_TRUE(DrawRecordPrinted(&doc, thin.data(), true, o));
    EXPECT_TRUE(DrawRecordPrinted(&doc, thin.data(), false, DrawPenOptions{}));

    // Colour byte 0 is entry 256; colour source 7 with the first optional
    // colour unset draws in the record's colour.
    o = DrawPenOptions{};
    auto zero = Line(0, 0, 1, 1, 0);
    DrawPen p = ResolveDrawPen(&doc, zero.data(), {}, DrawFamily::Line, false, false, 1, o, nullptr);
    EXPECT_EQ(p.colourNumber, 256);
    EXPECT_EQ(p.rgb, 0x02000000u | kBlack);
    auto red = Line(0, 0, 1, 1, 1);
    p = ResolveDrawPen(&doc, red.data(), {1, 1, 7, 0, 0, 0}, DrawFamily::Curve, false, false, 1, o, nullptr);
    EXPECT_EQ(p.colourNumber, 1);
    EXPECT_EQ(p.rgb & 0xFFFFFFu, kRed);
    o.option1 = kGreen;
    p = ResolveDrawPen(&doc, red.data(), {1, 1, 7, 0, 0, 0}, DrawFamily::Curve, false, false, 1, o, nullptr);
    EXPECT_EQ(p.colourNumber, 259);

    // A printing pass (no screen widths): paper widths for every family
    // but 2D lines, which keep theirs unless both modes are on.
    o = DrawPenOptions{};
    o.screenWidth = 0;
    for (DrawFamily family : {DrawFamily::Curve, DrawFamily::Point, DrawFamily::Line3D})
        EXPECT_EQ(ResolveDrawPen(&doc, red.data(), {}, family, true, false, 1, o, nullptr).path, DrawPath::TrueWidth);
    EXPECT_EQ(ResolveDrawPen(&doc, red.data(), {}, DrawFamily::Line, true, false, 1, o, nullptr).path, DrawPath::Gdi);
    o.lineTypeMode = 1;
    EXPECT_EQ(ResolveDrawPen(&doc, red.data(), {}, DrawFamily::Line, true, false, 1, o, nullptr).path,
              DrawPath::Pattern);
    o.trueWidthMode = 1;
    EXPECT_EQ(ResolveDrawPen(&doc, red.data(), {}, DrawFamily::Line, true, false, 1, o, nullptr).path,
              DrawPath::TrueWidth);
    // A 3D line on a screen in a 3D view never takes paper widths.
    EXPECT_NE(ResolveDrawPen(&doc, red.data(), {}, DrawFamily::Line3D, false, true, 1, o, nullptr).path,
              DrawPath::TrueWidth);

    // Width source 4: 0.5 mm at plot scale 0.01 and 2 pixels a unit.
    o = DrawPenOptions{};
    p = ResolveDrawPen(&doc, red.data(), {1, 4, 1, 0, 50, 0}, DrawFamily::Curve, false, false, 2, o, nullptr);
    EXPECT_EQ(p.pixelWidth, 100);
    EXPECT_TRUE(p.ownPen);
    // Width number 4 from the table.
    p = ResolveDrawPen(&doc, red.data(), {1, 2, 1, 0, 4, 0}, DrawFamily::Curve, false, false, 2, o, nullptr);
    EXPECT_EQ(p.pixelWidth, 5);
    EXPECT_FALSE(p.ownPen);
}

TEST(DrawPens, NumbersOutsideTheirTablesTakeTheRecordsOwn)
{
    Fixture f;
    DrawPenOptions o;
    o.lineTypeMode = 1;  // the dash path: the dashes are resolved too
    auto rec = Line(0, 0, 1, 1, 2);
    PrimSetLineType(3, rec.data());  // pen style 2 in the default table
    const DrawPen own = ResolveDrawPen(f.doc.get(), rec.data(), {}, DrawFamily::Curve, false, false, 1, o, nullptr);
    const DrawSelectors wild[] = {
        {1, 1, 2, 0, 0, 300}, {1, 1, 2, 0, 0, -5}, {2, 1, 1, 99, 0, 0}, {2, 1, 1, -1, 0, 0}, {1, 2, 1, 0, 40, 0},
        {3, 1, 1, 77, 0, 0},  {12, 1, 1, 0, 0, 0}, {1, 9, 1, 0, 0, 0},  {1, 1, 44, 0, 0, 0}, {4, 1, 1, 0, 0, 0},
    };
    ASSERT_EQ(own.path, DrawPath::Pattern);
    ASSERT_NE(own.pattern[0], 0);
    for (const DrawSelectors& s : wild) {
        const DrawPen p = ResolveDrawPen(f.doc.get(), rec.data(), s, DrawFamily::Curve, false, false, 1, o, nullptr);
        EXPECT_EQ(p.colourNumber, own.colourNumber);
        EXPECT_EQ(p.rgb, own.rgb);
        EXPECT_EQ(p.style, own.style);
        EXPECT_EQ(DrawPensDashes(p), DrawPensDashes(own));
    }
    // A record's own numbers outside the tables read as entry 1.
    PrimSetLineType(200, rec.data());
    PrimSetLineWidth(99, rec.data());
    const DrawPen p = ResolveDrawPen(f.doc.get(), rec.data(), {}, DrawFamily::Curve, false, false, 1, o, nullptr);
    EXPECT_EQ(p.style, 0);
    EXPECT_EQ(p.pattern[0], 0);
    // A caller's dash list is read to its end or 32 lengths at most.
    uint16_t longList[40];
    for (uint16_t& v : longList) v = 7;
    const DrawPen dashes =
        ResolveDrawPen(f.doc.get(), rec.data(), {4, 1, 1, 0, 0, 0}, DrawFamily::Curve, false, false, 1, o, longList);
    EXPECT_EQ(dashes.path, DrawPath::TrueWidth);
    EXPECT_EQ(dashes.pattern[31], 7);
    EXPECT_EQ(dashes.pattern[32], 0);
}
