// TATEGUI's command: the parameter panel (frame kind, sizes, options, snap
// modes and, with "詳細設定", the attributes of the eleven elements and the
// ".TTG" file buttons), then the placement until the right button.
#include <cstring>
#include <string>

#include "main/host/table/float_bar_record.h"
#include "plugins/common/host_steps.h"
#include "plugins/common/panel.h"
#include "plugins/common/plugin_core.h"
#include "plugins/common/settings.h"
#include "plugins/utility/textdraft/fitting/fitting_commands.h"
#include "plugins/utility/textdraft/fitting/fitting_run.h"

namespace textdraft {

namespace {

// The panel is 35 cells wide, so the column numbers given to the controls run from 0 to 34.
constexpr int kFittingColumns = 35;
constexpr int kFittingKeyType = 231;
constexpr int kFittingKeyPlain = 999;
constexpr int kFittingKeyLoad = 340;
constexpr int kFittingKeySave = 341;
constexpr int kFittingKeyPickSecond = 551;
constexpr int kFittingKeyShowSecond = 552;
constexpr int kFittingKeyPickText = 531;
constexpr int kFittingKeyShowText = 532;
constexpr int kFittingKeyDefaults = 910;

// Element i has its label at index i - 1. Some literals are split because a hex escape takes in
// all hex digits that follow: "\x83" "A" is two bytes, while "\x83A" would be read as one
// oversized escape.
const char* const kFittingElementLabels[kFittingElements] = {
    "\x83h\x83" "A\x8AJ\x8C`",             // ドア開形
    "\x81@\x81@\x8B" "O\x90\xD5",          // 　　軌跡
    "\x81@\x81@\x8C`\x8F\xF3",             // 　　形状
    "\x81@\x81@\x81@\x98g",                // 　　　枠
    "\x95\xC7\x82\xCC\x8AJ\x8C\xFB",       // 壁の開口
    "\x83" "A\x83\x8B\x83~\x98g",          // アルミ枠
    "\x8AO\x95\x94\x92" "f\x96\xCA",       // 外部断面
    "\x8AO\x95\x94\x83~\x83G",             // 外部ミエ
    "\x8E\xBA\x93\xE0\x92" "f\x96\xCA",    // 室内断面
    "\x8E\xBA\x93\xE0\x83~\x83G",          // 室内ミエ
    "\x82v\x82g\x95\xB6\x8E\x9A",          // ＷＨ文字
};

// What the panel functions share. file_name is a reference to the caller's pointer, so when the
// file button replaces the string, fitting_frames still frees the current one at the end.
struct FittingPanel {
    FittingRun& r;
    char*& file_name;  // host string: the ".TTG" file shown in the panel
    int x = 0, y = 0;  // where the panel opens
};

// Adds one control bound to an integer, a real, a text or nothing. The bound pointers lead into
// the live settings, so they must stay valid until the panel is closed.
void fitting_control(int row, int first, int last, int type, int state, const char* label, double d1, double d2,
                     double d3, double d4, int32_t* integer, double* real, int key, char** text = nullptr)
{
    plugkit::host<&Xproc::panel_add_control>(row, first, last, type, state, label, d1, d2, d3, d4, integer,
                                             static_cast<int*>(nullptr), real, static_cast<double*>(nullptr), text,
                                             key, -1.0, -1.0, -1.0, -1.0);
}

// The 16 x 16 picture of a snap mode into its cell of row 8.
void fitting_snap_picture(int column, int mode)
{
    Xval* x = plugkit::xv();
    const FloatBar* strip = x->snap_bar;
    const FloatBar* bar = x->panel_bar;
    // With either bitmap missing the copy is skipped and the row is only refreshed. The source
    // cell starts at page_width * mode + 2, so mode 3 is taken three page widths further right
    // than mode 0.
    if (strip != nullptr && strip->image_dc != nullptr && bar != nullptr && bar->image_dc != nullptr) {
        const int h = plugkit::panel_row_height();
        plugkit::host<&Xproc::stretch_blit>(bar->image_dc, column * plugkit::panel_cell_width(), 8 * h, h, h,
                                            strip->image_dc, strip->page_width * mode + 2, 2, 16, 16, 0x00CC0020);
    }
    plugkit::host<&Xproc::panel_refresh_row>(8);
}

std::string fitting_shown_number(double v)
{
    const char* n = plugkit::host<&Xproc::host_format_number>(v, 0);
    // When the host gives no text, the number is cut to its whole part: 99.7 shows as 99.
    if (n == nullptr || n[0] == '\0') return std::to_string(static_cast<long long>(v));
    return n + 1;  // without the sign position
}

// Lays out rows 0 to 9, and with the detail switch on also the element rows, the text height and
// the file buttons. The controls write straight into p.r.s; scale_label belongs to the caller and
// lives until the panel has been closed.
void fitting_build_panel(FittingPanel& p, const std::string& scale_label)
{
    FittingSettings& s = p.r.s;
    const bool detail = s.f_settei_sw == 1;
    // The row count is fixed here, which is why switching the details on or off needs a new panel
    // and not just a redraw.
    plugkit::host<&Xproc::panel_begin>(detail ? 24 : 10, kFittingColumns, p.x, p.y);
    plugkit::panel_columns() = kFittingColumns;
    plugkit::add_options(0, 0, 34, &s.f_type, 0, kFittingKeyType,
                         {"\x91\xE5\x98g" /* 大枠 */, "\x8F\xAC\x98g" /* 小枠 */,
                          "\x83" "A\x83\x8B\x83~\x91\x8B" /* アルミ窓 */, "\x82R\x95\xFB\x98g" /* ３方枠 */,
                          "\x93_\x8C\x9F\x94\xE0" /* 点検扉 */});
    plugkit::add_real_row(1, "\x81@\x81@\x81@\x81@\x82v" /* 　　　　Ｗ */, 1, nullptr, 0, 0, &s.f_width, nullptr, 0,
                          plugkit::kLargest, 10, 0, plugkit::kPlainNumber, 0, 19, 0, false);
    plugkit::add_real_row(2, "\x81@\x81@\x81@\x81@\x82g" /* 　　　　Ｈ */, 1, nullptr, 0, 0, &s.f_height, nullptr, 0,
                          plugkit::kLargest, 10, 0, plugkit::kPlainNumber, 0, 19, 0, false);
    plugkit::add_real_row(3, "\x95\xCE\x90S\x8B\x97\x97\xA3" /* 偏心距離 */, 1, &s.f_offsw, 0, 1, &s.f_offset, nullptr,
                          0, plugkit::kLargest, 10, 0, plugkit::kPlainNumber, 0, 19, 0, false);
    plugkit::add_options(4, 0, 19, &s.f_origin, 0, kFittingKeyPlain,
                         {"\x92[\x8D\x87\x82\xED\x82\xB9" /* 端合わせ */, "\x92\x86\x90S\x8D\x87\x82\xED\x82\xB9" /* 中心合わせ */});
    plugkit::add_options(5, 0, 19, &s.f_houraku, 0, kFittingKeyPlain,
                         {"\x95\xEF\x97\x8D\x82\xB7\x82\xE9" /* 包絡する */, "\x95\xEF\x97\x8D\x82\xB5\x82\xC8\x82\xA2" /* 包絡しない */});
    plugkit::add_options(6, 0, 19, &s.f_kakikomi, 0, kFittingKeyPlain,
                         {"\x82v\x82g\x8F\x91\x8D\x9E" /* ＷＨ書込 */, "\x82\xB5\x82\xC8\x82\xA2" /* しない */});
    fitting_control(7, 2, 3, plugkit::kPushButton, 0, "1/", -1, 0, 0, 0, nullptr, nullptr, 0);
    plugkit::add_options(7, 4, 19, &s.f_scale_mode, 0, kFittingKeyPlain,
                         {scale_label.c_str(), "50", "100", "\x94" "C\x88\xD3" /* 任意 */});
    plugkit::add_real_row(7, nullptr, 0, nullptr, 0, 0, &s.f_scale_ninni, nullptr, 0, plugkit::kLargest, 10, 0,
                          plugkit::kPlainNumber, 20, 34, 0, false);
    // The arbitrary scale is usable only while "任意" is chosen.
    fitting_control(7, 20, 34, plugkit::kPushButton, 99, nullptr, -1, 3, 0, 0, &s.f_scale_mode, nullptr, 0);
    fitting_control(8, 0, 1, plugkit::kCheckBox, 0, nullptr, 0, 0, 0, 1, &s.sec_snap_sw, nullptr, 0);
    fitting_control(8, 2, 11, plugkit::kStepper, 0, "\x91\xE6\x93\xF1\xBD\xC5\xAF\xCC\xDF" /* 第二ｽﾅｯﾌﾟ */, 1, 1, 0, 12,
                    &s.sec_snap, nullptr, kFittingKeyShowSecond);
    fitting_control(8, 12, 13, plugkit::kPushButton, 99, nullptr, -1, 0, 0, 0, nullptr, nullptr, kFittingKeyPickSecond);
    fitting_control(8, 16, 17, plugkit::kCheckBox, 0, nullptr, 0, 0, 0, 1, &s.trd_snap_sw, nullptr, 0);
    fitting_control(8, 18, 27, plugkit::kStepper, 0, "\x95\xB6\x8E\x9A\xBD\xC5\xAF\xCC\xDF" /* 文字ｽﾅｯﾌﾟ */, 1, 1, 0, 12,
                    &s.trd_snap, nullptr, kFittingKeyShowText);
    fitting_control(8, 28, 29, plugkit::kPushButton, 99, nullptr, -1, 0, 0, 0, nullptr, nullptr, kFittingKeyPickText);
    fitting_control(9, 13, 20, plugkit::kCheckBox, 1, "\x8F\xDA\x8D\xD7\x90\xDD\x92\xE8" /* 詳細設定 */, 0, 0, 0, 1,
                    &s.f_settei_sw, nullptr, 0);
    if (detail) {
        for (int i = 1; i <= kFittingElements; ++i) {
            FittingElement& e = s.elements[i];
            // Element 1 lands on row 10 and element 11 on row 20, directly below the detail switch
            // on row 9 and above the text height on row 21.
            const int row = 9 + i;
            fitting_control(row, 0, 7, plugkit::kStepper, 0, kFittingElementLabels[i - 1], 1, 0, 1, 200, &e.layer,
                            nullptr, 0);
            // The label stepper and this number field are bound to the same layer value. laysw 0
            // means the active layer at placement; for the group, switch 0 takes the active one, 1
            // the number entered and 2 one that the host finds free.
            plugkit::add_int_row(row, "", 1, &e.laysw, 0, 1, &e.layer, nullptr, 1, 200, 1, 1, 4, 8, 14, 0);
            plugkit::add_int_row(row, "", 1, &e.grpsw, 0, 2, &e.group, nullptr, 1, 32000, 1, 1, 5, 16, 24, 0);
            fitting_control(row, 26, 27, 16, -1, nullptr, 0, 0, 1, 15, &e.color, nullptr, 0);
            fitting_control(row, 28, 31, 17, -1, nullptr, 0, 0, 1, 8, &e.style, nullptr, 0);
        }
        plugkit::add_real_row(21, "\x88\xF3\x8D\xFC\x95\xB6\x8E\x9A\x8D\x82\x82\xB3" /* 印刷文字高さ */, 1, nullptr, 0, 0,
                              &s.f_kakikomi_height, nullptr, 0, plugkit::kLargest, 10, 0, plugkit::kPlainNumber, 0, 19,
                              0, false);
        fitting_control(21, 25, 34, plugkit::kPushButton, 1, "\xBC\xBD\xC3\xD1\x8A\xF9\x92\xE8\x92l" /* ｼｽﾃﾑ既定値 */,
                        -1, 0, 0, 0, nullptr, nullptr, kFittingKeyDefaults);
        fitting_control(22, 0, 3, plugkit::kPushButton, 1, "\x8C\xC4\x8F" "o" /* 呼出 */, -1, 0, 0, 0, nullptr,
                        nullptr, kFittingKeyLoad);
        fitting_control(22, 4, 7, plugkit::kPushButton, 1, "\x8F\x91\x8D\x9E" /* 書込 */, -1, 0, 0, 0, nullptr,
                        nullptr, kFittingKeySave);
        fitting_control(22, 8, 34, 11, -1, nullptr, 0, 1, 0, 0, nullptr, nullptr, 0, &p.file_name);
    }
    // Columns 12 and 28 are the first cells of the two pick buttons, which have no label of their
    // own, so the pictures go on after the controls have been added.
    fitting_snap_picture(12, s.sec_snap);
    fitting_snap_picture(28, s.trd_snap);
    plugkit::panel_show();
}

// "呼出" and "書込": the file dialog, then the reader or the writer; a
// file that cannot be opened changes nothing and sounds the warning.
void fitting_file_button(FittingPanel& p, bool save)
{
    char* path = plugkit::host<&Xproc::file_show_common_dialog>(
        static_cast<char*>(nullptr), save ? 2 : 1,
        save ? "\x90\xDD\x92\xE8\x8F\x91\x8D\x9E" /* 設定書込 */ : "\x90\xDD\x92\xE8\x8C\xC4\x8F" "o" /* 設定呼出 */,
        p.file_name, "\x8C\x9A\x8B\xEF\x90\xDD\x92\xE8(.TTG)|*.ttg|All(*.*)|*.*||" /* 建具設定 */, ".TTG",
        "Tategu_Settei_File_Name", static_cast<const char*>(nullptr), static_cast<const char*>(nullptr),
        static_cast<const char*>(nullptr));
    // A null path leaves nothing to free. An empty one changes nothing either, but it still has to
    // reach the free at the end.
    if (path == nullptr) return;
    if (path[0] != '\0') {
        // Read into a copy first, so a file that cannot be opened leaves
        // the settings as they were.
        FittingSettings copy = p.r.s;
        const int ok = save ? fitting_write_file(path, p.r.s) : fitting_read_file(path, copy);
        if (ok == 1) {
            if (!save) p.r.s = copy;
            // The assignment returns the pointer to use from now on, so it has to be stored back;
            // through the reference this also updates the pointer in fitting_frames.
            p.file_name = plugkit::host<&Xproc::host_string_assign>(p.file_name, path, static_cast<const char*>(nullptr), 0);
        } else {
            plugkit::warning_sound();
        }
    }
    plugkit::host<&Xproc::host_string_free>(path);
}

}  // namespace

// Alternates between the panel and the placement. The inner loop serves the panel's keys and ends
// for one of three reasons: a rebuild, a placement, or the end of the command, which input_result
// 2 signals. The settings live in r throughout and are written back once, after the outer loop.
void fitting_frames()
{
    Xval* x = plugkit::xv();
    if (x == nullptr || plugkit::drawing() == nullptr) return;
    FittingRun r;
    {
        // Some eighty keys: one file access for them all.
        plugkit::SettingsCache cache(true);
        fitting_load_settings(r.s);
    }
    // The file shown at first is TATEGUI.TTG in the plugin folder; where the host offers the
    // string reader, the stored name takes its place and the default serves as the fallback.
    char* file_name = plugkit::host<&Xproc::host_string_assign>(static_cast<char*>(nullptr), x->dll_folder,
                                                                 "TATEGUI.TTG", 0);
    if (plugkit::served<&Xproc::host_ini_read_string_alloc>())
        file_name = plugkit::table()->host_ini_read_string_alloc(file_name, "settei_file", nullptr, nullptr,
                                                                 file_name != nullptr ? file_name : "");
    FittingPanel p{r, file_name, static_cast<int>(x->cursor_x), static_cast<int>(x->cursor_y)};
    for (;;) {
        plugkit::undo_checkpoint();
        ZumenRecord* z = plugkit::drawing();
        // The label is made anew for each panel, since it shows the print scale of the drawing as
        // it is now.
        const std::string scale_label = fitting_shown_number(z->print_scale);
        fitting_build_panel(p, scale_label);
        bool rebuild = false;
        for (;;) {
            // The panel changes the switch in place during panel_input, so the old value has to be
            // taken before the call to notice that it was toggled.
            const int detail = r.s.f_settei_sw;
            if (!plugkit::panel_input("")) break;
            if (r.s.f_settei_sw != detail) {
                rebuild = true;
                break;
            }
            const int key = plugkit::panel_key();
            // A load or a reset changes values that the open panel already shows, so the panel is
            // built again. The position in p stays the same and the new panel opens where the old
            // one was.
            if (key == kFittingKeyLoad || key == kFittingKeySave) {
                fitting_file_button(p, key == kFittingKeySave);
                rebuild = true;
                break;
            }
            if (key == kFittingKeyDefaults) {
                fitting_restore_defaults(r.s);
                rebuild = true;
                break;
            }
            if (key == kFittingKeyPickSecond || key == kFittingKeyPickText) {
                // The reference makes the pick write directly into the setting that belongs to the
                // button, so the picture is then drawn from the new mode.
                int& mode = key == kFittingKeyPickSecond ? r.s.sec_snap : r.s.trd_snap;
                mode = plugkit::host<&Xproc::snap_mode_pick>(static_cast<int>(x->cursor_x) + 1,
                                                            static_cast<int>(x->cursor_y) + 1, mode);
                fitting_snap_picture(key == kFittingKeyPickSecond ? 12 : 28, mode);
            } else if (key == kFittingKeyShowSecond) {
                fitting_snap_picture(12, r.s.sec_snap);
            } else if (key == kFittingKeyShowText) {
                fitting_snap_picture(28, r.s.trd_snap);
            }
        }
        // The panel is closed on every way out of the inner loop, before a rebuild as well as
        // before the placement asks for points in the drawing.
        plugkit::panel_close();
        if (rebuild) continue;
        if (plugkit::input_result() == 2) break;
        // Turns the choice into the factor used for the height of the W and H texts; the frame
        // itself does not use it. Mode 1 gives 50 and mode 3 the value entered. A mode outside 0
        // to 3 leaves the scale from the last pass.
        switch (r.s.f_scale_mode) {
        case 0: r.s.scale = z->print_scale; break;
        case 1: r.s.scale = 50; break;
        case 2: r.s.scale = 100; break;
        case 3: r.s.scale = r.s.f_scale_ninni; break;
        default: break;
        }
        fitting_place(r);
        // After a placement the next panel opens at the cursor, close to where the user was
        // working.
        p.x = static_cast<int>(x->cursor_x);
        p.y = static_cast<int>(x->cursor_y);
    }
    {
        // The cache is limited to this block, as it is for the load, so it has ended before the
        // file name is freed.
        plugkit::SettingsCache cache(true);
        fitting_save_settings(r.s);
    }
    plugkit::host<&Xproc::host_string_free>(file_name);
}

}  // namespace textdraft
