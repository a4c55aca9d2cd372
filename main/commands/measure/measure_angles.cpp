// Angles: by three points, the direction of a line, at the crossing
// nearest a click, and between two picked lines.
#include <cfloat>

#include "main/commands/measure/measure.h"
#include "main/commands/measure/measure_inputs.h"

using namespace builtin_cmd;

namespace measure {

namespace {

// Whole turns are added or taken off until the value lies in 0..360. Both ends stay as they are:
// -30 becomes 330 and 725 becomes 5, but 360 is kept, while fold_angle would turn it into 0.
double measure_angles_normalized(double r)
{
    while (r < 0) r += 360;
    while (r > 360) r -= 360;
    return r;
}

// The angle at X between the directions to P1 and P2, 0..180 (stored
// orientation).
double angle_between(double xx, double xy, double p1x, double p1y, double p2x, double p2y)
{
    // The raw difference may be negative or reflex, e.g. 10 - 350 = -340, which normalizes to 20.
    const double r = measure_angles_normalized(direction_degrees(p2x - xx, p2y - xy) - direction_degrees(p1x - xx, p1y - xy));
    // Taken the other way round, 350 - 10 = 340 also ends as 20, so the order of the arms does not
    // matter.
    return r > 180 ? 360 - r : r;
}

// format_result delivers its text only through the prompt line, so it is read back from there. The
// former prompt and the set's length and area results are lost.
std::string long_form(TextParamSet* s, double angle)
{
    const int saved = s->make_moji;
    // With make_moji 1 format_result would give the bare number. 0 yields the labelled form, and
    // the caller's setting is put back afterwards.
    s->make_moji = 0;
    s->last_length = s->sum_length = s->sum_area = 0;
    s->last_angle = angle;
    format_result(s, 3);
    s->make_moji = saved;
    return xval_text(xv()->prompt_text);
}

std::string short_form(TextParamSet* s, double angle) { return format_value(s, angle, 0, 0); }

// The angle's result with make_moji 1, or the readout with the companions
// angle - 360, the opposite direction and that less 360.
void show_with_companions(TextParamSet* s, double angle)
{
    // The prompt may hold nothing but the number here, because measure_with_param_set takes the
    // prompt text as the text to write.
    if (s->make_moji == 1) {
        set_prompt(short_form(s, angle));
        return;
    }
    // An angle of 300 gives 480 and then 120, so the readout shows 300, -60, 120 and -240.
    double b = angle + 180;
    while (b > 360) b -= 360;
    set_prompt(long_form(s, angle) + " / " + short_form(s, angle - 360) + " / " + short_form(s, b) + " / " +
               short_form(s, b - 360));
}

// A line picked at the click; -1 for a miss.
int pick_line_at_click()
{
    Xval* x = xv();
    // The pick reports through error_flag and last_written; the latter counts as the line's slot
    // index only while the flag is 0.
    t()->snap_pick_line();
    return x->error_flag == 0 ? x->last_written : -1;
}

// The click projected onto the line.
void project_click(const LineWords& l, double* px, double* py)
{
    Xval* x = xv();
    // Working on a copy in snap_x, snap_y leaves click_x, click_y as they were, so one click can
    // be projected onto two lines in turn. The line registers are overwritten.
    x->snap_x = x->click_x;
    x->snap_y = x->click_y;
    x->rubber_x1 = l.x1;
    x->rubber_y1 = l.y1;
    x->rubber_x2 = l.x2;
    x->rubber_y2 = l.y2;
    t()->project_point_on_rubber_line();
    *px = x->snap_x;
    *py = x->snap_y;
}

}  // namespace

// Step 1 takes the centre, step 2 the start and step 3 the end. An input other than a left click
// goes back one step, and at step 1 it ends the measurement.
void measure_three_point_angle(TextParamSet* s)
{
    Xval* x = xv();
    int step = 1;
    double cx = 0, cy = 0, sx = 0, sy = 0;
    bool shown = false;
    while (step > 0) {
        if (step == 1) {
            if (!get_point(shown ? nullptr : "角度中心", 2, 2, 0)) return;
            t()->set_base_point_from_click();
            cx = x->click_x;
            cy = x->click_y;
            step = 2;
        } else if (step == 2) {
            if (!get_point("角度測定 (始点)", 2, 2, 1)) {
                // get_point is false for closing as well as for a step back, so the two must be
                // told apart here.
                if (closing()) return;
                step = 1;
                continue;
            }
            sx = x->click_x;
            sy = x->click_y;
            step = 3;
        } else {
            set_rubber_point(3, sx, sy);
            if (!get_point("角度測定 (終点)", 2, 2, 10)) {
                if (closing()) return;
                step = 2;
                continue;
            }
            const double a1 = direction_degrees(sx - cx, -(sy - cy));
            const double a2 = direction_degrees(x->click_x - cx, -(x->click_y - cy));
            // This angle is not folded to 0..180, so the sense of rotation counts: swapping start
            // and end turns 90 into 270.
            const double angle = measure_angles_normalized(a2 - a1);
            if (s->make_moji == 1) {
                set_prompt(short_form(s, angle));
                return;
            }
            set_prompt(long_form(s, angle) + " / " + short_form(s, angle - 360));
            shown = true;
            step = 1;
        }
    }
}

void measure_line_direction(TextParamSet* s)
{
    int shown = -1;
    for (;;) {
        if (!get_pick(shown < 0 ? "角度測定線分" : nullptr, -1)) {
            draw_normally(shown);
            return;
        }
        const int i = pick_line_at_click();
        if (i < 0) continue;
        // The former line is restored before the new one is highlighted. In the other order,
        // picking the same line twice would leave it without its highlight.
        draw_normally(shown);
        highlight(i);
        shown = i;
        const LineWords l = line_of(i);
        // The direction runs from the line's stored start to its end. The companions cover the
        // opposite reading, so the user need not know how the line was drawn.
        show_with_companions(s, direction_degrees(l.x2 - l.x1, l.y1 - l.y2));
        if (s->make_moji == 1) {
            draw_normally(shown);
            return;
        }
    }
}

void measure_crossing_angle(TextParamSet* s)
{
    Xval* x = xv();
    ZumenRecord* z = drawing();
    int shown[2] = {-1, -1};
    auto forget = [&shown] {
        draw_normally(shown[0]);
        draw_normally(shown[1]);
        shown[0] = shown[1] = -1;
    };
    // The flag is raised after a failed search too, so the error text stays on the prompt instead
    // of being replaced by the first prompt.
    for (bool shown_result = false;; shown_result = true) {
        if (!get_pick(shown_result ? nullptr : "角度", -1)) {
            forget();
            return;
        }
        double cx = 0, cy = 0, distance = 0;
        int first = -1, second = -1;
        z->by_command = 2;
        const int count =
            t()->xtov_search_cross(z, 0, x->click_x, x->click_y, DBL_MAX, &cx, &cy, &distance, &first, &second);
        z->by_command = -1;
        // The old highlights go before the result is checked, so a failed search leaves no line
        // highlighted.
        forget();
        if (count <= 0 || first < 0 || second < 0) {
            set_prompt(sj("エラー"));
            continue;
        }
        highlight(first);
        highlight(second);
        shown[0] = first;
        shown[1] = second;
        double p1x, p1y, p2x, p2y;
        // Both arms come from the same click, which thereby chooses the angle. With lines at 0 and
        // 60 degrees, a click in direction 30 from the crossing gives 60, and one in direction 120
        // gives 120.
        project_click(line_of(first), &p1x, &p1y);
        project_click(line_of(second), &p2x, &p2y);
        const double angle = angle_between(cx, cy, p1x, p1y, p2x, p2y);
        if (s->make_moji == 1) {
            forget();
            set_prompt(short_form(s, angle));
            return;
        }
        // Each long_form returns a copy of the prompt it has overwritten, so both texts survive
        // until they are joined.
        set_prompt(long_form(s, angle) + " / " + long_form(s, angle - 360));
    }
}

void measure_line_line_angle(TextParamSet* s)
{
    Xval* x = xv();
    for (bool shown = false;;) {
        if (!get_pick(shown ? nullptr : "角度測定第一線分", -1)) return;
        const int one = pick_line_at_click();
        if (one < 0) continue;
        highlight(one);
        const LineWords l1 = line_of(one);
        double p1x, p1y;
        // The foot of the first click is kept now, because the second pick replaces click_x and
        // click_y.
        project_click(l1, &p1x, &p1y);
        for (;;) {
            set_rubber_point(0, p1x, p1y);
            x->rubber_style = -1;
            if (!get_pick("第二線分", -1, 6)) {
                // Without a second click the first line is dropped and the outer loop asks for a
                // new one.
                draw_normally(one);
                if (closing()) return;
                break;
            }
            const int two = pick_line_at_click();
            if (two < 0) continue;
            const LineWords l2 = line_of(two);
            // The two lines in the line registers: the second as line 1, the
            // first as line 2.
            x->rubber_x1 = l2.x1;
            x->rubber_y1 = l2.y1;
            x->rubber_x2 = l2.x2;
            x->rubber_y2 = l2.y2;
            x->line2_start[0] = l1.x1;
            x->line2_start[1] = l1.y1;
            x->line2_end[0] = l1.x2;
            x->line2_end[1] = l1.y2;
            // Parallel lines have no crossing, so they are turned away before line_cross_coord is
            // called. The first line stays picked and only the second is asked for again.
            if (t()->state_lines_parallel() == 1) {
                t()->play_error_sound();
                set_prompt(sj("平行です"));
                t()->prompt_wait_input(nullptr);
                if (closing()) return;
                continue;
            }
            highlight(two);
            double p2x, p2y;
            project_click(l2, &p2x, &p2y);
            const double cx = t()->line_cross_coord(l1.x1, l1.y1, l1.x2, l1.y2, l2.x1, l2.y1, l2.x2, l2.y2);
            // line_cross_coord yields one coordinate of the crossing; exchanging x and y in each
            // pair of arguments yields the other.
            const double cy = t()->line_cross_coord(l1.y1, l1.x1, l1.y2, l1.x2, l2.y1, l2.x1, l2.y2, l2.x2);
            const double angle = angle_between(cx, cy, p1x, p1y, p2x, p2y);
            show_with_companions(s, angle);
            shown = true;
            draw_normally(two);
            draw_normally(one);
            if (s->make_moji == 1) return;
            break;
        }
    }
}

}  // namespace measure
