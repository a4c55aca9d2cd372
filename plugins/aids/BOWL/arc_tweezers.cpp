/*
 * Reshapes one picked line or arc at a time by stretching, moving, copying or flipping it.
 * arc_tweezers alternates between a settings panel and a pick loop and hands each picked primitive
 * to the routine for the chosen mode. Those routines first put a copy of the primitive behind the
 * list's end marker, outside the drawing, then either let it join the list or cut it off again.
 * During an arc stretch the prompt and arc_tweezers_preview share g_pin_preview, and both get the
 * new shape from pin_stretched, so the arc shown is computed like the arc stored.
 */
#include "plugins/aids/BOWL/arc_tweezers.h"

#include <cmath>
#include <iterator>

#include "plugins/aids/BOWL/arc_pin_geometry.h"
#include "plugins/common/host_steps.h"
#include "plugins/common/inputs.h"
#include "plugins/common/panel.h"
#include "plugins/common/prompts.h"
#include "plugins/common/selection_runs.h"
#include "plugins/common/settings.h"
#include "plugins/common/state_fields.h"
#include "plugins/common/text_slots.h"

namespace bowl {

namespace {

using plugkit::drawing;
using plugkit::host;
using plugkit::Point;

constexpr const char* kWherePrompt = "\x82\xC7\x82\xB1\x82\xD6" /* どこへ */;
constexpr int kPinArcTypeKey = 900;

struct PinSettings {
    // Modes 1, 2 and 4 edit the picked primitive in its own slots; mode 3 leaves it alone and adds
    // new ones.
    int32_t mode = 1;      // 1 rubber band, 2 move, 3 copy, 4 flip
    int32_t arc_type = 0;  // fixed: 0 the angles, 1 the radius, 2 both ends
    // Read for stretch, move and flip; a copy leaves the original in place anyway.
    int32_t keep = 0;      // 1 keeps the unedited primitive
};

// What the preview of a stretched arc needs while the pointer moves.
struct PinPreview {
    // True just while pin_arc_stretch waits for its point; at other times the preview returns at
    // once.
    bool active = false;
    // The unedited arc. Every preview and every click starts from it, so rejected positions do not
    // add up.
    PinArc arc;
    int arc_type = 0;
    bool start_moves = false;
    int slot = -1;  // the arc's first slot (its attributes)
};
// At file scope because arc_tweezers_preview takes no arguments and has to find the running
// stretch here.
PinPreview g_pin_preview;

PinArc pin_arc_of(const ZumenRecord* z, int i)
{
    const plugkit::ArcWords w = plugkit::arc_words(z, i);
    PinArc a;
    a.cx = w.cx;
    a.cy = w.cy;
    a.r = w.radius;
    a.start = w.start;
    a.end = w.end;
    return a;
}

int pin_round(double v) { return host<&Xproc::host_round_to_int>(v); }

// Tells whether a coordinate can be held in 32 bits before it is rounded to int. NaN fails both
// comparisons and so does not fit.
bool pin_fits(double v) { return v >= -2147483648.0 && v <= 2147483647.0; }

// Writes the arc's centre, radius and angles into its two slots.
void pin_store_arc(ZumenRecord* z, int i, const PinArc& a)
{
    for (int k = 0; k < 2; ++k) {
        // A centre coordinate is split over both slots: multiples of 2^31 go to the second, the
        // signed remainder to the first. 3000000000 is stored as 1 and 852516352, and -3000000000
        // as -1 and -852516352. Truncating toward zero gives both parts the same sign and keeps
        // the remainder within 32 bits.
        const double c = std::round(k == 0 ? a.cx : a.cy);
        const double hi = std::trunc(c / 2147483648.0);
        z->slot_array[3 + k][i + 1] = static_cast<int32_t>(hi);
        z->slot_array[3 + k][i] = static_cast<int32_t>(std::llround(c - hi * 2147483648.0));
    }
    z->slot_array[5][i] = static_cast<int32_t>(static_cast<uint32_t>(pin_round(a.r)));
    auto angle = [](double d) {
        d = std::fmod(d, 360.0);
        if (d < 0) d += 360.0;
        // Angles are stored in millionths of a degree. The modulo comes after rounding because
        // 359.9999999 rounds up to 360000000, which has to become 0.
        return static_cast<int32_t>(std::llround(d * 1000000.0)) % 360000000;
    };
    // Decided on the unrounded angles, since the conversion above would turn an end of 360 into 0.
    const bool full = full_circle(a);
    z->slot_array[5][i + 1] = full ? 0 : angle(a.start);
    z->slot_array[6][i + 1] = full ? 360000000 : angle(a.end);
    // A very short arc can round to equal angles, which full_circle would read as a whole circle.
    // Moving the end by one unit, say from 10000000 to 10000001, keeps it an arc.
    if (!full && z->slot_array[5][i + 1] == z->slot_array[6][i + 1]) z->slot_array[6][i + 1] = (z->slot_array[6][i + 1] + 1) % 360000000;
}

// A new arc at the pointer for the stretch, or false where none fits.
bool pin_stretched(const PinArc& a, int arc_type, bool start_moves, Point q, PinArc& out)
{
    // With the angles fixed, centre and angles stay and the radius becomes the pointer's distance
    // from the centre. A distance of 0.3 rounds to 0 and is refused.
    if (arc_type == 0) {
        const double r = std::hypot(q.x - a.cx, q.y - a.cy);
        if (!(r > 0 && r < 2147483647.0)) return false;
        out = a;
        out.r = std::round(r);
        return out.r > 0;
    }
    if (arc_type == 1) return arc_with_radius(a, start_moves, {q.x, q.y}, out);
    return arc_through(a, {q.x, q.y}, out) && out.r > 0 && out.r < 2147483647.0 && pin_fits(out.cx) && pin_fits(out.cy);
}

bool pin_panel(PinSettings& s)
{
    // The mode options are added as separate groups that share s.mode, each with its own value, so
    // the order of the rows does not have to follow the mode numbers. Both check boxes edit the
    // same s.keep.
    plugkit::panel_open(5, 20);
    const char* keep_label = "\x8E" "c\x82\xB7" /* 残す */;
    plugkit::add_options(0, 0, 13, &s.mode, 1, 0, {" \x83\x89\x83o\x81[\x83o\x83\x93\x83h" /*  ラバーバンド */});
    plugkit::add_control(0, 14, 19, plugkit::kCheckBox, 0, keep_label, 1, 0, 0, 1, &s.keep, nullptr, 0);
    plugkit::add_control(1, 2, 5, 15, 98, "\x8C\xC5\x92\xE8" /* 固定 */, -1, 0, 0, 0, nullptr, nullptr, 0);
    plugkit::add_options(1, 6, 17, &s.arc_type, 0, kPinArcTypeKey,
                         {"\x8Ap\x93x" /* 角度 */, "\x94\xBC\x8C" "a" /* 半径 */, "\x97\xBC\x92[" /* 両端 */});
    plugkit::add_options(2, 0, 13, &s.mode, 3, 0, {" \x83R\x83s\x81[" /*  コピー */});
    plugkit::add_options(3, 0, 13, &s.mode, 2, 0, {" \x88\xDA  \x93\xAE" /*  移  動 */});
    plugkit::add_options(4, 0, 13, &s.mode, 4, 0, {"\x89\x7E\x8C\xCA\x94\xBD\x93]" /* 円弧反転 */});
    plugkit::add_control(4, 14, 19, plugkit::kCheckBox, 0, keep_label, 1, 0, 0, 1, &s.keep, nullptr, 0);
    plugkit::panel_show();
    while (plugkit::panel_input("\x92P\x90\x7D\x8C\x60\x95\xCF\x8C\x60" /* 単図形変形 */)) {
    }
    plugkit::panel_close();
    return plugkit::input_result() == 1;
}

// The picked line or arc, -1 for the right button.
int pin_pick()
{
    // Asks again, with a warning sound, until the hit is of kind 2 (line) or 3 (arc).
    ZumenRecord* z = drawing();
    for (;;) {
        plugkit::cursor_pen() = 4;
        if (!plugkit::ask_pick("\x82\xC7\x82\xEA\x82\xF0" /* どれを */)) return -1;
        plugkit::set_snapped_point(plugkit::input_point());
        const int found = host<&Xproc::pick_primitive_filtered>(1, 1, 0, 0, 0, 0, 1);
        if (found >= 0 && (plugkit::slot_kind(z, found) == 2 || plugkit::slot_kind(z, found) == 3)) return found;
        plugkit::warning_sound();
    }
}

// An arc fills two consecutive slots, a line one.
int pin_slots(const ZumenRecord* z, int i) { return plugkit::slot_kind(z, i) == 3 ? 2 : 1; }

// Copies the primitive behind the end marker (a new end marker after the
// copy); returns the old end marker, -1 when there is no room.
int pin_copy_behind(ZumenRecord* z, int i)
{
    const int e = plugkit::end_index(0);
    const int n = pin_slots(z, i);
    // Leaves room for the copy and its new end marker. With e = 100 an arc is copied to 101 and
    // 102 and the new marker goes to 103; marker 100 still ends the drawing until pin_finish_copy
    // clears it.
    if (e < 0 || e + n + 2 >= z->mat) return -1;
    if (host<&Xproc::xtov_gntrn>(z, i, i + n - 1, e + 1) == 0) return -1;
    plugkit::put_end_marker(e + n + 1);
    return e;
}

// The unedited primitive behind `e` joins the drawing (kept) or is dropped.
void pin_finish_copy(int e, bool keep)
{
    // No copy was made. The stretches and the flip carry on without one, while pin_move and
    // pin_copy stop, as the copy is what they drag.
    if (e < 0) return;
    if (keep) {
        // Clearing the old marker lets the list run on through the copy to the marker behind it.
        plugkit::set_marker(e, 0);
    } else {
        plugkit::put_end_marker(e);
    }
}

// With `apply` false this is a pure range test. Callers run it first so that a refused target can
// be asked for again before anything on screen or in the slots has changed.
bool pin_shift(ZumenRecord* z, int i, double dx, double dy, bool apply)
{
    if (plugkit::slot_kind(z, i) == 2) {
        // Both end points are tested before either is written, so a line is never left half moved.
        for (int k = 0; k < 2; ++k) {
            if (!pin_fits(z->slot_array[3 + 2 * k][i] + dx) || !pin_fits(z->slot_array[4 + 2 * k][i] + dy)) return false;
        }
        if (!apply) return true;
        for (int k = 0; k < 2; ++k) {
            z->slot_array[3 + 2 * k][i] = pin_round(z->slot_array[3 + 2 * k][i] + dx);
            z->slot_array[4 + 2 * k][i] = pin_round(z->slot_array[4 + 2 * k][i] + dy);
        }
        return true;
    }
    PinArc a = pin_arc_of(z, i);
    if (!pin_fits(a.cx + dx) || !pin_fits(a.cy + dy)) return false;
    if (!apply) return true;
    a.cx = pin_round(a.cx + dx);
    a.cy = pin_round(a.cy + dy);
    pin_store_arc(z, i, a);
    return true;
}

void pin_changed(int i)
{
    plugkit::draw_one(i, 3);
    plugkit::modified() = 1;
}

void pin_line_stretch(ZumenRecord* z, int i, Point pick, bool keep)
{
    int32_t* w[7];
    // Pointers into the live slots: words 3 and 4 are the first point, 5 and 6 the second.
    for (int k = 0; k < 7; ++k) w[k] = &z->slot_array[k][i];
    const int32_t before[4] = {*w[3], *w[4], *w[5], *w[6]};
    // The moving end becomes the second one.
    const double d1 = std::hypot(pick.x - *w[3], pick.y - *w[4]), d2 = std::hypot(pick.x - *w[5], pick.y - *w[6]);
    // The end nearer the pick moves. For a line from (0,0) to (100,0) picked at (20,0), the
    // distances are 20 and 80, so the ends are swapped and (100,0) stays fixed. On a tie the
    // second end moves.
    if (d1 < d2) {
        std::swap(*w[3], *w[5]);
        std::swap(*w[4], *w[6]);
    }
    const int e = pin_copy_behind(z, i);
    for (;;) {
        plugkit::set_rubber_point(0, {double(*w[3]), double(*w[4])});
        if (!plugkit::ask_point(kWherePrompt, 2, plugkit::kRubberFromPoint0)) {
            *w[3] = before[0], *w[4] = before[1], *w[5] = before[2], *w[6] = before[3];
            pin_finish_copy(e, false);
            return;
        }
        const Point q = plugkit::input_point();
        // A target that rounds to the fixed end would give a line of no length.
        if (pin_round(q.x) == *w[3] && pin_round(q.y) == *w[4]) {
            plugkit::warning_sound();
            continue;
        }
        // Has to come before the new coordinates are written, while the slot still holds the old
        // shape. With `keep` that shape stays in the drawing, so the step is left out.
        if (!keep) plugkit::draw_one(i, 2);
        *w[5] = pin_round(q.x);
        *w[6] = pin_round(q.y);
        plugkit::base_point_from_click();
        pin_finish_copy(e, keep);
        pin_changed(i);
        return;
    }
}

void pin_arc_stretch(ZumenRecord* z, int i, Point pick, int arc_type, bool keep)
{
    const PinArc a = pin_arc_of(z, i);
    const PinPoint s = arc_point_at(a, a.start), e = arc_point_at(a, a.end);
    g_pin_preview.arc = a;
    g_pin_preview.arc_type = arc_type;
    // The end nearer the pick is the one that moves. This matters for a fixed radius; the other
    // two arc types ignore it.
    g_pin_preview.start_moves = std::hypot(pick.x - e.x, pick.y - e.y) > std::hypot(pick.x - s.x, pick.y - s.y);
    g_pin_preview.slot = i;
    const int kept = pin_copy_behind(z, i);
    for (;;) {
        const int scratch = plugkit::scratch_index();
        plugkit::put_end_marker(scratch);
        g_pin_preview.active = true;
        const bool left = plugkit::ask_point(kWherePrompt, 2, plugkit::kRubberOwn);
        g_pin_preview.active = false;
        // Ends the list at the scratch position again, dropping the arc the preview may have left
        // there.
        plugkit::put_end_marker(scratch);
        if (!left) {
            pin_finish_copy(kept, false);
            return;
        }
        PinArc out;
        const Point q = plugkit::input_point();
        // A full circle has no two distinct ends to hold, so this type leaves it unchanged.
        if (arc_type == 2 && full_circle(a)) {
            pin_finish_copy(kept, false);
            return;
        }
        if (!pin_stretched(a, arc_type, g_pin_preview.start_moves, q, out)) {
            // Collinear points leave the arc as it is; a radius too short
            // for the chord, or one out of range, is refused.
            if (arc_type == 2) {
                pin_finish_copy(kept, false);
                return;
            }
            plugkit::warning_sound();
            continue;
        }
        if (!keep) plugkit::draw_one(i, 2);
        pin_store_arc(z, i, out);
        pin_finish_copy(kept, keep);
        pin_changed(i);
        return;
    }
}

void pin_move(ZumenRecord* z, int i, Point pick, bool keep)
{
    const int e = pin_copy_behind(z, i);
    if (e < 0) return;
    for (;;) {
        // The copy behind the marker follows the pointer while the original stays untouched in
        // slot i, so cancelling just drops the copy.
        plugkit::drag_first_primitive() = e + 1;
        plugkit::set_drag_base_point(pick);
        plugkit::set_drag_transform(0, 0, 1, 1, 0);
        if (!plugkit::ask_point("\x88\xDA\x93\xAE\x90\xE6" /* 移動先 */, 2, plugkit::kRubberDragBlock)) {
            pin_finish_copy(e, false);
            return;
        }
        const Point q = plugkit::input_point();
        if (!pin_shift(z, i, q.x - pick.x, q.y - pick.y, false)) {
            plugkit::warning_sound();
            continue;
        }
        plugkit::draw_one(i, 2);
        pin_shift(z, i, q.x - pick.x, q.y - pick.y, true);
        pin_finish_copy(e, keep);
        // The step before the shift also covered the place where the kept copy lies, so the copy
        // is drawn again there.
        if (keep) plugkit::draw_one(e + 1, 3);
        pin_changed(i);
        return;
    }
}

void pin_copy(ZumenRecord* z, int i, Point pick)
{
    // Each round makes a fresh copy behind the current end marker, until the right button or a
    // lack of room ends it. Offsets are measured from the original pick: with a pick at (10,10),
    // clicks at (30,10) and (50,10) give copies shifted by 20 and 40.
    for (;;) {
        const int e = pin_copy_behind(z, i);
        if (e < 0) return;
        for (;;) {
            plugkit::drag_first_primitive() = e + 1;
            plugkit::set_drag_base_point(pick);
            plugkit::set_drag_transform(0, 0, 1, 1, 0);
            if (!plugkit::ask_point("\x83R\x83s\x81[\x90\xE6" /* コピー先 */, 2, plugkit::kRubberDragBlock)) {
                pin_finish_copy(e, false);
                return;
            }
            const Point q = plugkit::input_point();
            if (!pin_shift(z, e + 1, q.x - pick.x, q.y - pick.y, false)) {
                plugkit::warning_sound();
                continue;
            }
            // Here the copy itself is shifted, and slot i stays as the source for the next round.
            pin_shift(z, e + 1, q.x - pick.x, q.y - pick.y, true);
            pin_finish_copy(e, true);
            pin_changed(e + 1);
            break;
        }
    }
}

void pin_flip(ZumenRecord* z, int i, bool keep)
{
    const PinArc a = pin_arc_of(z, i);
    PinArc out;
    // Fails for a full circle, which has no chord to mirror at. Tested before the copy is made, so
    // there is nothing to undo.
    if (!flipped_arc(a, out)) {
        plugkit::notice_sound();
        return;
    }
    const int e = pin_copy_behind(z, i);
    if (!keep) plugkit::draw_one(i, 2);
    pin_store_arc(z, i, out);
    pin_finish_copy(e, keep);
    pin_changed(i);
}

}  // namespace

void arc_tweezers_preview()
{
    ZumenRecord* z = drawing();
    if (z == nullptr || !g_pin_preview.active) return;
    const int scratch = plugkit::scratch_index();
    if (plugkit::cursor_drawn() == 1) {
        const Point c = plugkit::cursor_point();
        const Point q{host<&Xproc::screen_to_world_x>(c.x), host<&Xproc::screen_to_world_y>(c.y)};
        PinArc out;
        // Set first, so that the list ends here and no arc is shown if the stretch, the room check
        // or the copy below fails.
        plugkit::put_end_marker(scratch);
        if (pin_stretched(g_pin_preview.arc, g_pin_preview.arc_type, g_pin_preview.start_moves, q, out) &&
            scratch + 2 < z->mat && host<&Xproc::xtov_gntrn>(z, g_pin_preview.slot, g_pin_preview.slot + 1, scratch) != 0) {
            // The two slots copied from the original supply the attributes; its geometry is then
            // overwritten with the stretched arc.
            pin_store_arc(z, scratch, out);
            plugkit::put_end_marker(scratch + 2);
        }
    }
    // Also runs when the cursor is not drawn; the scratch slots are then left as the previous call
    // filled them.
    plugkit::draw_from(scratch, 1);
}

void arc_tweezers()
{
    ZumenRecord* z = drawing();
    if (plugkit::xv() == nullptr || z == nullptr || plugkit::icon_editor_active()) return;
    PinSettings s;
    const plugkit::Setting settings[] = {{"C106_Mode", nullptr, &s.mode, 1},
                                         {"m_arc_type", nullptr, &s.arc_type, 0},
                                         {"m_nokosu", nullptr, &s.keep, 0}};
    plugkit::load_settings(settings, static_cast<int>(std::size(settings)), -1);
    // Stored settings may hold other numbers; they fall back to the defaults before the panel and
    // the switch use them.
    if (s.mode < 1 || s.mode > 4) s.mode = 1;
    if (s.arc_type < 0 || s.arc_type > 2) s.arc_type = 0;
    for (;;) {
        plugkit::undo_checkpoint();
        const bool go = pin_panel(s);
        // Saved even when the panel was cancelled.
        plugkit::save_settings(settings, static_cast<int>(std::size(settings)), -1);
        if (!go) return;
        for (;;) {
            const int i = pin_pick();
            // The right button ends the picking and goes back to the panel; cancelling the panel
            // ends the command.
            if (i < 0) break;
            // Taken before the mode routines ask for further points, which replace the input
            // point.
            const Point pick = plugkit::input_point();
            const bool line = plugkit::slot_kind(z, i) == 2;
            const bool keep = s.keep == 1;
            switch (s.mode) {
            case 1: line ? pin_line_stretch(z, i, pick, keep) : pin_arc_stretch(z, i, pick, s.arc_type, keep); break;
            case 2: pin_move(z, i, pick, keep); break;
            case 3: pin_copy(z, i, pick); break;
            default:
                // Flipping has no meaning for a line, so a picked line is passed over without a
                // sound.
                if (!line) pin_flip(z, i, keep);
                break;
            }
            // Separates the picks for undo. All copies made from one pick in mode 3 fall between
            // the same two checkpoints.
            plugkit::undo_checkpoint();
        }
    }
}

}  // namespace bowl
