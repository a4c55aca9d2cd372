/*
 * Turns lengths, pitches and clicked points into bar positions, leader shapes and a bend, in free
 * functions that keep no state between calls. A row needs bar_row_layout first; bar_positions then
 * takes its result with the same clearance, pitch and unit factor, and snapped_bar picks among the
 * points it returns. leader_shapes and build_hook append their shapes in a fixed order. Sizes in
 * paper millimetres are multiplied by sigma, real millimetres are divided by the unit factor, and
 * both end up as drawing units.
 */
#include "plugins/detail/surabu/slab_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace surabu {

namespace {

constexpr double kSlabPi = 3.141592653589793;
constexpr double kSlabTiny = 1e-12;

double slab_radians(double degrees) { return degrees * kSlabPi / 180; }

// The angle of a stored vector as seen on the sheet, within [0, 360).
double slab_seen_angle(double dx, double dy)
{
    // The y difference is negated because stored y grows down while the angle is counted
    // counter-clockwise as seen.
    double a = std::atan2(-dy, dx) * 180 / kSlabPi;
    if (a < 0) a += 360;
    // A tiny negative angle plus 360 can round to exactly 360, which this folds back to 0.
    if (a >= 360) a -= 360;
    return a;
}

SlabPoint slab_add(SlabPoint a, SlabPoint b, double f = 1) { return {a.x + f * b.x, a.y + f * b.y}; }

double slab_length(SlabPoint v) { return std::hypot(v.x, v.y); }

SlabPoint slab_unit(SlabPoint v)
{
    const double l = slab_length(v);
    // A zero vector stays zero instead of dividing by zero; build_hook tests for that to refuse a
    // degenerate bar or face.
    return l > 0 ? SlabPoint{v.x / l, v.y / l} : SlabPoint{};
}

SlabShape slab_line(SlabPoint a, SlabPoint b, ShapeRole role)
{
    SlabShape s;
    s.kind = SlabShape::kLine;
    s.role = role;
    s.x1 = a.x, s.y1 = a.y, s.x2 = b.x, s.y2 = b.y;
    return s;
}

SlabShape slab_circle(SlabPoint c, double r)
{
    SlabShape s;
    s.kind = SlabShape::kArc;
    s.role = kCircleRole;
    s.cx = c.x, s.cy = c.y, s.r = r, s.from = 0, s.to = 360;
    return s;
}

SlabShape slab_text(const std::string& text, SlabPoint at, double h, int origin)
{
    SlabShape s;
    s.kind = SlabShape::kText;
    s.role = kTextRole;
    s.text = text;
    s.x1 = at.x, s.y1 = at.y;
    s.height = h;
    s.origin = origin;
    return s;
}

// Of the two unit normals of v, the one on the same side of the line from
// `through` along v as the point `toward`.
SlabPoint slab_normal_toward(SlabPoint v, SlabPoint through, SlabPoint toward)
{
    const SlabPoint left{-v.y, v.x};
    // A point on the line itself gives 0, which matches neither side, so the second normal is
    // returned.
    const int want = side_of(toward, through, slab_add(through, v));
    const int got = side_of(slab_add(through, left), through, slab_add(through, v));
    return got == want ? left : SlabPoint{v.y, -v.x};
}

}  // namespace

bool bar_row_layout(double length, double clearance, double pitch_mm, double unit_factor, BarRow& row)
{
    row = BarRow{};
    if (!(pitch_mm > 0) || !(unit_factor > 0) || !std::isfinite(length)) return false;
    const double clear = length - 2 * clearance;
    // Rounds up, but ignores an excess below a millionth of a pitch: 6 pitches give
    // floor(6.999999) = 6, while 6.00001 give floor(7.000009) = 7.
    const double k = std::floor(clear * unit_factor / pitch_mm + 0.999999);
    if (!std::isfinite(k)) return false;
    // The limits are applied while k is still a double, since converting a value outside the range
    // of int is undefined. The floor of -1 makes the count 0.
    row.intervals = k > kMostBars ? kMostBars : k < -1 ? -1 : static_cast<int>(k);
    row.count = std::clamp(row.intervals + 1, 0, kMostBars);
    row.remainder = (clear - k * pitch_mm / unit_factor) / 2;
    return true;
}

std::vector<SlabPoint> bar_positions(SlabPoint start, SlabPoint u, double clearance, double pitch_mm,
                                     double unit_factor, const BarRow& row, SlabPoint offset)
{
    std::vector<SlabPoint> out;
    if (row.count <= 0 || !(unit_factor > 0)) return out;
    out.reserve(static_cast<size_t>(row.count));
    SlabPoint p = slab_add(slab_add(start, u, clearance), offset);
    const double step = pitch_mm / unit_factor;
    for (int i = 0; i < row.count; ++i) {
        out.push_back(p);
        p = slab_add(p, u, step);
        if (i == 0) p = slab_add(p, u, row.remainder);
        // With two bars both conditions hold at i = 0, so the only spacing gets the remainder
        // twice: a clear length of 0.75 pitch has a remainder of -0.125 pitch, and 1 - 0.25 gives
        // 0.75 again.
        if (i == row.count - 2) p = slab_add(p, u, row.remainder);
    }
    return out;
}

int snapped_bar(const std::vector<SlabPoint>& bars, SlabPoint cursor)
{
    const int n = static_cast<int>(bars.size());
    if (n == 0) return -1;
    int best = 0;
    double best_d = -1;
    for (int i = 0; i < n; ++i) {
        const double d = std::hypot(bars[i].x - cursor.x, bars[i].y - cursor.y);
        if (best_d < 0 || d < best_d) best = i, best_d = d;
    }
    // Not the first and not the last of three or more; with two the first,
    // with one that one.
    best = std::max(best, 1);
    // The order of the clamps matters for short rows: two bars go 1, then 0; one bar goes 1, then
    // -1, and the last line lifts it to 0.
    best = std::min(best, n - 2);
    return std::max(best, 0);
}

std::string pitch_text(const std::string& name, double pitch)
{
    char number[32];
    // Rounded before printing, because %.0f alone commonly takes halves to the even number: -2.5
    // has to become -3, not -2.
    std::snprintf(number, sizeof number, "%.0f", std::round(pitch));
    return name + "@" + number;
}

double quadrant_angle(int quadrant)
{
    static const double angles[4] = {60, 120, 240, 300};
    return angles[quadrant & 3];
}

bool steep_bar_line(double a) { return (a >= 60 && a <= 120) || (a >= 240 && a <= 300); }

std::vector<SlabShape> leader_shapes(const LeaderInput& in)
{
    std::vector<SlabShape> out;
    const int q = in.quadrant & 3;
    const double theta = in.bar_angle;
    const int k1 = q < 2 ? 1 : -1;
    const int k2 = q == 0 || q == 3 ? 1 : -1;
    // Decides which way along the bar line the neighbour is sought, so that it falls right of the
    // slanted line in quadrants 0 and 3 and left of it in 1 and 2. With theta 0 in quadrant 0 the
    // turn makes theta2 180, and b points at 360 degrees, to the right. The comparisons expect
    // theta within 0 to 360.
    bool turn = false;
    switch (q) {
    case 0: turn = theta < 60 || theta > 240; break;
    case 1: turn = theta > 120 && theta < 300; break;
    case 2: turn = theta > 60 && theta < 240; break;
    default: turn = theta > 300 || theta < 120; break;
    }
    const double theta2 = turn ? theta + 180 : theta;
    const SlabPoint b{std::cos(slab_radians(theta2 + 180)), -std::sin(slab_radians(theta2 + 180))};
    const double a = slab_radians(quadrant_angle(q));
    const double sigma = in.sigma;
    const double uf = in.unit_factor > 0 ? in.unit_factor : 1;
    const SlabPoint A = in.anchor;
    const double R = 1 * in.symbol_ratio * sigma;
    const double E = A.y - in.leader_height * sigma * k1;
    out.push_back(slab_circle(A, R));
    const SlabPoint Q{A.x + (A.y - E) / std::tan(a), E};
    // Starts on the rim of the circle, not at its centre, so the symbol stays open.
    out.push_back(slab_line({A.x + R * std::cos(a), A.y - R * std::sin(a)}, Q, kLeaderRole));
    const SlabPoint B = slab_add(A, b, in.section_pitch / uf);
    const double q2x = B.x + (B.y - E) / std::tan(a);
    if (in.double_leader) {
        out.push_back(slab_circle(B, R));
        out.push_back(slab_line({B.x + R * std::cos(a), B.y - R * std::sin(a)}, {q2x, E}, kLeaderRole));
    }
    // In the lower quadrants the second slanted line comes down onto the level from above, so the
    // first text starts beyond its foot. The shift applies even when the second leader is not
    // drawn.
    const double o = k1 == -1 ? q2x - Q.x : 0;
    const int origin = k2 == -1 ? 2 : 0;
    const double h = in.text_height * sigma;
    const std::string first = pitch_text(in.section_name, in.section_pitch);
    out.push_back(slab_text(first, {Q.x + o + k2 * h / 2, E}, h, origin));
    // Bytes are counted, not characters, plus one: "D13@200" takes 8 text heights.
    double span = std::fabs(o) + (static_cast<double>(first.size()) + 1) * h;
    const std::string second = pitch_text(in.running_name, in.running_pitch);
    const SlabPoint offset{-in.section_offset.x, -in.section_offset.y};
    if (steep_bar_line(theta)) {
        // One and a half pitches lie midway between the neighbour and the bar after it. The
        // negated offset undoes the shift that bar_positions gave the section bars.
        const SlabPoint C = slab_add(slab_add(A, b, 1.5 * in.section_pitch / uf), offset);
        out.push_back(slab_line(C, {Q.x, C.y}, kLeaderRole));
        out.push_back(slab_text(second, {Q.x + k2 * h / 2, C.y}, h, origin));
        span = std::max(span, (static_cast<double>(second.size()) + 1) * h);
        out.push_back(slab_line({Q.x, E}, {Q.x + k2 * span, E}, kLeaderRole));
        out.push_back(slab_line({Q.x, C.y}, {Q.x + k2 * span, C.y}, kLeaderRole));
    } else {
        const SlabPoint C = slab_add(slab_add(A, b, -0.5 * in.section_pitch / uf), offset);
        // The second level lies one text height and 2 paper mm further from the anchor than the
        // first, so the two texts do not share a level.
        const double F = E - (in.text_height + 2) * sigma * k1;
        out.push_back(slab_line(C, {C.x, F}, kLeaderRole));
        out.push_back(slab_text(second, {C.x + k2 * h / 2, F}, h, origin));
        span = std::max(span, (static_cast<double>(second.size()) + 1) * h);
        out.push_back(slab_line({Q.x, E}, {Q.x + k2 * span, E}, kLeaderRole));
        out.push_back(slab_line({C.x, F}, {C.x + k2 * span, F}, kLeaderRole));
    }
    return out;
}

int side_of(SlabPoint p, SlabPoint a, SlabPoint b)
{
    const double l = std::hypot(b.x - a.x, b.y - a.y);
    if (!(l >= kSlabTiny)) return -1;
    const double d = std::hypot(p.x - a.x, p.y - a.y);
    if (d < kSlabTiny) return 0;
    // The sine between the two unit directions. As y grows down, 1 means below a line that runs to
    // the right.
    const double c = (b.x - a.x) / l * ((p.y - a.y) / d) - (b.y - a.y) / l * ((p.x - a.x) / d);
    return c > 0 ? 1 : c < 0 ? -1 : 0;
}

bool cross_point(SlabPoint a1, SlabPoint a2, SlabPoint b1, SlabPoint b2, SlabPoint& at)
{
    const double ux = a2.x - a1.x, uy = a2.y - a1.y, vx = b2.x - b1.x, vy = b2.y - b1.y;
    const double den = ux * vy - uy * vx;
    const double scale = std::hypot(ux, uy) * std::hypot(vx, vy);
    // The tolerance scales with both lengths, so it limits the angle and not the drawing's size. A
    // zero-length direction fails here too.
    if (!(scale > 0) || std::fabs(den) <= 1e-12 * scale) return false;
    const double t = ((b1.x - a1.x) * vy - (b1.y - a1.y) * vx) / den;
    at = {a1.x + t * ux, a1.y + t * uy};
    return std::isfinite(at.x) && std::isfinite(at.y);
}

double anchorage_length(double anchor_length, const std::string& running_name, double unit_factor)
{
    const double uf = unit_factor > 0 ? unit_factor : 1;
    if (anchor_length < 0) return -anchor_length / uf;
    if (anchor_length == 0) return 500 / uf;
    const size_t digit = running_name.find_first_of("0123456789");
    if (digit == std::string::npos) return 500 / uf;
    // The first number in the name counts as the diameter: "D13" with 40 gives 13 * 40 = 520 mm.
    const double diameter = std::strtod(running_name.c_str() + digit, nullptr);
    return diameter * anchor_length / uf;
}

bool build_hook(const HookInput& in, Hook& hook)
{
    hook = Hook{};
    const SlabPoint E = in.end, O = in.other, P = in.position;
    const SlabPoint b = slab_unit({O.x - E.x, O.y - E.y});
    if (slab_length(b) == 0) return false;
    const int s = side_of(P, E, O);
    if (s == 0) return false;
    const SlabPoint d = slab_unit(in.face);
    if (slab_length(d) == 0) return false;
    // Flips the face direction to the clicked side, so the leg always points toward the position.
    const SlabPoint n{s * d.x, s * d.y};
    // The anchorage line, off the face toward the bar by the offset.
    const SlabPoint m = slab_normal_toward(n, P, slab_add(P, b));
    const SlabPoint P2 = slab_add(P, m, in.anchor_offset * in.sigma);
    SlabPoint I;
    if (!cross_point(E, O, P2, slab_add(P2, d), I)) return false;
    const double L = anchorage_length(in.anchor_length, in.running_name, in.unit_factor);
    const SlabPoint F = slab_add(I, n, L);
    const double rho = in.bend_radius * in.sigma;
    const SlabPoint origin{0, 0};
    const SlabPoint q1 = slab_normal_toward(n, origin, b);
    const SlabPoint q2 = slab_normal_toward(b, origin, n);
    SlabPoint Z;
    const SlabPoint z1 = slab_add(I, q1, rho), z2 = slab_add(I, q2, rho);
    // The bend centre is where the bar line and the leg line, each moved inward by the radius,
    // meet; it is therefore one radius from both.
    if (!cross_point(z1, slab_add(z1, n), z2, slab_add(z2, b), Z)) return false;
    const double zi2 = (Z.x - I.x) * (Z.x - I.x) + (Z.y - I.y) * (Z.y - I.y);
    // Pythagoras gives the distance from the corner to each tangent point; max keeps rounding from
    // putting a negative number under the root.
    const double t = std::sqrt(std::max(0.0, zi2 - rho * rho));
    const SlabPoint T1 = slab_add(I, b, t), T2 = slab_add(I, n, t);
    double a1 = slab_seen_angle(T1.x - Z.x, T1.y - Z.y);
    double a2 = slab_seen_angle(T2.x - Z.x, T2.y - Z.y);
    double sweep = a2 - a1;
    while (sweep < 0) sweep += 360;
    while (sweep > 360) sweep -= 360;
    // Arcs run counter-clockwise from a1 to a2, so the ends are swapped when that way round is the
    // longer one: 270 to 180 sweeps 270 degrees, 180 to 270 only 90.
    if (sweep > 180) std::swap(a1, a2);
    hook.bend_centre = Z, hook.t1 = T1, hook.t2 = T2, hook.leg_end = F, hook.crossing = I;
    hook.radius = rho, hook.from = a1, hook.to = a2;
    SlabShape arc;
    arc.kind = SlabShape::kArc;
    arc.role = kRunningRole;
    arc.cx = Z.x, arc.cy = Z.y, arc.r = rho, arc.from = a1, arc.to = a2;
    hook.shapes.push_back(arc);
    hook.shapes.push_back(slab_line(E, T1, kRunningRole));
    hook.shapes.push_back(slab_line(F, T2, kRunningRole));
    return true;
}

}  // namespace surabu
