// SANKYUU reads the value texts and region numbers of any drawing: the
// number reader must take any bytes and give a finite number (0 for none),
// and the rows must sort into an order where no number compares above the
// one after it.
#include <cmath>
#include <cstdint>
#include <string>

#include "plugins/detail/sansya/area_rows.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!std::isfinite(sansya::parse_number_text(text))) __builtin_trap();
    // The bytes cut at every zero into number texts of rows.
    sansya::AreaRows rows;
    size_t start = 0;
    int key = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\0') continue;
        rows.row_for(key++ % 64, text.substr(start, i - start)).base = text.substr(start, i - start);
        start = i + 1;
    }
    rows.sort_by_number();
    const auto& r = rows.rows();
    for (size_t i = 1; i < r.size(); ++i)
        if (sansya::compare_without_case(r[i - 1].number, r[i].number) > 0) __builtin_trap();
    return 0;
}
