/*
 * Converts the strings of a DXF file to CP932 and prepares CP932 text for writing.
 * dxf_text_encoding first picks the encoding from the version, the code page name and the
 * byte-order mark, and dxf_decode_text then sends the raw bytes down one of two paths. CP932 bytes
 * are copied and only their escapes converted, while other text is brought to UTF-8, has its
 * escapes decoded and is converted as a whole. Both paths share parse_escape, and the escape flag
 * they pass along selects the conversion that writes unmappable characters as \U+ codes. The
 * functions keep no state between calls.
 */
#include "main/files/dxf/codec/dxf_text_decoding.h"

#include <cstdint>

#include "platform/text/code_pages.h"
#include "platform/text/cp932.h"

namespace {

bool dxf_text_decoding_is_lead(unsigned char c) { return platform::cp932_is_lead(c); }

// The length of the UTF-8 sequence starting with c (0 when c starts none).
size_t dxf_decoding_utf8_length(unsigned char c)
{
    // The top bits of the lead byte give the length: 110 means 2, 1110 means 3 and 11110 means 4.
    // A continuation byte (10 at the top) matches none and gives 0. The bytes that follow are left
    // for the caller to check.
    return c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
}

// s must hold n bytes already checked as one sequence, with n from 1 to 4. The mask drops the
// length bits of the first byte, and each further byte adds six bits: E2 8C 80 goes from 2 to 8C
// to 2300.
uint32_t dxf_decoding_code_point(std::string_view s, size_t n)
{
    const auto c = static_cast<unsigned char>(s[0]);
    uint32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[k]) & 0x3F);
    return cp;
}

// Writes exactly four digits, so unit must fit in 16 bits; larger code points have to come as two
// surrogate halves.
void dxf_decoding_append_escape(std::string& out, uint32_t unit)
{
    static const char kHex[] = "0123456789ABCDEF";
    out += "\\U+";
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(unit >> shift) & 0xF];
}

std::string dxf_decoding_to_cp932(std::string_view utf8, bool escape)
{
    return escape ? dxf_utf8_to_cp932_escaped(utf8) : platform::utf8_to_cp932(utf8);
}

int hex_value(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The value of n hexadecimal digits at s[i], or -1.
long hex_at(std::string_view s, size_t i, size_t n)
{
    // An escape cut off by the end of the text is no number, and neither is one with a single bad
    // digit, so the caller leaves it as plain text.
    if (i + n > s.size()) return -1;
    long v = 0;
    for (size_t k = 0; k < n; ++k) {
        const int h = hex_value(s[i + k]);
        if (h < 0) return -1;
        v = v * 16 + h;
    }
    return v;
}

// Gives the text for a character named by number. Control characters become a blank, so \U+000A
// and %%010 do not bring a line feed into the string.
std::string utf8_of(uint32_t cp)
{
    // A diameter sign has no CP932 form; drafting texts write it as phi.
    if (cp == 0x2300) cp = 0x03C6;
    if (cp < 0x20) cp = ' ';  // a control character would break the text
    std::string out;
    dxf_append_utf8(out, cp);
    return out;
}

// The code pages of \M+N: 1 Japanese, 2 traditional Chinese, 3 Korean
// (Wansung), 4 Korean (Johab), 5 simplified Chinese.
const char* m_code_page(int n)
{
    // The caller passes a character minus '0', so n may be negative or large; nullptr then marks
    // the escape as invalid.
    switch (n) {
    case 1: return "CP932";
    case 2: return "CP950";
    case 3: return "CP949";
    case 4: return "JOHAB";
    case 5: return "CP936";
    default: return nullptr;
    }
}

// An escape or control code at s[i]: its length and its text in UTF-8.
// False when s[i] starts none.
bool parse_escape(std::string_view s, size_t i, size_t* length, std::string* utf8)
{
    // The bounds test covers only the three characters read here; hex_at checks the room for the
    // digits. The length 7 is \U+ and four digits.
    if (s[i] == '\\' && i + 2 < s.size() && (s[i + 1] == 'U' || s[i + 1] == 'u') &&
        s[i + 2] == '+') {
        const long cp = hex_at(s, i + 3, 4);
        if (cp < 0) return false;
        *length = 7;
        *utf8 = utf8_of(static_cast<uint32_t>(cp));
        return true;
    }
    if (s[i] == '\\' && i + 3 < s.size() && (s[i + 1] == 'M' || s[i + 1] == 'm') &&
        s[i + 2] == '+') {
        // One digit names the code page and four give the two bytes, high byte first: \M+182A0 is
        // 82 A0 in CP932, the letter あ.
        const char* page = m_code_page(s[i + 3] - '0');
        const long code = hex_at(s, i + 4, 4);
        if (!page || code < 0) return false;
        const char bytes[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
        // A well-formed escape whose bytes cannot be converted still counts as read and yields
        // "?", so its digits do not show up in the text.
        std::string converted;
        if (!platform::code_page_to_utf8(std::string_view(bytes, 2), page, converted))
            converted = "?";
        *length = 8;
        *utf8 = converted;
        return true;
    }
    if (s[i] == '%' && i + 2 < s.size() && s[i + 1] == '%') {
        const char c = s[i + 2];
        *length = 3;
        // The length is already set to 3 here and stays so when the function returns false, so
        // callers may use it only after true. The codes u, o and k give empty text: they are
        // removed and leave nothing behind.
        switch (c) {
        case 'c': case 'C': *utf8 = "\xCF\x86"; return true;  // φ
        case 'd': case 'D': *utf8 = "\xC2\xB0"; return true;  // °
        case 'p': case 'P': *utf8 = "\xC2\xB1"; return true;  // ±
        case '%': *utf8 = "%"; return true;
        case 'u': case 'U': case 'o': case 'O': case 'k': case 'K': utf8->clear(); return true;
        default: break;
        }
        if (c >= '0' && c <= '9' && i + 4 < s.size() && s[i + 3] >= '0' && s[i + 3] <= '9' &&
            s[i + 4] >= '0' && s[i + 4] <= '9') {
            // The three digits are a Unicode code point: %%065 is A and %%176 is the degree sign.
            // A number above 255, such as %%300, is no code and stays as written.
            const int code = (c - '0') * 100 + (s[i + 3] - '0') * 10 + (s[i + 4] - '0');
            if (code < 256) {
                *length = 5;
                *utf8 = utf8_of(static_cast<uint32_t>(code));
                return true;
            }
        }
    }
    return false;
}

// Follows the lead bytes and checks that the right number of continuation bytes comes after each.
// A sequence cut by the end of the text fails; empty and pure ASCII text pass.
bool valid_utf8(std::string_view s)
{
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

// Shift-JIS text: characters are copied as they are (a trail byte 0x5C is
// never taken for a backslash); escapes are decoded.
std::string decode_cp932(std::string_view s, bool escape)
{
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // This test must come before the one for escapes, since a trail byte may equal a
        // backslash. A lead byte at the very end has no partner and is copied alone further down.
        if (dxf_text_decoding_is_lead(c) && i + 1 < s.size()) {
            out.append(s.substr(i, 2));
            i += 2;
            continue;
        }
        size_t length = 0;
        std::string utf8;
        if ((c == '\\' || c == '%') && parse_escape(s, i, &length, &utf8)) {
            // The escape's text comes as UTF-8 while out is already CP932, so each piece is
            // converted on its own.
            out += dxf_decoding_to_cp932(utf8, escape);
            i += length;
            continue;
        }
        out += static_cast<char>(c);
        ++i;
    }
    return out;
}

// UTF-8 text: escapes decoded, then converted into CP932.
std::string decode_utf8(std::string_view s, bool escape)
{
    std::string utf8;
    utf8.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        // No test for lead bytes is needed here: in UTF-8 all bytes of a longer character are 0x80
        // or above and cannot be taken for a backslash or a percent sign.
        const auto c = static_cast<unsigned char>(s[i]);
        size_t length = 0;
        std::string piece;
        if ((c == '\\' || c == '%') && parse_escape(s, i, &length, &piece)) {
            utf8 += piece;
            i += length;
            continue;
        }
        // A diameter sign written directly gets the same replacement as one written as an escape.
        // It has to happen before the conversion to CP932 below.
        if (c == 0xE2 && s.substr(i, 3) == "\xE2\x8C\x80") {  // ⌀
            utf8 += utf8_of(0x2300);
            i += 3;
            continue;
        }
        utf8 += static_cast<char>(c);
        ++i;
    }
    return dxf_decoding_to_cp932(utf8, escape);
}

std::string upper(std::string_view s)
{
    std::string out(s);
    // Changes ASCII letters only, whatever the locale.
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return out;
}

}  // namespace

// Appends cp in one to four bytes, six bits in each byte after the first: 3C6 becomes CF 86. It
// adds to out and does not clear it.
void dxf_append_utf8(std::string& out, uint32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

DxfTextEncoding dxf_text_encoding(std::string_view acadver, std::string_view dwgcodepage,
                                  bool utf8_bom)
{
    DxfTextEncoding e;
    const std::string version = upper(acadver);
    // The four digits have equal width, so comparing them as text orders them as numbers: AC1021
    // and later are UTF-8, AC1018 goes on to the code page. The size is tested first so that
    // compare finds all four, and a tail that starts with a letter sorts above 9999. A byte-order
    // mark decides before all else.
    if (utf8_bom || (version.size() >= 6 && version.compare(0, 2, "AC") == 0 &&
                     version.compare(2, 4, "1021") >= 0 && version.compare(2, 4, "9999") <= 0)) {
        e.kind = DxfTextEncoding::Kind::kUtf8;
        return e;
    }
    std::string page = upper(dwgcodepage);
    while (!page.empty() && page.back() == ' ') page.pop_back();
    std::string number;
    if (page.rfind("ANSI_", 0) == 0) number = page.substr(5);
    else if (page.rfind("DOS", 0) == 0) number = page.substr(3);
    // With no name, ANSI_932 or DOS932, e is returned as it was constructed.
    if (page.empty() || number == "932") return e;
    if (page == "UTF8" || page == "UTF-8") {
        e.kind = DxfTextEncoding::Kind::kUtf8;
        return e;
    }
    e.kind = DxfTextEncoding::Kind::kCodePage;
    // ANSI_1252 becomes CP1252, while a name without one of the two prefixes, such as JOHAB, is
    // handed on as it is.
    e.code_page = number.empty() ? page : "CP" + number;
    return e;
}

std::string dxf_decode_text(std::string_view raw, const DxfTextEncoding& encoding)
{
    const bool esc = encoding.escape_unmappable;
    switch (encoding.kind) {
    case DxfTextEncoding::Kind::kCp932:
        return decode_cp932(raw, esc);
    case DxfTextEncoding::Kind::kUtf8:
        // A file that says UTF-8 but holds Shift-JIS keeps its bytes.
        return valid_utf8(raw) ? decode_utf8(raw, esc) : decode_cp932(raw, esc);
    case DxfTextEncoding::Kind::kCodePage: {
        // Going through UTF-8 first means escapes are looked for only after double-byte characters
        // are resolved, so a trail byte equal to a backslash starts none.
        std::string utf8;
        if (!platform::code_page_to_utf8(raw, encoding.code_page.c_str(), utf8))
            return decode_cp932(raw, esc);  // a code page this system does not know
        return decode_utf8(utf8, esc);
    }
    }
    // Reached only when kind holds none of the values handled above; the bytes then pass
    // unchanged.
    return std::string(raw);
}

std::string dxf_encode_text(std::string_view cp932)
{
    std::string out;
    out.reserve(cp932.size());
    for (size_t i = 0; i < cp932.size();) {
        const auto c = static_cast<unsigned char>(cp932[i]);
        if (dxf_text_decoding_is_lead(c) && i + 1 < cp932.size()) {
            out.append(cp932.substr(i, 2));
            i += 2;
            continue;
        }
        if (c == '%' && i + 1 < cp932.size() && cp932[i + 1] == '%') {
            // The whole run is taken at once and each sign becomes %%%, which parse_escape reads
            // back as one: "50%%" is written with six signs and comes back with two. A single %
            // cannot start a code and is left as it is.
            while (i < cp932.size() && cp932[i] == '%') {
                out += "%%%";
                ++i;
            }
            continue;
        }
        out += static_cast<char>(c);
        ++i;
    }
    return out;
}

std::string dxf_utf8_to_code_page_escaped(std::string_view utf8, const char* code_page)
{
    std::string out;
    // Text that converts without loss is done in one call. Otherwise out is cleared, so nothing
    // left by the failed attempt gets into the second pass.
    if (platform::utf8_to_code_page_exact(utf8, code_page, out)) return out;
    // Character by character: runs of ASCII as they are, every other
    // character converted alone so that one without a CP932 form can be
    // told from a real "?".
    out.clear();
    out.reserve(utf8.size() + 16);
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        const size_t n = dxf_decoding_utf8_length(c);
        if (n == 1) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // A byte that starts no complete sequence gives one "?", and reading goes on at the next
        // byte, so the good characters after it are kept.
        bool ok = n != 0 && i + n <= utf8.size();
        for (size_t k = 1; ok && k < n; ++k)
            ok = (static_cast<unsigned char>(utf8[i + k]) & 0xC0) == 0x80;
        if (!ok) {
            out += '?';
            ++i;
            continue;
        }
        const std::string_view one = utf8.substr(i, n);
        std::string converted;
        if (platform::utf8_to_code_page_exact(one, code_page, converted)) {
            out += converted;
        } else {
            const uint32_t cp = dxf_decoding_code_point(one, n);
            // An escape holds only 16 bits, so a larger code point is written as a surrogate pair:
            // 1F600 less 10000 is F600, which gives \U+D83D\U+DE00.
            if (cp >= 0x10000) {
                dxf_decoding_append_escape(out, 0xD800 + ((cp - 0x10000) >> 10));
                dxf_decoding_append_escape(out, 0xDC00 + ((cp - 0x10000) & 0x3FF));
            } else {
                dxf_decoding_append_escape(out, cp);
            }
        }
        i += n;
    }
    return out;
}

std::string dxf_utf8_to_cp932_escaped(std::string_view utf8)
{
    return dxf_utf8_to_code_page_escaped(utf8, "CP932");
}
