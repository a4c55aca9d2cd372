// UT1_CHGT: the texts of a selection changed by up to ten string pairs:
// every occurrence replaced, whole texts that match replaced, every text
// replaced, or the pair put before and after each text; each change
// optionally confirmed.
#include <string>

#include "plugins/common/host_steps.h"
#include "plugins/common/inputs.h"
#include "plugins/common/panel.h"
#include "plugins/common/prompts.h"
#include "plugins/common/selection_runs.h"
#include "plugins/common/settings.h"
#include "plugins/common/text_slots.h"
#include "plugins/utility/common/text_bytes.h"
#include "plugins/utility/common/text_picks.h"
#include "plugins/utility/textdraft/text/edit_modes.h"
#include "plugins/utility/textdraft/text/text_commands.h"

namespace textdraft {

namespace {

constexpr int kPairs = 10;
// The values are stored under "change_mode" and follow the order of the option buttons, so their
// numbers must not move.
enum ChangeMode : int { kPartial = 0, kWholeMatch = 1, kUnconditional = 2, kAddAround = 3 };
constexpr int kTextField = 11;
constexpr int kEscBit = 8;

// The strings are buffers of the host: read_string obtains them, assign and the input prompt may
// replace them, and free_pairs gives them back. There is no destructor, so a copy of the struct
// would share its buffers.
struct ChangePairs {
    int32_t editbox = 0;
    int32_t kakunin = 0;
    int32_t change_mode = kPartial;
    int32_t change_sw[kPairs] = {};
    char* string1[kPairs] = {};
    char* string2[kPairs] = {};
};

// The stored keys carry the index in brackets, counted from 0: "string1[0]" to "string1[9]".
std::string pair_key(const char* name, int k) { return std::string(name) + "[" + std::to_string(k) + "]"; }

char* read_string(const std::string& key)
{
    return plugkit::host<&Xproc::host_ini_read_string_alloc>(static_cast<char*>(nullptr), key.c_str(),
                                                             static_cast<const char*>(nullptr),
                                                             static_cast<const char*>(nullptr), "");
}

void read_pairs(ChangePairs& c)
{
    c.editbox = plugkit::truncated(plugkit::read_number("editbox", 0));
    c.kakunin = plugkit::truncated(plugkit::read_number("kakunin", 0));
    c.change_mode = plugkit::truncated(plugkit::read_number("change_mode", 0));
    for (int k = 0; k < kPairs; ++k) {
        c.change_sw[k] = plugkit::truncated(plugkit::read_number(pair_key("change_sw", k), 0));
        c.string1[k] = read_string(pair_key("string1", k));
        c.string2[k] = read_string(pair_key("string2", k));
    }
}

// The keys must match those of read_pairs. A null string is stored as an empty one.
void write_pairs(const ChangePairs& c)
{
    plugkit::write_number("editbox", c.editbox);
    plugkit::write_number("kakunin", c.kakunin);
    plugkit::write_number("change_mode", c.change_mode);
    for (int k = 0; k < kPairs; ++k) {
        plugkit::write_number(pair_key("change_sw", k), c.change_sw[k]);
        plugkit::host<&Xproc::host_ini_write_string>(pair_key("string1", k).c_str(),
                                                     c.string1[k] != nullptr ? c.string1[k] : "",
                                                     static_cast<const char*>(nullptr),
                                                     static_cast<const char*>(nullptr));
        plugkit::host<&Xproc::host_ini_write_string>(pair_key("string2", k).c_str(),
                                                     c.string2[k] != nullptr ? c.string2[k] : "",
                                                     static_cast<const char*>(nullptr),
                                                     static_cast<const char*>(nullptr));
    }
}

// Comes after the last use of the strings, write_pairs included. The pointers are cleared so that
// none is left pointing at a freed buffer.
void free_pairs(ChangePairs& c)
{
    for (int k = 0; k < kPairs; ++k) {
        plugkit::host<&Xproc::host_string_free>(static_cast<void*>(c.string1[k]));
        plugkit::host<&Xproc::host_string_free>(static_cast<void*>(c.string2[k]));
        c.string1[k] = c.string2[k] = nullptr;
    }
}

// Lets the rest of the code treat a null field as an empty string; building a std::string from
// null is undefined.
std::string text(const char* s) { return s != nullptr ? s : ""; }

// The host may hand back another buffer, so the result has to go into the field itself, hence the
// reference to the pointer.
void assign(char*& field, const std::string& value)
{
    field = plugkit::host<&Xproc::host_string_assign>(field, value.c_str(), static_cast<const char*>(nullptr), 0);
}

// Binds the control to the address of the string pointer, not to the characters. A field may
// therefore get another buffer while the panel is open, provided the control is refreshed
// afterwards.
void text_field(int row, int first, int last, char** value, int32_t* editbox, int key)
{
    plugkit::host<&Xproc::panel_add_control>(row, first, last, kTextField, -1, static_cast<const char*>(nullptr),
                                             0.0, 0.0, 0.0, 0.0, static_cast<int*>(nullptr), editbox,
                                             static_cast<double*>(nullptr), static_cast<double*>(nullptr), value, key,
                                             -1.0, -1.0, -1.0, -1.0);
}

// The unconditional mode does not read the first string, so its field, its pick button and the
// swap button are switched off there. The other modes need them.
void grey_by_mode(const ChangePairs& c, int redraw)
{
    const int on = c.change_mode == kUnconditional ? 0 : 1;
    for (int k = 0; k < kPairs; ++k) {
        plugkit::set_controls_enabled(on, 700 + k, redraw);
        plugkit::set_controls_enabled(on, 100 + k, redraw);
        plugkit::set_controls_enabled(on, 200 + k, redraw);
    }
}

void build_pairs_panel(ChangePairs& c)
{
    plugkit::panel_open(13, 42);
    const int last = plugkit::panel_columns() - 1;
    plugkit::host<&Xproc::panel_add_selection_modes>(0);
    plugkit::add_control(0, 22, 29, plugkit::kCheckBox, 1, "\x8F\xE3\x82\xC5\x93\xFC\x97\xCD" /* 上で入力 */, 0, 0, 0, 1, &c.editbox, nullptr, 1401);
    plugkit::add_options(1, 0, 29, &c.change_mode, 0, 912, {"\x95\x94\x95\xAA\x95\xCF\x8A\xB7" /* 部分変換 */, "\x91S\x91\xCC\x88\xEA\x92v" /* 全体一致 */, "\x96\xB3\x8F\xF0\x8C\x8F\x82\xC5" /* 無条件で */, "\x91O\x8C\xE3\x82\xC9\x89\xC1" /* 前後に加 */});
    // The check box takes two cells of its own: "確認" gets the free
    // columns behind the mode buttons so that it shows whole.
    plugkit::add_control(1, last - 7, last, plugkit::kCheckBox, 1, "\x8Am\x94" "F" /* 確認 */, 0, 0, 0, 1, &c.kakunin, nullptr, 1400);
    // Each pair has its own keys, base plus index: 700 and 800 for the two fields, 200 and 300 for
    // their pick buttons, 100 for the swap and 400 for the copy. replace_texts subtracts the base
    // to find the pair, so the ranges must not overlap.
    for (int k = 0; k < kPairs; ++k) {
        const int row = 2 + k;
        plugkit::add_control(row, 0, 1, plugkit::kCheckBox, 1, "", 0, 0, 0, 1, &c.change_sw[k], nullptr, 888);
        text_field(row, 2, 17, &c.string1[k], &c.editbox, 700 + k);
        plugkit::add_control(row, 18, 19, plugkit::kPushButton, 1, "\x81^" /* ／ */, 0, 0, 0, 0, nullptr, nullptr, 200 + k);
        plugkit::add_control(row, 20, 21, plugkit::kPushButton, 1, "<>", 0, 0, 0, 0, nullptr, nullptr, 100 + k);
        text_field(row, 22, 37, &c.string2[k], &c.editbox, 800 + k);
        plugkit::add_control(row, 38, 39, plugkit::kPushButton, 1, "\x81^" /* ／ */, 0, 0, 0, 0, nullptr, nullptr, 300 + k);
        plugkit::add_control(row, 40, 41, plugkit::kPushButton, 1, " =", 0, 0, 0, 0, nullptr, nullptr, 400 + k);
    }
    plugkit::add_control(12, 0, last, plugkit::kPushButton, 98, "([ESC]\x82\xDC\x82\xBD\x82\xCD[SHIFT])\x81{\xB8\xD8\xAF\xB8\x82\xC5\x92\x86\x92" "f" /* ([ESC]または[SHIFT])＋ｸﾘｯｸで中断 */, 0, 0, 0, 0,
                         nullptr, nullptr, 1500);
    // These two calls pass 0 for the redraw, as the panel is not shown yet; the key handlers pass
    // 1.
    plugkit::set_controls_enabled(c.kakunin != 0 ? 1 : 0, 1500, 0);
    grey_by_mode(c, 0);
}

// A string taken from a text of the drawing; false when the user gave up.
void take_from_drawing(char*& field)
{
    // Repeats until a text of kind 5 or 6 is hit; giving up leaves the field as it was.
    for (;;) {
        if (!ask_text_pick("\x8EQ\x8F\xC6\x95\xB6\x8E\x9A\x97\xF1" /* 参照文字列 */, 4, plugkit::kNoRubber)) return;
        Xval* x = plugkit::xv();
        x->snap_x = x->click_x;
        x->snap_y = x->click_y;
        // Cleared before the snap, so that an index left by an earlier action is not mistaken for
        // a hit.
        x->last_written = -1;
        plugkit::host<&Xproc::snap_pick_text>();
        const int t = x->last_written;
        if (t >= 0 && x->error_flag == 0 && (utilkit::kind_of(t) == 5 || utilkit::kind_of(t) == 6)) {
            assign(field, utilkit::text_of(t));
            return;
        }
        plugkit::warning_sound();
    }
}

// Every occurrence of `from` in the text replaced by `to`, the search
// going on behind each inserted string; hits fall on whole characters only.
bool replace_occurrences(std::string& b, const std::string& from, const std::string& to)
{
    // An empty search string holds nothing to look for and would give the loop below no end to
    // rely on.
    if (from.empty()) return false;
    bool changed = false;
    int s = 0;
    for (;;) {
        const int i = plugkit::host<&Xproc::host_find_substring>(s, b.c_str(), from.c_str());
        if (i < 0) break;
        b = b.substr(0, static_cast<size_t>(i)) + to + b.substr(static_cast<size_t>(i) + from.size());
        changed = true;
        // Going on behind the inserted text keeps the replacement from being searched itself. With
        // "a" to "aa", "aba" becomes "aabaa" and the loop ends; starting again at the hit would
        // never finish.
        s = i + static_cast<int>(to.size());
    }
    return changed;
}

// What change_one_text does after a change: try the next pair on this text, go to the next text,
// or end the walk through the selection.
enum class After { kNextPair, kNextText, kStopWalk };

// One change of a text shown and, with confirmation, asked for.
After apply_change(const ChangePairs& c, int t, const std::string& b, const std::string& old, bool& refused)
{
    // Checked before the drawing is touched, since the rewrite below replaces the text at once.
    if (!utilkit::fits_one_text(b.size())) {
        // A result too long for one text leaves the text as it was.
        if (!refused) plugkit::warning_sound();
        refused = true;
        return After::kNextText;
    }
    // Erases the text from the screen, changes it and draws it again. An empty string deletes the
    // text, so it is drawn only if index t still holds one.
    auto rewrite = [t](const std::string& s) {
        utilkit::show_text(t, false);
        plugkit::host<&Xproc::xtov_moji_change>(plugkit::drawing(), t, s.c_str(), 0);
        plugkit::modified() = 1;
        if (plugkit::drawing() != nullptr && plugkit::is_text(plugkit::drawing(), t)) {
            plugkit::last_primitive() = t;
            plugkit::draw_mode() = 0;
            plugkit::host<&Xproc::host_draw_current_primitive>();
        }
    };
    const bool still_there = !b.empty();
    // The change is made before the question, so the user judges the result in the drawing while
    // the prompt shows the old string.
    rewrite(b);
    // Without confirmation a deleted text ends its pairs here, as there is nothing left for them
    // to change.
    if (c.kakunin == 0) return still_there ? After::kNextPair : After::kNextText;
    if (still_there) rubber_line_from(text_position(t));
    const bool left = ask_text_pick(format_prompt("\x8Am\x94" "F(\x8B\x8C)%s" /* 確認(旧)%s */, old).c_str(), 7, still_there ? 6 : 0);
    // A refusal with the right button puts back `old`, the string from before the first pair.
    if (!left && still_there) rewrite(old);
    if (!left && !still_there) {
        // The emptied text was deleted: it comes back where it was.
        const int back = plugkit::host<&Xproc::host_copy_primitive>(plugkit::drawing(), plugkit::scratch_index(), t);
        if (back >= 0) utilkit::show_text(back, true);
    }
    // Looked at after the answer has been carried out, so stopping the walk does not undo the
    // change just accepted or refused.
    const bool esc = (plugkit::host<&Xproc::get_modifier_keys>() & kEscBit) != 0;
    if (plugkit::input_shift() != 0 || esc) return After::kStopWalk;
    return plugkit::is_text(plugkit::drawing(), t) ? After::kNextPair : After::kNextText;
}

// The changes of one text; false when the walk is to stop.
bool change_one_text(const ChangePairs& c, int t)
{
    const std::string old = utilkit::text_of(t);
    std::string b = old;
    bool changed = false, refused = false;
    // Made while the text is still whole, and just when confirmation is on, since a refusal is the
    // one case that needs it.
    if (c.kakunin != 0) utilkit::scratch_copy(t);
    // In partial mode the pairs build on each other through `b`: with "a" to "b" and then "b" to
    // "c", a text "a" ends as "c".
    for (int k = 0; k < kPairs; ++k) {
        if (c.change_sw[k] == 0) continue;
        const std::string s1 = text(c.string1[k]), s2 = text(c.string2[k]);
        bool apply = false;
        switch (c.change_mode) {
        case kPartial:
            apply = replace_occurrences(b, s1, s2);
            if (apply) changed = true;
            break;
        case kWholeMatch:
            // The first active pair that equals the whole text wins. `changed` stops a later pair
            // from matching the new string.
            if (!changed && b == s1) {
                b = s2;
                changed = true;
            }
            apply = changed;
            break;
        case kUnconditional:
            // The first active pair decides, and its first string is ignored. An empty second
            // string deletes the text.
            if (!changed) {
                b = s2;
                changed = true;
            }
            apply = true;
            break;
        case kAddAround:
            // Wraps the original string once: "(" and ")" turn "12" into "(12)". Later pairs do
            // not wrap it again.
            if (!changed) {
                b = s1 + old + s2;
                changed = true;
            }
            apply = true;
            break;
        default: break;
        }
        if (!apply || refused) continue;
        const After next = apply_change(c, t, b, old, refused);
        // A false result ends the walk over the whole selection, while true just ends the work on
        // this text.
        if (next == After::kStopWalk) return false;
        if (next == After::kNextText) return true;
    }
    return true;
}

// Handles selection after selection with the same pairs, until one is declined or contains no
// primitives.
void replace_in_texts(ChangePairs& c)
{
    for (;;) {
        if (!plugkit::select_run("\x92u\x8A\xB7\x95\xB6\x8E\x9A" /* 置換文字 */)) {
            if (plugkit::run_start() >= 0 && plugkit::type16(plugkit::run_start()) == -2) plugkit::join_run();
            return;
        }
        if (!utilkit::block_has_primitives()) {
            plugkit::join_run();
            return;
        }
        // A stop by the user ends just this walk. The run is still joined and the checkpoint set,
        // so the changes made so far form an undo step, and the next selection is asked for.
        utilkit::for_each_block_text([&](int t) { return change_one_text(c, t); });
        plugkit::join_run();
        plugkit::undo_checkpoint();
    }
}

}  // namespace

void replace_texts()
{
    if (plugkit::xv() == nullptr || plugkit::drawing() == nullptr) return;
    ChangePairs c;
    read_pairs(c);
    // A round either rebuilds the panel, or leaves it and goes on to the selections or the end.
    // The pairs live outside the loop, so they survive each rebuild.
    for (;;) {
        plugkit::undo_checkpoint();
        build_pairs_panel(c);
        plugkit::panel_show();
        plugkit::panel_refresh_all_rows();
        bool rebuild = false, leave = false;
        while (!rebuild && !leave) {
            // A false return covers both confirming and giving up; input_result tells them apart
            // after the panel is closed.
            if (!plugkit::panel_input("")) {
                leave = true;
                break;
            }
            const int key = plugkit::panel_key();
            // The text fields were given the editbox setting when they were built, so a change of
            // it rebuilds the panel.
            if (key == 1401) {
                rebuild = true;
            } else if (key >= 400 && key < 400 + kPairs) {
                const int k = key - 400;
                // Copies the first string into the second, a starting point for a replacement that
                // differs little. The refresh is needed because the control does not see a change
                // made from code.
                assign(c.string2[k], text(c.string1[k]));
                plugkit::host<&Xproc::panel_refresh_bound_controls>(static_cast<int*>(nullptr),
                                                                   static_cast<double*>(nullptr), &c.string2[k]);
            } else if (c.editbox == 1 && ((key >= 700 && key < 700 + kPairs) || (key >= 800 && key < 800 + kPairs))) {
                // A reference to the pointer, because the prompt returns the buffer to use from
                // now on; dropping it would leave the old one in the field.
                char*& field = key < 800 ? c.string1[key - 700] : c.string2[key - 800];
                field = plugkit::host<&Xproc::host_input_with_prompt>(field, "", 0);
                plugkit::host<&Xproc::panel_refresh_bound_controls>(static_cast<int*>(nullptr),
                                                                   static_cast<double*>(nullptr), &field);
            } else if (key == 1400) {
                plugkit::set_controls_enabled(c.kakunin != 0 ? 1 : 0, 1500, 1);
            } else if (key == 912) {
                grey_by_mode(c, 1);
            } else if (key >= 100 && key < 100 + kPairs) {
                const int k = key - 100;
                // Exchanges the two pointers and copies no text. Both controls are refreshed,
                // since each now shows the other string.
                std::swap(c.string1[k], c.string2[k]);
                plugkit::host<&Xproc::panel_refresh_bound_controls>(static_cast<int*>(nullptr),
                                                                   static_cast<double*>(nullptr), &c.string1[k]);
                plugkit::host<&Xproc::panel_refresh_bound_controls>(static_cast<int*>(nullptr),
                                                                   static_cast<double*>(nullptr), &c.string2[k]);
            } else if ((key >= 200 && key < 200 + kPairs) || (key >= 300 && key < 300 + kPairs)) {
                // The pick is made in the drawing, so the panel goes away first; the rebuild
                // brings it back with the string taken over.
                plugkit::panel_close();
                take_from_drawing(key < 300 ? c.string1[key - 200] : c.string2[key - 300]);
                rebuild = true;
            }
        }
        if (rebuild) {
            plugkit::panel_close();
            continue;
        }
        plugkit::panel_close();
        // A result of 1 starts the replacing, after which the panel returns with the same pairs.
        // Other results end the command.
        if (plugkit::input_result() != 1) break;
        replace_in_texts(c);
    }
    // Stored once, on leaving, and before free_pairs releases the strings that are written here.
    write_pairs(c);
    free_pairs(c);
}

}  // namespace textdraft
