// DWG files come from other programs: any bytes are read through the kit's
// DWG reader or refused with an OdError, never a crash, never more memory
// than the file's size calls for.  A file that reads is written back in its
// version and reads again to the same kit dump; from then on writing and
// reading change nothing.  The DXF writer and reader take what it read.
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/exchange/dwg/dwg_file.h"
#include "engine/exchange/dxf/dxf_kit_reader.h"
#include "engine/exchange/dxf/dxf_kit_writer.h"
#include "engine/exchange/kit_dump.h"
#include "engine/exchange/od_error.h"

namespace {

void engine_dwg_file_fuzz_check(bool ok, const char* what)
{
    if (ok) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::unique_ptr<OdDbDatabase> db;
    try {
        db = kitReadDwg(reinterpret_cast<const char*>(data), size);
    } catch (const OdError&) {
        return 0;
    }
    const std::string version = db->version();
    std::string written;
    try {
        written = kitWriteDwg(*db, version.c_str());
    } catch (const OdError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        engine_dwg_file_fuzz_check(false, "what the kit reads, it writes");
    }
    std::unique_ptr<OdDbDatabase> db2;
    try {
        db2 = kitReadDwg(written.data(), written.size());
    } catch (const OdError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        engine_dwg_file_fuzz_check(false, "what the kit writes, it reads");
    }
    const std::string dump2 = kitDump(*db2);
    const std::string again = kitWriteDwg(*db2, version.c_str());
    engine_dwg_file_fuzz_check(again == kitWriteDwg(*kitReadDwg(again.data(), again.size()), version.c_str()),
                               "writing and reading change nothing");
    engine_dwg_file_fuzz_check(kitDump(*kitReadDwg(again.data(), again.size())) == dump2,
                               "the dump survives a write and a read");
    try {
        const std::string dxf = kitWriteDxf(*db2, version.c_str());
        kitReadDxf(dxf.data(), dxf.size());
    } catch (const OdError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        engine_dwg_file_fuzz_check(false, "what the DWG reader made goes through DXF");
    }
    return 0;
}
