// The steps of BOWLINE on their own: the angles at which an arc is cut
// into chords, by a step angle, a number of parts or a chord length.
// Pure, for the command and its tests.
#pragma once

#include <vector>

namespace bowl {

enum class ChordStep { Angle = 0, Parts = 1, Length = 2 };

// The cut angles (radians) of the arc of radius r from a0 to a1 (a1 is
// raised by a whole turn when it is not above a0): a0, then a step at a
// time up to a1, the last step shorter where it does not fit.  `value` is
// the step angle in degrees, the number of parts, or the chord length in
// drawing units; a step that comes out as nothing or less takes a twelfth
// of the arc.
std::vector<double> chord_angles(double a0, double a1, double r, ChordStep mode, double value);

}  // namespace bowl
