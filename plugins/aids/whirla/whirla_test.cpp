// whirla in a host: the whole drawing turned by a typed angle, by a line
// made horizontal, and turned back; the view centre keeps its place, and a
// turn that would leave the coordinate range is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "main/drawlib/primitives/primitive_write.h"
#include "main/host/table/xproc.h"
#include "platform/system/edit_box.h"
#include "plugins/aids/aids_test_support.h"
#include "plugins/aids/whirla/whole_rotation.h"

namespace {

using aids_test::AidsTest;
using plugin_test::seen;

// A pixel outside the panel: a left click here accepts the panel, a right click leaves it without
// a turn.
constexpr double kWhirlOutX = 620, kWhirlOutY = 470;

struct LineEnds {
    int x1, y1, x2, y2;
};

class Whirla : public AidsTest {
protected:
    int line(double x1, double y1, double x2, double y2, int layer = 0)
    {
        return xtov_set_line(z, nullptr, 0, 0, x1, y1, x2, y2, layer, 1, 1, 1);
    }
    std::vector<LineEnds> lines() const
    {
        std::vector<LineEnds> out;
        // The low 16 bits of word 0 hold the type, and 0xFFFF ends the list. As a signed value
        // that marker is -1, so the end test has to come before the skip of types at or below
        // zero.
        for (int i = 0; (z->slot_array[0][i] & 0xFFFF) != 0xFFFF; ++i) {
            if (static_cast<int16_t>(z->slot_array[0][i] & 0xFFFF) <= 0) continue;
            // Bits 8 to 15 equal to 2 mark a line, the same test the command makes on a picked
            // primitive. Arcs are therefore left out of the result.
            if (((z->slot_array[0][i] >> 8) & 0xFF) != 2) continue;
            out.push_back({z->slot_array[3][i], z->slot_array[4][i], z->slot_array[5][i], z->slot_array[6][i]});
        }
        return out;
    }
    // The screen pixel where a world point shows.
    double screen_x(double wx) const { return (wx - z->dwxmin) * z->disp_bscale + z->dvxmin; }
    double screen_y(double wy) const { return (wy - z->dwymin) * z->disp_bscale + z->dvymin; }
    // The middle of the view in pixels, converted by the host as the command does it, so test and
    // command agree on the centre.
    double world_centre_x() const { return host_xproc()->screen_to_world_x_raw((z->dvxmin + z->dvxmax) / 2); }
    double world_centre_y() const { return host_xproc()->screen_to_world_y_raw((z->dvymin + z->dvymax) / 2); }
    // whirlall with the mode and angle, left with a click outside the panel.
    void turn_by(double degrees)
    {
        // The settings and the click must be in place before run, because the command reads the
        // stored mode and angle first and then takes its input from the queued clicks.
        write_settings("whirla", "[whirlall]\r\nwhirlall_Mode=0\r\nwhirlall_Angle=" + std::to_string(degrees) + "\r\n");
        s.click(kWhirlOutX, kWhirlOutY);
        run("whirlall", "whirla.DLL");
    }
    // No click is queued: this command asks nothing and turns by the negated stored angle.
    void turn_back() { run("whirlallback", "whirla.DLL"); }
    // The fallback -999 is no angle these tests expect, so a missing key fails the comparison.
    double stored_angle() { return setting("whirla", "whirlall", "whirlall_Angle", -999); }
};

TEST_F(Whirla, NinetyAndBackRestoresEveryCoordinateWhereverTheViewIs)
{
    line(10, 20, 300, 40);
    line(-500, 700, 1200, -30);
    xtov_set_arc(z, nullptr, 0, 0, 400, 300, 50, 10, 200, 0, 1, 1, 1);
    const std::vector<LineEnds> before = lines();
    // A view away from the origin.
    host_xproc()->host_set_view_window(z, 2000, 1500, 2000 + 639, 1500 + 479, 0);
    turn_by(90);
    const std::vector<LineEnds> turned = lines();
    ASSERT_EQ(turned.size(), before.size());
    // Turned by 90 degrees about the origin: (x, y) goes to (y, -x).
    EXPECT_EQ(turned[0].x1, 20);
    // The first end (10, 20) becomes x = 20, y = -10.
    EXPECT_EQ(turned[0].y1, -10);
    EXPECT_DOUBLE_EQ(stored_angle(), 90);
    EXPECT_EQ(seen().undo_checkpoints >= 1, true);
    turn_back();
    const std::vector<LineEnds> back = lines();
    ASSERT_EQ(back.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        // Coordinates are stored as whole units and each turn may round them, so one unit of
        // difference is allowed.
        EXPECT_LE(std::abs(back[i].x1 - before[i].x1), 1) << i;
        EXPECT_LE(std::abs(back[i].y1 - before[i].y1), 1) << i;
        EXPECT_LE(std::abs(back[i].x2 - before[i].x2), 1) << i;
        EXPECT_LE(std::abs(back[i].y2 - before[i].y2), 1) << i;
    }
    // Turning back stores the angle it used, so the sign flips with each call.
    EXPECT_DOUBLE_EQ(stored_angle(), -90);
    EXPECT_EQ(x->changed_flag, 1);
}

TEST_F(Whirla, TurningBackTwiceTurnsBackAndThenForthAgain)
{
    line(100, 0, 200, 0);
    turn_by(90);
    turn_back();
    EXPECT_EQ(lines()[0].x1, 100);
    EXPECT_EQ(lines()[0].y1, 0);
    turn_back();
    // The second call reads -90 and turns by +90, which takes (100, 0) to (0, -100) as the first
    // turn did.
    EXPECT_EQ(lines()[0].x1, 0);
    EXPECT_EQ(lines()[0].y1, -100);
    EXPECT_DOUBLE_EQ(stored_angle(), 90);
}

TEST_F(Whirla, TurningBackTakesAnUndoCheckpointFirst)
{
    line(100, 0, 200, 0);
    turn_by(30);
    // Counted after turn_by, which takes a checkpoint of its own.
    const int before = seen().undo_checkpoints;
    turn_back();
    EXPECT_EQ(seen().undo_checkpoints, before + 1);
}

TEST_F(Whirla, TheViewCentreKeepsItsScreenPlace)
{
    line(100, 100, 400, 300);
    host_xproc()->host_set_view_window(z, 300, 200, 300 + 639, 200 + 479, 0);
    const double cx = world_centre_x(), cy = world_centre_y();
    const double t = 37 * 3.14159265358979323846 / 180;
    // Where the point at the centre goes when the drawing turns.
    const double nx = cx * std::cos(t) + cy * std::sin(t), ny = cy * std::cos(t) - cx * std::sin(t);
    const double sx = screen_x(cx), sy = screen_y(cy);
    turn_by(37);
    // The command rounds the centre to whole units before it works out the view shift, hence the
    // tolerance of a pixel.
    EXPECT_NEAR(screen_x(nx), sx, 1.0);
    EXPECT_NEAR(screen_y(ny), sy, 1.0);
}

TEST_F(Whirla, ALineAtThirtyDegreesOffers150AndMinus30AndALeftClickMakesItHorizontal)
{
    // 30 degrees as seen: stored y grows downward.
    const double len = 200;
    line(100, 300, 100 + len * std::cos(M_PI / 6), 300 - len * std::sin(M_PI / 6));
    write_settings("whirla", "[whirlall]\r\nwhirlall_Mode=2\r\n");
    // Half of the 200 units along the line, so the pick click lands on its middle.
    const double px = 100 + 100 * std::cos(M_PI / 6), py = 300 - 100 * std::sin(M_PI / 6);
    // Three clicks in order: accept the panel, pick the line, accept the first offered angle. The
    // turn needed is 0 - 30 = -30, which folds to 150 with -30 as the alternative.
    s.click(kWhirlOutX, kWhirlOutY).click(px, py).click(kWhirlOutX, kWhirlOutY);
    run("whirlall", "whirla.DLL");
    const LineEnds l = lines()[0];
    EXPECT_LE(std::abs(l.y1 - l.y2), 1);
    // The line's ends are whole units: its angle is 30 within 0.05.
    EXPECT_NEAR(stored_angle(), 150, 0.05);
}

TEST_F(Whirla, TheRightButtonAtTheOfferTakesTheSecondAngle)
{
    const double len = 200;
    line(100, 300, 100 + len * std::cos(M_PI / 6), 300 - len * std::sin(M_PI / 6));
    write_settings("whirla", "[whirlall]\r\nwhirlall_Mode=2\r\n");
    const double px = 100 + 100 * std::cos(M_PI / 6), py = 300 - 100 * std::sin(M_PI / 6);
    // Any result other than 1 at the offer takes the second angle, 150 - 180 = -30. Both angles
    // level the line, since they differ by half a turn.
    s.click(kWhirlOutX, kWhirlOutY).click(px, py).right_click(kWhirlOutX, kWhirlOutY);
    run("whirlall", "whirla.DLL");
    const LineEnds l = lines()[0];
    EXPECT_LE(std::abs(l.y1 - l.y2), 1);
    EXPECT_NEAR(stored_angle(), -30, 0.05);
}

TEST_F(Whirla, AFarPrimitiveOnAHiddenLayerRefusesTheTurnAndKeepsTheStoredAngle)
{
    // A near line that would visibly move if the turn were done in part. For the far one,
    // 1600000000 * 1.414 is about 2.26e9, above 2147483647, while at 12 degrees the sum is about
    // 1.90e9 and fits.
    line(10, 10, 50, 50);
    // Far out on a hidden, locked layer: at 45 degrees x + y overflows (at
    // the stored 12 it would not).
    line(1600000000, 1600000000, 1600000001, 1600000000, 7);
    z->disp_layer[7] = 0;
    z->lock_layer[7] = 1;
    // An earlier turn stored 12; the user types 45 into the panel's field.
    write_settings("whirla", "[whirlall]\r\nwhirlall_Mode=0\r\nwhirlall_Angle=12\r\n");
    // Taken after the layers are set, so the later comparison covers just what the command did.
    const std::string before = s.dump();
    const double left = z->dwxmin, top = z->dwymin;
    const int warnings = seen().warnings;
    platform::ScriptedEditBoxes boxes;
    platform::set_edit_box_backend(&boxes);
    boxes.queue("45", 1);
    // Column 30 of row 1 lies in the angle field, which spans columns 18 to 39.
    const plugin_test::PanelPoint field = plugin_test::panel_cell(5, 30, 1);
    s.click(field.x, field.y).click(kWhirlOutX, kWhirlOutY);
    run("whirlall", "whirla.DLL");
    // boxes is a local object, so the backend must let go of it before the test returns.
    platform::set_edit_box_backend(nullptr);
    // One box made shows that the click reached the field and the typed 45 was asked for.
    EXPECT_EQ(boxes.made.size(), 1u);
    EXPECT_EQ(s.dump(), before);
    EXPECT_EQ(seen().warnings, warnings + 1);
    // The view is shifted after the range test has passed, so a refusal leaves it where it was.
    EXPECT_EQ(z->dwxmin, left);
    EXPECT_EQ(z->dwymin, top);
    // The angle of the refused turn is not stored.
    EXPECT_DOUBLE_EQ(stored_angle(), 12);
    // Both layers keep their states.
    EXPECT_EQ(z->disp_layer[7], 0);
    EXPECT_EQ(z->lock_layer[7], 1);
}

TEST_F(Whirla, NoModeChosenTurnsNothingButMarksTheDrawingChanged)
{
    line(10, 10, 50, 50);
    const std::string before = s.dump();
    // Cleared first, so that a 1 afterwards can come from the command alone. With no mode stored
    // the read falls back to 3, which matches none of the three modes.
    x->changed_flag = 0;
    s.click(kWhirlOutX, kWhirlOutY);
    run("whirlall", "whirla.DLL");
    EXPECT_EQ(s.dump(), before);
    EXPECT_EQ(x->changed_flag, 1);
}

TEST_F(Whirla, TheRightButtonAtThePanelChangesNothing)
{
    line(10, 10, 50, 50);
    const std::string before = s.dump();
    write_settings("whirla", "[whirlall]\r\nwhirlall_Mode=0\r\nwhirlall_Angle=30\r\n");
    // The right button makes the panel report failure, and the loop ends before a turn, although
    // mode and angle are both set.
    s.right_click(kWhirlOutX, kWhirlOutY);
    run("whirlall", "whirla.DLL");
    EXPECT_EQ(s.dump(), before);
}

TEST(WhirlaMath, OfferedAnglesFoldIntoZeroTo180)
{
    const double pi = 3.14159265358979323846;
    struct Case {
        double degrees, first, second;
    };
    // 200 loses 180 once and gives 20 and -160. -400 gains 180 three times and gives 140 and -40.
    // 180 itself is kept, as the fold subtracts just above 180, and its alternative is 0.
    for (const Case& c : {Case{-30, 150, -30}, Case{30, 30, -150}, Case{200, 20, -160}, Case{-400, 140, -40},
                          Case{180, 180, 0}}) {
        const whirla::OfferedAngles a = whirla::offered_angles(c.degrees * pi / 180, pi);
        EXPECT_NEAR(a.first, c.first, 1e-9) << c.degrees;
        EXPECT_NEAR(a.second, c.second, 1e-9) << c.degrees;
    }
}

TEST(WhirlaMath, TheRangeTestFailsOnOverflowAndOnNaN)
{
    EXPECT_TRUE(whirla::turned_box_in_range(-1000, -1000, 1000, 1000, 45));
    // A box of no size at angle 0 stays at 2000000000, still below 2147483647.
    EXPECT_TRUE(whirla::turned_box_in_range(2000000000, 0, 2000000000, 0, 0));
    EXPECT_FALSE(whirla::turned_box_in_range(2000000000, 2000000000, 2000000001, 2000000001, 45));
    // Here cosine and sine are both about -0.707, so the sum is near -2.83e9 and crosses the lower
    // limit; the case before crosses the upper one.
    EXPECT_FALSE(whirla::turned_box_in_range(2000000000, 2000000000, 2000000001, 2000000001, -135));
    EXPECT_FALSE(whirla::turned_box_in_range(0, 0, 10, 10, std::nan("")));
}

}  // namespace
