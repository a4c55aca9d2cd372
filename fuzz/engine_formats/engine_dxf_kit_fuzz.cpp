// DXF files through the exchange kit come from other programs: any bytes,
// ASCII or binary, are read (a damaged one for what is sound) or refused
// with an OdError, never a crash; a file that reads is written back in its
// version and reads again (a sound one as a sound file); from then on
// writing and reading change nothing (the first write may put a character
// its code page lacks as an escape).  Files of R2000 and later are also
// written as R14 and R12 and read back.  Of a damaged file only that the
// writes read is asked: what was mended of it (objects without handles,
// frames read out of their place) the writer need not give back alike.
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/exchange/dxf/dxf_kit_reader.h"
#include "engine/exchange/dxf/dxf_kit_writer.h"
#include "engine/exchange/kit_dump.h"
#include "engine/exchange/od_error.h"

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
    KitReadReport first;
    try {
        db = kitReadDxf(reinterpret_cast<const char*>(data), size, &first);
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
    KitReadReport second;
    try {
        db2 = kitReadDxf(written.data(), written.size(), &second);
    } catch (const OdError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        engine_dxf_kit_fuzz_check(false, "what the kit writes, it reads");
    }
    engine_dxf_kit_fuzz_check(first.damaged > 0 || second.damaged == 0, "what the kit writes of a sound file is sound");
    const bool sound = first.damaged == 0;
    const std::string dump2 = kitDump(*db2);
    try {
        again = engine_dxf_kit_fuzz_dump_of(kitWriteDxf(*db2, version.c_str()));
    } catch (const OdError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        engine_dxf_kit_fuzz_check(false, "what the kit wrote twice, it reads");
    }
    if (sound) engine_dxf_kit_fuzz_check(again == dump2, "the dump survives a write and a read");
    engine_dxf_kit_fuzz_check(!dump.empty(), "a database dumps");
    // A database of R2000 or later also goes down to R14 and R12 (the
    // degradation table): what is written reads, and reads the same again.
    if (version <= "AC1009") return 0;
    for (const char* older : {"AC1014", "AC1009"}) {
        try {
            const std::string down = kitWriteDxf(*db, older);
            const auto db3 = kitReadDxf(down.data(), down.size());
            const std::string again3 = engine_dxf_kit_fuzz_dump_of(kitWriteDxf(*db3, older));
            if (sound) engine_dxf_kit_fuzz_check(again3 == kitDump(*db3), "an older version survives a write and a read");
        } catch (const OdError& e) {
            std::fprintf(stderr, "%s: %s\n", older, e.what());
            engine_dxf_kit_fuzz_check(false, "what the kit writes in an older version, it reads");
        }
    }
    return 0;
}
