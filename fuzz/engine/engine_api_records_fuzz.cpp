// Cells an outside program hands to the engine's C interface: the append of
// caller-built records, the address and array forms, the joining into
// polylines, the rectangle clip and the property text must take any cells
// and never read or write past the count the caller gave.
//
// Input: 64-byte cells (at most 512); each call gets its own copy cut to
// exactly those cells, so the sanitizer sees any access beyond them.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/api/exports/gyzcad.h"
#include "engine/text/record_xml.h"
#include "engine/records/record_cell.h"

namespace {

constexpr int kMaxCells = 512;

GyzDocument* ApiFuzzDocument()
{
    static GyzDocument* doc = GyzNew();
    return doc;
}

std::vector<Cgyz> ApiFuzzCopy(const uint8_t* data, int n)
{
    std::vector<Cgyz> cells(static_cast<std::size_t>(n));
    std::memcpy(cells.data(), data, static_cast<std::size_t>(n) * sizeof(Cgyz));
    return cells;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    int n = static_cast<int>(size / sizeof(Cgyz));
    if (n < 1) return 0;
    if (n > kMaxCells) n = kMaxCells;
    GyzDocument* doc = ApiFuzzDocument();
    if (doc == nullptr) return 0;

    {
        std::vector<Cgyz> cells = ApiFuzzCopy(data, n);
        const int first = GyzStoreData(doc, n, cells.data());
        if (first >= 0) {
            GyzHandle xml = GyzGetXMLPropertyPrimitive(doc, first);
            GyzGlobalFree(xml);
            GyzDeleteData(doc, 0, 0);
            GyzPackData(doc);
        }
    }
    {
        std::vector<Cgyz> cells = ApiFuzzCopy(data, n);
        std::string out;
        for (int i = 0; i < n; ++i) WriteRecordXml(out, cells.data() + i, n - i, 1);
    }
    {
        std::vector<Cgyz> cells = ApiFuzzCopy(data, n);
        GyzMovePrimitive2DArray(cells.data(), n, 1.5, -2.5);
        GyzRotatePrimitive2DArray(cells.data(), n, 0, 0, 30);
        GyzScalePrimitive2DArray(cells.data(), n, 0, 0, 2, 0.5);
        GyzDeletePrimitiveArray(cells.data(), n);
    }
    {
        std::vector<Cgyz> cells = ApiFuzzCopy(data, n);
        void* out = nullptr;
        int32_t count = 0;
        if (GyzClipRectArray(doc, cells.data(), n, -100, -100, 100, 100, &out, &count) == 1 && out != nullptr) {
            // The previous result passed back is freed by the next call.
            GyzClipRectArray(doc, cells.data(), 1, 0, 0, 1, 1, &out, &count);
        }
        if (GyzHandle h = GyzGlobalHandle(out)) {
            GyzGlobalUnlock(h);
            GyzGlobalFree(h);
        }
    }
    {
        GyzHandle block = GyzGlobalAlloc(0, static_cast<uint64_t>(n) * sizeof(Cgyz));
        void* cells = GyzGlobalLock(block);
        if (cells != nullptr) {
            std::memcpy(cells, data, static_cast<std::size_t>(n) * sizeof(Cgyz));
            int32_t count = n, capacity = n;
            GyzPolyLinizeData(&cells, &count, &capacity, 0.01, 0, 0, 1);
            GyzGlobalUnlock(block);
        }
        GyzGlobalFree(block);
    }
    return 0;
}
