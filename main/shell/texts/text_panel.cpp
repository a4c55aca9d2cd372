#include "main/shell/texts/text_panel.h"

#include <cfloat>
#include <initializer_list>
#include <string>

#include "main/host/input/input_source.h"
#include "main/host/state/host_state.h"
#include "main/host/state/host_texts.h"
#include "main/host/table/xproc.h"
#include "main/host/table/xval.h"
#include "main/host/table/xval_fields.h"
#include "main/shell/fields/selection_mode_fields.h"
#include "main/shell/panels/panel_controls.h"
#include "main/shell/panels/panel_drawing.h"
#include "main/shell/panels/panel_poll.h"
#include "main/shell/prompts/prompts.h"
#include "main/shell/texts/text_param_keywords.h"
#include "main/shell/texts/text_pick.h"

namespace {

constexpr int kTextPanelColumns = 24;
constexpr int kMemoryM = 8;
constexpr int kMemoryR = 9;

// Control types of the panel's table.
enum : int { kStep = 1, kCheck = 6, kRadio = 7, kOption = 8, kTextPanelButton = 15 };
// Value kinds of the real rows.
enum : int { kLengthValue = 2, kAngleValue = 3, kPlainValue = 1 };

// What the "全部" check boxes show: all on, all off.  Each build sets them
// again, and they go back after every click, so they always read as the
// two commands they are.
int g_all_on = 1;
int g_all_off = 0;

const char* cp(const char* utf8) { return host_text(utf8).c_str(); }

void text_panel_add(int row, int first, int last, int type, int style, const char* label, double number1, double number2,
         double low, double high, int* int_var, double* double_var, int key)
{
    panel_add_control(row, first, last, type, style, label, number1, number2, low, high, int_var, nullptr, double_var,
                      nullptr, nullptr, key, -1, 0, 0, 0);
}

void options(int row, int first, int last, int* variable, int key, std::initializer_list<const char*> utf8)
{
    const char* labels[20] = {};
    int n = 0;
    for (const char* l : utf8)
        if (n < 20) labels[n++] = cp(l);
    panel_add_option_buttons_list(row, first, last, variable, 0, key, labels, n);
}

struct TextPanelLayout {
    int rows = 1;
    bool selection = false;   // selection modes on the first row
    bool kinds = false;       // text kinds on the first row
    bool values = false;      // reference, sizes, angles, vertical and origin
    bool checks = false;      // apply check boxes on the size rows
    bool lift_shift = false;  // lift and shift rows
    bool write_modes = false;  // write, replace, edit
    bool fixed_text = false;  // "文字__不動"
    bool format = false;      // number format row
};

TextPanelLayout text_panel_layout_of(const TextParamSet* set, int layout)
{
    TextPanelLayout l;
    switch (layout) {
    case 1:
        l.rows = 14;
        l.kinds = l.values = l.lift_shift = l.write_modes = l.format = true;
        break;
    case 2:
        if (set->umode == -2) {
            l.rows = 11;
            l.selection = l.values = l.checks = true;
        } else {
            l.rows = 13;
            l.values = l.lift_shift = l.format = true;
        }
        break;
    case 3:
        l.rows = 11;
        l.selection = l.values = l.checks = l.fixed_text = true;
        break;
    default: break;
    }
    return l;
}

// One value row over the whole width: label, apply check box, the value
// (with a copy button from `linked`), step, a button for 0, the sign button
// when the value may be negative, and the field.
void real_row(int row, const char* label, int* check, double* value, double* linked, bool angle, bool positive)
{
    panel_add_real_row_keyed(row, cp(label), 1, check, 0, 1, value, linked, positive ? 0 : -DBL_MAX, DBL_MAX,
                             angle ? 15 : 10, 0, angle ? kAngleValue : kLengthValue, 0, -1, kTextPanelValuesKey);
}

void text_panel_build(TextParamSet* s, const TextPanelLayout& l, int x, int y)
{
    if (x < 0 || y < 0) x = y = -1;
    panel_begin(l.rows, kTextPanelColumns, x, y);
    g_all_on = 1;
    g_all_off = 0;
    const int d = kTextPanelColumns;
    int r = 0;
    if (l.selection) panel_add_selection_modes(r++);
    if (l.kinds) {
        text_panel_add(r, 0, 7, kOption, 1, cp("ＡＮＫ"), 5, 0, 0, 0, &s->moji_type, nullptr, kTextPanelKindKey);
        text_panel_add(r, 8, 15, kOption, 1, cp("漢字"), 6, 0, 0, 0, &s->moji_type, nullptr, kTextPanelKindKey);
        text_panel_add(r, 16, 23, kOption, 1, cp("自動判別"), 0, 0, 0, 0, &s->moji_type, nullptr, kTextPanelKindKey);
        ++r;
    }
    if (l.values) {
        text_panel_add(r, 0, 7, kTextPanelButton, 1, cp("図面参照"), -1, 0, 0, 0, nullptr, nullptr, kTextPanelReferenceKey);
        text_panel_add(r, 8, 15, kCheck, 1, cp("印刷ｻｲｽﾞ"), 1, 0, 0, 1, &s->print_size_sw, nullptr, kTextPanelValuesKey);
        text_panel_add(r, 16, 19, kStep, 0, cp("全部"), 0, 0, 0, 0, nullptr, nullptr, kTextPanelValuesKey);
        text_panel_add(r, 20, 21, kCheck, 1, nullptr, 0, 0, 0, 1, &g_all_on, nullptr, kTextPanelAllOnKey);
        text_panel_add(r, 22, 23, kCheck, 1, nullptr, 0, 0, 0, 1, &g_all_off, nullptr, kTextPanelAllOffKey);
        ++r;
        real_row(r++, "文字高さ", l.checks ? &s->hmode : nullptr, &s->hreal, &s->wreal, false, true);
        real_row(r++, "      幅", l.checks ? &s->wmode : nullptr, &s->wreal, &s->hreal, false, true);
        real_row(r++, "    間隔", l.checks ? &s->dmode : nullptr, &s->dreal, nullptr, false, false);
        real_row(r++, "回転角度", &s->amode, &s->areal, nullptr, true, false);
        real_row(r++, "傾斜角度", &s->smode, &s->sreal, nullptr, true, false);
        if (l.lift_shift) {
            real_row(r++, "原点浮き", &s->umode, &s->ureal, nullptr, false, false);
            real_row(r++, "右移動量", &s->rmode, &s->rreal, nullptr, false, false);
        }
        // Vertical and origin: three rows with the 3 x 3 origin grid on
        // the right.  With apply check boxes the origin label is a check
        // box and the two vertical buttons move to the last row.
        if (l.checks) text_panel_add(r, 0, 1, kCheck, 1, nullptr, 0, 0, 0, 1, &s->tmode, nullptr, kTextPanelValuesKey);
        text_panel_add(r, 2, 7, kStep, 0, cp("縦横"), 0, 0, 0, 0, nullptr, nullptr, kTextPanelValuesKey);
        const int vr = l.checks ? r + 2 : r, vc = l.checks ? 2 : 8;
        text_panel_add(vr, vc, vc + 1, kOption, 1, cp("横"), 0, 0, 0, 0, &s->tateyoko, nullptr, kTextPanelValuesKey);
        text_panel_add(vr, vc + 2, vc + 3, kOption, 1, cp("縦"), 1, 0, 0, 0, &s->tateyoko, nullptr, kTextPanelValuesKey);
        if (l.checks)
            text_panel_add(r, d - 13, d - 8, kCheck, 1, cp("原点"), 0, 0, 0, 1, &s->omode, nullptr, kTextPanelValuesKey);
        else
            text_panel_add(r, d - 11, d - 8, kStep, 0, cp("原点"), 0, 0, 0, 0, nullptr, nullptr, kTextPanelValuesKey);
        if (l.fixed_text) {
            text_panel_add(r + 1, 0, 1, kRadio, 1, nullptr, 0, 0, 0, 0, &s->hudou_sw, nullptr, kTextPanelValuesKey);
            text_panel_add(r + 1, 2, 13, kRadio, 1, cp("文字__不動"), 1, 0, 0, 0, &s->hudou_sw, nullptr, kTextPanelValuesKey);
        }
        static const int kOrigins[3][3] = {{8, 9, 10}, {4, 5, 6}, {0, 1, 2}};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                text_panel_add(r + i, d - 7 + 2 * j, d - 6 + 2 * j, kOption, 1, nullptr, kOrigins[i][j], 0, 0, 0, &s->oreal,
                    nullptr, kTextPanelOriginKey);
        if (l.write_modes) options(r + 2, 0, 15, &s->replace, kTextPanelModeKey, {"書込", "置換", "編集"});
        r += 3;
    }
    if (l.format) {
        text_panel_add(r, 0, 3, kCheck, 1, cp("拡張"), 1, 0, 0, 1, &s->kakutyou_sw, nullptr, kTextPanelExtendKey);
        panel_add_int_row_keyed(r, cp("小数"), 1, &s->marume, 0, 1, &s->keta, nullptr, -100, 100, 1, 0, kPlainValue, 4,
                                16, kTextPanelFormatKey);
        text_panel_add(r, 17, 19, kCheck, 1, cp("ｶﾝﾏ"), 1, 0, 0, 1, &s->kanma, nullptr, kTextPanelFormatKey);
        text_panel_add(r, 20, 23, kCheck, 1, cp("０取"), 1, 0, 0, 1, &s->toru, nullptr, kTextPanelFormatKey);
        ++r;
    }
    if (l.values) {
        text_panel_add(r, 0, 1, kStep, 1, nullptr, 1, 1, 0, 7, &s->kiroku_number, nullptr, kTextPanelMemoryKey);
        options(r, 2, 21, &s->kiroku_number, kTextPanelMemoryKey,
                {"０", "１", "２", "３", "４", "５", "６", "７", "Ｍ", "Ｒ"});
    }
    if (s->replace == 0) {
        for (int key : {kTextPanelReferenceKey, kTextPanelValuesKey, kTextPanelExtendKey, kTextPanelMemoryKey,
                        kTextPanelAllOnKey, kTextPanelAllOffKey})
            panel_set_controls_enabled(1, key, 0);
        panel_set_controls_enabled(s->kakutyou_sw == 1, kTextPanelFormatKey, 0);
    } else {
        for (int key = kTextPanelReferenceKey; key <= kTextPanelAllOffKey; ++key) panel_set_controls_enabled(0, key, 0);
    }
    if (l.format && s->kakutyou_sw == 0) panel_set_controls_enabled(0, kTextPanelFormatKey, 0);
    s->old_tateyoko = s->tateyoko;
}

// Every control bound to the set drawn again (the number-format controls
// enabled or greyed by the "拡張" box on the way).
void text_panel_redraw_bound(TextParamSet* s)
{
    panel_set_controls_enabled(s->kakutyou_sw == 1, kTextPanelFormatKey, 2);
    for (int* v : {&s->moji_type, &s->print_size_sw, &s->hmode, &s->wmode, &s->dmode, &s->amode, &s->smode, &s->umode,
                   &s->rmode, &s->omode, &s->tmode, &s->hudou_sw, &s->oreal, &s->tateyoko, &s->replace,
                   &s->kiroku_number, &s->kakutyou_sw, &s->marume, &s->keta, &s->kanma, &s->toru})
        panel_refresh_bound_controls(v, nullptr, nullptr);
    for (double* v : {&s->hreal, &s->wreal, &s->dreal, &s->areal, &s->sreal, &s->ureal, &s->rreal})
        panel_refresh_bound_controls(nullptr, v, nullptr);
    // The memory number's stepper is a label, which the bound redraw
    // passes over.
    panel_redraw_keyed(kTextPanelMemoryKey);
}

void set_apply_flags(TextParamSet* s, int value)
{
    for (int* flag : {&s->hmode, &s->wmode, &s->dmode, &s->amode, &s->smode, &s->umode, &s->rmode, &s->omode,
                      &s->tmode})
        *flag = value;
}

void write_memory(TextParamSet* s, int n)
{
    textparam_write_settings(s, nullptr, textparam_memory_section(n).c_str());
}

void read_memory(TextParamSet* s, int n)
{
    textparam_read_settings(s, nullptr, textparam_memory_section(n).c_str());
}

// A click on the memory row; `before` is the memory number in use before it.
void memory_clicked(TextParamSet* s, int before)
{
    const int chosen = s->kiroku_number;
    if (chosen == kMemoryM) {
        s->kiroku_number = before;
        write_memory(s, kMemoryM);
    } else if (chosen == kMemoryR) {
        s->kiroku_number = before;
        Xval* x = host_xval();
        Xproc* t = host_xproc();
        if (t != nullptr && t->prompt_wait_input != nullptr)
            t->prompt_wait_input(cp("Ｍで記録されたデータを呼び出します。"));
        else
            prompt_wait_input(cp("Ｍで記録されたデータを呼び出します。"));
        if (x->input_result == 1 && !host_exit_requested()) {
            read_memory(s, kMemoryM);
            s->kiroku_number = before;
        }
    } else {
        // The values in use go to the memory left, the chosen one's come in.
        write_memory(s, before);
        read_memory(s, chosen);
        s->kiroku_number = chosen;
    }
    text_panel_redraw_bound(s);
}

void handle_key(TextParamSet* s, int key, int before)
{
    switch (key) {
    case kTextPanelReferenceKey:
        textparam_keyword_op("FromDraw", s, "-1", nullptr);
        // The picked text's angle already holds its vertical turn.
        s->old_tateyoko = s->tateyoko;
        break;
    case kTextPanelMemoryKey: memory_clicked(s, before); break;
    case kTextPanelAllOnKey:
    case kTextPanelAllOffKey:
        set_apply_flags(s, key == kTextPanelAllOnKey ? 1 : 0);
        g_all_on = 1;
        g_all_off = 0;
        text_panel_redraw_bound(s);
        panel_refresh_bound_controls(&g_all_on, nullptr, nullptr);
        panel_refresh_bound_controls(&g_all_off, nullptr, nullptr);
        break;
    case kTextPanelOriginKey:
        s->omode = 1;
        panel_refresh_bound_controls(&s->omode, nullptr, nullptr);
        break;
    default: break;
    }
}

// What every edit ends with: the controls enabled or greyed by the write
// mode, and a switch between horizontal and vertical turning the text by
// 270 degrees.
void after_edit(TextParamSet* s)
{
    const bool writing = s->replace == 0;
    for (int key : {kTextPanelReferenceKey, kTextPanelValuesKey, kTextPanelOriginKey, kTextPanelExtendKey,
                    kTextPanelMemoryKey, kTextPanelAllOnKey, kTextPanelAllOffKey})
        panel_set_controls_enabled(writing ? 1 : 0, key, 2);
    panel_set_controls_enabled(writing && s->kakutyou_sw == 1 ? 1 : 0, kTextPanelFormatKey, 2);
    if (s->tateyoko != s->old_tateyoko) {
        s->areal = textparam_fold_angle(s->areal + (s->tateyoko != 0 ? 270 : -270));
        panel_refresh_bound_controls(nullptr, &s->areal, nullptr);
        s->tmode = 1;
        panel_refresh_bound_controls(&s->tmode, nullptr, nullptr);
        s->old_tateyoko = s->tateyoko;
    }
}

void text_panel_wait_one_input()
{
    Xproc* t = host_xproc();
    if (t != nullptr && t->prompt_wait_confirm != nullptr)
        t->prompt_wait_confirm(nullptr);
    else
        prompt_wait_confirm(nullptr);
}

}  // namespace

std::string textparam_memory_section(int n)
{
    const Xval* x = host_xval();
    return (x != nullptr ? xval_text(x->command_name) : std::string()) + "-real-" + std::to_string(n);
}

int textparam_run_panel(TextParamSet* set, int layout, int x, int y)
{
    Xval* xv = host_xval();
    if (set == nullptr || xv == nullptr) return 1;
    const TextPanelLayout l = text_panel_layout_of(set, layout);
    text_panel_build(set, l, x, y);
    panel_redraw_all();
    for (;;) {
        const int before = set->kiroku_number;
        xv->input_result = 0;
        text_panel_wait_one_input();
        if (host_exit_requested()) break;
        if (xv->input_result != 1 && xv->input_result != 2) continue;
        if (panel_poll() == 1) {
            handle_key(set, xv->panel_result, before);
            after_edit(set);
            continue;
        }
        if (xv->input_result == 1 && (set->hreal == 0 || set->wreal == 0)) {
            texts_error_sound();
            continue;
        }
        break;
    }
    if (xv->input_result != 1 || host_exit_requested()) {
        if (set->hreal == 0) set->hreal = 1;
        if (set->wreal == 0) set->wreal = 1;
    }
    textparam_make_tov(set);
    panel_reset();
    // The controls point into the set and this file's display values.
    panel_clear_controls();
    write_memory(set, set->kiroku_number);
    return 1;
}
