// The page "線の設定" of the settings menu: the sixteen pens side by side
// (screen width in dots or millimetres, printed width, the white underlay,
// display and print colours), the display and print modes, the dash
// patterns of line styles 2 to 8 and the ".ZMN" files, NewDraw.ZMN among
// them.  The block is filled from the current drawing when the page opens
// and applied to it when the page is left; the underlay widths and switch
// are the drawing's own and change at once.
#include <cfloat>
#include <string>

#include "main/drawlib/store/drawing_state.h"
#include "main/host/state/host_state.h"
#include "main/settings/drawing_settings_apply.h"
#include "main/settings/drawing_settings_block.h"
#include "main/settings/drawing_settings_file.h"
#include "main/settings/settings_file_choice.h"
#include "main/settings/settings_page_kit.h"
#include "main/settings/settings_pages.h"
#include "main/settings/settings_text_file.h"

namespace qv_settings {

using builtin_cmd::sj;
using builtin_cmd::t;
using builtin_cmd::xv;

namespace {

// Keys shared by groups of controls: the sixteen step buttons and sixteen number fields of one
// width kind carry the same key, so a single page_enable call greys or frees the whole group. The
// input loop chooses its action by the same keys.
enum PenKey : int {
    kPenWidthMode = 101,
    kPenDot = 102,
    kPenMm = 103,
    kPenUnderlayDot = 105,
    kPenUnderlayMm = 106,
    kPenCopyDot = 501,
    kPenCopyMm = 502,
    kPenCopyDisplay = 510,
    kPenCopyPrint = 511,
    kPenDisplayToPrint = 512,
    kPenSystemColours = 513,
    kPenUnderlaySwitch = 600,
    kPenCopyUnderlayDot = 601,
    kPenCopyUnderlayMm = 602,
    kPenUnderlayMode = 605,
    kPenLoadNew = 248,
    kPenSaveNew = 249,
    kPenLoad = 348,
    kPenSave = 349,
    kPenDefaults = 3256,
};

// Pen 0 stands apart, with the copy buttons "=>" between it and pen 1.
int pen_column(int n) { return n == 0 ? 8 : 10 + 2 * n; }
// Pen 0 covers columns 8 and 9 and pen 1 starts at 12, which leaves 10 and 11 for the copy
// buttons. Pen 15 covers 40 and 41, so texts to the right start at 42.
constexpr int kPenCopyColumn = 10, kPenRight = 42;

// A prompt answered by one click; true for the left button.
bool pen_confirm(const char* utf8)
{
    // Waits for the click, then reads the result the prompt left in input_result; anything other
    // than 1 counts as a refusal.
    t()->prompt_wait_input(sj(utf8).c_str());
    return xv()->input_result == 1;
}

// Needed after code has changed bound values, because the controls don't follow such changes by
// themselves. Callers that may also have changed a mode run the enabling lambdas afterwards.
void pen_refresh_all() { page_show(); }

}  // namespace

// Binds the rows to the settings block in x, to the drawing's underlay fields and to four local
// mode values, then handles inputs until the page is left. Both exits run the storing part, so
// edits can't be cancelled. Returns 1 when another page was chosen, and 0 after a click outside or
// when x, z or page is null.
int cmd_pen_settings(int* page)
{
    Xval* x = xv();
    ZumenRecord* z = builtin_cmd::drawing();
    if (x == nullptr || z == nullptr || page == nullptr) return 0;
    const int start_page = *page;

    // 1. The values of the page.
    int detail = z->real_draw;
    int colour_display = x->DISP_LINE_COLOR_MODE;
    int one_colour = x->XVAL_DISP_LINE_COLOR;
    // The drawing marks the set-width display with a value below 1, which becomes choice 1 here;
    // leaving turns 1 back into -1 and 0 into 1.
    int width_display = z->disp_pen_width < 1 ? 1 : 0;
    // Must come before the rows are shown, since it fills the block they are bound to from the
    // current drawing; otherwise the page would show, and later apply, values left from before.
    capture_pen_text_settings(x, z);

    // 2. The rows.
    page_heading(1, 0, 17, "ペンの幅と色の設定");
    page_options(1, 18, 25, &pen_width_mode(x), kPenWidthMode, {"ﾄﾞｯﾄ", "ﾐﾘ幅"});
    page_button(1, 26, 31, "ｼｽﾃﾑ色", kPenSystemColours);
    page_label(1, 33, 40, "白抜幅↓");
    page_options(1, 41, 48, &underlay_width_mode(x), kPenUnderlayMode, {"ﾄﾞｯﾄ", "ﾐﾘ幅"});

    page_label(2, 0, 7, "ﾄﾞｯﾄ幅");
    page_label(4, 0, 7, "ﾐﾘ幅");
    page_label(7, 0, 7, "白抜ﾄﾞｯﾄ");
    page_label(9, 0, 7, "白抜ﾐﾘ");
    page_label(12, 0, 5, "表示色");
    page_label(13, 0, 7, "印刷色");
    const std::string numbers[16] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15"};
    // Each pass builds one pen's column from top to bottom: step button and number field for each
    // of the four widths, then the two colours.
    for (int n = 0; n < kPens; ++n) {
        const int c = pen_column(n);
        // The pen numbers head the columns on the step buttons.
        hw_panel_add_control(2, c, c + 1, 1, 1, numbers[n].c_str(), 1, 0, -1, 99, &dot_width(x, n), nullptr,
                             nullptr, nullptr, nullptr, kPenDot, -1, -1, -1, -1);
        page_number(3, c, c + 1, &dot_width(x, n), -1, 99, kPenDot);
        // The millimetre step buttons move by 0.1 and pass their double in a later pointer
        // argument than the int of the dot buttons, so the two calls can't be swapped by changing
        // the address alone.
        hw_panel_add_control(4, c, c + 1, 1, 1, numbers[n].c_str(), 0.1, 0, -1, 99, nullptr, nullptr, &mm_width(x, n),
                             nullptr, nullptr, kPenMm, -1, -1, -1, -1);
        // A millimetre field is four columns wide but the pens are two apart, so odd pens go one
        // row lower: pen 2 takes 14 to 17 in row 5, pen 3 takes 16 to 19 in row 6.
        page_number(5 + n % 2, c, c + 3, &mm_width(x, n), -1, 99, kPenMm);
        hw_panel_add_control(7, c, c + 1, 1, 1, numbers[n].c_str(), 1, 0, -1, 99, &z->pen_width_dot_white[n],
                             nullptr, nullptr, nullptr, nullptr, kPenUnderlayDot, -1, -1, -1, -1);
        page_number(8, c, c + 1, &z->pen_width_dot_white[n], -1, 99, kPenUnderlayDot);
        hw_panel_add_control(9, c, c + 1, 1, 1, numbers[n].c_str(), 0.1, 0, -1, 99000, nullptr, nullptr,
                             &z->pen_width_mili_white[n], nullptr, nullptr, kPenUnderlayMm, -1, -1, -1, -1);
        // Staggered over rows 10 and 11 in the same way as the printed widths above.
        page_number(10 + n % 2, c, c + 3, &z->pen_width_mili_white[n], -1, 99000, kPenUnderlayMm);
        page_colour(12, c, c + 1, &display_colour(x, n));
        page_colour(13, c, c + 1, &print_colour(x, n));
    }
    page_button(2, kPenCopyColumn, kPenCopyColumn + 1, "=>", kPenCopyDot);
    page_button(4, kPenCopyColumn, kPenCopyColumn + 1, "=>", kPenCopyMm);
    page_button(7, kPenCopyColumn, kPenCopyColumn + 1, "=>", kPenCopyUnderlayDot);
    page_button(9, kPenCopyColumn, kPenCopyColumn + 1, "=>", kPenCopyUnderlayMm);
    page_button(12, kPenCopyColumn, kPenCopyColumn + 1, "=>", kPenCopyDisplay);
    page_button(13, kPenCopyColumn, kPenCopyColumn + 1, "=>", kPenCopyPrint);
    page_check(7, kPenRight + 2, "ON", &z->white_outline_sw, kPenUnderlaySwitch);
    page_label(12, kPenRight, 49, "←表示色");
    page_label(13, kPenRight, 49, "←印刷色");
    // The arrow from the display colours down to the print colours.
    page_button(12, 6, 7, "↓", kPenDisplayToPrint);

    // Key 0 has no case in the input loop: the choice just lands in the bound variable. The three
    // modes held in locals reach x and z on leaving, while print_real_sw changes at once.
    page_options(14, 0, 15, &detail, 0, {"簡易表示", "詳細表示"});
    page_check(14, 16, "線端点打", &x->last_win_dot_sw);
    page_options(14, 28, 43, &x->print_real_sw, 0, {"簡易印刷", "詳細印刷"});
    page_options(15, 0, 21, &width_display, 0, {"単線で表示", "設定幅表示"});
    page_options(15, 23, 44, &colour_display, 0, {"設定色表示", "一色で表示"});
    page_colour(15, 45, 48, &one_colour);

    // The dash patterns: values of printing millimetres, 0 upward.
    page_heading(16, 0, 25, "ラインスタイル設定(印刷ﾐﾘ)");
    // first is the column where the label starts, values the number of pattern entries shown and
    // width the columns each of them takes. Rows holding two styles rely on the first one ending
    // before the second begins.
    struct StyleRow {
        int style, row, first, values, width;
        const char* name;
    };
    const StyleRow styles[] = {
        {6, 16, 27, 3, 4, "6 三点鎖線"}, {2, 17, 0, 2, 4, "2 破線"},     {3, 17, 15, 2, 4, "3 点線"},
        {4, 18, 0, 3, 4, "4 一点鎖線"},  {5, 18, 24, 3, 4, "5 二点鎖線"}, {7, 19, 0, 11, 3, "7 長破線1"},
        {8, 20, 0, 11, 3, "8 長破線2"},
    };
    for (const StyleRow& s : styles) {
        // One column per byte of the converted name plus a blank one. A six-byte name at column 0
        // gives 7, so two fields of width 4 cover 7 to 10 and 11 to 14, and the next style can
        // start at 15.
        const int label_end = s.first + static_cast<int>(sj(s.name).size()) + 1;
        page_label(s.row, s.first, label_end - 1, s.name);
        for (int k = 0; k < s.values; ++k)
            page_number(s.row, label_end + k * s.width, label_end + (k + 1) * s.width - 1,
                        &line_style_pattern(x, s.style)[k], 0, DBL_MAX);
    }
    page_check(17, 31, "図に設定を埋込", &x->control_text_write);
    page_button(21, 0, 5, "呼出", kPenLoad);
    page_button(21, 6, 11, "記録", kPenSave);
    page_button(21, 12, 28, "システム値に戻す", kPenDefaults);
    page_button(21, 29, 38, "新作呼出", kPenLoadNew);
    page_button(21, 39, 48, "新作記録", kPenSaveNew);
    page_check(22, 0, "埋込設定を使う", &x->control_text_read);

    // 3. Greyed and enabled controls.
    auto widths_by_mode = [&] {
        // Mode 1 means millimetres. Just one of the two width kinds can be edited at a time, and
        // its copy button follows it.
        const bool mm = pen_width_mode(x) == 1;
        page_enable(kPenDot, !mm);
        page_enable(kPenCopyDot, !mm);
        page_enable(kPenMm, mm);
        page_enable(kPenCopyMm, mm);
    };
    auto underlay_by_switch = [&] {
        // With the underlay off, the unit choice and both width kinds are greyed; with it on, the
        // choice is free and the mode decides which kind can be edited.
        const bool on = z->white_outline_sw == 1;
        const bool mm = underlay_width_mode(x) == 1;
        page_enable(kPenUnderlayMode, on);
        page_enable(kPenUnderlayDot, on && !mm);
        page_enable(kPenCopyUnderlayDot, on && !mm);
        page_enable(kPenUnderlayMm, on && mm);
        page_enable(kPenCopyUnderlayMm, on && mm);
    };
    // The controls have to exist on the panel before they can be greyed, so this order is kept at
    // the opening and after every reload.
    page_show();
    widths_by_mode();
    underlay_by_switch();

    // 4. The inputs.
    bool other_page = false;
    // value_of returns a reference to one pen's value, so the same code serves dot widths,
    // millimetre widths and colours. Pen 0 is the source and pens 1 to 15 are overwritten, after a
    // left click on the prompt; otherwise nothing changes.
    auto copy_to_all = [&](auto value_of, const char* prompt) {
        if (!pen_confirm(prompt)) return;
        for (int n = 1; n < kPens; ++n) value_of(n) = value_of(0);
        pen_refresh_all();
    };
    for (;;) {
        const PageInput in = page_input(page, start_page, true);
        if (in == PageInput::Outside) break;
        if (in == PageInput::PageChanged) {
            other_page = true;
            break;
        }
        // Plain edits have already been written through the controls' pointers and end in the
        // default branch. The cases are the keys with a further effect: greying other controls,
        // copying, or reading and writing files.
        switch (page_key()) {
        case kPenWidthMode: widths_by_mode(); break;
        case kPenUnderlaySwitch:
        case kPenUnderlayMode: underlay_by_switch(); break;
        case kPenCopyDot:
            copy_to_all([&](int n) -> int32_t& { return dot_width(x, n); }, "ドット幅を全て同じ幅に設定します。");
            break;
        case kPenCopyMm:
            copy_to_all([&](int n) -> double& { return mm_width(x, n); }, "ミリ幅を全て同じ幅に設定します。");
            break;
        case kPenCopyUnderlayDot:
            copy_to_all([&](int n) -> int32_t& { return z->pen_width_dot_white[n]; },
                        "下白ドット幅を全て同じ幅に設定します。");
            break;
        case kPenCopyUnderlayMm:
            copy_to_all([&](int n) -> double& { return z->pen_width_mili_white[n]; },
                        "下白ミリ幅を全て同じ幅に設定します。");
            break;
        case kPenCopyDisplay:
            copy_to_all([&](int n) -> int32_t& { return display_colour(x, n); }, "全て同じ色に設定します。");
            break;
        case kPenCopyPrint:
            copy_to_all([&](int n) -> int32_t& { return print_colour(x, n); }, "全て同じ印刷色に設定します。");
            break;
        case kPenDisplayToPrint:
            if (pen_confirm("印刷色を表示色と同じ設定にします。")) {
                // Pen 0 is left out, so its print colour stays as it was.
                for (int n = 1; n < kPens; ++n) print_colour(x, n) = display_colour(x, n);
                pen_refresh_all();
            }
            break;
        case kPenSystemColours:
            if (pen_confirm("表示色をデフォルトに戻します。")) {
                // The colours come from the drawing's own default table; pen 0 keeps its display
                // colour.
                for (int n = 1; n < kPens; ++n) display_colour(x, n) = static_cast<int32_t>(z->default_color[n]);
                pen_refresh_all();
            }
            break;
        case kPenDefaults:
            if (pen_confirm("色・線種・文字フォントをシステム既定値に戻します。")) {
                // Passes null where a path would go and so reads no settings file. The call can't
                // reach the modes kept in local variables, so these are set one by one below;
                // without that they would carry the old choices into the drawing.
                read_pen_text_settings(x, z, nullptr);
                detail = 1;
                x->print_real_sw = 1;
                width_display = 0;
                colour_display = 0;
                // 16777215 is 0xFFFFFF, white. It takes effect once the one-colour display is
                // chosen, since colour_display has just been set to 0.
                one_colour = 16777215;
                pen_refresh_all();
                // The width mode may differ after the reset, so the greying is worked out anew
                // once the values are shown.
                widths_by_mode();
                underlay_by_switch();
            }
            break;
        case kPenLoadNew:
            if (pen_confirm("新規作成時の図面属性の呼び出し")) {
                // Reading and saving the new-drawing settings ask different functions for the
                // path, so the two need not name the same file.
                const std::string path = new_drawing_settings_read_path();
                // A failed load is reported and the page stays open; the refresh after it shows
                // whatever the block holds then.
                if (!load_pen_text_settings(x, z, path.c_str())) show_settings_unreadable(path.c_str());
            }
            pen_refresh_all();
            widths_by_mode();
            underlay_by_switch();
            break;
        case kPenSaveNew:
            if (pen_confirm("現在の状態を新規作成時の図面属性とする"))
                write_pen_text_settings(x, z, new_drawing_settings_write_path().c_str());
            pen_refresh_all();
            widths_by_mode();
            underlay_by_switch();
            break;
        case kPenLoad: {
            const std::string path = choose_settings_file(kZmnFiles, false);
            // An empty path means no file was chosen: the && then skips both the load and the
            // message.
            if (!path.empty() && !load_pen_text_settings(x, z, path.c_str())) show_settings_unreadable(path.c_str());
            pen_refresh_all();
            widths_by_mode();
            underlay_by_switch();
            break;
        }
        case kPenSave: {
            const std::string path = choose_settings_file(kZmnFiles, true);
            // Writes the block as edited on the page, before it has been applied to the drawing.
            // The modes held in locals are not part of the call.
            if (!path.empty()) write_pen_text_settings(x, z, path.c_str());
            pen_refresh_all();
            widths_by_mode();
            underlay_by_switch();
            break;
        }
        default: break;
        }
    }

    // 5. Leaving the page.
    z->real_draw = detail;
    x->DISP_LINE_COLOR_MODE = colour_display;
    x->XVAL_DISP_LINE_COLOR = one_colour;
    // -1 stands for no override, so each pen keeps its own colour; with the one-colour display the
    // chosen colour goes to lines and text alike.
    const int override_colour = colour_display == 1 ? one_colour : -1;
    z->disp_line_color = override_colour;
    z->disp_text_color = override_colour;
    x->disp_pen_width = width_display;
    // Reverses the conversion made at the opening: choice 1 is stored as -1 and choice 0 as 1, so
    // reopening the page finds the same choice.
    z->disp_pen_width = width_display == 1 ? -1 : 1;
    // Until here the drawing has kept its former pen widths, colours and dash patterns; the edited
    // block is now carried over, whichever way the page was left.
    apply_pen_text_settings(x, z);
    xtov_function(z, "Delete_Pen", 0, nullptr);
    return other_page ? 1 : 0;
}

}  // namespace qv_settings
