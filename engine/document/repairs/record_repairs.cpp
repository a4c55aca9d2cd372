// Repairs of whole records in the main array: generated curve polylines
// taken out of packages, polylines with empty or degenerate members,
// extended polygons with broken members, hatches without valid parameters
// or without their polygon.
#include <cmath>
#include <cstring>

#include "engine/records/record_walk.h"
#include "engine/support/engine_settings.h"
#include "engine/document/record_links.h"
#include "engine/document/repairs/cell_removal.h"
#include "engine/document/repairs/curve_approximation_sweep.h"
#include "engine/document/repairs/hatch_polygon_index.h"
#include "engine/document/repairs/repair_writes.h"
#include "engine/document/tovwin_doc.h"
#include "engine/records/layouts/record_layouts.h"

using repairs::DeleteRecord;
using repairs::MarkDeletedCell;
using repairs::RecordInPlace;

namespace {

// Values nearer to zero than the tolerance become exactly 0, of either sign: with 1e-6, -3e-7
// gives 0 while 2e-6 stays. A NaN fails the comparison and is passed through.
double Snap(double v) { return std::fabs(v) < engineSettings.m_dTolerance ? 0.0 : v; }

// Called for lines, arcs and polyline heads alike, so all three must keep height and thickness at
// the line's offsets.
void SnapHeightAndThickness(Cgyz* rec)
{
    repairs::PutF64(rec, line_record::kZ, Snap(CellF64(rec, line_record::kZ)));
    repairs::PutF64(rec, line_record::kThickness, Snap(CellF64(rec, line_record::kThickness)));
}

// RepairExtPoly leaves these cells in place, but they do not count as a reason to keep the
// polygon.
bool IsUnknownPolygonCell(uint8_t type) { return type >= 86 && type <= 88; }

// Whether a line member survives (kinds 0 and 1 drop zero lines).
bool LineSurvives(const Cgyz* line, int kind)
{
    // The other kinds keep even a line of no length.
    if (kind != kPolyPlain && kind != kPolyGenerated) return true;
    const double x1 = CellF64(line, line_record::kStartX), y1 = CellF64(line, line_record::kStartY),
                 x2 = CellF64(line, line_record::kEndX), y2 = CellF64(line, line_record::kEndY);
    // Equal ends are caught before the length test, because with a tolerance of 0 a length of 0
    // would pass it.
    if (x1 == x2 && y1 == y2) return false;
    return std::hypot(x2 - x1, y2 - y1) >= engineSettings.m_dTolerance;
}

// Keep stands for two live cells. BecameLine stands for one, with the second already marked
// deleted. Delete leaves it to the caller to drop the cells.
enum class ArcFate { Keep, Delete, BecameLine };

// Checks an arc member; a sweep below the angle tolerance turns it into
// the line between its end points.
ArcFate CheckArc(Cgyz* arc)
{
    const double t = engineSettings.m_dTolerance;
    // The second cell is confirmed before the radius and angles in it are read. The caller must
    // make sure that arc + 1 is still inside the polyline.
    if (PrimCellCount(arc) != 2 || PrimType(arc + 1) != kKindContinue) return ArcFate::Delete;
    const double r = CellF64(arc, arc_record::kRadius), start = CellF64(arc, arc_record::kStartAngle),
                 end = CellF64(arc, arc_record::kEndAngle);
    // Equal angles count as no arc, not as a full turn; 0 to 360 passes and has a sweep of 360.
    if (r < t || start == end) return ArcFate::Delete;
    SnapHeightAndThickness(arc);
    // An arc across zero gains a turn: from 350 to 10 the sweep is 10 - 350 + 360 = 20.
    const double sweep = end > start ? end - start : end - start + 360.0;
    if (sweep >= engineSettings.m_dAngleTolerance) return ArcFate::Keep;
    const double cx = CellF64(arc, arc_record::kCenterX), cy = CellF64(arc, arc_record::kCenterY);
    const double a = start * M_PI / 180.0, b = end * M_PI / 180.0;
    double x1 = cx + r * std::cos(a), y1 = cy + r * std::sin(a);
    double x2 = cx + r * std::cos(b), y2 = cy + r * std::sin(b);
    // A reversed arc is run through from its end to its start. A line carries its direction in its
    // points, so they are swapped here and the flag is cleared below.
    if (CellU8(arc, kCellFlag) & kFlagReversed) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    if (std::hypot(x2 - x1, y2 - y1) < t) return ArcFate::Delete;
    SetCellU8(arc, kCellType, kPrimLine);
    PrimSetCellCount(arc, 1);
    SetCellU8(arc, kCellFlag, CellU8(arc, kCellFlag) & ~kFlagReversed);
    // The line's fields share the cell with the arc's centre, so both end points had to be worked
    // out before the first of these writes.
    SetCellF64(arc, line_record::kStartX, x1);
    SetCellF64(arc, line_record::kStartY, y1);
    SetCellF64(arc, line_record::kEndX, x2);
    SetCellF64(arc, line_record::kEndY, y2);
    MarkDeletedCell(arc + 1);
    return ArcFate::BecameLine;
}

}  // namespace

// Returns the number of cells taken out. The used cells are already lowered on return, but an
// enclosing package must still subtract the result from its own count.
int CTovwinDoc::RemoveCurveApproximationsInPackage(int index)
{
    Cgyz* cells = Records();
    if (!cells || index < 0 || index >= m_nUsedCells || PrimType(cells + index) != kPrimPackage) return 0;
    // Where every member fits, one sweep; else polyline by polyline.
    const int swept = repairs::SweepCurveApproximationsInPackage(*this, index);
    // Zero is a finished sweep that found nothing; only a negative result leads to the slower
    // walk.
    if (swept >= 0) return swept;
    int removed = 0;
    // The package's count and the used cells follow every removal.
    for (auto& r : WalkLiveMembers(m_Records, index, m_nUsedCells).AtPastEnd(PastEnd::MeetLast)) {
        Cgyz* child = r.rec;
        const int i = r.at;
        const uint8_t type = PrimType(child);
        if (type == kPrimPolyline && CellU8(child, polyline_record::kKind) == kPolyGenerated) {
            // The count is taken before the move overwrites the polyline's head. With 20 used
            // cells, i = 5 and n = 4, the move takes 21 - 5 - 4 = 12 cells, 9 to 20, the last
            // being the end marker.
            const int n = r.cells;
            // The end marker moves with the cells after the polyline.
            std::memmove(child, child + n, static_cast<std::size_t>(m_nUsedCells + 1 - i - n) * sizeof(Cgyz));
            PrimSetCellCount(cells + index, PrimCellCount(cells + index) - n);
            m_nUsedCells -= n;
            m_nRecordCount -= n;
            removed += n;
            // The next member has slid into this position; stepping on would skip it.
            r.Stay();
            continue;
        }
        // The kinds are tested as a range, so the order of their values matters here and in
        // RepairPolyline.
        if (type == kPrimPolyline && CellU8(child, polyline_record::kKind) >= kPolyQuadSpline &&
            CellU8(child, polyline_record::kKind) <= kPolyBezier)
            SetCellU16(child, kCellKey, 0);
        if (type == kPrimPackage) {
            // The inner call has lowered its own package's count and the used cells. Only this
            // package's count is left to adjust, and the loss is passed up in the total.
            const int lost = RemoveCurveApproximationsInPackage(i);
            PrimSetCellCount(cells + index, PrimCellCount(cells + index) - lost);
            removed += lost;
        }
    }
    return removed;
}

// Returns the cells freed, without closing the gap behind the record. A head, a line, a zero line
// and a two-cell arc make 5 cells; 4 stay together, the fifth becomes a deleted cell and 1 is
// returned.
int CTovwinDoc::RepairPolyline(Cgyz* rec)
{
    if (PrimType(rec) != kPrimPolyline) return 0;
    const int kind = CellU8(rec, polyline_record::kKind);
    // One pass: kept members move down, the cells freed at the end become
    // deleted one-cell records.
    const int before = PrimCellCount(rec);
    // w is where the next kept member goes and i where the next one is read. Cell 0 is the head,
    // and w never passes i, so no unread member is overwritten.
    int w = 1;
    for (int i = 1; i < before;) {
        Cgyz* m = rec + i;
        int keep = 0;
        // What is not kept is passed one cell at a time. The second cell of a rejected arc is
        // therefore met on its own and dropped as well, being neither line nor arc.
        int step = 1;
        if (PrimType(m) == kPrimLine) {
            if (LineSurvives(m, kind)) {
                SnapHeightAndThickness(m);
                keep = 1;
            }
        } else if (PrimType(m) == kPrimArc && i + 1 < before) {
            const ArcFate fate = CheckArc(m);
            // An arc turned into a line is read as two cells but kept as one, which leaves its
            // deleted second cell behind.
            if (fate == ArcFate::Keep) keep = step = 2;
            else if (fate == ArcFate::BecameLine) keep = 1, step = 2;
        }
        // An arc moved down by a single cell overlaps its old place, hence memmove.
        if (keep > 0 && w != i) std::memmove(rec + w, m, static_cast<std::size_t>(keep) * sizeof(Cgyz));
        w += keep;
        i += step;
    }
    for (int k = w; k < before; ++k) MarkDeletedCell(rec + k);
    repairs::PutCellCount(rec, w);
    const int removed = before - w;
    // Only the head is left. It is not part of the returned number: a polyline of 3 cells with two
    // zero lines returns 2, and the caller has the head to deal with.
    if (PrimCellCount(rec) < 2) {
        DeleteRecord(rec);
        SetCellU8(rec, polyline_record::kKind, 0);
        return removed;
    }
    for (auto& m : WalkMembers(rec).AtPastEnd(PastEnd::MeetLast))
        repairs::PutU8(m.rec, kCellFlag, CellU8(m.rec, kCellFlag) | kFlagChild);
    // This comes after the compaction, so it works on the surviving members in their final places.
    OrientPolylineArcs(rec);
    // A count of 2 is the head and one line, too little for a curve. A single arc makes 3 and
    // keeps the kind.
    if (kind >= kPolyQuadSpline && kind <= kPolyBezier && PrimCellCount(rec) <= 2)
        SetCellU8(rec, polyline_record::kKind, kPolyPlain);
    SnapHeightAndThickness(rec);
    return removed;
}

int CTovwinDoc::RepairExtPoly(Cgyz* rec)
{
    if (PrimType(rec) != kPrimExtPoly) return 0;
    RecordInPlace r(rec);
    const int before = PrimCellCount(rec);
    bool anyPolyline = false;
    // The polygon's count follows every removal; each member is stepped over
    // by its count after its repair.
    for (auto& member : WalkLiveMembers(rec).AtPastEnd(PastEnd::MeetLast)) {
        Cgyz* m = member.rec;
        const int i = member.at;
        const uint8_t type = PrimType(m);
        if (type == kPrimText || IsUnknownPolygonCell(type)) continue;
        if (type == kPrimPolyline) {
            // A member that claims more cells than its polygon has left is
            // cut to them: its repair then reads only the polygon's cells.
            if (PrimCellCount(m) > PrimCellCount(rec) - i) PrimSetCellCount(m, PrimCellCount(rec) - i);
            const int lost = RepairPolyline(m);
            if (PrimType(m) == kPrimPolyline) {
                // The freed cells lie right behind the shortened member. At i = 10 with 5 cells of
                // which 2 are lost, the count is 3 and cells 13 and 14 are taken out.
                r.Remove(i + PrimCellCount(m), lost);
                anyPolyline = true;
                continue;
            }
            // A polyline deleted by its repair is removed cell by cell below.
            member.Stay();
            continue;
        }
        // Other members lose one cell, and the walk then looks at the same position again, so a
        // longer record goes cell by cell.
        r.Remove(i);
        member.Stay();
    }
    // Text and cells of types 86 to 88 cannot hold a polygon without a polyline.
    if (!anyPolyline) {
        for (auto& member : WalkLiveMembers(rec)) {
            if (!IsUnknownPolygonCell(member.type())) continue;
            r.Remove(member.at);
            member.Stay();
        }
        DeleteRecord(rec);
    }
    return before - PrimCellCount(rec);
}

// Returns 1 when the hatch is deleted and 0 when it stays. A hatch needs usable parameters for its
// fill kind and also a polygon in the given cells that bears its key.
int CTovwinDoc::RepairHatch(Cgyz* cells, int count, int index)
{
    Cgyz* hatch = cells + index;
    if (PrimType(hatch) != kPrimHatch) return 0;
    const double t = engineSettings.m_dTolerance;
    bool deleted = false;
    switch (CellU8(hatch, hatch_record::kFillKind)) {
    case 0: {
        RecordInPlace r(hatch);
        bool family = false;
        // The count is read anew each round because a removal shortens the hatch; i stays put
        // then, as the next cell has moved up.
        for (int i = 1; i < PrimCellCount(hatch);) {
            if (PrimType(hatch + i) == kKindHatchFirst) {
                if (std::fabs(CellF64(hatch + i, hatch_family_cell::kPitch)) < t) {
                    r.Remove(i);
                    continue;
                }
                family = true;
            }
            ++i;
        }
        // One family with a usable pitch is enough to keep the hatch.
        deleted = !family;
        break;
    }
    case 1: {
        const int n = PrimCellCount(hatch);
        // The count is tested first, so a record that is too short is rejected before the later
        // fields are read. Directions closer than the angle tolerance are also rejected: with
        // 1e-4, 45 and 45.00005 count as the same.
        deleted = n < 3 || std::fabs(CellF64(hatch, hatch_pattern_fill::kScaleX)) < t ||
                  std::fabs(CellF64(hatch, hatch_pattern_fill::kScaleY)) < t ||
                  std::fabs(CellF64(hatch, hatch_pattern_fill::kPitch1)) < t ||
                  std::fabs(CellF64(hatch, hatch_pattern_fill::kPitch2)) < t ||
                  std::fabs(CellF64(hatch, hatch_pattern_fill::kDirection1) -
                            CellF64(hatch, hatch_pattern_fill::kDirection2)) < engineSettings.m_dAngleTolerance;
        break;
    }
    case 3: {
        const int n = PrimCellCount(hatch);
        deleted = n < 2 || std::fabs(CellF64(hatch, hatch_image_fill::kTileWidth)) < t ||
                  std::fabs(CellF64(hatch, hatch_image_fill::kTileHeight)) < t;
        break;
    }
    default:
        break;
    }
    // Only the type byte changes, so the key can still be read below to find the polygon.
    if (deleted) SetCellU8(hatch, kCellType, kPrimDeleted);
    const int key = CellU16(hatch, hatch_record::kKey);
    // Key 0 means no polygon without a search. Otherwise the prepared index is asked if there is
    // one, and the cells are searched directly if not.
    const int polygon = !key                 ? -1
                        : m_pHatchPolygons ? m_pHatchPolygons->Find(Records(), m_nUsedCells, cells, count, key)
                                           : PrimArrayFindExtPolyByHatchNo(key, count, cells);
    if (polygon < 0) {
        SetCellU8(hatch, kCellType, kPrimDeleted);
        return 1;
    }
    // The polygon outlives its invalid hatch, and its number is cleared so that it does not point
    // to a deleted record.
    if (deleted) SetCellU16(cells + polygon, extpoly_record::kHatchNo, 0);
    return deleted ? 1 : 0;
}
