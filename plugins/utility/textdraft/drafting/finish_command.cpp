// SIAGE: finish lines at distances that add up, beside a reference line (on
// one side or both), beside a reference arc or circle, or as arcs about a
// centre, optionally within a range along the reference.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "plugins/common/host_steps.h"
#include "plugins/common/inputs.h"
#include "plugins/common/panel.h"
#include "plugins/common/prompts.h"
#include "plugins/common/settings.h"
#include "plugins/common/text_slots.h"
#include "plugins/utility/textdraft/drafting/drafting_commands.h"
#include "plugins/utility/textdraft/drafting/finish_distances.h"

namespace textdraft {

namespace {

// Settings of one run of the command. finish_lines loads them, the panel's controls edit them in
// place through the addresses they are given, and finish_lines saves them at the end. dist and dup
// have no initial value, so they must be filled before finish_panel shows them.
struct FinishRun {
    double dist[kFinishRows];
    int32_t dup[kFinishRows];
    // fig_type is 0 for one side, 1 for both sides and 2 for arcs about a centre. hanni_sw 1 asks
    // for a range, and group_type 1 takes over the reference's attributes. direct_in is 1 for the
    // table and 0 for the typed list, whatever its name suggests.
    int32_t hanni_sw = 0, i_start = 0, i_end = 0, fig_type = 0, group_type = 1, direct_in = 0;
    std::string last_string = "100,30";
};

// Adds one control bound to a single value: pass either integer or real and leave the other null,
// or both null for a button that holds no value.
void finish_control(int row, int first, int last, int type, int state, const char* label, double d1, double d2,
                    double d3, double d4, int32_t* integer, double* real)
{
    plugkit::host<&Xproc::panel_add_control>(row, first, last, type, state, label, d1, d2, d3, d4, integer,
                                             static_cast<int*>(nullptr), real, static_cast<double*>(nullptr),
                                             static_cast<char**>(nullptr), 999, -1.0, -1.0, -1.0, -1.0);
}

void finish_panel(FinishRun& r, int px, int py)
{
    // The table layout needs 16 rows: the 4 fixed ones plus kFinishRows (12). A change to
    // kFinishRows must be carried into this number.
    plugkit::host<&Xproc::panel_begin>(r.direct_in == 1 ? 16 : 4, 24, px, py);
    plugkit::add_options(0, 0, 17, &r.fig_type, 0, 999,
                         {"\x95\xD0\x91\xA4" /* 片側 */, "\x97\xBC\x91\xA4" /* 両側 */, "\x89~\x8D\xEC\x90\xAC" /* 円作成 */});
    finish_control(0, 20, 23, plugkit::kCheckBox, 1, "\x94\xCD\x88\xCD" /* 範囲 */, 0, 0, 0, 1, &r.hanni_sw, nullptr);
    finish_control(1, 0, 3, plugkit::kPushButton, 0, "\x91\xAE\x90\xAB" /* 属性 */, -1, 0, 0, 0, nullptr, nullptr);
    plugkit::add_options(1, 4, 23, &r.group_type, 0, 999,
                         {"\x83" "A\x83N\x83" "e\x83" "B\x83u" /* アクティブ */, "\x90}\x8C`\x82\xC6\x93\xAF\x82\xB6" /* 図形と同じ */});
    // This radio button and the next share direct_in and differ only in the value they stand for,
    // 0 here and 1 there.
    finish_control(2, 0, 17, plugkit::kRadioButton, 1, "\x92\xBC\x90\xDA\x93\xFC\x97\xCD\x82\xC5\x8D\xEC\x90\xAC" /* 直接入力で作成 */,
                   0, 0, 0, 1, &r.direct_in, nullptr);
    finish_control(3, 0, 17, plugkit::kRadioButton, 1, "\x89\xBA\x95\\\x82\xC9\x82\xE6\x82\xE9\x8D\xEC\x90\xAC" /* 下表による作成 */,
                   1, 0, 0, 1, &r.direct_in, nullptr);
    // The table rows exist only in this layout, so a change of direct_in while the panel is open
    // needs the panel built again; finish_lines does that.
    if (r.direct_in == 1) {
        for (int j = 0; j < kFinishRows; ++j) {
            const int row = 4 + j;
            // The twelve buttons of this column share i_start, each standing for its own row
            // number j; the next column does the same for i_end.
            finish_control(row, 1, 2, plugkit::kRadioButton, -1, "", j, 0, 0, 0, &r.i_start, nullptr);
            finish_control(row, 3, 4, plugkit::kRadioButton, -1, "", j, 0, 0, 0, &r.i_end, nullptr);
            // The entry box and the stepper beside it are bound to the same value, so both edit
            // one repeat count. The distance pair below works the same way.
            finish_control(row, 6, 8, 11, -1, "", 1, 0, 0, 10000, &r.dup[j], nullptr);
            finish_control(row, 9, 10, plugkit::kStepper, 1, nullptr, 1, 0, 0, 10000, &r.dup[j], nullptr);
            finish_control(row, 12, 19, 11, -1, "", 2, 0, -plugkit::kLargest, plugkit::kLargest, nullptr, &r.dist[j]);
            finish_control(row, 20, 21, plugkit::kStepper, 1, nullptr, 1, 0, -plugkit::kLargest, plugkit::kLargest,
                           nullptr, &r.dist[j]);
        }
    }
    plugkit::panel_show();
}

// The distances of one drawing step; false when the typed list was
// cancelled or empty (nothing is drawn then and the list is kept).
bool finish_distances(FinishRun& r, std::vector<double>& d)
{
    // The table needs no prompt and counts as success even when it yields no distances, as with
    // i_start 3 and i_end 1. The caller then draws nothing but still treats the step as done.
    if (r.direct_in == 1) {
        d = finish_table_distances(r.dist, r.dup, r.i_start, r.i_end);
        return true;
    }
    Xval* x = plugkit::xv();
    // The last accepted list is offered as the starting text, so it can be confirmed again for the
    // next reference.
    plugkit::set_prompt(r.last_string.c_str());
    plugkit::copy_whole_characters(plugkit::prompt_second_line(), sizeof(Xval::prompt_text2), "\x8B\x97\x97\xA3" /* 距離 */);
    x->message_input_kind = 0;
    x->input_modes[1] = 1;
    // Cleared first, so that the test below sees the result of this input and not that of an
    // earlier prompt.
    x->input_result = 0;
    plugkit::host<&Xproc::input_value_in_message_line>(-1, -1, -1, -1);
    if (x->input_result == 2 || plugkit::prompt_text()[0] == '\0') return false;
    // The text is kept before it is split. finish_typed_distances works on its own copy, so taking
    // tokens off the line does not eat into last_string.
    r.last_string = plugkit::prompt_text();
    d = finish_typed_distances(r.last_string, [](char* line, char* token) {
        return plugkit::host<&Xproc::host_take_token>(line, token);
    });
    return true;
}

// Runs one prompt through the shared input state and returns true only for result 1. The result is
// cleared before the call, so an old click cannot pass for a new one. On true, callers read the
// position with input_point() before the next prompt replaces it.
bool finish_ask(const char* prompt, int kind, int pen, int rubber, bool pick)
{
    plugkit::set_prompt(prompt);
    plugkit::input_kind() = kind;
    plugkit::cursor_pen() = pen;
    plugkit::rubber_mode() = rubber;
    plugkit::input_result() = 0;
    if (pick)
        plugkit::host<&Xproc::host_pick_primitive>();
    else
        plugkit::host<&Xproc::host_get_point>();
    return plugkit::input_result() == 1;
}

// End 0 of a line is held in slots 3 and 4, the other end in slots 5 and 6, each as x then y.
plugkit::Point finish_end(int i, int which)
{
    const ZumenRecord* z = plugkit::drawing();
    return which == 0 ? plugkit::Point{double(z->slot_array[3][i]), double(z->slot_array[4][i])}
                      : plugkit::Point{double(z->slot_array[5][i]), double(z->slot_array[6][i])};
}

// Returns p moved onto the line through a and b. The host works on shared state, so the work line
// and the snapped point are both overwritten, and the result must be read straight after the call.
plugkit::Point finish_foot(plugkit::Point a, plugkit::Point b, plugkit::Point p)
{
    plugkit::set_work_line(a, b);
    plugkit::set_snapped_point(p);
    plugkit::host<&Xproc::project_point_on_rubber_line>();
    return {plugkit::xv()->snap_x, plugkit::xv()->snap_y};
}

// The bounds are those of a 32-bit signed coordinate. NaN fails each comparison and infinity fails
// one, so neither gets through, whatever the division by the plot scale gave.
bool finish_storable(plugkit::Point p)
{
    return p.x >= -2147483647.0 && p.x <= 2147483647.0 && p.y >= -2147483647.0 && p.y <= 2147483647.0;
}

// A line with an end out of range is skipped without a warning, and the rest of the list is still
// drawn. The drawing is marked as modified only when something is written.
void finish_line(plugkit::Point a, plugkit::Point b)
{
    if (!finish_storable(a) || !finish_storable(b)) return;
    plugkit::write_line(a, b);
    plugkit::modified() = 1;
}

// A radius of zero or less is skipped, which is how inner arcs end: beside a circle of radius 50,
// an offset of 60 gives -10 and draws nothing. The centre, radius and angles must be in the shared
// state before the host call.
void finish_arc(plugkit::Point c, double radius, double a0, double a1)
{
    if (!finish_storable(c) || !(radius > 0 && radius <= 2147483647.0)) return;
    plugkit::set_snapped_point(c);
    plugkit::arc_radius() = radius;
    plugkit::arc_start_angle() = a0;
    plugkit::arc_end_angle() = a1;
    plugkit::host<&Xproc::host_begin_temp_arc>();
    plugkit::modified() = 1;
}

// Steps of the loops in the two functions below. Cancelling goes back one step, and cancelling the
// first step returns to the reference prompt. kSide is used only for one side, and the range steps
// only when hanni_sw is 1.
enum class FinishStep { kSide, kRangeStart, kRangeEnd, kDraw };

// Finish lines beside the line `ref`; false to pick the reference again.
void finish_beside_line(FinishRun& r, int ref, plugkit::Point click)
{
    ZumenRecord* z = plugkit::drawing();
    const plugkit::Point a = finish_end(ref, 0), b = finish_end(ref, 1);
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    // A reference without length has no direction, and the normal below would divide by zero.
    // Written as a negated test, it also stops a NaN length.
    if (!(len > 0)) {
        plugkit::warning_sound();
        return;
    }
    // Unit normal, a quarter turn from a towards b. For a line from (100,500) to (1100,500) it is
    // (0,1), so the positive side is the one with larger y.
    const plugkit::Point n{-(b.y - a.y) / len, (b.x - a.x) / len};
    const bool both = r.fig_type == 1;
    // Distances are divided by the plot scale to give drawing units: at a scale of 2, a distance
    // of 100 moves the line by 50.
    const double k = z->plot_scale;
    int side = 1;
    // Without a range the finish lines run the full length of the reference. The range steps
    // replace these ends with the feet of the clicked points.
    plugkit::Point s0 = a, s1 = b;
    FinishStep step = both ? (r.hanni_sw == 1 ? FinishStep::kRangeStart : FinishStep::kDraw) : FinishStep::kSide;
    const FinishStep first = step;
    for (;;) {
        switch (step) {
        case FinishStep::kSide: {
            // The rubber line starts at the foot of the picking click, so it leaves from the
            // reference itself even when the click was slightly off it.
            plugkit::set_rubber_point(0, finish_foot(a, b, click));
            plugkit::rubber_style() = z->active_style;
            if (!finish_ask("\x95\xFB\x8C\xFC" /* 方向 */, 2, 1, plugkit::kRubberFromPoint0, true)) return;
            const plugkit::Point c = plugkit::input_point();
            // The clicked side of the line, by the line's own normal.
            const double d = (c.x - a.x) * n.x + (c.y - a.y) * n.y;
            // A click exactly on the line names no side. The step is unchanged, so continue asks
            // for the direction again.
            if (d == 0 || !std::isfinite(d)) {
                plugkit::warning_sound();
                continue;
            }
            side = d > 0 ? 1 : -1;
            step = r.hanni_sw == 1 ? FinishStep::kRangeStart : FinishStep::kDraw;
            break;
        }
        case FinishStep::kRangeStart:
            // With both sides there is no side step to go back to, so cancelling here leaves the
            // reference.
            if (!finish_ask("\x8D\xEC\x90}\x90\xFC \x8En\x93_" /* 作図線 始点 */, 1, 2, plugkit::kNoRubber, false)) {
                if (both) return;
                step = FinishStep::kSide;
                break;
            }
            s0 = finish_foot(a, b, plugkit::input_point());
            plugkit::base_point_from_click();
            step = FinishStep::kRangeEnd;
            break;
        case FinishStep::kRangeEnd:
            plugkit::set_rubber_point(0, plugkit::base_point());
            plugkit::rubber_style() = 1;
            if (!finish_ask("\x8D\xEC\x90}\x90\xFC \x8FI\x93_" /* 作図線 終点 */, 1, 2, plugkit::kRubberFromPoint0, false)) {
                step = FinishStep::kRangeStart;
                break;
            }
            s1 = finish_foot(a, b, plugkit::input_point());
            step = FinishStep::kDraw;
            break;
        case FinishStep::kDraw: {
            std::vector<double> d;
            const bool ok = finish_distances(r, d);
            if (ok) {
                // Each offset is measured from the reference, not from the line before. With
                // 100,30 at scale 1 on the negative side of y = 500, the lines fall at 400 and
                // 370. A negative distance steps back, and a negative sum lands on the opposite
                // side.
                for (double x : finish_offsets(d)) {
                    const double o = x / k;
                    if (both) {
                        finish_line({s0.x + o * n.x, s0.y + o * n.y}, {s1.x + o * n.x, s1.y + o * n.y});
                        finish_line({s0.x - o * n.x, s0.y - o * n.y}, {s1.x - o * n.x, s1.y - o * n.y});
                    } else {
                        finish_line({s0.x + side * o * n.x, s0.y + side * o * n.y},
                                    {s1.x + side * o * n.x, s1.y + side * o * n.y});
                    }
                }
            }
            // With a range, a finished drawing asks for the next range on the same side of the
            // same reference, and cancelled distances go back to the range's end. Cancelling back
            // through the steps is the only way out.
            if (r.hanni_sw == 1) {
                step = ok ? FinishStep::kRangeStart : FinishStep::kRangeEnd;
                break;
            }
            // Without a range one drawing finishes the reference. Cancelled distances go back to
            // the side, unless drawing was the first step and there is no side to ask for.
            if (ok || first == FinishStep::kDraw) return;
            step = FinishStep::kSide;
            break;
        }
        }
    }
}

// Finish arcs beside the arc or circle `ref`.
void finish_beside_arc(FinishRun& r, int ref, plugkit::Point click)
{
    ZumenRecord* z = plugkit::drawing();
    const plugkit::ArcWords w = plugkit::arc_words(z, ref);
    const plugkit::Point c{w.cx, w.cy};
    const double radius = w.radius;
    // Without a range the new arcs keep the reference's own angles, so a circle gives full
    // circles.
    double a0 = w.start, a1 = w.end;
    const bool both = r.fig_type == 1;
    const double k = z->plot_scale;
    int side = 1;
    FinishStep step = both ? (r.hanni_sw == 1 ? FinishStep::kRangeStart : FinishStep::kDraw) : FinishStep::kSide;
    const FinishStep first = step;
    for (;;) {
        switch (step) {
        case FinishStep::kSide: {
            // Moves the click onto the circle as the rubber line's start: with centre (500,500),
            // radius 50 and a click at (500,600), q is (500,550). A click on the centre has no
            // direction, so the centre itself is used instead of dividing by zero.
            const double far = std::hypot(click.x - c.x, click.y - c.y);
            const plugkit::Point q = far > 0 ? plugkit::Point{c.x + radius * (click.x - c.x) / far,
                                                              c.y + radius * (click.y - c.y) / far}
                                             : c;
            plugkit::set_rubber_point(0, q);
            plugkit::rubber_style() = z->active_style;
            if (!finish_ask("\x95\xFB\x8C\xFC" /* 方向 */, 2, 1, plugkit::kRubberFromPoint0, true)) return;
            const plugkit::Point p = plugkit::input_point();
            // Positive outside the circle and negative inside, so side 1 makes the arcs grow and
            // -1 makes them shrink.
            const double d = std::hypot(p.x - c.x, p.y - c.y) - radius;
            if (d == 0 || !std::isfinite(d)) {
                plugkit::warning_sound();
                continue;
            }
            side = d > 0 ? 1 : -1;
            step = r.hanni_sw == 1 ? FinishStep::kRangeStart : FinishStep::kDraw;
            break;
        }
        case FinishStep::kRangeStart:
            if (!finish_ask("\x8D\xEC\x90}\x89~ \x8AJ\x8En\x8Ap\x93x\x81i\x94\xBD\x8E\x9E\x8Cv\x89\xF1\x82\xE8\x82\xC9\x8Ew\x92\xE8\x81j"
                            /* 作図円 開始角度（反時計回りに指定） */,
                            1, 2, plugkit::kNoRubber, false)) {
                if (both) return;
                step = FinishStep::kSide;
                break;
            }
            a0 = plugkit::angle_about(c, plugkit::input_point());
            plugkit::base_point_from_click();
            step = FinishStep::kRangeEnd;
            break;
        case FinishStep::kRangeEnd:
            plugkit::set_rubber_point(0, plugkit::base_point());
            plugkit::rubber_style() = 1;
            if (!finish_ask("\x8D\xEC\x90}\x89~ \x8FI\x97\xB9\x8Ap\x93x\x81i\x94\xBD\x8E\x9E\x8Cv\x89\xF1\x82\xE8\x82\xC9\x8Ew\x92\xE8\x81j"
                            /* 作図円 終了角度（反時計回りに指定） */,
                            1, 2, plugkit::kRubberFromPoint0, false)) {
                step = FinishStep::kRangeStart;
                break;
            }
            a1 = plugkit::angle_about(c, plugkit::input_point());
            step = FinishStep::kDraw;
            break;
        case FinishStep::kDraw: {
            std::vector<double> d;
            const bool ok = finish_distances(r, d);
            if (ok) {
                for (double x : finish_offsets(d)) {
                    const double o = x / k;
                    if (both) {
                        // Outer and inner arcs alternate for each offset: radius 50 with 10,10 at
                        // scale 1 gives 60, 40, 70, 30. Once the inner radius reaches zero,
                        // finish_arc drops it while the outer arcs go on.
                        finish_arc(c, radius + o, a0, a1);
                        finish_arc(c, radius - o, a0, a1);
                    } else {
                        finish_arc(c, radius + side * o, a0, a1);
                    }
                }
            }
            if (r.hanni_sw == 1) {
                step = ok ? FinishStep::kRangeStart : FinishStep::kRangeEnd;
                break;
            }
            if (ok || first == FinishStep::kDraw) return;
            step = FinishStep::kSide;
            break;
        }
        }
    }
}

// Asks for references until the prompt is cancelled. A pick that is neither a line nor an arc only
// warns and asks again.
void finish_reference_mode(FinishRun& r)
{
    ZumenRecord* z = plugkit::drawing();
    while (finish_ask("\x8A\xEE\x8F\x80\x90\xFC\x82\xDC\x82\xBD\x82\xCD\x89~" /* 基準線または円 */, 4, 1, plugkit::kNoRubber,
                      true)) {
        const plugkit::Point click = plugkit::input_point();
        plugkit::set_snapped_point(click);
        // Cleared before the pick because the flag is read afterwards as a sign of failure. The
        // kind is looked up only for a valid index; otherwise it becomes 0, which the test below
        // refuses.
        plugkit::error_flag() = 0;
        const int found = plugkit::host<&Xproc::pick_primitive_filtered>(1, 1, 0, 0, 0, 0, 0);
        const int kind = found >= 0 && plugkit::error_flag() == 0 ? plugkit::slot_kind(z, found) : 0;
        if (kind != 2 && kind != 3) {
            plugkit::warning_sound();
            continue;
        }
        // Must come before the branch, since the side step draws its rubber line in active_style.
        // Slot 2 packs the colour above the style: colour 4 with style 2 is 4 * 256 + 2 = 1026.
        // Nothing here restores the former attributes, so they stay active after the command.
        if (r.group_type == 1) {
            z->active_layer = z->slot_array[0][found] & 0xFF;
            z->active_group = z->slot_array[1][found];
            z->active_color = (z->slot_array[2][found] >> 8) & 0xFF;
            z->active_style = z->slot_array[2][found] & 0xFF;
        }
        if (kind == 2)
            finish_beside_line(r, found, click);
        else
            finish_beside_arc(r, found, click);
    }
}

// Three nested prompts: centre, start angle, end angle. Cancelling one returns to the prompt
// before it, and a finished drawing goes on to the next centre. No reference is picked, so
// group_type has no effect here.
void finish_centre_mode(FinishRun& r)
{
    ZumenRecord* z = plugkit::drawing();
    const double k = z->plot_scale;
    while (finish_ask("\x92\x86\x90S" /* 中心 */, 4, 1, plugkit::kNoRubber, false)) {
        const plugkit::Point c = plugkit::input_point();
        plugkit::base_point_from_click();
        for (;;) {
            plugkit::set_rubber_point(0, c);
            plugkit::rubber_style() = z->active_style;
            if (!finish_ask("\x8AJ\x8En\x8Ap\x93x\x81i\x94\xBD\x8E\x9E\x8Cv\x89\xF1\x82\xE8\x82\xC9\x8Ew\x92\xE8\x81j"
                            /* 開始角度（反時計回りに指定） */,
                            2, 1, plugkit::kRubberFromPoint0, false))
                break;
            const plugkit::Point ps = plugkit::input_point();
            const double a0 = plugkit::angle_about(c, ps);
            bool again = true;
            while (again) {
                // The two lines from the centre: to the start and to the cursor.
                plugkit::xv()->rubber_params[8] = ps.x;
                plugkit::xv()->rubber_params[9] = ps.y;
                plugkit::rubber_style() = z->active_style;
                if (!finish_ask("\x8FI\x97\xB9\x8Ap\x81i\x94\xBD\x8E\x9E\x8Cv\x89\xF1\x82\xE8\x82\xC9\x8Ew\x92\xE8\x81j"
                                /* 終了角（反時計回りに指定） */,
                                2, 1, 10, false))
                    break;
                const double a1 = plugkit::angle_about(c, plugkit::input_point());
                std::vector<double> d;
                // Cancelled distances leave again true, so the end angle is asked for once more
                // with the same centre and start.
                if (!finish_distances(r, d)) continue;
                // With no reference radius, the running sums are the radii themselves: 20,5 at
                // scale 1 draws radii 20 and 25.
                for (double x : finish_offsets(d)) finish_arc(c, x / k, a0, a1);
                again = false;
            }
            // again is still true only when the end angle was cancelled; the loop then returns to
            // the start angle instead of the next centre.
            if (!again) break;
        }
    }
}

}  // namespace

// Loads the settings, then alternates between the panel and the chosen mode until the panel is
// cancelled, and saves once on the way out.
void finish_lines()
{
    Xval* x = plugkit::xv();
    if (x == nullptr || plugkit::drawing() == nullptr) return;
    FinishRun r;
    for (int j = 0; j < kFinishRows; ++j) {
        r.dist[j] = plugkit::read_number("dist[" + std::to_string(j) + "]", 10);
        r.dup[j] = plugkit::truncated(plugkit::read_number("dup[" + std::to_string(j) + "]", 1));
    }
    r.hanni_sw = plugkit::truncated(plugkit::read_number("hanni_sw", 0));
    r.i_start = plugkit::truncated(plugkit::read_number("i_start", 0));
    r.i_end = plugkit::truncated(plugkit::read_number("i_end", 0));
    r.fig_type = plugkit::truncated(plugkit::read_number("fig_type", 0));
    r.group_type = plugkit::truncated(plugkit::read_number("group_type", 1));
    r.direct_in = plugkit::truncated(plugkit::read_number("direct_in", 0));
    if (plugkit::served<&Xproc::host_ini_read_string_alloc>()) {
        char* s = plugkit::table()->host_ini_read_string_alloc(nullptr, "last_string", nullptr, nullptr, "100,30");
        if (s != nullptr) {
            // The text is copied before the host's string is handed back to the host to be freed.
            // Without this entry, or on null, the default list stays.
            r.last_string = s;
            plugkit::host<&Xproc::host_string_free>(s);
        }
    }
    for (;;) {
        // The position is taken once, before the panel opens, so a panel rebuilt for the other
        // layout appears in the same place.
        const int px = static_cast<int>(x->cursor_x), py = static_cast<int>(x->cursor_y);
        // Outside the rebuild loop, so switching the layout does not add another checkpoint.
        plugkit::undo_checkpoint();
        bool rebuilt;
        do {
            rebuilt = false;
            finish_panel(r, px, py);
            for (;;) {
                const int before = r.direct_in;
                if (!plugkit::panel_input("")) break;
                // Only a changed direct_in alters the set of controls. The old panel is closed
                // below before the new one is built.
                if (r.direct_in != before) {
                    rebuilt = true;
                    break;
                }
            }
            plugkit::panel_close();
        } while (rebuilt);
        if (plugkit::input_result() == 2) break;
        if (r.fig_type == 2)
            finish_centre_mode(r);
        else
            finish_reference_mode(r);
    }
    // Reached also after a cancelled panel. The controls write straight into r, so edits made
    // before cancelling are saved too.
    for (int j = 0; j < kFinishRows; ++j) {
        plugkit::write_number("dist[" + std::to_string(j) + "]", r.dist[j]);
        plugkit::write_number("dup[" + std::to_string(j) + "]", r.dup[j]);
    }
    plugkit::write_number("hanni_sw", r.hanni_sw);
    plugkit::write_number("i_start", r.i_start);
    plugkit::write_number("i_end", r.i_end);
    plugkit::write_number("fig_type", r.fig_type);
    plugkit::write_number("group_type", r.group_type);
    plugkit::write_number("direct_in", r.direct_in);
    plugkit::host<&Xproc::host_ini_write_string>("last_string", r.last_string.c_str(), static_cast<const char*>(nullptr),
                                                 static_cast<const char*>(nullptr));
}

}  // namespace textdraft
