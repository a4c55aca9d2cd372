// The repairs' writes: a value is written only where it changes the bytes,
// so that a record with nothing to mend is read and never written to (the
// pages of a drawing that needs no repair stay clean).
#pragma once

#include <bit>
#include <cstdint>

#include "engine/records/record_cell.h"

namespace repairs {

template <class Field>
void PutF64(Cgyz* rec, Field field, double v)
{
    if (std::bit_cast<uint64_t>(CellF64(rec, field)) != std::bit_cast<uint64_t>(v)) SetCellF64(rec, field, v);
}

template <class Field>
void PutU8(Cgyz* rec, Field field, uint8_t v)
{
    if (CellU8(rec, field) != v) SetCellU8(rec, field, v);
}

// The count word as stored (a word of 0 reads as a count of 1, and is
// still written as 1).
inline void PutCellCount(Cgyz* rec, int n)
{
    if (CellU16(rec, kCellCount) != static_cast<uint16_t>(n)) PrimSetCellCount(rec, n);
}

}  // namespace repairs
