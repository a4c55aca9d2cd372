// MOJIEDI: the frame of the text editing command (its setting, panel and
// the dispatch to its modes) and the steps its modes share.
#include <string>

#include "plugins/common/host_steps.h"
#include "plugins/common/inputs.h"
#include "plugins/common/panel.h"
#include "plugins/common/prompts.h"
#include "plugins/common/settings.h"
#include "plugins/utility/common/text_picks.h"
#include "plugins/utility/textdraft/text/edit_modes.h"
#include "plugins/utility/textdraft/text/text_commands.h"

namespace textdraft {

namespace {

// The controls keep pointers into r, so r must outlive the panel; edit_texts holds it for the
// whole command. All radio buttons share r.mode and each has its own number after the label. These
// numbers do not follow the rows: from the top they are 0, 1, 2, 4, 3, 7, 5, 6.
void build_edit_panel(EditRun& r)
{
    // 24 columns: the check box "回転" needs six cells to show its label
    // beside its picture.
    plugkit::panel_open(8, 24);
    // Taken from the open panel, so the controls that reach the right edge follow its real width.
    const int last = plugkit::panel_columns() - 1;
    plugkit::add_control(0, 0, last, plugkit::kPushButton, 98, "\x95\xB6\x8E\x9A\x97\xF1\x82\xCC\x95\xD2\x8FW" /* 文字列の編集 */, 0, 0, 0, 0, nullptr, nullptr, 0);
    plugkit::add_control(1, 0, last, plugkit::kRadioButton, 1, "\x91}\x93\xFC\x81" "E\x8D\xED\x8F\x9C\x81" "E\x92u\x8A\xB7" /* 挿入・削除・置換 */, 0, 0, 0, 0, &r.mode, nullptr, 0);
    plugkit::add_control(2, 0, last, plugkit::kRadioButton, 1, "\x95\xAA\x81@\x8A\x84\x81@(+CTRL\x82\xC5\x8C\x8B\x8D\x87\x81j" /* 分　割　(+CTRLで結合） */, 1, 0, 0, 0, &r.mode, nullptr, 0);
    plugkit::add_control(3, 0, last, plugkit::kRadioButton, 1, "\x8C\x8B\x81@\x8D\x87" /* 結　合 */, 2, 0, 0, 0, &r.mode, nullptr, 0);
    plugkit::add_control(4, 0, last, plugkit::kRadioButton, 1, "\x95\x94\x95\xAA\x83J\x83\x89\x81[\x95\xCF\x8DX" /* 部分カラー変更 */, 4, 0, 0, 0, &r.mode, nullptr, 0);
    plugkit::add_control(5, 0, 9, plugkit::kRadioButton, 1, "\x88\xDA\x81@\x93\xAE" /* 移　動 */, 3, 0, 0, 0, &r.mode, nullptr, 0);
    plugkit::add_control(5, 10, last, plugkit::kRadioButton, 1, "\x92\xBC\x88\xDA\x93\xAE" /* 直移動 */, 7, 0, 0, 0, &r.mode, nullptr, 0);
    plugkit::add_control(6, 0, 7, plugkit::kRadioButton, 1, "\x89\xA1\x8F\x91\x82\xAB" /* 横書き */, 5, 0, 0, 0, &r.mode, nullptr, 0);
    plugkit::add_control(6, 8, 15, plugkit::kRadioButton, 1, "\x8F" "c\x8F\x91\x82\xAB" /* 縦書き */, 6, 0, 0, 0, &r.mode, nullptr, 0);
    plugkit::add_control(6, 16, last, plugkit::kCheckBox, 1, "\x89\xF1\x93]" /* 回転 */, 0, 0, 0, 1, &r.rotate, nullptr, 0);
    plugkit::add_control(7, 0, last, plugkit::kCheckBox, 1, "\x83\x8D\x83" "b\x83N\x83\x8C\x83" "C\x83\x84\x82\xF0\x8F" "E\x82\xA4" /* ロックレイヤを拾う */, 0, 0, 0, 1, &r.pick_locked, nullptr, 0);
}

}  // namespace

// The first "%s" takes a and any later one b. Only the pattern is scanned, so a "%s" inside a
// drawing's text is shown as it is.
std::string format_prompt(const char* pattern, const std::string& a, const std::string& b)
{
    std::string out;
    int used = 0;
    for (const char* p = pattern; *p != '\0'; ++p) {
        if (p[0] == '%' && p[1] == 's') {
            out += used++ == 0 ? a : b;
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

// Sets up the shared input state, lets the user pick and tells whether the input ended with result
// 1. The place clicked is then read with input_point(). A rubber mode that needs a start point or
// a drag block must have it set by rubber_line_from or drag_scratch_from beforehand.
bool ask_text_pick(const char* prompt, int cursor_kind, int rubber)
{
    plugkit::set_prompt(prompt);
    plugkit::prompt_second_line()[0] = '\0';
    plugkit::input_kind() = cursor_kind;
    plugkit::cursor_pen() = 1;
    plugkit::rubber_mode() = rubber;
    // Cleared first, so that a 1 left by an earlier input cannot pass for a new pick.
    plugkit::input_result() = 0;
    plugkit::host<&Xproc::host_pick_primitive>();
    return plugkit::input_result() == 1;
}

// The same preparation as for a pick, but the user gives a free point and no element.
bool ask_text_point(const char* prompt, int cursor_kind, int rubber)
{
    plugkit::set_prompt(prompt);
    plugkit::prompt_second_line()[0] = '\0';
    plugkit::input_kind() = cursor_kind;
    plugkit::cursor_pen() = 1;
    plugkit::rubber_mode() = rubber;
    plugkit::input_result() = 0;
    plugkit::host<&Xproc::host_get_point>();
    return plugkit::input_result() == 1;
}

// Sets point 0, from which kRubberFromPoint0 draws in the prompt that follows.
void rubber_line_from(plugkit::Point p)
{
    plugkit::set_rubber_point(0, p);
    plugkit::rubber_style() = 1;
}

// Needs a scratch copy made before, as the drag block begins at the scratch index. The anchor is
// the point of the block that stays under the pointer: the text's origin or the place where it was
// grabbed.
void drag_scratch_from(plugkit::Point anchor)
{
    Xval* x = plugkit::xv();
    x->base_x = anchor.x;
    x->base_y = anchor.y;
    plugkit::drag_first_primitive() = plugkit::scratch_index();
    plugkit::set_drag_base_point(anchor);
    plugkit::set_drag_transform(0, 0, 1, 1, 0);
}

plugkit::Point text_position(int index)
{
    ZumenRecord* z = plugkit::drawing();
    return {double(z->slot_array[3][index]), double(z->slot_array[4][index])};
}

// Moves the scratch copy to the end of the drawing and returns the index taken as that end before
// the move, or -1 if there is nothing to move or the host refuses.
int place_scratch_block()
{
    const int from = plugkit::scratch_index();
    const int last = utilkit::scratch_end(from);
    const int to = plugkit::end_index(0);
    Xval* x = plugkit::xv();
    // The host call takes no arguments, so the range and its target have to stand in these fields
    // before it.
    x->last_text_end = from;
    x->range_last = last;
    x->range_target = to;
    if (last < from || to < 0 || plugkit::host<&Xproc::move_command_range>() == 0) return -1;
    return to;
}

// Shows the panel, runs the chosen mode until the user leaves it, and comes back to the panel. The
// command ends when the panel itself is left with a result other than 1.
void edit_texts()
{
    if (plugkit::xv() == nullptr || plugkit::drawing() == nullptr) return;
    EditRun r;
    r.mode = plugkit::truncated(plugkit::read_number("mode", 0));
    for (;;) {
        // Set once per round, before the panel opens, so a checkpoint lies ahead of whatever the
        // chosen mode changes.
        plugkit::undo_checkpoint();
        build_edit_panel(r);
        plugkit::panel_show();
        // The body is empty because panel_input does the work and r is filled through the
        // controls' pointers.
        while (plugkit::panel_input("")) {
        }
        plugkit::panel_close();
        if (plugkit::input_result() != 1) break;
        switch (r.mode) {
        case kEditStretch: edit_stretch_mode(r); break;
        case kSplitText: split_text_mode(r); break;
        case kJoinTexts: join_texts_mode(r); break;
        case kMoveText: move_text_mode(r, false); break;
        case kPartColour: part_colour_mode(r); break;
        case kHorizontal: writing_direction_mode(r, false); break;
        case kVertical: writing_direction_mode(r, true); break;
        case kDirectMove: move_text_mode(r, true); break;
        // A stored mode that matches no case does nothing, and the panel opens again.
        default: break;
        }
    }
    // Stored on every regular way out, even when no mode was run. The two check boxes are not
    // stored here.
    plugkit::write_number("mode", r.mode);
}

}  // namespace textdraft
