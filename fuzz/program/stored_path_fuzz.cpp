// Stored paths come from drawings, settings and plug-ins made on other
// machines: mapping any bytes to a POSIX path must give a path that stays
// below its root (no ".." above it), that keeps network paths where nothing
// can be created, and that maps back to a stored path naming the same file.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files/win_paths.h"
#include "platform/text/cp932.h"
#include "fuzz/fuzz_support.h"

namespace {

bool starts_with(std::string_view s, std::string_view head) { return s.substr(0, head.size()) == head; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 4096) return 0;
    // Callers hold stored paths as C strings.
    std::string_view stored(reinterpret_cast<const char*>(data), size);
    stored = stored.substr(0, stored.find('\0'));
    const std::string posix = platform::to_posix_path(stored);
    FUZZ_CHECK(posix.find('\0') == std::string::npos);
    if (!posix.empty() && posix.front() == '/') {
        // Absolute: ".." was resolved by name, never above the root.
        FUZZ_CHECK(posix.find("/../") == std::string::npos && !posix.ends_with("/.."));
    }
    const bool network = stored.size() >= 2 && (stored[0] == '\\' || stored[0] == '/') &&
                         (stored[1] == '\\' || stored[1] == '/');
    FUZZ_CHECK(!network || starts_with(posix, "/dev/null/"));

    // Back to the stored form and again: the same file, when every byte of
    // the name has a character.
    std::string utf8;
    const std::string back = platform::to_stored_path(posix);
    FUZZ_CHECK(!platform::cp932_to_utf8(stored, utf8).ok || platform::to_posix_path(back) == posix);
    // Any POSIX bytes too.
    (void)platform::to_posix_path(platform::to_stored_path(stored));
    return 0;
}
