/*
 * Helpers that let an editing command pick a block of primitives, transform it, preview it and
 * keep its settings. The selection fills fields of the shared Xval, and the type and extents are
 * read back from there, so both describe the latest selection. A block is addressed by the slot of
 * its first primitive, which is passed on to the transform, preview and group steps. The range
 * check and the transform are separate calls that take the same base, destination, factors and
 * angle.
 */
#include "plugins/standard/editcmds/selection_edit.h"

#include <cmath>

#include "plugins/standard/common/host_steps.h"
#include "plugins/standard/common/prompts.h"

namespace editcmds {

using stdcmd::host;
using stdcmd::Point;

namespace {

// Limits of a signed 32-bit integer; a NaN fails both comparisons and so counts as out of range.
bool in_range(double v) { return v >= -2147483648.0 && v <= 2147483647.0; }

// The zero offset draws the block where it lies, and the mode, 2 to erase or 3 to draw, must be
// set before the host call.
void temp_draw(int first, int mode)
{
    stdcmd::set_temp_draw_offset(0, 0);
    stdcmd::draw_mode() = mode;
    stdcmd::last_primitive() = first;
    host<&Xproc::draw_current_primitive_temp>();
}

void write_in(const char* section, const char* key, double value)
{
    host<&Xproc::host_ini_write_double>(key, value, static_cast<const char*>(nullptr), section);
}

}  // namespace

bool select_block(const char* word, Block& b)
{
    Xval* x = stdcmd::xv();
    stdcmd::copy_whole_characters(x->command_title, sizeof x->command_title, word);
    // Cleared first so that a 2 left by earlier input isn't taken for this selection's result; the
    // block is filled in even when false is returned.
    stdcmd::input_result() = 0;
    host<&Xproc::select_by_mode>();
    b.first = x->block_first;
    b.last = x->block_last;
    return stdcmd::input_result() != 2;
}

// Slots outside 0 to mat are ignored without any report.
void set_marker(int slot, int32_t value)
{
    ZumenRecord* z = stdcmd::drawing();
    if (slot >= 0 && slot <= z->mat) z->slot_array[0][slot] = value;
}

int selection_type() { return stdcmd::xv()->TAGMD; }

Extents selection_extents()
{
    const double* r = stdcmd::xv()->selection_rect;
    return {r[0], r[1], r[2], r[3]};
}

bool transformed_box_in_range(const Extents& e, Point base, Point dest, double sx, double sy, double angle)
{
    const double a = angle * stdcmd::pi_value() / 180.0;
    const double s = std::sin(a), c = std::cos(a);
    const Point corners[4] = {{e.x1, e.y1}, {e.x1, e.y2}, {e.x2, e.y2}, {e.x2, e.y1}};
    // Scaling, turning and shifting keep a box convex, so checking its four corners covers every
    // point inside.
    for (const Point& p : corners) {
        double tx = 0, ty = 0;
        if (stdcmd::served<&Xproc::host_transform_point>()) {
            stdcmd::table()->host_transform_point(p.x, p.y, base.x, base.y, sx, sy, s, c, dest.x - base.x,
                                                  dest.y - base.y, &tx, &ty);
        } else {
            // With base and destination (200, 200), factors 1 and 90 degrees, corner (300, 200)
            // gives dx 100, dy 0 and lands on (200, 100), upwards on the screen.
            const double dx = (p.x - base.x) * sx, dy = (p.y - base.y) * sy;
            tx = dest.x + dx * c + dy * s;
            ty = dest.y - dx * s + dy * c;
        }
        if (!in_range(tx) || !in_range(ty)) return false;
    }
    return true;
}

int hw_transform_primitives_checked(ZumenRecord* z, int start, double base_x, double base_y, double new_x,
                                    double new_y, double scale_x, double scale_y, double angle, double x1, double y1,
                                    double x2, double y2)
{
    return host<&Xproc::host_transform_primitives_checked>(z, start, base_x, base_y, new_x, new_y, scale_x, scale_y,
                                                           angle, x1, y1, x2, y2);
}

int transform_block(int start, Point base, Point dest, double sx, double sy, double angle, const Extents& e)
{
    return hw_transform_primitives_checked(stdcmd::drawing(), start, base.x, base.y, dest.x, dest.y, sx, sy, angle,
                                           e.x1, e.y1, e.x2, e.y2);
}

void set_drag_transform(Point base, double sx, double sy, double angle, int first)
{
    Xval* x = stdcmd::xv();
    // The drag fields take the base point itself, not a displacement.
    x->drag_dx = base.x;
    x->drag_dy = base.y;
    x->drag_sx = sx;
    x->drag_sy = sy;
    x->drag_angle = angle;
    stdcmd::drag_first_primitive() = first;
    x->last_text_end = first;
    host<&Xproc::extents_of_command_range>();
}

void erase_block(int first) { temp_draw(first, 2); }
void draw_block(int first) { temp_draw(first, 3); }

void remember_displacement(Point base, Point dest)
{
    const double f = stdcmd::unit_factor();
    // Y is negated, so upward moves are stored as positive: from (100, 100) to (150, 80) with
    // factor 1 stores 50 and 20.
    const double dx = (dest.x - base.x) * f, dy = -(dest.y - base.y) * f;
    write_in("C72", "c72_DistX-0", dx);
    write_in("C72", "c72_DistY-0", dy);
    write_in("C75", "c75_DistanceX-0", dx);
    write_in("C75", "c75_DistanceY-0", dy);
    write_in("C80", "c80_DistX-0", dx);
    write_in("C80", "c80_DistY-0", dy);
}

int end_marker_from(int from) { return stdcmd::end_index(from); }

int32_t memory_set()
{
    if (!stdcmd::memory_switch_on()) return 0;
    const int32_t n = stdcmd::read_memory_number("m_quick_mem_number");
    // A number outside 0 to 7 falls back to set 0, as when the switch is off.
    return n < 0 || n > 7 ? 0 : n;
}

void end_with_set(const stdcmd::Setting* table, int count, int32_t set)
{
    stdcmd::save_settings(table, count, set);
    if (stdcmd::memory_switch_on()) stdcmd::write_memory_number("m_quick_mem_number", set);
}

// Joins a block that select_by_mode left with its skip marker.
void join_block(const Block& b)
{
    // The index is tested before the type is read, and markers other than -2 stay as they are.
    if (b.first >= 0 && stdcmd::type16(b.first) == -2) set_marker(b.first, 0);
}

void change_bytes(int word, int part, int value, int first)
{
    int32_t* v = stdcmd::xv()->change_values;
    v[0] = word;
    v[1] = part;
    v[2] = 0;
    v[3] = value;
    v[4] = first;
    host<&Xproc::change_command_bytes>();
}

// Modes other than 1, 2 and 3 leave the groups unchanged.
void apply_group(int mode, int group, int first)
{
    if (mode == 1) change_bytes(2, 3, group, first);
    if (mode == 2) change_bytes(2, 3, host<&Xproc::find_free_group>(group), first);
    if (mode == 3) host<&Xproc::host_renumber_new_groups>(first);
}

void renumber_links(int first) { host<&Xproc::link_code_renumber_new>(stdcmd::drawing(), first); }

}  // namespace editcmds
