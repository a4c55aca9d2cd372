// DATATEXT: the current drawing as text, to the clipboard or to a ".gyt"
// file, and read back from either.  A text read is taken apart into a
// scratch list first; the drawing's primitives are replaced only by a
// whole, sound list, else the drawing stays as it was (warning sound).
#include <charconv>
#include <cmath>
#include <system_error>
#include <string>
#include <vector>

#include "plugins/common/host_steps.h"
#include "plugins/common/panel.h"
#include "plugins/common/settings.h"
#include "plugins/common/state_fields.h"
#include "plugins/sheets/durira/durira_run.h"
#include "plugins/sheets/durira/text_form.h"

namespace durira {

namespace {

constexpr const char* kTextFilter = "GYT|*.gyt||";
constexpr const char* kTextExtension = ".gyt";

// A header value as the shortest text that reads back as the same double
// (the plain number form of the host keeps fifteen digits, and writes huge
// values in a fixed form longer than a record).
std::string text_number(double value)
{
    char t[40];
    const auto r = std::to_chars(t, t + sizeof t, value);
    return r.ec == std::errc() ? std::string(t, r.ptr) : std::string("0");
}

}  // namespace

std::string datatext_write()
{
    ZumenRecord* z = plugkit::drawing();
    if (z == nullptr) return std::string();
    const int n = plugkit::end_index();
    if (n < 0) return std::string();
    const int32_t* const words[7] = {z->slot_array[0], z->slot_array[1], z->slot_array[2], z->slot_array[3],
                                     z->slot_array[4], z->slot_array[5], z->slot_array[6]};
    return compose_text_form(z->header, words, n, &text_number);
}

bool datatext_read(const char* text, size_t length)
{
    ZumenRecord* z = plugkit::drawing();
    TextForm form;
    if (z == nullptr || !parse_text_form(text, length, form) || !text_slots_problem(form.records).empty()) {
        plugkit::warning_sound();
        return false;
    }
    const int n = static_cast<int>(form.records.size());
    // Room for the slots and the end marker first, reserved behind the
    // present end (the arrays grow as needed) while the drawing is still
    // whole; then the slots from the first one on.
    const int end = plugkit::end_index();
    const int at = end >= 0 ? plugkit::host<&Xproc::xtov_yoyaku>(z, end, n + 1) : -1;
    if (at != end || n + 1 > z->mat) {
        if (end >= 0) plugkit::put_end_marker(end);
        plugkit::warning_sound();
        return false;
    }
    for (int i = 0; i < n; ++i)
        for (int w = 0; w < 7; ++w) z->slot_array[w][i] = form.records[static_cast<size_t>(i)][static_cast<size_t>(w)];
    plugkit::put_end_marker(n);
    z->last_end = n;
    for (const auto& [k, v] : form.header) z->header[k] = v;
    plugkit::modified() = 1;
    return true;
}

namespace {

// The clipboard's text as its lines joined again with CR LF; false when
// it holds none.
bool text_from_clipboard(std::string& text)
{
    const int count = plugkit::host<&Xproc::host_read_clipboard_lines>(0);
    Xval* x = plugkit::xv();
    if (count <= 0 || x->clipboard_lines == nullptr) return false;
    text.clear();
    for (int i = 0; i < count && i < x->clipboard_line_count; ++i) {
        if (x->clipboard_lines[i] != nullptr) text += x->clipboard_lines[i];
        text += "\r\n";
    }
    return !text.empty();
}

// The current drawing's folder and name with the text's extension.
std::string text_start_path()
{
    ZumenRecord* z = plugkit::drawing();
    return std::string(z->file_drive) + z->file_dir + z->file_name + kTextExtension;
}

std::string text_dialog(int mode, const char* title)
{
    char* chosen = plugkit::host<&Xproc::file_show_common_dialog>(
        static_cast<char*>(nullptr), mode, title, text_start_path().c_str(), kTextFilter, kTextExtension,
        static_cast<const char*>(nullptr), static_cast<const char*>(nullptr), static_cast<const char*>(nullptr),
        static_cast<const char*>(nullptr));
    if (chosen == nullptr) return std::string();
    std::string path = chosen;
    plugkit::host<&Xproc::host_string_free>(static_cast<void*>(chosen));
    return path;
}

// The whole file, read in growing steps up to what a drawing can hold.
bool text_from_file(const std::string& path, std::string& text)
{
    ZumenRecord* z = plugkit::drawing();
    const size_t most = 58 * static_cast<size_t>(z->mat + 1) + 8320;
    for (size_t size = 65536;; size *= 2) {
        if (size > most) size = most;
        std::vector<char> buffer(size + 1, '\0');
        const int got = plugkit::host<&Xproc::host_read_file_into>(buffer.data(), path.c_str(), static_cast<int>(size));
        if (got <= 0) return false;
        if (static_cast<size_t>(got) < size) {
            text.assign(buffer.data(), static_cast<size_t>(got));
            return true;
        }
        if (size == most) return false;  // more than any drawing's text
    }
}

void text_run(int mode)
{
    switch (mode) {
    case 0: {
        const std::string text = datatext_write();
        plugkit::host<&Xproc::clipboard_put_text>(text.c_str(), 0);
        break;
    }
    case 1: {
        std::string text;
        if (text_from_clipboard(text) && datatext_read(text.c_str(), text.size()))
            plugkit::host<&Xproc::host_redraw_view>();
        break;
    }
    case 2: {
        const std::string path = text_dialog(2, "\x82""f\x82x\x82s\x95\xDB\x91\xB6" /* ＧＹＴ保存 */);
        if (path.empty()) break;
        const std::string text = datatext_write();
        plugkit::host<&Xproc::host_write_file>(text.c_str(), path.c_str(), static_cast<int>(text.size()));
        break;
    }
    default: {
        const std::string path = text_dialog(1, "\x82""f\x82x\x82s\x93\xC7\x82\xDD\x8D\x9E\x82\xDD" /* ＧＹＴ読み込み */);
        std::string text;
        if (path.empty() || !text_from_file(path, text)) break;
        if (datatext_read(text.c_str(), text.size())) plugkit::host<&Xproc::host_redraw_view>();
        break;
    }
    }
}

}  // namespace

void run_datatext()
{
    if (plugkit::xv() == nullptr || plugkit::drawing() == nullptr) return;
    plugkit::undo_checkpoint();
    int32_t mode = 0;
    const plugkit::Setting keys[] = {{"mode", nullptr, &mode, 0}};
    plugkit::load_settings(keys, 1, -1);
    if (mode < 0 || mode > 3) mode = 0;
    using namespace plugkit;
    host<&Xproc::panel_begin>(7, 44, -1, -1);
    const int last = panel_columns() - 2;
    add_control(0, 0, panel_columns() - 1, kPushButton, 98,
                "\x83""e\x83L\x83X\x83g\x83""f\x81[\x83^\x93\xFC\x8Fo\x97\xCD" /* テキストデータ入出力 */, 8454143, 0, 1, 0,
                nullptr, nullptr, 0);
    const char* const labels[4] = {
        "\x83N\x83\x8A\x83""b\x83v\x83{\x81[\x83h\x81@\x8F\x91\x82\xAB\x8Fo\x82\xB5" /* クリップボード　書き出し */,
        "\x83N\x83\x8A\x83""b\x83v\x83{\x81[\x83h\x81@\x93\xC7\x82\xDD\x8D\x9E\x82\xDD" /* クリップボード　読み込み */,
        "\x83t\x83@\x83""C\x83\x8B\x81@\x8F\x91\x82\xAB\x8Fo\x82\xB5" /* ファイル　書き出し */,
        "\x83t\x83@\x83""C\x83\x8B\x81@\x93\xC7\x82\xDD\x8D\x9E\x82\xDD" /* ファイル　読み込み */};
    for (int k = 0; k < 4; ++k) add_control(2 + k, 1, last, kRadioButton, 1, labels[k], k, 0, 0, 0, &mode, nullptr, 0);
    panel_show();
    while (panel_input("")) {
    }
    panel_close();
    if (input_result() == 1) text_run(mode);
    save_settings(keys, 1, -1);
}

}  // namespace durira
