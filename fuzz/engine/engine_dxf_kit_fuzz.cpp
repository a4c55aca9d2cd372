// DXF files through the exchange kit come from other programs: any bytes,
// ASCII or binary, are read or refused with an OdError, never a crash; a
// file that reads is written back in its version and reads again; from then
// on writing and reading change nothing (the first write may put a
// character its code page lacks as an escape).
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/dwg/kit/dxf/dxf_kit_reader.h"
#include "engine/dwg/kit/dxf/dxf_kit_writer.h"
#include "engine/dwg/kit/kit_dump.h"
#include "engine/dwg/kit/od_error.h"

namespace {

void engine_dxf_kit_fuzz_check(bool ok, const char* what)
{
    if (ok) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    __builtin_trap();
}

std::string engine_dxf_kit_fuzz_dump_of(const std::string& bytes)
{
    return kitDump(*kitReadDxf(bytes.data(), bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::unique_ptr<OdDbDatabase> db;
    try {
        db = kitReadDxf(reinterpret_cast<const char*>(data), size);
    } catch (const OdError&) {
        return 0;
    }
    const std::string dump = kitDump(*db);
    const std::string version = db->version();
    std::string written;
    try {
        written = kitWriteDxf(*db, version.c_str());
    } catch (const OdError& e) {
        engine_dxf_kit_fuzz_check(e.code() == eNotImplemented, "only conversions not made yet are refused");
        return 0;
    }
    std::string again;
    std::unique_ptr<OdDbDatabase> db2;
    try {
        db2 = kitReadDxf(written.data(), written.size());
    } catch (const OdError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        engine_dxf_kit_fuzz_check(false, "what the kit writes, it reads");
    }
    const std::string dump2 = kitDump(*db2);
    try {
        again = engine_dxf_kit_fuzz_dump_of(kitWriteDxf(*db2, version.c_str()));
    } catch (const OdError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        engine_dxf_kit_fuzz_check(false, "what the kit wrote twice, it reads");
    }
    engine_dxf_kit_fuzz_check(again == dump2, "the dump survives a write and a read");
    engine_dxf_kit_fuzz_check(!dump.empty(), "a database dumps");
    return 0;
}
