// Record areas; see tov_record_area.h.
//
// The block of an area starts one cell before the pointer handed out; that
// hidden cell keeps the number of cells of the area, so that writers never
// pass its end.
#include "solidlink/to_records/tov_record_area.h"

#include <cstdlib>
#include <cstring>

#include "solid/base/engine_exception.h"
#include "solid/nodes/wng_foundation.h"
#include "solidlink/base/tov_exception.h"
#include "solidlink/base/tov_texts.h"
#include "solidlink/to_records/tov_record_writer.h"

namespace {

constexpr int kCapacityOffset = 16;
// No area is ever larger than this many cells (a 16-bit cell count could
// not describe its records anyway); it keeps the block size far from
// overflowing.
constexpr long kMaxCells = 1L << 32;

}  // namespace

Cgyz* tov_area::Allocate(long cells) {
    if (cells < 1) cells = 1;
    if (cells > kMaxCells) throw CExcept(TovText::kNoAreaMemory, __FILE_NAME__, kTovLineNoAreaMemory);
    auto* block = static_cast<Cgyz*>(std::calloc(static_cast<std::size_t>(cells) + 1, sizeof(Cgyz)));
    if (!block) throw CExcept(TovText::kNoAreaMemory, __FILE_NAME__, kTovLineNoAreaMemory);
    StoreU64LE(CellBytes(block) + kCapacityOffset, static_cast<std::uint64_t>(cells));
    Cgyz* area = block + 1;
    SetCellU8(area + cells - 1, kCellType, kPrimEnd);
    return area;
}

long GetTovAreaCapacity(const Cgyz* area) {
    if (!area) return 0;
    return static_cast<long>(LoadU64LE(CellBytes(area - 1) + kCapacityOffset));
}

Cgyz* MakeTovDataArea(const CWNGFoundation* node, long lead, long trail) {
    long cells = GetDataSize(node) + lead + trail;
    if (cells < 0) cells = 0;
    return tov_area::Allocate(cells + 1);
}

void SetTovData(Cgyz* area, long index, const Cgyz& record) {
    if (!area || index < 1 || index > GetTovAreaCapacity(area) - 1) ThrowBadArgument();
    std::memcpy(area + (index - 1), &record, sizeof(Cgyz));
}

long GetDataSize(const Cgyz* area) {
    if (!area) return 0;
    long n = 0;
    while (PrimType(area + n) != kPrimEnd) ++n;
    return n;
}

void DeleteOnSolidlink00(Cgyz* area) {
    if (area) std::free(area - 1);
}

void DeleteOnSolidlink00(CWNGFoundation* node) { delete node; }
