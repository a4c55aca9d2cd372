/*
 * Runs the splice command around one SpliceState, from saved settings to placement. The settings
 * choose the list file, one slot of it is loaded into s.current, and the panel's controls are
 * bound by address to s, so input lands there directly. A click on a control is answered by its
 * key, with a refresh or a rebuild; a left click in the drawing closes the panel, places the
 * splices and opens it again. At the end the record and the settings are written out.
 */
#include "plugins/detail/beamjoint/splice_command.h"

#include <cfloat>
#include <cstring>
#include <memory>
#include <string>

#include "main/host/table/float_bar_record.h"
#include "main/host/table/offscreen_record.h"
#include "plugins/common/host_steps.h"
#include "plugins/common/panel.h"
#include "plugins/common/plugin_core.h"
#include "plugins/common/prompts.h"
#include "plugins/common/settings.h"
#include "plugins/detail/beamjoint/splice_files.h"
#include "plugins/detail/beamjoint/splice_placement.h"
#include "plugins/detail/beamjoint/splice_rules.h"

namespace beamjoint {

namespace {

using plugkit::host;

constexpr int kSpliceColumns = 38, kSpliceShortRows = 8, kSpliceLongRows = 13;
// Keys 202 to 205 must stay one unbroken run, since splice_states and splice_key loop from
// kFileCommandKey to kRecordListKey to switch the list controls together.
constexpr int kFigureKey = 200, kListModeKey = 201, kFileCommandKey = 202, kFileListKey = 203;
constexpr int kRecordCommandKey = 204, kRecordListKey = 205, kLockKey = 206, kDetailsKey = 207;
constexpr int kAutoTextKey = 208, kValueKey = 300, kCalculateKey = 301, kRowKindCaptionKey = 303;
// The lock shuts the whole range 300 to 319, so a new value key belongs inside it. The lock switch
// is key 206, outside the range; inside it, a locked record could not be unlocked again.
constexpr int kWidthKey = 304, kLockedFirst = 300, kLockedLast = 319;
constexpr double kSpliceHigh = 9900;
// Control types and faces of the shell's panel.
constexpr int kSpliceValueField = 11, kSpliceDropDown = 14, kSplicePlainLabel = 98;
// Holds the one record kept between runs while the list mode is off; splice_finish writes it and
// run_splice_command reads it.
const char* const kSpliceLastFile = "~LAST.HTF";
const char* const kSpliceDefaultFile = "TUGI.HTF";

// Passes one control to the host with the second integer and real pointers null. A number field
// binds either integer or real; a drop-down binds integer for the chosen index and text for the
// array of its lines.
void splice_add(int row, double first, double last, int type, int style, const char* label, double n1, double n2,
                double low, double high, int32_t* integer, double* real, char** text, int key, double x = -1,
                double y = -1, double w = -1, double h = -1)
{
    host<&Xproc::panel_add_control>(row, static_cast<int>(first), static_cast<int>(last), type, style, label, n1, n2,
                                    low, high, integer, static_cast<int*>(nullptr), real,
                                    static_cast<double*>(nullptr), text, key, x, y, w, h);
}

// A value field with its caption (a step button) under it.
void splice_real(int row, int first, int last, const char* caption, double* value, double step, int key,
                 int caption_key, double high = kSpliceHigh)
{
    splice_add(row, first, last, kSpliceValueField, 1, nullptr, 1, 0, 0, high, nullptr, value, nullptr, key);
    splice_add(row + 1, first, last, plugkit::kStepper, 1, caption, step, 0, 0, high, nullptr, value, nullptr,
               caption_key);
}

void splice_int(int row, int first, int last, const char* caption, int32_t* value, double low, double high,
                double step, int key)
{
    splice_add(row, first, last, kSpliceValueField, 1, nullptr, 1, 0, low, high, value, nullptr, nullptr, key);
    splice_add(row + 1, first, last, plugkit::kStepper, 1, caption, step, 0, low, high, value, nullptr, nullptr, key);
}

void splice_text(int row, int first, int last, const char* label, int key)
{
    splice_add(row, first, last, plugkit::kPushButton, kSplicePlainLabel, label, -1, 0, 0, 0, nullptr, nullptr,
               nullptr, key);
}

// Empties the panel first, so it serves both a panel just begun and one already open that is
// rebuilt in place.
void splice_build_controls(SpliceState& s)
{
    using plugkit::add_control;
    SpliceRecord& r = s.current;
    const double cw = plugkit::panel_cell_width(), rh = plugkit::panel_row_height();
    host<&Xproc::panel_clear_controls>();
    add_control(0, 1, 5, plugkit::kOptionButton, 1, "\x83t\x83\x89\x83\x93\x83W" /* フランジ */, kFlangeFigure, 0, 0, 0, &s.figure_kind, nullptr,
                kFigureKey);
    add_control(1, 1, 5, plugkit::kOptionButton, 1, "\x82v\x82" "d\x82" "a" /* ＷＥＢ */, kWebFigure, 0, 0, 0, &s.figure_kind, nullptr,
                kFigureKey);
    // The highest index is file_count - 1, so three files give 0 to 2; with no file it is held at
    // 0 instead of -1.
    splice_add(0, 9, 16, kSpliceDropDown, 1, nullptr, 12, 10, 0, s.file_count > 0 ? s.file_count - 1 : 0,
               &s.selected_file, nullptr, s.file_texts, kFileListKey);
    plugkit::add_options(0, 17, 37, &s.file_command, 0, kFileCommandKey,
                         {"\x95\xCA\x96\xBC\x82\xC5\x8BL\x98^" /* 別名で記録 */, "\x90V\x8BK\x82\xC9\x8D\xEC\x90\xAC" /* 新規に作成 */, "\x82\xB1\x82\xEA\x82\xF0\x8D\xED\x8F\x9C" /* これを削除 */});
    add_control(1, 9, 11, plugkit::kOptionButton, 1, "\x8BL\x8D\x86" /* 記号 */, 1, 1, 0, 1, &s.list_mode, nullptr, kListModeKey);
    splice_add(1, 12, 19, kSpliceDropDown, 1, nullptr, 38, 10, 0, kSpliceSlots - 1, &s.list.selected, nullptr,
               s.record_texts, kRecordListKey);
    // Lies over the same cells as the drop-down above and shares its key, but shows the record's
    // name instead of the list line.
    splice_add(1, 12, 19, kSpliceValueField, 1, nullptr, 0, 1, 0, 0, nullptr, nullptr, &s.name_shown,
               kRecordListKey);
    plugkit::add_options(1, 20, 37, &s.record_command, 0, kRecordCommandKey,
                         {"\x8C\x9F\x8D\xF5" /* 検索 */, "\x92\xC7\x89\xC1\x93o\x98^" /* 追加登録 */, "\x82\xB1\x82\xCC\x8Cp\x8E\xE8\x8D\xED\x8F\x9C" /* この継手削除 */});
    // The reference point: nine dots, the top line 6, 7, 8.
    const int dots[3][3] = {{6, 7, 8}, {3, 4, 5}, {0, 1, 2}};
    for (int line = 0; line < 3; ++line)
        for (int col = 0; col < 3; ++col)
            add_control(3 + line, 32 + 2 * col, 33 + 2 * col, plugkit::kOptionButton, 1, nullptr, dots[line][col], 0,
                        0, 0, &s.layout.origin, nullptr, kFigureKey, (32 + 2 * col) * cw, (3 + line) * rh, 2 * cw,
                        rh);
    splice_real(2, 1, 5, "\x82\xCD\x82\xE8\x90\xAC" /* はり成 */, &r.depth, 10, kValueKey, kValueKey);
    splice_real(2, 7, 11, "\x82\xCD\x82\xE8\x95\x9D" /* はり幅 */, &r.width, 10, kWidthKey, kWidthKey);
    splice_real(2, 13, 17, "\x83" "E\x83" "F\x83u" /* ウェブ */, &r.web_thickness, 1, kValueKey, kValueKey);
    splice_real(2, 19, 23, "\xCC\xD7\xDD\xBC\xDE" /* ﾌﾗﾝｼﾞ */, &r.flange_thickness, 1, kValueKey, kValueKey);
    splice_real(2, 25, 29, "\xCC\xA8\xDA\xAF\xC4" /* ﾌｨﾚｯﾄ */, &r.fillet, 1, kValueKey, kValueKey);
    add_control(2, 32, 37, plugkit::kOptionButton, 1, "\x83\x8D\x83" "b\x83N" /* ロック */, 1, 1, 0, 1, &r.locked, nullptr, kLockKey);
    splice_int(4, 1, 5, "\xCE\xDE\xD9\xC4\x8C" "a" /* ﾎﾞﾙﾄ径 */, &r.bolt_diameter, 16, 24, 2, kValueKey);
    splice_int(4, 7, 10, "\x82\x97\x97\xF1\x90\x94" /* ｗ列数 */, &r.web_columns, 1, 100, 1, kValueKey);
    splice_text(4, 11, 11, "\x81~" /* × */, 0);
    splice_int(4, 12, 15, "\x82\x97\x96{\x90\x94" /* ｗ本数 */, &r.web_bolts_per_column, 1, 100, 1, kValueKey);
    // This drop-down and the stepper below change the same flange_row_kind under different keys,
    // so that splice_key can answer a step by refreshing the bound controls.
    splice_add(4, 17, 20, kSpliceDropDown, 1, nullptr, 4, 3, 0, 2, &r.flange_row_kind, nullptr, s.row_kind_texts,
               kValueKey);
    splice_add(5, 17, 20, plugkit::kStepper, 1, "\x82\x86\x97\xF1\x90\x94" /* ｆ列数 */, 1, 1, 0, 2, &r.flange_row_kind, nullptr, nullptr,
               kRowKindCaptionKey);
    splice_text(4, 21, 21, "\x81~" /* × */, 0);
    splice_int(4, 22, 25, "\x82\x86\x96{\x90\x94" /* ｆ本数 */, &r.flange_bolts, 1, 100, 1, kValueKey);
    splice_real(6, 1, 4, "\x82\xA0\x82\xAB" /* あき */, &s.layout.gap, 1, kValueKey, kValueKey);
    splice_add(6, 5, 10, plugkit::kCheckBox, 1, "w\x93Y\x94\xC2" /* w添板 */, 1, 0, 0, 1, &r.web_plate_on, nullptr, nullptr,
               kValueKey);
    splice_add(6, 11, 12, plugkit::kCheckBox, 1, nullptr, 1, 0, 0, 1, &r.outer_plate_on, nullptr, nullptr,
               kValueKey);
    splice_real(6, 13, 16, "f\x93Y\x8AO" /* f添外 */, &r.outer_plate_thickness, 1, kValueKey, kValueKey);
    splice_add(6, 17, 18, plugkit::kCheckBox, 1, nullptr, 1, 0, 0, 1, &r.inner_plate_on, nullptr, nullptr, 0);
    splice_real(6, 19, 22, "f\x93Y\x93\xE0" /* f添内 */, &r.inner_plate_thickness, 1, kValueKey, kValueKey);
    splice_real(6, 24, 29, "\x97\xC0\x92\xB7\x82\xB3" /* 梁長さ */, &s.layout.length, 100, kValueKey, kValueKey, DBL_MAX);
    add_control(7, 31, 37, plugkit::kOptionButton, 1, "\x8F\xDA\x8D\xD7\x90\xDD\x92\xE8" /* 詳細設定 */, 1, 1, 0, 1, &s.details_open, nullptr,
                kDetailsKey);
    splice_text(6, 30, 37, "\x8E\xA9\x93\xAE\x8Cv\x8EZ\x82n\x82m" /* 自動計算ＯＮ */, kAutoTextKey);
    // The detail rows (outside a short panel).
    splice_text(8, 14, 33, "\x8E\xA9\x93\xAE\x8Cv\x8EZ\x82\xCD\x82n\x82" "e\x82" "e\x82\xC5\x82\xB7" /* 自動計算はＯＦＦです */, kValueKey);
    splice_real(9, 1, 6, "w\x92[\x82\xA0\x82\xAB" /* w端あき */, &r.web_end_distance, 1, kValueKey, kValueKey);
    splice_real(9, 8, 13, "w\x89\x8F\x82\xA0\x82\xAB" /* w縁あき */, &r.web_edge_distance, 1, kValueKey, kValueKey);
    splice_real(9, 15, 20, "W\xCB\xDF\xAF\xC1\x8F" "c" /* Wﾋﾟｯﾁ縦 */, &r.web_pitch_along, 1, kValueKey, kValueKey);
    splice_real(9, 22, 27, "W\xCB\xDF\xAF\xC1\x89\xA1" /* Wﾋﾟｯﾁ横 */, &r.web_pitch_across, 1, kValueKey, 0);
    splice_real(11, 1, 6, "f\x92[\x82\xA0\x82\xAB" /* f端あき */, &r.flange_end_distance, 1, kValueKey, kValueKey);
    splice_real(11, 8, 13, "f\xCB\xDF\xAF\xC1" /* fﾋﾟｯﾁ */, &r.flange_pitch, 1, kValueKey, kValueKey);
    splice_real(11, 15, 20, " g1", &r.gauge_g1, 1, kValueKey, kValueKey);
    splice_real(11, 22, 27, " g2", &r.gauge_g2, 1, kValueKey, kValueKey);
    add_control(12, 33, 37, plugkit::kOptionButton, 1, "\x8Cv\x8EZ" /* 計算 */, 1, 1, 0, 1, &s.calc_pressed, nullptr,
                kCalculateKey);
}

// Derives which controls answer from list_mode, locked and details_open. It has to follow
// splice_build_controls, which makes the controls it acts on.
void splice_states(SpliceState& s, int redraw)
{
    for (int key = kFileCommandKey; key <= kRecordListKey; ++key)
        plugkit::set_controls_enabled(s.list_mode ? 1 : 0, key, redraw);
    plugkit::set_controls_enabled(s.current.locked ? 0 : 1, kCalculateKey, redraw);
    plugkit::set_controls_enabled(s.details_open ? 0 : 1, kAutoTextKey, redraw);
}

// The two frames of the panel's picture: round the row kind and its
// caption, and round the detail rows.
void splice_frames()
{
    const FloatBar* bar = plugkit::xv()->panel_bar;
    if (bar == nullptr) return;
    HostDC dc = bar->image_dc != nullptr ? bar->image_dc : offscreen_bitmap_dc(bar->image);
    if (dc == nullptr) return;
    const double cw = plugkit::panel_cell_width(), rh = plugkit::panel_row_height();
    const int shadow = bar->submenu_big_shadow;
    // Covers columns 17 to 20 from row 4 down to 5.7 rows, widened by 2 on each side. With cw 10
    // and rh 20 that is x 168 to 212 and y 78 to 116.
    host<&Xproc::host_draw_line_or_box>(dc, 17 * cw - 2, 4 * rh - 2, 21 * cw + 2, 4 * rh + 1.7 * rh + 2, shadow, "B",
                                        -1, 0);
    host<&Xproc::host_draw_line_or_box>(dc, cw + 2, 8 * rh + 2, 37 * cw - 2, 12.7 * rh, shadow, "B", -1, 0);
}

void splice_redraw_all(SpliceState& s)
{
    // The drop-downs were given the addresses of the text arrays, so the arrays are filled before
    // the panel is shown.
    refresh_shown_texts(s);
    plugkit::panel_show();
    splice_frames();
    plugkit::panel_refresh_all_rows();
}

void splice_open_panel(SpliceState& s)
{
    plugkit::undo_checkpoint();
    host<&Xproc::panel_begin>(s.details_open ? kSpliceLongRows : kSpliceShortRows, kSpliceColumns,
                              static_cast<int>(s.panel_at.x), static_cast<int>(s.panel_at.y));
    splice_build_controls(s);
    splice_states(s, 0);
    splice_redraw_all(s);
    plugkit::set_controls_enabled(s.current.locked ? 0 : 1, kCalculateKey, 2);
}

// Takes in the calculate button, key 301, so a caller that opens the range has to shut the button
// again for a locked record.
void splice_lock_fields(int flag)
{
    for (int key = kLockedFirst; key <= kLockedLast; ++key) plugkit::set_controls_enabled(flag, key, 0);
}

// Without list mode nothing is stored here: s.current alone carries the values until
// splice_finish.
void splice_store(SpliceState& s)
{
    if (s.list_mode) store_splice_record(s.list, s.current, host_text_kit());
}

void splice_row_kind_from_width(SpliceState& s)
{
    s.current.flange_row_kind = row_kind_of_width(s.current.width);
    plugkit::refresh_bound(&s.current.flange_row_kind);
}

// The panel's answer to a click on one of its controls.
enum class SplicePanelStep { kStay, kRebuild };

// The host has already written the new value into s when this runs. kRebuild is for a change to
// the record, the list or the panel's shape, kStay for one that refreshing single controls can
// show.
SplicePanelStep splice_key(SpliceState& s, int previous_file)
{
    switch (plugkit::panel_key()) {
    case kListModeKey:
        for (int key = kFileCommandKey; key <= kRecordListKey; ++key)
            plugkit::set_controls_enabled(s.list_mode ? 1 : 0, key, 2);
        break;
    case kFileCommandKey: {
        const int command = s.file_command;
        // The choice is copied and the option set back to -1, no command, before the work starts,
        // so the old command does not stay selected on the panel.
        s.file_command = -1;
        bool redraw = false;
        if (command == 0) redraw = save_list_as(s);
        else if (command == 1) redraw = new_list_file(s);
        else if (command == 2) redraw = delete_list_file(s);
        if (redraw) return SplicePanelStep::kRebuild;
        plugkit::refresh_bound(&s.file_command);
        plugkit::refresh_bound(&s.selected_file);
        break;
    }
    case kFileListKey: {
        // The name chosen, taken before the list is made anew by the write.
        const int now = s.selected_file;
        const std::string name = now >= 0 && now < s.file_count ? s.files[now] : std::string();
        // The poll has already moved selected_file, but the list in memory still belongs to the
        // old file. Going from entry 1 to 3, the name of 3 is copied, the index goes back to 1,
        // the list is written to file 1, and only then is file 3 read.
        if (previous_file >= 0 && previous_file < s.file_count) {
            s.selected_file = previous_file;
            write_splice_list(s, s.files[previous_file]);
        }
        s.list.selected = 0;
        read_splice_list(s, name);
        // Set again after the read, so the first record of the new file is loaded whatever index
        // the read leaves.
        s.list.selected = 0;
        load_splice_record(s.list, s.current, host_text_kit());
        return SplicePanelStep::kRebuild;
    }
    case kRecordCommandKey: {
        const int command = s.record_command;
        s.record_command = -1;
        bool redraw = false;
        if (command == 0) redraw = search_record(s);
        else if (command == 1) redraw = register_record(s);
        else if (command == 2) redraw = delete_record(s);
        if (redraw) return SplicePanelStep::kRebuild;
        plugkit::refresh_bound(&s.record_command);
        host<&Xproc::panel_refresh_bound_controls>(static_cast<int*>(nullptr), static_cast<double*>(nullptr),
                                                   &s.name_shown);
        break;
    }
    case kRecordListKey:
        // The drop-down has already changed s.list.selected; the values this load replaces were
        // stored by splice_panel before the poll.
        load_splice_record(s.list, s.current, host_text_kit());
        return SplicePanelStep::kRebuild;
    case kLockKey: plugkit::set_controls_enabled(s.current.locked ? 0 : 1, kCalculateKey, 2); break;
    case kDetailsKey: return SplicePanelStep::kRebuild;
    case kCalculateKey:
        // The calculation changes the record in place, hence the rebuild; calc_pressed returns to
        // 0 so the button does not stay marked.
        splice_auto_calculate(s.current);
        s.calc_pressed = 0;
        return SplicePanelStep::kRebuild;
    case kRowKindCaptionKey: plugkit::refresh_bound(&s.current.flange_row_kind); break;
    case kWidthKey:
        // A new width picks the row kind only while the detail rows are hidden; with them open the
        // row kind stays as set.
        if (!s.details_open) splice_row_kind_from_width(s);
        break;
    default: break;
    }
    return SplicePanelStep::kStay;
}

// The panel until an input outside it: true for a left click in the
// drawing, false for the end of the command.
bool splice_panel(SpliceState& s)
{
    splice_open_panel(s);
    for (;;) {
        host<&Xproc::prompt_wait_confirm>("\x82g\x8C`\x8D|\x8Cp\x82\xAC\x8E\xE8" /* Ｈ形鋼継ぎ手 */);
        // Stored before the poll, because a click may pick another record, which splice_key then
        // loads over s.current; edits not yet in the list would be lost.
        splice_store(s);
        // While the lock is on, the value fields take no clicks.
        const bool locked = s.current.locked != 0;
        if (locked) splice_lock_fields(0);
        // Kept from before the poll, which writes through the bound addresses: splice_key needs
        // the old file index, and the old details flag tells whether the row count must change.
        const int previous_file = s.selected_file;
        const int details = s.details_open;
        const bool hit = host<&Xproc::panel_poll>() == 1;
        // Opens the range whatever the lock says, calculate button included; the next line shuts
        // that button again, testing s.current.locked afresh because this poll may have changed
        // it.
        splice_lock_fields(1);
        if (s.current.locked) plugkit::set_controls_enabled(0, kCalculateKey, 0);
        if (!hit) break;
        if (splice_key(s, previous_file) == SplicePanelStep::kRebuild) {
            // The row count is given only when a panel begins, so showing or hiding the details
            // takes a close and a new panel; other rebuilds exchange the controls in the open one.
            if (s.details_open != details) {
                // The same place, the other row count.
                s.panel_at = plugkit::panel_position();
                plugkit::panel_close();
                splice_open_panel(s);
            } else {
                splice_build_controls(s);
                splice_states(s, 0);
                splice_redraw_all(s);
            }
        }
    }
    plugkit::panel_close();
    return plugkit::input_result() == 1;
}

void splice_read_settings(SpliceState& s)
{
    s.layout.gap = plugkit::read_number("aki", 10);
    s.layout.length = plugkit::read_number("length", 1000);
    s.list.selected = plugkit::truncated(plugkit::read_number("buzai_selnum", 0));
    s.details_open = plugkit::truncated(plugkit::read_number("syousai_sw", 0)) != 0;
    s.layout.origin = plugkit::truncated(plugkit::read_number("origin", 4));
    // Only 1 selects the flange figure; any other number falls back to the web figure.
    s.figure_kind = plugkit::truncated(plugkit::read_number("fig_type", 0)) == 1 ? kFlangeFigure : kWebFigure;
    s.list_mode = plugkit::truncated(plugkit::read_number("kigou_sw", 0)) == 1;
    // Values from the file brought into the panel's ranges.
    if (!(s.layout.gap >= 0 && s.layout.gap <= kSpliceHigh)) s.layout.gap = 10;
    // The negated test also catches NaN, which fails both comparisons, and DBL_MAX turns away
    // infinity. A length of -5 becomes 1000.
    if (!(s.layout.length >= 0 && s.layout.length <= DBL_MAX)) s.layout.length = 1000;
    if (s.layout.origin < 0 || s.layout.origin > 8) s.layout.origin = 4;
    if (s.list.selected < 0 || s.list.selected >= kSpliceSlots) s.list.selected = 0;
}

std::string splice_settings_file_name()
{
    char text[kSpliceFileName] = {};
    host<&Xproc::host_ini_read_string>("fname", text, static_cast<int>(sizeof text), static_cast<const char*>(nullptr),
                                       static_cast<const char*>(nullptr), kSpliceDefaultFile);
    // Ends the string inside the buffer even if the host filled it to the last byte.
    text[sizeof text - 1] = '\0';
    if (text[0] == '\0' && !plugkit::served<&Xproc::host_ini_read_string>()) return kSpliceDefaultFile;
    // A name that is no plain file name of the folder is not used.
    const std::string name = splice_file_name(text);
    return name.empty() ? kSpliceDefaultFile : name;
}

// Keeps the panel's choices but not the record, which goes to a list file. The keys have to match
// those in splice_read_settings.
void splice_write_settings(const SpliceState& s)
{
    plugkit::write_number("aki", s.layout.gap);
    plugkit::write_number("length", s.layout.length);
    plugkit::write_number("buzai_selnum", s.list.selected);
    plugkit::write_number("syousai_sw", s.details_open);
    plugkit::write_number("origin", s.layout.origin);
    plugkit::write_number("fig_type", s.figure_kind);
    plugkit::write_number("kigou_sw", s.list_mode);
    host<&Xproc::host_ini_write_string>("fname", selected_file_name(s).c_str(), static_cast<const char*>(nullptr),
                                        static_cast<const char*>(nullptr));
}

void splice_finish(SpliceState& s)
{
    if (s.list_mode) {
        const std::string name = selected_file_name(s);
        if (!name.empty()) {
            store_splice_record(s.list, s.current, host_text_kit());
            write_splice_list(s, name);
        } else if (host<&Xproc::host_message_box>("\x83t\x83@\x83" "C\x83\x8B\x96\xBC\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81" "B\x0A\x93o\x98^\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81H" /* ファイル名がありません。\n登録しますか？ */,
                                                  "\x82\xCD\x82\xE8\x8Cp\x82\xAC\x8E\xE8\x83\x8A\x83X\x83g\x83t\x83@\x83" "C\x83\x8B" /* はり継ぎ手リストファイル */, 1) == 1) {
            save_list_as(s);
        } else {
            // Declining turns the list mode off, so the test below holds and the record goes to
            // the last-record file.
            s.list_mode = 0;
        }
    }
    if (!s.list_mode) {
        // The list shrinks to one record in slot 0, the slot run_splice_command selects when the
        // list mode is off. s.current is separate from the list, so its note and values are still
        // there to copy.
        clear_splice_slots(s.list);
        s.current.name = "LAST";
        s.list.slots[0].name = "LAST";
        s.list.slots[0].note = s.current.note;
        s.list.slots[0].line = splice_record_line(s.current, host_text_kit());
        s.list.selected = 0;
        write_splice_list(s, kSpliceLastFile, true);
    }
    plugkit::panel_close();
    splice_write_settings(s);
}

}  // namespace

// Without a host table the kit keeps its default members.
SpliceTextKit host_text_kit()
{
    SpliceTextKit kit;
    Xproc* t = plugkit::table();
    if (t != nullptr) {
        kit.format_number = t->host_format_number;
        kit.take_token = t->host_take_token;
    }
    return kit;
}

// Copies names and lines into fixed buffers inside s, because the controls work with char
// pointers. It has to run after the files, records or name change, or the panel shows the old
// text.
void refresh_shown_texts(SpliceState& s)
{
    // Runs over the full capacity, not just file_count: entries past the last file become empty
    // text, so each pointer in file_texts leads to a string.
    for (int i = 0; i < kSpliceFiles; ++i) {
        plugkit::copy_whole_characters(s.file_text[i], kSpliceFileName, i < s.file_count ? s.files[i].c_str() : "");
        s.file_texts[i] = s.file_text[i];
    }
    for (int i = 0; i < kSpliceSlots; ++i) {
        plugkit::copy_whole_characters(s.record_text[i], kSpliceShownLine, s.list.slots[i].line.c_str());
        s.record_texts[i] = s.record_text[i];
    }
    plugkit::copy_whole_characters(s.name_text, sizeof s.name_text, s.current.name.c_str());
    s.name_shown = s.name_text;
}

void run_splice_command()
{
    if (plugkit::xv() == nullptr || plugkit::drawing() == nullptr) return;
    // The host is given addresses inside this object, so it has to live until the panel is closed
    // for good.
    const auto state = std::make_unique<SpliceState>();
    SpliceState& s = *state;
    // The position is the value of flange_row_kind: 0 one row, 1 staggered, 2 two rows. The arrays
    // are writable because the text table holds plain char pointers.
    static char kind_one[] = "\x82P\x97\xF1" /* １列 */, kind_staggered[] = "\x90\xE7\x92\xB9" /* 千鳥 */, kind_two[] = "\x82Q\x97\xF1" /* ２列 */;
    s.row_kind_texts[0] = kind_one;
    s.row_kind_texts[1] = kind_staggered;
    s.row_kind_texts[2] = kind_two;
    s.current.name = "R-1";
    splice_read_settings(s);
    // The last-record file has its record in slot 0; a saved index such as 5 would miss it, hence
    // the reset below.
    const std::string file = s.list_mode ? splice_settings_file_name() : std::string(kSpliceLastFile);
    if (!s.list_mode) s.list.selected = 0;
    read_splice_list(s, file);
    load_splice_record(s.list, s.current, host_text_kit());
    refresh_shown_texts(s);
    s.panel_at = plugkit::cursor_point();
    // Each pass places with the panel closed, then sets the next panel's position from the cursor;
    // s lives through the loop, so the values carry over.
    while (splice_panel(s)) {
        place_splices(s);
        s.panel_at = plugkit::cursor_point();
    }
    splice_finish(s);
}

}  // namespace beamjoint
