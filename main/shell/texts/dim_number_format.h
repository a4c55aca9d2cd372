// A length or an area in millimetres as the text of a dimension: unit,
// rounding at a number of decimals, zero fill and thousands commas.  The
// rules are the drawing library's (dim_number_text); numbers are written
// in the C locale whatever the program's locale.
#pragma once

// Returns a new host string with the text; `previous` (a host string or
// null) is freed.  Rounding code = kind x 2 + on (kinds: 0 half up, 1 down,
// 2 up, 3 last digit 0 or 5); decimals below 0 round to tens, hundreds...;
// unit 0 mm, 1 cm, 2 m, 3 km; area 1 applies the unit twice.
char* dim_format_number(char* previous, double value, int rounding_code, int decimals, int unit,
                        int comma, int area, int no_zero_fill);
