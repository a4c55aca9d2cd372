// jww drawings come from other programs: any bytes are refused with the
// document untouched, or read into a fresh document without harm, and the
// records made are whole (their dump walks them all).  Pictures the file
// carries are written into the document's output folder, which closing the
// document removes.
#include <cstdint>
#include <string>

#include "engine/document/record_dump.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/jww/jww_doc.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto doc = CTovwinDoc::CreateObject();
    if (!doc || !doc->ResetDocument(3000)) return 0;
    const std::string before = record_dump(*doc);
    CJwwDoc in;
    in.m_pDoc = doc.get();
    if (!in.ReadJwwImage(data, size)) {
        FUZZ_CHECK(doc->m_nLastError == 0x10001 || doc->m_nLastError == 0x10014);
        FUZZ_CHECK(record_dump(*doc) == before);
        doc->OnCloseDocument();
        return 0;
    }
    (void)record_dump(*doc);
    doc->OnCloseDocument();
    return 0;
}
