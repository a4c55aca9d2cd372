/*
 * Gives the building commands their access to the current drawing: slot words are unpacked into
 * attributes, segments and kinds, and new lines and arcs go to the host only after their
 * coordinates pass a range test. Readers given a bad index or no drawing return defaults instead
 * of failing. Several functions pass arguments through shared host state, such as the last
 * primitive, draw mode and error flag, so those fields must be set just before the host call.
 */
#include "plugins/standard/drawcmds/building/arch_output.h"

#include <cmath>

#include "plugins/standard/common/host_steps.h"
#include "plugins/standard/common/inputs.h"

namespace drawcmds {

using stdcmd::Point;

Attributes active_attributes()
{
    const ZumenRecord* z = stdcmd::drawing();
    if (z == nullptr) return {};
    return {z->active_layer, z->active_group, z->active_color, z->active_style};
}

Attributes attributes_of(int index)
{
    const ZumenRecord* z = stdcmd::drawing();
    if (z == nullptr || index < 0 || index >= z->mat) return active_attributes();
    // Word 2 packs colour above style: 0x0703 gives colour 7, style 3.
    const int32_t word2 = z->slot_array[2][index];
    return {z->slot_array[0][index] & 0xFF, z->slot_array[1][index], (word2 >> 8) & 0xFF, word2 & 0xFF};
}

Segment line_at(int index)
{
    const ZumenRecord* z = stdcmd::drawing();
    if (z == nullptr || index < 0 || index >= z->mat) return {};
    return {{double(z->slot_array[3][index]), double(z->slot_array[4][index])},
            {double(z->slot_array[5][index]), double(z->slot_array[6][index])}};
}

int kind_at(int index)
{
    const int t = stdcmd::type16(index);
    return t > 0 ? (t >> 8) & 0xFF : 0;
}

void set_type_word(int index, int value)
{
    ZumenRecord* z = stdcmd::drawing();
    if (z == nullptr || index < 0 || index >= z->mat) return;
    // The upper 16 bits survive: 0x00010203 set to 0xFFFF becomes 0x0001FFFF.
    z->slot_array[0][index] = (z->slot_array[0][index] & ~0xFFFF) | (value & 0xFFFF);
}

void draw_primitive(int index, int mode)
{
    stdcmd::last_primitive() = index;
    stdcmd::draw_mode() = mode;
    stdcmd::host<&Xproc::host_draw_current_primitive>();
}

int add_line(int index, Point a, Point b, const Attributes& attr)
{
    if (!storable(a) || !storable(b)) return -1;
    // The range test comes first so that lround gets values it can represent. Ends at x 10.2 and
    // 10.4 with equal y both round to 10, so no line is written.
    if (std::lround(a.x) == std::lround(b.x) && std::lround(a.y) == std::lround(b.y)) return -1;
    return stdcmd::host<&Xproc::host_add_line>(static_cast<ZumenRecord*>(nullptr), static_cast<HostDC>(nullptr), index,
                                               a.x, a.y, b.x, b.y, attr.layer, attr.group, attr.colour, attr.style);
}

int add_arc(int index, Point centre, double radius, double start, double end, const Attributes& attr)
{
    // Written as a negated range so that a NaN radius is refused too.
    if (!storable(centre) || !(radius >= 1 && radius <= 2147483647.0)) return -1;
    return stdcmd::host<&Xproc::host_add_arc>(static_cast<ZumenRecord*>(nullptr), static_cast<HostDC>(nullptr), index,
                                              centre.x, centre.y, radius, start, end, attr.layer, attr.group,
                                              attr.colour, attr.style);
}

bool begin_temp_line(Point a, Point b)
{
    if (!storable(a) || !storable(b)) return false;
    stdcmd::xv()->base_x = a.x;
    stdcmd::xv()->base_y = a.y;
    stdcmd::set_input_point(b);
    // Cleared first because the flag is the only result read back; an old error would look like a
    // refusal.
    stdcmd::error_flag() = 0;
    stdcmd::host<&Xproc::host_begin_temp_line>();
    return stdcmd::error_flag() == 0;
}

int lines_near(Point at, double distance, int max_count, int* indexes, double* distances)
{
    ZumenRecord* z = stdcmd::drawing();
    if (z == nullptr || max_count <= 0) return 0;
    int kinds[16] = {};
    // The cap matches kinds, so indexes and distances never need more than 16 entries.
    if (max_count > 16) max_count = 16;
    z->by_command = 2;
    const int found = stdcmd::host<&Xproc::xtov_gsearch>(z, 0, at.x, at.y, distance, max_count, kinds, indexes,
                                                         distances);
    z->by_command = -1;
    return found > 0 ? found : 0;
}

double length(Point v) { return std::sqrt(v.x * v.x + v.y * v.y); }

bool cross_lines(Point a1, Point a2, Point b1, Point b2, Point& out)
{
    const double ux = a2.x - a1.x, uy = a2.y - a1.y, vx = b2.x - b1.x, vy = b2.y - b1.y;
    const double d = ux * vy - uy * vx;
    if (d == 0) return false;
    if (stdcmd::served<&Xproc::line_cross_coord>()) {
        // The host function returns one coordinate per call; swapping x and y in the arguments
        // yields the other.
        out.x = stdcmd::table()->line_cross_coord(a1.x, a1.y, a2.x, a2.y, b1.x, b1.y, b2.x, b2.y);
        out.y = stdcmd::table()->line_cross_coord(a1.y, a1.x, a2.y, a2.x, b1.y, b1.x, b2.y, b2.x);
    } else {
        // For (0,0)-(10,0) and (4,-5)-(4,5), d is 100 and t is 0.4, giving (4,0).
        const double t = ((b1.x - a1.x) * vy - (b1.y - a1.y) * vx) / d;
        out = {a1.x + t * ux, a1.y + t * uy};
    }
    return std::isfinite(out.x) && std::isfinite(out.y);
}

}  // namespace drawcmds
