// Gyw work files reach the converter library from the program, but a Gyw
// file may come from anywhere: what the drawing files' reader takes becomes
// a jwc drawing that the jwc reader takes back.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "jwbridge/convert/gyw_to_jwc.h"
#include "main/files/format/codec/drawing_image.h"
#include "main/files/format/codec/jwc_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    GywImage gyw;
    if (!read_gyw_image(data, size, gyw)) return 0;
    JwcImage jwc;
    if (!gyw_to_jwc(gyw, GywToJwcOptions(), jwc)) return 0;  // more characters than the string area holds
    const std::string bytes = jwc_image_bytes(jwc);
    JwcImage back;
    FUZZ_CHECK(static_cast<bool>(read_jwc_image(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), back)));
    FUZZ_CHECK(back.texts.size() == jwc.texts.size());
    return 0;
}
