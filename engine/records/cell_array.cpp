/*
 * Turns cell counts into byte sizes for the owned block, refusing counts outside 0 to kMaxCells
 * before multiplying.
 */
#include "engine/records/cell_array.h"

#include <functional>

bool CellArray::Allocate(int n)
{
    // Freed before the range check, so a refused n also leaves the array empty.
    block_.Free();
    if (n < 0 || n > kMaxCells) return false;
    return block_.Allocate(static_cast<std::size_t>(n) * sizeof(Cgyz));
}

bool CellArray::Resize(int n)
{
    if (n < 0 || n > kMaxCells) return false;
    return block_.Resize(static_cast<std::size_t>(n) * sizeof(Cgyz));
}

bool CellArray::Contains(const void* p) const
{
    if (block_.empty() || !p) return false;
    const unsigned char* first = block_.data();
    const unsigned char* last = first + block_.size();
    const auto* q = static_cast<const unsigned char*>(p);
    // std::less_equal orders pointers even into unrelated blocks, where a plain <= is unspecified.
    std::less_equal<const unsigned char*> le;
    return le(first, q) && le(q, last);
}

bool RecordArea::Allocate(int n)
{
    count_ = 0;
    return cells_.Allocate(n);
}
