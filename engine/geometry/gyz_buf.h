// CGyzBuf: a growable run of record cells owned by the buffer, without an
// end marker (its count says where the records end).  The explode and clip
// operations, the region booleans, the built-in hatch symbols and the view's
// temporary copies collect records in it.
//
// Growth is by the growth step plus the request; cells past the count are
// zero until written.  A request for 2^26 cells or more fails like an
// exhausted heap; allocation failure never throws.
#pragma once

#include "engine/records/record_cell.h"

class CGyzBuf {
public:
    CGyzBuf();                  // empty, growth step 1000
    explicit CGyzBuf(int n);    // n zeroed cells, growth step n
    CGyzBuf(const CGyzBuf&) = delete;
    CGyzBuf& operator=(const CGyzBuf&) = delete;
    virtual ~CGyzBuf();

    // A zeroed array of n cells with the first min(n, capacity) cells
    // copied; the count cut to n.  1, or 0 with the buffer unchanged.
    int SetCapacity(int n);
    // No array, count and capacity 0; 1.
    int Free();
    // Zeroes every allocated cell, count 0; 1.
    int Clear();
    // Free, then a zeroed array of n cells; 1, or 0 with the buffer empty.
    int Alloc(int n);
    // Appends n cells (the source may lie in the buffer itself); the index
    // of the first, or -1 when the buffer cannot grow (nothing appended).
    int Append(int n, const Cgyz* cells);
    int AppendCell(Cgyz cell) { return Append(1, &cell); }
    // Removes cells index .. index + n - 1; see the definition for the
    // results at the edges.
    int Remove(int index, int n);
    // Drops deleted records (type 0 heads and their cells); the new count.
    int Compact();

    static constexpr int kMaxCells = 1 << 26;

    Cgyz* m_pRec = nullptr;
    int m_nCount = 0;
    int m_nMax = 0;
    int m_nGrowBy = 1000;
};
