/*
 * Turns an input point into a snapped one by the rule the mode selects, and reports the primitives
 * it was snapped to. The result starts as the input point with both indices at -1, and a mode
 * replaces them only after a hit, so a miss hands the point back unchanged. The small helpers
 * narrow the search to the kinds a mode needs and reset the filter as they return.
 */
#include "main/shell/pointing/snap_by_mode.h"

#include "main/host/state/host_state.h"
#include "main/shell/pointing/search_filter_guard.h"
#include "main/shell/pointing/snap_search.h"
#include "main/shell/pointing/step_angle.h"
#include "main/shell/view/screen_coordinates.h"

namespace {

constexpr int kSetblStepAngle = 90;
constexpr int kSetblStepSwitch = 94;

FoundPrimitive find_of_kinds(ZumenRecord* z, int start, double x, double y, double distance, int mask)
{
    // The guard resets the whole filter on return, not just the mask. Flags for hidden or locked
    // layers that the caller has set therefore last for the first search only.
    SearchFilterGuard guard(z);
    guard.set_kind_mask(mask);
    return snap_find_primitive(z, start, x, y, distance);
}

FoundCross cross_of_kinds(ZumenRecord* z, int start, double x, double y, double distance, int mask)
{
    SearchFilterGuard guard(z);
    guard.set_kind_mask(mask);
    return snap_find_cross(z, start, x, y, distance);
}

FoundPoint point_of_all(ZumenRecord* z, int start, double x, double y, double distance)
{
    SearchFilterGuard guard(z);
    // Set explicitly, so that a narrower mask already on the drawing does not limit the point
    // search.
    guard.set_kind_mask(KIND_MASK_ALL);
    return snap_find_point(z, start, x, y, distance);
}

}  // namespace

// Returns 0, with nothing written, only when an output pointer is null. Otherwise it returns 1
// even after a miss, so a caller that must tell a hit from a miss has to look at the indices.
int snap_point_by_mode(ZumenRecord* z, int start, double x, double y, double rx, double ry,
                       int mode, double* out_x, double* out_y, double distance, int* first,
                       int* second)
{
    if (out_x == nullptr || out_y == nullptr) return 0;
    double ox = x, oy = y;
    int a = -1, b = -1;
    const Xval* xv = host_xval();
    // Without a drawing every mode is skipped, the grid included, and the input point comes back.
    if (z != nullptr) {
        // Covers the modes that use no helper, so the filter is reset after grid, step-angle and
        // unknown modes as well.
        SearchFilterGuard guard(z);
        switch (mode) {
        case SNAP_GRID:
            // Grid rounding names no primitive: the indices stay at -1 although the point may have
            // moved.
            if (xv != nullptr && xv->grid_on == 1) {
                ox = grid_round_x(x);
                oy = grid_round_y(y);
            }
            break;
        case SNAP_NEAREST_POINT: {
            const FoundPoint p = point_of_all(z, start, x, y, distance);
            if (p.found) {
                ox = p.x;
                oy = p.y;
                a = p.index;
            }
            break;
        }
        case SNAP_PERPENDICULAR_FROM_BASE:
        case SNAP_PERPENDICULAR_FROM_POINT: {
            const FoundPrimitive f = find_of_kinds(z, start, x, y, distance, KIND_MASK_LINES_ARCS);
            // The two modes differ only in where the perpendicular starts, (rx, ry) or (x, y); the
            // line or arc is looked for near (x, y) in both.
            const double px = mode == SNAP_PERPENDICULAR_FROM_BASE ? rx : x;
            const double py = mode == SNAP_PERPENDICULAR_FROM_BASE ? ry : y;
            double tx, ty;
            // tx and ty have no value until the target function succeeds, so they are read only
            // behind this test.
            if (f.found && snap_perpendicular_target(z, f.index, f.kind, px, py, &tx, &ty)) {
                ox = tx;
                oy = ty;
                a = f.index;
            }
            break;
        }
        case SNAP_STEP_ANGLE:
            // In click phase 1 of tablet input the point passes through without stepping. Without
            // a host state the step is 15 and the switch 0.
            if (xv == nullptr || !(xv->tablet_input == 1 && xv->click_phase == 1))
                snap_point_to_step_angle(rx, ry, x, y, xv != nullptr ? xv->setbl[kSetblStepAngle] : 15.0,
                                         xv != nullptr ? static_cast<int>(xv->setbl[kSetblStepSwitch]) : 0,
                                         nullptr, &ox, &oy);
            break;
        case SNAP_CROSS_LINES:
        case SNAP_CROSS_ARCS:
        case SNAP_CROSS_ANY: {
            const int mask = mode == SNAP_CROSS_LINES ? KIND_MASK_LINES
                             : mode == SNAP_CROSS_ARCS ? KIND_MASK_ARCS
                                                       : KIND_MASK_LINES_ARCS;
            const FoundCross c = cross_of_kinds(z, start, x, y, distance, mask);
            if (c.found) {
                ox = c.x;
                oy = c.y;
                a = c.first;
                b = c.second;
            }
            break;
        }
        case SNAP_MIDPOINT: {
            const FoundPrimitive f = find_of_kinds(z, start, x, y, distance, KIND_MASK_LINES_ARCS);
            double tx, ty;
            if (f.found && snap_midpoint_target(z, f.index, f.kind, true, &tx, &ty)) {
                ox = tx;
                oy = ty;
                a = f.index;
            }
            break;
        }
        case SNAP_ARC_CENTRE: {
            const FoundPrimitive f = find_of_kinds(z, start, x, y, distance, KIND_MASK_ARCS);
            if (f.found) {
                const ArcGeometry arc = snap_arc_of(z, f.index);
                // The centre can lie beyond the search distance: a point on the rim of an arc of
                // radius 60 moves 60 units.
                ox = arc.cx;
                oy = arc.cy;
                a = f.index;
            }
            break;
        }
        case SNAP_CROSS_ARC_LINE: {
            const ArcLineCross c = snap_find_arc_line_cross(z, start, x, y, distance);
            if (c.result == ArcLineResult::Found) {
                ox = c.x;
                oy = c.y;
                // The arc always goes to first and the line to second, so a caller can rely on
                // which is which.
                a = c.arc;
                b = c.line;
            }
            break;
        }
        case SNAP_TANGENT: {
            const FoundPrimitive f = find_of_kinds(z, start, x, y, distance, KIND_MASK_ARCS);
            double tx, ty, t1[2], t2[2];
            // The base point (rx, ry) and the input point both go into the choice; t1 and t2 are
            // required by the call but not used afterwards.
            if (f.found && snap_tangent_target(snap_arc_of(z, f.index), rx, ry, x, y, &tx, &ty, t1, t2)) {
                ox = tx;
                oy = ty;
                a = f.index;
            }
            break;
        }
        case SNAP_CROSS_OR_POINT: {
            const FoundCross c = cross_of_kinds(z, start, x, y, distance, KIND_MASK_LINES_ARCS);
            const FoundPoint p = point_of_all(z, start, x, y, distance);
            // A tie goes to the point: at distances 5 and 5 the point is taken, and with the
            // crossing at 4 the crossing is. When the point wins, second stays at -1.
            if (p.found && (!c.found || p.distance <= c.distance)) {
                ox = p.x;
                oy = p.y;
                a = p.index;
            } else if (c.found) {
                ox = c.x;
                oy = c.y;
                a = c.first;
                b = c.second;
            }
            break;
        }
        default: break;
        }
    }
    *out_x = ox;
    *out_y = oy;
    // Either index pointer may be null when the caller does not need it.
    if (first != nullptr) *first = a;
    if (second != nullptr) *second = b;
    return 1;
}
