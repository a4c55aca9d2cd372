/*
 * Builds the lines and arcs of a frame from a table of member sizes. frame_drawing sets the
 * opening extents, then lets the branch for the kind append pieces through a FrameWriter, with
 * frame_door_leaf shared by the kinds that swing. The writer stamps its current element on each
 * piece, so the element must be chosen before the lines it applies to. Everything is laid out from
 * x = 0 and shifted for centring in one last pass.
 */
#include "plugins/utility/textdraft/fitting/frame_geometry.h"

#include <initializer_list>

namespace textdraft {

namespace {

// Sizes A .. S of each kind; the letters past S are 0 for every kind.
constexpr double kFrameSizeTable[kFrameKinds][19] = {
    {15, 10, 25, 10, 45, 15, 40},
    {15, 10, 25, 10, 45, 15, 40, 60, 25, 15},
    {30, 15, 15, 10, 50, 50, 15, 30, 10, 70, 20, 5, 25, 35, 5, 60, 4, 28, 60},
    {15, 10, 25, 10, 45, 15, 40},
    {15, 10, 25, 10, 45, 15, 40},
};

struct FramePoint {
    double x, y;
};

// Collects the pieces of one frame, in drawing order.
class FrameWriter {
public:
    FrameWriter(std::vector<FramePiece>& out, double xr) : pieces_(out), xr_(xr) {}

    // Stays in force for all later pieces until the next call.
    void element(int e) { element_ = e; }

    // Consecutive lines through the points; `mirrored` replaces every x by
    // the far end of the frame less x, in the same point order.
    void polyline(std::initializer_list<FramePoint> points, bool mirrored = false)
    {
        // A list of n points gives n - 1 lines. Nothing closes the outline, so closed shapes
        // repeat their first point at the end.
        const FramePoint* prev = nullptr;
        for (const FramePoint& p : points) {
            if (prev != nullptr) line(fx(prev->x, mirrored), prev->y, fx(p.x, mirrored), p.y);
            prev = &p;
        }
    }
    // Both the polyline and its mirror image.
    void polyline_twice(std::initializer_list<FramePoint> points)
    {
        polyline(points, false);
        polyline(points, true);
    }
    // A closed box of w by h from (x, y).
    void box(double x, double y, double w, double h)
    {
        polyline({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, {x, y}});
    }
    void line(double x1, double y1, double x2, double y2)
    {
        FramePiece p;
        p.element = element_;
        p.x1 = x1, p.y1 = y1, p.x2 = x2, p.y2 = y2;
        pieces_.push_back(p);
    }
    void arc(double cx, double cy, double r, double a0, double a1)
    {
        FramePiece p;
        p.arc = true;
        p.element = element_;
        // Both ends hold the centre, so the final shift in frame_drawing can move x1 and x2 alike
        // for lines and arcs.
        p.x1 = p.x2 = cx, p.y1 = p.y2 = cy;
        p.r = r, p.a0 = a0, p.a1 = a1;
        pieces_.push_back(p);
    }

private:
    // With xr_ = 850, x = 25 becomes 825. xr_ must be the full outer width before centring, or the
    // second jamb lands in the wrong place.
    double fx(double x, bool mirrored) const { return mirrored ? xr_ - x : x; }

    // Held by reference, so the vector must outlive the writer.
    std::vector<FramePiece>& pieces_;
    double xr_;
    int element_ = 0;
};

// The closed leaf, its swing and the open leaf of the door kinds.
void frame_door_leaf(FrameWriter& f, int kind, double w)
{
    const double B = frame_member(kind, 'B'), C = frame_member(kind, 'C'), D = frame_member(kind, 'D'),
                 G = frame_member(kind, 'G');
    f.element(kElemLeaf);
    // The leaf leaves a gap D to the frame on each side. With D = 10, C = 25 and w = 800 it runs
    // from x = 35 to 815, which is w - 2 * D = 780 long.
    f.polyline({{C + D, -B}, {C + w - D, -B}, {C + w - D, G - B}, {C + D, G - B}, {C + D, -B}});
    f.element(kElemSwing);
    // The swing radius and the open leaf both use the closed leaf's length and start at its corner
    // (C + D, -B), so the three must change together.
    f.arc(C + D, -B, w - 2 * D, 0, 90);
    f.element(kElemOpenLeaf);
    f.polyline({{C + D, -B}, {C + D, -B - (w - 2 * D)}});
}

// Draws the window from its outer sections inwards. Parts that come in pairs use polyline_twice;
// single boxes and the lines joining them are placed by sums that must give the same symmetry
// about x = A + w / 2.
void frame_aluminium(FrameWriter& f, double w, double b)
{
    auto m = [](char letter) { return frame_member(kFrameAluminium, letter); };
    const double A = m('A'), B = m('B'), C = m('C'), D = m('D'), E = m('E'), F = m('F'), G = m('G'), H = m('H'),
                 I = m('I'), J = m('J'), K = m('K'), L = m('L'), M = m('M'), N = m('N'), O = m('O'), P = m('P'),
                 Q = m('Q'), R = m('R');
    // xm centres a box of width P on the middle of the frame: A = 30 and P = 60 give xm = w / 2,
    // with the middle at w / 2 + 30.
    const double y1 = b - F + I + Q, xm = A + w / 2 - P / 2;
    const double sx = A - E + H;  // inner edge of the sash section
    const double sy = b - F + I;

    f.element(kElemWall);
    f.polyline_twice({{A - C - D, 0}, {A - C, 0}, {A, B}, {A, b - F}, {A - E, b - F}, {A - E, b}});
    f.element(kElemAluminium);
    f.polyline_twice({{sx, sy}, {sx + N, sy}, {sx + N, sy + J}, {sx, sy + J}, {sx, sy}});
    f.polyline_twice({{sx - L, sy + J}, {sx - L + M, sy + J}, {sx - L + M, sy + J + K}, {sx - L, sy + J + K},
                      {sx - L, sy + J}});
    f.element(kElemInteriorView);
    // The length that ends the line at the mirror image of its start. With the table's sizes the
    // start is x = 30 and sill = w, so it ends at w + 30 in a frame w + 60 wide.
    const double sill = w + 2 * (L + E - H - M);
    f.line(sx - L + M, sy + J, sx - L + M + sill, sy + J);
    f.line(sx - L + M, sy + J + K, sx - L + M + sill, sy + J + K);
    f.element(kElemInteriorSection);
    f.box(sx + N + O, y1, P, R);
    f.element(kElemInteriorView);
    f.line(sx + N + O + P, y1 + R / 2, xm, y1 + R / 2);
    f.element(kElemInteriorSection);
    f.box(xm, y1, P, R);
    f.box(xm, y1 + J / 2, P, R);
    // The mirror image of the first box: that one covers x = 50 to 110, so this one starts at w +
    // 60 - 110 = w - 50.
    const double far_box = A + w - P - O - N - H + E;
    f.element(kElemInteriorView);
    f.line(xm + P, y1 + J / 2 + R / 2, far_box, y1 + J / 2 + R / 2);
    f.element(kElemInteriorSection);
    f.box(far_box, y1 + J / 2, P, R);
    f.element(kElemInteriorView);
    // Spans from the inner edge of one N-wide section to the other: from x = 45 over w - 30 to w +
    // 15.
    const double glass = w - 2 * (H + N - E);
    f.line(sx + N, sy, sx + N + glass, sy);
    f.line(sx + N, sy + J / 2, sx + N + glass, sy + J / 2);
    f.element(kElemExteriorView);
    f.polyline({{0, 0}, {0, -G}, {w + 2 * A, -G}, {w + 2 * A, 0}});
    f.element(kElemInteriorView);
    f.line(A + w / 2, b - F, A + w / 2, b - F + 2 * I + J + K);
}

}  // namespace

double frame_member(int kind, char letter)
{
    // Checked here so callers can pass any kind or letter; lower-case letters also give 0.
    if (kind < 0 || kind >= kFrameKinds || letter < 'A' || letter > 'Z') return 0;
    const int i = letter - 'A';
    // The table has 19 columns, so 'S' (index 18) is the last letter it can be asked for.
    return i < 19 ? kFrameSizeTable[kind][i] : 0;
}

bool frame_drawing(int kind, double w, double b, bool centred, FrameDrawing& out)
{
    // Cleared before the kind is checked, so a refused call leaves no pieces from an earlier one.
    out = FrameDrawing{};
    if (kind < 0 || kind >= kFrameKinds) return false;
    auto m = [kind](char letter) { return frame_member(kind, letter); };
    const double A = m('A'), B = m('B'), C = m('C'), E = m('E'), F = m('F');
    // The extents must match the wall outline in frame_aluminium: 5 and 25 open the first face
    // from x = 5 to w + 55, and -20 and 50 open the second from -20 to w + 80.
    if (kind == kFrameAluminium)
        out.extents = {A - C - m('D'), C + m('D'), A - E, E};
    else
        out.extents = {0, C, 0, C};
    const double xr = kind == kFrameAluminium ? w + 2 * A : w + 2 * C;
    const double x0 = centred ? -xr / 2 : 0;

    FrameWriter f(out.pieces, xr);
    switch (kind) {
    case kFrameLarge:
        f.element(kElemFrame);
        // Each jamb is left open on its outer side between y = A and b - A. For b = 100 the
        // projecting stop at x = C + F = 40 runs from y = 35 to 65.
        f.polyline_twice({{0, A}, {0, -B}, {C, -B}, {C, E - B}, {C + F, E - B}, {C + F, b - E + B}, {C, b - E + B},
                          {C, b + B}, {0, b + B}, {0, b - A}});
        frame_door_leaf(f, kind, w);
        break;
    case kFrameSmall: {
        const double H = m('H'), I = m('I'), J = m('J');
        // Each side changes element halfway, from frame to wall, so the sides are drawn in a loop
        // instead of by polyline_twice.
        for (bool mirrored : {false, true}) {
            f.element(kElemFrame);
            f.polyline({{0, A}, {0, -B}, {C, -B}, {C, E - B}, {C + F, E - B}, {C + F, b - H}, {C + F - I, b - H}},
                       mirrored);
            f.element(kElemWall);
            f.polyline({{C + F - I, b - H}, {C + F - I, b}, {C + F - I - J, b}}, mirrored);
        }
        frame_door_leaf(f, kind, w);
        break;
    }
    case kFrameAluminium:
        frame_aluminium(f, w, b);
        break;
    case kFrameThreeSided:
        f.element(kElemFrame);
        f.polyline_twice({{0, A}, {0, -B}, {C, -B}, {C, b + B}, {0, b + B}, {0, b - A}});
        break;
    case kFrameInspection: {
        // The y where the stop ends: b - 60 with the table's sizes. From there the outline runs
        // back to x = F and slants to x = 0 over F = 15 in both directions.
        const double t = b - E + B - C;
        f.element(kElemFrame);
        f.polyline_twice({{0, A}, {0, -B}, {C, -B}, {C, E - B}, {C + F, E - B}, {C + F, t}, {F, t}, {0, t + F},
                          {0, b + B - C + F}});
        frame_door_leaf(f, kind, w);
        break;
    }
    }
    // Done last because mirroring works on coordinates that start at 0.
    for (FramePiece& p : out.pieces) {
        p.x1 += x0;
        p.x2 += x0;
    }
    return true;
}

}  // namespace textdraft
