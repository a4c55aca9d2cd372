// Percent codes, Unicode escapes and multi-line formatting codes of DWG and
// DXF texts; the string helpers of the import.
#include "engine/dwg/common/mtext_codes.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/text/cp932.h"
#include "platform/text/sjis_chars.h"

namespace {

// The length of the character at i: 2 for a lead byte followed by a byte,
// else 1 (a lead byte as the last byte counts as one).
size_t mtext_char_len(std::string_view s, size_t i)
{
    return platform::sjis_byte_class(static_cast<unsigned char>(s[i])) == platform::SJIS_BYTE_LEAD && i + 1 < s.size()
               ? 2
               : 1;
}

bool mtext_is_digit(char c) { return c >= '0' && c <= '9'; }

int mtext_hex_value(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Each is one double-byte CP932 character, so it adds two bytes to the output.
constexpr std::string_view kMTextDiameter = "\x83\xD3";  // φ
constexpr std::string_view kMTextPlusMinus = "\x81\x7D"; // ±
constexpr std::string_view kMTextDegree = "\x81\x8B";    // °

// The percent codes of step one, into out.
std::string mtext_percent_codes(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        // A single "%", also as the last byte, is ordinary text. Copying goes by whole characters,
        // so s[i] is always the first byte of one.
        if (s[i] != '%' || i + 1 >= s.size() || s[i + 1] != '%') {
            const size_t n = mtext_char_len(s, i);
            out.append(s.substr(i, n));
            i += n;
            continue;
        }
        const size_t at = i + 2;
        // When the text ends right after the two signs, c is 0 and the default case drops them:
        // "end%%" becomes "end".
        const char c = at < s.size() ? s[at] : '\0';
        if (mtext_is_digit(c)) {
            int value = 0;
            // At most three digits belong to the code: "%%1234" reads 123, which is "{", and
            // leaves the "4" as text.
            size_t k = at;
            while (k < s.size() && k < at + 3 && mtext_is_digit(s[k])) value = value * 10 + (s[k++] - '0');
            // A number outside 32..129, such as 200, adds nothing, yet its digits are consumed
            // with the code.
            if (value == 127) out += kMTextDegree;
            else if (value == 128) out += kMTextPlusMinus;
            else if (value == 129) out += kMTextDiameter;
            else if (value >= 32 && value <= 126) out += static_cast<char>(value);
            i = k;
            continue;
        }
        switch (c) {
        case 'C': case 'c': out += kMTextDiameter; i = at + 1; break;
        case 'D': case 'd': out += kMTextDegree; i = at + 1; break;
        case 'P': case 'p': out += kMTextPlusMinus; i = at + 1; break;
        // Three signs make one: "100%%%" becomes "100%".
        case '%': out += '%'; i = at + 1; break;
        case 'O': case 'o': case 'L': case 'l': i = at + 1; break;
        default: i = at; break;  // the percent signs go, the character stays
        }
    }
    return out;
}

// The escape at i ("\U+" and four hexadecimal digits) as its replacement;
// false when it is none.
bool mtext_unicode_escape(std::string_view s, size_t i, std::string* replacement)
{
    // The length test comes first, so that the three fixed characters and the four digits can be
    // read without passing the end.
    if (i + 7 > s.size() || s[i] != '\\' || s[i + 1] != 'U' || s[i + 2] != '+') return false;
    unsigned value = 0;
    for (size_t k = i + 3; k < i + 7; ++k) {
        const int d = mtext_hex_value(s[k]);
        if (d < 0) return false;
        value = value * 16 + static_cast<unsigned>(d);
    }
    // The value as UTF-8, the form the converter takes: 0x00B1 gives the bytes C2 B1. Zero and the
    // surrogates 0xD800..0xDFFF leave it empty, which leads to the fallback below.
    std::string utf8;
    if (value >= 0x80 && value < 0x800) {
        utf8 += static_cast<char>(0xC0 | (value >> 6));
        utf8 += static_cast<char>(0x80 | (value & 0x3F));
    } else if (value >= 0x800 && (value < 0xD800 || value > 0xDFFF)) {
        utf8 += static_cast<char>(0xE0 | (value >> 12));
        utf8 += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (value & 0x3F));
    } else if (value > 0 && value < 0x80) {
        utf8 += static_cast<char>(value);
    }
    // The code page's bytes of the character, converted once per value (the
    // conversion depends on nothing else); empty when it has none.
    thread_local std::unordered_map<unsigned, std::string> convertedOf;
    // A new value gets an empty entry at once, so a failed conversion is remembered as well and
    // not tried again. The map belongs to the thread, so it needs no lock.
    auto [kept, fresh] = convertedOf.try_emplace(value);
    if (fresh) {
        std::string converted;
        // A result of "?" is taken as a substitute for a character the code page lacks, unless the
        // escape asked for the question mark itself (0x3F).
        const bool ok = !utf8.empty() && platform::utf8_to_cp932(utf8, converted).ok && !converted.empty() &&
                        (converted != "?" || value == 0x3F);
        if (ok) kept->second = std::move(converted);
    }
    if (!kept->second.empty()) {
        *replacement = kept->second;
    } else {
        *replacement = "{\\uni\"";
        replacement->append(s.substr(i + 3, 4));
        *replacement += "\"}";
    }
    return true;
}

// Plain mode, one pass: the formatting codes removed, paragraphs and line
// feeds as CR LF, escaped characters literal, Unicode escapes converted.
std::string mtext_plain(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        const size_t n = mtext_char_len(s, i);
        // This has to come before the tests for code characters: the second byte of a double-byte
        // character can equal a backslash or a brace.
        if (n == 2) {
            out.append(s.substr(i, 2));
            i += 2;
            continue;
        }
        if (c == '\n') {
            out += "\r\n";
            ++i;
            continue;
        }
        // Braces are dropped singly, without matching them, so an unclosed group does no harm:
        // "{\C1;red" gives "red".
        if (c == '{' || c == '}') {
            ++i;
            continue;
        }
        if (c != '\\') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 >= s.size()) break;  // a lone backslash at the end goes
        const char code = s[i + 1];
        std::string replacement;
        switch (code) {
        case 'P':
            out += "\r\n";
            i += 2;
            continue;
        case 'O': case 'o': case 'L': case 'l': case 'K': case 'k':
            i += 2;
            continue;
        case '~':
            out += ' ';
            i += 2;
            continue;
        case '\\': case '{': case '}':
            out += code;
            i += 2;
            continue;
        case 'U':
            if (mtext_unicode_escape(s, i, &replacement)) {
                out += replacement;
                i += 7;
                continue;
            }
            break;
        default:
            break;
        }
        // Any other code: up to and including the next ";", or the
        // backslash alone when none follows.
        const size_t end = MbFind(s, ";", i + 1);
        i = end == std::string_view::npos ? i + 1 : end + 1;
    }
    return out;
}

}  // namespace

// Steps by whole characters from the given index. If that index lay on a trail byte, the byte
// would be read as a character of its own and could match. An index past the end finds nothing.
size_t MbFind(std::string_view text, std::string_view needle, size_t from)
{
    if (needle.empty()) return from <= text.size() ? from : std::string_view::npos;
    size_t i = from;
    const char first = needle[0];
    while (i < text.size()) {
        // The first byte is compared before the whole needle to keep the scan cheap. A needle that
        // would run past the end compares unequal, because compare() cuts the range at the end of
        // the text.
        if (text[i] == first && text.compare(i, needle.size(), needle) == 0) return i;
        i += mtext_char_len(text, i);
    }
    return std::string_view::npos;
}

void ConvertUnicodeEscapes(std::string& text)
{
    // A text without the start of an escape is left as it is, with no copy made.
    if (MbFind(text, "\\U+") == std::string::npos) return;
    std::string out;
    out.reserve(text.size());
    std::string replacement;
    size_t i = 0;
    while (i < text.size()) {
        // The index only ever stands at the start of a character, so a backslash found here is
        // never a trail byte. A malformed escape falls through and is copied one character at a
        // time.
        if (text[i] == '\\' && mtext_unicode_escape(text, i, &replacement)) {
            out += replacement;
            i += 7;
            continue;
        }
        const size_t n = mtext_char_len(text, i);
        out.append(text, i, n);
        i += n;
    }
    text.swap(out);
}

std::string ConvertPercentCodes(std::string_view source) { return mtext_percent_codes(source); }

bool UnicodeEscapeAsCp932(std::string_view text, size_t i, std::string* cp932)
{
    std::string replacement;
    // The fallback is recognised by its first five bytes. An escape of the brace itself,
    // "\U+007B", gives just "{" and so still counts as converted.
    if (!mtext_unicode_escape(text, i, &replacement) || replacement.compare(0, 5, "{\\uni") == 0) return false;
    *cp932 = std::move(replacement);
    return true;
}

std::string ConvertMTextCodes(std::string_view source, int mode)
{
    // Percent codes go first, so what they produce is seen by the next step: "%%092P" becomes
    // "\P", which plain mode turns into a line break.
    std::string text = mtext_percent_codes(source);
    // Plain mode converts the Unicode escapes in its own pass. Converting them beforehand would
    // let that pass strip the braces of a fallback code.
    if (mode == 1) return mtext_plain(text);
    ConvertUnicodeEscapes(text);
    return text;
}

// The result is reset before the search, so a return of 0 leaves the defaults and nothing of an
// earlier call.
int ParseMTextFontCode(std::string_view text, MTextFontCode* out)
{
    *out = MTextFontCode{};
    // "\F" is looked for in the whole text first and wins over a "\f" that stands before it.
    // Without a closing ";" the answer is 0, and "\f" is not tried.
    size_t at = MbFind(text, "\\F");
    if (at != std::string_view::npos) {
        const size_t end = MbFind(text, ";", at + 2);
        if (end == std::string_view::npos) return 0;
        out->file = std::string(text.substr(at + 2, end - at - 2));
        return 1;
    }
    at = MbFind(text, "\\f");
    if (at == std::string_view::npos) return 0;
    const size_t end = MbFind(text, ";", at + 2);
    if (end == std::string_view::npos) return 0;
    const std::string_view body = text.substr(at + 2, end - at - 2);
    size_t bar = MbFind(body, "|");
    // Without a bar the position is npos, and substr then takes the whole body as the face.
    out->face = std::string(body.substr(0, bar));
    while (bar != std::string_view::npos) {
        const size_t next = MbFind(body, "|", bar + 1);
        // Each part lies between two bars, the last one running to the end of the body:
        // "Arial|b1|p34" gives "b1", then "p34".
        const std::string_view part = body.substr(bar + 1, next == std::string_view::npos ? next : next - bar - 1);
        if (!part.empty()) {
            // The copy gives atoi the terminating zero that a view does not have. A letter without
            // digits counts as 0.
            const std::string digits(part.substr(1));
            const int value = std::atoi(digits.c_str());
            switch (part[0]) {
            case 'b': out->bold = value != 0 ? 1 : 0; break;
            case 'i': out->italic = value != 0 ? 1 : 0; break;
            case 'c': out->charSet = value; break;
            case 'p': out->pitch = value; break;
            default: break;
            }
        }
        bar = next;
    }
    return 1;
}

int ReplaceAll(std::string& text, std::string_view oldText, std::string_view newText)
{
    // An empty search text would be found at every position, and the loop would not end when
    // newText is empty too.
    if (oldText.empty()) return 0;
    int n = 0;
    size_t at = MbFind(text, oldText, 0);
    while (at != std::string::npos) {
        text.replace(at, oldText.size(), newText);
        ++n;
        // Going on behind the inserted text is what lets "X" be replaced by "XX" without finding
        // its own result again. newText has to end on a whole character, as the search resumes
        // right after it.
        at = MbFind(text, oldText, at + newText.size());
    }
    return n;
}

int ReplaceChar(std::string& text, char c, std::string_view newText)
{
    int n = 0;
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const size_t len = mtext_char_len(text, i);
        // The length test keeps trail bytes out of the comparison. The result is built in a second
        // string, so inserted text is not examined.
        if (len == 1 && text[i] == c) {
            out.append(newText);
            ++n;
        } else {
            out.append(text, i, len);
        }
        i += len;
    }
    text.swap(out);
    return n;
}

int RemoveCodes(std::string& text, std::string_view code, std::string_view terminator)
{
    if (code.empty()) return 0;
    int n = 0;
    size_t at = MbFind(text, code, 0);
    while (at != std::string::npos) {
        size_t end = at + code.size();
        if (!terminator.empty()) {
            // The terminator is sought only behind the code. In "x\H2;y\H3" the first code goes
            // with "2;", while the second has no ";" after it and loses just "\H", which leaves
            // "xy3".
            const size_t t = MbFind(text, terminator, end);
            if (t != std::string::npos) end = t + terminator.size();
        }
        text.erase(at, end - at);
        ++n;
        // The rest of the text has moved up to this index, so the search resumes here without a
        // step forward.
        at = MbFind(text, code, at);
    }
    return n;
}
