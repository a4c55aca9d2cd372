/*
 * Cuts the line, arc and circle records of a fill buffer at a loop and keeps the pieces on one
 * side of it. ClipFill visits the cells present at the start and hands each record to KeepLine or
 * KeepArc. These collect the crossings with the loop's members, sort them along the record and
 * judge each piece between neighbouring crossings by a single point on it. The old record is
 * marked deleted and kept pieces go to the end of the buffer, so the indexes still to be visited
 * stay valid until Compact runs last.
 */
#include "engine/geometry/regions/loop_cuts.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/support/engine_settings.h"
#include "engine/geometry/plane/angles.h"
#include "engine/geometry/plane/curve_intersections.h"
#include "engine/geometry/plane/distances.h"
#include "engine/geometry/plane/ranged_intersections.h"
#include "engine/geometry/records/curve_approximation.h"
#include "engine/geometry/records/record_bounds.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

// Only a result of 1 counts as inside. Whatever else the point test returns falls to the outside
// cut.
bool TestPoint(double x, double y, const Cgyz* test_loop, bool inside)
{
    return (PointInClosedPolyline2D(x, y, test_loop) == 1) == inside;
}

// Changes just the type byte and removes nothing, so no cell moves while ClipFill is still walking
// the buffer.
void MarkDeleted(CGyzBuf* fill, int index) { SetCellU8(fill->m_pRec + index, kCellType, kPrimDeleted); }

// Here xl and yl are scratch arrays owned by ClipFill, with room for four crossings per loop cell.
// Their old content does not matter, since k counts the valid entries.
int KeepLine(CGyzBuf* fill, int index, const Cgyz* loop, const Cgyz* test_loop, double* xl, double* yl, bool inside)
{
    // Copied by value before the delete mark is set, because each kept piece starts from this
    // record and appending may move the buffer's storage.
    const Cgyz line = fill->m_pRec[index];
    const double sx = CellF64(&line, line_record::kStartX), sy = CellF64(&line, line_record::kStartY),
                 ex = CellF64(&line, line_record::kEndX), ey = CellF64(&line, line_record::kEndY);
    const double tol = engineSettings.m_dTolerance;
    MarkDeleted(fill, index);
    // The mark is already set here, so a line shorter than the tolerance disappears from the
    // inside cut and the outside cut alike.
    if (!(std::hypot(ex - sx, ey - sy) >= tol)) return 0;

    int k = 0;
    const int cells = PrimCellCount(loop);
    const int room = 4 * cells;
    // Accepts a crossing whose parameter lies on the line, 0 being its start and 1 its end, with
    // the tolerance allowed at both ends. The test against room keeps the writes within the
    // scratch arrays.
    auto take = [&](double x, double y) {
        const double t = ProjectParamOnLine2D(x, y, sx, sy, ex, ey);
        if (t >= -tol && t <= 1 + tol && k < room) xl[k] = x, yl[k] = y, ++k;
    };
    for (int i = 0; i < cells; ++i) {
        const Cgyz* c = loop + i;
        double x1, y1, x2, y2;
        switch (PrimType(c)) {
        case kPrimLine:
            if (IntersectLines2D(CellF64(c, line_record::kStartX), CellF64(c, line_record::kStartY),
                                 CellF64(c, line_record::kEndX), CellF64(c, line_record::kEndY), sx, sy, ex, ey, &x1,
                                 &y1, 1, 1e-12) == 1)
                take(x1, y1);
            break;
        case kPrimArc: {
            // An arc takes two cells, so an arc head in the loop's last cell is incomplete and is
            // skipped.
            if (i + 1 >= cells) break;
            const int n = IntersectArcSegment2D(CellF64(c, arc_record::kCenterX), CellF64(c, arc_record::kCenterY),
                                                CellF64(c, arc_record::kRadius), CellF64(c, arc_record::kStartAngle),
                                                CellF64(c, arc_record::kEndAngle), sx, sy, ex, ey, &x1, &y1, &x2, &y2);
            if (n >= 1) take(x1, y1);
            if (n >= 2) take(x2, y2);
            break;
        }
        case kPrimEArc: {
            if (i + 1 >= cells) break;
            const int n =
                IntersectEarcSegment2D(CellF64(c, ellipse_record::kCenterX), CellF64(c, ellipse_record::kCenterY),
                                       CellF64(c, ellipse_record::kRadiusX), CellF64(c, ellipse_record::kRadiusY),
                                       CellF64(c, ellipse_record::kRotation), CellF64(c, ellipse_record::kStartAngle),
                                       CellF64(c, ellipse_record::kEndAngle), sx, sy, ex, ey, &x1, &y1, &x2, &y2);
            if (n >= 1) take(x1, y1);
            if (n >= 2) take(x2, y2);
            break;
        }
        default:
            break;
        }
    }
    // By distance from the start.
    for (int i = 0; i + 1 < k; ++i) {
        int m = i;
        for (int j = i + 1; j < k; ++j)
            if (std::hypot(xl[j] - sx, yl[j] - sy) < std::hypot(xl[m] - sx, yl[m] - sy)) m = j;
        if (m != i) std::swap(xl[i], xl[m]), std::swap(yl[i], yl[m]);
    }
    // No crossing lies between two neighbours, so one point a third of the way along decides the
    // whole piece. For a line from x = -5 to 15 through a square from 0 to 10, the points are at
    // about -3.33, 3.33 and 11.67. The length test drops the empty piece that arises when two loop
    // members report the same vertex.
    auto piece = [&](double ax, double ay, double bx, double by, bool length_test) {
        if (length_test && !(std::hypot(bx - ax, by - ay) >= tol)) return;
        if (!TestPoint(ax + (bx - ax) / 3, ay + (by - ay) / 3, test_loop, inside)) return;
        Cgyz cell = line;
        SetCellF64(&cell, line_record::kStartX, ax), SetCellF64(&cell, line_record::kStartY, ay),
            SetCellF64(&cell, line_record::kEndX, bx), SetCellF64(&cell, line_record::kEndY, by);
        fill->AppendCell(cell);
    };
    // Without a crossing the whole line lies on one side, and its length has been checked above.
    if (k == 0) {
        piece(sx, sy, ex, ey, false);
        return 0;
    }
    piece(sx, sy, xl[0], yl[0], true);
    for (int i = 0; i + 1 < k; ++i) piece(xl[i], yl[i], xl[i + 1], yl[i + 1], true);
    piece(xl[k - 1], yl[k - 1], ex, ey, true);
    return 0;
}

// Works like KeepLine, but with angles in degrees around the centre. The crossing angles go to al,
// and bl holds the same angles unwrapped so that they grow along the arc.
int KeepArc(CGyzBuf* fill, int index, const Cgyz* loop, const Cgyz* test_loop, double* al, double* bl, bool inside)
{
    const Cgyz rec[2] = {fill->m_pRec[index], fill->m_pRec[index + 1]};
    const bool circle = PrimType(rec) == kPrimCircle;
    const double cx = CellF64(rec, circle_record::kCenterX), cy = CellF64(rec, circle_record::kCenterY),
                 r = CellF64(rec, circle_record::kRadius);
    double s = circle ? 0 : CellF64(rec, circle_record::kStartAngle),
           e = circle ? 360 : CellF64(rec, circle_record::kEndAngle);
    NormalizeAngleDeg(&s);
    NormalizeAngleDeg(&e);
    // The end angle is made larger than the start: an arc from 300 to 40 runs to 400, and a full
    // circle to 360.
    const double e2 = s < e ? e : e + 360;
    MarkDeleted(fill, index);
    const double atol = engineSettings.m_dAngleTolerance;
    if (!(e2 - s >= atol)) return 0;

    int k = 0;
    const int cells = PrimCellCount(loop);
    const int room = 4 * cells;
    auto take = [&](double x, double y) {
        if (k < room) al[k++] = VectorAngleDeg(x - cx, y - cy);
    };
    for (int i = 0; i < cells; ++i) {
        const Cgyz* c = loop + i;
        double x1, y1, x2, y2;
        int n = 0;
        if (PrimType(c) == kPrimLine) {
            n = IntersectArcSegment2D(cx, cy, r, s, e, CellF64(c, line_record::kStartX),
                                      CellF64(c, line_record::kStartY), CellF64(c, line_record::kEndX),
                                      CellF64(c, line_record::kEndY), &x1, &y1, &x2, &y2);
        } else if (PrimType(c) == kPrimArc && i + 1 < cells) {
            n = IntersectArcs2D(cx, cy, r, s, e, CellF64(c, arc_record::kCenterX), CellF64(c, arc_record::kCenterY),
                                CellF64(c, arc_record::kRadius), CellF64(c, arc_record::kStartAngle),
                                CellF64(c, arc_record::kEndAngle), &x1, &y1, &x2, &y2);
        }
        if (n >= 1) take(x1, y1);
        if (n >= 2) take(x2, y2);
    }
    // Along the arc: from its start on.
    for (int i = 0; i < k; ++i) bl[i] = (s < e || al[i] > e) ? al[i] : al[i] + 360;
    // Sorting uses the unwrapped angles. On an arc from 300 to 40, a crossing at 20 counts as 380
    // and so comes after one at 350.
    for (int i = 0; i + 1 < k; ++i) {
        int m = i;
        for (int j = i + 1; j < k; ++j)
            if (bl[j] < bl[m]) m = j;
        if (m != i) std::swap(al[i], al[m]), std::swap(bl[i], bl[m]);
    }
    auto piece = [&](double u, double v, bool set_start, bool set_end) {
        double span = v - u;
        if (set_start || set_end) {
            if (!(std::fabs(span) >= atol)) return;
        }
        // Halving twice gives the point a quarter of the way along: from 90 to 270 the middle is
        // 180, and the tested angle is 135.
        const double q = ArcMidAngle(u, ArcMidAngle(u, v));
        double px, py;
        PolarPoint2D(cx, cy, r, q, &px, &py);
        if (!TestPoint(px, py, test_loop, inside)) return;
        Cgyz out[2] = {rec[0], rec[1]};
        SetCellU8(out, kCellType, kPrimArc);
        // A cut circle becomes arcs, which need explicit angles. The full range is set first, and
        // the cut ends then replace one or both of its limits.
        if (circle) SetCellF64(out, arc_record::kStartAngle, 0), SetCellF64(out, arc_record::kEndAngle, 360);
        // Unwrapped angles are brought back into range before they are stored, so 380 is written
        // as 20.
        if (set_start) SetCellF64(out, arc_record::kStartAngle, NormalizeAngleDeg(&u));
        if (set_end) SetCellF64(out, arc_record::kEndAngle, NormalizeAngleDeg(&v));
        fill->Append(2, out);
    };
    if (k == 0) {
        const double q = ArcMidAngle(s, ArcMidAngle(s, e2));
        double px, py;
        PolarPoint2D(cx, cy, r, q, &px, &py);
        // The original two cells are appended unchanged, so an uncut circle stays a circle.
        if (TestPoint(px, py, test_loop, inside)) fill->Append(2, rec);
        return 0;
    }
    // The first piece keeps the record's own start angle and the last one its own end angle; only
    // the cut ends are rewritten.
    piece(s, bl[0], false, true);
    for (int i = 0; i + 1 < k; ++i) piece(bl[i], bl[i + 1], true, true);
    piece(bl[k - 1], e2, true, false);
    return 0;
}

// For a loop with arcs, the inside test uses a copy made of lines, while the crossings are still
// computed from the loop itself, so the cut ends lie on the true arcs.
int ClipFill(CGyzBuf* fill, const Cgyz* loop, bool inside)
{
    RecordArea copy;
    const Cgyz* test_loop = loop;
    if (PrimHasArcSegment(loop)) {
        copy = PolylineArcsToLines(loop, 360);
        if (!copy) return 0;
        // Carries the loop's closed bit over to the copy, which is tested as a closed polyline.
        SetCellU8(copy.data(), polyline_record::kFlags,
                  CellU8(copy.data(), polyline_record::kFlags) | (CellU8(loop, polyline_record::kFlags) & kPolyClosed));
        test_loop = copy.data();
    }
    // One loop member yields at most two crossings, so four entries per cell are enough.
    const std::size_t room = static_cast<std::size_t>(PrimCellCount(loop)) * 4;
    std::vector<double> a(room, 0), b(room, 0);
    // The count is fixed before the walk. If appended pieces were visited too, a kept piece would
    // be cut and appended again without end.
    const int start = fill->m_nCount;
    for (int i = 0; i < start; ++i) {
        const uint8_t t = PrimType(fill->m_pRec + i);
        if (t == kPrimLine) {
            KeepLine(fill, i, loop, test_loop, a.data(), b.data(), inside);
        } else if ((t == kPrimCircle || t == kPrimArc) && i + 1 < start) {
            // Records of other types pass through uncut; polylines are handled by the band
            // operations.
            KeepArc(fill, i, loop, test_loop, a.data(), b.data(), inside);
        }
    }
    return fill->Compact();
}

}  // namespace

int ClipFillInsideLoop(CGyzBuf* fill, const Cgyz* loop) { return ClipFill(fill, loop, true); }
int ClipFillOutsideLoop(CGyzBuf* fill, const Cgyz* loop) { return ClipFill(fill, loop, false); }
