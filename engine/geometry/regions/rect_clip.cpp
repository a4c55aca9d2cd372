/*
 * Cuts a run of records to a rectangle by sorting each record into copied, dropped or cut, and
 * passes the crossing ones to a cutter chosen by type. Control is recursive: the run clip calls
 * ClipRecordToPolygon, the container cutters call it again for their members, and a crossing
 * symbol is expanded and sent back through the run clip. The view answers the inside and overlap
 * questions and supplies the expansions. Pieces are gathered in a local area at each level and
 * appended to the caller's, since a cutter starts afresh the area it is handed.
 */
#include "engine/geometry/regions/rect_clip.h"

#include <algorithm>
#include <utility>

#include "engine/records/record_fields.h"
#include "engine/geometry/regions/clip_area.h"
#include "engine/records/layouts/record_layouts.h"
#include "engine/records/record_walk.h"

namespace {

// The link key decides as well as the kind: a spline or Bezier polyline whose key is 0 is treated
// as an ordinary polyline and cut member by member.
bool IsCurveDefinition(const Cgyz* rec)
{
    const uint8_t kind = CellU8(rec, 16);
    return PrimType(rec) == kPrimPolyline && CellU16(rec, kCellKey) != 0 &&
           (kind == kPolyQuadSpline || kind == kPolyCubicSpline || kind == kPolyBezier);
}

// Cuts the members of a polyline, extended polygon or package one by one.
int ClipMembers(RecordClipView* view, const Cgyz* rec, uint8_t type, const double* xs, const double* ys, int n,
                RecordArea* area, int* count)
{
    if (!view || !rec || !xs || !ys || PrimType(rec) != type) return -1;
    const int cells = PrimCellCount(rec);
    // The result holds pieces of members without the head of the container. Room for the record's
    // own cells plus ten is taken at the start, and Append is still checked for failure.
    if (!clip_area::Start(area, count, cells + 10)) return -1;
    if (cells < 2) return 0;
    // A member running past its record ends the walk.
    for (auto& m : WalkMembers(rec, cells)) {
        // This ends the walk instead of skipping the member. What was gathered before it is kept
        // and the result is still 0.
        if (!record_fields::HoldsFields(m.rec)) break;
        RecordArea piece;
        int got = 0;
        // A member whose cutter fails is passed over and the others are still cut. A failed
        // append, in contrast, ends the whole operation with -1.
        if (ClipRecordToPolygon(view, m.rec, xs, ys, n, &piece, &got) < 0) continue;
        if (got > 0 && !clip_area::Append(area, count, piece.data(), got)) return -1;
    }
    return 0;
}

int ClipArrowhead(RecordClipView* view, const Cgyz* rec, const double* xs, const double* ys, int n, RecordArea* area,
                  int* count)
{
    Cgyz shapes[20] = {};
    const int got = view->ExpandArrowhead(rec, shapes);
    // An empty expansion returns before Start, so the caller's area and count stay as they were;
    // callers therefore set their count to 0 first.
    if (got <= 0) return 0;
    if (!clip_area::Start(area, count, 20)) return -1;
    // The walk is held to the 20 cells of the local array even when the view reports a larger
    // number.
    const int end = std::min(got, 20);
    for (auto& r : WalkRecords(shapes, end).AtPastEnd(PastEnd::MeetLast)) {
        RecordArea piece;
        int pieces = 0;
        if (ClipRecordToPolygon(view, r.rec, xs, ys, n, &piece, &pieces) < 0) continue;
        if (pieces > 0 && !clip_area::Append(area, count, piece.data(), pieces)) return -1;
    }
    return 0;
}

// Needs at least one point, since the box starts as point 0 and is widened by the others.
// ClipExpandable refuses n < 1 before it calls this.
void PolygonBox(const double* xs, const double* ys, int n, double* x0, double* y0, double* x1, double* y1)
{
    *x0 = *x1 = xs[0];
    *y0 = *y1 = ys[0];
    for (int i = 1; i < n; ++i) {
        *x0 = std::min(*x0, xs[i]), *x1 = std::max(*x1, xs[i]);
        *y0 = std::min(*y0, ys[i]), *y1 = std::max(*y1, ys[i]);
    }
}

}  // namespace

// The order of the tests matters. 3D records are copied before the view is asked anything, and
// curve definitions are dropped before the inside test, which would otherwise copy those that lie
// wholly inside.
int ClipRecordArrayToRect(RecordClipView* view, const Cgyz* cells, int n, double x1, double y1, double x2, double y2,
                          RecordArea* area, int* count)
{
    if (!view || !area || !count) return -1;
    // Two opposite corners may come in either order: (10, 10) and (0, 0) give the same rectangle
    // as (0, 0) and (10, 10). The loop below depends on this for its counter-clockwise direction.
    const double xmin = std::min(x1, x2), xmax = std::max(x1, x2);
    const double ymin = std::min(y1, y2), ymax = std::max(y1, y2);
    const double xs[5] = {xmin, xmax, xmax, xmin, xmin};
    const double ys[5] = {ymin, ymin, ymax, ymax, ymin};
    // Started before the test for null cells, so that a null run gives 0 with a newly started area
    // and not the caller's old contents.
    if (!clip_area::Start(area, count, n + 10)) return -1;
    if (!cells) return 0;

    for (auto& r : WalkRecords(cells, n).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* rec = r.rec;
        const uint8_t type = PrimType(rec);
        if (type >= kCellFirstKind) continue;
        // A whole copy never reads past the run.
        const int whole = std::min(r.cells, n - r.at);
        switch (type) {
        case kPrimPolyline3D:
        case kPrimLine3D:
        case kPrimHole3D:
        case kPrimCamera:
        case kPrimLight:
            if (!clip_area::Append(area, count, rec, whole)) return -1;
            continue;
        default:
            break;
        }
        // A curve definition is shown by the polyline made for it, which is
        // cut on its own; the definition itself is not part of the clip.
        if (IsCurveDefinition(rec)) continue;
        // Mode 0 asks whether the record lies wholly inside, mode 1 below whether it meets the
        // rectangle at all. A hatched extended polygon that is wholly inside is copied here,
        // before the branch that leaves it out.
        if (view->AreaCheckRecord(rec, xmin, ymin, xmax, ymax, 0, 1)) {
            if (!clip_area::Append(area, count, rec, whole)) return -1;
        } else if (type == kPrimExtPoly && CellU16(rec, kCellKey) != 0) {
            // A hatched extended polygon goes with its hatch, which is not
            // cut either: left out.
        } else if (!view->AreaCheckRecord(rec, xmin, ymin, xmax, ymax, 1, 1)) {
            // Wholly outside.
        } else if (type == kPrimLine && record_fields::HoldsFields(rec)) {
            // The commonest record is cut straight into the result.
            Cgyz piece;
            // One cell is enough because a rectangle is convex and leaves at most one piece of a
            // line. A result other than 1 adds nothing and the walk goes on.
            if (ClipLineCellsToPolygon(rec, xs, ys, 5, &piece) == 1 && !clip_area::Append(area, count, &piece, 1))
                return -1;
        } else {
            RecordArea piece;
            int got = 0;
            // A cutter that fails loses its own record only; the run ends early just when the
            // result cannot take the pieces.
            if (ClipRecordToPolygon(view, rec, xs, ys, 5, &piece, &got) == 0 && got > 0) {
                if (!clip_area::Append(area, count, piece.data(), got)) return -1;
            }
        }
    }
    return 0;
}

// Container types come back here through ClipMembers, so a polyline inside a package is cut down
// to its own lines and arcs.
int ClipRecordToPolygon(RecordClipView* view, const Cgyz* rec, const double* xs, const double* ys, int n,
                        RecordArea* area, int* count)
{
    if (!view) return -1;
    if (!rec) return -1;
    // Here, as for types without a cutter, 0 is returned with area and count untouched. A caller
    // has to set its count to 0 before the call to tell this from a cut.
    if (!record_fields::HoldsFields(rec)) return 0;  // nothing is read past its cells
    RecordClipper cutter = nullptr;
    switch (PrimType(rec)) {
    case kPrimPoint: cutter = ClipPointRecord; break;
    case kPrimLine: cutter = ClipLineRecord; break;
    case kPrimCircle: cutter = ClipCircleRecord; break;
    case kPrimArc: cutter = ClipArcRecord; break;
    case kPrimText:
    case kPrimNumText: cutter = ClipTextRecord; break;
    case kPrimEllipse: cutter = ClipEllipseRecord; break;
    case kPrimEArc: cutter = ClipEllipticArcRecord; break;
    case kPrimPolyline: cutter = ClipPolylineRecord; break;
    case kPrimExtPoly: cutter = ClipExtpolyRecord; break;
    // The run clip copies these itself, so this case serves those met as members of a container or
    // in an arrowhead's expansion.
    case kPrimPolyline3D:
    case kPrimLine3D:
    case kPrimHole3D:
    case kPrimCamera:
    case kPrimLight: cutter = CopyRecordWhole; break;
    case kPrimSymbol: cutter = ClipSymbolRecord; break;
    case kPrimOverlay: cutter = ClipOverlayRecord; break;
    case kPrimImage: cutter = ClipImageRecord; break;
    case kPrimOleObject: cutter = ClipOleRecord; break;
    case kPrimPackage: cutter = ClipPackageRecord; break;
    case kPrimArrowhead: return ClipArrowhead(view, rec, xs, ys, n, area, count);
    default: return 0;
    }
    // Cutter results are reduced to 0 and -1, which lets the run clip test for exactly 0.
    return cutter(view, rec, xs, ys, n, area, count) < 0 ? -1 : 0;
}

// The fixed type makes ClipMembers refuse a record of another type with -1. The same holds for the
// two cutters that follow.
int ClipPolylineRecord(RecordClipView* view, const Cgyz* rec, const double* xs, const double* ys, int n,
                       RecordArea* area, int* count)
{
    return ClipMembers(view, rec, kPrimPolyline, xs, ys, n, area, count);
}

int ClipExtpolyRecord(RecordClipView* view, const Cgyz* rec, const double* xs, const double* ys, int n,
                      RecordArea* area, int* count)
{
    return ClipMembers(view, rec, kPrimExtPoly, xs, ys, n, area, count);
}

int ClipPackageRecord(RecordClipView* view, const Cgyz* rec, const double* xs, const double* ys, int n,
                      RecordArea* area, int* count)
{
    return ClipMembers(view, rec, kPrimPackage, xs, ys, n, area, count);
}

// The polygon is tested for null like in the other cutters but has no influence on the result; the
// point count is not even named.
int CopyRecordWhole(RecordClipView* view, const Cgyz* rec, const double* xs, const double* ys, int, RecordArea* area,
                    int* count)
{
    if (!view || !rec || !xs || !ys) return -1;
    const uint8_t t = PrimType(rec);
    if (t != kPrimPolyline3D && t != kPrimLine3D && t != kPrimHole3D && t != kPrimCamera && t != kPrimLight)
        return -1;
    const int cells = PrimCellCount(rec);
    if (!clip_area::Start(area, count, cells + 10)) return -1;
    return clip_area::Append(area, count, rec, cells) ? 0 : -1;
}

namespace {

// Works with the bounding box of the polygon, which is the same region when the run clip passes
// its rectangle. A record wholly inside is copied unexpanded, and one outside returns 0 without
// starting the area.
int ClipExpandable(RecordClipView* view, const Cgyz* rec, uint8_t type, const double* xs, const double* ys, int n,
                   RecordArea* area, int* count)
{
    if (!view || !rec || !xs || !ys || n < 1 || PrimType(rec) != type) return -1;
    double x0, y0, x1, y1;
    PolygonBox(xs, ys, n, &x0, &y0, &x1, &y1);
    const int cells = PrimCellCount(rec);
    if (view->AreaCheckRecord(rec, x0, y0, x1, y1, 0, 1)) {
        if (!clip_area::Start(area, count, cells + 10)) return -1;
        return clip_area::Append(area, count, rec, cells) ? 0 : -1;
    }
    if (!view->AreaCheckRecord(rec, x0, y0, x1, y1, 1, 1)) return 0;
    if (type == kPrimSymbol) {
        // The expansion is owned by this local and lives until the cut has copied what it needs.
        // Nested symbols in it are handled by the same route.
        RecordArea expansion = view->ExpandSymbol(rec);
        if (!expansion) return 0;
        return ClipRecordArrayToRect(view, expansion.data(), expansion.count(), x0, y0, x1, y1, area, count);
    }
    // Unlike a symbol, an overlay that meets the box contributes its whole expansion, uncut.
    RecordArea expansion = view->ExpandOverlay(rec, 1);
    if (!expansion) return 0;
    if (!clip_area::Start(area, count, expansion.count() + 10)) return -1;
    return clip_area::Append(area, count, expansion.data(), expansion.count()) ? 0 : -1;
}

}  // namespace

int ClipSymbolRecord(RecordClipView* view, const Cgyz* rec, const double* xs, const double* ys, int n,
                     RecordArea* area, int* count)
{
    return ClipExpandable(view, rec, kPrimSymbol, xs, ys, n, area, count);
}

int ClipOverlayRecord(RecordClipView* view, const Cgyz* rec, const double* xs, const double* ys, int n,
                      RecordArea* area, int* count)
{
    return ClipExpandable(view, rec, kPrimOverlay, xs, ys, n, area, count);
}

// 0 is a real class here, so callers must test for -1 and not for zero. A generated polyline with
// key 3 gives 0; with key 0 it gives -1.
int ClassifyLinkedRecord(const Cgyz* rec)
{
    if (!rec) return -1;
    switch (PrimType(rec)) {
    case kPrimPolyline:
        return (CellU8(rec, polyline_record::kKind) == kPolyGenerated && CellU16(rec, kCellKey) != 0) ? 0 : -1;
    case kPrimPackage:
        if (CellU16(rec, kCellKey) == 0) return -1;
        switch (CellU8(rec, package_record::kKind)) {
        case kPackageBlock: return 1;
        case kPackageDimension: return 2;
        case kPackageLeader: return 3;
        default: return -1;
        }
    // This class depends on the hatch number field alone; the link key is not looked at.
    case kPrimExtPoly: return CellU16(rec, extpoly_record::kHatchNo) != 0 ? 5 : -1;
    default:
        return -1;
    }
}

// The values are exchanged, not the pointers: with 2 in a and 5 in b, the returned a holds 5.
// Passing the same address twice changes nothing.
double* SwapDouble(double* a, double* b)
{
    if (a != b) std::swap(*a, *b);
    return a;
}
