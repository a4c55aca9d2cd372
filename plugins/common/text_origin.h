// Moving a text's origin point to another point of its box without moving
// the text: the box corners come from the drawing library
// (xtov_get_text_4point) with the slant set to 0 for the call; the new
// origin is P1 (code 0), (P1 + P4) / 2 (1), P4 (2), (P1 + P2) / 2 (4), the
// centre (5), (P3 + P4) / 2 (6), P2 (8), (P2 + P3) / 2 (9), P3 (10), each
// coordinate truncated toward zero; codes 3 and 7 keep the point.  The code
// is stored in every case.
#pragma once

namespace plugkit {

struct BoxCorners {
    double x[4];
    double y[4];
};

// The origin point the code names in a box, before truncation; false for a
// code that names none (the point stays).
bool origin_of_code(const BoxCorners& box, int code, double* x, double* y);

// The text at the index takes the code, its origin moved so that the text
// stays where it is; nothing when it already has the code.
void change_origin_keeping_place(int index, int code);

}  // namespace plugkit
