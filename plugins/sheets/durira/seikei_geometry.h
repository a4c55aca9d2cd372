// The pure geometry of SEIKEI's squaring: the direction class of a side
// against the main line and the turn that brings a side onto its class's
// direction about its midpoint.  Angles in degrees, of the stored
// coordinates' own (atan2) sense.
#pragma once

#include "plugins/sheets/durira/durira_geometry.h"

namespace durira {

enum SeikeiClass : int { kSeikeiParallel = 0, kSeikeiPerpendicular = 1, kSeikeiOblique = 2 };

// The direction angle of the line from a to b in [0, 360).
double seikei_angle(Vec a, Vec b);
// The acute angle, in [0, 90], between two directions.
double seikei_acute(double angle, double main_angle);
// The class of a direction against the main line's with the limit:
// parallel below the limit, oblique below 90 - limit, else perpendicular.
SeikeiClass seikei_class(double angle, double main_angle, double limit);
// The turn, in (-90, 90], from a line's own angle to its target angle.
double seikei_turn(double target, double own);
// A side turned onto its class's direction (parallel: the main angle,
// perpendicular: the main angle + 90, oblique: its own) about the
// midpoint of its ends: the midpoint and the turned end.
struct SeikeiTurned {
    Vec middle;
    Vec end;
};
SeikeiTurned seikei_turned_side(Vec start, Vec end, SeikeiClass c, double main_angle);

}  // namespace durira
