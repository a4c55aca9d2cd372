// Files embedded in an archive: a 260-byte stored path (the file's full
// path when it was written), an int32 size and the file's bytes.  Reading
// one writes it into a folder of the document under the file name of its
// stored path.  The name comes from the file, so it is made safe first:
// only its last component is used, control bytes and characters a file name
// may not hold are replaced, and a file that exists is never replaced (a
// second file of the same name gets "name(2).ext" and so on).
#include <cerrno>
#include <cstring>
#include <string>

#include "engine/document/tovwin_doc.h"
#include "engine/support/codecs/archive_stream.h"
#include "platform/files/owned_files.h"
#include "platform/files/win_paths.h"
#include "platform/text/cp932.h"

namespace {

constexpr std::size_t kStoredPathBytes = 260;
constexpr std::size_t kMaxNameBytes = 200;

// The last component of a stored path (CP932), safe as a file name.
std::string SafeFileName(const std::string& stored)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const auto c = static_cast<unsigned char>(stored[i]);
        if (platform::cp932_is_lead(c) && i + 1 < stored.size()) {
            ++i;
            continue;
        }
        if (c == '\\' || c == '/' || c == ':') start = i + 1;
    }
    std::string name;
    for (std::size_t i = start; i < stored.size() && name.size() < kMaxNameBytes; ++i) {
        const auto c = static_cast<unsigned char>(stored[i]);
        if (platform::cp932_is_lead(c)) {
            if (i + 1 >= stored.size() || name.size() + 2 > kMaxNameBytes) break;
            name += stored[i];
            name += stored[++i];
        } else if (c < 0x20 || c == 0x7F || std::strchr("<>\"|?*", c) != nullptr) {
            name += '_';
        } else {
            name += static_cast<char>(c);
        }
    }
    while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
    if (name.empty()) name = "embedded";
    return name;
}

// "name.ext" -> "name(k).ext".
std::string Numbered(const std::string& name, int k)
{
    if (k <= 1) return name;
    const std::size_t dot = name.rfind('.');
    const std::string suffix = "(" + std::to_string(k) + ")";
    return dot == std::string::npos || dot == 0 ? name + suffix : name.substr(0, dot) + suffix + name.substr(dot);
}

}  // namespace

int CTovwinDoc::ReadEmbeddedFile(ArchiveStream& ar, std::vector<std::string>& storedNames,
                                 std::vector<std::string>& newNames, const char* folder)
{
    char storedPath[kStoredPathBytes + 1] = {};
    ar.Read(storedPath, kStoredPathBytes);
    const std::string stored(storedPath);
    storedNames.push_back(stored);
    const int32_t size = ar.ReadI32();
    // A size the archive cannot hold is a damaged entry: nothing is read.
    if (size < 0 || static_cast<uint64_t>(size) > ar.Remaining()) return -1;
    engine::ByteBlock bytes;
    if (size > 0 && !bytes.Allocate(static_cast<std::size_t>(size))) return -1;
    ar.Read(bytes.data(), static_cast<std::size_t>(size));

    std::string storedFolder = folder != nullptr ? folder : "";
    if (!storedFolder.empty() && storedFolder.back() != '\\') storedFolder += '\\';
    const std::string posixFolder = platform::resolve_stored_path(storedFolder);
    const std::string name = SafeFileName(stored);
    const std::size_t entry = newNames.size();
    for (int k = 1; k <= 1000; ++k) {
        const std::string candidate = Numbered(name, k);
        const std::string path = posixFolder + (posixFolder.empty() || posixFolder.back() == '/' ? "" : "/") +
                                 platform::cp932_to_utf8(candidate);
        // The new path is recorded before the file is made.
        if (newNames.size() == entry)
            newNames.push_back(storedFolder + candidate);
        else
            newNames[entry] = storedFolder + candidate;
        const int error = platform::write_new_file(path, bytes.data(), static_cast<std::size_t>(size));
        if (error == 0) return 0;
        if (error != EEXIST) return error == ENOSPC || error == EIO || error == EFBIG ? -1 : -2;
    }
    return -2;
}
