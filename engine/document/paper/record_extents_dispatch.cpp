// The box of any record: one routine per type, the union of the members of
// records that hold others, images by their outline, ellipses given by
// values, and the count of records that need raster printing.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/records/record_walk.h"
#include "engine/support/engine_settings.h"
#include "engine/document/layouts/viewport_outline.h"
#include "engine/document/tovwin_doc.h"
#include "engine/geometry/builders/record_cell_builders.h"
#include "engine/geometry/matrices.h"
#include "engine/geometry/records/record_bounds.h"
#include "engine/geometry/records/reference_placement.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

constexpr double kExtentsPi = 3.141592653589793;

// Types whose box is gathered from their member records. A type that has neither a case in
// GetRecordExtents nor an entry here, such as a hatch, keeps the empty box.
bool ExtentsUnionType(uint8_t type)
{
    switch (type) {
    case kPrimPolyline: case kPrimExtPoly: case kPrimPolyline3D: case kPrimHole3D: case kPrimPackage:
    case kPrimMemberHolder:
        return true;
    default:
        return false;
    }
}

// Grows the box and never shrinks it. A single point is added by passing its coordinates as both
// the minimum and the maximum.
void WidenBox(double* x0, double* y0, double* z0, double* x1, double* y1, double* z1, double a0, double b0,
              double c0, double a1, double b1, double c1)
{
    *x0 = std::min(*x0, a0);
    *y0 = std::min(*y0, b0);
    *z0 = std::min(*z0, c0);
    *x1 = std::max(*x1, a1);
    *y1 = std::max(*y1, b1);
    *z1 = std::max(*z1, c1);
}

// The cells a record of the type needs for the fields its box reads.
int ExtentsCellsNeeded(uint8_t type)
{
    // Must grow along with any routine that starts reading further into a record, because
    // GetRecordExtents relies on it before dispatching. Symbols and overlays fall under the
    // default of 1 here and are checked for four cells in their own branch.
    switch (type) {
    case kPrimCircle: case kPrimArc: case kPrimEllipse: case kPrimEArc: case kPrimCamera: case kPrimLight:
        return 2;
    case kPrimImage: return 3;
    case kPrimText: case kPrimNumText: return 4;
    default: return 1;
    }
}

// The eight corners of the referenced drawing's extent box, each through
// the reference's insertion (scales, turns, move), added to the box; an
// empty extent box adds nothing.
void ExtentsOfPlacedBox(const Cgyz* reference, const CTovwinDoc& drawing, double* x0, double* y0, double* z0,
                        double* x1, double* y1, double* z1)
{
    const double* e = drawing.m_dExtents;  // minimum x, y, z, maximum x, y, z
    // One inverted axis is enough to skip the drawing. The test is negated as a whole so that a
    // NaN, which fails every comparison, is skipped as well.
    if (!(e[0] <= e[3] && e[1] <= e[4] && e[2] <= e[5])) return;
    const InsertPlacement place = InsertPlacementOf(reference);
    for (int corner = 0; corner < 8; ++corner) {
        // Bits 0, 1 and 2 of the counter choose the maximum of x, y and z: corner 5 (binary 101)
        // is maximum x, minimum y, maximum z. All eight are needed, since after a turn any of them
        // may be the outermost.
        double x = e[(corner & 1) ? 3 : 0], y = e[(corner & 2) ? 4 : 1], z = e[(corner & 4) ? 5 : 2];
        Matrix4TransformPoint(&place.m, &x, &y, &z);
        WidenBox(x0, y0, z0, x1, y1, z1, x, y, z, x, y, z);
    }
}

}  // namespace

// Every call starts from an empty box, so a null, short or unsupported record leaves the minimums
// above the maximums, and callers have to test for that. Containers call this method again for
// each member. arcOption matters to arcs, basePointOption to blocks and symbols, and skipHidden to
// containers on layer 0.
void CTovwinDoc::GetRecordExtents(const Cgyz* rec, double* x0, double* y0, double* z0, double* x1, double* y1,
                                  double* z1, int arcOption, int basePointOption, int skipHidden)
{
    ResetBounds3D(x0, y0, z0, x1, y1, z1);
    if (!rec) return;
    const uint8_t type = PrimType(rec);
    // A damaged record too short for its type has no box.
    if (PrimCellCount(rec) < ExtentsCellsNeeded(type)) return;
    switch (type) {
    case kPrimPoint: PointRecordExtents(rec, x0, y0, z0, x1, y1, z1); return;
    case kPrimLine: LineRecordExtents(rec, x0, y0, z0, x1, y1, z1); return;
    case kPrimCircle: CircleRecordExtents(rec, x0, y0, z0, x1, y1, z1); return;
    case kPrimLine3D: Line3DRecordExtents(rec, x0, y0, z0, x1, y1, z1); return;
    // This routine merges into what it is given and returns early without an outline, so it
    // depends on the reset above.
    case kPrimViewport: ViewportRecordExtents(rec, x0, y0, z0, x1, y1, z1); return;
    case kPrimOleObject: OleRecordExtents(rec, x0, y0, z0, x1, y1, z1); return;
    case kPrimCamera: CameraRecordExtents(rec, x0, y0, z0, x1, y1, z1); return;
    case kPrimLight: LightRecordExtents(rec, x0, y0, z0, x1, y1, z1); return;
    case kPrimArrowhead: ArrowheadExtents(rec, x0, y0, z0, x1, y1, z1); return;
    case kPrimArc: ArcRecordExtents(rec, x0, y0, z0, x1, y1, z1, arcOption); return;
    case kPrimText:
    case kPrimNumText: TextRecordExtents(rec, x0, y0, z0, x1, y1, z1); return;
    case kPrimEllipse: EllipseRecordExtents(rec, x0, y0, z0, x1, y1, z1); return;
    case kPrimEArc: EllipticArcRecordExtents(rec, x0, y0, z0, x1, y1, z1); return;
    // The final 1 asks for the cropped outline, so trimmed edges do not count towards the record's
    // box.
    case kPrimImage: GetImageExtents(rec, x0, y0, z0, x1, y1, z1, 1); return;
    case kPrimBlock: GetBlockReferenceExtents(rec, x0, y0, z0, x1, y1, z1, basePointOption); return;
    case kPrimDimension: GetDimensionExtents(rec, x0, y0, z0, x1, y1, z1); return;
    case kPrimLeader: GetLeaderExtents(rec, x0, y0, z0, x1, y1, z1); return;
    case kPrimSymbol:
    case kPrimOverlay: {
        // The placed box of the referenced drawing's extents (nothing when
        // its drawing cannot be had).  Drawings that show each other are
        // looked up at most four deep.
        static int referenceDepth = 0;
        // The counter is shared by all nested calls, whichever document they run on. The fifth
        // level returns the empty box, which ends a cycle of drawings that show each other.
        if (referenceDepth >= 4) return;
        // Created after the depth test, so a refused call is not counted, and its destructor takes
        // the level back on each of the returns below.
        struct DepthScope {
            DepthScope() { ++referenceDepth; }
            ~DepthScope() { --referenceDepth; }
            DepthScope(const DepthScope&) = delete;
            DepthScope& operator=(const DepthScope&) = delete;
        } depth;
        if (PrimCellCount(rec) < 4) return;
        if (type == kPrimSymbol) {
            // The base point goes in before the drawing is looked up, so a symbol whose drawing
            // cannot be had still has a box of one point.
            if (basePointOption)
                WidenBox(x0, y0, z0, x1, y1, z1, CellF64(rec, symbol_record::kBaseX),
                         CellF64(rec, symbol_record::kBaseY), CellF64(rec, symbol_record::kBaseZ),
                         CellF64(rec, symbol_record::kBaseX), CellF64(rec, symbol_record::kBaseY),
                         CellF64(rec, symbol_record::kBaseZ));
            if (const CTovwinDoc* ref = GetSymbolDocument(rec, 1)) ExtentsOfPlacedBox(rec, *ref, x0, y0, z0, x1, y1, z1);
            return;
        }
        const CTovwinDoc* ref = GetOverlayDocument(rec, 1, 0);
        if (!ref) return;
        // Bit 0x20 means the overlay is cut to a rectangle, and bit 0x40 that this rectangle is in
        // the referenced drawing's coordinates and must go through the insertion.
        if (CellU8(rec, 17) & 0x20) {
            // Cut to its rectangle: the rectangle's x and y (placed, when
            // it is given in the referenced drawing's coordinates), no z.
            double xs[4] = {CellF64(rec, 32), CellF64(rec, 48), CellF64(rec, 48), CellF64(rec, 32)};
            double ys[4] = {CellF64(rec, 40), CellF64(rec, 40), CellF64(rec, 56), CellF64(rec, 56)};
            const InsertPlacement place = InsertPlacementOf(rec);
            for (int k = 0; k < 4; ++k) {
                // Needed only as an argument of the transform; its result is dropped, so the z
                // range stays as the reset left it.
                double z = 0;
                if (CellU8(rec, 17) & 0x40) Matrix4TransformPoint(&place.m, &xs[k], &ys[k], &z);
                *x0 = std::min(*x0, xs[k]), *x1 = std::max(*x1, xs[k]);
                *y0 = std::min(*y0, ys[k]), *y1 = std::max(*y1, ys[k]);
            }
            return;
        }
        ExtentsOfPlacedBox(rec, *ref, x0, y0, z0, x1, y1, z1);
        return;
    }
    default: break;
    }
    if (!ExtentsUnionType(type)) return;
    const int count = PrimCellCount(rec);
    // A head without members has nothing to unite and keeps the empty box.
    if (count < 2) return;
    // Hidden members are left out only for a container on layer 0; on any other layer the
    // container's box takes in all its members.
    const bool leaveHidden = skipHidden != 0 && PrimGetLayer(rec) == 0;
    // Members never reach past their container.
    for (auto& m : WalkMembers(rec, count).ToMarker()) {
        const Cgyz* child = m.rec;
        if (leaveHidden && !IsLayerVisible(PrimGetLayer(child))) continue;
        double a0, b0, c0, a1, b1, c1;
        // The options are not handed down: member arcs are measured without arcOption, and hidden
        // layers are tested for the direct members only, not inside nested containers.
        GetRecordExtents(child, &a0, &b0, &c0, &a1, &b1, &c1, 0, 0, 0);
        // A member is empty only when all three axes are inverted. An overlay cut to its rectangle
        // has just z inverted and must still widen x and y.
        if (a0 > a1 && b0 > b1 && c0 > c1) continue;
        WidenBox(x0, y0, z0, x1, y1, z1, a0, b0, c0, a1, b1, c1);
    }
}

// Gives the outline as a closed run of five points: lower left, upper left, upper right, lower
// right and the first again. With crop 0 the trims are ignored. The return value is 1 in every
// case.
int CTovwinDoc::ImageOutline(const Cgyz* image, double xs[5], double ys[5], int crop)
{
    // Read inside the image's own cells: a short one (a damaged file) reads
    // zeros past them.
    using namespace image_record;
    const RecordView v(image);
    const double x0 = v[kBaseX], y0 = v[kBaseY];
    // Both sizes must exceed the tolerance. If one fails, both become 0, the trims computed from
    // them are 0 too, and all five points fall on the base point.
    double w = v[kWidth], h = v[kHeight];
    // The size read from the picture comes with the references.
    if (!(w > engineSettings.m_dTolerance && h > engineSettings.m_dTolerance)) w = h = 0;
    double left = 0, right = 0, top = 0, bottom = 0;
    if (crop) {
        // Trims are fractions of the full size: 0.1 on the left of a 100 wide image takes off 10.
        // Zero and negative values trim nothing.
        const float l = v[kTrimLeft], r = v[kTrimRight], t = v[kTrimTop], b = v[kTrimBottom];
        if (l > 0) left = w * l;
        if (r > 0) right = w * r;
        if (t > 0) top = h * t;
        if (b > 0) bottom = h * b;
    }
    const double px[5] = {x0 + left, x0 + left, x0 + w - right, x0 + w - right, x0 + left};
    const double py[5] = {y0 + bottom, y0 + h - top, y0 + h - top, y0 + bottom, y0 + bottom};
    // The angle is in degrees and turns about the base point, not about the cropped corner, so
    // trimming does not shift the visible part. For base (10, 20), size 100 by 50 and 90 degrees,
    // the upper left (10, 70) has dx 0 and dy 50 and lands on (-40, 20).
    const double angle = v[kRotation];
    const double c = std::cos(angle * kExtentsPi / 180), s = std::sin(angle * kExtentsPi / 180);
    for (int k = 0; k < 5; ++k) {
        xs[k] = px[k];
        ys[k] = py[k];
        // Unturned images keep the exact sums, without rounding from subtracting and adding the
        // base again.
        if (angle == 0) continue;
        const double dx = px[k] - x0, dy = py[k] - y0;
        xs[k] = x0 + dx * c - dy * s;
        ys[k] = y0 + dx * s + dy * c;
    }
    return 1;
}

void CTovwinDoc::GetImageExtents(const Cgyz* image, double* x0, double* y0, double* z0, double* x1, double* y1,
                                 double* z1, int crop)
{
    ResetBounds3D(x0, y0, z0, x1, y1, z1);
    double xs[5], ys[5];
    ImageOutline(image, xs, ys, crop);
    // Four points are enough, as the fifth repeats the first. Images lie flat at z 0.
    for (int k = 0; k < 4; ++k) WidenBox(x0, y0, z0, x1, y1, z1, xs[k], ys[k], 0, xs[k], ys[k], 0);
}

void CTovwinDoc::EllipseExtents(double cx, double cy, double rx, double ry, double rotation, double* x0,
                                double* y0, double* z0, double* x1, double* y1, double* z1)
{
    // A temporary record is built from the values, so that they are measured by the same routine
    // as a stored ellipse and the two cannot differ.
    Cgyz cells[2] = {};
    PrimInitEllipseCells(cells, cx, cy, rx, ry, rotation, 0, 0);
    // The record routine is called without GetRecordExtents, so the reset that method would do has
    // to happen here.
    ResetBounds3D(x0, y0, z0, x1, y1, z1);
    EllipseRecordExtents(cells, x0, y0, z0, x1, y1, z1);
}

void CTovwinDoc::EllipticArcExtents(double cx, double cy, double rx, double ry, double rotation, double start,
                                    double end, double* x0, double* y0, double* z0, double* x1, double* y1,
                                    double* z1)
{
    // Same way through a temporary record as EllipseExtents; start and end are in degrees, so 0 to
    // 90 on a circle is its upper right quarter.
    Cgyz cells[2] = {};
    PrimInitEllipticArcCells(cells, cx, cy, rx, ry, rotation, start, end, 0, 0);
    ResetBounds3D(x0, y0, z0, x1, y1, z1);
    EllipticArcRecordExtents(cells, x0, y0, z0, x1, y1, z1);
}

// start is a cell index, not a record number, and should be the head of a record. A negative start
// or a document without cells gives 0.
int CTovwinDoc::CountTransparentRecords(int start, int enterBlockPackages, int skipHidden)
{
    const Cgyz* a = m_Records.data();
    if (!a || start < 0) return 0;
    int count = 0;
    for (auto& r : WalkRecords(a, start, m_nUsedCells)) {  // a damaged count ends the walk
        const Cgyz* rec = r.rec;
        const uint8_t type = PrimType(rec);
        if (type == kPrimPackage) {
            // Other packages are entered: their members follow the head.
            const bool block = CellU8(rec, 16) == 1;
            // A package is stepped into, so the walk meets its members next, unless it is a block
            // package that the caller did not ask for or that has only its head. The head itself
            // is never counted.
            if (!(block && !(enterBlockPackages == 1 && r.cells > 1))) r.StepIn();
            continue;
        }
        if (!PrimIsDrawable(rec)) continue;
        if (skipHidden && !IsLayerVisible(PrimGetLayer(rec))) continue;
        const uint8_t flags17 = CellU8(rec, 17);
        switch (type) {
        case kPrimPolyline:
        case kPrimViewport:
            // The flag and a nonzero value must come together: bit 0x04 with value 0 is opaque.
            if ((flags17 & 0x04) && CellU8(rec, polyline_record::kFillTp) != 0) ++count;
            break;
        case kPrimExtPoly:
            // A nonzero key keeps the record out of the count even when its fill is transparent.
            if (CellU16(rec, kCellKey) == 0 && (flags17 & 0x04) && CellU8(rec, extpoly_record::kFillTp) != 0) ++count;
            break;
        case kPrimCircle:
        case kPrimEllipse:
            // Circles and ellipses keep their flags in a byte of their own instead of byte 17. The
            // length is tested first, because these fields lie beyond what a one-cell record
            // holds.
            if (r.cells >= 2 && (CellU8(rec, circle_record::kFillFlags) & 0x04) &&
                CellU8(rec, circle_record::kFillTp) != 0)
                ++count;
            break;
        case kPrimImage:
            // For images either sign is enough: one of the two flag bits or a nonzero value.
            if ((flags17 & 0x06) || CellU8(rec, image_record::kTp) != 0) ++count;
            break;
        case kPrimSymbol:
        case kPrimOverlay: {
            // The drawing a reference shows adds its own.
            CTovwinDoc* shown = type == kPrimSymbol ? GetSymbolDocument(rec, 0) : GetOverlayDocument(rec, 0, 0);
            // A drawing that refers to itself is not entered, as that call would never end.
            // Another drawing is counted from its first cell, whatever start was passed here.
            if (shown != nullptr && shown != this) count += shown->CountTransparentRecords(0, enterBlockPackages, skipHidden);
            break;
        }
        default:
            break;
        }
    }
    return count;
}
