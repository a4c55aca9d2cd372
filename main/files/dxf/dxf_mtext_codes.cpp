#include "main/files/dxf/dxf_mtext_codes.h"

#include "platform/text/cp932.h"

namespace {

// How the raw bytes of a string pair into characters: in Shift-JIS and the
// other double-byte code pages the second byte of a character can be 0x5C
// (a backslash) or 0x7B / 0x7D (braces), which must not be read as codes.
enum class MtextLeads { kNone, kCp932, kDoubleByte };

bool mtext_valid_utf8(std::string_view s)
{
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

MtextLeads mtext_leads(std::string_view raw, const DxfTextEncoding& e)
{
    switch (e.kind) {
    case DxfTextEncoding::Kind::kCp932:
        return MtextLeads::kCp932;
    case DxfTextEncoding::Kind::kUtf8:
        // A file that says UTF-8 but holds Shift-JIS is read as Shift-JIS.
        return mtext_valid_utf8(raw) ? MtextLeads::kNone : MtextLeads::kCp932;
    case DxfTextEncoding::Kind::kCodePage:
        if (e.code_page == "CP932") return MtextLeads::kCp932;
        if (e.code_page == "CP936" || e.code_page == "CP949" || e.code_page == "CP950" ||
            e.code_page == "JOHAB")
            return MtextLeads::kDoubleByte;
        return MtextLeads::kNone;
    }
    return MtextLeads::kNone;
}

size_t mtext_char_bytes(std::string_view s, size_t i, MtextLeads leads)
{
    const auto c = static_cast<unsigned char>(s[i]);
    if (i + 1 >= s.size()) return 1;
    if (leads == MtextLeads::kCp932 && platform::cp932_is_lead(c)) return 2;
    if (leads == MtextLeads::kDoubleByte && c >= 0x81 && c <= 0xFE) return 2;
    return 1;
}

// The position of the ";" that ends a code whose argument starts at i
// (an escaped "\;" does not end it), or npos.
size_t mtext_code_end(std::string_view s, size_t i, MtextLeads leads)
{
    while (i < s.size()) {
        if (s[i] == ';') return i;
        if (s[i] == '\\' && i + 1 < s.size()) {
            i += 1 + mtext_char_bytes(s, i + 1, leads);
            continue;
        }
        i += mtext_char_bytes(s, i, leads);
    }
    return std::string_view::npos;
}

// A stacked fraction's argument as "a/b": the separators ^ (also "^ "),
// / and # become "/", escapes lose their backslash.
std::string mtext_stacked(std::string_view arg, MtextLeads leads)
{
    std::string out;
    for (size_t i = 0; i < arg.size();) {
        const size_t n = mtext_char_bytes(arg, i, leads);
        const char c = arg[i];
        if (n == 1 && (c == '^' || c == '/' || c == '#')) {
            out += '/';
            i += c == '^' && i + 1 < arg.size() && arg[i + 1] == ' ' ? 2 : 1;
            continue;
        }
        if (n == 1 && c == '\\' && i + 1 < arg.size()) {
            ++i;
            continue;
        }
        out.append(arg.substr(i, n));
        i += n;
    }
    return out;
}

bool mtext_argument_code(char c)
{
    switch (c) {
    case 'A': case 'C': case 'c': case 'F': case 'f': case 'H': case 'Q': case 'T': case 'W':
    case 'p':
        return true;
    default:
        return false;
    }
}

}  // namespace

std::vector<std::string> dxf_mtext_paragraphs(std::string_view raw, const DxfTextEncoding& encoding)
{
    const MtextLeads leads = mtext_leads(raw, encoding);
    std::vector<std::string> paragraphs(1);
    std::string pending;  // raw bytes still to be decoded
    auto flush = [&] {
        if (pending.empty()) return;
        paragraphs.back() += dxf_decode_text(pending, encoding);
        pending.clear();
    };
    auto paragraph_break = [&] {
        flush();
        paragraphs.emplace_back();
    };
    // A character that must not go through the decoder (an escaped "\"
    // would otherwise start an escape of its own).
    auto literal = [&](char c) {
        flush();
        paragraphs.back() += c;
    };
    for (size_t i = 0; i < raw.size();) {
        const size_t n = mtext_char_bytes(raw, i, leads);
        const char c = raw[i];
        if (n > 1) {
            pending.append(raw.substr(i, n));
            i += n;
            continue;
        }
        if (c == '{' || c == '}') {
            ++i;
            continue;
        }
        if (c == '^' && i + 1 < raw.size()) {
            // Control characters as DXF writes them in strings.
            const char d = raw[i + 1];
            if (d == 'J') {
                paragraph_break();
                i += 2;
                continue;
            }
            if (d == 'I' || d == ' ') {
                pending += d == 'I' ? ' ' : '^';
                i += 2;
                continue;
            }
            if (d == 'M') {
                i += 2;
                continue;
            }
        }
        if (c != '\\' || i + 1 >= raw.size()) {
            pending += c;
            ++i;
            continue;
        }
        const char d = raw[i + 1];
        if (d == 'P' || d == 'n' || d == 'N' || d == 'X') {
            paragraph_break();
            i += 2;
        } else if (d == '~') {
            pending += ' ';
            i += 2;
        } else if (d == '\\' || d == '{' || d == '}') {
            literal(d);
            i += 2;
        } else if (d == 'L' || d == 'l' || d == 'O' || d == 'o' || d == 'K' || d == 'k') {
            i += 2;
        } else if (d == 'S' || mtext_argument_code(d)) {
            const size_t end = mtext_code_end(raw, i + 2, leads);
            if (end == std::string_view::npos) {
                pending.append(raw.substr(i, 2));  // no ";": the text stays as written
                i += 2;
                continue;
            }
            if (d == 'S') pending += mtext_stacked(raw.substr(i + 2, end - i - 2), leads);
            i = end + 1;
        } else {
            // \U+XXXX and \M+NXXXX are the decoder's; any other backslash
            // stays as written.
            pending += c;
            ++i;
        }
    }
    flush();
    return paragraphs;
}
