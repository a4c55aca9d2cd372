// BOWL in a host: BOWLINE's chords of selected arcs and circles.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "main/drawlib/primitives/primitive_write.h"
#include "plugins/aids/BOWL/arc_chords.h"
#include "plugins/aids/aids_test_support.h"

namespace {

constexpr double kBowlTestPi = 3.141592653589793;

double bowl_test_rad(double degrees) { return degrees * kBowlTestPi / 180; }

TEST(ChordAngles, StepsByAngleNumberAndLength)
{
    using bowl::ChordStep;
    using bowl::chord_angles;
    // 10 degrees on a half circle: 18 chords; on 25 degrees 10, 10 and 5.
    EXPECT_EQ(chord_angles(0, kBowlTestPi, 100, ChordStep::Angle, 10).size(), 19u);
    const auto short_arc = chord_angles(0, bowl_test_rad(25), 100, ChordStep::Angle, 10);
    ASSERT_EQ(short_arc.size(), 4u);
    EXPECT_NEAR(short_arc[2], bowl_test_rad(20), 1e-9);
    EXPECT_DOUBLE_EQ(short_arc[3], bowl_test_rad(25));
    // 36 parts of a full circle (start = end): the end raised by a turn.
    const auto full = chord_angles(bowl_test_rad(30), bowl_test_rad(30), 100, ChordStep::Parts, 36);
    ASSERT_EQ(full.size(), 37u);
    EXPECT_NEAR(full.back() - full.front(), 2 * kBowlTestPi, 1e-9);
    // A chord longer than the diameter: one chord over the whole arc; a
    // chord of length R on a full circle: six.
    EXPECT_EQ(chord_angles(0, kBowlTestPi / 2, 100, ChordStep::Length, 500).size(), 2u);
    EXPECT_EQ(chord_angles(0, 0, 100, ChordStep::Length, 100).size(), 7u);
    // No step (0 parts, 0 degrees): a twelfth of the arc.
    EXPECT_EQ(chord_angles(0, kBowlTestPi, 100, ChordStep::Parts, 0).size(), 13u);
    EXPECT_EQ(chord_angles(0, kBowlTestPi, 100, ChordStep::Angle, 0).size(), 13u);
}

class Bowline : public aids_test::AidsTest {
protected:
    void SetUp() override
    {
        AidsTest::SetUp();
        x->TAGMD = 1;  // area selection
    }
    // BOWLINE on one area selection around the whole view.
    void run_bowline(const std::string& settings)
    {
        write_settings("BOWL", "[BOWLINE]\r\n" + settings);
        s.click(620, 470);                                        // leave the panel
        s.click(-100, -100).click(900, 700);                      // the area
        s.right_click(620, 470);                                  // end
        s.input().settle();
        x->cursor_x = x->cursor_y = 0;
        run("BOWLINE", "BOWL.DLL");
    }
};

TEST_F(Bowline, AQuarterArcBecomesChordsInItsAttributesAndSmallArcsStay)
{
    xtov_set_arc(z, nullptr, 0, 0, 300, 300, 200, 0, 90, 3, 7, 5, 2);   // quarter arc, radius 200
    xtov_set_arc(z, nullptr, 0, 0, 100, 100, 20, 0, 360, 1, 1, 1, 1);   // a small circle
    run_bowline("m_mode=1\r\nm_divnum_val=2\r\nm_rmax_sw=1\r\nm_rmax_val=50\r\n");
    const std::string dump = s.dump();
    plugin_test::LineAttrs a;
    a.layer = 3;
    a.group = 7;
    a.colour = 5;
    a.style = 2;
    // Two chords: from (500, 300) by 45 degrees (y up the screen) to (300, 100).
    EXPECT_NE(dump.find(plugin_test::line_row(500, 300, 441, 159, a)), std::string::npos) << dump;
    EXPECT_NE(dump.find(plugin_test::line_row(441, 159, 300, 100, a)), std::string::npos) << dump;
    int lines = 0, arcs = 0;
    for (size_t at = dump.find("line "); at != std::string::npos; at = dump.find("line ", at + 1)) ++lines;
    for (size_t at = dump.find("arc "); at != std::string::npos; at = dump.find("arc ", at + 1)) ++arcs;
    EXPECT_EQ(lines, 2) << dump;
    EXPECT_EQ(arcs, 1) << dump;  // the small circle, below the limit
    EXPECT_EQ(setting("BOWL", "BOWLINE", "m_divnum_val", -1), 2);
}

}  // namespace
