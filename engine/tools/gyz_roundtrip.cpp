// gyz_roundtrip: a developer's tool for the engine's Gyw and Gyp
// conversions.  Reads a Gyw or Gyp drawing (by its extension) into an
// engine document, prints the record dump, and writes the records back as
// Gyw or Gyp when an output file is named.
//
//   gyz_roundtrip IN.gyw|IN.gyp [OUT.gyw|OUT.gyp]
#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>

#include "engine/document/record_dump.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/drawings/drawing_conversion.h"

namespace {

bool HasExtension(const std::string& path, const char* ext)
{
    const std::size_t n = std::strlen(ext);
    return path.size() > n && strcasecmp(path.c_str() + path.size() - n, ext) == 0;
}

int Usage()
{
    std::fprintf(stderr, "usage: gyz_roundtrip IN.gyw|IN.gyp [OUT.gyw|OUT.gyp]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) return Usage();
    const std::string in = argv[1];
    auto doc = CTovwinDoc::CreateObject();
    if (!doc || !doc->ResetDocument(3000)) {
        std::fprintf(stderr, "gyz_roundtrip: out of memory\n");
        return 1;
    }
    if (HasExtension(in, ".gyw")) {
        CGywDoc gyw;
        if (!gyw.ReadFile(in)) {
            std::fprintf(stderr, "gyz_roundtrip: %s: %s\n", in.c_str(), gyw.lastError.c_str());
            return 1;
        }
        GywToRecords(*doc, gyw, DefaultGywReadSettings());
    } else if (HasExtension(in, ".gyp")) {
        CGypDoc gyp;
        if (!gyp.ReadFile(in)) {
            std::fprintf(stderr, "gyz_roundtrip: %s: %s\n", in.c_str(), gyp.lastError.c_str());
            return 1;
        }
        GypToRecords(*doc, gyp, DefaultGypReadSettings());
    } else {
        return Usage();
    }
    std::fputs(record_dump(*doc).c_str(), stdout);
    if (argc < 3) return 0;
    const std::string out = argv[2];
    int ok = 0;
    if (HasExtension(out, ".gyw")) {
        CGywDoc gyw;
        ok = RecordsToGyw(*doc, gyw, 0, 0, DefaultGywWriteSettings()) && gyw.WriteFile(out);
    } else if (HasExtension(out, ".gyp")) {
        CGypDoc gyp;
        ok = RecordsToGyp(*doc, gyp, 0, 0, 0.0, DefaultGypWriteSettings()) && gyp.WriteFile(out);
    } else {
        return Usage();
    }
    if (!ok) {
        std::fprintf(stderr, "gyz_roundtrip: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
