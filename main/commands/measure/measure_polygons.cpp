// Points in a row (path length, area and corner angle of clicked points)
// and the closed figures of a selection's lines.
#include <cmath>
#include <vector>

#include "main/commands/measure/closed_figures.h"
#include "main/commands/measure/measure.h"
#include "main/commands/measure/measure_inputs.h"
#include "main/host/state/host_paths.h"

using namespace builtin_cmd;

namespace measure {

namespace {

// This value in a slot's first word ends the primitive list; moving it lengthens or shortens the
// list.
constexpr int kEndMarker = 0xFFFF;

// The path of clicked points: its segments are temporary lines in the
// slots behind the list's former end e, joined to the list while the
// measurement runs and cut off again on every way out.
class ClickedPath {
public:
    explicit ClickedPath(ZumenRecord* z) : z_(z)
    {
        // A marker at 50 is overwritten with 0 and a new one goes to 51, where the first segment
        // will be stored. Memory is reserved first, since slot e_ + 1 may lie beyond what is
        // there. Without a marker nothing is touched and ok() is false.
        e_ = t()->host_find_word_in_primitive_array(z->slot_array[0], kEndMarker, 0);
        if (e_ < 0) return;
        t()->host_reserve_drawing_memory(e_ + 2);
        z->slot_array[0][e_] = 0;
        z->slot_array[0][e_ + 1] = kEndMarker;
    }
    ~ClickedPath()
    {
        if (e_ < 0) return;
        Xval* x = xv();
        x->temp_offset_x = 0;
        x->temp_offset_y = 0;
        x->draw_mode_index = 2;
        x->last_written = e_;
        t()->draw_current_primitive_temp();
        // One marker at the former end cuts off all temporary segments at once, however many there
        // are. It comes after the drawing call, which still works on slot e_ as part of the list.
        z_->slot_array[0][e_] = kEndMarker;
    }
    // A copy would cut the list a second time when it is destroyed.
    ClickedPath(const ClickedPath&) = delete;
    ClickedPath& operator=(const ClickedPath&) = delete;
    bool ok() const { return e_ >= 0; }
    int slot(int n) const { return e_ + 1 + n; }

private:
    ZumenRecord* z_;
    int e_ = -1;
};

// Lengths and areas are in stored units. trapezoids sums the clicked segments only, while area
// also includes the edge from the last point back to the first.
struct PathValues {
    double last = 0, total = 0, trapezoids = 0, area = 0, angle = 0;
};

// The angle lies between the way back along the previous segment and the way on along the next.
// Going straight on gives 180, and (0,0), (10,0), (10,10) gives 90.
double corner_angle(const LineWords& previous, const LineWords& next)
{
    const double back = direction_degrees(previous.x1 - previous.x2, previous.y1 - previous.y2);
    return fold_angle(direction_degrees(next.x2 - next.x1, next.y2 - next.y1) - back);
}

bool on_button(Widget* w)
{
    const Xval* x = xv();
    return w != nullptr && t()->widget_handle_click(w, x->cursor_x, x->cursor_y, 1) == 1;
}

}  // namespace

void measure_points_in_a_row(TextParamSet* s)
{
    Xval* x = xv();
    ZumenRecord* z = drawing();
    std::string kept;
    {
        // The inner block makes the path's destructor run before the last result is put back on
        // the prompt.
        ClickedPath path(z);
        if (!path.ok()) return;
        // The closing edge is always counted, so the area is shown without the mark for an open
        // figure.
        s->area_close = 1;
        Widget* button = t()->widget_create_button(nullptr, 1, nullptr, -990000, 0, 0, 0, -1, -1);
        int n = -1;
        double x0 = 0, y0 = 0, px = 0, py = 0;
        PathValues v;
        bool done = false;
        while (!done) {
            // The first point.
            if (!get_point("最初の点", 2, 1, 0) || on_button(button)) break;
            set_prompt("");
            t()->set_base_point_from_click();
            x0 = px = x->click_x;
            y0 = py = x->click_y;
            n = 0;
            v = PathValues{};
            // n counts the segments; -1 means there is no first point, which ends this loop and
            // asks for one.
            while (n >= 0) {
                s->last_length = v.last;
                s->sum_length = v.total;
                s->sum_area = v.area;
                s->last_angle = v.angle;
                // The values are shown at the start of each round, so a click, an undo and a
                // rejected segment all refresh the prompt in one place.
                format_result(s, s->imode);
                kept = xval_text(x->prompt_text);
                x->rubber_style = 1;
                set_rubber_point(0, px, py);
                set_input(2, 1, 6);
                t()->host_get_point();
                // The button ends the measurement just as closing does, and both leave through the
                // common clean-up below.
                if (closing() || on_button(button)) {
                    done = true;
                    break;
                }
                if (x->input_result == 1) {
                    x->temp_layer = 255;
                    x->temp_group = 32001;
                    x->temp_colour = 7;
                    x->temp_style = 1;
                    x->temp_kind = 1;
                    // The new segment takes the slot that holds the end marker, so the list needs
                    // a new marker right after it.
                    x->last_written = path.slot(n);
                    x->rubber_x1 = px;
                    x->rubber_y1 = py;
                    x->rubber_x2 = x->click_x;
                    x->rubber_y2 = x->click_y;
                    x->error_flag = 0;
                    t()->host_update_temp_line();
                    if (x->error_flag != 0) {
                        x->error_flag = 0;
                        // A refused segment leaves n as it was, and the marker goes back in case
                        // the slot was already overwritten.
                        z->slot_array[0][path.slot(n)] = kEndMarker;
                        continue;
                    }
                    // The stored line is read back, so the sums and the next start point use the
                    // coordinates as stored and not the raw click.
                    const LineWords l = line_of(path.slot(n));
                    ++n;
                    t()->host_reserve_drawing_memory(path.slot(n));
                    z->slot_array[0][path.slot(n)] = kEndMarker;
                    v.last = std::hypot(l.x2 - l.x1, l.y2 - l.y1);
                    v.total += v.last;
                    // Heights are measured from the first point's y. For (0,0), (10,0), (10,10)
                    // both trapezoids are 0, and the closing edge below adds 10 / 2 * (0 - 10) =
                    // -50, a triangle of 50 once format_result drops the sign.
                    v.trapezoids += ((l.y1 - y0) + (l.y2 - y0)) / 2.0 * (l.x2 - l.x1);
                    v.area = v.trapezoids + (l.y2 - y0) / 2.0 * (x0 - l.x2);
                    // n is already raised: 1 means the first segment, which has no corner and
                    // shows its direction. Otherwise slot n - 2 holds the segment before this one.
                    v.angle = n == 1 ? fold_angle(direction_degrees(l.x2 - l.x1, l.y2 - l.y1))
                                     : corner_angle(line_of(path.slot(n - 2)), l);
                    px = l.x2;
                    py = l.y2;
                    set_base_point(px, py);
                    continue;
                }
                // Take the last point back.
                --n;
                // Taking back with no segment left drops the first point itself.
                if (n < 0) {
                    v = PathValues{};
                    break;
                }
                const int at = path.slot(n);
                const LineWords l = line_of(at);
                x->last_written = at;
                x->draw_mode_index = 2;
                x->temp_draw_off = 0;
                t()->host_draw_current_primitive();
                // The segment is drawn in mode 2 while it is still in the list, and only then cut
                // off.
                z->slot_array[0][at] = kEndMarker;
                px = l.x1;
                py = l.y1;
                set_base_point(px, py);
                // Only the first point is left, so the values return to exactly 0, free of
                // rounding left over from the subtractions.
                if (n == 0) {
                    v = PathValues{};
                    continue;
                }
                v.total -= std::hypot(l.x2 - l.x1, l.y2 - l.y1);
                const LineWords now_last = line_of(path.slot(n - 1));
                v.last = std::hypot(now_last.x2 - now_last.x1, now_last.y2 - now_last.y1);
                // Exactly the term added for this segment is taken off again; a change to the
                // formula above must be made here too. The closing edge now starts at the removed
                // segment's start.
                v.trapezoids -= ((l.y1 - y0) + (l.y2 - y0)) / 2.0 * (l.x2 - l.x1);
                v.area = v.trapezoids + (l.y1 - y0) / 2.0 * (x0 - l.x1);
                v.angle = n >= 2 ? corner_angle(line_of(path.slot(n - 2)), now_last)
                                 : fold_angle(direction_degrees(now_last.x2 - now_last.x1, now_last.y2 - now_last.y1));
            }
        }
        // Both ways out of the loops pass here, so the button is destroyed whether or not a point
        // was clicked.
        t()->widget_destroy(button);
    }
    set_prompt(kept);
}

void measure_closed_figures(TextParamSet* s, int selection_type)
{
    Xval* x = xv();
    ZumenRecord* z = drawing();
    for (;;) {
        x->TAGMD = selection_type;
        xval_set_text(x->command_title, s->title_text != nullptr ? s->title_text : "");
        t()->select_by_mode();
        if (closing()) return;
        if (x->input_result == 2 || x->block_last - x->block_first <= 1) {
            x->input_result = 2;
            return;
        }
        z->slot_array[0][x->block_first] = 0;
        std::vector<Segment> lines;
        double total = 0;
        for (int i = x->block_first + 1; i < x->block_last; ++i) {
            // Only lines can form the figures, so arcs count neither in the area nor in the
            // perimeter.
            if (kind_of(i) != 2) continue;
            const Segment seg{z->slot_array[3][i], z->slot_array[4][i], z->slot_array[5][i], z->slot_array[6][i]};
            lines.push_back(seg);
            // The coordinates are widened to double before subtracting, so a large difference is
            // not limited by the range of the stored type.
            total += std::hypot(static_cast<double>(seg.x2) - seg.x1, static_cast<double>(seg.y2) - seg.y1);
        }
        double angle = 0;
        if (!lines.empty()) {
            const Segment& last = lines.back();
            // The last line is taken in selection order, before the list is handed to the
            // chaining.
            angle = fold_angle(direction_degrees(static_cast<double>(last.x2) - last.x1,
                                                 static_cast<double>(last.y2) - last.y1));
        }
        const FigureSum sum = chain_closed_figures(lines);
        s->area_close = sum.closed ? 1 : 0;
        if (!sum.closed) {
            // The base point is put on the gap to show where the outline breaks. After the wait
            // the calculation goes on, and the area carries the X mark.
            set_base_point(sum.gap_x, sum.gap_y);
            set_prompt(sj("ここで途切れました。"));
            set_input(4, 1, 1);
            t()->host_pick_primitive();
            if (closing()) return;
        }
        if (host_startup_trace() && !lines.empty()) {
            // The chained lines as temporary lines behind the selection.
            const int end = x->block_last;
            x->temp_layer = 255;
            x->temp_group = 32001;
            x->temp_colour = 7;
            x->temp_style = 1;
            x->temp_kind = 1;
            int at = end + 1;
            for (const Segment& seg : lines) {
                // Room for the slot after the new line is reserved as well before anything is
                // written.
                t()->host_reserve_drawing_memory(at + 1);
                x->last_written = at;
                x->rubber_x1 = seg.x1;
                x->rubber_y1 = seg.y1;
                x->rubber_x2 = seg.x2;
                x->rubber_y2 = seg.y2;
                t()->host_update_temp_line();
                // A line that could not be made does not advance the slot, so the next one takes
                // its place.
                if (x->error_flag == 0) ++at;
                x->error_flag = 0;
            }
            set_prompt(sj("この形を計算しました。"));
            t()->prompt_wait_current();
            // Each added slot gets the end marker again before the view is redrawn, so the helper
            // lines do not show.
            for (int i = end + 1; i < at; ++i) z->slot_array[0][i] = kEndMarker;
            t()->host_redraw_view();
            if (closing()) return;
        }
        s->last_length = 0;
        // The perimeter is the sum over all selected lines, whether or not they joined into a
        // closed figure.
        s->sum_length = total;
        s->sum_area = sum.area;
        s->last_angle = angle;
        format_result(s, 2);
        if (s->make_moji == 1) return;
        t()->prompt_wait_current();
        if (closing()) return;
    }
}

}  // namespace measure
