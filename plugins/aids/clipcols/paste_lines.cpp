#include "plugins/aids/clipcols/paste_lines.h"

#include "plugins/aids/clipcols/clip_records.h"
#include "plugins/common/host_steps.h"
#include "plugins/common/inputs.h"
#include "plugins/common/selection_runs.h"
#include "plugins/common/state_fields.h"

namespace clipcols {

namespace {

using plugkit::drawing;

// Writes the clipboard's line records behind the drawing's end, after a
// second end marker; the index of the first line, or -1 when the
// clipboard holds none.
int write_records(int end)
{
    ZumenRecord* z = drawing();
    Xval* x = plugkit::xv();
    if (plugkit::host<&Xproc::host_read_clipboard_lines>(0) <= 0 || x->clipboard_lines == nullptr) return -1;
    if (end + 1 > z->mat) return -1;
    plugkit::put_end_marker(end + 1);
    int at = end + 1, first = -1;
    for (int k = 0; k < x->clipboard_line_count; ++k) {
        const char* record = x->clipboard_lines[k];
        if (record == nullptr) continue;
        const std::optional<ClipLine> line = parse_clip_record(record, plugkit::unit_factor());
        if (!line) continue;
        const int written = plugkit::host<&Xproc::host_add_line>(z, static_cast<HostDC>(nullptr), -at, line->x1,
                                                                 line->y1, line->x2, line->y2, line->layer,
                                                                 line->group, line->colour, line->style);
        if (written < 0) break;
        if (first < 0) first = written;
        at = written;
    }
    if (first < 0) plugkit::set_marker(end + 1, 0);
    return first;
}

// Drags the run to a click; false when the placement was abandoned.
bool place_run(int first)
{
    ZumenRecord* z = drawing();
    double angle = 0;
    for (;;) {
        plugkit::set_drag_base_point({0, 0});
        plugkit::set_drag_transform(0, 0, 1, 1, angle);
        plugkit::drag_first_primitive() = first;
        plugkit::pack_from() = first;
        plugkit::host<&Xproc::extents_of_command_range>();
        const int32_t* e = plugkit::range_extents();
        const double extents[4] = {double(e[0]), double(e[1]), double(e[2]), double(e[3])};
        const bool left = plugkit::ask_point("\x92u\x90\xE6" /* 置先 */, 1, plugkit::kRubberDragBlock);
        // Ctrl and a click turn the run by 45 degrees (left) or back (right).
        if (plugkit::host<&Xproc::host_step_by_button>(&angle, 45.0) == 1) continue;
        if (!left) return false;
        plugkit::base_point_from_click();
        const plugkit::Point p = plugkit::input_point();
        if (plugkit::host<&Xproc::host_transform_primitives_checked>(z, first, 0.0, 0.0, p.x, p.y, 1.0, 1.0, angle,
                                                                     extents[0], extents[1], extents[2],
                                                                     extents[3]) == 0) {
            plugkit::warning_sound();
            continue;
        }
        return true;
    }
}

}  // namespace

void paste_clipboard_lines()
{
    if (plugkit::xv() == nullptr || drawing() == nullptr) return;
    for (;;) {
        const int end = plugkit::end_index(0);
        if (end < 0) return;
        const int first = write_records(end);
        if (first < 0) return;
        if (!place_run(first)) return;
        // The run joins the drawing, then takes group numbers no earlier
        // primitive uses (the host renumbers within the drawing only).
        plugkit::set_marker(end, 0);
        plugkit::host<&Xproc::host_renumber_new_groups>(first);
        plugkit::draw_from(first, 3);
        plugkit::modified() = 1;
    }
}

}  // namespace clipcols
