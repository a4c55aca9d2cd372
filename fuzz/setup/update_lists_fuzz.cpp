// What an update server sends is outside input: the version file, the set
// list, a file list and a comment must be read within their limits, and a
// name or server path the checks let through may never lead out of the
// installation or to another server.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "setup/common/update_lists.h"
#include "setup/common/update_paths.h"

namespace {

// A relative path that stays inside the folder it is taken from: not
// empty, not absolute, no NUL, no backslash and no empty, "." or ".."
// part.  Names that only start with dots ("..x", ".config") are plain.
bool UpdateFuzzPlainRelative(const std::string& relative)
{
    if (relative.empty() || relative[0] == '/') return false;
    if (std::memchr(relative.data(), 0, relative.size()) != nullptr) return false;
    if (relative.find('\\') != std::string::npos) return false;
    std::size_t at = 0;
    while (true) {
        const std::size_t end = relative.find('/', at);
        const std::string part = relative.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (part.empty() || part == "." || part == "..") return false;
        if (end == std::string::npos) return true;
        at = end + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const setupkit::VersionFile v = setupkit::ReadVersionFile(text);
    if (!v.sha256.empty() && v.sha256.size() != 64) __builtin_trap();
    const std::vector<std::string> names = setupkit::ReadSetList(text);
    if (names.size() > setupkit::kUpdateSetLimit) __builtin_trap();
    for (const std::string& n : names)
        if (n.size() > setupkit::kUpdateLineLimit) __builtin_trap();
    const setupkit::FileList list = setupkit::ReadFileList(text);
    if (list.entries.size() > setupkit::kUpdateFileLimit) __builtin_trap();
    for (const setupkit::UpdateFileEntry& e : list.entries) {
        if (e.sha256.size() != 64) __builtin_trap();
        std::string relative;
        if (setupkit::DestinationName(e.name, relative) && !UpdateFuzzPlainRelative(relative)) __builtin_trap();
        if (setupkit::ServerPathOk(e.server_path) &&
            (e.server_path[0] != '/' || e.server_path.find("//") != std::string::npos ||
             e.server_path.find('@') != std::string::npos || e.server_path.find("..") != std::string::npos))
            __builtin_trap();
    }
    if (setupkit::ReadComment(text).size() > setupkit::kUpdateCommentBytes) __builtin_trap();
    (void)setupkit::BaseAddress(text.substr(0, 200));
    return 0;
}
