// Moving, stretching, rotating and scaling the primitives from an index.
#include <algorithm>
#include <cmath>

#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/search/gather_transforms.h"
#include "main/drawlib/primitives/primitive_words.h"
#include "main/base/basic_utils.h"

namespace {

// Every live head from start to the end marker, by kind.
template <typename Change>
void each_primitive(ZumenRecord* z, int start, Change change)
{
    xtov_set_guards(z);
    for (int i = start < 0 ? 0 : start; i < z->mat; ++i) {
        const int t = zumen_type16(z, i);
        if (t == -1) break;
        if (t > 0) change(i, zumen_kind(z, i));
    }
}

// Applies f(x, y) -> (x', y') to the point in words wx, wy of slot i,
// storing with `store`.
template <typename F, typename Store>
void move_point(ZumenRecord* z, int i, int wx, int wy, F f, Store store)
{
    double x = pw::word(z, wx, i), y = pw::word(z, wy, i);
    f(&x, &y);
    z->slot_array[wx][i] = store(x);
    z->slot_array[wy][i] = store(y);
}

int32_t round_word(double v) { return host_round_nearest(v); }

template <typename F>
void move_arc_centre(ZumenRecord* z, int i, F f)
{
    double x = pw::arc_cx(z, i), y = pw::arc_cy(z, i);
    f(&x, &y);
    pw::store_arc_centre(z, 3, i, x);
    pw::store_arc_centre(z, 4, i, y);
}

void transforms_full_if_equal(double* start, double* end)
{
    if (*start == *end) {
        *start = 0.0;
        *end = 360.0;
    }
}

}  // namespace

int xtov_gdxdy(ZumenRecord* z, int start, double dx, double dy)
{
    auto shift = [dx, dy](double* x, double* y) {
        *x += dx;
        *y += dy;
    };
    each_primitive(z, start, [&](int i, int kind) {
        switch (kind) {
        case KIND_LINE:
            move_point(z, i, 3, 4, shift, round_word);
            move_point(z, i, 5, 6, shift, round_word);
            break;
        case KIND_ARC:
            move_arc_centre(z, i, shift);
            break;
        case KIND_TEXT_SB:
        case KIND_TEXT_DB:
        case KIND_MULTI:
            move_point(z, i, 3, 4, shift, round_word);
            break;
        default:
            break;
        }
    });
    return 1;
}

int xtov_gpint(ZumenRecord* z, int start, double dx, double dy, double x1, double y1, double x2,
               double y2)
{
    const double xmin = std::min(x1, x2), xmax = std::max(x1, x2);
    const double ymin = std::min(y1, y2), ymax = std::max(y1, y2);
    auto shift = [dx, dy](double* x, double* y) {
        *x += dx;
        *y += dy;
    };
    auto inside = [&](int i, int wx, int wy) {
        const double x = pw::word(z, wx, i), y = pw::word(z, wy, i);
        return xmin <= x && x <= xmax && ymin <= y && y <= ymax;
    };
    each_primitive(z, start, [&](int i, int kind) {
        switch (kind) {
        case KIND_LINE:
            if (inside(i, 3, 4)) move_point(z, i, 3, 4, shift, pw::trunc_clamped);
            if (inside(i, 5, 6)) move_point(z, i, 5, 6, shift, pw::trunc_clamped);
            break;
        case KIND_ARC:
            move_arc_centre(z, i, shift);
            break;
        case KIND_TEXT_SB:
        case KIND_TEXT_DB:
        case KIND_MULTI:
            move_point(z, i, 3, 4, shift, pw::trunc_clamped);
            break;
        default:
            break;
        }
    });
    return 1;
}

int xtov_grota(ZumenRecord* z, int start, double px, double py, double angle)
{
    const double turn = pw::angle_below_360(angle);
    if (turn == 0.0) return 1;
    const double t = angle * pw::kPi / 180.0;
    const double c = std::cos(t), s = std::sin(t);
    auto rotate = [=](double* x, double* y) {
        const double dx = *x - px, dy = *y - py;
        *x = px + c * dx + s * dy;
        *y = py - s * dx + c * dy;
    };
    each_primitive(z, start, [&](int i, int kind) {
        switch (kind) {
        case KIND_LINE:
            move_point(z, i, 3, 4, rotate, round_word);
            move_point(z, i, 5, 6, rotate, round_word);
            break;
        case KIND_ARC: {
            move_arc_centre(z, i, rotate);
            double a1 = pw::angle_below_360(pw::arc_start(z, i) + turn);
            double a2 = pw::angle_below_360(pw::arc_end(z, i) + turn);
            transforms_full_if_equal(&a1, &a2);
            z->slot_array[5][i + 1] = pw::angle_word(a1);
            z->slot_array[6][i + 1] = pw::angle_word(a2);
            break;
        }
        case KIND_TEXT_SB:
        case KIND_TEXT_DB:
            move_point(z, i, 3, 4, rotate, round_word);
            z->slot_array[4][i + 1] =
                pw::angle_word(pw::angle_below_360(pw::word(z, 4, i + 1) / 1000000.0 + turn));
            break;
        case KIND_MULTI:
            move_point(z, i, 3, 4, rotate, round_word);
            z->slot_array[3][i + 1] =
                pw::angle_word(pw::angle_below_360(pw::word(z, 3, i + 1) / 1000000.0 + turn));
            break;
        default:
            break;
        }
    });
    return 1;
}

int xtov_gbig(ZumenRecord* z, int start, double px, double py, double sx, double sy)
{
    if (sx == 1.0 && sy == 1.0) return 1;
    const double ax = std::fabs(sx), ay = std::fabs(sy), larger = std::max(ax, ay);
    auto scale = [=](double* x, double* y) {
        *x = (*x - px) * sx + px;
        *y = (*y - py) * sy + py;
    };
    auto times = [z](int w, int i, double f) {
        z->slot_array[w][i] = host_round_nearest(pw::word(z, w, i) * f);
    };
    each_primitive(z, start, [&](int i, int kind) {
        switch (kind) {
        case KIND_LINE:
            move_point(z, i, 3, 4, scale, round_word);
            move_point(z, i, 5, 6, scale, round_word);
            break;
        case KIND_ARC: {
            move_arc_centre(z, i, scale);
            z->slot_array[5][i] = pw::radius_word(pw::arc_r(z, i) * larger);
            double a1 = pw::arc_start(z, i), a2 = pw::arc_end(z, i);
            xtov_mirror_arc_angles(sx, sy, &a1, &a2, true);
            z->slot_array[5][i + 1] = pw::angle_word(a1);
            z->slot_array[6][i + 1] = pw::angle_word(a2);
            break;
        }
        case KIND_TEXT_SB:
        case KIND_TEXT_DB: {
            const int a = i + 1;
            move_point(z, i, 3, 4, scale, round_word);
            times(1, a, ax);
            times(2, a, ay);
            times(3, a, ax);
            double angle = pw::word(z, 4, a) / 1000000.0;
            int32_t code = pw::word(z, 6, a);
            if (xtov_mirror_text(z, sx, sy, &angle, &code)) {
                z->slot_array[4][a] = pw::angle_word(angle);
                z->slot_array[6][a] = code;
            }
            break;
        }
        case KIND_MULTI:
            move_point(z, i, 3, 4, scale, round_word);
            times(5, i, ax);
            times(5, i + 1, ax);
            times(6, i, ay);
            times(6, i + 1, ay);
            break;
        default:
            break;
        }
    });
    return 1;
}
