/*
 * Solves a triangle over its base from side lengths or a height, then places it in the drawing.
 * The solvers settle which side is shorter and sign the foot offset to match, and
 * place_by_orientation relies on that convention. foot_on_line works apart from them, by
 * projection.
 */
#include "plugins/detail/sansya/triangle_geometry.h"

#include <algorithm>
#include <cmath>

namespace sansya {

double height_from_sides(double d, double a, double b)
{
    const double s = std::min(a, b), l = std::max(a, b);
    if (!(d < s + l && d > l - s)) return -1;
    // t is the foot's signed distance from the shorter side's end: base 5 with sides 3 and 4 gives
    // 1.8, hence height 2.4.
    const double t = (d * d - l * l + s * s) / (2 * d);
    const double h2 = s * s - t * t;
    return h2 < 0 ? -1 : std::sqrt(h2);
}

bool solve_two_sides(double base, double side1, double side2, Solved& out)
{
    const double h = height_from_sides(base, side1, side2);
    if (h < 0) return false;
    const double s = side1 >= side2 ? side2 : side1;
    const double l = side1 >= side2 ? side1 : side2;
    const double o2 = s * s - h * h;
    double offset = o2 > 0 ? std::sqrt(o2) : 0;
    // An obtuse angle at the shorter side's end puts the foot outside the base: base 2 with sides
    // 3 and 4 has 13 < 16.
    if (s * s + base * base < l * l) offset = -offset;
    out.height = h;
    out.offset = offset;
    return true;
}

bool solve_height_and_side(double base, double height, double& side1, double& side2, Solved& out)
{
    if (side1 < height) return false;
    const double c = std::sqrt(side1 * side1 - height * height);
    side2 = std::sqrt((base - c) * (base - c) + height * height);
    if (side1 > side2) std::swap(side1, side2);
    const double o2 = side1 * side1 - height * height;
    double offset = o2 > 0 ? std::sqrt(o2) : 0;
    if (base * base + side1 * side1 < side2 * side2) offset = -offset;
    out.height = height;
    out.offset = offset;
    return true;
}

int side_of(Vec origin, Vec dir, Vec q)
{
    const double c = dir.x * (q.y - origin.y) - dir.y * (q.x - origin.x);
    return c > 0 ? 1 : c < 0 ? -1 : 0;
}

void place_by_orientation(Vec p1, Vec p2, Vec q, double offset, double height, Vec& foot, Vec& apex)
{
    const Vec m{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2};
    double ux = p2.x - m.x, uy = p2.y - m.y;
    const double len = std::hypot(ux, uy);
    if (len > 0) {
        ux /= len;
        uy /= len;
    }
    const Vec u{ux, uy}, n{uy, -ux};
    const int s1 = side_of(m, u, q);
    // Crossing with n measures along u, so s2 < 0 means q is nearer p1; a tie goes to p2.
    const int s2 = side_of(m, n, q);
    const Vec e_point = s2 < 0 ? p1 : p2;
    const double e = s2 < 0 ? 1 : -1;
    const double a = s1 < 0 ? 1 : -1;
    foot = {e_point.x + e * offset * u.x, e_point.y + e * offset * u.y};
    apex = {foot.x + a * height * n.x, foot.y + a * height * n.y};
}

Vec foot_on_line(Vec q, Vec a, Vec b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double l2 = dx * dx + dy * dy;
    if (l2 == 0) return a;
    // t is not clamped, so the foot may lie beyond a or b.
    const double t = ((q.x - a.x) * dx + (q.y - a.y) * dy) / l2;
    return {a.x + t * dx, a.y + t * dy};
}

}  // namespace sansya
