// Packages: their children drawn in the drawing order, carrying the
// package's layer and group while they are drawn, clipped to the
// package's region polygon when it asks for one.
#include <cstdint>
#include <vector>

#include "engine/support/engine_settings.h"
#include "engine/records/cell_array.h"
#include "engine/records/record_cell.h"
#include "engine/document/tovwin_doc.h"
#include "engine/view/mapping/tovwin_view.h"
#include "platform/gfx/device_context.h"

namespace {

constexpr uint8_t kPackageRegionClip = 0x08;

// Block frames shown: on screen while the application's block-frame
// setting is 1.
bool PackageBlockFramesShown(const platform::DeviceContext* dc)
{
    return engineSettings.m_nBlockPickMode == 1 && !dc->is_printing();
}

}  // namespace

void CTovwinView::DrawPackage(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode,
                              int displayMode, int lineTypeArg, int widthArg, int colourArg)
{
    if (!dc || !rec || PrimType(rec) != kPrimPackage) return;
    if (CellU8(rec, 16) == kPackageBlock && PackageBlockFramesShown(dc)) return;

    // The region clip: a missing polygon hides the package; a polygon
    // whose region cannot be made leaves it unclipped.
    int savedLevel = 0;
    const int key = CellU16(rec, 22);
    if (key != 0 && (CellU8(rec, 17) & kPackageRegionClip) != 0) {
        if (!m_pDocument) return;
        const int index = m_pDocument->FindRegionPolygon(key, 0);
        if (index < 0) return;
        const Cgyz* polygon = m_pDocument->Records() + index;
        RecordArea turned;
        const Cgyz* figure = polygon;
        if (m_bViewRotation) {
            const int n = PrimCellCount(polygon);
            if (turned.Allocate(n + 10)) {
                for (int i = 0; i < n; ++i) turned.data()[i] = polygon[i];
                RotateRecordToView(polygon, turned.data());
                figure = turned.data();
            } else {
                figure = nullptr;
            }
        }
        platform::Region* region = figure ? CreateFigureRegion(figure) : nullptr;
        if (region) {
            savedLevel = dc->save_dc();
            dc->ext_select_clip_region(region, platform::CLIP_AND);
            platform::delete_object(region);
        }
    }

    const int layer = PrimGetLayer(rec), group = PrimGetGroup(rec);
    std::vector<int> order;
    ChildDrawOrder(rec, 1, PrimCellCount(rec), nullptr, order);
    // Children are re-layered in place while they are drawn (the array is
    // the document's or an expansion's) and get their own values back.
    Cgyz* cells = const_cast<Cgyz*>(rec);
    for (int offset : order) {
        Cgyz* child = cells + offset;
        const int own = PrimGetLayer(child), ownGroup = PrimGetGroup(child);
        if (layer == 0 && m_pDocument && !m_pDocument->IsLayerVisible(own)) continue;
        if (layer != 0) PrimStoreLayer(layer, child);
        PrimStoreGroup(group, child);
        DrawNestedRecord(dc, child, lineTypeMode, widthMode, displayMode, lineTypeArg, widthArg, colourArg);
        PrimStoreLayer(own, child);
        PrimStoreGroup(ownGroup, child);
    }
    if (savedLevel > 0) dc->restore_dc(savedLevel);
}
