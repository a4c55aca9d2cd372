// A ".DIM" file beside a Gyw drawing is read as text blocks into
// dimension records: whatever the bytes, every block gives one record that
// stays inside its sixteen cells and the document stays whole.
#include <cstdint>
#include <string>

#include "engine/records/record_cell.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/drawings/gyw_companions.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 16)) return 0;
    auto doc = CTovwinDoc::CreateObject();
    if (!doc || !doc->ResetDocument(3000)) return 0;
    const std::string posix = fuzz::scratch_file("fuzz.DIM", data, size);
    CQuorvelGywIO io;
    io.m_pDoc = doc.get();
    FUZZ_CHECK(io.ReadDimFile(posix.c_str()) == 1);
    for (int i = 0; i < doc->m_nUsedCells;) {
        const Cgyz* r = doc->Records() + i;
        FUZZ_CHECK(PrimType(r) == kPrimDimension);
        FUZZ_CHECK(PrimCellCount(r) <= CQuorvelGywIO::kDimCells);
        i += PrimCellCount(r);
    }
    // And what was read writes out again.
    io.WriteDimFile((posix + ".out.DIM").c_str());
    return 0;
}
