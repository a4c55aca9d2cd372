/*
 * Turns the working state of one corner into changes of the drawing: the plan is worked out, both
 * lines are erased, the segments or the arc are added, and each line's first point is moved to its
 * trim point and drawn again. The plan is checked before anything is erased or any attribute
 * pushed, so a refused corner needs no undoing. Only first points move, so both lines must already
 * be turned with that point toward the corner.
 */
#include "plugins/utility/chamfill/chamfer/chamfer_build.h"

#include "plugins/common/host_steps.h"
#include "plugins/common/state_fields.h"
#include "plugins/utility/chamfill/chamfer/chamfer_lines.h"

namespace chamfill {

namespace {

// The line's first point moved to p; a line left without length is
// deleted.  Drawn again.
void build_trim(int line, CornerPt p)
{
    ZumenRecord* z = plugkit::drawing();
    chamfer_set_line_start(line, p);
    // Compared after rounding to integers, so a remainder shorter than one unit counts too: a
    // start moved to (99.8, 50) on a line ending at (100, 50) is stored as (100, 50) and the line
    // goes.
    if (z->slot_array[3][line] == z->slot_array[5][line] && z->slot_array[4][line] == z->slot_array[6][line])
        z->slot_array[0][line] = 0;
    chamfer_draw_line(line, 3);
}

void build_segment(CornerPt from, CornerPt to)
{
    plugkit::write_line({from.x, from.y}, {to.x, to.y});
}

}  // namespace

CornerPlan chamfer_plan_of_work()
{
    const ChamferModule& m = chamfer_module();
    const ChamferWork& w = m.work;
    return corner_plan(chamfer_input_of(m.settings, w, chamfer_line_start(w.first_line),
                                        chamfer_line_end(w.first_line), chamfer_line_start(w.second_line),
                                        chamfer_line_end(w.second_line)));
}

bool build_chamfer()
{
    const ChamferModule& m = chamfer_module();
    const ChamferWork& w = m.work;
    const CornerPlan plan = chamfer_plan_of_work();
    if (!plan.ok) {
        plugkit::warning_sound();
        return false;
    }
    // Erased while the old coordinates still stand; once the points have moved, the old strokes
    // could not be drawn over.
    chamfer_draw_line(w.first_line, 2);
    chamfer_draw_line(w.second_line, 2);
    plugkit::push_attributes();
    const bool own_looks = m.settings.active_mode == 0;
    // With active_mode 0 the new parts take the lines' own attributes: the second line's for a
    // straight segment, an arc and a notch's first segment, the first line's for the notch's other
    // segment. The pop below brings the user's active attributes back.
    if (own_looks) chamfer_set_active(chamfer_look_of(w.second_line));
    switch (plan.type) {
    case kStraightCorner: build_segment(plan.seg_from[0], plan.seg_to[0]); break;
    case kNotchedCorner:
        build_segment(plan.seg_from[0], plan.seg_to[0]);
        if (own_looks) chamfer_set_active(chamfer_look_of(w.first_line));
        build_segment(plan.seg_from[1], plan.seg_to[1]);
        break;
    case kRoundCorner: {
        // The lines first reach the tangent points, then the arc joins them.
        chamfer_set_line_start(w.first_line, plan.t1);
        chamfer_set_line_start(w.second_line, plan.t2);
        plugkit::set_snapped_point({plan.centre.x, plan.centre.y});
        plugkit::arc_radius() = plan.radius;
        plugkit::arc_start_angle() = plan.start_degrees;
        plugkit::arc_end_angle() = plan.end_degrees;
        plugkit::host<&Xproc::host_begin_temp_arc>();
        break;
    }
    default: break;
    }
    build_trim(w.first_line, plan.t1);
    build_trim(w.second_line, plan.t2);
    plugkit::pop_attributes();
    plugkit::modified() = 1;
    return true;
}

}  // namespace chamfill
