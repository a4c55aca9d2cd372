// SEIKEI's walk as a user runs it: the panel left by a click beside it, a
// pick of a figure's main line, the right button back to the panel and
// again to end; the squared figure compared by the drawing's lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "main/drawlib/primitives/primitive_write.h"
#include "platform/system/test_support.h"
#include "platform/text/cp932.h"
#include "plugins/sheets/durira/durira_test_support.h"

namespace {

using durira_test::DumpLine;
using durira_test::DuriraTest;
using plugin_test::seen;

constexpr double kSeikeiBesideX = 620, kSeikeiBesideY = 460;

struct SeikeiEdge {
    double x1, y1, x2, y2;
    bool operator==(const SeikeiEdge&) const = default;
};

std::ostream& operator<<(std::ostream& o, const SeikeiEdge& e)
{
    return o << "(" << e.x1 << "," << e.y1 << ")-(" << e.x2 << "," << e.y2 << ")";
}

// The drawing's lines with their ends in order, sorted.
std::vector<SeikeiEdge> seikei_edges(const std::string& dump)
{
    std::vector<SeikeiEdge> out;
    for (const DumpLine& l : durira_test::dump_lines(dump)) {
        SeikeiEdge e{l.x1, l.y1, l.x2, l.y2};
        if (std::make_pair(e.x2, e.y2) < std::make_pair(e.x1, e.y1)) e = {e.x2, e.y2, e.x1, e.y1};
        out.push_back(e);
    }
    std::sort(out.begin(), out.end(), [](const SeikeiEdge& a, const SeikeiEdge& b) {
        return std::tie(a.x1, a.y1, a.x2, a.y2) < std::tie(b.x1, b.y1, b.x2, b.y2);
    });
    return out;
}

class Seikei : public DuriraTest {
protected:
    void add(double x1, double y1, double x2, double y2) { xtov_line_set(z, 0, x1, y1, x2, y2); }
    // Mode 0 on the line through (px, py); the settings lines after the mode.
    void square_at(double px, double py, const std::string& settings = "")
    {
        s.click(kSeikeiBesideX, kSeikeiBesideY).click(px, py).right_click().right_click();
        run_with("SEIKEI", "m_seikei_mode=0\nm_limit_mm_dist=15\n" + settings);
    }
};

TEST_F(Seikei, ASlantedRectangleComesBackExact)
{
    // Drawn by hand: every side a few degrees off, the ends a little apart.
    add(0, 0, 1000, 0);        // the main line
    add(1004, 3, 1030, 600);   // about 2.5 degrees off upright
    add(1028, 604, 10, 630);   // about 1.5 degrees off level
    add(6, 627, -6, 8);        // about 1 degree off upright
    square_at(500, 0);
    const std::vector<SeikeiEdge> e = seikei_edges(s.dump());
    ASSERT_EQ(e.size(), 4u) << s.dump();
    for (const SeikeiEdge& l : e) {
        // Every side level or upright: the main line's directions.
        EXPECT_TRUE(l.x1 == l.x2 || l.y1 == l.y2) << l;
    }
    // The main line kept its place; the corners are where the turned sides cross.
    std::vector<double> xs, ys;
    for (const SeikeiEdge& l : e) xs.push_back(l.x1), xs.push_back(l.x2), ys.push_back(l.y1), ys.push_back(l.y2);
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    ASSERT_EQ(xs.size(), 2u) << s.dump();
    ASSERT_EQ(ys.size(), 2u) << s.dump();
    EXPECT_EQ(ys[0], 0);
    // The right side turned about its middle (1017, 301.5), the top about
    // (519, 617), the left about (0, 317.5).
    EXPECT_EQ(xs[1], 1017);
    EXPECT_EQ(ys[1], 617);
    EXPECT_EQ(xs[0], 0);
    EXPECT_EQ(seen().warnings, 0);
}

TEST_F(Seikei, ObliqueSidesKeepTheirDirection)
{
    // A triangle: the two sides at 45 degrees stay at 45 degrees; only
    // their corners move.
    add(0, 0, 1000, 0);
    add(1000, 0, 500, 500);
    add(500, 500, 0, 0);
    square_at(500, 0);
    EXPECT_EQ(seikei_edges(s.dump()), (std::vector<SeikeiEdge>{{0, 0, 500, 500}, {0, 0, 1000, 0}, {500, 500, 1000, 0}}))
        << s.dump();
}

TEST_F(Seikei, CollinearSidesBecomeOneLine)
{
    add(0, 0, 1000, 0);
    add(1000, 0, 1000, 300);   // the right side in two pieces
    add(1000, 300, 1000, 600);
    add(1000, 600, 0, 600);
    add(0, 600, 0, 0);
    square_at(500, 0);
    EXPECT_EQ(seikei_edges(s.dump()),
              (std::vector<SeikeiEdge>{{0, 0, 0, 600}, {0, 0, 1000, 0}, {0, 600, 1000, 600}, {1000, 0, 1000, 600}}))
        << s.dump();
}

TEST_F(Seikei, ALoneLineIsWrittenAsItWas)
{
    add(0, 0, 1000, 10);
    square_at(500, 5);
    EXPECT_EQ(seikei_edges(s.dump()), (std::vector<SeikeiEdge>{{0, 0, 1000, 10}})) << s.dump();
}

TEST_F(Seikei, ControlClickBringsTheFigureBack)
{
    add(0, 0, 1000, 0);
    add(1004, 3, 1030, 600);
    add(1028, 604, 10, 630);
    add(6, 627, -6, 8);
    const std::vector<SeikeiEdge> before = seikei_edges(s.dump());
    s.click(kSeikeiBesideX, kSeikeiBesideY).click(500, 0).click(500, 0, false, true).right_click().right_click();
    run_with("SEIKEI", "m_seikei_mode=0\n");
    EXPECT_EQ(seikei_edges(s.dump()), before) << s.dump();
    // A second Ctrl click has nothing to bring back: the warning.
    s.click(kSeikeiBesideX, kSeikeiBesideY).click(500, 0, false, true).right_click().right_click();
    run_with("SEIKEI", "m_seikei_mode=0\n");
    EXPECT_EQ(seen().warnings, 1);
    EXPECT_EQ(seikei_edges(s.dump()), before);
}

TEST_F(Seikei, AnOpenFigureWithLeaningEndsIsClosedWhereTheyMeet)
{
    // A U whose end sides lean together: both are extended to where they meet.
    for (const SeikeiEdge& l : std::vector<SeikeiEdge>{
             {0, 0, 1000, 0}, {1000, 0, 1000, 500}, {1000, 500, 700, 800}, {0, 0, 0, 500}, {0, 500, 300, 800}})
        add(l.x1, l.y1, l.x2, l.y2);
    square_at(500, 0, "m_tojiru_sw=1\n");
    EXPECT_EQ(seikei_edges(s.dump()), (std::vector<SeikeiEdge>{{0, 0, 0, 500},
                                                               {0, 0, 1000, 0},
                                                               {0, 500, 500, 1000},
                                                               {500, 1000, 1000, 500},
                                                               {1000, 0, 1000, 500}}))
        << s.dump();
}

TEST_F(Seikei, AnOpenFigureWithParallelEndsGetsABridge)
{
    // The bridge joins the feet of the open ends' middle on both end sides.
    for (const SeikeiEdge& l : std::vector<SeikeiEdge>{{0, 0, 1000, 0}, {1000, 0, 1000, 500}, {0, 0, 0, 600}})
        add(l.x1, l.y1, l.x2, l.y2);
    square_at(500, 0, "m_tojiru_sw=1\n");
    EXPECT_EQ(seikei_edges(s.dump()),
              (std::vector<SeikeiEdge>{{0, 0, 0, 550}, {0, 0, 1000, 0}, {0, 550, 1000, 550}, {1000, 0, 1000, 550}}))
        << s.dump();
}

TEST_F(Seikei, WithoutForcedClosingAnOpenFigureStaysOpen)
{
    for (const SeikeiEdge& l : std::vector<SeikeiEdge>{{0, 0, 1000, 0}, {1000, 0, 1000, 500}, {0, 0, 0, 600}})
        add(l.x1, l.y1, l.x2, l.y2);
    square_at(500, 0, "m_tojiru_sw=0\n");
    EXPECT_EQ(seikei_edges(s.dump()), (std::vector<SeikeiEdge>{{0, 0, 0, 600}, {0, 0, 1000, 0}, {1000, 0, 1000, 500}}))
        << s.dump();
}

TEST_F(Seikei, AStoredModeOutsideTheTenOpensModeZero)
{
    add(0, 0, 1000, 0);
    add(1000, 0, 1000, 300);
    s.click(kSeikeiBesideX, kSeikeiBesideY).click(500, 0).right_click().right_click();
    run_with("SEIKEI", "m_seikei_mode=12\n");
    EXPECT_EQ(setting("durira", "SEIKEI", "m_seikei_mode", -1), 0);
    EXPECT_EQ(seen().warnings, 0);
}

}  // namespace

namespace {

using durira_test::DuriraTest;
using plugin_test::seen;

class SeikeiSides : public DuriraTest {
protected:
    void add(double x1, double y1, double x2, double y2) { xtov_line_set(z, 0, x1, y1, x2, y2); }
    std::vector<SeikeiEdge> edges() { return seikei_edges(s.dump()); }
    void run_mode(int mode, const std::string& settings = "")
    {
        run_with("SEIKEI", "m_seikei_mode=" + std::to_string(mode) + "\nm_limit_mm_dist=15\n" + settings);
    }
};

TEST_F(SeikeiSides, FitBetweenParallelWallsStandsAtRightAnglesThroughItsMiddle)
{
    add(0, 0, 0, 500);         // a wall
    add(0, 500, 1000, 560);    // the side, a little off
    add(1000, 560, 1000, 1500);  // the other wall
    s.click(kSeikeiBesideX, kSeikeiBesideY).click(500, 530).right_click().right_click();
    run_mode(1);
    EXPECT_EQ(edges(), (std::vector<SeikeiEdge>{{0, 0, 0, 530}, {0, 530, 1000, 530}, {1000, 530, 1000, 1500}}))
        << s.dump();
    EXPECT_EQ(seen().warnings, 0);
}

TEST_F(SeikeiSides, FitBetweenMeetingLinesTurnsAcrossTheirBisector)
{
    // Two lines meeting at the origin at 90 degrees, the side between their
    // far ends slanted: it comes back at right angles to the bisector (45
    // degrees), so at -45 degrees, through its middle.
    add(0, 0, 1000, 0);
    add(0, 0, 0, 1200);
    add(1000, 0, 0, 1200);  // the side
    s.click(kSeikeiBesideX, kSeikeiBesideY).click(500, 600).right_click().right_click();
    run_mode(1);
    const std::vector<SeikeiEdge> e = edges();
    ASSERT_EQ(e.size(), 3u) << s.dump();
    // The side: on the line at -45 degrees through its middle (500, 600),
    // from (1100, 0) to (0, 1100) where it meets the two lines.
    EXPECT_EQ(e[0], (SeikeiEdge{0, 0, 0, 1100})) << s.dump();
    EXPECT_EQ(e[1], (SeikeiEdge{0, 0, 1100, 0})) << s.dump();
    EXPECT_EQ(e[2], (SeikeiEdge{0, 1100, 1100, 0})) << s.dump();
}

TEST_F(SeikeiSides, ParallelToAReferenceWithinTheLimit)
{
    struct Case {
        double angle;  // the side's angle off the level reference, degrees
        bool level, upright, refused;
    };
    for (const Case c : {Case{10, true, false, false}, Case{80, false, true, false}, Case{40, false, false, true}}) {
        SCOPED_TRACE(c.angle);
        const double a = c.angle * 3.14159265358979323846 / 180;
        const double ex = std::round(2000 + 1000 * std::cos(a)), ey = std::round(3000 + 1000 * std::sin(a));
        add(0, 0, 1000, 0);  // the reference
        add(2000, 3000, ex, ey);
        s.click(kSeikeiBesideX, kSeikeiBesideY).click(500, 0).click((2000 + ex) / 2, (3000 + ey) / 2).right_click()
            .right_click().right_click();
        run_mode(2, "m_sansyou_mode=1\n");
        const std::vector<SeikeiEdge> e = edges();
        ASSERT_EQ(e.size(), 2u) << s.dump();
        const SeikeiEdge& side = e[0].y1 == 0 && e[0].y2 == 0 ? e[1] : e[0];
        EXPECT_EQ(side.y1 == side.y2, c.level) << s.dump();
        EXPECT_EQ(side.x1 == side.x2, c.upright) << s.dump();
        EXPECT_EQ(seen().warnings, c.refused ? 1 : 0);
        // The next case on an empty drawing.
        for (int i = 0; i < 8; ++i) xtov_delete_primitive(z, i);
        xtov_gpack(z, 0, -1, 0);
        seen() = {};
    }
}

TEST_F(SeikeiSides, LaidOntoTheReferenceWithTheGapOnThePickedSide)
{
    add(0, 0, 2000, 0);          // the reference
    add(500, -300, 500, 300);    // the left neighbour
    add(500, 300, 1500, 320);    // the side, 300 above, slightly off level
    add(1500, 320, 1500, -300);  // the right neighbour
    s.click(kSeikeiBesideX, kSeikeiBesideY).click(1000, 0).click(1000, 310).right_click().right_click().right_click();
    run_mode(3, "m_sansyou_mode=1\nm_offset_sw=1\nm_seikei_mm_offset=50\n");
    EXPECT_EQ(edges(), (std::vector<SeikeiEdge>{{0, 0, 2000, 0}, {500, -300, 500, 50}, {500, 50, 1500, 50}, {1500, -300, 1500, 50}}))
        << s.dump();
}

TEST_F(SeikeiSides, MovedByATypedDistanceTowardsTheClick)
{
    add(0, 0, 0, 1000);
    add(0, 1000, 1000, 1000);  // the side
    add(1000, 1000, 1000, 0);
    s.click(kSeikeiBesideX, kSeikeiBesideY).click(500, 1000).click(500, 1400).right_click().right_click();
    run_mode(4, "m_kyori_sitei=1\nm_kyori_dist=250\n");
    EXPECT_EQ(edges(), (std::vector<SeikeiEdge>{{0, 0, 0, 1250}, {0, 1250, 1000, 1250}, {1000, 0, 1000, 1250}}))
        << s.dump();
}

TEST_F(SeikeiSides, AMovedSideWithoutNeighboursKeepsItsLength)
{
    add(0, 0, 1000, 0);
    s.click(kSeikeiBesideX, kSeikeiBesideY).click(500, 0).click(800, 300).right_click().right_click();
    run_mode(4);
    EXPECT_EQ(edges(), (std::vector<SeikeiEdge>{{0, 300, 1000, 300}})) << s.dump();
}

TEST_F(SeikeiSides, ATwoPointReferenceOfOnePointIsAskedAgain)
{
    add(2000, 3000, 3000, 3100);  // the side, about 6 degrees off level
    s.click(kSeikeiBesideX, kSeikeiBesideY).click(0, 0).click(0, 0).click(1000, 0).click(2500, 3050).right_click()
        .right_click().right_click();
    run_mode(2, "m_sansyou_mode=0\n");
    EXPECT_EQ(seen().warnings, 1);
    const std::vector<SeikeiEdge> e = edges();
    ASSERT_EQ(e.size(), 1u) << s.dump();
    EXPECT_EQ(e[0].y1, e[0].y2) << s.dump();
}

}  // namespace

namespace {

using durira_test::DuriraTest;
using plugin_test::seen;

class SeikeiFigures : public DuriraTest {
protected:
    void add(double x1, double y1, double x2, double y2, int group)
    {
        z->active_group = group;
        xtov_line_set(z, 0, x1, y1, x2, y2);
        z->active_group = 1;
    }
    // A square of side 1000 about (3000, 3000) turned by `degrees`, group 3.
    void turned_square(double degrees)
    {
        const double a = degrees * 3.14159265358979323846 / 180;
        std::vector<Vec2> c;
        for (const Vec2 p : {Vec2{-500, -500}, Vec2{500, -500}, Vec2{500, 500}, Vec2{-500, 500}})
            c.push_back({std::round(3000 + p.x * std::cos(a) - p.y * std::sin(a)),
                         std::round(3000 + p.x * std::sin(a) + p.y * std::cos(a))});
        for (int k = 0; k < 4; ++k) add(c[k].x, c[k].y, c[(k + 1) % 4].x, c[(k + 1) % 4].y, 3);
        bottom_mid = {(c[0].x + c[1].x) / 2, (c[0].y + c[1].y) / 2};
    }
    struct Vec2 {
        double x, y;
    };
    Vec2 bottom_mid{};
    std::vector<DumpLine> lines() { return durira_test::dump_lines(s.dump()); }
    void run_mode(int mode, const std::string& settings = "")
    {
        run_with("SEIKEI", "m_seikei_mode=" + std::to_string(mode) + "\nm_sansyou_mode=1\n" + settings);
    }
};

bool seikei_level_or_upright(const DumpLine& l) { return std::fabs(l.y1 - l.y2) <= 1 || std::fabs(l.x1 - l.x2) <= 1; }

TEST_F(SeikeiFigures, TurnedInPlaceToTheReferencesDirection)
{
    add(0, 0, 1000, 0, 2);  // the level reference
    turned_square(10);
    s.click(kSeikeiBesideX, kSeikeiBesideY).click(500, 0).click(bottom_mid.x, bottom_mid.y).right_click().right_click()
        .right_click();
    run_mode(5);
    const std::vector<DumpLine> l = lines();
    ASSERT_EQ(l.size(), 5u) << s.dump();
    for (const DumpLine& d : l) EXPECT_TRUE(seikei_level_or_upright(d)) << s.dump();
    EXPECT_EQ(seen().warnings, 0);
}

TEST_F(SeikeiFigures, LaidOntoTheReferenceWithinTheLimit)
{
    struct Case {
        double degrees;
        bool laid;
    };
    for (const Case c : {Case{20, true}, Case{40, false}}) {
        SCOPED_TRACE(c.degrees);
        add(0, 0, 6000, 0, 2);
        turned_square(c.degrees);
        const std::string before = s.dump();
        s.click(kSeikeiBesideX, kSeikeiBesideY).click(500, 0).click(bottom_mid.x, bottom_mid.y).right_click()
            .right_click().right_click();
        run_mode(6, "m_limit_deg=30\n");
        if (!c.laid) {
            EXPECT_EQ(seen().warnings, 1);
            EXPECT_EQ(s.dump(), before);
        } else {
            // The picked side now lies on the reference line, every side level or upright.
            int on_reference = 0;
            for (const DumpLine& d : lines()) {
                EXPECT_TRUE(seikei_level_or_upright(d)) << s.dump();
                if (d.group == 3 && std::fabs(d.y1) <= 1 && std::fabs(d.y2) <= 1) ++on_reference;
            }
            EXPECT_EQ(on_reference, 1) << s.dump();
        }
        for (int i = 0; i < 12; ++i) xtov_delete_primitive(z, i);
        xtov_gpack(z, 0, -1, 0);
        seen() = {};
    }
}

TEST_F(SeikeiFigures, ShiftedAlongOrAcrossThePickedLine)
{
    add(0, 0, 1000, 0, 3);
    add(1000, 0, 1000, 500, 3);
    add(0, 500, 0, 0, 2);  // another figure: stays
    // The target (800, 50) is nearer the line along the picked side: the
    // figure moves 300 along it.
    s.click(kSeikeiBesideX, kSeikeiBesideY).click(500, 0).click(800, 50).right_click().right_click();
    run_mode(7);
    EXPECT_EQ(seikei_edges(s.dump()), (std::vector<SeikeiEdge>{{0, 0, 0, 500}, {300, 0, 1300, 0}, {1300, 0, 1300, 500}}))
        << s.dump();
}

TEST_F(SeikeiFigures, MovedFreely)
{
    add(0, 0, 1000, 0, 3);
    add(1000, 0, 1000, 500, 3);
    s.click(kSeikeiBesideX, kSeikeiBesideY).click(500, 0).click(1500, 700).right_click().right_click();
    run_mode(8);
    EXPECT_EQ(seikei_edges(s.dump()), (std::vector<SeikeiEdge>{{1000, 700, 2000, 700}, {2000, 700, 2000, 1200}}))
        << s.dump();
}

TEST_F(SeikeiFigures, GroupingGivesEachChainOfJoinedLinesItsOwnGroup)
{
    add(0, 0, 100, 0, 1);
    add(100, 0, 100, 100, 1);
    add(500, 500, 600, 500, 1);
    add(700, 500, 600, 500, 1);  // joined at its end: turned round
    x->TAGMD = 1;                 // area selection
    s.click(kSeikeiBesideX, kSeikeiBesideY).click(-50, -50).click(800, 800).right_click().right_click();
    run_mode(9);
    const std::vector<DumpLine> l = lines();
    ASSERT_EQ(l.size(), 4u) << s.dump();
    int first = -1, second = -1;
    for (const DumpLine& d : l) {
        EXPECT_GE(d.group, 100) << s.dump();
        int& g = d.x1 < 300 ? first : second;
        if (g < 0) g = d.group;
        EXPECT_EQ(d.group, g) << s.dump();
    }
    EXPECT_NE(first, second);
    // The turned line now starts where the one before it ends.
    EXPECT_EQ(seikei_edges(s.dump())[3], (SeikeiEdge{600, 500, 700, 500}));
}

TEST_F(SeikeiFigures, GroupingNeedsASelectionType)
{
    add(0, 0, 100, 0, 1);
    x->TAGMD = 0;
    s.click(kSeikeiBesideX, kSeikeiBesideY).right_click();
    run_mode(9);
    EXPECT_EQ(seen().warnings, 1);
}

}  // namespace

namespace {

using durira_test::DuriraTest;
using plugin_test::seen;

class SeikeiPanel : public DuriraTest {
protected:
    // The panel's control table as the first poll of a run found it, for
    // the stored mode; the run goes into the mode and back out.
    std::string panel_for(int mode)
    {
        seen().panel_polls.clear();
        x->TAGMD = 1;  // an area selection for the grouping
        s.click(kSeikeiBesideX, kSeikeiBesideY).right_click().right_click();
        run_with("SEIKEI", "m_seikei_mode=" + std::to_string(mode) + "\n");
        return seen().panel_polls.empty() ? std::string() : seen().panel_polls.front().controls;
    }
    static int key_state(const std::string& controls, int key);
    // A click on the host's paging step (after the extended set's boxes,
    // columns 20-21 of row 0) at the panel of a mode; the key states after it.
    void page_once(int mode, int* basic, int* extended)
    {
        const auto step = plugin_test::panel_cell(16, 20.5, 0);
        x->TAGEXT = 0;
        seen().panel_polls.clear();
        s.input().click_pixel(static_cast<int>(step.x), static_cast<int>(step.y));
        s.right_click(kSeikeiBesideX, kSeikeiBesideY);
        run_with("SEIKEI", "m_seikei_mode=" + std::to_string(mode) + "\n");
        // The second poll found the panel as the step left it.
        ASSERT_EQ(seen().panel_polls.size(), 2u);
        const std::string& controls = seen().panel_polls[1].controls;
        *basic = key_state(controls, 110000);
        *extended = key_state(controls, 110001);
    }
};

// The state of all the key's controls in a table (1 enabled, 2 greyed).
int SeikeiPanelKeyState(const std::string& controls, int key)
{
    std::istringstream in(controls);
    std::string row;
    int low = -1, high = -1;
    const std::string tag = " k" + std::to_string(key) + " ";
    while (std::getline(in, row)) {
        if (row.find(tag) == std::string::npos) continue;
        const int s = std::atoi(row.c_str());
        low = low < 0 ? s : std::min(low, s);
        high = std::max(high, s);
    }
    return low == high ? low : -1;  // -1: some enabled, some greyed
}

int SeikeiPanel::key_state(const std::string& controls, int key) { return SeikeiPanelKeyState(controls, key); }

TEST_F(SeikeiPanel, WithoutThePictureDrawingTheModesAreTextButtons)
{
    const std::string controls = panel_for(0);
    for (const char* label : {"一廻り", "１本だけ", "線平行化", "面合わせ", "線上下", "同向回転", "面合移動", "平行移動",
                              "自由移動", "ｸﾞﾙｰﾋﾟﾝｸﾞ"})
        EXPECT_NE(controls.find(" k100 " + platform::utf8_to_cp932(label)), std::string::npos) << label << "\n"
                                                                                                 << controls;
    EXPECT_EQ(controls.find(platform::utf8_to_cp932("一廻りして角を直角にする")), std::string::npos);
}

TEST_F(SeikeiPanel, WithThePictureDrawingTenPicturesAndADescription)
{
    platform::test::write_text(
        s.install().program + "plugins/sheets/SEIKEI.GYW",
        platform::test::read_text(std::string(QV_SOURCE_DIR) + "/data/system/plugins/sheets/SEIKEI.GYW"));
    const std::string controls = panel_for(4);
    int pictures = 0;
    std::istringstream in(controls);
    std::string row;
    while (std::getline(in, row))
        if (row.find(" t7 k100") != std::string::npos) ++pictures;
    EXPECT_EQ(pictures, 10) << controls;
    EXPECT_NE(controls.find(platform::utf8_to_cp932("一辺を平行移動して左右を伸び縮する")), std::string::npos) << controls;
    EXPECT_EQ(controls.find(platform::utf8_to_cp932("ｸﾞﾙｰﾋﾟﾝｸﾞ")), std::string::npos);
}

TEST_F(SeikeiPanel, EachModeEnablesItsOwnControls)
{
    // The keys: 101 after squaring, 102 filters, 104 gap, 105 joining, 106
    // angle, 107 reference, 108 closing, 110 distance.
    const int keys[] = {101, 102, 104, 105, 106, 107, 108, 110};
    const std::vector<std::vector<int>> enabled = {
        {101, 102, 105, 106, 108}, {102, 105}, {102, 105, 106, 107}, {102, 104, 105, 106, 107}, {102, 105, 110},
        {107},                     {104, 106, 107}, {},              {},                        {}};
    for (int mode = 0; mode < 10; ++mode) {
        SCOPED_TRACE(mode);
        const std::string controls = panel_for(mode);
        for (int key : keys) {
            const bool on = std::find(enabled[mode].begin(), enabled[mode].end(), key) != enabled[mode].end();
            EXPECT_EQ(key_state(controls, key), on ? 1 : 2) << "key " << key << "\n" << controls;  // 2 greyed
        }
    }
}

TEST_F(SeikeiPanel, TheHostsSelectionButtonsServeOnlyTheGrouping)
{
    // 110000 the basic set, 110001 the extended set with its option boxes.
    for (int mode = 0; mode < 10; ++mode) {
        for (int set : {0, 1}) {
            SCOPED_TRACE(mode * 10 + set);
            x->TAGEXT = set;
            x->TAG_L = x->TAG_C = x->TAG_S = 1;
            const std::string controls = panel_for(mode);
            const bool grouping = mode == 9;
            EXPECT_EQ(key_state(controls, 110000), grouping && set == 0 ? 1 : 2) << controls;
            EXPECT_EQ(key_state(controls, 110001), grouping && set == 1 ? 1 : 2) << controls;
            // The basic set has no option boxes: the grouping clears them with it.
            const int kept = grouping && set == 0 ? 0 : 1;
            EXPECT_EQ(x->TAG_L, kept);
            EXPECT_EQ(x->TAG_C, kept);
            EXPECT_EQ(x->TAG_S, kept);
        }
    }
    x->TAG_L = x->TAG_C = x->TAG_S = 0;
    x->TAGEXT = 0;
}

TEST_F(SeikeiPanel, TheHostsPagingStepKeepsGreyedButtonsGreyed)
{
    int basic = 0, extended = 0;
    page_once(3, &basic, &extended);
    EXPECT_EQ(x->TAGEXT, 1);  // paged, and both sets still greyed
    EXPECT_EQ(basic, 2);
    EXPECT_EQ(extended, 2);
    x->TAGEXT = 0;
}

TEST_F(SeikeiPanel, TheHostsPagingStepPagesTheGroupingsButtons)
{
    int basic = 0, extended = 0;
    page_once(9, &basic, &extended);
    EXPECT_EQ(x->TAGEXT, 1);
    EXPECT_EQ(basic, 2);
    EXPECT_EQ(extended, 1);
    x->TAGEXT = 0;
}

TEST_F(SeikeiPanel, CancelRestoresTheLastOperationOfModesOneToFour)
{
    struct Case {
        int mode;
        std::vector<SeikeiEdge> lines;
        std::vector<std::pair<double, double>> clicks;  // after the click beside the panel
        int rights;  // right clicks back to the panel
        const char* settings;
    };
    const Case cases[] = {
        {1, {{0, 0, 0, 500}, {0, 500, 1000, 560}, {1000, 560, 1000, 1500}}, {{500, 530}}, 1, ""},
        {2, {{0, 0, 1000, 0}, {2000, 3000, 2985, 3174}}, {{500, 0}, {2492, 3087}}, 2, "m_sansyou_mode=1\n"},
        {3, {{0, 0, 2000, 0}, {500, -300, 500, 300}, {500, 300, 1500, 320}, {1500, 320, 1500, -300}},
         {{1000, 0}, {1000, 310}}, 2, "m_sansyou_mode=1\nm_offset_sw=1\nm_seikei_mm_offset=50\n"},
        {4, {{0, 0, 0, 1000}, {0, 1000, 1000, 1000}, {1000, 1000, 1000, 0}}, {{500, 1000}, {500, 1400}}, 1,
         "m_kyori_sitei=1\nm_kyori_dist=250\n"},
    };
    // "ｷｬﾝｾﾙ": row 4 (the settings rows start at row 3), columns 24-29.
    const auto cancel = plugin_test::panel_cell(16, 26, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        for (int i = 0; i < 64; ++i) xtov_delete_primitive(z, i);
        xtov_gpack(z, 0, -1, 0);
        for (const SeikeiEdge& e : c.lines) xtov_line_set(z, 0, e.x1, e.y1, e.x2, e.y2);
        const std::vector<SeikeiEdge> before = seikei_edges(s.dump());
        s.click(kSeikeiBesideX, kSeikeiBesideY);
        for (const auto& [px, py] : c.clicks) s.click(px, py);
        for (int i = 0; i < c.rights; ++i) s.right_click();
        // The operation changed the drawing; the cancel brings it back, a
        // second cancel has nothing left and sounds the warning.
        s.input().click_pixel(static_cast<int>(cancel.x), static_cast<int>(cancel.y));
        s.input().click_pixel(static_cast<int>(cancel.x), static_cast<int>(cancel.y));
        s.right_click();
        seen() = {};
        x->cursor_x = x->cursor_y = 0;
        run_with("SEIKEI", "m_seikei_mode=" + std::to_string(c.mode) + "\nm_limit_mm_dist=15\n" + c.settings);
        EXPECT_EQ(seikei_edges(s.dump()), before) << s.dump();
        // The panels: greyed "ｷｬﾝｾﾙ" at the start, live after the operation
        // (something to restore), greyed again after the restore, so that
        // the second press does nothing.
        const auto& polls = seen().panel_polls;
        ASSERT_GE(polls.size(), 3u);
        EXPECT_EQ(key_state(polls.front().controls, 103), 2);
        EXPECT_EQ(key_state(polls[polls.size() - 3].controls, 103), 1);
        EXPECT_EQ(key_state(polls[polls.size() - 2].controls, 103), 2);
        EXPECT_EQ(seen().warnings, 0);
    }
}

}  // namespace
