/*
 * Derives bolt pitch, gauges and row kind from the bolt diameter and beam width, and lays out the
 * flange bolts along the beam. splice_auto_calculate stores the derived values in the record.
 * flange_bolts_of reads only the record, so pitches or gauges changed there since are what it
 * uses.
 */
#include "plugins/detail/beamjoint/splice_rules.h"

#include <cmath>

namespace beamjoint {

namespace {

struct SpliceGaugeBand {
    double w_from, w_to, g1_from, g1_to, g2_from, g2_to;
};

// Bands of the width, the gauges interpolated linearly within each.
const SpliceGaugeBand kSpliceGaugeBands[] = {
    {0, 100, 0, 60, 0, 0},       {100, 125, 60, 75, 0, 0},    {125, 150, 75, 90, 0, 0},
    {150, 175, 90, 105, 0, 0},   {175, 200, 105, 120, 0, 0},  {200, 250, 120, 150, 0, 0},
    {250, 300, 150, 150, 40, 40}, {300, 350, 140, 140, 40, 70}, {350, 400, 140, 140, 70, 90},
};

double splice_interpolate(double from, double to, double w_from, double w_to, double w)
{
    return from + (to - from) / (w_to - w_from) * (w - w_from);
}

}  // namespace

double standard_pitch(int32_t& d)
{
    if (d <= 16) return 60;
    if (d <= 20) return 70;
    if (d <= 22) return 80;
    if (d <= 24) return 90;
    // The diameter is changed through the reference, so the caller's own value moves too: 27
    // becomes 20 with pitch 70.
    d = 20;
    return 70;
}

Gauges gauges_of_width(double w)
{
    // The bands must stay in ascending order, since the first whose upper limit reaches w wins. A
    // limit belongs to the lower band: 250 gives g1 150 and g2 0, while 300 gives 150 and 40.
    for (const SpliceGaugeBand& b : kSpliceGaugeBands) {
        if (w <= b.w_to)
            return {splice_interpolate(b.g1_from, b.g1_to, b.w_from, b.w_to, w),
                    splice_interpolate(b.g2_from, b.g2_to, b.w_from, b.w_to, w)};
    }
    return {140, 90};
}

int row_kind_of_width(double w)
{
    if (w < 275) return kOneRow;
    if (w < 325) return kStaggered;
    return kTwoRows;
}

void splice_auto_calculate(SpliceRecord& r)
{
    const double pitch = standard_pitch(r.bolt_diameter);
    r.web_end_distance = r.web_edge_distance = r.flange_end_distance = 40;
    r.web_pitch_along = r.web_pitch_across = r.flange_pitch = pitch;
    const Gauges g = gauges_of_width(r.width);
    r.gauge_g1 = g.g1;
    r.gauge_g2 = g.g2;
    r.flange_row_kind = row_kind_of_width(r.width);
}

FlangeBolts flange_bolts_of(const SpliceRecord& r, double gap)
{
    FlangeBolts f;
    f.pitch = r.flange_pitch;
    f.count = r.flange_bolts / 2;
    // Staggered bolts lie g2 apart across the beam, so the step along it is the other leg of a
    // right triangle: pitch 70 and g2 40 give 57. fabs keeps the root real when g2 exceeds the
    // pitch.
    if (r.flange_row_kind == kStaggered) {
        // round half away from zero, as the host rounds
        f.pitch = std::round(std::sqrt(std::fabs(r.flange_pitch * r.flange_pitch - r.gauge_g2 * r.gauge_g2)));
    } else if (r.flange_row_kind == kTwoRows) {
        f.count = r.flange_bolts / 4;
    }
    const double a = gap / 2;
    // With gap 10, end distances 40 and three positions at pitch 70: 5 + 40 + 140 + 40 = 225.
    f.plate_half_length = a + r.flange_end_distance + (f.count - 1) * f.pitch + r.flange_end_distance;
    return f;
}

}  // namespace beamjoint
