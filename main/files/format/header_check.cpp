/*
 * Guards the numbers that scale and place a drawing, on the way in from a header block and on the
 * way out from the live settings. Both checks stop at a bad value and hand it to one helper, which
 * words the message for the direction concerned.
 */
#include "main/files/format/header_check.h"

#include <cmath>
#include <cstdio>

#include "main/files/format/file_errors.h"
#include "main/files/format/header_conversion.h"

namespace {

// "The <field> value (<value>) is out of range" for a file being read or
// for the drawing being written.
bool refuse_value(std::string* error, const char* field_utf8, double value, bool reading = true)
{
    // The message is optional; the refusal is not.
    if (!error) return false;
    char number[64];
    // Plain ASCII, so it can join the converted parts as it is; 1e308 shows as 1e+308.
    std::snprintf(number, sizeof number, "%g", value);
    *error = file_message(reading ? "図面ファイルの" : "図面の") + file_message(field_utf8) +
             file_message("の値（") + number +
             file_message(reading ? "）が使える範囲にありません。ファイルが壊れているおそれがあります。"
                                  : "）が使える範囲にないため、書き出せません。");
    return false;
}

}  // namespace

bool drawing_header_check(const double header[ZUMEN_HEADER_DOUBLES], std::string* error)
{
    const HeaderRangeProblem problem = check_header_ranges(header);
    if (problem) return refuse_value(error, problem.field, problem.value);
    return true;
}

bool drawing_unit_and_origin_check(const ZumenRecord* z, std::string* error)
{
    if (!header_unit_in_range(z->plot_scale))
        return refuse_value(error, "単位", z->plot_scale, false);
    // Both origins share one name in the message, so only the value tells them apart.
    if (!header_coordinate_in_range(z->gentenx))
        return refuse_value(error, "原点", z->gentenx, false);
    if (!header_coordinate_in_range(z->genteny))
        return refuse_value(error, "原点", z->genteny, false);
    return true;
}
