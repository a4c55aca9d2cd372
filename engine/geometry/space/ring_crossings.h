// Whether the edges of a polygon's rings meet one another anywhere but at
// the vertex two neighbouring edges share: the check that tells the
// triangulation's face walks whether the rings' faces can be followed.
#pragma once

#include <vector>

#include "engine/geometry/space/diagonal_search.h"

namespace triangulation {

// The sign (-1, 0, 1) of the turn a -> b -> c, exactly.
int ExactTurn(double ax, double ay, double bx, double by, double cx, double cy);

// Whether the closed segments a-b and c-d share a point, exactly.
bool SegmentsMeetExactly(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);

// Whether the edges from a to b and from c to d meet.  A pair with an end
// in common does not.  A pair whose directions are within rounding of
// parallel is settled exactly (SegmentsMeetExactly); any other pair meets
// when the crossing of the two lines, as IntersectLines2D works it out,
// lies on both, and that rounded crossing lies within about 1e-9 of the
// vertices' spread of where the lines truly cross.  So every pair that
// meets has boxes that, grown by 1e-8 of the spread, overlap, and a search
// that tries all such pairs gets an answer that does not depend on which
// other pairs it looks at.
bool RingEdgePairMeets(const std::vector<Vertex>& v, int a, int b, int c, int d);

}  // namespace triangulation
