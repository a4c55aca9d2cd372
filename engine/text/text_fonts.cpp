/*
 * Keeps one process-wide list of font faces, makes fonts from text records and measures text
 * character by character. Font making runs in three stages: the record's sizes are scaled, zoomed
 * and turned into a logical font, the font is created (twice when a width is asked for in the full
 * form), and the sizes are converted back for the caller. Measuring goes from the record through a
 * loop over its bytes to a single-character routine, which uses either a given width or the
 * advance of the font selected in the device. That font must therefore be selected before
 * measuring and put back before it is deleted. The list is empty until it is built, and building
 * or freeing it invalidates entry pointers handed out earlier.
 */
#include "engine/text/text_fonts.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/support/engine_settings.h"
#include "engine/records/text_record_strings.h"
#include "engine/records/text_record_fields.h"
#include "platform/gfx/font_faces.h"
#include "platform/gfx/font_families.h"
#include "platform/gfx/font_measure.h"
#include "platform/gfx/image_dc.h"
#include "platform/text/sjis_chars.h"

namespace {

constexpr uint8_t kTextFontsShiftJisCharset = 128;
constexpr uint8_t kTextFontsDefaultCharset = 1;
constexpr uint8_t kTextFontsFixedPitch = 1;
constexpr uint8_t kTextFontsVariablePitch = 2;
constexpr uint32_t kTextFontsTrueType = 4;

// The list is created on first use, so no start-up order between source files matters.
std::vector<SystemFontEntry>& TextFontsList()
{
    static std::vector<SystemFontEntry> list;
    return list;
}

bool TextFontsIsLead(unsigned char c) { return platform::sjis_byte_class(c) == platform::SJIS_BYTE_LEAD; }
// ASCII from the space to the tilde and the half-width katakana. Other single bytes, such as
// control codes, take up a byte in a system font but add no width.
bool TextFontsPrintable(unsigned char c) { return (c >= 0x20 && c <= 0x7E) || (c >= 0xA1 && c <= 0xDF); }

// Copies the bytes because the metrics are a plain byte array; a cast to int32_t would break the
// aliasing rules.
void TextFontsPut32(uint8_t* p, int32_t v) { std::memcpy(p, &v, 4); }

// The text metrics of an entry as the font list gives them: the face at a
// character height of 16 pixels at 96 dpi, in the
// layout of the enumerated metrics (heights, widths, weight, aspect, the
// character range, the pitch bits (1 variable pitch, 2 vector, 4
// TrueType), the character set, then the flags, the em size and the cell
// height and average width in em units).
void TextFontsFillMetrics(SystemFontEntry& e)
{
    constexpr int32_t kEm = 16;
    platform::LogFont lf = e.logFont;
    // A negative height asks for the em height instead of the cell height. This makes the cell
    // height minus kEm below the internal leading: a cell of 18 pixels gives 2.
    lf.height = -kEm;
    platform::FontTextMetrics m;
    // On failure the metrics stay zero as the entry was initialised, and the entry is still
    // listed.
    if (!platform::log_font_metrics(lf, &m)) return;
    uint8_t* t = e.textMetric;
    const int32_t height = static_cast<int32_t>(std::lround(m.height));
    const int32_t average = static_cast<int32_t>(std::lround(m.average_char_width));
    TextFontsPut32(t + 0, height);
    TextFontsPut32(t + 4, static_cast<int32_t>(std::lround(m.ascent)));
    TextFontsPut32(t + 8, static_cast<int32_t>(std::lround(m.descent)));
    TextFontsPut32(t + 12, std::max(0, height - kEm));  // internal leading
    TextFontsPut32(t + 16, 0);                           // external leading
    TextFontsPut32(t + 20, average);
    TextFontsPut32(t + 24, static_cast<int32_t>(std::lround(m.max_char_width)));
    TextFontsPut32(t + 28, e.logFont.weight);
    TextFontsPut32(t + 32, 0);   // overhang
    TextFontsPut32(t + 36, 96);  // digitised aspect
    TextFontsPut32(t + 40, 96);
    t[44] = 0x20, t[45] = 0xFF, t[46] = 0x3F, t[47] = 0x20;  // first, last, default, break
    t[48] = e.logFont.italic, t[49] = e.logFont.underline, t[50] = e.logFont.strike_out;
    const bool fixed = (e.logFont.pitch_and_family & 3) == kTextFontsFixedPitch;
    // The lowest bit is set for variable pitch, the reverse of a fixed flag: a fixed face without
    // family bits gives 6, a variable one 7.
    t[51] = static_cast<uint8_t>((e.logFont.pitch_and_family & 0xF0) | (fixed ? 0 : 1) | 2 | 4);
    t[52] = e.logFont.char_set;
    // Bytes 53 to 55 are padding and stay zero, so the 32-bit fields resume at a multiple of four.
    TextFontsPut32(t + 56, 0x40);  // regular
    TextFontsPut32(t + 60, kEm);
    TextFontsPut32(t + 64, height);
    TextFontsPut32(t + 68, average);
}

void TextFontsAdd(std::vector<SystemFontEntry>& list, const std::string& face, uint8_t charset, uint8_t pitch)
{
    // A name that would fill the whole field is skipped, because the field must keep a zero byte
    // at its end.
    if (face.empty() || face.size() >= sizeof(platform::LogFont::face_name)) return;
    // The empty initialiser matters: the copies below bring no terminator and rely on the zero
    // bytes already there.
    SystemFontEntry e {};
    std::memcpy(e.logFont.face_name, face.data(), face.size());
    e.logFont.char_set = charset;
    e.logFont.pitch_and_family = pitch;
    e.logFont.weight = 400;
    std::memcpy(e.fullName, face.data(), face.size());
    std::memcpy(e.styleName, "Regular", 7);
    e.fontType = kTextFontsTrueType;
    TextFontsFillMetrics(e);
    list.push_back(e);
}

double TextFontsNormalizeDeg(double a)
{
    // fmod keeps the sign of its operand, hence the correction on the next line: 390 becomes 30,
    // and -30 becomes 330.
    a = std::fmod(a, 360.0);
    if (a < 0) a += 360.0;
    return a;
}

std::string TextFontsFace(const Cgyz* rec) { return std::string(FixedText(CellBytes(rec) + text_record::kFontName, text_record::kFontName.Bytes())); }

// The record's height, width, spacing and line spacing, kept as doubles so that zooming and
// undoing the zoom lose next to nothing; just the logical font gets whole numbers.
struct TextFontsSizes {
    double h, w, sp, ls;
};

// Steps 1 to 5 of making a font, shared by both forms.
bool TextFontsPrepare(const Cgyz* rec, double scale, double zoom, int quality, bool simple, platform::LogFont& lf,
                      TextFontsSizes& s, double& angle, bool& vertical, bool& atFace)
{
    using namespace text_record;
    const uint8_t* r = CellBytes(rec);
    vertical = r[kTateFlag] != 0;
    const std::string face = TextFontsFace(rec);
    atFace = !face.empty() && face[0] == '@';
    // The caller's logical font is reset before any check, so a failed call still overwrites it.
    lf = platform::LogFont {};
    s = {CellF64(rec, kHeight), CellF64(rec, kWidth), CellF64(rec, kSpacing), CellF64(rec, kLineSpacing)};
    // A scale of 0 leaves the sizes undivided. A height of 1000 at scale 0.5 becomes 2000, and a
    // zoom of 0.25 then makes it 500.
    if (r[kScaleFlag] && scale != 0) s = {s.h / scale, s.w / scale, s.sp / scale, s.ls / scale};
    if (zoom > 0) s = {s.h * zoom, s.w * zoom, s.sp * zoom, s.ls * zoom};
    // An "@" face has its glyphs already turned, so height and width trade places here.
    // TextFontsFinish does not swap them back for such a face.
    if (vertical && atFace && s.w != 0) std::swap(s.h, s.w);
    angle = CellF64(rec, kAngle);
    // A face without "@" is written vertically by turning the whole line a further 90 degrees: 300
    // becomes 390 and then 30.
    if (vertical && !atFace) angle = TextFontsNormalizeDeg(angle + 90);
    const double h = std::trunc(s.h);
    // Rejects NaN, infinity and huge heights before the cast, which is undefined for values
    // outside the integer range.
    if (!std::isfinite(h) || std::fabs(h) > 1e6) return false;
    lf.height = static_cast<int32_t>(h);
    // The full form normally passes the height negated, as an em height; the setting keeps it as a
    // cell height. The simple form keeps the sign as it is.
    if (!simple && !engineSettings.m_bPositiveFontHeight) lf.height = -lf.height;
    if (simple) {
        // Half the width stands for the average character width, so 600 gives 300. The full form
        // leaves the width at 0 here and works it out later from a trial font.
        const double w = std::trunc(s.w / 2);
        lf.width = std::isfinite(w) && std::fabs(w) < 1e6 ? static_cast<int32_t>(w) : 0;
    }
    // Escapement counts tenths of a degree and the rest is cut off: 30.25 degrees gives 302.
    const double esc = std::trunc(angle * 10);
    lf.escapement = std::isfinite(esc) && std::fabs(esc) < 1e9 ? static_cast<int32_t>(esc) : 0;
    lf.weight = r[kBold] ? 700 : 400;
    lf.italic = r[kItalic];
    lf.underline = r[kUnderline];
    lf.strike_out = r[kStrikeout];
    lf.pitch_and_family = r[kFamily];
    lf.char_set = r[kCharSet];
    lf.quality = static_cast<uint8_t>(quality);
    // Copies at most one byte less than the field holds, so the zero at its end survives.
    std::memcpy(lf.face_name, face.data(), std::min<std::size_t>(face.size(), sizeof lf.face_name - 1));
    // Tests the truncated height, so a size such as 0.4 also makes no font.
    return lf.height != 0 && !face.empty();
}

// Undoes the zoom but not the division by the scale: a height of 500 at zoom 0.25 is reported as
// 2000. For a vertical text without "@" the two sizes are exchanged, with a missing width taken
// from the height: 1000 and 600 become 600 and 1000, 1000 and 0 become 1000 and 1000.
void TextFontsFinish(const TextFontsSizes& in, double zoom, bool vertical, bool atFace, double* height, double* width,
                     double* spacing, double* lineSpacing)
{
    TextFontsSizes s = in;
    if (zoom > 0) s = {s.h / zoom, s.w / zoom, s.sp / zoom, s.ls / zoom};
    if (vertical && !atFace) {
        if (s.w == 0) s.w = s.h;
        std::swap(s.h, s.w);
    }
    if (height) *height = s.h;
    if (width) *width = s.w;
    if (spacing) *spacing = s.sp;
    if (lineSpacing) *lineSpacing = s.ls;
}

// The advance of a code of the selected font, divided by the factor.
bool TextFontsGdiAdvance(platform::DeviceContext* dc, unsigned code, bool utf16, double factor, double* advance)
{
    // The first advance is preferred when positive, the second is the fallback. On failure the
    // caller's value is untouched, and the factor must not be 0, which the callers ensure.
    double abc = 0, plain = 0;
    if (!dc || !platform::char_advance(*dc, code, utf16, &abc, &plain)) return false;
    *advance = (abc > 0 ? abc : plain) / factor;
    return true;
}

}  // namespace

int BuildSystemFontList()
{
    std::vector<SystemFontEntry>& list = TextFontsList();
    list.clear();
    try {
        // The Japanese faces are collected so that their "@" forms can follow the plain Windows
        // faces instead of being mixed in with them.
        std::vector<platform::WindowsFace> vertical;
        for (const platform::WindowsFace& face : platform::windows_faces()) {
            if (!platform::font_family_installed(face.family)) continue;
            TextFontsAdd(list, face.face, face.japanese ? kTextFontsShiftJisCharset : 0,
                         face.fixed ? kTextFontsFixedPitch : kTextFontsVariablePitch);
            if (face.japanese) vertical.push_back(face);
        }
        for (const platform::WindowsFace& face : vertical)
            TextFontsAdd(list, "@" + face.face, kTextFontsShiftJisCharset,
                         face.fixed ? kTextFontsFixedPitch : kTextFontsVariablePitch);
        // Families come last on purpose: FindSystemFont takes the first match, so a family sharing
        // a Windows face's name does not hide that entry's character set and pitch.
        for (const std::string& family : platform::font_family_names())
            TextFontsAdd(list, family, kTextFontsDefaultCharset, kTextFontsVariablePitch);
    } catch (const std::bad_alloc&) {
        // Entries added before memory ran out stay in the list.
        return 1;
    }
    return 0;
}

// Swapping with an empty vector gives the memory back, which clear() alone would not do.
void FreeSystemFontList() { std::vector<SystemFontEntry>().swap(TextFontsList()); }

int SystemFontCount() { return static_cast<int>(TextFontsList().size()); }

const SystemFontEntry* SystemFontAt(int index)
{
    const std::vector<SystemFontEntry>& list = TextFontsList();
    // The pointer goes straight into the vector, so it lasts until the list is next built or
    // freed. An index out of range gives null.
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(index)] : nullptr;
}

int FindSystemFont(const char* name, platform::LogFont* out)
{
    if (!name || !*name || !out) return 0;
    *out = platform::LogFont {};
    // Tested before the search, so the vector font's name is never looked up among the system
    // faces.
    if (std::strcmp(name, kVectorFontName) == 0) return 0;
    for (const SystemFontEntry& e : TextFontsList()) {
        if (std::strncmp(e.logFont.face_name, name, sizeof e.logFont.face_name) == 0 &&
            std::strlen(name) < sizeof e.logFont.face_name) {
            *out = e.logFont;
            return 1;
        }
    }
    return 0;
}

platform::DeviceContext& EngineTextDC()
{
    // Made on the first call and shared from then on. Whoever selects a font into it must put the
    // previous one back, or the next caller finds a foreign or deleted font selected.
    static platform::ImageDC dc(8, 8, 96);
    return dc;
}

// Makes the font once at its natural width and, if the record gives a width, measures that trial
// font and makes a second one with a matching average width. The outputs are written just before
// success, except lf, which changes on failure too.
platform::Font* CreateTextStyleFont(platform::DeviceContext* dc, const Cgyz* rec, double scale, platform::LogFont* lf,
                                    double* height, double* width, double* spacing, double* lineSpacing, double zoom,
                                    int quality)
{
    if (!rec) return nullptr;
    platform::LogFont local;
    platform::LogFont& f = lf ? *lf : local;
    TextFontsSizes s;
    double angle = 0;
    bool vertical = false, atFace = false;
    const bool ok = TextFontsPrepare(rec, scale, zoom, quality, false, f, s, angle, vertical, atFace);
    if (!ok) return nullptr;
    platform::Font* font = platform::create_font(f);
    if (!font) return nullptr;
    if (s.w != 0) {
        platform::DeviceContext& d = dc ? *dc : EngineTextDC();
        platform::Font* previous = d.select_font(font);
        platform::FontTextMetrics m;
        const bool measured = platform::font_text_metrics(d, &m);
        // The trial font must leave the device before it is deleted, and the device goes back to
        // the state its owner left it in.
        d.select_font(previous);
        platform::delete_object(font);
        font = nullptr;
        if (measured && m.max_char_width > 0) {
            // The record's width is meant for the widest character, while a logical font takes an
            // average width. With an average of 450, a maximum of 900 and a width of 600, the font
            // gets 300. If measuring fails, the width stays 0 and the font keeps its natural
            // shape.
            const double w = std::trunc(m.average_char_width * s.w / m.max_char_width);
            f.width = std::isfinite(w) && std::fabs(w) < 1e6 ? static_cast<int32_t>(w) : 0;
        }
        font = platform::create_font(f);
        if (!font) return nullptr;
    }
    TextFontsFinish(s, zoom, vertical, atFace, height, width, spacing, lineSpacing);
    return font;
}

// Needs no device, because the width comes from the record alone and no trial font is measured.
platform::Font* CreateTextStyleFontSimple(platform::DeviceContext*, const Cgyz* rec, double scale,
                                          platform::LogFont* lf, double* height, double* width, double* spacing,
                                          double* lineSpacing, double zoom, int quality)
{
    if (!rec) return nullptr;
    platform::LogFont local;
    platform::LogFont& f = lf ? *lf : local;
    TextFontsSizes s;
    double angle = 0;
    bool vertical = false, atFace = false;
    if (!TextFontsPrepare(rec, scale, zoom, quality, true, f, s, angle, vertical, atFace)) return nullptr;
    platform::Font* font = platform::create_font(f);
    if (!font) return nullptr;
    TextFontsFinish(s, zoom, vertical, atFace, height, width, spacing, lineSpacing);
    return font;
}

namespace {

// The advance and spacing of a character of a 16-bit string by its code
// (a code point beyond the basic plane for a pair's two halves).
void TextFontsWideAdvance(platform::DeviceContext* dc, unsigned code, double width, double spacing, double factor,
                          double* advance, double* spacingOut)
{
    // A given width wins and needs no device. If the device has no advance for the code, both
    // outputs keep what the caller put there, which is zero.
    if (width != 0) *advance = width, *spacingOut = spacing;
    else if (TextFontsGdiAdvance(dc, code, true, factor, advance)) *spacingOut = spacing;
}

// The character of a 16-bit string at its start: its code and the bytes it
// takes (4 for the two halves of a pair), 0 at its end.
int TextFontsWideChar(const char* bytes, int length, unsigned* code)
{
    const auto unit = [&](int i) {
        return static_cast<unsigned>(static_cast<unsigned char>(bytes[i])) |
               (static_cast<unsigned>(static_cast<unsigned char>(bytes[i + 1])) << 8);
    };
    // A zero unit ends the string, and so does a single leftover byte.
    if (length < 2 || unit(0) == 0) return 0;
    *code = unit(0);
    // Joins a high and a low surrogate: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600. A
    // lone half falls through and counts as a two-byte character with its own code.
    if (*code >= 0xD800 && *code <= 0xDBFF && length >= 4 && unit(2) >= 0xDC00 && unit(2) <= 0xDFFF) {
        *code = 0x10000 + ((*code - 0xD800) << 10) + (unit(2) - 0xDC00);
        return 4;
    }
    return 2;
}

// One character of the bytes at i: as MeasureTextChar, a 16-bit string's
// pairs taken whole.
int TextFontsMeasureAt(platform::DeviceContext* dc, const char* bytes, int i, int length, int kind, double height,
                       double width, double spacing, int textFlag, double factor, double* advance, double* spacingOut)
{
    // Handled here because MeasureTextChar sees just two bytes and could not join a surrogate
    // pair.
    if (kind == kTextFontWide) {
        unsigned code = 0;
        *advance = *spacingOut = 0;
        const int used = TextFontsWideChar(bytes + i, length - i, &code);
        if (used > 0)
            TextFontsWideAdvance(dc, code, width, spacing, std::fabs(factor) <= 2.220446e-16 ? 1.0 : factor, advance,
                                 spacingOut);
        return used;
    }
    // Past the end the low byte is 0, so a lead byte cut off at the end uses no bytes and stops
    // the caller's loop.
    const unsigned pair = (static_cast<unsigned char>(bytes[i]) << 8) |
                          (i + 1 < length ? static_cast<unsigned char>(bytes[i + 1]) : 0u);
    return MeasureTextChar(dc, pair, kind, height, width, spacing, textFlag, factor, advance, spacingOut);
}

}  // namespace

int MeasureTextChar(platform::DeviceContext* dc, unsigned pair, int kind, double height, double width,
                    double spacing, int textFlag, double factor, double* advance, double* spacingOut)
{
    double a = 0, s = 0;
    int used = 0;
    const unsigned char hi = static_cast<unsigned char>((pair >> 8) & 0xFF);
    const unsigned char lo = static_cast<unsigned char>(pair & 0xFF);
    // A factor of practically 0 counts as 1, which keeps the divisions below defined.
    const double f = std::fabs(factor) <= 2.220446e-16 ? 1.0 : factor;
    const bool widthGiven = width != 0;
    // Flag 16 halves the width and spacing of single-byte characters, but just when a width is
    // given; natural advances are not halved.
    const bool halfSingle = widthGiven && (textFlag & 16);
    if (kind == kTextFontVector) {
        const double w = widthGiven ? width : height;
        // A carriage return ends the text in the vector font. In a system font it is merely an
        // unprintable byte, so measuring runs on into the following lines.
        if (hi == 0 || hi == '\r') {
            used = 0;
        } else if (TextFontsIsLead(hi)) {
            if (lo != 0) a = w, s = spacing, used = 2;
        } else {
            a = halfSingle ? w / 2 : w;
            s = halfSingle ? spacing / 2 : spacing;
            used = 1;
        }
    } else if (kind == kTextFontWide) {
        // The first byte is the low half of the unit: bytes 42 30 arrive as 0x4230 and become code
        // 0x3042.
        const unsigned code = hi | (static_cast<unsigned>(lo) << 8);
        if (code != 0) {
            used = 2;
            TextFontsWideAdvance(dc, code, width, spacing, f, &a, &s);
        }
    } else if (hi == 0) {
        used = 0;
    } else if (!TextFontsIsLead(hi)) {
        used = 1;
        if (TextFontsPrintable(hi)) {
            if (!widthGiven) {
                // If the device gives no advance, width and spacing stay 0 but the byte still
                // counts as used, so loops keep moving.
                if (TextFontsGdiAdvance(dc, hi, false, f, &a)) s = spacing;
            } else {
                a = halfSingle ? width / 2 : width;
                s = halfSingle ? spacing / 2 : spacing;
            }
        }
    } else if (lo != 0) {
        used = 2;
        if (!widthGiven) {
            if (TextFontsGdiAdvance(dc, (static_cast<unsigned>(hi) << 8) | lo, false, f, &a)) s = spacing;
        } else {
            a = width, s = spacing;
        }
    }
    if (advance) *advance = used ? a : 0;
    if (spacingOut) *spacingOut = used ? s : 0;
    return used;
}

int MeasureTextChars(platform::DeviceContext* dc, const char* bytes, int length, int kind, double height, double width,
                     double spacing, int textFlag, double factor, double* total, double* lastSpacing)
{
    double sum = 0, last = 0;
    for (int i = 0; bytes && i < length;) {
        double a = 0, s = 0;
        const int n = TextFontsMeasureAt(dc, bytes, i, length, kind, height, width, spacing, textFlag, factor, &a, &s);
        // Zero bytes used means the end; going on would loop forever at the same place.
        if (n == 0) break;
        sum += a + s;
        last = s;
        i += n;
    }
    // The spacing after the last character is not part of the width. Three characters of 80 with a
    // spacing of 10 sum to 270 and give 260.
    if (sum >= last) sum -= last;
    if (total) *total = sum;
    if (lastSpacing) *lastSpacing = last;
    return 0;
}

int CountFittingChars(platform::DeviceContext* dc, const char* bytes, int length, int kind, double height,
                      double width, double spacing, int textFlag, double factor, double limit)
{
    double position = 0;
    int count = 0;
    while (bytes && count < length) {
        double a = 0, s = 0;
        const int n =
            TextFontsMeasureAt(dc, bytes, count, length, kind, height, width, spacing, textFlag, factor, &a, &s);
        // Tests the character's own advance without the spacing after it. With width 50 and
        // spacing 10 the second character ends at 110, so it fits a limit of 110 but not 109.9.
        if (n == 0 || position + a > limit) break;
        position += a + s;
        count += n;
    }
    return count;
}

// Picks one of two ways: with a given width, or in the vector font, plain arithmetic on the
// record's sizes; otherwise a temporary font is made and its advances are measured. Both outputs
// are zeroed first, so they read 0 after a failure.
int MeasureTextRecord(platform::DeviceContext* dc, const Cgyz* rec, double scale, double* width, double* trailing)
{
    using namespace text_record;
    if (width) *width = 0;
    if (trailing) *trailing = 0;
    if (!rec || (PrimType(rec) != kPrimText && PrimType(rec) != kPrimNumText)) return -1;
    const uint8_t* r = CellBytes(rec);
    double h = CellF64(rec, kHeight), w = CellF64(rec, kWidth), sp = CellF64(rec, kSpacing);
    int kind = r[kFontType];
    int flags = r[kTextFlag];
    if (r[kTateFlag]) {
        if (kind != 0) {
            if (w != 0) std::swap(h, w);
            const std::string face = TextFontsFace(rec);
            // Without "@" the single-byte characters of a vertical text take a full step, so the
            // halving flag is dropped.
            if (face.empty() || face[0] != '@') flags &= ~16;
        } else if (w != 0) {
            std::swap(h, w);
        } else {
            w = h;
        }
    }
    std::string text;
    if (r[kWideFlag] & 1) {
        const int length = CellU16(rec, kLength);
        // An empty wide text succeeds with width 0, unlike the byte-string branch, which returns
        // -1 when it gets no characters.
        if (length == 0) return 0;
        std::vector<char> raw(static_cast<std::size_t>(length) + 2, 0);
        const int n = GetTextRecordChars(rec, raw.data(), length);
        if (n <= 0) return -1;
        text.assign(raw.data(), static_cast<std::size_t>(n));
        kind = kTextFontWide;
    } else {
        int breaks = 0;
        if (GetTextRecordDisplayString(rec, text, &breaks) < 1) return -1;
    }
    // Read again from the record because h may have been exchanged with the width above.
    const double stored = CellF64(rec, kHeight);
    if (stored == 0 || !std::isfinite(stored)) return -1;
    // The font is made 500 units high whatever the text's size, which keeps rounding to whole
    // pixels small. For a height of 100 the factor is 5, and an advance of 250 is brought back to
    // 50.
    double factor = 500.0 / stored;
    platform::Font* font = nullptr;
    platform::Font* previous = nullptr;
    if (kind != kTextFontVector && w == 0) {
        if (!dc) return -1;
        // Cancels the division by the scale during font making. With height 100 and scale 0.5 the
        // factor is 2.5, and 100 / 0.5 * 2.5 is again 500.
        if (r[kScaleFlag]) factor *= scale;
        double fh = 0, fw = 0, fs = 0, fl = 0;
        platform::LogFont lf;
        font = engineSettings.m_bSimpleFont ? CreateTextStyleFontSimple(dc, rec, scale, &lf, &fh, &fw, &fs, &fl, factor, 3)
                                    : CreateTextStyleFont(dc, rec, scale, &lf, &fh, &fw, &fs, &fl, factor, 3);
        if (!font) return -1;
        previous = dc->select_font(font);
        // For a vertical text without "@" the returned width is the height, not 0, so its
        // characters advance by that fixed step and not by their glyphs.
        h = fh, w = fw, sp = fs;
    } else if (r[kScaleFlag] && scale != 0) {
        // No font was made on this path, so the sizes must be divided here. Two vector characters
        // of height 100 without a width, at scale 0.5, measure 400.
        h /= scale, w /= scale, sp /= scale;
    }
    double total = 0, last = 0;
    MeasureTextChars(dc, text.data(), static_cast<int>(text.size()), kind, h, w, sp, flags, factor, &total, &last);
    if (font) {
        // The font is still selected, so the previous one goes back before it is deleted.
        dc->select_font(previous);
        platform::delete_object(font);
    }
    if (width) *width = total;
    if (trailing) *trailing = last;
    return 0;
}
