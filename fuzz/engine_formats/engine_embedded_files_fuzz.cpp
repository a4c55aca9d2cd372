// Files embedded in an archive come with names and sizes from the file:
// extracting them must put every file inside the work folder, never replace
// a file, never follow a link and never allocate more than the stream holds.
//
// Input: the embedded-file entries (260-byte stored path, int32 size,
// bytes), at most 16 of them.
#include <cstdint>
#include <dirent.h>
#include <unistd.h>
#include <set>
#include <string>
#include <vector>

#include "engine/document/tovwin_doc.h"
#include "engine/support/codecs/archive_stream.h"
#include "platform/files/file_system.h"
#include "platform/files/owned_files.h"
#include "platform/files/win_paths.h"
#include "platform/text/cp932.h"

namespace {
// Names of the entries of a folder.
std::set<std::string> Entries(const std::string& folder)
{
    std::set<std::string> names;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (dirent* e = ::readdir(d)) names.insert(e->d_name);
        ::closedir(d);
    }
    return names;
}

// True when a CP932 name holds a path separator (the trail byte of a double
// byte character is not one).
bool HasSeparator(const std::string& name)
{
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (platform::cp932_is_lead(c)) {
            ++i;
            continue;
        }
        if (c == '\\' || c == '/') return true;
    }
    return false;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto doc = CTovwinDoc::CreateObject();
    if (!doc || !doc->PrepareWorkFolder()) return 0;
    const std::string work = platform::to_posix_path(doc->m_szWorkFolder);
    const std::string parent = work.substr(0, work.rfind('/'));
    const std::set<std::string> before = Entries(parent);
    std::vector<std::string> stored, made;
    try {
        auto ar = ArchiveStream::ForReading(data, size);
        for (int i = 0; i < 16 && ar->Remaining() > 0; ++i)
            doc->ReadEmbeddedFile(*ar, stored, made, doc->m_szWorkFolder);
    } catch (const ArchiveException&) {
    }
    // Every new path lies directly in the work folder.
    const std::string prefix = std::string(doc->m_szWorkFolder) + "\\";
    std::set<std::string> distinct;
    for (const std::string& path : made) {
        if (path.compare(0, prefix.size(), prefix) != 0) __builtin_trap();
        const std::string name = path.substr(prefix.size());
        if (name.empty() || HasSeparator(name) || name == "." || name == "..") __builtin_trap();
        // Two files written never share a name.
        if (::access(platform::to_posix_path(path).c_str(), F_OK) == 0 && !distinct.insert(name).second)
            __builtin_trap();
    }
    // Nothing was written beside the work folder.
    if (Entries(parent) != before) __builtin_trap();
    doc->OnCloseDocument();
    // The work folder went with the document.
    if (Entries(parent).count(work.substr(work.rfind('/') + 1)) != 0) __builtin_trap();
    return 0;
}
