// Gyp drawings through the engine: any bytes are read without harm, and
// what is read is written back as a Gyp file the program's reader accepts.
#include <cstdint>
#include <string>

#include "engine/document/record_dump.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/drawings/drawing_conversion.h"
#include "main/files/format/gyp_file.h"
#include "fuzz/fuzz_support.h"
#include "platform/text/cp932.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static fuzz::ReusedDrawing drawing;
    CGypDoc in;
    if (!in.ReadBytes(data, size)) return 0;
    auto doc = CTovwinDoc::CreateObject();
    if (!doc || !doc->ResetDocument(3000)) return 0;
    FUZZ_CHECK(GypToRecords(*doc, in, DefaultGypReadSettings()) == 1);
    (void)record_dump(*doc);
    CGypDoc out;
    if (!RecordsToGyp(*doc, out, 0, 0, 0, DefaultGypWriteSettings())) return 0;
    const std::string bytes = out.Bytes();
    std::string error;
    const int accepted =
        gyp_read_bytes(drawing.fresh(), reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 0,
                              &error);
    if (!accepted) std::fprintf(stderr, "refused: %s\n", platform::cp932_to_utf8(error).c_str());
    FUZZ_CHECK(accepted == 1);
    return 0;
}
