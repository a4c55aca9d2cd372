// Labels of the triangles of an area table: numbers, Latin letters in half
// or full width, or kana in the gojuon or iroha order, as Shift-JIS bytes.
#pragma once

#include <string>

// The label of number n in sequence kind (1 full-width decimal, 2 and 3
// upper-case letters half and full width, 4 and 5 lower-case letters, 6 and
// 7 hiragana and katakana in gojuon order, 8 and 9 the same in iroha order,
// any other kind plain decimal).  The cyclic kinds wrap both ways: n = 1 is
// the first entry, n = 0 the last.
std::string MakeSansyaLabel(int kind, int n);
