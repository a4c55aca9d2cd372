// Embedded-object records.  No object server runs on this platform, so an
// object never draws itself: its client item (found through the document's
// item hook) draws the picture it keeps into its device rectangle; without
// one the screen shows the crossed box that stands in for a missing
// object, and paper nothing; an exclusive-or pass draws its outline.
#include <cstdint>

#include "engine/records/engine_neighbours.h"
#include "engine/records/record_cell.h"
#include "engine/view/composites/ole_client_item.h"
#include "engine/view/mapping/tovwin_view.h"
#include "platform/gfx/device_context.h"
#include "engine/records/record_layouts.h"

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

}  // namespace

void CTovwinView::DrawOleRecord(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode,
                                int displayMode, int lineTypeArg, int widthArg, int colourArg)
{
    if (!dc || !rec || PrimType(rec) != kPrimOleObject) return;
    Cgyz cells[8] = {};
    if (dc->rop2() == platform::ROP2_XORPEN) {
        OleBoxCells(rec, cells, false);
        DrawNestedRecord(dc, cells, lineTypeMode, widthMode, displayMode, lineTypeArg, widthArg, colourArg);
        return;
    }
    // The item with the record's number, placed where the record says.
    const int number = CellI32(rec, ole_record::kNumber);
    if (auto find = engine_neighbours().ole_find_item; find && m_pDocument && number != 0) {
        auto* item = static_cast<CRectItem*>(find(*m_pDocument, number));
        if (item && item->m_nUseState != 2) {
            item->m_dX = CellF64(rec, ole_record::kX);
            item->m_dY = CellF64(rec, ole_record::kY);
            item->m_dWidth = CellF64(rec, ole_record::kWidth);
            item->m_dHeight = CellF64(rec, ole_record::kHeight);
            item->UpdateDeviceRect(*this);
            if (item->Draw(dc)) return;
        }
    }
    // A missing object, once.
    if (dc->is_printing()) return;
    OleBoxCells(rec, cells, true);
    DrawNestedRecord(dc, cells, lineTypeMode, widthMode, displayMode, lineTypeArg, widthArg, colourArg);
}
