// SEIKEI's mode 0: from the picked main line the walk goes from line to
// line through their joined ends, turns every side parallel or
// perpendicular to the main line when it lies within the angle limit,
// puts each corner where its two sides cross, merges sides that go on in
// one direction and writes the squared figure back as new lines.  An open
// figure is walked both ways and may be closed by force.
#include <algorithm>
#include <cmath>

#include "plugins/common/host_steps.h"
#include "plugins/common/inputs.h"
#include "plugins/common/state_fields.h"
#include "plugins/sheets/durira/seikei.h"
#include "plugins/sheets/durira/durira_inputs.h"

namespace durira {

namespace {

constexpr const char* kSeikeiWalkPrompt =
    "\x90\xAE\x8C\x60\x82\xB7\x82\xE9\x90\x7D\x8C\x60\x82\xCC\x83\x81\x83""C\x83\x93\x90\xFC\x95\xAA\x81iCTRL+\xB8\xD8\xAF\xB8="
    "\x8C\xB3\x82\xC9\x96\xDF\x82\xB7\x81j" /* 整形する図形のメイン線分（CTRL+ｸﾘｯｸ=元に戻す） */;

int32_t* seikei_walk_word(int w) { return plugkit::drawing()->slot_array[w]; }


// The crossing of two lines; where they do not cross (parallel sides) the
// first line's end stays the corner.
Vec seikei_walk_corner(Vec a1, Vec a2, Vec b1, Vec b2)
{
    Vec c;
    if (line_intersection(a1, a2, b1, b2, c)) return c;
    return a2;
}

void seikei_walk_set_end(int i, Vec p)
{
    seikei_walk_word(5)[i] = stored_round(p.x);
    seikei_walk_word(6)[i] = stored_round(p.y);
}

// Walk p from slot s0: true when it closed the figure on the main line.
bool seikei_walk(int p, int s0)
{
    SeikeiRun& r = seikei();
    int d = 1;
    bool corner = false;
    // The current end of the last line reached: where an open walk ends.
    Vec reached = r.cur.e;
    for (;;) {
        // The next line: an end within the tolerance of the current line's
        // end, its start tried before its end, scanning from where we stand.
        int found = -1;
        bool reversed = false;
        for (int pass = 0; pass < 2 && found < 0; ++pass) {
            for (int s = s0; s >= 0 && s < r.restore; s += d) {
                if ((seikei_walk_word(0)[s] & 0xFFFF) == 0xFFFF) break;
                if (!seikei_candidate(s)) continue;
                const Vec a{double(seikei_walk_word(3)[s]), double(seikei_walk_word(4)[s])};
                const Vec b{double(seikei_walk_word(5)[s]), double(seikei_walk_word(6)[s])};
                if (seikei_ends_near(a, r.cur.e0, r.t)) {
                    found = s, reversed = false;
                    break;
                }
                if (seikei_ends_near(b, r.cur.e0, r.t)) {
                    found = s, reversed = true;
                    break;
                }
            }
            if (found < 0) d = -d;
        }
        if (found < 0) break;
        const int s = found;
        seikei_load(r.next, s, reversed);
        seikei_draw_slot(s, 2);
        seikei_take_out(s);
        r.next.cls = seikei_class(seikei_angle(r.next.s0, r.next.e0), r.main.angle, r.limit_deg);
        if (r.next.cls == r.cur.cls && r.next.cls != kSeikeiOblique) {
            // One side going on: the current one reaches the next one's end.
            r.cur.e0 = r.next.e0;
            reached = r.next.e;
            s0 = s;
            continue;
        }
        const SeikeiTurned turned = seikei_turned_side(r.next.s0, r.next.e0, r.next.cls, r.main.angle);
        const Vec c = seikei_walk_corner(r.cur.s, r.cur.e, turned.middle, turned.end);
        r.cur.e = c;
        r.next.s = c;
        r.next.e = turned.end;
        reached = turned.end;
        if (!corner) {
            r.main.e = c;
            corner = true;
        } else {
            seikei_write(r.cur.s, c, r.cur, true);
        }
        r.cur = r.next;
        s0 = s;
    }
    // Closed: the last line ends at the main line's start.
    if (seikei_ends_near(r.cur.e0, r.main.s0, r.t) && r.cur.slot != r.main.slot) {
        if (r.cur.cls == r.main.cls && r.cur.cls != kSeikeiOblique) {
            r.main.s = r.cur.s;
        } else {
            const Vec c = seikei_walk_corner(r.cur.s, r.cur.e, r.main.s, r.main.e);
            r.cur.e = c;
            r.main.s = c;
            seikei_write(r.cur.s, r.cur.e, r.cur, true);
        }
        seikei_write(r.main.s, r.main.e, r.main, true);
        return true;
    }
    if (corner) {
        r.end_written[p] = seikei_write(r.cur.s, reached, r.cur, true);
        r.end_slot[p] = r.cur.slot;
    } else {
        r.main.e = reached;
    }
    return false;
}

// The bridge between the two open ends: the feet of their middle on both
// end lines joined, or one line in place of both when the feet meet.
void seikei_walk_bridge(int a, int b)
{
    SeikeiRun& r = seikei();
    const Vec m{(r.prev.e.x + r.next.e.x) / 2, (r.prev.e.y + r.next.e.y) / 2};
    const Vec f1 = foot_point(m, r.prev.s, r.prev.e), f2 = foot_point(m, r.next.s, r.next.e);
    seikei_draw_slot(a, 2);
    seikei_draw_slot(b, 2);
    if (stored_round(f1.x) != stored_round(f2.x) || stored_round(f1.y) != stored_round(f2.y)) {
        seikei_walk_set_end(a, f1);
        seikei_walk_set_end(b, f2);
        seikei_draw_slot(a, 3);
        seikei_draw_slot(b, 3);
        seikei_write(f1, f2, r.next, false);
        return;
    }
    plugkit::host<&Xproc::delete_primitive_current>(a);
    plugkit::host<&Xproc::delete_primitive_current>(b);
    if (static_cast<std::size_t>(a) < r.saved.size()) r.saved[static_cast<std::size_t>(a)] = 0;
    if (static_cast<std::size_t>(b) < r.saved.size()) r.saved[static_cast<std::size_t>(b)] = 0;
    r.written -= 2;
    seikei_write(r.prev.s, r.next.s, r.next, false);
}

// Forced closing of an open figure between the end lines of both walks.
void seikei_walk_close()
{
    SeikeiRun& r = seikei();
    const int a = r.end_written[0], b = r.end_written[1];
    if (r.tojiru_sw != 1 || a < 0 || b < 0 || r.end_slot[0] == r.end_slot[1] || a == b) return;
    seikei_load(r.prev, a, false);
    seikei_load(r.next, b, false);
    if (r.written == 2) {
        seikei_write(r.prev.e, r.next.e, r.next, false);
        return;
    }
    if (r.written < 2) return;
    const double cross = (r.next.e.x - r.next.s.x) * (r.prev.e.y - r.prev.s.y) -
                         (r.next.e.y - r.next.s.y) * (r.prev.e.x - r.prev.s.x);
    Vec p;
    if (cross != 0 && line_intersection(r.prev.s, r.prev.e, r.next.s, r.next.e, p) &&
        std::fabs(p.x) < 2147483647.0 && std::fabs(p.y) < 2147483647.0) {
        seikei_draw_slot(a, 2);
        seikei_draw_slot(b, 2);
        seikei_walk_set_end(a, p);
        seikei_walk_set_end(b, p);
        seikei_draw_slot(a, 3);
        seikei_draw_slot(b, 3);
        return;
    }
    seikei_walk_bridge(a, b);
}

}  // namespace

void seikei_square(int m)
{
    SeikeiRun& r = seikei();
    r.restore = plugkit::end_index(0);
    if (r.restore < 0) return;
    r.saved.assign(static_cast<std::size_t>(r.restore) * 2 + 100, 0);
    r.written = 0;
    r.last_written = r.restore;
    r.end_slot[0] = r.end_slot[1] = -1;
    r.end_written[0] = r.end_written[1] = -1;
    if (r.group_ka == 1) r.new_group = plugkit::host<&Xproc::find_free_group>(1);
    seikei_load(r.main, m, false);
    r.cur = r.main;
    seikei_draw_slot(m, 2);
    seikei_take_out(m);
    if (seikei_walk(0, m)) return;
    // Open: the other way from the main line.
    std::swap(r.main.s, r.main.e);
    std::swap(r.main.s0, r.main.e0);
    r.main.cls = kSeikeiParallel;
    r.cur = r.main;
    if (seikei_walk(1, m)) return;
    const int e = seikei_write(r.main.s, r.main.e, r.main, true);
    // A walk that made no corner ended on the main line.
    for (int& slot : r.end_slot)
        if (slot < 0) slot = m;
    if (r.end_written[0] < 0 && e >= 0) {
        // The main line's open end is its start: turned round in the drawing.
        int32_t* const* w = plugkit::drawing()->slot_array;
        std::swap(w[3][e], w[5][e]);
        std::swap(w[4][e], w[6][e]);
        r.end_written[0] = e;
    }
    if (r.end_written[1] < 0) r.end_written[1] = e;
    seikei_walk_close();
}

void seikei_mode_walk()
{
    SeikeiRun& r = seikei();
    for (;;) {
        plugkit::cursor_codes()[0] = 4;
        plugkit::cursor_codes()[1] = 1;
        if (!plugkit::ask_pick(kSeikeiWalkPrompt)) return;
        if (plugkit::input_ctrl()) {
            if (!seikei_restore_walk()) plugkit::warning_sound();
            continue;
        }
        plugkit::set_snapped_point(plugkit::input_point());
        plugkit::last_primitive() = -1;
        const int i = plugkit::host<&Xproc::pick_primitive_filtered>(1, 0, 0, 0, 0, 0, 1);
        if (i < 0 || plugkit::last_primitive() < 0) {
            plugkit::warning_sound();
            continue;
        }
        r.main_layer = seikei_walk_word(0)[i] & 0xFF;
        seikei_square(i);
        plugkit::modified() = 1;
    }
}

}  // namespace durira
