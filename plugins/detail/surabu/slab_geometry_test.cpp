// SURABU's geometry apart from a host: the row of section bars along the
// placement line, the leader's lines and texts per quadrant, and the
// anchorage hook's length, bend and tangency.
#include <gtest/gtest.h>

#include <cmath>

#include "plugins/detail/surabu/slab_geometry.h"

namespace {

using surabu::BarRow;
using surabu::SlabPoint;
using surabu::SlabShape;

// At 1/50 with a thousandth of a millimetre a unit: 1 paper mm of end
// clearance is 50 mm, a pitch of 200 mm is 200000 units.
constexpr double kSlabUf = 0.001, kSlabScale = 50;
// One paper mm times 50 over 0.001 makes 50000 units.
constexpr double kSlabClearance = 1 * kSlabScale / kSlabUf;
constexpr double kSlabPitchUnits = 200 / kSlabUf;

// Takes the length between the clearances and adds both back, so the tests can state whole numbers
// of pitches. The row runs along x from the origin, which makes x the distance from the start.
std::vector<SlabPoint> slab_row(double clear_length, BarRow* out = nullptr)
{
    BarRow row;
    const double length = clear_length + 2 * kSlabClearance;
    // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that returns
    // void.
    EXPECT_TRUE(surabu::bar_row_layout(length, kSlabClearance, 200, kSlabUf, row));
    if (out != nullptr) *out = row;
    return surabu::bar_positions({0, 0}, {1, 0}, kSlabClearance, 200, kSlabUf, row, {0, 0});
}

// Guards the rounding up: six exact pitches must give 6 intervals and no remainder, not a seventh
// interval from floating-point noise.
TEST(SlabBarRow, ExactPitchesGiveEqualSpacings)
{
    const auto bars = slab_row(6 * kSlabPitchUnits);
    ASSERT_EQ(bars.size(), 7u);
    for (size_t i = 0; i < bars.size(); ++i) EXPECT_NEAR(bars[i].x, kSlabClearance + i * kSlabPitchUnits, 1e-6);
}

TEST(SlabBarRow, AHairMoreGivesOneMoreIntervalSharedByTheEnds)
{
    // 1200002 units need 7 intervals, so r is (1200002 - 1400000) / 2 = -99999 and the end
    // spacings shrink to 100001.
    const double clear = 6.00001 * kSlabPitchUnits;
    BarRow row;
    const auto bars = slab_row(clear, &row);
    ASSERT_EQ(bars.size(), 8u);
    const double r = (clear - 7 * kSlabPitchUnits) / 2;
    EXPECT_NEAR(row.remainder, r, 1e-6);
    EXPECT_NEAR(bars[1].x - bars[0].x, kSlabPitchUnits + r, 1e-6);
    // Only the inner spacings are checked here; the first and the last carry the remainder and
    // have their own checks.
    for (size_t i = 2; i + 1 < bars.size(); ++i) EXPECT_NEAR(bars[i].x - bars[i - 1].x, kSlabPitchUnits, 1e-6);
    EXPECT_NEAR(bars[7].x - bars[6].x, kSlabPitchUnits + r, 1e-6);
    // The last bar exactly at the end clearance.
    EXPECT_NEAR(bars.back().x, clear + kSlabClearance, 1e-6);
}

TEST(SlabBarRow, TwoBarsSpanTheClearLength)
{
    // 150000 units give one interval and a remainder of -25000, which the single spacing takes
    // twice: 200000 - 50000 = 150000.
    const double clear = 0.75 * kSlabPitchUnits;
    const auto bars = slab_row(clear);
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_NEAR(bars[1].x - bars[0].x, clear, 1e-6);
}

TEST(SlabBarRow, AtMostTheMostBarsAndNoPitchNoBars)
{
    // 5000 pitches would need 5001 bars.
    EXPECT_EQ(slab_row(5000 * kSlabPitchUnits).size(), size_t(surabu::kMostBars));
    BarRow row;
    EXPECT_FALSE(surabu::bar_row_layout(1e6, 0, 0, kSlabUf, row));
    // The row is reset before the pitch is tested, so a refused layout leaves a count of 0 for
    // bar_positions to return nothing.
    EXPECT_EQ(row.count, 0);
    EXPECT_FALSE(surabu::bar_row_layout(1e6, 0, -5, kSlabUf, row));
}

TEST(SlabBarRow, OffsetAndDirectionMoveEveryBar)
{
    BarRow row;
    // The clear length is 1000 - 200 = 800, two exact pitches, so the bars stand at y 120, 520 and
    // 920 and the offset moves x from 10 to 5.
    ASSERT_TRUE(surabu::bar_row_layout(1000, 100, 400, 1, row));
    const auto bars = surabu::bar_positions({10, 20}, {0, 1}, 100, 400, 1, row, {-5, 0});
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_DOUBLE_EQ(bars[0].x, 5);
    EXPECT_DOUBLE_EQ(bars[0].y, 120);
    EXPECT_DOUBLE_EQ(bars[2].y, 920);
}

TEST(SlabBarRow, SnappedBarAvoidsTheEnds)
{
    const std::vector<SlabPoint> bars{{0, 0}, {10, 0}, {20, 0}, {30, 0}};
    EXPECT_EQ(surabu::snapped_bar(bars, {-5, 0}), 1);
    EXPECT_EQ(surabu::snapped_bar(bars, {19, 3}), 2);
    EXPECT_EQ(surabu::snapped_bar(bars, {99, 0}), 2);
    // With two bars the first is chosen even when the cursor is right on the second.
    EXPECT_EQ(surabu::snapped_bar({{0, 0}, {10, 0}}, {10, 0}), 0);
    EXPECT_EQ(surabu::snapped_bar({{3, 4}}, {10, 0}), 0);
    EXPECT_EQ(surabu::snapped_bar({}, {10, 0}), -1);
}

// With sigma 10 the paper sizes become a leader height of 150, a text height of 25 and a circle
// radius of 10 units.
surabu::LeaderInput slab_leader(int quadrant, double angle)
{
    surabu::LeaderInput in;
    in.anchor = {1000, 1000};
    in.bar_angle = angle;
    in.quadrant = quadrant;
    in.leader_height = 15;
    in.text_height = 2.5;
    in.symbol_ratio = 1;
    in.sigma = 10;
    in.unit_factor = 1;
    in.section_pitch = 200;
    in.running_pitch = 250;
    in.section_name = "D13";
    in.running_name = "D10";
    in.double_leader = true;
    return in;
}

// The pointers refer into the vector passed in, so it must outlive the result. The order is kept,
// which lets the tests take the section text as the first and the running text as the second.
std::vector<const SlabShape*> slab_of(const std::vector<SlabShape>& shapes, SlabShape::Kind kind)
{
    std::vector<const SlabShape*> out;
    for (const SlabShape& s : shapes)
        if (s.kind == kind) out.push_back(&s);
    return out;
}

TEST(SlabLeader, QuadrantZeroOnAFlatBarLeadsToTheRight)
{
    const auto shapes = surabu::leader_shapes(slab_leader(0, 0));
    const auto circles = slab_of(shapes, SlabShape::kArc);
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_DOUBLE_EQ(circles[0]->cx, 1000);
    EXPECT_NEAR(circles[1]->cx, 1200, 1e-9);  // the neighbour, one pitch to the right
    EXPECT_NEAR(circles[1]->cy, 1000, 1e-9);
    EXPECT_DOUBLE_EQ(circles[0]->r, 10);
    const auto texts = slab_of(shapes, SlabShape::kText);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->text, "D13@200");
    EXPECT_EQ(texts[1]->text, "D10@250");
    EXPECT_EQ(texts[0]->origin, 0);
    // The first level 15 paper mm above the anchor, the text from Q on.
    const double e = 1000 - 150, qx = 1000 + 150 / std::tan(3.141592653589793 / 3);
    EXPECT_NEAR(texts[0]->y1, e, 1e-9);
    EXPECT_NEAR(texts[0]->x1, qx + 12.5, 1e-9);
    EXPECT_DOUBLE_EQ(texts[0]->height, 25);
    // The level line as long as the text and one more character.
    bool found = false;
    // The level line is recognised by both ends lying at e; a slanted line touches that level with
    // one end only, and the second level line lies 45 units higher.
    for (const SlabShape& s : shapes)
        if (s.kind == SlabShape::kLine && std::fabs(s.y1 - e) < 1e-9 && std::fabs(s.y2 - e) < 1e-9) {
            EXPECT_NEAR(s.x1, qx, 1e-9);
            EXPECT_NEAR(s.x2 - s.x1, 8 * 25, 1e-9);
            found = true;
        }
    // Without this the test would pass when no line matched.
    EXPECT_TRUE(found);
}

// For quadrant 2 the first slanted line ends at x 913.4 and the second at 713.4, so the text
// starts at 700.9. Running with and without the second leader shows that the text's place does not
// depend on it.
TEST(SlabLeader, LowerQuadrantsPutTheTextsBeyondTheSecondSlantedLine)
{
    for (int q : {2, 3})
        for (bool dbl : {true, false}) {
            // A failure shows the case as a number: 21 is quadrant 2 with the double leader, 30 is
            // quadrant 3 without it.
            SCOPED_TRACE(q * 10 + dbl);
            surabu::LeaderInput in = slab_leader(q, 0);
            in.double_leader = dbl;
            const auto shapes = surabu::leader_shapes(in);
            const double a = surabu::quadrant_angle(q) * 3.141592653589793 / 180;
            const double e = 1000 + 150;
            const double qx = 1000 + (1000 - e) / std::tan(a);
            // The neighbour bar for the quadrant's side.
            const double bx = q == 2 ? 1000 - 200 : 1000 + 200;
            const double q2x = bx + (1000 - e) / std::tan(a);
            const int k2 = q == 3 ? 1 : -1;
            const auto texts = slab_of(shapes, SlabShape::kText);
            ASSERT_EQ(texts.size(), 2u);
            EXPECT_NEAR(texts[0]->x1, qx + (q2x - qx) + k2 * 12.5, 1e-9);
            EXPECT_EQ(texts[0]->origin, q == 2 ? 2 : 0);
            EXPECT_EQ(slab_of(shapes, SlabShape::kArc).size(), dbl ? 2u : 1u);
        }
}

// In quadrant 0 both 90 and 270 lead down the sheet to the neighbour, one of them by the half
// turn, so the running text lands at y 1300 in both cases while the first text stays at 850.
TEST(SlabLeader, DownwardAndUpwardBarLinesAreBothSteep)
{
    EXPECT_TRUE(surabu::steep_bar_line(90));
    EXPECT_TRUE(surabu::steep_bar_line(270));
    EXPECT_FALSE(surabu::steep_bar_line(0));
    EXPECT_FALSE(surabu::steep_bar_line(200));
    for (double angle : {90.0, 270.0}) {
        const auto shapes = surabu::leader_shapes(slab_leader(0, angle));
        const auto texts = slab_of(shapes, SlabShape::kText);
        ASSERT_EQ(texts.size(), 2u);
        // The running bar's text beside the slanted line's top, on a level
        // of its own (not above the first text's level).
        EXPECT_NEAR(texts[1]->x1, texts[0]->x1, 1e-9);
        EXPECT_NE(texts[1]->y1, texts[0]->y1);
    }
}

TEST(SlabLeader, LineLengthFollowsTheTextBytes)
{
    surabu::LeaderInput in = slab_leader(1, 0);
    in.running_name = "\x82\x63\x82\x50\x82\x4F";  // "Ｄ１０": six bytes
    in.running_pitch = 1250;
    const auto shapes = surabu::leader_shapes(in);
    const std::string second = surabu::pitch_text(in.running_name, in.running_pitch);
    ASSERT_EQ(second.size(), 11u);
    double longest = 0;
    // The exact comparison of y works because a level line is given the same value at both ends.
    for (const SlabShape& s : shapes)
        if (s.kind == SlabShape::kLine && s.y1 == s.y2) longest = std::max(longest, std::fabs(s.x2 - s.x1));
    // Six bytes of name and five of "@1250" plus one make 12 heights of 25; counting characters
    // would give 9. Both level lines take this longer span.
    EXPECT_NEAR(longest, 12 * 25, 1e-9);
    EXPECT_EQ(surabu::pitch_text("D13", 199.5), "D13@200");
    // A half goes away from zero for negative values too.
    EXPECT_EQ(surabu::pitch_text("D13", -2.5), "D13@-3");
}

TEST(SlabHook, AnchorageLengths)
{
    EXPECT_DOUBLE_EQ(surabu::anchorage_length(40, "D13", 1), 520);
    // The length is real, so a unit of a thousandth of a millimetre multiplies the number by 1000.
    EXPECT_DOUBLE_EQ(surabu::anchorage_length(40, "D13", 0.001), 520000);
    EXPECT_DOUBLE_EQ(surabu::anchorage_length(-300, "D13", 1), 300);
    // A name without a digit gives no diameter, so the factor 40 is ignored and 500 mm is used.
    EXPECT_DOUBLE_EQ(surabu::anchorage_length(40, "DX", 1), 500);
    EXPECT_DOUBLE_EQ(surabu::anchorage_length(0, "D13", 1), 500);
}

// The bar runs right from the origin and the face points down the sheet, which is the +1 side that
// HookInput asks for. In units the offset is 12 and the radius 50.
surabu::HookInput slab_hook_input(SlabPoint position)
{
    surabu::HookInput in;
    in.end = {0, 0};
    in.other = {10000, 0};
    in.face = {0, 1};
    in.position = position;
    in.anchor_offset = 1.2;
    in.anchor_length = 40;
    in.bend_radius = 5;
    in.running_name = "D13";
    in.sigma = 10;
    in.unit_factor = 1;
    return in;
}

// For the position at y 3000 the corner is (-88, 0), the bend centre (-38, 50) and the tangent
// points (-38, 0) and (-88, 50). The position at -3000 mirrors this across the bar and makes
// build_hook swap the arc's ends.
TEST(SlabHook, TheBendIsTangentToTheBarAndTheLeg)
{
    for (double py : {3000.0, -3000.0}) {
        SCOPED_TRACE(py);
        surabu::Hook h;
        ASSERT_TRUE(surabu::build_hook(slab_hook_input({-100, py}), h));
        // The anchorage line 1.2 paper mm off the face toward the bar.
        EXPECT_NEAR(h.crossing.x, -100 + 12, 1e-9);
        EXPECT_NEAR(h.crossing.y, 0, 1e-9);
        // 40 diameters of 13 mm, measured from the corner and not from the tangent point.
        EXPECT_NEAR(h.leg_end.y, py > 0 ? 520 : -520, 1e-9);
        EXPECT_NEAR(h.radius, 50, 1e-9);
        EXPECT_NEAR(std::hypot(h.bend_centre.x - h.t1.x, h.bend_centre.y - h.t1.y), 50, 1);
        EXPECT_NEAR(std::hypot(h.bend_centre.x - h.t2.x, h.bend_centre.y - h.t2.y), 50, 1);
        EXPECT_NEAR(h.t1.y, 0, 1e-9);          // on the bar line
        EXPECT_NEAR(h.t2.x, h.crossing.x, 1e-9);  // on the leg
        double sweep = h.to - h.from;
        while (sweep < 0) sweep += 360;
        EXPECT_LE(sweep, 180 + 1e-9);
        ASSERT_EQ(h.shapes.size(), 3u);
        // Compared exactly, since the bar end is passed through without any arithmetic.
        EXPECT_EQ(h.shapes[1].x1, 0);  // from the bar's end to the bend
        EXPECT_NEAR(h.shapes[1].x2, h.t1.x, 1e-9);
    }
}

TEST(SlabHook, RefusedOnTheBarLineOrAlongTheBar)
{
    surabu::Hook h;
    // The point is on the bar line, so side_of gives 0 and there is no side for the leg.
    EXPECT_FALSE(surabu::build_hook(slab_hook_input({500, 0}), h));
    surabu::HookInput in = slab_hook_input({-100, 3000});
    // The position is valid here, so the refusal comes from cross_point finding the face parallel
    // to the bar.
    in.face = {1, 0};
    EXPECT_FALSE(surabu::build_hook(in, h));
}

// Fixes the sign convention build_hook relies on to point the leg: positive y, below the line on
// the sheet, is 1 for a line running right.
TEST(SlabHook, SidesAsTheHostReportsThem)
{
    EXPECT_EQ(surabu::side_of({5, 5}, {0, 0}, {10, 0}), 1);
    EXPECT_EQ(surabu::side_of({5, -5}, {0, 0}, {10, 0}), -1);
    EXPECT_EQ(surabu::side_of({5, 0}, {0, 0}, {10, 0}), 0);
}

}  // namespace
