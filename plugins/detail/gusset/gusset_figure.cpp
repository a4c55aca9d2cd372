/*
 * Builds the figure as plain lists of lines and circles around a local origin, so it needs no
 * drawing and can be tested alone. Millimetre values are divided by `unit`, which must not be
 * zero, while `length` already arrives in units. gusset_figure and bolt_row both leave the bolts
 * to gusset_bolts and differ in where the row starts. box_of measures a finished list, and the
 * writer hands that box to the host when it turns the elements into place.
 */
#include "plugins/detail/gusset/gusset_figure.h"

#include <algorithm>
#include <cmath>

namespace gusset {

namespace {

constexpr double kGussetDegree = 3.141592653589793 / 180;

void gusset_line(std::vector<GussetElement>& out, double x1, double y1, double x2, double y2, int layer)
{
    GussetElement e;
    e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2, e.layer = layer;
    out.push_back(e);
}

// Bolts from x0 on: circles of the two diameters and a cross of half-length m.
void gusset_bolts(std::vector<GussetElement>& out, const GussetParams& p, double x0, double unit)
{
    const double e = p.hashi_aki / unit, pitch = p.pitch / unit;
    // Bolts of 30 and 40 at unit 1 give radii 15 and 20, so the cross reaches 30 either way.
    const double r1 = p.bolt_kei1 / 2 / unit, r2 = p.bolt_kei2 / 2 / unit, m = 1.5 * std::max(r1, r2);
    for (int i = 0; i < p.honsuu; ++i) {
        const double x = x0 + e + i * pitch;
        for (double r : {r1, r2}) {
            // A zero, negative or NaN diameter adds no circle; the cross is still drawn.
            if (!(r > 0)) continue;
            GussetElement c;
            c.circle = true, c.x1 = x, c.r = r, c.layer = kBoltLayer;
            out.push_back(c);
        }
        gusset_line(out, x, -m, x, m, kBoltLayer);
        gusset_line(out, x - m, 0, x + m, 0, kBoltLayer);
    }
}

}  // namespace

std::vector<GussetElement> gusset_figure(const GussetParams& p, double length, double unit)
{
    std::vector<GussetElement> out;
    const double h = p.width / 2 / unit, t = p.thickness / unit, L = length;
    gusset_line(out, 0, -h, 0, h, kMemberLayer);
    gusset_line(out, 0, -h, L, -h, kMemberLayer);
    gusset_line(out, 0, h, L, h, kMemberLayer);
    // An 80 x 8 member gets the thickness line at y = -32 for a negative side, and at 32 for side
    // 0 or 1.
    const double y = p.side < 0 ? t - h : h - t;
    gusset_line(out, 0, y, L, y, kMemberLayer);
    gusset_bolts(out, p, 0, unit);
    // One edge distance before the first bolt and one after the last: 2 * 40 + 2 * 60 = 200 for
    // three bolts.
    const double D = (2 * p.hashi_aki + (p.honsuu - 1) * p.pitch) / unit;
    gusset_line(out, D, -h, D, h, kGussetLayer);
    // The plate's spread lines, 30 degrees off the member axis, back
    // toward the member's end.
    gusset_line(out, D, -h, D + D * std::cos(150 * kGussetDegree), -h - D * std::sin(150 * kGussetDegree),
                kGussetLayer);
    // The sine of 210 degrees is negative, so this line runs outward to h + D / 2, mirroring the
    // one above.
    gusset_line(out, D, h, D + D * std::cos(210 * kGussetDegree), h - D * std::sin(210 * kGussetDegree),
                kGussetLayer);
    return out;
}

std::vector<GussetElement> bolt_row(const GussetParams& p, bool edges, double unit)
{
    std::vector<GussetElement> out;
    const double r1 = p.bolt_kei1 / 2 / unit, r2 = p.bolt_kei2 / 2 / unit, m = 1.5 * std::max(r1, r2);
    const double D = (2 * p.hashi_aki + (p.honsuu - 1) * p.pitch) / unit;
    // With D = 200 the row starts at -100 and the bolts fall on -60, 0 and 60.
    const double x0 = -D / 2;
    if (edges) gusset_line(out, x0, -m, x0, m, kBoltLayer);
    gusset_bolts(out, p, x0, unit);
    if (edges) gusset_line(out, x0 + D, -m, x0 + D, m, kBoltLayer);
    return out;
}

GussetBox box_of(const std::vector<GussetElement>& elements)
{
    GussetBox b{1e300, 1e300, -1e300, -1e300};
    for (const GussetElement& e : elements) {
        // A circle leaves x2 and y2 at 0, so its extent must come from centre and radius.
        const double xs[] = {e.circle ? e.x1 - e.r : e.x1, e.circle ? e.x1 + e.r : e.x2};
        const double ys[] = {e.circle ? e.y1 - e.r : e.y1, e.circle ? e.y1 + e.r : e.y2};
        for (double x : xs) b.x1 = std::min(b.x1, x), b.x2 = std::max(b.x2, x);
        for (double y : ys) b.y1 = std::min(b.y1, y), b.y2 = std::max(b.y2, y);
    }
    // Without this an empty list would return the reversed start values.
    if (elements.empty()) b = GussetBox{};
    return b;
}

}  // namespace gusset
