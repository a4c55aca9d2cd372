// Gathering chosen primitives into a block behind a separating end marker.
#include <algorithm>
#include <cmath>

#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/search/gather_transforms.h"
#include "main/drawlib/geometry/intersections.h"
#include "main/drawlib/primitives/primitive_words.h"
#include "main/drawlib/search/search_filter.h"
#include "main/drawlib/text/text_box_source.h"
#include "main/base/basic_utils.h"

namespace {

// Splits a drawing's slot list in two by a test on each primitive, with one walk shared by the
// five public functions. Each hands gather a lambda that judges a single index; gather applies the
// search filter, copies accepted slots past the end marker, frees the originals, packs the main
// area and resets the filter. A lambda should only read the drawing, because gather keeps its own
// indices across the call. Slots can shift during the walk, so an index taken before a gather may
// not hold after it.
struct Rect {
    double xmin, ymin, xmax, ymax;
    Rect(double x1, double y1, double x2, double y2)
        : xmin(std::min(x1, x2)), ymin(std::min(y1, y2)), xmax(std::max(x1, x2)),
          ymax(std::max(y1, y2))
    {
    }
    bool has(double x, double y) const { return xmin <= x && x <= xmax && ymin <= y && y <= ymax; }
};

// Moves every live primitive from start that passes the filter and the test
// to the block behind the list's end marker; packs; returns the separator.
template <typename Select>
int gather(ZumenRecord* z, int start, Select selected)
{
    if (start < 0) start = 0;
    int e = xtov_find_end(z, start);
    // Without an end marker, or without room for a second one, nothing is moved, but the filter is
    // still reset.
    if (e < 0 || e + 1 >= z->mat) {
        xtov_filter_reset(z);
        return e;
    }
    int32_t* type = z->slot_array[0];
    // The marker at e becomes the separator and the one at e + 1 closes a block that is still
    // empty; b follows that closing marker as the block grows.
    type[e] = SLOT_END;
    type[e + 1] = SLOT_END;
    int b = e + 1;
    const bool main_area = start < z->max;

    host_poll_escape(200);
    for (int i = start; i < e; ++i) {
        // Leaving early keeps what was gathered so far: the pack, the search for the separator and
        // the filter reset below still run.
        if (host_poll_escape(0)) break;
        // Only a type above 0 starts a primitive; free and continuation slots are passed over
        // before the filter or the test sees them.
        if (zumen_type16(z, i) <= 0 || !xtov_filter_pass(z, i) || !selected(i)) continue;
        const int n = xtov_slot_count(z, i);
        // A primitive whose slots would run over the end marker is damaged:
        // it stays where it is.
        if (n <= 0 || n > e - i) continue;
        if (!main_area) {
            if (b + n >= z->mat) break;  // the reserve area never grows
        } else if (b + n >= z->max - 100) {
            // Packing closes the holes left by slots already moved, which shifts everything behind
            // them. The call gives back the new place of the current primitive, and both markers
            // must be found again before the copy.
            i = xtov_gpack(z, start, b, i);
            e = xtov_find_end(z, start);
            b = xtov_find_end(z, e + 1);
            // When packing freed little, the arrays grow by an eighth of
            // what is walked, so that packs stay few; the block must never
            // reach the guard at `max`.
            const int slack = std::min((b - start) / 8, 1 << 22);
            // The 101 puts b + n below max - 100 again, so the next primitive does not at once
            // cause another pack. With start 1000, b 5000 and n 2, slack is 500 and needed is
            // 5603.
            const int needed = b + n + 101 + slack;
            // If growth fails, the walk goes on as long as this primitive still ends below max,
            // and stops only when it would not.
            if (needed > z->max && !zumen_ensure_capacity(z, needed, needed + ZUMEN_GROWTH_STEP) &&
                b + n >= z->max)
                break;
        }
        xtov_copy_slots(z, i, b, n);
        // Fetched again because the growth above may have replaced the arrays.
        type = z->slot_array[0];
        for (int k = 0; k < n; ++k) type[i + k] = SLOT_FREE;
        b += n;
        // The copy has overwritten the block's old end marker, so a new one must follow it at
        // once.
        type[b] = SLOT_END;
    }
    // Four lines in slots 0 to 3 with the first and third chosen: the block is built from slot 5,
    // and packing then leaves the other two in 0 and 1, the separator at 2 and the block at 3 and
    // 4.
    if (main_area) xtov_gpack(z, start, b, -1);
    const int r = xtov_find_end(z, start);
    xtov_filter_reset(z);
    return r;
}

bool all_inside(const Rect& rect, const double* xs, const double* ys, int n)
{
    for (int k = 0; k < n; ++k)
        if (!rect.has(xs[k], ys[k])) return false;
    return true;
}

// A boundary angle belongs to the quadrant it opens: 90 gives 1, not 0.
int gathers_quadrant(double a) { return a < 90.0 ? 0 : a < 180.0 ? 1 : a < 270.0 ? 2 : 3; }

// The point of the arc's circle at an angle.
void arc_point(double cx, double cy, double r, double deg, double* x, double* y)
{
    // The sine is subtracted because y grows downwards: 90 degrees at radius 10 is the point (cx,
    // cy - 10).
    const double t = deg * pw::kPi / 180.0;
    *x = cx + r * std::cos(t);
    *y = cy - r * std::sin(t);
}

// The whole arc inside the rectangle: its ends and every quadrant point it
// passes.
bool arc_inside(ZumenRecord* z, int i, const Rect& rect)
{
    const double cx = pw::arc_cx(z, i), cy = pw::arc_cy(z, i), r = pw::arc_r(z, i);
    double s = pw::arc_start(z, i), e = pw::arc_end(z, i);
    // An angle of 360 becomes 0 here, so a full circle arrives below as 0 to 0.
    if (s < 0.0 || s >= 360.0) s = 0.0;
    if (e < 0.0 || e >= 360.0) e = 0.0;
    double x, y;
    arc_point(cx, cy, r, s, &x, &y);
    if (!rect.has(x, y)) return false;
    arc_point(cx, cy, r, e, &x, &y);
    if (!rect.has(x, y)) return false;
    const int q1 = gathers_quadrant(s);
    int q2 = gathers_quadrant(e);
    // Four is added when the arc runs through 0 degrees or goes all the way round. From 350 to 10
    // the quadrants are 3 and 0, so q2 becomes 4 and only the point at 0 degrees is tested; a full
    // circle tests all four.
    if ((q1 == q2 && e <= s) || q1 > q2) q2 += 4;
    // Entry k is the point where quadrant k ends, at 90, 180, 270 and 0 degrees. Whole offsets
    // keep a circle that just touches the rectangle's edge inside it.
    static const double kQuadX[4] = {0, -1, 0, 1}, kQuadY[4] = {-1, 0, 1, 0};
    for (int k = q1; k < q2; ++k)
        if (!rect.has(cx + r * kQuadX[k % 4], cy + r * kQuadY[k % 4])) return false;
    return true;
}

// An end point, or a quadrant point within the arc's span, inside.
bool arc_touches(ZumenRecord* z, int i, const Rect& rect)
{
    const double cx = pw::arc_cx(z, i), cy = pw::arc_cy(z, i), r = pw::arc_r(z, i);
    const int32_t ws = pw::word(z, 5, i + 1), we = pw::word(z, 6, i + 1);
    // Compared as stored integers, so no rounding can hide a full circle; equal angles count as
    // one too.
    const bool full = (ws == 0 && we == 360000000) || ws == we;
    const double s = ws / 1000000.0, e = we / 1000000.0;
    double x, y;
    if (!full) {
        arc_point(cx, cy, r, s, &x, &y);
        if (rect.has(x, y)) return true;
        arc_point(cx, cy, r, e, &x, &y);
        if (rect.has(x, y)) return true;
    }
    double span = e - s;
    if (span < 0.0) span += 360.0;
    for (const double q : {0.0, 180.0, 270.0, 90.0}) {
        if (!full) {
            // Angles are measured from the arc's start. For 350 to 10 the span is 20: the point at
            // 0 lies 10 along and is tested, the one at 180 lies 190 along and is skipped.
            double rel = q - s;
            if (rel < 0.0) rel += 360.0;
            if (!(rel <= span)) continue;
        }
        arc_point(cx, cy, r, q, &x, &y);
        if (rect.has(x, y)) return true;
    }
    return false;
}

// One of the four edges of a closed outline crossed by the segment (both
// lengthened by their tolerances).
bool outline_crossed(const double* xs, const double* ys, double x1, double y1, double x2,
                     double y2, double tol1, double tol2)
{
    // The corners must be in order round the outline, as each is joined to the next and the last
    // to the first. A segment lying wholly inside crosses no edge and is not found.
    for (int k = 0; k < 4; ++k) {
        const int n = (k + 1) % 4;
        if (xfc_cross_or_not(x1, y1, x2, y2, xs[k], ys[k], xs[n], ys[n], nullptr, nullptr, tol1,
                             tol2) == 1)
            return true;
    }
    return false;
}

}  // namespace

int xtov_gatrn(ZumenRecord* z, int start, double x1, double y1, double x2, double y2)
{
    const Rect rect(x1, y1, x2, y2);
    return gather(z, start, [&](int i) {
        switch (zumen_kind(z, i)) {
        case KIND_LINE:
            return rect.has(pw::word(z, 3, i), pw::word(z, 4, i)) &&
                   rect.has(pw::word(z, 5, i), pw::word(z, 6, i));
        case KIND_ARC:
            return arc_inside(z, i, rect);
        case KIND_TEXT_SB:
        case KIND_TEXT_DB: {
            double xs[4], ys[4];
            // A corner of the rough box outside rejects the text for good. A nonzero result means
            // that box is already exact; otherwise the exact one is worked out only for texts that
            // got this far.
            const int exact = drawlib_text_box_rough(z, i, xs, ys, 0);
            if (!all_inside(rect, xs, ys, 4)) return false;
            if (exact) return true;
            drawlib_text_box_exact(z, i, xs, ys);
            return all_inside(rect, xs, ys, 4);
        }
        case KIND_MULTI: {
            double xs[6], ys[6];
            xtov_frame_corners(z, i, xs, ys);
            // The first four entries are the frame's corners and entry 5 is its reference point,
            // which must lie inside as well.
            return all_inside(rect, xs, ys, 4) && rect.has(xs[5], ys[5]);
        }
        default:
            return false;
        }
    });
}

int xtov_gcatrn(ZumenRecord* z, int start, double x1, double y1, double x2, double y2)
{
    (void)x1, (void)y1, (void)x2, (void)y2;
    // Accepts kinds that the other shape tests turn down, so the search filter alone decides.
    return gather(z, start, [](int) { return true; });
}

int xtov_gcltrn(ZumenRecord* z, int start, double x1, double y1, double x2, double y2,
                double segment_tolerance, double primitive_tolerance)
{
    return gather(z, start, [&](int i) {
        switch (zumen_kind(z, i)) {
        case KIND_LINE:
            return xfc_cross_or_not(x1, y1, x2, y2, pw::word(z, 3, i), pw::word(z, 4, i),
                                    pw::word(z, 5, i), pw::word(z, 6, i), nullptr, nullptr,
                                    segment_tolerance, primitive_tolerance) != 0;
        case KIND_ARC: {
            double xs[2], ys[2];
            // Only the segment is lengthened here; primitive_tolerance has no effect on arcs.
            return xcf_cross_line_arc(x1, y1, x2, y2, pw::arc_cx(z, i), pw::arc_cy(z, i),
                                      pw::arc_r(z, i), pw::arc_start(z, i), pw::arc_end(z, i),
                                      xs, ys, segment_tolerance) > 0;
        }
        case KIND_TEXT_SB:
        case KIND_TEXT_DB: {
            double xs[4], ys[4];
            // Asks for the rough box with 1 where xtov_gatrn passes 0. A miss is final here, so
            // the test relies on this box covering the exact one.
            const int exact = drawlib_text_box_rough(z, i, xs, ys, 1);
            if (!outline_crossed(xs, ys, x1, y1, x2, y2, segment_tolerance, primitive_tolerance))
                return false;
            if (exact) return true;
            drawlib_text_box_exact(z, i, xs, ys);
            return outline_crossed(xs, ys, x1, y1, x2, y2, segment_tolerance, primitive_tolerance);
        }
        case KIND_MULTI: {
            double xs[6], ys[6];
            xtov_frame_corners(z, i, xs, ys);
            return outline_crossed(xs, ys, x1, y1, x2, y2, segment_tolerance, primitive_tolerance);
        }
        default:
            return false;
        }
    });
}

int xtov_gptrn(ZumenRecord* z, int start, double x1, double y1, double x2, double y2)
{
    const Rect rect(x1, y1, x2, y2);
    return gather(z, start, [&](int i) {
        switch (zumen_kind(z, i)) {
        case KIND_LINE:
            // One end is enough here, where xtov_gatrn asks for both.
            return rect.has(pw::word(z, 3, i), pw::word(z, 4, i)) ||
                   rect.has(pw::word(z, 5, i), pw::word(z, 6, i));
        case KIND_ARC:
            return arc_touches(z, i, rect);
        case KIND_TEXT_SB:
        case KIND_TEXT_DB:
            // Only the insertion point counts, so a text whose box overlaps the rectangle can
            // still stay in the list.
            return rect.has(pw::word(z, 3, i), pw::word(z, 4, i));
        case KIND_MULTI: {
            double xs[6], ys[6];
            xtov_frame_corners(z, i, xs, ys);
            return rect.has(xs[5], ys[5]);
        }
        default:
            return false;
        }
    });
}

int xtov_gsegm(ZumenRecord* z, int start, int group)
{
    // The filter still applies, so members of the group that it rejects are left behind.
    return gather(z, start, [&](int i) { return pw::group_of(z, i) == group; });
}
