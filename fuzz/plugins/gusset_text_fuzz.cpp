// GUSSET reads parameter texts from any drawing: a text of up to 1024
// bytes must either be refused or give finite numbers, a bolt count within
// 0..1000 and a side of -1, 0 or 1; a text built again from them must read
// back as the same values (to the host formatter's 15 significant digits;
// it writes magnitudes of at most 1e-100 as "0.000000", which read back as
// 0), and from there on build and read give the same text.
#include <cmath>
#include <cstdint>
#include <string>

#include "main/host/services/host_services.h"
#include "plugins/detail/gusset/gusset_text.h"

namespace {

bool GussetFuzzSameValue(double written, double read)
{
    if (written == read) return true;
    if (std::fabs(written) <= 1e-100) return read == 0;
    return std::fabs(written - read) <= 1e-14 * std::fmax(std::fabs(written), std::fabs(read));
}

}  // namespace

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
    const double written[] = {p.width, p.thickness, p.hashi_aki, p.pitch, p.bolt_kei1, p.bolt_kei2, p.setback};
    const double read[] = {back.width, back.thickness, back.hashi_aki, back.pitch, back.bolt_kei1, back.bolt_kei2,
                           back.setback};
    for (int k = 0; k < 7; ++k)
        if (!GussetFuzzSameValue(written[k], read[k])) __builtin_trap();
    if (back.honsuu != p.honsuu || back.side != p.side) __builtin_trap();
    const std::string again = gusset::build_param_text(back, host_format_number);
    gusset::GussetParams third;
    if (!gusset::parse_param_text(again, third) || gusset::build_param_text(third, host_format_number) != again)
        __builtin_trap();
    return 0;
}
