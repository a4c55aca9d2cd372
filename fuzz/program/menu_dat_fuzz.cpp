// MENU-DAT.DAT comment files lie in drawing folders that other people and
// programs fill: parsing any bytes and applying the pairs to a list must
// never crash, and the text written back must parse to named pairs.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "main/fileops/browser/drawing_list_model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 18)) return 0;
    static DrawingList list = [] {
        DrawingList l;
        l.extension = ".GYP";
        for (int i = 0; i < 8; ++i) l.entries[i].name = "d" + std::to_string(i) + ".GYP";
        return l;
    }();
    const auto pairs = menu_dat_parse(std::string(reinterpret_cast<const char*>(data), size));
    for (const auto& [name, comment] : pairs) FUZZ_CHECK(!name.empty() && name.find(' ') == std::string::npos);
    DrawingList copy = list;
    menu_dat_apply(copy, pairs);
    menu_dat_parse(menu_dat_text(copy));
    return 0;
}
