// Records come from files, so the SXF export must take any record array:
// the input's cells are exported as an SXF file, which is then read back
// through the SXF file layer.  Nothing may read past the array, past a
// record's cells or past a compound-curve property's value.
//
// Input: 8 bytes of parameters, then 64-byte cells (at most 2000); an end
// marker follows the last whole cell.
//   byte 0    bit 0: the p21 form, else sfc; bit 1: symbol conversion off;
//             bit 2: overlays written; bit 3: the drawing at 1:100
//   byte 1-2  link key of a compound-curve property made of the bytes
//             after the cells (when there are any), also given to the
//             first extended polygon
//   byte 3-7  spare
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/document/tovwin_doc.h"
#include "engine/formats/sxf/step_doc.h"
#include "platform/files/file_system.h"
#include "platform/files/file_copies.h"
#include "platform/files/owned_files.h"

namespace {

constexpr std::size_t kSxfFuzzParams = 8;
constexpr int kSxfFuzzMaxCells = 2000;

const std::string& SxfFuzzFolder()
{
    static const std::string folder = platform::create_unique_folder("/tmp", "sxfexpfuzz");
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < kSxfFuzzParams || SxfFuzzFolder().empty()) return 0;
    const int flags = data[0];
    const int key = data[1] | (data[2] << 8);
    int n = static_cast<int>((size - kSxfFuzzParams) / sizeof(Cgyz));
    if (n > kSxfFuzzMaxCells) n = kSxfFuzzMaxCells;
    const std::size_t rest = kSxfFuzzParams + static_cast<std::size_t>(n) * sizeof(Cgyz);

    auto doc = CTovwinDoc::CreateObject();
    if (!doc || !doc->ResetDocument(n + 1200)) return 0;
    doc->m_dScale = (flags & 8) ? 0.01 : 1.0;
    std::vector<Cgyz> cells(static_cast<std::size_t>(n) + 1);
    if (n) std::memcpy(cells.data(), data + kSxfFuzzParams, static_cast<std::size_t>(n) * sizeof(Cgyz));
    for (int i = 0; i < n;) {
        if (CellU8(&cells[static_cast<std::size_t>(i)], 0) == kPrimExtPoly && key) {
            SetCellU16(&cells[static_cast<std::size_t>(i)], 32, static_cast<uint16_t>(key));
            break;
        }
        i += PrimCellCount(&cells[static_cast<std::size_t>(i)]);
    }
    if (n && doc->AppendRecords(n, cells.data()) < 0) return 0;
    if (size > rest && key) {
        doc->AddObjProperty("TOVCAD_SYSTEM_COMPOUND_CURVE", 4, 0, "", data + rest, static_cast<int>(size - rest), key);
    }

    const std::string path = SxfFuzzFolder() + ((flags & 1) ? "/f.p21" : "/f.sfc");
    {
        auto s = CStepDoc::ForDocument(doc.get(), path.c_str());
        if (!s) return 0;
        s->m_nSymbolConv = (flags & 2) ? 0 : 1;
        s->m_bOverlayConv = (flags & 4) ? 1 : 0;
        s->WriteSxf(path.c_str());
    }
    std::string bytes;
    if (platform::read_file(path, bytes)) {
        SxfFile f;
        if (f.OpenReadMemory(bytes, (flags & 1) ? kSxfAp202Mode : kSxfFeatureMode, 1e-5, 1e-11, 2) >= 0) {
            for (int type : {3, 2, 1}) {
                int end = 0;
                for (int guard = 0; !end && guard < 100000; ++guard) {
                    std::unique_ptr<SxfAssembly> a;
                    if (f.ReadAssemblyName(type, a, end) <= 0) break;
                    int fend = 0;
                    for (int g = 0; !fend && g < 1000000; ++g) {
                        std::string kind;
                        std::unique_ptr<SxfFeature> feature;
                        f.ReadNextFeature(kind, feature, fend);
                    }
                }
            }
            f.Close();
        }
        platform::remove_file(path);
    }
    return 0;
}
