// The thirteen snap modes on one small drawing, each applied twice: to one
// point through the general snap (slot 544) and to a click through the
// host's point input, which snaps by the host state's mode.  Both must
// agree on the point, on success and on the primitives used.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "main/shell/pointing/pointing_test_support.h"
#include "main/shell/pointing/snap_by_mode.h"
#include "main/shell/pointing/snap_services.h"

namespace {

using pointing_test::PointingSession;
using pointing_test::SnapFixture;

enum Prim { NONE, LINE1, LINE2, LINE3, ARC, CIRCLE1, CIRCLE2 };

struct Row {
    const char* what;
    int mode;
    double cx, cy;  // the click
    double bx, by;  // the base point (the reference of modes 2, 4 and 10)
    bool found;
    double ex, ey;  // the snapped point
    Prim first, second;  // primitives used (unordered for crossings)
};

// Where the host state keeps the primitives a mode used.
void service_indexes(const Xval* x, int mode, int* a, int* b)
{
    *a = *b = -1;
    switch (mode) {
    case SNAP_CROSS_LINES:
    case SNAP_CROSS_ARC_LINE:
    case SNAP_CROSS_ARCS:
    case SNAP_CROSS_ANY:
        *a = x->last_text_end;
        *b = x->range_last;
        break;
    case SNAP_NEAREST_POINT:
    case SNAP_PERPENDICULAR_FROM_BASE:
    case SNAP_PERPENDICULAR_FROM_POINT:
    case SNAP_MIDPOINT:
    case SNAP_ARC_CENTRE:
    case SNAP_TANGENT: *a = x->last_written; break;
    default: break;
    }
}

class SnapModes : public PointingSession {
protected:
    void SetUp() override
    {
        PointingSession::SetUp();
        f.write(z);
        x->setbl[90] = 45;  // c_SETBL_STEP_ANGLE
        x->setbl[94] = 1;   // c_SETBL_STEP_SW
    }
    int index_of(Prim p) const
    {
        switch (p) {
        case LINE1: return f.line1;
        case LINE2: return f.line2;
        case LINE3: return f.line3;
        case ARC: return f.arc;
        case CIRCLE1: return f.circle1;
        case CIRCLE2: return f.circle2;
        default: return -1;
        }
    }
    void expect_filter_reset() const
    {
        EXPECT_EQ(z->by_command, -1);
        EXPECT_EQ(z->by_ura_layer, 0);
        EXPECT_EQ(z->by_lock_layer, 0);
    }
    SnapFixture f;
};

const Row kRows[] = {
    {"grid not shown", 0, 123, 178, 0, 0, true, 123, 178, NONE, NONE},
    {"nearest point: a line end", 1, 105, 97, 0, 0, true, 100, 100, LINE1, NONE},
    {"nearest point: nothing near", 1, 620, 40, 0, 0, false, 620, 40, NONE, NONE},
    {"perpendicular from the base", 2, 150, 152, 0, 100, true, 50, 50, LINE1, NONE},
    {"perpendicular onto an arc", 2, 509, 215, 450, 100, true, 450, 140, ARC, NONE},
    {"perpendicular from the click", 3, 150, 160, 0, 0, true, 155, 155, LINE1, NONE},
    {"perpendicular: nothing near", 3, 620, 40, 0, 0, false, 620, 40, NONE, NONE},
    {"angle step", 4, 100, 30, 0, 0, true, 100, 0, NONE, NONE},
    {"crossing of lines", 5, 205, 195, 0, 0, true, 200, 200, LINE1, LINE2},
    {"crossing of lines: none near", 5, 620, 40, 0, 0, false, 620, 40, NONE, NONE},
    {"midpoint of a line", 6, 252, 150, 0, 0, true, 200, 200, LINE2, NONE},
    {"midpoint of an arc across 0 degrees", 6, 510, 203, 0, 0, true, 510, 200, ARC, NONE},
    {"midpoint of a circle", 6, 152, 404, 0, 0, true, 150, 400, CIRCLE1, NONE},
    {"centre of an arc", 7, 508, 210, 0, 0, true, 450, 200, ARC, NONE},
    {"centre: no arc near", 7, 150, 152, 0, 0, false, 150, 152, NONE, NONE},
    {"arc-line crossing", 8, 505, 205, 0, 0, true, 510, 200, ARC, LINE3},
    {"arc-line crossing: no line", 8, 225, 358, 0, 0, false, 225, 358, NONE, NONE},
    {"crossing of arcs", 9, 232, 362, 0, 0, true, 230, 360, CIRCLE1, CIRCLE2},
    {"tangent from outside", 10, 160, 372, 200, 300, true, 200 - 43.30127018922193, 375, CIRCLE1, NONE},
    {"tangent from a point on the circle", 10, 152, 404, 250, 400, true, 250, 400, CIRCLE1, NONE},
    {"tangent from inside", 10, 152, 404, 200, 410, false, 152, 404, NONE, NONE},
    {"any crossing", 11, 228, 358, 0, 0, true, 230, 360, CIRCLE1, CIRCLE2},
    {"crossing or point: the point", 12, 103, 102, 0, 0, true, 100, 100, NONE, NONE},
    {"crossing or point: the crossing", 12, 203, 198, 0, 0, true, 200, 200, NONE, NONE},
    {"crossing or point: nothing", 12, 620, 40, 0, 0, false, 620, 40, NONE, NONE},
};

TEST_F(SnapModes, EachModeAgreesForOnePointAndForAClick)
{
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.what);
        // One point of the drawing.
        double ox = -1, oy = -1;
        int a = -2, b = -2;
        ASSERT_EQ(snap_point_by_mode(z, 0, r.cx, r.cy, r.bx, r.by, r.mode, &ox, &oy, x->SEARCH_DIST, &a, &b), 1);
        EXPECT_NEAR(ox, r.ex, 1e-6);
        EXPECT_NEAR(oy, r.ey, 1e-6);
        expect_filter_reset();

        // A click through the point input.
        x->snap_mode = r.mode;
        x->base_x = r.bx;
        x->base_y = r.by;
        x->last_written = x->last_text_end = x->range_last = -7;
        sounds = 0;
        s.click(r.cx, r.cy);
        host_xproc()->host_get_point();
        EXPECT_EQ(x->input_result, 1);
        EXPECT_EQ(x->click_x, ox);
        EXPECT_EQ(x->click_y, oy);
        EXPECT_EQ(x->error_flag, r.found ? 0 : 1);
        EXPECT_EQ(sounds, r.found ? 0 : 1);
        EXPECT_EQ(x->snap_mode, r.mode);
        expect_filter_reset();

        // The same primitives, in the places each form keeps them.
        int sa, sb;
        service_indexes(x, r.mode, &sa, &sb);
        if (r.mode == SNAP_CROSS_OR_POINT) continue;  // the service keeps no index
        if (r.first == NONE && r.found) continue;
        const int want_a = index_of(r.first), want_b = index_of(r.second);
        const bool pair = r.mode == SNAP_CROSS_LINES || r.mode == SNAP_CROSS_ARCS || r.mode == SNAP_CROSS_ANY;
        if (pair && r.found) {
            EXPECT_EQ(std::min(a, b), std::min(want_a, want_b));
            EXPECT_EQ(std::max(a, b), std::max(want_a, want_b));
        } else {
            EXPECT_EQ(a, want_a);
            EXPECT_EQ(b, want_b);
        }
        if (!r.found) continue;  // a failed service may leave its indexes
        EXPECT_EQ(sa, a);
        EXPECT_EQ(sb, b);
    }
}

TEST_F(SnapModes, ModeThirteenLeavesThePoint)
{
    double ox = 0, oy = 0;
    int a = 5, b = 5;
    EXPECT_EQ(snap_point_by_mode(z, 0, 105, 97, 0, 0, 13, &ox, &oy, -32, &a, &b), 1);
    EXPECT_EQ(ox, 105);
    EXPECT_EQ(oy, 97);
    EXPECT_EQ(a, -1);
    EXPECT_EQ(b, -1);
    EXPECT_EQ(snap_point_by_mode(z, 0, 105, 97, 0, 0, 1, nullptr, &oy, -32, nullptr, nullptr), 0);
}

TEST_F(SnapModes, TheGridSnapsOnlyWhileItIsShownAndChosen)
{
    x->grid_pitch[0] = x->grid_pitch[1] = 0.05;  // 50 world units
    // Shown, then hidden again (as "MM" leaves it): a click on a hidden
    // grid stays where it was, with no error sound.
    struct Case {
        int grid_on;
        double ex, ey;
    } cases[] = {{1, 100, 200}, {0, 123, 178}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.grid_on);
        x->grid_on = k.grid_on;
        double ox, oy;
        snap_point_by_mode(z, 0, 123, 178, 0, 0, SNAP_GRID, &ox, &oy, -32, nullptr, nullptr);
        EXPECT_EQ(ox, k.ex);
        EXPECT_EQ(oy, k.ey);
        x->snap_mode = SNAP_GRID;
        s.click(123, 178);
        host_xproc()->host_get_point();
        EXPECT_EQ(x->click_x, k.ex);
        EXPECT_EQ(x->click_y, k.ey);
        EXPECT_EQ(x->error_flag, 0);
    }
}

// Shift turns any snap into the angle step; with c_SETBL_SHIFT_SNAP or
// Ctrl the mode's own snap comes first.
TEST_F(SnapModes, ShiftGivesTheAngleStepAfterTheModeOnlyWhenAsked)
{
    struct Case {
        double shift_snap;
        bool ctrl;
        double ex, ey;
    } cases[] = {
        // Click (106, 98) from the base (0, 0): stepped alone, 45 degrees
        // and the horizontal through the pointer give (98, 98); the
        // nearest point (100, 100) first, then 45 degrees, gives itself.
        {0, false, 98, 98},
        {1, false, 100, 100},
        {0, true, 100, 100},
    };
    for (const Case& c : cases) {
        x->setbl[15] = c.shift_snap;
        x->snap_mode = SNAP_NEAREST_POINT;
        x->base_x = x->base_y = 0;
        sounds = 0;
        s.click(106, 30, true, c.ctrl);
        host_xproc()->host_get_point();
        if (c.shift_snap == 0 && !c.ctrl) {
            EXPECT_EQ(x->click_x, 106);
            EXPECT_EQ(x->click_y, 0);
        }
        s.click(106, 98, true, c.ctrl);
        host_xproc()->host_get_point();
        EXPECT_NEAR(x->click_x, c.ex, 1e-6);
        EXPECT_NEAR(x->click_y, c.ey, 1e-6);
        EXPECT_EQ(x->snap_mode, SNAP_NEAREST_POINT);
        EXPECT_EQ(sounds, 0);
    }
}

// A click on a widget is not snapped, and a right click ends the input.
TEST_F(SnapModes, ARightClickIsNotSnapped)
{
    x->snap_mode = SNAP_NEAREST_POINT;
    x->click_x = x->click_y = 7;
    s.right_click(105, 97);
    host_xproc()->host_get_point();
    EXPECT_EQ(x->input_result, 2);
    EXPECT_EQ(sounds, 0);
}

TEST_F(SnapModes, ThePicksLeaveKindDistanceAndIndex)
{
    x->snap_x = 150;
    x->snap_y = 152;
    snap_pick_line_or_arc();
    EXPECT_EQ(x->error_flag, 0);
    EXPECT_EQ(x->last_written, f.line1);
    EXPECT_EQ(x->picked_kind, 2);
    EXPECT_NEAR(x->pick_distance, 2 / std::sqrt(2.0), 1e-9);
    x->snap_x = 620;
    snap_pick_line_or_arc();
    EXPECT_EQ(x->error_flag, 1);
    EXPECT_EQ(x->last_written, -1);
    EXPECT_EQ(x->picked_kind, -1);
    EXPECT_EQ(x->pick_distance, -1);
    expect_filter_reset();

    // Locked layers are skipped by the unlocked pick only.
    z->lock_layer[1] = 1;
    x->snap_x = 150;
    snap_pick_line_or_arc_unlocked();
    EXPECT_EQ(x->error_flag, 1);
    expect_filter_reset();
    snap_pick_line_or_arc();
    EXPECT_EQ(x->error_flag, 0);
}

}  // namespace
