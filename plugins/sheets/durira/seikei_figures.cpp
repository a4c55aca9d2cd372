// SEIKEI's modes 5 to 9 on whole figures (the primitives sharing the group
// of a picked line): turned in place to a reference's direction, turned
// and laid onto the reference, moved along or across the picked line,
// moved freely; and mode 9, which gives the joined lines of a selection a
// new group per chain so that they become figures.
#include <cmath>
#include <utility>
#include <vector>

#include "plugins/common/host_steps.h"
#include "plugins/common/inputs.h"
#include "plugins/common/prompts.h"
#include "plugins/common/selection_runs.h"
#include "plugins/common/state_fields.h"
#include "plugins/sheets/durira/seikei.h"
#include "plugins/sheets/durira/durira_inputs.h"

namespace durira {

namespace {

constexpr const char* kSeikeiTurnPrompt =
    "\x8EQ\x8F\xC6\x95\xD3\x82\xC6\x93\xAF\x82\xB6\x8Ap\x93x\x82\xC9\x82\xB7\x82\xE9\x90}\x8C\x60" /* 参照辺と同じ角度にする図形 */;
constexpr const char* kSeikeiFacePrompt =
    "\x96\xCA\x8D\x87\x82\xED\x82\xB9\x82\xB7\x82\xE9\x90}\x8C\x60(30\x93x\x88\xC8\x93\xE0)" /* 面合わせする図形(30度以内) */;
constexpr const char* kSeikeiShiftPrompt = "\x95\xBD\x8Ds\x88\xDA\x93\xAE\x90}\x8C\x60" /* 平行移動図形 */;
constexpr const char* kSeikeiShiftToPrompt = "\x95\xBD\x8Ds\x88\xDA\x93\xAE\x90\xE6" /* 平行移動先 */;
constexpr const char* kSeikeiFreePrompt = "\x88\xDA\x93\xAE\x90}\x8C\x60" /* 移動図形 */;
constexpr const char* kSeikeiFreeToPrompt = "\x88\xDA\x93\xAE\x90\xE6" /* 移動先 */;
constexpr const char* kSeikeiGroupingWord =
    "\x83O\x83\x8B\x81[\x83s\x83\x93\x83O\x82\xF0\x90}\x8C\x60\x91I\x91\xF0\x82\xB5\x82\xDC\x82\xB7\x81\x42" /* グルーピングを図形選択します。 */;

// Word 0 is the type word, 1 the group in its low 16 bits, 3 and 4 the start, 5 and 6 the end.
int32_t* seikei_fig_word(int w) { return plugkit::drawing()->slot_array[w]; }

// The figure's line picked: its slot (P the foot of the click on it), or
// -1 for the right button.
int seikei_pick_figure(const char* prompt, int rubber, Vec* p)
{
    for (;;) {
        plugkit::cursor_codes()[0] = 4;
        plugkit::cursor_codes()[1] = 1;
        plugkit::set_prompt(prompt);
        plugkit::input_kind() = 4;
        plugkit::cursor_pen() = 1;
        plugkit::rubber_mode() = rubber;
        plugkit::input_result() = 0;
        plugkit::host<&Xproc::host_pick_primitive>();
        if (plugkit::input_result() != 1) return -1;
        plugkit::set_snapped_point(plugkit::input_point());
        // Reset first, so that an index left by an earlier pick cannot pass the check below.
        plugkit::last_primitive() = -1;
        const int i = plugkit::host<&Xproc::pick_primitive_filtered>(1, 0, 0, 0, 0, 0, 1);
        if (i < 0 || plugkit::last_primitive() < 0) {
            plugkit::warning_sound();
            continue;
        }
        const Vec a{double(seikei_fig_word(3)[i]), double(seikei_fig_word(4)[i])};
        const Vec b{double(seikei_fig_word(5)[i]), double(seikei_fig_word(6)[i])};
        // The raw click is kept because the gap in seikei_mode_turn goes by its side of the
        // reference; the foot p serves as base point and turning centre.
        seikei().click = clicked_point();
        *p = foot_point(seikei().click, a, b);
        return i;
    }
}

// The figure of line i gathered behind the end marker: the mark in front
// of the block.
int seikei_gather(int i)
{
    // This takes the group number of line i, not its slot, for the gathering call below.
    plugkit::last_primitive() = static_cast<int16_t>(seikei_fig_word(1)[i] & 0xFFFF);
    plugkit::xv()->selection_work = 0;
    const int w = plugkit::host<&Xproc::gather_group_of_current>();
    // The block starts at w + 1. seikei_draw_figure and seikei_commit find it through restore, so
    // the gathering must come before either.
    seikei().restore = w;
    return w;
}

void seikei_draw_figure(int pen, Vec offset = {})
{
    plugkit::host<&Xproc::draw_primitive_temp>(plugkit::drawing(), static_cast<HostDC>(nullptr), seikei().restore + 1,
                                               pen, plugkit::xv()->PAINTMODE, 0.0, 0.0, 1.0, 1.0, 0.0, offset.x,
                                               offset.y);
}

// The figure turned about c by `angle` degrees and shifted by o: false
// (the warning sounded, nothing changed) when the host refuses it.
bool seikei_commit(Vec c, double angle, Vec o)
{
    ZumenRecord* z = plugkit::drawing();
    const int first = seikei().restore + 1;
    // The last argument 0 makes this a trial and 1 below makes the change; with the trial first, a
    // refusal leaves drawing and screen as they were.
    if (plugkit::host<&Xproc::xtov_henkei>(z, first, c.x, c.y, 1.0, 1.0, angle, o.x, o.y, 0) != 1) {
        plugkit::warning_sound();
        return false;
    }
    // This pass needs the old coordinates, so it comes before the change. The pen 15 pass follows
    // even when the second call fails, so the figure is drawn again either way.
    seikei_draw_figure(1);
    const int applied = plugkit::host<&Xproc::xtov_henkei>(z, first, c.x, c.y, 1.0, 1.0, angle, o.x, o.y, 1);
    seikei_draw_figure(15);
    if (applied != 1) {
        plugkit::warning_sound();
        return false;
    }
    plugkit::modified() = 1;
    return true;
}

// The turn that gives line i the reference's direction (mode 5 also the
// direction at right angles to it, whichever is nearer).
double seikei_turn_angle(int i, bool either)
{
    const SeikeiRun& r = seikei();
    const double a = std::atan2(double(seikei_fig_word(6)[i]) - seikei_fig_word(4)[i],
                                double(seikei_fig_word(5)[i]) - seikei_fig_word(3)[i]) *
                     180 / plugkit::pi_value();
    // A line's direction counts only up to a half turn: a line at 170 against a reference at 10
    // gives 160, which the loops fold to -20. The result lies in [-90, 90].
    double d = a - r.ref.angle;
    while (d < -180) d += 360;
    while (d > 180) d -= 360;
    while (d < -90) d += 180;
    while (d > 90) d -= 180;
    // With the right angle allowed too, 70 becomes -20, and the result lies in [-45, 45].
    if (either) {
        if (d < -45)
            d += 90;
        else if (d > 45)
            d -= 90;
    }
    return d;
}

// Mode 7's snap: along the picked line or across it, whichever foot of p
// is nearer (across on equal distances).
Vec seikei_shift_snap(Vec p)
{
    const SeikeiRun& r = seikei();
    const Vec b = r.shift_base, d = r.shift_dir;
    // For the base (0, 0), direction (100, 0) and p (30, 10), f1 is (30, 0) at distance 10 and f2
    // is (0, 10) at distance 30, so f1 is taken.
    const Vec f1 = foot_point(p, b, {b.x + d.x, b.y + d.y});
    const Vec f2 = foot_point(p, b, {b.x - d.y, b.y + d.x});
    return std::hypot(f2.x - p.x, f2.y - p.y) > std::hypot(f1.x - p.x, f1.y - p.y) ? f1 : f2;
}

void seikei_mode_turn(int mode)
{
    SeikeiRun& r = seikei();
    if (!seikei_reference()) return;
    for (;;) {
        Vec p;
        r.preview = 1;
        const int i = seikei_pick_figure(mode == 5 ? kSeikeiTurnPrompt : kSeikeiFacePrompt, plugkit::kRubberOwn, &p);
        r.preview = 0;
        // The right button here goes back to asking for a reference; cancelling that one leaves
        // the mode.
        if (i < 0) {
            if (!seikei_reference()) return;
            continue;
        }
        if (mode == 6 && r.offset_sw == 2 && !seikei_ask_gap()) continue;
        const double d = seikei_turn_angle(i, mode == 5);
        // A turn of exactly limit_deg still passes. The test comes before the gathering, so a
        // refused figure is left in its slots.
        if (mode == 6 && (d < -r.limit_deg || d > r.limit_deg)) {
            plugkit::warning_sound();
            continue;
        }
        const int w = seikei_gather(i);
        seikei_fig_word(0)[w] = 0;
        Vec o{};
        if (mode == 6) {
            const Vec q = foot_point(p, r.ref.s, r.ref.e);
            // The figure turns about p, so p keeps its place in the turn and this shift alone
            // brings it onto the reference. For a reference from (0, 0) to (1000, 0) and p (200,
            // 800), o is (0, -800).
            o = {q.x - p.x, q.y - p.y};
            const double len = std::hypot(r.ref.e.x - r.ref.s.x, r.ref.e.y - r.ref.s.y);
            if ((r.offset_sw == 1 || r.offset_sw == 2) && len > 0) {
                // The reference's normal at length g: (0, 500) in the example with a gap of 500. A
                // reference of zero length has no normal, hence the test of len.
                const Vec n{r.g * (r.ref.s.y - r.ref.e.y) / len, r.g * (r.ref.e.x - r.ref.s.x) / len};
                const int side = plugkit::host<&Xproc::right_left>(r.click.x, r.click.y, r.ref.s.x, r.ref.s.y, r.ref.e.x,
                                                                    r.ref.e.y, 0.0);
                // The side of n comes from the same host call as the click's, so only whether the
                // two results are equal matters. In the example a click above the reference makes
                // o (0, -300), and p lands at (200, 500).
                const int gap_side = plugkit::host<&Xproc::right_left>(r.ref.s.x + n.x, r.ref.s.y + n.y, r.ref.s.x,
                                                                        r.ref.s.y, r.ref.e.x, r.ref.e.y, 0.0);
                if (gap_side == side)
                    o = {o.x + n.x, o.y + n.y};
                else
                    o = {o.x - n.x, o.y - n.y};
            }
        }
        seikei_commit(p, d, o);
    }
}

void seikei_mode_shift()
{
    SeikeiRun& r = seikei();
    for (;;) {
        Vec p;
        const int i = seikei_pick_figure(kSeikeiShiftPrompt, plugkit::kNoRubber, &p);
        if (i < 0) return;
        r.shift_base = p;
        plugkit::set_input_point({p.x, p.y});
        plugkit::base_point_from_click();
        // Read before the gathering, so that it does not depend on what slot i holds afterwards.
        // The length does not matter, as the snap uses it only to get a second point on each line.
        r.shift_dir = {double(seikei_fig_word(5)[i]) - seikei_fig_word(3)[i],
                       double(seikei_fig_word(6)[i]) - seikei_fig_word(4)[i]};
        const int w = seikei_gather(i);
        seikei_draw_figure(1);
        for (;;) {
            // Each try puts the marker back, which keeps the figure behind the drawing's end while
            // the point is asked. It is cleared before the answer is looked at, so that a cancel
            // and a move both leave the figure in the drawing.
            plugkit::put_end_marker(w);
            r.preview = 2;
            r.shift_shown = false;
            plugkit::cursor_codes()[0] = 1;
            plugkit::cursor_codes()[1] = 3;
            const bool ok = plugkit::ask_point(kSeikeiShiftToPrompt, 1, plugkit::kRubberOwn);
            r.preview = 0;
            seikei_fig_word(0)[w] = 0;
            if (!ok) {
                seikei_draw_figure(15);
                break;
            }
            const Vec s = seikei_shift_snap(clicked_point());
            // A refused move asks for another destination with the figure still gathered; a cancel
            // above draws it at its old place and returns to picking.
            if (seikei_commit(r.shift_base, 0, {s.x - r.shift_base.x, s.y - r.shift_base.y})) break;
        }
    }
}

void seikei_mode_free()
{
    for (;;) {
        Vec p;
        const int i = seikei_pick_figure(kSeikeiFreePrompt, plugkit::kNoRubber, &p);
        if (i < 0) return;
        const int w = seikei_gather(i);
        seikei_draw_figure(1);
        for (;;) {
            // The host is given the block from w + 1 and its base p to drag, where mode 7 relies
            // on seikei_figure_preview. There is no snap, so the figure moves by the full step
            // from p to the click.
            plugkit::set_drag_base_point({p.x, p.y});
            plugkit::set_drag_transform(p.x, p.y, 1, 1, 0);
            plugkit::drag_first_primitive() = w + 1;
            plugkit::put_end_marker(w);
            plugkit::cursor_codes()[0] = 1;
            plugkit::cursor_codes()[1] = 3;
            const bool ok = plugkit::ask_point(kSeikeiFreeToPrompt, 1, plugkit::kRubberDragBlock);
            seikei_fig_word(0)[w] = 0;
            if (!ok) {
                seikei_draw_figure(15);
                break;
            }
            const Vec to = clicked_point();
            if (seikei_commit(p, 0, {to.x - p.x, to.y - p.y})) break;
        }
    }
}

bool seikei_is_free_line(int i, const std::vector<char>& marked, int s)
{
    const int32_t word = seikei_fig_word(0)[i];
    // Read as signed 16 bits, the end marker 0xFFFF is -1 and fails the test, as does 0. The marks
    // are indexed from s, so i must lie within the run.
    return static_cast<int16_t>(word & 0xFFFF) > 0 && ((word >> 8) & 0xFF) == 2 && !marked[static_cast<std::size_t>(i - s)];
}

void seikei_swap_ends(int i)
{
    int32_t* const* w = plugkit::drawing()->slot_array;
    std::swap(w[3][i], w[5][i]);
    std::swap(w[4][i], w[6][i]);
}

// The chain of joined lines from line i (its end on to the next one's
// start), each given the group c.
void seikei_chain(int i, int s, int e, int c, std::vector<char>& marked)
{
    int at = i;
    for (;;) {
        marked[static_cast<std::size_t>(at - s)] = 1;
        seikei_fig_word(1)[at] = (seikei_fig_word(1)[at] & ~0xFFFF) | (c & 0xFFFF);
        const int32_t ex = seikei_fig_word(5)[at], ey = seikei_fig_word(6)[at];
        int found = -1;
        // The search restarts at s because the next line may have a lower slot than the current
        // one. Ends must match exactly, without the joining tolerance; where several lines meet,
        // the lowest unmarked slot wins.
        for (int j = s; j < e && (seikei_fig_word(0)[j] & 0xFFFF) != 0xFFFF; ++j) {
            if (!seikei_is_free_line(j, marked, s)) continue;
            if (seikei_fig_word(3)[j] == ex && seikei_fig_word(4)[j] == ey) {
                found = j;
                break;
            }
            if (seikei_fig_word(5)[j] == ex && seikei_fig_word(6)[j] == ey) {
                // A line met at its end is reversed in the drawing itself, so that the walk goes
                // on from its far end.
                seikei_swap_ends(j);
                found = j;
                break;
            }
        }
        // A closed figure ends here too: its first line is already marked and is not followed
        // again.
        if (found < 0) return;
        at = found;
    }
}

void seikei_group_slots(int s, int e)
{
    if (e <= s) return;
    std::vector<char> marked(static_cast<std::size_t>(e - s), 0);
    for (int i = s; i < e && (seikei_fig_word(0)[i] & 0xFFFF) != 0xFFFF; ++i) {
        if (!seikei_is_free_line(i, marked, s)) continue;
        const int c = plugkit::host<&Xproc::find_free_group>(100);
        seikei_chain(i, s, e, c, marked);
        // The first walk left from the end of line i; swapping its ends lets a second walk cover
        // the other side with the same group. From (0, 0)-(10, 0) the first follows lines at (10,
        // 0), the second those at (0, 0). Line i stays reversed, and a line joined to nothing
        // still gets a group of its own.
        seikei_swap_ends(i);
        marked[static_cast<std::size_t>(i - s)] = 0;
        seikei_chain(i, s, e, c, marked);
    }
}

void seikei_mode_grouping()
{
    if (plugkit::target_mode() == 0) {
        plugkit::warning_sound();
        return;
    }
    for (;;) {
        if (!plugkit::select_run(kSeikeiGroupingWord)) return;
        plugkit::join_run();
        if (plugkit::run_end() - plugkit::run_start() < 2) {
            plugkit::warning_sound();
            continue;
        }
        seikei_group_slots(plugkit::run_start(), plugkit::run_end());
        plugkit::modified() = 1;
    }
}

}  // namespace

// In modes 5 to 8 restore holds the place of the gathered block while the mode runs, so it is
// reset after the mode and not before.
void seikei_mode_figures(int mode)
{
    switch (mode) {
    case 5:
    case 6: seikei_mode_turn(mode); break;
    case 7: seikei_mode_shift(); break;
    case 8: seikei_mode_free(); break;
    case 9: seikei_mode_grouping(); break;
    default: break;
    }
    // Nothing of these modes is brought back by the panel's cancel.
    seikei().restore = -1;
}

void seikei_figure_preview()
{
    SeikeiRun& r = seikei();
    if (r.preview != 2) return;
    // Other values of cursor_drawn() leave the offset alone, so the figure is drawn where it was
    // last shown. shift_shown holds drawing back until a first offset exists.
    if (plugkit::cursor_drawn() == 1) {
        const plugkit::Point c = plugkit::cursor_point();
        // The click goes through the same snap, so the place shown and the move made agree.
        const Vec s = seikei_shift_snap(
            {plugkit::host<&Xproc::screen_to_world_x>(c.x), plugkit::host<&Xproc::screen_to_world_y>(c.y)});
        r.shift_shown_offset = {s.x - r.shift_base.x, s.y - r.shift_base.y};
        r.shift_shown = true;
    }
    if (r.shift_shown) seikei_draw_figure(7, r.shift_shown_offset);
}

}  // namespace durira
