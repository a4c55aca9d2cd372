/*
 * Cuts single records to a closed polygon and collects what remains as copies in a record area.
 * Lines and curves are split at their sorted crossings with the polygon, mostly by testing the
 * middle of each section, while points, texts, images and OLE objects are kept or dropped whole.
 * The functions that take a view check their arguments first, then restart the area, so a record
 * of the wrong type leaves the caller's area as it was. They return 0 on success, also when
 * nothing remains and the count is 0, and -1 on bad arguments or short memory.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/geometry/plane/angles.h"
#include "engine/geometry/plane/curve_intersections.h"
#include "engine/geometry/regions/clip_area.h"
#include "engine/geometry/regions/record_areas.h"
#include "engine/geometry/regions/rect_clip.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

// Only the answer 1 counts as inside; any other result of the ray test is taken as outside.
bool Inside(double x, double y, const double* xs, const double* ys, int n)
{
    return PointInPolygonRays2D(x, y, xs, ys, n) == 1;
}

// The view must be there even for records whose cut does not use it. A t2 of 0 means that no
// second type is accepted. The area and count pointers are not checked.
bool CheckArgs(RecordClipView* view, const Cgyz* rec, const double* xs, const double* ys, uint8_t t1,
               uint8_t t2 = 0)
{
    if (!view || !rec || !xs || !ys) return false;
    const uint8_t t = PrimType(rec);
    return t == t1 || (t2 != 0 && t == t2);
}

// Works on the one cell it is given; a second cell has to be cleared by the caller.
void ClearPieceMarks(Cgyz* piece)
{
    SetCellU16(piece, kCellHidden, 0);
    SetCellU16(piece, kCellDimId, 0);
}

// Scratch crossing lists of 2n values each, on the stack for the small
// polygons (a rectangle has five corners) that nearly every clip cuts to.
struct Crossings {
    // Room for 2n values up to n = 8; the five points of a rectangle need 10.
    static constexpr std::size_t kInline = 16;
    double inline_x[kInline], inline_y[kInline], inline_t[kInline];
    std::vector<double> heap_x, heap_y, heap_t;
    // These point into the object itself or its vectors, so a copy of the struct would still refer
    // to the lists of the first one. They are null until Make succeeds.
    double *x = nullptr, *y = nullptr, *t = nullptr;
    bool Make(int n)
    {
        const std::size_t size = static_cast<std::size_t>(n < 1 ? 1 : n) * 2;
        if (size <= kInline) {
            std::fill_n(inline_x, size, 0.0), std::fill_n(inline_y, size, 0.0), std::fill_n(inline_t, size, 0.0);
            x = inline_x, y = inline_y, t = inline_t;
            return true;
        }
        // Short memory becomes a false result here, which the callers turn into -1 instead of
        // letting the exception through.
        try {
            heap_x.assign(size, 0), heap_y.assign(size, 0), heap_t.assign(size, 0);
        } catch (...) {
            return false;
        }
        x = heap_x.data(), y = heap_y.data(), t = heap_t.data();
        return true;
    }
};

}  // namespace

int ClipPointRecord(RecordClipView* view, const Cgyz* rec, const double* xs, const double* ys, int n, RecordArea* area,
                    int* count)
{
    if (!CheckArgs(view, rec, xs, ys, kPrimPoint)) return -1;
    const int cells = PrimCellCount(rec);
    // Sized so that the append below does not have to grow the area.
    if (!clip_area::Start(area, count, cells + 10)) return -1;
    if (Inside(CellF64(rec, point_record::kX), CellF64(rec, point_record::kY), xs, ys, n) &&
        !clip_area::Append(area, count, rec, cells))
        return -1;
    return 0;
}

// Returns the number of cells written to out: 1 for a remaining line, 0 for none, -1 for bad
// arguments or short memory. Needs no view and no area.
int ClipLineCellsToPolygon(const Cgyz* rec, const double* xs, const double* ys, int n, Cgyz* out)
{
    if (!rec || !xs || !ys || !out || PrimType(rec) != kPrimLine) return -1;
    Crossings c;
    if (!c.Make(n)) return -1;
    const double x1 = CellF64(rec, line_record::kStartX), y1 = CellF64(rec, line_record::kStartY),
                 x2 = CellF64(rec, line_record::kEndX), y2 = CellF64(rec, line_record::kEndY);
    const int k = LineCrossingsWithPolygon(rec, xs, ys, n, c.x, c.y, c.t);
    // Used for cut lines only: the whole flag byte and the marks are cleared, whereas an uncut
    // line is copied with its flag and marks unchanged.
    auto keep = [&](double ax, double ay, double bx, double by) {
        *out = *rec;
        SetCellF64(out, line_record::kStartX, ax), SetCellF64(out, line_record::kStartY, ay);
        SetCellF64(out, line_record::kEndX, bx), SetCellF64(out, line_record::kEndY, by);
        SetCellU8(out, kCellFlag, 0);
        ClearPieceMarks(out);
        return 1;
    };
    // Without a crossing the line lies on one side of the polygon, so its middle point decides for
    // all of it.
    if (k == 0) {
        if (!Inside((x1 + x2) / 2, (y1 + y2) / 2, xs, ys, n)) return 0;
        *out = *rec;
        return 1;
    }
    // One crossing leaves two sections, and the middle of the first decides. For (0, 0) to (10, 0)
    // and a rectangle from x = 6 to 20 the crossing is at 6; the middle x = 3 is outside, so (6,
    // 0) to (10, 0) is kept.
    if (k == 1) {
        if (Inside((x1 + c.x[0]) / 2, (y1 + c.y[0]) / 2, xs, ys, n)) return keep(x1, y1, c.x[0], c.y[0]);
        return keep(c.x[0], c.y[0], x2, y2);
    }
    // The crossings are sorted along the line, so the piece keeps the direction of the record.
    if (k == 2) return keep(c.x[0], c.y[0], c.x[1], c.y[1]);
    return 0;
}

int ClipLineRecord(RecordClipView* view, const Cgyz* rec, const double* xs, const double* ys, int n, RecordArea* area,
                   int* count)
{
    if (!CheckArgs(view, rec, xs, ys, kPrimLine)) return -1;
    if (!clip_area::Start(area, count, 12)) return -1;
    Cgyz piece;
    const int got = ClipLineCellsToPolygon(rec, xs, ys, n, &piece);
    if (got < 0) return -1;
    // The result doubles as the cell count: with 0 nothing is appended, piece is not read, and the
    // clip still succeeds.
    return clip_area::Append(area, count, &piece, got) ? 0 : -1;
}

namespace {

// The whole record with flag bit 0 and the hidden mark of its head cleared.
bool CopyUnselected(RecordArea* area, int* count, const Cgyz* rec)
{
    // Curve records are handled as two cells. The dimension id stays, unlike in pieces that go
    // through ClearPieceMarks.
    Cgyz cells[2] = {rec[0], rec[1]};
    SetCellU8(cells, kCellFlag, CellU8(cells, kCellFlag) & ~kFlagSelected);
    SetCellU16(cells, kCellHidden, 0);
    return clip_area::Append(area, count, cells, 2);
}

// Takes angles as the crossing lists hold them, also above 360. The centre is read through the
// circle's offsets for ellipses too, so both layouts must keep it at the same bytes.
void CurvePoint(bool elliptic, const Cgyz* rec, double angle, double* x, double* y)
{
    const double cx = CellF64(rec, circle_record::kCenterX), cy = CellF64(rec, circle_record::kCenterY);
    if (elliptic)
        EllipsePoint2D(cx, cy, CellF64(rec, ellipse_record::kRadiusX), CellF64(rec, ellipse_record::kRadiusY),
                       CellF64(rec, ellipse_record::kRotation), angle, x, y);
    else
        PolarPoint2D(cx, cy, CellF64(rec, circle_record::kRadius), angle, x, y);
}

// Circles and ellipses: the inside arcs between neighbouring crossings.
int ClipClosedCurve(bool elliptic, const Cgyz* rec, const double* xs, const double* ys, int n, RecordArea* area,
                    int* count)
{
    Crossings c;
    if (!c.Make(n)) return -1;
    if (!clip_area::Start(area, count, 12)) return -1;
    const int k = elliptic ? EllipseCrossingsWithPolygon(rec, xs, ys, n, c.x, c.y, c.t)
                           : CircleCrossingsWithPolygon(rec, xs, ys, n, c.x, c.y, c.t);
    if (k < 2) {
        if (Inside(CellF64(rec, circle_record::kCenterX), CellF64(rec, circle_record::kCenterY), xs, ys, n) &&
            !CopyUnselected(area, count, rec))
            return -1;
        return 0;
    }
    for (int i = 0; i < k; ++i) {
        // The last piece runs on over 360 to the first crossing: crossings at 30 and 200 give
        // 30..200, tested at 115, and 200..390, tested at 295.
        double a = c.t[i], b = i + 1 < k ? c.t[i + 1] : c.t[0] + 360;
        double x, y;
        CurvePoint(elliptic, rec, (a + b) / 2, &x, &y);
        if (!Inside(x, y, xs, ys, n)) continue;
        Cgyz piece[2] = {rec[0], rec[1]};
        // A part of a closed curve is an open one, so the copied record changes its type and gets
        // start and end angles.
        SetCellU8(piece, kCellType, elliptic ? kPrimEArc : kPrimArc);
        // Normalising comes after the middle was taken, because it brings an end such as 390 back
        // to 30 and the middle would then fall on the wrong side.
        SetCellF64(piece, arc_record::kStartAngle, NormalizeAngleDeg(&a));
        SetCellF64(piece, arc_record::kEndAngle, NormalizeAngleDeg(&b));
        SetCellU8(piece, kCellFlag, CellU8(piece, kCellFlag) & ~kFlagSelected);
        ClearPieceMarks(piece);
        if (!clip_area::Append(area, count, piece, 2)) return -1;
    }
    return 0;
}

// Arcs and elliptic arcs: the inside pieces between crossings.
int ClipOpenCurve(bool elliptic, const Cgyz* rec, const double* xs, const double* ys, int n, RecordArea* area,
                  int* count)
{
    Crossings c;
    if (!c.Make(n)) return -1;
    if (!clip_area::Start(area, count, 12)) return -1;
    const double s = CellF64(rec, arc_record::kStartAngle), e = CellF64(rec, arc_record::kEndAngle);
    // Lets the end follow the start on an arc that passes 0: 350 to 20 becomes 350 to 380 with its
    // middle at 365. CurveCrossings raises its angles in the same way, so all of them compare.
    const double e2 = s > e ? e + 360 : e;
    const int k = elliptic ? EllipticArcCrossingsWithPolygon(rec, xs, ys, n, c.x, c.y, c.t)
                           : ArcCrossingsWithPolygon(rec, xs, ys, n, c.x, c.y, c.t);
    double x, y;
    if (k == 0) {
        CurvePoint(elliptic, rec, (s + e2) / 2, &x, &y);
        if (!Inside(x, y, xs, ys, n)) return 0;
        // An uncut arc is copied exactly as it is, while an elliptic arc loses its selection bit
        // and hidden mark.
        bool ok = elliptic ? CopyUnselected(area, count, rec) : clip_area::Append(area, count, rec, 2);
        return ok ? 0 : -1;
    }
    // k crossings make k + 1 pieces. From 0 to 180 with crossings at 40 and 140 the middles tested
    // are 20, 90 and 160.
    for (int i = 0; i <= k; ++i) {
        double a = i == 0 ? s : c.t[i - 1];
        double b = i == k ? e2 : c.t[i];
        CurvePoint(elliptic, rec, (a + b) / 2, &x, &y);
        if (!Inside(x, y, xs, ys, n)) continue;
        Cgyz piece[2] = {rec[0], rec[1]};
        // Only ends made by a cut are rewritten; the outer ends keep the angles stored in the
        // record.
        if (i > 0) SetCellF64(piece, arc_record::kStartAngle, NormalizeAngleDeg(&a));
        if (i < k) SetCellF64(piece, arc_record::kEndAngle, NormalizeAngleDeg(&b));
        if (elliptic) {
            SetCellU8(piece, kCellFlag, CellU8(piece, kCellFlag) & ~kFlagSelected);
        } else {
            // Arc pieces lose the whole flag byte in both cells, elliptic ones just the selection
            // bit of the head.
            SetCellU8(piece, kCellFlag, 0);
            SetCellU8(piece + 1, kCellFlag, 0);
            SetCellU16(piece + 1, kCellHidden, 0);
            SetCellU16(piece + 1, kCellDimId, 0);
        }
        ClearPieceMarks(piece);
        if (!clip_area::Append(area, count, piece, 2)) return -1;
    }
    return 0;
}

// Kept whole when the outline crosses the polygon or starts inside it.
int ClipByOutline(const Cgyz* rec, const double ox[5], const double oy[5], const double* xs, const double* ys, int n,
                  RecordArea* area, int* count)
{
    const int cells = PrimCellCount(rec);
    if (!clip_area::Start(area, count, cells + 10)) return -1;
    bool keep = false;
    // Tests the four outline sides against each polygon edge; the first crossing settles it and
    // ends both loops.
    for (int i = 0; i < 4 && !keep; ++i) {
        for (int j = 0; j + 1 < n; ++j) {
            double x, y;
            if (IntersectLines2D(ox[i], oy[i], ox[i + 1], oy[i + 1], xs[j], ys[j], xs[j + 1], ys[j + 1], &x, &y, 0,
                                 0) == 1) {
                keep = true;
                break;
            }
        }
    }
    // With no crossing the four corners lie on the same side of the polygon, so one of them speaks
    // for all.
    if (!keep) keep = Inside(ox[0], oy[0], xs, ys, n);
    if (keep && !clip_area::Append(area, count, rec, cells)) return -1;
    return 0;
}

}  // namespace

int ClipCircleRecord(RecordClipView* view, const Cgyz* rec, const double* xs, const double* ys, int n,
                     RecordArea* area, int* count)
{
    if (!CheckArgs(view, rec, xs, ys, kPrimCircle)) return -1;
    return ClipClosedCurve(false, rec, xs, ys, n, area, count);
}

int ClipEllipseRecord(RecordClipView* view, const Cgyz* rec, const double* xs, const double* ys, int n,
                      RecordArea* area, int* count)
{
    if (!CheckArgs(view, rec, xs, ys, kPrimEllipse)) return -1;
    return ClipClosedCurve(true, rec, xs, ys, n, area, count);
}

int ClipArcRecord(RecordClipView* view, const Cgyz* rec, const double* xs, const double* ys, int n, RecordArea* area,
                  int* count)
{
    if (!CheckArgs(view, rec, xs, ys, kPrimArc)) return -1;
    return ClipOpenCurve(false, rec, xs, ys, n, area, count);
}

int ClipEllipticArcRecord(RecordClipView* view, const Cgyz* rec, const double* xs, const double* ys, int n,
                          RecordArea* area, int* count)
{
    if (!CheckArgs(view, rec, xs, ys, kPrimEArc)) return -1;
    return ClipOpenCurve(true, rec, xs, ys, n, area, count);
}

int ClipTextRecord(RecordClipView* view, const Cgyz* rec, const double* xs, const double* ys, int n, RecordArea* area,
                   int* count)
{
    if (!CheckArgs(view, rec, xs, ys, kPrimText, kPrimNumText)) return -1;
    double ox[5], oy[5];
    // The view supplies the closed outline; the text itself is never cut, so its characters are
    // copied with all cells of the record.
    view->GetTextOutline(rec, ox, oy);
    return ClipByOutline(rec, ox, oy, xs, ys, n, area, count);
}

int ClipImageRecord(RecordClipView* view, const Cgyz* rec, const double* xs, const double* ys, int n, RecordArea* area,
                    int* count)
{
    if (!CheckArgs(view, rec, xs, ys, kPrimImage)) return -1;
    double ox[5], oy[5];
    view->ImageOutline(rec, ox, oy);
    return ClipByOutline(rec, ox, oy, xs, ys, n, area, count);
}

int ClipOleRecord(RecordClipView* view, const Cgyz* rec, const double* xs, const double* ys, int n, RecordArea* area,
                  int* count)
{
    if (!CheckArgs(view, rec, xs, ys, kPrimOleObject)) return -1;
    const double x = CellF64(rec, ole_record::kX), y = CellF64(rec, ole_record::kY),
                 w = CellF64(rec, ole_record::kWidth), h = CellF64(rec, ole_record::kHeight);
    // The stored point is the upper-left corner and the box hangs down from it: (10, 50) with
    // width 20 and height 5 gives (10, 50), (30, 50), (30, 45), (10, 45) and the first corner
    // again.
    const double ox[5] = {x, x + w, x + w, x, x};
    const double oy[5] = {y, y, y - h, y - h, y};
    return ClipByOutline(rec, ox, oy, xs, ys, n, area, count);
}
