/*
 * Measures a text in full and half cells and turns the result into a closed, rotated five-point
 * outline. MakeTextBoxFromString chains the two steps: the measured advance becomes the box
 * length, and the counts are dropped.
 */
#include "engine/formats/jwc/jwc_text_measure.h"

#include <cstring>

#include "engine/geometry/plane/angles.h"
#include "platform/text/sjis_chars.h"

double MeasureTextAdvance(const char* text, double width, double spacing, int* count, int* doubleBytes,
                          int* singleBytes)
{
    int n = 0, nd = 0, ns = 0;
    double length = 0.0;
    double last = 0.0;
    const std::size_t bytes = text ? std::strlen(text) : 0;
    const double step = width + spacing;
    for (std::size_t i = 0; i < bytes;) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (platform::sjis_byte_class(c) == platform::SJIS_BYTE_LEAD) {
            length += step;
            // Holds the spacing share of the newest character, since the loop cannot tell which
            // one is last. Width 10 and spacing 2 with one double-byte and then one single-byte
            // character give 12 + 6 = 18, less 1, so 17.
            last = spacing;
            ++nd;
            i += 2;
        } else {
            length += step / 2;
            last = spacing / 2;
            ++ns;
            i += 1;
        }
        ++n;
    }
    if (count) *count = n;
    if (doubleBytes) *doubleBytes = nd;
    if (singleBytes) *singleBytes = ns;
    if (n == 0) return 0.0;
    return last < length ? length - last : length;
}

void MakeJwcTextBox(double x, double y, double height, double length, double angle, int code, double xs[5],
                    double ys[5])
{
    // Code 6 splits into 2 and 1: the box shifts left by its whole length and down by half its
    // height.
    const int horizontal = code % 4;
    const int vertical = code / 4;
    const double fh = horizontal == 1 ? 0.5 : horizontal == 2 ? 1.0 : 0.0;
    const double fv = vertical == 1 ? 0.5 : vertical == 2 ? 1.0 : 0.0;
    const double px[5] = {0, 0, length, length, 0};
    const double py[5] = {0, height, height, 0, 0};
    for (int k = 0; k < 5; ++k) {
        // The shift comes before the turn, so the box turns about its alignment point; only then
        // is it moved to (x, y).
        double cx = px[k] - length * fh;
        double cy = py[k] - height * fv;
        RotatePoint2D(&cx, &cy, 0.0, 0.0, angle);
        xs[k] = cx + x;
        ys[k] = cy + y;
    }
}

void MakeTextBoxFromString(const char* text, double x, double y, double height, double width, double spacing,
                           double angle, int code, double xs[5], double ys[5])
{
    int n = 0, nd = 0, ns = 0;
    const double length = MeasureTextAdvance(text, width, spacing, &n, &nd, &ns);
    MakeJwcTextBox(x, y, height, length, angle, code, xs, ys);
}
