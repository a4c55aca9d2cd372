/*
 * Copies line patterns, pens and text styles between the settings block in Xval and a drawing
 * record. The block holds dash patterns as magnitudes and faces as host strings; the drawing holds
 * signed patterns ended by a zero and faces in fixed 32-byte fields, so both are converted on the
 * way. A new drawing goes through the block too, which afterwards holds that drawing's settings.
 */
#include "main/settings/drawing_settings_apply.h"

#include <cmath>
#include <cstring>
#include <string>

#include "main/base/host_strings.h"
#include "main/drawlib/store/drawing_state.h"
#include "main/host/state/host_state.h"
#include "main/settings/drawing_settings_block.h"
#include "main/settings/drawing_settings_file.h"
#include "main/settings/settings_text_file.h"

namespace qv_settings {

namespace {

// strnlen stops at the field's 32 bytes, so a face that fills it without a terminator is still
// read within bounds.
std::string apply_face_of(const char (&field)[32])
{
    return std::string(field, strnlen(field, sizeof field));
}

// The cut to 31 bytes and the cleared field leave a terminator after the longest face and no tail
// of an older, longer name. A null face empties the field.
void apply_copy_face(char (&field)[32], const char* face)
{
    const std::string cut = cut_cp932(face != nullptr ? face : "", sizeof field - 1);
    std::memset(field, 0, sizeof field);
    std::memcpy(field, cut.data(), cut.size());
}

// The signed pattern of a style from the block's magnitudes.
void apply_pattern(const double* magnitudes, double* out, int s)
{
    const double a = std::fabs(magnitudes[0]), b = std::fabs(magnitudes[1]), c = std::fabs(magnitudes[2]);
    int k = 0;
    auto put = [&](double v) { out[k++] = v; };
    // Styles 2 to 6 use just the first three magnitudes, with b for every negative entry: style 4
    // with 20, 1, 1 becomes 20, -1, 1, -1, 0.
    switch (s) {
    case 2:
    case 3: put(a), put(-b); break;
    case 4: put(a), put(-b), put(c), put(-b); break;
    case 5: put(a), put(-b), put(c), put(-b), put(c), put(-b); break;
    case 6: put(a), put(-b), put(c), put(-b), put(c), put(-b), put(c), put(-b); break;
    default:
        // Styles 7 and 8 take each magnitude in its own place, with odd places negative; the zero
        // at place 11 then ends the pattern after eleven values.
        for (int i = 0; i < kPatternValues; ++i) out[i] = i % 2 == 0 ? std::fabs(magnitudes[i]) : -std::fabs(magnitudes[i]);
        out[11] = 0;
        return;
    }
    out[k] = 0;
}

}  // namespace

int capture_pen_text_settings(Xval* x, const ZumenRecord* z)
{
    if (x == nullptr || z == nullptr) return 0;
    for (int s = 0; s < kLineStyles; ++s)
        for (int k = 0; k < kPatternValues; ++k) line_style_pattern(x, s)[k] = std::fabs(z->line_style_data[s][k]);
    for (int n = 0; n < kPens; ++n) {
        print_colour(x, n) = z->print_pen_color[n];
        display_colour(x, n) = z->pen_color[n];
        dot_width(x, n) = z->pen_width[n];
        mm_width(x, n) = z->pen_width_mili[n];
        bold(x, n) = z->pen_bold[n];
        ank_win_width(x, n) = z->ank_res[n];
        kanji_win_width(x, n) = z->text_res[n];
        ank_fill(x, n) = z->ank_back[n];
        kanji_fill(x, n) = z->text_back[n];
        ank_face(x, n) = host_string_assign(ank_face(x, n), apply_face_of(z->ank_font_name[n]).c_str(), nullptr, 0);
        kanji_face(x, n) =
            host_string_assign(kanji_face(x, n), apply_face_of(z->kanji_font_name[n]).c_str(), nullptr, 0);
    }
    pen_width_mode(x) = z->pen_width_sw;
    underlay_width_mode(x) = z->pen_white_width_sw;
    return 1;
}

int apply_pen_text_settings(Xval* x, ZumenRecord* z)
{
    if (x == nullptr || z == nullptr) return 0;
    // Styles 0 and 1 of the drawing keep their patterns. The buffer starts as zeros, so styles 2
    // to 6 get zeros after their end mark as well.
    for (int s = 2; s < kLineStyles; ++s) {
        double signed_pattern[kPatternValues] = {};
        apply_pattern(line_style_pattern(x, s), signed_pattern, s);
        for (int k = 0; k < kPatternValues; ++k) z->line_style_data[s][k] = signed_pattern[k];
    }
    for (int n = 0; n < kPens; ++n) {
        z->print_pen_color[n] = print_colour(x, n);
        z->pen_color[n] = display_colour(x, n);
        z->pen_width[n] = dot_width(x, n);
        z->pen_width_mili[n] = mm_width(x, n);
        z->pen_bold[n] = bold(x, n);
    }
    z->pen_width_sw = pen_width_mode(x);
    z->pen_white_width_sw = underlay_width_mode(x);
    for (int n = 0; n < kPens; ++n) {
        z->ank_res[n] = ank_win_width(x, n);
        z->text_res[n] = kanji_win_width(x, n);
        z->ank_back[n] = ank_fill(x, n);
        z->text_back[n] = kanji_fill(x, n);
        apply_copy_face(z->ank_font_name[n], ank_face(x, n));
        apply_copy_face(z->kanji_font_name[n], kanji_face(x, n));
        z->unused_5600[n] = display_colour(x, n);
        z->unused_4768[n] = display_colour(x, n);
    }
    // Has to follow the loop above, because the fonts are made from the faces and sizes just
    // stored in the drawing.
    xtov_function(z, "SetFontType", 0, nullptr);
    return 1;
}

void new_drawing_settings(ZumenRecord* z)
{
    Xval* x = host_xval();
    if (x == nullptr || z == nullptr) return;
    // The null path loads the defaults first, so pens and styles that the file does not mention
    // have known values instead of those of the last drawing.
    read_pen_text_settings(x, z, nullptr);
    read_pen_text_settings(x, z, new_drawing_settings_read_path().c_str());
    apply_pen_text_settings(x, z);
}

}  // namespace qv_settings
