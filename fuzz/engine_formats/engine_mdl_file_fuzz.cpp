// MDL libraries come from anywhere: any bytes as an MDL file beside two SYM
// files read without reading past the file or trusting its counts, and
// what was read becomes records.
//
// Input: the MDL file's bytes.  Its folder holds "A.SYM" and "B.SYM" (a
// triangle and a header claiming far more entries than it holds).
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/records/record_cell.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/drawings/mdl_library.h"
#include "platform/files/file_system.h"

namespace {

void mdlfuzz_write(const std::string& path, const std::vector<uint8_t>& bytes)
{
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

const std::string& mdlfuzz_folder()
{
    static const std::string folder = [] {
        const std::string dir = platform::private_temp_folder();
        std::vector<uint8_t> a(256 + 4 * 16, 0);
        StoreI32LE(a.data() + 4, 4);
        a[256] = 1;
        StoreU16LE(a.data() + 258, 3);
        for (int k = 1; k <= 3; ++k) {
            a[256 + 16 * static_cast<size_t>(k)] = 65;
            StoreF32LE(a.data() + 256 + 16 * k + 4, static_cast<float>(k));
        }
        mdlfuzz_write(dir + "A.SYM", a);
        std::vector<uint8_t> b(256 + 16, 0);
        StoreI32LE(b.data() + 4, 0x7FFFFFFF);
        b[256] = 2;
        StoreU16LE(b.data() + 258, 0xFFFF);
        mdlfuzz_write(dir + "B.SYM", b);
        return dir;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = mdlfuzz_folder() + "input.mdl";
    mdlfuzz_write(path, std::vector<uint8_t>(data, data + size));
    CMdlDoc mdl;
    if (mdl.ReadMdl(path.c_str()) != 0) return 0;
    if (mdl.firstViews.size() > kMdlViewsPerList || mdl.secondViews.size() > kMdlViewsPerList) __builtin_trap();
    if (mdl.elements.size() * 16 > size) __builtin_trap();
    auto doc = CTovwinDoc::CreateObject();
    if (!doc || !doc->ResetDocument(3000)) return 0;
    int missing = 0;
    MdlToRecords(*doc, mdl, &missing);
    return 0;
}
