// Per-type checks of records read from older files or other systems:
// dimension and leader arrow sizes against their paper form, compound-curve
// marks without their polygon, 3D polylines and faces with zero edges,
// packages with holes, viewports without an outline, and the directions of
// the arcs of a polyline.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "engine/records/record_walk.h"
#include "engine/support/engine_settings.h"
#include "engine/document/repairs/cell_removal.h"
#include "engine/document/repairs/repair_writes.h"
#include "engine/document/tovwin_doc.h"
#include "engine/records/property_set.h"
#include "engine/geometry/records/dimension_text.h"
#include "engine/records/layouts/record_layouts.h"

using repairs::DeleteRecord;
using repairs::RecordInPlace;

namespace {

// Dimensions and leaders test this same bit. When it is set the paper sizes lead and the drawing
// sizes are worked out from them; when it is clear the drawing sizes lead. The two are tied by
// paper = drawing * m_dScale.
constexpr uint8_t kPaperArrows = 0x80;  // flag byte 17: arrow sizes given on paper

bool BelowTolerance(double v) { return std::fabs(v) < engineSettings.m_dTolerance; }

// First cell of a kind within the record (texts inside it stepped over).
int FindKind(const Cgyz* rec, uint8_t kind, bool last = false)
{
    // Offset 0 is the record's own head, so callers take a result above 0 as a find and -1 as
    // none. With last set the walk runs on to the end and the latest match wins.
    int found = -1;
    for (auto& m : WalkMembers(rec).AtPastEnd(PastEnd::MeetLast)) {
        if (m.type() == kind) {
            if (!last) return m.at;
            found = m.at;
        }
    }
    return found;
}

// 3D polyline at offset at of the record being mended: drops children that
// are not 3D lines or are shorter than the tolerance, marks the rest as
// children, deletes the polyline when fewer than 2 cells remain.
int CleanPolyline3DIn(RecordInPlace& r, int at)
{
    // The offset at counts from the top record, while i counts from the polyline itself, so a
    // child is removed at at + i. For a polyline inside a face, Enter and Leave bracket the
    // removals.
    Cgyz* poly = r.top() + at;
    const int before = PrimCellCount(poly);
    if (at > 0) r.Enter(at);
    // The count is read again on each turn because Remove shrinks it. After a removal the next
    // child has moved down to the same i, so i only advances past a child that is kept.
    for (int i = 1; i < PrimCellCount(poly);) {
        Cgyz* child = poly + i;
        bool keep = PrimType(child) == kPrimLine3D;
        if (keep) {
            const double dx = CellF64(child, line3d_record::kEndX) - CellF64(child, line3d_record::kStartX);
            const double dy = CellF64(child, line3d_record::kEndY) - CellF64(child, line3d_record::kStartY);
            const double dz = CellF64(child, line3d_record::kEndZ) - CellF64(child, line3d_record::kStartZ);
            // A length that is not a number fails this comparison as well, so such an edge is
            // dropped along with the short ones.
            keep = std::sqrt(dx * dx + dy * dy + dz * dz) >= engineSettings.m_dTolerance;
        }
        if (keep) {
            SetCellU8(child, kCellFlag, CellU8(child, kCellFlag) | kFlagChild);
            ++i;
        } else {
            r.Remove(at + i);
        }
    }
    if (at > 0) r.Leave();
    // Taken before the polyline itself may be deleted, so the result counts removed children only:
    // a head with one zero edge gives 1.
    const int removed = before - PrimCellCount(poly);
    if (PrimCellCount(poly) < 2) DeleteRecord(poly);
    return removed;
}

// The package at pkg freed of deleted children and stray cells, nested
// packages the same way, in one pass: kept records move down, the cells
// freed at its end become deleted one-cell records.  The cells removed.
int CleanPackageCompact(Cgyz* pkg)
{
    // w is the next free cell and never passes the child being read, so moves and nested cleaning
    // stay within cells the walk has already reached. For 12 cells holding a line, a 2-cell hole,
    // a stray cell, a 3-cell package with one hole and a 4-cell text, w goes 2, 4, 8, and 4 is
    // returned.
    const int count = PrimCellCount(pkg);
    int w = 1;
    // Each child is stepped over by the count it had, cut at the package's end.
    for (auto& m : WalkMembers(pkg, count).AtPastEnd(PastEnd::MeetLast)) {
        Cgyz* child = m.rec;
        // Offset, type and size are taken before the move, which may overlap the child and
        // overwrite its head.
        const int i = m.at;
        const uint8_t type = PrimType(child);
        const int n = std::min(m.cells, count - i);
        if (type == kPrimDeleted || type >= kCellFirstKind) continue;
        if (w != i) std::memmove(pkg + w, child, static_cast<std::size_t>(n) * sizeof(Cgyz));
        Cgyz* kept = pkg + w;
        // A child cut at the package's end must carry the shorter count, or a later walk would
        // step beyond the package.
        PrimSetCellCount(kept, n);
        if (type == kPrimPackage) {
            CleanPackageCompact(kept);
            // An emptied package goes whole.
            if (PrimType(kept) != kPrimDeleted) w += PrimCellCount(kept);
        } else {
            // The flag lies in the fourth cell of the text (byte 193 of 64-byte cells), so a text
            // of 3 cells or fewer has no such byte of its own.
            if ((type == kPrimText || type == kPrimNumText) && n > 3) SetCellU8(kept, text_record::kWideFlag, 0);
            w += n;
        }
    }
    for (int k = w; k < count; ++k) repairs::MarkDeletedCell(pkg + k);
    PrimSetCellCount(pkg, w);
    // Only the head is left. The kind is cleared as well, so the deleted cell no longer carries a
    // package kind.
    if (w < 2) {
        DeleteRecord(pkg);
        SetCellU8(pkg, package_record::kKind, 0);
    }
    return count - w;
}

// A point in the drawing plane; arc directions are settled without heights.
struct RecordChecksPoint {
    double x, y;
};

// Angles are stored in degrees. With centre (0,0) and radius 10, angle 90 gives (0,10).
RecordChecksPoint ArcPoint(const Cgyz* arc, double angleDeg)
{
    const double a = angleDeg * M_PI / 180.0;
    const double r = CellF64(arc, arc_record::kRadius);
    return {CellF64(arc, arc_record::kCenterX) + r * std::cos(a), CellF64(arc, arc_record::kCenterY) + r * std::sin(a)};
}

// The square is enough here, as the distances are only compared with each other.
double RecordChecksDist2(RecordChecksPoint a, RecordChecksPoint b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }

// Writes the flag both ways, so a direction left over from an earlier state is cleared as well as
// set. The other bits of the flag byte are kept.
void SetReversed(Cgyz* arc, bool on)
{
    const uint8_t f = CellU8(arc, kCellFlag);
    repairs::PutU8(arc, kCellFlag, on ? (f | kFlagReversed) : (f & ~kFlagReversed));
}

}  // namespace

// Returns 0 on every path: the record is changed in place and keeps its cells.
int CTovwinDoc::SyncDimensionArrows(Cgyz* cells, int, int index)
{
    Cgyz* dim = cells + index;
    const int arrow = FindKind(dim, kKindDimArrow);
    const int paper = FindKind(dim, kKindDimArrowD);
    if (arrow > 0) {
        // An arrow counts as absent only when both its width and its length are below the
        // tolerance; then its byte in the head goes to 0. The two ends are judged separately.
        if (BelowTolerance(CellF64(dim + arrow, dimension_arrow_cell::kWidth1)) &&
            BelowTolerance(CellF64(dim + arrow, dimension_arrow_cell::kLength1)))
            SetCellU8(dim, dimension_record::kArrow1, 0);
        if (BelowTolerance(CellF64(dim + arrow, dimension_arrow_cell::kWidth2)) &&
            BelowTolerance(CellF64(dim + arrow, dimension_arrow_cell::kLength2)))
            SetCellU8(dim, dimension_record::kArrow2, 0);
    }
    const uint8_t flags = CellU8(dim, dimension_record::kFlags);
    if (flags & kPaperArrows) {
        if (paper < 0) {
            // With no paper cell there is nothing to convert from, so the flag goes and the
            // drawing sizes stand.
            SetCellU8(dim, dimension_record::kFlags, flags & ~kPaperArrows);
        } else if (arrow > 0 && m_dScale != 0.0) {
            // The four sizes are consecutive doubles starting at kWidth1. At scale 0.02 a paper
            // size of 1 becomes 50 in the drawing; a scale of 0 is kept out by the test above, as
            // it divides.
            for (int k = 0; k < 4; ++k)
                SetCellF64(dim + arrow, dimension_arrow_cell::kWidth1 + 8 * k,
                           CellF64(dim + paper, dimension_arrow_cell::kWidth1 + 8 * k) / m_dScale);
        }
    } else if (arrow > 0 && paper > 0) {
        for (int k = 0; k < 4; ++k)
            SetCellF64(dim + paper, dimension_arrow_cell::kWidth1 + 8 * k,
                       CellF64(dim + arrow, dimension_arrow_cell::kWidth1 + 8 * k) * m_dScale);
    }
    return 0;
}

// Returns 1 when the frame cell was removed and the record became shorter, otherwise 0, even if
// the kind was changed.
int CTovwinDoc::SyncLeaderArrow(Cgyz* cells, int, int index)
{
    Cgyz* leader = cells + index;
    if (CellU8(leader, leader_record::kFlags) & kPaperArrows) {
        // At scale 0.01 a paper length of 2.5 gives 250 in the drawing, and the other way a
        // drawing length of 300 gives 3 on paper. Only the division needs a scale other than 0.
        if (m_dScale != 0.0) {
            SetCellF64(leader, leader_record::kLength, CellF64(leader, leader_record::kPaperLength) / m_dScale);
            SetCellF64(leader, leader_record::kWidth, CellF64(leader, leader_record::kPaperWidth) / m_dScale);
        }
    } else {
        SetCellF64(leader, leader_record::kPaperLength, CellF64(leader, leader_record::kLength) * m_dScale);
        SetCellF64(leader, leader_record::kPaperWidth, CellF64(leader, leader_record::kWidth) * m_dScale);
    }
    const int rect = FindKind(leader, kKindLeaderRect, true);
    const int ellipse = FindKind(leader, kKindLeaderEllipse, true);
    // The frame nearer the record's end is taken; a missing one is -1 and loses to any that was
    // found.
    const int frame = rect > ellipse ? rect : ellipse;
    const uint8_t kind = CellU8(leader, leader_record::kKind);
    // Only kinds 2 and 3 carry a frame, and the kind and the frame must agree afterwards: other
    // kinds become 1 and lose the frame, while 2 or 3 without a frame falls back to 1.
    if (kind != 2 && kind != 3) {
        SetCellU8(leader, leader_record::kKind, 1);
        if (frame > 0) {
            RecordInPlace r(leader);
            r.Remove(frame);
            return 1;
        }
    } else if (frame < 0) {
        SetCellU8(leader, leader_record::kKind, 1);
    }
    return 0;
}

// Returns 1 when the mark was deleted, and 0 when it stays or the record is some other property
// set.
int CTovwinDoc::CheckCompoundCurveMark(Cgyz* cells, int, int index)
{
    Cgyz* mark = cells + index;
    char name[40] = {};
    if (!GetObjPropertyName(mark, name) || std::strcmp(name, "TOVCAD_SYSTEM_COMPOUND_CURVE") != 0) return 0;
    const int number = CellU16(mark, property_record::kKey);
    const int count = cells == Records() ? m_nUsedCells : INT_MAX;
    // Number 0 refers to no polygon, so such a mark goes without a search.
    if (number != 0 && FindExtPolyByProperty(cells, count, number) >= 0) return 0;
    // Only the type changes. The record keeps its cell count, so a walk over the array still steps
    // across the whole of it.
    SetCellU8(mark, kCellType, kPrimDeleted);
    return 1;
}

// Offset 0 makes the polyline the top record itself. The result is the number of child cells
// dropped.
int CTovwinDoc::CleanPolyline3D(Cgyz* rec)
{
    RecordInPlace r(rec);
    return CleanPolyline3DIn(r, 0);
}

int CTovwinDoc::CleanHole3D(Cgyz* rec)
{
    RecordInPlace r(rec);
    const int before = PrimCellCount(rec);
    // Over each ring as its cleaning left it; anything else taken out.
    for (auto& m : WalkLiveMembers(rec).AtPastEnd(PastEnd::MeetLast)) {
        Cgyz* child = m.rec;
        const int i = m.at;
        // A ring left with fewer than 2 cells is marked deleted in there, which is why the type is
        // read again on the next line: an emptied ring is then removed like any other stray child.
        if (PrimType(child) == kPrimPolyline3D) CleanPolyline3DIn(r, i);
        if (PrimType(child) == kPrimPolyline3D) continue;
        // Cells from kCellFirstKind on are not record heads and have no count to go by, so they go
        // one at a time.
        r.Remove(i, PrimType(child) >= kCellFirstKind ? 1 : PrimCellCount(child));
        // The cells behind have moved down to this offset, so the walk must look here again or it
        // would skip the next child.
        m.Stay();
    }
    const int removed = before - PrimCellCount(rec);
    if (PrimCellCount(rec) < 2) DeleteRecord(rec);
    return removed;
}

int CTovwinDoc::CleanPackage(Cgyz* rec) { return CleanPackageCompact(rec); }

// Returns 0 for a viewport that stays, or the cell count of one that was deleted. Deletion changes
// the type alone, so the record can still be stepped over whole.
int CTovwinDoc::CheckViewport(Cgyz* cells, int, int index)
{
    Cgyz* view = cells + index;
    const uint8_t kind = CellU8(view, viewport_record::kViewId);
    bool ok = true;
    if (kind == 0 || kind == 1) {
        const int rect = FindKind(view, kKindViewportRect);
        ok = rect > 0 && CellF64(view + rect, viewport_rect_cell::kWidth) >= engineSettings.m_dTolerance &&
             CellF64(view + rect, viewport_rect_cell::kHeight) >= engineSettings.m_dTolerance;
    } else if (kind == 2) {
        const int outline = FindKind(view, kKindViewportOutline);
        // At least three cells must follow from the first outline cell on. With the outline at 3,
        // a count of 6 passes (5 < 6) and a count of 5 fails (5 < 5).
        ok = outline > 0 && outline + 2 < PrimCellCount(view);
    }
    if (ok) return 0;
    SetCellU8(view, kCellType, kPrimDeleted);
    return PrimCellCount(view);
}

// A line has a direction of its own and an arc does not, so the first line is the anchor, and the
// path is followed from it to both ends. Without a line nothing is changed. The result is always
// 0.
int CTovwinDoc::OrientPolylineArcs(Cgyz* rec)
{
    const int n = PrimCellCount(rec);
    int first = n;
    for (auto& m : WalkMembers(rec, n).AtPastEnd(PastEnd::MeetLast)) {
        if (m.type() == kPrimLine) {
            first = m.at;
            break;
        }
    }
    if (first >= n) return 0;
    // Member heads in order, to walk backwards.
    std::vector<int> members;
    for (auto& m : WalkMembers(rec, n).AtPastEnd(PastEnd::MeetLast)) members.push_back(m.at);
    std::size_t at = 0;
    while (members[at] != first) ++at;
    // run is the point where the path goes on: here the start of the member just behind, as the
    // members before the line are taken in reverse.
    RecordChecksPoint run{CellF64(rec + first, line_record::kStartX), CellF64(rec + first, line_record::kStartY)};
    // The index is lowered before use, so the loop covers at - 1 down to 0 and does not run when
    // the line comes first.
    for (std::size_t k = at; k-- > 0;) {
        Cgyz* m = rec + members[k];
        if (PrimType(m) == kPrimLine) {
            run = {CellF64(m, line_record::kStartX), CellF64(m, line_record::kStartY)};
        } else if (PrimType(m) == kPrimArc) {
            const RecordChecksPoint s = ArcPoint(m, CellF64(m, arc_record::kStartAngle)),
                                    e = ArcPoint(m, CellF64(m, arc_record::kEndAngle));
            // Going backwards, the end nearer run is where the arc finishes. For an arc around
            // (0,0), radius 10, 0 to 90, before a line starting at (10,0), s is at distance 0 and
            // e at 200 squared, so the path runs from 90 to 0 and the arc is reversed.
            const bool clockwise = RecordChecksDist2(run, s) < RecordChecksDist2(run, e);
            SetReversed(m, clockwise);
            run = clockwise ? e : s;
        }
    }
    run = {CellF64(rec + first, line_record::kEndX), CellF64(rec + first, line_record::kEndY)};
    for (std::size_t k = at + 1; k < members.size(); ++k) {
        Cgyz* m = rec + members[k];
        if (PrimType(m) == kPrimLine) {
            run = {CellF64(m, line_record::kEndX), CellF64(m, line_record::kEndY)};
        } else if (PrimType(m) == kPrimArc) {
            const RecordChecksPoint s = ArcPoint(m, CellF64(m, arc_record::kStartAngle)),
                                    e = ArcPoint(m, CellF64(m, arc_record::kEndAngle));
            // Going forwards, the end nearer run is where the arc begins, so the test is the
            // mirror of the one above. Equal distances leave the arc anticlockwise in both loops.
            const bool clockwise = RecordChecksDist2(run, e) < RecordChecksDist2(run, s);
            SetReversed(m, clockwise);
            run = clockwise ? s : e;
        }
    }
    return 0;
}
