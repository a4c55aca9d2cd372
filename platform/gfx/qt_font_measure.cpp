#include <QFontMetricsF>
#include <QString>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/gfx/font_measure.h"
#include "platform/gfx/qt_font_engine.h"
#include "platform/text/cp932.h"

namespace platform {

namespace {

// The advance tables of the window-system fonts measured so far, by the
// font's key (family, pixel size, weight, style).  Measuring a character
// lays it out as a text, which costs far more than looking it up; texts
// measured again and again (every record of a drawing is measured with a
// font made afresh) find their characters here.
using FontMeasureTable = std::unordered_map<std::uint32_t, double>;
std::mutex& font_measure_lock()
{
    static std::mutex lock;
    return lock;
}

FontMeasureTable& font_measure_table(const FontResolved& f)
{
    if (!f.advances) {
        static std::unordered_map<QString, std::shared_ptr<FontMeasureTable>> tables;
        // A bound on the fonts kept: drawings at many zooms make many sizes.
        if (tables.size() > 512) tables.clear();
        std::shared_ptr<FontMeasureTable>& table = tables[f.font.key()];
        if (!table) table = std::make_shared<FontMeasureTable>();
        f.advances = table;
    }
    return *f.advances;
}

}  // namespace

bool char_advance(DeviceContext& dc, unsigned code, bool utf16, double* abc_total, double* plain)
{
    const Font* font = dc.font();
    if (!font) return false;
    const FontResolved& resolved = resolve_font(*font);
    const std::uint32_t key = static_cast<std::uint32_t>(code & 0xFFFFFF) | (utf16 ? 0x80000000u : 0u);
    {
        std::lock_guard<std::mutex> guard(font_measure_lock());
        const FontMeasureTable& table = font_measure_table(resolved);
        const auto it = table.find(key);
        if (it != table.end()) {
            const double advance = it->second * resolved.scale_x;
            if (abc_total) *abc_total = advance;
            if (plain) *plain = advance;
            return true;
        }
    }
    QString text;
    if (utf16) {
        // A surrogate half alone is no character.
        if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        const char32_t point = code;
        text = QString::fromUcs4(&point, 1);
    } else if (code < 0x80 || (code >= 0xA1 && code <= 0xDF)) {
        // ASCII and the half-width katakana map to Unicode directly.
        if (code == 0) return false;
        text = QString(QChar(static_cast<char16_t>(code < 0x80 ? code : 0xFF61 + (code - 0xA1))));
    } else {
        char bytes[2];
        int n = 0;
        if (code > 0xFF) bytes[n++] = static_cast<char>(code >> 8);
        bytes[n++] = static_cast<char>(code & 0xFF);
        if (bytes[n - 1] == 0) return false;
        const auto chars = split_cp932(bytes, n);
        if (chars.size() != 1) return false;
        text = chars[0].text;
    }
    const double unscaled = resolved.metrics->horizontalAdvance(text);
    {
        std::lock_guard<std::mutex> guard(font_measure_lock());
        font_measure_table(resolved).emplace(key, unscaled);
    }
    const double advance = unscaled * resolved.scale_x;
    if (abc_total) *abc_total = advance;
    if (plain) *plain = advance;
    return true;
}

namespace {

void font_measure_metrics(const Font& font, FontTextMetrics* out)
{
    const FontResolved& f = resolve_font(font);
    const QFontMetricsF m(f.font);
    out->average_char_width = m.averageCharWidth() * f.scale_x;
    out->max_char_width = m.maxWidth() * f.scale_x;
    out->ascent = f.ascent;
    out->height = f.cell;
    out->descent = f.cell - f.ascent;
}

}  // namespace

bool font_text_metrics(DeviceContext& dc, FontTextMetrics* out)
{
    const Font* font = dc.font();
    if (!font || !out) return false;
    font_measure_metrics(*font, out);
    return true;
}

bool log_font_metrics(const LogFont& lf, FontTextMetrics* out)
{
    if (!out) return false;
    const Font font(lf);
    font_measure_metrics(font, out);
    return true;
}

}  // namespace platform
