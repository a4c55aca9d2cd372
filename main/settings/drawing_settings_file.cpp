/*
 * Moves the settings block to and from the text of a ".ZMN" file, one keyword line per style, pen
 * or font. Reading passes each line to a parser that changes just the entry the line names, so a
 * partial file is laid over what the block already holds; if the file cannot be opened, the
 * defaults are set instead. The underlay widths are not part of the block: they are read into and
 * written from the drawing passed as `current`.
 */
#include "main/settings/drawing_settings_file.h"

#include <cmath>
#include <cstring>

#include "main/base/host_strings.h"
#include "main/base/basic_utils.h"
#include "main/host/state/host_paths.h"
#include "main/host/state/host_state.h"
#include "main/settings/drawing_settings_block.h"
#include "main/settings/settings_text_file.h"
#include "platform/files/file_system.h"
#include "platform/files/win_paths.h"
#include "platform/text/cp932.h"
#include "platform/text/numeric_locale.h"

namespace qv_settings {

namespace {

// The ranges of the settings pages.
constexpr double kZmnWidthLow = -1, kZmnWidthHigh = 99, kZmnUnderlayMmHigh = 99000, kZmnDashHigh = 10000;
constexpr int kZmnDotLow = -1, kZmnDotHigh = 99;

// Cuts on a character boundary: a face of twenty double-byte characters keeps fifteen, 30 bytes,
// because a 31st byte would be half of the sixteenth.
void zmn_set_face(char*& face, const std::string& cp932) { face = host_string_assign(face, cut_cp932(cp932).c_str(), nullptr, 0); }

const char* zmn_text(const char* s) { return s != nullptr ? s : ""; }

// Applies one line to the block. Blank lines, unknown keywords and indexes out of range change
// nothing. Most results of next() are ignored on purpose of the format: a missing number reads as
// 0, so "LineStyle,2,5,2" sets 5, 2 and fourteen zeros.
void zmn_read_line(Xval* x, ZumenRecord* current, const char* line)
{
    SettingsFields f(line);
    if (!f.next()) return;
    const std::string keyword = f.text();
    auto is = [&](const char* word) { return host_compare_nocase(keyword.c_str(), word) == 0; };
    f.next();
    const int index = f.as_int();
    if (is("LineStyle")) {
        if (index < 0 || index >= kLineStyles) return;
        double* pattern = line_style_pattern(x, index);
        for (int k = 0; k < kPatternValues; ++k) {
            f.next();
            // The block holds magnitudes, so a sign in the file is dropped here;
            // apply_pen_text_settings puts the signs back by style.
            pattern[k] = settings_clamp(std::fabs(f.as_double()), 0, kZmnDashHigh);
        }
    } else if (is("PenColor")) {
        if (index < 0 || index >= kPens) return;
        f.next();
        print_colour(x, index) = settings_colour_of(f.text());
        f.next();
        display_colour(x, index) = settings_colour_of(f.text());
        f.next();
        dot_width(x, index) = settings_clamp_int(f.as_int(), kZmnDotLow, kZmnDotHigh);
        f.next();
        mm_width(x, index) = settings_clamp(f.as_double(), kZmnWidthLow, kZmnWidthHigh);
        f.next();
        bold(x, index) = f.as_int();
        // The two underlay fields are optional: when absent or empty, the drawing keeps its own
        // widths. The millimetre one has a far higher limit than the pen width, 99000 against 99.
        if (f.next() && !f.empty() && current != nullptr)
            current->pen_width_dot_white[index] = settings_clamp_int(f.as_int(), kZmnDotLow, kZmnDotHigh);
        if (f.next() && !f.empty() && current != nullptr)
            current->pen_width_mili_white[index] = settings_clamp(f.as_double(), kZmnWidthLow, kZmnUnderlayMmHigh);
    } else if (is("AnkFont") || is("KanjiFont")) {
        if (index < 0 || index >= kPens) return;
        const bool ank = is("AnkFont");
        f.next();
        (ank ? ank_win_width(x, index) : kanji_win_width(x, index)) = f.as_int();
        f.next();
        (ank ? ank_fill(x, index) : kanji_fill(x, index)) = f.as_int();
        f.next();
        zmn_set_face(ank ? ank_face(x, index) : kanji_face(x, index), f.text());
    } else if (is("ParamI")) {
        // This line has no index; the first number after the keyword is itself the pen width mode.
        pen_width_mode(x) = index;
        f.next();
        underlay_width_mode(x) = f.as_int();
    }
}

}  // namespace

// Without a drawing, display colours become 0 and dot widths 1. The underlay widths and the two
// width modes are not touched, so a caller that needs them reset must do so itself.
void set_default_pen_text_settings(Xval* x, const ZumenRecord* current)
{
    const std::string ank = platform::utf8_to_cp932("ＭＳ Ｐゴシック");
    const std::string kanji = platform::utf8_to_cp932("ＭＳ Ｐ明朝");
    for (int n = 0; n < kPens; ++n) {
        print_colour(x, n) = 0;
        display_colour(x, n) = current != nullptr ? static_cast<int32_t>(current->default_color[n]) : 0;
        dot_width(x, n) = current != nullptr ? current->default_width[n] : 1;
        mm_width(x, n) = 0.1;
        bold(x, n) = 0;
        ank_win_width(x, n) = kanji_win_width(x, n) = 0;
        ank_fill(x, n) = kanji_fill(x, n) = 0;
        zmn_set_face(ank_face(x, n), ank);
        zmn_set_face(kanji_face(x, n), kanji);
    }
    // Only the leading entries of the standard patterns; style 0 is never set.
    line_style_pattern(x, 1)[0] = 0;
    // Row s - 2 belongs to style s, and -1 ends a short row: style 2 gets 4 and 1, while its third
    // value and the later ones stay as the block had them.
    const double standard[7][3] = {{4, 1, -1}, {1, 1, -1}, {20, 1, 1}, {10, 1, 1}, {10, 1, 1}, {8, 1, -1}, {12, 1, -1}};
    for (int s = 2; s <= 8; ++s)
        for (int k = 0; k < 3 && standard[s - 2][k] >= 0; ++k) line_style_pattern(x, s)[k] = standard[s - 2][k];
}

// The reader runs for each line as it comes, without a reset first, so entries the file does not
// name keep their values.
bool load_pen_text_settings(Xval* x, ZumenRecord* current, const char* stored_path)
{
    return x != nullptr && read_settings_lines(stored_path, [&](char* line) { zmn_read_line(x, current, line); });
}

// A result of 0 with a non-null block still means usable settings, namely the defaults.
int read_pen_text_settings(Xval* x, ZumenRecord* current, const char* stored_path)
{
    if (x == nullptr) return 0;
    if (!load_pen_text_settings(x, current, stored_path)) {
        set_default_pen_text_settings(x, current);
        return 0;
    }
    return 1;
}

std::string pen_text_settings_text(Xval* x, const ZumenRecord* current)
{
    std::string out;
    for (int s = 0; s < kLineStyles; ++s) {
        const double* p = line_style_pattern(x, s);
        // Six decimals are kept for patterns; the pen widths below get two, so 0.354 mm comes back
        // as 0.35.
        out += platform::format_c("LineStyle,%d,%f,%f,%f,%f,%f,%f,%f,%f,%f,%f,%f,%f,%f,%f,%f,%f\r\n", s, p[0], p[1],
                                  p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10], p[11], p[12], p[13], p[14],
                                  p[15]);
    }
    for (int n = 0; n < kPens; ++n) {
        const int underlay_dot = current != nullptr ? current->pen_width_dot_white[n] : 0;
        const double underlay_mm = current != nullptr ? current->pen_width_mili_white[n] : 0;
        // The tab after the bold flag does no harm on reading, as a tab followed by a comma counts
        // as one separator.
        out += platform::format_c("PenColor,%d,%d,%d,%d,%6.2f,%d\t,%d,%6.2f\r\n", n, print_colour(x, n),
                                  display_colour(x, n), dot_width(x, n), mm_width(x, n), bold(x, n), underlay_dot,
                                  underlay_mm);
    }
    for (int n = 0; n < kPens; ++n) {
        // The quotes let a face contain a comma, as in "Noto Sans, CJK JP", and still be read as
        // one field.
        out += platform::format_c("AnkFont,%d,%d,%d,\"%s\"\r\n", n, ank_win_width(x, n), ank_fill(x, n),
                                  cut_cp932(zmn_text(ank_face(x, n))).c_str());
        out += platform::format_c("KanjiFont,%d,%d,%d,\"%s\"\r\n", n, kanji_win_width(x, n), kanji_fill(x, n),
                                  cut_cp932(zmn_text(kanji_face(x, n))).c_str());
    }
    out += platform::format_c("ParamI,%d,%d\r\n", pen_width_mode(x), underlay_width_mode(x));
    return out;
}

int write_pen_text_settings(Xval* x, const ZumenRecord* current, const char* stored_path)
{
    if (x == nullptr) return 0;
    return write_settings_file(stored_path, pen_text_settings_text(x, current), "環境設定「線と文字の設定」の記録保存")
               ? 1
               : 0;
}

// Without host state the folder is empty and the bare file name is used. The user copy is taken
// just when it differs from the install path and exists, so the install file serves until a first
// save.
std::string new_drawing_settings_read_path()
{
    const Xval* x = host_xval();
    const std::string install = std::string(x != nullptr ? x->system_folder : "") + "NewDraw.ZMN";
    const std::string user = platform::to_stored_path(host_user_copy_path(platform::resolve_stored_path(install)));
    if (user != install && platform::file_exists(platform::resolve_stored_path(user))) return user;
    return install;
}

// Does not ask whether the copy exists; once written there, the file is what
// new_drawing_settings_read_path finds.
std::string new_drawing_settings_write_path()
{
    const Xval* x = host_xval();
    const std::string install = std::string(x != nullptr ? x->system_folder : "") + "NewDraw.ZMN";
    const std::string user_posix = host_user_copy_path(platform::resolve_stored_path(install));
    return platform::to_stored_path(user_posix);
}

}  // namespace qv_settings
