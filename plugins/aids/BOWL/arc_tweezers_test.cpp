// ARCPIN: the stretched, flipped and moved arcs and lines, pure and in a
// host (the rubber band's moving end, the refusals, the kept original, the
// copies).
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "main/drawlib/primitives/primitive_write.h"
#include "plugins/aids/BOWL/arc_pin_geometry.h"
#include "plugins/aids/aids_test_support.h"
#include "plugins/common/text_slots.h"

namespace {

using bowl::PinArc;
using bowl::PinPoint;

double pin_test_distance(PinPoint a, PinPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

TEST(ArcPinGeometry, AFlippedQuarterArcKeepsItsEndsAndBulgesTheOtherWay)
{
    PinArc a{0, 0, 100, 0, 90};  // from (100, 0) to (0, -100), bulging away from the origin
    PinArc f;
    ASSERT_TRUE(bowl::flipped_arc(a, f));
    const PinPoint s = bowl::arc_point_at(a, a.start), e = bowl::arc_point_at(a, a.end);
    const PinPoint fs = bowl::arc_point_at(f, f.start), fe = bowl::arc_point_at(f, f.end);
    EXPECT_LT(pin_test_distance(s, fe), 1);
    EXPECT_LT(pin_test_distance(e, fs), 1);
    EXPECT_NEAR(f.r, 100, 1e-9);
    EXPECT_NEAR(f.cx, 100, 1e-6);
    EXPECT_NEAR(f.cy, -100, 1e-6);
    // The middle of the old arc lay away from the chord's middle on the
    // side of (70.7, -70.7); the new one lies toward the origin.
    const PinPoint mid = bowl::arc_point_at(f, f.start + 45);
    EXPECT_LT(std::hypot(mid.x, mid.y), 100 * std::sqrt(2.0) / 2);
    EXPECT_FALSE(bowl::flipped_arc(PinArc{0, 0, 100, 0, 360}, f));
    EXPECT_FALSE(bowl::flipped_arc(PinArc{0, 0, 100, 30, 30}, f));
}

TEST(ArcPinGeometry, BothEndsFixedMatchesAnIndependentCircumcircle)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(-10000, 10000);
    int checked = 0;
    for (int k = 0; k < 100; ++k) {
        const PinPoint s{coordinate(random), coordinate(random)}, e{coordinate(random), coordinate(random)};
        const PinPoint q{coordinate(random), coordinate(random)};
        // The arc to stretch: any arc from s to e (a half circle over them).
        const PinPoint m{(s.x + e.x) / 2, (s.y + e.y) / 2};
        PinArc a{m.x, m.y, pin_test_distance(s, m), bowl::angle_seen(m, s), bowl::angle_seen(m, e)};
        PinArc out;
        if (!bowl::arc_through(a, q, out)) continue;
        // Independently: the centre is as far from all three points.
        const PinPoint c{out.cx, out.cy};
        const double rs = pin_test_distance(c, bowl::arc_point_at(a, a.start));
        EXPECT_NEAR(pin_test_distance(c, q), rs, 1e-6 * rs);
        EXPECT_NEAR(pin_test_distance(c, bowl::arc_point_at(a, a.end)), rs, 1e-6 * rs);
        EXPECT_NEAR(out.r, rs, 1e-6 * rs);
        // The arc runs through q and ends at s and e.
        EXPECT_TRUE(bowl::angle_on_arc(out, bowl::angle_seen(c, q)));
        const PinPoint os = bowl::arc_point_at(out, out.start), oe = bowl::arc_point_at(out, out.end);
        EXPECT_LT(std::min(pin_test_distance(os, s) + pin_test_distance(oe, e), pin_test_distance(os, e) + pin_test_distance(oe, s)),
                  1e-6 * rs + 1e-6);
        ++checked;
    }
    EXPECT_GT(checked, 95);
    // Collinear points give no arc.
    PinArc out;
    const PinArc flat{50, 0, 50, 180, 0};  // from (0, 0) to (100, 0)
    EXPECT_FALSE(bowl::arc_through(flat, {200, 0}, out));
}

TEST(ArcPinGeometry, RadiusFixedRefusesAChordLongerThanTheDiameter)
{
    const PinArc a{0, 0, 100, 0, 90};
    PinArc out;
    // The end point moves to (0, -150): the chord from (100, 0) is 180 long.
    ASSERT_TRUE(bowl::arc_with_radius(a, false, {0, -150}, out));
    EXPECT_NEAR(out.r, 100, 1e-9);
    EXPECT_LT(pin_test_distance(bowl::arc_point_at(out, out.start), {100, 0}), 1e-6);
    EXPECT_LT(pin_test_distance(bowl::arc_point_at(out, out.end), {0, -150}), 1e-6);
    // The centre stays on the old centre's side of the chord.
    EXPECT_LT(out.cx + out.cy * 1.5, 100);
    EXPECT_FALSE(bowl::arc_with_radius(a, false, {0, -300}, out));
}

class Arcpin : public aids_test::AidsTest {
protected:
    void run_arcpin(const std::string& settings)
    {
        write_settings("BOWL", "[ARCPIN]\r\n" + settings);
        s.input().settle();
        x->cursor_x = x->cursor_y = 0;
        run("ARCPIN", "BOWL.DLL");
    }
};

TEST_F(Arcpin, TheNearerEndOfALineMovesAndItsFixedEndIsRefused)
{
    xtov_set_line(z, nullptr, 0, 0, 100, 300, 400, 300, 0, 1, 1, 1);
    s.click(620, 470);      // leave the panel
    s.click(380, 300);      // near the end (400, 300)
    s.click(100, 300);      // the fixed end: refused
    s.click(450, 200);      // the end moves here
    s.right_click(0, 0);    // back to the panel
    s.right_click(620, 470);
    run_arcpin("C106_Mode=1\r\n");
    const std::string dump = s.dump();
    EXPECT_NE(dump.find(plugin_test::line_row(100, 300, 450, 200)), std::string::npos) << dump;
    EXPECT_EQ(plugin_test::seen().warnings, 1);
}

TEST_F(Arcpin, KeepingTheOriginalAndCopyingSeveralTimes)
{
    xtov_set_line(z, nullptr, 0, 0, 100, 300, 400, 300, 0, 1, 1, 1);
    s.click(620, 470);
    s.click(120, 300);      // near the start
    s.click(100, 100);
    s.right_click(0, 0);
    s.right_click(620, 470);
    run_arcpin("C106_Mode=1\r\nm_nokosu=1\r\n");
    const std::string kept = s.dump();
    EXPECT_NE(kept.find(plugin_test::line_row(400, 300, 100, 100)), std::string::npos) << kept;
    EXPECT_NE(kept.find(plugin_test::line_row(400, 300, 100, 300)), std::string::npos) << kept;

    clear_drawing();
    xtov_set_line(z, nullptr, 0, 0, 100, 300, 400, 300, 0, 1, 1, 1);
    s.click(620, 470);
    s.click(200, 300);      // the pick point
    s.click(200, 350);      // two copies, 50 and 100 lower
    s.click(200, 400);
    s.right_click(0, 0);    // the copies end
    s.right_click(0, 0);    // back to the panel
    s.right_click(620, 470);
    run_arcpin("C106_Mode=3\r\n");
    const std::string copies = s.dump();
    EXPECT_NE(copies.find(plugin_test::line_row(100, 300, 400, 300)), std::string::npos) << copies;
    EXPECT_NE(copies.find(plugin_test::line_row(100, 350, 400, 350)), std::string::npos) << copies;
    EXPECT_NE(copies.find(plugin_test::line_row(100, 400, 400, 400)), std::string::npos) << copies;
}

TEST_F(Arcpin, AMoveOutOfRangeIsRefused)
{
    xtov_set_line(z, nullptr, 0, 0, 2147483000.0, 300, 2147483600.0, 300, 0, 1, 1, 1);
    s.click(620, 470);
    s.click(2147483300.0, 300);   // the line near the end of the range
    s.click(2147484300.0, 300);   // 1000 to the right: out of range, refused
    s.click(2147482300.0, 300);   // 1000 to the left: moved
    s.right_click(0, 0);
    s.right_click(620, 470);
    run_arcpin("C106_Mode=2\r\n");
    const std::string dump = s.dump();
    EXPECT_NE(dump.find(plugin_test::line_row(2147482000, 300, 2147482600, 300)), std::string::npos) << dump;
    EXPECT_EQ(plugin_test::seen().warnings, 1);
}

TEST_F(Arcpin, AFlippedArcAndARadiusTooShortForTheChord)
{
    xtov_set_arc(z, nullptr, 0, 0, 300, 300, 100, 0, 90, 0, 1, 1, 1);  // (400, 300) to (300, 200)
    s.click(620, 470);
    s.click(371, 229);         // on the arc
    s.right_click(0, 0);
    s.right_click(620, 470);
    run_arcpin("C106_Mode=4\r\n");
    const std::string flipped = s.dump();
    EXPECT_NE(flipped.find("(400,200)"), std::string::npos) << flipped;  // the new centre

    clear_drawing();
    xtov_set_arc(z, nullptr, 0, 0, 300, 300, 100, 0, 90, 0, 1, 1, 1);
    s.click(620, 470);
    s.click(371, 229);         // nearer the end... the start (400, 300) moves
    s.click(700, 200);         // 400 from the end: refused
    s.right_click(0, 0);       // the arc stays
    s.right_click(0, 0);
    s.right_click(620, 470);
    run_arcpin("C106_Mode=1\r\nm_arc_type=1\r\n");
    EXPECT_EQ(plugin_test::seen().warnings, 1);

    // The angles fixed: the radius follows the pointer.
    clear_drawing();
    xtov_set_arc(z, nullptr, 0, 0, 300, 300, 100, 0, 90, 0, 1, 1, 1);
    s.click(620, 470);
    s.click(371, 229);
    s.click(450, 300);         // 150 from the centre
    s.right_click(0, 0);
    s.right_click(620, 470);
    run_arcpin("C106_Mode=1\r\nm_arc_type=0\r\n");
    const plugkit::ArcWords w = plugkit::arc_words(z, 0);
    EXPECT_DOUBLE_EQ(w.radius, 150);
    EXPECT_DOUBLE_EQ(w.start, 0);
    EXPECT_DOUBLE_EQ(w.end, 90);
    EXPECT_GT(plugin_test::seen().hook_draws, 0);
}

}  // namespace
