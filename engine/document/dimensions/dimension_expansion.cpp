// A dimension record expanded into its package: the dimension line or arc
// with its overshoots, the extension lines with their gaps and origin
// points, the arrowheads and the text placed by the dimension's rule.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "engine/records/cell_array.h"
#include "engine/document/dimensions/dimension_builder.h"
#include "engine/records/record_walk.h"
#include "engine/records/text_record_fields.h"
#include "engine/document/tovwin_doc.h"
#include "engine/geometry/plane/angles.h"
#include "engine/geometry/plane/ranged_intersections.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

// Builds the package of one dimension in memory, without touching the dimension or adding anything
// to the document. The record's cells are first located by type, then the pieces are written one
// behind another into a work buffer, with the shared count n moving on by what each Make call
// returns. While this runs the dimension's attributes are the current ones, and the previous ones
// come back on leaving. The finished cells are copied into a RecordArea handed to the caller; an
// empty area means failure.
constexpr int kDimExpandIdOffset = 14;
constexpr int kDimExpandCellLimit = 65534;
constexpr double kDimExpandDegree = std::numbers::pi / 180.0;

// The cells of the record that the expansion reads (null when absent).
struct DimExpandParts {
    // These point into the dimension's own storage, so they hold only as long as that storage is
    // not moved.
    const Cgyz* head = nullptr;
    const Cgyz* line = nullptr;     // 65
    const Cgyz* arc = nullptr;      // 66
    const Cgyz* ext[2] = {};        // 67, first and second
    const Cgyz* arrows = nullptr;   // 68
    const Cgyz* paper = nullptr;    // 80
    const Cgyz* text = nullptr;     // type 5 or 20
    int textCells = 0;
};

// The first cell of a type wins and later ones are ignored, except that type 67 fills two slots in
// record order, first end then second.
DimExpandParts DimExpandScan(const Cgyz* dim, int count)
{
    DimExpandParts p;
    p.head = dim;
    for (auto& m : WalkMembers(dim, count).ToMarker().AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* c = m.rec;
        const uint8_t t = PrimType(c);
        if (t == kKindDimLine && !p.line) p.line = c;
        else if (t == kKindDimArc && !p.arc) p.arc = c;
        else if (t == kKindDimExt && !p.ext[0]) p.ext[0] = c;
        else if (t == kKindDimExt && !p.ext[1]) p.ext[1] = c;
        else if (t == kKindDimArrow && !p.arrows) p.arrows = c;
        else if (t == kKindDimArrowD && !p.paper) p.paper = c;
        if ((t == kPrimText || t == kPrimNumText) && !p.text) {
            p.text = c;
            // Clipped to the end of the record: a text at cell 9 of 12 that claims 5 cells gives
            // 3.
            p.textCells = std::min(m.cells, count - m.at);
        }
    }
    return p;
}

}  // namespace

// With kept set, a dimension that has no identifier gets a free one for its pieces; arrowRecords
// is handed on to MakeArrow.
RecordArea CTovwinDoc::ExpandDimension(const Cgyz* dim, int arrowRecords, bool kept)
{
    using namespace dimension_flags;
    RecordArea none;
    if (!dim || PrimType(dim) != kPrimDimension) return none;
    const int count = PrimCellCount(dim);
    const DimExpandParts parts = DimExpandScan(dim, count);
    const int kind = CellU8(dim, dimension_record::kKind), flags = CellU8(dim, dimension_record::kFlags);
    const bool linear = kind == 1 || kind == 2, angular = kind == 3 || kind == 6, radial = kind == 4 || kind == 5;
    // The known kinds need cell 65 for their end points, and the angular ones cell 66 for the
    // centre. Any other kind passes and yields just the head and the text.
    if ((linear || radial || angular) && !parts.line) return none;
    if (angular && !parts.arc) return none;
    if (!PushAttribute()) return none;
    // Declared after the push has succeeded, so each return from here on pops exactly once and a
    // failed push pops nothing.
    struct PopOnExit {
        CTovwinDoc& doc;
        ~PopOnExit() { doc.PopAttribute(); }
    } pop{*this};
    // Must come before the first record is made, since ApplyCurrentAttribute stamps the package
    // head from these values.
    m_CurAttr.layer = static_cast<uint16_t>(PrimGetLayer(dim));
    m_CurAttr.layout = static_cast<uint8_t>(PrimGetLayoutNo(dim));
    m_CurAttr.color = static_cast<uint16_t>(PrimGetColor(dim));
    m_CurAttr.ltype = static_cast<uint8_t>(PrimGetLineType(dim));
    m_CurAttr.width = static_cast<uint8_t>(PrimGetLineWidth(dim));
    m_CurAttr.material = static_cast<int16_t>(PrimGetMaterial(dim));
    m_CurAttr.group = CellU16(dim, kCellGroup);

    int id = CellU16(dim, kDimExpandIdOffset);
    // A negative answer from the search becomes 0, which means no identifier. The number goes into
    // the new pieces, not back into the dimension.
    if (id == 0 && kept) id = std::max(FirstFreeDimId(1), 0);
    // Room: the head, at most 3 lines or arcs (2 cells each), 2 extension
    // lines, 2 points, 2 arrowheads of at most 5 cells each, the text.
    std::vector<Cgyz> work(static_cast<std::size_t>(32 + parts.textCells));
    Cgyz* w = work.data();
    ApplyCurrentAttribute(w);
    SetCellU8(w, kCellType, kPrimPackage);
    SetCellU8(w, package_record::kKind, kPackageDimension);
    SetCellU8(w, package_record::kFlag, 0);
    int n = 1;
    auto line = [&](double x1, double y1, double x2, double y2, bool withId) {
        // The start is remembered before n moves on, so that the identifier lands in the record's
        // first cell. The main line or arc carries it; overshoots and extension lines do not.
        const int at = n;
        n += MakeLine(w + n, x1, y1, x2, y2, 0, 0);
        if (withId) SetCellU16(w + at, kDimExpandIdOffset, static_cast<uint16_t>(id));
    };
    auto arc = [&](double cx, double cy, double r, double a1, double a2, bool withId) {
        const int at = n;
        n += MakeArc(w + n, cx, cy, r, a1, a2, 0, 0);
        if (withId) SetCellU16(w + at, kDimExpandIdOffset, static_cast<uint16_t>(id));
    };
    // Arrowhead sizes: the drawing's, or the paper's by the plot scale.
    double sizes[4] = {};
    bool paperSizes = false;
    if (parts.arrows)
        for (int i = 0; i < 4; ++i) sizes[i] = CellF64(parts.arrows, dimension_arrow_cell::kWidth1 + 8 * i);
    // Paper sizes replace those of cell 68 when cell 80 exists, the flag is set and the scale is
    // not 0. A paper width of 3 at scale 0.01 gives 300 in the drawing.
    if (parts.paper && (flags & kPaperArrows) && m_dScale != 0) {
        for (int i = 0; i < 4; ++i) sizes[i] = CellF64(parts.paper, dimension_arrow_cell::kWidth1 + 8 * i) / m_dScale;
        paperSizes = true;
    }
    auto arrow = [&](int which, double x, double y, double dx, double dy) {
        const int shape = CellU8(dim, which ? 21 : 19), place = CellU8(dim, which ? 22 : 20);
        // Placement 0 or a shape outside 1 to 15 draws no arrowhead. The sizes are stored as
        // width, length, width, length, hence the index 2 * which.
        if (shape < 1 || shape > 15 || place == 0) return;
        n += MakeArrow(w + n, x, y, dx, dy, sizes[2 * which], sizes[2 * which + 1], shape, place,
                       paperSizes ? 1 : 0, arrowRecords);
    };
    const double x1 = parts.line ? CellF64(parts.line, dimension_line_cell::kX1) : 0,
                 y1 = parts.line ? CellF64(parts.line, dimension_line_cell::kY1) : 0;
    const double x2 = parts.line ? CellF64(parts.line, dimension_line_cell::kX2) : 0,
                 y2 = parts.line ? CellF64(parts.line, dimension_line_cell::kY2) : 0;
    const double over1 = parts.line ? CellF64(parts.line, dimension_line_cell::kOver1) : 0,
                 over2 = parts.line ? CellF64(parts.line, dimension_line_cell::kOver2) : 0;
    // L is 0 when both ends coincide; each division by it below is guarded for that.
    const double ux = x2 - x1, uy = y2 - y1, L = std::hypot(ux, uy);
    double cx = 0, cy = 0, r = 0, a1 = 0, a2 = 0;
    // An extension line from its origin to its foot, then the origin's point.
    auto extension = [&](const Cgyz* e, double fx, double fy, bool drawn, bool normalRule) {
        if (!e) return;
        const double ox = CellF64(e, dimension_ext_cell::kX), oy = CellF64(e, dimension_ext_cell::kY),
                     gap = CellF64(e, dimension_ext_cell::kGap), ext = CellF64(e, dimension_ext_cell::kExtend);
        if (drawn) {
            double sx = ox, sy = oy, tx = fx, ty = fy;
            double dx = fx - ox, dy = fy - oy;
            const double l = std::hypot(dx, dy);
            bool along = l > 0;
            if (along) {
                dx /= l, dy /= l;
            } else if (normalRule && L > 0) {
                // The origin lies on its foot and gives no direction, so the left-hand normal of
                // the dimension line is used. A line from (0,0) to (100,0) gives (0,1).
                dx = -uy / L, dy = ux / L;
                along = true;
            }
            if (along) {
                // The gap moves the start towards the foot and the extension carries the end past
                // it. Origin (0,0), foot (0,50), gap 2 and extension 3 give a line from (0,2) to
                // (0,53).
                if (gap != 0) sx += gap * dx, sy += gap * dy;
                if (ext != 0) tx += ext * dx, ty += ext * dy;
            }
            line(sx, sy, tx, ty, false);
        }
        // The origin's point is made even when the flags suppress the extension line.
        n += MakePoint(w + n, ox, oy, 0, 1);
    };
    if (linear || radial) {
        if (!(flags & kNoLine)) {
            line(x1, y1, x2, y2, true);
            if (L > 0) {
                // Overshoots are lines of their own, running outward from the ends. With an
                // overshoot of 5, a line from (0,0) to (100,0) gets a second one from (0,0) to
                // (-5,0).
                if (over1 > 0) line(x1, y1, x1 - over1 * ux / L, y1 - over1 * uy / L, false);
                if (over2 > 0) line(x2, y2, x2 + over2 * ux / L, y2 + over2 * uy / L, false);
            }
        }
        if (linear) {
            extension(parts.ext[0], x1, y1, !(flags & kNoExt1), true);
            extension(parts.ext[1], x2, y2, !(flags & kNoExt2), true);
        }
        // Arrowheads point outward along the line and are made even if the line itself is switched
        // off.
        if (parts.arrows && L > 0) {
            arrow(0, x1, y1, -ux / L, -uy / L);
            arrow(1, x2, y2, ux / L, uy / L);
        }
    } else if (angular) {
        cx = CellF64(parts.arc, dimension_arc_cell::kCenterX), cy = CellF64(parts.arc, dimension_arc_cell::kCenterY);
        // Radius and angles are worked out afresh from the end points in cell 65 and the centre;
        // the copies stored in cell 66 are not read here.
        r = std::hypot(x1 - cx, y1 - cy);
        a1 = VectorAngleDeg(x1 - cx, y1 - cy);
        a2 = VectorAngleDeg(x2 - cx, y2 - cy);
        if (!(flags & kNoLine)) {
            arc(cx, cy, r, a1, a2, true);
            if (r > 0) {
                // Degrees per unit of arc length, as overshoots are given as lengths. At radius
                // 100 one unit is about 0.573 degrees, so an overshoot of 10 sets the arc's start
                // back by 5.73.
                const double perUnit = 360.0 / (2 * std::numbers::pi * r);
                if (over1 > 0) {
                    double s = a1 - over1 * perUnit;
                    NormalizeAngleDeg(&s);
                    arc(cx, cy, r, s, a1, false);
                }
                if (over2 > 0) {
                    double e = a2 + over2 * perUnit;
                    NormalizeAngleDeg(&e);
                    arc(cx, cy, r, a2, e, false);
                }
            }
        }
        // No normal rule for angles: an origin lying on its foot gets neither gap nor extension.
        extension(parts.ext[0], x1, y1, !(flags & kNoExt1), false);
        extension(parts.ext[1], x2, y2, !(flags & kNoExt2), false);
        if (parts.arrows) {
            const double pts[2][2] = {{x1, y1}, {x2, y2}};
            // Tangents leading out of the arc at both ends. A start at 0 degrees gives (0,-1), an
            // end at 90 degrees gives (-1,0).
            double dirs[2][2] = {{std::cos((a1 - 90) * kDimExpandDegree), std::sin((a1 - 90) * kDimExpandDegree)},
                                 {std::cos((a2 + 90) * kDimExpandDegree), std::sin((a2 + 90) * kDimExpandDegree)}};
            for (int k = 0; k < 2; ++k) {
                const int shape = CellU8(dim, k ? 21 : 19), place = CellU8(dim, k ? 22 : 20);
                // For these shapes at placement 1 the tangent is replaced by a chord, so that the
                // arrowhead's far end also lies on the curved line.
                const bool cut = place == 1 && ((shape >= 4 && shape <= 7) || (shape >= 13 && shape <= 15));
                if (!cut) continue;
                const double s = sizes[2 * k + 1];
                double ix1 = 0, iy1 = 0, ix2 = 0, iy2 = 0;
                // The circle has the arrowhead's length as its radius, so a hit is the place on
                // the arc where the arrowhead ends. Without a hit the tangent stays in use.
                const int hits = IntersectCircleArc2D(pts[k][0], pts[k][1], s, cx, cy, r, a1, a2, &ix1, &iy1, &ix2,
                                                      &iy2);
                double ix, iy;
                if (hits == 1) {
                    ix = ix1, iy = iy1;
                } else if (hits >= 2) {
                    const double b1 = VectorAngleDeg(ix1 - cx, iy1 - cy), b2 = VectorAngleDeg(ix2 - cx, iy2 - cy);
                    // Wide arcs can be hit on both sides of the end point, and the hit wanted is
                    // the one met first when going inward. With an arc from 0 to 355 and hits at
                    // 10 and 350, the start takes 10. For the end, hits at 345 and 5 give 345,
                    // since 5 is not between 345 and 355.
                    const bool takeFirst =
                        k == 0 ? AngleInArc(a1, b2, b1, 0, 0) != 0 : AngleInArc(b1, a2, b2, 0, 0) == 0;
                    ix = takeFirst ? ix1 : ix2;
                    iy = takeFirst ? iy1 : iy2;
                } else {
                    continue;
                }
                dirs[k][0] = pts[k][0] - ix;
                dirs[k][1] = pts[k][1] - iy;
            }
            arrow(0, x1, y1, dirs[0][0], dirs[0][1]);
            arrow(1, x2, y2, dirs[1][0], dirs[1][1]);
        }
    }
    // The text, with the dimension's attribute and its own colour and width.
    if (!(flags & kNoText) && parts.text && parts.textCells > 0) {
        Cgyz* t = w + n;
        std::memcpy(t, parts.text, static_cast<std::size_t>(parts.textCells) * sizeof(Cgyz));
        const int colour = PrimGetColor(parts.text), width = PrimGetLineWidth(parts.text);
        PrimCopyAttributes(t, dim);
        SetCellU8(t, kCellMaterial, CellU8(dim, kCellMaterial));
        // Colour and width are put back after the dimension's attributes have been copied over the
        // text; the other way round they would be lost.
        PrimSetColor(colour, t);
        PrimSetLineWidth(width, t);
        SetCellU16(t, kDimExpandIdOffset, static_cast<uint16_t>(id));
        // A text placed by the caller keeps its copied base point, angle and alignment. Otherwise
        // all three are derived again from the geometry, so they follow changed end points.
        if (!(flags & kTextPlaced)) {
            const int code = CellU8(dim, dimension_record::kTextCode);
            double tx = CellF64(t, text_record::kBaseX), ty = CellF64(t, text_record::kBaseY);
            double angle = CellF64(t, text_record::kAngle);
            bool placed = false;
            if (angular) {
                DimTextArc(code, flags, cx, cy, r, a1, a2, CellF64(dim, dimension_record::kTextOffset),
                           CellF64(dim, dimension_record::kTextUpright), &tx, &ty, &angle);
                placed = true;
            } else if (linear || radial) {
                DimTextLine(code, flags, x1, y1, x2, y2, CellF64(dim, dimension_record::kTextOffset),
                            CellF64(dim, dimension_record::kTextUpright), &tx, &ty, &angle);
                placed = true;
            }
            if (placed) {
                SetCellU16(t, text_record::kGenten, static_cast<uint16_t>(DimTextAlign(code)));
                SetCellF64(t, text_record::kBaseX, tx);
                SetCellF64(t, text_record::kBaseY, ty);
                SetCellF64(t, text_record::kAngle, angle);
            }
        }
        n += parts.textCells;
    }
    if (n > kDimExpandCellLimit) return none;
    RecordArea out;
    if (!out.Allocate(n + 5)) return none;
    std::memcpy(out.data(), work.data(), static_cast<std::size_t>(n) * sizeof(Cgyz));
    // The total is known only now, so the head gets its cell count last. The area is allocated
    // five cells larger than the count it reports.
    PrimSetCellCount(out.data(), n);
    out.set_count(n);
    return out;
}
