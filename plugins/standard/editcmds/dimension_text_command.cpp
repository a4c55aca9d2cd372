/*
 * Links texts to lines, and updates, reformats or removes such links, in rounds of one panel
 * followed by one operation. The command loads a parameter set and the last mode from the
 * settings, and the panel's controls write straight into them. The chosen operation then repeats
 * its picks or selections until the user gives up, and the panel returns. Quitting the panel saves
 * the settings and frees the set. The steps share the host's input_result, error_flag and
 * last_primitive, so the first two are cleared before a call whose outcome they report.
 */
#include "plugins/standard/editcmds/dimension_text_command.h"

#include <cstdint>

#include "plugins/standard/common/host_steps.h"
#include "plugins/standard/common/inputs.h"
#include "plugins/standard/common/panel.h"
#include "plugins/standard/common/prompts.h"
#include "plugins/standard/common/settings.h"
#include "plugins/standard/common/state_fields.h"

namespace editcmds {

namespace {

using stdcmd::host;

// Names the section from which the parameter set is loaded and to which it is saved.
const char kSection[] = "C251";
const char kConfirm[] = "\x8Am\x94" "F";  // 確認
const char kPrompt[] =
    "\x90\xA1\x96@\x90\xFC\x98" "A\x93\xAE\x95\xB6\x8E\x9A\x82\xCC\x8D\xEC\x90\xAC\x82\xC6\x8DX\x90V";  // 寸法線連動文字の作成と更新
const char kRemovePrompt[] = "\x90\xA1\x96@\x89\xF0\x8F\x9C";  // 寸法解除
const char kUpdatePrompt[] = "\x90\xA1\x96@\x8DX\x90V";        // 寸法更新
const char kFormatPrompt[] = "\x90\xA1\x96@\x95\xB6\x8E\x9A\x8C`\x8E\xAE\x95\xCF\x8DX";  // 寸法文字形式変更
const char kCompoundLine[] =
    "\x95\xA1\x8D\x87\x83\x8A\x83\x93\x83N\x82\xB7\x82\xE9\x90\xFC\x81i\x82\xB1\x82\xCC\x90\xFC\x82\xC9\x82\xB7\x82"
    "\xC5\x82\xC9\x83\x8A\x83\x93\x83N\x82\xB3\x82\xEA\x82\xBD\x95\xB6\x8E\x9A\x82\xC6\x82\xCC\x83\x8A\x83\x93\x83N"
    "\x82\xF0\x8E" "c\x82\xB5\x82\xDC\x82\xB7\x81j";  // 複合リンクする線（この線にすでにリンクされた文字とのリンクを残します）
const char kSimpleLine[] =
    "\x92P\x8F\x83\x83\x8A\x83\x93\x83N\x82\xB7\x82\xE9\x90\xFC\x81i\x82\xB1\x82\xCC\x90\xFC\x82\xC9\x83\x8A\x83\x93"
    "\x83N\x82\xB3\x82\xEA\x82\xC4\x82\xA2\x82\xE9\x95\xB6\x8E\x9A\x82\xC6\x82\xCC\x83\x8A\x83\x93\x83N\x82\xF0\x91S"
    "\x82\xC4\x89\xF0\x8F\xC1\x82\xB5\x82\xDC\x82\xB7\x81j";  // 単純リンクする線（この線にリンクされている文字とのリンクを全て解消します）
const char kLinkText[] = "\x83\x8A\x83\x93\x83N\x82\xB7\x82\xE9\x95\xB6\x8E\x9A";  // リンクする文字

// The push buttons carry these numbers as their last argument, and run_panel compares them with
// panel_key to learn which one was pressed.
constexpr int kFromDrawingKey = 251;
constexpr int kTextSizeKey = 255;

// The numbers are stored in the settings as c251_mode, so renumbering would change what a saved
// mode means. kRemove and kUpdate are also passed to the host as they are. The panel lists the
// modes in a different order.
enum Mode : int {
    kRemove = 0,
    kUpdate = 1,
    kCompound = 2,
    kFormat = 3,
    kCreate = 4,
    kSimple = 5,
};

// The panel's controls hold pointers into this object and into the set, so both must stay in place
// while the panel is open.
struct Run {
    TextParamSet* set = nullptr;
    int32_t mode = 0;
    int32_t confirm = 0;
};

void build_panel(Run& r)
{
    host<&Xproc::panel_begin>(13, 22, -1, -1);
    host<&Xproc::panel_clear_controls>();
    host<&Xproc::panel_add_selection_modes>(0);
    // Falls back to 22 columns when the panel reports none. With 22, row 4 has the radio button in
    // columns 0 to 11 and the push button in 12 to 21, so they do not overlap.
    const int d = stdcmd::panel_columns() > 0 ? stdcmd::panel_columns() : 22;
    TextParamSet* s = r.set;
    using stdcmd::add_control;
    using stdcmd::kCheckBox;
    using stdcmd::kPushButton;
    using stdcmd::kRadioButton;
    add_control(1, d - 4, d - 1, kCheckBox, 1, kConfirm, 0, 0, 0, 1, &r.confirm, nullptr, 0);
    // The radio buttons of rows 2 to 7 share r.mode; each one brings its own Mode value.
    add_control(2, 0, d - 5, kRadioButton, 1, "\x83\x8A\x83\x93\x83N\x82\xF0\x89\xF0\x8F\x9C\x82\xB7\x82\xE9", kRemove, 0,
                0, 0, &r.mode, nullptr, 0);  // リンクを解除する
    add_control(3, 0, d - 5, kRadioButton, 1, "\x83\x8A\x83\x93\x83N\x82\xF0\x8DX\x90V\x82\xB7\x82\xE9", kUpdate, 0, 0,
                0, &r.mode, nullptr, 0);  // リンクを更新する
    add_control(4, 0, d - 11, kRadioButton, 1, "\x83\x8A\x83\x93\x83N\x95\xB6\x8E\x9A\x8D\xEC\x90\xAC", kCreate, 0, 0,
                0, &r.mode, nullptr, 0);  // リンク文字作成
    add_control(4, d - 10, d - 1, kPushButton, 1, "\x95\xB6\x8E\x9A\x83T\x83" "C\x83Y", -1, 0, 0, 0, nullptr, nullptr,
                kTextSizeKey);  // 文字サイズ
    add_control(5, 0, d - 1, kRadioButton, 1,
                "\x92P\x8F\x83\x83\x8A\x83\x93\x83N\x82\xF0\x92\xA3\x82\xE9(\x83\xBF)", kSimple, 0, 0, 0, &r.mode,
                nullptr, 0);  // 単純リンクを張る(α)
    add_control(6, 0, d - 1, kRadioButton, 1, "\x95\xA1\x8D\x87\x83\x8A\x83\x93\x83N\x82\xF0\x92\xA3\x82\xE9", kCompound,
                0, 0, 0, &r.mode, nullptr, 0);  // 複合リンクを張る
    add_control(7, 0, d - 1, kRadioButton, 1,
                "\x95\x5C\x8E\xA6\x8C`\x8E\xAE\x82\xF0\x95\xCF\x8DX\x82\xB7\x82\xE9", kFormat, 0, 0, 0, &r.mode,
                nullptr, 0);  // 表示形式を変更する
    add_control(8, 0, d - 1, kPushButton, 1, "\x95\x5C\x8E\xA6\x8C`\x8E\xAE", -1, 0, 0, 0, nullptr, nullptr, 0);  // 表示形式
    // One row edits two fields: marume as the 0 or 1 choice and keta as the number, from -100 to
    // 100.
    stdcmd::add_int_row(9, "\x8F\xAC\x90\x94\x88\xC8\x89\xBA", 1, &s->marume, 0, 1, &s->keta, nullptr, -100, 100, 0, 0,
                        stdcmd::kPlainNumber, 2, d - 3, 0);  // 小数以下
    add_control(10, 2, d - 3, kCheckBox, 1, "\x83J\x83\x93\x83}\x82\xF0\x95t\x82\xAF\x82\xE9", 0, 0, 0, 1, &s->kanma,
                nullptr, 0);  // カンマを付ける
    add_control(11, 2, d - 3, kCheckBox, 1, "\x95s\x97v\x82\xC8\x82O\x82\xF0\x82\xC6\x82\xE9", 0, 0, 0, 1, &s->toru,
                nullptr, 0);  // 不要な０をとる
    add_control(12, 2, d - 3, kPushButton, 1,
                "\x95\x5C\x8E\xA6\x8C`\x8E\xAE\x82\xF0\x90}\x96\xCA\x82\xA9\x82\xE7\x8EQ\x8F\xC6", -1, 0, 0, 0, nullptr,
                nullptr, kFromDrawingKey);  // 表示形式を図面から参照
    stdcmd::panel_show();
}

// Operate runs the chosen mode, Again builds the panel anew, and Quit saves the settings and ends
// the command.
enum class PanelEnd { Operate, Again, Quit };

PanelEnd run_panel(Run& r)
{
    for (;;) {
        if (stdcmd::panel_input(kPrompt)) {
            const int key = stdcmd::panel_key();
            if (key == kFromDrawingKey) {
                host<&Xproc::textparam_keyword_op>("FromDraw", r.set, "2", nullptr);
                // The set was changed behind the panel's back, so the rows are redrawn to show the
                // new values.
                stdcmd::panel_refresh_all_rows();
            } else if (key == kTextSizeKey) {
                Xval* x = stdcmd::xv();
                // The position is read while the panel is still open, so that the text size panel
                // can take its place.
                const int px = x->panel_rect[0], py = x->panel_rect[1];
                stdcmd::panel_close();
                host<&Xproc::textparam_run_panel>(r.set, 2, px, py);
                // The panel is already closed here, so the caller has to build it again; the
                // values entered so far remain in r.
                return PanelEnd::Again;
            }
            continue;
        }
        stdcmd::panel_close();
        // Any result other than 1 counts as leaving the command.
        return stdcmd::input_result() == 1 ? PanelEnd::Operate : PanelEnd::Quit;
    }
}

int type_word(int i) { return stdcmd::type16(i); }

// The kind is in bits 8 to 15 of the type word: a word of 0x0503 gives 5. The code below expects 2
// for a line and 5 for a text.
int dimension_text_command_kind_of(int i)
{
    ZumenRecord* z = stdcmd::drawing();
    return (z->slot_array[0][i] >> 8) & 0xFF;
}

// The link code is the upper half of the word, and 0 means no link. The unsigned cast comes before
// the shift so that a code with its top bit set stays positive: 0x80010201 gives 32769.
unsigned link_of(int i) { return static_cast<uint32_t>(stdcmd::drawing()->slot_array[2][i]) >> 16; }

// The user's selection as a block joined to the list; false when the user
// gave up (input other than a completed selection).
bool select_block(const char* prompt, int& first, int& last)
{
    Xval* x = stdcmd::xv();
    stdcmd::copy_whole_characters(x->command_title, sizeof x->command_title, prompt);
    stdcmd::input_result() = 0;
    host<&Xproc::select_by_mode>();
    if (stdcmd::input_result() != 1) return false;
    // The two indexes are the borders of the block, and callers work on the entries strictly
    // between them.
    first = x->block_first;
    last = x->block_last;
    // The test of first comes before type_word, which uses it as an index.
    if (first >= 0 && type_word(first) == -2) stdcmd::drawing()->slot_array[0][first] = 0;
    return true;
}

void remove_or_update(Run& r)
{
    for (;;) {
        int first = -1, last = -1;
        if (!select_block(r.mode == kRemove ? kRemovePrompt : kUpdatePrompt, first, last)) return;
        // Fewer than two apart means an empty block: borders 10 and 11 enclose nothing, while 10
        // and 12 enclose entry 11.
        if (last - first < 2) {
            stdcmd::notice_sound();
            continue;
        }
        // The mode is 0 or 1 here, since the command sends no other mode to this function; the
        // host takes it as the choice between removing and updating.
        host<&Xproc::dim_update_linked_texts>(nullptr, first + 1, last - 1, r.mode, r.confirm);
    }
}

void change_format(Run& r)
{
    TextParamSet* s = r.set;
    for (;;) {
        int first = -1, last = -1;
        if (!select_block(kFormatPrompt, first, last)) return;
        if (last - first < 2) {
            stdcmd::notice_sound();
            continue;
        }
        ZumenRecord* z = stdcmd::drawing();
        // Packs the format into 16 bits: keta in the upper byte, then toru, kanma and marume in
        // bits 2, 1 and 0. With keta 2 and the three flags set the result is 0x0207. The mask
        // keeps a negative keta inside its byte: -1 becomes 0xFF.
        const uint32_t format = (static_cast<uint32_t>(s->keta) & 0xFFu) << 8 | (s->toru & 1u) << 2 |
                                (s->kanma & 1u) << 1 | (s->marume & 1u);
        for (int i = first + 1; i <= last - 1; ++i) {
            // Passes over entries with a type word of 0 or less, those that are not texts and
            // texts without a link.
            if (type_word(i) <= 0 || dimension_text_command_kind_of(i) != 5 || link_of(i) == 0) continue;
            // The format is in the entry after the text's own, in the upper half of the word; the
            // lower half is kept.
            int32_t& word = z->slot_array[6][i + 1];
            word = static_cast<int32_t>((static_cast<uint32_t>(word) & 0xFFFFu) | format << 16);
            // The range is this one text, and the 1 has the value of kUpdate, so the text is
            // brought up to date with its new format.
            host<&Xproc::dim_update_linked_texts>(nullptr, i, i, 1, r.confirm);
        }
    }
}

// Shows the line and the text in the highlight colour and waits; false for
// the right button.
bool confirm_pair(int line, int text)
{
    auto draw_both = [&] {
        stdcmd::draw_mode() = 0;
        for (int i : {line, text}) {
            stdcmd::last_primitive() = i;
            host<&Xproc::host_draw_current_primitive>();
        }
    };
    stdcmd::host_value() = 7;
    host<&Xproc::apply_display_colour>();
    draw_both();
    stdcmd::set_prompt(kConfirm);
    stdcmd::input_result() = 0;
    host<&Xproc::prompt_wait_current>();
    // Only a result of 2 refuses. The answer is stored first, and the pair is then drawn in the
    // normal colour whichever it was.
    const bool yes = stdcmd::input_result() != 2;
    stdcmd::host_value() = 255;
    host<&Xproc::apply_display_colour>();
    draw_both();
    return yes;
}

// Asks for a line, then for a text to link to it, and starts over with the next line. A wrong text
// repeats the text prompt with the same line, while giving up at either prompt returns to the
// panel.
void link_to_line(Run& r)
{
    TextParamSet* s = r.set;
    for (;;) {
        if (!stdcmd::ask_pick(r.mode == kCompound ? kCompoundLine : kSimpleLine)) return;
        host<&Xproc::click_to_world>();
        stdcmd::set_snapped_point(stdcmd::input_point());
        stdcmd::error_flag() = 0;
        host<&Xproc::snap_pick_line>();
        const int line = stdcmd::last_primitive();
        // The flag, the index and the kind are all checked, because the index alone does not prove
        // that a line was hit.
        if (stdcmd::error_flag() == 1 || line < 0 || dimension_text_command_kind_of(line) != 2) {
            stdcmd::notice_sound();
            continue;
        }
        ZumenRecord* z = stdcmd::drawing();
        // The click is moved onto the line itself, so that the rubber band to the text starts
        // exactly there.
        stdcmd::set_work_line({double(z->slot_array[3][line]), double(z->slot_array[4][line])},
                              {double(z->slot_array[5][line]), double(z->slot_array[6][line])});
        host<&Xproc::project_point_on_rubber_line>();
        stdcmd::set_rubber_point(0, {stdcmd::xv()->snap_x, stdcmd::xv()->snap_y});
        for (;;) {
            stdcmd::set_prompt(kLinkText);
            stdcmd::input_kind() = 4;
            stdcmd::cursor_pen() = 1;
            stdcmd::rubber_mode() = stdcmd::kRubberFromPoint0;
            stdcmd::rubber_style() = 1;
            stdcmd::input_result() = 0;
            host<&Xproc::host_pick_primitive>();
            if (stdcmd::input_result() != 1) return;
            host<&Xproc::click_to_world>();
            stdcmd::set_snapped_point(stdcmd::input_point());
            stdcmd::error_flag() = 0;
            host<&Xproc::snap_pick_text>();
            const int text = stdcmd::last_primitive();
            if (stdcmd::error_flag() == 1 || text < 0 || dimension_text_command_kind_of(text) != 5) {
                stdcmd::notice_sound();
                continue;
            }
            // A refusal keeps the line and asks for another text.
            if (r.confirm == 1 && !confirm_pair(line, text)) continue;
            int code = static_cast<int>(link_of(line));
            // A compound link passes the line's existing code on, so the new text joins the texts
            // already linked; -1 stands for a line that has no code yet.
            if (code == 0) code = -1;
            if (r.mode == kSimple) {
                // The old links go before the new one is made, and the code read above no longer
                // applies, hence -1.
                host<&Xproc::link_remove>(nullptr, line);
                code = -1;
            }
            host<&Xproc::dim_link_text>(nullptr, 1, line, text, s->marume, s->keta, s->kanma, 0, s->toru, code, 0);
            break;
        }
    }
}

}  // namespace

void dimension_text_command()
{
    Run r;
    r.set = host<&Xproc::textparam_new>(nullptr);
    if (r.set == nullptr) return;
    host<&Xproc::textparam_keyword_op>("GetINI", r.set, nullptr, kSection);
    // Settings are read as doubles and cut to whole numbers; a missing entry gives 0, which is
    // kRemove.
    r.mode = stdcmd::truncated(host<&Xproc::host_ini_read_double>("c251_mode", nullptr, nullptr, 0.0));
    r.confirm = stdcmd::truncated(host<&Xproc::host_ini_read_double>("c251_kakunin", nullptr, nullptr, 0.0));
    for (;;) {
        stdcmd::undo_checkpoint();
        build_panel(r);
        const PanelEnd end = run_panel(r);
        if (end == PanelEnd::Quit) break;
        // A mode read from the settings can lie outside 0 to 5; the panel is then shown again so
        // that one can be chosen.
        if (end == PanelEnd::Again || r.mode < 0 || r.mode > 5) continue;
        switch (r.mode) {
        case kRemove:
        case kUpdate: remove_or_update(r); break;
        case kCompound:
        case kSimple: link_to_line(r); break;
        case kFormat: change_format(r); break;
        case kCreate:
            // Turns the check box value of 0 or 1 into 0 or 2 for the host's own line picking.
            r.set->kakunin = r.confirm * 2;
            host<&Xproc::dim_text_pick_lines>(r.set);
            break;
        default: break;
        }
    }
    // Reached when the panel is quit, so choices from all rounds are saved once, and the set is
    // freed after its last use.
    host<&Xproc::host_ini_write_double>("c251_mode", r.mode, nullptr, nullptr);
    host<&Xproc::host_ini_write_double>("c251_kakunin", r.confirm, nullptr, nullptr);
    host<&Xproc::textparam_keyword_op>("SetINI", r.set, nullptr, kSection);
    host<&Xproc::textparam_free>(r.set);
}

}  // namespace editcmds
