// C51 (extend or cut a line or arc to a position) and C59 (take the
// stretch between two points out of a line or arc).  Both loop over picks
// of one line or arc on an unlocked layer until the right button.
#include "plugins/standard/arccut/cut_commands.h"

#include <cmath>
#include <vector>

#include "plugins/standard/arccut/cut_geometry.h"
#include "plugins/standard/arccut/edit_steps.h"
#include "plugins/standard/common/host_steps.h"
#include "plugins/standard/common/inputs.h"
#include "plugins/standard/common/prompts.h"

namespace arccut {

namespace {

constexpr char kCutPick[] = "\x89\x84\x92\xB7\x83J\x83" "b\x83g\x83\x89\x83" "C\x83\x93";  // 延長カットライン
constexpr char kCutPosition[] = "\x89\x84\x92\xB7\x83J\x83" "b\x83g\x88\xCA\x92u";       // 延長カット位置
constexpr char kCutDirection[] = "\x89\x84\x92\xB7\x83J\x83" "b\x83g\x95\xFB\x8C\xFC";   // 延長カット方向
constexpr char kArcPosition[] = "\x83J\x83" "b\x83g\x88\xCA\x92u";                       // カット位置
constexpr char kArcDirection[] = "\x83J\x83" "b\x83g\x95\xFB\x8C\xFC";                   // カット方向
constexpr char kBreakPick[] = "\x92\x86\x94\xB2\x82\xAB";                                // 中抜き
constexpr char kFrom[] = "\x82\xC7\x82\xB1\x82\xA9\x82\xE7";                             // どこから
constexpr char kTo[] = "\x82\xC7\x82\xB1\x82\xDC\x82\xC5";                               // どこまで
constexpr char kBreakStart[] = "\x92\x86\x94\xB2\x82\xAB\x8AJ\x8En\x88\xCA\x92u";        // 中抜き開始位置
constexpr char kBreakEnd[] = "\x92\x86\x94\xB2\x82\xAB\x8FI\x97\xB9\x88\xCA\x92u";       // 中抜き終了位置

// Exact comparison with no tolerance: it catches a point that falls on precisely the same
// coordinates, not one merely close to it.
bool same(Point a, Point b) { return a.x == b.x && a.y == b.y; }

// The point of the arc's circle at the angle (degrees).
Point on_circle(Point c, double r, double degrees)
{
    // Y is subtracted, so growing angles turn towards smaller y: centre (100, 100), radius 50 and
    // 90 degrees give (100, 50).
    const double t = degrees * stdcmd::pi_value() / 180.0;
    return {c.x + r * std::cos(t), c.y - r * std::sin(t)};
}

// The pick loop both commands share: the step runs on each line or arc.
void pick_loop(const char* prompt, void (*line_step)(int), void (*arc_step)(int))
{
    // Checkpoints are taken here and after the loop, not between picks, and the steps take none of
    // their own.
    stdcmd::undo_checkpoint();
    while (stdcmd::ask_pick(prompt)) {
        const int i = pick_line_or_arc();
        if (i < 0) {
            stdcmd::notice_sound();
            continue;
        }
        const int kind = kind_of(i);
        if (kind == kKindLine)
            line_step(i);
        else if (kind == kKindArc)
            arc_step(i);
        else
            stdcmd::warning_sound();
        // Set after a step the user left or that was refused as well, since the steps return
        // nothing to tell these apart.
        stdcmd::modified() = 1;
    }
    stdcmd::undo_checkpoint();
}

// ---- C51 ----

void cut_line_step(int l)
{
    // The right button at the position leaves the step; at the direction it only goes back to the
    // position. The line itself stays untouched until both points are known.
    for (;;) {
        if (!stdcmd::ask_point(kCutPosition, 1, stdcmd::kNoRubber)) return;
        const Point a = line_start(l), b = line_end(l);
        // The projection is onto the infinite line, so a position beyond an end extends the line,
        // while one between the ends cuts it. On a line from (100, 100) to (500, 100), a click at
        // (300, 140) counts as (300, 100).
        const Point p = project_on_line(a, b, stdcmd::input_point());
        stdcmd::set_input_point(p);
        stdcmd::base_point_from_click();
        if (!pick_with_rubber(kCutDirection, p)) continue;
        const Point d = project_on_line(a, b, stdcmd::input_point());
        // Only the side of p along the line matters. A click straight above or below p projects
        // onto p itself and names no side, so the position is asked again.
        if (same(d, p)) continue;
        Point s, e;
        if (!extend_cut_line(a, b, p, d, s, e)) {
            stdcmd::warning_sound();
            return;
        }
        // Erasing needs the old coordinates, so it comes before set_line; the line is edited in
        // its own slot and keeps its index.
        erase(l);
        set_line(l, s, e);
        redraw(l);
        return;
    }
}

void cut_arc_step(int arc)
{
    const Point c = arc_centre(arc);
    const double r = arc_radius_of(arc);
    for (;;) {
        if (!point_with_rubber(kArcPosition, c)) return;
        const Point cut = stdcmd::input_point();
        // The centre lies in no direction from itself, so it gives no angle to cut at.
        if (same(cut, c)) {
            stdcmd::warning_sound();
            continue;
        }
        const double angle_c = stdcmd::angle_about(c, cut);
        // Only the angle of the click counts, not its distance from the centre; k is that angle's
        // point on the circle and anchors the rubber line.
        const Point k = on_circle(c, r, angle_c);
        // A continue inside the inner loop would only ask for the direction again; this flag
        // carries the right button out to the position prompt.
        bool back = false;
        Point dir;
        for (;;) {
            if (!pick_with_rubber(kArcDirection, k)) {
                back = true;
                break;
            }
            dir = stdcmd::input_point();
            // Compared in whole units because k comes from cosine and sine and seldom has whole
            // coordinates: with k at (150.3, 100.7), a click at (150, 100) counts as the same
            // point.
            if (same(dir, c) || (static_cast<int32_t>(dir.x) == static_cast<int32_t>(k.x) &&
                                 static_cast<int32_t>(dir.y) == static_cast<int32_t>(k.y))) {
                stdcmd::warning_sound();
                continue;
            }
            break;
        }
        if (back) continue;
        erase(arc);
        int32_t start = 0, end = 0;
        // The angle words are overwritten only on success, and the redraw below serves both
        // outcomes, so a refused arc reappears as it was.
        if (extend_cut_arc(arc_start_word(arc), arc_end_word(arc), angle_c, stdcmd::angle_about(c, dir), start,
                           end)) {
            arc_start_word(arc) = start;
            arc_end_word(arc) = end;
        } else {
            stdcmd::warning_sound();
        }
        redraw(arc);
        return;
    }
}

// ---- C59 ----

void break_line_step(int l)
{
    for (;;) {
        if (!stdcmd::ask_point(kFrom, 1, stdcmd::kNoRubber)) return;
        const Point a = line_start(l), b = line_end(l);
        const Point p = project_on_line(a, b, stdcmd::input_point());
        stdcmd::base_point_from_click();
        stdcmd::set_prompt(kTo);
        stdcmd::set_rubber_point(0, p);
        stdcmd::rubber_style() = 1;
        if (!stdcmd::ask_point(kTo, 1, stdcmd::kRubberFromPoint0)) continue;
        stdcmd::base_point_from_click();
        const Point q = project_on_line(a, b, stdcmd::input_point());
        const Attributes attr = attributes_of(l);
        set_temp_attributes(attr);
        erase(l);
        // For a line from (100, 100) to (500, 100) broken at x 200 and 300, the pieces run from
        // 100 to 200 and from 500 to 300: the second starts at the old end b, so its direction is
        // reversed.
        const SegmentSplit split = split_segment_by_points(a, b, p, q);
        // The line is already erased from the screen, so it must be drawn again before leaving it
        // unchanged.
        if (!split.any()) {
            redraw(l);
            return;
        }
        // Both pieces or none: a piece the drawing cannot take undoes the other.
        const int first = split.keep_first ? add_line(0, a, split.keep_first_end, attr) : -2;
        // -2 marks a piece the split does not ask for, -1 one that could not be added. After a
        // failed first piece the second is not tried.
        const int second =
            first != -1 && split.keep_second ? add_line(0, b, split.keep_second_start, attr) : -2;
        if (first == -1 || second == -1) {
            if (first >= 0) {
                erase(first);
                delete_primitive(first);
            }
            stdcmd::warning_sound();
            redraw(l);
            return;
        }
        // The old line goes last, once its pieces are stored; if the split keeps neither end, it
        // goes without a replacement.
        delete_primitive(l);
        return;
    }
}

void break_arc_step(int arc)
{
    const Point c = arc_centre(arc);
    const double r = arc_radius_of(arc);
    for (;;) {
        if (!point_with_rubber(kBreakStart, c)) return;
        const Point first = stdcmd::input_point();
        if (same(first, c)) {
            stdcmd::warning_sound();
            continue;
        }
        const double s1 = stdcmd::angle_about(c, first);
        const Point k = on_circle(c, r, s1);
        bool back = false;
        Point second;
        for (;;) {
            stdcmd::set_rubber_point(1, c);
            stdcmd::set_rubber_point(2, k);
            stdcmd::rubber_style() = 1;
            stdcmd::set_prompt(kBreakEnd);
            stdcmd::input_kind() = 0;
            stdcmd::cursor_pen() = 1;
            stdcmd::rubber_mode() = 7;
            // Cleared first, so that a result left from the previous pick cannot pass for a new
            // click.
            stdcmd::input_result() = 0;
            stdcmd::host<&Xproc::host_get_point>();
            if (stdcmd::input_result() != 1) {
                back = true;
                break;
            }
            second = stdcmd::input_point();
            if (same(second, c)) {
                stdcmd::warning_sound();
                continue;
            }
            break;
        }
        if (back) continue;
        erase(arc);
        const double s2 = stdcmd::angle_about(c, second);
        // The arc's words hold millionths of a degree: 90000000 becomes 90.0, the same unit as s1
        // and s2.
        const double a1 = arc_start_word(arc) * 0.000001, a2 = arc_end_word(arc) * 0.000001;
        int refused = 0;
        // The written array below has two entries, so break_arc must not return more than two
        // pieces.
        const std::vector<ArcPiece> pieces = break_arc(a1, a2, s1, s2, &refused);
        const Attributes attr = attributes_of(arc);
        stdcmd::push_attributes();
        // The new arcs are written before the old one goes, so a piece the
        // drawing cannot take leaves the arc as it was.
        int written[2] = {-1, -1};
        bool failed = false;
        // A failure ends the loop through its condition instead of returning, so the pushed
        // attributes are popped on every path.
        for (size_t n = 0; n < pieces.size() && !failed; ++n) {
            written[n] = add_arc(0, c, r, pieces[n].start, pieces[n].end, attr);
            failed = written[n] < 0;
        }
        stdcmd::pop_attributes();
        if (failed) {
            for (int w : written) {
                if (w < 0) continue;
                erase(w);
                delete_primitive(w);
            }
            stdcmd::warning_sound();
            redraw(arc);
            return;
        }
        delete_primitive(arc);
        // Refused pieces do not undo the break; each one only sounds a warning after the old arc
        // is gone.
        for (int n = 0; n < refused; ++n) stdcmd::warning_sound();
        return;
    }
}

}  // namespace

void command_c51() { pick_loop(kCutPick, cut_line_step, cut_arc_step); }

void command_c59() { pick_loop(kBreakPick, break_line_step, break_arc_step); }

}  // namespace arccut
