// NEW_NAKANUKI: breaks the selected lines, arcs and circles between two
// base lines (inside or outside), by a circle, or automatically between
// their nearest crossings around the cut line of the selection, deleting
// or keeping the parts that go.
#include <cmath>
#include <string>
#include <vector>

#include "plugins/standard/arccut/break_pieces.h"
#include "plugins/standard/arccut/cut_commands.h"
#include "plugins/standard/arccut/edit_steps.h"
#include "plugins/standard/common/host_steps.h"
#include "plugins/standard/common/inputs.h"
#include "plugins/standard/common/panel.h"
#include "plugins/standard/common/prompts.h"
#include "plugins/standard/common/settings.h"

namespace arccut {

namespace {

using stdcmd::host;

constexpr char kManual[] = "\xCF\xC6\xAD\xB1\xD9";                                            // ﾏﾆｭｱﾙ
constexpr char kAuto[] = "\x8E\xA9\x93\xAE";                                                  // 自動
constexpr char kInner[] = "\x92\x86\x94\xB2\x82\xAB";                                         // 中抜き
constexpr char kOuter[] = "\x8AO\x94\xB2\x82\xAB";                                            // 外抜き
constexpr char kErase[] = "\x8F\xC1\x82\xB7";                                                 // 消す
constexpr char kKeep[] = "\x8E" "c\x82\xB7";                                                  // 残す
constexpr char kNewBreakPanelPrompt[] = "\x90V\x92\x86\x94\xB2";                                      // 新中抜
constexpr char kBaseFigure[] = "\x8A\xEE\x8F\x80\x90\x7D\x8C\x60\x91I\x91\xF0";               // 基準図形選択
constexpr char kSecondBase[] = "\x91\xE6\x93\xF1\x8A\xEE\x8F\x80\x90\xFC\x81\x40\x91I\x91\xF0";  // 第二基準線　選択
constexpr char kByCircle[] = "\x89\x7E\x82\xC5\x94\xB2\x82\xAD";                              // 円で抜く
constexpr char kAutomatically[] = "\x8E\xA9\x93\xAE\x82\xC5";                                 // 自動で

constexpr double kExtension = 8589934588.0;
// Exclusive-or: drawing the base lines twice leaves the view as it was.
constexpr int kXorMix = 7;

// Bound by address to the settings table and the panel's option buttons. 0 stands for manual,
// inner part goes, and erase; 1 for automatic, outer part goes, and keep.
struct Modes {
    int32_t automatic = 0, outer = 0, keep = 0;
};

struct NewBreakState {
    Modes m;
    Point base[2][2];
    bool shown = false;
    // Where the next piece goes: from the selection's end on, moved past
    // every piece written, so a large selection never walks its pieces.
    int append_from = 0;
    int redraw_mode = 0;  // 2 while the base lines are shown
} new_break_g;

const stdcmd::Setting* mode_table()
{
    // Static, so the returned pointer is still valid when the command saves the modes at its end.
    static stdcmd::Setting table[3];
    table[0] = {"auto_mode", nullptr, &new_break_g.m.automatic, 0};
    table[1] = {"in_out_mode", nullptr, &new_break_g.m.outer, 0};
    table[2] = {"nokosu_mode", nullptr, &new_break_g.m.keep, 0};
    return table;
}

// Each call flips the lines on the view, so calls have to come in pairs; show_base_lines keeps
// track of which half is due.
void new_break_draw_base_lines()
{
    if (!new_break_g.shown) return;
    for (const auto& l : new_break_g.base)
        host<&Xproc::rubber_draw_shape>(static_cast<HostDC>(nullptr), 1, 0xFFFFFF,
                                        host<&Xproc::world_to_screen_x_real>(l[0].x),
                                        host<&Xproc::world_to_screen_y_real>(l[0].y),
                                        host<&Xproc::world_to_screen_x_real>(l[1].x),
                                        host<&Xproc::world_to_screen_y_real>(l[1].y), 0, 1, kXorMix);
}

void show_base_lines(bool on)
{
    if (on == new_break_g.shown) return;
    if (on) {
        new_break_g.shown = true;
        new_break_draw_base_lines();
        new_break_g.redraw_mode = 2;
    } else {
        // The draw comes before the flag is cleared, since drawing returns at once when shown is
        // false and the lines would stay on the view. Switching on sets the flag first for the
        // same reason.
        new_break_draw_base_lines();
        new_break_g.shown = false;
        new_break_g.redraw_mode = 0;
    }
}

// The selection with the panel's selection type; false for the right
// button.  An empty selection sounds the warning and asks again.
bool select_targets(const char* title)
{
    for (;;) {
        if (title != nullptr) stdcmd::copy_whole_characters(stdcmd::xv()->command_title, sizeof stdcmd::xv()->command_title, title);
        stdcmd::input_result() = 0;
        host<&Xproc::select_by_mode>();
        if (stdcmd::input_result() == 2) return false;
        // The block's first and last slots are markers, so a difference of 1 means nothing lies
        // between them: 10 and 11 is empty, 10 and 12 holds one slot.
        if (stdcmd::xv()->block_last - stdcmd::xv()->block_first > 1) return true;
        stdcmd::warning_sound();
    }
}

bool is_live_target(int i)
{
    const int t = stdcmd::type16(i);
    return t > 0 && (kind_of(i) == kKindLine || kind_of(i) == kKindArc);
}

// Writes the pieces of a target: a piece whose flag differs from the
// flag of the part that goes stays with the target's attributes; the
// others are written again with the active attributes when they are kept.
// All or nothing: when the drawing cannot take a piece the target stays.
template <class Piece, class Write>
void replace_by_pieces(int index, const std::vector<Piece>& pieces, Write write)
{
    // No pieces leaves the target as it is. That differs from pieces that all go: then nothing is
    // written and the target is still deleted below.
    if (pieces.empty()) return;
    // The inner flag of the part to remove. In inner mode a line from x 100 to 500 cut at 200 and
    // 300 has the flag true on 200..300: that piece is dropped, or written with the active
    // attributes when keep is 1, and the two outer pieces keep the line's own.
    const bool goes = new_break_g.m.outer == 0;
    const Attributes own = attributes_of(index);
    ZumenRecord* z = stdcmd::drawing();
    const Attributes active{z->active_layer, z->active_group, z->active_color, z->active_style};
    std::vector<int> written;
    bool failed = false;
    for (const Piece& p : pieces) {
        if (p.inner == goes && new_break_g.m.keep != 1) continue;
        const int w = write(new_break_g.append_from, p, p.inner != goes ? own : active);
        if (w < 0) {
            failed = true;
            break;
        }
        new_break_g.append_from = w + 1;
        written.push_back(w);
    }
    if (failed) {
        // Takes back the pieces already in the drawing. Each is erased while its slot still holds
        // its kind, which delete_primitive clears; append_from is not moved back.
        for (int w : written) {
            erase(w);
            delete_primitive(w);
        }
        stdcmd::warning_sound();
        return;
    }
    // The target goes only after every piece has a slot. The pieces are drawn after the erase,
    // which would otherwise wipe the stretches they share with the target.
    erase(index);
    delete_primitive(index);
    for (int w : written) redraw(w);
}

// Unlike add_line it does not draw: replace_by_pieces draws the pieces once all of them are in,
// and takes a negative result as a failure.
int write_line_piece(int from, const LinePiece& p, const Attributes& a)
{
    return host<&Xproc::host_add_line>(stdcmd::drawing(), static_cast<HostDC>(nullptr), -from, p.from.x, p.from.y,
                                        p.to.x, p.to.y, a.layer, a.group, a.colour, a.style);
}

struct ArcWriter {
    Point c;
    double r;
    int operator()(int from, const ArcSpan& p, const Attributes& a) const
    {
        return host<&Xproc::host_add_arc>(stdcmd::drawing(), static_cast<HostDC>(nullptr), -from, c.x, c.y, r,
                                           p.start, p.end, a.layer, a.group, a.colour, a.style);
    }
};

// Runs the edit over the selected block, then joins the block and its new
// pieces to the list.
template <class Edit>
void over_block(Edit edit)
{
    Xval* x = stdcmd::xv();
    // The bounds are copied once. Slots for new pieces are searched from last + 1 on, beyond the
    // end of the loop, so a piece just written is not taken as a target in the same run.
    const int first = x->block_first, last = x->block_last;
    stdcmd::put_end_marker(last + 1);
    new_break_g.append_from = last + 1;
    for (int i = first + 1; i < last; ++i) {
        if (stdcmd::type16(i) == -1) break;
        if (is_live_target(i)) edit(i);
    }
    // Both markers become free slots: nothing of the selection stays in
    // the list.
    word(0, last) = 0;
    if ((word(0, first) & 0xFFFF) == 0xFFFE) word(0, first) = 0;
    stdcmd::modified() = 1;
}

double arc_start_degrees(int i) { return arc_start_word(i) * 1e-6; }
double arc_end_degrees(int i) { return arc_end_word(i) * 1e-6; }

void break_between_lines(int l1, int l2, int s1, int s2)
{
    // The ends are copied before any edit, so a base line that is itself selected and broken does
    // not shift the band in later rounds.
    Point a1 = line_start(l1), b1 = line_end(l1), a2 = line_start(l2), b2 = line_end(l2);
    if (!extend_segment(a1, b1, kExtension) || !extend_segment(a2, b2, kExtension)) {
        stdcmd::warning_sound();
        return;
    }
    new_break_g.base[0][0] = a1, new_break_g.base[0][1] = b1, new_break_g.base[1][0] = a2, new_break_g.base[1][1] = b2;
    const SideLine first{a1, b1, s1}, second{a2, b2, s2};
    for (;;) {
        show_base_lines(true);
        const bool chosen = select_targets(nullptr);
        // Hidden before the edit draws anything: exclusive-or only restores the view if the pixels
        // under the lines have not changed since. It also comes before the return, so the lines do
        // not stay when the selection is ended.
        show_base_lines(false);
        if (!chosen) return;
        over_block([&](int i) {
            if (kind_of(i) == kKindLine) {
                replace_by_pieces(i, line_pieces_by_two_lines(line_start(i), line_end(i), first, second),
                                  write_line_piece);
            } else {
                const Point c = arc_centre(i);
                const double r = arc_radius_of(i);
                replace_by_pieces(i,
                                  arc_pieces_by_two_lines(c, r, arc_start_degrees(i), arc_end_degrees(i), first, second),
                                  ArcWriter{c, r});
            }
        });
    }
}

void break_by_circle(int arc)
{
    // Only centre and radius are taken, so an arc from 0 to 90 degrees cuts like its full circle,
    // and the values still hold if the arc itself is broken in the loop.
    const Point centre = arc_centre(arc);
    const double radius = arc_radius_of(arc);
    for (;;) {
        const bool chosen = select_targets(kByCircle);
        if (!chosen) return;
        // The circle itself (moved when it was selected too) is left by the
        // clip of an arc on the same circle.
        over_block([&](int i) {
            if (kind_of(i) == kKindLine) {
                replace_by_pieces(i, line_pieces_by_circle(line_start(i), line_end(i), centre, radius),
                                  write_line_piece);
            } else {
                const Point c = arc_centre(i);
                const double r = arc_radius_of(i);
                replace_by_pieces(i,
                                  arc_pieces_by_circle(c, r, arc_start_degrees(i), arc_end_degrees(i), centre, radius),
                                  ArcWriter{c, r});
            }
        });
    }
}

// An arc as first base goes to break_by_circle; a line needs a second line before
// break_between_lines. Ending a prompt steps back one level: from the targets or the second base
// to the first base, and from there to the panel.
void manual_break()
{
    for (;;) {
        if (!stdcmd::ask_pick(kBaseFigure)) return;
        const int first = pick_line_or_arc();
        if (first < 0) {
            stdcmd::warning_sound();
            continue;
        }
        if (kind_of(first) == kKindArc) {
            break_by_circle(first);
            continue;
        }
        // The whole word is saved because the highlight overwrites all of it: 1793 is 7 * 256 + 1,
        // which attributes_of reads as colour 7 and style 1.
        const int32_t saved = word(2, first);
        word(2, first) = 1793;
        draw_normal(first);
        // Projected now, since the next prompt replaces input_point().
        const Point f1 = project_on_line(line_start(first), line_end(first), stdcmd::input_point());
        int second = -1;
        for (;;) {
            if (!stdcmd::ask_pick(kSecondBase)) break;
            stdcmd::set_snapped_point(stdcmd::input_point());
            stdcmd::last_primitive() = -1;
            host<&Xproc::pick_primitive_filtered>(1, 0, 0, 0, 0, 0, 1);
            // Copied at once: the erase and redraw of the first line below overwrite
            // last_primitive().
            second = stdcmd::last_primitive();
            if (second >= 0 && second != first && kind_of(second) == kKindLine) break;
            second = -1;
            stdcmd::warning_sound();
        }
        // Reached on both ways out of the loop above. The line is erased while it still has its
        // highlight, then gets its own word back and is drawn again.
        erase(first);
        word(2, first) = saved;
        redraw(first);
        if (second < 0) continue;
        const Point f2 = project_on_line(line_start(second), line_end(second), stdcmd::input_point());
        // The point midway between the two clicked feet counts as inside, so for crossing lines
        // the clicks choose the sector. Feet at (200,250) and (300,250) on upright lines give
        // (250,250), and right_left then tells the side of each line it lies on.
        const Point m{(f1.x + f2.x) / 2, (f1.y + f2.y) / 2};
        int s1 = right_left(m, line_start(first), line_end(first));
        int s2 = right_left(m, line_start(second), line_end(second));
        // A midpoint on either line, as when both clicks fall on the crossing, names no side; both
        // values are then replaced by a fixed pair.
        if (s1 == 0 || s2 == 0) s1 = -1, s2 = 1;
        break_between_lines(first, second, s1, s2);
    }
}

// The crossings of the target with every shown primitive from 0 below the
// selection's end, the target itself excepted.
template <class LineCross, class ArcCross>
void each_partner(int target, LineCross on_line, ArcCross on_arc)
{
    ZumenRecord* z = stdcmd::drawing();
    // Slots for new pieces are searched from block_last + 1 on, so this bound keeps the pieces of
    // the current run out of the crossings.
    const int last = stdcmd::xv()->block_last;
    for (int i = 0; i < last; ++i) {
        const int t = stdcmd::type16(i);
        if (t == -1) break;
        if (t <= 0 || i == target) continue;
        if (z->disp_layer[word(0, i) & 0xFF] == 0) continue;
        if (kind_of(i) == kKindLine)
            on_line(line_start(i), line_end(i));
        else if (kind_of(i) == kKindArc)
            on_arc(arc_centre(i), arc_radius_of(i), arc_start_degrees(i), arc_end_degrees(i));
    }
}

void automatic_break()
{
    ZumenRecord* z = stdcmd::drawing();
    Xval* x = stdcmd::xv();
    for (;;) {
        // One bit per kind, at kind - 1: a line gives 2 and an arc 4, together 6.
        z->by_command = (1 << (kKindLine - 1)) | (1 << (kKindArc - 1));
        if (!select_targets(kAutomatically)) return;
        Point k1, k2;
        if (x->TAGMD == 4) {
            k1 = {x->selection_points[0], x->selection_points[1]};
            k2 = {x->selection_points[2], x->selection_points[3]};
        } else if (x->TAGMD == 0) {
            const Point p0{x->selection_points[0], x->selection_points[1]};
            const int f = x->block_first + 1;
            if (kind_of(f) == kKindLine) {
                // A picked line comes without a cut line, so one is made by mirroring p0 through
                // the foot. With p0 (250,90) and foot (250,100), k2 is (250,110), and k1-k2
                // crosses the target at the foot.
                const Point foot = project_on_line(line_start(f), line_end(f), stdcmd::input_point());
                k1 = p0;
                k2 = {p0.x + 2 * (foot.x - p0.x), p0.y + 2 * (foot.y - p0.y)};
            } else if (kind_of(f) == kKindArc) {
                const Point c = arc_centre(f);
                // The cut line runs from the centre through p0 to twice that distance, so it
                // reaches the circle if p0 lies at least half a radius out. Centre (300,300),
                // radius 50 and p0 (348,300) give k1 (396,300) and a crossing at (350,300).
                k1 = {2 * p0.x - c.x, 2 * p0.y - c.y};
                k2 = c;
            } else {
                stdcmd::warning_sound();
                continue;
            }
        } else {
            stdcmd::warning_sound();
            // The block goes back into the list untouched.
            over_block([](int) {});
            return;
        }
        over_block([&](int i) {
            if (kind_of(i) == kKindLine) {
                const Point a = line_start(i), b = line_end(i);
                std::vector<Point> crossings;
                each_partner(
                    i,
                    [&](Point c, Point d) {
                        Point y;
                        if (segment_cross(a, b, c, d, 2, y) == 1) crossings.push_back(y);
                    },
                    [&](Point c, double r, double s, double e) {
                        for (double v : circle_segment_angles(c, r, a, b, 2))
                            if (angle_on_arc(v, s, e)) {
                                const double t = v * 3.14159265358979323846 / 180;
                                // Angles turn towards smaller y, hence the minus: centre
                                // (300,300), radius 50 and 90 degrees give (300,250).
                                crossings.push_back({c.x + r * std::cos(t), c.y - r * std::sin(t)});
                            }
                    });
                replace_by_pieces(i, line_pieces_around(a, b, k1, k2, crossings), write_line_piece);
            } else {
                const Point c = arc_centre(i);
                const double r = arc_radius_of(i), s = arc_start_degrees(i), e = arc_end_degrees(i);
                // -1 marks that no crossing was found. When the cut line meets the arc twice, the
                // first returned angle that lies on the arc is taken.
                double kc = -1;
                for (double v : circle_segment_angles(c, r, k1, k2, 2))
                    if (angle_on_arc(v, s, e)) {
                        kc = v;
                        break;
                    }
                // A target the cut line misses stays as it is.
                if (kc < 0) return;
                std::vector<double> crossings;
                each_partner(
                    i,
                    [&](Point p, Point q) {
                        for (double v : circle_segment_angles(c, r, p, q, 2))
                            if (angle_on_arc(v, s, e)) crossings.push_back(v);
                    },
                    [&](Point c2, double r2, double s2, double e2) {
                        for (double v : circle_arc_angles(c, r, c2, r2, s2, e2))
                            if (angle_on_arc(v, s, e)) crossings.push_back(v);
                    });
                replace_by_pieces(i, arc_pieces_around(r, s, e, kc, crossings), ArcWriter{c, r});
            }
        });
    }
}

}  // namespace

void command_new_break()
{
    const int set = stdcmd::read_memory_number("quick_mem_number");
    const stdcmd::Setting* table = mode_table();
    stdcmd::load_settings(table, 3, set);
    Xval* x = stdcmd::xv();
    for (;;) {
        stdcmd::undo_checkpoint();
        stdcmd::panel_open(5);
        host<&Xproc::panel_add_selection_modes>(0);
        host<&Xproc::panel_add_selection_modes_numbered>(1);
        // The two buttons of a row share one field and carry the values 0 and 1, so the field
        // always names the chosen button.
        stdcmd::add_control(2, 0, 5, stdcmd::kOptionButton, 1, kManual, 0, 0, 0, 0, &new_break_g.m.automatic, nullptr, 0);
        stdcmd::add_control(2, 6, 11, stdcmd::kOptionButton, 1, kAuto, 1, 0, 0, 0, &new_break_g.m.automatic, nullptr, 0);
        stdcmd::add_control(3, 0, 5, stdcmd::kOptionButton, 1, kInner, 0, 0, 0, 0, &new_break_g.m.outer, nullptr, 0);
        stdcmd::add_control(3, 6, 11, stdcmd::kOptionButton, 1, kOuter, 1, 0, 0, 0, &new_break_g.m.outer, nullptr, 0);
        stdcmd::add_control(4, 0, 5, stdcmd::kOptionButton, 1, kErase, 0, 0, 0, 0, &new_break_g.m.keep, nullptr, 0);
        stdcmd::add_control(4, 6, 11, stdcmd::kOptionButton, 1, kKeep, 1, 0, 0, 0, &new_break_g.m.keep, nullptr, 0);
        stdcmd::panel_show();
        while (stdcmd::panel_input(kNewBreakPanelPrompt)) {
            // The automatic break works with a picked line or a crossing line.
            if (new_break_g.m.automatic == 1 && x->TAGMD != 0 && x->TAGMD != 4) {
                x->TAGMD = 0;
                stdcmd::refresh_bound(&x->TAGMD);
            }
        }
        stdcmd::panel_close();
        // A result other than 1 ends the command. The modes are still saved, because this is the
        // only way out of the loop.
        if (stdcmd::input_result() != 1) break;
        if (new_break_g.m.automatic == 1)
            automatic_break();
        else
            manual_break();
        show_base_lines(false);
    }
    stdcmd::save_settings(table, 3, set);
    stdcmd::write_memory_number("quick_mem_number", set);
}

void redraw_new_break_lines()
{
    // One draw puts the lines back after a repaint has wiped them; on a view that still shows them
    // it would take them away.
    if (new_break_g.redraw_mode == 2) new_break_draw_base_lines();
}

}  // namespace arccut
