// NOBASHI's shared state and its gathering of the elements that follow a
// segment moved in parallel: lines whose end touches it stretch, circles,
// arcs and texts on it move, and dimension texts linked to a stretched line
// keep to its middle.
#pragma once

#include <cstdint>

#include "plugins/sheets/durira/durira_geometry.h"

namespace durira {

struct NobashiRun {
    // Settings (section "NOBASHI").
    int32_t by_layer = 0, by_group = 0, by_colour = 0, by_style = 0;
    int32_t keep = 0;     // nokosu_sw: the picked segment stays, a copy moves
    int32_t base_sw = 0;  // 0 target point, 1 base point and target, 2 distance
    double kyori = 100;   // mm for base_sw 2
    // The picked segment and the move's offset.
    Vec a, b;
    Vec offset;           // the base point's perpendicular part, added to every move
    Vec last_direction;   // the unit direction of the last base point
    bool follow = true;   // 1 - nokosu_sw: the picked segment itself moves
    bool band = false;    // the USSR band is wanted (the target prompt)
};
NobashiRun& nobashi();

// Element i passes every switched-on filter against the reference copy at
// the work index.
bool nobashi_filter(int i);
// Copies element i to the first free place at or after dest (the end
// marker written there first) and deletes it when `remove`; the slot after
// the copy, or -1 when there was no room.
int nobashi_copy_out(int i, int dest, bool remove);
// The gathered block between block_first and block_last for the segment
// and its link key; the number of slots in it (0 none).
int nobashi_gather(Vec a, Vec b, int key);
// The confirmed move by d: followers, their linked dimension texts, and
// the moved segment appended behind the block.
void nobashi_move(Vec d);
// The band copy behind the block for the world point (x, y).
void nobashi_band(double x, double y, int first, int last);
// The move vector for a target point: its perpendicular part to the
// reference copy's line plus the base point's offset.
Vec nobashi_vector(Vec target);

}  // namespace durira
