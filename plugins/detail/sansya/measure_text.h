// Lengths and areas as texts, the way both SANSYA commands write them: the
// drawing library's number formatter (xtov_new_marume), so the triangle
// texts and the host's dimension texts round alike.
#pragma once

#include "main/host/table/text_param_set.h"

namespace sansya {

// The text of a value in millimetres (square millimetres when `area` is
// 1) as a host string, replacing `old` when one is given; the caller frees
// it with free_text.  `format` is maru_type x 2 + marume; `unit` 0..3 is
// millimetres, centimetres, metres, kilometres.
char* format_measure_text(char* old, double value, int format, int decimals, int unit, int commas, int area,
                          int keep_short);
// The same with the number format of a text parameter set, in `unit`.
char* format_with_set(char* old, double value, const TextParamSet& set, int unit, int area);
// host_string_free.
void free_text(char* text);

}  // namespace sansya
