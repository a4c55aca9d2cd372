/*
 * Wraps the host calls that commands use to write lines, mark and find block ends, move or turn
 * blocks and measure angles. Many host services take their arguments from shared state fields, so
 * a step first fills those fields and then makes the call; the order matters, and the fields keep
 * their new values afterwards. Where a slot is not served, several steps use another table call or
 * do the arithmetic here.
 */
#include "plugins/common/host_steps.h"

#include <cmath>

#include "plugins/common/prompts.h"

namespace plugkit {

void undo_checkpoint() { host<&Xproc::undo_save_generation>(1); }

void warning_sound() { host<&Xproc::play_error_sound>(); }

void notice_sound() { host<&Xproc::play_notice_sound>(); }

void write_line(Point a, Point b)
{
    xv()->base_x = a.x, xv()->base_y = a.y;
    set_input_point(b);
    host<&Xproc::host_begin_temp_line>();
}

int end_index(int from)
{
    ZumenRecord* z = drawing();
    if (z == nullptr) return -1;
    if (served<&Xproc::host_find_word_in_primitive_array>())
        return table()->host_find_word_in_primitive_array(z->slot_array[0], 0xFFFF, from);
    // The search includes slot mat itself, and a negative start is raised to 0. Only the low 16
    // bits are compared, so flags in the upper half do not hide a marker.
    for (int i = from < 0 ? 0 : from; i <= z->mat; ++i)
        if ((z->slot_array[0][i] & 0xFFFF) == 0xFFFF) return i;
    return -1;
}

void put_end_marker(int index)
{
    ZumenRecord* z = drawing();
    if (z == nullptr || index < 0 || index > z->mat) return;
    // Replaces the whole word, so the upper 16 bits become zero too.
    z->slot_array[0][index] = 0xFFFF;
}

int type16(int index)
{
    ZumenRecord* z = drawing();
    if (z == nullptr || index < 0 || index > z->mat) return -1;
    // The cast carries the sign: 0xFFFF comes out as -1. A slot outside the arrays also gives -1,
    // so a scan that stops at the end marker stops there as well.
    return static_cast<int16_t>(z->slot_array[0][index] & 0xFFFF);
}

void push_attributes()
{
    if (served<&Xproc::push_active_attributes>())
        table()->push_active_attributes();
    else
        host<&Xproc::xtov_push_pop_active>(drawing(), 1, -1, -1, -1, -1);
}

void pop_attributes()
{
    if (served<&Xproc::pop_active_attributes>())
        table()->pop_active_attributes();
    else
        host<&Xproc::xtov_push_pop_active>(drawing(), -1, 0, 0, 0, 0);
}

int first_free_group(int from)
{
    if (served<&Xproc::group_value_from_text>()) {
        // The host's rule for a prompt "*n": the first group not in use from n.
        char text[32];
        const char* n = host<&Xproc::host_format_number>(static_cast<double>(from), 0);
        text[0] = '*';
        // Copies behind the asterisk, with one byte less of room. The prompt is the service's
        // input here, and this function does not put the earlier one back.
        copy_whole_characters(text + 1, sizeof text - 1, n);
        set_prompt(text);
        table()->group_value_from_text();
        const double v = host_value();
        return v >= 1 && v <= 32000 ? static_cast<int>(v) : -1;
    }
    return host<&Xproc::xtov_get_aki>(drawing(), "SEGMENT", from);
}

void move_block(int first, double dx, double dy)
{
    if (served<&Xproc::transform_current_primitive>()) {
        draw_mode() = 1;
        last_primitive() = first;
        set_direction_vector(dx, dy);
        table()->transform_current_primitive();
    } else {
        host<&Xproc::xtov_gdxdy>(drawing(), first, dx, dy);
    }
}

void rotate_block(int first, double cx, double cy, double degrees)
{
    // Truncated before the branch so both services turn about the same centre; 10.9 becomes 10 and
    // -10.9 becomes -10.
    const auto cx_int = static_cast<int32_t>(cx), cy_int = static_cast<int32_t>(cy);
    if (served<&Xproc::rotate_current_primitive>()) {
        transform_angle() = degrees;
        last_primitive() = first;
        set_transform_centre(cx_int, cy_int);
        table()->rotate_current_primitive();
    } else {
        host<&Xproc::xtov_grota>(drawing(), first, static_cast<double>(cx_int), static_cast<double>(cy_int),
                                 degrees);
    }
}

void draw_block_xor(int first)
{
    draw_mode() = 1;
    last_primitive() = first;
    set_temp_draw_offset(0, 0);
    host<&Xproc::draw_current_primitive_temp>();
}

double vector_angle(double dx, double dy)
{
    set_direction_vector(dx, dy);
    if (served<&Xproc::rubber_band_angle>()) {
        table()->rubber_band_angle();
    } else {
        const double two_pi = 2 * pi_value();
        double a = dx == 0 && dy == 0 ? 0.0 : std::atan2(dy, dx);
        if (a < 0) a += two_pi;
        // A tiny negative angle plus a full turn can round to exactly the full turn; this brings
        // it back to 0 and keeps the result below 360 degrees.
        if (a >= two_pi) a -= two_pi;
        rubber_angle() = a;
    }
    return rubber_angle() / pi_value() * 180.0;
}

// Stored y grows downward, so its difference is negated: a point at (0, -10) about (0, 0) gives
// the vector (0, 10) and 90 degrees.
double angle_about(Point c, Point p) { return vector_angle(p.x - c.x, -(p.y - c.y)); }

bool lines_cross(Point a1, Point a2, Point b1, Point b2, Point& crossing)
{
    set_work_line(a1, a2);
    set_work_line2(b1, b2);
    if (served<&Xproc::state_lines_parallel>() && served<&Xproc::state_lines_cross_x>() &&
        served<&Xproc::state_lines_cross_y>()) {
        if (table()->state_lines_parallel() != 0) return false;
        crossing.x = table()->state_lines_cross_x();
        crossing.y = table()->state_lines_cross_y();
        return true;
    }
    const double ux = a2.x - a1.x, uy = a2.y - a1.y, vx = b2.x - b1.x, vy = b2.y - b1.y;
    const double cross = ux * vy - uy * vx;
    // A cross product under 1 counts as parallel, which also catches a line of zero length and
    // avoids dividing by zero; crossing is then left unchanged.
    if (std::fabs(cross) < 1) return false;
    // For (0,0)-(10,0) and (4,-5)-(4,5), cross is 100 and t is 40 / 100 = 0.4, so the crossing is
    // (4, 0).
    const double t = ((b1.x - a1.x) * vy - (b1.y - a1.y) * vx) / cross;
    crossing.x = a1.x + t * ux;
    crossing.y = a1.y + t * uy;
    return true;
}

double plugin_distance(double x1, double x2, double y1, double y2)
{
    return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
}

}  // namespace plugkit
