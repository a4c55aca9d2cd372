// jwc drawings come from other programs: the converter library refuses any
// bytes or turns them into a Gyw work file that the drawing files' reader
// takes.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "jwbridge/convert/jwc_to_gyw.h"
#include "main/files/format/codec/jwc_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    JwcImage jwc;
    if (!read_jwc_image(data, size, jwc)) return 0;
    GywImage gyw;
    if (!jwc_to_gyw(jwc, JwcToGywOptions(), gyw)) return 0;  // coordinates beyond the words
    const std::string bytes = gyw_image_bytes(gyw);
    GywImage back;
    const ImageCheck check = read_gyw_image(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), back);
    if (!check) std::fprintf(stderr, "refused: %s\n", image_error_text(check).c_str());
    FUZZ_CHECK(static_cast<bool>(check));
    return 0;
}
