/*
 * Stores the settings of a drawing as texts in its primitive list and takes them back. On reading,
 * a text is matched to a row of the keyword table, its values are checked for form, and only then
 * are they applied, with numbers out of range clamped, replaced or skipped. On writing, one Writer
 * carries the insert index, layer, group and position from text to text. The two directions are
 * coded separately, so a change to a keyword, an order of values or a text attribute has to be
 * made in both.
 */
#include "main/files/format/control_texts.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/primitives/library_strings.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/geometry/drawing_extents.h"
#include "main/drawlib/store/drawing_state.h"
#include "main/files/exchange/layer_name_file.h"
#include "main/files/format/codec/file_numbers.h"
#include "main/base/basic_utils.h"

namespace {

// Ids that apply switches on, one for each row of kKeywords. kOldLineWidth has no case there, so
// such a text is recognised and removed but changes no setting.
enum Keyword {
    kLayCol,
    kParamI,
    kLineWidthMili,
    kLineWidthMiliWhite,
    kTextBold,
    kOldLineWidth,
    kLineWidth,
    kLineWidthWhite,
    kPenColor,
    kPrintPenColor,
    kOldTextFont,
    kKanjiFont,
    kAnkFont,
    kLineStyle,
    kLayerName,
    kLayerGroup,
    kLayerColor,
    kLayerStyle,
};

// Tells well_formed how to check what follows the keyword. kFontBytes means whole numbers with a
// last token that may be real, kStyleValues a whole number and then reals, and kHex one run of
// digits that is not split.
enum Values { kInts, kReals, kFontBytes, kStyleValues, kHex, kAny };

struct KeywordInfo {
    const char* text;
    Keyword id;
    Values values;
    // Read only for the kinds that are split into tokens, so kHex and kAny rows hold 0. A font row
    // allows 35: the font number, 32 name bytes, the switch and the last value. LineWidthWhite
    // allows 17: 16 widths and white_outline_sw.
    int max_tokens;
};

// In the order in which they are matched: the first match decides.
constexpr KeywordInfo kKeywords[] = {
    {"&VOQ.LayCol&", kLayCol, kInts, 4},
    {"<~ParamI=", kParamI, kInts, 2},
    {"<~LineWidthMili=", kLineWidthMili, kReals, 16},
    {"<~LineWidthMiliWhite=", kLineWidthMiliWhite, kReals, 16},
    {"<~TextBold=", kTextBold, kInts, 16},
    {"&VOQ.LineWidth&", kOldLineWidth, kAny, 0},
    {"<~LineWidth=", kLineWidth, kInts, 16},
    {"<~LineWidthWhite=", kLineWidthWhite, kInts, 17},
    {"<~PenColor=", kPenColor, kInts, 16},
    {"<~PrintPenColor=", kPrintPenColor, kInts, 16},
    {"&VOQ.TextFont&", kOldTextFont, kFontBytes, 35},
    {"<~KanjiFont=", kKanjiFont, kFontBytes, 35},
    {"<~AnkFont=", kAnkFont, kFontBytes, 35},
    {"<~LineStyle", kLineStyle, kStyleValues, 4},
    {"<~LayerName=", kLayerName, kHex, 0},
    {"<~LayerGroup=", kLayerGroup, kHex, 0},
    {"<~LayerColor=", kLayerColor, kInts, 256},
    {"<~LayerStyle=", kLayerStyle, kInts, 256},
};

constexpr int kTextLimit = 1024;  // texts of this many bytes are not stored
constexpr int kAlignTopStart = 8;

// Folds only a to z, by hand, so the result does not depend on the locale and bytes above 127
// compare unchanged.
bool control_texts_starts_with_nocase(const std::string& text, const char* prefix)
{
    const size_t n = std::strlen(prefix);
    if (text.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        char a = text[i], b = prefix[i];
        if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 32);
        if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 32);
        if (a != b) return false;
    }
    return true;
}

// Returns a row of the static table, or null. The closing '=' keeps short keywords apart from long
// ones: "<~LineWidth=" does not match "<~LineWidthMili=" because '=' meets 'M'. A keyword that is
// the beginning of another would have to stand after it.
const KeywordInfo* keyword_of(const std::string& text)
{
    for (const auto& k : kKeywords)
        if (control_texts_starts_with_nocase(text, k.text)) return &k;
    return nullptr;
}

std::vector<std::string> tokens_of(const std::string& rest)
{
    std::vector<std::string> out;
    std::vector<char> line(rest.begin(), rest.end());
    line.push_back(0);
    std::vector<char> token(line.size() + 1);
    // The loop ends only because each call takes the token it found off the front of the line.
    while (line[0]) {
        xtov_split_token(line.data(), token.data());
        // An empty token is kept while more text follows, so a gap between two separators makes
        // the number check fail. An empty one at the very end is dropped, which lets trailing
        // blanks pass.
        if (token[0] || line[0]) out.emplace_back(token.data());
    }
    return out;
}

// Accepts the token only if the number uses all of it: "12a", an empty token and a value too large
// for long long fail. The plus sign is skipped by hand because from_chars does not take one. A
// null out only checks.
bool parse_int(const std::string& t, long long* out)
{
    const char* b = t.data();
    const char* e = b + t.size();
    if (b != e && *b == '+') ++b;
    long long v = 0;
    const auto r = std::from_chars(b, e, v);
    if (r.ec != std::errc() || r.ptr != e || b == e) return false;
    if (out) *out = v;
    return true;
}

bool parse_real(const std::string& t, double* out)
{
    const char* b = t.data();
    const char* e = b + t.size();
    if (b != e && *b == '+') ++b;
    double v = 0;
    const auto r = std::from_chars(b, e, v);
    // from_chars also reads "inf" and "nan", so the finite test is what keeps them out of the
    // tables.
    if (r.ec != std::errc() || r.ptr != e || b == e || !std::isfinite(v)) return false;
    if (out) *out = v;
    return true;
}

// Never fails: a token that is no whole number is tried as a real and clamped, and one that is
// neither gives 0. Whole numbers beyond the range of int stop at its limits.
int control_texts_to_int(const std::string& t)
{
    long long v = 0;
    if (!parse_int(t, &v)) {
        double d = 0;
        if (!parse_real(t, &d)) return 0;
        return file_number_clamped(d);
    }
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

double control_texts_to_real(const std::string& t)
{
    double d = 0;
    return parse_real(t, &d) ? d : 0.0;
}

bool is_hex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Checks the form and the number of values, not their range. A text with a value out of range
// therefore still counts as a control text and is removed; apply deals with the range.
bool well_formed(const KeywordInfo& k, const std::string& rest)
{
    if (k.values == kAny) return true;
    if (k.values == kHex) {
        // The first two digits are the layer number, so two digits alone are well formed and mean
        // an empty name.
        if (rest.size() < 2) return false;
        for (char c : rest)
            if (!is_hex(c)) return false;
        return true;
    }
    const std::vector<std::string> t = tokens_of(rest);
    if (t.empty() || static_cast<int>(t.size()) > k.max_tokens) return false;
    for (size_t i = 0; i < t.size(); ++i) {
        const bool real = k.values == kReals || (k.values == kStyleValues && i > 0) ||
                          (k.values == kFontBytes && i + 1 == t.size());
        if (real ? !parse_real(t[i], nullptr) : !parse_int(t[i], nullptr)) return false;
    }
    return true;
}

// The attributes every control text is written with.
bool has_control_form(const ZumenRecord* z, int i)
{
    // The attributes lie in the slot after the text's first one, so that slot must exist before it
    // is read.
    if (zumen_kind(z, i) != KIND_TEXT_SB || i + 1 > z->mat) return false;
    const int32_t* const* w = z->slot_array;
    const int a = i + 1;
    return w[3][a] == 0 && w[4][a] == 0 && w[5][a] == 0 && w[6][a] == kAlignTopStart;
}

// Fills the kanji table, the ank table or, for the old keyword, both from one list: font number,
// name bytes up to a 0, switch, last value. A font number outside 0 to 15 falls back to 0. Parts
// missing at the end leave the old settings in place.
void apply_font(ZumenRecord* z, Keyword id, const std::vector<std::string>& t)
{
    int n = t.empty() ? 0 : control_texts_to_int(t[0]);
    if (n < 0 || n > 15) n = 0;
    char* names[2] = {nullptr, nullptr};
    if (id != kAnkFont) names[0] = z->kanji_font_name[n];
    if (id != kKanjiFont) names[1] = z->ank_font_name[n];
    for (char* name : names)
        if (name) name[31] = 0;
    size_t idx = 1;
    for (int k = 0; k < 32 && idx < t.size(); ++k) {
        const int b = control_texts_to_int(t[idx++]);
        for (char* name : names)
            if (name) name[k] = static_cast<char>(b & 0xFF);
        // The 0 marks where the name ends; without it the switch and the last value would be taken
        // as name bytes.
        if ((b & 0xFF) == 0) break;
    }
    for (char* name : names)
        if (name) name[31] = 0;  // a name of 32 bytes stays terminated
    if (idx < t.size()) {
        int sw = control_texts_to_int(t[idx++]);
        if (sw != 0 && sw != 1) sw = 0;
        if (id != kAnkFont) z->text_back[n] = sw;
        if (id != kKanjiFont) z->ank_back[n] = sw;
    }
    if (idx < t.size()) {
        double v = control_texts_to_real(t[idx++]);
        // A value above 100 becomes 0, not 100.
        if (v < 0 || v > 100) v = 0;
        const int res = host_round_nearest(v);
        if (id != kAnkFont) z->text_res[n] = res;
        if (id != kKanjiFont) z->ank_res[n] = res;
    }
}

// Only three values travel in the text. For styles 4, 5 and 6 the rest of the pattern is rebuilt
// from them and closed with a 0: style 5 with 12 -3 2 becomes 12 -3 2 -3 2 -3 0. The repeats are
// taken from the table, so a value left out of the text is repeated from what was stored before.
void apply_line_style(ZumenRecord* z, const std::vector<std::string>& t)
{
    if (t.empty()) return;
    const int n = control_texts_to_int(t[0]);
    if (n < 2 || n > 8) return;
    double* v = z->line_style_data[n];
    for (int k = 0; k < 3 && k + 1 < static_cast<int>(t.size()); ++k) v[k] = control_texts_to_real(t[k + 1]);
    if (n == 4) {
        v[3] = v[1];
        v[4] = 0;
    } else if (n == 5) {
        v[3] = v[1];
        v[4] = v[2];
        v[5] = v[1];
        v[6] = 0;
    } else if (n == 6) {
        v[3] = v[1];
        v[4] = v[2];
        v[5] = v[1];
        v[6] = v[2];
        v[7] = v[1];
        v[8] = 0;
    }
}

// Takes two digits as the layer number and then two for each name byte: "0A95C7" is layer 10 with
// the bytes 95 and C7. A single digit left over at the end is ignored, and a 00 ends the name.
void apply_name(ZumenRecord* z, Keyword id, const std::string& rest)
{
    const int n = hex_field_value(rest.c_str(), 0, 2);
    std::string name;
    for (size_t p = 2; p + 1 < rest.size(); p += 2) {
        const int b = hex_field_value(rest.c_str(), static_cast<int>(p), 2);
        if (b == 0) break;
        name += static_cast<char>(b);
    }
    if (id == kLayerName)
        xtov_set_layer_name(z, n, name.c_str());
    else
        xtov_set_layer_group(z, n, name.c_str());
}

// Expects a rest that well_formed has accepted. Lists may be shorter than their tables; the
// entries that are not named keep their values.
void apply(ZumenRecord* z, const KeywordInfo& k, const std::string& rest)
{
    if (k.id == kLayerName || k.id == kLayerGroup) {
        apply_name(z, k.id, rest);
        return;
    }
    const std::vector<std::string> t = tokens_of(rest);
    const int count = static_cast<int>(t.size());
    auto int_at = [&](int i) { return control_texts_to_int(t[i]); };
    switch (k.id) {
    case kLayCol: {
        if (count < 2) break;
        const int layer = int_at(0);
        if (layer < 0 || layer > 255) break;
        const int r = int_at(1);
        // A negative first component is no colour but a marker, and is stored as it stands.
        if (r < 0) {
            z->paint_layer_color[layer] = r;
            break;
        }
        // Wraps into 0 to 255 for negative numbers too: 256 gives 0 and -1 gives 255.
        auto byte = [](int v) { return ((v % 256) + 256) % 256; };
        const int g = count > 2 ? int_at(2) : 0, b = count > 3 ? int_at(3) : 0;
        // The first component goes into the lowest byte: 17 34 51 gives 17 + 8704 + 3342336, which
        // is 0x332211.
        z->paint_layer_color[layer] = byte(r) + 256 * byte(g) + 65536 * byte(b);
        break;
    }
    case kParamI:
        if (count > 0) z->pen_width_sw = int_at(0);
        if (count > 1) z->pen_white_width_sw = int_at(1);
        break;
    case kLineWidthMili:
    case kLineWidthMiliWhite: {
        double* table = k.id == kLineWidthMili ? z->pen_width_mili : z->pen_width_mili_white;
        for (int c = 0; c < 16 && c < count; ++c) table[c] = control_texts_to_real(t[c]);
        break;
    }
    case kTextBold:
        for (int c = 0; c < 16 && c < count; ++c) z->pen_bold[c] = int_at(c);
        break;
    case kLineWidth:
    case kLineWidthWhite: {
        int32_t* table = k.id == kLineWidth ? z->pen_width : z->pen_width_dot_white;
        for (int c = 0; c < 16 && c < count; ++c) table[c] = std::max(int_at(c), -1);
        if (k.id == kLineWidthWhite && count > 16) z->white_outline_sw = int_at(16);
        break;
    }
    case kPenColor:
    case kPrintPenColor: {
        int32_t* table = k.id == kPenColor ? z->pen_color : z->print_pen_color;
        for (int c = 0; c < 16 && c < count; ++c) {
            const int v = int_at(c);
            table[c] = v < 0 ? static_cast<int32_t>(z->default_color[c]) : v;
        }
        break;
    }
    case kOldTextFont:
    case kKanjiFont:
    case kAnkFont:
        apply_font(z, k.id, t);
        break;
    case kLineStyle:
        apply_line_style(z, t);
        break;
    case kLayerColor:
        for (int l = 0; l < 256 && l < count; ++l) {
            const int v = int_at(l);
            // Other values, such as the -1 the writer puts for a layer without a colour, leave the
            // layer as it is.
            if (v >= 0 && v <= 15) z->layer_color[l] = v;
        }
        break;
    case kLayerStyle:
        for (int l = 0; l < 256 && l < count; ++l) {
            const int v = int_at(l);
            if (v >= 1 && v <= 8) z->layer_style[l] = v;
        }
        break;
    default:
        break;
    }
}

// Writing.
struct Writer {
    ZumenRecord* z;
    int index;
    int layer;
    int group;
    double x, y;

    void put(const std::string& text)
    {
        if (text.empty() || text.size() >= kTextLimit) return;
        // The zeros and the alignment given here are what has_control_form looks for; if they
        // differ, the texts written are not recognised on reading.
        const int i = xtov_text_set_attr(z, index, layer, group, 1, 1, x, y, -1, 1, 0, 0, 0,
                                         kAlignTopStart, text.c_str(), 0);
        // After a failed call the index stays, so the next text goes to the same place.
        if (i >= 0) index = i;
    }
};

void append(std::string& s, const char* format, double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, format, v);
    s += buf;
}

// Callers cast to long long because a plain int would be ambiguous between the two overloads, and
// because the format expects that type.
void append(std::string& s, const char* format, long long v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, format, v);
    s += buf;
}

std::string int_list(const char* keyword, const int32_t* values, int count, const char* format)
{
    std::string s = keyword;
    for (int i = 0; i < count; ++i) append(s, format, static_cast<long long>(values[i]));
    return s;
}

// Finds the smallest group number from 2 that no primitive uses, so the control texts do not join
// an existing group. If 2 to 32000 are all taken, it returns 1.
int free_group(ZumenRecord* z)
{
    std::vector<char> used(32001, 0);
    xtov_set_guards(z);
    for (int i = 0; i < z->mat && zumen_type16(z, i) != -1; ++i) {
        if (zumen_type16(z, i) <= 0) continue;
        // The group is the low 16 bits of the column, read as a signed number.
        const int g = static_cast<int16_t>(z->slot_array[1][i] & 0xFFFF);
        if (g >= 1 && g <= 32000) used[g] = 1;
    }
    for (int g = 2; g <= 32000; ++g)
        if (!used[g]) return g;
    return 1;
}

// The name is written byte by byte with its closing 0, which apply_font needs to find the end.
// Font 0 named "AB" with 1 and 40 gives " 0 65 66 0 1 40" after the keyword.
std::string font_text(const char* keyword, int n, const char* name, int sw, int res)
{
    std::string s = keyword;
    append(s, " %lld", static_cast<long long>(n));
    for (int k = 0; k < 32; ++k) {
        // Without the unsigned cast, bytes above 127 would be written as negative numbers.
        const auto b = static_cast<unsigned char>(name[k]);
        append(s, " %lld", static_cast<long long>(b));
        if (b == 0) break;
    }
    append(s, " %lld", static_cast<long long>(sw));
    append(s, " %lld", static_cast<long long>(res));
    return s;
}

std::string hex_name_text(const char* keyword, int n, const char* name)
{
    char buf[8];
    std::string s = keyword;
    s += hex_byte_text(buf, n, 2);
    const size_t len = std::min<size_t>(std::strlen(name), 1000);
    for (size_t k = 0; k < len; ++k) s += hex_byte_text(buf, static_cast<unsigned char>(name[k]), 2);
    return s;
}

}  // namespace

// Positions outside the text count as 0 as well, so "F" read with count 2 gives F0, not 0F. Up to
// 7 digits fit the int.
int hex_field_value(const char* text, int position, int count)
{
    int value = 0;
    const int len = static_cast<int>(std::strlen(text));
    for (int k = 0; k < count; ++k) {
        const int p = position + k;
        const char c = p >= 0 && p < len ? text[p] : 0;
        int d = 0;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        value = value * 16 + d;
    }
    return value;
}

// The buffer must hold width + 1 characters. Digits beyond the width are dropped from the front:
// 0x1AB with width 2 gives "AB".
char* hex_byte_text(char* buffer, int value, int width)
{
    static const char kDigits[] = "0123456789ABCDEF";
    for (int k = width - 1; k >= 0; --k) {
        buffer[k] = kDigits[value & 15];
        value >>= 4;
    }
    buffer[width] = 0;
    return buffer;
}

// The cheap checks of index, type and kind come before the text is copied and parsed. Double-byte
// texts pass only with an old keyword, since has_control_form demands the single-byte kind.
bool control_text_at(ZumenRecord* z, int index)
{
    if (index < 0 || index > z->mat || zumen_type16(z, index) <= 0) return false;
    const int kind = zumen_kind(z, index);
    if (kind != KIND_TEXT_SB && kind != KIND_TEXT_DB) return false;
    const std::string text = zumen_text_bytes(z, index);
    const KeywordInfo* k = keyword_of(text);
    if (!k) return false;
    const std::string rest = text.substr(std::strlen(k->text));
    if (!well_formed(*k, rest)) return false;
    return k->text[0] == '&' || has_control_form(z, index);
}

int control_texts_write(ZumenRecord* z, int index, int layer)
{
    double x0, y0, x1, y1;
    // Extents and free group are taken before the first text is stored, so the new texts influence
    // neither.
    xtov_extents(z, 0, &x0, &y0, &x1, &y1, 0);
    Writer w{z, index, layer, free_group(z), x0, y0};

    for (int l = 0; l < ZUMEN_LAYERS; ++l) {
        const int v = z->paint_layer_color[l];
        // -1 needs no text, because reading in mode 1 first sets every layer to -1. Any other
        // negative value is written as -2.
        if (v == -1) continue;
        char buf[80];
        if (v >= 0)
            std::snprintf(buf, sizeof buf, "&VOQ.LayCol& %d %d %d %d", l, v & 0xFF, (v >> 8) & 0xFF,
                          (v >> 16) & 0xFF);
        else
            std::snprintf(buf, sizeof buf, "&VOQ.LayCol& %d -2", l);
        w.put(buf);
    }

    {
        std::string s = "<~ParamI=";
        append(s, " %lld", static_cast<long long>(z->pen_width_sw));
        append(s, " %lld", static_cast<long long>(z->pen_white_width_sw));
        w.put(s);
    }
    for (const auto& [keyword, table] :
         {std::pair{"<~LineWidthMili=", z->pen_width_mili},
          std::pair{"<~LineWidthMiliWhite=", z->pen_width_mili_white}}) {
        std::string s = keyword;
        // Two decimals are kept, so a width can change by up to 0.005 on its way through a file.
        for (int c = 0; c < 16; ++c) append(s, " %6.2f", table[c]);
        w.put(s);
    }
    w.put(int_list("<~TextBold=", z->pen_bold, 16, " %lld"));
    w.put(int_list("<~LineWidth=", z->pen_width, 16, " %lld"));
    {
        std::string s = int_list("<~LineWidthWhite=", z->pen_width_dot_white, 16, " %lld");
        append(s, " %lld", static_cast<long long>(z->white_outline_sw));
        w.put(s);
    }
    w.put(int_list("<~PenColor=", z->pen_color, 16, " %lld"));
    w.put(int_list("<~PrintPenColor=", z->print_pen_color, 16, " %lld"));

    for (int n = 0; n < 16; ++n) {
        w.put(font_text("<~KanjiFont=", n, z->kanji_font_name[n], z->text_back[n], z->text_res[n]));
        w.put(font_text("<~AnkFont=", n, z->ank_font_name[n], z->ank_back[n], z->ank_res[n]));
    }
    for (int n = 2; n <= 8; ++n) {
        char buf[256];
        std::snprintf(buf, sizeof buf, "<~LineStyle %d %f %f %f", n, z->line_style_data[n][0],
                      z->line_style_data[n][1], z->line_style_data[n][2]);
        w.put(buf);
    }
    // Unnamed layers get no text; reading in mode 1 clears the names before it applies the texts.
    for (int n = 0; n < ZUMEN_LAYERS; ++n)
        if (z->layer_name[n] && z->layer_name[n][0])
            w.put(hex_name_text("<~LayerName=", n, z->layer_name[n]));
    for (int n = 0; n < ZUMEN_LAYERS; ++n)
        if (z->layer_group_name[n] && z->layer_group_name[n][0])
            w.put(hex_name_text("<~LayerGroup=", n, z->layer_group_name[n]));

    // A table without a value above 0 is left out as a whole. Otherwise all layers go into one
    // text: 256 entries of -1 with their commas and the keyword take 780 bytes, below kTextLimit.
    bool any_color = false, any_style = false;
    for (int l = 0; l < ZUMEN_LAYERS; ++l) {
        any_color = any_color || z->layer_color[l] > 0;
        any_style = any_style || z->layer_style[l] > 0;
    }
    for (const auto& [any, keyword, table] :
         {std::tuple{any_color, "<~LayerColor=", z->layer_color},
          std::tuple{any_style, "<~LayerStyle=", z->layer_style}}) {
        if (!any) continue;
        std::string s = keyword;
        for (int l = 0; l < ZUMEN_LAYERS; ++l) {
            if (l) s += ',';
            s += std::to_string(table[l]);
        }
        w.put(s);
    }
    return 0;
}

int control_texts_read(ZumenRecord* z, int start, int mode)
{
    if (start < 0) start = 0;
    z->control_texts_found = 0;
    // Settings that are written only when present have to be cleared first, or values from the
    // drawing's earlier state would survive.
    if (mode == 1) {
        for (int l = 0; l < ZUMEN_LAYERS; ++l) z->paint_layer_color[l] = -1;
        layer_names_clear(z);
    }
    xtov_set_guards(z);
    for (int i = start; i < z->mat;) {
        const int t = zumen_type16(z, i);
        if (t == -1) break;
        if (t <= 0) {
            ++i;
            continue;
        }
        // Counted before the text is deleted, because the step to the next primitive needs it.
        const int n = xtov_slot_count(z, i);
        if (control_text_at(z, i)) {
            if (mode == 1) {
                const std::string text = zumen_text_bytes(z, i);
                // Not null here, since control_text_at has already found the keyword. Texts are
                // applied in list order, so the last of several with the same keyword wins.
                const KeywordInfo* k = keyword_of(text);
                apply(z, *k, text.substr(std::strlen(k->text)));
            }
            xtov_delete_primitive(z, i);
            z->control_texts_found = 1;
        }
        // Relies on the slots staying in place after a deletion, which is why packing waits until
        // the loop is done. A count of 0 still moves on by one slot and cannot hang the loop.
        i += n > 0 ? n : 1;
    }
    xtov_gpack(z, start, -1, -1);
    return 1;
}
