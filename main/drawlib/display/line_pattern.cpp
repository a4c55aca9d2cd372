// The line-pattern drawer: dashes drawn one by one with a solid pen so that
// their lengths are paper millimetres at the device's resolution, the
// position within the pattern running on from piece to piece.
#include <cmath>

#include "main/drawlib/display/line_drawing.h"

namespace {

int line_pattern_to_pixel(double v)
{
    const double t = std::trunc(v + 0.5);
    if (!(t > -2147483648.0)) return INT32_MIN;
    if (!(t < 2147483647.0)) return 2147483647;
    return static_cast<int>(t);
}

// A one-pixel mark at p: a line to the pixel itself, or to its right
// neighbour when the end pixel is to show.
void end_mark(ZumenRecord* z, DrawDC* dc, int x, int y)
{
    dc->move_to(x, y);
    dc->line_to(z->last_win_dot_sw == 1 ? x + 1 : x, y);
}

}  // namespace

void xtov_draw_dot(ZumenRecord* z, DrawDC* dc, int x, int y)
{
    if (z->dot_skip_counter < z->dot_skip_limit) {
        ++z->dot_skip_counter;
        return;
    }
    end_mark(z, dc, x, y);
    ++z->draw_counter;
    z->dot_skip_counter = 0;
}

void xtov_draw_pattern_line(ZumenRecord* z, DrawDC* dc, double x1, double y1, double x2,
                            double y2, int continuing, int last_piece)
{
    int style = z->pattern_style;
    if (style < 0 || style > 8) style = 1;
    double pattern[17];
    for (int k = 0; k < 16; ++k) pattern[k] = z->line_style_data[style][k];
    pattern[16] = 0;  // a pattern filling all 16 entries still ends
    const double length = std::hypot(x2 - x1, y2 - y1);
    const double dpi = z->device_dpi;
    const double mm_per_px = 25.4 / dpi;
    const double px_per_mm = dpi / 25.4;
    bool patterned = pattern[0] != 0 && pattern[1] != 0;
    double period = 0;
    int elements = 0;
    while (elements < 16 && pattern[elements] != 0) period += std::fabs(pattern[elements++]);
    // A pattern whose dashes are too fine to step through is drawn solid.
    if (!(period >= 0.001)) patterned = false;

    const double lm = length * mm_per_px;
    if (!continuing) {
        z->pattern_pos = 0;
        z->pattern_index = 0;
        if (patterned) {
            const double t = period + std::fabs(pattern[0]);
            if (lm < t) {
                const double f = (t - lm) / 2.0;
                if (!((pattern[0] - f) * px_per_mm < 2)) z->pattern_pos = f;
            }
        }
    }
    if (!(dpi > 0) || !(lm >= 1e-10) || !std::isfinite(lm)) return;

    const int sx = line_pattern_to_pixel(x1), sy = line_pattern_to_pixel(y1);
    const int ex = line_pattern_to_pixel(x2), ey = line_pattern_to_pixel(y2);
    if (!patterned) {
        if (sx == ex && sy == ey) {
            xtov_draw_dot(z, dc, sx, sy);
        } else {
            dc->move_to(sx, sy);
            if (!continuing && z->last_win_dot_sw == 1) {
                if (sy == ey) {
                    dc->line_to(ex + (ex > sx ? 1 : -1), ey);
                } else if (sx == ex) {
                    dc->line_to(ex, ey + (ey > sy ? 1 : -1));
                } else {
                    dc->line_to(ex, ey);
                    dc->line_to(ex + 1, ey);
                }
            } else {
                dc->line_to(ex, ey);
            }
            ++z->draw_counter;
        }
        z->pattern_pos = 0;
        return;
    }

    int index = z->pattern_index;
    if (index < 0 || index > 16) index = 0;
    double pos = z->pattern_pos;
    const double ux = (x2 - x1) / length * px_per_mm;
    const double uy = (y2 - y1) / length * px_per_mm;
    double cx = x1, cy = y1;
    int px = sx, py = sy;
    double remaining = lm;
    bool last_skipped = false;
    // Each step ends an element or the piece; bounded for any pattern.
    long long guard = static_cast<long long>(lm / period * (elements + 1)) + 4 * elements + 16;
    while (remaining > 0 && guard-- > 0) {
        if (pattern[index] == 0) index = 0;
        const double len = pattern[index];
        const bool drawn = len > 0;
        double unused = std::fabs(len) - pos;
        if (unused < 0) unused = 0;
        double step;
        if (unused - remaining > 0.001) {
            step = remaining;
            pos += remaining;
            remaining = 0;
        } else {
            step = unused;
            remaining -= unused;
            ++index;
            pos = 0;
        }
        cx += ux * step;
        cy += uy * step;
        const int nx = line_pattern_to_pixel(cx), ny = line_pattern_to_pixel(cy);
        if (drawn) {
            if (nx == px && ny == py) {
                xtov_draw_dot(z, dc, nx, ny);
            } else {
                dc->move_to(px, py);
                dc->line_to(nx, ny);
                ++z->draw_counter;
            }
        }
        last_skipped = !drawn;
        px = nx;
        py = ny;
    }
    if (last_skipped && last_piece) {
        end_mark(z, dc, ex, ey);
        ++z->draw_counter;
    }
    z->pattern_index = index;
    z->pattern_pos = pos;
}
