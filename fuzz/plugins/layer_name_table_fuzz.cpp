// A layer-name file may be anything the user picks: the reader must take
// any bytes, keep every value it takes within its field, and what it read
// must be written and read back the same.  The same bytes as the lines of
// a layer-set table (".LAT"): only colours 1..15 and styles 1..8 are taken.
#include <cstdint>
#include <string>
#include <vector>

#include "plugins/aids/tierbook/layer_name_file.h"
#include "plugins/aids/tierbook/layer_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const tierbook::LayerNameTable t = tierbook::read_layer_name_file(bytes);
    for (const tierbook::LayerName& e : t.layers)
        if (e.name.size() > 1000 || e.group.size() > 1000) __builtin_trap();
    const std::string written = tierbook::layer_name_file_text(t);
    const tierbook::LayerNameTable back = tierbook::read_layer_name_file(written);
    // Names and groups holding quotes, tabs or separators may read back
    // otherwise, and so may lines longer than the reader takes (1000
    // characters); other entries read back whole.
    for (int i = 0; i < tierbook::kNamedLayers; ++i) {
        const bool plain = t.layers[i].name.find_first_of("\"\t,=\r\n ") == std::string::npos &&
                           t.layers[i].group.find_first_of("\"\t,=\r\n ") == std::string::npos;
        if (!plain || t.layers[i].name.size() + t.layers[i].group.size() > 900) continue;
        if (back.layers[i].colour != t.layers[i].colour || back.layers[i].style != t.layers[i].style) __builtin_trap();
        if (back.layers[i].name != t.layers[i].name) __builtin_trap();
    }
    std::vector<std::string> lines;
    for (size_t at = 0; at <= bytes.size() && lines.size() < 405;) {
        size_t end = bytes.find('\n', at);
        if (end == std::string::npos) end = bytes.size();
        lines.push_back(bytes.substr(at, end - at));
        at = end + 1;
    }
    const tierbook::LayerNameTable set = tierbook::read_layer_set_lines(lines);
    for (const tierbook::LayerName& e : set.layers) {
        if (e.colour != -1 && (e.colour < 1 || e.colour > 15)) __builtin_trap();
        if (e.style != -1 && (e.style < 1 || e.style > 8)) __builtin_trap();
    }
    return 0;
}
