/*
 * Reads text records and turns their cells into plain strings, in layers. CopyStored gathers the
 * bytes, GetTextRecordChars completes the line breaks, the long-text reader translates markup on
 * top of that, and the display reader filters the result and passes it to the hooks in the shared
 * engine neighbours. The records themselves are only read.
 */
#include "engine/records/text_record_strings.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/records/engine_neighbours.h"
#include "engine/records/text_record_fields.h"
#include "platform/text/sjis_chars.h"

namespace {

// A text record keeps its fields in four head cells (the wide flag in the
// fourth): a text of fewer cells, as a file or a caller may hand one, is
// read as no text, never past its cells.
constexpr int kTextRecordStringsHeadCells = 4;

bool TextRecordStringsIsTextType(const Cgyz* r) { return PrimType(r) == kPrimText || PrimType(r) == kPrimNumText; }

bool TextRecordStringsIsText(const Cgyz* r)
{
    return TextRecordStringsIsTextType(r) && PrimCellCount(r) >= kTextRecordStringsHeadCells;
}
bool IsLead(unsigned char c) { return platform::sjis_byte_class(c) == platform::SJIS_BYTE_LEAD; }
// The upper range holds the single-byte katakana of cp932; lead bytes must be tested before this,
// since they lie outside both ranges.
bool IsPrintable(unsigned char c) { return (c >= 0x20 && c <= 0x7E) || (c >= 0xA1 && c <= 0xDF); }

// The stored character bytes (textlength of them, 48 per cell), never
// more than the record's cells hold: a length that claims more is cut.
int CopyStored(const Cgyz* rec, char* out, int size)
{
    using namespace text_record;
    int length = CellU16(rec, kLength);
    // The first three cells hold no characters, so a record of four cells holds 48 bytes, and a
    // length word of 500 is cut to that.
    const int held = (PrimCellCount(rec) - 3) * 48;
    if (length > held) length = held > 0 ? held : 0;
    const int n = length < size ? length : size;
    const uint8_t* bytes = CellBytes(rec);
    // Byte 50 of the text, for example, is data byte 2 of the cell at index 4.
    for (int k = 0; k < n; ++k) out[k] = static_cast<char>(bytes[(3 + k / 48) * kCellBytes + kCellData + k % 48]);
    return n;
}

}  // namespace

int NormalizeLineBreaks(const char* text, char* out)
{
    int changed = 0;
    char* o = out;
    for (const char* p = text; *p; ++p) {
        if (*p == '\r') {
            *o++ = '\r';
            *o++ = '\n';
            // An LF that belongs to the CR is stepped over here, since the pair has just been
            // written.
            if (p[1] == '\n') ++p;
            else ++changed;
        } else {
            *o++ = *p;
        }
    }
    *o = 0;
    return changed;
}

int GetTextRecordChars(const Cgyz* rec, char* buffer, int size)
{
    using namespace text_record;
    if (!rec || !buffer || size <= 0) return -1;
    if (!TextRecordStringsIsText(rec)) return -2;
    std::memset(buffer, 0, static_cast<std::size_t>(size));
    const int n = CopyStored(rec, buffer, size);
    // Wide text is returned as stored: a byte equal to CR may be half of a character there, and
    // zero bytes do not end the text.
    if (CellU8(rec, kWideFlag) & 1) return n;
    std::string raw(buffer, static_cast<std::size_t>(n));
    // In the worst case each byte is a CR and becomes two, with one more place for the zero.
    std::vector<char> normal(2 * raw.size() + 1);
    // Reading through c_str ends the text at its first zero byte, so the count can be smaller than
    // the stored length.
    NormalizeLineBreaks(raw.c_str(), normal.data());
    const int m = static_cast<int>(std::strlen(normal.data()));
    const int count = m < size ? m : size;
    std::memset(buffer, 0, static_cast<std::size_t>(size));
    std::memcpy(buffer, normal.data(), static_cast<std::size_t>(count));
    return count;
}

int TranslateLongTextMarkup(const char* markup, int length, char* out, int out_size)
{
    if (!markup || !out || length < 1 || out_size < 1) return -1;
    std::memset(out, 0, static_cast<std::size_t>(out_size));
    int w = 0;
    auto put = [&](char c) {
        // Bytes past the end are dropped without an error, so w stays at most out_size and a full
        // buffer has no terminating zero.
        if (w < out_size) out[w++] = c;
    };
    // Set by a code that takes an argument and cleared by the next semicolon; in between, text is
    // read but not written. Thus \Farial|b0;X leaves only X.
    bool skip = false;
    for (int i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(markup[i]);
        if (c == '{' || c == '}') continue;
        // A semicolon is dropped even when no argument is open; one that should show must be
        // written with a backslash.
        if (c == ';') {
            skip = false;
            continue;
        }
        if (c == '\\') {
            if (i + 1 >= length) break;
            const char n = markup[i + 1];
            if (n == ';' || n == '\\' || n == '{' || n == '}') {
                if (!skip) put(n);
                ++i;
                continue;
            }
            if (n == 'N' || n == 'n') {
                if (!skip) put('\r'), put('\n');
                ++i;
                continue;
            }
            if (n == 'U' && i + 6 < length && markup[i + 2] == '+') {
                if (!skip) {
                    const char templ[] = "{\\uni\"0000\"}";
                    for (int k = 0; k < 12; ++k) put(k >= 6 && k <= 9 ? markup[i + 3 + (k - 6)] : templ[k]);
                }
                i += 6;
                continue;
            }
            // These codes take no argument, so only the code itself vanishes and the text after it
            // is kept.
            if (std::strchr("BILSXYbilsxyOo", n)) {
                ++i;
                continue;
            }
            if (std::strchr("CFHTWcfhtwAQp", n)) {
                skip = true;
                ++i;
                continue;
            }
            continue;  // the backslash is dropped; the next byte is read as usual
        }
        // Both bytes are taken together, because a trail byte can have the value of a backslash or
        // a brace and would otherwise be read as markup.
        if (IsLead(c) && i + 1 < length) {
            if (!skip) put(static_cast<char>(c)), put(markup[i + 1]);
            ++i;
            continue;
        }
        if (!skip) put(static_cast<char>(c));
    }
    return w;
}

int GetTextRecordLongString(const Cgyz* rec, std::string& out)
{
    using namespace text_record;
    if (!rec || !TextRecordStringsIsText(rec)) return -1;
    const int length = CellU16(rec, kLength);
    std::vector<char> raw(static_cast<std::size_t>(length) + 10, 0);
    const int n = GetTextRecordChars(rec, raw.data(), static_cast<int>(raw.size()));
    if (n <= 0) return -1;
    if (CellU8(rec, kTextId) == 1) {
        std::vector<char> text(static_cast<std::size_t>(length) + 100, 0);
        const int m = TranslateLongTextMarkup(raw.data(), n < length ? n : length, text.data(),
                                              static_cast<int>(text.size()));
        // Markup that yields no text, such as {}, gives 0 and leaves out as it was.
        if (m <= 0) return m < 0 ? -1 : 0;
        out.assign(text.data(), static_cast<std::size_t>(m));
        return m;
    }
    out.assign(raw.data(), static_cast<std::size_t>(n));
    return n;
}

int GetTextRecordString(const Cgyz* rec, std::string& out, bool raw)
{
    using namespace text_record;
    if (!rec) return -1;
    if (!TextRecordStringsIsText(rec)) return -2;
    if (!raw && CellU8(rec, kTextId) == 1) {
        std::string text;
        if (GetTextRecordLongString(rec, text) > 0) out = text;
        // The result is the size of out, so after a failed read it counts the old content; a
        // caller who must tell the difference clears out first.
        return static_cast<int>(out.size());
    }
    // Leaves room for each CR to grow into a pair: a length of 3 gives 8 bytes.
    const int size = 2 * CellU16(rec, kLength) + 2;
    std::vector<char> buffer(static_cast<std::size_t>(size), 0);
    const int n = GetTextRecordChars(rec, buffer.data(), size);
    if (n > 0) out.assign(buffer.data(), static_cast<std::size_t>(n));
    return static_cast<int>(out.size());
}

int GetTextRecordDisplayString(const Cgyz* rec, std::string& out, int* line_breaks, const void* context)
{
    using namespace text_record;
    out.clear();
    int breaks = 0;
    if (line_breaks) *line_breaks = 0;
    if (!rec || !TextRecordStringsIsText(rec)) return 0;
    std::string stored;
    if (CellU8(rec, kTextId) == 1) {
        if (GetTextRecordLongString(rec, stored) < 1) return -1;
    } else {
        const int size = 48 * PrimCellCount(rec) - 44;
        if (size < 1) return -1;
        std::vector<char> raw(static_cast<std::size_t>(size), 0);
        const int n = GetTextRecordChars(rec, raw.data(), size);
        if (n < 1) return -1;
        // The larger count is needed because added LFs make the text longer than the length word,
        // while zeros inside wide text make strnlen stop early. Zeros taken in beyond the text are
        // dropped by the filter below.
        const int scan = static_cast<int>(std::max<std::size_t>(strnlen(raw.data(), raw.size()),
                                                                  static_cast<std::size_t>(CellU16(rec, kLength))));
        stored.assign(raw.data(), static_cast<std::size_t>(scan < size ? scan : size));
    }
    std::string shown;
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(stored[i]);
        if (IsLead(c)) {
            shown += static_cast<char>(c);
            // The trail byte bypasses the filter: in 0x82 0xA0 the second byte alone would count
            // as unprintable and be lost.
            if (i + 1 < stored.size()) shown += stored[++i];
        } else if (c == '\r') {
            // The CR alone stands for a break. Its LF falls through every branch and vanishes, so
            // A CR LF B is shown as A CR B with one break.
            shown += '\r';
            ++breaks;
        } else if (c == '\t') {
            shown += ' ';
        } else if (IsPrintable(c)) {
            shown += static_cast<char>(c);
        }
    }
    const EngineNeighbours& hooks = engine_neighbours();
    // The order matters: the value hook below receives the text this one has already expanded. A
    // hook that returns 0 leaves the text as it was.
    if (hooks.expand_text_codes) {
        std::string expanded;
        if (hooks.expand_text_codes(shown.c_str(), expanded, context)) shown = expanded;
    }
    if (PrimType(rec) == kPrimNumText && (CellU8(rec, kTextFlag) & 8) && hooks.expand_value_code) {
        std::string expanded;
        if (hooks.expand_value_code(rec, shown.c_str(), expanded, context)) shown = expanded;
    }
    if (shown.empty()) return 0;
    // Just one final CR goes: A CR CR becomes A CR, with one break left of two.
    if (shown.back() == '\r') {
        shown.pop_back();
        --breaks;
    }
    out = shown;
    if (line_breaks) *line_breaks = breaks;
    return static_cast<int>(out.size());
}

// Looks at the type alone, since a text cell inside a larger record, such as a dimension, may
// carry no cell count of its own.
int FindTextCell(const Cgyz* rec)
{
    if (!rec) return -1;
    const int count = PrimCellCount(rec);
    for (int i = 0; i < count; ++i)
        if (TextRecordStringsIsTextType(rec + i)) return i;
    return -1;
}

int CountLineChars(const char* text, int* single_byte, int* double_byte)
{
    int s = 0, d = 0;
    for (const char* p = text; p && *p && *p != '\r' && *p != '\n'; ++p) {
        if (IsLead(static_cast<unsigned char>(*p))) {
            // A lead byte at the very end has no partner and is counted as neither kind.
            if (!p[1]) break;
            ++d;
            ++p;
        } else {
            ++s;
        }
    }
    if (single_byte) *single_byte = s;
    if (double_byte) *double_byte = d;
    return 0;
}
