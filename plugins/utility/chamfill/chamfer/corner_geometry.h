// The geometry of the new chamfer, apart from any host: orienting the two
// lines, distances along them from their corner, the notch and offset
// constructions, the round corner's centre, tangent points and arc angles,
// and the whole plan of one corner that both the click and the live
// preview build.  All values are doubles in stored coordinates.
#pragma once

namespace chamfill {

struct CornerPt {
    double x = 0;
    double y = 0;
};

// True when both coordinates lie within the 32-bit range (NaN fails).
bool corner_in_range(CornerPt p);
bool corner_value_in_range(double v);

// The foot of p on the infinite line through a and b (a for a line shorter
// than 0.001 units), as the host's projection computes it.
CornerPt corner_project(CornerPt p, CornerPt a, CornerPt b);
// The crossing of the infinite lines a1-a2 and b1-b2; NaN coordinates when
// they are parallel or one of them has no length.
CornerPt corner_cross(CornerPt a1, CornerPt a2, CornerPt b1, CornerPt b2);

// True when a line whose first point is `first` and whose click foot is
// `foot` must swap its points so that the first point lies on the corner's
// side of the foot (a product of exactly 0 does not swap).
bool corner_needs_swap(CornerPt first, CornerPt foot, CornerPt corner);
// |f - c|, negative when f lies on the other side of c than the far end.
double corner_signed_distance(CornerPt f, CornerPt c, CornerPt far_end);
// The unit vector from c toward the far end; zero when they coincide.
CornerPt corner_unit(CornerPt c, CornerPt far_end);

// P1: the first line crossed by the line through p along the second line;
// P2: the second line crossed by the line through p along the first.
void corner_parallel_points(CornerPt a1, CornerPt a2, CornerPt b1, CornerPt b2, CornerPt p, CornerPt& p1,
                            CornerPt& p2);
// The distance from c along line a to where line b, shifted square to
// itself by `offset` stored units, crosses it (never negative; 0 for a
// line b without length, NaN when they do not cross).
double corner_offset_setback(CornerPt a1, CornerPt a2, CornerPt b1, CornerPt b2, double offset, CornerPt c);

// Angle in radians of p about o as the drawing measures it (y grows
// downward on the screen, so the stored y counts upward).
double corner_angle(CornerPt o, CornerPt p);
// An angle in radians as degrees within 0 to 360.
double corner_degrees(double radians);
// The arc from e1 to e2 (radians) turned so that its sweep covers e3:
// swaps e1 and e2 when going from e1 the end e2 comes before e3.
void corner_arc_order(double& e1, double& e2, double e3);

// Centre of the round corner for a picked position: the normal to the
// first line at a crossed with the bisector of the corner.
CornerPt corner_centre_at_position(CornerPt c, CornerPt l1a, CornerPt l1b, CornerPt a, CornerPt b, CornerPt d1);
// Centre of the round corner for a radius: both lines shifted by r toward
// each other's kept parts, crossed.
CornerPt corner_centre_for_radius(CornerPt l1a, CornerPt l1b, CornerPt l2a, CornerPt l2b, CornerPt b,
                                  CornerPt d1, double r);

// One corner to build: the two lines with their first points toward the
// corner, the corner, the setbacks and, for a round corner, how it is
// given.
struct CornerInput {
    int type = 0;  // 0 straight, 1 round, 2 notched
    CornerPt l1a, l1b, l2a, l2b;
    CornerPt c;
    double setback1 = 0, setback2 = 0;
    bool round_by_position = true;  // round: setbacks from a click (else a radius)
    double radius = 0;              // round by radius: stored units, signed
};

// What the corner becomes.  For every type the lines' new first points
// are t1 and t2; a straight corner adds the segment seg[0], a notch the
// cuts seg[0] (from its inner corner to t2, on the second line) and seg[1]
// (from its inner corner to t1), a round corner the arc.
struct CornerPlan {
    bool ok = false;  // every point lies within the 32-bit range
    int type = 0;
    CornerPt t1, t2;
    CornerPt seg_from[2], seg_to[2];
    int segments = 0;
    CornerPt centre;
    double radius = 0;
    double start_degrees = 0, end_degrees = 0;
};
CornerPlan corner_plan(const CornerInput& in);

}  // namespace chamfill
