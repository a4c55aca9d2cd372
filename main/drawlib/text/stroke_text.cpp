// Texts in stroke fonts: each glyph's strokes scaled into the character
// cell, slanted, turned and drawn as segments (or written as lines).  A
// character the font has no glyph for is drawn in a face instead.
#include <cmath>
#include <cstring>

#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/geometry/intersections.h"
#include "main/drawlib/display/line_drawing.h"
#include "main/drawlib/primitives/primitive_words.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/text/stroke_fonts.h"
#include "main/drawlib/text/text_display.h"
#include "main/base/basic_utils.h"

// Draws one character in a face within its cell (text_drawing.cpp).
void draw_fallback_char(ZumenRecord* z, DrawDC* dc, const char* ch, double x0, double y0,
                        double width, double height, double rotation, int kind, int slot,
                        int vertical);

namespace {

constexpr double kStrokeTextDeg = 3.141592653589793 / 180.0;
constexpr double kCell = STROKE_CELL;

// JIS codes of the characters a vertical text keeps upright or moves.
constexpr unsigned kJisLongVowel = 0x213C;  // ー
constexpr unsigned kJisMinus = 0x215D;      // －
constexpr unsigned kJisFullStop = 0x2123;   // 。
constexpr unsigned kJisComma = 0x2122;      // 、
// Takes the place of a character whose code lies outside the font; it gets no special treatment in
// vertical text.
constexpr unsigned kJisCross = 0x215F;      // ×

// Values that stay the same for all strokes of one call. Width is the extent along the line and
// height the one across it, so for vertical text they must be swapped before the context is built.
struct StrokeContext {
    ZumenRecord* z;
    DrawDC* dc;
    double x0, y0, width, height, slant_tan, rotation;
    int write_lines;
    // Index of the text primitive whose layer, group, colour and style the written lines take
    // over.
    int source;
    // Points to the caller's variable, which moves on with each line written.
    int* target;
    int vertical;
};

// One stroke of a glyph at the given advance, through the glyph rules.
void emit_stroke(StrokeContext& c, const std::uint8_t* s, double advance, bool keep_upright,
                 bool small_mark)
{
    double g[4] = {static_cast<double>(s[0]), static_cast<double>(s[1]),
                   static_cast<double>(s[2]), static_cast<double>(s[3])};
    for (int p = 0; p < 2; ++p) {
        double& gx = g[2 * p];
        double& gy = g[2 * p + 1];
        // A quarter turn anticlockwise inside the cell: the corner (194, 0) goes to (194, 194).
        // Dashes skip it and so keep running along the line of text.
        if (c.vertical && !keep_upright) {
            const double nx = kCell - gy, ny = gx;
            gx = nx;
            gy = ny;
        }
        if (c.vertical && small_mark) {
            // 116.4 is 0.6 of the 194-unit cell. A full stop at (20, 20) is first turned to (174,
            // 20) and then moved to (57.6, 136.4), back along the line and up across it.
            gx -= 116.4;
            gy += 116.4;
        }
    }
    double w[4];
    for (int p = 0; p < 2; ++p) {
        const double gx = g[2 * p], gy = g[2 * p + 1];
        // The slant shift is scaled by the height, not the width, so the angle does not depend on
        // the character's proportions. With width 10, height 20 and tangent 0.5, the cell point
        // (97, 194) gets x = 5 + 10 = 15 before the advance.
        const double x = gx / kCell * c.width + gy * c.slant_tan / kCell * c.height + advance;
        // The sign changes because cell units count upwards while the output counts downwards.
        const double y = -gy / kCell * c.height;
        double rx, ry;
        // Turning comes before the origin is added, so the whole text turns about its starting
        // point and not each character about its own.
        xtov_rotate_deg(x, y, c.rotation, &rx, &ry);
        w[2 * p] = rx + c.x0;
        w[2 * p + 1] = ry + c.y0;
    }
    if (c.dc) xtov_draw_segment(c.z, c.dc, w[0], w[1], w[2], w[3]);
    if (c.write_lines) {
        // A stroke whose ends round to the same whole-number point is not written: (10.2, 5.1) to
        // (10.4, 4.9) is the single point (10, 5). It has already been drawn by then.
        if (host_round_nearest(w[0]) == host_round_nearest(w[2]) &&
            host_round_nearest(w[1]) == host_round_nearest(w[3]))
            return;
        ZumenRecord* z = c.z;
        // The place is passed as the negated index from target. A non-negative result replaces
        // that index, so the next stroke follows on from this line; a failed call leaves it
        // unchanged.
        const int i = xtov_line_set_d(z, nullptr, -*c.target, pw::layer_of(z, c.source),
                                      pw::group_of(z, c.source) & 0xFFFF, pw::color_of(z, c.source),
                                      pw::style_of(z, c.source), w[0], w[1], w[2], w[3], 0);
        if (i >= 0) *c.target = i;
    }
}

void emit_glyph(StrokeContext& c, const std::uint8_t* list, double advance, bool keep_upright,
                bool small_mark)
{
    // The count and the strokes are read without a bounds check, relying on the check made when
    // the font was loaded. Stroke k starts at byte 1 + 4k, so the third one is at byte 9.
    const int n = list[0];
    for (int k = 0; k < n; ++k) emit_stroke(c, list + 1 + 4 * k, advance, keep_upright, small_mark);
}

// The cell's origin for a character at the advance, for the face fallback.
void cell_origin(const StrokeContext& c, double advance, double* x, double* y)
{
    // Gives the point where emit_stroke would put the cell corner (0, 0) at the same advance, so
    // face characters line up with stroke glyphs.
    double rx, ry;
    xtov_rotate_deg(advance, 0, c.rotation, &rx, &ry);
    *x = rx + c.x0;
    *y = ry + c.y0;
}

}  // namespace

// Returns 0 before drawing anything when the slot has no font data, otherwise 1, even if single
// characters were skipped. A null dc suppresses drawing but not the writing of lines.
int xtov_draw_ank_strokes(ZumenRecord* z, DrawDC* dc, const char* text, double x0, double y0,
                          double width, double height, double spacing, double rotation,
                          double slant, int slot, int write_lines, int source, int* target,
                          int vertical)
{
    slot = text_font_slot_of(slot);
    const auto* font = static_cast<const StrokeFontRecord*>(z->ank_font_data[slot]);
    if (!font || !font->data) return 0;
    // From here on width means the step along the line: a vertical text of width 10, height 20 and
    // spacing 2 advances by 22 per character.
    if (vertical) std::swap(width, height);
    StrokeContext c{z, dc, x0, y0, width, height, std::tan(xtov_readable_angle(slant) * kStrokeTextDeg),
                    rotation, write_lines, source, target, vertical};
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    double advance = 0;
    for (std::size_t i = 0; s[i]; ++i) {
        const unsigned char ch = s[i];
        // A double-byte character has no place in a single-byte font: it is
        // drawn in a face, as one character.
        const bool wide = host_sjis_byte_class(ch) == SJIS_LEAD && s[i + 1];
        // A lead byte directly before the terminator does not count as wide and is looked up as a
        // single byte, so the extra step at the end of the loop cannot pass the terminator.
        const std::uint8_t* list = wide ? nullptr : stroke_ank_glyph(font, ch);
        // 0xB0 is the half-width long vowel mark, treated like the hyphen as a dash that is not
        // turned.
        if (list) {
            emit_glyph(c, list, advance, ch == '-' || ch == 0xB0, ch == '.' || ch == ',');
        } else if (dc && !write_lines && ch != ' ') {
            char one[3] = {static_cast<char>(ch), wide ? static_cast<char>(s[i + 1]) : '\0', 0};
            double ox, oy;
            cell_origin(c, advance, &ox, &oy);
            draw_fallback_char(z, dc, one, ox, oy, width, height, rotation, KIND_TEXT_SB, slot,
                               vertical);
        }
        // Skips the trail byte; the pair still takes up one cell of the line.
        if (wide) ++i;
        advance += width + spacing;
    }
    return 1;
}

int xtov_draw_kanji_strokes(ZumenRecord* z, DrawDC* dc, const char* text, double x0, double y0,
                            double width, double height, double spacing, double rotation,
                            double slant, int slot, int write_lines, int source, int* target,
                            int vertical)
{
    slot = text_font_slot_of(slot);
    const auto* font = static_cast<const StrokeFontRecord*>(z->kanji_font_data[slot]);
    if (!font || !font->data) return 0;
    if (vertical) std::swap(width, height);
    StrokeContext c{z, dc, x0, y0, width, height, std::tan(xtov_readable_angle(slant) * kStrokeTextDeg),
                    rotation, write_lines, source, target, vertical};
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    double advance = 0;
    for (std::size_t i = 0; s[i];) {
        // 0 means that no JIS code was found, which leads to the same result as a code outside the
        // font.
        unsigned jis = 0;
        int bytes = 1;
        if (host_sjis_byte_class(s[i]) == SJIS_LEAD && s[i + 1]) {
            jis = host_sjis_to_jis((static_cast<unsigned>(s[i]) << 8) | s[i + 1]);
            bytes = 2;
        } else {
            // A single-byte character is looked up by its full-width form.
            const unsigned wide = host_fullwidth_of(s[i]);
            if (wide) jis = host_sjis_to_jis(wide);
        }
        char one[3] = {static_cast<char>(s[i]), bytes == 2 ? static_cast<char>(s[i + 1]) : '\0', 0};
        const std::uint8_t* list = nullptr;
        // The two failures differ: 0 is a known cell without a glyph, and the character itself is
        // drawn in a face; below 0 the cross takes its place.
        const int found = jis ? stroke_kanji_glyph(font, jis, &list) : -1;
        if (found < 0) {
            // Outside the font's codes: drawn as "×".
            jis = kJisCross;
            stroke_kanji_glyph(font, jis, &list);
        }
        if (list) {
            emit_glyph(c, list, advance, jis == kJisLongVowel || jis == kJisMinus,
                       jis == kJisFullStop || jis == kJisComma);
        } else if (dc && !write_lines && jis != 0x2121) {
            // The condition leaves out 0x2121, the full-width space, which has nothing to draw.
            double ox, oy;
            cell_origin(c, advance, &ox, &oy);
            // The two bytes are the cross in Shift-JIS, used when the font lacks a cross of its
            // own.
            draw_fallback_char(z, dc, found < 0 ? "\x81\x7E" : one, ox, oy, width, height,
                               rotation, KIND_TEXT_DB, slot, vertical);
        }
        i += static_cast<std::size_t>(bytes);
        advance += width + spacing;
    }
    return 1;
}

// Draws the text at index as strokes and writes those strokes as line primitives at the same time.
// A result of 0 means the index is no text or its slot has no font data.
int xtov_make_text_line(ZumenRecord* z, void* dc_handle, int index, int target, int rop)
{
    TextValues t;
    if (!text_values_of(z, index, t)) return 0;
    auto* dc = static_cast<DrawDC*>(dc_handle);
    double box[8];
    xtov_text_box_raw(z, index, box);
    double x0, y0;
    // Corner 0 of the box is the start of the text's lower edge, which is where the cell point (0,
    // 0) of the first character belongs.
    xtov_transform_point(z, box[0], box[1], &x0, &y0);
    // Local copies, because the call receives their addresses; the same pair goes into the closing
    // call, whose last argument is 0 instead of 1.
    int r = rop, c = z->disp_line_color;
    xtov_disp_rop(z, dc, &r, &c, 1);
    platform::Pen* old = dc ? xtov_select_pen(z, dc, t.color, t.style, t.layer, 0, nullptr) : nullptr;
    int next = target;
    // A target of 0 or more is marked as the end and the lines are written from there; a negative
    // one makes them follow the present end of the drawing.
    if (target >= 0) {
        if (target <= z->mat) z->slot_array[0][target] = SLOT_END;
    } else {
        next = xtov_find_end(z, index);
    }
    // Held as a separate string, so the characters stay in place while the lines are being written
    // into the record.
    const std::string text = zumen_text_bytes(z, index);
    // Without a selected pen nothing is drawn, but the lines are still written.
    DrawDC* draw_on = old ? dc : nullptr;
    int result = 0;
    // The text's colour number also chooses the font slot; the 1 after it turns on the writing of
    // lines.
    if (t.kind == KIND_TEXT_DB)
        result = xtov_draw_kanji_strokes(z, draw_on, text.c_str(), x0, y0, t.width, t.height,
                                         t.spacing, t.rotation, t.slant, t.color, 1, index, &next,
                                         t.vertical);
    else
        result = xtov_draw_ank_strokes(z, draw_on, text.c_str(), x0, y0, t.width, t.height,
                                       t.spacing, t.rotation, t.slant, t.color, 1, index, &next,
                                       t.vertical);
    if (old) dc->select_pen(old);
    xtov_disp_rop(z, dc, &r, &c, 0);
    return result;
}
