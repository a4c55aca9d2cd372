// The parameter block of the triangle-method area table, as callers of the
// engine's C API lay it out (472 bytes, 32-bit ints, doubles on 8 bytes,
// three 128-byte text styles), and the two rules by which every number of
// the table is written: the number picture and the length unit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/records/style_tables.h"

struct SANSYA_PARAM {
    int32_t spare;
    int32_t start_number;       // number of the first triangle's label
    int32_t label_kind;         // label sequence 0..9
    int32_t side_rounding;      // 1 up, 2 down, else nearest
    int32_t formula_rounding;
    int32_t area_rounding;
    int32_t total_rounding;
    int32_t side_decimals;
    int32_t formula_decimals;
    int32_t area_decimals;
    int32_t total_decimals;
    int32_t unit;               // 0 mm, 1 cm, 2 m, 3 km
    int32_t show_m2;
    int32_t show_tsubo;
    int32_t show_jo;
    int32_t thousands;
    int32_t fill_label_circle;
    double m2_per_tsubo;
    double m2_per_jo;
    TEXT_STYLE side_style;      // length texts at sides and heights
    TEXT_STYLE label_style;     // labels; its height sizes the label circle
    TEXT_STYLE table_style;     // texts of the table
};
static_assert(sizeof(SANSYA_PARAM) == 472);
static_assert(offsetof(SANSYA_PARAM, fill_label_circle) == 64);
static_assert(offsetof(SANSYA_PARAM, m2_per_tsubo) == 72);
static_assert(offsetof(SANSYA_PARAM, m2_per_jo) == 80);
static_assert(offsetof(SANSYA_PARAM, side_style) == 88);
static_assert(offsetof(SANSYA_PARAM, label_style) == 216);
static_assert(offsetof(SANSYA_PARAM, table_style) == 344);

// "###" or "###,###", then "." and one "0" per decimal with U (rounding 1)
// or D (rounding 2); no decimals means rounding to the nearest whole number.
std::string SansyaPicture(int decimals, int rounding, int thousands);
// The value written by SansyaPicture.
std::string SansyaFormat(double value, int decimals, int rounding, int thousands);
// A number text read back with its thousands separators removed.
double SansyaReadBack(const std::string& text);
// Millimetres per unit of the table: 10 for cm, 1000 for m, 1000000 for
// km, 1 for mm and unknown codes.
double SansyaUnitDivisor(int unit);
