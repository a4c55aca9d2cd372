/*
 * Hands lengths and areas to the host's own number formatter and returns host-owned strings, which
 * go back to the host through free_text.
 */
#include "plugins/detail/sansya/measure_text.h"

#include "plugins/common/plugin_core.h"

namespace sansya {

char* format_measure_text(char* old, double value, int format, int decimals, int unit, int commas, int area,
                          int keep_short)
{
    return plugkit::host<&Xproc::xtov_new_marume>(old, value, format, decimals, unit, commas, area, keep_short);
}

char* format_with_set(char* old, double value, const TextParamSet& set, int unit, int area)
{
    // Kind and rounding switch travel as one number: maru_type 3 with marume 1 gives 7.
    return format_measure_text(old, value, set.maru_type * 2 + set.marume, set.keta, unit, set.kanma, area,
                               set.toru);
}

void free_text(char* text)
{
    if (text != nullptr) plugkit::host<&Xproc::host_string_free>(static_cast<void*>(text));
}

}  // namespace sansya
