// BUNEDI: the panel of the text reflow (characters a line, line pitch,
// spacing and size in print millimetres, the break rules by colour), its
// reference buttons taking values from texts of the drawing, and the
// selections it reflows.
#include <cmath>
#include <string>

#include "plugins/common/host_steps.h"
#include "plugins/common/inputs.h"
#include "plugins/common/panel.h"
#include "plugins/common/selection_runs.h"
#include "plugins/common/text_slots.h"
#include "plugins/utility/common/text_picks.h"
#include "plugins/utility/textdraft/text/edit_modes.h"
#include "plugins/utility/textdraft/text/reflow.h"
#include "plugins/utility/textdraft/text/text_commands.h"

namespace textdraft {

namespace {

// Keys of the four reference buttons. build_reflow_panel hands them out, reflow_passage leaves its
// input loop on them and take_reference switches on them, so a new button needs all three places.
constexpr int kCountReference = 340;
constexpr int kSpacingReference = 345;
constexpr int kWidthReference = 347;
constexpr int kHeightReference = 348;
constexpr int kNumberField = 11;
constexpr int kColourSwatch = 16;

// The reverse of to_units in the reflow itself: drawing units into the print millimetres that the
// panel shows. With a unit factor of 1 and a scale of 100, 400 units become 4 mm. A scale of 0
// counts as 1, which keeps the division defined.
double to_print_mm(double units)
{
    const double scale = plugkit::drawing_scale() != 0 ? plugkit::drawing_scale() : 1;
    return units * plugkit::unit_factor() / scale;
}

// The controls receive the addresses of fields in `s`, so `s` must stay alive and in place while
// the panel is open. The limits given here match the ranges that load_reflow_settings clamps to;
// change both together.
void build_reflow_panel(ReflowSettings& s)
{
    plugkit::panel_open(11, 30);
    const int last = plugkit::panel_columns() - 1;
    plugkit::host<&Xproc::panel_add_selection_modes>(0);
    plugkit::add_control(1, 0, last - 1, plugkit::kPushButton, -1, "\x95\xB6\x8F\xCD\x90\xAE\x8C`\x81i\x92P\x88\xCA\x82\xCD\x88\xF3\x8D\xFC mm \x81j" /* 文章整形（単位は印刷 mm ） */, 0, 0, 0, 0, nullptr,
                         nullptr, 0);
    plugkit::add_int_row(2, "\x8A\xBF\x8E\x9A\x82P\x8Ds\x95\xB6\x8E\x9A\x90\x94" /* 漢字１行文字数 */, 1, &s.kanji_moji_sw, 0, 1, &s.kanji_mojisuu, nullptr, 0, 950, 10, 0, 1,
                         0, last - 5, 0);
    plugkit::add_real_row(3, "\x8Ds\x81@\x81@\x8A\xD4" /* 行　　間 */, 1, &s.gyoukan_sw, 0, 1, &s.gyoukan_dist, nullptr, -950, 950, 10, 0, 1, 0,
                          last - 5, 0, false);
    plugkit::add_real_row(4, "\x95\xB6\x8E\x9A\x8A\xD4\x8Au" /* 文字間隔 */, 1, &s.mojikan_sw, 0, 1, &s.mojikan_dist, nullptr, -950, 950, 10, 0, 1, 0,
                          last - 5, 0, false);
    plugkit::add_real_row(5, "\x8A\xBF\x8E\x9A\x82\xCC\x95\x9D" /* 漢字の幅 */, 1, &s.kanji_width_sw, 0, 1, &s.kanji_width_vv, &s.kanji_height_vv, 0, 950,
                          10, 0, 1, 0, last - 5, 0, false);
    plugkit::add_real_row(6, "\x8D\x82\x81@\x81@\x82\xB3" /* 高　　さ */, 1, &s.kanji_height_sw, 0, 1, &s.kanji_height_vv, &s.kanji_width_vv, 0, 950,
                          10, 0, 1, 0, last - 5, 0, false);
    // Pairs of panel row and button key. Row 3, the line pitch, has no reference button.
    const int buttons[4][2] = {{2, kCountReference}, {4, kSpacingReference}, {5, kWidthReference},
                               {6, kHeightReference}};
    for (const auto& b : buttons)
        plugkit::add_control(b[0], last - 4, last, plugkit::kPushButton, 1, "\x8EQ\x8F\xC6" /* 参照 */, 0, 0, 0, 0, nullptr, nullptr,
                             b[1]);
    plugkit::add_control(7, 0, 11, plugkit::kCheckBox, 1, "\x83O\x83\x8B\x81[\x83v\x89\xBB" /* グループ化 */, 0, 0, 0, 1, &s.group_sw, nullptr, 888);
    const char* rule_labels[3] = {"\x91O\x8C\xE3\x89\xFC\x8Ds" /* 前後改行 */, "\x91O\x89\xFC\x8Ds" /* 前改行 */, "\x8C\xE3\x82\xEB\x89\xFC\x8Ds" /* 後ろ改行 */};
    // The three break rules fill rows 8 to 10. In each row the number field and the swatch are
    // bound to the same colour value, so both stand for one setting.
    for (int k = 0; k < 3; ++k) {
        const int row = 8 + k;
        plugkit::add_control(row, 0, 1, plugkit::kCheckBox, 1, "", 0, 0, 0, 1, &s.kaigyou_sw[k], nullptr, 888);
        plugkit::add_control(row, 2, 9, 1, 1, rule_labels[k], 0, 0, 0, 0, nullptr, nullptr, 888);
        plugkit::add_control(row, 10, 12, kNumberField, 1, nullptr, 1, 0, 0, 999, &s.kaigyou_gyou[k], nullptr, 888);
        plugkit::add_control(row, 15, 17, kNumberField, 1, nullptr, 1, 0, 1, 15, &s.kaigyou_color[k], nullptr, 888);
        plugkit::add_control(row, 18, 19, kColourSwatch, 1, nullptr, 0, 0, 1, 15, &s.kaigyou_color[k], nullptr, 888);
    }
}

// A text picked for a reference (kinds 5 and 6, locked layers too); -1
// after the right button.
int pick_reference(const char* prompt)
{
    // A click that hits no text sounds a warning and asks again; the right button is the way out.
    for (;;) {
        if (!ask_text_pick(prompt, 4, plugkit::kNoRubber)) return -1;
        const int t = utilkit::pick_text_from(0, true);
        if (t >= 0) return t;
        plugkit::warning_sound();
    }
}

// Fills one setting from the drawing. When the user gives up at the pick, the setting keeps its
// old value. Sizes are stored in print millimetres, as the panel rows expect them.
void take_reference(ReflowSettings& s, int key)
{
    ZumenRecord* z = plugkit::drawing();
    switch (key) {
    case kCountReference: {
        const int t = pick_reference("\x95\xB6\x8E\x9A\x90\x94\x8EQ\x8F\xC6\x95\xB6\x8E\x9A\x97\xF1" /* 文字数参照文字列 */);
        if (t < 0) return;
        // First answer: the length of the picked text, two bytes for a full-width character, so 20
        // bytes give 10. It stands if the user declines to show an end position next.
        s.kanji_mojisuu = static_cast<int32_t>(utilkit::text_of(t).size() / 2);
        const bool single = utilkit::kind_of(t) == plugkit::kSingleByteText;
        // Advance of one full-width position. A single-byte character takes half of one, so its
        // width and spacing are doubled: 10 wide without spacing gives 20.
        const double pitch = (plugkit::text_width(z, t) + plugkit::text_spacing(z, t)) * (single ? 2 : 1);
        double cx[4] = {}, cy[4] = {};
        plugkit::host<&Xproc::xtov_get_text_4point>(z, t, &cx[0], &cy[0], &cx[1], &cy[1], &cx[2], &cy[2], &cx[3],
                                                    &cy[3]);
        Xval* x = plugkit::xv();
        // The first corner of the text becomes the base point and the start of the rubber line, so
        // the user sees the length being measured.
        x->base_x = cx[0];
        x->base_y = cy[0];
        rubber_line_from({cx[0], cy[0]});
        // The test for a positive pitch guards the division below.
        if (!ask_text_point("\x95\xB6\x8E\x9A\x82\xCC\x8FI\x97\xB9\x88\xCA\x92u" /* 文字の終了位置 */, 2, plugkit::kRubberFromPoint0) || !(pitch > 0)) return;
        // Just the horizontal distance counts, and a position that fits in part is dropped: 450
        // units at a pitch of 20 give 22 characters. The limit of 950 is applied before the
        // conversion to an integer.
        const double n = std::floor(std::fabs(cx[0] - plugkit::input_point().x) / pitch);
        s.kanji_mojisuu = n > 950 ? 950 : static_cast<int32_t>(n);
        return;
    }
    case kSpacingReference: {
        const int t = pick_reference("\x8A\xD4\x8Au \x8EQ\x8F\xC6\x95\xB6\x8E\x9A" /* 間隔 参照文字 */);
        if (t >= 0) s.mojikan_dist = to_print_mm(plugkit::text_spacing(z, t));
        return;
    }
    case kWidthReference: {
        const int t = pick_reference("\x95\x9D \x8EQ\x8F\xC6\x95\xB6\x8E\x9A" /* 幅 参照文字 */);
        if (t >= 0) s.kanji_width_vv = to_print_mm(plugkit::text_width(z, t));
        return;
    }
    case kHeightReference: {
        const int t = pick_reference("\x8D\x82\x82\xB3\x8EQ\x8F\xC6\x95\xB6\x8E\x9A" /* 高さ参照文字 */);
        if (t >= 0) s.kanji_height_vv = to_print_mm(plugkit::text_height(z, t));
        return;
    }
    default: return;
    }
}

// Takes one selection after another with the same settings, until the user gives up or selects a
// block without primitives.
void reflow_selections(const ReflowSettings& s)
{
    for (;;) {
        if (!plugkit::select_run("\x90\xAE\x8C`\x95\xB6\x8F\xCD" /* 整形文章 */)) {
            // The index is tested first so that type16 is not asked about a negative one. Where
            // the run start carries -2, the run is joined again before leaving.
            if (plugkit::run_start() >= 0 && plugkit::type16(plugkit::run_start()) == -2) plugkit::join_run();
            return;
        }
        if (!utilkit::block_has_primitives()) {
            plugkit::join_run();
            return;
        }
        // The reflow needs the start and end of the run, so join_run has to come after it. The
        // checkpoint then closes the passage as an undo step of its own.
        reflow_texts(plugkit::run_start(), plugkit::run_end(), s);
        plugkit::join_run();
        plugkit::undo_checkpoint();
    }
}

}  // namespace

void reflow_passage()
{
    if (plugkit::xv() == nullptr || plugkit::drawing() == nullptr) return;
    plugkit::undo_checkpoint();
    ReflowSettings s;
    load_reflow_settings(s);
    // One round builds the panel afresh from `s`, so a value taken from the drawing shows up when
    // the loop comes back here.
    for (;;) {
        plugkit::undo_checkpoint();
        build_reflow_panel(s);
        plugkit::panel_show();
        int reference = 0;
        // Other keys keep the panel running, since their controls are bound to `s` directly. A
        // reference key breaks out because its pick takes place in the drawing.
        while (plugkit::panel_input("")) {
            const int key = plugkit::panel_key();
            if (key == kCountReference || key == kSpacingReference || key == kWidthReference ||
                key == kHeightReference) {
                reference = key;
                break;
            }
        }
        // Closed before take_reference or reflow_selections, both of which ask for clicks in the
        // drawing.
        plugkit::panel_close();
        if (reference != 0) {
            take_reference(s, reference);
            save_reflow_settings(s);
            continue;
        }
        // Saved before the result is looked at, so edits are kept even when the user leaves
        // without reflowing. A result of 1 goes on to the selections; anything else ends the
        // command.
        save_reflow_settings(s);
        if (plugkit::input_result() != 1) break;
        reflow_selections(s);
    }
}

}  // namespace textdraft
