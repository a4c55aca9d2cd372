// The outlines of the rolled-steel sections STEELFIG draws (H section,
// angle, channel, round pipe, rectangular hollow section) as a table of
// reference coordinates and rows of lines and arcs, the centre cross, and
// the shift that puts the chosen reference point of the bounding box on
// the clicked point.  Plain records and arithmetic only: no host calls.
#pragma once

#include <cstdint>

namespace steelfig {

// Section kinds (the setting fig_code).
enum SectionKind : int { kHSection = 300, kAngle = 301, kChannel = 302, kRoundPipe = 303, kHollow = 304 };

// The parameters of one run: dimensions in millimetres, the reference
// point, mirroring, rotation, offsets, output attributes, centre cross.
struct SectionSettings {
    double a = 300, b = 150, t1 = 6.5, t2 = 9, r1 = 13, r2 = 6;
    // Column = origin & 3 (0 left, 1 centre, 2 right), row = (origin >> 2) & 3
    // (0 bottom, 1 middle, 2 top).
    int32_t origin = 5;
    int32_t layer_on = 1, layer = 100;
    int32_t colour_on = 1, colour = 6;
    int32_t angle_on = 0;
    double angle = 45;
    int32_t offset_x_on = 0;
    double offset_x = 0;
    int32_t offset_y_on = 0;
    double offset_y = 0;
    int32_t cross_on = 0;
    double cross_size = 100;
    int32_t cross_layer_on = 1, cross_layer = 198;
    int32_t cross_colour_on = 1, cross_colour = 2;
    int32_t cross_style = 1;
    int32_t mirror_lr = 0, mirror_ud = 0;
};

constexpr int kOutlineRoom = 256;
// Reference indexes of the centre cross, already in drawing units.
constexpr int kCrossFirst = 50;

enum OutlineRowKind : int { kOutlineLine = 2, kOutlineArc = 3 };

struct OutlineRow {
    int kind = kOutlineLine;
    // Line: (gx[i1], gy[j1]) to (gx[i2], gy[j2]).  Arc: centre (gx[i1],
    // gy[j1]), radius |gx[i2] - gx[j2]|.
    int i1 = 0, j1 = 0, i2 = 0, j2 = 0;
    double angle_from = 0, angle_to = 0;  // degrees, counter-clockwise as seen
    int layer = 0, colour = 0, style = 1;
};

struct OutlineTable {
    double gx[kOutlineRoom] = {};
    double gy[kOutlineRoom] = {};
    OutlineRow rows[kOutlineRoom];
    int count = 0;
};

// The drawing's active layer and colour, taken where the settings' own
// are off.
struct ActiveAttributes {
    int layer = 0, colour = 1;
};

// Fills the table for the kind from the settings (a round pipe first takes
// a := b), appends the centre cross when it is on, and converts the
// coordinates into drawing units: x / unit_factor, y / -unit_factor.  A
// kind outside 300..304 gives no outline rows.
void build_outline(int kind, SectionSettings& s, ActiveAttributes active, double unit_factor, OutlineTable& t);

// The shift of the reference point in the section frame (millimetres, y
// up): the clicked point lands on the chosen edge or middle of the
// bounding box, moved by the offsets that are on.
struct Shift {
    double x = 0, y = 0;
};
Shift reference_shift(const SectionSettings& s);

// The two ends of a row in drawing units (line ends, or an arc's centre
// and its radius in `radius`).
struct RowPoints {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, radius = 0;
};
RowPoints row_points(const OutlineTable& t, const OutlineRow& r);

// True when every coordinate and radius of the table's rows is finite.
bool outline_finite(const OutlineTable& t);

}  // namespace steelfig
