/*
 * Does folder and temporary-file work on stored paths by turning them into POSIX paths, calling
 * the platform layer and turning its answer into a small result code or a stored path.
 * CreateFolderPath maps its path with PosixForCreation, because the end of it may not exist yet;
 * the functions that expect something on disk use resolve_stored_path. Functions with an out
 * buffer empty it before the work starts, so a failure leaves an empty text, and they hand results
 * back through FolderServicesCopyOut.
 */
#include "engine/support/folder_services.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/support/mbcs_strings.h"
#include "platform/files/file_system.h"
#include "platform/files/make_folders.h"
#include "platform/files/owned_files.h"
#include "platform/files/user_folders.h"
#include "platform/files/win_paths.h"
#include "platform/text/cp932.h"

namespace {

constexpr int kMaxPath = 260;

// The stored path without one final backslash (a root keeps it).
std::string WithoutFinalBackslash(const char* path)
{
    std::string text(path);
    RemoveTrailingBackslash(text.data());
    // The backslash is cut inside the buffer, which leaves the string's own length as it was;
    // without the resize a zero byte would stay in the path.
    text.resize(std::strlen(text.c_str()));
    return text;
}

// The POSIX path of a stored path whose leading folders may exist with
// other letter cases: the longest existing prefix is taken as it is on
// disk, the rest as written.
std::string PosixForCreation(const std::string& stored)
{
    std::string posix = platform::to_posix_path(stored);
    std::size_t end = posix.size();
    // Shortens the prefix by one component a round. With only /t/A on disk, /t/a/D fails first,
    // then /t/a is found as /t/A and the result is /t/A/D.
    while (end > 1) {
        std::string prefix = posix.substr(0, end);
        std::string found = platform::find_existing_nocase(prefix);
        if (platform::file_exists(found)) return found + posix.substr(end);
        std::size_t slash = posix.rfind('/', end - 1);
        // Before the first slash there is only the root, which has no letter case to look up, so
        // the path stays as written.
        if (slash == std::string::npos || slash == 0) break;
        end = slash;
    }
    return posix;
}

// Copies a stored path into out when it fits; 1 or 0 (out empty).
int FolderServicesCopyOut(const std::string& stored, char* out, int size)
{
    if (out == nullptr || size <= 0) return 0;
    // The added one is the closing zero: a path of 4 bytes needs a size of 5.
    if (static_cast<int>(stored.size()) + 1 > size) {
        out[0] = '\0';
        return 0;
    }
    std::memcpy(out, stored.c_str(), stored.size() + 1);
    return 1;
}

}  // namespace

int CreateFolderPath(const char* path)
{
    if (path == nullptr || path[0] == '\0') return 2;
    std::string posix = PosixForCreation(WithoutFinalBackslash(path));
    platform::DirEntry info;
    // Asked before anything is made, since afterwards a folder that was there could not be told
    // from a new one.
    if (platform::file_info(posix, info)) return info.is_dir ? -1 : 1;
    return platform::make_folders(posix) ? 0 : 2;
}

int DeleteFolderTree(const char* folder, int includeReadOnly, int removeFolder)
{
    if (folder == nullptr || folder[0] == '\0') return 1;
    std::string posix = platform::resolve_stored_path(WithoutFinalBackslash(folder));
    switch (platform::remove_folder_tree(posix, includeReadOnly != 0, removeFolder != 0)) {
    case platform::TreeRemoval::Missing: return 1;
    case platform::TreeRemoval::NotFolder: return 2;
    case platform::TreeRemoval::ReadOnly: return 3;
    default: return 0;
    }
}

int MakeTempFileName(char* out, int outSize, const char* folder, const char* prefix, const char* extension)
{
    if (out == nullptr || outSize <= 0) return 0;
    out[0] = '\0';
    if (folder == nullptr) return 0;
    // The prefix and the extension name a file inside the folder, never
    // another folder.
    for (const char* part : {prefix, extension})
        if (part != nullptr && std::strpbrk(part, "\\/:") != nullptr) return 0;
    std::string posix_folder = platform::resolve_stored_path(folder);
    std::string ext = extension != nullptr ? platform::cp932_to_utf8(extension) : std::string();
    // "gyz" becomes ".gyz", ".gyz" stays as it is, and an empty extension gets no dot.
    if (!ext.empty() && ext[0] != '.') ext.insert(ext.begin(), '.');
    std::string made = platform::create_unique_file(
        posix_folder, prefix != nullptr ? platform::cp932_to_utf8(prefix) : std::string(), ext);
    if (made.empty()) return 0;
    if (!FolderServicesCopyOut(platform::to_stored_path(made), out, outSize)) {
        // The file already exists here, and the caller would never learn its name, so it is taken
        // away again.
        std::remove(made.c_str());
        return 0;
    }
    return 1;
}

int ParseDisplayPath(const char* displayName, char* out, int size)
{
    if (out == nullptr || size <= 0) return 0;
    out[0] = '\0';
    if (displayName == nullptr || displayName[0] == '\0') return 0;
    std::string posix = platform::resolve_stored_path(displayName);
    // A relative name does not resolve to a leading slash and is refused before the disk is asked.
    if (posix.empty() || posix[0] != '/' || !platform::file_exists(posix)) return 0;
    // A larger buffer does not lift the limit: with a size of 1000 the path still has to fit in
    // 260 bytes.
    return FolderServicesCopyOut(platform::to_stored_path(posix), out, size < kMaxPath ? size : kMaxPath);
}

int GetCommonAppDataFolder(char* out)
{
    if (out == nullptr) return 0;
    out[0] = '\0';
    std::string folder = platform::user_data_folder();
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (folder.empty() || folder[0] != '/') return 0;
    // There is no size argument, so the caller's buffer must hold kMaxPath bytes.
    return FolderServicesCopyOut(platform::to_stored_path(folder), out, kMaxPath);
}
