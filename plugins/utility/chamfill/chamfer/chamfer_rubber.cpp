/*
 * Draws the live preview of the corner under the cursor. While the preview is on, a call rebuilds
 * the figure in the slots behind the list's end if the cursor is drawn, then draws that work area
 * into the view's bitmap. The build takes the shared working state, replaces the setbacks that the
 * cursor decides and leaves the geometry to corner_plan. Copies of the two picked lines are
 * trimmed to the plan's points, so the picked lines themselves stay as they are.
 */
#include "plugins/utility/chamfill/chamfer/chamfer_rubber.h"

#include "main/host/table/offscreen_record.h"
#include "plugins/common/host_steps.h"
#include "plugins/common/state_fields.h"
#include "plugins/utility/chamfill/chamfer/chamfer_lines.h"

namespace chamfill {

namespace {

// A copy of a picked line in the work area, in colour 7.
int rubber_copy(ZumenRecord* z, int line)
{
    const int at = plugkit::host<&Xproc::host_copy_primitive>(z, line, plugkit::scratch_index());
    // The mask changes only bits 8 to 15 of the word, and a negative index from a failed copy is
    // not used as a subscript.
    if (at >= 0) z->slot_array[2][at] = (z->slot_array[2][at] & ~0xFF00) | 0x0700;
    return at;
}

void rubber_segment(ZumenRecord* z, CornerPt from, CornerPt to, const ChamferLook& look)
{
    plugkit::host<&Xproc::host_add_line>(z, static_cast<HostDC>(nullptr), -plugkit::scratch_index(), from.x, from.y,
                                         to.x, to.y, look.layer, look.group, look.colour, look.style);
}

// The copy's first point moved to p, the copy deleted when it has no
// length left.
void rubber_trim(ZumenRecord* z, int copy, CornerPt p)
{
    if (copy < 0) return;
    chamfer_set_line_start(copy, p);
    if (z->slot_array[3][copy] == z->slot_array[5][copy] && z->slot_array[4][copy] == z->slot_array[6][copy])
        z->slot_array[0][copy] = 0;
}

// Builds the preview for the cursor into the work area.
void rubber_build(ZumenRecord* z)
{
    ChamferModule& m = chamfer_module();
    ChamferWork& w = m.work;
    const ChamferSettings& s = m.settings;
    // Empties the work area before any return below, so a cursor position without a valid plan
    // shows nothing instead of the previous figure.
    plugkit::put_end_marker(plugkit::scratch_index());
    const plugkit::Point c = plugkit::cursor_point();
    const CornerPt p{plugkit::host<&Xproc::screen_to_world_x>(c.x), plugkit::host<&Xproc::screen_to_world_y>(c.y)};
    plugkit::set_snapped_point({p.x, p.y});
    const CornerPt l1a = chamfer_line_start(w.first_line), l1b = chamfer_line_end(w.first_line);
    const CornerPt l2a = chamfer_line_start(w.second_line), l2b = chamfer_line_end(w.second_line);
    CornerInput in = chamfer_input_of(s, w, l1a, l1b, l2a, l2b);
    switch (s.mentori_type) {
    case kStraightCorner:
        // A cursor across the corner gives a negative setback, which extends the line: with the
        // corner at (100,100), the far end at (100,450) and the cursor at (100,40), the setback is
        // -60 and the line then starts at y 40.
        w.setback2 = corner_signed_distance(corner_project(p, w.corner, l2b), w.corner, l2b);
        in.setback2 = w.setback2;
        break;
    case kRoundCorner:
        w.setback1 = w.setback2 = corner_signed_distance(corner_project(p, w.corner, l1b), w.corner, l1b);
        in.setback1 = in.setback2 = w.setback1;
        in.round_by_position = true;
        break;
    case kNotchedCorner: {
        CornerPt p1, p2;
        corner_parallel_points(l1a, l1b, l2a, l2b, p, p1, p2);
        // With heko_type 0 the first setback stays as chamfer_input_of gave it, and only the
        // second follows the cursor.
        if (s.heko_type == 1) in.setback1 = corner_signed_distance(p1, w.corner, l1b);
        in.setback2 = corner_signed_distance(p2, w.corner, l2b);
        break;
    }
    default: return;
    }
    const CornerPlan plan = corner_plan(in);
    if (!plan.ok) return;  // nothing a click there could build
    const int copy1 = rubber_copy(z, w.first_line);
    const int copy2 = rubber_copy(z, w.second_line);
    const bool active = s.active_mode == 1;
    const ChamferLook first = active ? chamfer_active_look() : chamfer_look_of(w.first_line);
    const ChamferLook second = active ? chamfer_active_look() : chamfer_look_of(w.second_line);
    switch (plan.type) {
    case kStraightCorner: rubber_segment(z, plan.seg_to[0], plan.seg_from[0], second); break;
    case kNotchedCorner:
        rubber_segment(z, plan.seg_to[0], plan.seg_from[0], second);
        rubber_segment(z, plan.seg_to[1], plan.seg_from[1], first);
        break;
    default:
        plugkit::host<&Xproc::host_add_arc>(z, static_cast<HostDC>(nullptr), -plugkit::scratch_index(), plan.centre.x,
                                            plan.centre.y, plan.radius, plan.start_degrees, plan.end_degrees,
                                            first.layer, first.group, first.colour, first.style);
        break;
    }
    rubber_trim(z, copy1, plan.t1);
    rubber_trim(z, copy2, plan.t2);
}

}  // namespace

void mentori_rubber_band()
{
    ZumenRecord* z = plugkit::drawing();
    if (z == nullptr || !chamfer_module().work.preview_on) return;
    // On other calls the figure stays as last built, so drawing it again in exclusive-or takes it
    // off the view.
    if (plugkit::cursor_drawn() == 1) rubber_build(z);
    const HostDC view = offscreen_bitmap_dc(plugkit::xv()->view_bitmap);
    plugkit::host<&Xproc::draw_primitive_temp>(z, view, plugkit::scratch_index(), 7, 0, 0.0, 0.0, 1.0, 1.0, 0.0, 0.0,
                                               0.0);
}

}  // namespace chamfill
