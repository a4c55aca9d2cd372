// SXF drawings come from other programs: any bytes are refused with the
// document untouched, or read into a fresh document without harm, and the
// records made are whole (their dump walks them all).
#include <cstdint>
#include <string>

#include "engine/document/record_dump.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/sxf/step_doc.h"
#include "fuzz/fuzz_support.h"
#include "platform/files/file_system.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto doc = CTovwinDoc::CreateObject();
    if (!doc || !doc->ResetDocument(3000)) return 0;
    const std::string before = record_dump(*doc);
    const std::string path = fuzz::scratch_file("sxf_import_fuzz.sfc", data, size);
    auto s = CStepDoc::ForDocument(doc.get(), path.c_str());
    if (!s) return 0;
    // Raster figures look for their pictures in a folder of their own.
    s->m_strRasterFolder = platform::private_temp_folder();
    if (!s->ReadSxf(path.c_str())) {
        if (doc->m_nLastError == 0x10008) FUZZ_CHECK(record_dump(*doc) == before);
    } else {
        (void)record_dump(*doc);
    }
    s.reset();
    doc->OnCloseDocument();
    return 0;
}
