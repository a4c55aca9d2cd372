// GUSSET's parts that need no host: the parameter text built and read, the
// rule by which a text belongs to an axis end, the side of a new text, and
// the figure and bolt rows as element lists.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "main/host/services/host_services.h"
#include "plugins/detail/gusset/gusset_figure.h"
#include "plugins/detail/gusset/gusset_text.h"

namespace {

using namespace gusset;

TEST(GussetText, DefaultsBuildTheTextWithBlanksBeforeNonNegativeNumbers)
{
    GussetParams p;
    p.side = -1;
    p.setback = 20000;
    EXPECT_EQ(build_param_text(p, host_format_number), "GUSSET[ 80, 8, 40, 60, 3, 30, 40,-1, 20000]");
    GussetParams back;
    ASSERT_TRUE(parse_param_text(build_param_text(p, host_format_number), back));
    EXPECT_EQ(back.width, 80);
    EXPECT_EQ(back.honsuu, 3);
    EXPECT_EQ(back.side, -1);
    EXPECT_EQ(back.setback, 20000);
}

TEST(GussetText, ReadsAnyCaseAndMissingNumbersAsZero)
{
    struct Case {
        const char* text;
        bool ok;
        double width, setback;
        int honsuu, side;
    };
    const Case cases[] = {
        {"gusset[80,8,40,60,3,30,40,1,500]", true, 80, 500, 3, 1},
        {"GUSSET[ 90, 9]", true, 90, 0, 0, 0},
        {"Gusset [12.5,1,1,1,1e12,1,1,-7,nan]", true, 12.5, 0, kGussetMostBolts, -1},
        {"GUSSETX[1,2]", false, 0, 0, 0, 0},
        {"[GUSSET]", false, 0, 0, 0, 0},
        {"", false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        GussetParams p;
        ASSERT_EQ(parse_param_text(c.text, p), c.ok);
        if (!c.ok) continue;
        EXPECT_EQ(p.width, c.width);
        EXPECT_EQ(p.setback, c.setback);
        EXPECT_EQ(p.honsuu, c.honsuu);
        EXPECT_EQ(p.side, c.side);
    }
}

TEST(GussetText, ATextBelongsWithinTenMillimetresOverTheNearerHalf)
{
    const GussetPoint p1{0, 0}, p2{1000, 0}, q{10, 5};
    struct Case {
        double x, y;
        bool belongs;
    };
    const Case cases[] = {
        {100, 10, true},  {100, -10, true}, {100, 10.01, false}, {0, 0, true},
        {500, 0, true},   {500.01, 0, false}, {-0.01, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text_belongs({c.x, c.y}, p1, p2, q, 10), c.belongs) << c.x << " " << c.y;
    // Near the other end the text belongs to that end.
    EXPECT_TRUE(text_belongs({900, 3}, p1, p2, {990, 0}, 10));
    EXPECT_FALSE(text_belongs({100, 3}, p1, p2, {990, 0}, 10));
}

TEST(GussetText, SideOfANewTextFromTheAxisDirection)
{
    // The right-hand end of a horizontal axis: u points left.
    const GussetLineEnd right = line_end_info({0, 0}, {1000, 0}, {990, 0});
    EXPECT_EQ(side_of_angle(right.angle), 1);
    const GussetLineEnd left = line_end_info({0, 0}, {1000, 0}, {10, 0});
    EXPECT_EQ(side_of_angle(left.angle), -1);
    const GussetLineEnd up = line_end_info({0, 0}, {0, 1000}, {0, 10});
    EXPECT_EQ(side_of_angle(up.angle), 0);
    EXPECT_FALSE(line_end_info({5, 5}, {5, 5}, {0, 0}).ok);
}

TEST(GussetFigure, MemberBoltsAndGussetLines)
{
    GussetParams p;  // 80 x 8, edge 40, pitch 60, 3 bolts of 30 and 40
    p.side = -1;
    const std::vector<GussetElement> f = gusset_figure(p, 500, 1);
    int member = 0, bolts = 0, plate = 0, circles = 0;
    for (const GussetElement& e : f) {
        member += e.layer == kMemberLayer;
        bolts += e.layer == kBoltLayer;
        plate += e.layer == kGussetLayer;
        circles += e.circle;
    }
    EXPECT_EQ(member, 4);
    EXPECT_EQ(bolts, 3 * 4);
    EXPECT_EQ(plate, 3);
    EXPECT_EQ(circles, 6);
    // The thickness line beside the negative edge for a negative side.
    EXPECT_EQ(f[3].y1, -40 + 8);
    // The spread lines end D back and D / 2 out: D = 2 * 40 + 2 * 60.
    const GussetElement& spread = f.back();
    EXPECT_NEAR(spread.x2, 200 - 200 * std::cos(30 * 3.141592653589793 / 180), 1e-9);
    EXPECT_NEAR(spread.y2, 40 + 100, 1e-9);
}

TEST(GussetFigure, BoltRowWithEdgeLinesIsCentredOnItsPoint)
{
    GussetParams p;
    const std::vector<GussetElement> row = bolt_row(p, true, 1);
    ASSERT_EQ(row.size(), 2u + 3 * 4);
    EXPECT_EQ(row.front().x1, -100);
    EXPECT_EQ(row.back().x1, 100);
    EXPECT_EQ(row.front().y2 - row.front().y1, 60);  // half-length 30
    EXPECT_EQ(row[1].r, 15);
    EXPECT_EQ(row[2].r, 20);
    EXPECT_EQ(row[1].x1, -60);
    const GussetBox b = box_of(row);
    EXPECT_EQ(b.x1, -100);
    EXPECT_EQ(b.x2, 100);
    EXPECT_EQ(bolt_row(p, false, 1).size(), 3u * 4);
}

}  // namespace
