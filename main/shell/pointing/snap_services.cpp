/*
 * Applies the snap modes to the point held in the host state's snap_x and snap_y.
 * snap_clicked_point turns a click into world coordinates, copies it there, lets snap_apply_mode
 * run the service for the mode, and copies the result back to click_x and click_y. Services report
 * through error_flag, and a failed search leaves the point where it was. Details of the hit go to
 * shared fields such as last_written, pick_distance, last_text_end and range_last, which later
 * calls overwrite, so they must be read straight after the service.
 */
#include "main/shell/pointing/snap_services.h"

#include <cmath>

#include "main/drawlib/primitives/primitive_words.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/input/typed_commands.h"
#include "main/host/state/host_state.h"
#include "main/host/view/float_bar.h"
#include "main/shell/input/screen_zones.h"
#include "main/shell/pointing/line_geometry.h"
#include "main/shell/pointing/search_filter_guard.h"
#include "main/shell/pointing/snap_by_mode.h"
#include "main/shell/pointing/snap_search.h"
#include "main/shell/pointing/step_angle.h"
#include "main/shell/view/screen_coordinates.h"

namespace {

// Indexes into the host state's setbl array. Entry 15 equal to 1 makes a Shift click run the
// chosen mode before the angle step; entries 90 and 94 are handed to the angle step as its angle
// and switch.
constexpr int kSetblShiftSnap = 15;
constexpr int kSnapServicesSetblStepAngle = 90;
constexpr int kSnapServicesSetblStepSwitch = 94;

// Tests true only when both the host state and a current drawing exist. The services that use it
// return at once otherwise, leaving error_flag and the point as they were.
struct SnapServicesContext {
    Xval* x;
    ZumenRecord* z;
    explicit operator bool() const { return x != nullptr && z != nullptr; }
};

SnapServicesContext snap_services_context() { return {host_xval(), host_current_drawing()}; }

// Searches around the snap point without changing the host state; storing the hit is left to the
// caller. A zero skip_locked leaves by_lock_layer as it stands instead of clearing it, which lets
// snap_pick_line_or_arc_unlocked set it beforehand.
FoundPrimitive snap_services_pick(const SnapServicesContext& c, int mask, int skip_locked = 0)
{
    SearchFilterGuard guard(c.z);
    guard.set_kind_mask(mask);
    if (skip_locked != 0) c.z->by_lock_layer = skip_locked;
    return snap_find_primitive(c.z, 0, c.x->snap_x, c.x->snap_y, c.x->SEARCH_DIST);
}

// Only raises the flag. snap_x and snap_y keep the unsnapped point, which snap_clicked_point then
// hands back as the click.
void fail(Xval* x) { x->error_flag = 1; }

// Overwrites the point that the searches start from, so anything measured from the old point has
// to be computed before this call.
void moved_to(Xval* x, double px, double py)
{
    x->snap_x = px;
    x->snap_y = py;
    x->error_flag = 0;
}

// The picks of one kind mask that keep the picked kind as it was.
void pick_of_kinds(int mask)
{
    const SnapServicesContext c = snap_services_context();
    if (!c) return;
    const FoundPrimitive f = snap_services_pick(c, mask);
    if (f.found) {
        c.x->last_written = f.index;
        c.x->pick_distance = f.distance;
        c.x->error_flag = 0;
    } else {
        // Index and distance are cleared on a miss so that the previous pick cannot pass for this
        // one.
        c.x->last_written = -1;
        c.x->pick_distance = -1.0;
        fail(c.x);
    }
}

// The two crossing primitives are kept in last_text_end and range_last; last_written and
// picked_kind stay as they were.
void snap_services_cross_of_kinds(int mask)
{
    const SnapServicesContext c = snap_services_context();
    if (!c) return;
    FoundCross f;
    {
        SearchFilterGuard guard(c.z);
        guard.set_kind_mask(mask);
        f = snap_find_cross(c.z, 0, c.x->snap_x, c.x->snap_y, c.x->SEARCH_DIST);
    }
    if (f.found) {
        moved_to(c.x, f.x, f.y);
        c.x->last_text_end = f.first;
        c.x->range_last = f.second;
        c.x->pick_distance = f.distance;
    } else {
        c.x->last_text_end = -1;
        c.x->range_last = -1;
        c.x->pick_distance = -1.0;
        fail(c.x);
    }
}

}  // namespace

// Unlike the line, arc and text picks, this one also moves the snap point, so it can serve
// directly as the nearest point snap. A miss leaves picked_kind unchanged.
void snap_pick_point()
{
    const SnapServicesContext c = snap_services_context();
    if (!c) return;
    // The drawing's filter as it is (normally every kind).
    const FoundPoint p = snap_find_point(c.z, 0, c.x->snap_x, c.x->snap_y, c.x->SEARCH_DIST);
    if (p.found) {
        moved_to(c.x, p.x, p.y);
        c.x->last_written = p.index;
        c.x->pick_distance = p.distance;
        c.x->picked_kind = p.kind;
    } else {
        c.x->last_written = -1;
        c.x->pick_distance = -1.0;
        fail(c.x);
    }
}

// Records the hit without moving the snap point. snap_perpendicular depends on picked_kind being
// written here to tell a line from an arc.
void snap_pick_line_or_arc()
{
    const SnapServicesContext c = snap_services_context();
    if (!c) return;
    const FoundPrimitive f = snap_services_pick(c, KIND_MASK_LINES_ARCS);
    if (f.found) {
        c.x->last_written = f.index;
        c.x->picked_kind = f.kind;
        c.x->pick_distance = f.distance;
        c.x->error_flag = 0;
    } else {
        c.x->last_written = -1;
        c.x->picked_kind = -1.0;
        c.x->pick_distance = -1.0;
        fail(c.x);
    }
}

// The lock filter is set ahead of the pick and reset by it, so it holds for this one search and a
// following plain pick finds locked layers again.
void snap_pick_line_or_arc_unlocked()
{
    ZumenRecord* z = host_current_drawing();
    if (z != nullptr) z->by_lock_layer = 1;
    snap_pick_line_or_arc();
}

void snap_pick_arc() { pick_of_kinds(KIND_MASK_ARCS); }
void snap_pick_line() { pick_of_kinds(KIND_MASK_LINES); }
void snap_pick_text() { pick_of_kinds(KIND_MASK_TEXTS); }

// Clearing error_flag first makes a hidden grid count as success with the point unmoved. The test
// reads the state's snap_mode, not an argument, so that field must hold SNAP_GRID when this runs.
// With a pitch of 50 world units, (123, 178) becomes (100, 200).
void snap_to_grid()
{
    Xval* x = host_xval();
    if (x == nullptr) return;
    x->error_flag = 0;
    if (x->grid_on == 1 && x->snap_mode == SNAP_GRID) {
        x->snap_x = grid_round_x(x->snap_x);
        x->snap_y = grid_round_y(x->snap_y);
    }
}

void snap_nearest_point() { snap_pick_point(); }

// Expects snap_from to hold the point the perpendicular starts from. The pick has to come first,
// because it searches around snap_x and snap_y and the line branch then replaces them with
// snap_from.
void snap_perpendicular()
{
    const SnapServicesContext c = snap_services_context();
    if (!c) return;
    Xval* x = c.x;
    x->error_flag = 0;
    snap_pick_line_or_arc();
    if (x->error_flag == 1) return;
    const int index = x->last_written;
    const int kind = static_cast<int>(x->picked_kind);
    if (kind == KIND_LINE) {
        const LineEnds l = snap_line_of(c.z, index);
        x->snap_x = x->snap_from[0];
        x->snap_y = x->snap_from[1];
        // The projection takes its input from the state: the rubber fields carry the line's ends
        // and the snap point is projected onto them. The rubber line therefore stays set to the
        // picked line afterwards.
        x->rubber_x1 = l.x1;
        x->rubber_y1 = l.y1;
        x->rubber_x2 = l.x2;
        x->rubber_y2 = l.y2;
        project_point_on_rubber_line();
        return;
    }
    double px, py;
    if (snap_perpendicular_target(c.z, index, kind, x->snap_from[0], x->snap_from[1], &px, &py))
        moved_to(x, px, py);
    else
        fail(x);
}

// Needs no drawing, so only the host state is checked. With base (0, 0) and a 45 degree step,
// (100, 30) lies at about 17 degrees and becomes (100, 0).
void snap_step_angle()
{
    Xval* x = host_xval();
    if (x == nullptr) return;
    x->error_flag = 0;
    // In this tablet phase the point passes through unstepped and still counts as a success.
    if (x->tablet_input == 1 && x->click_phase == 1) return;
    snap_point_to_step_angle(x->base_x, x->base_y, x->snap_x, x->snap_y, x->setbl[kSnapServicesSetblStepAngle],
                             static_cast<int>(x->setbl[kSnapServicesSetblStepSwitch]), nullptr, &x->snap_x,
                             &x->snap_y);
}

void snap_cross_lines() { snap_services_cross_of_kinds(KIND_MASK_LINES); }
void snap_cross_arcs() { snap_services_cross_of_kinds(KIND_MASK_ARCS); }
void snap_cross_any() { snap_services_cross_of_kinds(KIND_MASK_LINES_ARCS); }

void snap_midpoint()
{
    const SnapServicesContext c = snap_services_context();
    if (!c) return;
    const FoundPrimitive f = snap_services_pick(c, KIND_MASK_LINES_ARCS);
    double px, py;
    if (!f.found) {
        c.x->last_written = -1;
        fail(c.x);
    } else if (snap_midpoint_target(c.z, f.index, f.kind, false, &px, &py)) {
        c.x->last_written = f.index;
        moved_to(c.x, px, py);
    } else {
        c.x->last_written = -1;
        fail(c.x);
    }
}

// The arc is found by its curve, not its centre, so the point can jump by the whole radius.
// last_written is a usable index only after the error_flag check.
void snap_arc_centre()
{
    const SnapServicesContext c = snap_services_context();
    if (!c) return;
    snap_pick_arc();
    if (c.x->error_flag == 1) return;
    const ArcGeometry arc = snap_arc_of(c.z, c.x->last_written);
    moved_to(c.x, arc.cx, arc.cy);
}

void snap_cross_arc_line()
{
    const SnapServicesContext c = snap_services_context();
    if (!c) return;
    Xval* x = c.x;
    const ArcLineCross r = snap_find_arc_line_cross(c.z, 0, x->snap_x, x->snap_y, x->SEARCH_DIST);
    switch (r.result) {
    // With no arc the earlier distance and indexes remain, whereas the next two cases clear them;
    // check error_flag before reading them.
    case ArcLineResult::NoArc: fail(x); return;
    case ArcLineResult::NoLine:
    case ArcLineResult::NoCrossing:
        x->pick_distance = -1.0;
        x->last_text_end = -1;
        x->range_last = -1;
        fail(x);
        return;
    case ArcLineResult::Found: break;
    }
    // Measured before moved_to, since afterwards snap_x and snap_y would be the crossing itself
    // and the distance zero.
    x->pick_distance = std::hypot(r.x - x->snap_x, r.y - x->snap_y);
    moved_to(x, r.x, r.y);
    x->last_text_end = r.arc;
    x->range_last = r.line;
}

// The tangents run from the base point, and the one nearer click_x and click_y is chosen, not the
// one nearer the snap point. A base inside the circle fails and clears last_written. Both tangent
// points are left in the rubber fields, whichever is chosen.
void snap_tangent_point()
{
    const SnapServicesContext c = snap_services_context();
    if (!c) return;
    Xval* x = c.x;
    snap_pick_arc();
    if (x->error_flag == 1) return;
    double px, py, t1[2], t2[2];
    if (!snap_tangent_target(snap_arc_of(c.z, x->last_written), x->base_x, x->base_y, x->click_x,
                             x->click_y, &px, &py, t1, t2)) {
        x->last_written = -1;
        fail(x);
        return;
    }
    x->rubber_x1 = t1[0];
    x->rubber_y1 = t1[1];
    x->rubber_x2 = t2[0];
    x->rubber_y2 = t2[1];
    moved_to(x, px, py);
}

// Both searches start from the same unsnapped point, so their distances can be compared. The
// characteristic point wins a tie. No index, kind or distance is stored for the caller.
void snap_cross_or_point()
{
    const SnapServicesContext c = snap_services_context();
    if (!c) return;
    Xval* x = c.x;
    FoundCross cross;
    FoundPoint point;
    {
        SearchFilterGuard guard(c.z);
        guard.set_kind_mask(KIND_MASK_LINES_ARCS);
        cross = snap_find_cross(c.z, 0, x->snap_x, x->snap_y, x->SEARCH_DIST);
    }
    {
        SearchFilterGuard guard(c.z);
        guard.set_kind_mask(KIND_MASK_ALL);
        point = snap_find_point(c.z, 0, x->snap_x, x->snap_y, x->SEARCH_DIST);
    }
    if (point.found && (!cross.found || point.distance <= cross.distance))
        moved_to(x, point.x, point.y);
    else if (cross.found)
        moved_to(x, cross.x, cross.y);
    else
        fail(x);
}

// The two perpendicular modes share one service and differ only in snap_from: the base point, or
// the snap point itself, which yields the nearest place on the line. An unknown mode changes
// nothing, not even error_flag.
void snap_apply_mode(int mode)
{
    Xval* x = host_xval();
    if (x == nullptr) return;
    switch (mode) {
    case SNAP_GRID: snap_to_grid(); break;
    case SNAP_NEAREST_POINT: snap_nearest_point(); break;
    case SNAP_PERPENDICULAR_FROM_BASE:
        x->snap_from[0] = x->base_x;
        x->snap_from[1] = x->base_y;
        snap_perpendicular();
        break;
    case SNAP_PERPENDICULAR_FROM_POINT:
        x->snap_from[0] = x->snap_x;
        x->snap_from[1] = x->snap_y;
        snap_perpendicular();
        break;
    case SNAP_STEP_ANGLE: snap_step_angle(); break;
    case SNAP_CROSS_LINES: snap_cross_lines(); break;
    case SNAP_MIDPOINT: snap_midpoint(); break;
    case SNAP_ARC_CENTRE: snap_arc_centre(); break;
    case SNAP_CROSS_ARC_LINE: snap_cross_arc_line(); break;
    case SNAP_CROSS_ARCS: snap_cross_arcs(); break;
    case SNAP_TANGENT: snap_tangent_point(); break;
    case SNAP_CROSS_ANY: snap_cross_any(); break;
    case SNAP_CROSS_OR_POINT: snap_cross_or_point(); break;
    default: break;
    }
}

void snap_clicked_point()
{
    Xval* x = host_xval();
    if (x == nullptr) return;
    // A typed point stands where it was typed: nothing to snap.
    if (host_typed_point_taken()) {
        x->error_flag = 0;
        return;
    }
    // Tablet actions below replace the mode for this click only, so both ways out after this
    // restore it. They write to the state instead of a local because snap_to_grid reads snap_mode
    // there.
    const int kept_mode = x->snap_mode;
    if (x->tablet_input == 0) {
        click_to_world();
    } else {
        tablet_point_to_world();
        switch (x->click_action) {
        case 1:
        case 2: x->snap_mode = SNAP_GRID; break;
        case 3: x->snap_mode = SNAP_STEP_ANGLE; break;
        case 4: x->snap_mode = SNAP_NEAREST_POINT; break;
        default: break;
        }
    }
    // On a widget the click keeps its converted world position, unsnapped, and error_flag is not
    // touched.
    if (screen_zone_hit_widget() != nullptr) {
        x->snap_mode = kept_mode;
        return;
    }
    x->snap_x = x->click_x;
    x->snap_y = x->click_y;
    int mode = x->snap_mode;
    // With setbl entry 15 at 1 or Ctrl held, the mode moves the snap point first and the angle
    // step then starts from that result. The step clears error_flag, so a miss in that first snap
    // is not reported.
    if (x->shift_held == 1) {
        mode = SNAP_STEP_ANGLE;
        if (x->setbl[kSetblShiftSnap] == 1.0 || x->ctrl_held == 1) snap_apply_mode(x->snap_mode);
    }
    snap_apply_mode(mode);
    x->click_x = x->snap_x;
    x->click_y = x->snap_y;
    x->snap_mode = kept_mode;
}

int cursor_on_snap_bar()
{
    const Xval* x = host_xval();
    int result = 0;
    if (x != nullptr && x->snap_bar != nullptr && x->snap_bar->shown == 1)
        result = screen_zone_at(pw::trunc_clamped(x->cursor_x), pw::trunc_clamped(x->cursor_y)) ==
                         ZONE_SNAP_BAR
                     ? 1
                     : 0;
    // Runs even when the bar is hidden, so no widget hit outlasts this query; snap_clicked_point
    // skips snapping while one is set.
    screen_zone_clear_hit_widget();
    return result;
}
