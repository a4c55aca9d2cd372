// Boundary pieces, outlines and polygon filling shared by the layer and
// group fills.
#include <algorithm>
#include <cmath>

#include "main/drawlib/display/display.h"
#include "main/drawlib/display/fill_outlines.h"
#include "main/drawlib/geometry/intersections.h"
#include "main/drawlib/primitives/primitive_words.h"
#include "main/base/basic_utils.h"

namespace {

// Turns lines and arcs into straight pieces in stored units, chains pieces whose ends nearly meet
// into outlines, and fills those as device polygons. The drawing transform is applied late, when
// an outline is mapped to pixels, so chaining works on stored coordinates. Callers can test the
// extents first, then build the pieces and hand them to the filler, which adds its polygon points
// to draw_counter.
constexpr double kDeg = 3.141592653589793 / 180.0;
// About 976 million, well inside the range of int, so a coordinate that passes this limit can be
// rounded to a device point.
constexpr double kDeviceLimit = 2147483647.0 / 2.2;

// The tolerance is two stored units on each axis, inclusive: ends at 100 and 102 join, 100 and 103
// do not.
bool near(double ax, double ay, double bx, double by)
{
    return std::fabs(ax - bx) <= 2 && std::fabs(ay - by) <= 2;
}

double arc_x(double cx, double r, double a) { return cx + r * std::cos(a * kDeg); }
double arc_y(double cy, double r, double a) { return cy - r * std::sin(a * kDeg); }

// Brings the sweep into the range above 0 up to 360: 350 to 10 gives -340 and then 20, while equal
// angles give a full 360.
double arc_sweep(double start, double end)
{
    double sweep = end - start;
    while (sweep < 0) sweep += 360;
    while (sweep > 360) sweep -= 360;
    if (sweep < 0.000001) sweep = 360;
    return sweep;
}

// The device box of points given in stored units; false when it misses the
// device rectangle.
bool device_box_meets(ZumenRecord* z, const std::vector<std::pair<double, double>>& pts)
{
    if (pts.empty()) return false;
    double minx = 1e300, miny = 1e300, maxx = -1e300, maxy = -1e300;
    for (const auto& [x, y] : pts) {
        double tx, ty;
        xtov_transform_point(z, x, y, &tx, &ty);
        const double dx = xtov_fn_mcxr(z, tx), dy = xtov_fn_mcyr(z, ty);
        minx = std::min(minx, dx);
        maxx = std::max(maxx, dx);
        miny = std::min(miny, dy);
        maxy = std::max(maxy, dy);
    }
    // A box that just touches the edge of the device rectangle still counts as meeting it.
    return !(maxx < z->dvxmin || minx > z->dvxmax || maxy < z->dvymin || miny > z->dvymax);
}

}  // namespace

// The override replaces real colours; negative values are markers for the fillers and pass through
// unchanged.
int xtov_paint_color(ZumenRecord* z, int color)
{
    return z->disp_paint_color != -1 && color >= 0 ? z->disp_paint_color : color;
}

int xtov_arc_chord_count(ZumenRecord* z, double radius, double start, double end)
{
    const double sweep = arc_sweep(start, end);
    const double p = xtov_fn_mcl(z, radius);
    double step;
    // The chord may leave the arc by about 0.1 pixel. At a device radius of 100 the step is about
    // 5.1 degrees, so a quarter circle takes 18 chords. Below one pixel the sweep is simply
    // halved.
    if (p >= 1)
        step = std::min(2.0 * std::atan2(std::sqrt(p * p - (p - 0.1) * (p - 0.1)), p - 0.1) / kDeg, 120.0);
    else
        step = sweep / 2;
    // A step of at least one degree caps a full circle at 360 chords.
    if (step < 1) step = 1;
    const int count = host_round_nearest(sweep / step);
    return count < 1 ? 1 : count;
}

bool fill_extents_visible(ZumenRecord* z, const std::vector<int>& primitives)
{
    std::vector<std::pair<double, double>> pts;
    for (int i : primitives) {
        if (zumen_kind(z, i) == KIND_LINE) {
            pts.emplace_back(pw::word(z, 3, i), pw::word(z, 4, i));
            pts.emplace_back(pw::word(z, 5, i), pw::word(z, 6, i));
        } else {
            const double cx = pw::arc_cx(z, i), cy = pw::arc_cy(z, i), r = pw::arc_r(z, i);
            const double s = pw::arc_start(z, i), e = pw::arc_end(z, i);
            for (int k = 0; k <= 4; ++k) {
                const double a = s + (e - s) * k / 4.0;
                pts.emplace_back(arc_x(cx, r, a), arc_y(cy, r, a));
            }
        }
    }
    return device_box_meets(z, pts);
}

std::vector<FillPiece> xtov_fill_pieces(ZumenRecord* z, const std::vector<int>& primitives)
{
    std::vector<FillPiece> pieces;
    for (int i : primitives) {
        // The mask keeps the colour number within 0 to 15 as an index into the pens.
        const auto color = static_cast<platform::ColorRef>(z->pen_color[pw::color_of(z, i) & 15]);
        if (zumen_kind(z, i) == KIND_LINE) {
            pieces.push_back(FillPiece{static_cast<double>(pw::word(z, 3, i)),
                                       static_cast<double>(pw::word(z, 4, i)),
                                       static_cast<double>(pw::word(z, 5, i)),
                                       static_cast<double>(pw::word(z, 6, i)), color, i});
            continue;
        }
        const double cx = pw::arc_cx(z, i), cy = pw::arc_cy(z, i), r = pw::arc_r(z, i);
        double s = pw::arc_start(z, i), e = pw::arc_end(z, i);
        const bool full = s == e || arc_sweep(s, e) >= 360;
        // An arc whose square lies off the device needs no detail, but its ends may still link
        // neighbouring pieces, so one straight piece stands in for it. A full circle links nothing
        // and is dropped.
        if (!device_box_meets(z, {{cx - r, cy - r}, {cx + r, cy + r}})) {
            if (!full)
                pieces.push_back(FillPiece{arc_x(cx, r, s), arc_y(cy, r, s), arc_x(cx, r, e),
                                           arc_y(cy, r, e), color, i});
            continue;
        }
        const int n = xtov_arc_chord_count(z, r, s, e);
        const double sweep = arc_sweep(s, e);
        // Inner points of the chord chain are pushed out by half the xtov_fn_gcx step from 0 to 1,
        // while both ends keep the true radius so that they still meet the adjoining lines.
        const double outer = r + (xtov_fn_gcx(z, 1) - xtov_fn_gcx(z, 0)) / 2;
        auto point = [&](int k, double* x, double* y) {
            const double a = s + sweep * k / n;
            const double rr = (k == 0 || k == n) ? r : outer;
            *x = host_round_nearest(arc_x(cx, rr, a));
            *y = host_round_nearest(arc_y(cy, rr, a));
        };
        double px, py;
        point(0, &px, &py);
        // Each chord starts at the very point where the last one ended, so the pieces of one arc
        // chain without using up the tolerance.
        for (int k = 1; k <= n; ++k) {
            double qx, qy;
            point(k, &qx, &qy);
            pieces.push_back(FillPiece{px, py, qx, qy, color, i});
            px = qx;
            py = qy;
        }
    }
    return pieces;
}

// The caller owns the returned pen; null means that no outline is wanted and a null pen has to be
// selected instead.
platform::Pen* fill_outline_pen(const ZumenRecord* z)
{
    if (z->paint_flame_sw == 1) return platform::create_pen(platform::PEN_SOLID, 1, 0);
    return nullptr;
}

// The pieces come by value because chaining overwrites the list as it goes. Everything before
// first is used up, everything from first on is still free.
void xtov_fill_polygons(ZumenRecord* z, DrawDC* dc, std::vector<FillPiece> pieces, int color)
{
    std::size_t first = 0;
    std::vector<std::pair<double, double>> outline;
    std::vector<platform::Point> device;
    while (first < pieces.size()) {
        // The outline keeps the colour of the piece it starts with.
        const FillPiece start = pieces[first++];
        outline.assign({{start.x1, start.y1}, {start.x2, start.y2}});
        bool closed = false;
        for (;;) {
            const auto [lx, ly] = outline.back();
            if (near(lx, ly, outline.front().first, outline.front().second)) {
                closed = true;
                break;
            }
            bool found = false;
            for (std::size_t k = first; k < pieces.size() && !found; ++k) {
                const FillPiece& p = pieces[k];
                // A piece may be stored in either direction, so whichever end meets the outline,
                // the opposite one is appended.
                if (near(p.x1, p.y1, lx, ly))
                    outline.emplace_back(p.x2, p.y2);
                else if (near(p.x2, p.y2, lx, ly))
                    outline.emplace_back(p.x1, p.y1);
                else
                    continue;
                // The used slot receives the first free piece and the free range shrinks by one.
                // This has to follow the append, since p refers to the slot being overwritten.
                pieces[k] = pieces[first++];
                found = true;
            }
            if (!found) break;
        }
        if (outline.size() <= 2) continue;
        // An open outline is either skipped, by the switch, or closed with a straight edge back to
        // its start.
        if (!closed) {
            if (z->not_paint_close_sw == 1) continue;
            outline.push_back(outline.front());
        }
        device.clear();
        bool too_far = false;
        double minx = 1e300, miny = 1e300, maxx = -1e300, maxy = -1e300;
        for (const auto& [x, y] : outline) {
            double tx, ty;
            xtov_transform_point(z, x, y, &tx, &ty);
            const double dx = xtov_fn_mcxr(z, tx), dy = xtov_fn_mcyr(z, ty);
            // Written as a negated test so that a NaN coordinate is rejected too.
            if (!(std::fabs(dx) <= kDeviceLimit && std::fabs(dy) <= kDeviceLimit)) {
                too_far = true;
                break;
            }
            const platform::Point p{host_round_nearest(dx), host_round_nearest(dy)};
            minx = std::min<double>(minx, p.x);
            maxx = std::max<double>(maxx, p.x);
            miny = std::min<double>(miny, p.y);
            maxy = std::max<double>(maxy, p.y);
            device.push_back(p);
        }
        if (too_far) continue;
        if (maxx < z->dvxmin || minx > z->dvxmax || maxy < z->dvymin || miny > z->dvymax) continue;
        const double w = maxx - minx, h = maxy - miny;
        // The outline is filled if both sides are under 32000 pixels, or both under three times
        // the device size. A width of 40000 therefore needs a device wider than 13333.
        if (!(w < 32000 && h < 32000) && !(w < 3 * z->dv_width && h < 3 * z->dv_height)) continue;
        device.pop_back();  // the closing point
        platform::Brush* own = nullptr;
        platform::Brush* old = nullptr;
        // The brush is put back before its own one is deleted, because a selected object must not
        // be destroyed.
        if (color == -2) {
            own = platform::create_solid_brush(start.color);
            old = dc->select_brush(own);
        }
        dc->polygon(device.data(), static_cast<int>(device.size()));
        z->draw_counter += static_cast<int>(device.size());
        if (own) {
            dc->select_brush(old);
            platform::delete_object(own);
        }
    }
}
