// Logical fonts resolved to installed fonts, and text measured and drawn
// with them.
//
// Heights: a positive logical height is the cell height (ascent + descent),
// a negative one the character (em) height.  Widths: a width request w
// scales the font horizontally so that half of the em is w pixels wide (a
// half-width character cell); full-width characters are then 2w wide.
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

#include "platform/text/cp932.h"
#include "platform/gfx/font_faces.h"
#include "platform/gfx/gui_application.h"
#include "platform/gfx/qt_font_engine.h"

namespace platform {

// The last byte is forced to zero because resolve_font reads the face name as a terminated string.
Font::Font(const LogFont& lf) : GdiObject(Kind::Font), lf_(lf)
{
    lf_.face_name[sizeof lf_.face_name - 1] = 0;
}
Font::~Font() = default;
void Font::set_resolved(std::unique_ptr<FontResolved> r) const
{
    // This must come before the move, after which r is empty.
    if (is_stock()) keep_for_good(r.get());
    resolved_ = std::move(r);
}

namespace {

QColor to_qcolor(ColorRef c) { return QColor(red_of(c), green_of(c), blue_of(c)); }

// Sets everything but the size, which the caller adds. A weight of zero or less means normal, 400;
// others are held to 100..900.
QFont base_font(const QString& family, int weight, bool italic)
{
    QFont f(family);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    f.setHintingPreference(QFont::PreferFullHinting);
    // Without kerning, a pair of letters is not drawn closer than their own advances, which suits
    // characters measured one by one.
    f.setKerning(false);
    f.setWeight(static_cast<QFont::Weight>(std::clamp(weight <= 0 ? 400 : weight, 100, 900)));
    f.setItalic(italic);
    return f;
}

// Cell height of a font at em size 100, per family and style.
double cell_per_100(const QString& family, int weight, bool italic)
{
    static std::map<std::tuple<QString, int, bool>, double> cache;
    const auto key = std::make_tuple(family, weight, italic);
    const auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    QFont f = base_font(family, weight, italic);
    f.setPixelSize(100);
    const QFontMetricsF m(f);
    double cell = m.ascent() + m.descent();
    // Written as a negation so that a NaN also falls back to 100, since resolve_font divides by
    // this value.
    if (!(cell > 1.0)) cell = 100.0;
    cache.emplace(key, cell);
    return cell;
}

}  // namespace

// The result belongs to the font, so the reference must not outlive it or a later set_resolved.
const FontResolved& resolve_font(const Font& font)
{
    if (font.resolved()) return *font.resolved();
    ensure_gui_application();
    const LogFont& lf = font.log_font();
    auto r = std::make_unique<FontResolved>();
    const std::string face(lf.face_name);
    r->vertical = !face.empty() && face[0] == '@';
    const QString family = QString::fromStdString(family_for_face(face));
    const int weight = lf.weight;
    const bool italic = lf.italic != 0;
    double em;
    if (lf.height < 0) {
        em = -static_cast<double>(lf.height);
    } else {
        const double cell = lf.height > 0 ? lf.height : 16.0;
        // If the cell is 125 at em 100, a requested cell of 20 gives em 20 * 100 / 125 = 16.
        // Height 0 is treated as a cell of 16.
        em = cell * 100.0 / cell_per_100(family, weight, italic);
    }
    em = std::clamp(em, 1.0, 30000.0);
    r->font = base_font(family, weight, italic);
    r->font.setPixelSize(std::max(1, static_cast<int>(std::lround(em))));
    const QFontMetricsF m(r->font);
    r->ascent = m.ascent();
    // A requested cell height is kept as it is, although rounding the em to whole pixels may make
    // the measured one differ slightly.
    r->cell = lf.height > 0 ? lf.height : m.ascent() + m.descent();
    const double em_px = r->font.pixelSize();
    // With em 16 a half-width cell is 8 pixels, so a width request of 12 gives a scale of 1.5.
    // Zero or a negative width leaves the scale at 1.
    if (lf.width > 0) r->scale_x = std::clamp(lf.width / (em_px / 2.0), 0.01, 100.0);
    r->metrics = std::make_unique<QFontMetricsF>(r->font);
    r->key = r->font.key();
    font.set_resolved(std::move(r));
    // r was moved from above, so the result is reached through the font.
    return *font.resolved();
}

std::vector<TextChar> split_cp932(const char* text, int length)
{
    std::vector<TextChar> out;
    if (!text || length <= 0) return out;
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    int i = 0;
    while (i < length && s[i]) {
        // A lead byte at the end of the text, or before a zero, is taken alone as a narrow
        // character, so the loop never steps past length.
        const bool wide = cp932_is_lead(s[i]) && i + 1 < length && s[i + 1];
        const int n = wide ? 2 : 1;
        std::string utf8;
        cp932_to_utf8(std::string_view(text + i, static_cast<std::size_t>(n)), utf8);
        out.push_back(TextChar{QString::fromStdString(utf8), wide});
        i += n;
    }
    return out;
}

std::vector<TextChar> split_utf16(const char16_t* text, int length)
{
    std::vector<TextChar> out;
    if (!text || length <= 0) return out;
    for (int i = 0; i < length && text[i] != 0; ++i) {
        const char16_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
                const QChar pair[2] = {QChar(c), QChar(text[i + 1])};
                out.push_back(TextChar{QString(pair, 2), true});
                // Skips the low half just used. After a lone high half only that unit is dropped,
                // and the next is looked at afresh.
                ++i;
            }
            continue;
        }
        if (c >= 0xDC00 && c <= 0xDFFF) continue;
        const bool narrow = c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F);
        out.push_back(TextChar{QString(QChar(c)), !narrow});
    }
    return out;
}

// The characters are joined and measured as one text, as draw_text does, so the width matches what
// is drawn.
double text_width(const FontResolved& f, const std::vector<TextChar>& chars)
{
    const QFontMetricsF m(f.font);
    QString all;
    for (const auto& c : chars) all += c.text;
    return m.horizontalAdvance(all) * f.scale_x;
}

void draw_text(QPainter& p, const FontResolved& f, const LogFont& lf, int x, int y,
               const std::vector<TextChar>& chars, ColorRef color, bool opaque,
               ColorRef background)
{
    if (chars.empty()) return;
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.translate(x, y);
    // Escapement is in tenths of a degree, anticlockwise: 900 is a quarter turn. The turn comes
    // before the scale so that the width request stretches along the baseline, not along the
    // screen's x axis.
    if (lf.escapement) p.rotate(-lf.escapement / 10.0);
    p.scale(f.scale_x, 1.0);
    const QFontMetricsF m(f.font);
    QString all;
    for (const auto& c : chars) all += c.text;
    // Left unscaled, because the painter already applies scale_x; multiplying here as text_width
    // does would count it twice.
    const double w = m.horizontalAdvance(all);
    if (opaque) p.fillRect(QRectF(0, 0, w, f.cell), to_qcolor(background));
    p.setFont(f.font);
    p.setPen(to_qcolor(color));
    if (!f.vertical) {
        // Qt places text by its baseline, so the ascent moves the cell's top to y = 0.
        p.drawText(QPointF(0, f.ascent), all);
    } else {
        double pen_x = 0;
        for (const auto& c : chars) {
            const double adv = m.horizontalAdvance(c.text);
            if (c.wide) {
                // Full-width glyphs of a vertical face stand upright when the
                // baseline runs downwards.
                p.save();
                // The origin moves to the middle of the character's cell, so the glyph turns about
                // its own centre; the drawing offset below then leads back to its top-left and
                // down to the baseline.
                p.translate(pen_x + adv / 2.0, f.cell / 2.0);
                p.rotate(-90.0);
                p.drawText(QPointF(-adv / 2.0, -f.cell / 2.0 + f.ascent), c.text);
                p.restore();
            } else {
                p.drawText(QPointF(pen_x, f.ascent), c.text);
            }
            // The pen moves on by the unturned advance for wide and narrow characters alike, which
            // keeps the spacing of the horizontal case.
            pen_x += adv;
        }
    }
    p.restore();
}

}  // namespace platform
