// Texts shaped once and drawn again from their glyphs.  A text is kept by
// its font's key and its own bytes; the first drawing lays it out in one
// line (the same shaping the painter's text drawing does) and keeps its
// glyph runs, later drawings hand those to the painter, which draws them
// through its glyph cache exactly as it draws the text itself.
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <atomic>
#include <cstring>
#include <string>
#include <unordered_map>

#include "platform/gfx/image_dc.h"
#include "platform/gfx/qt_text_shapes.h"

namespace platform {

namespace {

std::atomic<bool> text_shapes_enabled{true};

// Bounds on what one thread keeps: a drawing's texts come again and again,
// but a drawing at many zooms makes many font sizes.
constexpr std::size_t kTextShapesMaxFonts = 256;
constexpr std::size_t kTextShapesMaxTexts = 1u << 14;  // some megabytes

struct TextShapesOfFont {
    std::unordered_map<std::string, ShapedText> texts;
};

// Per thread: the window system's fonts (and the glyph runs made with
// them) belong to the thread that made them.
struct TextShapesStore {
    std::unordered_map<QString, TextShapesOfFont> fonts;
    std::size_t texts = 0;
    void clear()
    {
        fonts.clear();
        texts = 0;
    }
};

TextShapesStore& text_shapes_store()
{
    // Kept until the thread ends and past it (its glyph runs hold window-
    // system fonts, which must not be released after the window system).
    thread_local TextShapesStore* store = nullptr;
    if (!store) {
        store = new TextShapesStore;
        keep_for_good(store);
    }
    return *store;
}

// Characters the one-line layout treats otherwise than the painter's text
// drawing (controls, line and paragraph separators, right-to-left
// scripts): texts holding them are drawn by the painter's own path.
bool text_shapes_plain(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F || u == 0x2028 || u == 0x2029 || u == 0x00AD) return false;
        if (u >= 0x0590 && u <= 0x08FF) return false;
        if (u >= 0x200B && u <= 0x200F) return false;
        if (u >= 0x202A && u <= 0x202E) return false;
        if (u >= 0x2066 && u <= 0x2069) return false;
        if (u >= 0xFB1D && u <= 0xFDFF) return false;
        if (u >= 0xFE70 && u <= 0xFEFF) return false;
    }
    return true;
}

// The glyph runs of a text in one line, baseline at y = 0.
QList<QGlyphRun> text_shapes_runs(const QFont& font, const QString& text)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid()) return {};
    line.setPosition(QPointF(0, 0));
    const double ascent = line.ascent();
    QList<QGlyphRun> runs = line.glyphRuns();
    for (QGlyphRun& run : runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF& p : positions) p.setY(p.y() - ascent);
        run.setPositions(positions);
    }
    return runs;
}

void text_shapes_make_runs(const FontResolved& f, ShapedText& s)
{
    s.shaped = true;
    if (!s.drawable) return;
    if (!f.vertical) {
        QString all;
        for (const auto& c : s.chars) all += c.text;
        s.runs = text_shapes_runs(f.font, all);
    } else {
        s.pieces.reserve(s.chars.size());
        for (const auto& c : s.chars)
            s.pieces.push_back(ShapedText::Piece{c.wide, f.metrics->horizontalAdvance(c.text),
                                                 text_shapes_runs(f.font, c.text)});
    }
    s.chars.clear();
    s.chars.shrink_to_fit();
}

ShapedText text_shapes_make(const FontResolved& f, std::vector<TextChar> chars)
{
    ShapedText s;
    s.empty = chars.empty();
    QString all;
    for (const auto& c : chars) all += c.text;
    s.advance = f.metrics->horizontalAdvance(all);
    s.drawable = text_shapes_plain(all);
    s.chars = std::move(chars);
    return s;
}

// A shaped text looked up by its bytes (tag first), made with make on a miss.
template <typename Make>
const ShapedText& text_shapes_find(const FontResolved& f, char tag, const void* bytes,
                                   std::size_t size, Make make)
{
    TextShapesStore& store = text_shapes_store();
    std::string key;
    key.reserve(size + 1);
    // A vertical face resolves to the font of its horizontal one but is
    // drawn otherwise.
    key.push_back(f.vertical ? static_cast<char>(tag - 'a' + 'A') : tag);
    key.append(static_cast<const char*>(bytes), size);
    auto font_it = store.fonts.find(f.key);
    if (font_it != store.fonts.end()) {
        const auto it = font_it->second.texts.find(key);
        if (it != font_it->second.texts.end()) return it->second;
    }
    if (store.texts >= kTextShapesMaxTexts ||
        (font_it == store.fonts.end() && store.fonts.size() >= kTextShapesMaxFonts)) {
        store.clear();
        font_it = store.fonts.end();
    }
    if (font_it == store.fonts.end()) font_it = store.fonts.emplace(f.key, TextShapesOfFont{}).first;
    ++store.texts;
    return font_it->second.texts.emplace(std::move(key), text_shapes_make(f, make())).first->second;
}

}  // namespace

void set_text_shape_cache(bool on)
{
    text_shapes_enabled.store(on);
    if (!on) text_shapes_store().clear();
}

bool text_shape_cache_on() { return text_shapes_enabled.load(); }

const ShapedText& shaped_cp932(const FontResolved& f, const char* text, int length)
{
    std::size_t n = 0;
    if (text && length > 0) {
        const void* nul = std::memchr(text, 0, static_cast<std::size_t>(length));
        n = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - text)
                : static_cast<std::size_t>(length);
    }
    return text_shapes_find(f, 'c', text, n, [&] { return split_cp932(text, static_cast<int>(n)); });
}

const ShapedText& shaped_utf16(const FontResolved& f, const char16_t* text, int length)
{
    std::size_t n = 0;
    if (text && length > 0)
        while (n < static_cast<std::size_t>(length) && text[n] != 0) ++n;
    return text_shapes_find(f, 'u', text, n * sizeof(char16_t),
                            [&] { return split_utf16(text, static_cast<int>(n)); });
}

void draw_shaped_text(QPainter& p, const FontResolved& f, const LogFont& lf, int x, int y,
                      const ShapedText& text, ColorRef color, bool opaque, ColorRef background)
{
    if (text.empty) return;
    auto& s = const_cast<ShapedText&>(text);
    if (!s.shaped) text_shapes_make_runs(f, s);
    if (!s.drawable) {
        draw_text(p, f, lf, x, y, s.chars, color, opaque, background);
        return;
    }
    const QColor qcolor(red_of(color), green_of(color), blue_of(color));
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.translate(x, y);
    if (lf.escapement) p.rotate(-lf.escapement / 10.0);
    p.scale(f.scale_x, 1.0);
    if (opaque)
        p.fillRect(QRectF(0, 0, s.advance, f.cell),
                   QColor(red_of(background), green_of(background), blue_of(background)));
    p.setPen(qcolor);
    if (!f.vertical) {
        for (const QGlyphRun& run : s.runs) p.drawGlyphRun(QPointF(0, f.ascent), run);
    } else {
        double pen_x = 0;
        for (const auto& piece : s.pieces) {
            const double adv = piece.advance;
            if (piece.wide) {
                p.save();
                p.translate(pen_x + adv / 2.0, f.cell / 2.0);
                p.rotate(-90.0);
                for (const QGlyphRun& run : piece.runs)
                    p.drawGlyphRun(QPointF(-adv / 2.0, -f.cell / 2.0 + f.ascent), run);
                p.restore();
            } else {
                for (const QGlyphRun& run : piece.runs) p.drawGlyphRun(QPointF(pen_x, f.ascent), run);
            }
            pen_x += adv;
        }
    }
    p.restore();
}

}  // namespace platform
