// Extents of the primitives from an index.
#include <cfloat>
#include <cmath>

#include "main/drawlib/geometry/drawing_extents.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/geometry/intersections.h"
#include "main/drawlib/primitives/primitive_words.h"
#include "main/drawlib/search/search_filter.h"
#include "main/drawlib/text/text_box_source.h"
#include "main/base/basic_utils.h"

namespace {

// Starts inverted, so the first point added sets all four sides. A box that never got a point
// keeps xmax below xmin, which is how xtov_extents recognises an empty result.
struct Box {
    double xmin = DBL_MAX, ymin = DBL_MAX, xmax = -DBL_MAX, ymax = -DBL_MAX;
    void add(double x, double y)
    {
        if (x < xmin) xmin = x;
        if (y < ymin) ymin = y;
        if (x > xmax) xmax = x;
        if (y > ymax) ymax = y;
    }
    bool outside(double x, double y) const { return x < xmin || x > xmax || y < ymin || y > ymax; }
};

// Brings an angle into 0..360, with a non-finite one becoming 0. The fmod keeps the loops short,
// since subtracting 360 from a huge double may not change it at all. An exact 360 stays 360, so a
// full circle 0..360 keeps two different ends.
double extents_normalized(double a)
{
    if (!std::isfinite(a)) return 0.0;
    if (a > 3600.0 || a < -3600.0) a = std::fmod(a, 360.0);
    while (a > 360.0) a -= 360.0;
    while (a < 0.0) a += 360.0;
    return a;
}

int quadrant(double a) { return a < 90.0 ? 0 : a < 180.0 ? 1 : a < 270.0 ? 2 : a < 360.0 ? 3 : 4; }

// The box of an arc itself: its end points and the quadrant points it
// passes.
void add_arc(Box* box, double cx, double cy, double r, double start, double end, bool centre)
{
    Box arc;
    if (centre) arc.add(cx, cy);
    start = extents_normalized(start);
    end = extents_normalized(end);
    // Equal ends stand for the whole circle: 45..45 is treated as 0..360.
    if (start == end) {
        start = 0.0;
        end = 360.0;
    }
    auto point = [&](double deg) {
        const double t = deg * pw::kPi / 180.0;
        // Stored y grows downwards while angles run counter-clockwise, hence the minus.
        arc.add(cx + r * std::cos(t), cy - r * std::sin(t));
    };
    point(start);
    point(end);
    const int q1 = quadrant(start);
    int q2 = quadrant(end);
    // Lifts the end quadrant past the start so the loop below runs forward. 350..10 has quadrants
    // 3 and 0, the latter becoming 4, so only k = 3 (the rightmost point) is added. 60..30 lies in
    // one quadrant but runs backwards, so all four points are added; 30..60 adds none.
    if (q2 < q1) q2 += 4;
    if (q1 == q2 && end < start) q2 += 4;
    // Entry k is the extreme point at the end of quadrant k: top at 90, left at 180, bottom at
    // 270, right at 360.
    static const double kQuadX[4] = {0, -1, 0, 1}, kQuadY[4] = {-1, 0, 1, 0};
    for (int k = q1; k < q2; ++k) arc.add(cx + r * kQuadX[k % 4], cy + r * kQuadY[k % 4]);
    box->add(arc.xmin, arc.ymin);
    box->add(arc.xmax, arc.ymax);
}

}  // namespace

int xtov_extents(ZumenRecord* z, int start, double* xmin, double* ymin, double* xmax,
                 double* ymax, int with_centres)
{
    Box box;
    xtov_set_guards(z);
    int taken = 0;
    host_poll_escape(200);
    for (int i = start < 0 ? 0 : start; i < z->mat; ++i) {
        const int t = zumen_type16(z, i);
        if (t == -1) break;
        // Stopping here still returns normally, with the box and the flag covering just the
        // primitives taken so far.
        if (host_poll_escape(0)) break;
        if (t <= 0 || !xtov_filter_pass(z, i)) continue;
        switch (zumen_kind(z, i)) {
        case KIND_LINE:
            box.add(pw::word(z, 3, i), pw::word(z, 4, i));
            box.add(pw::word(z, 5, i), pw::word(z, 6, i));
            taken = 1;
            break;
        case KIND_ARC:
            add_arc(&box, pw::arc_cx(z, i), pw::arc_cy(z, i), pw::arc_r(z, i), pw::arc_start(z, i),
                    pw::arc_end(z, i), with_centres == 1);
            taken = 1;
            break;
        case KIND_TEXT_SB:
        case KIND_TEXT_DB: {
            double xs[4], ys[4];
            // The exact box is worked out only when the rough one has a corner outside the box so
            // far. A rough box wholly within it cannot enlarge it and is dropped, but the text
            // still counts as taken.
            const int exact = drawlib_text_box_rough(z, i, xs, ys, 1);
            bool grows = exact != 0;
            for (int k = 0; k < 4 && !grows; ++k) grows = box.outside(xs[k], ys[k]);
            if (grows && !exact) drawlib_text_box_exact(z, i, xs, ys);
            if (grows)
                for (int k = 0; k < 4; ++k) box.add(xs[k], ys[k]);
            taken = 1;
            break;
        }
        case KIND_MULTI: {
            double xs[6], ys[6];
            xtov_frame_corners(z, i, xs, ys);
            for (int k = 0; k < 4; ++k) box.add(xs[k], ys[k]);
            if (with_centres == 1) box.add(xs[5], ys[5]);
            taken = 1;
            break;
        }
        default:
            break;
        }
    }
    if (box.xmax < box.xmin || box.ymax < box.ymin) {
        box.xmin = box.ymin = -ZUMEN_EMPTY_EXTENT;
        box.xmax = box.ymax = ZUMEN_EMPTY_EXTENT;
    }
    *xmin = box.xmin;
    *ymin = box.ymin;
    *xmax = box.xmax;
    *ymax = box.ymax;
    return taken;
}

int xtov_gmxmn(ZumenRecord* z, int start, double* xmin, double* ymin, double* xmax, double* ymax)
{
    const int result = xtov_extents(z, start, xmin, ymin, xmax, ymax, z->gmxmn_center_sw);
    z->gmxmn_center_sw = 0;
    return result;
}

int xtov_box_may_meet_rect(const double* corners, double xmin, double ymin, double xmax,
                           double ymax)
{
    // A bit survives the ANDs only when all four corners lie beyond the same side. A result of 1
    // is no proof of overlap: a slanted box passing a corner of the rectangle can also give it.
    int common = ~0;
    for (int k = 0; k < 4; ++k)
        common &= xtov_point_outcode(corners[2 * k], corners[2 * k + 1], xmin, ymin, xmax, ymax);
    return common ? 0 : 1;
}
