// GUSSET reads parameter texts from any drawing: a text of up to 1024
// bytes must either be refused or give finite numbers, a bolt count within
// 0..1000 and a side of -1, 0 or 1, and a text built again from them must
// read back as the same text.
#include <cmath>
#include <cstdint>
#include <string>

#include "main/host/services/host_services.h"
#include "plugins/detail/gusset/gusset_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size < 1024 ? size : 1024);
    gusset::GussetParams p;
    if (!gusset::parse_param_text(text, p)) return 0;
    for (double v : {p.width, p.thickness, p.hashi_aki, p.pitch, p.bolt_kei1, p.bolt_kei2, p.setback})
        if (!std::isfinite(v)) __builtin_trap();
    if (p.honsuu < 0 || p.honsuu > gusset::kGussetMostBolts || p.side < -1 || p.side > 1) __builtin_trap();
    const std::string built = gusset::build_param_text(p, host_format_number);
    gusset::GussetParams back;
    if (!gusset::parse_param_text(built, back)) __builtin_trap();
    if (gusset::build_param_text(back, host_format_number) != built) __builtin_trap();
    return 0;
}
