/*
 * Turns an origin code into the mean of one, two or four box corners and writes it to the text's
 * slots with the new code.
 */
#include "plugins/common/text_origin.h"

#include <initializer_list>

#include "plugins/common/state_fields.h"
#include "plugins/common/text_slots.h"

namespace plugkit {

bool origin_of_code(const BoxCorners& b, int code, double* x, double* y)
{
    auto mean = [&](std::initializer_list<int> corners) {
        double sx = 0, sy = 0;
        for (int c : corners) sx += b.x[c], sy += b.y[c];
        *x = sx / static_cast<double>(corners.size());
        *y = sy / static_cast<double>(corners.size());
    };
    switch (code) {
    case 0: mean({0}); return true;
    case 1: mean({0, 3}); return true;
    case 2: mean({3}); return true;
    case 4: mean({0, 1}); return true;
    case 5: mean({0, 1, 2, 3}); return true;
    case 6: mean({2, 3}); return true;
    case 8: mean({1}); return true;
    case 9: mean({1, 2}); return true;
    case 10: mean({2}); return true;
    default: return false;
    }
}

void change_origin_keeping_place(int index, int code)
{
    ZumenRecord* z = drawing();
    if (!is_text(z, index) || text_origin_code(z, index) == code) return;
    const int32_t slant = text_slant(z, index);
    // The host reads the slant from the record itself, so it is zeroed for the call and put back
    // before anything can return.
    text_slant(z, index) = 0;
    BoxCorners b{};
    host<&Xproc::xtov_get_text_4point>(z, index, &b.x[0], &b.y[0], &b.x[1], &b.y[1], &b.x[2], &b.y[2], &b.x[3],
                                        &b.y[3]);
    text_slant(z, index) = slant;
    double x = 0, y = 0;
    // The bounds lie one outside the int32_t range because the cast truncates: 2147483647.9 still
    // fits as 2147483647. NaN fails the comparisons too, leaving the origin as it was.
    if (origin_of_code(b, code, &x, &y) && x > -2147483649.0 && x < 2147483648.0 && y > -2147483649.0 &&
        y < 2147483648.0) {
        text_x(z, index) = static_cast<int32_t>(x);
        text_y(z, index) = static_cast<int32_t>(y);
    }
    set_text_origin_code(z, index, code);
}

}  // namespace plugkit
