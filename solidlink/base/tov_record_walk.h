// Walking runs of engine records (engine/records/record_cell.h) inside the
// interface library.  A run has no length of its own: it ends at its first
// end cell (type 255), and record counts come from files.  So a step never
// passes an end cell: a record whose cell count reaches past the first end
// cell ends at that cell, and every cell up to the first end cell may be
// read (the end cell itself only for its type byte).
#pragma once

#include "engine/records/record_cell.h"

namespace tov_walk {

inline bool IsEnd(const Cgyz* cell) { return PrimType(cell) == kPrimEnd; }

// The cell after the record at p (its cell count, 0 read as 1; one cell for
// a continuation cell), or the first end cell within that count.  An end
// cell does not move.
inline const Cgyz* Next(const Cgyz* p) {
    if (IsEnd(p)) return p;
    const int n = PrimCellCount(p);
    for (int i = 1; i < n; ++i)
        if (IsEnd(p + i)) return p + i;
    return p + n;
}

// The number of cells of the record at p as Next counts them.
inline int Cells(const Cgyz* p) { return static_cast<int>(Next(p) - p); }

}  // namespace tov_walk
