// Keeping record arrays in shape: packing block arrays, appending to block
// definitions, moving a range to the end, flags over ranges, deleting hidden
// records and reversing line polylines.
#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/document/tovwin_doc.h"
#include "engine/records/record_walk.h"

namespace {

constexpr int kScratchCells = 256;

// Packs an array of used cells as the main array is packed, without the
// document's counters; the new used count.  One sweep: each kept record
// moves down over the runs of deleted cells met before it, as if the rest
// of the array had moved down at each run (a record that runs past the used
// cells keeps what is left of it).
int PackCells(Cgyz* a, int used, int capacity)
{
    if (!a || used < 0) return 0;
    const Cgyz end = a[used];
    int run = -1;      // where the run of deleted cells being met starts, packed
    int removed = 0;   // the cells of the runs left behind
    // The moves land behind the record met: the walk reads the cells as
    // they were.
    auto walk = WalkRecords(a, 0, used).AtPastEnd(PastEnd::MeetLast);
    for (auto& r : walk) {
        const int i = r.at;
        const uint8_t type = r.type();
        if (type == kPrimDeleted || type > kCellFirstKind) {
            if (run < 0) run = i - removed;
            continue;
        }
        if (run >= 0) {
            removed = i - run;
            run = -1;
        }
        if (removed > 0)
            std::memmove(a + i - removed, a + i, static_cast<std::size_t>(std::min(r.cells, used - i)) * sizeof(Cgyz));
    }
    if (run >= 0) used = run;
    else if (walk.endedAtMarker()) used = walk.stop() - removed;
    else used -= removed;
    if (used > capacity - 1) used = capacity - 1;
    a[used] = end;
    a[used].bytes[kCellType] = kPrimEnd;
    return used;
}

void SwapPoints(Cgyz* rec, int first, int second, int doubles)
{
    for (int k = 0; k < doubles; ++k) {
        double a = CellF64(rec, first + 8 * k);
        SetCellF64(rec, first + 8 * k, CellF64(rec, second + 8 * k));
        SetCellF64(rec, second + 8 * k, a);
    }
}

}  // namespace

int CTovwinDoc::CompactBlockRecords(BlockDefinition& block)
{
    if (!block.Records()) return 0;
    int used = PackCells(block.Records(), block.Used(), block.Capacity());
    block.SetUsed(used);
    return used;
}

int CTovwinDoc::AppendToBlock(BlockDefinition& block, int n, const Cgyz* cells)
{
    if (n < 0 || (n > 0 && !cells)) return -1;
    int used = block.Used();
    if (!block.Records() || static_cast<int64_t>(used) + n + 10 >= block.Capacity()) {
        if (!GrowBlockArray(block, n)) return -1;
    }
    Cgyz* a = block.Records();
    const Cgyz end = a[used];
    if (n > 0) std::memcpy(a + used, cells, static_cast<std::size_t>(n) * sizeof(Cgyz));
    block.SetUsed(used + n);
    a[used + n] = end;
    a[used + n].bytes[kCellType] = kPrimEnd;
    return used;
}

void CTovwinDoc::WidenBlockExtents(BlockDefinition& block, int first, int count)
{
    uint8_t* h = block.header;
    double mx[3], mn[3];
    for (int k = 0; k < 3; ++k) {
        mx[k] = LoadF64LE(h + block_def::kMax + 8 * k);
        mn[k] = LoadF64LE(h + block_def::kMin + 8 * k);
    }
    const Cgyz* cells = block.Records() + first;
    for (int j = 0; j < count; ++j) {
        const int type = CellU8(cells + j, kCellType);
        if (type < 1 || type > 63) continue;
        double x0, y0, z0, x1, y1, z1;
        GetRecordExtents(cells + j, &x0, &y0, &z0, &x1, &y1, &z1, 0, 0, 0);
        if (x0 > x1 || y0 > y1) continue;
        mn[0] = std::min(mn[0], x0);
        mn[1] = std::min(mn[1], y0);
        mn[2] = std::min(mn[2], z0);
        mx[0] = std::max(mx[0], x1);
        mx[1] = std::max(mx[1], y1);
        mx[2] = std::max(mx[2], z1);
    }
    for (int k = 0; k < 3; ++k) {
        StoreF64LE(h + block_def::kMax + 8 * k, mx[k]);
        StoreF64LE(h + block_def::kMin + 8 * k, mn[k]);
    }
}

int CTovwinDoc::MoveRangeToEnd(int first, int& end, int& counter, const Cgyz* endCell)
{
    Cgyz* a = m_Records.data();
    if (!a || first < 0 || end < first || end > m_nUsedCells) return 0;
    const int d = end - first;
    // The scratch is had before anything moves, so a refusal leaves the
    // array as it was.
    engine::ByteBlock scratch;
    int k = d < kScratchCells ? (d > 0 ? d : 1) : kScratchCells;
    while (k > 0 && !scratch.Allocate(static_cast<std::size_t>(k) * sizeof(Cgyz))) --k;
    if (k == 0) return 0;
    auto* s = reinterpret_cast<Cgyz*>(scratch.data());
    const int used = m_nUsedCells;
    auto move_chunk = [&](int m) {
        std::memcpy(s, a + first, static_cast<std::size_t>(m) * sizeof(Cgyz));
        std::memmove(a + first, a + first + m, static_cast<std::size_t>(used - first - m) * sizeof(Cgyz));
        std::memcpy(a + used - m, s, static_cast<std::size_t>(m) * sizeof(Cgyz));
        if (endCell) a[used] = *endCell;
    };
    for (int r = 0; r < d / k; ++r) move_chunk(k);
    if (d % k > 0) move_chunk(d % k);
    counter -= d;
    end = first;
    return 1;
}

void CTovwinDoc::ChangeRecordFlagsAt(int index, int bits, int set)
{
    if (!m_Records.data() || index < 0 || index >= m_nUsedCells) return;
    ChangeRecordFlags(m_Records.data() + index, bits, set);
}

int CTovwinDoc::ChangeFlagsFrom(int start, int bits, int set)
{
    Cgyz* a = m_Records.data();
    if (!a) return 0;
    int changed = 0;
    PrimWalk(a, start, m_nUsedCells, PrimStep::Over, [&](int i) {
        if (PrimIsDrawable(a + i)) {
            ChangeRecordFlags(a + i, bits, set);
            ++changed;
        }
        return true;
    });
    return changed;
}

int CTovwinDoc::ChangeFlagsOfSelected(int bits, int set, int start)
{
    Cgyz* a = m_Records.data();
    if (!a) return 0;
    int changed = 0;
    PrimWalk(a, start, m_nUsedCells, PrimStep::Over, [&](int i) {
        Cgyz* rec = a + i;
        if (PrimIsDrawable(rec) && (CellU8(rec, kCellFlag) & kFlagSelected) && !PrimIsHidden(rec)) {
            ChangeRecordFlags(rec, bits, set);
            ++changed;
        }
        return true;
    });
    return changed;
}

int CTovwinDoc::DeleteHiddenRecords()
{
    // The marks are cleared in the compaction's own walk.
    CompactRecordsClearing(true, false);
    return 0;
}

int CTovwinDoc::ReverseLinePolyline(Cgyz* rec)
{
    if (!rec) return 0;
    uint8_t type = PrimType(rec);
    if (type == kPrimPolyline || type == kPrimPolyline3D) {
        const bool space = type == kPrimPolyline3D;
        const int doubles = space ? 3 : 2;
        const int from = 16, to = space ? 40 : 32;
        const int m = PrimCellCount(rec) - 1;
        for (int i = 1; i <= m / 2; ++i) {
            std::swap(rec[i], rec[m + 1 - i]);
            SwapPoints(rec + i, from, to, doubles);
            SwapPoints(rec + m + 1 - i, from, to, doubles);
        }
        if (m % 2 == 1) SwapPoints(rec + (m + 1) / 2, from, to, doubles);
        return 0;
    }
    if (type == kPrimExtPoly || type == kPrimHole3D) {
        // A member running past the polygon ends the walk.
        for (auto& m : WalkMembers(rec))
            if (m.type() == kPrimPolyline || m.type() == kPrimPolyline3D) ReverseLinePolyline(m.rec);
    }
    return 0;
}
