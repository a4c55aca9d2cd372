// C113 (continuous extend-cut) and C181 (continuous break): a panel that
// chooses how lines are targeted (one by one, by a crossing line, or every
// line a base line crosses), base lines held as highlighted copies in the
// drawing's work area, batches gathered behind the end of the list, and a
// step confirmation whose right button gives the step's primitives back
// word for word from a private scratch drawing.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "plugins/standard/arccut/cut_commands.h"
#include "plugins/standard/arccut/cut_geometry.h"
#include "plugins/standard/arccut/edit_steps.h"
#include "plugins/standard/common/host_steps.h"
#include "plugins/standard/common/inputs.h"
#include "plugins/standard/common/panel.h"
#include "plugins/standard/common/prompts.h"
#include "plugins/standard/common/settings.h"

namespace arccut {

namespace {

using stdcmd::host;

constexpr char kCheck[] = "\x8Am\x94" "F\x82\xB7\x82\xE9";                              // 確認する
constexpr char kBase[] = "\x8A\xEE\x8F\x80\x90\xFC\x8Ew\x92\xE8\x82\xB7\x82\xE9";      // 基準線指定する
constexpr char kCutline[] = "\x83J\x83" "b\x83g\x90\xFC\x8E" "c\x82\xB7";              // カット線残す
constexpr char kConfirm[] = "\x8Am\x94" "F";                                           // 確認
constexpr char kCrossStart[] = "%s\x90\x7D\x8C\x60 \xB8\xDB\xBD\xD7\xB2\xDD \x8En\x93_";  // %s図形 ｸﾛｽﾗｲﾝ 始点
constexpr char kCrossEnd[] = "%s\x90\x7D\x8C\x60 \xB8\xDB\xBD\xD7\xB2\xDD \x8FI\x93_";    // %s図形 ｸﾛｽﾗｲﾝ 終点
constexpr char kCutBase[] = "\x98" "A\x91\xB1\x83J\x83" "b\x83g\x8A\xEE\x8F\x80\x90\xFC";  // 連続カット基準線
constexpr char kContinuousCutsCutDirection[] = "\x98" "A\x91\xB1\x83J\x83" "b\x83g\x95\xFB\x8C\xFC";     // 連続カット方向
constexpr char kCutTarget[] = "\x83J\x83" "b\x83g\x90\xFC";                               // カット線
constexpr char kAutoCutTarget[] = "\x8E\xA9\x93\xAE\x83J\x83" "b\x83g\x90\xFC";          // 自動カット線
constexpr char kCutWord[] = "\x83J\x83" "b\x83g";                                         // カット
constexpr char kAutoBreakWord[] = "\x8E\xA9\x93\xAE\x92\x86\x94\xB2\x82\xAB";            // 自動中抜き
// 連続中抜き基準線(１) / 連続中抜き基準線(２)
constexpr char kBreakBase1[] = "\x98" "A\x91\xB1\x92\x86\x94\xB2\x82\xAB\x8A\xEE\x8F\x80\x90\xFC(\x82P)";
constexpr char kBreakBase2[] = "\x98" "A\x91\xB1\x92\x86\x94\xB2\x82\xAB\x8A\xEE\x8F\x80\x90\xFC(\x82Q)";
constexpr char kBreakTarget[] = "\x92\x86\x94\xB2\x82\xAB\x90\xFC";                   // 中抜き線
constexpr char kAutoBreakTarget[] = "\x8E\xA9\x93\xAE\x92\x86\x94\xB2\x82\xAB\x90\xFC";  // 自動中抜き線
constexpr char kBreakWord[] = "\x92\x86\x94\xB2\x82\xAB";                              // 中抜き

constexpr int kLineMask = 1 << (kKindLine - 1);

struct Settings {
    int32_t target = 0, check = 0, base = 0, cutline = 0;
};

struct State {
    Settings s;
    bool breaks = false;  // C181
    int redraw_mode = 0;  // 1 while the base lines are shown highlighted
    // Where the next new line of a step goes: free slots are searched from
    // here, which is at or just before the end of the list, so the pieces
    // of a batch never walk the block again.
    int append_from = 0;
    ZumenHandle scratch = nullptr;
    ZumenRecord* scratch_drawing = nullptr;
} g;

int32_t keep_in(int32_t v, int n) { return (v + n) % n; }

// ---- the base lines in the work area ----

int scratch_slot(int k) { return stdcmd::work_area_start() + k; }

void copy_to_scratch(int k, int line)
{
    const int s = scratch_slot(k);
    word(0, s) = word(0, line) & 0xFFFF;
    for (int w = 1; w <= 6; ++w) word(w, s) = word(w, line);
    stdcmd::put_end_marker(s + 1);
}

Point scratch_start(int k) { return line_start(scratch_slot(k)); }
Point scratch_end(int k) { return line_end(scratch_slot(k)); }

void draw_base_lines(int colour)
{
    stdcmd::host_value() = colour;
    host<&Xproc::apply_display_colour>();
    host<&Xproc::draw_primitive_temp>(stdcmd::drawing(), static_cast<HostDC>(nullptr), stdcmd::work_area_start(),
                                      13, stdcmd::temp_draw_width(), 0.0, 0.0, 1.0, 1.0, 0.0, 0.0, 0.0);
    stdcmd::host_value() = 255;
    host<&Xproc::apply_display_colour>();
}

void highlight(int on)
{
    if (on == 1) {
        draw_base_lines(7);
        g.redraw_mode = 1;
    } else if (on == 0) {
        draw_base_lines(255);
        g.redraw_mode = 0;
    }
}

// ---- step copies ----

// The primitives from `first` to the end marker, copied into a private
// scratch drawing.
void save_tail_copy(int first)
{
    g.scratch = host<&Xproc::ymor_open>();
    g.scratch_drawing = g.scratch != nullptr ? host<&Xproc::ymor_lock>(g.scratch) : nullptr;
    if (g.scratch_drawing == nullptr ||
        host<&Xproc::xtov_bridge>(stdcmd::drawing(), first, -1, g.scratch_drawing, 0) < 0) {
        // Without a copy the step cannot be taken back: it stands as done.
        if (g.scratch != nullptr) {
            host<&Xproc::ymor_unlock>(g.scratch);
            host<&Xproc::ymor_close>(g.scratch);
        }
        g.scratch = nullptr;
        g.scratch_drawing = nullptr;
    }
}

// restore: the copy goes back at `at`, its end marker included; in every
// case the scratch drawing is released.
void restore_tail_copy(int at, bool restore)
{
    if (g.scratch == nullptr) return;
    if (restore && g.scratch_drawing != nullptr)
        host<&Xproc::xtov_bridge>(g.scratch_drawing, 0, -1, stdcmd::drawing(), at);
    host<&Xproc::ymor_unlock>(g.scratch);
    host<&Xproc::ymor_close>(g.scratch);
    g.scratch = nullptr;
    g.scratch_drawing = nullptr;
}

void draw_tail(int first, int mode)
{
    stdcmd::set_transform_centre(0, 0);
    stdcmd::set_temp_draw_offset(0, 0);
    stdcmd::draw_mode() = mode;
    stdcmd::last_primitive() = first;
    host<&Xproc::draw_current_primitive_temp>();
}

void begin_step(int first)
{
    g.append_from = stdcmd::end_index(first);
    if (g.s.check == 1) save_tail_copy(first);
}

// A new line of the step, appended; the index or -1.
int append_line(Point a, Point b, const Attributes& attr)
{
    const int i = add_line(g.append_from, a, b, attr);
    if (i >= 0) g.append_from = i + 1;
    return i;
}

// The confirmation after a step: the right button at "確認" gives back
// what the step changed.
void confirm_step(int first, int restore_at)
{
    if (g.s.check != 1) return;
    if (g.scratch == nullptr) return;
    stdcmd::set_prompt(kConfirm);
    stdcmd::input_result() = 0;
    host<&Xproc::prompt_wait_current>();
    if (stdcmd::input_result() == 2) {
        draw_tail(first, 2);
        restore_tail_copy(restore_at, true);
        draw_tail(restore_at, 3);
    } else {
        restore_tail_copy(0, false);
    }
}

// ---- targets ----

// One line on an unlocked layer picked and moved to the end of the list;
// its new index, or -1 for the right button.
int pick_and_move(const char* prompt, bool with_highlight)
{
    for (;;) {
        if (with_highlight) highlight(1);
        const bool left = stdcmd::ask_pick(prompt);
        if (with_highlight) highlight(0);
        if (!left) return -1;
        const int line = pick_line(true);
        if (line < 0) {
            stdcmd::notice_sound();
            continue;
        }
        const int e = stdcmd::end_index(0);
        host<&Xproc::host_reserve_drawing_memory>(e);
        ZumenRecord* z = stdcmd::drawing();
        if (e < 0 || e + 1 > z->mat) {
            stdcmd::warning_sound();
            continue;
        }
        for (int w = 0; w < 7; ++w) z->slot_array[w][e] = z->slot_array[w][line];
        word(0, line) &= ~0xFFFF;
        stdcmd::put_end_marker(e + 1);
        stdcmd::last_primitive() = e;
        return e;
    }
}

// The lines crossed by the segment moved behind the end marker; the
// separator's index (-1 when the drawing could not take the block).
int gather_crossed(Point a, Point b)
{
    ZumenRecord* z = stdcmd::drawing();
    Xval* x = stdcmd::xv();
    x->range_extents[0] = static_cast<int32_t>(a.x);
    x->range_extents[1] = static_cast<int32_t>(a.y);
    x->range_extents[2] = static_cast<int32_t>(b.x);
    x->range_extents[3] = static_cast<int32_t>(b.y);
    z->by_command = kLineMask;
    x->last_text_end = 0;
    host<&Xproc::gather_crossed_by_segment>();
    z->by_command = 0;
    return stdcmd::end_index(0);
}

// The block behind the separator joined to the list: the separator is
// deleted; the block's first index.
int join_block(int separator)
{
    word(0, separator) = 0;
    return separator + 1;
}

// Asks for a crossing line and gathers the lines it crosses; false for the
// right button at its first point.  The segment drawn in `from`, `to`.
bool gather_by_cross_line(const char* w, int& separator, Point& from, Point& to)
{
    for (;;) {
        stdcmd::set_prompt_with(kCrossStart, w);
        stdcmd::input_kind() = 2;
        stdcmd::cursor_pen() = 2;
        stdcmd::rubber_mode() = 0;
        stdcmd::input_result() = 0;
        host<&Xproc::host_pick_primitive>();
        if (stdcmd::input_result() != 1) return false;
        from = stdcmd::input_point();
        stdcmd::set_prompt_with(kCrossEnd, w);
        stdcmd::set_rubber_point(0, from);
        stdcmd::rubber_mode() = stdcmd::kRubberFromPoint0;
        stdcmd::rubber_style() = 1;
        stdcmd::input_kind() = 2;
        stdcmd::cursor_pen() = 2;
        stdcmd::input_result() = 0;
        host<&Xproc::host_pick_primitive>();
        if (stdcmd::input_result() != 1) continue;
        to = stdcmd::input_point();
        from = {std::trunc(from.x), std::trunc(from.y)};
        to = {std::trunc(to.x), std::trunc(to.y)};
        separator = gather_crossed(from, to);
        return true;
    }
}

// ---- the edits ----

// Breaks the line between p and q (points on its infinite line); the
// removed stretch stays as a line with the active attributes when
// `keep_removed`.
void break_line_between(int index, Point p, Point q, bool keep_removed)
{
    if (kind_of(index) != kKindLine) return;
    const Point a = line_start(index), b = line_end(index);
    const Attributes attr = attributes_of(index);
    set_temp_attributes(attr);
    erase(index);
    const SegmentSplit split = split_segment_by_points(a, b, p, q);
    if (!split.any()) {
        redraw(index);
        return;
    }
    int written[3] = {-2, -2, -2};
    bool failed = false;
    if (split.keep_first) failed = (written[0] = append_line(a, split.keep_first_end, attr)) < 0;
    if (!failed && split.keep_second) failed = (written[1] = append_line(b, split.keep_second_start, attr)) < 0;
    if (!failed && keep_removed && split.removed) {
        ZumenRecord* z = stdcmd::drawing();
        const Attributes active{z->active_layer, z->active_group, z->active_color, z->active_style};
        failed = (written[2] = append_line(split.removed_from, split.removed_to, active)) < 0;
    }
    if (failed) {
        // All or nothing: the pieces written go, the line stays.
        for (int w : written) {
            if (w < 0) continue;
            erase(w);
            delete_primitive(w);
        }
        stdcmd::warning_sound();
        redraw(index);
        return;
    }
    delete_primitive(index);
}

bool extend_cut(int index, Point d, Point c1, Point c2)
{
    if (kind_of(index) != kKindLine) return false;
    ExtendCut r;
    if (!extend_cut_to_line(line_start(index), line_end(index), d, c1, c2, r)) return false;
    erase(index);
    set_line(index, r.crossing, r.kept);
    redraw(index);
    if (g.s.cutline == 1 && r.cut) {
        ZumenRecord* z = stdcmd::drawing();
        append_line(r.crossing, r.other, {z->active_layer, z->active_group, z->active_color, z->active_style});
    }
    return true;
}

bool break_between_scratch_lines(int index)
{
    if (kind_of(index) != kKindLine) return false;
    const Point a = line_start(index), b = line_end(index);
    Point p, q;
    if (!stdcmd::lines_cross(scratch_start(0), scratch_end(0), a, b, p)) return false;
    if (!stdcmd::lines_cross(scratch_start(1), scratch_end(1), a, b, q)) return false;
    break_line_between(index, p, q, g.s.cutline == 1);
    return true;
}

// The nearest lines crossing the line on each side of the point; false
// unless there are two different ones (first, second: -1 when none).
void nearest_crossings(int index, Point at, int& first, int& second)
{
    Xval* x = stdcmd::xv();
    const Point a = line_start(index), b = line_end(index);
    x->range_extents[0] = static_cast<int32_t>(a.x);
    x->range_extents[1] = static_cast<int32_t>(a.y);
    x->range_extents[2] = static_cast<int32_t>(b.x);
    x->range_extents[3] = static_cast<int32_t>(b.y);
    stdcmd::set_snapped_point(at);
    stdcmd::last_primitive() = 0;
    x->last_text_end = -1;
    x->range_last = -1;
    host<&Xproc::nearest_crossing_lines>();
    first = x->last_text_end;
    second = x->range_last;
}

// The automatic trim of C113 at a point of the line: between two crossing
// lines the stretch goes; with one, the part beyond it on the point's side.
bool auto_trim(int index, Point at)
{
    int first = -1, second = -1;
    nearest_crossings(index, at, first, second);
    if (first < 0 && second < 0) return false;
    if (first < 0 || second < 0 || first == second) {
        const int c = first >= 0 ? first : second;
        return extend_cut(index, at, line_start(c), line_end(c));
    }
    Point p, q;
    const Point a = line_start(index), b = line_end(index);
    if (!stdcmd::lines_cross(a, b, line_start(first), line_end(first), p)) return false;
    if (!stdcmd::lines_cross(a, b, line_start(second), line_end(second), q)) return false;
    break_line_between(index, p, q, g.s.cutline == 1);
    return true;
}

// The automatic break of C181: the stretch between the two nearest
// crossing lines; false when there are not two different ones.
bool auto_break(int index, Point at)
{
    int first = -1, second = -1;
    nearest_crossings(index, at, first, second);
    if (first < 0 || second < 0 || first == second) return false;
    copy_to_scratch(0, first);
    copy_to_scratch(1, second);
    return break_between_scratch_lines(index);
}

// ---- base lines ----

// C113's base line and direction point; false for the right button.
bool pick_cut_base_line(Point& d)
{
    for (;;) {
        if (!stdcmd::ask_pick(kCutBase)) return false;
        const int base = pick_line(false);
        if (base < 0) {
            stdcmd::notice_sound();
            continue;
        }
        copy_to_scratch(0, base);
        const Point k = project_on_line(scratch_start(0), scratch_end(0), stdcmd::input_point());
        highlight(1);
        const bool left = pick_with_rubber(kContinuousCutsCutDirection, k);
        highlight(0);
        if (!left) continue;
        d = stdcmd::input_point();
        return true;
    }
}

// C181's two base lines; false for the right button at the first.
bool pick_break_base_lines()
{
    for (;;) {
        if (!stdcmd::ask_pick(kBreakBase1)) return false;
        const int first = pick_line(false);
        if (first < 0) {
            stdcmd::notice_sound();
            continue;
        }
        copy_to_scratch(0, first);
        const Point k = project_on_line(scratch_start(0), scratch_end(0), stdcmd::input_point());
        for (;;) {
            highlight(1);
            const bool left = pick_with_rubber(kBreakBase2, k);
            highlight(0);
            if (!left) break;
            const int second = pick_line(false);
            if (second < 0) {
                stdcmd::notice_sound();
                continue;
            }
            copy_to_scratch(1, second);
            return true;
        }
    }
}

// The lines of a joined block, in index order, up to the end marker.
template <class Edit>
void each_line(int first, Edit edit)
{
    const int end = stdcmd::end_index(first);
    for (int i = first; i < end; ++i)
        if (stdcmd::type16(i) > 0 && kind_of(i) == kKindLine) edit(i);
}

// Blocks gathered by crossing lines, until the user leaves: each block's
// lines are edited as one step; the edit is told the crossing line.  The
// base lines are highlighted while a block is gathered when asked.
template <class Edit>
void edit_blocks_by_cross_line(const char* word, bool highlighted, Edit edit)
{
    for (;;) {
        if (highlighted) highlight(1);
        int separator = -1;
        Point from, to;
        const bool left = gather_by_cross_line(word, separator, from, to);
        if (highlighted) highlight(0);
        if (!left) break;
        if (separator < 0) continue;
        const int first = join_block(separator);
        begin_step(first);
        each_line(first, [&](int i) { edit(i, from, to); });
        confirm_step(first, separator);
    }
}

// The edit at the point where the crossing line meets line i, if it does.
template <class Edit>
auto at_crossing(Edit edit)
{
    return [edit](int i, Point from, Point to) {
        Point c;
        if (stdcmd::lines_cross(from, to, line_start(i), line_end(i), c)) edit(i, c);
    };
}

// ---- the modes ----

void cut_modes()
{
    if (g.s.base == 1) {
        Point d;
        while (pick_cut_base_line(d)) {
            const Point c1 = scratch_start(0), c2 = scratch_end(0);
            if (g.s.target == 0) {
                for (int l; (l = pick_and_move(kCutTarget, true)) >= 0;) {
                    begin_step(l);
                    extend_cut(l, d, c1, c2);
                    confirm_step(l, l);
                }
            } else if (g.s.target == 1) {
                edit_blocks_by_cross_line(kCutWord, true, [&](int i, Point, Point) { extend_cut(i, d, c1, c2); });
            } else {
                const int separator = gather_crossed(c1, c2);
                if (separator < 0) continue;
                const int first = join_block(separator);
                begin_step(first);
                each_line(first, [&](int i) { extend_cut(i, d, c1, c2); });
                confirm_step(first, separator);
            }
        }
        return;
    }
    if (g.s.target == 0) {
        for (int l; (l = pick_and_move(kAutoCutTarget, false)) >= 0;) {
            const Point at = stdcmd::input_point();
            begin_step(l);
            if (auto_trim(l, at))
                confirm_step(l, l);
            else
                restore_tail_copy(0, false);  // nothing changed: nothing to confirm
        }
    } else if (g.s.target == 1) {
        edit_blocks_by_cross_line(kAutoBreakWord, false, at_crossing([](int i, Point c) { auto_trim(i, c); }));
    }
}

void break_modes()
{
    if (g.s.base == 1) {
        while (pick_break_base_lines()) {
            if (g.s.target == 0) {
                for (int l; (l = pick_and_move(kBreakTarget, true)) >= 0;) {
                    begin_step(l);
                    break_between_scratch_lines(l);
                    confirm_step(l, l);
                }
            } else if (g.s.target == 1) {
                edit_blocks_by_cross_line(kBreakWord, true,
                                          [&](int i, Point, Point) { break_between_scratch_lines(i); });
            } else {
                // Every line crossing either base line, each once: the lines
                // crossing the first wait behind a separator the end-marker
                // search passes over while the second gathers.
                const int s1 = gather_crossed(scratch_start(0), scratch_end(0));
                if (s1 < 0) continue;
                word(0, s1) = 0xFFFE;
                const int s2 = gather_crossed(scratch_start(1), scratch_end(1));
                if (s2 >= 0) word(0, s2) = 0;
                const int end = stdcmd::end_index(0);
                int v = -1;
                for (int i = 0; i < end; ++i)
                    if ((word(0, i) & 0xFFFF) == 0xFFFE) {
                        v = i;
                        break;
                    }
                if (v < 0) continue;
                word(0, v) = 0;
                begin_step(v + 1);
                for (int i = v + 1; i < end; ++i)
                    if (stdcmd::type16(i) > 0 && kind_of(i) == kKindLine) break_between_scratch_lines(i);
                confirm_step(v + 1, v);
            }
        }
        return;
    }
    if (g.s.target == 0) {
        for (int l; (l = pick_and_move(kAutoBreakTarget, false)) >= 0;) {
            const Point at = stdcmd::input_point();
            int first = -1, second = -1;
            nearest_crossings(l, at, first, second);
            if (first < 0 || second < 0 || first == second) {
                stdcmd::notice_sound();
                continue;
            }
            begin_step(l);
            auto_break(l, at);
            confirm_step(l, l);
        }
    } else if (g.s.target == 1) {
        edit_blocks_by_cross_line(kBreakWord, false, at_crossing([](int i, Point c) { auto_break(i, c); }));
    }
}

bool panel_stage()
{
    Settings& s = g.s;
    s.target = keep_in(stdcmd::truncated(stdcmd::read_number("Target", 0)), 3);
    s.check = keep_in(stdcmd::truncated(stdcmd::read_number("Check", 0)), 2);
    s.base = keep_in(stdcmd::truncated(stdcmd::read_number("Base", 0)), 2);
    s.cutline = keep_in(stdcmd::truncated(stdcmd::read_number("Cutline", 0)), 2);
    stdcmd::panel_open(4, -1);
    const char* none = nullptr;
    host<&Xproc::panel_add_option_row>(0, &s.target, 0, 2, "Line", "LineCross", "Auto", none, none, none, none, none,
                                       none, none, none, none, none, none, none, none, none, none, none, none);
    const int last = stdcmd::panel_columns() > 0 ? stdcmd::panel_columns() - 1 : stdcmd::kPanelColumns - 1;
    stdcmd::add_control(1, 0, last, stdcmd::kCheckBox, 1, kCheck, 0, 0, 0, 1, &s.check, nullptr, 0);
    stdcmd::add_control(2, 0, last, stdcmd::kCheckBox, 1, kBase, 0, 0, 0, 1, &s.base, nullptr, 0);
    stdcmd::add_control(3, 0, last, stdcmd::kCheckBox, 1, kCutline, 0, 0, 0, 1, &s.cutline, nullptr, 0);
    stdcmd::panel_run();
    stdcmd::write_number("Target", s.target);
    stdcmd::write_number("Check", s.check);
    stdcmd::write_number("Base", s.base);
    stdcmd::write_number("Cutline", s.cutline);
    return stdcmd::input_result() != 2;
}

void run_continuous(bool breaks)
{
    g.breaks = breaks;
    for (;;) {
        stdcmd::undo_checkpoint();
        if (!panel_stage()) break;
        if (breaks)
            break_modes();
        else
            cut_modes();
        restore_tail_copy(0, false);
        g.redraw_mode = 0;
        stdcmd::modified() = 1;
    }
    restore_tail_copy(0, false);
}

}  // namespace

void command_c113() { run_continuous(false); }
void command_c181() { run_continuous(true); }

void redraw_base_lines()
{
    if (g.redraw_mode == 1) draw_base_lines(7);
}

}  // namespace arccut
