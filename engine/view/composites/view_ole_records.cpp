// Embedded-object records.  No object server runs on this platform, so an
// object never draws itself: its client item (one of the document's items,
// walked in their order through the item hooks) draws the picture it keeps
// into its device rectangle; without one the screen shows the crossed box
// that stands in for a missing object, and paper nothing; an exclusive-or
// pass draws its outline.  While the view is turned the picture cannot
// follow the rotation, so the screen shows the crossed box only.
#include <cstdint>
#include <exception>
#include <vector>

#include "engine/records/engine_neighbours.h"
#include "engine/records/record_cell.h"
#include "engine/view/composites/ole_client_item.h"
#include "engine/view/mapping/tovwin_view.h"
#include "platform/gfx/device_context.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

// The outline polyline (head and its four edges) at cells[0..4], copying
// the record's head before each cell's type and geometry are set.
void OleBoxCells(const Cgyz* rec, Cgyz* cells, bool crossed)
{
    const double x = CellF64(rec, ole_record::kX), y = CellF64(rec, ole_record::kY),
                 w = CellF64(rec, ole_record::kWidth), h = CellF64(rec, ole_record::kHeight);
    const double xs[5] = {x, x + w, x + w, x, x}, ys[5] = {y, y, y - h, y - h, y};
    int at = 0;
    if (crossed) {
        cells[at] = *rec;
        SetCellU8(&cells[at], kCellType, kPrimPackage);
        PrimSetCellCount(&cells[at], 8);
        SetCellU8(&cells[at], polyline_record::kKind, 0);
        SetCellU8(&cells[at], polyline_record::kFlags, 0);
        ++at;
    }
    cells[at] = *rec;
    SetCellU8(&cells[at], kCellType, kPrimPolyline);
    PrimSetCellCount(&cells[at], 5);
    SetCellU8(&cells[at], polyline_record::kKind, 0);
    SetCellU8(&cells[at], polyline_record::kFlags, 0);
    for (int k = 48; k < 64; ++k) SetCellU8(&cells[at], k, 0);
    ++at;
    auto line = [&](double x1, double y1, double x2, double y2) {
        Cgyz& c = cells[at++];
        c = *rec;
        SetCellU8(&c, kCellType, kPrimLine);
        PrimSetCellCount(&c, 1);
        SetCellF64(&c, line_record::kStartX, x1);
        SetCellF64(&c, line_record::kStartY, y1);
        SetCellF64(&c, line_record::kEndX, x2);
        SetCellF64(&c, line_record::kEndY, y2);
    };
    for (int i = 0; i < 4; ++i) line(xs[i], ys[i], xs[i + 1], ys[i + 1]);
    if (crossed) {
        line(x, y - h, x + w, y);
        line(x + w, y - h, x, y);
    }
}

// The document's items in their list order; with only the lookup hook,
// the one item of that number.
std::vector<CRectItem*> OleRecordItems(CTovwinDoc* doc, int number)
{
    std::vector<CRectItem*> items;
    if (!doc) return items;
    const auto& hooks = engine_neighbours();
    if (hooks.ole_item_count && hooks.ole_item_at) {
        const int n = hooks.ole_item_count(*doc);
        for (int i = 0; i < n; ++i)
            if (auto* item = static_cast<CRectItem*>(hooks.ole_item_at(*doc, i))) items.push_back(item);
    } else if (hooks.ole_find_item && number != 0) {
        if (auto* item = static_cast<CRectItem*>(hooks.ole_find_item(*doc, number))) items.push_back(item);
    }
    return items;
}

}  // namespace

void CTovwinView::UpdateOleItemRect(CRectItem* item) const
{
    if (item) item->UpdateDeviceRect(*this);
}

void CTovwinView::DrawOleRecord(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode,
                                int displayMode, int lineTypeArg, int widthArg, int colourArg)
{
    if (!dc || !rec || PrimType(rec) != kPrimOleObject) return;
    Cgyz cells[8] = {};
    auto drawBox = [&](bool crossed) {
        OleBoxCells(rec, cells, crossed);
        DrawNestedRecord(dc, cells, lineTypeMode, widthMode, displayMode, lineTypeArg, widthArg, colourArg);
    };
    if (dc->rop2() == platform::ROP2_XORPEN) {
        drawBox(false);
        return;
    }
    const bool printing = dc->is_printing();
    const bool turned = m_bViewRotation != 0;
    if (turned && !printing) drawBox(true);

    const double x = CellF64(rec, ole_record::kX), y = CellF64(rec, ole_record::kY),
                 w = CellF64(rec, ole_record::kWidth), h = CellF64(rec, ole_record::kHeight);
    const int number = CellI32(rec, ole_record::kNumber);
    bool found = false;
    for (CRectItem* item : OleRecordItems(m_pDocument, number)) {
        if (item->m_nItemNo == 0 || item->m_nItemNo != number) continue;
        found = true;
        if (item->m_nUseState == 2) continue;
        if (displayMode == 3) {
            // An erase pass: the item only follows the view.
            UpdateOleItemRect(item);
            continue;
        }
        item->m_dX = x;
        item->m_dY = y;
        item->m_dWidth = w;
        item->m_dHeight = h;
        item->UpdateDeviceRect(*this);
        const bool outside =
            m_dClipLeft > x + w || x > m_dClipRight || m_dClipBottom > y || y - h > m_dClipTop;
        if (turned || outside) return;
        const int saved = dc->save_dc();
        bool drawn = false;
        try {
            drawn = item->Draw(dc);
        } catch (const std::exception&) {
            drawn = false;
        }
        dc->restore_dc(saved);
        // A picture that cannot be shown counts as a missing object.
        if (!drawn) found = false;
    }
    if (!found && !printing) drawBox(true);
}
