// The arithmetic of the cut, break, unify and join commands, apart from the
// host: where a segment splits between two points, how an arc's angles
// move when it is cut, broken or joined, and where an extend-cut leaves a
// line.  Points are stored coordinates (y grows downward); angles are
// degrees, counter-clockwise as seen, an arc running from its start angle
// to its end angle the way angles increase.
#pragma once

#include <vector>

#include "plugins/standard/common/state_fields.h"

namespace arccut {

using stdcmd::Point;

// Sign (1, -1 or 0) of the cross product (to - from) x (p - from); -1 for
// a degenerate line (from equal to to).
int right_left(Point p, Point from, Point to);

// The split of the segment A-B by the break points P and Q: the piece kept
// from A (to keep_first_end), the piece kept from B (from keep_second_start)
// and the stretch removed.  Only the order along the segment is tested, so
// callers project P and Q onto the segment first.
struct SegmentSplit {
    bool keep_first = false;
    Point keep_first_end;
    bool keep_second = false;
    Point keep_second_start;
    bool removed = false;
    Point removed_from, removed_to;
    // True when any of the three is there.
    bool any() const { return keep_first || keep_second || removed; }
};
SegmentSplit split_segment_by_points(Point a, Point b, Point p, Point q);

// An angle brought into [0, 360] (adding or subtracting 360 while outside),
// then 360 less once more when it lies above 360 - w (w 0: [0, 360];
// w 180: (-180, 180]).
double normalize_angle(double a, double w = 0);
// (a - from) taken once into [0, 360) by adding 360 when negative.
double ahead_of(double a, double from);

// The line of an extend-cut to the point P (on the line through A-B) in
// the direction of D: the new start and end.  False when D lies on P or the
// result is shorter than 4 units.
bool extend_cut_line(Point a, Point b, Point p, Point d, Point& start, Point& end);

// An arc (angles in millionths of a degree) cut at c towards d (degrees):
// the new stored angles; false when the sweep would vanish.
bool extend_cut_arc(int32_t start, int32_t end, double c, double d, int32_t& new_start, int32_t& new_end);

// The arcs left when the stretch between the break angles s1 and s2 is
// taken out of the arc from a1 to a2 (a full circle: a1 0, a2 360).  Break
// angles outside a partial arc are first moved onto its nearer end.  An
// empty piece is not listed; `refused` counts the pieces dropped as too
// short.
struct ArcPiece {
    double start = 0, end = 0;
};
std::vector<ArcPiece> break_arc(double a1, double a2, double s1, double s2, int* refused = nullptr);

// C26: of the two lines, the ends that remain when the nearest ends are
// joined (first of line 1, second of line 2).
void nearest_ends_merge(Point a1, Point a2, Point b1, Point b2, Point& from, Point& to);
// The end of a line nearer the pick: the end point when it is not farther
// than the start point (0 start, 1 end).
int picked_end(Point a1, Point a2, Point pick);

// C32: the line's end on the side away from the pick moves to X; true when
// the end point (x2, y2) moves.
bool join_moves_line_end(Point start, Point pick, Point x);
// C32: an arc from s to e (degrees; a full circle when s = e or 0..360)
// with the join point at angle v and the pick at angle pick: the new angles
// (normalised into [0, 360]).
void join_arc_angles(double s, double e, double v, double pick, double& new_start, double& new_end);

// 1 when the cross product (c2 - c1) x (p - c1) is positive, 2 when it is
// negative, 0 when it is exactly 0.
int side_of_line(Point p, Point c1, Point c2);
// The extend-cut of the line A-B to the cutting line through C1-C2 with the
// direction point D: the crossing I and the kept end K (the line becomes
// I-K) and the cut-off end M; `cut` tells a cut (the line crossed the
// cutting line) from an extension.  False when an end lies on the cutting
// line or the lines are parallel.
struct ExtendCut {
    Point crossing, kept, other;
    bool cut = false;
};
bool extend_cut_to_line(Point a, Point b, Point d, Point c1, Point c2, ExtendCut& out);

// The crossing of the infinite lines a1-a2 and b1-b2: false when parallel
// (the cross product of the directions below 1 in size, as the host has it).
bool infinite_lines_cross(Point a1, Point a2, Point b1, Point b2, Point& crossing);

}  // namespace arccut
