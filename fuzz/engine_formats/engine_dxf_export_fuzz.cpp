// Records reach the DXF export from every file the engine opens: every
// record array saved as DXF must keep within each record's cells and the
// tables, leave the document as it was and give a file the kit writes,
// whatever the cells hold, and never crash.
//
// Input: 8 bytes of options, then 64-byte cells; an end marker follows the
// last whole cell.
//   byte 0     DWG version index (modulo 7)
//   byte 1     bit 0 hatches written as hatches, bit 1 3D polylines into
//              triangles, bit 2 concave ones only, bit 3 polygons with holes
//              as their members, bit 4 fit texts, bit 5 widths as
//              lineweights, bit 6 by-layer colours, bit 7 draw order
//   bytes 2-7  unused
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/document/tovwin_doc.h"
#include "engine/dwg/export/dwg_write.h"
#include "engine/exchange/dxf/dxf_kit_writer.h"
#include "engine/exchange/od_error.h"

namespace {

constexpr std::size_t kExportFuzzParams = 8;
constexpr int kExportFuzzMaxCells = 2000;
const char* const kExportFuzzVersions[7] = {"AC1006", "AC1009", "AC1012", "AC1014", "AC1015", "AC1018", "AC1021"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < kExportFuzzParams) return 0;
    int n = static_cast<int>((size - kExportFuzzParams) / sizeof(Cgyz));
    if (n > kExportFuzzMaxCells) n = kExportFuzzMaxCells;
    std::vector<Cgyz> cells(static_cast<std::size_t>(n) + 1);
    if (n) std::memcpy(cells.data(), data + kExportFuzzParams, static_cast<std::size_t>(n) * sizeof(Cgyz));
    cells[static_cast<std::size_t>(n)] = Cgyz{};
    cells[static_cast<std::size_t>(n)].bytes[0] = kPrimEnd;
    const int version = data[0] % 7;
    const uint8_t flags = data[1];

    auto doc = CTovwinDoc::CreateObject();
    if (!doc || !doc->ResetDocument(n + 1001)) return 0;
    doc->InitLayoutLimits();
    doc->SetUpLayouts();
    if (doc->AppendRecords(n, cells.data()) < 0) return 0;
    const std::vector<Cgyz> before(doc->Records(), doc->Records() + doc->m_nUsedCells + 1);
    CDwgDoc dwg;
    dwg.Init(0);
    if (!dwg.CreateDatabase()) return 0;
    dwg.nVersionIndex = version;
    {
        CDwgWrite writer;
        writer.bExplodeHatch = (flags & 0x01) ? 0 : 1;
        writer.bDivPolyTri = (flags & 0x02) ? 1 : 0;
        writer.bDivConcavedTri = (flags & 0x04) ? 1 : 0;
        writer.bDivHoleTri = (flags & 0x08) ? 0 : 1;
        writer.bTextFit = (flags & 0x10) ? 1 : 0;
        writer.bConvertWidth = (flags & 0x20) ? 1 : 0;
        writer.bUseByLayerColor = (flags & 0x40) ? 1 : 0;
        writer.bWriteDrawOrder = (flags & 0x80) ? 1 : 0;
        writer.Bind(*doc, dwg, nullptr);
        if (writer.ExportDwg() == 1) {
            try {
                (void)kitWriteDxf(*dwg.database(), kExportFuzzVersions[version]);
            } catch (const OdError&) {
            }
        }
    }
    // The document is the same as before the save.
    if (doc->m_nUsedCells + 1 != static_cast<int>(before.size()) ||
        std::memcmp(doc->Records(), before.data(), before.size() * sizeof(Cgyz)) != 0)
        __builtin_trap();
    dwg.Close();
    return 0;
}
