// The memory loaders of the batch change (LAY2COL of laytools) on strings
// of a hand-edited settings file: never a crash, never a check mark other
// than 0 and 1, a colour outside 1..15 or a layer outside 1..200, and what
// is stored again reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "plugins/utility/laytools/batch/batch_memories.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string all(reinterpret_cast<const char*>(data), size);
    const size_t cut = all.find('\n');
    const std::string first = all.substr(0, cut), second = cut == std::string::npos ? "" : all.substr(cut + 1);
    laytools::BatchTable layers;
    laytools::load_layer_memory(layers, first, second);
    for (int i = 0; i < 256; ++i)
        if (layers.mark(i) < 0 || layers.mark(i) > 1 || layers.value(i) < 1 || layers.value(i) > 15) std::abort();
    laytools::BatchTable colours;
    laytools::load_colour_memory(colours, first, second);
    for (int i = 0; i < 16; ++i)
        if (colours.mark(i) < 0 || colours.mark(i) > 1 || colours.value(i) < 1 || colours.value(i) > 200) std::abort();
    std::string m, v;
    laytools::store_layer_memory(layers, m, v);
    laytools::BatchTable again;
    laytools::load_layer_memory(again, m, v);
    for (int i = 0; i < 512; ++i)
        if (again.v[i] != layers.v[i]) std::abort();
    laytools::store_colour_memory(colours, m, v);
    laytools::BatchTable back;
    laytools::load_colour_memory(back, m, v);
    for (int i = 0; i < 16; ++i)
        if (back.mark(i) != colours.mark(i) || back.value(i) != colours.value(i)) std::abort();
    return 0;
}
