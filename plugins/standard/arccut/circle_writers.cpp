/*
 * Writes arcs and lines into chosen slots of the current drawing and runs the rubber bands built
 * on them. The writers place attributes and geometry in the host's shared temporary fields and
 * then call the host to store the primitive. The rubber-band functions share one state record,
 * which rubber_start must fill before rubber_draw does anything.
 */
#include "plugins/standard/arccut/circle_writers.h"

#include "plugins/standard/common/host_steps.h"

namespace arccut {

namespace {

RubberState g_rubber;

// Reads the drawing without a null test, so callers check it first. The guide look overrides
// layer, colour and style but not the group.
void take_attributes(bool keep)
{
    const ZumenRecord* z = stdcmd::drawing();
    stdcmd::temp_layer() = z->active_layer;
    stdcmd::temp_group() = z->active_group;
    stdcmd::temp_colour() = z->active_color;
    stdcmd::temp_style() = z->active_style;
    if (!keep) {
        stdcmd::temp_layer() = 255;
        stdcmd::temp_colour() = 7;
        stdcmd::temp_style() = 1;
    }
}

}  // namespace

void write_arc_at(bool suppress, bool keep, int index, double cx, double cy, double radius, double start,
                  double end)
{
    if (stdcmd::drawing() == nullptr) return;
    take_attributes(keep);
    stdcmd::last_primitive() = index;
    stdcmd::set_snapped_point({cx, cy});
    stdcmd::arc_radius() = radius;
    stdcmd::arc_start_angle() = start;
    stdcmd::arc_end_angle() = end;
    // Raised only around the host call and then reset, so that later drawing is not suppressed as
    // well.
    stdcmd::draw_suppressed() = suppress ? 1 : 0;
    stdcmd::host<&Xproc::host_update_temp_arc>();
    stdcmd::draw_suppressed() = 0;
    // An arc written at 10 puts the marker at 12, a line at 10 puts it at 11.
    stdcmd::put_end_marker(index + 2);
}

void write_line_at(bool suppress, bool keep, int index, double x1, double y1, double x2, double y2)
{
    if (stdcmd::drawing() == nullptr) return;
    take_attributes(keep);
    stdcmd::last_primitive() = index;
    stdcmd::set_work_line({x1, y1}, {x2, y2});
    stdcmd::draw_suppressed() = suppress ? 1 : 0;
    stdcmd::host<&Xproc::host_update_temp_line>();
    stdcmd::draw_suppressed() = 0;
    stdcmd::put_end_marker(index + 1);
}

RubberState& rubber() { return g_rubber; }

void rubber_start(stdcmd::Point first, stdcmd::Point second)
{
    g_rubber.first = first;
    g_rubber.second = second;
    g_rubber.preview = stdcmd::end_index(0) + 1;
    g_rubber.drawn = false;
}

stdcmd::Point cursor_world()
{
    const stdcmd::Point c = stdcmd::cursor_point();
    return {stdcmd::host<&Xproc::screen_to_world_x>(c.x), stdcmd::host<&Xproc::screen_to_world_y>(c.y)};
}

void rubber_draw(void (*rebuild)(stdcmd::Point cursor), int offset_x, int offset_y)
{
    ZumenRecord* z = stdcmd::drawing();
    if (z == nullptr || g_rubber.preview < 1) return;
    const stdcmd::Point q = cursor_world();
    // Rebuilds only before a drawing call. The erasing call must repeat the old picture exactly,
    // even though the cursor has moved since, or exclusive-or would leave traces.
    if (!g_rubber.drawn) rebuild(q);
    stdcmd::set_temp_draw_offset(offset_x, offset_y);
    stdcmd::set_transform_centre(stdcmd::host<&Xproc::host_round_to_int>(z->dwxmin),
                                 stdcmd::host<&Xproc::host_round_to_int>(z->dwymin));
    stdcmd::draw_mode() = 1;
    // Set after the rebuild, because the writers change last_primitive themselves.
    stdcmd::last_primitive() = g_rubber.preview;
    stdcmd::host<&Xproc::draw_current_primitive_temp>();
    g_rubber.drawn = !g_rubber.drawn;
}

}  // namespace arccut
