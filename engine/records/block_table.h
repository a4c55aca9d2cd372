// Block definitions and hatch patterns of a document: each one a stored
// header (176 or 400 bytes, style_tables.h) with its own record array owned
// beside it.  The header's array pointer stays a 32-bit zero; its cell count
// and (for blocks) its capacity are kept in the header as the archive
// expects them.
#pragma once

#include <cstdint>
#include <new>
#include <utility>
#include <string_view>
#include <vector>

#include "engine/records/cell_array.h"
#include "engine/records/style_tables.h"
#include "platform/cstring/cstring_compat.h"

struct BlockDefinition {
    uint8_t header[kBlockDefinitionBytes] = {};
    CellArray cells;  // the block's records and an end marker
    // The names of the blocks this definition refers to (its reference list).
    std::vector<platform::CString> names;

    std::string_view Name() const { return FixedText(header + block_def::kName, block_def::kNameBytes); }
    int Used() const { return LoadI32LE(header + block_def::kUsed); }
    void SetUsed(int n) { StoreI32LE(header + block_def::kUsed, n); }
    int Capacity() const { return cells.capacity(); }
    // Writes the array's capacity into the header.
    void SyncCapacity() { StoreI32LE(header + block_def::kCapacity, cells.capacity()); }
    Cgyz* Records() { return cells.data(); }
    const Cgyz* Records() const { return cells.data(); }
};

struct HatchPatternEntry {
    uint8_t header[kHatchPatternBytes] = {};
    CellArray cells;  // the pattern's records

    std::string_view Name() const { return FixedText(header + hatch_pattern::kName, hatch_pattern::kNameBytes); }
    int Count() const { return LoadI32LE(header + hatch_pattern::kCount); }
    void SetCount(int n) { StoreI32LE(header + hatch_pattern::kCount, n); }
    Cgyz* Records() { return cells.data(); }
    const Cgyz* Records() const { return cells.data(); }
};

// A table of n entries allocated at once (zeroed headers, empty arrays);
// growing moves the entries.  Allocation failure never throws.
template <class Entry>
class EntryTable {
public:
    EntryTable() = default;
    EntryTable(const EntryTable&) = delete;
    EntryTable& operator=(const EntryTable&) = delete;
    EntryTable(EntryTable&& o) noexcept
        : entries_(std::exchange(o.entries_, nullptr)), capacity_(std::exchange(o.capacity_, 0)) {}
    EntryTable& operator=(EntryTable&& o) noexcept
    {
        if (this != &o) {
            Free();
            entries_ = std::exchange(o.entries_, nullptr);
            capacity_ = std::exchange(o.capacity_, 0);
        }
        return *this;
    }

    // A fresh table of n entries (the old one freed first); false when
    // memory is short, the table then empty.
    bool Allocate(int n)
    {
        Free();
        return Resize(n);
    }
    // Keeps the first min(n, capacity) entries; new entries zero; false when
    // memory is short, the table then unchanged.
    bool Resize(int n)
    {
        if (n < 0) return false;
        Entry* fresh = nullptr;
        if (n > 0) {
            if (!engine::AllocationAllowed()) return false;
            fresh = new (std::nothrow) Entry[static_cast<std::size_t>(n)];
            if (!fresh) return false;
        }
        int keep = n < capacity_ ? n : capacity_;
        for (int i = 0; i < keep; ++i) fresh[i] = std::move(entries_[i]);
        delete[] entries_;
        entries_ = fresh;
        capacity_ = n;
        return true;
    }
    void Free()
    {
        delete[] entries_;
        entries_ = nullptr;
        capacity_ = 0;
    }
    ~EntryTable() { Free(); }

    Entry* data() { return entries_; }
    const Entry* data() const { return entries_; }
    Entry& operator[](int i) { return entries_[i]; }
    const Entry& operator[](int i) const { return entries_[i]; }
    int capacity() const { return capacity_; }
    bool empty() const { return entries_ == nullptr; }

private:
    Entry* entries_ = nullptr;
    int capacity_ = 0;
};
