// Taking cells out of a record without changing the length of the array
// it sits in: the later cells of the record move down by one, the counts of
// the record and of the heads enclosing the position drop by one, and the
// cell freed at the record's end becomes a deleted one-cell record (the
// next compaction drops it).
#pragma once

#include <cstring>
#include <vector>

#include "engine/records/record_cell.h"

namespace repairs {

inline void MarkDeletedCell(Cgyz* cell)
{
    std::memset(cell, 0, sizeof *cell);
    PrimSetCellCount(cell, 1);
}

// A record being mended in place: its head and the heads (offsets from it)
// that enclose the position being worked on.
class RecordInPlace {
public:
    explicit RecordInPlace(Cgyz* top) : top_(top) {}

    Cgyz* top() const { return top_; }
    int count() const { return PrimCellCount(top_); }
    // Enters a nested head at offset at (its count drops with the removals
    // below it) and leaves it again.
    void Enter(int at) { nested_.push_back(at); }
    void Leave() { nested_.pop_back(); }

    // Removes the cell at offset at of the record.
    void Remove(int at)
    {
        const int n = count();
        if (at <= 0 || at >= n) return;
        std::memmove(top_ + at, top_ + at + 1, static_cast<std::size_t>(n - 1 - at) * sizeof(Cgyz));
        MarkDeletedCell(top_ + n - 1);
        PrimSetCellCount(top_, n - 1);
        for (int head : nested_) PrimSetCellCount(top_ + head, PrimCellCount(top_ + head) - 1);
    }
    // Removes cells cells from offset at in one move (as many single
    // removals would, without moving the tail once per cell).
    void Remove(int at, int cells)
    {
        const int n = count();
        if (at <= 0 || at >= n || cells <= 0) return;
        if (cells > n - at) cells = n - at;
        std::memmove(top_ + at, top_ + at + cells, static_cast<std::size_t>(n - at - cells) * sizeof(Cgyz));
        for (int k = n - cells; k < n; ++k) MarkDeletedCell(top_ + k);
        PrimSetCellCount(top_, n - cells);
        for (int head : nested_) PrimSetCellCount(top_ + head, PrimCellCount(top_ + head) - cells);
    }

private:
    Cgyz* top_;
    std::vector<int> nested_;
};

// A record marked deleted: type 0, one cell.
inline void DeleteRecord(Cgyz* rec)
{
    SetCellU8(rec, kCellType, kPrimDeleted);
    PrimSetCellCount(rec, 1);
}

}  // namespace repairs
