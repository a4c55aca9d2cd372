// Owned runs of record cells.
//
// CellArray: the zero-filled cell memory of a record array (the document's
// main array, a block definition's or a hatch pattern's array); the owner
// keeps its used count and end marker beside it.
//
// RecordArea: the record area that builders, expansions and clips hand out:
// cells without an end marker and the number of cells that hold records.
// Both are move-only and free their cells themselves.
#pragma once

#include <cstdint>
#include <utility>

#include "engine/support/engine_memory.h"
#include "engine/records/record_cell.h"

class CellArray {
public:
    CellArray() = default;
    CellArray(CellArray&&) noexcept = default;
    CellArray& operator=(CellArray&&) noexcept = default;

    // A fresh zero-filled array of n cells (the old one freed first); false
    // when memory is short, the array then empty.
    bool Allocate(int n);
    // Keeps the first min(n, capacity) cells, new cells zero; false when
    // memory is short (or n is out of range), the array then unchanged.
    bool Resize(int n);
    void Free() { block_.Free(); }

    Cgyz* data() { return reinterpret_cast<Cgyz*>(block_.data()); }
    const Cgyz* data() const { return reinterpret_cast<const Cgyz*>(block_.data()); }
    int capacity() const { return static_cast<int>(block_.size() / sizeof(Cgyz)); }
    bool empty() const { return block_.empty(); }
    // True when p points into the cells (or just past the last one).
    bool Contains(const void* p) const;

    // The largest array the engine makes: its byte size stays below 2^31.
    static constexpr int kMaxCells = 0x7FFFFFFF / 64;

private:
    engine::ByteBlock block_;
};

class RecordArea {
public:
    RecordArea() = default;
    RecordArea(RecordArea&&) noexcept = default;
    RecordArea& operator=(RecordArea&&) noexcept = default;

    // Room for n zeroed cells, count 0; false when memory is short (the
    // area then empty).
    bool Allocate(int n);
    void Reset() { cells_.Free(); count_ = 0; }
    // Room for n cells, the cells held kept and the new ones zero; false
    // when memory is short (the area then unchanged).
    bool Grow(int n) { return cells_.Resize(n); }

    Cgyz* data() { return cells_.data(); }
    const Cgyz* data() const { return cells_.data(); }
    int count() const { return count_; }
    void set_count(int n) { count_ = n; }
    int capacity() const { return cells_.capacity(); }
    explicit operator bool() const { return !cells_.empty(); }

private:
    CellArray cells_;
    int count_ = 0;
};
