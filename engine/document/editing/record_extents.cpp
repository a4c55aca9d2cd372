// Boxes of arcs, ellipses, elliptic arcs and arrowheads, merged into the
// values the caller passes.
#include "engine/records/record_walk.h"
#include "engine/support/engine_settings.h"
#include "engine/records/cell_array.h"
#include "engine/document/tovwin_doc.h"
#include "engine/geometry/records/curve_approximation.h"
#include "engine/geometry/records/record_bounds.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

// Holds the addresses of the caller's six values, not a box of its own. Even through a const
// reference the doubles stay writable, so the recursive AddShape calls all widen the same box.
struct RecordExtentsBox {
    double *x0, *y0, *z0, *x1, *y1, *z1;
};

// The box of a plain shape record: lines, circles, arcs and paths of them.
void AddShape(const Cgyz* r, const RecordExtentsBox& b)
{
    switch (PrimType(r)) {
    case kPrimLine: LineRecordBounds(r, b.x0, b.y0, b.z0, b.x1, b.y1, b.z1); break;
    case kPrimCircle:
        CircleBounds3D(CellF64(r, circle_record::kCenterX), CellF64(r, circle_record::kCenterY),
                       CellF64(r, circle_record::kRadius), CellF64(r, circle_record::kZ),
                       CellF64(r, circle_record::kThickness), b.x0, b.y0, b.z0, b.x1, b.y1, b.z1);
        break;
    case kPrimArc: ArcRecordBounds(r, b.x0, b.y0, b.z0, b.x1, b.y1, b.z1); break;
    case kPrimPolyline:
        // A path has no box of its own here: its members go back through this function one by one,
        // so a polyline nested in a polyline is covered too.
        for (auto& m : WalkMembers(r).AtPastEnd(PastEnd::MeetLast)) AddShape(m.rec, b);
        break;
    // Any other record type leaves the caller's values as they were.
    default: break;
    }
}

void AddApproximation(const RecordArea& area, const RecordExtentsBox& b)
{
    // An approximation that failed or came out empty adds nothing, and the caller gets no signal
    // of it.
    if (!area || area.count() < 1) return;
    AddShape(area.data(), b);
}

}  // namespace

void CTovwinDoc::ArcExtents(double cx, double cy, double r, double start, double end, double z, double thickness,
                            double* x0, double* y0, double* z0, double* x1, double* y1, double* z1, int sector)
{
    ArcBounds(cx, cy, r, start, end, z, thickness, x0, y0, z0, x1, y1, z1);
    // A sector also reaches its centre, which the arc alone may miss. With radius 10 about (0, 0)
    // and an arc from 45 to 135 degrees, y runs from 7.07 to 10; the centre brings the lower y
    // down to 0.
    if (sector == 1) AccumulateBounds3D(cx, cy, z, x0, y0, z0, x1, y1, z1);
}

void CTovwinDoc::ArcRecordExtents(const Cgyz* arc, double* x0, double* y0, double* z0, double* x1, double* y1,
                                  double* z1, int sector)
{
    // The offsets follow the parameter order, not the cell order: centre at 16 and 24, radius at
    // 80, the two angles at 88 and 96, then back to z at 48 and thickness at 56.
    ArcExtents(CellF64(arc, 16), CellF64(arc, 24), CellF64(arc, 80), CellF64(arc, 88), CellF64(arc, 96),
               CellF64(arc, 48), CellF64(arc, 56), x0, y0, z0, x1, y1, z1, sector);
}

void CTovwinDoc::EllipseRecordExtents(const Cgyz* rec, double* x0, double* y0, double* z0, double* x1, double* y1,
                                      double* z1)
{
    // The temporary area lives until the end of this full expression, so the pointer AddShape
    // walks stays valid throughout.
    AddApproximation(EllipseToPolylineAlloc(rec, engineSettings.m_nDivision), RecordExtentsBox{x0, y0, z0, x1, y1, z1});
}

void CTovwinDoc::EllipticArcRecordExtents(const Cgyz* rec, double* x0, double* y0, double* z0, double* x1,
                                          double* y1, double* z1)
{
    AddApproximation(EllipticArcToPolylineAlloc(rec, engineSettings.m_nDivision), RecordExtentsBox{x0, y0, z0, x1, y1, z1});
}

void CTovwinDoc::ArrowheadExtents(const Cgyz* rec, double* x0, double* y0, double* z0, double* x1, double* y1,
                                  double* z1)
{
    Cgyz shapes[6] = {};
    const int n = ExpandArrowhead(rec, shapes);
    // An arrowhead that expands to no shapes still counts as one point, its position at z 0.
    if (n <= 0) {
        AccumulateBounds3D(CellF64(rec, 16), CellF64(rec, 24), 0, x0, y0, z0, x1, y1, z1);
        return;
    }
    const RecordExtentsBox b{x0, y0, z0, x1, y1, z1};
    for (auto& r : WalkRecords(shapes, n).ThroughMarkers().AtPastEnd(PastEnd::MeetLast)) AddShape(r.rec, b);
}
