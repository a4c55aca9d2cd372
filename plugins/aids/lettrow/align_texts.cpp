/*
 * Runs a panel in a loop and applies the chosen action to texts the user selects: lining them up
 * on one x or y, spacing them evenly, changing their origin in place, or rounding their height and
 * width. One settings value is loaded before the loop, edited by the panel through pointers, read
 * by the actions and saved after the last panel. Each round selects a run, joins it, gathers the
 * indices of its texts and edits their slots in the drawing. Leaving the selection returns to the
 * panel, and leaving the panel ends the command.
 */
#include <cmath>
#include <vector>

#include "plugins/aids/lettrow/lettrow_commands_run.h"
#include "plugins/common/host_steps.h"
#include "plugins/common/inputs.h"
#include "plugins/common/panel.h"
#include "plugins/common/prompts.h"
#include "plugins/common/selection_runs.h"
#include "plugins/common/selection_settings.h"
#include "plugins/common/settings.h"
#include "plugins/common/state_fields.h"
#include "plugins/common/text_origin.h"
#include "plugins/common/text_slots.h"

namespace lettrow {

namespace {

using plugkit::drawing;

// act_mode is 0 for one line, 1 for equal spacing, 2 for the origin change and 3 for rounding.
// With tateyoko 0 the texts form a column: mode 0 sets their x and mode 1 spreads their y;
// otherwise the axes swap.
struct AlignSettings {
    int32_t act_mode = 0, tateyoko = 0, kiten_sw = 0, origin_change_sw = 0, origin_code = 0, maru_sun = 0;
    double maru_haba = 0;
};

// The Setting returned points into a, so writing through it changes the caller's struct, which
// must outlive it. k indexes the table directly and must lie in 0 to 6.
plugkit::Setting align_settings_of(AlignSettings& a, int k)
{
    const plugkit::Setting all[] = {
        {"act_mode", nullptr, &a.act_mode, 0},       {"tateyoko", nullptr, &a.tateyoko, 0},
        {"kiten_sw", nullptr, &a.kiten_sw, 0},       {"origin_change_sw", nullptr, &a.origin_change_sw, 0},
        {"origin_code", nullptr, &a.origin_code, 0}, {"maru_sun", nullptr, &a.maru_sun, 0},
        {"maru_haba", &a.maru_haba, nullptr, 0},
    };
    return all[k];
}
// Must equal the number of rows in the table above, since load and save walk the table by this
// count; a new field needs both changed.
constexpr int kAlignSettingCount = 7;

void load(AlignSettings& a)
{
    for (int k = 0; k < kAlignSettingCount; ++k) {
        const plugkit::Setting s = align_settings_of(a, k);
        plugkit::set_setting(s, plugkit::read_number(s.key, s.fallback));
    }
}

void save(AlignSettings& a)
{
    for (int k = 0; k < kAlignSettingCount; ++k) {
        const plugkit::Setting s = align_settings_of(a, k);
        plugkit::write_number(s.key, plugkit::setting_value(s));
    }
}

// Direction (203) serves modes 0 and 1, the base choice (202) only mode 0 and the rounding
// controls (206) only mode 3, while the origin grid (102) follows its check box in every mode.
// redraw is 0 before the panel is shown and 2 while it is up.
void apply_enabling(const AlignSettings& a, int redraw)
{
    plugkit::set_controls_enabled(a.origin_change_sw == 1 ? 1 : 0, 102, redraw);
    const int mode = a.act_mode;
    plugkit::set_controls_enabled(mode == 0 || mode == 1 ? 1 : 0, 203, redraw);
    plugkit::set_controls_enabled(mode == 0 ? 1 : 0, 202, redraw);
    plugkit::set_controls_enabled(mode == 3 ? 1 : 0, 206, redraw);
}

bool run_align_panel(AlignSettings& a)
{
    plugkit::panel_open(10, 64);
    plugkit::host<&Xproc::panel_add_selection_modes>(0);
    plugkit::add_control(1, 0, 63, plugkit::kStepper, 1, "\x95\xB6\x8E\x9A\x97\xF1\x90\xAE\x97\xF1 \x83R\x83}\x83\x93\x83h(LETTROWT)" /* 文字列整列 コマンド(LETTROWT) */, 0, 0, 0, 0, nullptr,
                         nullptr, 201);
    plugkit::add_options(2, 0, 63, &a.act_mode, 0, 200,
                         {"\x88\xEA\x97\xF1\x82\xC9\x90\xAE\x97\xF1" /* 一列に整列 */, "\x93\x99\x8A\xD4\x8Au\x90\xAE\x97\xF1" /* 等間隔整列 */, "\x95\xB6\x8E\x9A\x95s\x93\xAE\x8C\xB4\x93_\x95\xCF\x8DX" /* 文字不動原点変更 */,
                          "\x95\xB6\x8E\x9A\x8D\x82\x82\xB3\x8A\xDB\x82\xDF" /* 文字高さ丸め */});
    plugkit::add_control(3, 0, 7, plugkit::kStepper, 1, "\x90\xAE\x97\xF1\x95\xFB\x8C\xFC" /* 整列方向 */, 0, 0, 0, 0, nullptr, nullptr, 203);
    plugkit::add_options(3, 8, 23, &a.tateyoko, 0, 203, {"\x81" "b" /* ｜ */, "---"});
    plugkit::add_control(4, 0, 7, plugkit::kStepper, 1, "\x90\xAE\x97\xF1\x8A\xEE\x93_" /* 整列基点 */, 0, 0, 0, 0, nullptr, nullptr, 202);
    plugkit::add_options(4, 8, 23, &a.kiten_sw, 0, 202, {"\x95\xB6\x8E\x9A\x97\xF1" /* 文字列 */, "\x8D\xC0\x95W" /* 座標 */});
    plugkit::add_control(5, 0, 7, plugkit::kStepper, 1, "\x95\xB6\x8E\x9A\x8C\xB4\x93_" /* 文字原点 */, 0, 0, 0, 0, nullptr, nullptr, 101);
    plugkit::add_control(5, 8, 23, plugkit::kCheckBox, 1, "\x95\xB6\x8E\x9A\x8C\xB4\x93_\x82\xCC\x95\xCF\x8DX" /* 文字原点の変更 */, 0, 0, 0, 1, &a.origin_change_sw,
                         nullptr, 100);
    plugkit::add_options(5, 26, 39, &a.maru_sun, 0, 206, {"\x8E\xC0\x90\xA1" /* 実寸 */, "\x88\xF3\x8D\xFC\x90\xA1" /* 印刷寸 */});
    plugkit::add_real_row(6, "\x8D\x8F\x82\xDD\x95\x9D" /* 刻み幅 */, 0, nullptr, 0, 0, &a.maru_haba, nullptr, 0, 1e9, 1, 0, plugkit::kLength,
                          0, 23, 206, true);
    const char* blank = "\x81@" /* 　 */;
    // The three rows share one field and start at 8, 4 and 0, so the grid yields the codes 8 to
    // 10, 4 to 6 and 0 to 2; 3 and 7 do not occur in it.
    plugkit::add_options(7, 8, 13, &a.origin_code, 8, 102, {blank, blank, blank});
    plugkit::add_options(8, 8, 13, &a.origin_code, 4, 102, {blank, blank, blank});
    plugkit::add_options(9, 8, 13, &a.origin_code, 0, 102, {blank, blank, blank});
    apply_enabling(a, 0);
    plugkit::panel_show();
    while (plugkit::panel_input("")) {
        const int key = plugkit::panel_key();
        // Keys 100 and 200 belong to the check box and the action choice, the two values that
        // apply_enabling reads; 101 and 201 are the captions beside them.
        if (key == 100 || key == 101 || key == 200 || key == 201) apply_enabling(a, 2);
    }
    plugkit::panel_close();
    return plugkit::input_result() == 1;
}

// Call this after join_run. Both ends of the run are left out, and primitives that are not texts
// are skipped, so the result can be empty although the run was not.
std::vector<int> run_texts()
{
    ZumenRecord* z = drawing();
    std::vector<int> texts;
    for (int i = plugkit::run_start() + 1; i < plugkit::run_end(); ++i)
        if (plugkit::is_text(z, i)) texts.push_back(i);
    return texts;
}

// Changes only the code: the stored x and y stay, so the text shifts around its point.
// origin_change uses change_origin_keeping_place for the opposite effect.
void set_code(const AlignSettings& a, int i)
{
    if (a.origin_change_sw == 1) plugkit::set_text_origin_code(drawing(), i, a.origin_code);
}

int32_t rounded(double v) { return plugkit::host<&Xproc::host_round_to_int>(v); }

// The base of the one-row alignment; false when the user stepped back.
bool ask_base(const AlignSettings& a, int32_t* bx, int32_t* by)
{
    ZumenRecord* z = drawing();
    if (a.kiten_sw == 1) {
        plugkit::set_prompt("\x8A\xEE\x93_\x88\xCA\x92u" /* 基点位置 */);
        plugkit::input_kind() = 1;
        plugkit::cursor_pen() = 2;
        plugkit::rubber_mode() = 0;
        // Cleared before each request, so that the test after it cannot read a 1 left by an
        // earlier input.
        plugkit::input_result() = 0;
        plugkit::host<&Xproc::host_get_point>();
        if (plugkit::input_result() != 1) return false;
        *bx = rounded(plugkit::input_point().x);
        *by = rounded(plugkit::input_point().y);
        return true;
    }
    for (;;) {
        plugkit::set_prompt("\x8A\xEE\x93_\x95\xB6\x8E\x9A" /* 基点文字 */);
        plugkit::input_kind() = 4;
        plugkit::cursor_pen() = 1;
        plugkit::rubber_mode() = 0;
        plugkit::input_result() = 0;
        plugkit::host<&Xproc::host_pick_primitive>();
        if (plugkit::input_result() != 1) return false;
        plugkit::set_snapped_point(plugkit::input_point());
        const int found = plugkit::host<&Xproc::pick_primitive_filtered>(0, 0, 1, 1, 0, 0, 1);
        if (found >= 0 && plugkit::is_text(z, found)) {
            *bx = plugkit::text_x(z, found);
            *by = plugkit::text_y(z, found);
            return true;
        }
        // A pick that hits nothing, or something other than a text, is asked for again; bx and by
        // are written only on the way to returning true.
        plugkit::warning_sound();
    }
}

void one_row(const AlignSettings& a, const std::vector<int>& texts)
{
    int32_t bx = 0, by = 0;
    if (!ask_base(a, &bx, &by)) return;
    ZumenRecord* z = drawing();
    for (int i : texts) {
        // The call with 2 has to come before the slot changes and the one with 3 after them, as
        // each works from the text's values at that moment.
        plugkit::draw_one(i, 2);
        if (a.tateyoko == 0)
            plugkit::text_x(z, i) = bx;
        else
            plugkit::text_y(z, i) = by;
        set_code(a, i);
        plugkit::draw_one(i, 3);
    }
}

// Takes the list by value because it sorts it. Fewer than two texts are refused, which also keeps
// the divisor n - 1 from being zero.
void equal_spacing(const AlignSettings& a, std::vector<int> texts)
{
    ZumenRecord* z = drawing();
    if (texts.size() < 2) {
        plugkit::warning_sound();
        return;
    }
    auto key = [&](int i) { return a.tateyoko == 0 ? plugkit::text_y(z, i) : plugkit::text_x(z, i); };
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j)
            if (key(texts[j]) < key(texts[i])) std::swap(texts[i], texts[j]);
    // Read before the loop, because key looks at the live slots and the loop overwrites them.
    const double first = key(texts.front()), last = key(texts.back());
    const double n = static_cast<double>(texts.size());
    for (size_t k = 0; k < texts.size(); ++k) {
        const int i = texts[k];
        plugkit::draw_one(i, 2);
        // Each place is computed from the two ends and not from its neighbour, so rounding errors
        // do not add up. Four texts between 0 and 100 go to 0, 33.3, 66.7 and 100 before rounding;
        // both ends keep their place.
        const int32_t v = rounded(static_cast<double>(k) * (last - first) / (n - 1) + first);
        if (a.tateyoko == 0)
            plugkit::text_y(z, i) = v;
        else
            plugkit::text_x(z, i) = v;
        set_code(a, i);
        plugkit::draw_one(i, 3);
    }
}

void origin_change(const AlignSettings& a, const std::vector<int>& texts)
{
    ZumenRecord* z = drawing();
    if (texts.empty()) {
        plugkit::warning_sound();
        return;
    }
    for (int i : texts) {
        // A text that already has the code needs neither a move nor a redraw.
        if (plugkit::text_origin_code(z, i) == a.origin_code) continue;
        plugkit::draw_one(i, 2);
        plugkit::change_origin_keeping_place(i, a.origin_code);
        plugkit::draw_one(i, 3);
    }
}

// The rounding step in drawing units; 0 when there is none.
int32_t rounding_step(const AlignSettings& a)
{
    const double factor = plugkit::unit_factor();
    // Written as negated comparisons so that a NaN is turned away together with zero and negative
    // values.
    if (!(a.maru_haba > 0) || !(factor > 0)) return 0;
    double step = a.maru_haba / factor;
    if (a.maru_sun == 1) step *= plugkit::drawing_scale();
    // The range is tested before the cast, since converting a double that does not fit an int32_t
    // is undefined. A width of 5 with factor 0.5 gives 10, and at scale 100 with maru_sun 1 it
    // gives 1000; fractions are cut off.
    return step >= 1 && step < 2147483647.0 ? static_cast<int32_t>(step) : 0;
}

void round_heights(const AlignSettings& a, const std::vector<int>& texts, int32_t step)
{
    ZumenRecord* z = drawing();
    plugkit::draw_from(plugkit::run_start() + 1, 2);
    auto round_to_step = [step](int32_t v) {
        // Rounds to the nearest multiple, halves upward: with step 10, 24 becomes 20 and 25
        // becomes 30. A result below 1 becomes one step, so no text shrinks to zero size.
        const double r = static_cast<double>(step) * std::trunc(static_cast<double>(v) / step + 0.5);
        return r < 1 || r > 2147483647.0 ? step : static_cast<int32_t>(r);
    };
    for (int i : texts) {
        plugkit::text_height(z, i) = round_to_step(plugkit::text_height(z, i));
        plugkit::text_width(z, i) = round_to_step(plugkit::text_width(z, i));
        set_code(a, i);
    }
    plugkit::draw_from(plugkit::run_start() + 1, 3);
}

const char* prompt_word(int mode)
{
    switch (mode) {
    case 1: return "\x93\x99\x8A\xD4\x8Au\x82\xC9\x90\xAE\x97\xF1\x82\xB7\x82\xE9\x95\xB6\x8E\x9A\x82\xF0\x91I\x91\xF0" /* 等間隔に整列する文字を選択 */;
    case 2: return "\x88\xDA\x93\xAE\x82\xB5\x82\xC8\x82\xA2\x82\xC5\x8C\xB4\x93_\x95\xCF\x8DX\x82\xF0\x82\xB7\x82\xE9\x95\xB6\x8E\x9A\x82\xF0\x91I\x91\xF0" /* 移動しないで原点変更をする文字を選択 */;
    case 3: return "\x8A\xDB\x82\xDF\x82\xE9\x95\xB6\x8E\x9A\x82\xF0\x91I\x91\xF0" /* 丸める文字を選択 */;
    default: return "\x88\xCA\x92u\x82\xF0\x91\xB5\x82\xA6\x82\xE9\x95\xB6\x8E\x9A\x82\xF0\x91I\x91\xF0" /* 位置を揃える文字を選択 */;
    }
}

void run_action(AlignSettings& a)
{
    if (a.act_mode == 2 && a.origin_change_sw == 0) {
        // Switched on only: the panel now offers the origin grid.
        a.origin_change_sw = 1;
        return;
    }
    int32_t step = 0;
    if (a.act_mode == 3) {
        // Computed once, before any selection, so a missing step sends the user back to the panel
        // with the drawing untouched.
        step = rounding_step(a);
        if (step <= 0) {
            plugkit::set_prompt("\x8D\x8F\x82\xDD\x95\x9D\x82\xF0\x93\xFC\x82\xEA\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81" "B" /* 刻み幅を入れてください。 */);
            plugkit::host<&Xproc::prompt_wait_current>();
            return;
        }
    }
    for (;;) {
        if (!plugkit::select_run(prompt_word(a.act_mode))) {
            // Stepping back can leave a run whose start slot is still of type -2; it is joined
            // here because the normal path below is not reached.
            if (plugkit::run_start() >= 0 && plugkit::type16(plugkit::run_start()) == -2) plugkit::join_run();
            return;
        }
        if (plugkit::run_empty()) {
            plugkit::warning_sound();
            continue;
        }
        plugkit::join_run();
        const std::vector<int> texts = run_texts();
        switch (a.act_mode) {
        case 0: one_row(a, texts); break;
        case 1: equal_spacing(a, texts); break;
        case 2: origin_change(a, texts); break;
        case 3: round_heights(a, texts, step); break;
        default: break;
        }
        plugkit::modified() = 1;
        // One checkpoint per selection, so each pass of the loop can be undone separately.
        plugkit::undo_checkpoint();
    }
}

}  // namespace

void align_texts()
{
    if (plugkit::xv() == nullptr || drawing() == nullptr) return;
    plugkit::undo_checkpoint();
    AlignSettings a;
    load(a);
    plugkit::SelectionSettings selection(plugkit::SelectionSettings::kAll);
    while (run_align_panel(a)) run_action(a);
    // Also stores the switch that run_action may have turned on, so the next call starts with it
    // set.
    save(a);
}

}  // namespace lettrow
