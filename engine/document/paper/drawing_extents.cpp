// The extents of the whole drawing (m_dExtents: minimum x, y, z, maximum
// x, y, z), recomputed after every open and conversion.
#include <cfloat>
#include <cmath>

#include "engine/document/tovwin_doc.h"
#include "engine/records/record_walk.h"

namespace {

// A record the drawing extents count.
bool CountsForDrawingExtents(const CTovwinDoc& doc, const Cgyz* rec, int layerFilter)
{
    const uint8_t type = PrimType(rec);
    if (type == kPrimOverlay) return (CellU8(rec, 17) & 0x01) == 0;
    if (!PrimIsDrawable(rec) || PrimIsHidden(rec)) return false;
    return !layerFilter || doc.IsLayerVisible(PrimGetLayer(rec));
}

}  // namespace

void CTovwinDoc::ExtendExtentsByRecord(const Cgyz* rec, int arcOption, int basePointOption, int layerFilter)
{
    double lo[3], hi[3];
    GetRecordExtents(rec, &lo[0], &lo[1], &lo[2], &hi[0], &hi[1], &hi[2], arcOption, basePointOption, layerFilter);
    // Only axes that hold a finite range widen the extents: a damaged
    // record's NaN or infinite corner, or an axis the box leaves empty,
    // changes nothing.
    for (int k = 0; k < 3; ++k) {
        if (!(lo[k] <= hi[k]) || !std::isfinite(lo[k]) || !std::isfinite(hi[k])) continue;
        m_dExtents[k] = std::min(m_dExtents[k], lo[k]);
        m_dExtents[3 + k] = std::max(m_dExtents[3 + k], hi[k]);
    }
}

void CTovwinDoc::ComputeDrawingExtents(int layerFilter, int start, int arcOption, int basePointOption)
{
    for (int k = 0; k < 3; ++k) {
        m_dExtents[k] = DBL_MAX;
        m_dExtents[3 + k] = -DBL_MAX;
    }
    const Cgyz* a = m_Records.data();
    if (a && start >= 0) {
        for (auto& r : WalkRecords(a, start, m_nUsedCells))  // a damaged count ends the walk
            if (CountsForDrawingExtents(*this, r.rec, layerFilter))
                ExtendExtentsByRecord(r.rec, arcOption, basePointOption, layerFilter);
    }
    // Nothing counted in the plane: the paper frame.  A flat drawing whose
    // boxes have no height lies at 0.
    if (m_dExtents[0] > m_dExtents[3] || m_dExtents[1] > m_dExtents[4]) {
        ResetExtentsToPaper();
        return;
    }
    if (m_dExtents[2] > m_dExtents[5]) m_dExtents[2] = m_dExtents[5] = 0.0;
}
