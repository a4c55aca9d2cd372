// Intersections restricted to segments and arcs.  Each member intersects
// the whole curves first (curve_intersections.h), then keeps the points
// that lie on the segment or arc (arc angles in degrees through
// AngleInArc; elliptic-arc angles are parametric angles in the ellipse's
// own frame) and moves them to the front of the out-pointers.  The result
// is the number of points kept: up to 2 for the members on circles and
// lines (x1, y1, x2, y2), up to 4 for those on ellipses (arrays xs[4],
// ys[4]).  Arguments: curve A, then curve B, each as centre, radii,
// rotation, then start and end angles.
#pragma once

// Range tests of the family.
int PointOnArc2D(double px, double py, double cx, double cy, double start, double end);
int PointOnEarc2D(double px, double py, double cx, double cy, double rx, double ry, double rotation, double start,
                  double end);
// The parameter along the segment, on the axis where it extends more,
// lies in 0 to 1.
int PointOnSegment2D(double px, double py, double x1, double y1, double x2, double y2);

int IntersectCircleSegment2D(double cx, double cy, double r, double x1, double y1, double x2, double y2,
                             double* ox1, double* oy1, double* ox2, double* oy2);
int IntersectArcWithLine2D(double cx, double cy, double r, double start, double end, double x1, double y1,
                           double x2, double y2, double* ox1, double* oy1, double* ox2, double* oy2);
int IntersectArcSegment2D(double cx, double cy, double r, double start, double end, double x1, double y1,
                          double x2, double y2, double* ox1, double* oy1, double* ox2, double* oy2);
int IntersectArcs2D(double cx1, double cy1, double r1, double s1, double e1, double cx2, double cy2, double r2,
                    double s2, double e2, double* ox1, double* oy1, double* ox2, double* oy2);
int IntersectCircleArc2D(double cx1, double cy1, double r1, double cx2, double cy2, double r2, double start,
                         double end, double* ox1, double* oy1, double* ox2, double* oy2);
int IntersectEllipseSegment2D(double cx, double cy, double rx, double ry, double rotation, double x1, double y1,
                              double x2, double y2, double* ox1, double* oy1, double* ox2, double* oy2);
int IntersectEarcWithLine2D(double cx, double cy, double rx, double ry, double rotation, double start, double end,
                            double x1, double y1, double x2, double y2, double* ox1, double* oy1, double* ox2,
                            double* oy2);
int IntersectEarcSegment2D(double cx, double cy, double rx, double ry, double rotation, double start, double end,
                           double x1, double y1, double x2, double y2, double* ox1, double* oy1, double* ox2,
                           double* oy2);
int IntersectEllipseCircle2D(double cx, double cy, double rx, double ry, double rotation, double ccx, double ccy,
                             double r, double* xs, double* ys);
int IntersectEllipseArc2D(double cx, double cy, double rx, double ry, double rotation, double acx, double acy,
                          double r, double start, double end, double* xs, double* ys);
int IntersectEllipseEarc2D(double cx1, double cy1, double rx1, double ry1, double rot1, double cx2, double cy2,
                           double rx2, double ry2, double rot2, double start, double end, double* xs, double* ys);
int IntersectEarcCircle2D(double cx, double cy, double rx, double ry, double rotation, double start, double end,
                          double ccx, double ccy, double r, double* xs, double* ys);
int IntersectEarcArc2D(double cx, double cy, double rx, double ry, double rotation, double start, double end,
                       double acx, double acy, double r, double as, double ae, double* xs, double* ys);
int IntersectEarcs2D(double cx1, double cy1, double rx1, double ry1, double rot1, double s1, double e1, double cx2,
                     double cy2, double rx2, double ry2, double rot2, double s2, double e2, double* xs, double* ys);
