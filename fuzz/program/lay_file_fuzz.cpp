// ".LAY" files come back from the conversion engine and lie beside drawings
// on disk: reading any bytes must never crash, and every layer name read is
// one line of text within the file's bounds.
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "main/files/exchange/layer_name_file.h"
#include "platform/files/win_paths.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 18)) return 0;
    static fuzz::ReusedDrawing drawing;
    static const std::string folder = platform::to_stored_path(platform::private_temp_folder());
    fuzz::scratch_file("LAYERS.LAY", data, size);
    ZumenRecord* z = drawing.fresh();
    const int clear = size > 0 ? data[0] & 1 : 0;
    FUZZ_CHECK(layer_names_read_lay(z, "", folder.c_str(), "LAYERS", clear) == 1);
    for (int l = 0; l < ZUMEN_LAYERS; ++l) {
        const char* name = z->layer_name[l];
        FUZZ_CHECK(name != nullptr);
        const size_t n = std::strlen(name);
        FUZZ_CHECK(n <= size && std::strchr(name, '\n') == nullptr);
    }
    return 0;
}
