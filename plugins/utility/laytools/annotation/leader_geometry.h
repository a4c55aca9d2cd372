// The geometry of a leader line, pure: the knee and the far end, the
// mark at one end (arrow tip and barbs, circle or rings), the lines and
// circles written, and where its text goes with which alignment.  All
// lengths are drawing units, angles degrees.
#pragma once

#include <vector>

namespace laytools {

struct LeaderPoint {
    double x = 0, y = 0;
};

enum LeaderMarkKind : int { kLeaderNoMark = 0, kLeaderArrow = 1, kLeaderHalfArrow = 2, kLeaderCircle = 3, kLeaderRings = 4 };

struct LeaderParams {
    double angle = 30;      // slope of the first segment, 0..90
    int cut_style = 0;      // 0 on the horizontal through E, 1 on the vertical
    int second_segment = 0; // 1 draw K-F
    int measured = 0;       // 1 F lies `length` from K; 0 F = E
    double length = 0;      // the second segment's length (text width or set length)
    int mark = 0;           // LeaderMarkKind
    int mark_at_far_end = 0;// 0 at S, 1 at the far end
    double opening = 15;    // half opening of the arrows
    double arrow_length = 0;
    double radius = 0;      // circle, outer ring
    double ring_gap = 0;    // between rings
    int rings = 2;          // 2..99
};

struct LeaderMark {
    bool made = false;
    LeaderPoint tip, toward, base, barb1, barb2;
    double size = 0;  // arrow length or radius
};

struct LeaderLine {
    LeaderPoint a, b;
};
struct LeaderCircle {
    LeaderPoint centre;
    double radius = 0;
};

struct LeaderShape {
    // False when the knee cannot be placed (slope 0 on a horizontal cut,
    // 90 on a vertical one) or a coordinate leaves the stored range.
    bool placed = false;
    LeaderPoint start, knee, far_end;
    LeaderMark mark;
    // In the order they are written.
    std::vector<LeaderLine> lines;
    std::vector<LeaderCircle> circles;
    bool circles_first = false;  // circles are written before the lines
};

// The knee and the far end for the end point E; false when not placed.
bool leader_knee(const LeaderParams& p, LeaderPoint s, LeaderPoint e, LeaderPoint& knee, LeaderPoint& far_end);
LeaderMark leader_mark(const LeaderParams& p, LeaderPoint s, LeaderPoint knee, LeaderPoint far_end);
// Which side of the line from a to b the point lies on: 1 left, -1
// right, 0 on it (as the host's side test with no tolerance answers).
int leader_side(LeaderPoint p, LeaderPoint a, LeaderPoint b);
LeaderShape leader_shape(const LeaderParams& p, LeaderPoint s, LeaderPoint e);

// The text's base point and alignment: `at_knee` the text at the knee,
// else at the end of the second segment; `up` and `sideways` the set's
// offsets (0 when not applied), `degrees` the text angle, `align` the
// set's alignment code, flipped left and right when the leader runs to
// the left.
struct LeaderTextPlace {
    LeaderPoint at;
    int align = 0;
};
LeaderTextPlace leader_text_place(const LeaderShape& shape, int second_segment, bool at_knee, double up,
                                  double sideways, double degrees, int align);

// True when every coordinate of the shape fits the stored range.
bool leader_in_range(const LeaderShape& shape);

}  // namespace laytools
