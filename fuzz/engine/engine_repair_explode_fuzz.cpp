// Loaded drawings go through the repair pass, and drawings saved to older or
// foreign formats through the explode passes: any cells must come out with
// both ending, nothing read past an array and no count wrapping.
//
// Input: 8 bytes of parameters, then 64-byte cells (an end marker follows
// the last whole cell).
//   byte 0-3  explode option bits (little-endian)
//   byte 4    repair bits: 0 all, else a bit of the table per value
//   byte 5-7  spare
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "engine/document/tovwin_doc.h"

#define REPAIR_EXPLODE_CHECK(condition)                                                      \
    do {                                                                                     \
        if (!(condition)) {                                                                  \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #condition, __FILE__,     \
                         __LINE__);                                                          \
            __builtin_trap();                                                                \
        }                                                                                    \
    } while (0)

namespace {

constexpr std::size_t kParams = 8;
constexpr int kMaxCells = 2000;
constexpr int kRepairBits[] = {0, 0x1, 0x2, 0x4, 0x10, 0x20, 0x40, 0x100, 0x400, 0x800, 0x1000, 0x2000, 0x4000, 0x10000};
constexpr int kModes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10};

// The document's array holds exactly its cells and the end marker.
bool RepairExplodeLoad(CTovwinDoc& doc, const std::vector<Cgyz>& cells, int n)
{
    if (!doc.ResetDocument(n + 1001)) return false;
    if (doc.AppendRecords(n, cells.data()) < 0) return false;
    doc.ReserveCells(doc.m_nUsedCells + 1);
    return true;
}

void RepairExplodeCheckCounts(const CTovwinDoc& doc)
{
    REPAIR_EXPLODE_CHECK(doc.m_nUsedCells >= 0 && doc.m_nUsedCells < doc.Capacity());
    REPAIR_EXPLODE_CHECK(PrimType(doc.Records() + doc.m_nUsedCells) == kPrimEnd);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < kParams) return 0;
    const int bits = static_cast<int>(LoadU32LE(data));
    const int repair = kRepairBits[data[4] % (sizeof kRepairBits / sizeof kRepairBits[0])];
    int n = static_cast<int>((size - kParams) / sizeof(Cgyz));
    if (n > kMaxCells) n = kMaxCells;
    std::vector<Cgyz> cells(static_cast<std::size_t>(n) + 1);
    if (n) std::memcpy(cells.data(), data + kParams, static_cast<std::size_t>(n) * sizeof(Cgyz));
    cells[static_cast<std::size_t>(n)] = Cgyz{};
    cells[static_cast<std::size_t>(n)].bytes[0] = kPrimEnd;

    auto doc = CTovwinDoc::CreateObject();
    if (!doc) return 0;
    if (!RepairExplodeLoad(*doc, cells, n)) return 0;
    doc->RepairRecords(repair, 0);
    RepairExplodeCheckCounts(*doc);
    doc->CompactRecords();
    RepairExplodeCheckCounts(*doc);

    for (int mode : kModes) {
        if (!RepairExplodeLoad(*doc, cells, n)) return 0;
        doc->ExplodeComplexRecords(mode, bits);
        RepairExplodeCheckCounts(*doc);
        // Every head lies inside the array after the passes.
        for (int i = 0; i < doc->m_nUsedCells;) {
            const Cgyz* rec = doc->Records() + i;
            if (PrimType(rec) == kPrimEnd) break;
            i += PrimType(rec) >= kCellFirstKind ? 1 : PrimCellCount(rec);
        }
    }
    return 0;
}
