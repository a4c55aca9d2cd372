/*
 * Turns a viewport record into cells that draw its outline, and builds the matrix that carries
 * model points to paper. PrimViewportOutline chooses a builder from the view id and hands it the
 * cells found by kind. Each builder allocates its area, writes a head cell and the shape, copies
 * the viewport's attributes and sets the area's count last. Nothing is kept between calls.
 */
#include "engine/document/layouts/viewport_outline.h"

#include <cmath>

#include "engine/geometry/builders/record_cell_builders.h"
#include "engine/geometry/matrices.h"
#include "engine/geometry/plane/angles.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

constexpr double kViewportPi = 3.141592653589793;

// The first cell of a kind among the record's cells; -1 when none.
int FindViewportCell(const Cgyz* rec, uint8_t kind)
{
    const int n = PrimCellCount(rec);
    // Starts at 1 because cell 0 is the record's head, so the index found is an offset from the
    // head.
    for (int i = 1; i < n; ++i)
        if (PrimType(rec + i) == kind) return i;
    return -1;
}

void PutOutlineLine(Cgyz* cell, const Cgyz* attributes, double x1, double y1, double x2, double y2)
{
    *cell = Cgyz{};
    SetCellU8(cell, kCellType, kPrimLine);
    PrimSetCellCount(cell, 1);
    PrimCopyAttributes(cell, attributes);
    SetCellF64(cell, line_record::kStartX, x1);
    SetCellF64(cell, line_record::kStartY, y1);
    SetCellF64(cell, line_record::kEndX, x2);
    SetCellF64(cell, line_record::kEndY, y2);
}

// Leaves the cell count to the caller, which must set it once the number of sides is known.
void StartClosedPolyline(Cgyz* head, const Cgyz* attributes)
{
    *head = Cgyz{};
    SetCellU8(head, kCellType, kPrimPolyline);
    PrimCopyAttributes(head, attributes);
    SetCellU8(head, polyline_record::kFlags, 1);
}

RecordArea RectangleOutline(const Cgyz* vp, const Cgyz* rect)
{
    RecordArea out;
    if (!out.Allocate(5)) return out;
    const double cx = CellF64(rect, viewport_rect_cell::kX), cy = CellF64(rect, viewport_rect_cell::kY),
                 hw = CellF64(rect, viewport_rect_cell::kWidth), hh = CellF64(rect, viewport_rect_cell::kHeight);
    const double angle = CellF64(rect, viewport_rect_cell::kRotation);
    // The stored width and height are used as half sizes: centre 10 with width 4 spans 6 to 14.
    const double l = cx - hw, r = cx + hw, b = cy - hh, t = cy + hh;
    // The fifth corner repeats the first, so side k can run from corner k to k + 1 without
    // wrapping.
    double xs[5] = {l, r, r, l, l}, ys[5] = {b, b, t, t, b};
    if (angle != 0) {
        const double c = std::cos(angle * kViewportPi / 180), s = std::sin(angle * kViewportPi / 180);
        for (int k = 0; k < 5; ++k) {
            const double dx = xs[k] - cx, dy = ys[k] - cy;
            // Turns the offset from the centre, not the point itself: at 90 degrees the offset (4,
            // 2) becomes (-2, 4).
            xs[k] = cx + dx * c - dy * s;
            ys[k] = cy + dx * s + dy * c;
        }
    }
    Cgyz* a = out.data();
    StartClosedPolyline(a, vp);
    PrimSetCellCount(a, 5);
    for (int k = 0; k < 4; ++k) PutOutlineLine(a + 1 + k, vp, xs[k], ys[k], xs[k + 1], ys[k + 1]);
    out.set_count(5);
    return out;
}

RecordArea EllipseOutline(const Cgyz* vp, const Cgyz* rect)
{
    RecordArea out;
    if (!out.Allocate(2)) return out;
    PrimInitEllipseCells(out.data(), CellF64(rect, viewport_rect_cell::kX), CellF64(rect, viewport_rect_cell::kY),
                         CellF64(rect, viewport_rect_cell::kWidth), CellF64(rect, viewport_rect_cell::kHeight),
                         CellF64(rect, viewport_rect_cell::kRotation), 0, 0);
    PrimCopyAttributes(out.data(), vp);
    out.set_count(2);
    return out;
}

RecordArea SegmentOutline(const Cgyz* vp, int first)
{
    RecordArea out;
    const int n = PrimCellCount(vp);
    // Room for two cells per segment, the size of an arc, plus the head and some spare: three
    // segments reserve 16 cells and fill at most 7.
    if (n - first > 30000 || !out.Allocate(2 * (n - first) + 10)) return out;
    Cgyz* a = out.data();
    StartClosedPolyline(a, vp);
    int written = 0;
    // From the first outline cell on, every cell is read as a segment, so these cells must close
    // the record.
    for (int i = first; i < n; ++i) {
        const Cgyz* seg = vp + i;
        const double sx = CellF64(seg, viewport_outline_cell::kX1), sy = CellF64(seg, viewport_outline_cell::kY1),
                     ex = CellF64(seg, viewport_outline_cell::kX2), ey = CellF64(seg, viewport_outline_cell::kY2);
        Cgyz* at = a + 1 + written;
        if (!(CellU8(seg, kCellFlag) & 0x01)) {
            PutOutlineLine(at, vp, sx, sy, ex, ey);
            ++written;
            continue;
        }
        double cx, cy, r, start, end;
        int swapped = 0;
        // A segment dropped here leaves written unchanged, so the next one takes its place and no
        // gap arises.
        if (!ArcThroughThreePoints(sx, sy, ex, ey, CellF64(seg, viewport_outline_cell::kX3),
                                   CellF64(seg, viewport_outline_cell::kY3), &cx, &cy, &r, &start, &end, &swapped))
            continue;
        PrimInitArcCells(at, cx, cy, r, start, end, 0, 0);
        PrimCopyAttributes(at, vp);
        if (swapped) SetCellU8(at, kCellFlag, static_cast<uint8_t>(CellU8(at, kCellFlag) | 0x10));
        written += 2;
    }
    // A line adds one cell and an arc two: two lines and one arc give 5 with the head. If every
    // segment is dropped, the head alone remains with a count of 1.
    PrimSetCellCount(a, written + 1);
    out.set_count(written + 1);
    return out;
}

}  // namespace

RecordArea PrimViewportOutline(const Cgyz* viewport)
{
    if (!viewport || PrimType(viewport) != kPrimViewport) return RecordArea{};
    switch (CellU8(viewport, viewport_record::kViewId)) {
    case 0: {
        const int at = FindViewportCell(viewport, kKindViewportRect);
        return at < 0 ? RecordArea{} : RectangleOutline(viewport, viewport + at);
    }
    case 1: {
        const int at = FindViewportCell(viewport, kKindViewportRect);
        return at < 0 ? RecordArea{} : EllipseOutline(viewport, viewport + at);
    }
    case 2: {
        const int at = FindViewportCell(viewport, kKindViewportOutline);
        return at < 0 ? RecordArea{} : SegmentOutline(viewport, at);
    }
    default:
        return RecordArea{};
    }
}

// Each step is multiplied on the right, so steps act in the order written. With model point (10,
// 5), scale 2, angle 0 and paper point (100, 50), the point (13, 5) goes to (3, 0), (6, 0) and
// then (106, 50).
void MakeViewportMatrix(Matrix4* m, double modelX, double modelY, double scaleX, double scaleY, double angle,
                        double paperX, double paperY)
{
    Matrix4 step, product;
    Matrix4Identity(m);
    Matrix4SetTranslation(&step, -modelX, -modelY, 0);
    Matrix4Multiply(m, &step, &product);
    *m = product;
    // Scaling comes before turning so that unequal scales act along the model's axes.
    Matrix4SetScale(&step, scaleX, scaleY, 1);
    Matrix4Multiply(m, &step, &product);
    *m = product;
    if (angle != 0) {
        const double r = angle * kViewportPi / 180;
        Matrix4SetRotationZ(&step, std::sin(r), std::cos(r));
        Matrix4Multiply(m, &step, &product);
        *m = product;
    }
    // Added last, so the paper point is neither scaled nor turned, and the model point always
    // lands on it.
    Matrix4SetTranslation(&step, paperX, paperY, 0);
    Matrix4Multiply(m, &step, &product);
    *m = product;
}
