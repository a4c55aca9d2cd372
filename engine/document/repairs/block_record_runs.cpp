// Block definitions read from a damaged file made to step whole to their
// end marker, by the rule the model's records follow after a read (the
// repair pass deletes a record claiming more cells than are left, the
// compaction ends the array at an end marker or at a deleted record running
// past it).  Whatever walks a definition afterwards (the measuring, the
// expansion, drawing, saving) stays inside its used cells.
#include <algorithm>

#include "engine/document/open_save/open_notices.h"
#include "engine/document/tovwin_doc.h"
#include "engine/records/record_walk.h"

namespace {

// Marks what does not step whole in a definition's used cells; true when
// something did not (the caller packs the definition then).
bool MarkBrokenBlockRecords(Cgyz* a, int used)
{
    bool broken = false;
    auto walk = WalkRecords(a, used).AtPastEnd(PastEnd::CellByCell);
    for (auto& r : walk) {
        if (!r.past()) continue;
        // A deleted record past the end is cut off with all behind it by
        // the packing; a live one is deleted and its cells walked alone.
        if (r.type() == kPrimDeleted) return true;
        SetCellU8(r.rec, kCellType, kPrimDeleted);
        PrimSetCellCount(r.rec, 1);
        broken = true;
    }
    return broken || walk.endedAtMarker();  // the packing ends the array at an end marker
}

}  // namespace

int CTovwinDoc::MendBlockRecordRuns()
{
    int mended = 0;
    for (int b = 0; b < m_nBlocks; ++b) {
        BlockDefinition& def = m_Blocks[b];
        Cgyz* a = def.Records();
        if (!a || def.Capacity() < 1) continue;
        const int used = def.Used();
        const int fits = std::clamp(used, 0, def.Capacity() - 1);
        if (fits != used) def.SetUsed(fits);
        const bool broken = MarkBrokenBlockRecords(a, fits);
        if (!broken) {
            if (PrimType(a + fits) != kPrimEnd) {
                a[fits] = Cgyz{};
                a[fits].bytes[kCellType] = kPrimEnd;
            }
            if (fits != used) ++mended;
            continue;
        }
        CompactBlockRecords(def);
        ++mended;
    }
    if (mended > 0) m_nOpenNotice |= kOpenNoticeDamaged;
    return mended;
}
