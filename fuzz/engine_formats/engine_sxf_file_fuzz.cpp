// SXF files come from other programs: any bytes are opened in both forms,
// and when the open succeeds every table, assembly and feature is read and
// released; refused files and bad features only queue messages.  A record
// read back never holds a count that disagrees with its lists.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/formats/sxf_file/sxf_file.h"

namespace {

void engine_sxf_file_fuzz_check(bool ok, const char* what)
{
    if (ok) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    __builtin_trap();
}

void engine_sxf_file_fuzz_read(const std::string& bytes, int mode)
{
    SxfFile file;
    if (file.OpenReadMemory(bytes, mode, 1e-5, 1e-11, 2) < 0) {
        engine_sxf_file_fuzz_check(!file.IsOpen(), "a refused file stays closed");
        return;
    }
    for (int type = 1; type <= 7; ++type) {
        for (int guard = 0; guard < 1 << 20; ++guard) {
            SxfTableEntry e;
            int end = 1;
            file.ReadTable(type, e, end);
            if (end) break;
        }
    }
    for (int type : {3, 2, 1}) {
        for (int a = 0; a < 1 << 20; ++a) {
            std::unique_ptr<SxfAssembly> assembly;
            int end = 1;
            if (file.ReadAssemblyName(type, assembly, end) > 0) {
                for (int f = 0; f < 1 << 22; ++f) {
                    std::string kind;
                    std::unique_ptr<SxfFeature> feature;
                    int fend = 1;
                    if (file.ReadNextFeature(kind, feature, fend) > 0) {
                        engine_sxf_file_fuzz_check(feature != nullptr, "a feature read has a record");
                        if (auto* p = dynamic_cast<SxfPolyline*>(feature.get()))
                            engine_sxf_file_fuzz_check(p->number == static_cast<int>(p->x.size()) && p->x.size() == p->y.size(),
                                                       "polyline count and lists agree");
                    }
                    feature.reset();
                    if (fend) break;
                }
            }
            assembly.reset();
            if (end) break;
        }
    }
    std::string feature, text;
    int number = 0;
    while (file.PopMessage(feature, number, text) != 1) {
    }
    file.Close();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    engine_sxf_file_fuzz_read(bytes, kSxfFeatureMode);
    engine_sxf_file_fuzz_read(bytes, kSxfAp202Mode);
    return 0;
}
