// The ten circle and arc commands of arccut and their rubber bands, and
// what they share: the centre shift of a placed circle, the construction
// chosen on the panels of the three-point commands, and the writer of a
// curve as an exact arc or as a chain of line segments.
#pragma once

#include "plugins/standard/arccut/circle_settings.h"
#include "plugins/standard/common/state_fields.h"

namespace arccut {

// ---- commands ----
void command_c13();  // circle by centre and a point on it
void command_c84();  // circles of a given radius placed with clicks
void command_c14();  // circle through three points (or fixed radius, diameter)
void command_c15();  // arc through three points (or fixed radius, diameter)
void command_c12();  // arc by centre, start and end
void command_c131();
void command_c128();
void command_c129();
void command_c130();
void command_c127();

// ---- rubber bands ----
void rubber_c13();
void rubber_c14();
void rubber_c15();
void rubber_c12();
void rubber_c128();
void rubber_c129();
void rubber_c130();
void rubber_c127();

// ---- shared ----
// The shift (stored units) that puts the chosen point of the circle's
// bounding square on the click (origin codes 0-2, 4-6, 8-10; other codes
// no shift), added to (dx, dy) with dy counting up.
void origin_shift(int origin, double r, double& dx, double& dy);

// The construction of a family of three-point commands (circles: C14,
// C129; arcs: C15, C130), as its panel last closed.
struct Construction {
    int mode = 0;        // 0 three points, 1 fixed radius, 2 diameter
    double radius = 0;   // millimetres
};
Construction& construction(bool arc);

// The segment rule of the running segment command.
struct SegmentRule {
    int type = 0;
    double angle = 0;
    double length = 0;
    int number = 0;
    double ratio = 0;     // 0: none
    double rotation = 0;  // 0: none
};
SegmentRule& segment_rule();
// Takes the rule from the panel's record (ratio and rotation 0 while their
// switches are off); false when the rule cannot make a chain (a side
// length or count not above 0, or a rule other than 0-2), so the command
// shows its panel again.
bool take_segment_rule(const CircleSettings& s);

// Writes a curve at `index`: the exact arc, or with `segments` the chain of
// the running command's segment rule.
void write_curve(bool segments, bool suppress, int index, stdcmd::Point centre, double radius, double start,
                 double end);

// write_polygon_arc: the chain of lines approximating the arc (or ellipse
// with the ratio, turned by the rotation) from `start` to `end` degrees,
// from `index` on, ended by an end marker; false when nothing was written
// (radius below one unit, no step).
bool write_polygon_arc(bool suppress, int index, const SegmentRule& rule, double cx, double cy, double radius,
                       double start, double end);

}  // namespace arccut
