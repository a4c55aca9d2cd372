/*
 * Takes coded texts apart and turns single parts of them into text records. SplitTextControlCode
 * cuts a text at its first code and SplitCodeNameValue opens that code; CountCodedTextCells loops
 * over both to add up cells, and StoreCodedTextRun uses the second to choose the look of one part.
 * The functions keep no state between calls. ParseFontSpec stands apart and reads the argument of
 * a font code.
 */
#include "engine/text/text_runs.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/records/engine_neighbours.h"
#include "engine/support/engine_settings.h"
#include "engine/records/text_record_fields.h"
#include "platform/files/ini_file.h"
#include "platform/text/numeric_locale.h"
#include "platform/text/sjis_chars.h"
#include "platform/text/ascii_case.h"

namespace {

// Without a settings path the ratio is 0.5, the same as for a missing key.
double TextRunsRatio(const char* key)
{
    const std::string path = EngineProfilePath();
    const std::string text = path.empty() ? "0.5" : platform::ini_read_string(path, "General", key, "0.5");
    return platform::parse_double_c(text.c_str());
}

// The division rounds down, so 47 characters give 4 cells and 48 give 5; the head itself has room
// for 48 characters.
int TextRunsPieceCells(std::size_t length) { return 4 + static_cast<int>(length / 48); }

// Height, width and spacing change together, which keeps the proportions; the base point is left
// to the caller.
void TextRunsScaleSizes(Cgyz* run, double k)
{
    using namespace text_record;
    SetCellF64(run, kHeight, CellF64(run, kHeight) * k);
    SetCellF64(run, kWidth, CellF64(run, kWidth) * k);
    SetCellF64(run, kSpacing, CellF64(run, kSpacing) * k);
}

// The UTF-16 code a {\uni"XXXX"} code at the start of the text gives, or
// -1 (another code, not four hexadecimal digits).
long TextRunsUniUnit(const std::string& text)
{
    static const char kHead[] = "{\\uni\"";
    constexpr std::size_t kHeadLength = sizeof kHead - 1;
    // A whole code is 12 characters: 6 of head, 4 digits and 2 to close. The length must be known
    // before the next compare, which would throw if it started beyond the end of the text.
    if (text.compare(0, kHeadLength, kHead) != 0 || text.size() < kHeadLength + 6) return -1;
    if (text.compare(kHeadLength + 4, 2, "\"}") != 0) return -1;
    long unit = 0;
    for (std::size_t i = kHeadLength; i < kHeadLength + 4; ++i) {
        const char c = text[i];
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10
                          : c >= 'a' && c <= 'f'   ? c - 'a' + 10
                                                   : -1;
        if (digit < 0) return -1;
        // "3042" grows as 3, 48, 772, 12354, which is 0x3042.
        unit = unit * 16 + digit;
    }
    return unit;
}

}  // namespace

int SurrogatePairCodeLength(const char* text)
{
    if (!text) return 0;
    const std::string head(text, std::min<std::size_t>(std::strlen(text), 24));
    const long high = TextRunsUniUnit(head);
    if (high < 0xD800 || high > 0xDBFF) return 0;
    // The first code was read whole, so at least 12 characters are there and substr cannot throw.
    const long low = TextRunsUniUnit(head.substr(12));
    return low >= 0xDC00 && low <= 0xDFFF ? 24 : 0;
}

int SplitTextControlCode(const std::string& text, std::string* before, std::string* code, std::string* after)
{
    // The outputs are cleared before the text is searched, so none of them may be the same string
    // as text.
    if (before) before->clear();
    if (code) code->clear();
    if (after) after->clear();
    const std::size_t start = text.find("{\\");
    // The end is looked for from the first "{\" onwards, so an unclosed one reaches to the close
    // of a later code and takes it in. In ab{\sup"2"}cd the start is 2 and the end 9, which gives
    // a length of 9.
    const std::size_t end = start == std::string::npos ? std::string::npos : text.find("\"}", start + 2);
    if (end == std::string::npos) {
        if (before) *before = text;
        return 0;
    }
    if (before) *before = text.substr(0, start);
    if (code) *code = text.substr(start, end + 2 - start);
    if (after) *after = text.substr(end + 2);
    return static_cast<int>(end + 2 - start);
}

int SplitCodeNameValue(const std::string& code, std::string* name, std::string* value)
{
    if (name) name->clear();
    if (value) value->clear();
    const std::size_t first = code.find('"');
    const std::size_t second = first == std::string::npos ? std::string::npos : code.find('"', first + 1);
    if (second == std::string::npos) return -1;
    if (name) *name = code.substr(0, first);
    if (value) *value = code.substr(first + 1, second - first - 1);
    return 0;
}

int CountCodedTextCells(const std::string& text)
{
    int cells = 0;
    std::string rest = text;
    // Each round removes a code or leaves after empty, so the loop ends. For a, a line break,
    // b{\sup"2"}c the pieces a, b, 2 and c take 4 cells each, 16 in all.
    while (!rest.empty()) {
        std::string before, code, after;
        SplitTextControlCode(rest, &before, &code, &after);
        std::size_t at = 0, cr;
        while ((cr = before.find('\r', at)) != std::string::npos) {
            cells += TextRunsPieceCells(cr - at);
            at = cr + 1;
        }
        // Nothing is added for an empty rest, so a line break at the very end brings no further
        // piece.
        if (at < before.size()) cells += TextRunsPieceCells(before.size() - at);
        if (!code.empty()) {
            std::string name, value;
            SplitCodeNameValue(code, &name, &value);
            // A code with an empty value, or one that cannot be split, counts with its full
            // length.
            cells += TextRunsPieceCells(value.empty() ? code.size() : value.size());
        }
        rest = after;
    }
    return cells;
}

int StoreCodedTextRun(const std::string& part, Cgyz* run, const Cgyz* templ, double scale)
{
    using namespace text_record;
    if (!run || !templ) return 0;
    // Only the four head cells are copied. memmove allows the two records to overlap.
    if (run != templ) std::memmove(run, templ, 4 * sizeof(Cgyz));
    // The whole part goes in first, code and all, so the record needs room for more than the
    // value. A plain part is finished with this, and an unknown code leaves this text behind.
    if (SetTextRecordChars(run, part.c_str()) != 0) return 0;
    std::string name, value;
    if (SplitCodeNameValue(part, &name, &value) != 0) return PrimCellCount(run);
    uint8_t* r = CellBytes(run);
    if (name == "{\\sup") {
        TextRunsScaleSizes(run, TextRunsRatio("SuperScriptRatio"));
        SetTextRecordChars(run, value.c_str());
    } else if (name == "{\\sub") {
        if (r[kScaleFlag] && scale != 0) {
            r[kScaleFlag] = 0;
            // Dividing by the scale and clearing the flag fixes the sizes before the drop is
            // measured: a height of 100 at scale 0.5 becomes 200. A scale of 0 skips the step and
            // avoids the division.
            TextRunsScaleSizes(run, 1.0 / scale);
        }
        const double ratio = TextRunsRatio("SubScriptRatio");
        // Read before the ratio is applied, because the drop is a share of the full size. At ratio
        // 0.25 and height 200 the base point goes down by 150.
        const double h = CellF64(run, kHeight), w = CellF64(run, kWidth);
        const double drop = (r[kTateFlag] && w != 0) ? w : h;
        TextRunsScaleSizes(run, ratio);
        SetCellF64(run, kBaseY, CellF64(run, kBaseY) - (1 - ratio) * drop);
        SetTextRecordChars(run, value.c_str());
    } else if (name == "{\\uni") {
        if (r[kFontType] != 0) {
            r[kWideFlag] |= 1;
            // Clears the code text stored above, so that only the UTF-16 units remain.
            std::memset(r + kChars, 0, 48);
            unsigned long code = std::strtoul(("0x" + value).c_str(), nullptr, 16);
            // The second half of a pair written as its own code.
            const std::size_t second = SurrogatePairCodeLength(part.c_str()) > 0 ? part.find("{\\uni", 2) : 0;
            // D842 and DFB7 join to 0x10000 + (0x42 << 10) + 0x3B7 = 0x20BB7. The lines below
            // split this back into the same two halves, so one path serves both spellings.
            if (second > 0) code = 0x10000 + ((code - 0xD800) << 10) + (TextRunsUniUnit(part.substr(second)) - 0xDC00);
            unsigned units[2] = {static_cast<unsigned>(code & 0xFFFF), 0};
            int count = 1;
            if (code > 0xFFFF && code <= 0x10FFFF) {
                units[0] = 0xD800 + static_cast<unsigned>((code - 0x10000) >> 10);
                units[1] = 0xDC00 + static_cast<unsigned>((code - 0x10000) & 0x3FF);
                count = 2;
            }
            for (int k = 0; k < count; ++k) {
                // Each unit is stored low byte first, 0x3042 as 42 30, and the length below counts
                // bytes.
                r[kChars + 2 * k] = static_cast<uint8_t>(units[k] & 0xFF);
                r[kChars + 2 * k + 1] = static_cast<uint8_t>(units[k] >> 8);
            }
            SetCellU16(run, kLength, static_cast<uint16_t>(2 * count));
            PrimSetCellCount(run, 4);
            return 4;
        }
        SetTextRecordChars(run, "\x81\x40");  // the full-width space
    } else if (name == "{\\b" || name == "{\\i" || name == "{\\u" || name == "{\\o") {
        const int flag = name == "{\\b" ? kBold : name == "{\\i" ? kItalic : name == "{\\u" ? kUnderline : kStrikeout;
        r[flag] = 1;
        SetTextRecordChars(run, value.c_str());
    } else {
        return 0;
    }
    return PrimCellCount(run);
}

int ParseFontSpec(const char* spec, TextFontSpec* font, int* mask)
{
    // Both outputs are reset before the argument is looked at, so a null or empty one leaves no
    // old values.
    if (font) *font = TextFontSpec {};
    if (mask) *mask = 0;
    if (!spec) return 0;
    if (!*spec) return 0;
    char field = 0;
    std::string value;
    auto store = [&] {
        // An empty value or an unknown letter sets no bit. A value of 0 does set its bit, so "i0"
        // can be told from a missing field.
        if (value.empty() || !field) return;
        const int number = std::atoi(value.c_str());
        switch (field) {
        case 'F': if (font) font->face = value; if (mask) *mask |= kSpecFace; break;
        case 'C': if (font) font->charSet = number & 0xFF; if (mask) *mask |= kSpecCharSet; break;
        case 'P': if (font) font->pitchAndFamily = number & 0xFF; if (mask) *mask |= kSpecPitch; break;
        case 'B': if (font) font->bold = number != 0; if (mask) *mask |= kSpecBold; break;
        case 'I': if (font) font->italic = number != 0; if (mask) *mask |= kSpecItalic; break;
        case 'U': if (font) font->underline = number != 0; if (mask) *mask |= kSpecUnderline; break;
        case 'S': if (font) font->strikeOut = number != 0; if (mask) *mask |= kSpecStrikeOut; break;
        default: break;
        }
    };
    bool atStart = true;
    for (const char* p = spec; *p && *p != ';'; ++p) {
        if (*p == '|') {
            store();
            field = 0;
            value.clear();
            atStart = true;
            continue;
        }
        if (atStart) {
            const char up = static_cast<char>(platform::ascii_upper(static_cast<unsigned char>(*p)));
            // The letter may have either case: "b1" and "B1" mean the same.
            field = std::strchr("FCPBIUS", up) && up ? up : 0;
            atStart = false;
            continue;
        }
        value += *p;
        // The trail byte of a two-byte character can equal '|', so it is taken along with its lead
        // byte and never seen as a separator.
        if (platform::sjis_byte_class(static_cast<unsigned char>(*p)) == platform::SJIS_BYTE_LEAD && p[1]) value += *++p;
    }
    store();
    return 1;
}
