#include "platform/text/cp932.h"

#include <cerrno>

#include "platform/text/kept_iconv.h"

namespace platform {

namespace {

// How much of an input sequence iconv rejects is skipped.
enum class Skip {
    kCp932Pair,  // the pair of a double-byte character, else one byte
    kUtf8,       // one UTF-8 character
    kOneByte,    // one byte (other code pages: nothing after it is lost)
};

// Converts with iconv; an input sequence iconv rejects is replaced by the
// given replacement and skipped, and the first such place is reported.
ConvertResult convert(const char* to, const char* from, std::string_view in, std::string& out,
                      std::string_view replacement, Skip skip_mode)
{
    ConvertResult result;
    out.clear();
    const KeptIconv kept(to, from);
    if (!kept) {
        result.ok = false;
        return result;
    }
    if (kept.ascii_same() && is_plain_ascii(in.data(), in.size())) {
        out.assign(in);
        return result;
    }
    iconv_t cd = kept.cd();
    const char* src = in.data();
    std::size_t left = in.size();
    char buf[1024];
    while (left > 0) {
        char* dst = buf;
        std::size_t room = sizeof buf;
        std::size_t r = iconv(cd, const_cast<char**>(&src), &left, &dst, &room);
        out.append(buf, static_cast<std::size_t>(dst - buf));
        if (r != static_cast<std::size_t>(-1)) continue;
        if (errno == E2BIG) continue;
        // EILSEQ or EINVAL: an unmappable or incomplete sequence.
        if (result.ok) {
            result.ok = false;
            result.bad_offset = static_cast<std::size_t>(src - in.data());
        }
        std::size_t skip = 1;
        if (skip_mode == Skip::kCp932Pair && left >= 2 && cp932_is_lead(static_cast<unsigned char>(*src)) &&
            cp932_is_trail(static_cast<unsigned char>(src[1])))
            skip = 2;
        else if (skip_mode == Skip::kUtf8) {
            // Skip one whole UTF-8 character, but only the continuation bytes
            // that are really there: a truncated sequence must not swallow
            // the character after it.
            unsigned char c = static_cast<unsigned char>(*src);
            std::size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
            while (skip < n && skip < left &&
                   (static_cast<unsigned char>(src[skip]) & 0xC0) == 0x80)
                ++skip;
        }
        src += skip;
        left -= skip;
        out.append(replacement);
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    char* dst = buf;
    std::size_t room = sizeof buf;
    iconv(cd, nullptr, nullptr, &dst, &room);
    out.append(buf, static_cast<std::size_t>(dst - buf));
    return result;
}

}  // namespace

ConvertResult cp932_to_utf8(std::string_view cp932, std::string& utf8)
{
    return convert("UTF-8", "CP932", cp932, utf8, "\xEF\xBF\xBD", Skip::kCp932Pair);
}

ConvertResult utf8_to_cp932(std::string_view utf8, std::string& cp932)
{
    return convert("CP932", "UTF-8", utf8, cp932, "?", Skip::kUtf8);
}

bool code_page_to_utf8(std::string_view bytes, const char* code_page, std::string& utf8)
{
    utf8.clear();
    if (!KeptIconv("UTF-8", code_page)) return false;
    convert("UTF-8", code_page, bytes, utf8, "\xEF\xBF\xBD", Skip::kOneByte);
    return true;
}

std::string cp932_to_utf8(std::string_view cp932)
{
    std::string out;
    cp932_to_utf8(cp932, out);
    return out;
}

std::string utf8_to_cp932(std::string_view utf8)
{
    std::string out;
    utf8_to_cp932(utf8, out);
    return out;
}

bool cp932_to_utf16be(std::string_view cp932, std::string& utf16be)
{
    utf16be.clear();
    std::string out;
    if (!convert("UTF-16BE", "CP932", cp932, out, "", Skip::kCp932Pair).ok) return false;
    utf16be = std::move(out);
    return true;
}

}  // namespace platform
