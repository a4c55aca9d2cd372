// R2007 DWG files come from other programs: any bytes are taken apart by
// the kit's R2007 readers (the coded and compressed container, the header
// variables, the classes, the object map and every object record with its
// three streams) or refused with an OdError, never a crash, never more
// memory than the file's size calls for.  A file that reads is written
// again by the kit's R2007 writers and reads again; from then on writing
// changes nothing.
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/exchange/dwg/r2007/dwg2007_repack.h"
#include "engine/exchange/od_error.h"

namespace {

void engine_dwg2007_fuzz_check(bool ok, const char* what)
{
    if (ok) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string again;
    try {
        again = dwg2007Repack(data, size);
    } catch (const OdError&) {
        return 0;
    }
    std::string third;
    try {
        third = dwg2007Repack(reinterpret_cast<const uint8_t*>(again.data()), again.size());
    } catch (const OdError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        engine_dwg2007_fuzz_check(false, "what the kit writes, it reads");
    }
    engine_dwg2007_fuzz_check(third == again, "writing again changes nothing");
    return 0;
}
