/*
 * Reads and writes the text files of the settings pages and turns their fields into numbers within
 * bounds. A file is read line by line through the host's file slots into a callback, which can
 * split each line with SettingsFields and convert the tokens. The conversions report no errors:
 * unreadable text becomes 0 and oversized values stop at a limit, so callers still have to apply
 * their own ranges. Failures to write are shown to the user here, while a failed read is only
 * returned.
 */
#include "main/settings/settings_text_file.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "main/base/basic_utils.h"
#include "main/drawlib/primitives/library_strings.h"
#include "main/files/format/drawing_file_io.h"
#include "main/host/state/host_state.h"
#include "main/host/state/message_boxes.h"
#include "main/host/table/xproc.h"
#include "platform/system/message_box.h"
#include "platform/text/cp932.h"
#include "platform/text/numeric_locale.h"

namespace qv_settings {

// Returns false only when the file could not be opened, so an empty file is a success without
// callbacks. The line passed to the callback is one reused buffer: it may be modified, but must be
// copied to be kept.
bool read_settings_lines(const char* stored_path, const std::function<void(char* line)>& each)
{
    Xproc* t = host_xproc();
    if (stored_path == nullptr || stored_path[0] == '\0' || t == nullptr || t->host_open_text_file == nullptr ||
        t->host_input_line_into == nullptr || t->host_file_at_end == nullptr || t->host_close_file == nullptr)
        return false;
    const int handle = t->host_open_text_file(stored_path, "for input as", -1);
    if (handle < 0) return false;
    char line[kSettingsLineBytes];
    // Below any real position, so the first line passes the progress test even at position 0.
    int position = -1;
    while (t->host_file_at_end(handle) == 0) {
        line[0] = '\0';
        t->host_input_line_into(line, nullptr, handle);
        // A file that stops giving lines before its recorded size (cut
        // short while open) ends the read.
        if (t->host_file_position != nullptr) {
            const int now = t->host_file_position(handle);
            // Without progress the loop might never reach the end of the file. The line just
            // fetched is dropped.
            if (now <= position) break;
            position = now;
        }
        // A CR left before the line end by a foreign writer is no field.
        const size_t n = std::strlen(line);
        if (n > 0 && line[n - 1] == '\r') line[n - 1] = '\0';
        each(line);
    }
    t->host_close_file(handle);
    return true;
}

// Takes a private copy because splitting consumes the text. A null line acts as an empty one, and
// an overlong line is cut to the buffer.
SettingsFields::SettingsFields(const char* line)
{
    const size_t n = line != nullptr ? std::min(std::strlen(line), sizeof line_ - 1) : 0;
    if (n > 0) std::memcpy(line_, line, n);
    line_[n] = '\0';
    token_[0] = '\0';
}

bool SettingsFields::next()
{
    // The token rule skips blanks first; nothing left is no field.
    const char* p = line_;
    while (*p == ' ' || *p == '\t' || *p == '\f' || *p == '\r' || *p == '\n') ++p;
    if (*p == '\0') {
        token_[0] = '\0';
        return false;
    }
    // Takes the token off the front of line_, so the next call continues behind it.
    xtov_split_token(line_, token_);
    return true;
}

int SettingsFields::as_int() const { return settings_int_of(token_); }
double SettingsFields::as_double() const { return settings_double_of(token_); }

// Reads leading digits and ignores the rest: "12abc" gives 12, "abc" gives 0. Going through long
// long lets 99999999999 stop at INT_MAX instead of wrapping.
int settings_int_of(const char* text)
{
    if (text == nullptr) return 0;
    errno = 0;
    const long long v = std::strtoll(text, nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

double settings_double_of(const char* text)
{
    const double v = platform::parse_double_c(text);
    return std::isfinite(v) ? v : 0.0;
}

double settings_clamp(double value, double low, double high)
{
    // nan and both infinities count as 0 moved into the range: with limits 0.1 and 10 the result
    // is 0.1, even for positive infinity.
    if (!std::isfinite(value)) return 0.0 < low ? low : (0.0 > high ? high : 0.0);
    return value < low ? low : (value > high ? high : value);
}

int settings_clamp_int(int value, int low, int high) { return value < low ? low : (value > high ? high : value); }

int settings_colour_of(const char* text)
{
    // A colour written as a number of the ".GMN" file ("%12.0f") or as an
    // integer: its 24 colour bits.
    const double v = settings_double_of(text);
    if (v <= 0) return 0;
    if (v >= 16777215.0) return 16777215;
    return static_cast<int>(v);
}

// Cuts to a byte limit without splitting a two-byte character: three kanji, 6 bytes, with a limit
// of 5 leave 4 bytes. A lone lead byte at the end is dropped too.
std::string cut_cp932(const std::string& text, size_t max_bytes)
{
    size_t i = 0;
    while (i < text.size()) {
        const size_t step = host_sjis_byte_class(static_cast<unsigned char>(text[i])) == SJIS_LEAD ? 2 : 1;
        if (i + step > max_bytes || i + step > text.size()) break;
        i += step;
    }
    return text.substr(0, i);
}

// A null or empty path goes straight to the message without a write attempt. The path is already
// CP932, so only the fixed text is converted before joining.
bool write_settings_file(const char* stored_path, const std::string& bytes, const char* title_utf8)
{
    if (stored_path != nullptr && stored_path[0] != '\0' && drawing_file_write(stored_path, bytes)) return true;
    const std::string text = std::string(stored_path != nullptr ? stored_path : "") +
                             platform::utf8_to_cp932("\r\nの書き換えに失敗しました。\r\nWindowsがロックしている可能性"
                                                     "があります。\r\nエクスプローラーで削除してから再度行ってみてく"
                                                     "ださい。");
    host_message_box(text.c_str(), platform::utf8_to_cp932(title_utf8).c_str(), platform::MB_OK_ONLY);
    return false;
}

void show_settings_unreadable(const char* stored_path)
{
    const std::string text =
        std::string(stored_path != nullptr ? stored_path : "") + platform::utf8_to_cp932("\r\nを読み込めませんでした。");
    host_message_box(text.c_str(), platform::utf8_to_cp932("環境設定").c_str(),
                     platform::MB_OK_ONLY | platform::MB_ICON_WARNING);
}

}  // namespace qv_settings
