// How far a record lies from a point, type by type, in the plane the view
// shows: the rules behind picking, the nearest-record search and snapping.
// A rule never changes the record; forms it needs (extrusions, curve
// approximations, outline packages, transformed copies) are made for the
// test and released before it returns.
#include <cfloat>
#include <cmath>
#include <cstring>

#include "engine/records/record_walk.h"
#include "engine/records/text_record_fields.h"
#include "engine/support/engine_settings.h"
#include "engine/document/layouts/viewport_outline.h"
#include "engine/document/tovwin_doc.h"
#include "engine/geometry/plane/angles.h"
#include "engine/geometry/records/text_outlines.h"
#include "engine/view/mapping/tovwin_view.h"
#include "engine/view/picking/view_picking_support.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

constexpr double kHitPi = 3.14159265358979323846;

// The segment rule in the plane, after any mapping.
int HitSegmentDistance(double x1, double y1, double x2, double y2, double px, double py, double* distance)
{
    // With the setting on, a point beyond the ends is measured to the nearer end. With it off, the
    // segment is hit just where the point's foot falls on it, and 0 is returned without storing a
    // distance.
    const bool ends = engineSettings.m_bSegmentEndDistance != 0;
    // Covers upright segments and those of zero length. Taking both out here, and level ones next,
    // means the division by the length further down never meets 0.
    if (x1 == x2) {
        const double lo = std::fmin(y1, y2), hi = std::fmax(y1, y2);
        if (py >= lo && py <= hi) {
            *distance = std::fabs(px - x1);
            return 1;
        }
        if (!ends) return 0;
        const double ey = py < lo ? lo : hi;
        *distance = std::hypot(px - x1, py - ey);
        return 1;
    }
    if (y1 == y2) {
        const double lo = std::fmin(x1, x2), hi = std::fmax(x1, x2);
        if (px >= lo && px <= hi) {
            *distance = std::fabs(py - y1);
            return 1;
        }
        if (!ends) return 0;
        const double ex = px < lo ? lo : hi;
        *distance = std::hypot(px - ex, py - y1);
        return 1;
    }
    const double bx = x2 - x1, by = y2 - y1;
    // da and db place the point's foot as seen from the start and from the end. For (0,0) to (4,3)
    // and the point (0,5), da is 15 and db 10, so the foot is on the segment and the distance is
    // 20 / 5 = 4. The two add up to the squared length, so they are never both negative and the
    // sign of da tells which end is nearer.
    const double da = bx * (px - x1) + by * (py - y1);
    const double db = -bx * (px - x2) - by * (py - y2);
    if (da >= 0 && db >= 0) {
        *distance = std::fabs((px - x1) * by - (py - y1) * bx) / std::hypot(bx, by);
        return 1;
    }
    if (!ends) return 0;
    *distance = da < 0 ? std::hypot(px - x1, py - y1) : std::hypot(px - x2, py - y2);
    return 1;
}

// Stores the record's layer in the hit-layer slot when it holds none.
void HitTakeLayer(CTovwinView& v, const Cgyz* rec)
{
    // The first layer stored wins, so a container that takes its layer before its children are
    // tested keeps it. The value 0 stands both for layer 0 and for an empty slot, which is how a
    // container on layer 0 leaves the choice to its children.
    if (v.m_nHitLayer == 0) v.m_nHitLayer = PrimGetLayer(rec);
}

// The nearest child of a polyline or an extended polygon.
int SearchChildrenNearest(CTovwinView& v, const Cgyz* rec, double x, double y, double* distance, int index,
                          int offset, int* sub)
{
    // A record of a single cell has no children and is no hit.
    const int count = PrimCellCount(rec);
    if (count < 2) return 0;
    const bool skipTexts = PrimType(rec) == kPrimExtPoly && (CellU8(rec, extpoly_record::kExtFlag) & 0x08) != 0;
    double best = DBL_MAX;
    int bestSub = 0;
    bool found = false;
    for (auto& m : WalkMembers(rec, count).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* c = m.rec;
        const int i = m.at;
        const uint8_t t = PrimType(c);
        // Deleted records and cells that begin no record are stepped into, not measured, so the
        // walk finds the next child behind them.
        if (t == kPrimDeleted || t >= kCellFirstKind) {
            m.StepIn();
            continue;
        }
        if (m.past()) break;
        if (skipTexts && t == kPrimText) continue;
        double d = DBL_MAX;
        int childSub = 0;
        if (v.SearchCheckRecord(c, x, y, &d, index, offset + i, &childSub) && d < best) {
            best = d;
            // The child's own offset is added, so the result counts cells from the start of this
            // record. It starts at 0 because simple children do not write it. The strict
            // comparison above keeps the first of two equally near children.
            bestSub = i + childSub;
            found = true;
        }
    }
    if (!found) return 0;
    *distance = best;
    *sub = bestSub;
    return 1;
}

// The 3D polyline and hole3d rules: their 3D line members.
int SearchEdgesNearest(CTovwinView& v, const Cgyz* rec, double x, double y, double* distance, int* sub,
                       bool byCounts)
{
    const int count = PrimCellCount(rec);
    double best = DBL_MAX;
    int bestSub = 0;
    bool found = false;
    auto edge = [&](const Cgyz* c, int i) {
        if (PrimType(c) != kPrimLine3D) return;
        // Left unset until SegmentPointDistance reports a hit. The order of the condition matters:
        // d is read just after a result of 1.
        double d;
        if (v.SegmentPointDistance(CellF64(c, line3d_record::kStartX), CellF64(c, line3d_record::kStartY),
                                   CellF64(c, line3d_record::kStartZ), CellF64(c, line3d_record::kEndX),
                                   CellF64(c, line3d_record::kEndY), CellF64(c, line3d_record::kEndZ), x, y, &d) &&
            d < best) {
            best = d;
            bestSub = i;
            found = true;
        }
    };
    // The 3D polyline is walked by the cell counts of its members, while the hole is read cell by
    // cell and its 3D lines are picked out by type. The offset is counted from the record's first
    // cell in both cases.
    if (byCounts) {
        for (auto& m : WalkMembers(rec, count)) edge(m.rec, m.at);
    } else {
        for (int i = 1; i < count; ++i) edge(rec + i, i);
    }
    if (!found) return 0;
    *distance = best;
    *sub = bestSub;
    return 1;
}

// The box test of a text in a plan view against one closed outline: 1
// inside (distance 0), 0 outside.
bool HitInsideTextBox(const Cgyz* text, const double xs[5], const double ys[5], double x, double y)
{
    // Just the size is taken from the outline: corners 0 and 3 give the width, corners 0 and 1 the
    // height. Place and angle come from the text record itself.
    const double width = std::hypot(xs[3] - xs[0], ys[3] - ys[0]);
    const double height = std::hypot(xs[1] - xs[0], ys[1] - ys[0]);
    const int code = CellU16(text, text_record::kGenten);
    // Closes the gaps in the codes, so that 0 to 2, 4 to 6 and 8 to 10 become 0 to 8. Code 5 gives
    // r 4, column 1 and row 1: the base point is the middle of the box, which starts half a width
    // and half a height before it. Code 0 puts the base point at the lower left corner.
    const int r = code - (code > 2 ? 1 : 0) - (code > 6 ? 1 : 0);
    const int column = r % 3, row = r / 3;
    const double a = CellF64(text, text_record::kAngle) * kHitPi / 180;
    const double dx = x - CellF64(text, text_record::kBaseX), dy = y - CellF64(text, text_record::kBaseY);
    // The point is turned back by the text's angle about the base point. After that u runs along
    // the text and w across it, and the box test is a plain comparison of ranges.
    const double u = dx * std::cos(a) + dy * std::sin(a);
    const double w = dy * std::cos(a) - dx * std::sin(a);
    const double u0 = -0.5 * width * column, v0 = -0.5 * height * row;
    return u >= u0 && u <= u0 + width && w >= v0 && w <= v0 + height;
}

int SearchCheckText(CTovwinView& v, const Cgyz* text, double x, double y, double* distance)
{
    if (v.m_nViewKind != 0) return 0;
    double xs[5], ys[5];
    const bool ends = engineSettings.m_bSegmentEndDistance != 0;
    if (!ends) {
        // With end distances off, the point has to lie in the box of TextOutline at the paper
        // scale and also in the box the view gives. With them on, just the view's box counts.
        TextOutline(text, v.m_dPaperScale, xs, ys);
        if (!HitInsideTextBox(text, xs, ys, x, y)) return 0;
    }
    v.GetTextOutline(text, xs, ys);
    if (HitInsideTextBox(text, xs, ys, x, y)) {
        *distance = 0;
        return 1;
    }
    if (!ends) return 0;
    double best = DBL_MAX;
    // Outside the box, the distance is that to the nearest of the four sides. The fifth point
    // repeats the first, which lets the last side be reached as k + 1.
    for (int k = 0; k < 4; ++k) {
        double d;
        if (HitSegmentDistance(xs[k], ys[k], xs[k + 1], ys[k + 1], x, y, &d) && d < best) best = d;
    }
    if (best == DBL_MAX) return 0;
    *distance = best;
    return 1;
}

int SearchCheckBlockBox(CTovwinView& v, const Cgyz* ref, double x, double y, double* distance, int index,
                        int offset, int* sub)
{
    // The box is a temporary package, so the part offset that comes back counts cells of the box
    // and not of the block reference.
    RecordArea box = PickBlockBox(v, ref);
    if (!box) return 0;
    return v.SearchPackageChildren(box.data(), x, y, distance, index, offset, sub);
}

int SearchCheckSymbolBox(CTovwinView& v, const Cgyz* symbol, double x, double y, double* distance, int index,
                         int offset, int* sub)
{
    RecordArea box = PickSymbolBox(v, symbol);
    if (!box) return 0;
    return v.SearchPackageChildren(box.data(), x, y, distance, index, offset, sub);
}

int SearchSymbolContents(CTovwinView& v, const Cgyz* symbol, double x, double y, double* distance, int index,
                         int offset, int* sub)
{
    PickReferencedRecords parts;
    if (!PickSymbolRecords(v, symbol, parts)) return 0;
    const int container = PrimGetLayer(symbol);
    const int entry = v.m_nHitLayer;
    // The symbol's own layer is offered first. If it is not 0 it stays for all the parts, which
    // then cannot replace it.
    if (entry == 0) v.m_nHitLayer = container;
    double best = DBL_MAX;
    int bestSub = 0, bestLayer = 0;
    bool found = false;
    for (const PickReferencedRecords::Part& part : parts.parts) {
        if (!part.admitted || (container == 0 && part.hiddenHere)) continue;
        // For a symbol on layer 0 each part names its own layer, so the slot is emptied before
        // each test. After the loop the layer of the nearest part is put in, since the slot then
        // holds that of the last part tested.
        if (container == 0 && entry == 0) v.m_nHitLayer = 0;
        double d;
        int partSub = 0;
        if (v.SearchCheckNestedRecord(parts.records.data() + part.at, x, y, &d, index, offset, &partSub) &&
            d < best) {
            best = d;
            // The part's place in the referenced drawing plus the offset within the part. A part
            // at offset 20 hit at its cell 3 gives 23.
            bestSub = part.offset + partSub;
            bestLayer = v.m_nHitLayer;
            found = true;
        }
    }
    if (container == 0 && entry == 0) v.m_nHitLayer = bestLayer;
    if (!found) return 0;
    *distance = best;
    *sub = bestSub;
    return 1;
}

int SearchCheckImage(CTovwinView& v, const Cgyz* image, double x, double y, double* distance)
{
    // An image with flag bit 0x20 set is never hit.
    if (CellU8(image, image_record::kImageFlag) & 0x20) return 0;
    CTovwinDoc* doc = v.m_pDocument;
    double xs[5], ys[5];
    if (!doc || !doc->ImageOutline(image, xs, ys, 1)) return 0;
    double best = DBL_MAX;
    for (int k = 0; k < 4; ++k) {
        double d;
        // An image is hit by its frame: a point inside is measured to the nearest side and does
        // not count as distance 0, unlike texts and OLE objects. The frame lies at height 0, which
        // matters once a space view maps it.
        if (v.SegmentPointDistance(xs[k], ys[k], 0, xs[k + 1], ys[k + 1], 0, x, y, &d) && d < best) best = d;
    }
    if (best == DBL_MAX) return 0;
    *distance = best;
    return 1;
}

int SearchCheckOle(CTovwinView& v, const Cgyz* ole, double x, double y, double* distance, int index, int offset,
                   int* sub)
{
    if (v.m_nViewKind != 0) return 0;
    const double x0 = CellF64(ole, ole_record::kX), y0 = CellF64(ole, ole_record::kY),
                 w = CellF64(ole, ole_record::kWidth), h = CellF64(ole, ole_record::kHeight);
    // The stored point is the upper left corner and the height runs downward. With y 10 and height
    // 4 the object covers 6 to 10. The borders count as inside.
    if (x >= x0 && x <= x0 + w && y >= y0 - h && y <= y0) {
        *distance = 0;
        return 1;
    }
    if (engineSettings.m_bSegmentEndDistance == 0) return 0;
    const double lo[3] = {x0, y0 - h, 0}, hi[3] = {x0 + w, y0, 0};
    // Outside the object, a temporary frame is built from its lower and upper corners and searched
    // like a package, so the distance is that to the nearest side.
    RecordArea frame = PickBoxPackage(ole, lo, hi, false);
    if (!frame) return 0;
    return v.SearchPackageChildren(frame.data(), x, y, distance, index, offset, sub);
}

int SearchCheckArrowhead(CTovwinView& v, const Cgyz* arrow, double x, double y, double* distance, int index,
                         int offset, int* sub)
{
    CTovwinDoc* doc = v.m_pDocument;
    if (!doc) return 0;
    Cgyz shapes[kPickArrowheadCells + 1] = {};
    const int n = std::min(doc->ExpandArrowhead(arrow, shapes), kPickArrowheadCells);
    // An expansion that yields no cells, or a failure reported as a negative count, is no hit.
    if (n <= 0) return 0;
    double best = DBL_MAX;
    int bestSub = 0;
    bool found = false;
    for (auto& shape : WalkRecords(shapes, n)) {
        double d;
        int shapeSub = 0;
        if (v.SearchCheckRecord(shape.rec, x, y, &d, index, offset, &shapeSub) && d < best) {
            best = d;
            // Just the position of the shape is kept; an offset within the shape is dropped. The
            // position counts cells of the expanded shapes, not of the arrowhead record.
            bestSub = shape.at;
            found = true;
        }
    }
    if (!found) return 0;
    *distance = best;
    *sub = bestSub;
    return 1;
}

// The rules shared by the document's records and a symbol's records.
int HitByType(CTovwinView& v, const Cgyz* rec, double x, double y, double* distance, int index, int offset,
              int* sub, bool nested)
{
    // A record with fewer cells than its type needs is refused before its fields are read.
    // SearchCheckNestedRecord makes no such test of its own and relies on this one.
    if (PrimCellCount(rec) < RecordCellsNeeded(rec)) return 0;
    // Done before the type is looked at, so that a compound record sets its layer ahead of its
    // children.
    HitTakeLayer(v, rec);
    const bool space = v.m_nViewKind != 0;
    CTovwinDoc* doc = v.m_pDocument;
    switch (PrimType(rec)) {
    case kPrimPoint: {
        double px = CellF64(rec, point_record::kX), py = CellF64(rec, point_record::kY);
        if (space && !PickMapPoint(v, CellF64(rec, point_record::kX), CellF64(rec, point_record::kY),
                                   CellF64(rec, point_record::kZ), &px, &py))
            return 0;
        *distance = std::hypot(x - px, y - py);
        return 1;
    }
    case kPrimLine:
        // In a space view a line with thickness is seen as a solid, so the nearest part of its
        // extrusion is measured. In a plan view the thickness makes no difference.
        if (space && CellF64(rec, line_record::kThickness) != 0) {
            if (!doc) return 0;
            RecordArea solid = doc->ExtrudeRecord(rec);
            if (!solid || solid.count() < 1) return 0;
            return v.SearchCheckRecord(solid.data(), x, y, distance, index, offset, sub);
        }
        return v.SegmentPointDistance(CellF64(rec, line_record::kStartX), CellF64(rec, line_record::kStartY),
                                      CellF64(rec, line_record::kZ), CellF64(rec, line_record::kEndX),
                                      CellF64(rec, line_record::kEndY), CellF64(rec, line_record::kZ), x, y, distance);
    case kPrimCircle:
    case kPrimArc: {
        // A circle or arc does not stay a circle once it is mapped into a space view. It is
        // extruded whatever its thickness, and the resulting record goes through the same rules.
        if (space) {
            if (!doc) return 0;
            RecordArea solid = doc->ExtrudeRecord(rec);
            if (!solid || solid.count() < 1) return 0;
            return v.SearchCheckRecord(solid.data(), x, y, distance, index, offset, sub);
        }
        // In the plan the distance is that from the curve, not from the disc: with radius 5, a
        // point 3 from the centre is 2 away, and so is one at 7.
        const double cx = CellF64(rec, circle_record::kCenterX), cy = CellF64(rec, circle_record::kCenterY),
                     r = CellF64(rec, circle_record::kRadius);
        if (PrimType(rec) == kPrimArc) {
            double start = CellF64(rec, circle_record::kStartAngle), end = CellF64(rec, circle_record::kEndAngle);
            // Equal angles mean a full turn, not an arc without length.
            if (start == end) start = 0, end = 360;
            const double a = VectorAngleDeg(x - cx, y - cy);
            // When the start is the larger angle, the arc runs through 0. From 350 to 10 degrees,
            // 355 and 5 are on it and 180 is not.
            const bool on = start < end ? (start <= a && a <= end) : (a <= end || a >= start);
            if (!on) {
                if (engineSettings.m_bSegmentEndDistance == 0) return 0;
                double sx, sy, ex, ey;
                // Beside the arc, the nearer of its two ends counts, if end distances are allowed
                // at all.
                PolarPoint2D(cx, cy, r, start, &sx, &sy);
                PolarPoint2D(cx, cy, r, end, &ex, &ey);
                *distance = std::fmin(std::hypot(x - sx, y - sy), std::hypot(x - ex, y - ey));
                return 1;
            }
        }
        *distance = std::fabs(std::hypot(x - cx, y - cy) - r);
        return 1;
    }
    case kPrimText:
    case kPrimNumText: return SearchCheckText(v, rec, x, y, distance);
    case kPrimBlock:
        // Block references can be hit just while a block pick mode is set, and then by their box.
        if (engineSettings.m_nBlockPickMode == 0) return 0;
        return SearchCheckBlockBox(v, rec, x, y, distance, index, offset, sub);
    case kPrimEllipse:
    case kPrimEArc: {
        if (!doc) return 0;
        // Ellipses are measured on a polyline of m_nDivision, so the distance is approximate and
        // the part offset refers to that temporary polyline.
        RecordArea poly = PrimType(rec) == kPrimEllipse ? doc->EllipseToPolyline(rec, engineSettings.m_nDivision)
                                                         : doc->EllipticArcToPolyline(rec, engineSettings.m_nDivision);
        if (!poly || poly.count() < 1) return 0;
        return SearchChildrenNearest(v, poly.data(), x, y, distance, index, offset, sub);
    }
    case kPrimPolyline: {
        const uint8_t kind = CellU8(rec, polyline_record::kKind);
        // Polylines of kinds 2 to 4 are never hit.
        if (kind >= 2 && kind <= 4) return 0;
        return SearchChildrenNearest(v, rec, x, y, distance, index, offset, sub);
    }
    case kPrimExtPoly:
        // An extended polygon with a key is left out within symbols, and in the document while
        // m_bExtPolyLinkSwitch is on. One without a key is measured like a polyline.
        if (CellU16(rec, kCellKey) != 0 && (nested || v.m_bExtPolyLinkSwitch)) return 0;
        return SearchChildrenNearest(v, rec, x, y, distance, index, offset, sub);
    case kPrimPolyline3D: return SearchEdgesNearest(v, rec, x, y, distance, sub, true);
    case kPrimLine3D:
        return v.SegmentPointDistance(CellF64(rec, line3d_record::kStartX), CellF64(rec, line3d_record::kStartY),
                                      CellF64(rec, line3d_record::kStartZ), CellF64(rec, line3d_record::kEndX),
                                      CellF64(rec, line3d_record::kEndY), CellF64(rec, line3d_record::kEndZ), x, y,
                                      distance);
    case kPrimHole3D: return SearchEdgesNearest(v, rec, x, y, distance, sub, false);
    case kPrimSymbol:
        if (CellU8(rec, symbol_record::kSymbolFlag) & 0x01)
            return SearchCheckSymbolBox(v, rec, x, y, distance, index, offset, sub);
        return SearchSymbolContents(v, rec, x, y, distance, index, offset, sub);
    case kPrimImage: return SearchCheckImage(v, rec, x, y, distance);
    case kPrimViewport: {
        RecordArea outline = PrimViewportOutline(rec);
        if (!outline || outline.count() < 1) return 0;
        return v.SearchCheckRecord(outline.data(), x, y, distance, index, offset, sub);
    }
    case kPrimOleObject: return SearchCheckOle(v, rec, x, y, distance, index, offset, sub);
    case kPrimPackage:
        // In mode 1 packages of kind 1 give way to their block references, which the block case
        // above admits in that mode.
        if (engineSettings.m_nBlockPickMode == 1 && CellU8(rec, package_record::kKind) == 1) return 0;
        return v.SearchPackageChildren(rec, x, y, distance, index, offset, sub);
    case kPrimCamera:
        return v.SegmentPointDistance(CellF64(rec, camera_record::kX), CellF64(rec, camera_record::kY),
                                      CellF64(rec, camera_record::kZ), CellF64(rec, camera_record::kTargetX),
                                      CellF64(rec, camera_record::kTargetY), CellF64(rec, camera_record::kTargetZ), x,
                                      y, distance);
    case kPrimLight:
        // A light that counts as a point is passed as a segment from its position to itself; other
        // lights reach from position to target like a camera. Both read the camera's fields, so
        // lights have to keep that layout.
        if (PickLightIsPoint(v, rec))
            return v.SegmentPointDistance(CellF64(rec, camera_record::kX), CellF64(rec, camera_record::kY),
                                          CellF64(rec, camera_record::kZ), CellF64(rec, camera_record::kX),
                                          CellF64(rec, camera_record::kY), CellF64(rec, camera_record::kZ), x, y,
                                          distance);
        return v.SegmentPointDistance(CellF64(rec, camera_record::kX), CellF64(rec, camera_record::kY),
                                      CellF64(rec, camera_record::kZ), CellF64(rec, camera_record::kTargetX),
                                      CellF64(rec, camera_record::kTargetY), CellF64(rec, camera_record::kTargetZ), x,
                                      y, distance);
    case kPrimArrowhead: return SearchCheckArrowhead(v, rec, x, y, distance, index, offset, sub);
    default:
        // Hatches, dimensions and leaders are hit through their packages;
        // an object property has no geometry and is never hit.
        return 0;
    }
}

bool HitIsSimple(uint8_t t)
{
    // The types whose part offset SearchCheckNestedRecord sets to 0. For an ellipse or an OLE
    // object the offset would count cells of a form made for the test, and would point to a wrong
    // cell if added to the part's place.
    switch (t) {
    case kPrimPoint:
    case kPrimLine:
    case kPrimCircle:
    case kPrimArc:
    case kPrimText:
    case kPrimNumText:
    case kPrimBlock:
    case kPrimEllipse:
    case kPrimEArc:
    case kPrimLine3D:
    case kPrimSymbol:
    case kPrimImage:
    case kPrimOleObject: return true;
    default: return false;
    }
}

// The compound children whose own part offsets add to a package's.
bool HitAddsChildSub(uint8_t t)
{
    // A polyline at cell 4 of a package, hit at its own cell 2, gives 6. The cells of these types
    // follow their head within the package; the contents of a symbol lie in another drawing, so
    // its offset must not be added. An arrowhead adds the position of its expanded shape.
    return t == kPrimPolyline || t == kPrimExtPoly || t == kPrimPolyline3D || t == kPrimHole3D ||
           t == kPrimPackage || t == kPrimArrowhead;
}

}  // namespace

int CTovwinView::SegmentPointDistance(double x1, double y1, double z1, double x2, double y2, double z2, double x,
                                      double y, double* distance)
{
    // The ends are mapped in the function's own parameters, so the caller's values stay as they
    // were. In a plan view the heights are ignored. If the segment cannot be mapped, there is no
    // hit.
    if (m_nViewKind != 0 && !PickMapSegment(*this, &x1, &y1, z1, &x2, &y2, z2)) return 0;
    return HitSegmentDistance(x1, y1, x2, y2, x, y, distance);
}

int CTovwinView::SearchCheckRecord(const Cgyz* rec, double x, double y, double* distance, int index, int offset,
                                   int* sub)
{
    if (!rec || !distance || !sub || PrimCellCount(rec) < RecordCellsNeeded(rec)) return 0;
    return HitByType(*this, rec, x, y, distance, index, offset, sub, false);
}

int CTovwinView::SearchCheckNestedRecord(const Cgyz* rec, double x, double y, double* distance, int index,
                                         int offset, int* sub)
{
    if (!rec || !distance || !sub) return 0;
    const int hit = HitByType(*this, rec, x, y, distance, index, offset, sub, true);
    // Cleared whether or not there was a hit, so the caller can add the value to the part's offset
    // without asking for the type.
    if (HitIsSimple(PrimType(rec))) *sub = 0;
    return hit;
}

int CTovwinView::SearchPackageChildren(const Cgyz* rec, double x, double y, double* distance, int index,
                                       int offset, int* sub)
{
    if (!rec || !distance || !sub) return 0;
    const int count = PrimCellCount(rec);
    const int container = PrimGetLayer(rec);
    // The value at entry decides who names the layer. If it is 0 and the package is on layer 0,
    // the nearest child does: a line on layer 3 makes it 3. A package on layer 5 makes it 5,
    // whatever its children say, and a layer already set by an outer container stays.
    const int entry = m_nHitLayer;
    if (entry == 0) m_nHitLayer = container;
    double best = DBL_MAX;
    int bestSub = 0, bestLayer = 0;
    bool found = false;
    for (auto& m : WalkMembers(rec, count).ToMarker().AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* c = m.rec;
        const uint8_t t = PrimType(c);
        if (t == kPrimDeleted || t >= kCellFirstKind) {
            m.StepIn();
            continue;
        }
        if (m.past()) break;
        const int i = m.at;
        // Just a package on layer 0 follows the visibility of its children's layers. On another
        // layer its children are tested even if their own layers are hidden.
        if (container == 0 && PickLayerHidden(*this, PrimGetLayer(c))) continue;
        if (t == kPrimExtPoly && CellU16(c, kCellKey) != 0) continue;
        // The rule HitByType has for single packages, applied before the child is entered.
        // Overlays and object properties, skipped next, have no geometry to measure here.
        if (t == kPrimPackage && engineSettings.m_nBlockPickMode == 1 && CellU8(c, package_record::kKind) == 1) continue;
        if (t == kPrimOverlay || t == kPrimObjProperty) continue;
        // Emptied before each child, or the first child's layer would stay for those after it.
        if (container == 0 && entry == 0) m_nHitLayer = 0;
        double d;
        int childSub = 0;
        const int hit = t == kPrimSymbol && (CellU8(c, symbol_record::kSymbolFlag) & 0x01)
                            ? SearchCheckSymbolBox(*this, c, x, y, &d, index, offset + i, &childSub)
                            : SearchCheckRecord(c, x, y, &d, index, offset + i, &childSub);
        if (hit && d < best) {
            best = d;
            bestSub = i + (HitAddsChildSub(t) ? childSub : 0);
            bestLayer = m_nHitLayer;
            found = true;
        }
    }
    // The slot holds the layer of the last child tested, so the nearest child's is put in its
    // place. Without a hit this is 0, as at entry.
    if (container == 0 && entry == 0) m_nHitLayer = bestLayer;
    if (!found) return 0;
    *distance = best;
    *sub = bestSub;
    return 1;
}
