// Text lengths as JW-CAD lays texts out: a double-byte (full-width)
// character takes a whole cell, a single-byte one half a cell.  The jwc
// driver and the jww conversion both measure with these.
#pragma once

// The length of the text with the character width and spacing: each
// double-byte character advances width + spacing, each single-byte one half
// of that, less the last character's share of spacing (unless that share is
// not smaller than the length).  The counts (characters, double-byte,
// single-byte) are set first to 0.  A lead byte as the last byte counts as
// a double-byte character.
double MeasureTextAdvance(const char* text, double width, double spacing, int* count, int* doubleBytes,
                          int* singleBytes);

// The five corners of a text's box: (0, 0), (0, h), (L, h), (L, 0), (0, 0),
// shifted by the alignment code (code mod 4: 0 left, 1 centre, 2 right, 3
// left; code div 4: 0 bottom, 1 middle, 2 top, others bottom), turned by the
// angle (degrees) and moved to (x, y).
void MakeJwcTextBox(double x, double y, double height, double length, double angle, int code, double xs[5],
                    double ys[5]);

// The box of a text measured with the width and spacing.
void MakeTextBoxFromString(const char* text, double x, double y, double height, double width, double spacing,
                           double angle, int code, double xs[5], double ys[5]);
