// The measuring command (J114) and the measuring service of slot 372: a
// panel chooses what to measure; each measurement runs its own loop of
// inputs and leaves its readout in the prompt line.  With the set's
// make_moji 1 a measurement stops after one result, whose short text the
// service writes into the drawing as a text and measures again.
#pragma once

#include <string>

#include "main/host/table/text_param_set.h"

// J114.
void cmd_measure();

// Slot 372: the panel and the chosen measurements with the caller's set,
// until the panel is left by anything but a left click; returns 1.  With
// write_offer 0 the panel offers no writing and make_moji is forced to 0.
int measure_with_param_set(TextParamSet* set, int write_offer);

namespace measure {

// The set's measuring kind and sub-mode from the panel's kind number k
// (10 x kind + sub-mode).
void decode_kind(TextParamSet* set, int k);
int encode_kind(const TextParamSet* set);

// Unit words of a length and an area ("" for a unit outside 0..3).
std::string length_unit(int unit);
std::string area_unit(int unit);

// A value formatted as a dimension number with the set's format
// (maru_type 0), in the given unit (0 for degrees).
std::string format_value(TextParamSet* set, double value, int unit, int area);

// The readout of kind 1 (lengths), 2 (areas) or 3 (angles) from the set's
// last_length, sum_length, sum_area, area_close and last_angle: the short
// text with make_moji 1, else the prompt-line text.  Into prompt_text.
void format_result(TextParamSet* set, int kind);

// Folds an angle in degrees into 0..180.
double fold_angle(double degrees);
// The direction of a vector in degrees, 0 to below 360, through the
// host's direction service.
double direction_degrees(double dx, double dy);

// The measurements.
void measure_coordinates(TextParamSet* set);
void measure_two_points(TextParamSet* set);
void measure_picked_lengths(TextParamSet* set);
void measure_radius_or_arc(TextParamSet* set, int arc_length);
void measure_selection_length(TextParamSet* set, int selection_type);
void measure_points_in_a_row(TextParamSet* set);
void measure_closed_figures(TextParamSet* set, int selection_type);
void measure_three_point_angle(TextParamSet* set);
void measure_line_direction(TextParamSet* set);
void measure_crossing_angle(TextParamSet* set);
void measure_line_line_angle(TextParamSet* set);

}  // namespace measure
