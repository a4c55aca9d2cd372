// A Gys file comes from outside: the compound file, its secure header, the
// chunk sizes, the deciphering with a fixed or no password, the capped
// inflate and the archive inside.  The bytes are written to a scratch file
// and opened twice (no password, then a fixed pair); a refusal leaves the
// document's records as they were and names its reason.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "engine/api/app/engine_app.h"
#include "engine/document/record_dump.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/protection/gys_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static std::string path;
    if (path.empty()) {
        char name[] = "/tmp/gys_fuzz_XXXXXX";
        const int fd = mkstemp(name);
        if (fd < 0) return 0;
        close(fd);
        path = name;
        std::atexit([] { std::remove(path.c_str()); });
        static const uint8_t kKey[32] = {0x5A, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA,
                                         0xBB, 0xCC, 0xDD, 0xEE, 0xF0, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06,
                                         0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10};
        engineSettings.SetFileKeyWrappingKey(kKey, 32);
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return 0;
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);

    for (int attempt = 0; attempt < 2; ++attempt) {
        auto doc = CTovwinDoc::CreateObject();
        if (!doc || !doc->ResetDocument(100)) return 0;
        doc->AddLine(0, 0, 10, 10, 0, 0);
        const std::string before = record_dump(*doc);
        if (attempt == 1) doc->SetSuppliedPasswords("fuzz-open", "fuzz-edit");
        if (!OpenGysFile(*doc, path.c_str())) {
            if (record_dump(*doc) != before) __builtin_trap();
            if (doc->m_nLastError == 0) __builtin_trap();
            if (doc->m_Secure.openPassword || doc->m_Secure.editPassword) __builtin_trap();  // settings reset
        }
    }
    return 0;
}
