// OM3 models come from anywhere: any bytes read as chunks end without
// hanging, reading past the file or making points that are not finite.
//
// Input: the OM3 file's bytes.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/records/record_cell.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/models/om3_read.h"
#include "platform/files/file_system.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = platform::private_temp_folder() + "input.om3";
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size > 0) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    auto doc = CTovwinDoc::CreateObject();
    if (!doc || !doc->ResetDocument(3000)) return 0;
    doc->SetTableDefaults();
    COm3Read reader;
    reader.doc = doc.get();
    const int result = reader.Read(path.c_str());
    if (result != 0 && result != kOm3Damaged && result != kOm3CannotOpen) __builtin_trap();
    const Cgyz* a = doc->Records();
    for (int i = 0; i < doc->m_nUsedCells; ++i)
        if (PrimType(a + i) == kPrimLine3D)
            for (int off : {16, 24, 32, 40, 48, 56})
                if (!std::isfinite(CellF64(a + i, off))) __builtin_trap();
    return 0;
}
