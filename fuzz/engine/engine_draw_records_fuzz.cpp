// Records reach the view's drawing from files and, through the draw
// exports, from any caller: every record drawn through the dispatcher and
// every pass over a document of them must keep within each record's cells
// and within the tables, whatever the selectors, and never crash.
//
// Input: 8 bytes of parameters, then 64-byte cells; an end marker follows
// the last whole cell.
//   bytes 0-5  the six drawing arguments (line-type source, width source,
//              colour source as bytes 0..15; line type, width, colour as
//              signed bytes)
//   byte 6     view kind (modulo 9)
//   byte 7     bit 0 printing, bit 1 view rotation of 30 degrees, bit 2
//              exclusive-or drawing, bit 3 line-type mode 1, bit 4 paper
//              widths, bit 5 draw order 2, bit 6 a layout view, bit 7 grips
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "engine/api/app/engine_app.h"
#include "engine/view/drawing/engine_pens.h"
#include "engine/document/tovwin_doc.h"
#include "engine/view/mapping/tovwin_view.h"
#include "platform/gfx/image_dc.h"

namespace {

constexpr std::size_t kDrawFuzzParams = 8;
constexpr int kDrawFuzzMaxCells = 2000;

class DrawFuzzDocument {
public:
    DrawFuzzDocument() : doc_(new (storage_) CTovwinDoc) {}
    ~DrawFuzzDocument() { doc_->~CTovwinDoc(); }
    DrawFuzzDocument(const DrawFuzzDocument&) = delete;
    DrawFuzzDocument& operator=(const DrawFuzzDocument&) = delete;
    CTovwinDoc* operator->() const { return doc_; }
    CTovwinDoc* get() const { return doc_; }

private:
    alignas(CTovwinDoc) static inline unsigned char storage_[sizeof(CTovwinDoc)];
    CTovwinDoc* doc_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < kDrawFuzzParams) return 0;
    int n = static_cast<int>((size - kDrawFuzzParams) / sizeof(Cgyz));
    if (n > kDrawFuzzMaxCells) n = kDrawFuzzMaxCells;
    const int s[6] = {data[0] % 16, data[1] % 16, data[2] % 16, static_cast<int8_t>(data[3]),
                      static_cast<int8_t>(data[4]), static_cast<int8_t>(data[5])};
    const uint8_t flags = data[7];

    // The cells, exactly, and the end marker.
    std::vector<Cgyz> cells(static_cast<std::size_t>(n) + 1);
    if (n) std::memcpy(cells.data(), data + kDrawFuzzParams, static_cast<std::size_t>(n) * sizeof(Cgyz));
    cells[static_cast<std::size_t>(n)] = Cgyz{};
    cells[static_cast<std::size_t>(n)].bytes[0] = kPrimEnd;

    const EngineSettings saved = engineSettings;
    engineSettings.m_nLineTypeMode = (flags & 0x08) ? 1 : 0;
    engineSettings.m_bScreenWidth = (flags & 0x10) ? 0 : 1;
    engineSettings.m_nDrawOrder = (flags & 0x20) ? 2 : 0;
    engineSettings.m_bGripsOnHighlight = (flags & 0x80) ? 1 : 0;

    DrawFuzzDocument doc;
    if (!doc->ResetDocument(n + 1001)) return 0;
    {
        CTovwinView view;
        view.m_pDocument = doc.get();
        view.SetViewPort(0, 0, 64, 64);
        view.ComputeWindow(-1000, -1000, 1000, 1000, 0);
        view.m_nViewKind = data[6] % 9;
        if (view.m_nViewKind != 0) view.SetupProjection();
        if (flags & 0x02) view.SetViewRotation(1, 30);
        if (flags & 0x40) view.m_nLayoutNo = 1;
        platform::ImageDC dc(64, 64);
        dc.set_printing((flags & 0x01) != 0);
        if (flags & 0x04) dc.set_rop2(platform::ROP2_XORPEN);

        // Each record whole within the cells, through both dispatchers.
        for (int i = 0; i < n;) {
            const Cgyz* r = cells.data() + i;
            const int count = PrimIsDrawable(r) ? PrimCellCount(r) : 1;
            if (i + count > n) break;
            if (PrimIsDrawable(r)) {
                view.DrawRecord(&dc, r, s[0], s[1], s[2], s[3], s[4], s[5]);
                view.DrawGrips(&dc, r, 1);
            }
            i += count;
        }

        // The passes over a document of them (its array cut to the cells).
        if (doc->AppendRecords(n, cells.data()) >= 0) {
            doc->ReserveCells(doc->m_nUsedCells + 1);
            doc->m_nSelected = doc->CountSelected();
            view.Paint(&dc, 0);
            view.RedrawWithAttributes(&dc, 0, s[0], s[1], s[2], 0, s[3], s[4], s[5], 0);
            view.DrawSelected(&dc, 1, 1, 0);
            view.DrawSelected(&dc, 0, 0, 0);
        }
    }
    DeleteColorPens();
    engineSettings = saved;
    return 0;
}
