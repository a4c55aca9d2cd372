// The ".mml" companion comes with a drawing from anywhere: any bytes load
// into the extension tables without reading past the file or overrunning a
// field; what was loaded saves and loads again to the same tables.
//
// Input: the companion file's bytes.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/records/extension_records.h"
#include "engine/formats/extension_tables/extent_serialize.h"
#include "platform/files/file_system.h"

// Loads the input over default tables, saves the result, loads that file into a second default
// set, then saves and loads once more into a third. The first round trip is compared record by
// record, since records that count as unchanged come back as defaults and path fields are left out
// for changed ones. The second round trip must reproduce the tables byte for byte. A condition
// that fails prints its text and place, then traps so that the fuzzer sees a crash.
#define MML_FUZZ_CHECK(condition)                                                            \
    do {                                                                                     \
        if (!(condition)) {                                                                  \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #condition, __FILE__,     \
                         __LINE__);                                                          \
            __builtin_trap();                                                                \
        }                                                                                    \
    } while (0)

namespace {

// Owns the four buffers that the serializer fills through bare pointers. Load and Save pass no
// sizes, so the lengths here must agree with the record constants the serializer works with.
struct MmlFuzzTables {
    std::vector<uint8_t> lights = std::vector<uint8_t>(256 * kLightDefinitionBytes);
    std::vector<uint8_t> materials = std::vector<uint8_t>(256 * kMaterialDefinitionBytes);
    std::vector<uint8_t> settings = std::vector<uint8_t>(kMmlSettingsBytes);
    std::vector<uint8_t> pathSet = std::vector<uint8_t>(kMmlPathSetBytes);

    // Starting from defaults matters: a record that a saved file leaves out is expected to still
    // hold them after Load. An instance that is never loaded serves as the reference.
    MmlFuzzTables()
    {
        CExtentSerialize s;
        s.InitTables(lights.data(), 256, materials.data(), 256);
        s.SetSettingsDefaults(settings.data());
        s.SetPathSetDefaults(pathSet.data());
    }
    int Load(const std::string& path)
    {
        return CExtentSerialize().LoadMmlFile(lights.data(), materials.data(), settings.data(), pathSet.data(),
                                              path.c_str());
    }
    int Save(const std::string& path)
    {
        return CExtentSerialize().SaveMmlFile(lights.data(), materials.data(), settings.data(), pathSet.data(),
                                              path.c_str());
    }
    bool operator==(const MmlFuzzTables& o) const
    {
        return lights == o.lights && materials == o.materials && settings == o.settings && pathSet == o.pathSet;
    }
};

// Every path field holds its zero.
void MmlFuzzCheckFields(const MmlFuzzTables& t)
{
    // The search stops at the field's width, so a zero in the next field does not count. Entry 0
    // and those above 200 are covered here, though the later comparisons skip them.
    for (int i = 0; i < 256; ++i)
        for (int offset : material_definition::kSlotPaths)
            MML_FUZZ_CHECK(std::memchr(t.materials.data() + i * kMaterialDefinitionBytes + offset, 0,
                                       material_definition::kPathBytes) != nullptr);
    for (int offset : mml_path_set::kPaths)
        MML_FUZZ_CHECK(std::memchr(t.pathSet.data() + offset, 0, mml_path_set::kPathBytes) != nullptr);
}

// The bytes of a record outside its path fields are the same in both.
bool MmlFuzzSameBesidePaths(const uint8_t* a, const uint8_t* b, int size, const int* paths, int count, int pathBytes)
{
    // Compares the gaps between path fields; the extra last pass covers the tail up to size. With
    // size 100, paths 10 and 50 and pathBytes 20 it compares 0-9, 30-49 and 70-99. The offsets
    // must ascend without overlap, or to - from turns negative and becomes a huge length.
    int from = 0;
    for (int k = 0; k <= count; ++k) {
        const int to = k < count ? paths[k] : size;
        if (std::memcmp(a + from, b + from, static_cast<std::size_t>(to - from)) != 0) return false;
        if (k < count) from = paths[k] + pathBytes;
    }
    return true;
}

void MmlFuzzWrite(const std::string& path, const uint8_t* data, size_t size)
{
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        // Empty input still creates or truncates the file, so Load meets a file of zero length.
        if (size > 0) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string folder = platform::private_temp_folder();
    const std::string input = folder + "fuzz_input.mml";
    MmlFuzzWrite(input, data, size);

    MmlFuzzTables first;
    // Load must return 1 whatever the bytes are, empty input included.
    MML_FUZZ_CHECK(first.Load(input) == 1);
    // Light 0 and the base material are kept by rules of their own; the
    // rest must come back.
    MmlFuzzCheckFields(first);

    const std::string saved = folder + "fuzz_saved.gyz";
    // Removed first so that the load below cannot pick up an older companion.
    std::remove((folder + "fuzz_saved.mml").c_str());
    MML_FUZZ_CHECK(first.Save(saved) == 1);
    MmlFuzzTables second;
    second.Load(saved);
    MmlFuzzCheckFields(second);
    // Entries that differ from their defaults keep every byte outside their
    // paths; the others come back at their defaults.
    const MmlFuzzTables defaults;
    for (int i = 1; i <= 200; ++i) {
        const uint8_t* a = first.lights.data() + i * kLightDefinitionBytes;
        const uint8_t* b = second.lights.data() + i * kLightDefinitionBytes;
        const uint8_t* d = defaults.lights.data() + i * kLightDefinitionBytes;
        // Lights have no exempt fields: a changed one must match in full, any other must equal the
        // default in full.
        MML_FUZZ_CHECK(std::memcmp(b, LightRecordDiffers(a) ? a : d, kLightDefinitionBytes) == 0);
    }
    for (int i = 1; i <= 200; ++i) {
        const uint8_t* a = first.materials.data() + i * kMaterialDefinitionBytes;
        const uint8_t* b = second.materials.data() + i * kMaterialDefinitionBytes;
        // An unchanged material is compared whole, path fields included.
        if (!MaterialRecordDiffers(a)) {
            MML_FUZZ_CHECK(std::memcmp(b, defaults.materials.data() + i * kMaterialDefinitionBytes,
                                       kMaterialDefinitionBytes) == 0);
            continue;
        }
        MML_FUZZ_CHECK(MmlFuzzSameBesidePaths(a, b, kMaterialDefinitionBytes, material_definition::kSlotPaths,
                                              material_definition::kSlotCount, material_definition::kPathBytes));
    }
    if (PathSetRecordDiffers(first.pathSet.data()))
        MML_FUZZ_CHECK(MmlFuzzSameBesidePaths(first.pathSet.data(), second.pathSet.data(), kMmlPathSetBytes,
                                              mml_path_set::kPaths, mml_path_set::kPathCount,
                                              mml_path_set::kPathBytes));
    else
        MML_FUZZ_CHECK(second.pathSet == defaults.pathSet);
    // Settings follow the same rule as one record, with no bytes exempt.
    MML_FUZZ_CHECK(SettingsRecordDiffers(first.settings.data()) ? second.settings == first.settings
                                                                : second.settings == defaults.settings);

    // Saved and loaded once more, the tables stay as they are.
    std::remove((folder + "fuzz_saved.mml").c_str());
    MML_FUZZ_CHECK(second.Save(saved) == 1);
    MmlFuzzTables third;
    third.Load(saved);
    // Here even path fields and entry 0 must match, because second already holds what a load of
    // saved tables gives.
    MML_FUZZ_CHECK(third == second);
    return 0;
}
