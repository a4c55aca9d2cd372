// The rectangle that DURIRA and WAKU fill: a first corner, then the last
// corner (sides parallel to the axes) or a second point and the last
// corner (any direction), with the layout rebuilt as the cursor moves and
// written at the drawing's end on the last click.
#pragma once

#include "plugins/sheets/durira/durira_geometry.h"

namespace durira {

struct RoomInput {
    Vec p1;     // the first corner
    Vec p2;     // the second point (three-point form)
    Vec a;      // the end of the base side, level with B
    Vec b;      // the moving last corner
    int form = 0;        // 0 two points, 1 three points
    int first = -1;      // the slot the layout starts at
    double angle = 0;    // degrees, the turn about P1 the layout was built for
    bool band = false;   // the last corner is being asked
};
RoomInput& room();

// The rectangle as a layout builds it: the side of B against P1 -> A
// (+1 or -1 for local y), the turn about P1 (degrees, as xtov_grota counts
// it), the foot of B on P1 -> A and both side lengths in millimetres.
struct RoomSides {
    int side = 1;
    double angle = 0;
    Vec foot;
    double along_mm = 0;
    double across_mm = 0;
};
RoomSides room_sides();

// The lines of one room or frame, written one after another at the first
// free slot at or after the previous one (the first at or after `next`) in
// the drawing's active attributes and one group; local points are turned
// into drawing points by adding the origin, local y multiplied by `flip`.
struct RoomLines {
    int next = 0;
    int group = 0;
    Vec origin;
    double flip = 1;
    void line(double x1, double y1, double x2, double y2);
};

// Millimetres per stored unit of the current drawing (1 when unset).
double room_unit_factor();

// Builds the elements of the layout from the slot on (end marker first).
using RoomLayout = void (*)(int first);

// The panel of DURIRA and WAKU: as wide as the form's option labels need,
// its title a plain label, and the row of the two forms bound to `form`.
constexpr int kRoomPanelColumns = 30;
constexpr int kRoomPanelLabel = 98;
void add_room_form_options(int* form);

// The point input for one rectangle after another until the right button
// at the first corner.
void place_rooms(RoomLayout layout);
// The USSR branch: the layout for the cursor past the end marker, drawn in
// exclusive-or turned about P1.
void room_rubber_band(RoomLayout layout);

}  // namespace durira
