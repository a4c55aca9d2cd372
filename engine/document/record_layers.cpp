// Layer flags of the document: shown, locked (drawn dimmed), in use; and
// the line types in use.
#include <cstring>

#include "engine/records/engine_neighbours.h"
#include "engine/document/tovwin_doc.h"
#include "engine/records/record_walk.h"

namespace {

// Guards every index into m_Layers made from a caller's layer number; kLayerTableEntries itself is
// already out of range.
bool ValidLayer(int layer) { return layer >= 0 && layer < kLayerTableEntries; }

}  // namespace

int CTovwinDoc::IsLayerVisible(int layer) const
{
    if (!ValidLayer(layer)) return 0;
    return (m_Layers[layer][layer_entry::kFlags] & kLayerHidden) ? 0 : 1;
}

int CTovwinDoc::IsLayerDimmed(int layer) const
{
    if (!ValidLayer(layer)) return 0;
    return (m_Layers[layer][layer_entry::kFlags] & kLayerLocked) ? 1 : 0;
}

// Mode 0 hides, a positive mode shows, a negative one toggles. The result is 0 when a flag changed
// and 1 when nothing changed or the layer is invalid, the reverse of SetLayerLocked. Showing a
// visible but frozen layer counts as a change, since the frozen bit goes.
int CTovwinDoc::SetLayerVisible(int layer, int mode)
{
    if (!ValidLayer(layer)) return 1;
    uint8_t& flags = m_Layers[layer][layer_entry::kFlags];
    uint8_t before = flags;
    if (mode == 0)
        flags |= kLayerHidden;
    else if (mode > 0)
        flags &= static_cast<uint8_t>(~kLayerHidden);
    else
        flags ^= kLayerHidden;
    // A layer shown is no longer frozen.
    if (!(flags & kLayerHidden)) flags &= static_cast<uint8_t>(~kLayerFrozen);
    return flags == before ? 1 : 0;
}

int CTovwinDoc::SetLayerLocked(int layer, int mode, int redraw)
{
    if (!ValidLayer(layer)) return 0;
    uint8_t& flags = m_Layers[layer][layer_entry::kFlags];
    uint8_t before = flags;
    if (mode < 0)
        flags ^= kLayerLocked;
    else if (mode > 0)
        flags |= kLayerLocked;
    else
        flags &= static_cast<uint8_t>(~kLayerLocked);
    // Views are updated on request even if the lock did not change; the hook may be unset.
    if (redraw && engine_neighbours().update_views) engine_neighbours().update_views(*this);
    return flags != before ? 1 : 0;
}

int CTovwinDoc::SetUsedLayerBits(int all)
{
    return SetUsedLayerBitsOf(m_Records.data(), m_nUsedCells, all);
}

// Only sets in-use bits and clears none, so marks from an earlier call remain. Hidden records and
// those with a cell count of 0 do not mark their layer.
int CTovwinDoc::SetUsedLayerBitsOf(const Cgyz* a, int used, int all)
{
    if (!a) return 0;
    for (auto& r : WalkRecords(a, used).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* rec = r.rec;
        uint8_t type = PrimType(rec);
        bool counted = CellU16(rec, kCellCount) != 0;
        if (PrimIsDrawable(rec) && counted && !PrimIsHidden(rec))
            m_Layers[PrimGetLayer(rec)][layer_entry::kFlags] |= kLayerInUse;
        // Block packages are entered only when all is 1; packages of other kinds always are.
        if (type == kPrimPackage && (all == 1 || CellU8(rec, 16) != kPackageBlock)) r.StepIn();
    }
    return 1;
}

int CTovwinDoc::CollectUsedLineTypes(uint8_t flags[256]) const
{
    // Cleared before the null check, so the caller gets an empty table even when 0 is returned.
    std::memset(flags, 0, 256);
    const Cgyz* a = m_Records.data();
    if (!a) return 0;
    PrimWalk(a, 0, m_nUsedCells, PrimStep::IntoAll, [&](int i) {
        const Cgyz* rec = a + i;
        if (PrimIsDrawable(rec) && CellU16(rec, kCellCount) != 0 && !PrimIsHidden(rec))
            flags[PrimGetLineType(rec)] = 1;
        return true;
    });
    return 1;
}
