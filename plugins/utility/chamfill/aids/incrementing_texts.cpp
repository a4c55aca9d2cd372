// INCRE: texts whose number or letter grows by a step, between an optional
// prefix and suffix, written as new texts one click at a time or rewriting
// picked texts; Ctrl with a click skips a value forward or back.
#include <cmath>
#include <string>

#include "plugins/common/host_steps.h"
#include "plugins/common/inputs.h"
#include "plugins/common/panel.h"
#include "plugins/common/prompts.h"
#include "plugins/common/settings.h"
#include "plugins/common/state_fields.h"
#include "plugins/utility/chamfill/aids/aids_commands.h"
#include "plugins/utility/chamfill/aids/increment_series.h"

namespace chamfill {

namespace {

// panel_key() reports these keys to incre_panel_stage, and incre_active_keys switches controls by
// them. kIncreSizeRowKey is shared by the height, the width and the print box, so one call
// switches all three.
constexpr int kIncreStartKey = 101;
constexpr int kIncreLetterKey = 102;
constexpr int kIncreCodeKey = 103;
constexpr int kIncreTypeKey = 104;
constexpr int kIncreSizeKey = 105;
constexpr int kIncreModeKey = 106;
constexpr int kIncreSizeRowKey = 107;
constexpr int kIncreTextField = 11;
constexpr int kIncreRows = 8;

// The panel's controls are bound to these fields by address, so the struct must stay in place
// while a panel is up. It owns the three strings and the text parameters from incre_load until
// incre_save releases them.
struct IncreSettings {
    int32_t kakikae_mode = 0;  // 0 new texts, 1 rewrite picked texts
    int32_t type = 0;          // 0 numbers, 1 letters
    double start_val = 0;
    double add = 1;
    char* start_char = nullptr;  // host strings
    char* left_char = nullptr;
    char* right_char = nullptr;
    int32_t left_sw = 0;
    int32_t right_sw = 0;
    // Not stored in the settings: it follows start_char, and incre_panel_stage carries a change of
    // either one over to the other.
    int32_t start_code = 'A';  // the step button's code of the first letter
    TextParamSet* text = nullptr;
};

// A std::string cannot be built from a null pointer, so null becomes an empty text.
std::string incre_text(const char* s) { return s != nullptr ? s : ""; }

// The returned string takes the place of `old`, so the caller must store it back into the same
// field.
char* incre_read_text(char* old, const char* key, const char* fallback)
{
    // Without the host's reading function the field still becomes a host string holding the
    // fallback, so it can be edited and freed like the others.
    if (!plugkit::served<&Xproc::host_ini_read_string_alloc>())
        return plugkit::host<&Xproc::host_string_assign>(old, fallback, static_cast<const char*>(nullptr), 0);
    return plugkit::table()->host_ini_read_string_alloc(old, key, nullptr, nullptr, fallback);
}

void incre_write_text(const char* key, const char* value)
{
    plugkit::host<&Xproc::host_ini_write_string>(key, value != nullptr ? value : "", static_cast<const char*>(nullptr),
                                                 static_cast<const char*>(nullptr));
}

// Anything but a stored 1 counts as 0, so a 2 or a -1 in the settings selects the first option or
// an unticked box.
int32_t incre_choice(const char* key, int32_t fallback)
{
    return plugkit::truncated(plugkit::read_number(key, fallback)) == 1 ? 1 : 0;
}

// An infinite or NaN setting is replaced here, because it would otherwise carry on through every
// later sum of the series.
double incre_real(const char* key, double fallback)
{
    const double v = plugkit::read_number(key, fallback);
    return std::isfinite(v) ? v : fallback;
}

// Going through unsigned char keeps bytes from 0x80 up positive: the half-width katakana 0xB1
// gives 177, not -79. Null and empty both give 0, which increment_letter takes as a blank.
int incre_first_code(const char* s) { return s != nullptr ? static_cast<unsigned char>(s[0]) : 0; }

void incre_load(IncreSettings& s)
{
    s.kakikae_mode = incre_choice("m_kakikae_mode", 0);
    s.type = incre_choice("m_type", 0);
    s.start_val = incre_real("m_start_val", 0);
    s.add = incre_real("m_add", 1);
    s.start_char = incre_read_text(s.start_char, "m_start_char", "A");
    s.left_char = incre_read_text(s.left_char, "m_left_char", "");
    s.right_char = incre_read_text(s.right_char, "m_right_char", "");
    s.left_sw = incre_choice("m_left_sw", 0);
    s.right_sw = incre_choice("m_right_sw", 0);
    s.start_code = incre_first_code(s.start_char);
    // The set may come back null. The panel then leaves out the size controls and incre_one writes
    // no new texts, so each use of it tests for null.
    s.text = plugkit::host<&Xproc::textparam_new>(static_cast<TextParamSet*>(nullptr));
    if (s.text != nullptr)
        plugkit::host<&Xproc::textparam_keyword_op>("GETINI", s.text, static_cast<const char*>(nullptr),
                                                    static_cast<const char*>(nullptr));
}

// Ends the life of the settings: everything is written first and then released, and the pointers
// are left null. The struct is not to be used for another panel afterwards without a new
// incre_load.
void incre_save(IncreSettings& s)
{
    plugkit::write_number("m_kakikae_mode", s.kakikae_mode);
    plugkit::write_number("m_type", s.type);
    plugkit::write_number("m_start_val", s.start_val);
    plugkit::write_number("m_add", s.add);
    incre_write_text("m_start_char", s.start_char);
    incre_write_text("m_left_char", s.left_char);
    incre_write_text("m_right_char", s.right_char);
    plugkit::write_number("m_left_sw", s.left_sw);
    plugkit::write_number("m_right_sw", s.right_sw);
    for (char** t : {&s.start_char, &s.left_char, &s.right_char}) {
        plugkit::host<&Xproc::host_string_free>(static_cast<void*>(*t));
        *t = nullptr;
    }
    // SETINI works on the set, so it has to come before the set is freed.
    if (s.text != nullptr) {
        plugkit::host<&Xproc::textparam_keyword_op>("SETINI", s.text, static_cast<const char*>(nullptr),
                                                    static_cast<const char*>(nullptr));
        plugkit::host<&Xproc::textparam_free>(s.text);
        s.text = nullptr;
    }
}

// The control gets the address of the pointer, so after an input the string is read again through
// the settings field and not through a kept copy.
void incre_text_field(int row, int first, int last, char** value, int key)
{
    plugkit::host<&Xproc::panel_add_control>(row, first, last, kIncreTextField, 1, "", 0.0, 0.0, 0.0, 0.0,
                                             static_cast<int*>(nullptr), static_cast<int*>(nullptr),
                                             static_cast<double*>(nullptr), static_cast<double*>(nullptr), value, key,
                                             -1.0, -1.0, -1.0, -1.0);
}

// Numbers use the start value, letters the letter field and its stepper. The size controls work
// only for new texts, since a rewrite hands the host a string and no size. `redraw` is 0 while the
// panel is being built and 2 once it is showing.
void incre_active_keys(const IncreSettings& s, int redraw)
{
    plugkit::set_controls_enabled(s.type == 0 ? 1 : 0, kIncreStartKey, redraw);
    plugkit::set_controls_enabled(s.type == 1 ? 1 : 0, kIncreLetterKey, redraw);
    plugkit::set_controls_enabled(s.type == 1 ? 1 : 0, kIncreCodeKey, redraw);
    plugkit::set_controls_enabled(s.kakikae_mode == 0 ? 1 : 0, kIncreSizeKey, redraw);
    plugkit::set_controls_enabled(s.kakikae_mode == 0 ? 1 : 0, kIncreSizeRowKey, redraw);
}

// Binds the controls straight to the settings, so nothing has to be copied back when the panel
// closes. It is built afresh after the size panel and after each series, and so starts from the
// current values.
void incre_build_panel(IncreSettings& s, int x, int y)
{
    plugkit::host<&Xproc::panel_begin>(kIncreRows, plugkit::kPanelColumns, x, y);
    const int last = plugkit::kPanelColumns - 1;
    plugkit::add_control(0, 0, last, plugkit::kPushButton, -1,
                         "\x91\x9D\x89\xC1\x95\xB6\x8E\x9A\x8F\x91\x82\xAB\x8A\xB7\x82\xA6\x8F\x91\x82\xAB\x8D\x9E\x82\xDD" /* 増加文字書き換え書き込み */,
                         0, 0, 0, 0, nullptr, nullptr, 0);
    plugkit::add_options(1, 0, 11, &s.type, 0, kIncreTypeKey, {"\x90\x94\x92l" /* 数値 */, "A-Z"});
    plugkit::add_options(1, 14, 21, &s.kakikae_mode, 0, kIncreModeKey,
                         {"\x8F\x91\x8D\x9E" /* 書込 */, "\x8F\x91\x8A\xB7" /* 書換 */});
    plugkit::add_real_row(2, "\x8AJ\x8En" /* 開始 */, 1, nullptr, 0, 0, &s.start_val, nullptr, -2147483647.0,
                          2147483647.0, 10, 0, plugkit::kPlainNumber, 0, 15, kIncreStartKey, true);
    // The stepper starts at 33, so a blank as first letter comes from the letter field instead.
    // Its range also holds codes that are no single-byte character, such as 0x82; increment_letter
    // refuses those when the series starts.
    plugkit::add_control(2, 6, 7, plugkit::kStepper, 1, nullptr, 1, 0, 33, 255, &s.start_code, nullptr,
                         kIncreCodeKey);
    incre_text_field(2, 8, 11, &s.start_char, kIncreLetterKey);
    plugkit::add_real_row(3, "\x91\x9D\x95\xAA" /* 増分 */, 1, nullptr, 0, 0, &s.add, nullptr, -plugkit::kLargest,
                          plugkit::kLargest, 10, 1, plugkit::kPlainNumber, 0, 15, 0, false);
    plugkit::add_control(4, 0, 1, plugkit::kCheckBox, 1, "", 0, 0, 0, 1, &s.left_sw, nullptr, 0);
    incre_text_field(4, 2, 15, &s.left_char, 0);
    plugkit::add_control(5, 0, 1, plugkit::kCheckBox, 1, "", 0, 0, 0, 1, &s.right_sw, nullptr, 0);
    incre_text_field(5, 2, 15, &s.right_char, 0);
    plugkit::add_control(6, 0, 3, plugkit::kPushButton, 1, "\x95\xB6\x8E\x9A" /* 文字 */, 0, 0, 0, 0, nullptr,
                         nullptr, kIncreSizeKey);
    if (s.text != nullptr) {
        plugkit::add_real_row(6, "\x8D\x82" /* 高 */, 1, nullptr, 0, 0, &s.text->hreal, &s.text->wreal, 0,
                              plugkit::kLargest, 10, 0, plugkit::kLength, 4, 11, kIncreSizeRowKey, true);
        plugkit::add_real_row(6, "\x95\x9D" /* 幅 */, 1, nullptr, 0, 0, &s.text->wreal, &s.text->hreal, 0,
                              plugkit::kLargest, 10, 0, plugkit::kLength, 12, 19, kIncreSizeRowKey, true);
        plugkit::add_control(6, 20, 21, plugkit::kCheckBox, 1, "\x8D\xFC" /* 刷 */, 0, 0, 0, 1,
                             &s.text->print_size_sw, nullptr, kIncreSizeRowKey);
    }
    plugkit::add_control(7, 0, last, plugkit::kPushButton, -1,
                         "CTRL+Click \x82\xC5\x91\x9D\x8C\xB8\x82\xB5\x82\xDC\x82\xB7\x81\x42" /* CTRL+Click で増減します。 */, 0,
                         0, 0, 0, nullptr, nullptr, 0);
    incre_active_keys(s, 0);
    plugkit::panel_show();
}

// The panel until an input outside it; false when the command ends.
bool incre_panel_stage(IncreSettings& s)
{
    // Taken once, before the loop, so the panel comes back at the same place after the size panel
    // even though the cursor has moved.
    const plugkit::Point at = plugkit::cursor_point();
    const int x = plugkit::truncated(at.x), y = plugkit::truncated(at.y);
    for (;;) {
        // One checkpoint for each showing of the panel, so the texts of one series lie between two
        // of them.
        plugkit::undo_checkpoint();
        incre_build_panel(s, x, y);
        bool size_panel = false;
        for (;;) {
            plugkit::host<&Xproc::prompt_wait_confirm>(static_cast<const char*>(nullptr));
            // Any result but 1 means that the input was not for the panel; what it was is judged
            // from input_result() below.
            if (plugkit::host<&Xproc::panel_poll>() != 1) break;
            switch (plugkit::panel_key()) {
            // Typing a letter moves the stepper's value along, so its next step starts from the
            // typed letter.
            case kIncreLetterKey: s.start_code = incre_first_code(s.start_char); break;
            case kIncreCodeKey: {
                // The stepper changed only the code, so the string is made anew from that one
                // character and the bound field is refreshed to show it. Code 66 gives "B", and a
                // longer text in the field is replaced.
                const char one[2] = {static_cast<char>(s.start_code), '\0'};
                s.start_char = plugkit::host<&Xproc::host_string_assign>(s.start_char, one,
                                                                          static_cast<const char*>(nullptr), 0);
                plugkit::host<&Xproc::panel_refresh_bound_controls>(static_cast<int*>(nullptr),
                                                                     static_cast<double*>(nullptr), &s.start_char);
                break;
            }
            case kIncreTypeKey:
            case kIncreModeKey: incre_active_keys(s, 2); break;
            default: break;
            }
            // Tested after the switch because a break inside it would leave only the switch and
            // not the waiting loop.
            if (plugkit::panel_key() == kIncreSizeKey && s.kakikae_mode == 0) {
                size_panel = true;
                break;
            }
        }
        plugkit::panel_close();
        // A left click outside the panel starts the series and anything else ends the command.
        // That click writes no text itself, as incre_one waits for its own.
        if (!size_panel) return plugkit::input_result() == 1;
        // Runs only after the main panel is closed. The outer loop then builds that panel again,
        // which shows the sizes as the size panel left them.
        if (s.text != nullptr) {
            Xval* xv = plugkit::xv();
            plugkit::host<&Xproc::textparam_run_panel>(s.text, 2, static_cast<int>(xv->panel_rect[0]),
                                                       static_cast<int>(xv->panel_rect[1]));
        }
    }
}

// Where the series stands between two calls of incre_one. Of number and letter only the one chosen
// by the type moves.
struct IncreSeries {
    double number = 0;
    int letter = 0;
    // The direction of the next step. It is 0 for the first value, so the start value itself is
    // written; incre_one then sets 1, or -1 after a skip back.
    int sign = 0;
};

// The next value's text; false (nothing to write) when a letter step
// leaves the single-byte characters.
bool incre_next(const IncreSettings& s, IncreSeries& r, std::string& value)
{
    if (s.type == 0) {
        r.number += r.sign * s.add;
        char* n = plugkit::host<&Xproc::host_format_number>(r.number, 1);
        value = incre_text(n);
        // The formatted number is a host string of its own; it is copied into `value` before it is
        // freed.
        plugkit::host<&Xproc::host_string_free>(static_cast<void*>(n));
        return true;
    }
    // A letter cannot move by a fraction, so the step is rounded. The first call steps by 0 but
    // still checks the first letter. A refused step leaves the letter where it was: with step 1
    // the series stays at '~', and a skip back from there gives '}'.
    const int step = plugkit::host<&Xproc::host_round_to_int>(r.sign * s.add);
    if (!increment_letter(r.letter, step)) return false;
    value = std::string(1, static_cast<char>(r.letter));
    return true;
}

// The nearest text of an unlocked layer at the click; -1 for none.
int incre_pick_text()
{
    // None of the pick's arguments carries the click, so it is set as the snapped point first, and
    // pick_filter is cleared of what an earlier pick may have left.
    Xval* x = plugkit::xv();
    plugkit::set_snapped_point(plugkit::input_point());
    x->pick_filter = 0;
    return plugkit::host<&Xproc::pick_primitive_filtered>(0, 0, 1, 1, 0, 0, 1);
}

// One text written or rewritten at the user's click; false for the right
// button (back to the panel).
bool incre_one(const IncreSettings& s, IncreSeries& r)
{
    std::string value;
    // The series moves once per call, before the loop, so a click that misses a text tries again
    // with the same value.
    const bool writable = incre_next(s, r, value);
    // A refused letter leaves `value` empty, and the prompt then shows just the prefix and suffix
    // that are switched on.
    const std::string text = (s.left_sw == 1 ? incre_text(s.left_char) : "") + value +
                             (s.right_sw == 1 ? incre_text(s.right_char) : "");
    plugkit::set_prompt(text.c_str());
    // Set only after incre_next has used the old direction. A skip back below overrides it for the
    // next call.
    r.sign = 1;
    ZumenRecord* z = plugkit::drawing();
    const TextParamSet* t = s.text;
    for (;;) {
        if (s.kakikae_mode == 1) {
            plugkit::input_kind() = 4;
            plugkit::cursor_pen() = 1;
            plugkit::rubber_mode() = plugkit::kNoRubber;
            plugkit::input_result() = 0;
            plugkit::host<&Xproc::host_pick_primitive>();
        } else {
            // The preview is a real text placed at the origin in the scratch area past an end
            // marker, which the host drags with the cursor. With a refused letter or no text
            // parameters the dragged block stays empty.
            plugkit::put_end_marker(plugkit::scratch_index());
            if (writable && t != nullptr)
                plugkit::host<&Xproc::host_add_text>(z, static_cast<HostDC>(nullptr), -plugkit::scratch_index(),
                                                     text.c_str(), -1, 0.0, 0.0, double(t->wzumen), double(t->hzumen),
                                                     double(t->dzumen), t->azumen, t->szumen, t->ozumen,
                                                     z->active_layer, z->active_group, z->active_color,
                                                     z->active_style);
            plugkit::drag_first_primitive() = plugkit::scratch_index();
            plugkit::input_kind() = 1;
            plugkit::cursor_pen() = 1;
            plugkit::rubber_mode() = plugkit::kRubberDragBlock;
            plugkit::input_result() = 0;
            plugkit::host<&Xproc::host_get_point>();
            // The marker is set again to drop the preview, so that it does not remain behind the
            // list once the click is taken.
            plugkit::put_end_marker(plugkit::scratch_index());
        }
        const int button = plugkit::input_result();

        // Tested before the plain buttons, since a right click with Ctrl would otherwise end the
        // series.
        if (plugkit::input_ctrl() == 1 && (button == 1 || button == 2)) {
            // A skip: the series moves on (left) or back (right), nothing
            // is written.
            r.sign = button == 1 ? 1 : -1;
            return true;
        }
        if (button != 1) return false;
        // The letter has not moved, so the next call tries the same step again and each further
        // plain click warns, until a skip back or the right button.
        if (!writable) {
            plugkit::warning_sound();
            return true;
        }
        if (s.kakikae_mode == 1) {
            const int found = incre_pick_text();
            if (found < 0) {
                plugkit::warning_sound();
                continue;
            }
            // Drawn once while the old string is still in place and once more after the change,
            // with a different draw mode each time.
            plugkit::last_primitive() = found;
            plugkit::draw_mode() = 2;
            plugkit::host<&Xproc::host_draw_current_primitive>();
            const int at = plugkit::host<&Xproc::xtov_moji_change>(z, found, text.c_str(), 0);
            // The changed text may be found at another index, which is then the one to draw. A
            // negative result falls back to the picked text, so it is still drawn again.
            plugkit::last_primitive() = at >= 0 ? at : found;
            plugkit::draw_mode() = 0;
            plugkit::host<&Xproc::host_draw_current_primitive>();
        } else if (t != nullptr) {
            const plugkit::Point p = plugkit::input_point();
            // Into the first free slot of the list (index 0), then drawn.
            const int at = plugkit::host<&Xproc::host_add_text>(
                z, static_cast<HostDC>(nullptr), 0, text.c_str(), -1, p.x, p.y, double(t->wzumen), double(t->hzumen),
                double(t->dzumen), t->azumen, t->szumen, t->ozumen, z->active_layer, z->active_group,
                z->active_color, z->active_style);
            // A negative index means that no text was added, so there is nothing to draw.
            if (at >= 0) {
                plugkit::last_primitive() = at;
                plugkit::draw_mode() = 3;
                plugkit::host<&Xproc::host_draw_current_primitive>();
            }
        }
        // Skips, refused letters and the right button return earlier and so do not mark the
        // drawing as modified.
        plugkit::modified() = 1;
        return true;
    }
}

}  // namespace

void incrementing_texts()
{
    // Returns before any setting is loaded, so there is nothing to save or release on this path.
    if (plugkit::xv() == nullptr || plugkit::drawing() == nullptr) return;
    IncreSettings s;
    incre_load(s);
    while (incre_panel_stage(s)) {
        // Run after every panel, which may have changed hreal and wreal, and before incre_one
        // reads wzumen and hzumen from the same set.
        if (s.text != nullptr)
            plugkit::host<&Xproc::textparam_keyword_op>("MakeTov", s.text, static_cast<const char*>(nullptr),
                                                        static_cast<const char*>(nullptr));
        // A new series for each panel: with start 5 and step 1, two texts, the right button and
        // one more text give 5, 6 and 5. Only the first byte of the start text counts for letters.
        IncreSeries r;
        r.number = s.start_val;
        r.letter = incre_first_code(s.start_char);
        while (incre_one(s, r)) {
        }
    }
    // The only way out once the settings are loaded. They are saved even when the first panel is
    // ended without a text.
    incre_save(s);
}

}  // namespace chamfill
