// The block a dimension entity shows: the dimension drawn as the engine
// draws it (extension lines, dimension line or arc, arrowheads, text) into
// a new anonymous block; the builder that makes a dimension record of a
// line or arc and its text; the measuring helpers of the dimension export.
#include <cmath>
#include <cstring>

#include "engine/records/record_cell.h"
#include "engine/records/text_record_strings.h"
#include "engine/document/tovwin_doc.h"
#include "engine/dwg/export/dwg_write.h"
#include "engine/exchange/kit_building.h"
#include "engine/geometry/plane/angles.h"
#include "engine/geometry/plane/distances.h"
#include "engine/geometry/plane/ranged_intersections.h"
#include "engine/geometry/records/text_outlines.h"
#include "platform/text/cp932.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

// Turns one dimension record into drawn entities. MakeDimensionBlock opens a new block, finds the
// record's cells by index, then draws extension lines, dimension line or arc, arrowheads and text
// from them, and a cell index below 0 means that the part is absent. WriteDimArrow draws one
// arrowhead into that block. MakeLineDimension works the other way round: it packs a line or arc
// and its text into a record laid out so that MakeDimensionBlock can read it. Everything drawn
// takes colour 0 and the by-block linetype, apart from a text whose colour differs from the
// dimension's.
constexpr double kDimBlockPi = 3.14159265358979323846;
constexpr double kDimBlockDeg = kDimBlockPi / 180.0;

// For these kinds the arrow block is scaled by the arrow's length, for the others by its width.
// The same test decides which arrowheads on an arc are turned to the chord.
bool dimblock_length_kind(int kind) { return (kind >= 4 && kind <= 7) || (kind >= 13 && kind <= 15); }

// A text counts as moved by its code as well as by flag 0x20. MakeDimensionBlock merges the two
// into the flag, so later steps test the flag alone.
bool dimblock_moved_code(int code)
{
    return (code >= 17 && code <= 21) || (code >= 33 && code <= 37) || code == 49 || code == 53;
}

// The record's head for the common attributes: its own, without the
// doubles that other records keep as a thickness.
Cgyz dimblock_attributes(const Cgyz* rec)
{
    // Works on a copy, so the caller's record keeps its value. Only the head cell is copied: cell
    // indexes such as c.line must be applied to rec, not to this copy.
    Cgyz head = *rec;
    SetCellF64(&head, dimension_record::kTextStored, 0);
    return head;
}

}  // namespace

void CDwgWrite::MeasureTextOutline(const Cgyz* text, double xs[5], double ys[5]) const
{
    // Without a document, or with a scale of zero or less, the text is measured at scale 1.
    const double s = pDocument && pDocument->m_dScale > 0 ? pDocument->m_dScale : 1.0;
    TextOutline(text, s, xs, ys);
}

// Mode 1 gives the centre of the outline, the midpoint of the diagonal 0-2. Mode 2 gives the
// middle of side 1-2, and any other mode the middle of side 0-3, which the moved text uses as its
// bottom edge.
int CDwgWrite::TextAnchor(const Cgyz* text, int mode, double* x, double* y) const
{
    double xs[5], ys[5];
    MeasureTextOutline(text, xs, ys);
    if (mode == 1) *x = (xs[0] + xs[2]) / 2, *y = (ys[0] + ys[2]) / 2;
    else if (mode == 2) *x = (xs[1] + xs[2]) / 2, *y = (ys[1] + ys[2]) / 2;
    else *x = (xs[0] + xs[3]) / 2, *y = (ys[0] + ys[3]) / 2;
    return 1;
}

// Both lines start at (x0, y0); p is projected on the first and q on the second. One parameter at
// or below 1e-7 is enough, so a point on the start itself counts as behind.
int CDwgWrite::IsBehindLineStart(double x0, double y0, double x1, double y1, double x2, double y2, double px,
                                 double py, double qx, double qy)
{
    const double t1 = ProjectParamOnLine2D(px, py, x0, y0, x1, y1);
    const double t2 = ProjectParamOnLine2D(qx, qy, x0, y0, x2, y2);
    return (t1 <= 1e-7 || t2 <= 1e-7) ? 1 : 0;
}

int CDwgWrite::WriteDimArrow(const Cgyz* rec, OdDbBlockTableRecord* block, double tipX, double tipY, double dirX,
                             double dirY, double width, double length, int kind, int fill)
{
    // Fill 0 draws nothing and returns 0. Fill 2 turns the arrowhead round, so callers pass the
    // outward direction in both cases. The direction need not be a unit vector, as only its angle
    // is used.
    if (fill == 0) return 0;
    if (fill == 2) dirX = -dirX, dirY = -dirY;
    const double rho = VectorAngleRad(dirX, dirY);
    const Cgyz head = dimblock_attributes(rec);
    OdDbObjectId arrow;
    OdDbEntity* e;
    // An arrow with a block becomes a reference to it, scaled alike on all axes; one without is
    // drawn as a filled triangle.
    if (GetArrowBlock(kind, width, length, &arrow)) {
        auto* r = kitCreate<OdDbBlockReference>(Db());
        SetEntityAttributes(&head, r);
        r->setBlockTableRecord(arrow);
        r->setPosition({tipX, tipY, 0});
        r->setRotation(rho);
        const double k = dimblock_length_kind(kind) ? length : width;
        r->setScaleFactors({k, k, k});
        e = r;
    } else {
        auto* solid = kitCreate<OdDbSolid>(Db());
        SetEntityAttributes(&head, solid);
        const double c = std::cos(rho), s = std::sin(rho);
        // Turns arrow coordinates, u along the direction and v across it, into drawing
        // coordinates. With the tip at (10, 0), direction +x, length 7.5 and width 2.5, the back
        // corners fall at (2.5, 1.25) and (2.5, -1.25).
        auto at = [&](double u, double v) { return OdGePoint3d{tipX + u * c - v * s, tipY + u * s + v * c, 0}; };
        solid->setPointAt(0, {tipX, tipY, 0});
        solid->setPointAt(1, at(-length, width / 2));
        solid->setPointAt(2, at(-length, -width / 2));
        // A solid has four corners; repeating the tip makes it a triangle.
        solid->setPointAt(3, {tipX, tipY, 0});
        e = solid;
    }
    // Set after SetEntityAttributes so that by-block colour and linetype are what remain, and the
    // arrowhead follows the dimension.
    e->setColorIndex(0);
    e->setLinetype(nameByBlock);
    kitAppendEntity(block, e);
    return 1;
}

// The id is handed out before the record is checked, so a filled out does not mean success:
// callers go by the return value, as ExportDimension does.
int CDwgWrite::MakeDimensionBlock(const Cgyz* rec, OdDbObjectId* out)
{
    // 1. The anonymous block.
    const OdDbObjectId id = GetBlockRecord("*D", 1);
    if (out) *out = id;
    auto* block = kitCast<OdDbBlockTableRecord>(id.openObject());
    if (!block) return 0;
    // 2. The cells.
    const DwgDimCells c = DwgScanDimension(rec);
    // 3. The kind drawn.  An ordinate's block holds its text alone, so one
    // without its points still has its block.
    const int g = bDimLinearAll ? 2 : CellU8(rec, dimension_record::kKind);
    if (c.count <= 1 || (c.line < 0 && g != 7)) return 0;
    int flags = CellU8(rec, dimension_record::kFlags);
    if (dimblock_moved_code(CellU8(rec, dimension_record::kTextCode))) flags |= 0x20;
    // The arc cell is read without another check in step 6, so an angular kind must not get past
    // here without one.
    if ((g == 3 || g == 6) && c.arc < 0) return 0;
    const Cgyz head = dimblock_attributes(rec);
    OdDbDatabase& db = Db();
    auto line = [&](double x1, double y1, double x2, double y2) {
        auto* l = kitCreate<OdDbLine>(db);
        SetEntityAttributes(&head, l);
        l->setColorIndex(0);
        l->setLinetype(nameByBlock);
        l->setStartPoint({x1, y1, 0});
        l->setEndPoint({x2, y2, 0});
        kitAppendEntity(block, l);
    };
    // Stands in for the line cell of a kind 7 record that has none: the end points and overruns
    // then read as 0.
    Cgyz noLine{};
    const Cgyz* dl = c.line >= 0 ? rec + c.line : &noLine;
    const double ax = CellF64(dl, dimension_line_cell::kX1), ay = CellF64(dl, dimension_line_cell::kY1),
                 bx = CellF64(dl, dimension_line_cell::kX2), by = CellF64(dl, dimension_line_cell::kY2);
    const double e1 = CellF64(dl, dimension_line_cell::kOver1), e2 = CellF64(dl, dimension_line_cell::kOver2);
    // 4. Extension lines.
    if (g == 1 || g == 2 || g == 3 || g == 6) {
        // Draws from the origin towards (px, py), starting after the gap and ending past the point
        // by the extension. Origin (0, 0), point (0, 10), gap 1 and extension 2 give a line from
        // (0, 1) to (0, 12). When origin and point coincide there is no direction, and gap and
        // extension are ignored.
        auto extension = [&](int cell, double px, double py) {
            const Cgyz* x = rec + cell;
            double sx = CellF64(x, dimension_ext_cell::kX), sy = CellF64(x, dimension_ext_cell::kY), ex = px, ey = py;
            const double off = CellF64(x, dimension_ext_cell::kGap), ext = CellF64(x, dimension_ext_cell::kExtend);
            const double len = std::hypot(px - sx, py - sy);
            if (len > 0) {
                const double dx = (px - sx) / len, dy = (py - sy) / len;
                if (off != 0) sx += off * dx, sy += off * dy;
                if (ext != 0) ex = px + ext * dx, ey = py + ext * dy;
            }
            line(sx, sy, ex, ey);
        };
        // Flag 8 suppresses the first extension line and flag 16 the second.
        if (!(flags & 8) && c.ext1 >= 0) extension(c.ext1, ax, ay);
        if (!(flags & 16) && c.ext2 >= 0) extension(c.ext2, bx, by);
    }
    // 5. The dimension line.  Its two points coinciding, it has no
    // direction: no line and no arrowheads.
    const double len = std::hypot(bx - ax, by - ay);
    const double ux = len > 0 ? (bx - ax) / len : 0, uy = len > 0 ? (by - ay) / len : 0;
    const bool straight = g == 1 || g == 2 || g == 4 || g == 5;
    // Flag 2 suppresses the dimension line. The overruns lengthen it outwards: from (0, 0) to (10,
    // 0) with overruns 1 and 2 it runs from (-1, 0) to (12, 0).
    if (straight && !(flags & 2) && len > 0) line(ax - e1 * ux, ay - e1 * uy, bx + e2 * ux, by + e2 * uy);
    // 6. The arc.
    const bool angular = g == 3 || g == 6;
    double vx = 0, vy = 0, r = 0, arc1 = 0, arc2 = 0;
    if (angular) {
        vx = CellF64(rec + c.arc, dimension_arc_cell::kCenterX),
        vy = CellF64(rec + c.arc, dimension_arc_cell::kCenterY);
        // The radius comes from the dimension line's first point and the centre, not from the
        // radius kept in the arc cell.
        r = std::hypot(ax - vx, ay - vy);
        arc1 = VectorAngleDeg(ax - vx, ay - vy);
        arc2 = VectorAngleDeg(bx - vx, by - vy);
        if (!(flags & 2)) {
            // An overrun is a length along the arc and is turned into degrees: 1 at radius 10 is
            // about 5.73 degrees. The widened angles are also what the arrowheads below are
            // intersected with.
            if (e1 > 0 && r > 0) arc1 -= e1 * 360 / (2 * kDimBlockPi * r);
            if (e2 > 0 && r > 0) arc2 += e2 * 360 / (2 * kDimBlockPi * r);
            NormalizeAngleDeg(&arc1);
            NormalizeAngleDeg(&arc2);
            auto* a = kitCreate<OdDbArc>(db);
            SetEntityAttributes(&head, a);
            a->setColorIndex(0);
            a->setLinetype(nameByBlock);
            a->setCenter({vx, vy, 0});
            a->setRadius(r);
            a->setStartAngle(arc1 * kDimBlockDeg);
            a->setEndAngle(arc2 * kDimBlockDeg);
            kitAppendEntity(block, a);
        }
    }
    // 7. Arrowheads.
    if (c.arrows >= 0 && (straight || angular)) {
        const Cgyz* sizes = rec + c.arrows;
        for (int end = 0; end < 2; ++end) {
            // The byte offsets are written as plain numbers here and in the next line, so a change
            // to the head's or the arrow cell's layout must be carried over by hand.
            const int kind = CellU8(rec, end ? 21 : 19), fill = CellU8(rec, end ? 22 : 20);
            const double w = CellF64(sizes, end ? 32 : 16), l = CellF64(sizes, end ? 40 : 24);
            if (kind == 0) {
                GetArrowBlock(0, w, l, nullptr);
                continue;
            }
            const double tx = end ? bx : ax, ty = end ? by : ay;
            if (straight) {
                // Each arrowhead points away from the line's middle, hence the minus sign at the
                // first end.
                if (len > 0) WriteDimArrow(rec, block, tx, ty, end ? ux : -ux, end ? uy : -uy, w, l, kind, fill);
                continue;
            }
            // The tangent at the arc's end, pointing out of the arc. With the first end at angle 0
            // it is -90 degrees, against the counter-clockwise run of the arc.
            const double ta = VectorAngleDeg(tx - vx, ty - vy) + (end ? 90 : -90);
            double dx = std::cos(ta * kDimBlockDeg), dy = std::sin(ta * kDimBlockDeg);
            // A long arrowhead set along the tangent would leave a curved line. A circle of the
            // arrow's length round the tip finds where its tail meets the arc, and the direction
            // becomes tail to tip. With no crossing the tangent stays.
            if (fill == 1 && dimblock_length_kind(kind)) {
                double p1x = 0, p1y = 0, p2x = 0, p2y = 0;
                const int n = IntersectCircleArc2D(tx, ty, l, vx, vy, r, arc1, arc2, &p1x, &p1y, &p2x, &p2y);
                if (n == 1) {
                    dx = tx - p1x, dy = ty - p1y;
                } else if (n == 2) {
                    // Two crossings occur, for example, when the overrun is longer than the
                    // arrowhead. The angles about the centre decide which one is the tail, with
                    // the choice mirrored between the two ends.
                    const double q1 = VectorAngleDeg(p1x - vx, p1y - vy), q2 = VectorAngleDeg(p2x - vx, p2y - vy);
                    if (end == 0) {
                        const bool on = AngleInArc(q2, q1, VectorAngleDeg(ax - vx, ay - vy), 0, 0) != 0;
                        dx = on ? ax - p1x : ax - p2x, dy = on ? ay - p1y : ay - p2y;
                    } else {
                        const bool on = AngleInArc(VectorAngleDeg(bx - vx, by - vy), q2, q1, 0, 0) != 0;
                        dx = on ? bx - p2x : bx - p1x, dy = on ? by - p2y : by - p1y;
                    }
                }
            }
            WriteDimArrow(rec, block, tx, ty, dx, dy, w, l, kind, fill);
        }
    }
    // 8. The text.
    if (c.text >= 0) {
        const Cgyz* text = rec + c.text;
        std::string shown;
        GetTextRecordDisplayString(text, shown, nullptr);
        auto* m = kitCreate<OdDbMText>(db);
        SetEntityAttributes(&head, m);
        int tc = CellU8(text, kCellColor), hc = CellU8(rec, kCellColor);
        // Colour 0 is read as 256 on both sides, so an unset colour and an explicit 256 compare as
        // equal.
        if (tc == 0) tc = 256;
        if (hc == 0) hc = 256;
        if (tc == hc) m->setColorIndex(0);
        else if (bUseByLayerColorAll) m->setColorIndex(256);
        else {
            // The colour is looked up with the layer of the dimension, not of the text; a result
            // outside 0 to 256 becomes 7.
            const int dwg = GetDwgColor(tc, PrimGetLayer(rec));
            m->setColorIndex(dwg >= 0 && dwg <= 256 ? dwg : 7);
        }
        m->setLinetype(nameByBlock);
        double x, y;
        // Anchor and attachment must change together: the bottom middle goes with attachment 8,
        // the centre with 5. ExportDimension makes the same choice for the text position.
        if ((flags & 0x20) && nDimMoveTextWidthLine == 1) {
            TextAnchor(text, 0, &x, &y);
            m->setAttachment(8);
        } else {
            TextAnchor(text, 1, &x, &y);
            m->setAttachment(5);
        }
        m->setLocation({x, y, 0});
        const double angle = CellF64(text, text_record::kAngle) * kDimBlockDeg;
        m->setDirection({std::cos(angle), std::sin(angle), 0});
        double h = CellF64(text, text_record::kHeight);
        const double s = pDocument->m_dScale > 0 ? pDocument->m_dScale : 1.0;
        // A height with the scale flag is divided by the document scale: 5 at scale 2 becomes 2.5.
        if (CellU8(text, text_record::kScaleFlag)) h /= s;
        const int style = FindTextStyleEntry(text);
        if (bTextHeightFromTable)
            if (const DwgFontWidth* d = HeightFontWidth(style, shown); d && d->Height > 0) h /= d->Height;
        m->setTextHeight(h > 0 ? h : 1.0);
        // Width 0 turns off wrapping, so the text breaks only at its own line ends.
        m->setWidth(0);
        // A line end inside a dimension text starts a new paragraph.
        std::string body;
        // Only the carriage return makes a break, so a CR LF pair gives one paragraph, not two.
        // Neither byte occurs inside a double-byte CP932 character, so the walk can go byte by
        // byte before the conversion.
        for (char ch : shown) {
            if (ch == '\r') body += "\\P";
            else if (ch != '\n') body += ch;
        }
        m->setContents(kitUtf16(platform::cp932_to_utf8("{\\A1;" + body + "}")));
        // FindTextStyleEntry may give an index outside the table; the entity then keeps its
        // default style.
        if (style >= 0 && style < static_cast<int>(pTextStyles.size()))
            if (auto* ts = kitCast<OdDbSymbolTableRecord>(pTextStyles[static_cast<size_t>(style)].id.openObject()))
                m->setTextStyle(ts->getName());
        kitAppendEntity(block, m);
    }
    return 1;
}

// Returns 0 with out empty when the pair makes no dimension: an arc needs a text whose unit item
// is 3, a line takes either text type.
int CDwgWrite::MakeLineDimension(std::vector<Cgyz>& out, const Cgyz* element, const Cgyz* text) const
{
    out.clear();
    const int type = CellU8(element, kCellType);
    const int textCells = PrimCellCount(text);
    const bool arc = type == kPrimArc && CellU8(text, text_record::kUnitItem) == 3;
    if (!arc && type != kPrimLine) return 0;
    if (CellU8(text, kCellType) != kPrimText && CellU8(text, kCellType) != kPrimNumText) return 0;
    // Sized from the text (the text's cells and the dimension's own).
    const int own = arc ? 6 : 5;
    // Sized once, before pointers into it are taken; growing it later would invalidate them. The
    // cells start zeroed, so fields not set below read as 0.
    out.assign(static_cast<size_t>(textCells + own), Cgyz{});
    Cgyz* d = out.data();
    PrimCopyAttributes(d, element);
    SetCellU8(d, kCellType, kPrimDimension);
    // 56 is 8 + 16 + 32: both extension lines suppressed and the text kept where it stands.
    SetCellU8(d, dimension_record::kFlags, 56);
    SetCellU8(d, dimension_record::kArrow1, 0), SetCellU8(d, dimension_record::kPlace1, 1),
        SetCellU8(d, dimension_record::kArrow2, 0), SetCellU8(d, dimension_record::kPlace2, 1);
    SetCellU8(d, dimension_record::kTextCode, 51);
    const double s = pDocument && pDocument->m_dScale > 0 ? pDocument->m_dScale : 1.0;
    int at = 1;
    auto cell = [&](uint8_t kind) {
        Cgyz* p = d + at++;
        SetCellU8(p, kCellType, kind);
        return p;
    };
    double ax, ay, bx, by;
    if (arc) {
        const double cx = CellF64(element, arc_record::kCenterX), cy = CellF64(element, arc_record::kCenterY),
                     r = CellF64(element, arc_record::kRadius);
        const double a1 = CellF64(element, arc_record::kStartAngle), a2 = CellF64(element, arc_record::kEndAngle);
        PolarPoint2D(cx, cy, r, a1, &ax, &ay);
        PolarPoint2D(cx, cy, r, a2, &bx, &by);
        SetCellU8(d, dimension_record::kKind, 3);
        Cgyz* l = cell(kKindDimLine);
        SetCellF64(l, dimension_line_cell::kX1, ax), SetCellF64(l, dimension_line_cell::kY1, ay),
            SetCellF64(l, dimension_line_cell::kX2, bx), SetCellF64(l, dimension_line_cell::kY2, by);
        Cgyz* v = cell(kKindDimArc);
        SetCellF64(v, dimension_arc_cell::kCenterX, cx), SetCellF64(v, dimension_arc_cell::kCenterY, cy),
            SetCellF64(v, dimension_arc_cell::kRadius, r), SetCellF64(v, dimension_arc_cell::kStartAngle, a1),
            SetCellF64(v, dimension_arc_cell::kEndAngle, a2);
        Cgyz* x1 = cell(kKindDimExt);
        // The origins lie halfway between centre and arc ends, thus in front of the vertex. That
        // makes ExportDimension choose the three-point form rather than the two-line one.
        SetCellF64(x1, dimension_ext_cell::kX, (cx + ax) / 2), SetCellF64(x1, dimension_ext_cell::kY, (cy + ay) / 2);
        Cgyz* x2 = cell(kKindDimExt);
        SetCellF64(x2, dimension_ext_cell::kX, (cx + bx) / 2), SetCellF64(x2, dimension_ext_cell::kY, (cy + by) / 2);
    } else {
        ax = CellF64(element, line_record::kStartX), ay = CellF64(element, line_record::kStartY),
        bx = CellF64(element, line_record::kEndX), by = CellF64(element, line_record::kEndY);
        int kind = 1;
        // Kind 2 is chosen for lines exactly horizontal or vertical, without a tolerance, and only
        // with bDimTextVertical, unless bDimLinearAll forces it.
        if (bDimLinearAll || (bDimTextVertical && (ax == bx || ay == by))) kind = 2;
        SetCellU8(d, dimension_record::kKind, static_cast<uint8_t>(kind));
        Cgyz* l = cell(kKindDimLine);
        SetCellF64(l, dimension_line_cell::kX1, ax), SetCellF64(l, dimension_line_cell::kY1, ay),
            SetCellF64(l, dimension_line_cell::kX2, bx), SetCellF64(l, dimension_line_cell::kY2, by);
        Cgyz* x1 = cell(kKindDimExt);
        SetCellF64(x1, dimension_ext_cell::kX, ax), SetCellF64(x1, dimension_ext_cell::kY, ay);
        Cgyz* x2 = cell(kKindDimExt);
        SetCellF64(x2, dimension_ext_cell::kX, bx), SetCellF64(x2, dimension_ext_cell::kY, by);
    }
    Cgyz* sizes = cell(kKindDimArrow);
    // Sizes are divided by the document scale: at scale 2 the arrow cell holds 1.25 and 3.75.
    SetCellF64(sizes, dimension_arrow_cell::kWidth1, 2.5 / s),
        SetCellF64(sizes, dimension_arrow_cell::kLength1, 7.5 / s);
    SetCellF64(sizes, dimension_arrow_cell::kWidth2, 2.5 / s),
        SetCellF64(sizes, dimension_arrow_cell::kLength2, 7.5 / s);
    Cgyz* t = d + at;
    std::memcpy(t, text, sizeof(Cgyz) * static_cast<size_t>(textCells));
    // The text takes the element's attributes first; its own colour and width are then put back
    // from the source text, so this order matters.
    PrimCopyAttributes(t, element);
    const int color = CellU8(text, kCellColor);
    PrimSetColor(color == 0 ? 256 : color, t);
    PrimSetLineWidth(CellU8(text, kCellWidth), t);
    // The head's count covers the text's cells as well: a line with a text of 3 cells gives 8.
    PrimSetCellCount(d, textCells + own);
    return 1;
}
