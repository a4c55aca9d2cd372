// Dimension records, and lines or arcs paired with their texts by a
// dimension id, as dimension entities of their kind: the drawn block made
// first, the definition points by kind, the style that fits best and the
// differences as overrides.
#include <cmath>

#include "engine/records/record_cell.h"
#include "engine/records/record_walk.h"
#include "engine/records/text_record_strings.h"
#include "engine/document/tovwin_doc.h"
#include "engine/dwg/common/dimension_points.h"
#include "engine/dwg/export/dwg_record_handlers.h"
#include "engine/dwg/export/dwg_write.h"
#include "engine/exchange/kit_building.h"
#include "engine/geometry/plane/angles.h"
#include "engine/geometry/plane/distances.h"
#include "engine/geometry/records/dimension_text.h"
#include "platform/text/cp932.h"
#include "engine/document/dimensions/dimension_builder.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

constexpr double kDimExportDeg = 3.14159265358979323846 / 180.0;

bool dimexport_moved_code(int code)
{
    return (code >= 17 && code <= 21) || (code >= 33 && code <= 37) || code == 49 || code == 53;
}

// One arm of a two-line angle as the line (first, second, running away
// from the vertex as the import orders it) whose reading gives the
// record's extension line again: the arm runs from the vertex E through
// the arc's end P, the extension line from its origin O to P (none when
// noExt).  The import draws the extension line from the end of the line
// the arc lies beyond (none when the arc meets the line, from the vertex
// when the vertex lies beyond too).  False when no line gives it (an
// origin beyond the arc, or behind the vertex with a line drawn).
bool dimexport_two_line_arm(double ex, double ey, double px, double py, double ox, double oy, bool noExt,
                            double line[4])
{
    const double ux = px - ex, uy = py - ey, uu = ux * ux + uy * uy;
    if (uu < 1e-18) return false;
    const double t = ((ox - ex) * ux + (oy - ey) * uy) / uu;
    const double qx = ex + t * ux, qy = ey + t * uy;  // the origin on the arm
    constexpr double kNear = 1e-9;
    if (noExt) {
        // The arc on the line: from the origin on past the arc's end.
        if (t > 1 + kNear) return false;
        if (t < 1 - kNear) line[0] = qx, line[1] = qy;
        else line[0] = px, line[1] = py;
        line[2] = px + ux, line[3] = py + uy;
        return true;
    }
    if (t > kNear && t < 1 - kNear) {
        // The arc beyond the line's end, the origin.
        line[0] = ex, line[1] = ey, line[2] = qx, line[3] = qy;
        return true;
    }
    if (std::fabs(t) <= kNear) {
        // From the vertex: the line lies behind it.
        line[0] = ex - 2 * ux, line[1] = ey - 2 * uy, line[2] = ex - ux, line[3] = ey - uy;
        return true;
    }
    return false;
}

}  // namespace

int CDwgWrite::ExportDimension(const Cgyz* rec, OdDbBlockTableRecord* owner)
{
    // 1. The block.
    OdDbObjectId block;
    if (!MakeDimensionBlock(rec, &block)) {
        ++nSkippedRecords;
        return 0;
    }
    // 2. and 3. The cells and the kind.
    const DwgDimCells c = DwgScanDimension(rec);
    int kind = CellU8(rec, dimension_record::kKind);
    const Cgyz* dl = c.line >= 0 ? rec + c.line : nullptr;
    const double ax = dl ? CellF64(dl, dimension_line_cell::kX1) : 0,
                 ay = dl ? CellF64(dl, dimension_line_cell::kY1) : 0;
    const double bx = dl ? CellF64(dl, dimension_line_cell::kX2) : 0,
                 by = dl ? CellF64(dl, dimension_line_cell::kY2) : 0;
    const bool o1 = c.ext1 >= 0, o2 = c.ext2 >= 0;
    const double o1x = o1 ? CellF64(rec + c.ext1, dimension_ext_cell::kX) : 0,
                 o1y = o1 ? CellF64(rec + c.ext1, dimension_ext_cell::kY) : 0;
    const double o2x = o2 ? CellF64(rec + c.ext2, dimension_ext_cell::kX) : 0,
                 o2y = o2 ? CellF64(rec + c.ext2, dimension_ext_cell::kY) : 0;
    const double vx = c.arc >= 0 ? CellF64(rec + c.arc, dimension_arc_cell::kCenterX) : 0,
                 vy = c.arc >= 0 ? CellF64(rec + c.arc, dimension_arc_cell::kCenterY) : 0;
    // "bDimLinearAll" writes every dimension as a rotated one; one of
    // another kind then measures what it measures where a rotated one can
    // (below) and shows its own text.
    const int recordKind = kind;
    if (bDimLinearAll) {
        kind = 2;
    } else if (kind == 1 && dl && o1 && o2) {
        const double l1 = std::hypot(ax - o1x, ay - o1y), l2 = std::hypot(bx - o2x, by - o2y);
        const double dot = (ax - o1x) * (bx - o2x) + (ay - o1y) * (by - o2y);
        if (std::fabs(l1 - l2) > 0.001 || dot < 0) kind = 2;
    }
    // 4. The class.
    OdDbDatabase& db = Db();
    OdDbDimension* dim = nullptr;
    bool twoLine = false;
    switch (kind) {
    case 1: dim = kitCreate<OdDbAlignedDimension>(db); break;
    case 2: dim = kitCreate<OdDbRotatedDimension>(db); break;
    case 3: {
        // An angle read from a file goes out in the form it came in;
        // another by where its extension lines start.
        const int form = c.arc >= 0 ? CellU8(rec + c.arc, dimension_arc_cell::kExchangeForm) : 0;
        twoLine = dl && c.arc >= 0 && o1 && o2 &&
                  (form == 2 || (form != 5 && IsBehindLineStart(vx, vy, ax, ay, bx, by, o1x, o1y, o2x, o2y)));
        if (twoLine) dim = kitCreate<OdDb2LineAngularDimension>(db);
        else dim = kitCreate<OdDb3PointAngularDimension>(db);
        break;
    }
    case 4: dim = kitCreate<OdDbRadialDimension>(db); break;
    case 5: dim = kitCreate<OdDbDiametricDimension>(db); break;
    case 7: dim = kitCreate<OdDbOrdinateDimension>(db); break;
    default: ++nSkippedRecords; return 0;
    }
    // 5. The attributes.
    Cgyz head = *rec;
    SetCellF64(&head, dimension_record::kTextStored, 0);
    SetEntityAttributes(&head, dim);
    // 6. Where the text stands.
    int flags = CellU8(rec, dimension_record::kFlags);
    if (!(flags & 0x20) && dimexport_moved_code(CellU8(rec, dimension_record::kTextCode))) flags |= 0x20;
    const bool userText = (flags & 0x20) && nDimMoveTextWidthLine < 2;
    // 7. The text given by the record (of a dimension written as another
    // kind always: a rotated dimension measures no angle).
    const bool otherKind = kind == 2 && recordKind != 1 && recordKind != 2;
    const Cgyz* text = c.text >= 0 ? rec + c.text : nullptr;
    if (((flags & 1) || otherKind) && text) {
        std::string shown;
        GetTextRecordDisplayString(text, shown, nullptr);
        std::string one;
        for (char ch : shown) {
            if (ch == '\r') one += "\\P";
            else if (ch != '\n') one += ch;
        }
        dim->setDimensionText(kitUtf16(platform::cp932_to_utf8(one)));
    }
    // 8. The definition points: those a file gave, where the record keeps
    // them and they still give it, else the record's own.
    auto P = [](double x, double y) { return OdGePoint3d{x, y, 0}; };
    DwgDimDefinition points;
    const int keptForm = kind == 3 ? (twoLine ? 2 : 5) : 0;
    const bool kept = !otherKind && kind == recordKind && (kind == 1 || kind == 2 || kind == 3) &&
                      DwgKeptDimensionPoints(rec, keptForm, &points);
    auto arcPoint = [&]() {
        const double r = std::hypot(ax - vx, ay - vy);
        const double a1 = VectorAngleDeg(ax - vx, ay - vy), a2 = VectorAngleDeg(bx - vx, by - vy);
        const double sweep = a2 > a1 ? a2 - a1 : a2 + 360 - a1;
        const double a = (a1 + sweep / 3) * kDimExportDeg;
        return P(vx + r * std::cos(a), vy + r * std::sin(a));
    };
    switch (kind) {
    case 1:
    case 2:
        if (otherKind && dl && (recordKind == 4 || recordKind == 5 || (recordKind == 7 && c.arc >= 0))) {
            // A radius or a diameter along its line; an ordinate from its
            // origin to its feature along its axis, the dimension line
            // through its leader's end.
            const bool ordinate = recordKind == 7;
            dim->setDefPoint(13, ordinate ? P(vx, vy) : P(ax, ay));
            dim->setDefPoint(14, ordinate ? P(ax, ay) : P(bx, by));
            dim->setDefPoint(10, P(bx, by));
            const double along = ordinate ? (DwgOrdinateMeasuresX(rec + c.arc, bx - ax, by - ay) ? 0.0 : 90.0 * kDimExportDeg)
                                          : VectorAngleRad(bx - ax, by - ay);
            if (along != 0) dim->setRotation(along);
            break;
        }
        if (dl) dim->setDefPoint(10, kept ? P(points.p10.x, points.p10.y) : P(bx, by));
        if (o1) dim->setDefPoint(13, P(o1x, o1y));
        if (o2) dim->setDefPoint(14, P(o2x, o2y));
        if (kind == 2 && dl && ay != by) dim->setRotation(VectorAngleRad(bx - ax, by - ay));
        break;
    case 3:
        if (kept) {
            // The file's own points, which give this record again.
            if (twoLine) dim->setDefPoint(16, P(points.p16.x, points.p16.y));
            dim->setDefPoint(10, P(points.p10.x, points.p10.y));
            dim->setDefPoint(13, P(points.p13.x, points.p13.y)), dim->setDefPoint(14, P(points.p14.x, points.p14.y));
            dim->setDefPoint(15, P(points.p15.x, points.p15.y));
        } else if (twoLine) {
            // Each arm as the line that gives its extension line back; an
            // arm no line gives runs from its arc's end to its origin.
            dim->setDefPoint(16, arcPoint());
            const int flags17 = CellU8(rec, dimension_record::kFlags);
            double l1[4], l2[4];
            const bool arms = dimexport_two_line_arm(vx, vy, ax, ay, o1x, o1y, (flags17 & dimension_flags::kNoExt1) != 0, l1) &&
                              dimexport_two_line_arm(vx, vy, bx, by, o2x, o2y, (flags17 & dimension_flags::kNoExt2) != 0, l2);
            if (!arms || CellU8(rec + c.arc, dimension_arc_cell::kExchangeForm) != 2) {
                l1[0] = ax, l1[1] = ay, l1[2] = o1x, l1[3] = o1y;
                l2[0] = o2x, l2[1] = o2y, l2[2] = bx, l2[3] = by;
            }
            dim->setDefPoint(13, P(l1[0], l1[1])), dim->setDefPoint(14, P(l1[2], l1[3]));
            dim->setDefPoint(15, P(l2[0], l2[1])), dim->setDefPoint(10, P(l2[2], l2[3]));
        } else {
            if (dl && c.arc >= 0) dim->setDefPoint(15, P(vx, vy)), dim->setDefPoint(10, arcPoint());
            if (o1) dim->setDefPoint(13, P(o1x, o1y));
            if (o2) dim->setDefPoint(14, P(o2x, o2y));
        }
        break;
    case 4:
    case 5:
        if (dl) dim->setDefPoint(10, P(ax, ay)), dim->setDefPoint(15, P(bx, by));
        break;
    case 7:
        // The feature (A), the leader's end (B) and the origin (the centre
        // cell); without them the entity keeps its text alone.
        if (dl) {
            dim->setDefPoint(10, P(vx, vy));
            dim->setDefPoint(13, P(ax, ay));
            dim->setDefPoint(14, P(bx, by));
        }
        break;
    default: break;
    }
    // 9. and 10. The text's attachment and position.
    dim->setIntegerIn(u"AcDbDimension", 71, 5);
    if (text) {
        double xs[5], ys[5];
        MeasureTextOutline(text, xs, ys);
        double tx, ty;
        if ((flags & 0x20) && nDimMoveTextWidthLine == 1) {
            tx = (xs[0] + xs[3]) / 2, ty = (ys[0] + ys[3]) / 2;
            double fx, fy;
            if ((kind == 1 || kind == 2) && dl && PerpendicularFoot2D(tx, ty, ax, ay, bx, by, &fx, &fy)) tx = fx, ty = fy;
        } else {
            tx = (xs[0] + xs[2]) / 2, ty = (ys[0] + ys[2]) / 2;
        }
        dim->setTextPosition(P(tx, ty));
    }
    // 11. The style and the overrides.
    const int style = FindDimStyle(rec);
    dim->setDimensionStyle(DimStyleRecordName(style));
    DwgDimStyle standard;
    if (pDimStyles.empty()) InitDimStyle(standard);
    WriteDimOverrides(rec, dim, pDimStyles.empty() ? standard : pDimStyles[static_cast<size_t>(style)]);
    // 12. Appended, with its own block.
    kitAppendEntity(owner, dim);
    dim->setDimensionBlock(block);
    int kindFlags = userText ? 32 | 128 : 32;
    if (kind == 7 && dl && DwgOrdinateMeasuresX(c.arc >= 0 ? rec + c.arc : nullptr, bx - ax, by - ay)) kindFlags |= 64;
    dim->setKindFlags(kindFlags);
    return 1;
}

int CDwgWrite::ExportDimensionRecord(const Cgyz* element, const Cgyz* text, OdDbBlockTableRecord* owner)
{
    std::vector<Cgyz> built;
    if (!MakeLineDimension(built, element, text)) return 0;
    return ExportDimension(built.data(), owner);
}

int CDwgWrite::ExportDimensionPair(Cgyz* records, int cells, int index, OdDbBlockTableRecord* owner)
{
    const Cgyz* rec = records + index;
    // The partners of pairs written as dimensions are left out when the
    // walk reaches them (the document keeps them as they are).
    auto& consumed = dimPairsWritten;
    if (consumed.count(rec)) return 1;
    const int key = CellU16(rec, kCellDimId);
    const int type = CellU8(rec, kCellType);
    const bool isText = type == kPrimText || type == kPrimNumText;
    if (dimIndexArray != records || dimIndexCells != cells) {
        IndexDimTexts(records, cells, dimTextIndex);
        IndexDimElements(records, cells, dimElementIndex);
        dimIndexArray = records;
        dimIndexCells = cells;
    }
    const auto& lookup = isText ? dimElementIndex : dimTextIndex;
    const auto found = lookup.find(key);
    const int other = found == lookup.end() ? -1 : found->second;
    if (other < 0 || other == index) return 0;
    const Cgyz* partner = records + other;
    if (consumed.count(partner)) return 0;
    const int made = isText ? ExportDimensionRecord(partner, rec, owner) : ExportDimensionRecord(rec, partner, owner);
    // A pair that makes no dimension is written as its line or arc and
    // its text.
    if (!made) return 0;
    consumed.insert(partner);
    return 1;
}

// ---- The handler of dimension records ----

int DwgExportDimensionRecord(CDwgWrite& w, Cgyz* records, int, int index, OdDbBlockTableRecord* owner)
{
    std::vector<Cgyz> onPaper;
    const Cgyz* rec = w.PaperDimension(records + index, onPaper);
    const int kind = CellU8(rec, dimension_record::kKind);
    const bool own = kind >= 1 && kind <= 7 && kind != 6;
    if (own) return w.ExportDimension(rec, owner);
    // Kind 6, and kinds the entities have no form for: the drawn records.
    RecordArea area = w.pDocument->ExpandDimension(rec, 0, false);
    if (!area || area.count() < 2) {
        ++w.nSkippedRecords;
        return 0;
    }
    const int saved = w.bDimLineToDim;
    w.bDimLineToDim = 0;
    Cgyz* a = area.data();
    const int n = area.count();
    for (auto& r : WalkRecords(a, 1, n).AtPastEnd(PastEnd::MeetLast)) {
        const int t = r.type();
        if (t >= 1 && t < kCellFirstKind) w.ExportRecord(a, n, r.at, owner);
        else r.StepIn();
    }
    w.bDimLineToDim = saved;
    return 1;
}
