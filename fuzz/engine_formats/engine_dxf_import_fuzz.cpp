// DXF files of other programs opened in the engine: any bytes are read by
// the exchange kit and, when they read, imported into an engine document;
// the import ends in a document (or refuses with its error number), never
// a crash, and the records it leaves are well formed: every array (the
// model's, each layout's, each block definition's) steps by its cell counts
// exactly to its end marker.
#include <cstdint>
#include <cstdio>
#include <memory>

#include "engine/document/tovwin_doc.h"
#include "engine/dwg/import/dwg_read.h"

namespace {

void engine_dxf_import_fuzz_check(bool ok, const char* what)
{
    if (ok) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    __builtin_trap();
}

void engine_dxf_import_fuzz_walk(const Cgyz* cells, int used, const char* what)
{
    if (!cells) {
        engine_dxf_import_fuzz_check(used <= 0, what);
        return;
    }
    int i = 0;
    while (i < used) {
        engine_dxf_import_fuzz_check(CellU8(cells + i, kCellType) != kPrimEnd, what);
        const int n = PrimCellCount(cells + i);
        engine_dxf_import_fuzz_check(n >= 1 && i + n <= used, what);
        i += n;
    }
    engine_dxf_import_fuzz_check(i == used && CellU8(cells + used, kCellType) == kPrimEnd, what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto doc = CTovwinDoc::CreateObject();
    if (!doc || !doc->ResetDocument(3000)) return 0;
    doc->InitLayoutLimits();
    doc->SetUpLayouts();
    CDwgDoc dwg;
    dwg.Init(0);
    if (!dwg.ReadBytes(reinterpret_cast<const char*>(data), size)) {
        dwg.Close();
        return 0;
    }
    dwg.fileName = "fuzz.dxf";
    int result = 0;
    {
        CDwgRead reader;
        reader.Bind(*doc, dwg);
        result = reader.Import();
        engine_dxf_import_fuzz_check(doc->GetActiveLayoutNo() == 0, "the import leaves no layout entered");
    }
    engine_dxf_import_fuzz_check(result == 1 || doc->m_nLastError == 0x10013 || doc->m_nLastError == 0x10015,
                                 "a refused import says why");
    engine_dxf_import_fuzz_walk(doc->Records(), doc->m_nUsedCells, "the model's records");
    for (int n = 1; n < kLayoutEntryCount; ++n) {
        const LayoutEntry* e = doc->GetLayoutEntry(n);
        if (!e || e->number == 0) continue;
        doc->ChangeActiveLayout(n);
        engine_dxf_import_fuzz_walk(doc->Records(), doc->m_nUsedCells, "a layout's records");
        doc->LeaveLayout();
    }
    for (int b = 0; b < doc->m_nBlocks; ++b)
        engine_dxf_import_fuzz_walk(doc->m_Blocks[b].Records(), doc->m_Blocks[b].Used(), "a block's records");
    dwg.Close();
    return 0;
}
