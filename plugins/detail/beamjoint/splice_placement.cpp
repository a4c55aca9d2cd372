/*
 * Turns the current record into lines in drawing units and lets the user drop copies of them. The
 * lines are built once, before the loop, and serve both the drag image, kept at the work index,
 * and the copies, written at the drawing's end marker. Every write first passes a check that the
 * moved points fit the coordinates. A copy that was written is marked as a change, drawn and given
 * its own undo checkpoint before the next point is asked for.
 */
#include "plugins/detail/beamjoint/splice_placement.h"

#include <cmath>

#include "plugins/common/host_steps.h"
#include "plugins/common/inputs.h"
#include "plugins/common/plugin_core.h"
#include "plugins/detail/beamjoint/splice_rules.h"

namespace beamjoint {

namespace {

// 2^31 - 1, the largest 32-bit integer; the comparison is strict, so the limit itself does not
// fit.
constexpr double kSplicePlacementLimit = 2147483647.0;

bool splice_point_fits(double x, double y)
{
    return std::isfinite(x) && std::isfinite(y) && std::fabs(x) < kSplicePlacementLimit &&
           std::fabs(y) < kSplicePlacementLimit;
}

// The figure in drawing units: y down, the reference point at (0, 0).
std::vector<FigureLine> splice_drawing_lines(const SpliceState& s)
{
    // A unit factor of 0 counts as 1, as the coordinates are divided by it.
    const double u = plugkit::unit_factor() != 0 ? plugkit::unit_factor() : 1;
    const FigureShift sh = reference_shift(s.figure_kind, s.current, s.layout);
    std::vector<FigureLine> lines = splice_figure(s.figure_kind, s.current, s.layout);
    for (FigureLine& l : lines) {
        // The shift is in the figure's own units and must be added before the division. With a
        // shift of (500, 200) the point (-500, -200) lands on (0, 0).
        l.x1 = (l.x1 + sh.x) / u;
        l.x2 = (l.x2 + sh.x) / u;
        l.y1 = -(l.y1 + sh.y) / u;
        l.y2 = -(l.y2 + sh.y) / u;
    }
    return lines;
}

}  // namespace

bool splice_figure_fits(const std::vector<FigureLine>& lines, double dx, double dy)
{
    for (const FigureLine& l : lines)
        if (!splice_point_fits(l.x1 + dx, l.y1 + dy) || !splice_point_fits(l.x2 + dx, l.y2 + dy)) return false;
    return true;
}

int write_splice_figure(const std::vector<FigureLine>& lines, int index, double dx, double dy, int layer,
                        int group, int colour)
{
    ZumenRecord* z = plugkit::drawing();
    if (z == nullptr) return -1;
    const int start = index < 0 ? plugkit::end_index(0) : index;
    if (start < 0) return -1;
    plugkit::put_end_marker(start);
    int at = start;
    for (const FigureLine& l : lines) {
        // Each line is added behind the one before, through the index the host returned. A
        // negative result ends the writing, and the start is still returned.
        const int written = plugkit::host<&Xproc::host_add_line>(z, static_cast<HostDC>(nullptr), -at, l.x1 + dx,
                                                                 l.y1 + dy, l.x2 + dx, l.y2 + dy, layer, group,
                                                                 colour, l.style);
        if (written < 0) break;
        at = written;
    }
    return start;
}

void place_splices(SpliceState& s)
{
    ZumenRecord* z = plugkit::drawing();
    if (z == nullptr) return;
    // With the details closed the derived values are calculated afresh, which changes the current
    // record itself.
    if (!s.details_open) splice_auto_calculate(s.current);
    const std::vector<FigureLine> lines = splice_drawing_lines(s);
    if (!splice_figure_fits(lines, 0, 0)) {
        // A figure too large for the drawing's coordinates is not placed.
        plugkit::warning_sound();
        return;
    }
    // No work index is known yet, so the first pass writes the drag image; later passes rewrite it
    // when the index has moved.
    int work = -1;
    int end_hint = 0;
    for (;;) {
        // The drag image behind the drawing's work index.
        if (plugkit::work_area_start() != work) {
            work = plugkit::work_area_start();
            write_splice_figure(lines, work, 0, 0, z->active_layer, 0, z->active_color);
        }
        plugkit::set_drag_base_point({0, 0});
        plugkit::set_drag_transform(0, 0, 1, 1, 0);
        plugkit::drag_first_primitive() = work;
        plugkit::set_temp_draw_offset(0, 0);
        plugkit::cursor_codes()[0] = 2;
        plugkit::cursor_codes()[1] = 1;
        if (!plugkit::ask_point("\x94z\x92u\x88\xCA\x92u" /* 配置位置 */, 4, plugkit::kRubberDragBlock)) break;
        const plugkit::Point p = plugkit::input_point();
        // The figure may fit at the origin and still not at the clicked point; then nothing is
        // written and the point is asked for again.
        if (!splice_figure_fits(lines, p.x, p.y)) {
            plugkit::warning_sound();
            continue;
        }
        const int group = plugkit::first_free_group(z->active_group > 0 ? z->active_group : 1);
        const int end = plugkit::end_index(end_hint);
        if (end < 0) continue;
        const int first = write_splice_figure(lines, end, p.x, p.y, z->active_layer, group > 0 ? group : 1,
                                              z->active_color);
        if (first < 0) continue;
        // The next search for the end marker starts from this copy.
        end_hint = first;
        plugkit::modified() = 1;
        plugkit::host<&Xproc::draw_primitive_temp>(z, static_cast<HostDC>(nullptr), first, 15, 1, 0.0, 0.0, 1.0, 1.0,
                                                   0.0, 0.0, 0.0);
        plugkit::undo_checkpoint();
    }
    // An end marker at the work index cuts off the drag image.
    plugkit::put_end_marker(work);
}

}  // namespace beamjoint
