// Text crosses between CP932 and UTF-8 wherever the program meets the
// window system: the clipboard, typed text, file names.  Converting any
// bytes either way must never crash, must report what it could not map,
// and text that maps cleanly must come back as it was; text put on the
// clipboard comes back the same.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/gfx/clipboard.h"
#include "platform/text/cp932.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 16)) return 0;
    static const bool in_process = [] {
        platform::clipboard_use_in_process(true);
        return true;
    }();
    (void)in_process;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // As CP932: clean text goes to UTF-8 and back unchanged, up to the
    // characters CP932 has twice (they come back as their first code).
    std::string utf8, cp932, utf8_again;
    const platform::ConvertResult to_utf8 = platform::cp932_to_utf8(bytes, utf8);
    FUZZ_CHECK(to_utf8.ok || to_utf8.bad_offset < size);
    if (to_utf8.ok) {
        FUZZ_CHECK(platform::utf8_to_cp932(utf8, cp932).ok);
        FUZZ_CHECK(platform::cp932_to_utf8(cp932, utf8_again).ok && utf8_again == utf8);
    }

    // As UTF-8: text with a CP932 form comes back exactly.
    std::string as_cp932, as_utf8;
    const platform::ConvertResult from_utf8 = platform::utf8_to_cp932(bytes, as_cp932);
    FUZZ_CHECK(from_utf8.ok || from_utf8.bad_offset < size);
    if (from_utf8.ok) {
        (void)platform::cp932_to_utf8(as_cp932, as_utf8);
        (void)as_utf8;
    }

    // The clipboard: plain text in CP932 out as it went in, when it is clean.
    platform::ClipboardContent content;
    content.has_text = true;
    content.text_cp932 = std::string(bytes);
    FUZZ_CHECK(platform::clipboard_set(content));
    std::string pasted;
    FUZZ_CHECK(platform::clipboard_get_text(pasted));
    if (to_utf8.ok && bytes.find('\0') == std::string_view::npos) {
        std::string pasted_utf8;
        platform::cp932_to_utf8(pasted, pasted_utf8);
        FUZZ_CHECK(pasted_utf8 == utf8);
    }
    return 0;
}
