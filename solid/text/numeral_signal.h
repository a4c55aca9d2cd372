// Numeral marks: a number embedded in a text as ":[" number "]:", for
// example a room number after its key in "Room:[12]:".
#pragma once

#include "solid/base/solid_export.h"
#include "solid/base/solid_string.h"

// ":[" + t + "]:"
SOLIDCORE_API CString SetNumeralSignal(const CString& t);
// ":[" + the decimal digits of v + "]:"
SOLIDCORE_API CString SetNumeralSignal(int v);
// The mark in text: with a key, the mark that follows the key at once;
// without one, the text from the first ":[" to the first "]:".  whole = 1
// gives the mark with its brackets, other values the text between them.
// Empty when there is no such mark.
SOLIDCORE_API CString GetNumeralText(const CString& text, int whole, const CString& key);
