/*
 * Formats through the library's dim_number_text, then frees the caller's previous string and
 * returns a new one that the caller must free.
 */
#include "main/shell/texts/dim_number_format.h"

#include <string>

#include "main/base/host_strings.h"
#include "main/drawlib/primitives/linked_texts.h"

char* dim_format_number(char* previous, double value, int rounding_code, int decimals, int unit,
                        int comma, int area, int no_zero_fill)
{
    const std::string text = dim_number_text(value, rounding_code, decimals, unit, comma, area, no_zero_fill);
    host_string_free(previous);
    return host_string_assign(nullptr, text.c_str(), nullptr, 0);
}
