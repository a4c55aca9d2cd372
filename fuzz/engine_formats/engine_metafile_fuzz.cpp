// Metafile pictures come with drawings from anywhere: any bytes as an EMF,
// a WMF or a placeable WMF load from memory without reading past them, give
// a size, and play into a 64 x 64 image device context.
//
// Input: byte 0 chooses the form (0 as they are, 1 behind an EMF header
// whose size fields cover them, 2 behind a WMF header, 3 behind a
// placeable header and a WMF header); the rest are the records.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/records/record_cell.h"
#include "engine/document/pictures/metafile.h"
#include "platform/gfx/gui_application.h"
#include "platform/gfx/image_dc.h"

namespace {

void mffuzz_put32(std::vector<uint8_t>& b, uint32_t v)
{
    for (int k = 0; k < 4; ++k) b.push_back(static_cast<uint8_t>(v >> (8 * k)));
}
void mffuzz_put16(std::vector<uint8_t>& b, uint16_t v)
{
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    platform::ensure_gui_application();
    std::vector<uint8_t> b;
    const int form = data[0] % 4;
    const uint8_t* rest = data + 1;
    const size_t n = size - 1;
    if (form == 1) {
        for (uint32_t v : {1u, 88u, 0u, 0u, 63u, 63u, 0u, 0u, 6400u, 6400u, 0x464D4520u, 0x10000u, 0u, 0u, 8u, 0u,
                           0u, 0u, 64u, 64u, 64u, 64u})
            mffuzz_put32(b, v);
    } else if (form >= 2) {
        if (form == 3) {
            mffuzz_put32(b, 0x9AC6CDD7u);
            for (uint16_t v : {0, 0, 0, 1440, 1440, 1440, 0, 0, 0}) mffuzz_put16(b, v);
        }
        for (uint16_t v : {1, 9, 0x0300}) mffuzz_put16(b, v);
        mffuzz_put32(b, static_cast<uint32_t>((18 + n) / 2));
        mffuzz_put16(b, 8);
        mffuzz_put32(b, 64);
        mffuzz_put16(b, 0);
    }
    b.insert(b.end(), rest, rest + n);
    if (form == 1 && b.size() >= 52) StoreU32LE(b.data() + 48, static_cast<uint32_t>(b.size()));
    std::unique_ptr<Metafile, void (*)(Metafile*)> m(LoadMetafileFromMemory(b.data(), b.size()), &DeleteMetafile);
    if (!m) return 0;
    double w = 0, h = 0;
    GetMetafileSize(m.get(), &w, &h);
    platform::ImageDC dc(64, 64);
    PlayMetafileInRect(&dc, m.get(), 0, 0, 64, 64);
    return 0;
}
