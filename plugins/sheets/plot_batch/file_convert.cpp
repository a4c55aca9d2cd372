// FILE_CONVERT: the drawings of a source folder opened one after the other
// and saved in the target type into a target folder, with a list of the
// source files to preview in the view.  The user's drawing waits in a
// private backup meanwhile.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "plugins/common/panel.h"
#include "plugins/common/plugin_core.h"
#include "plugins/common/prompts.h"
#include "plugins/common/settings.h"
#include "plugins/common/state_fields.h"
#include "plugins/sheets/plot_batch/batch_list.h"
#include "plugins/sheets/plot_batch/batch_state.h"
#include "plugins/sheets/plot_batch/convert_list.h"
#include "plugins/sheets/plot_batch/drawing_backup.h"

namespace plot_batch {

namespace {

using plugkit::add_control;
using plugkit::kCheckBox;
using plugkit::kPushButton;
using plugkit::kStepper;

constexpr const char* kConvertSection = "FILE_CONVERT";
constexpr const char* kConvertCaption = "\x98""A\x91\xB1\x95\xCF\x8A\xB7";  // 連続変換
constexpr const char* kGoOn = "\x95\xCF\x8A\xB7\x82\xF0\x91\xB1\x8Ds\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81H";  // 変換を続行しますか？
// This text and the three after it are snprintf formats whose single %s takes a path. A percent
// sign added to the wording would have to be doubled.
constexpr const char* kExists =
    "%s\n\x82\xCD\x82\xB7\x82\xC5\x82\xC9\x91\xB6\x8D\xDD\x82\xB5\x82\xDC\x82\xB7\x81""B\x8F\xE3\x8F\x91\x82\xAB\x82\xB5"
    "\x82\xC4\x82\xA2\x82\xA2\x82\xC5\x82\xB7\x82\xA9\x81H";  // %s\nはすでに存在します。上書きしていいですか？
constexpr const char* kOverwriteAll =
    "\x8D\xA1\x8C\xE3\x81""C\x91S\x82\xC4\x8F\xE3\x8F\x91\x82\xAB\x82\xB5\x82\xC4\x82\xE0\x82\xE6\x82\xA2\x82\xC5\x82\xB7"
    "\x82\xA9\x81H";  // 今後，全て上書きしてもよいですか？
constexpr const char* kNotWritten =
    "%s\n\x82\xCC\x8F\x91\x82\xAB\x8Fo\x82\xB5\x82\xC9\x8E\xB8\x94s\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81""B\n\x95\xCF\x8A"
    "\xB7\x82\xF0\x91\xB1\x8Ds\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81H";  // %s\nの書き出しに失敗しました。\n変換を続行しますか？
constexpr const char* kNotRead =
    "%s\n\x82\xCC\x8C\xC4\x82\xD1\x8Fo\x82\xB5\x82\xC9\x8E\xB8\x94s\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81""B\n\x95\xCF\x8A"
    "\xB7\x82\xF0\x91\xB1\x8Ds\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81H";  // %s\nの呼び出しに失敗しました。\n変換を続行しますか？
constexpr const char* kPreviewFailed =
    "[%s]\x82\xCC\x8C\xC4\x82\xD1\x8Fo\x82\xB5\x82\xC9\x8E\xB8\x94s\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81""B";
// [%s]の呼び出しに失敗しました。
constexpr const char* kNoBackupConvert =
    "\x8C\xBB\x8D\xDD\x82\xCC\x90}\x96\xCA\x82\xF0\x88\xEA\x8E\x9E\x95\xDB\x91\xB6\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1"
    "\x82\xC5\x82\xB5\x82\xBD\x81""B\x92\x86\x8E~\x82\xB5\x82\xDC\x82\xB7\x81""B";
// 現在の図面を一時保存できませんでした。中止します。
constexpr const char* kNotRestoredConvert =
    "\x90}\x96\xCA\x82\xF0\x8C\xB3\x82\xC9\x96\xDF\x82\xB9\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD\x81""B[%s]\x82"
    "\xC9\x95\xDB\x91\xB6\x82\xB3\x82\xEA\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81""B";
// 図面を元に戻せませんでした。[%s]に保存されています。
constexpr const char* kDialogFilter =
    "Tov(gyp,gyw)|*.gyp;*.gyw|\x83\xBF(gyw)|*.gyw|V2(gyp)|*.gyp|AutoCAD(dwg,dxf)|*.dwg;*.dxf|JW-CAD(jwc)|*.jwc|"
    "JW-Win(jww)|*.jww|All(*.*)|*.*||";

// Two separate meanings share the value 1: kOk is what the message box returns for OK, kOkCancel
// is the box type passed to it.
constexpr int kOk = 1, kOkCancel = 1;

// Lives on the stack of run_file_convert for the whole command, and the panel's controls are given
// addresses of its fields. The six char* fields are separate host strings, freed once at the end
// of the command; none may be made to point at another's string.
struct ConvertState {
    std::vector<ConvertEntry> entries;
    // Runs parallel to `entries`, except that an empty list still has one empty string here, so
    // the row count has to come from `count` and not from texts.size().
    std::vector<char*> texts;  // host strings of the list
    int32_t count = 0, current = 0, h_size = 5, view_mode = 0, last_row = -1;
    // The folder in effect, which listing, preview and run read. convert_panel copies it from
    // here_text or typed_source according to src_here; `target` is chosen in the same way from
    // same_text and typed_target by dst_here.
    char* source = nullptr;
    char* here_text = nullptr;
    char* typed_source = nullptr;
    char* target = nullptr;
    char* same_text = nullptr;
    char* typed_target = nullptr;
    int32_t type_on[kTypeCount] = {};
    int32_t target_type = kTypeDxf, src_here = 0, dst_here = 0, ban = 1, dxf_read = 0, dxf_write = 0;
};

int convert_box(const std::string& text, int type)
{
    return plugkit::host<&Xproc::host_message_box>(text.c_str(), kConvertCaption, type);
}

char* convert_assign(char* old, const std::string& text)
{
    return plugkit::host<&Xproc::host_string_assign>(old, text.c_str(), static_cast<const char*>(nullptr), 0);
}

std::string convert_text(const char* t) { return t != nullptr ? t : ""; }

// Makes a folder that a file name can be appended to directly. Empty stays empty, which
// convert_list_build takes as no source and the caller of convert_choose_folder as nothing chosen.
std::string convert_folder(std::string folder)
{
    folder = plugkit::stored_path(folder);
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
    return folder;
}

// The current drawing's drive and folder.
std::string convert_drawing_folder()
{
    const ZumenRecord* z = plugkit::drawing();
    return std::string(z->file_drive) + z->file_dir;
}

// The fallback also covers a host that does not serve the call, so h_size still starts at 5 there.
double convert_read_number(const char* key, double fallback)
{
    if (!plugkit::served<&Xproc::host_ini_read_double>()) return fallback;
    return plugkit::table()->host_ini_read_double(key, plugkit::ini_path(), kConvertSection, fallback);
}

std::string convert_read_text(const char* key)
{
    char* read = plugkit::host<&Xproc::host_ini_read_string_alloc>(static_cast<char*>(nullptr), key,
                                                                    plugkit::ini_path(), kConvertSection, "");
    // The copy has to be taken before the next line frees the host's string; a null result reads
    // as empty text.
    const std::string text = convert_text(read);
    plugkit::host<&Xproc::host_string_free>(static_cast<void*>(read));
    return text;
}

void convert_write_number(const char* key, double v)
{
    plugkit::host<&Xproc::host_ini_write_double>(key, v, plugkit::ini_path(), kConvertSection);
}

void convert_write_text(const char* key, const char* v)
{
    plugkit::host<&Xproc::host_ini_write_string>(key, v != nullptr ? v : "", plugkit::ini_path(), kConvertSection);
}

void convert_load(ConvertState& c)
{
    auto integer = [](const char* key, double fallback) { return plugkit::truncated(convert_read_number(key, fallback)); };
    c.h_size = integer("h_size", 5);
    // An h_size out of range goes back to the default and not to the nearest limit: 250 gives 5,
    // not 100. The values below that use std::clamp do go to the nearest limit, so a view mode of
    // 7 becomes 2.
    if (c.h_size < 1 || c.h_size > 100) c.h_size = 5;
    c.view_mode = std::clamp(integer("read_view_mode", 0), 0, 2);
    c.src_here = integer("src_here", 0) != 0 ? 1 : 0;
    c.dst_here = integer("dst_here", 0) != 0 ? 1 : 0;
    c.target_type = std::clamp(integer("dst_type", 4), 0, kTypeCount - 1);
    c.ban = integer("src_over_stop", 1) != 0 ? 1 : 0;
    c.typed_source = convert_assign(c.typed_source, convert_read_text("src_edit_string"));
    c.typed_target = convert_assign(c.typed_target, convert_read_text("dst_edit_string"));
    // The extension itself is the key, such as "dxf", and convert_save writes the same ones. The
    // fallback is 0, so with no saved settings no type is ticked and the list starts empty.
    for (int t = 0; t < kTypeCount; ++t) c.type_on[t] = integer(convert_extension(t), 0) != 0 ? 1 : 0;
    c.dxf_read = integer("src_dxf_extention_sw", 0) != 0 ? 1 : 0;
    c.dxf_write = integer("dst_dxf_extention_sw", 0) != 0 ? 1 : 0;
}

void convert_save(const ConvertState& c)
{
    convert_write_number("h_size", c.h_size);
    convert_write_number("read_view_mode", c.view_mode);
    convert_write_number("src_here", c.src_here);
    convert_write_number("dst_here", c.dst_here);
    convert_write_number("dst_type", c.target_type);
    convert_write_number("src_over_stop", c.ban);
    convert_write_text("src_edit_string", c.typed_source);
    convert_write_text("dst_edit_string", c.typed_target);
    for (int t = 0; t < kTypeCount; ++t) convert_write_number(convert_extension(t), c.type_on[t]);
    convert_write_number("src_dxf_extention_sw", c.dxf_read);
    convert_write_number("dst_dxf_extention_sw", c.dxf_write);
    // convert_load does not read these two texts back, since convert_panel derives them anew from
    // the current drawing and the source folder.
    convert_write_text("src_same_string", c.here_text);
    convert_write_text("dst_same_string", c.same_text);
}

void convert_free_texts(ConvertState& c)
{
    for (char*& t : c.texts) plugkit::host<&Xproc::host_string_free>(static_cast<void*>(t));
    c.texts.clear();
}

void convert_make_texts(ConvertState& c)
{
    // Frees the strings of the previous list first. The panel's list control was given
    // c.texts.data(), which this can leave stale, so a call must be followed by adding that
    // control again before the panel takes input.
    convert_free_texts(c);
    for (ConvertEntry& e : c.entries) {
        e.text = convert_display_text(e);
        c.texts.push_back(convert_assign(nullptr, e.text));
    }
    // Keeps c.texts.data() pointing at a real string when there are no files. It fits the list
    // control's upper limit, which is then max(0, -1) = 0, a single row.
    if (c.texts.empty()) c.texts.push_back(convert_assign(nullptr, ""));
}

// The files of the source folder, grouped by type in table order and by
// name within a type, at most 1200.
void convert_list_build(ConvertState& c)
{
    c.entries.clear();
    const std::string folder = convert_folder(convert_text(c.source));
    for (int t = 0; t < kTypeCount && static_cast<int>(c.entries.size()) < kMaxConvertEntries; ++t) {
        if (c.type_on[t] == 0 || folder.empty()) continue;
        // The types share the 1200 places in table order: when the first types have filled 1100,
        // the next can add at most 100, and once the list is full the later types are not looked
        // up.
        const int room = kMaxConvertEntries - static_cast<int>(c.entries.size());
        std::vector<char*> names(static_cast<size_t>(room), nullptr);
        std::vector<int> dates(static_cast<size_t>(room), 0), sizes(static_cast<size_t>(room), 0);
        int chosen = -1;
        const std::string pattern = std::string("*.") + convert_extension(t);
        int n = plugkit::host<&Xproc::host_list_directory>(room, names.data(), dates.data(), sizes.data(),
                                                           folder.c_str(), pattern.c_str(), "", &chosen);
        // The arrays hold `room` elements, so a count outside 0 to `room` must not reach the loop
        // below.
        n = std::clamp(n, 0, room);
        for (int i = 0; i < n; ++i) {
            ConvertEntry e;
            e.name = convert_text(names[i]);
            e.date = dates[i];
            e.type = t;
            // Going through uint32_t keeps a size above 2147483647 from turning negative before
            // convert_size_value limits it to the int range.
            e.size = convert_size_value(t, static_cast<uint32_t>(sizes[i]));
            if (!e.name.empty()) c.entries.push_back(std::move(e));
        }
        // Goes over the whole array and not just the first n names, so a string the host put into
        // a later slot or one with an empty name is released too. The entries hold their own
        // copies by now.
        for (char*& name : names) plugkit::host<&Xproc::host_string_free>(static_cast<void*>(name));
    }
    c.count = static_cast<int32_t>(c.entries.size());
    // Keeps the chosen row inside a list that has shrunk: row 12 of a list that now has 10 files
    // becomes 9, and an empty list gives 0. convert_preview checks the range again, since row 0
    // does not exist in an empty list.
    c.current = std::clamp(c.current, 0, std::max(0, c.count - 1));
    convert_make_texts(c);
}

// `text` is the address of the char* field and not the string, so the panel works on the field
// itself. The field must stay in place for as long as the panel is open.
void convert_text_field(int row, int first, int last, char** text, int key)
{
    plugkit::host<&Xproc::panel_add_control>(row, first, last, 11, 1, static_cast<const char*>(nullptr), 0.0, 0.0,
                                             0.0, 0.0, static_cast<int*>(nullptr), static_cast<int*>(nullptr),
                                             static_cast<double*>(nullptr), static_cast<double*>(nullptr), text,
                                             key, -1.0, -1.0, -1.0, -1.0);
}

// Has no variable behind it and passes key 0, which the switch in run_file_convert ignores.
void convert_heading(int row, int first, int last, const char* text)
{
    add_control(row, first, last, kPushButton, 98, text, 0, 0, 0, 0, nullptr, nullptr, 0);
}

// The keys must match those in convert_panel. With src_here at 1 the browse button 202 is off and
// the field 204 is on; with 0 both 202 and the field 200 are on. Keys 212, 210 and 214 follow
// dst_here likewise.
void convert_set_greys(ConvertState& c)
{
    plugkit::set_controls_enabled(c.src_here == 0 ? 1 : 0, 202, 1);
    plugkit::set_controls_enabled(c.src_here == 0 ? 1 : 0, 200, 1);
    plugkit::set_controls_enabled(c.src_here == 1 ? 1 : 0, 204, 1);
    plugkit::set_controls_enabled(c.dst_here == 0 ? 1 : 0, 212, 1);
    plugkit::set_controls_enabled(c.dst_here == 0 ? 1 : 0, 210, 1);
    plugkit::set_controls_enabled(c.dst_here == 1 ? 1 : 0, 214, 1);
}

void convert_panel(ConvertState& c)
{
    plugkit::host<&Xproc::panel_reset>();
    plugkit::host<&Xproc::panel_clear_controls>();
    // The order of these steps matters, since each value feeds a later one: the drawing's folder
    // may become the source, the source is listed and copied to same_text, and that may become the
    // target. With both switches at 1 and a drawing in "D:\a\", all four texts end up as "D:\a\".
    c.here_text = convert_assign(c.here_text, convert_drawing_folder());
    c.source = convert_assign(c.source, convert_text(c.src_here == 1 ? c.here_text : c.typed_source));
    convert_list_build(c);
    c.same_text = convert_assign(c.same_text, convert_text(c.source));
    c.target = convert_assign(c.target, convert_text(c.dst_here == 1 ? c.same_text : c.typed_target));
    // Rows 0 to 12 are fixed, the list takes H rows from 13, and one row of buttons follows, hence
    // H + 14. With H at 5 the list covers rows 13 to 17, the buttons stand in row 18, and the
    // panel has 19 rows.
    const int H = c.h_size;
    plugkit::host<&Xproc::panel_begin>(H + 14, 45, 5000, 5000);
    convert_heading(0, 1, 43, "\x90}\x96\xCA\x83t\x83@\x83""C\x83\x8B\x98""A\x91\xB1\x95\xCF\x8A\xB7" /* 図面ファイル連続変換 */);
    convert_heading(2, 1, 8, "\x8C\xB3\x90}\x88\xCA\x92u" /* 元図位置 */);
    add_control(3, 1, 4, kPushButton, 1, "\x8EQ\x8F\xC6" /* 参照 */, 0, 0, 0, 0, nullptr, nullptr, 202);
    // One field stands here in either case, but its variable and its key change together with
    // src_here. That is why a change of the switch needs the panel built again.
    convert_text_field(3, 5, 34, c.src_here == 1 ? &c.here_text : &c.typed_source, c.src_here == 1 ? 204 : 200);
    add_control(3, 35, 40, kCheckBox, 1, "\x8C\xBB\x8D\xDD\x92n" /* 現在地 */, 0, 0, 0, 1, &c.src_here, nullptr, 201);
    convert_heading(4, 1, 6, "\x8C`\x8E\xAE" /* 形式 */);
    // Each type takes four columns: type 0 has 7 to 10 and type 8 has 39 to 42. The box in row 5
    // at columns 23 to 26 thus stands under type 4, dxf, which its switch belongs to.
    for (int t = 0; t < kTypeCount; ++t)
        add_control(4, 7 + 4 * t, 10 + 4 * t, kCheckBox, 1, convert_extension(t), 1, 1, 0, 1, &c.type_on[t], nullptr, 203);
    add_control(5, 23, 26, kCheckBox, 1, "\x8Ag\x92\xA3" /* 拡張 */, 1, 1, 0, 1, &c.dxf_read, nullptr, 0);
    convert_heading(6, 1, 6, "\x8D\xEC\x90\xAC\x90\xE6" /* 作成先 */);
    add_control(7, 1, 4, kPushButton, 1, "\x8EQ\x8F\xC6" /* 参照 */, 0, 0, 0, 0, nullptr, nullptr, 212);
    convert_text_field(7, 5, 34, c.dst_here == 1 ? &c.same_text : &c.typed_target, c.dst_here == 1 ? 214 : 210);
    add_control(7, 35, 42, kCheckBox, 1, "\x8C\xB3\x82\xC6\x93\xAF\x82\xB6" /* 元と同じ */, 0, 0, 0, 1, &c.dst_here,
                nullptr, 211);
    convert_heading(8, 1, 6, "\x8C`\x8E\xAE" /* 形式 */);
    // The nine buttons share c.target_type and pass their own t as the value, so one target type
    // is chosen at a time, unlike the source boxes above with a variable for each type.
    for (int t = 0; t < kTypeCount; ++t)
        add_control(8, 7 + 4 * t, 10 + 4 * t, plugkit::kOptionButton, 1, convert_extension(t), t, 0, 0, 0,
                    &c.target_type, nullptr, 213);
    add_control(9, 23, 26, kCheckBox, 1, "\x8Ag\x92\xA3" /* 拡張 */, 1, 1, 0, 1, &c.dxf_write, nullptr, 0);
    add_control(10, 1, 20, kCheckBox, 1,
                "\x8C\xB3\x90}\x96\xCA\x82\xCC\x8F\xE3\x8F\x91\x82\xAB\x8B\xD6\x8E~" /* 元図面の上書き禁止 */, 0, 0, 0, 1,
                &c.ban, nullptr, 0);
    convert_heading(12, 1, 10, "\x8C\xB3\x90}\x88\xEA\x97\x97" /* 元図一覧 */);
    plugkit::host<&Xproc::panel_add_control>(12, 11, 16, 11, 1, static_cast<const char*>(nullptr), 1.0, 1.0, 0.0,
                                             1199.0, &c.count, static_cast<int*>(nullptr),
                                             static_cast<double*>(nullptr), static_cast<double*>(nullptr),
                                             static_cast<char**>(nullptr), 0, -1.0, -1.0, -1.0, -1.0);
    convert_heading(12, 17, 43, "\xCC\xA7\xB2\xD9(\x8D\xC5\x91\xE5""1200\x82\xC5\x82\xB7)" /* ﾌｧｲﾙ(最大1200です) */);
    // Falls back to 8 by 16 when the panel reports no cell size, so the list does not shrink to
    // nothing. With these and H at 5, the last four values of the list control are 8, 208, 344 and
    // 80.
    const int cw = plugkit::panel_cell_width() > 0 ? plugkit::panel_cell_width() : 8;
    const int rh = plugkit::panel_row_height() > 0 ? plugkit::panel_row_height() : 16;
    // The list covers its h_size rows.
    plugkit::host<&Xproc::panel_add_control>(13, 1, 43, 19, 1, static_cast<const char*>(nullptr), 0.0, 1.0, 0.0,
                                             std::max(0, c.count - 1), &c.current, static_cast<int*>(nullptr),
                                             static_cast<double*>(nullptr), static_cast<double*>(nullptr),
                                             c.texts.data(), 51, 1.0 * cw, 13.0 * rh, 43.0 * cw, 1.0 * H * rh);
    const int R = 13 + H;
    // The limits 1 and 100 are the ones convert_load accepts; a larger limit here would let the
    // user pick a size that is reset to 5 at the next load.
    add_control(R, 1, 2, kStepper, 0, nullptr, 1, 0, 1, 100, &c.h_size, nullptr, 110);
    add_control(R, 3, 8, kPushButton, 1, "\xCC\xA7\xB2\xD9\x96\xBC" /* ﾌｧｲﾙ名 */, 0, 0, 0, 0, nullptr, nullptr, 101);
    add_control(R, 9, 14, kPushButton, 1, "\x8Ag\x92\xA3\x8Eq" /* 拡張子 */, 0, 0, 0, 0, nullptr, nullptr, 104);
    add_control(R, 15, 20, kPushButton, 1, "\xBB\xB2\xBD\xDE" /* ｻｲｽﾞ */, 0, 0, 0, 0, nullptr, nullptr, 102);
    add_control(R, 21, 26, kPushButton, 1, "\x93\xFA\x95t" /* 日付 */, 0, 0, 0, 0, nullptr, nullptr, 103);
    add_control(R, 30, 31, kStepper, 0, nullptr, 1, 0, 0, std::max(0, c.count - 1), &c.current, nullptr, 111);
    plugkit::add_options(R, 32, 43, &c.view_mode, 0, 112,
                         {"\x8D\xC5\x91\xE5" /* 最大 */, "\x8C\xBB\x8D\xDD" /* 現在 */, "\x8BL\x98^" /* 記録 */});
    plugkit::panel_show();
    convert_set_greys(c);
    plugkit::panel_refresh_all_rows();
}

// Must succeed before another file is opened into the current drawing. Later calls keep the first
// backup: after a preview the current drawing is the previewed file, and saving that would lose
// the user's own.
bool convert_backup(DrawingBackup& backup)
{
    if (backup.made()) return true;
    if (backup.save()) return true;
    convert_box(kNoBackupConvert, 0);
    return false;
}

// Does nothing when no backup was made, so it can be called both after a run and at the end of the
// command. When the backup does not open, it stays on disk and the message tells the user its
// path.
void convert_restore(DrawingBackup& backup)
{
    std::string left_at;
    if (backup.restore(true, &left_at)) return;
    char text[2048];
    std::snprintf(text, sizeof text, kNotRestoredConvert, left_at.c_str());
    convert_box(text, 0);
}

// Setting the view after a preview: 1 the window before it, 2 the window
// the drawing recorded, else the whole drawing.
void convert_set_view(int mode, const double (&kept)[4])
{
    ZumenRecord* z = plugkit::drawing();
    if (mode == 1) {
        plugkit::host<&Xproc::host_set_view_window>(z, kept[0], kept[1], kept[2], kept[3], 0);
    } else if (mode == 2 && z->view_xmax[0] - z->view_xmin[0] > 1) {
        // The top is the bottom again: the host widens the window to the view.
        plugkit::host<&Xproc::host_set_view_window>(z, z->view_xmin[0], z->view_ymin[0], z->view_xmax[0],
                                                    z->view_ymin[0], 0);
    } else {
        // Reached for mode 0, and also for mode 2 when the recorded window is at most 1 wide, as
        // when both of its x values are 0.
        plugkit::host<&Xproc::host_fit_view_to_drawing>();
    }
    plugkit::host<&Xproc::host_redraw_view>();
}

void convert_preview(ConvertState& c, DrawingBackup& backup)
{
    if (c.current < 0 || c.current >= c.count) return;
    if (!convert_backup(backup)) return;
    Xval* x = plugkit::xv();
    ZumenRecord* z = plugkit::drawing();
    const std::string path = convert_folder(convert_text(c.source)) + c.entries[c.current].name;
    z->control_text_read = x->control_text_read;
    // Taken before the file is opened, because the drawing record is the same one the file is read
    // into. It is the window just before this preview, not the one from the start of the command.
    const double kept[4] = {z->dwxmin, z->dwymin, z->dwxmax, z->dwymax};
    const int opened = plugkit::host<&Xproc::file_open_drawing>(z, path.c_str(), 0, -1);
    if (opened == 1) {
        // Only a drawing that opened takes the file's name.
        name_current_drawing(path);
        convert_set_view(c.view_mode, kept);
        return;
    }
    plugkit::host<&Xproc::play_error_sound>();
    char text[2048];
    std::snprintf(text, sizeof text, kPreviewFailed, path.c_str());
    plugkit::host<&Xproc::prompt_wait_input>(text);
}

// Polls the input once: a right click or Escape between two files asks
// whether to go on.  0 go on, 1 skip this file, 2 stop.
int convert_poll()
{
    Xval* x = plugkit::xv();
    // Makes the wait loop below a single look at the input. The flag goes back to 0 right after
    // it, since the panel's own wait has to block again.
    x->nonblocking_wait = 1;
    plugkit::cursor_codes()[0] = 0;
    plugkit::rubber_mode() = 0;
    // Cleared so that the click which started the run, or one left from an earlier file, is not
    // taken for a new request to stop.
    plugkit::input_result() = 0;
    plugkit::host<&Xproc::host_wait_input_loop>();
    x->nonblocking_wait = 0;
    const bool escape = (plugkit::host<&Xproc::get_modifier_keys>() & 8) != 0;
    if (plugkit::input_result() != 2 && !escape) return 0;
    // OK means going on with the next file: Escape before file 3 and then OK leaves file 3
    // unconverted and continues with file 4.
    return convert_box(kGoOn, kOkCancel) == kOk ? 1 : 2;
}

void convert_run(ConvertState& c)
{
    Xval* x = plugkit::xv();
    // The switch belongs to the host and is in force outside this command too. The loop sets it to
    // dxf_read for opening and to dxf_write for saving, and puts this value back after each of
    // them, before an error box can appear or the loop can be left.
    const int32_t kept_switch = x->dxf_extention_sw;
    // Starts as false for each run; once true, existing targets are no longer looked for.
    bool overwrite_all = false;
    const std::string source = convert_folder(convert_text(c.source));
    const std::string target = convert_folder(convert_text(c.target));
    const int n = static_cast<int>(c.entries.size());
    for (int i = 0; i < n; ++i) {
        const std::string from = source + c.entries[i].name;
        const std::string to = convert_target_path(target, c.entries[i].name, c.target_type);
        plugkit::host<&Xproc::message_line_show>(("[" + from + "]\x81\xA8[" + to + "] (" + std::to_string(i + 1) + "/" +
                                                  std::to_string(n) + ")")
                                                     .c_str());
        const int polled = convert_poll();
        if (polled == 2) break;
        if (polled == 1) continue;
        // Comes before the overwrite question, so a protected source is passed over silently.
        // "D:\a\PLAN.DWG" converted to dwg in its own folder gives "D:\a\PLAN.dwg", which counts
        // as the same file. With c.ban at 0 it goes on to the question below.
        if (convert_same_path(from, to) && c.ban == 1) continue;
        if (!overwrite_all && plugkit::host<&Xproc::host_file_exists>(to.c_str()) == 1) {
            char text[2048];
            std::snprintf(text, sizeof text, kExists, to.c_str());
            if (convert_box(text, kOkCancel) != kOk) {
                // Refusing to overwrite one file need not end the run: OK here passes over this
                // file, Cancel stops the whole run.
                if (convert_box(kGoOn, kOkCancel) == kOk) continue;
                break;
            }
            if (convert_box(kOverwriteAll, kOkCancel) != kOk) break;
            overwrite_all = true;
        }
        plugkit::host<&Xproc::pump_messages_until_idle>();
        x->dxf_extention_sw = c.dxf_read;
        ZumenRecord* z = plugkit::drawing();
        const int opened = plugkit::host<&Xproc::file_open_drawing>(z, from.c_str(), 0, -1);
        // The name follows what the drawing now holds: the source once it has opened, the target
        // once it is saved. A failed step leaves the name as it was.
        if (opened == 1) name_current_drawing(from);
        plugkit::host<&Xproc::pump_messages_until_idle>();
        x->dxf_extention_sw = kept_switch;
        if (opened != 1) {
            plugkit::host<&Xproc::play_error_sound>();
            char text[2048];
            std::snprintf(text, sizeof text, kNotRead, from.c_str());
            if (convert_box(text, kOkCancel) != kOk) break;
            continue;
        }
        x->dxf_extention_sw = c.dxf_write;
        const int saved = plugkit::host<&Xproc::file_save_drawing>(z, to.c_str(), 0, -1.0, -1);
        if (saved == 1) name_current_drawing(to);
        plugkit::host<&Xproc::pump_messages_until_idle>();
        x->dxf_extention_sw = kept_switch;
        if (saved != 1) {
            plugkit::host<&Xproc::play_error_sound>();
            char text[2048];
            std::snprintf(text, sizeof text, kNotWritten, to.c_str());
            if (convert_box(text, kOkCancel) != kOk) break;
        }
    }
    plugkit::host<&Xproc::message_line_show>("");
    x->dxf_extention_sw = kept_switch;
    plugkit::host<&Xproc::pump_messages_until_idle>();
}

// The folder chosen in the host's selection dialog, or empty.
std::string convert_choose_folder(const char* title, const std::string& start)
{
    Xval* x = plugkit::xv();
    plugkit::copy_whole_characters(x->sel_folder, sizeof x->sel_folder, start.c_str());
    plugkit::copy_whole_characters(x->sel_file, sizeof x->sel_file, "*");
    plugkit::copy_whole_characters(x->sel_ext, sizeof x->sel_ext, ".GYW");
    plugkit::copy_whole_characters(x->sel_title, sizeof x->sel_title, title);
    plugkit::copy_whole_characters(x->sel_filter, sizeof x->sel_filter, kDialogFilter);
    x->sel_use_ini = 0;
    // Set to a value other than 1 before the dialog runs, so a result left over from an earlier
    // selection cannot pass for a choice.
    x->sel_result = 2;
    plugkit::host<&Xproc::file_run_select_dialog>();
    return x->sel_result == 1 ? convert_folder(x->sel_folder) : std::string();
}

// The question before a run: source, the source types, target, target type.
bool convert_confirmed(const ConvertState& c)
{
    // Shows c.source and c.target, the same strings convert_run works from, so the user confirms
    // the folders that will really be used.
    std::string types;
    for (int t = 0; t < kTypeCount; ++t)
        if (c.type_on[t] != 0) types += std::string("\x81@\x81@\x81@[") + convert_extension(t) + "]";
    const std::string text = convert_text(c.source) + "\n" + types + "\n\x81\xAB\n" + convert_text(c.target) + "\n[" +
                             convert_extension(c.target_type) + "]";
    return convert_box(text, kOkCancel) == kOk;
}

}  // namespace

// Loops over one panel until the user leaves it. panel_input returns true for a control's key,
// which the switch handles; otherwise the panel closes, and an input result of 1 offers the run
// while another value ends the command. Previews and runs share one DrawingBackup, so the user's
// drawing is saved once before the first foreign file is opened and comes back after a run or at
// the end.
void run_file_convert()
{
    plugkit::host<&Xproc::host_refresh_panels>();
    ConvertState c;
    convert_load(c);
    DrawingBackup backup("RENZOKU_VIEW_BACKUP.GYW");
    // The panel is rebuilt when this is set and otherwise kept, so a preview leaves the list as it
    // stands.
    bool build = true;
    for (;;) {
        if (build) convert_panel(c);
        build = false;
        // Noted before the wait so that key 51 can tell a newly chosen row from a click on the
        // current one, which opens nothing. The stepper's key 111 previews without this test.
        c.last_row = c.current;
        if (plugkit::panel_input("")) {
            switch (plugkit::panel_key()) {
            case 51:
                if (c.current != c.last_row) convert_preview(c, backup);
                break;
            case 111:
                convert_preview(c, backup);
                break;
            case 101: case 104: case 102: case 103: {
                const int key = plugkit::panel_key();
                convert_sort(c.entries, key == 101 ? kConvertByName : key == 104 ? kConvertByType
                                        : key == 102 ? kConvertBySize : kConvertByDate);
                convert_make_texts(c);
                build = true;
                break;
            }
            // These keys change the source folder, the ticked types or the number of rows, so both
            // the list and the layout have to be made again.
            case 110: case 200: case 203: case 201: case 204: build = true; break;
            case 202: {
                const std::string chosen = convert_choose_folder(
                    "\x98""A\x91\xB1\x95\xCF\x8A\xB7\x8C\xB3\x88\xCA\x92u" /* 連続変換元位置 */, convert_text(c.typed_source));
                // An empty result means that the dialog was left without a choice; the folder
                // typed before is then kept.
                if (!chosen.empty()) c.typed_source = convert_assign(c.typed_source, chosen);
                build = true;
                break;
            }
            case 211:
            case 212: {
                // Key 211, the switch for the same folder, shares this branch for the rebuild
                // alone; the dialog opens for 212.
                if (plugkit::panel_key() == 212) {
                    const std::string chosen = convert_choose_folder(
                        "\x98""A\x91\xB1\x95\xCF\x8A\xB7\x90\xE6\x88\xCA\x92u" /* 連続変換先位置 */, convert_text(c.typed_target));
                    if (!chosen.empty()) c.typed_target = convert_assign(c.typed_target, chosen);
                }
                build = true;
                break;
            }
            default: break;
            }
            continue;
        }
        plugkit::panel_close();
        if (plugkit::input_result() == 1) {
            // The order counts: a refused question makes no backup, and without a backup the run
            // does not start, because it opens file after file into the user's drawing.
            if (convert_confirmed(c) && convert_backup(backup)) {
                convert_run(c);
                convert_restore(backup);
            }
            // The panel was closed above, so it has to be built again whether the run took place,
            // was refused or could not be backed up.
            build = true;
            continue;
        }
        break;
    }
    // Brings the drawing back when files were just previewed, and tries again when the restore
    // after a run failed.
    convert_restore(backup);
    // Has to come before the strings are freed, as it writes the typed folders and the two derived
    // ones.
    convert_save(c);
    convert_free_texts(c);
    for (char** p : {&c.source, &c.here_text, &c.typed_source, &c.target, &c.same_text, &c.typed_target})
        plugkit::host<&Xproc::host_string_free>(static_cast<void*>(*p));
    plugkit::host<&Xproc::host_panel_at_cursor>();
}

}  // namespace plot_batch
