/*
 * Turns a column or beam record in millimetres into lines and circles in drawing units, dividing
 * each length by u, the millimetres per unit. Both section builders append in a fixed order:
 * outline, hoop, for the beam its web bars, then the corner bars and the bars between them.
 * Callers that pick primitives by position depend on that order. Nothing is kept between calls and
 * the output vector is only appended to, so a caller who reuses it must clear it first. In the
 * beam, y grows downwards, so its top edge has the smaller y.
 */
#include "plugins/detail/piersec/rc_sections.h"

#include <cmath>

namespace piersec {

namespace {

void rc_line(std::vector<RcPrimitive>& out, RcPart part, double x1, double y1, double x2, double y2, int style = 1)
{
    RcPrimitive p;
    p.part = part;
    p.style = style;
    p.x1 = x1, p.y1 = y1, p.x2 = x2, p.y2 = y2;
    out.push_back(p);
}

// A full circle is stored as an arc from 0 to 360 degrees with its centre in (x1, y1); x2 and y2
// stay 0 and mean nothing here.
void rc_circle(std::vector<RcPrimitive>& out, RcPart part, double x, double y, double r)
{
    RcPrimitive p;
    p.arc = true;
    p.part = part;
    p.x1 = x, p.y1 = y;
    p.radius = r, p.start = 0, p.end = 360;
    out.push_back(p);
}

// The hoop or stirrup: the inner rectangle, each side shortened by half a
// bar at both ends so the corners stay open for the corner bars.
void rc_hoop(std::vector<RcPrimitive>& out, double iw, double ih, double a, double x, double y)
{
    // With iw = 210 and a = 10 this side runs from x - 200 to x + 200, while the upright sides
    // stand at x ± 210. A corner bar of radius 10 centred at 200 then just touches both sides.
    rc_line(out, kRcHoop, x - iw + a, y + ih, x + iw - a, y + ih);
    rc_line(out, kRcHoop, x + iw, y + ih - a, x + iw, y - ih + a);
    rc_line(out, kRcHoop, x + iw - a, y - ih, x - iw + a, y - ih);
    rc_line(out, kRcHoop, x - iw, y - ih + a, x - iw, y + ih - a);
}

// Goes round the rectangle from (x - bx, y - by), so these four symbols come before any bar along
// a face.
void rc_corners(const BarMarks& m, double u, double x, double y, double bx, double by, std::vector<RcPrimitive>& out)
{
    bar_symbol(m, u, x - bx, y - by, out);
    bar_symbol(m, u, x + bx, y - by, out);
    bar_symbol(m, u, x + bx, y + by, out);
    bar_symbol(m, u, x - bx, y + by, out);
}

// A scale of 0 is taken as 1 mm per unit, which keeps the divisions by u finite.
double rc_unit(double u) { return u != 0 ? u : 1; }

}  // namespace

void bar_symbol(const BarMarks& m, double u, double x, double y, std::vector<RcPrimitive>& out)
{
    // Repeated here because bar_symbol can be called directly; for the section builders, which
    // have already done it, this changes nothing.
    u = rc_unit(u);
    const double r = m.size / 2 / u;
    // Code 2 draws a second ring at half the radius, code 1 the outer ring alone, and other values
    // no circle.
    if (m.code1 == 2) {
        rc_circle(out, kRcCircleMark, x, y, r);
        rc_circle(out, kRcCircleMark, x, y, r / 2);
    } else if (m.code1 == 1) {
        rc_circle(out, kRcCircleMark, x, y, r);
    }
    // Half the extent of the line mark in x and y. For size 20, factor 2.4 and u = 1 it is 48 * 17
    // / 48 = 17, so the stroke reaches beyond the circle of radius 10.
    const double k = m.size / u * m.factor * 17.0 / 48.0;
    if (m.code2 == 2) {
        rc_line(out, kRcLineMark, x - k, y + k, x + k, y - k);
        rc_line(out, kRcLineMark, x - k, y - k, x + k, y + k);
    } else if (m.code2 == 1) {
        rc_line(out, kRcLineMark, x - k, y + k, x + k, y - k);
    }
}

void column_section(const ColumnSection& c, double u, double x, double y, std::vector<RcPrimitive>& out)
{
    u = rc_unit(u);
    const double hw = c.width / 2 / u, hh = c.height / 2 / u;
    rc_line(out, kRcOutline, x - hw, y + hh, x + hw, y + hh);
    rc_line(out, kRcOutline, x + hw, y + hh, x + hw, y - hh);
    rc_line(out, kRcOutline, x + hw, y - hh, x - hw, y - hh);
    rc_line(out, kRcOutline, x - hw, y - hh, x - hw, y + hh);
    // The cover is taken off both sides before halving: (500 - 80) / 2 = 210 at u = 1.
    const double iw = (c.width - 2 * c.kaburi) / 2 / u, ih = (c.height - 2 * c.kaburi) / 2 / u;
    rc_hoop(out, iw, ih, c.rf_size / 2 / u, x, y);
    const BarMarks m{c.rf_code1, c.rf_code2, c.rf_size, c.bairitu};
    // Bar centres lie half a bar inside the hoop line: (500 - 80 - 20) / 2 = 200.
    const double bx = (c.width - 2 * c.kaburi - c.rf_size) / 2 / u;
    const double by = (c.height - 2 * c.kaburi - c.rf_size) / 2 / u;
    rc_corners(m, u, x, y, bx, by, out);
    // The count includes the two corner bars, so only count - 2 are added. For 4 bars and bx = 200
    // they fall at -66.67 and 66.67. With a count of 2 or less the loop is skipped, so the divisor
    // is at least 2 whenever it is used. rf_y_num spaces the bars in x, and rf_x_num below spaces
    // them in y.
    for (int i = 1; i <= c.rf_y_num - 2; ++i) {
        const double bxi = x - bx + i * 2 * bx / (c.rf_y_num - 1);
        bar_symbol(m, u, bxi, y - by, out);
        bar_symbol(m, u, bxi, y + by, out);
    }
    for (int i = 1; i <= c.rf_x_num - 2; ++i) {
        const double byi = y - by + i * 2 * by / (c.rf_x_num - 1);
        bar_symbol(m, u, x - bx, byi, out);
        bar_symbol(m, u, x + bx, byi, out);
    }
}

void beam_section(const BeamSection& b, double u, double x, double y, std::vector<RcPrimitive>& out)
{
    u = rc_unit(u);
    const double hw = b.width / 2 / u, hh = b.height / 2 / u;
    const double top = y - hh, bottom = y + hh, left = x - hw, right = x + hw;
    // Underside of the slab: for depth 700 and slab 180 it is -350 + 180 = -170 about a centre of
    // 0.
    const double slab = top + b.surab_atu / u;
    // The slab is drawn 133 mm past the beam's face whatever the beam's size, so a 400 wide beam
    // gives ±333.
    const double pl = left - 133 / u, pr = right + 133 / u;
    // On a side with a slab the beam's face starts at the slab's underside; on a free side it
    // starts at the top. A value outside 0 to 3 draws no outline, but the stirrup and bars still
    // follow.
    switch (b.surab_de) {
    case 0:
        rc_line(out, kRcOutline, left, top, right, top);
        rc_line(out, kRcOutline, left, top, left, bottom);
        rc_line(out, kRcOutline, right, top, right, bottom);
        rc_line(out, kRcOutline, left, bottom, right, bottom);
        break;
    case 1:
        rc_line(out, kRcOutline, pl, top, right, top);
        rc_line(out, kRcOutline, pl, slab, left, slab);
        rc_line(out, kRcOutline, left, slab, left, bottom);
        rc_line(out, kRcOutline, right, top, right, bottom);
        rc_line(out, kRcOutline, left, bottom, right, bottom);
        break;
    case 2:
        rc_line(out, kRcOutline, pl, top, pr, top);
        rc_line(out, kRcOutline, pl, slab, left, slab);
        rc_line(out, kRcOutline, right, slab, pr, slab);
        rc_line(out, kRcOutline, left, slab, left, bottom);
        rc_line(out, kRcOutline, right, slab, right, bottom);
        rc_line(out, kRcOutline, left, bottom, right, bottom);
        break;
    case 3:
        rc_line(out, kRcOutline, left, top, pr, top);
        rc_line(out, kRcOutline, right, slab, pr, slab);
        rc_line(out, kRcOutline, left, top, left, bottom);
        rc_line(out, kRcOutline, right, slab, right, bottom);
        rc_line(out, kRcOutline, left, bottom, right, bottom);
        break;
    default: break;
    }
    const double iw = (b.width - 2 * b.kaburi) / 2 / u, ih = (b.height - 2 * b.kaburi) / 2 / u;
    rc_hoop(out, iw, ih, b.rf_size / 2 / u, x, y);
    if (b.hara_num > 0) {
        // s is the web bar's radius and v the x and y offset of the point at 45 degrees on its
        // circle: 8.5 and about 6.01 for size 17.
        const double s = b.hara_size / 2 / u, v = s / std::sqrt(2.0);
        // The stages split the inner height into hara_num + 1 equal gaps. With ih = 310 and 2
        // stages g is 206.67, giving levels of -103.33 and 103.33. The bar centres sit s inside
        // the stirrup, so the bars touch it.
        const double xl = x - iw + s, xr = x + iw - s, g = 2 * ih / (b.hara_num + 1);
        for (int i = 1; i <= b.hara_num; ++i) {
            const double zl = y - ih + i * g;
            rc_line(out, kRcHoop, xl, zl - s, xr, zl - s, 2);
            rc_circle(out, kRcHoop, xl, zl, s);
            rc_circle(out, kRcHoop, xl, zl, 0.6 * s);
            // The hook leaves the circle at its outer lower 45 degree point and runs 1.4 v inwards
            // and 1.4 v down, along the tangent there. The right-hand bar has the mirror image.
            rc_line(out, kRcHoop, xl - v, zl + v, xl - v + 1.4 * v, zl + 2.4 * v, 2);
            rc_circle(out, kRcHoop, xr, zl, s);
            rc_circle(out, kRcHoop, xr, zl, 0.6 * s);
            rc_line(out, kRcHoop, xr + v, zl + v, xr + v - 1.4 * v, zl + 2.4 * v, 2);
        }
    }
    const BarMarks m{b.rf_code1, b.rf_code2, b.rf_size, b.bairitu};
    const double bx = (b.width - 2 * b.kaburi - b.rf_size) / 2 / u;
    const double by = (b.height - 2 * b.kaburi - b.rf_size) / 2 / u;
    rc_corners(m, u, x, y, bx, by, out);
    // Top and bottom have separate counts, both including the corners: 3 top bars add one at the
    // middle, 4 bottom bars add two at the thirds.
    for (int i = 1; i <= b.top_num - 2; ++i) bar_symbol(m, u, x - bx + i * 2 * bx / (b.top_num - 1), y - by, out);
    for (int i = 1; i <= b.bottom_num - 2; ++i)
        bar_symbol(m, u, x - bx + i * 2 * bx / (b.bottom_num - 1), y + by, out);
}

// Raises counts in place and sets no upper limit. The floor is 2 because the corner bars are drawn
// whatever the count says.
void usable_counts(ColumnSection& c)
{
    if (c.rf_x_num < 2) c.rf_x_num = 2;
    if (c.rf_y_num < 2) c.rf_y_num = 2;
}

void usable_counts(BeamSection& b)
{
    if (b.top_num < 2) b.top_num = 2;
    if (b.bottom_num < 2) b.bottom_num = 2;
    // Zero is a valid number of stages, so only negative values are changed.
    if (b.hara_num < 0) b.hara_num = 0;
}

}  // namespace piersec
