/*
 * Replaces circles, arcs, ellipses and elliptic arcs, alone or as members of polylines, by
 * polylines of straight lines. A result is a run of cells: a head, whose cell count includes
 * itself, followed by one line cell per segment. The writers fill a buffer supplied by the caller,
 * while the Alloc and ToLines functions return a RecordArea that is empty on failure. The fineness
 * is either a number of divisions of a full turn or a segment length, which RecordDivisionCount
 * turns into such a number. Rings and elliptic arcs are built around the origin and only then
 * rotated and moved into place.
 */
#include "engine/geometry/records/curve_approximation.h"

#include <cmath>
#include <cstring>

#include "engine/geometry/plane/angles.h"
#include "engine/geometry/records/record_transforms.h"
#include "engine/records/layouts/record_layouts.h"
#include "engine/records/record_walk.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegree = kPi / 180.0;
constexpr int kMaxHeadCells = 65535;

int Capped(int n) { return n > kMaxApproximationSegments ? kMaxApproximationSegments : n; }

// Height and thickness are read at the circle_record offsets although src may also be an arc, an
// ellipse or an elliptic arc, so those layouts must keep the two fields at the same offsets.
void InitHead(Cgyz* head, const Cgyz* src, int cells, bool closed)
{
    // Clearing must come first, as it would wipe the copied attributes; for the same reason fill,
    // flags and the hidden field are set by callers after this function.
    std::memset(head, 0, sizeof(Cgyz));
    SetCellU8(head, kCellType, kPrimPolyline);
    PrimCopyAttributes(head, src);
    PrimSetCellCount(head, cells);
    SetCellU8(head, polyline_record::kKind, 0);
    SetCellU8(head, polyline_record::kFlags, closed ? 1 : 0);
    SetCellF64(head, polyline_record::kZ, CellF64(src, circle_record::kZ));
    SetCellF64(head, polyline_record::kThickness, CellF64(src, circle_record::kThickness));
}

// Used for the closed shapes, circle and ellipse. It must follow WriteRing, because InitHead
// clears the head cell.
void CopyFill(Cgyz* head, const Cgyz* src)
{
    int rgb = 0;
    const int code = PrimGetFill(src, &rgb);
    PrimSetFillColor(head, code, rgb);
    SetCellU8(head, polyline_record::kFillTp, static_cast<uint8_t>(PrimGetFillTp(src)));
}

// A member line of a generated polyline.
void Member(Cgyz* cell, const Cgyz* src, double x1, double y1, double x2, double y2)
{
    std::memset(cell, 0, sizeof(Cgyz));
    PrimCopyAttributes(cell, src);
    PrimInitLineCell(cell, x1, y1, x2, y2, CellF64(src, circle_record::kZ), CellF64(src, circle_record::kThickness));
    // This sets the whole flag byte last, so a generated line is marked as a child and carries no
    // other flag from the source.
    SetCellU8(cell, kCellFlag, kFlagChild);
}

// Writes the polyline through the points; returns its cell count.
int WritePath(Cgyz* out, const Cgyz* src, const double* xs, const double* ys, int points, bool closed)
{
    // The head takes the place of the missing line: 5 points give 4 lines and a head, 5 cells in
    // all. Without points a lone head is still written.
    const int cells = points < 1 ? 1 : points;
    InitHead(out, src, cells, closed);
    for (int j = 1; j < points; ++j) Member(out + j, src, xs[j - 1], ys[j - 1], xs[j], ys[j]);
    return cells;
}

// Ring of n segments about the origin with radii a and b.
int WriteRing(Cgyz* out, const Cgyz* src, double a, double b, int n)
{
    InitHead(out, src, n + 1, true);
    const double step = 360.0 / n;
    double px = a, py = 0;
    for (int j = 1; j <= n; ++j) {
        double x = a * std::cos(j * step * kDegree), y = b * std::sin(j * step * kDegree);
        // The last vertex is set to the start vertex itself, because the computed sine of a full
        // turn is not exactly 0 and would leave a small gap. With n = 4 and both radii 2 the ring
        // runs (2, 0), (0, 2), (-2, 0), (0, -2), (2, 0) and takes 5 cells.
        if (j == n) x = a, y = 0;
        Member(out + j, src, px, py, x, y);
        px = x, py = y;
    }
    return n + 1;
}

// The ten extra cells cover the head and the additional end point of an elliptic arc. A count of 0
// or less, or a failed allocation, gives an empty area, which callers detect by testing it.
RecordArea Allocate(int n)
{
    RecordArea area;
    if (n <= 0) return area;
    if (!area.Allocate(Capped(n) + 10)) area.Reset();
    return area;
}

// Copies src cells into the area at its count, growing it by 500 cells when
// fewer than `spare` would remain; false when it cannot grow or the result
// would outgrow a head's count.
bool CurveApproximationPut(RecordArea& area, const Cgyz* src, int cells, int spare, int step)
{
    const int need = area.count() + cells;
    // The limit is checked before growing, so a result that cannot be described by its head costs
    // no further memory.
    if (need > kMaxHeadCells) return false;
    // With a capacity of 1000, a count of 989 and one new cell, 10 cells would remain; a spare of
    // 11 then makes the area grow to 990 + 500. The data pointer is fetched after this, so none
    // from before the growth is used.
    if (area.capacity() - need < spare && !area.Grow(need + step)) return false;
    std::memcpy(area.data() + area.count(), src, static_cast<std::size_t>(cells) * sizeof(Cgyz));
    area.set_count(need);
    return true;
}

// n < 0: each arc by its own division count for length s.
RecordArea LinearisePolyline(const Cgyz* poly, int n, double s)
{
    RecordArea area;
    if (!poly || !area.Allocate(1000)) return RecordArea();
    // The copied head still carries the source's cell count; it is corrected at the end, when the
    // number of lines is known. Every early return gives up the partial result for an empty area.
    std::memcpy(area.data(), poly, sizeof(Cgyz));
    area.set_count(1);
    for (auto& member : WalkMembers(poly).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* m = member.rec;
        const uint8_t t = PrimType(m);
        if (t == kPrimLine) {
            if (!CurveApproximationPut(area, m, 1, 11, 500)) return RecordArea();
            member.StepIn();
        } else if (t == kPrimArc) {
            int k = n >= 0 ? n : RecordDivisionCount(m, s);
            if (k > kMaxApproximationSegments) k = kMaxApproximationSegments;
            if (k > 0) {
                RecordArea tmp;
                // An arc yields at most k + 2 cells, since up to k vertices can lie strictly
                // between its ends.
                if (!tmp.Allocate(k + 10)) return RecordArea();
                ArcToPolyline(m, tmp.data(), k);
                const int cells = PrimCellCount(tmp.data());
                // Starting at 1 leaves out the temporary head, so the arc's lines become direct
                // members of the outer polyline, in the order ArcToPolyline wrote them.
                for (int j = 1; j < cells; ++j)
                    if (!CurveApproximationPut(area, tmp.data() + j, 1, 11, 500)) return RecordArea();
            }
            member.StepOver(2);
        }
    }
    PrimSetCellCount(area.data(), area.count());
    return area;
}

// Applies LinearisePolyline to the polylines inside an outer record. Only polyline members are
// carried over, each with its own head, and the outer head's count is set last.
RecordArea LineariseExtPoly(const Cgyz* ext, int n, double s)
{
    RecordArea area;
    if (!ext || !area.Allocate(1000)) return RecordArea();
    std::memcpy(area.data(), ext, sizeof(Cgyz));
    area.set_count(1);
    for (auto& member : WalkMembers(ext).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* m = member.rec;
        const int size = member.cells;
        if (PrimType(m) == kPrimPolyline) {
            // A polyline without arcs is copied whole, which spares the temporary area.
            if (PrimHasArcSegment(m)) {
                RecordArea lin = LinearisePolyline(m, n, s);
                if (!lin || !CurveApproximationPut(area, lin.data(), lin.count(), 10, lin.count() + 500)) return RecordArea();
            } else if (!CurveApproximationPut(area, m, size, 10, size + 500)) {
                return RecordArea();
            }
        }
    }
    PrimSetCellCount(area.data(), area.count());
    return area;
}

}  // namespace

// Sets only the type, count, coordinates, height and thickness and leaves the rest of the cell as
// it is, so a caller with a fresh cell has to clear it first, as Member does.
int PrimInitLineCell(Cgyz* cell, double x1, double y1, double x2, double y2, double height, double thickness)
{
    SetCellU8(cell, kCellType, kPrimLine);
    PrimSetCellCount(cell, 1);
    SetCellF64(cell, line_record::kStartX, x1);
    SetCellF64(cell, line_record::kStartY, y1);
    SetCellF64(cell, line_record::kEndX, x2);
    SetCellF64(cell, line_record::kEndY, y2);
    SetCellF64(cell, line_record::kZ, height);
    SetCellF64(cell, line_record::kThickness, thickness);
    return 1;
}

// Expects n of at least 1 and room for n + 1 cells in out. The return value is 0 and not the cell
// count, which has to be read from the head.
int CircleToPolyline(const Cgyz* circle, Cgyz* out, int n)
{
    const double cx = CellF64(circle, circle_record::kCenterX), cy = CellF64(circle, circle_record::kCenterY),
                 r = CellF64(circle, circle_record::kRadius);
    WriteRing(out, circle, r, r, n);
    PrimMove(out, cx, cy, 0);
    CopyFill(out, circle);
    SetCellU16(out, kCellHidden, CellU16(circle, kCellHidden));
    return 0;
}

// Vertices lie at multiples of 360 / n of the full circle, plus the two exact ends. From 10 to 100
// degrees with n = 12 the step is 30 and the vertices are 10, 30, 60, 90 and 100: inner is 3, and
// 4 lines with the head make inner + 2 cells.
int ArcToPolyline(const Cgyz* arc, Cgyz* out, int n)
{
    const double cx = CellF64(arc, arc_record::kCenterX), cy = CellF64(arc, arc_record::kCenterY),
                 r = CellF64(arc, arc_record::kRadius);
    double start = CellF64(arc, arc_record::kStartAngle);
    double end = CellF64(arc, arc_record::kEndAngle);
    // Angles from files: none that are not numbers, and far ones brought
    // within a turn, so that the steps below stay within one sweep.
    if (!std::isfinite(start) || !std::isfinite(end)) start = 0, end = 360;
    // Both within one turn: a start and an end several turns apart would
    // make more vertices than the caller's n + 10 cells hold.
    start = std::fmod(start, 360.0);
    // fmod keeps the sign of its argument, so -30 stays -30 and becomes 330 here.
    if (start < 0) start += 360;
    end = std::fmod(end, 360.0);
    if (end < 0) end += 360;
    while (start > end) end += 360;
    if (start == end) end += 360;  // equal angles: the whole circle
    const double m = 360.0 / n;
    // The multiples of m strictly inside the arc, by their indexes so that
    // rounding never drops or doubles one.
    const long long first = static_cast<long long>(std::floor(start / m)) + 1;
    long long last = static_cast<long long>(std::floor(end / m));
    // An end that falls on a multiple is already a vertex of its own. From 0 to 90 with n = 4,
    // last drops from 1 to 0, inner is 0 and a single line remains instead of a second one of zero
    // length.
    if (last * m >= end) --last;
    const int inner = last >= first ? static_cast<int>(last - first + 1) : 0;
    const bool reversed = CellU8(arc, kCellFlag) & kFlagReversed;
    InitHead(out, arc, inner + 2, false);
    SetCellU16(out, kCellHidden, 0);
    auto point = [&](int k, double* x, double* y) {  // k-th vertex from the start
        const double a = k == 0 ? start : k == inner + 1 ? end : (first + k - 1) * m;
        PolarPoint2D(cx, cy, r, a, x, y);
    };
    double px, py;
    // A reversed arc visits the same vertices from its end to its start, so the generated lines
    // run in the direction in which the arc is traversed.
    point(reversed ? inner + 1 : 0, &px, &py);
    for (int j = 1; j <= inner + 1; ++j) {
        double x, y;
        point(reversed ? inner + 1 - j : j, &x, &y);
        Member(out + j, arc, px, py, x, y);
        px = x, py = y;
    }
    return 0;
}

// Unlike CircleToPolyline, this caps n, copies the flag byte and returns the number of cells
// written, or 0 with nothing written when n is below 1.
int CircleToPolylineCells(Cgyz* out, const Cgyz* circle, int n)
{
    if (n < 1) return 0;
    n = Capped(n);
    const double r = CellF64(circle, circle_record::kRadius);
    const int cells = WriteRing(out, circle, r, r, n);
    CopyFill(out, circle);
    SetCellU8(out, kCellFlag, CellU8(circle, kCellFlag));
    SetCellU16(out, kCellHidden, CellU16(circle, kCellHidden));
    PrimMove(out, CellF64(circle, circle_record::kCenterX), CellF64(circle, circle_record::kCenterY), 0);
    return cells;
}

int EllipseToPolylineCells(Cgyz* out, const Cgyz* ellipse, int n)
{
    if (n < 1) return 0;
    n = Capped(n);
    const int cells = WriteRing(out, ellipse, CellF64(ellipse, ellipse_record::kRadiusX),
                                CellF64(ellipse, ellipse_record::kRadiusY), n);
    CopyFill(out, ellipse);
    SetCellU8(out, kCellFlag, CellU8(ellipse, kCellFlag));
    SetCellU16(out, kCellHidden, CellU16(ellipse, kCellHidden));
    const double rot = CellF64(ellipse, ellipse_record::kRotation);
    // The rotation is about the origin, so it must come before the move; afterwards it would swing
    // the centre around the origin as well.
    PrimRotate(out, 0, 0, 0, rot, std::cos(rot * kDegree), std::sin(rot * kDegree));
    PrimMove(out, CellF64(ellipse, ellipse_record::kCenterX), CellF64(ellipse, ellipse_record::kCenterY), 0);
    return cells;
}

// Steps of 360 / n in parametric angle are counted from the arc's own start, or from its end when
// reversed, and the last step may be shorter. From 0 to 100 with n = 12 the angles are 0, 30, 60,
// 90, 100; reversed they are 100, 70, 40, 10, 0.
int EllipticArcToPolylineCells(Cgyz* out, const Cgyz* earc, int n)
{
    if (n <= 0) return 0;
    n = Capped(n);
    const double a = CellF64(earc, ellipse_record::kRadiusX), b = CellF64(earc, ellipse_record::kRadiusY),
                 rot = CellF64(earc, ellipse_record::kRotation);
    double s = CellF64(earc, ellipse_record::kStartAngle), e = CellF64(earc, ellipse_record::kEndAngle);
    NormalizeAngleDeg(&s);
    NormalizeAngleDeg(&e);
    // An arc across the zero direction gets an end above its start: 350 to 10 becomes 350 to 370,
    // a sweep of 20.
    if (s > e) e += 360;
    const double step = 360.0 / n;
    const bool reversed = CellU8(earc, kCellFlag) & kFlagReversed;
    // At most n + 1 points: the sweep is below 360 after normalising.
    double xs[kMaxApproximationSegments + 2], ys[kMaxApproximationSegments + 2];
    int points = 0;
    // The bound on points keeps the loop within the arrays even if rounding adds a step: at most n
    // + 1 points are stored here and one more below, and n is capped at kMaxApproximationSegments.
    for (int j = 0; points <= n; ++j) {
        const double t = reversed ? e - j * step : s + j * step;
        if (reversed ? !(t > s) : !(t < e)) break;
        xs[points] = a * std::cos(t * kDegree), ys[points] = b * std::sin(t * kDegree);
        ++points;
    }
    // The far end is added from its own angle, so the polyline ends exactly there and not at the
    // last full step.
    const double last = reversed ? s : e;
    xs[points] = a * std::cos(last * kDegree), ys[points] = b * std::sin(last * kDegree);
    ++points;
    const int cells = WritePath(out, earc, xs, ys, points, false);
    SetCellU8(out, kCellFlag, CellU8(earc, kCellFlag));
    SetCellU16(out, kCellHidden, CellU16(earc, kCellHidden));
    PrimRotate(out, 0, 0, 0, rot, std::cos(rot * kDegree), std::sin(rot * kDegree));
    PrimMove(out, CellF64(earc, ellipse_record::kCenterX), CellF64(earc, ellipse_record::kCenterY), 0);
    return cells;
}

// The cell count returned by the writer becomes the area's count; the same n, capped alike, sizes
// the area and drives the writer.
RecordArea CircleToPolylineAlloc(const Cgyz* circle, int n)
{
    RecordArea area = Allocate(n);
    if (area) area.set_count(CircleToPolylineCells(area.data(), circle, Capped(n)));
    return area;
}

RecordArea EllipseToPolylineAlloc(const Cgyz* ellipse, int n)
{
    RecordArea area = Allocate(n);
    if (area) area.set_count(EllipseToPolylineCells(area.data(), ellipse, Capped(n)));
    return area;
}

RecordArea EllipticArcToPolylineAlloc(const Cgyz* earc, int n)
{
    RecordArea area = Allocate(n);
    if (area) area.set_count(EllipticArcToPolylineCells(area.data(), earc, Capped(n)));
    return area;
}

// Gives the divisions of a full turn that keep segments no longer than s, with at least 24. For r
// = 10 the turn is 62.8: s = 1 gives 63 and s = 5 gives 24. The result is -1 when s is not a
// positive number.
int CircleDivisionCount(double r, double s)
{
    if (!(s > 0)) return -1;
    const double turn = 2 * kPi * r;
    if (24 * s > turn) return 24;
    const double n = turn / s;
    // Converting a double beyond the range of int is undefined, so huge quotients stop here; the
    // negated test also catches a quotient that is not a number.
    if (!(n < 1e9)) return 1000000000;
    return static_cast<int>(n) + 1;
}

// The count for an arc refers to the full turn and not its sweep, which is what ArcToPolyline
// expects as n. For ellipses the larger radius is used, so no segment becomes longer than asked.
int RecordDivisionCount(const Cgyz* rec, double s)
{
    switch (PrimType(rec)) {
    case kPrimCircle:
    case kPrimArc: return CircleDivisionCount(CellF64(rec, circle_record::kRadius), s);
    case kPrimEllipse:
    case kPrimEArc:
        return CircleDivisionCount(
            std::fmax(CellF64(rec, ellipse_record::kRadiusX), CellF64(rec, ellipse_record::kRadiusY)), s);
    default: return -1;
    }
}

RecordArea CircleToPolylineBySegLen(const Cgyz* circle, double s)
{
    const int n = RecordDivisionCount(circle, s);
    // Records without a division count give -1 and so an empty area.
    return n > 0 ? CircleToPolylineAlloc(circle, n) : RecordArea();
}

int PrimHasArcSegment(const Cgyz* polyline)
{
    const int count = PrimCellCount(polyline);
    // The scan starts after the head and looks at the cell types directly.
    for (int i = 1; i < count; ++i)
        if (PrimType(polyline + i) == kPrimArc) return 1;
    return 0;
}

// A count below 1 is raised to 1, because a negative n tells LinearisePolyline to derive the count
// from the segment length, as the next function does by passing -1.
RecordArea PolylineArcsToLines(const Cgyz* polyline, int n) { return LinearisePolyline(polyline, n < 1 ? 1 : n, 0); }
RecordArea PolylineArcsToLinesBySegLen(const Cgyz* polyline, double s) { return LinearisePolyline(polyline, -1, s); }
RecordArea ExtPolyArcsToLines(const Cgyz* extpoly, int n) { return LineariseExtPoly(extpoly, n < 1 ? 1 : n, 0); }
RecordArea ExtPolyArcsToLinesBySegLen(const Cgyz* extpoly, double s) { return LineariseExtPoly(extpoly, -1, s); }
