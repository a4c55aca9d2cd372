// The record arrays of the layouts: counted, allocated, filled from the
// main array (records carry their layout number in the top 7 bits of their
// layer word) and merged back into it before a save.
#include <algorithm>
#include <array>
#include <cstring>

#include "engine/document/tovwin_doc.h"
#include "engine/records/record_walk.h"

namespace {

// Cells of the records of each layout in an array, counted in one walk.
std::array<int, kLayoutEntryCount> CountCellsPerLayout(const Cgyz* a, int used)
{
    std::array<int, kLayoutEntryCount> cells{};
    // A damaged count ends the walk.
    for (auto& r : WalkRecords(a, used))
        if (PrimIsDrawable(r.rec)) cells[static_cast<std::size_t>(PrimGetLayoutNo(r.rec))] += r.cells;
    return cells;
}

void WriteSlotEnd(LayoutCellSlot& slot)
{
    Cgyz end = {};
    end.bytes[kCellType] = kPrimEnd;
    slot.cells.data()[slot.usedCells] = end;
}

}  // namespace

int CTovwinDoc::CountLayoutCells(int n) const
{
    if (n < 0 || n >= kLayoutEntryCount) return 0;
    return CountCellsPerLayout(m_Records.data(), m_nUsedCells)[static_cast<std::size_t>(n)];
}

int CTovwinDoc::AllocLayoutSlot(int n, int cells)
{
    if (n < 0 || n >= kLayoutEntryCount) return 0;
    LayoutCellSlot& slot = m_LayoutCells[n];
    slot = LayoutCellSlot{};
    if (cells < 1 || !slot.cells.Allocate(cells)) return 0;
    WriteSlotEnd(slot);
    return cells;
}

void CTovwinDoc::AllocLayoutSlots()
{
    const auto counts = CountCellsPerLayout(m_Records.data(), m_nUsedCells);
    for (int n = 1; n <= kLastLayoutNo; ++n) {
        const int cells = counts[static_cast<std::size_t>(n)];
        if (cells > 0)
            AllocLayoutSlot(n, std::min(cells, CellArray::kMaxCells - 1000) + 1000);
        else if (m_Layouts[n].number != 0)
            AllocLayoutSlot(n, 1000);
    }
}

// Hands the main array's records of the layouts to their slots in one
// walk; a slot that is too small grows first.  A record stays in the model
// only when its slot has no array or cannot grow.  What each slot receives
// is what a walk for that layout alone would give it.
void CTovwinDoc::MoveAllLayoutRecords()
{
    Cgyz* a = m_Records.data();
    if (!a) return;
    for (int n = 1; n <= kLastLayoutNo; ++n) {
        LayoutCellSlot& slot = m_LayoutCells[n];
        if (slot.cells.empty()) continue;
        slot.usedCells = slot.recordCount = slot.selected = 0;
        WriteSlotEnd(slot);
    }
    for (auto& r : WalkRecords(a, m_nUsedCells)) {  // a damaged count ends the walk
        Cgyz* rec = r.rec;
        const int cells = r.cells;
        const int n = PrimGetLayoutNo(rec);
        if (!PrimIsDrawable(rec) || n < 1 || n > kLastLayoutNo) continue;
        LayoutCellSlot& slot = m_LayoutCells[n];
        if (slot.cells.empty()) continue;
        const int64_t needed = static_cast<int64_t>(slot.usedCells) + cells + 1;
        if (needed >= slot.cells.capacity()) {
            const int64_t grown = std::max<int64_t>(needed + 1000, slot.cells.capacity() + slot.cells.capacity() / 2);
            if (grown > CellArray::kMaxCells || !slot.cells.Resize(static_cast<int>(grown))) continue;
        }
        std::memcpy(slot.cells.data() + slot.usedCells, rec, static_cast<std::size_t>(cells) * sizeof(Cgyz));
        slot.usedCells += cells;
        slot.recordCount = slot.usedCells;
        WriteSlotEnd(slot);
        SetCellU8(rec, kCellType, kPrimDeleted);
    }
}

int CTovwinDoc::MoveRecordsToLayout(int n)
{
    if (n < 1 || n > kLastLayoutNo || m_LayoutCells[n].cells.empty()) return 0;
    // The other slots keep what they hold: only layout n's records move.
    LayoutCellSlot others[kLayoutEntryCount];
    for (int k = 1; k <= kLastLayoutNo; ++k)
        if (k != n) std::swap(others[k], m_LayoutCells[k]);
    MoveAllLayoutRecords();
    for (int k = 1; k <= kLastLayoutNo; ++k)
        if (k != n) std::swap(others[k], m_LayoutCells[k]);
    return m_LayoutCells[n].usedCells;
}

void CTovwinDoc::SetUpLayouts()
{
    InitLayoutLimits();
    CollectLayoutRecords();
    AllocLayoutSlots();
    MoveAllLayoutRecords();
}

int CTovwinDoc::MergeLayoutRecords(int n)
{
    if (n < 1 || n > kLastLayoutNo) return -1;
    LayoutCellSlot& slot = m_LayoutCells[n];
    Cgyz* a = slot.cells.data();
    if (!a || slot.usedCells <= 0) return -1;
    for (auto& r : WalkRecords(a, slot.usedCells).AtPastEnd(PastEnd::MeetLast))
        if (PrimIsDrawable(r.rec)) PrimSetLayoutNo(n, r.rec);
    return AppendRecords(slot.usedCells, a);
}

void CTovwinDoc::MergeAllLayouts()
{
    LeaveLayout();
    for (int n = 1; n <= kLastLayoutNo; ++n) MergeLayoutRecords(n);
}

// A slot owns its array, so zeroing a slot frees what it holds: clearing
// and freeing are one.
void CTovwinDoc::ClearLayoutSlot(int n)
{
    FreeLayoutSlot(n);
}

void CTovwinDoc::FreeLayoutSlot(int n)
{
    if (n < 0 || n >= kLayoutEntryCount) return;
    m_LayoutCells[n] = LayoutCellSlot{};
}

void CTovwinDoc::ClearAllLayoutSlots()
{
    for (int n = 0; n <= kLastLayoutNo; ++n) ClearLayoutSlot(n);
}

void CTovwinDoc::FreeAllLayoutSlots()
{
    LeaveLayout();
    for (int n = 1; n <= kLastLayoutNo; ++n) FreeLayoutSlot(n);
}
