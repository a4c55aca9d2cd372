/*
 * Runs the begin and update functions in a scripted session and checks what they leave in the slot
 * words, the text dump, error_flag and the view. The fixture supplies the active attributes that
 * the expected words and dump lines contain, and a helper that begins an arc with fixed centre and
 * radius. The cases cover angle wrapping, rewriting in place, rejected geometry, chains of lines
 * and the index guard. The last ones check that drawing reaches the view and that temp_draw_off
 * stops it.
 */
#include "main/host/drawing/temporary_primitives.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "main/drawlib/primitives/drawing_dump.h"
#include "main/drawlib/primitives/primitive_words.h"
#include "main/host/input/scripted_session_fixture.h"

namespace {

class Temporary : public host_test::SessionTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the drawing is used directly after it. The four
        // values differ from each other, so attributes stored in the wrong place show up.
        SessionTest::SetUp();
        z->active_layer = 3;
        z->active_group = 4;
        z->active_color = 5;
        z->active_style = 2;
    }
    // Begins a temporary arc with the given angles; its index.
    int arc(double start, double end)
    {
        x->snap_x = 100;
        x->snap_y = 200;
        x->temp_radius = 50;
        x->temp_arc_start = start;
        x->temp_arc_end = end;
        host_begin_temp_arc();
        // Negative when no slots could be reserved, which is why callers that loop assert on it
        // first.
        return x->last_written;
    }
};

TEST_F(Temporary, ArcAnglesAreBroughtInto0To360)
{
    struct Case {
        double start, end;
        double want_start, want_end;
    };
    // In the first three rows both angles meet after wrapping or lie 360 apart, which gives a full
    // circle: -30 becomes 330 and equals the end. In the fourth, 370 wraps to 10 and -10 to 350.
    // In the fifth, 359.9999996 rounds to 360 and is not reduced to 0.
    const Case cases[] = {
        {90, 90, 0, 360},  {0, 360, 0, 360},   {-30, 330, 0, 360},
        {370, -10, 10, 350}, {359.9999996, 45, 360, 45},
        // 3000 degrees is clamped to 2147.483647 first, then wrapped.
        {3000, 10, 2147.483647 - 5 * 360, 10},
    };
    for (const Case& c : cases) {
        const int i = arc(c.start, c.end);
        ASSERT_GE(i, 0);
        EXPECT_EQ(x->error_flag, 0);
        EXPECT_NEAR(pw::arc_start(z, i), c.want_start, 1e-6) << c.start << " " << c.end;
        EXPECT_NEAR(pw::arc_end(z, i), c.want_end, 1e-6) << c.start << " " << c.end;
        EXPECT_EQ(zumen_kind(z, i), KIND_ARC);
        EXPECT_EQ(zumen_layer(z, i), 3);
        EXPECT_EQ(z->slot_array[1][i], 4);
        // Colour sits in the high byte and style in the low byte, so the word is 0x0502.
        EXPECT_EQ(z->slot_array[2][i], (5 << 8) | 2);
    }
}

TEST_F(Temporary, AnArcIsRewrittenInPlace)
{
    const int i = arc(0, 90);
    // The dump has one line for each primitive, so counting line ends counts primitives.
    const std::string before = drawing_dump(z);
    x->temp_arc_end = 180;
    // Only the update is called, with no new reservation, so the index must stay the same.
    host_update_temp_arc();
    EXPECT_EQ(x->last_written, i);
    EXPECT_EQ(x->temp_copy_index, i);
    EXPECT_EQ(x->temp_copy_words[0], z->slot_array[0][i]);
    EXPECT_NEAR(pw::arc_end(z, i), 180, 1e-6);
    EXPECT_EQ(x->changed_flag, 1);
    // Still one primitive.
    const std::string after = drawing_dump(z);
    EXPECT_EQ(std::count(before.begin(), before.end(), '\n'), 1);
    EXPECT_EQ(std::count(after.begin(), after.end(), '\n'), 1);
}

TEST_F(Temporary, ALineWhoseEndsRoundTogetherLeavesTheSlotDeleted)
{
    x->base_x = 10.2;
    x->base_y = 5;
    // 10.2 and 9.8 both round to 10, so the two ends coincide although the clicked points differ.
    x->click_x = 9.8;
    x->click_y = 5;
    host_begin_temp_line();
    const int i = x->last_written;
    // The reservation itself succeeds; it is the update that fails afterwards, so a valid index
    // goes together with error_flag 1.
    ASSERT_GE(i, 0);
    EXPECT_EQ(x->error_flag, 1);
    EXPECT_EQ(zumen_type16(z, i), 0);
    EXPECT_EQ(drawing_dump(z), "");
}

TEST_F(Temporary, ALineOutsideTheIntegerRangeFails)
{
    x->base_x = 0;
    x->base_y = 0;
    // Above 2147483647, the largest coordinate the line accepts.
    x->click_x = 3e9;
    x->click_y = 0;
    host_begin_temp_line();
    EXPECT_EQ(x->error_flag, 1);
    EXPECT_EQ(zumen_type16(z, x->last_written), 0);
    EXPECT_EQ(warnings(), 0);  // silent, unlike the arc
}

TEST_F(Temporary, SuccessiveLinesMakeAChain)
{
    x->base_x = 0;
    x->base_y = 0;
    x->click_x = 100;
    x->click_y = 0;
    host_begin_temp_line();
    EXPECT_EQ(x->error_flag, 0);
    EXPECT_EQ(x->base_x, 100);  // the click became the base point
    // Only the click changes here: the second line starts at (100, 0) because the first call moved
    // the base point there.
    x->click_x = 100;
    x->click_y = 50;
    host_begin_temp_line();
    EXPECT_EQ(drawing_dump(z),
              "line layer=3 group=4 color=5 style=2 link=0 (0,0)-(100,0)\n"
              "line layer=3 group=4 color=5 style=2 link=0 (100,0)-(100,50)\n");
    // Moving the pointer rewrites the second line where it stands.
    x->rubber_x2 = 120;
    // The start stays at rubber_x1/y1 from the last begin, so only the end of the second line
    // moves.
    x->rubber_y2 = 60;
    host_update_temp_line();
    EXPECT_EQ(drawing_dump(z),
              "line layer=3 group=4 color=5 style=2 link=0 (0,0)-(100,0)\n"
              "line layer=3 group=4 color=5 style=2 link=0 (100,0)-(120,60)\n");
}

TEST_F(Temporary, AnIndexTooCloseToTheCapacityTouchesNothing)
{
    // The first index the guard refuses, since a usable one must be below mat - 2.
    x->last_written = z->mat - 2;
    x->rubber_x1 = 0;
    x->rubber_y1 = 0;
    x->rubber_x2 = 10;
    x->rubber_y2 = 10;
    // Kept for comparison, because an update that got past the guard would at least write the free
    // mark here.
    const int32_t word = z->slot_array[0][z->mat - 2];
    host_update_temp_line();
    EXPECT_EQ(x->error_flag, 1);
    EXPECT_EQ(z->slot_array[0][z->mat - 2], word);
    // A negative index goes through the same guard, this time from the arc side.
    x->last_written = -1;
    host_update_temp_arc();
    EXPECT_EQ(x->error_flag, 1);
}

TEST_F(Temporary, TheArcFromShapeValuesTakesRadians)
{
    x->shape_x[3] = 10;
    x->shape_y[3] = 20;
    x->shape_x[4] = 5;
    // A quarter turn and a half turn in radians, expected back as 90 and 180 degrees.
    x->shape_x[5] = x->pi_value / 2;
    x->shape_x[7] = x->pi_value;
    host_begin_temp_arc_from_state();
    const int i = x->last_written;
    EXPECT_EQ(x->error_flag, 0);
    EXPECT_NEAR(pw::arc_start(z, i), 90, 1e-6);
    EXPECT_NEAR(pw::arc_end(z, i), 180, 1e-6);
    EXPECT_NEAR(pw::arc_r(z, i), 5, 0.5);
}

TEST_F(Temporary, TheTemporaryPrimitiveIsDrawnOnTheView)
{
    // Clears the view so that lit pixels can only come from the line drawn next.
    s.view().fill(0);
    x->base_x = 10;
    x->base_y = 10;
    x->click_x = 100;
    x->click_y = 10;
    host_begin_temp_line();
    int lit = 0;
    for (int px = 0; px < 200; ++px) lit += s.view().get_pixel(px, 10) != 0;
    // The line covers about 90 pixels of the row; asking for more than 50 leaves room for gaps.
    EXPECT_GT(lit, 50);
    // The primitive still exists in its slot; only drawing it is switched off.
    x->temp_draw_off = 1;
    s.view().fill(0);
    host_draw_current_primitive();
    lit = 0;
    for (int px = 0; px < 200; ++px) lit += s.view().get_pixel(px, 10) != 0;
    EXPECT_EQ(lit, 0);
}

// A primitive drawn in the double-buffered view shows on the window at
// once: the back buffer is copied after the drawing.
TEST_F(Temporary, TheDrawnPrimitiveIsShownOnTheWindowAtOnce)
{
    static int flushes = 0;
    // The counter is static because the lambda captures nothing, so it must be zeroed here in case
    // the test runs more than once.
    flushes = 0;
    host_neighbours().view_flush_double_buffer = [] { ++flushes; };
    x->base_x = 10;
    x->base_y = 10;
    x->click_x = 100;
    x->click_y = 10;
    host_begin_temp_line();
    EXPECT_EQ(flushes, 1);
    x->temp_draw_off = 1;
    host_draw_current_primitive();
    EXPECT_EQ(flushes, 1);  // nothing drawn, nothing to show
}

}  // namespace
