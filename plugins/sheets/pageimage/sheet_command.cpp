// SHEET: sheets of address labels.  The drawing holds one label (the
// master group, marked "&VOQ.SHEET&MASTER") with placeholder texts "A".."ZZ"
// and marks "&VOQ.SHEET&SLAVE<n>" at the further label positions; every
// tab-separated line of the clipboard fills the next position, and each
// full sheet is printed through the view.  The drawing is put back word for
// word from a copy at the end.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "plugins/common/panel.h"
#include "plugins/common/plugin_core.h"
#include "plugins/common/prompts.h"
#include "plugins/common/settings.h"
#include "plugins/common/state_fields.h"
#include "plugins/common/text_slots.h"
#include "plugins/sheets/pageimage/pageimage_run.h"
#include "plugins/sheets/pageimage/sheet_records.h"

namespace pageimage {

namespace {

constexpr const char* kSheetNoData =
    "\x83N\x83\x8A\x83""b\x83v\x83{\x81[\x83h\x82\xC9\x83""f\x81[\x83^\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1"
    "\x81""B";  // クリップボードにデータがありません。
constexpr const char* kSheetNoMaster =
    "\x91g\x82\xDD\x8D\x9E\x82\xDD\x83""f\x81[\x83^\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81""B&VOQ.SHEET& "
    "MASTER";  // 組み込みデータがありません。&VOQ.SHEET& MASTER
// Shown once per run, before the first sheet; later sheets print without asking again.
constexpr const char* kSheetConfirm = "\x8Am\x94""F";  // 確認
constexpr const char* kSheetStop = "\x88\xF3\x8D\xFC\x82\xF0\x8E~\x82\xDF\x82\xDC\x82\xB7\x82\xA9\x81H";  // 印刷を止めますか？
constexpr const char* kSheetCaption = "\x83V\x81[\x83g\x88\xF3\x8D\xFC";  // シート印刷
constexpr const char* kSheetHelpFile = "PAGEIMAGE_SHEET_HELP.HTML";
constexpr int kSheetHelpKey = 101;

// A work drawing of the run, closed when it goes.
class SheetDrawing {
public:
    // A failed open or lock leaves z_ null instead of throwing, so the caller has to test get()
    // before using the drawing.
    SheetDrawing()
    {
        handle_ = plugkit::host<&Xproc::ymor_open>();
        if (handle_ != ZumenHandle{}) z_ = plugkit::host<&Xproc::ymor_lock>(handle_);
    }
    ~SheetDrawing()
    {
        // Open may have worked where lock failed, so the two are undone separately: unlock needs a
        // record, close needs just the handle, and unlock comes first.
        if (handle_ == ZumenHandle{}) return;
        if (z_ != nullptr) plugkit::host<&Xproc::ymor_unlock>(handle_);
        plugkit::host<&Xproc::ymor_close>(handle_);
    }
    // A copy would unlock and close the same handle a second time.
    SheetDrawing(const SheetDrawing&) = delete;
    SheetDrawing& operator=(const SheetDrawing&) = delete;
    ZumenRecord* get() const { return z_; }

private:
    ZumenHandle handle_{};
    ZumenRecord* z_ = nullptr;
};

// The scans below read this value in one way: -1 ends the list, a value above 0 is a primitive,
// and anything else is passed over.
int sheet_type(const ZumenRecord* z, int i) { return plugkit::slot_type16(z, i); }
// The group is the low 16 bits of the slot's second word, read as signed: 0x0003 gives 3 and
// 0xFFFF gives -1. The mask drops whatever the upper bits hold.
int sheet_group(const ZumenRecord* z, int i) { return static_cast<int16_t>(z->slot_array[1][i] & 0xFFFF); }

// The primitives of `from` from its start to its end marker, over those of
// `to` (the end marker with them).
bool sheet_copy_all(ZumenRecord* from, ZumenRecord* to)
{
    // An end of -1 means up to and including the end marker, and target 0 overwrites from the
    // first slot. Since the marker is copied too, a shorter list replaces a longer one completely.
    // A negative result is a failure.
    return plugkit::host<&Xproc::xtov_bridge>(from, 0, -1, to, 0) >= 0;
}

std::string sheet_text_of(ZumenRecord* z, int i)
{
    std::vector<char> buffer(8192, '\0');
    const int n = plugkit::host<&Xproc::xtov_getchar>(z, i, buffer.data());
    if (n <= 0) return "";
    // The last byte is forced to zero so that the conversion to std::string stops inside the
    // buffer even if the text filled it.
    buffer.back() = '\0';
    return buffer.data();
}

// Slots of type 0 or below do not count, so a drawing that holds nothing else before its end
// marker is still empty.
bool sheet_drawing_empty(const ZumenRecord* z)
{
    for (int i = 0; i <= z->mat; ++i) {
        const int t = sheet_type(z, i);
        if (t == -1) return true;
        if (t > 0) return false;
    }
    return true;
}

// The label: the master's control texts read and gone, the master group
// moved into the template drawing.
struct SheetLabel {
    bool master = false;
    double x = 0, y = 0;
    // A condition of -1 means no condition column, and then every record is accepted.
    int group = 0, condition = -1;
    std::vector<SheetSlave> slaves;
};

// Reads the control texts and deletes them in one pass, so they reach neither the template nor the
// printed sheets. This changes the drawing, so the caller must have its backup first. With several
// master texts the last one sets position and group, while a condition column from an earlier one
// stays unless a later one names its own.
SheetLabel sheet_take_controls(ZumenRecord* z)
{
    SheetLabel l;
    for (int i = 0; i <= z->mat; ++i) {
        const int t = sheet_type(z, i);
        if (t == -1) break;
        // The kind is tested before the text is fetched, so just single-byte texts can be control
        // texts.
        if (!plugkit::is_text(z, i) || plugkit::slot_kind(z, i) != plugkit::kSingleByteText) continue;
        const SheetControl c = read_sheet_control(sheet_text_of(z, i));
        if (c.kind == SheetControl::None) continue;
        const double x = plugkit::text_x(z, i), y = plugkit::text_y(z, i);
        if (c.kind == SheetControl::Master) {
            l.master = true;
            l.x = x;
            l.y = y;
            l.group = sheet_group(z, i);
            if (c.condition_column >= 0) l.condition = c.condition_column;
        } else {
            if (static_cast<int>(l.slaves.size()) >= kSheetMaxSlaves) continue;
            l.slaves.push_back({c.number, x, y});
        }
        // The loop carries on at i + 1, which relies on a delete leaving the following slots where
        // they are.
        plugkit::host<&Xproc::xtov_delete_primitive>(z, i);
    }
    return l;
}

// The master group's primitives copied to the template and taken out of
// the drawing.
bool sheet_make_template(ZumenRecord* z, int group, ZumenRecord* templ)
{
    // Goes through the drawing once, appending each primitive of the group to the template and
    // then deleting it here. What stays behind is the fixed part of the sheet. A false result may
    // leave the group half moved, so the caller must restore the drawing from its backup.
    for (int i = 0; i <= z->mat; ++i) {
        const int t = sheet_type(z, i);
        if (t == -1) break;
        if (t <= 0 || sheet_group(z, i) != group) continue;
        // A primitive can take several slots, and the whole span has to be copied as one block.
        const int span = plugkit::host<&Xproc::host_primitive_span>(z, i);
        if (span < 1) continue;
        const int at = plugkit::host<&Xproc::xtov_bridge>(z, i, i + span - 1, templ, -1);
        // Covers the slot written next: with at = 10 and span = 3 the end marker goes to slot 14,
        // so mat must be at least 14.
        if (at < 0 || at + span + 1 > templ->mat) return false;
        // The block took the end marker's place: the list ends after it.
        templ->slot_array[0][at + 1 + span] = -1;
        plugkit::host<&Xproc::xtov_delete_primitive>(z, i);
    }
    return true;
}

// One label at position (px, py): the template copied to the end of the
// drawing, moved there, its placeholders filled with the record's values
// (an empty value leaves none).
void sheet_place_label(ZumenRecord* z, ZumenRecord* templ, const SheetLabel& l, double px, double py,
                       const std::vector<std::string>& record)
{
    // The copy is appended, and the scan below starts at its first slot. Labels already on the
    // sheet are therefore not searched again, and a value such as "B" filled in earlier is not
    // taken for a placeholder.
    const int at = plugkit::host<&Xproc::xtov_bridge>(templ, 0, -1, z, -1);
    if (at < 0) return;
    // The template still stands at the master's position, so a label for that position needs no
    // move. Elsewhere the master point goes to (px, py): with the master at x = 0 and a slave at
    // 200, a text at 10 lands at 210.
    if (px != l.x || py != l.y)
        plugkit::host<&Xproc::host_transform_primitives_checked>(z, at, l.x, l.y, px, py, 1.0, 1.0, 0.0, l.x, l.y,
                                                                   l.x, l.y);
    // All placeholders are collected before any is filled; otherwise the value "B" written for
    // column 0 could be read as the placeholder of column 1.
    std::vector<std::pair<int, int>> fields;
    for (int i = at; i <= z->mat; ++i) {
        const int t = sheet_type(z, i);
        if (t == -1) break;
        if (!plugkit::is_text(z, i)) continue;
        const int column = placeholder_column(sheet_text_of(z, i));
        if (column >= 0) fields.emplace_back(i, column);
    }
    // Filled last to first: a longer value may move its text to the end.
    for (auto it = fields.rbegin(); it != fields.rend(); ++it) {
        const std::string& value = sheet_value(record, it->second);
        if (value.empty())
            plugkit::host<&Xproc::xtov_delete_primitive>(z, it->first);
        else
            plugkit::host<&Xproc::xtov_moji_change>(z, it->first, value.c_str(), 0);
    }
}

// Tells whether the record would fill at least one placeholder of the label. Columns that no
// placeholder names do not count, even when they hold text.
bool sheet_record_has_text(ZumenRecord* templ, const std::vector<std::string>& record)
{
    for (int i = 0; i <= templ->mat; ++i) {
        const int t = sheet_type(templ, i);
        if (t == -1) break;
        if (!plugkit::is_text(templ, i)) continue;
        const int column = placeholder_column(sheet_text_of(templ, i));
        if (column >= 0 && !sheet_value(record, column).empty()) return true;
    }
    return false;
}

// Prints the sheet now in the drawing; false when the run is to stop.
bool sheet_print(bool first)
{
    // Printing goes through the view, so the view must show the finished sheet first.
    plugkit::host<&Xproc::host_redraw_view>();
    if (first) {
        // The click that left the panel set this result to 1. Without the reset that old value
        // could pass for the confirmation.
        plugkit::input_result() = 0;
        plugkit::host<&Xproc::prompt_wait_input>(kSheetConfirm);
        if (plugkit::input_result() != 1) return false;
    }
    // The flag is 1 for the first sheet and 0 for those after it. A result of 0 asks whether to
    // stop, and just the answer 1 stops; any other answer goes on with the next sheet.
    const int printed = plugkit::host<&Xproc::print_via_view>(first ? 1 : 0, "");
    if (printed == 0 && plugkit::host<&Xproc::host_message_box>(kSheetStop, kSheetCaption, 1) == 1) return false;
    return true;
}

// The panel; false when the command ends there.
bool sheet_panel(int32_t& start_number)
{
    // Host strings, because the panel's text fields take the address of each pointer. They are
    // freed after panel_close, when the fields no longer use them. Their contents are not read
    // back, so editing them has no effect on the run.
    char* master = plugkit::host<&Xproc::host_string_assign>(static_cast<char*>(nullptr), "&VOQ.SHEET&MASTER",
                                                             static_cast<const char*>(nullptr), 0);
    char* slave = plugkit::host<&Xproc::host_string_assign>(static_cast<char*>(nullptr), "&VOQ.SHEET&SLAVE",
                                                            static_cast<const char*>(nullptr), 0);
    plugkit::panel_open(7, 30);
    plugkit::add_control(0, 0, 23, plugkit::kPushButton, 98, "---- \x83V\x81[\x83g\x88\xF3\x8D\xFC\x8CN ----"
                         /* ---- シート印刷君 ---- */, 0, 0, 0, 0, nullptr, nullptr, 0);
    plugkit::add_control(0, 24, 29, plugkit::kPushButton, 1, "\x83w\x83\x8B\x83v" /* ヘルプ */, 0, 0, 0, 0, nullptr,
                         nullptr, kSheetHelpKey);
    // The row is given the address of start_number, so the caller sees the entered value even when
    // this function returns false.
    plugkit::add_int_row(1, "\x88\xF3\x8D\xFC\x8AJ\x8EnSLAVE\x94\xD4\x8D\x86" /* 印刷開始SLAVE番号 */, 1, nullptr, 0, 0,
                         &start_number, nullptr, 0, 999, 1, 0, plugkit::kPlainNumber, 0, 22, 0);
    plugkit::add_control(2, 0, 29, plugkit::kPushButton, 98,
                         "---- \x8EQ\x8Dl\x90\xA7\x8C\xE4\x95\xB6\x8E\x9A ----" /* ---- 参考制御文字 ---- */, 0, 0, 0, 0,
                         nullptr, nullptr, 0);
    plugkit::add_control(3, 0, 29, plugkit::kPushButton, 98, "\x83}\x83X\x83^\x81[" /* マスター */, 0, 0, 0, 0, nullptr,
                         nullptr, 0);
    auto field = [](int row, char** text) {
        plugkit::host<&Xproc::panel_add_control>(row, 0, 29, 11, 1, static_cast<const char*>(nullptr), 0.0, 0.0, 0.0,
                                                 0.0, static_cast<int*>(nullptr), static_cast<int*>(nullptr),
                                                 static_cast<double*>(nullptr), static_cast<double*>(nullptr), text, 0,
                                                 -1.0, -1.0, -1.0, -1.0);
    };
    field(4, &master);
    plugkit::add_control(5, 0, 29, plugkit::kPushButton, 98, "\x83X\x83\x8C\x81[\x83u" /* スレーブ */, 0, 0, 0, 0,
                         nullptr, nullptr, 0);
    field(6, &slave);
    plugkit::panel_show();
    bool go_on = false;
    for (;;) {
        // True means the input belonged to the panel: the help key opens its document, other keys
        // are ignored, and the panel waits again. False means input from outside the panel, where
        // the result 1 goes on to print and any other ends the command.
        if (plugkit::panel_input("")) {
            if (plugkit::panel_key() == kSheetHelpKey) {
                const char* folder = plugkit::xv()->dll_folder;
                plugkit::host<&Xproc::host_open_document>(folder != nullptr ? folder : "", kSheetHelpFile, 1);
            }
            continue;
        }
        go_on = plugkit::input_result() == 1;
        break;
    }
    plugkit::panel_close();
    plugkit::host<&Xproc::host_string_free>(static_cast<void*>(master));
    plugkit::host<&Xproc::host_string_free>(static_cast<void*>(slave));
    return go_on;
}

std::string sheet_clipboard_text()
{
    Xval* x = plugkit::xv();
    const int n = plugkit::host<&Xproc::host_read_clipboard_lines>(0);
    std::string text;
    // Bounded by both the returned count and the host's own count. A null line is kept as an empty
    // one, so the records after it do not move up. Lines are joined without a final line end, and
    // no lines at all give "".
    for (int i = 0; i < n && i < x->clipboard_line_count; ++i) {
        if (i > 0) text += "\n";
        text += x->clipboard_lines[i] != nullptr ? x->clipboard_lines[i] : "";
    }
    return text;
}

void sheet_warn(const char* text)
{
    plugkit::host<&Xproc::play_error_sound>();
    plugkit::host<&Xproc::prompt_wait_input>(text);
}

}  // namespace

void run_sheet()
{
    Xval* x = plugkit::xv();
    ZumenRecord* z = plugkit::drawing();
    if (z == nullptr) return;
    int32_t start_number = plugkit::truncated(plugkit::read_number("m_start_slave_number", 0));
    // A stored number outside 0..999 falls back to 0 before the panel shows it.
    if (start_number < 0 || start_number > 999) start_number = 0;
    const bool go_on = sheet_panel(start_number);
    // Saved before go_on is tested, so a number entered on a panel that is then cancelled is still
    // remembered.
    plugkit::write_number("m_start_slave_number", start_number);
    if (!go_on) return;

    // backup holds the untouched drawing, templ one label, and base the sheet without any label.
    // All three close on every return path.
    SheetDrawing backup, templ, base;
    if (backup.get() == nullptr || templ.get() == nullptr || base.get() == nullptr) return;
    // Taken before the first edit and put back after the final restore, so that a printing run
    // does not mark the drawing as changed.
    const int32_t changed = x->changed_flag;
    plugkit::host<&Xproc::xtov_equ>(backup.get(), z);
    if (!sheet_copy_all(z, backup.get())) return;
    const std::string data = sheet_clipboard_text();
    // Up to here the drawing is untouched, so these two warnings can return without a restore.
    if (data.empty()) {
        sheet_warn(kSheetNoData);
        return;
    }
    if (sheet_drawing_empty(z)) {
        sheet_warn(kSheetNoMaster);
        return;
    }
    // The first edit of the drawing. From here on the backup has to be copied back before
    // returning, even if no master is found, because slave marks may already be gone.
    SheetLabel label = sheet_take_controls(z);
    if (!label.master) {
        sheet_copy_all(backup.get(), z);
        sheet_warn(kSheetNoMaster);
        return;
    }
    sort_sheet_slaves(label.slaves);
    // Position 0 is the master and position k is slaves[k - 1], so the slaves must be sorted
    // first. With slaves 2, 5, 9 a start number of 5 gives position 2, and a number that no slave
    // has gives 0.
    int position = sheet_start_position(label.slaves, start_number);
    plugkit::host<&Xproc::xtov_equ>(templ.get(), z);
    plugkit::host<&Xproc::xtov_equ>(base.get(), z);
    // The order matters: base is copied after the label has been moved out, so it carries no
    // label. If either step fails, nothing is printed and the restore below still runs.
    if (sheet_make_template(z, label.group, templ.get()) && sheet_copy_all(z, base.get())) {
        const int positions = static_cast<int>(label.slaves.size()) + 1;
        bool first = true, pending = false, any_text = false, stopped = false;
        for (const std::vector<std::string>& record : split_sheet_records(data)) {
            // A rejected record uses up no position; the next accepted one takes it.
            if (!sheet_condition_met(record, label.condition)) continue;
            // Until a record of this sheet has text, labels are left out completely, though their
            // positions still count. After that, even an empty record gets its label's fixed
            // lines.
            any_text = any_text || sheet_record_has_text(templ.get(), record);
            const double px = position == 0 ? label.x : label.slaves[position - 1].x;
            const double py = position == 0 ? label.y : label.slaves[position - 1].y;
            if (any_text) sheet_place_label(z, templ.get(), label, px, py, record);
            pending = true;
            // With 3 slaves there are 4 positions, so 7 records from position 0 print one sheet
            // after the fourth and leave three pending.
            if (++position < positions) continue;
            const bool go = sheet_print(first);
            first = false;
            pending = false;
            any_text = false;
            // The start number applies to the first sheet alone; later sheets begin at the master.
            position = 0;
            sheet_copy_all(base.get(), z);
            if (!go) {
                stopped = true;
                break;
            }
        }
        // Prints a last, partly filled sheet. When the final record completed a sheet, pending is
        // false and no blank one follows.
        if (pending && !stopped) sheet_print(first);
    }
    // The drawing as it was, word for word.
    sheet_copy_all(backup.get(), z);
    x->changed_flag = changed;
    plugkit::host<&Xproc::host_redraw_view>();
}

}  // namespace pageimage
