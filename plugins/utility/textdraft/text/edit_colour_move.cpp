// MOJIEDI's modes part colour (a stretch of a text in the active colour,
// the text split into up to three), move and direct move, and horizontal
// and vertical writing.
#include <string>

#include "plugins/common/host_steps.h"
#include "plugins/common/inputs.h"
#include "plugins/common/text_slots.h"
#include "plugins/utility/common/text_picks.h"
#include "plugins/utility/textdraft/text/edit_modes.h"
#include "plugins/utility/textdraft/text/text_position.h"

namespace textdraft {

namespace {

// The pattern with its "%d" replaced by the colour number ("%s" stay).
std::string colour_prompt(const char* pattern, int colour)
{
    std::string out = pattern;
    // A byte search is enough, because the second byte of a two-byte Shift-JIS character is never
    // a percent sign. The colour goes in first; format_prompt then fills the "%s" places.
    const size_t at = out.find("%d");
    if (at != std::string::npos) out.replace(at, 2, std::to_string(colour));
    return out;
}

// A copy of the scratch copy put back at the text's former place, with a
// string (an empty one deletes it); its index or -1.
int copy_back(int place, const std::string& text)
{
    // Works from the scratch copy, which stays as it is, so the same text can be put back several
    // times with different strings.
    ZumenRecord* z = plugkit::drawing();
    const int at = plugkit::host<&Xproc::host_copy_primitive>(z, plugkit::scratch_index(), place);
    if (at < 0) return -1;
    return plugkit::host<&Xproc::xtov_moji_change>(z, at, text.c_str(), 0);
}

void shift_by(int index, plugkit::Point d)
{
    ZumenRecord* z = plugkit::drawing();
    z->slot_array[3][index] = utilkit::round_unit(z->slot_array[3][index] + d.x);
    z->slot_array[4][index] = utilkit::round_unit(z->slot_array[4][index] + d.y);
}

}  // namespace

// Asks for a start and an end within one text and recolours the stretch between them. The end may
// be clicked before the start. The mode repeats until the start prompt is left; leaving the end
// prompt only goes back to the start.
void part_colour_mode(EditRun& r)
{
    ZumenRecord* z = plugkit::drawing();
    for (;;) {
        const int colour = z->active_color;
        // The literals are split after some hex escapes because an escape takes in every hex digit
        // that follows: "\x90" "F" are two characters, "\x90F" would be one escape.
        if (!ask_text_pick(colour_prompt("\x90" "F\x95\xCF\x8DX[->%d]\x81" "F\x82\xC7\x82\xB1\x82\xA9\x82\xE7 " /* 色変更[->%d]：どこから  */, colour).c_str(), 1, plugkit::kNoRubber)) return;
        const int d = utilkit::pick_text(r.next, r.pick_locked != 0);
        if (d < 0) continue;
        const plugkit::Point first_click = plugkit::input_point();
        CharPosition c = text_char_position(d, first_click.x, first_click.y);
        // The start has to fall on the text itself; only the end may lie outside and is then drawn
        // in to the nearer end.
        if (c.offset == kBeforeStart || c.offset == kPastEnd) {
            plugkit::warning_sound();
            continue;
        }
        double cx[4] = {}, cy[4] = {};
        plugkit::host<&Xproc::xtov_get_text_4point>(z, d, &cx[0], &cy[0], &cx[1], &cy[1], &cx[2], &cy[2], &cx[3],
                                                    &cy[3]);
        // The reference for moving the later parts: the middle between corners 0 and 1. With m at
        // (100, 50) and a caret at (130, 50) the part moves by (30, 0).
        const plugkit::Point m = {(cx[0] + cx[1]) / 2, (cy[0] + cy[1]) / 2};
        const std::string text = utilkit::text_of(d);
        const std::string before = text.substr(0, static_cast<size_t>(c.offset));
        rubber_line_from(c.caret);
        // Shows the text divided at the first click: "ABCDE" with offset 2 appears as [AB][CDE].
        if (!ask_text_pick(
                format_prompt(colour_prompt("\x90" "F\x95\xCF\x8DX[->%d]\x81" "F\x82\xC7\x82\xB1\x82\xDC\x82\xC5 [%s][%s]" /* 色変更[->%d]：どこまで [%s][%s] */, colour).c_str(), before,
                              text.substr(before.size()))
                    .c_str(),
                1, plugkit::kRubberFromPoint0))
            continue;
        const plugkit::Point second_click = plugkit::input_point();
        CharPosition e = text_char_position(d, second_click.x, second_click.y);
        if (e.offset == kBeforeStart) e = text_char_position(d, cx[0], cy[0]);
        if (e.offset == kPastEnd) e.offset = static_cast<int>(text.size());
        // Offsets and carets change places together, so from <= to holds for the cuts below and
        // each part keeps the caret it is moved to.
        if (e.offset < c.offset) std::swap(c, e);
        // The text keeps its place with the origin at the start of its base
        // line, then is lifted and written again in up to three parts.
        utilkit::show_text(d, false);
        // Has to come before the scratch copy, because all parts are copied from it and inherit
        // this origin.
        z->slot_array[3][d] = utilkit::round_unit(cx[0]);
        z->slot_array[4][d] = utilkit::round_unit(cy[0]);
        plugkit::set_text_origin_code(z, d, 0);
        if (utilkit::scratch_copy(d) < 0) {
            utilkit::show_text(d, true);
            plugkit::warning_sound();
            continue;
        }
        // The text is deleted only now that the scratch copy exists. For "ABCDE" with offsets 1
        // and 3 the parts are "A", "BC" and "DE"; an offset of 0 makes the first part empty, so
        // its copy goes away again.
        plugkit::host<&Xproc::delete_primitive_current>(d);
        const size_t from = static_cast<size_t>(c.offset), to = static_cast<size_t>(e.offset);
        const int first = copy_back(d, text.substr(0, from));
        if (first >= 0) utilkit::show_text(first, true);
        const int middle = copy_back(d, text.substr(from, to - from));
        if (middle >= 0) {
            // The colour sits in bits 8 to 15 of this word; colour 4 puts in 0x0400, and the other
            // bits stay.
            z->slot_array[2][middle] = (z->slot_array[2][middle] & ~0xFF00) | ((colour & 0xFF) << 8);
            shift_by(middle, {c.caret.x - m.x, c.caret.y - m.y});
            utilkit::show_text(middle, true);
        }
        const int last = copy_back(d, text.substr(to));
        if (last >= 0) {
            shift_by(last, {e.caret.x - m.x, e.caret.y - m.y});
            utilkit::show_text(last, true);
        }
        plugkit::modified() = 1;
        r.next = 0;
    }
}

// Lifts the text into the scratch copy, lets it be dragged and puts it back at its index whether
// or not a place was given. With keep_grab_offset the text moves by the distance between the two
// clicks; without it the text's origin lands on the second click.
void move_text_mode(EditRun& r, bool keep_grab_offset)
{
    ZumenRecord* z = plugkit::drawing();
    for (;;) {
        if (!ask_text_pick("\x88\xDA\x93\xAE\x95\xB6\x8E\x9A\x97\xF1" /* 移動文字列 */, 4, plugkit::kNoRubber)) return;
        const int a = utilkit::pick_text(r.next, r.pick_locked != 0);
        if (a < 0) continue;
        const plugkit::Point grab = plugkit::input_point();
        // Position and string are read before the deletion, while index a still stands for this
        // text.
        const plugkit::Point old = text_position(a);
        const std::string text = utilkit::text_of(a);
        if (utilkit::scratch_copy(a) < 0) {
            plugkit::warning_sound();
            continue;
        }
        utilkit::show_text(a, false);
        plugkit::host<&Xproc::delete_primitive_current>(a);
        drag_scratch_from(keep_grab_offset ? grab : old);
        const bool placed = ask_text_point(format_prompt("\x88\xDA\x93\xAE\x90\xE6 [%s]" /* 移動先 [%s] */, text).c_str(), 2, plugkit::kRubberDragBlock);
        // Runs after a cancelled prompt too, since the drawing no longer holds the text at this
        // point.
        const int back = plugkit::host<&Xproc::host_copy_primitive>(z, plugkit::scratch_index(), a);
        if (back < 0) continue;
        if (placed) {
            const plugkit::Point click = plugkit::input_point();
            // With the origin at (100, 100), grabbed at (130, 105) and dropped at (230, 205), the
            // text goes to (200, 200).
            const plugkit::Point to = keep_grab_offset ? plugkit::Point{old.x - grab.x + click.x, old.y - grab.y + click.y}
                                                       : click;
            z->slot_array[3][back] = utilkit::round_unit(to.x);
            z->slot_array[4][back] = utilkit::round_unit(to.y);
            plugkit::modified() = 1;
            r.next = 0;
        } else {
            // After a cancelled move the next pick is handed the index behind this text instead of
            // 0.
            r.next = a + 1;
        }
        utilkit::show_text(back, true);
    }
}

void writing_direction_mode(EditRun& r, bool vertical)
{
    ZumenRecord* z = plugkit::drawing();
    for (;;) {
        if (!ask_text_pick(vertical ? "\x8F" "c\x8F\x91\x82\xAB\x82\xC9\x95\xCF\x8DX" /* 縦書きに変更 */ : "\x89\xA1\x8F\x91\x82\xAB\x82\xC9\x95\xCF\x8DX" /* 横書きに変更 */, 4, plugkit::kNoRubber)) return;
        const int t = utilkit::pick_text(r.next, r.pick_locked != 0);
        if (t < 0) continue;
        // A text already written this way is passed over, otherwise the rotation below would turn
        // it again.
        if (plugkit::text_vertical(z, t) == vertical) continue;
        utilkit::show_text(t, false);
        // A reference into the drawing: the assignment changes bit 0x100 of the text itself and
        // keeps the other flags.
        int32_t& flags = plugkit::text_flags(z, t);
        flags = vertical ? (flags | 0x100) : (flags & ~0x100);
        if (r.rotate == 1) {
            // Angles are stored in millionths of a degree. A level text made vertical goes from 0
            // to -90, which the loop turns into 270, stored as 270000000.
            double angle = plugkit::text_angle(z, t) * 1e-6 + (vertical ? -90.0 : 90.0);
            while (angle < 0) angle += 360;
            while (angle > 360) angle -= 360;
            plugkit::text_angle(z, t) = utilkit::round_unit(angle / 1e-6);
        }
        utilkit::show_text(t, true);
        plugkit::modified() = 1;
    }
}

}  // namespace textdraft
