// The geometry of a slab reinforcement detail, apart from the host: the row
// of section bars along the placement line, the bar leader with its circles,
// slanted lines, level lines and texts, and the anchorage hook at a bar end.
// Points are stored drawing coordinates (y grows down the sheet); angles
// are degrees counter-clockwise as seen on the sheet.
#pragma once

#include <string>
#include <vector>

namespace surabu {

struct SlabPoint {
    double x = 0;
    double y = 0;
};

constexpr int kMostBars = 1024;

// ---- the row of section bars ----
struct BarRow {
    int intervals = 0;     // k: pitches in the clear length, rounded up
    int count = 0;         // bars placed: k + 1, at most kMostBars (0 or 1 for no clear length)
    double remainder = 0;  // r: what the first and the last spacing add to the pitch (zero or negative)
};

// The layout of a row over a placement line of `length` drawing units
// with the clearance `clearance` at both ends and the pitch `pitch_mm`
// (real mm, unit factor `unit_factor`).  False for a pitch that is not
// positive (no bars).
bool bar_row_layout(double length, double clearance, double pitch_mm, double unit_factor, BarRow& row);

// The bar positions of the row: from start + clearance along the unit
// direction u, moved by the section offset, one pitch apart, the first and
// the last spacing a pitch plus the remainder.
std::vector<SlabPoint> bar_positions(SlabPoint start, SlabPoint u, double clearance, double pitch_mm,
                                     double unit_factor, const BarRow& row, SlabPoint offset);

// The placed bar the leader's anchor snaps to for a cursor: the nearest
// (the first of equals), kept off the first and the last bar; -1 when no
// bar was placed.
int snapped_bar(const std::vector<SlabPoint>& bars, SlabPoint cursor);

// ---- shapes the leader and the hook are made of ----
enum ShapeRole { kCircleRole, kLeaderRole, kTextRole, kRunningRole };

struct SlabShape {
    enum Kind { kLine, kArc, kText } kind = kLine;
    ShapeRole role = kLeaderRole;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // line ends; a text's insertion point in x1, y1
    double cx = 0, cy = 0, r = 0, from = 0, to = 360;  // arcs
    std::string text;                                  // CP932
    double height = 0;                                 // text height and width
    int origin = 0;                                    // the text's reference code
};

// ---- the bar leader ----
struct LeaderInput {
    SlabPoint anchor;
    double bar_angle = 0;  // degrees as stored in the settings
    int quadrant = 0;      // 0 up right, 1 up left, 2 down left, 3 down right
    double leader_height = 0;  // paper mm
    double text_height = 0;    // paper mm
    double symbol_ratio = 1;
    double sigma = 1;  // paper mm to drawing units
    double unit_factor = 1;
    double section_pitch = 0, running_pitch = 0;  // real mm
    std::string section_name, running_name;
    bool double_leader = false;
    SlabPoint section_offset;
};

// "%s@%d": the name and the pitch rounded half away from zero.
std::string pitch_text(const std::string& name, double pitch);

// The slanted angle of a quadrant (degrees).
double quadrant_angle(int quadrant);

// True for a bar line steep enough that the running bar's text stands on
// its own level line beside the first: 60..120 or 240..300 degrees.
bool steep_bar_line(double bar_angle);

// The leader's shapes in the order they are written.
std::vector<SlabShape> leader_shapes(const LeaderInput& in);

// ---- the anchorage hook ----
struct HookInput {
    SlabPoint end;    // E: the bar end the hook is made at
    SlabPoint other;  // O: the other end
    SlabPoint face;   // d: unit direction of the face, toward the side of E + d that is +1
    SlabPoint position;  // P: where the user clicked
    double anchor_offset = 0;  // paper mm
    double anchor_length = 0;  // bar diameters (> 0), real mm (< 0) or 0 for 500 mm
    double bend_radius = 0;    // paper mm
    std::string running_name;
    double sigma = 1;
    double unit_factor = 1;
};

// The side of P against the directed line a to b as the host reports it:
// 1 or -1, 0 on the line (or at a).
int side_of(SlabPoint p, SlabPoint a, SlabPoint b);

// The crossing of the lines a1-a2 and b1-b2; false when they are parallel.
bool cross_point(SlabPoint a1, SlabPoint a2, SlabPoint b1, SlabPoint b2, SlabPoint& at);

// The anchorage length in drawing units.
double anchorage_length(double anchor_length, const std::string& running_name, double unit_factor);

struct Hook {
    SlabPoint bend_centre, t1, t2, leg_end, crossing;
    double radius = 0, from = 0, to = 0;
    std::vector<SlabShape> shapes;  // the arc, the line from E to T1, the line from F to T2
};

// The hook for the position; false when the position lies on the bar line
// or the face runs parallel to the bar.
bool build_hook(const HookInput& in, Hook& hook);

}  // namespace surabu
