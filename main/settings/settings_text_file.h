// What the settings files of this room (".ZMN" drawing settings, ".GMN"
// screen design) share: lines read through the host's text-file services,
// fields split by the host's token rule, numbers read as the C conversions
// read them but never as NaN or infinity, face names cut on a character
// boundary, and whole files written safely with the rewrite-failure message.
#pragma once

#include <functional>
#include <string>

namespace qv_settings {

// A line read takes at most this many bytes with its terminator.
constexpr int kSettingsLineBytes = 1024;
// A face name fits a 32-byte field of the drawing.
constexpr size_t kFaceBytes = 31;

// Reads a text file (stored path) line by line through the host's text-file
// services, each line without its line end; false when it cannot be opened
// (a null or empty path included).
bool read_settings_lines(const char* stored_path, const std::function<void(char* line)>& each);

// The fields of one line: the keyword first, then one field per next().
class SettingsFields {
public:
    explicit SettingsFields(const char* line);
    // The next field; false when the line has no more (an empty field
    // between two commas is a field).
    bool next();
    const char* text() const { return token_; }
    bool empty() const { return token_[0] == '\0'; }
    // The field as the C conversions read it: an integer or a double; 0
    // for an empty, malformed, NaN or infinite number.
    int as_int() const;
    double as_double() const;

private:
    char line_[kSettingsLineBytes];
    char token_[kSettingsLineBytes];
};

// The C conversion of a number field (see SettingsFields).
int settings_int_of(const char* text);
double settings_double_of(const char* text);
double settings_clamp(double value, double low, double high);
int settings_clamp_int(int value, int low, int high);
// A colour value kept to its 24 bits.
int settings_colour_of(const char* text);

// A CP932 text cut to at most `max_bytes` bytes, never through a
// double-byte character.
std::string cut_cp932(const std::string& text, size_t max_bytes = kFaceBytes);

// Writes a whole settings file (stored path) safely: a temporary file beside
// it renamed over the target, so a failed write leaves the old file.  On
// failure shows "<path> の書き換えに失敗しました。..." with the title (UTF-8)
// and returns false.
bool write_settings_file(const char* stored_path, const std::string& bytes, const char* title_utf8);

// "<path> を読み込めませんでした。" for a file the user chose that cannot be
// read.
void show_settings_unreadable(const char* stored_path);

}  // namespace qv_settings
