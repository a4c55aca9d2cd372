/*
 * Converts strictly through the thread's kept descriptor: the first sequence iconv rejects ends
 * the loop and empties the output, so no partial text gets out.
 */
#include "platform/text/code_pages.h"

#include <cerrno>

#include "platform/text/kept_iconv.h"

namespace platform {

bool utf8_to_code_page_exact(std::string_view utf8, const char* code_page, std::string& bytes)
{
    bytes.clear();
    const KeptIconv kept(code_page, "UTF-8");
    if (!kept) return false;
    if (kept.ascii_same() && is_plain_ascii(utf8.data(), utf8.size())) {
        bytes.assign(utf8);
        return true;
    }
    iconv_t cd = kept.cd();
    const char* src = utf8.data();
    std::size_t left = utf8.size();
    char buf[1024];
    bool ok = true;
    while (left > 0) {
        char* dst = buf;
        std::size_t room = sizeof buf;
        const std::size_t r = iconv(cd, const_cast<char**>(&src), &left, &dst, &room);
        bytes.append(buf, static_cast<std::size_t>(dst - buf));
        // E2BIG only means buf is full; src and left have moved on, so the next pass continues.
        if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
            ok = false;
            break;
        }
    }
    if (ok) {
        // Writes the closing shift bytes: in ISO-2022-JP a kanji run ends with ESC ( B.
        char* dst = buf;
        std::size_t room = sizeof buf;
        iconv(cd, nullptr, nullptr, &dst, &room);
        bytes.append(buf, static_cast<std::size_t>(dst - buf));
    }
    if (!ok) bytes.clear();
    return ok;
}

}  // namespace platform
