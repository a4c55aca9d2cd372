// The rules every composite shares: the order its children are drawn in
// and the round vertex marks of frames.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/records/record_walk.h"
#include "engine/support/drawing_tables.h"
#include "engine/support/engine_settings.h"
#include "engine/view/drawing/engine_pens.h"
#include "engine/records/record_cell.h"
#include "engine/records/style_tables.h"
#include "engine/document/tovwin_doc.h"
#include "engine/view/mapping/tovwin_view.h"
#include "engine/view/primitives/mark_brushes.h"
#include "platform/gfx/device_context.h"

void CTovwinView::ChildDrawOrder(const Cgyz* cells, int first, int end, const CTovwinDoc* usedIn,
                                 std::vector<int>& out) const
{
    out.clear();
    if (!cells) return;
    std::vector<int> heads;
    for (auto& r : WalkRecords(cells, first, end).AtPastEnd(PastEnd::MeetLast)) {
        if (PrimIsDrawable(r.rec)) {
            if (r.past()) break;  // a child running past its parent
            heads.push_back(r.at);
        } else {
            r.StepIn();
        }
    }
    const int order = engineSettings.m_nDrawOrder;
    if (m_nViewKind != 0 || (order != 0 && order != 1)) {
        out = std::move(heads);
        return;
    }
    // Layer by layer: a stable bucket of each layer number, then the
    // buckets from 256 down (or from 0 up).  A layer number above 256 is
    // met by no pass.
    std::array<int, 258> start{};
    for (int h : heads) {
        const int layer = PrimGetLayer(cells + h);
        if (layer <= 256) ++start[static_cast<std::size_t>(layer) + 1];
    }
    for (std::size_t l = 1; l < start.size(); ++l) start[l] += start[l - 1];
    std::vector<int> sorted(static_cast<std::size_t>(start[257]));
    std::array<int, 258> next = start;
    for (int h : heads) {
        const int layer = PrimGetLayer(cells + h);
        if (layer <= 256) sorted[static_cast<std::size_t>(next[static_cast<std::size_t>(layer)]++)] = h;
    }
    out.reserve(sorted.size());
    for (int step = 0; step <= 256; ++step) {
        const int layer = order == 0 ? 256 - step : step;
        if (usedIn && (usedIn->LayerEntry(layer)[layer_entry::kFlags] & kLayerInUse) == 0) continue;
        for (int k = start[static_cast<std::size_t>(layer)]; k < start[static_cast<std::size_t>(layer) + 1]; ++k)
            out.push_back(sorted[static_cast<std::size_t>(k)]);
    }
}

void CTovwinView::DrawCompositeVertexMark(platform::DeviceContext* dc, double x, double y, double z,
                                          const Cgyz* rec, int displayMode, int colourArg)
{
    if (!dc || !rec || dc->is_printing() || dc->rop2() == platform::ROP2_XORPEN) return;
    platform::Brush* own = nullptr;
    platform::Brush* brush = MarkBrush(m_pDocument, rec, displayMode, colourArg, &own);
    if (brush) DrawGripMark(dc, x, y, z, brush, 1);
    platform::delete_object(own);
}
