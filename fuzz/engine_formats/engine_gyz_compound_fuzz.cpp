// A Gyz file comes from outside: a compound file (its stream "Contents" in
// any case) or a flat file, then the archive and the embedded-object list.
// The bytes are written to a scratch file and opened as a Gyz drawing; a
// refusal leaves the document's records as they were.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "engine/document/record_dump.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/archive/gyz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static std::string path;
    if (path.empty()) {
        char name[] = "/tmp/gyz_compound_fuzz_XXXXXX";
        const int fd = mkstemp(name);
        if (fd < 0) return 0;
        close(fd);
        path = name;
        std::atexit([] { std::remove(path.c_str()); });
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return 0;
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);

    auto doc = CTovwinDoc::CreateObject();
    if (!doc || !doc->ResetDocument(100)) return 0;
    doc->AddLine(0, 0, 10, 10, 0, 0);
    const std::string before = record_dump(*doc);
    if (!OpenGyzFile(*doc, path.c_str())) {
        if (record_dump(*doc) != before) __builtin_trap();
        if (doc->m_nLastError == 0) __builtin_trap();
    }
    return 0;
}
