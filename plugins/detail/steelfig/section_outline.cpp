/*
 * Describes a section as two lists of coordinates, gx and gy, and rows that refer to them by
 * index. The builder of each kind works in millimetres with y up and the lower left corner of the
 * bounding box at 0, 0. build_outline then scales the lists into drawing units and flips y, which
 * moves the rows along without touching them. Readers get real points back through row_points, and
 * outline_finite tells whether the dimensions gave a usable figure.
 */
#include "plugins/detail/steelfig/section_outline.h"

#include <cmath>
#include <initializer_list>

namespace steelfig {

namespace {

constexpr double kOutlinePi = 3.141592653589793;

// Appends rows that share one set of attributes. When the table is full, further rows are dropped
// silently, so count never passes kOutlineRoom.
struct OutlineBuilder {
    OutlineTable& t;
    int layer, colour, style;

    void line(int i1, int j1, int i2, int j2)
    {
        if (t.count >= kOutlineRoom) return;
        OutlineRow& r = t.rows[t.count++];
        r = OutlineRow{};
        r.kind = kOutlineLine;
        r.i1 = i1, r.j1 = j1, r.i2 = i2, r.j2 = j2;
        r.layer = layer, r.colour = colour, r.style = style;
    }
    // An arc about (gx[ci], gy[cj]) whose radius is gx[ri] - gx[rj].
    void arc(int ci, int cj, int ri, int rj, double from, double to)
    {
        if (t.count >= kOutlineRoom) return;
        OutlineRow& r = t.rows[t.count++];
        r = OutlineRow{};
        r.kind = kOutlineArc;
        r.i1 = ci, r.j1 = cj, r.i2 = ri, r.j2 = rj;
        // The radius is a difference of two gx entries and so scales with the units. The angles
        // are kept as seen on screen and need no change when y is flipped.
        r.angle_from = from, r.angle_to = to;
        r.layer = layer, r.colour = colour, r.style = style;
    }
};

// Fills from index 0; entries past the list keep the 0 set by build_outline. A list must stay
// shorter than kCrossFirst, because the unit conversion stops there and the cross uses the entries
// from there on.
void outline_set(double* v, std::initializer_list<double> values)
{
    int i = 0;
    for (double d : values) v[i++] = d;
}

// The defaults (a 300, b 150, t1 6.5, t2 9, r1 13) give gx = 0, 58.75, 71.75, 78.25, 91.25, 150
// and gy = 0, 9, 22, 278, 291, 300.
void outline_h(const SectionSettings& s, OutlineBuilder& o)
{
    const double a = s.a, b = s.b, t1 = s.t1, t2 = s.t2, r1 = s.r1;
    outline_set(o.t.gx, {0, (b - t1) / 2 - r1, (b - t1) / 2, (b + t1) / 2, (b + t1) / 2 + r1, b});
    outline_set(o.t.gy, {0, t2, t2 + r1, a - t2 - r1, a - t2, a});
    o.line(0, 0, 5, 0);
    o.line(0, 0, 0, 1);
    o.line(5, 0, 5, 1);
    // Without a fillet the arcs would have no radius, so the inner flange faces run the full width
    // and the web lines reach them. That branch uses only entries that do not depend on r1.
    if (r1 > 0) {
        o.line(0, 1, 1, 1);
        o.line(5, 1, 4, 1);
        // From 270 to 0 the arc sweeps through 360: with the defaults, from (58.75, 9) on the
        // flange to (71.75, 22) on the web.
        o.arc(1, 2, 2, 1, 270, 0);
        o.arc(4, 2, 4, 3, 180, 270);
        o.line(2, 2, 2, 3);
        o.line(3, 2, 3, 3);
        o.arc(1, 3, 2, 1, 0, 90);
        o.arc(4, 3, 4, 3, 90, 180);
        o.line(0, 4, 1, 4);
        o.line(5, 4, 4, 4);
    } else {
        o.line(0, 1, 5, 1);
        o.line(2, 1, 2, 4);
        o.line(3, 1, 3, 4);
        o.line(0, 4, 5, 4);
    }
    o.line(0, 5, 5, 5);
    o.line(0, 5, 0, 4);
    o.line(5, 5, 5, 4);
}

// Both legs have the thickness t1; t2 takes no part. With a = b = 100, t1 = r1 = 10 and r2 = 7, gx
// is 0, 3, 10, 20, 93, 100.
void outline_angle(const SectionSettings& s, OutlineBuilder& o)
{
    const double a = s.a, b = s.b, t = s.t1, r1 = s.r1, r2 = s.r2;
    outline_set(o.t.gx, {0, t - r2, t, t + r1, b - r2, b});
    outline_set(o.t.gy, {0, t - r2, t, t + r1, a - r2, a});
    o.line(0, 0, 5, 0);
    o.line(5, 0, 5, 1);
    o.line(3, 2, 4, 2);
    o.arc(4, 1, 5, 4, 0, 90);    // toe of the horizontal leg, radius r2
    o.arc(3, 3, 3, 2, 180, 270);  // root, radius r1
    o.arc(1, 4, 2, 1, 0, 90);    // toe of the vertical leg, radius r2
    o.line(2, 3, 2, 4);
    o.line(0, 0, 0, 5);
    o.line(0, 5, 1, 5);
}

void outline_channel(const SectionSettings& s, OutlineBuilder& o, double pi)
{
    const double a = s.a, b = s.b, t1 = s.t1, t2 = s.t2, r1 = s.r1, r2 = s.r2;
    // The inner flange face slopes by pi / 36, which is 5 degrees. The arc angles 85, 95, 265 and
    // 275 below are right angles shifted by those 5 degrees and must change together with w.
    const double w = pi / 36, sn = std::sin(w), cs = std::cos(w), tn = std::tan(w);
    // The flange is t2 thick at xm, halfway along its projecting part; it gets thicker towards the
    // web and thinner towards the toe.
    const double xm = (b + t1) / 2;
    // The toe: the fillet of radius r2 between the sloped inner face and
    // the flange's outer edge.
    const double px = xm - sn * r2, py = t2 - cs * r2;
    // A line parallel to the face and r2 below it carries the fillet's centre; x0 is where that
    // line meets y = 0. If t2 equals cs * r2, py is 0 and x0 equals px, so the next line divides 0
    // by 0 and outline_finite reports the NaN.
    const double x0 = px + py / tn;
    const double xr = b - r2, yr = py * (x0 - xr) / (x0 - px);
    const double xt = xr + sn * r2, yt = yr + cs * r2;
    // The root: the fillet of radius r1 between the web and the face.
    const double qx = xm + sn * r1, qy = t2 + cs * r1;
    const double xc = t1 + r1, yc = qy + tn * (qx - t1 - r1);
    const double xf = xc - sn * r1, yf = yc - cs * r1;
    outline_set(o.t.gx, {0, t1, xf, xc, xr, xt, b});
    // The upper half mirrors the lower one: gy[9 - j] is a - gy[j], so a row of one flange becomes
    // that of the other by replacing j with 9 - j.
    outline_set(o.t.gy, {0, yr, yt, yf, yc, a - yc, a - yf, a - yt, a - yr, a});
    o.line(0, 0, 6, 0);
    o.line(6, 0, 6, 1);
    o.line(0, 0, 0, 9);
    o.line(0, 9, 6, 9);
    o.line(6, 9, 6, 8);
    o.line(2, 3, 5, 2);
    o.line(1, 4, 1, 5);
    o.line(2, 6, 5, 7);
    o.arc(4, 1, 6, 4, 0, 85);
    o.arc(4, 8, 6, 4, 275, 360);
    o.arc(3, 4, 3, 1, 180, 265);
    o.arc(3, 5, 3, 1, 95, 180);
}

void outline_pipe(SectionSettings& s, OutlineBuilder& o)
{
    // The height is written back to the caller's settings because the cross and reference_shift
    // both read s.a afterwards.
    s.a = s.b;
    const double b = s.b, t = s.t1;
    outline_set(o.t.gx, {0, t, b / 2, b - t, b});
    outline_set(o.t.gy, {0, t, b / 2, b - t, b});
    o.arc(2, 2, 2, 0, 0, 360);
    o.arc(2, 2, 2, 1, 0, 360);
}

void outline_hollow(const SectionSettings& s, OutlineBuilder& o)
{
    const double a = s.a, b = s.b, t1 = s.t1, t2 = s.t2, r1 = s.r1;
    // The inner corners get the radius r1 less the larger thickness, and the centre moves by d
    // along the axis of the thinner wall. For t1 4.5, t2 6 and r1 9, ix1 is 7.5 and iy1 is 9, so
    // the arc lies 3 from both inner faces.
    const double d = std::fabs(t2 - t1);
    double ix1, ix2, iy1, iy2;
    if (t1 > t2) {
        ix1 = r1, ix2 = b - r1, iy1 = r1 - d, iy2 = a - r1 + d;
    } else {
        ix1 = r1 - d, ix2 = b - r1 + d, iy1 = r1, iy2 = a - r1;
    }
    outline_set(o.t.gx, {0, t1, r1, ix1, ix2, b - r1, b - t1, b});
    outline_set(o.t.gy, {0, t2, r1, iy1, iy2, a - r1, a - t2, a});
    o.line(2, 0, 5, 0);
    o.line(3, 1, 4, 1);
    o.arc(2, 2, 2, 0, 180, 270);
    o.arc(5, 2, 2, 0, 270, 360);
    o.arc(3, 3, 1, 3, 180, 270);
    o.arc(4, 3, 1, 3, 270, 360);
    o.line(0, 2, 0, 5);
    o.line(1, 3, 1, 4);
    o.line(6, 3, 6, 4);
    o.line(7, 2, 7, 5);
    o.arc(3, 4, 1, 3, 90, 180);
    o.arc(4, 4, 1, 3, 0, 90);
    o.arc(2, 5, 2, 0, 90, 180);
    o.arc(5, 5, 2, 0, 0, 90);
    o.line(2, 7, 5, 7);
    o.line(3, 6, 4, 6);
}

}  // namespace

void build_outline(int kind, SectionSettings& s, ActiveAttributes active, double unit_factor, OutlineTable& t)
{
    t.count = 0;
    for (int i = 0; i < kOutlineRoom; ++i) t.gx[i] = t.gy[i] = 0;
    OutlineBuilder o{t, s.layer_on ? s.layer : active.layer, s.colour_on ? s.colour : active.colour, 1};
    switch (kind) {
    case kHSection: outline_h(s, o); break;
    case kAngle: outline_angle(s, o); break;
    case kChannel: outline_channel(s, o, kOutlinePi); break;
    case kRoundPipe: outline_pipe(s, o); break;
    case kHollow: outline_hollow(s, o); break;
    default: break;
    }
    const double u = unit_factor != 0 ? unit_factor : 1;
    // Only the section's entries are converted here; the cross entries are divided by u where they
    // are set.
    for (int i = 0; i < kCrossFirst; ++i) {
        t.gx[i] /= u;
        t.gy[i] /= -u;
    }
    if (s.cross_on) {
        // The cross is centred on the bounding box. With b 150, size 100 and u 0.5 its x values
        // are 50, 150 and 250.
        const double h = s.cross_size / 2;
        t.gx[kCrossFirst] = (s.b / 2 - h) / u;
        t.gx[kCrossFirst + 1] = s.b / 2 / u;
        t.gx[kCrossFirst + 2] = (s.b / 2 + h) / u;
        t.gy[kCrossFirst] = -(s.a / 2 - h) / u;
        t.gy[kCrossFirst + 1] = -(s.a / 2) / u;
        t.gy[kCrossFirst + 2] = -(s.a / 2 + h) / u;
        OutlineBuilder c{t, s.cross_layer_on ? s.cross_layer : active.layer,
                         s.cross_colour_on ? s.cross_colour : active.colour, s.cross_style};
        c.line(kCrossFirst, kCrossFirst + 1, kCrossFirst + 2, kCrossFirst + 1);
        c.line(kCrossFirst + 1, kCrossFirst, kCrossFirst + 1, kCrossFirst + 2);
    }
}

// For a pipe, call this after build_outline, which sets a to b. Origin 5 with a 300 and b 150
// gives (-75, -150) before the offsets.
Shift reference_shift(const SectionSettings& s)
{
    const int col = s.origin & 3, row = (s.origin >> 2) & 3;
    Shift sh;
    sh.x = -col * s.b / 2 + (s.offset_x_on ? s.offset_x : 0);
    sh.y = -row * s.a / 2 + (s.offset_y_on ? s.offset_y : 0);
    return sh;
}

RowPoints row_points(const OutlineTable& t, const OutlineRow& r)
{
    RowPoints p;
    p.x1 = t.gx[r.i1];
    p.y1 = t.gy[r.j1];
    if (r.kind == kOutlineArc) {
        // The second point repeats the centre, so callers can test both points without asking for
        // the row kind.
        p.x2 = p.x1;
        p.y2 = p.y1;
        p.radius = std::fabs(t.gx[r.i2] - t.gx[r.j2]);
    } else {
        p.x2 = t.gx[r.i2];
        p.y2 = t.gy[r.j2];
    }
    return p;
}

// Looks only at entries that a row refers to; a table without rows counts as finite.
bool outline_finite(const OutlineTable& t)
{
    for (int i = 0; i < t.count; ++i) {
        const RowPoints p = row_points(t, t.rows[i]);
        if (!std::isfinite(p.x1) || !std::isfinite(p.y1) || !std::isfinite(p.x2) || !std::isfinite(p.y2) ||
            !std::isfinite(p.radius))
            return false;
    }
    return true;
}

}  // namespace steelfig
