// The cosine spacing of JIBAN without a host: where the n - 1 shading lines
// of a full or a half cylinder lie between 0 (the reference) and 1 (the end
// line), and the radii of the concentric arcs inside an arc of radius 1.
#pragma once

#include <vector>

namespace textdraft {

enum CylinderKind : int { kFullCylinder = 0, kHalfCylinder = 1 };

// Fractions t_i, i = 1 .. n - 1 (none when n < 2).
std::vector<double> cylinder_fractions(int kind, int n, double pi);
// Radii r cos(i pi / 2n), i = 1 .. n - 1, as fractions of r.
std::vector<double> cylinder_arc_radii(int n, double pi);

}  // namespace textdraft
