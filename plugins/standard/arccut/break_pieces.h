// The arithmetic of the new break: where lines and arcs split at two base
// lines, at a circle or at their nearest crossings around a cut line, and
// which of the pieces form the inner part.  Points are stored coordinates;
// angles are degrees as the arcs store them.
#pragma once

#include <vector>

#include "plugins/standard/arccut/cut_geometry.h"

namespace arccut {

struct LinePiece {
    Point from, to;
    bool inner = false;
};
struct ArcSpan {
    double start = 0, end = 0;
    bool inner = false;
};

// right_left with a tolerance: 0 when the point lies within `tolerance`
// of the line from-to.
int right_left_within(Point p, Point from, Point to, double tolerance);
// The crossing of segments a-b and c-d: 0 none, 1 crossing (in x),
// 2 collinear.
int segment_cross(Point a, Point b, Point c, Point d, double tolerance, Point& x);
// The segment a-b lengthened by e at both ends; false for a = b.
bool extend_segment(Point& a, Point& b, double e);

// A base line given as a segment, with the side of the reference point.
struct SideLine {
    Point a, b;
    int side = 0;
};

// The pieces of the line A-B cut by the two base lines; empty when it stays
// as it is (no crossing farther than 2 units from its ends, or a base line
// along it).  A piece is inner when its midpoint lies on the reference
// side of both base lines or on the other side of both.
std::vector<LinePiece> line_pieces_by_two_lines(Point a, Point b, const SideLine& l1, const SideLine& l2);
// The same for the arc (a full circle: 0..360); empty when unchanged.
// Crossings closer than 3 units along the arc are thinned, the last pair
// included; a full circle's first and last pieces join across 0 when they
// share a flag.
std::vector<ArcSpan> arc_pieces_by_two_lines(Point c, double r, double a1, double a2, const SideLine& l1,
                                             const SideLine& l2);

// The pieces of the line or arc cut by the circle (inner: inside it);
// empty when it stays as it is.  An arc on the circle itself stays.
std::vector<LinePiece> line_pieces_by_circle(Point a, Point b, Point centre, double radius);
std::vector<ArcSpan> arc_pieces_by_circle(Point c, double r, double a1, double a2, Point centre, double radius);

// Crossing angles (degrees) of the circle (c, r) with the segment a-b and
// with the arc (c2, r2, s2..e2); the points of the segment with the circle.
std::vector<double> circle_segment_angles(Point c, double r, Point a, Point b, double tolerance);
std::vector<double> circle_arc_angles(Point c, double r, Point c2, double r2, double s2, double e2);
// True when the angle lies on the arc s..e (a full circle: s = e or 0..360).
bool angle_on_arc(double angle, double s, double e, double slack = 1e-9);

// The automatic break of a line: its crossing with the cut line K, and the
// crossings with the other primitives (each point given) nearest that
// crossing on either side of K; empty when the line stays.
std::vector<LinePiece> line_pieces_around(Point a, Point b, Point k1, Point k2, const std::vector<Point>& crossings);
// The same for an arc, from the crossing angle c of K and the crossing
// angles of the other primitives.
std::vector<ArcSpan> arc_pieces_around(double r, double a1, double a2, double c, const std::vector<double>& crossings);

}  // namespace arccut
