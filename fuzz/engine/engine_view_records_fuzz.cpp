// Records reach the view's picking and snapping from files and, through
// the search, hit-test and snap exports, from any caller: each record
// through the hit test, the area tests, the end point worker and the
// record dispatcher, and a document of them through every snap mode, must
// keep within the record's own cells and never crash.
//
// Input: 4 bytes of parameters, then 64-byte cells.
//   byte 0  view kind (modulo 9)
//   byte 1  the snap modes tried start here (modulo 16; 15 stands for 99)
//   byte 2  bit 0 view rotation of 30 degrees, bit 1 quadrant points off,
//           bit 2 end-distance switch off, bit 3 grid snap, bit 4 block
//           base points, bit 5 the paper frame snap off
//   byte 3  the picked point's offset from the origin (signed, x 4)
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "engine/api/app/engine_app.h"
#include "engine/view/drawing/engine_pens.h"
#include "engine/document/tovwin_doc.h"
#include "engine/view/mapping/tovwin_view.h"
#include "platform/gfx/image_dc.h"

namespace {

constexpr std::size_t kViewFuzzParams = 4;
constexpr int kViewFuzzMaxCells = 1000;

class ViewFuzzDocument {
public:
    ViewFuzzDocument() : doc_(new (storage_) CTovwinDoc) {}
    ~ViewFuzzDocument() { doc_->~CTovwinDoc(); }
    ViewFuzzDocument(const ViewFuzzDocument&) = delete;
    ViewFuzzDocument& operator=(const ViewFuzzDocument&) = delete;
    CTovwinDoc* operator->() const { return doc_; }
    CTovwinDoc* get() const { return doc_; }

private:
    alignas(CTovwinDoc) static inline unsigned char storage_[sizeof(CTovwinDoc)];
    CTovwinDoc* doc_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < kViewFuzzParams) return 0;
    int n = static_cast<int>((size - kViewFuzzParams) / sizeof(Cgyz));
    if (n > kViewFuzzMaxCells) n = kViewFuzzMaxCells;
    const uint8_t flags = data[2];
    const double pick = static_cast<int8_t>(data[3]) * 4.0;

    const EngineSettings saved = engineSettings;
    engineSettings.m_bSnapQuadrants = (flags & 0x02) ? 0 : 1;
    engineSettings.m_bSegmentEndDistance = (flags & 0x04) ? 0 : 1;
    engineSettings.m_nBlockPickMode = (flags & 0x10) ? 1 : 0;
    engineSettings.m_nSnapCompositeFlags = 0x1FF;

    ViewFuzzDocument doc;
    if (!doc->ResetDocument(n + 1001)) return 0;
    doc->m_bViewSnapAssist = (flags & 0x20) ? 0 : 1;
    {
        CTovwinView view;
        view.m_pDocument = doc.get();
        view.SetViewPort(0, 0, 64, 64);
        view.ComputeWindow(-1000, -1000, 1000, 1000, 0);
        view.m_dPickTolerance = 50;
        view.m_nViewKind = data[0] % 9;
        if (view.m_nViewKind != 0) view.SetupProjection();
        if (flags & 0x01) view.SetViewRotation(1, 30);
        view.m_bWorkPlaneSnap = (flags & 0x08) ? 1 : 0;
        platform::ImageDC dc(64, 64);

        // Each record alone in a buffer of exactly its cells.
        const Cgyz* cells = reinterpret_cast<const Cgyz*>(data + kViewFuzzParams);
        for (int i = 0; i < n;) {
            Cgyz head;
            std::memcpy(&head, data + kViewFuzzParams + static_cast<std::size_t>(i) * sizeof(Cgyz), sizeof head);
            const int count = PrimIsDrawable(&head) ? PrimCellCount(&head) : 1;
            if (i + count > n) break;
            if (PrimIsDrawable(&head)) {
                std::unique_ptr<Cgyz[]> rec(new Cgyz[static_cast<std::size_t>(count)]);
                std::memcpy(rec.get(), reinterpret_cast<const uint8_t*>(cells) + static_cast<std::size_t>(i) * sizeof(Cgyz),
                            static_cast<std::size_t>(count) * sizeof(Cgyz));
                double d = 0;
                int sub = -1;
                view.SearchCheckRecord(rec.get(), pick, pick, &d, 0, 0, &sub);
                for (int mode = 0; mode < 3; ++mode)
                    view.AreaCheckRecord(mode, rec.get(), -pick - 10, -pick - 10, pick + 10, pick + 10, mode == 2);
                double best = 2500, p[3] = {};
                int index = -1;
                view.RecordEndPointsBounded(rec.get(), count, 0, pick, pick, &p[0], &p[1], &p[2], &best, &index, 0);
                view.DrawRecord(&dc, rec.get(), 0, 0, 0, 0, 0, 0);
            }
            i += count;
        }

        // A document of them through the snap modes.
        std::vector<Cgyz> all(static_cast<std::size_t>(n) + 1);
        if (n) std::memcpy(all.data(), data + kViewFuzzParams, static_cast<std::size_t>(n) * sizeof(Cgyz));
        all[static_cast<std::size_t>(n)].bytes[0] = kPrimEnd;
        if (doc->AppendRecords(n, all.data()) >= 0) {
            static const int kModes[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 99};
            for (int k = 0; k < 4; ++k) {
                engineSettings.m_nSnapMode = kModes[(data[1] + k) % 16];
                double p[3];
                view.SnapPoint(pick, pick, &p[0], &p[1], &p[2], 3, 3, k & 1, 3, 3, 0);
                view.SnapPoint(pick, -pick, &p[0], &p[1], &p[2], 1, 3, 0, 3, 3, 0);
            }
        }
    }
    DeleteColorPens();
    engineSettings = saved;
    return 0;
}
