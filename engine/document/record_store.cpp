// The document's main record array: reserving, appending, reading, writing
// and moving cells, compaction, the block-array twins, the current attribute
// and its stack, selection and deletion.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "engine/document/record_census.h"
#include "engine/document/tovwin_doc.h"
#include "engine/records/record_walk.h"

int CTovwinDoc::ReserveCells(int n)
{
    // The end marker and the used cells must stay inside the array.
    if (n < 1 || (!m_Records.empty() && n < m_nUsedCells + 1)) return 0;
    if (m_Records.empty()) return m_Records.Allocate(n) ? 1 : 0;
    return m_Records.Resize(n) ? 1 : 0;
}

int CTovwinDoc::AppendRecords(int n, const Cgyz* cells)
{
    if (n < 0 || m_Records.empty() || (n > 0 && !cells)) return -1;
    const int64_t capacity = m_Records.capacity();
    const Cgyz* source = cells;
    RecordArea copy;
    if (static_cast<int64_t>(m_nUsedCells) + n + 1000 >= capacity) {
        // Growing may move the array: cells taken from it are copied first.
        if (m_Records.Contains(cells)) {
            if (!copy.Allocate(n + 100)) return -1;
            std::memcpy(copy.data(), cells, static_cast<std::size_t>(n) * sizeof(Cgyz));
            source = copy.data();
        }
        int64_t grow = std::max<int64_t>(capacity / 2, static_cast<int64_t>(n) + 5000);
        int64_t wanted = capacity + grow;
        bool grown = wanted <= CellArray::kMaxCells && m_Records.Resize(static_cast<int>(wanted));
        if (!grown) {
            int64_t least = static_cast<int64_t>(m_nUsedCells) + n + 1000;
            grown = least <= CellArray::kMaxCells && m_Records.Resize(static_cast<int>(least));
        }
        if (!grown) return -1;
    }
    Cgyz* a = m_Records.data();
    const Cgyz end = a[m_nUsedCells];
    const int first = m_nUsedCells;
    if (n > 0) std::memmove(a + first, source, static_cast<std::size_t>(n) * sizeof(Cgyz));
    if (int layout = GetActiveLayoutNo(); layout != 0) {
        for (auto& r : WalkRecords(a, first, first + n).ThroughMarkers().AtPastEnd(PastEnd::MeetLast))
            if (PrimIsDrawable(r.rec)) PrimSetLayoutNo(layout, r.rec);
    }
    m_nRecordCount += n;
    m_nUsedCells += n;
    a[m_nUsedCells] = end;
    return first;
}

namespace {

// The cells moved into a fresh zero-filled array of n cells (n at least the
// capacity).  Reserved room is mostly not written for a while: a large
// fresh block comes from the system already zero and untouched, where
// growing in place would clear all of it at once.
bool RecordStoreRegrow(CellArray& cells, int n)
{
    CellArray fresh;
    if (!fresh.Allocate(n)) return false;
    if (!cells.empty())
        std::memcpy(fresh.data(), cells.data(), static_cast<std::size_t>(cells.capacity()) * sizeof(Cgyz));
    cells = std::move(fresh);
    return true;
}

}  // namespace

int CTovwinDoc::ReserveRecordRoom(int n)
{
    if (n < 0 || m_Records.empty()) return 0;
    // AppendRecords grows when fewer than 1000 spare cells would be left.
    const int64_t wanted = static_cast<int64_t>(m_nUsedCells) + n + 1001;
    if (wanted <= m_Records.capacity()) return 1;
    if (wanted > CellArray::kMaxCells) return 0;
    return RecordStoreRegrow(m_Records, static_cast<int>(wanted)) ? 1 : 0;
}

int CTovwinDoc::ReadCells(int index, int n, Cgyz* out) const
{
    if (index < 0 || n < 0 || static_cast<int64_t>(index) + n > m_Records.capacity() || (n > 0 && !out)) return 0;
    if (n > 0) std::memcpy(out, m_Records.data() + index, static_cast<std::size_t>(n) * sizeof(Cgyz));
    return 1;
}

int CTovwinDoc::WriteCells(int index, int n, const Cgyz* cells)
{
    if (index < 0 || n < 0 || static_cast<int64_t>(index) + n > m_Records.capacity() || (n > 0 && !cells)) return 0;
    if (n > 0) std::memmove(m_Records.data() + index, cells, static_cast<std::size_t>(n) * sizeof(Cgyz));
    return 1;
}

namespace {

// Moves cells from..last (inclusive) to start at to within an array of the
// given capacity; 0 when a cell would lie outside it.
int MoveWithin(Cgyz* a, int capacity, int from, int last, int to)
{
    if (from == to) return 1;
    if (!a || from < 0 || to < 0 || last < from || last >= capacity) return 0;
    if (static_cast<int64_t>(to) + (last - from) > capacity - 1) return 0;
    std::memmove(a + to, a + from, static_cast<std::size_t>(last - from + 1) * sizeof(Cgyz));
    return 1;
}

}  // namespace

int CTovwinDoc::MoveCells(int from, int last, int to)
{
    return MoveWithin(m_Records.data(), m_Records.capacity(), from, last, to);
}

int CTovwinDoc::FreeRecordArray()
{
    m_Records.Free();
    m_nUsedCells = 0;
    m_nRecordCount = 0;
    return 1;
}

void CTovwinDoc::CompactRecords() { CompactRecordsClearing(false, false); }

void CTovwinDoc::CompactRecordsClearing(bool hiddenMarks, bool selection)
{
    PackRecordArray(hiddenMarks, selection, nullptr);
}

int CTovwinDoc::CompactRecordsCounting(RecordCensus& census, bool hiddenMarks, bool selection)
{
    census = RecordCensus{};
    return PackRecordArray(hiddenMarks, selection, &census);
}

int CTovwinDoc::PackRecordArray(bool hiddenMarks, bool selection, RecordCensus* census)
{
    Cgyz* a = m_Records.data();
    if (!a) return 0;
    int marked = 0;  // drawable records kept with a hidden mark
    const Cgyz end = a[m_nUsedCells];
    m_nSelected = 0;
    int hidden = 0;
    // Kept cells are copied down once each: the cells from r on move down
    // by the lengths of the runs of deleted cells closed so far.  A run at
    // the end (or before the end marker) is cut off.
    const int used = m_nUsedCells;
    int removed = 0;
    int run = -1;  // where the open run of deleted cells started
    // The census counts each packed record where it lands, once the cells
    // before it are all counted.
    int counted = 0;
    bool tiled = true;
    auto countPacked = [&](int w, int n) {
        if (w != counted) tiled = false;
        AddCellsToCensus(*census, a, w, w + n);
        counted = w + n;
    };
    auto walk = WalkRecords(a, used).AtPastEnd(PastEnd::MeetLast);
    for (auto& kept : walk) {
        Cgyz* rec = kept.rec;
        const int r = kept.at;
        if ((hiddenMarks || selection) && PrimIsDrawable(rec)) {
            // The record's own bytes only, before it moves.
            if (selection) SetCellU8(rec, kCellFlag, CellU8(rec, kCellFlag) & ~kFlagSelected);
            if (hiddenMarks && CellU16(rec, kCellHidden) != 0) {
                const bool drop = PrimIsHidden(rec);
                SetCellU16(rec, kCellHidden, 0);
                if (drop) SetCellU8(rec, kCellType, kPrimDeleted);
            }
        }
        const uint8_t type = PrimType(rec);
        if (type == kPrimDeleted || type > kCellFirstKind) {
            if (run < 0) run = r;
            continue;
        }
        if (run >= 0) {
            removed += r - run;
            run = -1;
        }
        const int w = r - removed;
        if (type == kCellFirstKind) {
            if (w != r) a[w] = a[r];
            if (census) countPacked(w, 1);
            continue;
        }
        const int count = kept.cells;
        if (PrimIsDrawable(rec) && CellU16(rec, kCellHidden) != 0) ++marked;
        if (PrimIsHidden(rec))
            hidden += count;
        else if (CellU8(rec, kCellFlag) & kFlagSelected)
            ++m_nSelected;
        // A record may claim cells past the used ones: those are not moved.
        const int moved = std::min(count, used - r);
        if (w != r) std::memmove(a + w, a + r, static_cast<std::size_t>(moved) * sizeof(Cgyz));
        // The packed cells where they now lie: every cell up to the new
        // used count is one record's, counted once.
        if (census) countPacked(w, moved);
    }
    // Up to the open run, the end marker or the used cells.
    m_nUsedCells = (run >= 0 ? run : walk.stop()) - removed;
    if (m_nUsedCells > m_Records.capacity() - 1) m_nUsedCells = m_Records.capacity() - 1;
    // Unless the packed records lay one after the other from the first cell
    // to the new end (a damaged count), the census is taken again of the
    // cells that stay.
    const bool whole = tiled && counted == m_nUsedCells && !walk.overran();
    if (census && !whole) *census = TakeRecordCensus(a, m_nUsedCells);
    m_nRecordCount = m_nUsedCells - hidden;
    a[m_nUsedCells] = end;
    a[m_nUsedCells].bytes[kCellType] = kPrimEnd;
    return whole ? marked : -1;
}

int CTovwinDoc::MoveBlockCells(BlockDefinition& block, int from, int last, int to)
{
    return MoveWithin(block.Records(), block.Capacity(), from, last, to);
}

int CTovwinDoc::GrowBlockArray(BlockDefinition& block, int n)
{
    // The spare room grows with the block (at least 16 cells, then as much
    // as it holds): appends cost amortised constant time, and a drawing of
    // many small definitions does not keep 64 KB of spare room in each.
    const int64_t spare = block.Capacity() > 16 ? block.Capacity() : 16;
    int64_t wanted = static_cast<int64_t>(n) + block.Capacity() + spare;
    if (n < 0 || wanted > CellArray::kMaxCells) return 0;
    bool ok = block.cells.empty() ? block.cells.Allocate(static_cast<int>(wanted))
                                  : block.cells.Resize(static_cast<int>(wanted));
    if (!ok) return 0;
    block.SyncCapacity();
    return 1;
}

int CTovwinDoc::ReserveBlockRoom(BlockDefinition& block, int n)
{
    if (n < 0) return 0;
    // AppendToBlock grows when fewer than 10 spare cells would be left.
    const int used = block.cells.empty() ? 0 : std::max(block.Used(), 0);
    const int64_t wanted = static_cast<int64_t>(used) + n + 11;
    if (!block.cells.empty() && wanted <= block.Capacity()) return 1;
    if (wanted > CellArray::kMaxCells) return 0;
    if (!RecordStoreRegrow(block.cells, static_cast<int>(wanted))) return 0;
    block.SyncCapacity();
    return 1;
}

int CTovwinDoc::WriteBlockCells(BlockDefinition& block, int index, int n, const Cgyz* cells)
{
    if (index < 0 || n < 0 || static_cast<int64_t>(index) + n > block.Capacity() || (n > 0 && !cells)) return 0;
    if (n > 0) std::memmove(block.Records() + index, cells, static_cast<std::size_t>(n) * sizeof(Cgyz));
    return 1;
}

// ---- Current attribute ----

void CTovwinDoc::ApplyCurrentAttribute(Cgyz* cell) const
{
    SetCellU16(cell, kCellLayerWord, 0);
    PrimStoreLayer(m_CurAttr.layer, cell);
    PrimStoreLayoutNo(m_CurAttr.layout, cell);
    PrimStoreColor(m_CurAttr.color, cell);
    PrimStoreLineType(m_CurAttr.ltype, cell);
    PrimStoreLineWidth(m_CurAttr.width, cell);
    PrimStoreMaterial(m_CurAttr.material, cell);
    PrimStoreGroup(m_CurAttr.group, cell);
}

int CTovwinDoc::PushAttribute()
{
    if (!m_AttrStack.Resize(static_cast<std::size_t>(m_nAttrStack + 1) * sizeof(CurrentAttribute))) return 0;
    std::memcpy(m_AttrStack.data() + static_cast<std::size_t>(m_nAttrStack) * sizeof(CurrentAttribute), &m_CurAttr,
                sizeof(CurrentAttribute));
    ++m_nAttrStack;
    return 1;
}

int CTovwinDoc::PopAttribute()
{
    if (m_nAttrStack == 0) return 0;
    --m_nAttrStack;
    std::memcpy(&m_CurAttr, m_AttrStack.data() + static_cast<std::size_t>(m_nAttrStack) * sizeof(CurrentAttribute),
                sizeof(CurrentAttribute));
    if (m_nAttrStack == 0) m_AttrStack.Free();
    return 1;
}

// ---- Selection ----

int CTovwinDoc::SelectAll(int select, int /*ignored*/, int includeLocked)
{
    Cgyz* a = m_Records.data();
    if (!a) return select;
    int count = 0;
    PrimWalk(a, 0, m_nUsedCells, PrimStep::Over, [&](int i) {
        Cgyz* rec = a + i;
        if (!PrimIsDrawable(rec)) return true;
        if (!includeLocked && IsLayerDimmed(PrimGetLayer(rec))) return true;
        uint8_t flag = CellU8(rec, kCellFlag);
        if (!select) {
            SetCellU8(rec, kCellFlag, flag & ~kFlagSelected);
            return true;
        }
        if (PrimIsHidden(rec)) return true;
        SetCellU8(rec, kCellFlag, flag | kFlagSelected);
        uint8_t type = PrimType(rec);
        bool generated = (type == kPrimPolyline && CellU8(rec, 16) == kPolyGenerated) ||
                         (type == kPrimPackage && CellU8(rec, 16) == kPackageBlock);
        if (!generated) ++count;
        return true;
    });
    m_nSelected = select ? count : 0;
    return select;
}

void CTovwinDoc::ChangeRecordFlags(Cgyz* cell, int bits, int set)
{
    uint8_t flag = CellU8(cell, kCellFlag);
    SetCellU8(cell, kCellFlag, set ? static_cast<uint8_t>(flag | bits) : static_cast<uint8_t>(flag & ~bits));
}

int CTovwinDoc::CountSelected()
{
    const Cgyz* a = m_Records.data();
    int count = 0;
    if (a) {
        PrimWalk(a, 0, m_nUsedCells, PrimStep::Over, [&](int i) {
            const Cgyz* rec = a + i;
            if (PrimIsDrawable(rec) && (CellU8(rec, kCellFlag) & kFlagSelected) && !PrimIsHidden(rec)) ++count;
            return true;
        });
    }
    m_nSelected = count;
    return count;
}

int CTovwinDoc::DeleteSelected(int start)
{
    Cgyz* a = m_Records.data();
    if (!a) return 0;
    int deleted = 0;
    PrimWalk(a, start, m_nUsedCells, PrimStep::Over, [&](int i) {
        Cgyz* rec = a + i;
        if (PrimIsDrawable(rec) && (CellU8(rec, kCellFlag) & kFlagSelected) && !PrimIsHidden(rec)) {
            SetCellU8(rec, kCellType, kPrimDeleted);
            SetCellU8(rec, kCellFlag, CellU8(rec, kCellFlag) & ~kFlagSelected);
            m_nRecordCount -= PrimCellCount(rec);
            ++deleted;
        }
        return true;
    });
    return deleted;
}

void CTovwinDoc::HandOverCensus(const RecordCensus& census)
{
    m_HandedCensus = census;
    m_bCensusHanded = true;
}

void CTovwinDoc::LeaveCensusIfAsked(const RecordCensus& census)
{
    if (!m_bCensusAsked) return;
    m_bCensusAsked = false;
    HandOverCensus(census);
}

bool CTovwinDoc::TakeHandedCensus(RecordCensus& out)
{
    m_bCensusAsked = false;
    if (!m_bCensusHanded) return false;
    m_bCensusHanded = false;
    out = m_HandedCensus;
    return true;
}

void CTovwinDoc::ResetChangeCounters()
{
    m_nChangeCount1 = 0;
    m_nChangeCount2 = 0;
}
