// The nearest searches: primitives, characteristic points and crossings.
#include "main/drawlib/search/primitive_search.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/geometry/intersections.h"
#include "main/drawlib/primitives/primitive_words.h"
#include "main/drawlib/search/search_filter.h"
#include "main/drawlib/text/text_box_source.h"
#include "main/base/basic_utils.h"

namespace {

// Lengths below this count as zero, which keeps the divisions in right_left away from vanishing
// divisors.
constexpr double kTiny = 2.2250738585072014e-305;  // a thousand smallest normal doubles
// At most this many snap points per circle, whatever the snap angle.
constexpr int kMaxSnapPoints = 360000;

// One candidate. A negative distance means that the measure found nothing within its limit; x and
// y stay 0 in searches that report no point.
struct Hit {
    int kind;
    int index;
    double distance;
    double x, y;
};

// Results sorted by distance; an equal distance goes behind the ones held.
class HitList {
public:
    // The capacity must be at least 1: a negative value would turn into a huge one, and with 0
    // offer() would look at the last entry of an empty list.
    explicit HitList(int capacity) : capacity_(static_cast<size_t>(capacity)) {}
    void offer(const Hit& h)
    {
        // The measures return -1 for no hit, so callers can pass their result straight in without
        // testing it.
        if (h.distance < 0.0) return;
        // With capacity 2 and distances 3 and 5 held, another 5 is dropped, while a 4 enters and
        // pushes the 5 out.
        if (hits_.size() == capacity_ && !(h.distance < hits_.back().distance)) return;
        // upper_bound finds the place behind equal distances, which keeps them in the order of the
        // walk.
        auto at = std::upper_bound(hits_.begin(), hits_.end(), h.distance,
                                   [](double d, const Hit& e) { return d < e.distance; });
        hits_.insert(at, h);
        if (hits_.size() > capacity_) hits_.pop_back();
    }
    const std::vector<Hit>& hits() const { return hits_; }
    // The limit a new candidate has to meet: once the list is full, nothing
    // at or beyond its farthest entry can enter, so the bounding tests may
    // reject more (the results stay the same).
    double bound(double limit) const
    {
        // Until the list is full the caller's limit stands, because a farther candidate can still
        // take a free place.
        return hits_.size() == capacity_ ? std::min(limit, hits_.back().distance) : limit;
    }

private:
    size_t capacity_;
    std::vector<Hit> hits_;
};

// Tests each axis first, so that points clearly too far away cost no square root. A distance equal
// to the limit still counts.
double point_distance(double px, double py, double qx, double qy, double limit)
{
    const double dx = qx - px, dy = qy - py;
    if (std::fabs(dx) > limit || std::fabs(dy) > limit) return -1.0;
    const double d = std::sqrt(dx * dx + dy * dy);
    return d > limit ? -1.0 : d;
}

// Brings an angle into 0..360 with 360 itself kept: -30 becomes 330, and -3700 becomes -100 by
// fmod and then 260.
double bring_into_turn(double a)
{
    // Infinity would keep the loops below running forever, as subtracting 360 does not change it.
    if (!std::isfinite(a)) return 0.0;
    // Very large angles would need a great many steps, or not change at all when 360 is below
    // their precision, so fmod shortens them first.
    if (a > 3600.0 || a < -3600.0) a = std::fmod(a, 360.0);
    while (a < 0.0) a += 360.0;
    while (a > 360.0) a -= 360.0;
    return a;
}

// Only equal angles or exactly 0 and 360 count as full; the comparison is made without tolerance.
bool full_circle(double start, double end)
{
    return start == end || (start == 0.0 && end == 360.0);
}

// Walks the live heads from start to the end marker (or Escape) and hands
// each one that passes the filter to visit.
template <typename Visit>
void walk_filtered(ZumenRecord* z, int start, Visit visit)
{
    xtov_set_guards(z);
    host_poll_escape(200);
    for (int i = start < 0 ? 0 : start; i < z->mat; ++i) {
        const int cls = xtov_slot_class(z, i);
        // A negative class ends the walk; class 0 marks the slots worth visiting, others are
        // skipped.
        if (cls < 0) break;
        // Escape ends the walk without an error, so the searches then return the best of what was
        // visited so far.
        if (host_poll_escape(0)) break;
        if (cls == 0 && xtov_filter_pass(z, i)) visit(i);
    }
}

// Marks the first result entry as empty, so a caller who ignores the count still finds index -1.
// Later entries are not initialised, and arrays given as null are skipped.
void preset(int n, int* kinds, int* indexes, double* distances, double* xs, double* ys)
{
    if (n <= 0) return;
    if (kinds) kinds[0] = 0;
    if (indexes) indexes[0] = -1;
    if (distances) distances[0] = -1.0;
    if (xs) xs[0] = 0.0;
    if (ys) ys[0] = 0.0;
}

// Writes as many entries as the list holds, which is at most its capacity; the arrays given must
// have room for that many.
int primitive_search_copy_out(const HitList& list, int* kinds, int* indexes, double* distances, double* xs,
             double* ys)
{
    int k = 0;
    for (const Hit& h : list.hits()) {
        if (kinds) kinds[k] = h.kind;
        if (indexes) indexes[k] = h.index;
        if (distances) distances[k] = h.distance;
        if (xs) xs[k] = h.x;
        if (ys) ys[k] = h.y;
        ++k;
    }
    return k;
}

}  // namespace

// Takes the sign of the cross product of the unit vectors S -> E and S -> P. For S (0,0), E (10,0)
// and P (5,3) it is about 0.51, so the result is 1.
int right_left(double px, double py, double sx, double sy, double ex, double ey, double tolerance)
{
    const double l = std::sqrt((ex - sx) * (ex - sx) + (ey - sy) * (ey - sy));
    // A degenerate line gives -1, the same value as the right side; callers cannot tell the two
    // apart. Negating the test catches NaN as well.
    if (!(l >= kTiny)) return -1;
    const double d = std::sqrt((px - sx) * (px - sx) + (py - sy) * (py - sy));
    if (d < kTiny) return 0;
    const double ux = (ex - sx) / l, uy = (ey - sy) / l;
    const double vx = (px - sx) / d, vy = (py - sy) / d;
    const double c = ux * vy - uy * vx;
    int result = c > 0.0 ? 1 : c < 0.0 ? -1 : 0;
    if (tolerance != 0.0) {
        // The second line runs through P at right angles to S -> E, so the crossing is the foot of
        // the perpendicular. Within the tolerance of it, the side found above is replaced by 0.
        double fx, fy;
        if (xtov_cross_lines(sx, sy, ex, ey, px, py, px - (ey - sy), py + (ex - sx), &fx, &fy) &&
            std::sqrt((px - fx) * (px - fx) + (py - fy) * (py - fy)) <= tolerance)
            result = 0;
    }
    return result;
}

double xtov_search_limit(const ZumenRecord* z, double distance)
{
    if (distance == 0.0) return 1e10;
    // Pixels become stored units: -10 at a scale of 0.5 gives 20. A scale that is not positive
    // cannot be divided by, so the magnitude is taken as it is.
    if (distance < 0.0) return z->disp_bscale > 0.0 ? -distance / z->disp_bscale : -distance;
    return distance;
}

double xtov_segment_distance(double px, double py, double sx, double sy, double ex, double ey,
                             double limit)
{
    double d;
    // For level and upright segments the perpendiculars at the ends are a plain range test. A
    // segment of zero length also comes here and is hit only by a point with the same x.
    if (sy == ey) {
        if (px < std::min(sx, ex) || px > std::max(sx, ex)) return -1.0;
        d = std::fabs(py - sy);
    } else if (sx == ex) {
        if (py < std::min(sy, ey) || py > std::max(sy, ey)) return -1.0;
        d = std::fabs(px - sx);
    } else {
        // Cheap rejection by the bounding box widened by the limit, before the side tests with
        // their square roots.
        if (!(px + limit >= std::min(sx, ex) && px - limit <= std::max(sx, ex) &&
              py + limit >= std::min(sy, ey) && py - limit <= std::max(sy, ey)))
            return -1.0;
        // (nx, ny) is perpendicular to the segment. Seen along it, points of the strip lie on the
        // 1 side at S and on the -1 side at E; the opposite answer means that P is past that end.
        const double nx = ey - sy, ny = -(ex - sx);
        if (right_left(px, py, sx, sy, sx + nx, sy + ny, 0.0) == -1) return -1.0;
        if (right_left(px, py, ex, ey, ex + nx, ey + ny, 0.0) == 1) return -1.0;
        const double ax = sx - px, ay = sy - py, bx = ex - px, by = ey - py;
        const double len = std::sqrt((ex - sx) * (ex - sx) + (ey - sy) * (ey - sy));
        // Twice the area of the triangle P, S, E divided by its base. For (0,0) to (10,10) and P
        // (0,10) that is 100 / 14.14, about 7.07.
        d = std::fabs(ax * by - bx * ay) / len;
    }
    return d > limit ? -1.0 : d;
}

double xtov_arc_distance(double px, double py, double cx, double cy, double r, double start,
                         double end, double limit)
{
    // Rejects points outside the circle's bounding box widened by the limit, before an angle has
    // to be worked out.
    if (px + limit + r < cx || px - limit - r > cx || py + limit + r < cy || py - limit - r > cy)
        return -1.0;
    if (start == end) {
        start = 0.0;
        end = 360.0;
    }
    double d;
    // At the centre there is no direction to test, so the distance is the radius whatever angles
    // the arc covers.
    if (px == cx && py == cy) {
        d = r;
    } else {
        const double theta = bring_into_turn(xtov_point_angle(cx, cy, px, py));
        double span = end - start;
        if (span == 0.0) span = 360.0;
        span = bring_into_turn(span);
        // Measuring from the start angle handles arcs that run through 0. From 350 to 20 the span
        // is 30; a point at 10 lies 20 in and is measured, one at 40 lies 50 in and is not.
        const double rel = bring_into_turn(theta - start);
        if (!(rel < span)) return -1.0;
        d = std::fabs(std::sqrt((px - cx) * (px - cx) + (py - cy) * (py - cy)) - r);
    }
    return d > limit ? -1.0 : d;
}

int xtov_point_in_text(ZumenRecord* z, int index, double x, double y)
{
    // The corners are taken as running round the outline so that its interior is never on the -1
    // side of an edge; a 0, on the edge line, does not exclude the point.
    auto inside = [x, y](const double xs[4], const double ys[4]) {
        for (int k = 0; k < 4; ++k) {
            const int n = (k + 1) % 4;
            if (right_left(x, y, xs[k], ys[k], xs[n], ys[n], 0.0) == -1) return false;
        }
        return true;
    };
    double xs[4], ys[4];
    // The rough outline comes first to spare the exact one for texts far away. A miss there is
    // final, and a non-zero return means that the rough outline already is the exact one.
    const int exact = drawlib_text_box_rough(z, index, xs, ys, 1);
    if (!inside(xs, ys)) return 0;
    if (exact) return 1;
    drawlib_text_box_exact(z, index, xs, ys);
    return inside(xs, ys) ? 1 : 0;
}

int xtov_gsearch(ZumenRecord* z, int start, double x, double y, double distance, int n,
                 int* kinds, int* indexes, double* distances)
{
    preset(n, kinds, indexes, distances, nullptr, nullptr);
    if (n <= 0) {
        // The filter is reset even when nothing is searched, so it does not carry over into the
        // next search.
        xtov_filter_reset(z);
        return 0;
    }
    const double limit = xtov_search_limit(z, distance);
    z->search_from = start;
    int found;
    try {
        // The list grows during the walk and may run out of memory. Results are copied only after
        // the walk, so on -2 the arrays hold just the preset values, and the filter is still
        // reset.
        HitList list(n);
        walk_filtered(z, start, [&](int i) {
            const int kind = zumen_kind(z, i);
            switch (kind) {
            case KIND_LINE:
                // Passing the list's bound rather than the plain limit lets the measure give up
                // early once n nearer hits are held.
                list.offer({kind, i,
                            xtov_segment_distance(x, y, pw::word(z, 3, i), pw::word(z, 4, i),
                                                  pw::word(z, 5, i), pw::word(z, 6, i),
                                                  list.bound(limit)),
                            0.0, 0.0});
                break;
            case KIND_ARC:
                list.offer({kind, i,
                            xtov_arc_distance(x, y, pw::arc_cx(z, i), pw::arc_cy(z, i),
                                              pw::arc_r(z, i), pw::arc_start(z, i),
                                              pw::arc_end(z, i), list.bound(limit)),
                            0.0, 0.0});
                break;
            case KIND_TEXT_SB:
            case KIND_TEXT_DB:
                // Texts enter at distance 0 and so come before lines and arcs at a distance;
                // several texts over the point keep the order of the walk.
                if (xtov_point_in_text(z, i, x, y)) list.offer({kind, i, 0.0, 0.0, 0.0});
                break;
            case KIND_MULTI: {
                double xs[6], ys[6];
                xtov_frame_corners(z, i, xs, ys);
                // Edge k runs from corner k to corner k + 1. Edges are offered separately, so one
                // frame can take up to four places in the result.
                for (int k = 0; k < 4; ++k)
                    list.offer({kind, i,
                                xtov_segment_distance(x, y, xs[k], ys[k], xs[k + 1], ys[k + 1],
                                                      list.bound(limit)),
                                0.0, 0.0});
                break;
            }
            default:
                break;
            }
        });
        found = primitive_search_copy_out(list, kinds, indexes, distances, nullptr, nullptr);
    } catch (const std::bad_alloc&) {
        found = -2;
    }
    xtov_filter_reset(z);
    return found;
}

int xtov_search_point(ZumenRecord* z, int start, double x, double y, double distance, int n,
                      int* kinds, int* indexes, double* distances, double* xs, double* ys)
{
    preset(n, kinds, indexes, distances, xs, ys);
    if (n <= 0) {
        xtov_filter_reset(z);
        return 0;
    }
    const double limit = xtov_search_limit(z, distance);
    const double step = z->arc_snap_angle_deg;
    z->search_from = start;
    int found;
    try {
        HitList list(n);
        // Shared by the cases below: measures one point against the current bound and keeps its
        // position, so one primitive can appear several times.
        auto offer_point = [&](int kind, int i, double qx, double qy) {
            list.offer({kind, i, point_distance(x, y, qx, qy, list.bound(limit)), qx, qy});
        };
        walk_filtered(z, start, [&](int i) {
            const int kind = zumen_kind(z, i);
            switch (kind) {
            case KIND_LINE:
                offer_point(kind, i, pw::word(z, 3, i), pw::word(z, 4, i));
                offer_point(kind, i, pw::word(z, 5, i), pw::word(z, 6, i));
                break;
            case KIND_ARC: {
                const double cx = pw::arc_cx(z, i), cy = pw::arc_cy(z, i), r = pw::arc_r(z, i);
                const double a1 = pw::arc_start(z, i), a2 = pw::arc_end(z, i);
                offer_point(kind, i, cx, cy);
                // A circle that cannot beat the farthest point held is done.
                const double off = std::fabs(std::hypot(x - cx, y - cy) - r);
                if (!list.hits().empty() && !(off < list.hits().back().distance)) break;
                // The sine is subtracted: around (0,0) with radius 10, 90 degrees gives (0,-10).
                auto at = [&](double deg) {
                    const double t = deg * pw::kPi / 180.0;
                    offer_point(kind, i, cx + r * std::cos(t), cy - r * std::sin(t));
                };
                // A full circle has no ends to offer.
                const bool full = full_circle(a1, a2);
                if (!full) {
                    at(a1);
                    at(a2);
                }
                if (step > 0.0) {
                    double span = a2 - a1;
                    if (span < 0.0) span += 360.0;
                    // The snap angles are multiples of the step counted from 0, not from the arc's
                    // start: an arc from 10 to 100 with a step of 45 offers 45 and 90 besides its
                    // ends. The fixed count keeps a tiny step from running almost without end.
                    for (int k = 0; k <= kMaxSnapPoints; ++k) {
                        const double deg = k * step;
                        if (!(deg * pw::kPi / 180.0 <= 2.0 * pw::kPi)) break;
                        if (!full) {
                            // Tests the angle relative to the start, so arcs through 0 work: from
                            // 300 to 60 the span is 120, and 0 lies 60 in. The loop count is
                            // limited in case a1 is far out of range.
                            double rel = deg - a1;
                            for (int g = 0; rel < 0.0 && g < 16; ++g) rel += 360.0;
                            if (!(rel <= span)) continue;
                        }
                        at(deg);
                    }
                }
                break;
            }
            case KIND_TEXT_SB:
            case KIND_TEXT_DB:
                offer_point(kind, i, pw::word(z, 3, i), pw::word(z, 4, i));
                break;
            case KIND_MULTI: {
                double cx[6], cy[6];
                xtov_frame_corners(z, i, cx, cy);
                for (int k = 0; k < 4; ++k) offer_point(kind, i, cx[k], cy[k]);
                // Entry 5 is the reference point, offered after the four corners; entry 4 is left
                // out here.
                offer_point(kind, i, cx[5], cy[5]);
                break;
            }
            default:
                break;
            }
        });
        found = primitive_search_copy_out(list, kinds, indexes, distances, xs, ys);
    } catch (const std::bad_alloc&) {
        found = -2;
    }
    xtov_filter_reset(z);
    return found;
}

// The five outputs are written without a null test, so all must be given. On 0 the position is the
// query point and the distance -1, yet first may already name the nearest primitive.
int xtov_search_cross(ZumenRecord* z, int start, double x, double y, double distance,
                      double* ox, double* oy, double* odistance, int* first, int* second)
{
    *ox = 0.0;
    *oy = 0.0;
    *odistance = -1.0;
    *first = -1;
    *second = -1;
    const double limit = xtov_search_limit(z, distance);
    z->search_from = start;
    // Sixteen places: the nearest primitive and up to fifteen partners to cross it with.
    HitList list(16);
    walk_filtered(z, start, [&](int i) {
        const int kind = zumen_kind(z, i);
        if (kind == KIND_LINE)
            list.offer({kind, i,
                        xtov_segment_distance(x, y, pw::word(z, 3, i), pw::word(z, 4, i),
                                              pw::word(z, 5, i), pw::word(z, 6, i), limit),
                        0.0, 0.0});
        else if (kind == KIND_ARC)
            list.offer({kind, i,
                        xtov_arc_distance(x, y, pw::arc_cx(z, i), pw::arc_cy(z, i),
                                          pw::arc_r(z, i), pw::arc_start(z, i), pw::arc_end(z, i),
                                          limit),
                        0.0, 0.0});
    });
    *ox = x;
    *oy = y;
    const auto& hits = list.hits();
    int result = 0;
    if (hits.size() >= 2) {
        *first = hits[0].index;
        // Partners are tried by their own distance from the query point, and the first whose
        // crossing lies within the limit wins; a later one might cross nearer.
        for (size_t k = 1; k < hits.size(); ++k) {
            // The crossing routine receives the query point in px and py and leaves the crossing
            // there, so both are set afresh for each partner.
            double px = x, py = y;
            if (!xtov_cross_point_by_primitive(z, hits[0].index, hits[k].index, &px, &py, nullptr,
                                               nullptr))
                continue;
            const double d = std::sqrt((px - x) * (px - x) + (py - y) * (py - y));
            if (d <= limit) {
                *ox = px;
                *oy = py;
                *odistance = d;
                *second = hits[k].index;
                result = 1;
                break;
            }
        }
    }
    xtov_filter_reset(z);
    return result;
}
