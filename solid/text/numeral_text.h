// Texts of numbers in fixed-width fields, filler texts and pattern counts:
// the text work of the list-box lines, exported for other callers too.
// Texts are Shift-JIS bytes; widths count bytes.
#pragma once

#include "solid/base/solid_export.h"
#include "solid/base/solid_string.h"

// The decimal digits of value ("-" before a negative one).  With width > 0
// the text is right-aligned with spaces to width, or width times "*" when
// it does not fit.
SOLIDCORE_API CString MakeNumeralText(int value, int width);
// value rounded to decimals places: spaces, the sign ("-" for a negative
// value, "+" for another one when plus is 1), the integer digits, "." and
// exactly decimals digits, right-aligned so that the part before the point
// is width bytes.  When sign and digits need more than width bytes the
// text is width times "*", "." and decimals times "*".  The point is
// written also for 0 decimals.
SOLIDCORE_API CString MakeNumeralText(double value, int width, int decimals, int plus);
// n times c, ".", m times c (for m >= 1); empty for m < 1.
SOLIDCORE_API CString MakeDummyText(int n, int m, char c);
// text widened to width with fill: align -1 appends, 1 puts it in front,
// 0 splits it (the smaller half in front); other aligns and a text that is
// already as wide are returned unchanged (nothing is cut).
SOLIDCORE_API CString MakeNormalizedText(CString text, int width, const CString& fill, int align);
// Non-overlapping occurrences of pattern in text, searched from the left;
// 0 for an empty pattern.
SOLIDCORE_API int HowManyIn(CString text, CString pattern);
