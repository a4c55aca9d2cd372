// Helpers of the engine tests: documents, hand-made cells, byte images of a
// record array, and running an operation with each allocation failing in
// turn.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/support/engine_memory.h"
#include "engine/records/record_cell.h"
#include "engine/document/tovwin_doc.h"

namespace engine_test {

// A document with its record store initialised.
inline std::unique_ptr<CTovwinDoc> NewDoc(int cells = 3000)
{
    auto doc = CTovwinDoc::CreateObject();
    if (doc && !doc->ResetDocument(cells)) doc.reset();
    return doc;
}

// A head (or continuation) cell of a type with a cell count.
inline Cgyz Cell(uint8_t type, int count = 1)
{
    Cgyz c = {};
    c.bytes[kCellType] = type;
    if (type < kCellFirstKind) PrimSetCellCount(&c, count);
    return c;
}

inline Cgyz Package(uint8_t kind, int count, int key = 0)
{
    Cgyz c = Cell(kPrimPackage, count);
    SetCellU8(&c, 16, kind);
    SetCellU16(&c, kCellKey, static_cast<uint16_t>(key));
    return c;
}

inline Cgyz Keyed(uint8_t type, int key, int count = 1)
{
    Cgyz c = Cell(type, count);
    SetCellU16(&c, PrimLinkKeyOffset(type), static_cast<uint16_t>(key));
    return c;
}

// A reference to the named block at scale 1 as its two cells (a short name
// is stored in place, a long one in the document's long-name table).
inline std::vector<Cgyz> BlockReference(CTovwinDoc& doc, const char* name)
{
    std::vector<Cgyz> c(2);
    SetCellU8(&c[0], kCellType, kPrimBlock);
    PrimSetCellCount(&c[0], 2);
    SetCellU8(&c[1], kCellType, kKindContinue);
    SetCellF64(&c[0], 104, 1);
    SetCellF64(&c[0], 112, 1);
    doc.SetRecordLongName(c.data(), name);
    return c;
}

// Appends cells to the document; the index of the first.
inline int Append(CTovwinDoc& doc, const std::vector<Cgyz>& cells)
{
    return doc.AppendRecords(static_cast<int>(cells.size()), cells.data());
}

// A block definition of the name holding the cells (and an end marker)
// added to the document's table; false when memory is short.
inline bool DefineBlock(CTovwinDoc& doc, const char* name, const std::vector<Cgyz>& cells)
{
    BlockDefinition& block = doc.m_Blocks[doc.m_nBlocks++];
    doc.SetLongName(kLongNameBlock, block.header, name);
    const int n = static_cast<int>(cells.size());
    if (!block.cells.Allocate(n + 1)) return false;
    for (int i = 0; i < n; ++i) block.cells.data()[i] = cells[i];
    SetCellU8(block.cells.data() + n, kCellType, kPrimEnd);
    block.SetUsed(n);
    block.SyncCapacity();
    return true;
}

// The used cells and the end marker, as bytes.
inline std::vector<uint8_t> Image(const CTovwinDoc& doc)
{
    const auto* p = reinterpret_cast<const uint8_t*>(doc.Records());
    return std::vector<uint8_t>(p, p + static_cast<std::size_t>(doc.m_nUsedCells + 1) * sizeof(Cgyz));
}

inline std::string Hex(const void* data, std::size_t n)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    const auto* p = static_cast<const uint8_t*>(data);
    for (std::size_t i = 0; i < n; ++i) {
        s += digits[p[i] >> 4];
        s += digits[p[i] & 15];
    }
    return s;
}

// Makes the n-th engine allocation from now fail while it lives.
class FailingAllocation {
public:
    explicit FailingAllocation(long nth, bool every_later = false) { engine::FailAllocation(nth, every_later); }
    FailingAllocation(const FailingAllocation&) = delete;
    FailingAllocation& operator=(const FailingAllocation&) = delete;
    ~FailingAllocation() { engine::FailAllocation(0); }
};

// For n = 1, 2, ...: makes a fresh state with setup() (a pointer-like
// owner), runs attempt(state) with the n-th allocation failing and hands the
// state and the attempt's success to check(state, ok); stops after the first
// run that needed fewer than n allocations (it ran without a failure).
// Returns the number of runs in which an allocation failed.
template <class Setup, class Attempt, class Check>
int ForEachFailingAllocation(Setup setup, Attempt attempt, Check check, int limit = 200)
{
    for (int n = 1; n <= limit; ++n) {
        auto state = setup();
        bool ok;
        long counted;
        {
            FailingAllocation failing(n);
            ok = attempt(*state);
            counted = engine::AllocationsCounted();
        }
        check(*state, ok);
        if (counted < n) return n - 1;
    }
    return limit;
}

}  // namespace engine_test
