// The pieces of the new break.
#include "plugins/standard/arccut/break_pieces.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using arccut::ArcSpan;
using arccut::LinePiece;
using arccut::Point;
using arccut::SideLine;

std::string text(const std::vector<LinePiece>& v)
{
    std::string r;
    char b[96];
    for (const auto& p : v) {
        std::snprintf(b, sizeof b, "(%g,%g)-(%g,%g)%s ", p.from.x, p.from.y, p.to.x, p.to.y, p.inner ? "*" : "");
        r += b;
    }
    return r;
}
std::string text(const std::vector<ArcSpan>& v)
{
    std::string r;
    char b[64];
    for (const auto& p : v) {
        std::snprintf(b, sizeof b, "%.6g..%.6g%s ", p.start, p.end, p.inner ? "*" : "");
        r += b;
    }
    return r;
}

// Two vertical base lines at x 200 and x 300, the reference point between.
SideLine vertical(double x, Point between)
{
    Point a{x, -1000}, b{x, 1000};
    arccut::extend_segment(a, b, 8589934588.0);
    return {a, b, arccut::right_left(between, a, b)};
}

TEST(NewBreak, ParallelBaseLinesMarkTheStretchBetweenThem)
{
    const SideLine l1 = vertical(200, {250, 0}), l2 = vertical(300, {250, 0});
    EXPECT_EQ(text(arccut::line_pieces_by_two_lines({100, 50}, {500, 50}, l1, l2)),
              "(100,50)-(200,50) (200,50)-(300,50)* (300,50)-(500,50) ");
    // Reaching only one base line; a crossing within 2 units of an end does
    // not split; a line between them stays.
    EXPECT_EQ(text(arccut::line_pieces_by_two_lines({100, 50}, {250, 50}, l1, l2)),
              "(100,50)-(200,50) (200,50)-(250,50)* ");
    EXPECT_EQ(text(arccut::line_pieces_by_two_lines({100, 50}, {201, 50}, l1, l2)), "");
    EXPECT_EQ(text(arccut::line_pieces_by_two_lines({220, 50}, {280, 50}, l1, l2)), "");
    // Along a base line: unchanged.
    EXPECT_EQ(text(arccut::line_pieces_by_two_lines({200, 0}, {200, 80}, l1, l2)), "");
}

TEST(NewBreak, CrossingBaseLinesKeepTheWedgeOfTheMidpointAndItsOpposite)
{
    // The diagonals through (300, 300); the reference point above the
    // crossing (screen y smaller): the upper and the lower wedge are inner.
    Point a1{0, 0}, b1{600, 600}, a2{0, 600}, b2{600, 0};
    const Point m{300, 200};
    arccut::extend_segment(a1, b1, 1e6);
    arccut::extend_segment(a2, b2, 1e6);
    const SideLine l1{a1, b1, arccut::right_left(m, a1, b1)}, l2{a2, b2, arccut::right_left(m, a2, b2)};
    // A vertical line through the crossing: both halves lie in the inner
    // wedges, so all of it goes.
    EXPECT_EQ(text(arccut::line_pieces_by_two_lines({300, 100}, {300, 500}, l1, l2)),
              "(300,100)-(300,300)* (300,300)-(300,500)* ");
    // A horizontal line below the crossing crosses both diagonals.
    EXPECT_EQ(text(arccut::line_pieces_by_two_lines({0, 400}, {600, 400}, l1, l2)),
              "(0,400)-(200,400) (200,400)-(400,400)* (400,400)-(600,400) ");
    // A horizontal line above it: the middle is inner too (opposite wedge).
    EXPECT_EQ(text(arccut::line_pieces_by_two_lines({0, 250}, {600, 250}, l1, l2)),
              "(0,250)-(250,250) (250,250)-(350,250)* (350,250)-(600,250) ");
}

TEST(NewBreak, ACircleBetweenTwoBaseLinesJoinsItsPieceThroughZero)
{
    const SideLine l1 = vertical(280, {300, 0}), l2 = vertical(320, {300, 0});
    // A circle centred (300, 300), r 100: the pieces right and left of the
    // band; the right one runs through 0 and is joined across it.
    const std::string t = text(arccut::arc_pieces_by_two_lines({300, 300}, 100, 0, 360, l1, l2));
    EXPECT_EQ(t, "281.537..78.463 78.463..101.537* 101.537..258.463 258.463..281.537* ") << t;
    // An arc from 300 to 60 degrees, the band between x 320 and x 390
    // inner: each piece classified at its own middle, the one through 0
    // (outside the band) included.
    const SideLine r1 = vertical(320, {390, 0}), r2 = vertical(390, {360, 0});
    const std::string u = text(arccut::arc_pieces_by_two_lines({300, 300}, 100, 300, 60, r1, r2));
    EXPECT_EQ(u, "300..334.158* 334.158..25.8419 25.8419..60* ") << u;
}

TEST(NewBreak, CloseCrossingsAreThinnedUpToTheLastPair)
{
    // A base line 1 unit before the arc's end (less than 3 units along it)
    // leaves no sliver there.
    const SideLine l1 = vertical(199, {150, 0}), l2 = vertical(150, {170, 0});
    // Arc 90..180 of centre (300, 300) r 100: its end is at (200, 300).
    const std::string t = text(arccut::arc_pieces_by_two_lines({300, 300}, 100, 90, 180, l1, l2));
    EXPECT_EQ(t, "") << t;
}

TEST(NewBreak, ByCircle)
{
    EXPECT_EQ(text(arccut::line_pieces_by_circle({100, 300}, {500, 300}, {300, 300}, 50)),
              "(100,300)-(250,300) (250,300)-(350,300)* (350,300)-(500,300) ");
    EXPECT_EQ(text(arccut::line_pieces_by_circle({100, 100}, {500, 100}, {300, 300}, 50)), "");
    // An arc on the same circle stays.
    EXPECT_EQ(text(arccut::arc_pieces_by_circle({300, 300}, 50, 0, 90, {300, 300}, 50)), "");
    EXPECT_EQ(text(arccut::arc_pieces_by_circle({300, 300}, 100, 0, 360, {400, 300}, 100)),
              "300..60* 60..300 ");
}

TEST(NewBreak, AutomaticAroundTheCutLine)
{
    // Crossings at x 200 and x 300 around the cut line x 250.
    const std::vector<Point> at = {{200, 100}, {300, 100}, {400, 100}};
    EXPECT_EQ(text(arccut::line_pieces_around({100, 100}, {500, 100}, {250, 50}, {250, 150}, at)),
              "(100,100)-(200,100) (200,100)-(300,100)* (300,100)-(500,100) ");
    // Crossings on one side only.
    EXPECT_EQ(text(arccut::line_pieces_around({100, 100}, {500, 100}, {250, 50}, {250, 150}, {{200, 100}})),
              "(100,100)-(200,100) (200,100)-(500,100)* ");
    // A target the cut line does not cross stays as it is.
    EXPECT_EQ(text(arccut::line_pieces_around({100, 100}, {500, 100}, {250, 150}, {250, 250}, at)), "");
    // Arcs: a partial arc and a full circle.
    EXPECT_EQ(text(arccut::arc_pieces_around(100, 0, 180, 90, {45, 120, 300})), "0..45 45..120* 120..180 ");
    EXPECT_EQ(text(arccut::arc_pieces_around(100, 0, 360, 90, {45, 120})), "45..120* 120..45 ");
    EXPECT_EQ(text(arccut::arc_pieces_around(100, 0, 360, 90, {45})), "");
    EXPECT_EQ(text(arccut::arc_pieces_around(100, 0, 180, 90, {})), "");
}

}  // namespace
