// MOJIEDI's modes edit (insert, delete or replace a stretch typed in the
// message line), split (a part placed elsewhere or joined to another text)
// and join (one text put in front of or behind another).
#include <string>

#include "plugins/common/host_steps.h"
#include "plugins/common/inputs.h"
#include "plugins/common/prompts.h"
#include "plugins/common/selection_runs.h"
#include "plugins/common/text_slots.h"
#include "plugins/utility/common/text_bytes.h"
#include "plugins/utility/common/text_picks.h"
#include "plugins/utility/textdraft/text/edit_modes.h"
#include "plugins/utility/textdraft/text/text_position.h"

namespace textdraft {

namespace {

// A click that sets a cut must hit a boundary inside the text or at one of its ends. The second
// click of a stretch skips this test, since a miss on either side has a meaning there.
bool boundary_found(const CharPosition& p) { return p.offset != kBeforeStart && p.offset != kPastEnd; }

// The stretch edited in the message line: true when the user accepted an
// edit, with the edited bytes in `edited`.
bool edit_in_message_line(int kind, std::string& edited)
{
    Xval* x = plugkit::xv();
    plugkit::prompt_second_line()[0] = '\0';
    // The prompt buffer is both what is shown and what is edited: the old bytes go in here and the
    // accepted ones are read back from it. The caller keeps them shorter than kPromptSize.
    plugkit::set_prompt(edited.c_str());
    x->input_modes[1] = kind == plugkit::kSingleByteText ? 1 : 2;
    x->message_input_kind = 0;
    // Cleared first, so that a 1 left by an earlier input cannot pass for an acceptance.
    x->input_result = 0;
    plugkit::host<&Xproc::input_value_in_message_line>(-1, -1, -1, -1);
    // On any other result `edited` keeps the bytes it came with.
    if (x->input_result != 1) return false;
    edited = plugkit::prompt_text();
    return true;
}

// Step 8 of a split: the text gets its whole string back, or, when the
// split deleted it, the scratch copy (which then holds the whole string)
// goes back to the text's place in the list.
void undo_split(int t, bool deleted, const std::string& whole)
{
    // The text still stands at t with the part that stayed, so changing its string is enough.
    if (!deleted) {
        utilkit::change_text(t, whole);
        return;
    }
    const int back = plugkit::host<&Xproc::host_copy_primitive>(plugkit::drawing(), plugkit::scratch_index(), t);
    if (back >= 0) utilkit::show_text(back, true);
    plugkit::modified() = 1;
}

// Step 6 of a split: the part at the scratch index becomes a text of its
// own at the click.
void place_part_at_click()
{
    plugkit::host<&Xproc::snap_clicked_point>();
    plugkit::base_point_from_click();
    // The block goes into the list before its position is written, because the position words
    // belong to the index it gets there.
    const int at = place_scratch_block();
    if (at < 0) {
        plugkit::warning_sound();
        return;
    }
    ZumenRecord* z = plugkit::drawing();
    const plugkit::Point p = plugkit::input_point();
    z->slot_array[3][at] = utilkit::round_unit(p.x);
    z->slot_array[4][at] = utilkit::round_unit(p.y);
    plugkit::last_primitive() = at;
    plugkit::draw_mode() = 3;
    plugkit::set_temp_draw_offset(0, 0);
    plugkit::host<&Xproc::draw_current_primitive_temp>();
    plugkit::modified() = 1;
}

}  // namespace

// Each round turns two clicks into the byte offsets d and o and hands the bytes between them to
// the message line. With "abcdef" at x = 100 and characters 10 wide, clicks at 141 and 121 give 4
// and 2, swapped to d = 2 and o = 4; typing "XY" over "cd" makes "abXYef". Equal offsets insert,
// an empty edit deletes. The right button at the second prompt leads back to the first.
void edit_stretch_mode(EditRun& r)
{
    for (;;) {
        if (!ask_text_pick("\x82\xC7\x82\xB1\x82\xA9\x82\xE7 [\x91}\x93\xFC\x81" "E\x8D\xED\x8F\x9C\x81" "E\x92u\x8A\xB7]" /* どこから [挿入・削除・置換] */, 1, plugkit::kNoRubber)) return;
        const int t = utilkit::pick_text(r.next, r.pick_locked != 0);
        if (t < 0) continue;
        const plugkit::Point first_click = plugkit::input_point();
        CharPosition from = text_char_position(t, first_click.x, first_click.y);
        if (!boundary_found(from)) {
            plugkit::warning_sound();
            continue;
        }
        const std::string text = utilkit::text_of(t);
        const size_t length = text.size();
        size_t d = static_cast<size_t>(from.offset);
        rubber_line_from(from.caret);
        if (!ask_text_pick(format_prompt("\x82\xC7\x82\xB1\x82\xDC\x82\xC5 [%s][%s]" /* どこまで [%s][%s] */, text.substr(0, d), text.substr(d)).c_str(), 1,
                           plugkit::kRubberFromPoint0))
            continue;
        const plugkit::Point second_click = plugkit::input_point();
        const CharPosition to = text_char_position(t, second_click.x, second_click.y);
        // The second click may miss the text: the stretch then runs to its first or last byte.
        // With the first click at offset 3, one before the start gives o = 0 and, after the swap,
        // the stretch 0 to 3.
        size_t o = to.offset == kBeforeStart ? 0 : to.offset == kPastEnd ? length : static_cast<size_t>(to.offset);
        if (o < d) std::swap(o, d);
        const std::string old_stretch = text.substr(d, o - d);
        // The message line holds 511 bytes: a longer stretch cannot be shown
        // whole, and editing a cut copy would lose the rest.
        if (old_stretch.size() >= static_cast<size_t>(plugkit::kPromptSize)) {
            plugkit::warning_sound();
            continue;
        }
        // Set outside the loop, so that after a refusal the message line opens with what the user
        // typed and not with the old stretch.
        std::string edited = old_stretch;
        for (;;) {
            if (!edit_in_message_line(utilkit::kind_of(t), edited) || edited == old_stretch) break;
            if (!utilkit::fits_one_text(length + edited.size())) {
                plugkit::warning_sound();
                continue;
            }
            utilkit::change_text(t, text.substr(0, d) + edited + text.substr(o));
            // After a change the next pick searches from the front of the list again. A round
            // given up leaves r.next alone, so a click at the same place can reach a text behind
            // this one.
            r.next = 0;
            break;
        }
    }
}

// The first click picks the text and the cut, the second the side that moves, the last where that
// part goes. The scratch copy carries the moving part while the text at t keeps the rest;
// `deleted` and `text` are what undo_split needs to reverse this.
void split_text_mode(EditRun& r)
{
    for (;;) {
        if (!ask_text_pick("\x95\xB6\x8E\x9A\x97\xF1\x95\xAA\x8A\x84" /* 文字列分割 */, 1, plugkit::kNoRubber)) return;
        const int t = utilkit::pick_text(r.next, r.pick_locked != 0);
        if (t < 0) continue;
        const plugkit::Point first_click = plugkit::input_point();
        const CharPosition at = text_char_position(t, first_click.x, first_click.y);
        if (!boundary_found(at)) {
            plugkit::warning_sound();
            continue;
        }
        const std::string text = utilkit::text_of(t);
        const size_t b = static_cast<size_t>(at.offset);
        const std::string front = text.substr(0, b), back = text.substr(b);
        bool split = false, deleted = false;
        while (!split) {
            rubber_line_from(at.caret);
            if (!ask_text_pick(format_prompt("\x91O\x8C\xE3\x8Ew\x92\xE8 [%s][%s]" /* 前後指定 [%s][%s] */, front, back).c_str(), 4,
                               plugkit::kRubberFromPoint0))
                break;
            const plugkit::Point side = plugkit::input_point();
            // Only the position along the text counts, compared with that of the first click. In
            // "abcdef" cut by a click at 131, one at 160 moves "def" and one at 101 moves "abc";
            // an equal position names no side.
            const double s1 = text_char_position(t, side.x, side.y).along;
            if (s1 == at.along) {
                plugkit::warning_sound();
                continue;
            }
            const bool back_moves = s1 > at.along;
            const std::string& stays = back_moves ? front : back;
            const std::string& moves = back_moves ? back : front;
            // A cut at offset 0 with the front chosen leaves nothing to move. An empty staying
            // part is allowed: the whole text moves then.
            if (moves.empty()) {
                plugkit::warning_sound();
                continue;
            }
            // Copied before the text is shortened, while it still has its whole string.
            if (utilkit::scratch_copy(t) < 0) {
                plugkit::warning_sound();
                break;
            }
            utilkit::show_text(t, false);
            ZumenRecord* z = plugkit::drawing();
            const int kept = plugkit::host<&Xproc::xtov_moji_change>(z, t, stays.c_str(), 0);
            // An empty string removes the text, so a negative result is a failure only when
            // something should stay.
            if (!stays.empty() && kept < 0) {
                utilkit::show_text(t, true);
                plugkit::warning_sound();
                break;
            }
            deleted = stays.empty();
            if (!deleted) utilkit::show_text(t, true);
            // The copy is cut to the moving part here. When the whole text moves it stays as it
            // is, and undo_split relies on that.
            if (!moves.empty() && moves != text)
                plugkit::host<&Xproc::xtov_moji_change>(z, plugkit::scratch_index(), moves.c_str(), 0);
            plugkit::modified() = 1;
            // Set before the placing, so that placing, joining and taking back all lead to the
            // first prompt.
            split = true;
            const char* pattern = back_moves ? "\x8C\xE3\x95\xAA\x8A\x84->%s" /* 後分割->%s */ : "\x91O\x95\xAA\x8A\x84->%s" /* 前分割->%s */;
            const std::string prompt = format_prompt(pattern, moves);
            // Placing the part: a click places it, Ctrl over a text joins it
            // there, the right button takes the split back.
            for (;;) {
                drag_scratch_from(text_position(plugkit::scratch_index()));
                if (!ask_text_pick(prompt.c_str(), 2, plugkit::kRubberDragBlock)) {
                    undo_split(t, deleted, text);
                    break;
                }
                const bool ctrl = plugkit::input_ctrl() != 0;
                // Without Ctrl, or with Ctrl over no text, e is negative and the click places the
                // part.
                const int e = ctrl ? utilkit::pick_text_from(0, r.pick_locked != 0) : -1;
                if (e < 0) {
                    place_part_at_click();
                    break;
                }
                const std::string other = utilkit::text_of(e);
                if (!utilkit::fits_one_text(other.size() + moves.size())) {
                    plugkit::warning_sound();
                    continue;
                }
                const plugkit::Point c = plugkit::input_point();
                // The half of the target clicked decides the order. For "XYZ" the limit is 3 / 2 =
                // 1, so a click at offset 3 puts "ab" behind and makes "XYZab".
                const int p = text_char_position(e, c.x, c.y).offset;
                const std::string joined =
                    p < static_cast<int>(other.size() / 2) ? moves + other : other + moves;
                utilkit::show_text(e, false);
                const int now = plugkit::host<&Xproc::xtov_moji_change>(z, e, joined.c_str(), 0);
                if (now < 0) {
                    place_part_at_click();
                } else {
                    utilkit::show_text(now, true);
                    plugkit::modified() = 1;
                }
                break;
            }
        }
    }
}

// The first text is taken out of the list and dragged as the scratch copy until a second one is
// clicked. Each way out of the inner loop must therefore either put its bytes into the other text
// or copy it back, which `joined` decides.
void join_texts_mode(EditRun& r)
{
    for (;;) {
        if (!ask_text_pick("\x8C\x8B\x8D\x87\x95\xB6\x8E\x9A\x97\xF1" /* 結合文字列 */, 4, plugkit::kNoRubber)) return;
        const int a = utilkit::pick_text(r.next, r.pick_locked != 0);
        if (a < 0) continue;
        // String and position are read now, because a no longer stands for this text after the
        // deletion.
        const std::string lifted = utilkit::text_of(a);
        const plugkit::Point where = text_position(a);
        // The copy must exist before the deletion, as the text can only be restored from it. If it
        // fails, the text is still untouched.
        if (utilkit::scratch_copy(a) < 0) {
            plugkit::warning_sound();
            continue;
        }
        utilkit::show_text(a, false);
        plugkit::host<&Xproc::delete_primitive_current>(a);
        ZumenRecord* z = plugkit::drawing();
        bool joined = false;
        for (;;) {
            drag_scratch_from(where);
            if (!ask_text_pick(format_prompt("\x8C\x8B\x8D\x87\x90\xE6\x95\xB6\x8E\x9A [%s]" /* 結合先文字 [%s] */, lifted).c_str(), 4, plugkit::kRubberDragBlock))
                break;
            // A start of its own lets the search for the target begin at the front and keeps
            // r.next for the first prompt.
            int from_start = 0;
            const int b = utilkit::pick_text(from_start, r.pick_locked != 0);
            if (b < 0) continue;
            const std::string other = utilkit::text_of(b);
            // 600 and 424 bytes make 1024 and are refused. The lifted text stays on the pointer,
            // and the right button still brings it back.
            if (!utilkit::fits_one_text(lifted.size() + other.size())) {
                plugkit::warning_sound();
                continue;
            }
            const plugkit::Point c = plugkit::input_point();
            const int p = text_char_position(b, c.x, c.y).offset;
            // For "1234" the limit is 4 / 2 = 2: offset 1 puts the lifted text in front, offset 2
            // already behind.
            const std::string result = p < static_cast<int>(other.size() / 2) ? lifted + other : other + lifted;
            utilkit::show_text(b, false);
            const int now = plugkit::host<&Xproc::xtov_moji_change>(z, b, result.c_str(), 0);
            if (now >= 0) {
                utilkit::show_text(now, true);
                plugkit::modified() = 1;
                joined = true;
                r.next = 0;
            } else {
                // `joined` stays false here, so the lifted text is copied back below as well.
                utilkit::show_text(b, true);
            }
            break;
        }
        if (!joined) {
            // The lifted text goes back to its place in the list.
            const int back = plugkit::host<&Xproc::host_copy_primitive>(z, plugkit::scratch_index(), a);
            if (back >= 0) utilkit::show_text(back, true);
        }
    }
}

}  // namespace textdraft
