/*
 * Runs a boolean of one loop against each polyline in a record buffer and replaces those polylines
 * with the resulting areas. The two public functions differ only in the kind number they hand to
 * BandBoolean, which saves the buffer, sets the shared CTovAttribute defaults, and then marks each
 * source deleted and appends its results. Failure returns -1, and an exception in the loop first
 * puts the old cells back.
 */
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/records/cell_array.h"
#include "engine/geometry/regions/loop_cuts.h"
#include "engine/records/record_walk.h"
#include "solidlink/attributes/tov_attribute.h"
#include "solidlink/boolean/tov_boolean.h"
#include "solidlink/to_records/tov_record_area.h"

namespace {

// The interface's defaults from the buffer's first polyline.
void TakeDefaults(const CGyzBuf& fill)
{
    // Without a polyline in the buffer, the defaults keep whatever an earlier call left in them.
    for (int i = 0; i < fill.m_nCount; ++i) {
        const Cgyz* rec = fill.m_pRec + i;
        if (PrimType(rec) != kPrimPolyline) continue;
        CTovAttribute::DefaultLayer.SetLayerWord(CellU16(rec, kCellLayerWord));
        CTovAttribute::Default.group = static_cast<std::uint16_t>(PrimGetGroup(rec));
        CTovAttribute::Default.color = CellU8(rec, kCellColor);
        CTovAttribute::Default.lineType = CellU8(rec, kCellLineType);
        CTovAttribute::Default.width = CellU8(rec, kCellWidth);
        CTovAttribute::Default.material = CellU8(rec, kCellMaterial);
        CTovAttribute::Default.fillIn = static_cast<std::uint8_t>(PrimGetFillColor(rec));
        return;
    }
}

int BandBoolean(CGyzBuf* fill, const Cgyz* loop, int kind, RegionBoolean boolean)
{
    if (!boolean) boolean = MakeBoolean;
    // What the buffer held, to put back when the boolean fails halfway.
    CellArray saved;
    const int start = fill->m_nCount;
    // At least one cell is asked for even when the buffer is empty; a failure here leaves the
    // buffer untouched.
    if (!saved.Allocate(start > 0 ? start : 1)) return -1;
    if (start > 0) std::memcpy(saved.data(), fill->m_pRec, sizeof(Cgyz) * start);
    TakeDefaults(*fill);
    // Runs handed to the interface end with an end cell.
    std::vector<Cgyz> loop_run(loop, loop + PrimCellCount(loop));
    loop_run.push_back(Cgyz{});
    SetCellU8(&loop_run.back(), kCellType, kPrimEnd);
    Cgyz end{};
    SetCellU8(&end, kCellType, kPrimEnd);

    try {
        std::vector<Cgyz> band;
        // The bound is the old count, so results appended from start on are never cut again.
        for (int i = 0; i < start; ++i) {
            Cgyz* rec = fill->m_pRec + i;
            if (PrimType(rec) != kPrimPolyline) continue;
            SetCellU8(rec, 17, CellU8(rec, 17) & static_cast<uint8_t>(~kPolyOutlineOff));
            const int rgb = CellI32(rec, 24);
            // A record claiming more cells than remain is cut short: with start 10, i 7 and a
            // count of 5, only 3 cells are copied.
            const int cells = std::min(PrimCellCount(rec), start - i);
            band.assign(rec, rec + cells);
            band.push_back(end);
            TovAreaPtr area(boolean(band.data(), kind, loop_run.data()));
            SetCellU8(fill->m_pRec + i, kCellType, kPrimDeleted);
            // A null area is no failure: the polyline stays deleted and nothing takes its place.
            if (!area) continue;
            Cgyz* a = area.get();
            const long size = GetDataSize(a);
            for (long k = 0; k < size; ++k) {
                if (PrimType(a + k) != kPrimPolyline && PrimType(a + k) != kPrimExtPoly) continue;
                SetCellU8(a + k, 17, CellU8(a + k, 17) | kPolyOutlineOff);
                PrimSetFillColor(a + k, 257, rgb);
            }
            const int areaCells = static_cast<int>(size);
            // Polylines are appended whole, while other records are stepped into to reach
            // polylines nested in them.
            for (auto& r : WalkRecords(a, areaCells).ThroughMarkers().AtPastEnd(PastEnd::MeetLast)) {
                const uint8_t t = r.type();
                if (t == kPrimPolyline || t == kPrimExtPoly) fill->Append(std::min(r.cells, areaCells - r.at), r.rec);
                else r.StepIn();
            }
        }
    } catch (...) {
        fill->SetCapacity(std::max(fill->m_nMax, start));
        if (start > 0) std::memcpy(fill->m_pRec, saved.data(), sizeof(Cgyz) * start);
        // Clears what was appended past the old count: with capacity 20 and start 8, the last 12
        // cells.
        if (fill->m_nMax > start) std::memset(fill->m_pRec + start, 0, sizeof(Cgyz) * (fill->m_nMax - start));
        fill->m_nCount = start;
        return -1;
    }
    return fill->Compact();
}

}  // namespace

int IntersectFillWithLoop(CGyzBuf* fill, const Cgyz* loop, RegionBoolean boolean)
{
    return BandBoolean(fill, loop, 1, boolean);
}

int SubtractLoopFromFill(CGyzBuf* fill, const Cgyz* loop, RegionBoolean boolean)
{
    return BandBoolean(fill, loop, 2, boolean);
}
