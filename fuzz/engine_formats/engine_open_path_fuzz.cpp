// Drawings of every format the engine opens by itself go the whole way of an
// open (CTovwinDoc::OnOpenDocument): the format's reader, then the clean-up
// after loading (repair, the relinking of block, curve, dimension and hatch
// packages, the purge of unused blocks, the layouts, the extents), which the
// readers' own targets stop short of.  The first bytes choose the format as
// the file's name would: "JwwData." a jww drawing, "AC1" a DWG drawing, a
// compound file or "TOVCAD" a Gyz drawing, anything else a DXF file.  Any
// bytes end in an opened document or a refusal with its error number, never
// a crash and never a hang, and an opened document's records are whole:
// every array (the model's, each layout's, each block definition's) steps by
// its cell counts exactly to its end marker.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "engine/document/tovwin_doc.h"
#include "engine/api/app/engine_formats.h"
#include "fuzz/fuzz_support.h"

namespace {

void engine_open_path_fuzz_check(bool ok, const char* what)
{
    if (ok) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    __builtin_trap();
}

void engine_open_path_fuzz_walk(const Cgyz* cells, int used, const char* what)
{
    if (!cells) {
        engine_open_path_fuzz_check(used <= 0, what);
        return;
    }
    int i = 0;
    while (i < used) {
        engine_open_path_fuzz_check(CellU8(cells + i, kCellType) != kPrimEnd, what);
        const int n = PrimCellCount(cells + i);
        engine_open_path_fuzz_check(n >= 1 && i + n <= used, what);
        i += n;
    }
    engine_open_path_fuzz_check(i == used && CellU8(cells + used, kCellType) == kPrimEnd, what);
}

const char* engine_open_path_fuzz_name(const uint8_t* data, size_t size)
{
    const auto starts = [&](const char* magic, size_t n) { return size >= n && std::memcmp(data, magic, n) == 0; };
    if (starts("JwwData.", 8)) return "open_path.jww";
    if (starts("AC1", 3)) return "open_path.dwg";
    if (starts("\xD0\xCF\x11\xE0", 4) || starts("TOVCAD", 6)) return "open_path.gyz";
    return "open_path.dxf";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool registered = [] {
        InstallEngineFormats();
        return true;
    }();
    (void)registered;
    const std::string path = fuzz::scratch_file(engine_open_path_fuzz_name(data, size), data, size);
    auto doc = CTovwinDoc::CreateObject();
    if (!doc) return 0;
    if (doc->OnOpenDocument(path.c_str()) != 1) {
        engine_open_path_fuzz_check(doc->m_nLastError != 0, "a refused open says why");
        return 0;
    }
    engine_open_path_fuzz_check(doc->GetActiveLayoutNo() == 0 || doc->m_bModelParked, "the open ends in a space");
    engine_open_path_fuzz_walk(doc->Records(), doc->m_nUsedCells, "the records of the space left active");
    for (int b = 0; b < doc->m_nBlocks; ++b)
        engine_open_path_fuzz_walk(doc->m_Blocks[b].Records(), doc->m_Blocks[b].Used(), "a block's records");
    return 0;
}
