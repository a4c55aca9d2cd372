/*
 * Runs the SANKYUU command as a loop: the main panel is shown, the chosen mode runs, and the panel
 * returns until it ends with a result other than 1. The panels write straight into two shared
 * records, which the numbering and the table reach through area_settings and table_layout. Numbers
 * go through one key table for both loading and saving, texts through a pair of helpers. The text
 * sets and title strings exist only between load_area_settings and save_area_settings, so the
 * modes and panels must run between these two.
 */
#include "plugins/detail/sansya/area_settings.h"

#include <iterator>

#include "plugins/common/host_steps.h"
#include "plugins/common/panel.h"
#include "plugins/common/settings.h"
#include "plugins/common/state_fields.h"
#include "plugins/detail/sansya/area_table.h"

namespace sansya {

namespace {

SankyuuSettings g_area;
SankyuuTableLayout g_layout;

constexpr int kAreaFieldType = 11;  // number or text field

const char* const kAreaTitleDefault = "\x8EO\x8E\xCE\x8B\x81\x90\xCF\x95\x5C";  // 三斜求積表
const char* const kColumnTitleKeys[7] = {"r2title[0]", "r2title[1]", "r2title[2]", "r2title[3]",
                                         "r2title[4]", "r2title[5]", "r2title[6]"};
const char* const kColumnTitleDefaults[7] = {"No.",
                                             "\x92\xEA\x95\xD3" /* 底辺 */,
                                             "\x8D\x82\x82\xB3" /* 高さ */,
                                             "\x94{\x96\xCA\x90\xCF" /* 倍面積 */,
                                             "\x8Cv" /* 計 */,
                                             "1/2",
                                             "\x96\xCA\x90\xCF" /* 面積 */};
const char* const kAreaUnitNames[4] = {"\x83~\x83\x8A" /* ミリ */, "\x83Z\x83\x93\x83`" /* センチ */,
                                       "\xD2\xB0\xC4\xD9" /* ﾒｰﾄﾙ */, "\x83L\x83\x8D" /* キロ */};

// Ties each ini key to the variable it fills, with its default last. The first pointer is for a
// double, the second for an integer, and one of the two is null. Loading and saving share the
// list, so a key added here is both read and written.
const plugkit::Setting* area_number_keys(int& count)
{
    SankyuuSettings& a = g_area;
    SankyuuTableLayout& l = g_layout;
    // Static because the caller receives a pointer to it, while `all` ends with the call. Its size
    // must grow with the entries of `all`, since the copy below does not check it.
    static plugkit::Setting keys[13];
    const plugkit::Setting all[] = {
        {"dummy", nullptr, &a.mode, 0},
        {"sel_mode", nullptr, &a.sel_mode, 0},
        {"num_text_color", nullptr, &a.num_text_color, 5},
        {"num_line_color", nullptr, &a.num_line_color, 15},
        {"fig_text_color", nullptr, &a.fig_text_color, 5},
        {"fig_line_color", nullptr, &a.fig_line_color, 15},
        {"start_number", nullptr, &a.start_number, 1},
        {"maru_bai", &a.maru_bai, nullptr, 2},
        {"takasa_bai", &l.takasa_bai, nullptr, 2},
        {"r2bai[0]", &l.r2bai[0], nullptr, 5},
        {"r2bai[1]", &l.r2bai[1], nullptr, 7},
        {"r2bai[2]", &l.r2bai[2], nullptr, 7},
        {"r2bai[3]", &l.r2bai[3], nullptr, 8},
    };
    std::copy(std::begin(all), std::end(all), keys);
    count = static_cast<int>(std::size(all));
    return keys;
}

char* read_area_text(char* old, const char* key, const char* fallback)
{
    const char* none = nullptr;
    // Where the host does not serve the ini call, the text becomes the fallback. Either way the
    // result replaces `old`, so the caller must store it back in the same variable.
    if (!plugkit::served<&Xproc::host_ini_read_string_alloc>())
        return plugkit::host<&Xproc::host_string_assign>(old, fallback, none, 0);
    return plugkit::table()->host_ini_read_string_alloc(old, key, nullptr, nullptr, fallback);
}

void write_area_text(const char* key, const char* value)
{
    const char* none = nullptr;
    // A null text is written as an empty one.
    plugkit::host<&Xproc::host_ini_write_string>(key, value != nullptr ? value : "", none, none);
}

}  // namespace

SankyuuSettings& area_settings() { return g_area; }
SankyuuTableLayout& table_layout() { return g_layout; }

// Creates the two text sets and fills the settings from the ini file; save_area_settings is its
// counterpart and releases what is made here. A set that could not be created stays null, and the
// code that uses it tests for that.
void load_area_settings()
{
    SankyuuSettings& a = g_area;
    const char* none = nullptr;
    a.num_text = plugkit::host<&Xproc::textparam_new>(static_cast<TextParamSet*>(nullptr));
    a.fig_text = plugkit::host<&Xproc::textparam_new>(static_cast<TextParamSet*>(nullptr));
    if (a.num_text != nullptr) plugkit::host<&Xproc::textparam_keyword_op>("GETINI", a.num_text, none, "num_text");
    if (a.fig_text != nullptr) plugkit::host<&Xproc::textparam_keyword_op>("GETINI", a.fig_text, none, "fig_text");
    int count = 0;
    const plugkit::Setting* keys = area_number_keys(count);
    plugkit::load_settings(keys, count, -1);
    // The current pointer is handed over as the old string. It is null at the first run and after
    // each save.
    a.title = read_area_text(a.title, "title", kAreaTitleDefault);
    for (int i = 0; i < 7; ++i)
        g_layout.r2title[i] = read_area_text(g_layout.r2title[i], kColumnTitleKeys[i], kColumnTitleDefaults[i]);
    // Modes are forced to one of their two values, so that the panel and the branches on them
    // agree: a stored 7 becomes 0.
    if (a.mode != 1) a.mode = 0;
    if (a.sel_mode != 1) a.sel_mode = 0;
    // The panel offers four units, 0 to 3; a value outside them falls back to the first.
    if (a.fig_text != nullptr && (a.fig_text->unit < 0 || a.fig_text->unit > 3)) a.fig_text->unit = 0;
}

// Writes everything back and releases it, which ends the life of the sets and strings. A mode
// started after this would find num_text or fig_text null.
void save_area_settings()
{
    SankyuuSettings& a = g_area;
    const char* none = nullptr;
    if (a.num_text != nullptr) {
        // The set must be written before it is freed, as the ini values are taken from it.
        plugkit::host<&Xproc::textparam_keyword_op>("SETINI", a.num_text, none, "num_text");
        plugkit::host<&Xproc::textparam_free>(a.num_text);
        a.num_text = nullptr;
    }
    if (a.fig_text != nullptr) {
        plugkit::host<&Xproc::textparam_keyword_op>("SETINI", a.fig_text, none, "fig_text");
        plugkit::host<&Xproc::textparam_free>(a.fig_text);
        a.fig_text = nullptr;
    }
    int count = 0;
    const plugkit::Setting* keys = area_number_keys(count);
    plugkit::save_settings(keys, count, -1);
    // Title and column texts are written first and freed below, since the same pointers serve both
    // steps.
    write_area_text("title", a.title);
    for (int i = 0; i < 7; ++i) write_area_text(kColumnTitleKeys[i], g_layout.r2title[i]);
    plugkit::host<&Xproc::host_string_free>(static_cast<void*>(a.title));
    // Cleared so that the next load does not hand a freed string to the host as the old one; the
    // column titles below are cleared for the same reason.
    a.title = nullptr;
    for (char*& t : g_layout.r2title) {
        plugkit::host<&Xproc::host_string_free>(static_cast<void*>(t));
        t = nullptr;
    }
}

namespace {

// The panel gets the address of the string pointer, not the string, so the field is bound to the
// setting itself and nothing is copied back afterwards.
void text_field(int row, int first, int last, char** text)
{
    plugkit::host<&Xproc::panel_add_control>(row, first, last, kAreaFieldType, 1, "", 0.0, 1.0, 0.0, 0.0,
                                             static_cast<int*>(nullptr), static_cast<int*>(nullptr),
                                             static_cast<double*>(nullptr), static_cast<double*>(nullptr), text, 0,
                                             -1.0, -1.0, -1.0, -1.0);
}

// A number field (value kind 1, a plain number) from 0 upward.
void number_field(int row, int first, int last, double* value, int key)
{
    plugkit::add_control(row, first, last, kAreaFieldType, 1, "", plugkit::kPlainNumber, 0, 0, plugkit::kLargest,
                         nullptr, value, key);
}

// A push button face showing its label alone, in the panel's text colour.
void label(int row, int first, int last, const char* text, int key = 0)
{
    constexpr int kPlainLabel = 98;
    plugkit::add_control(row, first, last, plugkit::kPushButton, kPlainLabel, text, -1, 0, 0, 0, nullptr, nullptr, key);
}

// The mode's rows enabled, the other mode's greyed.  The two modes share
// cells: the greyed ones leave the screen first, so that they do not take
// away what the enabled ones drew there.
void apply_mode(int redraw)
{
    // Key 203 marks the table mode's rows, 204 those of the numbering, and 207 the details button,
    // which goes with the table. Keys 201 and 206, the mode choice and the text size button, are
    // left alone, as both modes need them.
    if (g_area.mode == 1) {
        plugkit::set_controls_enabled(0, 204, redraw);
        plugkit::set_controls_enabled(1, 203, redraw);
        plugkit::set_controls_enabled(1, 207, redraw);
    } else {
        plugkit::set_controls_enabled(0, 203, redraw);
        plugkit::set_controls_enabled(0, 207, redraw);
        plugkit::set_controls_enabled(1, 204, redraw);
    }
}

// Builds the main panel with the controls of both modes at once and binds them to the fields of
// g_area, so a choice survives when the panel is closed and built again.
void build_area_panel(double x, double y)
{
    using namespace plugkit;
    SankyuuSettings& a = g_area;
    TextParamSet* f = a.fig_text;
    // A negative coordinate is passed as -1. The command starts with -1, -1 and later gives the
    // place where the panel last stood.
    host<&Xproc::panel_begin>(14, 26, x < 0 ? -1 : static_cast<int>(x), y < 0 ? -1 : static_cast<int>(y));
    add_options(0, 0, 15, &a.mode, 0, 201,
                {"\x8B\x81\x90\xCF\x97p\x83""f\x81[\x83^\x8D\xEC\x90\xAC" /* 求積用データ作成 */});
    add_options(0, 16, 23, &a.mode, 1, 201, {"\x95\x5C\x82\xCC\x8D\xEC\x90\xAC" /* 表の作成 */});
    // Mode 0: the first number; mode 1: the range.
    host<&Xproc::panel_add_int_row_keyed>(2, "\x8AJ\x8En\x94\xD4\x8D\x86" /* 開始番号 */, 0, static_cast<int*>(nullptr),
                                          0, 0, &a.start_number, static_cast<int*>(nullptr), -10000000.0, 10000000.0,
                                          1.0, 1.0, kPlainNumber, 0, 15, 204);
    label(2, 0, 5, "\x94\xCD\x88\xCD\x82\xF0" /* 範囲を */, 203);
    add_options(2, 6, 15, &a.sel_mode, 0, 203, {"\x8Ew\x92\xE8\x82\xB5\x82\xC8\x82\xA2" /* 指定しない */});
    add_options(2, 16, 24, &a.sel_mode, 1, 203, {"\x8Ew\x92\xE8\x82\xB7\x82\xE9" /* 指定する */});
    label(4, 9, 16, "\x95\x5C\x8E\xA6\x8C`\x8E\xAE" /* 表示形式 */);
    add_control(4, 17, 20, kPushButton, 1, "\x8F\xDA\x8D\xD7" /* 詳細 */, 0, 0, 0, 0, nullptr, nullptr, 207);
    // The colours of mode 0 and of mode 1 on the same rows.
    add_control(5, 1, 4, kStepper, 1, "\x94\xD4\x8D\x86" /* 番号 */, 1, 1, 1, 8, &a.num_text_color, nullptr, 204);
    host<&Xproc::panel_add_color_field>(5, &a.num_text_color, static_cast<int*>(nullptr), 0, 5, 14, 204);
    add_control(6, 1, 4, kStepper, 1, "\x90\xFC\x82\xCC" /* 線の */, 1, 1, 1, 8, &a.num_line_color, nullptr, 204);
    host<&Xproc::panel_add_color_field>(6, &a.num_line_color, static_cast<int*>(nullptr), 0, 5, 14, 204);
    add_control(5, 1, 4, kStepper, 1, "\x8E\x9A\x82\xCC" /* 字の */, 1, 1, 1, 8, &a.fig_text_color, nullptr, 203);
    host<&Xproc::panel_add_color_field>(5, &a.fig_text_color, static_cast<int*>(nullptr), 0, 5, 14, 203);
    add_control(6, 1, 4, kStepper, 1, "\x98g\x82\xCC" /* 枠の */, 1, 1, 1, 8, &a.fig_line_color, nullptr, 203);
    host<&Xproc::panel_add_color_field>(6, &a.fig_line_color, static_cast<int*>(nullptr), 0, 5, 14, 203);
    add_control(7, 1, 14, kPushButton, 1, "\x95\xB6\x8E\x9A\x83T\x83""C\x83Y" /* 文字サイズ */, 0, 0, 0, 0, nullptr,
                nullptr, 206);
    // These controls take addresses inside fig_text, so they are left out when the set does not
    // exist; the rows below are guarded likewise.
    if (f != nullptr)
        add_int_row(8, "\x8F\xAC\x90\x94\x88\xC8\x89\xBA" /* 小数以下 */, 0, &f->marume, 0, 1, &f->keta, nullptr, -100,
                    100, 1, 0, kPlainNumber, 3, 22, 203);
    // Three controls work on the one value maru_bai: this stepper with 1, the next with 0.1, and
    // the number field for typing.
    add_control(8, 0, 9, kStepper, 1, "\x89~\x82\xCC\x92\xBC\x8C""a" /* 円の直径 */, 1, 0, 0, kLargest, nullptr,
                &a.maru_bai, 204);
    add_control(8, 10, 11, kStepper, 1, "", 0.1, 0, 0, kLargest, nullptr, &a.maru_bai, 204);
    number_field(8, 12, 17, &a.maru_bai, 204);
    label(9, 0, 25,
          "(\x95\xB6\x8E\x9A\x8D\x82\x82\xB3\x82\xCC\x89\xBD\x94{\x82\xA9\x82\xF0\x93\xFC\x82\xEA\x82\xE9)" /* (文字高さの何倍かを入れる) */,
          204);
    if (f != nullptr) {
        add_control(9, 3, 22, kCheckBox, 1, "\x83J\x83\x93\x83}\x82\xF0\x95t\x82\xAF\x82\xE9" /* カンマを付ける */, 0, 1,
                    0, 1, &f->kanma, nullptr, 203);
        add_control(10, 3, 22, kCheckBox, 1, "\x95s\x97v\x82\xC8\x82O\x82\xF0\x82\xC6\x82\xE9" /* 不要な０をとる */, 0,
                    1, 0, 1, &f->toru, nullptr, 203);
        add_options(11, 1, 24, &f->maru_type, 0, 203,
                    {"4\x8E\xCC""5\x93\xFC" /* 4捨5入 */, "\x90\xD8\x82\xE8\x8E\xCC" /* 切り捨 */,
                     "\x90\xD8\x82\xE8\x8F\xE3" /* 切り上 */, "0/5"});
        // Four choices, matching the range 0 to 3 that load_area_settings enforces for unit.
        add_options(12, 1, 24, &f->unit, 0, 203,
                    {kAreaUnitNames[0], kAreaUnitNames[1], kAreaUnitNames[2], kAreaUnitNames[3]});
    }
    // Must come after the last control, because rows are switched by key and have to exist. No
    // redraw is asked for, as the panel is not shown yet.
    apply_mode(0);
}

// The table's titles and proportions, edited in place: the controls point into g_layout and
// g_area, and nothing is copied or restored here when the panel ends.
void run_properties_panel(double x, double y)
{
    using namespace plugkit;
    SankyuuTableLayout& l = g_layout;
    host<&Xproc::panel_begin>(11, 40, static_cast<int>(x), static_cast<int>(y));
    label(0, 0, 7, "\x83^\x83""C\x83g\x83\x8B" /* タイトル */);
    text_field(0, 8, 31, &g_area.title);
    const char* const heads[4] = {"\x94\xD4\x8D\x86" /* 番号 */, "\x92\xEA\x95\xD3" /* 底辺 */,
                                  "\x8D\x82\x82\xB3" /* 高さ */, "\x94{\x96\xCA\x90\xCF" /* 倍面積 */};
    // Each column takes ten cells: for i = 2 the heading and title field span cells 20 to 29, the
    // stepper 20 to 21 and the width field 22 to 27.
    for (int i = 0; i < 4; ++i) {
        label(1, 10 * i, 10 * i + 9, heads[i]);
        text_field(2, 10 * i, 10 * i + 9, &l.r2title[i]);
        add_control(4, 10 * i, 10 * i + 1, kStepper, 1, "", 1, 0, 1, 1000, nullptr, &l.r2bai[i], 0);
        number_field(4, 10 * i + 2, 10 * i + 7, &l.r2bai[i], 0);
    }
    label(3, 0, 39,
          "\x98g\x82\xCC\x95\x9D\x81i\x95\xB6\x8E\x9A\x8D\x82\x82\xB3\x82\xCC\x89\xBD\x94{\x82\xA9\x82\xF0\x93\xFC\x82\xEA\x82\xDC\x82\xB7\x81j" /* 枠の幅（文字高さの何倍かを入れます） */);
    label(5, 0, 39,
          "\x8Ds\x82\xCC\x8A\xD4\x8Au\x81i\x95\xB6\x8E\x9A\x8D\x82\x82\xB3\x82\xCC\x89\xBD\x94{\x82\xA9\x82\xF0\x93\xFC\x82\xEA\x82\xDC\x82\xB7\x81j" /* 行の間隔（文字高さの何倍かを入れます） */);
    add_control(6, 0, 1, kStepper, 1, "", 0.1, 0, 0, kLargest, nullptr, &l.takasa_bai, 0);
    number_field(6, 2, 11, &l.takasa_bai, 0);
    label(7, 0, 39, "\x82\xBB\x82\xCC\x91\xBC\x82\xCC\x95\xB6\x8E\x9A" /* その他の文字 */);
    const char* const others[3] = {"\x8Cv" /* 計 */, "\x82P/\x82Q" /* １/２ */, "\x96\xCA\x90\xCF" /* 面積 */};
    for (int i = 0; i < 3; ++i) {
        label(8 + i, 0, 5, others[i]);
        // The first four entries are the column titles, so these follow at 4 to 6: i = 1 edits
        // r2title[5], whose default is "1/2".
        text_field(8 + i, 6, 15, &l.r2title[4 + i]);
    }
    panel_show();
    // No key needs handling here; the loop just keeps the panel running until it ends.
    while (panel_input("\x95\x5C\x82\xCC\x83v\x83\x8D\x83p\x83""e\x83""B\x81[" /* 表のプロパティー */)) {
    }
    panel_close();
}

}  // namespace

void run_sankyuu()
{
    using namespace plugkit;
    // Checked before anything is loaded, so this early return has nothing to release.
    if (xv() == nullptr || drawing() == nullptr) return;
    load_area_settings();
    // The table lives in this call and the table mode reaches it through the pointer set here.
    // That pointer must be cleared before the function returns.
    AreaTable table;
    set_area_table(&table);
    double x = -1, y = -1;
    for (;;) {
        // Taken in every round, before the mode that may change the drawing.
        undo_checkpoint();
        build_area_panel(x, y);
        panel_show();
        int key = 0;
        // Key 201 switches the rows and stays in the panel, now with a redraw because it is on
        // screen. Keys 206 and 207 leave the loop with `key` kept; any other is reset to 0, so
        // that the tests after the loop see just those two.
        while (panel_input("\x8EO\x8E\xCE\x8D\xEC\x90}" /* 三斜作図 */)) {
            key = panel_key();
            if (key == 201) apply_mode(1);
            if (key == 206 || key == 207) break;
            key = 0;
        }
        // Read while the panel is still open, so that the next panel can appear in the same place.
        const Point at = panel_position();
        x = at.x;
        y = at.y;
        panel_close();
        if (key == 206) {
            // The button is shared by both modes and opens the set of the mode now chosen:
            // num_text for the numbering, fig_text for the table.
            TextParamSet* set = g_area.mode == 0 ? g_area.num_text : g_area.fig_text;
            if (set != nullptr) {
                set->disp_mode = 2;
                host<&Xproc::textparam_run_panel>(set, 2, static_cast<int>(x), static_cast<int>(y));
            }
            continue;
        }
        if (key == 207) {
            run_properties_panel(x, y);
            continue;
        }
        // Result 1 starts the chosen mode, and its return leads back to the panel. Any other
        // result ends the loop, and the settings are saved below.
        if (input_result() != 1) break;
        if (g_area.mode == 0)
            sankyuu_data_mode();
        else
            sankyuu_table_mode();
    }
    set_area_table(nullptr);
    save_area_settings();
}

}  // namespace sansya
