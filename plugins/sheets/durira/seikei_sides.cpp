// SEIKEI's modes 1 to 4: one side of a figure and the two lines meeting
// its ends.  Mode 1 turns the side to fit its neighbours, mode 2 makes it
// parallel or perpendicular to a reference line, mode 3 lays it onto the
// reference (with an optional gap), mode 4 moves it in parallel; the
// neighbours are cut or stretched to meet it.  Also the reference input
// that modes 2, 3, 5 and 6 share.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "plugins/common/host_steps.h"
#include "plugins/common/inputs.h"
#include "plugins/common/prompts.h"
#include "plugins/common/state_fields.h"
#include "plugins/sheets/durira/seikei.h"
#include "plugins/sheets/durira/durira_inputs.h"

namespace durira {

namespace {

constexpr const char* kSeikeiSidePrompt = "\x90\xAE\x8C\x60\x82\xB7\x82\xE9\x90\xFC\x95\xAA" /* 整形する線分 */;
// In "\x8EQ" the Q is the second byte of a two-byte character, as is the w in "\x8Ew". It can
// stand bare because it is not a hexadecimal digit; a digit or a letter from A to F there would be
// swallowed by the escape.
constexpr const char* kSeikeiRefLinePrompt = "\x8EQ\x8F\xC6\x90\xFC\x95\xAA\x82\xCC\x8Ew\x92\xE8" /* 参照線分の指定 */;
constexpr const char* kSeikeiRefStartPrompt =
    "\x8EQ\x8F\xC6\x90\xFC\x81\x40\x8Ew\x92\xE8\x81\x40\x8En\x93_" /* 参照線　指定　始点 */;
constexpr const char* kSeikeiRefEndPrompt =
    "\x8EQ\x8F\xC6\x90\xFC\x81\x40\x8Ew\x92\xE8\x81\x40\x8FI\x93_" /* 参照線　指定　終点 */;
constexpr const char* kSeikeiGapPrompt = "\x8B\xF3\x82\xAF\x82\xE9\x8B\x97\x97\xA3->" /* 空ける距離-> */;
constexpr const char* kSeikeiMovePickPrompt = "\x88\xDA\x93\xAE\x95\xCF\x8C\x60\x82\xB7\x82\xE9\x95\xD3" /* 移動変形する辺 */;
// This is the snprintf format in seikei_mode_move, which passes it one double, so a changed text
// must keep exactly one %f.
constexpr const char* kSeikeiStretchPrompt =
    "\x90L\x82\xCE\x82\xB5\x95\xFB\x8C\xFC (\x8B\x97\x97\xA3 %f[mm])" /* 伸ばし方向 (距離 %f[mm]) */;
constexpr const char* kSeikeiMoveToPrompt = "\x88\xDA\x93\xAE\x88\xCA\x92u" /* 移動位置 */;

// Column w of the drawing's slot table, indexed by slot. Setting word 0 to 0 deletes a slot; word
// 2 holds the style, words 3 and 4 the start point, words 5 and 6 the end point.
int32_t* seikei_sides_word(int w) { return plugkit::drawing()->slot_array[w]; }


// The crossing of two lines, or the first line's end where they do not cross.
Vec seikei_sides_cross(Vec a1, Vec a2, Vec b1, Vec b2, Vec fallback)
{
    Vec c;
    // The lines count as endless, so a crossing beyond the drawn ends is accepted; that is what
    // lets a neighbour be stretched as well as cut.
    return line_intersection(a1, a2, b1, b2, c) ? c : fallback;
}

void seikei_sides_codes(int a, int b)
{
    plugkit::cursor_codes()[0] = a;
    plugkit::cursor_codes()[1] = b;
}

// The pick of a side (lines only, locked layers skipped): its slot, -1 for
// the right button, -2 for a Ctrl click.
int seikei_sides_pick(const char* prompt, int rubber)
{
    for (;;) {
        seikei_sides_codes(4, 1);
        plugkit::set_prompt(prompt);
        plugkit::input_kind() = 4;
        plugkit::cursor_pen() = 1;
        plugkit::rubber_mode() = rubber;
        plugkit::input_result() = 0;
        plugkit::host<&Xproc::host_pick_primitive>();
        if (plugkit::input_result() != 1) return -1;
        if (plugkit::input_ctrl()) return -2;
        plugkit::set_snapped_point(plugkit::input_point());
        // Cleared first, so that the check below cannot pass on a value left by an earlier pick. A
        // miss sounds the warning and asks again.
        plugkit::last_primitive() = -1;
        const int i = plugkit::host<&Xproc::pick_primitive_filtered>(1, 0, 0, 0, 0, 0, 1);
        if (i >= 0 && plugkit::last_primitive() >= 0) return i;
        plugkit::warning_sound();
    }
}

// The side's neighbours: the lines whose ends lie at its ends, or the
// perpendiculars of its own length there.
void seikei_neighbours(int a)
{
    SeikeiRun& r = seikei();
    // The end of the list before the operation. It bounds the search below and later serves as w,
    // the slot behind which the side and its neighbours are written, so each call moves that place
    // to the current end.
    r.restore = plugkit::end_index(0);
    seikei_load(r.main, a, false);
    r.cur = r.main;
    const Vec s = r.cur.s, e = r.cur.e;
    // The side turned a quarter to the left at its own length: for (0,0)-(1000,0) n is (0,1000),
    // which gives prev (0,1000)-(0,0) and next (1000,0)-(1000,1000).
    const Vec n{s.y - e.y, e.x - s.x};
    r.prev = r.cur;
    // Slot -1 marks a neighbour that is not in the drawing. It still gives the side a line to
    // cross, but the code that writes or copies lines must test for it before using the slot as an
    // index.
    r.prev.slot = -1;
    r.prev.s = r.prev.s0 = {s.x + n.x, s.y + n.y};
    r.prev.e = r.prev.e0 = s;
    r.next = r.cur;
    r.next.slot = -1;
    r.next.s = r.next.s0 = e;
    r.next.e = r.next.e0 = {e.x + n.x, e.y + n.y};
    for (int i = 0; i < r.restore; ++i) {
        if (i == a || !seikei_candidate(i)) continue;
        const Vec p{double(seikei_sides_word(3)[i]), double(seikei_sides_word(4)[i])};
        const Vec q{double(seikei_sides_word(5)[i]), double(seikei_sides_word(6)[i])};
        // Neighbours are kept in walking order: prev ends at the side's start and next starts at
        // the side's end. A line stored the other way is therefore loaded with true, turned round.
        // The search does not stop at a match, so where several lines share a corner the highest
        // slot wins.
        if (seikei_ends_near(p, s, r.t))
            seikei_load(r.prev, i, true);
        else if (seikei_ends_near(q, s, r.t))
            seikei_load(r.prev, i, false);
        if (seikei_ends_near(p, e, r.t))
            seikei_load(r.next, i, false);
        else if (seikei_ends_near(q, e, r.t))
            seikei_load(r.next, i, true);
    }
}

// The side's new ends on a line through its middle in the direction d.
void seikei_side_on_line(Vec m, Vec d)
{
    SeikeiRun& r = seikei();
    const Vec m2{m.x + d.x, m.y + d.y};
    // An end whose neighbour does not cross the new line stays where it was.
    const Vec ns = seikei_sides_cross(m, m2, r.prev.s, r.prev.e, r.cur.s);
    const Vec ne = seikei_sides_cross(m, m2, r.next.s, r.next.e, r.cur.e);
    r.cur.s = ns;
    r.cur.e = ne;
}

Vec seikei_side_middle()
{
    const SeikeiRun& r = seikei();
    return {(r.cur.s.x + r.cur.e.x) / 2, (r.cur.s.y + r.cur.e.y) / 2};
}

// Mode 1's direction: perpendicular to parallel neighbours, else
// perpendicular to the bisector where the neighbours meet.
void seikei_fit_to_neighbours()
{
    SeikeiRun& r = seikei();
    const Vec m = seikei_side_middle();
    const Vec pd{r.prev.e.x - r.prev.s.x, r.prev.e.y - r.prev.s.y};
    const Vec nd{r.next.e.x - r.next.s.x, r.next.e.y - r.next.s.y};
    Vec p;
    // The cross product is in squared drawing units; between ends on whole units a value below 1
    // means exactly parallel.
    if (std::fabs(pd.y * nd.x - pd.x * nd.y) < 1 || !line_intersection(r.prev.s, r.prev.e, r.next.s, r.next.e, p)) {
        // A line through the middle m at right angles to next. With next (1000,560)-(1000,1500)
        // and m (500,530) it starts at (-440,530) and runs by (1880,0), so the side becomes level
        // at y = 530.
        seikei_side_on_line({m.x - nd.y, m.y + nd.x}, {2 * nd.y, -2 * nd.x});
        return;
    }
    const double d1 = std::hypot(r.cur.s.x - p.x, r.cur.s.y - p.y), d2 = std::hypot(r.cur.e.x - p.x, r.cur.e.y - p.y);
    // An end on the meeting point gives no direction and would divide by zero below. The side then
    // keeps its ends, and the caller still writes it back.
    if (!(d1 > 0) || !(d2 > 0)) return;
    // The mean of the unit vectors from the meeting point to both ends points along the bisector.
    // For ends (1000,0) and (0,1200) meeting at the origin, u is (0.5,0.5) and k is 1100; the line
    // starts at (-50,1150) and runs by (1100,-1100), so it meets the neighbours at (1100,0) and
    // (0,1100).
    const Vec u{((r.cur.s.x - p.x) / d1 + (r.cur.e.x - p.x) / d2) / 2, ((r.cur.s.y - p.y) / d1 + (r.cur.e.y - p.y) / d2) / 2};
    const double k = (d1 + d2) / 2;
    seikei_side_on_line({m.x - k * u.y, m.y + k * u.x}, {2 * k * u.y, -2 * k * u.x});
}

// Modes 2 and 3: the reference's direction (or, in mode 2, at right
// angles to it) when the side lies within the limit; false refused.
bool seikei_to_reference(int mode)
{
    SeikeiRun& r = seikei();
    // Lines have no sense of direction, so angles are compared modulo 180. fmod keeps the sign of
    // its first argument, hence the correction into the range from 0 up.
    double h = std::fmod(r.ref.angle - r.cur.angle, 180.0);
    if (h < 0) h += 180;
    const double L = r.limit_deg;
    double angle;
    // Both ends of the range mean nearly parallel. With a limit of 30 and a level reference, a
    // side at 10 degrees gives h = 170 and is made parallel; one at 80 gives 100 and is made
    // perpendicular in mode 2; one at 40 gives 140 and is refused.
    if (h < L || h >= 180 - L)
        angle = r.ref.angle;
    else if (mode == 2 && h >= 90 - L && h < 90 + L)
        angle = r.ref.angle + 90;
    else
        return false;
    const double a = angle * plugkit::pi_value() / 180;
    seikei_side_on_line(seikei_side_middle(), {std::cos(a), std::sin(a)});
    return true;
}

// A written work line; a missing neighbour leaves a deleted slot there.
int seikei_work_line(Vec a, Vec b, const SeikeiLine& like, bool present)
{
    const int i = seikei_write(a, b, like, false);
    // The slot stays occupied though deleted, so that next's line still lands at w + 3, where
    // seikei_move_side expects it.
    if (i >= 0 && !present) {
        seikei_draw_slot(i, 2);
        seikei_sides_word(0)[i] = 0;
    }
    return i;
}

// The adjusted side written back at w + 1 and its neighbours at w + 2 and
// w + 3 in place of the lines they replace.
void seikei_write_back()
{
    SeikeiRun& r = seikei();
    const int w = r.restore;
    // Slot w stays as a deleted separator between the earlier drawing and the lines written from w
    // + 1 on.
    seikei_sides_word(0)[w] = 0;
    plugkit::put_end_marker(w + 1);
    r.last_written = w + 1;
    seikei_draw_slot(r.cur.slot, 2);
    seikei_sides_word(0)[r.cur.slot] = 0;
    seikei_work_line(r.cur.s, r.cur.e, r.cur, true);
    r.last_written = w + 2;
    if (r.prev.slot >= 0) {
        seikei_draw_slot(r.prev.slot, 2);
        seikei_sides_word(0)[r.prev.slot] = 0;
    }
    // The neighbour keeps its far end; its near end goes to the side's new corner, which cuts or
    // stretches it.
    seikei_work_line(r.prev.s, r.cur.s, r.prev, r.prev.slot >= 0);
    r.last_written = w + 3;
    if (r.next.slot >= 0) {
        seikei_draw_slot(r.next.slot, 2);
        seikei_sides_word(0)[r.next.slot] = 0;
    }
    seikei_work_line(r.cur.e, r.next.e, r.next, r.next.slot >= 0);
    // The run's copies now match the written lines, which seikei_move_side takes as its starting
    // point in mode 3.
    r.prev.e = r.cur.s;
    r.next.s = r.cur.e;
}

void seikei_set_slot(int i, int w, Vec p)
{
    // w is the x column of a point, 3 for the start or 5 for the end; the y column follows it.
    seikei_sides_word(w)[i] = stored_round(p.x);
    seikei_sides_word(w + 1)[i] = stored_round(p.y);
}

void seikei_draw_work(int pen)
{
    plugkit::host<&Xproc::draw_primitive_temp>(plugkit::drawing(), static_cast<HostDC>(nullptr), seikei().restore + 1, pen,
                                               plugkit::xv()->PAINTMODE, 0.0, 0.0, 1.0, 1.0, 0.0, 0.0, 0.0);
}

}  // namespace

bool seikei_ask_gap()
{
    SeikeiRun& r = seikei();
    plugkit::copy_whole_characters(plugkit::prompt_second_line(), sizeof(Xval::prompt_text2), kSeikeiGapPrompt);
    char* shown = plugkit::host<&Xproc::host_format_number>(r.seikei_mm_offset, 1);
    plugkit::set_prompt(shown != nullptr ? shown : "");
    // The formatted text belongs to the host and is released only after set_prompt has used it; a
    // null result shows an empty prompt.
    if (shown != nullptr) plugkit::host<&Xproc::host_string_free>(static_cast<void*>(shown));
    plugkit::value_input_kind() = 2;
    plugkit::input_result() = 0;
    plugkit::host<&Xproc::input_value_in_message_line>(-1, -1, -1, -1);
    // A cancelled input leaves both the stored gap and r.g as they were.
    if (plugkit::input_result() != 1) return false;
    r.seikei_mm_offset = plugkit::typed_value();
    // The gap is typed in millimetres, while geometry is in drawing units: 50 mm at 0.5 mm a unit
    // gives g = 100.
    r.g = r.seikei_mm_offset / drawing_unit();
    return true;
}

bool seikei_reference()
{
    SeikeiRun& r = seikei();
    ZumenRecord* z = plugkit::drawing();
    const int work = plugkit::work_area_start();
    if (r.sansyou_mode == 1) {
        for (;;) {
            seikei_sides_codes(4, 1);
            if (!plugkit::ask_pick(kSeikeiRefLinePrompt)) return false;
            plugkit::set_snapped_point(plugkit::input_point());
            plugkit::last_primitive() = -1;
            const int b = plugkit::host<&Xproc::pick_primitive_filtered>(1, 0, 0, 0, 0, 0, 0);
            if (b < 0 || plugkit::last_primitive() < 0) {
                plugkit::warning_sound();
                continue;
            }
            seikei_load(r.ref, b, false);
            r.ref_base = foot_point(clicked_point(), r.ref.s, r.ref.e);
            plugkit::put_end_marker(work);
            // A copy in the work area is what seikei_side_preview draws during the side pick. If
            // copying fails the reference still holds, since its ends are already in r.ref.
            const int c = plugkit::host<&Xproc::host_copy_primitive>(z, b, work);
            if (c >= 0) {
                seikei_sides_word(2)[c] = 0x703;
                plugkit::put_end_marker(c + std::max(1, plugkit::host<&Xproc::host_primitive_span>(z, c)));
            }
            return true;
        }
    }
    for (;;) {
        seikei_sides_codes(1, 2);
        if (!plugkit::ask_point(kSeikeiRefStartPrompt, 2, plugkit::kNoRubber)) return false;
        const Vec a = clicked_point();
        plugkit::base_point_from_click();
        for (;;) {
            seikei_sides_codes(1, 3);
            // The right button here goes back to the start point; at the start point it gives up
            // the reference.
            if (!plugkit::ask_point(kSeikeiRefEndPrompt, 3, plugkit::kRubberFromBase)) break;
            const Vec b = clicked_point();
            // Two equal points give no direction, so the end point alone is asked again.
            if (b.x == a.x && b.y == a.y) {
                plugkit::warning_sound();
                continue;
            }
            plugkit::put_end_marker(work);
            const int i = plugkit::host<&Xproc::host_add_line>(z, static_cast<HostDC>(nullptr), -work, a.x, a.y, b.x, b.y,
                                                                0, 0, 7, 3);
            if (i < 0) {
                plugkit::warning_sound();
                return false;
            }
            seikei_load(r.ref, i, false);
            r.ref_base = {(a.x + b.x) / 2, (a.y + b.y) / 2};
            return true;
        }
    }
}

void seikei_move_side(Vec p)
{
    SeikeiRun& r = seikei();
    const Vec s = r.cur.s, e = r.cur.e;
    const Vec perp{s.x + (s.y - e.y), s.y + (e.x - s.x)};
    // The foot on the perpendicular through s keeps just the part of the movement across the side;
    // how far p lies along the side has no effect.
    const Vec f = foot_point(p, s, perp);
    Vec o{};
    if (r.offset_sw == 1 || r.offset_sw == 2) {
        const double len = std::hypot(r.ref.e.x - r.ref.s.x, r.ref.e.y - r.ref.s.y);
        if (len > 0) {
            // The gap is a vector of length g at right angles to the reference. Its sign is
            // arbitrary until the tests below turn it to the side of the reference where the
            // picked side was clicked.
            o = {r.g * (r.ref.s.y - r.ref.e.y) / len, r.g * (r.ref.e.x - r.ref.s.x) / len};
            const int side_of_click = plugkit::host<&Xproc::right_left>(r.click.x, r.click.y, r.ref.s.x, r.ref.s.y,
                                                                         r.ref.e.x, r.ref.e.y, 0.0);
            const int side_of_gap = plugkit::host<&Xproc::right_left>(r.ref.s.x + o.x, r.ref.s.y + o.y, r.ref.s.x,
                                                                       r.ref.s.y, r.ref.e.x, r.ref.e.y, 0.0);
            if (side_of_gap != side_of_click) o = {-o.x, -o.y};
        }
    }
    const Vec d{f.x - s.x + o.x, f.y - s.y + o.y};
    const Vec ms{s.x + d.x, s.y + d.y}, me{e.x + d.x, e.y + d.y};
    // Without a crossing the shifted end itself is used, so a side with no neighbours keeps its
    // length.
    const Vec ns = seikei_sides_cross(ms, me, r.prev.s, r.prev.e, ms);
    const Vec ne = seikei_sides_cross(ms, me, r.next.s, r.next.e, me);
    const int w = r.restore;
    // The results go into the work slots alone and r.cur is left unchanged, so the preview can
    // call this for each cursor position without the shifts adding up. The slots w + 1 to w + 3
    // must exist beforehand.
    seikei_set_slot(w + 1, 3, ns);
    seikei_set_slot(w + 1, 5, ne);
    seikei_set_slot(w + 2, 5, ns);
    seikei_set_slot(w + 3, 3, ne);
}

void seikei_mode_sides(int mode)
{
    SeikeiRun& r = seikei();
    if ((mode == 2 || mode == 3) && !seikei_reference()) return;
    for (;;) {
        r.preview = mode == 2 || mode == 3 ? 1 : 0;
        const int a = seikei_sides_pick(kSeikeiSidePrompt, r.preview ? plugkit::kRubberOwn : plugkit::kNoRubber);
        r.preview = 0;
        if (a == -2) {
            if (!seikei_restore_general()) plugkit::warning_sound();
            continue;
        }
        if (a == -1) {
            // In modes 2 and 3 the right button first asks for another reference; a second one
            // there ends the mode.
            if (mode == 1 || !seikei_reference()) return;
            continue;
        }
        // Kept before the gap input, because seikei_move_side later needs the place where the side
        // was picked.
        r.click = clicked_point();
        if (mode == 3 && r.offset_sw == 2 && !seikei_ask_gap()) continue;
        seikei_neighbours(a);
        if (mode == 1) {
            seikei_fit_to_neighbours();
        } else if (!seikei_to_reference(mode)) {
            plugkit::warning_sound();
            continue;
        }
        seikei_write_back();
        if (mode == 3) {
            seikei_draw_work(1);
            // The side already has the reference's direction, so moving it through one point of
            // the reference lays it onto the whole line. With the reference at y = 0, the side at
            // y = 310 and a gap of 50 it moves by -260, to y = 50.
            seikei_move_side(r.ref.s);
            seikei_draw_work(15);
        }
        plugkit::modified() = 1;
    }
}

void seikei_mode_move()
{
    SeikeiRun& r = seikei();
    ZumenRecord* z = plugkit::drawing();
    for (;;) {
        const int a = seikei_sides_pick(kSeikeiMovePickPrompt, plugkit::kNoRubber);
        if (a == -2) {
            if (!seikei_restore_general()) plugkit::warning_sound();
            continue;
        }
        if (a == -1) return;
        r.click = clicked_point();
        // The side goes to the end of the list; its neighbours are found for it there.
        const int moved = plugkit::host<&Xproc::xtov_move_primitive>(z, a, -1);
        // The move can change the slot number, so the returned one is used; a negative result
        // means the old number is kept.
        const int side = moved >= 0 ? moved : a;
        seikei_neighbours(side);
        Vec target{};
        bool by_distance = false;
        if (r.kyori_sitei == 1) {
            plugkit::set_input_point({seikei_side_middle().x, seikei_side_middle().y});
            plugkit::base_point_from_click();
            bool back = false;
            for (;;) {
                char prompt[plugkit::kPromptSize];
                std::snprintf(prompt, sizeof prompt, kSeikeiStretchPrompt, r.kyori_dist);
                seikei_sides_codes(1, 3);
                if (!plugkit::ask_point(prompt, 3, plugkit::kRubberFromBase)) {
                    back = true;
                    break;
                }
                const Vec c = clicked_point(), f = foot_point(c, r.cur.s, r.cur.e);
                const double d = std::hypot(c.x - f.x, c.y - f.y);
                // A click too near the side's line gives no usable direction and would make the
                // division below run away, so the point is asked again without a warning.
                if (!(d >= drawing_unit())) continue;
                // Scales the click's distance from the side to the set one: a click 400 away with
                // 250 mm at 1 mm a unit gives k = 0.625 and a target 250 away.
                const double k = r.kyori_dist / drawing_unit() / d;
                target = {f.x + k * (c.x - f.x), f.y + k * (c.y - f.y)};
                break;
            }
            if (back) continue;
            by_distance = true;
        }
        // The work slots behind the end mark w: the side at w + 1, its
        // neighbours at w + 2 and w + 3 (a missing one a deleted slot), all
        // out of the drawing while the preview shows them.
        const int w = r.restore;
        plugkit::put_end_marker(w);
        int at = w + 1;
        // The order matters: seikei_move_side addresses the side, prev and next by these fixed
        // slots.
        for (const SeikeiLine* l : {&r.cur, &r.prev, &r.next}) {
            plugkit::put_end_marker(at);
            if (l->slot < 0) {
                seikei_sides_word(0)[at] = 0;
                plugkit::put_end_marker(++at);
                continue;
            }
            // The copy is taken before the original is deleted below.
            const int c = plugkit::host<&Xproc::host_copy_primitive>(z, l->slot, at);
            if (c < 0) break;
            at = c + std::max(1, plugkit::host<&Xproc::host_primitive_span>(z, c));
            plugkit::put_end_marker(at);
            seikei_sides_word(2)[c] = 0x701;
            // The ends are rewritten in walking order, since the original may be stored the other
            // way round; seikei_move_side changes the end of prev and the start of next.
            seikei_set_slot(c, 3, l->s);
            seikei_set_slot(c, 5, l->e);
            seikei_draw_slot(l->slot, 2);
            seikei_sides_word(0)[l->slot] = 0;
        }
        if (!by_distance) {
            r.preview = 3;
            seikei_sides_codes(1, 3);
            const bool ok = plugkit::ask_point(kSeikeiMoveToPrompt, 1, plugkit::kRubberOwn);
            r.preview = 0;
            if (!ok) {
                // The originals are already deleted at this point, so a cancelled move has to
                // bring them back.
                if (!seikei_restore_general()) plugkit::warning_sound();
                continue;
            }
            target = clicked_point();
        }
        // The preview may have left the slots at an earlier cursor position; this call sets them
        // from the accepted point.
        seikei_move_side(target);
        // The work slots join the drawing with their own colours and styles.
        seikei_sides_word(0)[w] = 0;
        // Replaces the style the copies had during the preview. A missing neighbour's slot is
        // deleted and needs none.
        seikei_sides_word(2)[w + 1] = r.cur.style_word;
        if (r.prev.slot >= 0) seikei_sides_word(2)[w + 2] = r.prev.style_word;
        if (r.next.slot >= 0) seikei_sides_word(2)[w + 3] = r.next.style_word;
        seikei_draw_work(15);
        r.restore = w;
        plugkit::modified() = 1;
    }
}

void seikei_side_preview()
{
    SeikeiRun& r = seikei();
    if (r.preview == 1) {
        plugkit::host<&Xproc::draw_primitive_temp>(plugkit::drawing(), static_cast<HostDC>(nullptr),
                                                   plugkit::work_area_start(), 7, plugkit::xv()->PAINTMODE, 0.0, 0.0,
                                                   1.0, 1.0, 0.0, 0.0, 0.0);
        return;
    }
    if (r.preview != 3) return;
    // When this is not 1 the slots keep their last position, so the drawing below repeats the
    // previous picture.
    if (plugkit::cursor_drawn() == 1) {
        const plugkit::Point c = plugkit::cursor_point();
        seikei_move_side({plugkit::host<&Xproc::screen_to_world_x>(c.x), plugkit::host<&Xproc::screen_to_world_y>(c.y)});
    }
    seikei_draw_work(7);
}

}  // namespace durira
