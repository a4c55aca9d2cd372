/*
 * Creates a font whose characters fill the length a text record asks for, and counts how many of a
 * record's characters fit within a limit. The first function measures the string in a trial font
 * of natural width and derives the final width from the result. The second takes its sizes from
 * the record and creates a font only when a non-vector text has no width of its own. Fonts are
 * made at an enlarged or reduced size, but the first function reports sizes with that zoom divided
 * out again.
 */
#include "engine/text/text_fitting.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/support/engine_settings.h"
#include "engine/records/text_record_strings.h"
#include "engine/records/text_record_fields.h"
#include "platform/gfx/font_measure.h"
#include "platform/text/sjis_chars.h"

// The caller owns the returned font. The size outputs may be null and are set only on success,
// whereas a given lf is overwritten even when a later step returns null. Without a dc, the shared
// engine text context does the measuring.
platform::Font* CreateTextRecordFontFitted(platform::DeviceContext* dc, const Cgyz* rec, double scale,
                                           const char* shown, platform::LogFont* lf, double* height, double* width,
                                           double* spacing, double* lineSpacing, double zoom, int quality)
{
    using namespace text_record;
    if (!rec) return nullptr;
    const uint8_t* r = CellBytes(rec);
    const bool vertical = r[kTateFlag] != 0;
    const std::string face(FixedText(r + kFontName, kFontName.Bytes()));
    const bool atFace = !face.empty() && face[0] == '@';
    platform::LogFont local;
    platform::LogFont& f = lf ? *lf : local;
    f = platform::LogFont {};
    double h = CellF64(rec, kHeight), w = CellF64(rec, kWidth), sp = CellF64(rec, kSpacing),
           ls = CellF64(rec, kLineSpacing);
    if (r[kScaleFlag] && scale != 0) h /= scale, w /= scale, sp /= scale, ls /= scale;
    if (zoom > 0) h *= zoom, w *= zoom, sp *= zoom, ls *= zoom;
    // A zero width is not swapped in: the height would become 0 and the function would return
    // null.
    if (vertical && atFace && w != 0) std::swap(h, w);
    double angle = CellF64(rec, kAngle);
    if (vertical && !atFace) {
        // fmod keeps the sign of its argument, so -100 + 90 = -10 needs the full turn added to
        // become 350, while 300 + 90 wraps to 30.
        angle = std::fmod(angle + 90, 360.0);
        if (angle < 0) angle += 360.0;
    }
    // The length the characters must take: a full width for each
    // double-byte character, half of it for single-byte ones when asked.
    double nominal = 0;
    const std::string text = shown ? shown : "";
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A lead byte at the very end has no partner and counts as a single-byte character. With w
        // = 100 and flag 16 set, one double-byte and two single-byte characters give 100 + 50 + 50
        // = 200; without the flag, 300.
        if (platform::sjis_byte_class(static_cast<unsigned char>(text[i])) == platform::SJIS_BYTE_LEAD &&
            i + 1 < text.size()) {
            nominal += w;
            ++i;
        } else {
            nominal += (r[kTextFlag] & 16) ? w / 2 : w;
        }
    }
    const double th = std::trunc(h);
    // Checked before the cast, since converting NaN or an out-of-range double to an integer is
    // undefined.
    if (!std::isfinite(th) || std::fabs(th) > 1e6) return nullptr;
    f.height = static_cast<int32_t>(th);
    f.weight = r[kBold] ? 700 : 400;
    f.italic = r[kItalic];
    f.underline = r[kUnderline];
    f.strike_out = r[kStrikeout];
    f.pitch_and_family = r[kFamily];
    f.char_set = r[kCharSet];
    f.quality = static_cast<uint8_t>(quality);
    std::memcpy(f.face_name, face.data(), std::min<std::size_t>(face.size(), sizeof f.face_name - 1));
    if (f.height == 0 || face.empty()) return nullptr;

    platform::Font* trial = platform::create_font(f);
    if (!trial) return nullptr;
    platform::DeviceContext& d = dc ? *dc : EngineTextDC();
    platform::Font* previous = d.select_font(trial);
    platform::Size extent;
    const bool measured = !text.empty() && d.text_extent(text.data(), static_cast<int>(text.size()), &extent);
    platform::FontTextMetrics m;
    const bool metrics = platform::font_text_metrics(d, &m);
    // The trial font must be out of the context before it is deleted.
    d.select_font(previous);
    platform::delete_object(trial);
    // An empty string (or one the font cannot measure) keeps the font's
    // natural width.
    if (measured && metrics && extent.cx > 0) {
        // Scales the average character width by wanted over measured length, rounded: nominal 600,
        // extent 400 and average 10 give 15.
        const double lw = std::trunc(nominal / extent.cx * m.average_char_width + 0.5);
        f.width = std::isfinite(lw) && std::fabs(lw) < 1e6 ? static_cast<int32_t>(lw) : 0;
    }
    // Escapement is in tenths of a degree, so 90 degrees become 900.
    const double esc = std::trunc(angle * 10);
    f.escapement = std::isfinite(esc) && std::fabs(esc) < 1e9 ? static_cast<int32_t>(esc) : 0;
    platform::Font* font = platform::create_font(f);
    if (!font) return nullptr;
    if (zoom > 0) h /= zoom, w /= zoom, sp /= zoom, ls /= zoom;
    if (vertical && !atFace) {
        // A zero width takes the height first, so the swap does not report a height of 0.
        if (w == 0) w = h;
        std::swap(h, w);
    }
    if (height) *height = h;
    if (width) *width = w;
    if (spacing) *spacing = sp;
    if (lineSpacing) *lineSpacing = ls;
    return font;
}

// Returns -1 for a null record, another record type, unreadable characters, an unusable height or
// a missing font.
int CountTextRecordFit(platform::DeviceContext* dc, const Cgyz* rec, double scale, double limit)
{
    using namespace text_record;
    if (!rec || (PrimType(rec) != kPrimText && PrimType(rec) != kPrimNumText)) return -1;
    const uint8_t* r = CellBytes(rec);
    double h = CellF64(rec, kHeight), w = CellF64(rec, kWidth), sp = CellF64(rec, kSpacing);
    int flags = r[kTextFlag];
    const int fontType = r[kFontType];
    if (r[kTateFlag]) {
        if (fontType != 0) {
            // For a non-vector font, a zero width stays zero here and leads to the measured font
            // below; a vector font takes the height instead.
            if (w != 0) std::swap(h, w);
            if (r[kFontName] != '@') flags &= ~16;
        } else if (w != 0) {
            std::swap(h, w);
        } else {
            w = h;
        }
    }
    const int length = CellU16(rec, kLength);
    std::vector<char> chars(2 * static_cast<std::size_t>(length) + 2, 0);
    const int n = length > 0 ? GetTextRecordChars(rec, chars.data(), static_cast<int>(chars.size())) : 0;
    if (n < 0) return -1;
    const int kind = (r[kWideFlag] & 1) ? kTextFontWide : fontType;
    const double stored = CellF64(rec, kHeight);
    if (stored == 0 || !std::isfinite(stored)) return -1;
    // Brings the stored height to 500 units: a height of 250 gives a factor of 2.
    double factor = 500.0 / stored;
    platform::Font* font = nullptr;
    platform::Font* previous = nullptr;
    // Only this branch needs a dc, because the natural width has to come from a real font.
    if (kind != kTextFontVector && w == 0) {
        if (!dc) return -1;
        if (r[kScaleFlag]) factor *= scale;
        double fh = 0, fw = 0, fs = 0, fl = 0;
        font = engineSettings.m_bSimpleFont ? CreateTextStyleFontSimple(dc, rec, scale, nullptr, &fh, &fw, &fs, &fl, factor, 3)
                                    : CreateTextStyleFont(dc, rec, scale, nullptr, &fh, &fw, &fs, &fl, factor, 3);
        if (!font) return -1;
        previous = dc->select_font(font);
        h = fh, w = fw, sp = fs;  // in the record's units, as the advances are
    } else if (r[kScaleFlag] && scale != 0) {
        h /= scale, w /= scale, sp /= scale;
    }
    const int count = CountFittingChars(dc, chars.data(), n, kind, h, w, sp, flags, factor, limit);
    if (font) {
        // The font stays selected until the counting is done, and is deselected before it is
        // deleted.
        dc->select_font(previous);
        platform::delete_object(font);
    }
    return count;
}
