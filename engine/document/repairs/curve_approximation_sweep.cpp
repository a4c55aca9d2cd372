// The sweep reads each record where it was and writes it `gap` cells lower
// (the cells taken out before it), so every record moves once.  It runs
// only where every record fits its package and the used cells and no end
// marker stands among them: there the records met are those the walk from
// polyline to polyline met as the array moved, and the result is the same.
#include "engine/document/repairs/curve_approximation_sweep.h"

#include <cstring>

#include "engine/document/tovwin_doc.h"
#include "engine/records/layouts/record_layouts.h"
#include "engine/records/record_walk.h"

namespace {

bool CurveSweepFits(const Cgyz* a, int from, int end)
{
    auto walk = WalkRecords(a, from, end).AtPastEnd(PastEnd::MeetLast);
    for (auto& r : walk) {
        if (r.past()) return false;
        if (r.type() == kPrimPackage && !CurveSweepFits(a, r.at + 1, r.at + r.cells)) return false;
    }
    return !walk.endedAtMarker();
}

bool CurveSweepIsCurve(const Cgyz* rec)
{
    const uint8_t kind = CellU8(rec, polyline_record::kKind);
    return kind >= kPolyQuadSpline && kind <= kPolyBezier;
}

// Moves the records of [from, end) down by gap as it goes; generated
// polylines go where inPackage, else are marked deleted.  gap grows by the
// cells taken out.
void CurveSweepRecords(Cgyz* a, int from, int end, int& gap, bool inPackage)
{
    for (auto& r : WalkRecords(a, from, end)) {
        const int i = r.at;
        const int n = r.cells;
        const uint8_t type = r.type();
        const bool generated = type == kPrimPolyline && CellU8(r.rec, polyline_record::kKind) == kPolyGenerated;
        if (generated && inPackage) {
            gap += n;
            continue;
        }
        if (type == kPrimPackage) {
            if (gap > 0) a[i - gap] = a[i];
            const int before = gap;
            CurveSweepRecords(a, i + 1, i + n, gap, true);
            PrimSetCellCount(a + i - before, n - (gap - before));
            continue;
        }
        if (gap > 0) std::memmove(a + i - gap, a + i, static_cast<std::size_t>(n) * sizeof(Cgyz));
        Cgyz* moved = a + i - gap;
        if (type == kPrimPolyline) {
            if (generated) SetCellU8(moved, kCellType, kPrimDeleted);
            else if (CurveSweepIsCurve(moved)) SetCellU16(moved, kCellKey, 0);
        }
    }
}

// The end marker moves down after the records; the counters drop.
void CurveSweepClose(CTovwinDoc& doc, int end, int gap)
{
    if (gap <= 0) return;
    Cgyz* a = doc.Records();
    std::memmove(a + end - gap, a + end, static_cast<std::size_t>(doc.m_nUsedCells + 1 - end) * sizeof(Cgyz));
    doc.m_nUsedCells -= gap;
    doc.m_nRecordCount -= gap;
}

}  // namespace

namespace repairs {

int SweepCurveApproximationsInPackage(CTovwinDoc& doc, int index)
{
    Cgyz* a = doc.Records();
    const int used = doc.m_nUsedCells;
    if (!a || index < 0 || index >= used || PrimType(a + index) != kPrimPackage) return 0;
    const int end = index + PrimCellCount(a + index);
    if (end > used || !CurveSweepFits(a, index + 1, end)) return -1;
    int gap = 0;
    CurveSweepRecords(a, index, end, gap, false);
    CurveSweepClose(doc, end, gap);
    return gap;
}

bool SweepCurveApproximations(CTovwinDoc& doc, int start)
{
    Cgyz* a = doc.Records();
    if (!a) return true;
    if (start < 0) start = 0;
    const int used = doc.m_nUsedCells;
    if (!CurveSweepFits(a, start, used)) return false;
    int gap = 0;
    CurveSweepRecords(a, start, used, gap, false);
    CurveSweepClose(doc, used, gap);
    return true;
}

}  // namespace repairs
