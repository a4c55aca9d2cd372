#include <QFontMetricsF>
#include <QString>

#include "platform/gfx/font_measure.h"
#include "platform/gfx/qt_font_engine.h"
#include "platform/text/cp932.h"

namespace platform {

bool char_advance(DeviceContext& dc, unsigned code, bool utf16, double* abc_total, double* plain)
{
    const Font* font = dc.font();
    if (!font) return false;
    QString text;
    if (utf16) {
        if (code == 0 || code > 0xFFFF) return false;
        text = QString(QChar(static_cast<char16_t>(code)));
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
    const FontResolved& f = resolve_font(*font);
    const double advance = f.metrics->horizontalAdvance(text) * f.scale_x;
    if (abc_total) *abc_total = advance;
    if (plain) *plain = advance;
    return true;
}

bool font_text_metrics(DeviceContext& dc, FontTextMetrics* out)
{
    const Font* font = dc.font();
    if (!font || !out) return false;
    const FontResolved& f = resolve_font(*font);
    const QFontMetricsF m(f.font);
    out->average_char_width = m.averageCharWidth() * f.scale_x;
    out->max_char_width = m.maxWidth() * f.scale_x;
    out->ascent = f.ascent;
    out->height = f.cell;
    out->descent = f.cell - f.ascent;
    return true;
}

}  // namespace platform
