// The text cursor, printing at it and drawing texts in pixels on the view
// or on any device context with a font described by the caller.
#include <cstring>
#include <string>

#include "main/drawlib/text/text_display.h"
#include "main/base/basic_utils.h"
#include "main/host/services/host_services.h"
#include "main/host/state/host_state.h"
#include "platform/gfx/device_context.h"

namespace {

// A null device context stands for the view; the result can still be null, which the caller
// checks.
platform::DeviceContext* host_services_text_drawing_device_of(HostDC dc)
{
    return static_cast<platform::DeviceContext*>(host_dc_or_view(dc));
}

// Draws the already formatted text (the text-drawing rule from step 3 on).
int draw_shown_text(HostDC dc, const std::string& shown, double x, double y, int color,
                    double width, double height, double angle, int back_color, int opaque,
                    const char* face, int mix, int bold, int orientation, int italic,
                    int underline, int strike_out, int char_set, int out_precision,
                    int clip_precision, int quality, int pitch_and_family)
{
    // An empty text returns 0 before any device setting is touched, so the early exits have
    // nothing to restore.
    if (shown.empty()) return 0;
    Xval* xv = host_xval();
    platform::DeviceContext* device = host_services_text_drawing_device_of(dc);
    if (device == nullptr || xv == nullptr) return 0;

    // Coordinates and sizes are rounded before the checks for -1 below, so a width or height that
    // rounds to -1 also counts as missing.
    const int px = host_round_nearest(x);
    const int py = host_round_nearest(y);
    int w = host_round_nearest(width);
    int h = host_round_nearest(height);
    // Missing values come from entry 2 of the host's text settings. The height is the line
    // distance less 4 pixels, so a distance of 20 gives 16.
    if (color == -1) color = xv->txm_color[2];
    if (w == -1) w = 0;
    if (h == -1) h = xv->txm_hdist[2] - 4;
    // The angle has its own marker for a missing value, because -1 is a usable angle.
    if (angle == HOST_MISSING_D) angle = xv->txm_angle[2];
    if (face == nullptr) face = xv->txm_font[2] != nullptr ? xv->txm_font[2] : "";
    if (mix < 0) {
        // An index outside 0..3 falls back to the first mode, which keeps the read inside the four
        // entries.
        const int i = xv->rop_index >= 0 && xv->rop_index < 4 ? xv->rop_index : 0;
        mix = xv->draw_modes[i];
    }

    // Each setter returns the former value. All of them are kept, because the device belongs to
    // the caller or is the shared view and must look unchanged afterwards.
    const int old_rop = device->set_rop2(mix);
    const platform::ColorRef old_back =
        device->set_bk_color(back_color == -1 ? 0 : static_cast<platform::ColorRef>(back_color));
    const int old_mode = device->set_bk_mode(opaque == 1 ? platform::BK_OPAQUE
                                                         : platform::BK_TRANSPARENT);

    platform::LogFont lf = xtov_logfont_default();
    lf.height = h;
    lf.width = w;
    // The font takes its slope in tenths of a degree: 45.5 degrees becomes 455.
    lf.escapement = host_round_nearest(angle * 10.0);
    lf.orientation = orientation;
    if (bold < 0) bold = xv->txm_bold[2];
    // Bold is a yes or no here: any value but 0 gives weight 700, and 0 gives the normal 400.
    lf.weight = bold != 0 ? 700 : 400;
    lf.italic = static_cast<std::uint8_t>(italic);
    lf.underline = static_cast<std::uint8_t>(underline);
    lf.strike_out = static_cast<std::uint8_t>(strike_out);
    // From here on a negative argument keeps the value of the default font description, while 0 is
    // a real setting and replaces it.
    if (char_set >= 0) lf.char_set = static_cast<std::uint8_t>(char_set);
    if (out_precision >= 0) lf.out_precision = static_cast<std::uint8_t>(out_precision);
    if (clip_precision >= 0) lf.clip_precision = static_cast<std::uint8_t>(clip_precision);
    if (quality >= 0) lf.quality = static_cast<std::uint8_t>(quality);
    if (pitch_and_family >= 0) lf.pitch_and_family = static_cast<std::uint8_t>(pitch_and_family);
    std::memset(lf.face_name, 0, sizeof lf.face_name);
    // One byte less than the field is copied into zeroed memory, so even a face name that is too
    // long stays terminated.
    std::strncpy(lf.face_name, face, sizeof lf.face_name - 1);

    platform::Font* font = platform::create_font(lf);
    platform::Font* old_font = device->select_font(font);
    const platform::ColorRef old_color =
        device->set_text_color(static_cast<platform::ColorRef>(color));
    device->text_out(px, py, shown.c_str(), static_cast<int>(shown.size()));
    // The settings are put back in reverse. The former font must be selected again before the new
    // one is deleted, because a font should not be destroyed while the device uses it.
    device->set_text_color(old_color);
    device->select_font(old_font);
    platform::delete_object(font);
    device->set_bk_mode(old_mode);
    device->set_bk_color(old_back);
    // A former mode of 0 means that there was none to restore, so the new one is left alone.
    if (old_rop != 0) device->set_rop2(old_rop);
    return 1;
}

}  // namespace

// The cursor counts character cells, not pixels; fractions are rounded to the nearest cell. The
// result is 1 even when there is no host state to store into.
int host_set_text_cursor(double column, double row)
{
    if (Xval* x = host_xval()) {
        x->text_col = host_round_nearest(column);
        x->text_row = host_round_nearest(row);
    }
    return 1;
}

// Without host state the column reads as 0.
int host_get_text_column(int)
{
    const Xval* x = host_xval();
    return x != nullptr ? x->text_col : 0;
}

// Turns the cursor cell into pixels and draws on the view with the host's text settings. An empty
// text returns 0 and leaves the cursor where it is.
int host_print_at_text_cursor(const char* text, const char* format, int color)
{
    Xval* x = host_xval();
    if (text == nullptr || text[0] == '\0' || x == nullptr) return 0;
    const int col = x->text_col;
    const int row = x->text_row;
    // The cursor advances by the bytes of the text as passed, before formatting, so a double-byte
    // character takes two columns. The row does not change.
    x->text_col = col + static_cast<int>(std::strlen(text));
    // With a line distance of 20, row 3 starts at 3 * 20 + 2 = 62 and the letters are 16 high,
    // which leaves 2 pixels free above and below.
    host_draw_text_on_dc(nullptr, text, format, col * x->txm_char_width[2],
                         row * x->txm_hdist[2] + 2, color, 0, x->txm_hdist[2] - 4, 0, -1, 0,
                         nullptr, -1, -1, 0, 0, 0, 0, -1, -1, -1, -1, -1);
    return 1;
}

int host_draw_text_on_dc(HostDC dc, const char* text, const char* format, double x, double y,
                         int color, double width, double height, double angle, int back_color,
                         int opaque, const char* face, int mix, int bold, int orientation,
                         int italic, int underline, int strike_out, int char_set,
                         int out_precision, int clip_precision, int quality,
                         int pitch_and_family)
{
    if (text == nullptr) return 0;
    const size_t length = std::strlen(text);
    // Texts of 1024 bytes or more are refused outright, not cut.
    if (length >= 1024) return 0;
    // A format that would make the result too long is dropped and the text drawn without it: a
    // format of 30 bytes with a text of 1000 reaches 1030, past the limit.
    if (format == nullptr || format[0] == '\0' || std::strlen(format) + length >= 1020)
        format = nullptr;
    return draw_shown_text(dc, host_format_text(format, text), x, y, color, width, height, angle,
                           back_color, opaque, face, mix, bold, orientation, italic, underline,
                           strike_out, char_set, out_precision, clip_precision, quality,
                           pitch_and_family);
}

// Formats the number first and then shares all drawing rules with the text version. There is no
// length check on the value, only on the format.
int host_draw_number_text(HostDC dc, double value, const char* format, double x, double y,
                          int color, double width, double height, double angle, int back_color,
                          int opaque, const char* face, int mix, int bold, int orientation,
                          int italic, int underline, int strike_out, int char_set,
                          int out_precision, int clip_precision, int quality,
                          int pitch_and_family)
{
    // An overlong format is dropped, not treated as an error, so the number still appears in its
    // plain form.
    if (format != nullptr && std::strlen(format) >= 900) format = nullptr;
    return draw_shown_text(dc, host_format_double(format, value), x, y, color, width, height,
                           angle, back_color, opaque, face, mix, bold, orientation, italic,
                           underline, strike_out, char_set, out_precision, clip_precision,
                           quality, pitch_and_family);
}
