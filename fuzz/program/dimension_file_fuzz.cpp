// ".DIM" files come from the conversion program and from disk: parsing any
// bytes and building the dimensions they describe must never crash.
#include <cstdint>
#include <string_view>

#include "main/files/exchange/dimension_file.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 18)) return 0;
    const auto objects =
        dim_file_parse(std::string_view(reinterpret_cast<const char*>(data), size));
    static fuzz::ReusedDrawing drawing;
    ZumenRecord* z = drawing.fresh();
    z->plot_scale = size > 0 && data[0] == 'Z' ? 0.0 : 1.0;  // a scale of 0 too
    dim_objects_build(z, objects, 0);
    return 0;
}
