/*
 * Converts the screen design record to comma-separated CP932 text and back. Reading goes line by
 * line, and a line changes only the values its keyword names, so a keyword absent from the file
 * leaves the present value alone. Loading reports an unreadable file to its caller, while the
 * reading variant falls back to the defaults. The submenu base type and colour live in the host
 * state, not in the record, so reading a file changes them there at once.
 */
#include "main/settings/screen_design_file.h"

#include <cmath>

#include "main/base/basic_utils.h"
#include "main/base/host_strings.h"
#include "main/settings/settings_text_file.h"
#include "platform/text/cp932.h"
#include "platform/text/numeric_locale.h"

namespace qv_settings {

namespace {

constexpr int kGmnHeightLow = 8, kGmnHeightHigh = 64;

void gmn_set_face(char*& face, const std::string& cp932)
{
    // The old string is handed over and the returned one kept, so face must be null or a host
    // string beforehand.
    face = host_string_assign(face, cut_cp932(cp932).c_str(), nullptr, 0);
}

// Nonzero numbers become 1, so a 5 in the file is stored as 1.
int gmn_flag(const char* text) { return settings_int_of(text) != 0 ? 1 : 0; }

void gmn_read_line(ScreenDesign& d, Xval* x, const char* line)
{
    SettingsFields f(line);
    if (!f.next()) return;
    const std::string keyword = f.text();
    auto is = [&](const char* word) { return host_compare_nocase(keyword.c_str(), word) == 0; };
    // Moves on to the first value, so the branches below start with it already current. The
    // keyword was copied before this step.
    f.next();
    if (is("text_style")) {
        const int k = f.as_int();
        // The number indexes three-element arrays, so it is checked before anything is stored. The
        // fields then follow in the order screen_design_text writes them: height, colour, bold,
        // back mode, back colour, face.
        if (k < 0 || k > 2) return;
        f.next();
        // A height of 100 is stored as 64 and one of 3 as 8.
        d.text_height[k] = settings_clamp_int(f.as_int(), kGmnHeightLow, kGmnHeightHigh);
        f.next();
        d.text_colour[k] = settings_colour_of(f.text());
        f.next();
        d.text_bold[k] = gmn_flag(f.text());
        f.next();
        d.text_back_mode[k] = gmn_flag(f.text());
        f.next();
        d.text_back_colour[k] = settings_colour_of(f.text());
        f.next();
        gmn_set_face(d.text_face[k], f.text());
    } else if (is("pop_bairitu")) {
        // The limits here and for yubi_bairitu are the ones the page's input rows use.
        d.pop_bairitu = settings_clamp(f.as_double(), 0.1, 10);
    } else if (is("yubi_bairitu")) {
        d.yubi_bairitu = settings_clamp(f.as_double(), 0.01, 50);
    } else if (is("screen_back_color")) {
        d.screen_back_color = settings_colour_of(f.text());
    } else if (is("lock_layer_color")) {
        d.lock_layer_color = settings_colour_of(f.text());
    } else if (is("big_light")) {
        d.big_light = settings_colour_of(f.text());
    } else if (is("big_color")) {
        d.big_color = settings_colour_of(f.text());
    } else if (is("small_color")) {
        d.small_color = settings_colour_of(f.text());
    } else if (is("big_shadow")) {
        d.big_shadow = settings_colour_of(f.text());
    } else if (is("sel_text_color")) {
        d.sel_text_color = settings_colour_of(f.text());
    } else if (is("win_cursor_show")) {
        d.win_cursor_show = gmn_flag(f.text());
    } else if (is("btn_width")) {
        d.btn_width = gmn_flag(f.text());
    } else if (is("submenu_base_type")) {
        // Limited first and then truncated: 7 gives 2 and 1.9 gives 1. The result stays within the
        // three cases design_to_host knows.
        if (x != nullptr) x->submenu_base_type = static_cast<int>(settings_clamp(settings_double_of(f.text()), 0, 2));
    } else if (is("submenu_base_col")) {
        if (x != nullptr) x->submenu_base_col = settings_colour_of(f.text());
    }
}

}  // namespace

void screen_design_free(ScreenDesign& d)
{
    // The loop takes the pointers by reference, so the record does not keep the freed addresses.
    for (char*& face : d.text_face) face = static_cast<char*>(host_string_free(face));
}

void set_default_screen_design(ScreenDesign& d, Xval* x)
{
    const char* const faces[3] = {"ＭＳ Ｐゴシック", "ＭＳ Ｐ明朝", "ＭＳ ゴシック"};
    const int colours[3] = {16777215, 65535, 16777215};
    for (int k = 0; k < 3; ++k) {
        d.text_height[k] = 20;
        d.text_bold[k] = 0;
        d.text_colour[k] = colours[k];
        // The literals are UTF-8 in the source, while the record holds CP932.
        gmn_set_face(d.text_face[k], platform::utf8_to_cp932(faces[k]));
        d.text_back_mode[k] = k == 0 ? 1 : 0;
        d.text_back_colour[k] = 0;
    }
    d.screen_back_color = 0;
    d.lock_layer_color = 8421504;
    d.big_light = 16776960;
    d.big_color = 16711680;
    d.big_shadow = 10485760;
    d.small_color = 16776960;
    d.sel_text_color = 0;
    d.pop_bairitu = 1.0;
    d.yubi_bairitu = 1.5;
    d.win_cursor_show = 0;
    d.btn_width = 0;
    // The record is complete at this point, so a caller without a host state still gets its
    // defaults.
    if (x == nullptr) return;
    x->submenu_base_type = 0;
    x->submenu_base_col = 0;
    for (int k = 0; k < 3; ++k) {
        // Taken from the height now in the host state, not from the 20 put in the record: 24 gives
        // a width of 12 and a font height of 20. design_to_host works them out again from the
        // record's height.
        const int h = x->txm_hdist[k];
        x->txm_char_width[k] = h / 2;
        x->txm_font_height[k] = h - 4;
        x->txm_reserved[k] = 0;
        x->txm_angle[k] = 0;
    }
}

bool load_screen_design(ScreenDesign& d, Xval* x, const char* stored_path)
{
    return read_settings_lines(stored_path, [&](char* line) { gmn_read_line(d, x, line); });
}

int read_screen_design(ScreenDesign& d, Xval* x, const char* stored_path)
{
    // A null path cannot be opened, which is how the page asks for the defaults.
    if (load_screen_design(d, x, stored_path)) return 1;
    set_default_screen_design(d, x);
    return 0;
}

std::string screen_design_text(const ScreenDesign& d, const Xval* x)
{
    // The title and the column heading start with no known keyword, so gmn_read_line passes over
    // them when the file is read back.
    std::string out = platform::utf8_to_cp932("画面文字属性 0:Message 1:KeyInChar 2:SUBMENU") + "\r\n";
    out += "Num,HDIST,Color,Bold,BkMode,BkColor,Font\r\n";
    // With the defaults, kind 1 begins text_style,1,20,65535,0,0,0 and ends with its face in
    // quotes. A null face is written as an empty name.
    for (int k = 0; k < 3; ++k)
        out += platform::format_c("text_style,%d,%d,%d,%d,%d,%d,\"%s\"\r\n", k, d.text_height[k], d.text_colour[k],
                                  d.text_bold[k], d.text_back_mode[k], d.text_back_colour[k],
                                  cut_cp932(d.text_face[k] != nullptr ? d.text_face[k] : "").c_str());
    // The number needs a decimal point, since a decimal comma would split it into two fields.
    out += platform::format_c("pop_bairitu,%f\r\n", d.pop_bairitu);
    const std::pair<const char*, int> colours[7] = {
        {"screen_back_color", d.screen_back_color}, {"lock_layer_color", d.lock_layer_color},
        {"big_light", d.big_light},                 {"big_color", d.big_color},
        {"small_color", d.small_color},             {"big_shadow", d.big_shadow},
        {"sel_text_color", d.sel_text_color}};
    // The cast is required because %f takes a double. The width of 12 pads with blanks in front,
    // so 65535 is written after seven spaces.
    for (const auto& [key, value] : colours) out += platform::format_c("%s,%12.0f\r\n", key, static_cast<double>(value));
    out += platform::format_c("yubi_bairitu,%f\r\n", d.yubi_bairitu);
    // Without a host state both submenu base values are written as 0.
    const std::pair<const char*, int> rest[4] = {{"win_cursor_show", d.win_cursor_show},
                                                 {"btn_width", d.btn_width},
                                                 {"submenu_base_type", x != nullptr ? x->submenu_base_type : 0},
                                                 {"submenu_base_col", x != nullptr ? x->submenu_base_col : 0}};
    for (const auto& [key, value] : rest) out += platform::format_c("%s,%12.0f\r\n", key, static_cast<double>(value));
    return out;
}

int write_screen_design(const ScreenDesign& d, const Xval* x, const char* stored_path)
{
    return write_settings_file(stored_path, screen_design_text(d, x), "環境設定「画面デザイン」の記録保存") ? 1 : 0;
}

}  // namespace qv_settings
