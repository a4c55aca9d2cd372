// The files a drawing names are the user's or anyone's: the checks that tell
// whether their bytes are the picture, drawing or companion a record names
// read only inside the bytes, whatever they are, and never take a file
// that does not start as its kind says.
//
// Input: one byte choosing the name's extension, then the file's bytes.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/formats/archive/embedded_file_kinds.h"

namespace {

void engine_embedded_kinds_check(bool ok, const char* what)
{
    if (ok) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    __builtin_trap();
}

constexpr const char* kEmbeddedKindsNames[] = {"a.bmp", "a.png", "a.tga", "a.wmf", "a.gyw", "a.gyp", "a.dxf",
                                               "a.dwg", "a.jww", "a.jwc", "a.sfc", "a.gyz", "a.mml", "a.LAY",
                                               "a.DIM", "a.doc"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const std::string name = kEmbeddedKindsNames[data[0] % (sizeof kEmbeddedKindsNames / sizeof *kEmbeddedKindsNames)];
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    // No compound file is opened here: the path names no file.
    const bool compound = bytes.size() >= 8 && std::memcmp(bytes.data(), "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) == 0;
    const bool picture = EmbeddedPictureBytes(bytes, name);
    const bool drawing = compound ? false : EmbeddedDrawingBytes(bytes, name, "/nonexistent/embedded-kinds");
    const bool companion = EmbeddedCompanionBytes(bytes, name);
    engine_embedded_kinds_check(!(drawing && name == "a.doc"), "a document is no drawing");
    engine_embedded_kinds_check(!picture || bytes.size() >= 13, "a picture holds its header");
    (void)companion;
    return 0;
}
