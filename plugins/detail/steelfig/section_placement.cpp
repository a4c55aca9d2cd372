/*
 * Places copies of one section in the drawing, one for each accepted click. The outline is built
 * once and shifted so that its reference point is at 0, 0; that copy serves as the drag image at
 * the work index. Each click writes the same table again at the clicked point, then mirrors it and
 * then turns it. Before anything is written, outline_fits repeats the same steps in arithmetic, so
 * a copy that would leave the coordinate range is refused with the drawing unchanged.
 */
#include "plugins/detail/steelfig/section_placement.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "plugins/common/host_steps.h"
#include "plugins/common/inputs.h"
#include "plugins/common/prompts.h"
#include "plugins/common/state_fields.h"
#include "plugins/detail/steelfig/section_memory.h"

namespace steelfig {

namespace {

// The largest coordinate a slot word holds.
constexpr double kPlacementLimit = 2147483647.0;

// Mirrors about (cx, cy) first and turns afterwards, in the order in which place_sections changes
// the written copy. At 90 degrees a point 10 to the right goes to y - 10, which is up on screen.
bool placement_point_fits(double x, double y, double cx, double cy, double mx, double my, double c, double s)
{
    const double ux = (x - cx) * mx, uy = (y - cy) * my;
    // Stored y grows downward: a turn counter-clockwise as seen.
    const double rx = cx + ux * c + uy * s, ry = cy - ux * s + uy * c;
    // A NaN or an infinity fails here as well as a value that is too large.
    return std::isfinite(rx) && std::isfinite(ry) && std::fabs(rx) < kPlacementLimit &&
           std::fabs(ry) < kPlacementLimit;
}

// Mirroring is a scaling by -1 about the given point; a factor of 1 leaves that axis alone.
void placement_mirror(ZumenRecord* z, int first, double cx, double cy, const SectionSettings& s)
{
    if (!s.mirror_lr && !s.mirror_ud) return;
    plugkit::host<&Xproc::xtov_gbig>(z, first, cx, cy, s.mirror_lr ? -1.0 : 1.0, s.mirror_ud ? -1.0 : 1.0);
}

// The groups in use, taken once per series, so that each copy takes the
// first free group from 1 as find_free_group gives it without a walk of
// the whole drawing per click (nothing else writes during a series).
class PlacementGroups {
public:
    // One entry more than kGroups, so a group number is its own index and entry 0 stays unused.
    explicit PlacementGroups(const ZumenRecord* z) : used_(kGroups + 1, 0)
    {
        const int end = plugkit::end_index(0);
        for (int i = 0; i < end; ++i) {
            if (plugkit::type16(i) <= 0) continue;
            // The low 16 bits are read as a signed number, so 0xFFFF becomes -1 and the range test
            // below skips it.
            const int g = static_cast<int16_t>(z->slot_array[1][i] & 0xFFFF);
            if (g >= 1 && g <= kGroups) used_[g] = 1;
        }
    }
    // The first free group, marked as used; -1 when all are taken.
    int take()
    {
        while (next_ <= kGroups && used_[next_]) ++next_;
        // next_ only moves forward, so a whole series walks the list once at most, and a number
        // handed out is not offered again.
        if (next_ > kGroups) return -1;
        used_[next_] = 1;
        return next_;
    }

private:
    static constexpr int kGroups = 32000;
    std::vector<char> used_;
    int next_ = 1;
};

}  // namespace

// A negative index appends at the end of the drawing, searched for from end_hint; otherwise the
// rows go to the given index, as for the drag image. Returns the index of the first row, or -1
// when there is no drawing or no valid start.
int write_outline(int index, const OutlineTable& t, double dx, double dy, int layer, int group, int end_hint)
{
    ZumenRecord* z = plugkit::drawing();
    if (z == nullptr) return -1;
    const int start = index < 0 ? plugkit::end_index(end_hint) : index;
    if (start < 0) return -1;
    plugkit::put_end_marker(start);
    int at = start;
    for (int i = 0; i < t.count; ++i) {
        const OutlineRow& r = t.rows[i];
        const RowPoints p = row_points(t, r);
        // A layer of 0 or more overrides the layers of all rows. Placed copies pass -1, so that
        // the cross can keep a layer of its own.
        const int l = layer >= 0 ? layer : r.layer;
        int written;
        if (r.kind == kOutlineArc)
            written = plugkit::host<&Xproc::host_add_arc>(z, static_cast<HostDC>(nullptr), -at, p.x1 + dx, p.y1 + dy,
                                                          p.radius, r.angle_from, r.angle_to, l, group, r.colour,
                                                          r.style);
        else
            written = plugkit::host<&Xproc::host_add_line>(z, static_cast<HostDC>(nullptr), -at, p.x1 + dx,
                                                           p.y1 + dy, p.x2 + dx, p.y2 + dy, l, group, r.colour,
                                                           r.style);
        if (written < 0) break;
        // The value returned by the add call is the index at which the next row goes.
        at = written;
    }
    return start;
}

bool outline_fits(const OutlineTable& t, double dx, double dy, double cx, double cy, double mirror_x,
                  double mirror_y, double degrees)
{
    const double a = degrees * 3.141592653589793 / 180, c = std::cos(a), s = std::sin(a);
    for (int i = 0; i < t.count; ++i) {
        const RowPoints p = row_points(t, t.rows[i]);
        // An arc is tested at its centre moved by the radius along both axes, a line at its two
        // ends.
        const double rr = t.rows[i].kind == kOutlineArc ? p.radius : 0;
        if (!placement_point_fits(p.x1 + dx - rr, p.y1 + dy - rr, cx, cy, mirror_x, mirror_y, c, s) ||
            !placement_point_fits(p.x1 + dx + rr, p.y1 + dy + rr, cx, cy, mirror_x, mirror_y, c, s) ||
            !placement_point_fits(p.x2 + dx, p.y2 + dy, cx, cy, mirror_x, mirror_y, c, s))
            return false;
    }
    return true;
}

void place_sections(int kind, SectionSettings& s)
{
    ZumenRecord* z = plugkit::drawing();
    if (z == nullptr) return;
    static OutlineTable table;
    // Must come before reference_shift, since a round pipe gets its height here.
    build_outline(kind, s, {z->active_layer, z->active_color}, plugkit::unit_factor(), table);
    if (!outline_finite(table)) {
        // Dimensions with no defined outline: nothing to place.
        plugkit::warning_sound();
        return;
    }
    const double u = plugkit::unit_factor() != 0 ? plugkit::unit_factor() : 1;
    const Shift sh = reference_shift(s);
    // From millimetres with y up to drawing units with y down. The default H section at factor 1
    // gives sx -75 and sy 150, which brings its centre from (75, -150) to 0, 0.
    const double sx = sh.x / u, sy = -sh.y / u;
    const double mx = s.mirror_lr ? -1 : 1, my = s.mirror_ud ? -1 : 1;
    if (!outline_fits(table, sx, sy, 0, 0, mx, my, 0)) {
        // Too large for the drawing's coordinates even at the origin.
        plugkit::warning_sound();
        return;
    }
    // No image has been written yet; -1 makes the first pass through the loop write it.
    int work = -1;
    double angle = s.angle_on ? s.angle : 0;
    PlacementGroups groups(z);
    int end_hint = 0;
    for (;;) {
        // The drag image behind the drawing's work index, written again
        // whenever the drawing grew and its work area moved.
        if (plugkit::work_area_start() != work) {
            work = plugkit::work_area_start();
            write_outline(work, table, sx, sy, 0, 0);
            // The mirroring goes into the image itself, while the angle is left to the drag
            // transform below, so a turn does not need the image written again.
            placement_mirror(z, work, 0, 0, s);
        }
        char prompt[plugkit::kPromptSize];
        std::snprintf(prompt, sizeof prompt, "%s H=%6.1f W=%6.1f t1=%5.1f t2=%5.1f r=%6.1f", section_name(kind), s.a,
                      s.b, s.t1, s.t2, s.r1);
        plugkit::set_drag_base_point({0, 0});
        plugkit::set_drag_transform(0, 0, 1, 1, angle);
        plugkit::drag_first_primitive() = work;
        plugkit::cursor_codes()[0] = 1;
        plugkit::cursor_codes()[1] = 4;
        const bool left = plugkit::ask_point(prompt, 4, plugkit::kRubberDragBlock);
        if (plugkit::input_ctrl() == 1) {
            // Such an input places nothing: it turns the image by one step of s.angle and asks
            // again. The step works even when angle_on is 0: with 45 the angle goes from 0 to 45,
            // then 90.
            angle += plugkit::input_result() == 1 ? s.angle : -s.angle;
            continue;
        }
        if (!left) break;
        const plugkit::Point p = plugkit::input_point();
        // The table is shifted by the reference point and the click together, so the reference
        // point lands on p, the centre for mirroring and turning below.
        const double dx = sx + p.x, dy = p.y + sy;
        if (!outline_fits(table, dx, dy, p.x, p.y, mx, my, angle)) {
            // A copy that would leave the drawing's coordinates is refused
            // rather than clamped into a wrong figure.
            plugkit::warning_sound();
            continue;
        }
        plugkit::base_point_from_click();
        plugkit::modified() = 1;
        const int group = groups.take();
        // When no group is free, take() gives -1 and the copy goes into group 1.
        const int first = write_outline(-1, table, dx, dy, -1, group > 0 ? group : 1, end_hint);
        if (first < 0) continue;
        // The next search for the end starts at this copy instead of at the beginning of the
        // drawing.
        end_hint = first;
        placement_mirror(z, first, p.x, p.y, s);
        // The turn has to follow the mirroring: with one axis mirrored, the opposite order would
        // turn the figure the other way.
        if (angle != 0) plugkit::host<&Xproc::xtov_grota>(z, first, p.x, p.y, angle);
        plugkit::host<&Xproc::draw_primitive_temp>(z, static_cast<HostDC>(nullptr), first, 15, 1, 0.0, 0.0, 1.0, 1.0,
                                                   0.0, 0.0, 0.0);
    }
    // Ends the drawing at the work index again, which drops the drag image. The top of the last
    // pass has already brought work up to date.
    plugkit::put_end_marker(work);
}

}  // namespace steelfig
