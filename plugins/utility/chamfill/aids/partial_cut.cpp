// CUTA: the lines of a selected figure cut back or extended to a reference
// line given by two points or by a picked line, on the side the user points
// at; the cut-off parts can stay as lines of their own.
#include <cmath>
#include <vector>

#include "plugins/common/host_steps.h"
#include "plugins/common/inputs.h"
#include "plugins/common/panel.h"
#include "plugins/common/prompts.h"
#include "plugins/common/selection_runs.h"
#include "plugins/common/settings.h"
#include "plugins/common/state_fields.h"
#include "plugins/utility/chamfill/aids/aids_commands.h"

namespace chamfill {

namespace {

// Keys of the "keep" and "change attributes" boxes; `cut_panel_stage` compares the first with the
// key the panel reports.
constexpr int kCutKeepKey = 850;
constexpr int kCutLooksKey = 851;
// The literals are split before `b` and `c` because these are hex digits and would otherwise be
// read as part of the escape before them.
constexpr char kCutFigureWord[] = "\x89\x84\x92\xB7\x83J\x83" "b\x83g\x90}\x8C`";  // 延長カット図形
constexpr char kCutPickPrompt[] = "\x83J\x83" "b\x83g\x8A\xEE\x8F\x80\x90\xFC";         // カット基準線
constexpr char kCutStartPrompt[] = "\x83J\x83" "b\x83g\x8A\xEE\x8F\x80\x90\xFC\x8En\x93_";  // カット基準線始点
constexpr char kCutEndPrompt[] = "\x83J\x83" "b\x83g\x8A\xEE\x8F\x80\x90\xFC\x8FI\x93_";    // カット基準線終点
constexpr char kCutSidePrompt[] = "\x83J\x83" "b\x83g\x95\xFB\x8C\xFC";                 // カット方向

// The panel gets pointers to these fields and writes into them, so the object must outlive the
// panel. Each field is 0 or 1.
struct CutSettings {
    // 1 takes the reference from a picked line, 0 from two points.
    int32_t kijun_line_sw = 0;
    // 1 leaves a line alone unless its segment crosses the reference between its two points; 0
    // also extends lines to it.
    int32_t cross_sw = 0;
    int32_t cutline_nokosu = 0;
    // 1 gives a kept part the active layer, group, style and colour. It has an effect only while
    // `cutline_nokosu` is 1.
    int32_t cutline_change = 1;
};

// The selected figure: its separator, its end marker and its own third
// words while it shows colour 7.
struct CutFigure {
    // The figure's entries lie strictly between these two indices.
    int first = -1, end = -1;
    // `words[k]` belongs to entry `first + 1 + k`. Cutting changes entries in place, so this
    // mapping holds for as long as the figure is selected.
    std::vector<int32_t> words;
    bool marked = false;
};

int32_t cut_choice(const char* key, int32_t fallback)
{
    // Any stored number that does not truncate to 1 counts as off, so a 2 or a -1 in the settings
    // cannot reach the check boxes.
    return plugkit::truncated(plugkit::read_number(key, fallback)) == 1 ? 1 : 0;
}

void cut_build_panel(CutSettings& s)
{
    plugkit::panel_open(5, 27);
    plugkit::host<&Xproc::panel_add_selection_modes>(0);
    plugkit::host<&Xproc::panel_add_selection_modes_numbered>(1);
    plugkit::add_control(2, 0, 25, plugkit::kCheckBox, 1,
                         "\x8A\xEE\x8F\x80\x90\xFC\x82\xF0\x90\xFC\x82\xC5\x8Ew\x92\xE8" /* 基準線を線で指定 */, 0, 0, 0, 1,
                         &s.kijun_line_sw, nullptr, 0);
    plugkit::add_control(3, 0, 25, plugkit::kCheckBox, 1,
                         "\x8C\xF0\x8D\xB7\x82\xB7\x82\xE9\x82\xE0\x82\xCC\x82\xBE\x82\xAF\x82\xF0\x83J\x83" "b\x83g" /* 交差するものだけをカット */,
                         0, 0, 0, 1, &s.cross_sw, nullptr, 0);
    plugkit::add_control(4, 0, 15, plugkit::kCheckBox, 1,
                         "\x83J\x83" "b\x83g\x90\xFC\x82\xF0\x8E" "c\x82\xB7" /* カット線を残す */, 0, 0, 0, 1,
                         &s.cutline_nokosu, nullptr, kCutKeepKey);
    plugkit::add_control(4, 16, 25, plugkit::kCheckBox, 1, "\x91\xAE\x90\xAB\x95\xCF\x8DX" /* 属性変更 */, 0, 0, 0, 1,
                         &s.cutline_change, nullptr, kCutLooksKey);
    // Brings the attribute box in line with the stored settings before the panel is shown; later
    // changes are followed in `cut_panel_stage`.
    if (s.cutline_nokosu == 0) plugkit::set_controls_enabled(0, kCutLooksKey, 0);
    plugkit::panel_show();
}

// Runs the panel until a poll gives something other than 1. True means the user confirmed and a
// figure can be selected; false ends the command.
bool cut_panel_stage(CutSettings& s)
{
    cut_build_panel(s);
    for (;;) {
        plugkit::host<&Xproc::prompt_wait_confirm>(static_cast<const char*>(nullptr));
        if (plugkit::host<&Xproc::panel_poll>() != 1) break;
        if (plugkit::panel_key() == kCutKeepKey)
            plugkit::set_controls_enabled(s.cutline_nokosu == 1 ? 1 : 0, kCutLooksKey, 2);
    }
    plugkit::panel_close();
    return plugkit::input_result() == 1;
}

// The figure's own third words back and drawn.
void cut_restore(CutFigure& f)
{
    ZumenRecord* z = plugkit::drawing();
    // Makes repeated calls harmless, also for a fresh `CutFigure` whose `first` is -1.
    if (!f.marked) return;
    // The whole third word goes back, not just its colour byte. Kept parts lie outside the figure
    // and are not touched.
    for (size_t k = 0; k < f.words.size(); ++k) z->slot_array[2][f.first + 1 + static_cast<int>(k)] = f.words[k];
    f.marked = false;
    plugkit::draw_from(f.first + 1, 0);
}

// The figure in colour 7.
void cut_mark(CutFigure& f)
{
    // The colour is the second byte of the third word, so style and upper bits stay. `words` must
    // be filled before this call, as the own colour is overwritten here.
    ZumenRecord* z = plugkit::drawing();
    for (int i = f.first + 1; i < f.end; ++i)
        if (plugkit::type16(i) > 0) z->slot_array[2][i] = (z->slot_array[2][i] & ~0xFF00) | 0x0700;
    f.marked = true;
    plugkit::draw_from(f.first + 1, 0);
}

// Tells on which side of the line through `a` and `b` the point lies: 0 on the line, values of
// opposite sign on its two sides.
int cut_side(plugkit::Point p, plugkit::Point a, plugkit::Point b)
{
    return plugkit::host<&Xproc::right_left>(p.x, p.y, a.x, a.y, b.x, b.y, 0.0);
}

// NaN fails both comparisons and is refused as well.
bool cut_in_range(double v) { return v >= -2147483648.0 && v <= 2147483647.0; }

// Moves one end of each line in the figure to its crossing with the reference through `b` and `d`.
// With a vertical reference at x = 100 and a click to its right, a line from (0,10) to (160,10)
// ends at (100,10), and a kept part runs from there to (160,10). A line from (0,10) to (60,10) is
// extended to (100,10). `side` must not be 0.
void cut_lines_at_reference(const CutSettings& s, const CutFigure& f, plugkit::Point b, plugkit::Point d, int side)
{
    ZumenRecord* z = plugkit::drawing();
    const int h = plugkit::end_index(0);
    if (h < 0) return;
    // Kept parts are collected behind the present end of the drawing, and `p` is the place for the
    // next one.
    int p = h + 1;
    plugkit::put_end_marker(p);
    bool kept_any = false;
    for (int i = f.first + 1; i < f.end; ++i) {
        // The second byte of the first word is the kind of primitive, and 2 is a line; anything
        // else in the figure stays as it is.
        if (plugkit::type16(i) <= 0 || ((z->slot_array[0][i] >> 8) & 0xFF) != 2) continue;
        plugkit::Point p1{double(z->slot_array[3][i]), double(z->slot_array[4][i])};
        plugkit::Point p2{double(z->slot_array[5][i]), double(z->slot_array[6][i])};
        plugkit::set_work_line(b, d);
        plugkit::set_work_line2(p1, p2);
        // Parallel lines have no crossing to move an end to.
        if (plugkit::host<&Xproc::state_lines_parallel>() == 1) continue;
        const plugkit::Point x{plugkit::host<&Xproc::state_lines_cross_x>(), plugkit::host<&Xproc::state_lines_cross_y>()};
        // Nearly parallel lines can cross so far away that the crossing does not fit the integer
        // coordinates.
        if (!cut_in_range(x.x) || !cut_in_range(x.y)) continue;
        if (s.cross_sw == 1 && plugkit::host<&Xproc::state_segments_cross>() != 1) continue;
        // Must come before the coordinates change, as the line is taken off the screen at its old
        // place; the call with 3 below draws it at the new one.
        plugkit::draw_one(i, 2);
        // The end to keep in p1: the one away from the side pointed at.
        const plugkit::Point along{d.x - b.x, d.y - b.y};
        // An end on the side not pointed at goes to p1, which settles a line whose ends lie on
        // both sides.
        if (cut_side(p2, b, d) == -side) std::swap(p1, p2);
        // A second point in the direction of the reference gives a parallel through p1, so that
        // `cut_side` can tell which end lies further towards the pointed side.
        const plugkit::Point p1_ahead{p1.x + along.x, p1.y + along.y};
        if (cut_side(p1, b, d) == side && cut_side(p2, p1, p1_ahead) != side) std::swap(p1, p2);
        // Computed again because p1 may just have been swapped. If neither end is on the pointed
        // side, p1 becomes the end further from it, and the end nearer the reference is the one
        // that moves.
        const plugkit::Point p1_ahead2{p1.x + along.x, p1.y + along.y};
        if (cut_side(p2, b, d) != side && cut_side(p2, p1, p1_ahead2) != side) std::swap(p1, p2);
        int piece = -1;
        if (s.cutline_nokosu == 1) {
            piece = plugkit::host<&Xproc::xtov_yoyaku>(z, p, 1);
            if (piece >= 0) {
                z->slot_array[0][piece] = z->slot_array[0][i];
                z->slot_array[1][piece] = z->slot_array[1][i];
                const size_t k = static_cast<size_t>(i - f.first - 1);
                // The drawing shows colour 7 for the figure at this moment, so the part takes its
                // style and colour from the saved words.
                z->slot_array[2][piece] = k < f.words.size() ? f.words[k] : z->slot_array[2][i];
                if (s.cutline_change == 1) {
                    // Only the low byte, the layer, is replaced; the kind of primitive in the byte
                    // above it must stay.
                    z->slot_array[0][piece] = (z->slot_array[0][piece] & ~0xFF) | (z->active_layer & 0xFF);
                    z->slot_array[1][piece] = z->active_group;
                    z->slot_array[2][piece] = (z->slot_array[2][piece] & ~0xFFFF) | (z->active_style & 0xFF) |
                                              ((z->active_color & 0xFF) << 8);
                }
            }
        }
        // Rounded once and used for both the line and the kept part, so the two meet in exactly
        // the same point.
        const int xr = plugkit::host<&Xproc::host_round_to_int>(x.x), yr = plugkit::host<&Xproc::host_round_to_int>(x.y);
        z->slot_array[3][i] = plugkit::host<&Xproc::host_round_to_int>(p1.x);
        z->slot_array[4][i] = plugkit::host<&Xproc::host_round_to_int>(p1.y);
        z->slot_array[5][i] = xr;
        z->slot_array[6][i] = yr;
        // Nothing is left of the line; with a first word of 0 its entry fails the line test above
        // on any later cut.
        if (z->slot_array[3][i] == xr && z->slot_array[4][i] == yr)
            z->slot_array[0][i] = 0;
        else
            plugkit::draw_one(i, 3);
        // p2 still holds the old end, although the entry itself has been overwritten.
        if (piece >= 0) {
            z->slot_array[3][piece] = xr;
            z->slot_array[4][piece] = yr;
            z->slot_array[5][piece] = plugkit::host<&Xproc::host_round_to_int>(p2.x);
            z->slot_array[6][piece] = plugkit::host<&Xproc::host_round_to_int>(p2.y);
            // A part without length is dropped: the end marker returns to its entry and `p` stays,
            // so the next part takes the same place.
            if (z->slot_array[5][piece] == xr && z->slot_array[6][piece] == yr) {
                plugkit::put_end_marker(piece);
            } else {
                plugkit::draw_one(piece, 3);
                p = piece + 1;
                kept_any = true;
            }
        }
        plugkit::modified() = 1;
    }
    // The old end of the drawing lies in front of the kept parts. It is cleared once, after the
    // loop, and only if a part stayed.
    if (s.cutline_nokosu == 1 && kept_any) z->slot_array[0][h] = 0;
}

// A point input with the separator showing -2, so that the figure's own
// points snap; true for a left click.
bool cut_point(CutFigure& f, const char* prompt, int kind, int rubber)
{
    plugkit::set_prompt(prompt);
    plugkit::input_kind() = kind;
    plugkit::cursor_pen() = 1;
    plugkit::rubber_mode() = rubber;
    plugkit::rubber_style() = 1;
    // Cleared first, so that an earlier result cannot pass for a click.
    plugkit::input_result() = 0;
    plugkit::set_marker(f.first, -2);
    if (kind == 4)
        plugkit::host<&Xproc::host_pick_primitive>();
    else
        plugkit::host<&Xproc::host_get_point>();
    // Put back whatever the input gave, so the -2 lasts no longer than the input itself.
    plugkit::set_marker(f.first, 0);
    return plugkit::input_result() == 1;
}

// The reference loop for one figure; returns when the user steps back.
void cut_reference_loop(const CutSettings& s, CutFigure& f)
{
    ZumenRecord* z = plugkit::drawing();
    for (;;) {
        // The order matters: the undo checkpoint has to see the figure in its own colours, so
        // these are restored before it and colour 7 is set again after it. Each cut starts a new
        // round and so gets an undo step of its own.
        cut_restore(f);
        plugkit::undo_checkpoint();
        cut_mark(f);
        // Looked up anew in each round, since kept parts move the end of the drawing. The entry
        // serves for a temporary line that shows a reference given by two points.
        const int u = plugkit::host<&Xproc::xtov_search_dend>(z, f.end);
        plugkit::Point b, d, anchor;
        bool picking_again = true;
        while (picking_again) {
            picking_again = false;
            if (s.kijun_line_sw == 1) {
                // The figure is still in colour 7 on return; `partial_cut` restores it before the
                // next selection.
                if (!cut_point(f, kCutPickPrompt, 4, plugkit::kNoRubber)) return;
                plugkit::set_snapped_point(plugkit::input_point());
                plugkit::xv()->pick_filter = 0;
                const int line = plugkit::host<&Xproc::pick_primitive_filtered>(1, 0, 0, 0, 0, 0, 0);
                // No line under the click: ask again for the same figure without another undo
                // checkpoint.
                if (line < 0) {
                    plugkit::warning_sound();
                    picking_again = true;
                    continue;
                }
                b = {double(z->slot_array[3][line]), double(z->slot_array[4][line])};
                d = {double(z->slot_array[5][line]), double(z->slot_array[6][line])};
                plugkit::set_work_line(b, d);
                // The click is projected onto the picked line, so the rubber line for the side
                // starts on the reference near the place clicked.
                plugkit::set_snapped_point(plugkit::input_point());
                plugkit::host<&Xproc::project_point_on_rubber_line>();
                anchor = {plugkit::xv()->snap_x, plugkit::xv()->snap_y};
            } else {
                if (!cut_point(f, kCutStartPrompt, 1, plugkit::kNoRubber)) return;
                b = plugkit::input_point();
                plugkit::base_point_from_click();
                for (;;) {
                    if (!cut_point(f, kCutEndPrompt, 1, plugkit::kRubberFromBase)) break;
                    d = plugkit::input_point();
                    // Two equal points give no direction, so just the end point is asked for
                    // again.
                    if (d.x == b.x && d.y == b.y) {
                        plugkit::warning_sound();
                        continue;
                    }
                    break;
                }
                // Stepping back from the end point returns to the start point, not to the figure
                // selection.
                if (plugkit::input_result() != 1) {
                    picking_again = true;
                    continue;
                }
                // Needs room for the temporary line and for the end marker behind it.
                if (u >= 0 && u + 1 <= z->mat) {
                    z->slot_array[0][u] = 0x0200;  // a line on layer 0
                    z->slot_array[1][u] = 0;
                    // Colour 7 in the second byte, style 1 in the lowest.
                    z->slot_array[2][u] = 0x701;
                    z->slot_array[3][u] = plugkit::host<&Xproc::host_round_to_int>(b.x);
                    z->slot_array[4][u] = plugkit::host<&Xproc::host_round_to_int>(b.y);
                    z->slot_array[5][u] = plugkit::host<&Xproc::host_round_to_int>(d.x);
                    z->slot_array[6][u] = plugkit::host<&Xproc::host_round_to_int>(d.y);
                    plugkit::put_end_marker(u + 1);
                    plugkit::draw_one(u, 3);
                }
                plugkit::base_point_from_click();
                anchor = {(b.x + d.x) / 2, (b.y + d.y) / 2};
            }
            // The side to cut away.
            for (;;) {
                plugkit::set_rubber_point(0, anchor);
                const bool left = cut_point(f, kCutSidePrompt, 4, plugkit::kRubberFromPoint0);
                // The temporary line goes after every answer and before any cut:
                // `cut_lines_at_reference` looks up the end of the drawing and appends kept parts
                // there.
                if (s.kijun_line_sw == 0 && u >= 0) {
                    plugkit::draw_one(u, 2);
                    plugkit::put_end_marker(u);
                }
                if (!left) {
                    picking_again = true;
                    break;
                }
                const int side = cut_side(plugkit::input_point(), b, d);
                // A click exactly on the reference names no side. The temporary line was just
                // removed, so it is put back; its coordinates are still in the entry, and the
                // first word is enough.
                if (side == 0) {
                    plugkit::warning_sound();
                    if (s.kijun_line_sw == 0 && u >= 0) {
                        z->slot_array[0][u] = 0x0200;
                        plugkit::put_end_marker(u + 1);
                        plugkit::draw_one(u, 3);
                    }
                    continue;
                }
                cut_lines_at_reference(s, f, b, d, side);
                break;
            }
        }
    }
}

}  // namespace

// Three nested stages: the panel, the figure, the reference. Stepping back leads from the
// reference to the figure selection, from there to the panel, and from the panel out of the
// command.
void partial_cut()
{
    if (plugkit::xv() == nullptr || plugkit::drawing() == nullptr) return;
    plugkit::undo_checkpoint();
    CutSettings s;
    s.kijun_line_sw = cut_choice("kijun_line_sw", 0);
    s.cross_sw = cut_choice("cross_sw", 0);
    s.cutline_nokosu = cut_choice("cutline_nokosu", 0);
    s.cutline_change = cut_choice("cutline_change", 1);
    while (cut_panel_stage(s)) {
        CutFigure f;
        for (;;) {
            // Has to run before `f` is replaced, because the saved words of the previous figure
            // are lost with it.
            cut_restore(f);
            f = CutFigure{};
            plugkit::set_prompt(kCutFigureWord);
            if (!plugkit::select_run(kCutFigureWord)) break;
            f.first = plugkit::run_start();
            f.end = plugkit::run_end();
            // Separator and end marker lie next to each other, so there is nothing to cut and the
            // panel comes up again.
            if (f.end - f.first < 2) {
                plugkit::join_run();
                break;
            }
            plugkit::join_run();
            ZumenRecord* z = plugkit::drawing();
            // Taken before `cut_mark` overwrites the colours; one word per entry, empty ones
            // included, keeps the indices aligned.
            for (int i = f.first + 1; i < f.end; ++i) f.words.push_back(z->slot_array[2][i]);
            cut_mark(f);
            cut_reference_loop(s, f);
        }
        cut_restore(f);
    }
    // Written once the panel is left, whether or not anything was cut.
    plugkit::write_number("kijun_line_sw", s.kijun_line_sw);
    plugkit::write_number("cross_sw", s.cross_sw);
    plugkit::write_number("cutline_nokosu", s.cutline_nokosu);
    plugkit::write_number("cutline_change", s.cutline_change);
}

}  // namespace chamfill
