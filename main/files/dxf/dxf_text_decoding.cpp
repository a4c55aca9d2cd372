/*
 * Turns raw DXF string values into CP932 text and prepares CP932 text for writing.
 * dxf_text_encoding works out from the header values how bytes are to be read; dxf_decode_text
 * takes that result and picks one of two scanners, decode_cp932 or decode_utf8. Both walk the
 * bytes from left to right and hand a possible escape to parse_escape, which answers in UTF-8, so
 * its text still has to be converted to CP932. dxf_encode_text serves the other direction and
 * protects percent signs from being read back as control codes. No state is kept between calls.
 */
#include "main/files/dxf/dxf_text_decoding.h"

#include <cstdint>

#include "platform/text/cp932.h"

namespace {

bool dxf_text_decoding_is_lead(unsigned char c) { return platform::cp932_is_lead(c); }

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
    // Too few characters left counts as no number, so an escape cut off by the end of the string
    // stays literal text.
    if (i + n > s.size()) return -1;
    long v = 0;
    for (size_t k = 0; k < n; ++k) {
        const int h = hex_value(s[i + k]);
        if (h < 0) return -1;
        v = v * 16 + h;
    }
    return v;
}

// The range of the code point decides the byte count. 0x03C6 gives 0xC0 | 0x0F = 0xCF and 0x80 |
// 0x06 = 0x86, the same two bytes that %%c yields.
std::string utf8_of(uint32_t cp)
{
    // A diameter sign has no CP932 form; drafting texts write it as phi.
    if (cp == 0x2300) cp = 0x03C6;
    if (cp < 0x20) cp = ' ';  // a control character would break the text
    std::string out;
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
    return out;
}

// The code pages of \M+N: 1 Japanese, 2 traditional Chinese, 3 Korean
// (Wansung), 4 Korean (Johab), 5 simplified Chinese.
const char* m_code_page(int n)
{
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
        // Any character may stand in the page position; one outside 1 to 5 gives a null page, and
        // the escape is then left as literal text.
        const char* page = m_code_page(s[i + 3] - '0');
        const long code = hex_at(s, i + 4, 4);
        if (!page || code < 0) return false;
        // High byte first, as in a double-byte character: \M+18140 gives 0x81 0x40. When the
        // conversion fails, the escape is still consumed and a question mark takes its place.
        const char bytes[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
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
        switch (c) {
        case 'c': case 'C': *utf8 = "\xCF\x86"; return true;  // φ
        case 'd': case 'D': *utf8 = "\xC2\xB0"; return true;  // °
        case 'p': case 'P': *utf8 = "\xC2\xB1"; return true;  // ±
        case '%': *utf8 = "%"; return true;
        // These switches are consumed with an empty text. Returning true matters: otherwise their
        // three characters would show in the drawing.
        case 'u': case 'U': case 'o': case 'O': case 'k': case 'K': utf8->clear(); return true;
        default: break;
        }
        // Exactly three decimal digits name a character: %%065 is A, %%176 the degree sign. %%300
        // is over 255 and stays literal; the length already set to 3 then means nothing, since
        // callers read it only after true.
        if (c >= '0' && c <= '9' && i + 4 < s.size() && s[i + 3] >= '0' && s[i + 3] <= '9' &&
            s[i + 4] >= '0' && s[i + 4] <= '9') {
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

// Checks the shape only: the lead byte gives the length, and each following byte must be 10xxxxxx.
// A stray continuation byte gives n = 0 and fails, as does a sequence cut off by the end. Empty
// and plain ASCII strings pass.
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
std::string decode_cp932(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // A lead byte that ends the string has no partner; it falls through and is copied alone.
        if (dxf_text_decoding_is_lead(c) && i + 1 < s.size()) {
            out.append(s.substr(i, 2));
            i += 2;
            continue;
        }
        size_t length = 0;
        std::string utf8;
        if ((c == '\\' || c == '%') && parse_escape(s, i, &length, &utf8)) {
            out += platform::utf8_to_cp932(utf8);
            i += length;
            continue;
        }
        out += static_cast<char>(c);
        ++i;
    }
    return out;
}

// UTF-8 text: escapes decoded, then converted into CP932.
std::string decode_utf8(std::string_view s)
{
    std::string utf8;
    utf8.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t length = 0;
        std::string piece;
        // Testing single bytes is enough: in UTF-8 every byte of a multi-byte character is 0x80 or
        // above, so none can pass for a backslash or percent sign.
        if ((c == '\\' || c == '%') && parse_escape(s, i, &length, &piece)) {
            utf8 += piece;
            i += length;
            continue;
        }
        if (c == 0xE2 && s.substr(i, 3) == "\xE2\x8C\x80") {  // ⌀
            utf8 += utf8_of(0x2300);
            i += 3;
            continue;
        }
        utf8 += static_cast<char>(c);
        ++i;
    }
    return platform::utf8_to_cp932(utf8);
}

std::string upper(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return out;
}

}  // namespace

DxfTextEncoding dxf_text_encoding(std::string_view acadver, std::string_view dwgcodepage,
                                  bool utf8_bom)
{
    DxfTextEncoding e;
    const std::string version = upper(acadver);
    // The byte order mark outranks both header values. Otherwise the four characters after AC are
    // compared as text: AC1021 up to AC9999 mean UTF-8, while AC1009 goes on to the code page.
    if (utf8_bom || (version.size() >= 6 && version.compare(0, 2, "AC") == 0 &&
                     version.compare(2, 4, "1021") >= 0 && version.compare(2, 4, "9999") <= 0)) {
        e.kind = DxfTextEncoding::Kind::kUtf8;
        return e;
    }
    std::string page = upper(dwgcodepage);
    while (!page.empty() && page.back() == ' ') page.pop_back();
    // ANSI_1252 gives the number 1252 and the name CP1252, DOS850 gives CP850. A page with neither
    // prefix has no number and keeps its own name.
    std::string number;
    if (page.rfind("ANSI_", 0) == 0) number = page.substr(5);
    else if (page.rfind("DOS", 0) == 0) number = page.substr(3);
    if (page.empty() || number == "932") return e;
    if (page == "UTF8" || page == "UTF-8") {
        e.kind = DxfTextEncoding::Kind::kUtf8;
        return e;
    }
    e.kind = DxfTextEncoding::Kind::kCodePage;
    e.code_page = number.empty() ? page : "CP" + number;
    return e;
}

std::string dxf_decode_text(std::string_view raw, const DxfTextEncoding& encoding)
{
    switch (encoding.kind) {
    case DxfTextEncoding::Kind::kCp932:
        return decode_cp932(raw);
    case DxfTextEncoding::Kind::kUtf8:
        // A file that says UTF-8 but holds Shift-JIS keeps its bytes.
        return valid_utf8(raw) ? decode_utf8(raw) : decode_cp932(raw);
    // The whole string is converted before escapes are looked for, so a 0x5C trail byte of another
    // double-byte page cannot be taken for a backslash.
    case DxfTextEncoding::Kind::kCodePage: {
        std::string utf8;
        if (!platform::code_page_to_utf8(raw, encoding.code_page.c_str(), utf8))
            return decode_cp932(raw);  // a code page this system does not know
        return decode_utf8(utf8);
    }
    }
    return std::string(raw);
}

// parse_escape reads %%% as one percent sign, so each sign of a run of two or more is written
// threefold: %% becomes six signs and comes back as two. A sign standing alone starts no control
// code and is copied unchanged.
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
