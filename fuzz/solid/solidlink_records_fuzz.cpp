// Record runs reach the solid-engine interface from documents and files,
// so every count and every value in them may lie: the conversions to nodes
// must never step past the end cell nor read beyond the run, and whatever
// they build must prune, unite and write back without faults.
//
// Input: 64-byte cells (at most 256 whole cells are used); an end cell
// follows the last one, and the run is cut to exactly these cells, so the
// sanitizer sees any read beyond it.  The run goes through MakeWingedEdge,
// CheckData or CheckDrawData, MakeBoolean3, and through MakeRootForTov and
// the writing of the root tree.  The exceptions the interface and the solid
// engine throw on bad input are caught.
//
// Seeds: fuzz/corpus/solidlink_records/, runs made with the cell builder of
// the tests (solidlink/testing/tov_test_records.h).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "solid/base/engine_exception.h"
#include "solid/base/solid_string.h"
#include "solid/nodes/winged_edge.h"
#include "solidlink/boolean/tov_boolean.h"
#include "solidlink/from_records/tov_records_to_nodes.h"
#include "solidlink/to_records/tov_record_area.h"
#include "solidlink/to_records/tov_translate.h"

namespace {

constexpr std::size_t kMaxCells = 256;

template <class Step>
void Guarded(Step step) {
    try {
        step();
    } catch (const CExcept&) {
    } catch (const char*) {
    } catch (const CString&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::size_t n = std::min(size / sizeof(Cgyz), kMaxCells);
    std::vector<Cgyz> cells(n + 1);
    if (n) std::memcpy(cells.data(), data, n * sizeof(Cgyz));
    std::memset(&cells[n], 0, sizeof(Cgyz));
    SetCellU8(&cells[n], kCellType, kPrimEnd);

    Guarded([&] {
        CWNGFoundation* node = MakeWingedEdge(cells.data());
        if (!node) return;
        if ((node->getFoundation() & 0xFFF0) == WNGKind::kDrawingFamily)
            CheckDrawData(&node, 1);
        else
            CheckData(&node, 1);
        const TovNodePtr<> held(node);
        if (node) TovAreaPtr area(MakeBoolean3(node));
    });
    Guarded([&] {
        const TovNodePtr<CWNGShikiTov> root(MakeRootForTov(cells.data(), static_cast<long>(n)));
        const TovAreaPtr area(TranslateIntoTov(root.get()));
        if (area && GetDataSize(area.get()) >= GetTovAreaCapacity(area.get())) __builtin_trap();
    });
    return 0;
}
